// Pad input, action requests and the key history.
#include "player/plctrl.h"

#include <cstring>

#include "player/player.h"
#include "player/plhooks.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sysram.h"
#include "stage/Haikei.h"
#include "state/world.h"

uint16_t key1data[KEY_HISTORY_NUM];
uint16_t key2data[KEY_HISTORY_NUM];
int16_t plActionKeep[2][ACTION_KEEP_NUM];

uint8_t keyFlag = 0;
uint16_t keyKeep[2][KEY_KEEP_NUM];
uint16_t keyOld[2];

// Characters 127 to 134 of the sprite font.
const char upData[] = "\x7f";
const char dwData[] = "\x80";
const char leData[] = "\x81";
const char riData[] = "\x82";
const char ulData[] = "\x83";
const char dlData[] = "\x84";
const char urData[] = "\x85";
const char drData[] = "\x86";

// The circle tables: the 8 lever directions in turning order, twice.
constexpr uint16_t kUL = PAD_UP | PAD_LEFT, kUR = PAD_UP | PAD_RIGHT, kDR = PAD_DOWN | PAD_RIGHT,
                   kDL = PAD_DOWN | PAD_LEFT;
const uint16_t cmdTable0[16] = {PAD_LEFT, kUL, PAD_UP, kUR, PAD_RIGHT, kDR, PAD_DOWN, kDL,
                                PAD_LEFT, kUL, PAD_UP, kUR, PAD_RIGHT, kDR, PAD_DOWN, kDL};
const uint16_t cmdTable1[16] = {PAD_RIGHT, kUR, PAD_UP, kUL, PAD_LEFT, kDL, PAD_DOWN, kDR,
                                PAD_RIGHT, kUR, PAD_UP, kUL, PAD_LEFT, kDL, PAD_DOWN, kDR};

namespace {

// The side of a record: the two global records by identity (their side field is
// only set by the work inits), any other record by its side field.
int plctrlSideOf(const PL_DATA* pl) {
    if (pl == &pl1data) return 0;
    if (pl == &pl2data) return 1;
    return pl->side & 1;
}

uint16_t* historyOf(PL_DATA* pl, int side) {
    if (pl->keyHistory) return pl->keyHistory;
    return side == 0 ? key1data : key2data;
}

// The lever requests 10 to 17; any other lever value (none, or opposite bits
// together) 0.
uint16_t leverRequest(uint16_t level) {
    switch (level & PAD_LEVER) {
    case PAD_UP | PAD_RIGHT: return ACT_MOVE_RU;
    case PAD_RIGHT | PAD_DOWN: return ACT_MOVE_RD;
    case PAD_UP | PAD_LEFT: return ACT_MOVE_LU;
    case PAD_DOWN | PAD_LEFT: return ACT_MOVE_LD;
    case PAD_RIGHT: return ACT_MOVE_R;
    case PAD_LEFT: return ACT_MOVE_L;
    case PAD_UP: return ACT_MOVE_U;
    case PAD_DOWN: return ACT_MOVE_D;
    default: return 0;
    }
}

void setColour(uint8_t r, uint8_t g, uint8_t b) {
    for (auto& corner : ascColor) {
        corner[0] = r;
        corner[1] = g;
        corner[2] = b;
        corner[3] = 255;
    }
}

int normalHeight() { return ascNormalSize * maskSizeRate[0] / maskSizeRate[1]; }

void setNormalSize() {
    ascDispSize[0] = ascNormalSize;
    ascDispSize[1] = normalHeight();
    ascKind = 0;
}

// Row `row` from the top, column `column`, in the normal cell.
void locate(int column, int row) {
    ascPosition[0] = float(column * ascNormalSize);
    ascPosition[1] = float(windowSizeY - row * normalHeight());
}

// The debug key log of one side (while keyFlag is set).
void keyLog(int side, uint16_t word) {
    ascPriority = 1;
    if (word != 0) {
        uint16_t w = word;
        const uint16_t old = keyOld[side];
        const uint16_t last = keyKeep[side][0];
        if ((w & PAD_LEVER) && (old & PAD_LEVER))
            if ((w & PAD_LEVER) == (last & PAD_LEVER) || (w & PAD_LEVER) == (old & PAD_LEVER))
                w &= uint16_t(~PAD_LEVER);
        if ((w & PAD_BUTTONS) && (old & PAD_BUTTONS))
            if ((w & PAD_BUTTONS) == (last & PAD_BUTTONS) || (w & PAD_BUTTONS) == (old & PAD_BUTTONS))
                w &= uint16_t(~PAD_BUTTONS);
        if (w != 0) {
            std::memmove(&keyKeep[side][1], &keyKeep[side][0], (KEY_KEEP_NUM - 1) * sizeof(uint16_t));
            keyKeep[side][0] = w;
        }
    }
    setNormalSize();
    const int column = side == 0 ? 1 : 38;
    for (int i = 0; i < KEY_KEEP_NUM - 1; ++i) {
        const uint16_t k = keyKeep[side][i];
        int c = column;
        const char* arrow = nullptr;
        switch (k & PAD_LEVER) {
        case PAD_UP | PAD_RIGHT: arrow = urData; break;
        case PAD_RIGHT | PAD_DOWN: arrow = drData; break;
        case PAD_UP | PAD_LEFT: arrow = ulData; break;
        case PAD_DOWN | PAD_LEFT: arrow = dlData; break;
        case PAD_RIGHT: arrow = riData; break;
        case PAD_LEFT: arrow = leData; break;
        case PAD_UP: arrow = upData; break;
        case PAD_DOWN: arrow = dwData; break;
        default: break;
        }
        if (arrow) {
            setColour(255, 255, 255);
            locate(c++, i + 2);
            pstr(arrow);
        }
        if (k & PAD_GUARD) {
            setColour(255, 0, 255);
            locate(c++, i + 2);
            pstr("G");
        }
        if (k & PAD_WEAK) {
            setColour(255, 255, 0);
            locate(c++, i + 2);
            pstr("W");
        }
        if (k & PAD_STRONG) {
            setColour(0, 255, 255);
            locate(c++, i + 2);
            pstr("S");
        }
    }
    ascPriority = 3;
}

// Position of a lever direction in cmdTable0 (0..7), -1 for neutral or a word
// that is no direction (opposite bits together).
int directionIndex(uint16_t lever) {
    for (int i = 0; i < 8; ++i)
        if (cmdTable0[i] == lever) return i;
    return -1;
}

}  // namespace

void plActionKeepInit(uint16_t side) {
    if (side > 1) return;
    for (int16_t& k : plActionKeep[side]) k = 0;
}

void keySave(PL_DATA* pl, uint16_t word) {
    if (!pl) return;
    const int side = plctrlSideOf(pl);
    if (systemRam.cabinet == 'E' && side == 1 && !teachFlag) word = 0;
    if (pl->controller != 0) word = 0;
    uint16_t* history = historyOf(pl, side);
    std::memmove(history + 1, history, (KEY_HISTORY_NUM - 1) * sizeof(uint16_t));
    history[0] = word;
    if (keyFlag) keyLog(side, word);
    keyOld[side] = history[0];
}

uint16_t plCtrlRequest(const PL_DATA* pl) {
    const PL_DATA* opp = pl->opponent;
    const int side = plctrlSideOf(pl);
    if (gameTimer < 0 || (opp && (opp->status & PL_ST_KO)) || ((timeSlow & 1) && pl->fighter != FT_ZHAL))
        return 0;
    if (playFlag < 0) return leverRequest(pl->padLevel);
    if (playFlag != 1) return 0;
    const int oppSide = opp ? plctrlSideOf(opp) : (side ^ 1);
    if ((pl->padLevel & PAD_BUTTONS) == CHARGE_BUTTONS && !plMoveHooks().gaugeHeld(pl, oppSide) && !(darknessFlag && pl->fighter != FT_IKARUMI) &&
        pl->gauge < pl->gaugeCap)
        return ACT_NCHARGE;
    if ((pl->padTrig & PAD_BUTTONS) == (PAD_GUARD | PAD_WEAK)) return ACT_CATCH;
    if (pl->padLevel & PAD_GUARD) return ACT_GUARD;
    if ((pl->padTrig & PAD_BUTTONS) == (PAD_WEAK | PAD_STRONG)) return ACT_DUMMY;
    if (pl->padTrig & PAD_WEAK) return ACT_ATTACK_W;
    if (pl->padTrig & PAD_STRONG) return ACT_ATTACK_S;
    return leverRequest(pl->padLevel);
}

void plCtrlTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    PL_DATA* pl = reinterpret_cast<PL_DATA*>(ev.param);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    TSNextProcess(1);
    keyFlag = 0;
    // The pad words of a skipped slow-motion frame, kept for the next running one.
    uint16_t savedLevel = 0, savedOld = 0, savedTrig = 0;
    if (!pl) return;
    const int side = plctrlSideOf(pl);
    // A new match starts without pad words: the record's are those of the last
    // frame of the previous match (or of an earlier game run in the same program).
    pl->padLevel = pl->padOld = pl->padTrig = 0;
    pl->padTrig1 = pl->padTrig2 = pl->padTrig3 = 0;
    for (;;) {
        pl->request = plCtrlRequest(pl);

        if (statusFlag) {
            setNormalSize();
            setColour(255, 31, 31);
            ascPriority = 1;
            const int column = side == 0 ? 3 : 26;
            locate(column, 28);
            pstr("ACTION ");
            pdec(pl->request);
            locate(column, 29);
            pstr("ACTION2 ");
            pdec(pl->action);
        }

        std::memmove(&plActionKeep[side][1], &plActionKeep[side][0], (ACTION_KEEP_NUM - 1) * sizeof(int16_t));
        plActionKeep[side][0] = pl->request < ACT_DASH ? 0 : int16_t(pl->request);

        TSNextProcess(1);

        const uint16_t level = uint16_t(side == 0 ? p1Ctrl : p2Ctrl);
        const uint16_t old = uint16_t(side == 0 ? p1CtrlOld : p2CtrlOld);
        const uint16_t trig = uint16_t(side == 0 ? p1CtrlTrg : p2CtrlTrg);
        auto shiftTriggers = [pl] {
            pl->padTrig3 = pl->padTrig2;
            pl->padTrig2 = pl->padTrig1;
            pl->padTrig1 = pl->padTrig;
        };
        if (timeSlow == 0 || pl->fighter == FT_ZHAL) {
            shiftTriggers();
            pl->padLevel = level;
            pl->padOld = old;
            pl->padTrig = trig;
        } else if (timeSlow & 1) {
            savedLevel = level;
            savedOld = old;
            savedTrig = trig;
        } else {
            shiftTriggers();
            // A press or release made on the skipped frame is not lost.
            if ((savedTrig & PAD_BUTTONS) || ((savedLevel ^ savedOld) & PAD_BUTTONS)) {
                pl->padLevel = savedLevel;
                pl->padOld = savedOld;
                pl->padTrig = savedTrig;
            } else {
                pl->padLevel = level;
                pl->padOld = old;
                pl->padTrig = trig;
            }
        }
    }
}


// ---- lever recognisers --------------------------------------------------------------
//
// Every recogniser reads the key history from the newest entry (index 0) back in
// time and never beyond its `length` entries (at most the 60 of a history).

namespace {

struct History {
    const uint16_t* h;
    int length;
    uint16_t lever(int i) const { return i >= 0 && i < length ? uint16_t(h[i] & PAD_LEVER) : 0; }
    bool has(int i) const { return i >= 0 && i < length; }
};

History historyView(const uint16_t* h, int length) {
    if (length > KEY_HISTORY_NUM) length = KEY_HISTORY_NUM;
    if (!h || length < 0) length = 0;
    return History{h, length};
}

// The newest lever entry of start s within `window` entries (k < window - s), or -1.
int firstLever(const History& hy, int s, int window) {
    for (int i = 0; i < window - s && hy.has(s + i); ++i)
        if (hy.lever(s + i)) return s + i;
    return -1;
}

// One pass around a circle table from the entry at p: the number of steps
// counted (0 when the start entry is no direction). The table is read around the
// circle (its index mod 8), and every scan stops at the end of the history.
int circlePass(const History& hy, const uint16_t* table, int p, int w, bool skip) {
    const uint16_t start = hy.lever(p);
    int t = -1;
    for (int i = 0; i < 8; ++i)
        if (table[i] == start) t = i;
    if (t < 0) return 0;
    int count = 0;
    for (int step = 0; step < 9; ++step) {
        bool matched = false;
        for (int j = 0; j < w && hy.has(p); ++j) {
            const uint16_t e = hy.lever(p);
            if (e == table[t & 7]) {
                count += 1;
                t += 1;
                ++p;
                matched = true;
                break;
            }
            if (e == table[(t + 1) & 7]) {
                if (!skip) return count;
                count += 2;  // a diagonal left out
                t += 2;
                ++p;
                matched = true;
                break;
            }
            if (e != table[(t + 7) & 7]) return count;  // neither held nor the next step
            ++p;                                         // the previous direction still held
        }
        if (!matched) break;
    }
    return count;
}

}  // namespace

int16_t check236(const uint16_t* history, int16_t extra, int16_t skip, int length) {
    const History hy = historyView(history, length);
    const int w = extra + 6;
    for (int s = 0; s <= w && hy.has(s); ++s) {
        int k = -1;
        for (int i = 0; i <= w && hy.has(s + i); ++i) {
            if (hy.lever(s + i)) {
                k = s + i;
                break;
            }
        }
        if (k < 0) continue;
        int count = circlePass(hy, cmdTable0, k, w, skip != 0);
        if (count < 2) count = circlePass(hy, cmdTable1, k, w, skip != 0);
        if (count >= 2) return int16_t(count);
    }
    return 0;
}

int16_t check46(const uint16_t* history, int16_t extra, int length) {
    const History hy = historyView(history, length);
    const int w = extra + 6;
    for (int s = 0; s < w && hy.has(s); ++s) {
        const int k = firstLever(hy, s, w);
        if (k < 0) continue;
        const uint16_t d = hy.lever(k);
        const int di = directionIndex(d);
        if (di < 0) continue;
        const uint16_t o = cmdTable0[(di + 4) & 7];
        const uint16_t oMinus = cmdTable0[(di + 3) & 7];
        const uint16_t oPlus = cmdTable0[(di + 5) & 7];
        // Back from it: the opposite direction, passing over neutral and d.
        int found = -1;
        for (int i = 1; i <= w && hy.has(k + i); ++i) {
            const uint16_t e = hy.lever(k + i);
            if (e == o || e == oMinus || e == oPlus) {
                found = k + i;
                break;
            }
            if (e == 0 || e == d) continue;
            break;
        }
        if (found < 0) continue;
        // Before the reversed direction, a release.
        for (int i = 1; i <= extra + 9 && hy.has(found + i); ++i)
            if (hy.lever(found + i) == 0) return 1;
    }
    return 0;
}

int16_t check66(const uint16_t* history, int16_t extra, int length) {
    const History hy = historyView(history, length);
    const int w = extra + 6;
    const int l = 2 * extra + 8;
    for (int s = 0; s < w && hy.has(s); ++s) {
        const int k = firstLever(hy, s, w);
        if (k < 0) continue;
        const uint16_t d = hy.lever(k);
        // The newest tap back to its release.
        int release = -1;
        for (int i = 1; i <= l && hy.has(k + i); ++i) {
            const uint16_t e = hy.lever(k + i);
            if (e == d) continue;
            if (e == 0) release = k + i;
            break;
        }
        if (release < 0) continue;
        // The first tap.
        int tap = -1;
        for (int i = 1; i <= l && hy.has(release + i); ++i) {
            const uint16_t e = hy.lever(release + i);
            if (e == 0) continue;
            if (e == d) tap = release + i;
            break;
        }
        if (tap < 0) continue;
        // The first tap had a start.
        for (int i = 1; i <= l && hy.has(tap + i); ++i)
            if (hy.lever(tap + i) != d) return 1;
    }
    return 0;
}

int16_t check466(const uint16_t* history, int16_t extra, int length) {
    const History hy = historyView(history, length);
    const int starts = extra + 7;
    const int l = 2 * extra + 10;
    for (int s = 0; s < starts && hy.has(s); ++s) {
        const int k = firstLever(hy, s, starts);
        if (k < 0) continue;
        const uint16_t d = hy.lever(k);
        const int di = directionIndex(d);
        if (di < 0) continue;
        const uint16_t o = cmdTable0[(di + 4) & 7];
        // The end of the newest d.
        int end = -1;
        for (int i = 1; i <= l && hy.has(k + i); ++i) {
            if (hy.lever(k + i) != d) {
                end = k + i;
                break;
            }
        }
        if (end < 0) continue;
        // The first tap of d (anything between is allowed).
        int tap = -1;
        for (int i = 1; i <= l && hy.has(end + i); ++i) {
            if (hy.lever(end + i) == d) {
                tap = end + i;
                break;
            }
        }
        if (tap < 0) continue;
        // Before it, past neutral and d, the exact opposite direction.
        for (int i = 1; i <= l && hy.has(tap + i); ++i) {
            const uint16_t e = hy.lever(tap + i);
            if (e == 0 || e == d) continue;
            if (e == o) return 1;
            break;
        }
    }
    return 0;
}

// ---- command tables -------------------------------------------------------------------

namespace {

// The fighters' commands in roster order, as start-up hands them over.
const FIGHTER_COMMANDS* const* commandTable = nullptr;

const FIGHTER_COMMANDS* commandsOf(const PL_DATA* pl) {
    if (!pl || !commandTable || pl->fighter >= FIGHTER_NUM) return nullptr;
    return commandTable[pl->fighter];
}

// Which patterns the history shows (computed once per check).
struct Patterns {
    bool p[CMD_PATTERN_NUM];
};

Patterns recognise(const PL_DATA* pl) {
    Patterns m{};
    const uint16_t* h = pl->keyHistory ? pl->keyHistory : (plctrlSideOf(pl) == 0 ? key1data : key2data);
    const int16_t extra = pl->cmdExtra;
    const int16_t circle = check236(h, extra, 1);
    m.p[CMD_466] = check466(h, extra) != 0;
    m.p[CMD_66] = check66(h, extra) != 0;
    m.p[CMD_236] = circle >= 5;
    m.p[CMD_236X8] = circle >= 8;
    m.p[CMD_46] = check46(h, extra) != 0;
    return m;
}

// The first row whose pattern is in the history decides: its first outcome whose
// condition holds is taken if the gauge allows; otherwise nothing is started.
int32_t runTable(PL_DATA* pl, const CMD_ROW* rows) {
    if (rows[0].pattern == CMD_UNUSED) return 0;  // the button starts no special
    const Patterns m = recognise(pl);
    for (int r = 0; r < CMD_ROW_NUM; ++r) {
        const CMD_ROW& row = rows[r];
        if (row.pattern >= CMD_PATTERN_NUM || !m.p[row.pattern]) continue;
        for (const CMD_OUTCOME& o : row.out) {
            if (o.action == 0) break;
            if (o.cond && !o.cond(pl)) continue;
            if (pl->gauge < o.gauge) return 0;
            if (o.param0 >= 0) pl->param[0] = o.param0;
            pl->request = uint16_t(o.action);
            return 1;
        }
        return 0;
    }
    return 0;
}

}  // namespace

void commandSetTable(const FIGHTER_COMMANDS* const* table) { commandTable = table; }

int commandSide(const PL_DATA* pl) { return plctrlSideOf(pl); }

int32_t commandCheckW(PL_DATA* pl) {
    const FIGHTER_COMMANDS* c = commandsOf(pl);
    return c ? runTable(pl, c->weak) : 0;
}

int32_t commandCheckS(PL_DATA* pl) {
    const FIGHTER_COMMANDS* c = commandsOf(pl);
    return c ? runTable(pl, c->strong) : 0;
}

int32_t commandCheckWS(PL_DATA* pl) {
    const FIGHTER_COMMANDS* c = commandsOf(pl);
    return c ? runTable(pl, c->both) : 0;
}

int16_t commandGauge(int fighter, int action) {
    if (!commandTable || fighter < 0 || fighter >= FIGHTER_NUM || !commandTable[fighter]) return 0;
    const FIGHTER_COMMANDS& c = *commandTable[fighter];
    const CMD_ROW* const buttons[2] = {c.weak, c.strong};
    for (const CMD_ROW* rows : buttons) {
        for (int r = 0; r < CMD_ROW_NUM; ++r)
            for (const CMD_OUTCOME& o : rows[r].out)
                if (o.action != 0 && o.action == action) return o.gauge;
    }
    return 0;
}
