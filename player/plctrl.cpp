// Pad input, action requests and the key history.
#include "player/plctrl.h"

#include <cstring>

#include "fighters/brond/brondActions.h"
#include "fighters/dorak/dorakActions.h"
#include "fighters/fenro/fenroActions.h"
#include "fighters/ikarumi/ikarumiActions.h"
#include "fighters/lirel/lirelActions.h"
#include "fighters/nessa/nessaActions.h"
#include "fighters/ondrei/ondreiActions.h"
#include "fighters/ravo/ravoActions.h"
#include "fighters/solen/solenActions.h"
#include "fighters/tamuron/tamuronActions.h"
#include "fighters/vorlash/vorlashActions.h"
#include "fighters/ylvane/ylvaneActions.h"
#include "fighters/zhal/zhalActions.h"
#include "game/mother.h"
#include "moves/moves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sysram.h"
#include "stage/Haikei.h"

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
int sideOf(const PL_DATA* pl) {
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
    const int side = sideOf(pl);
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
    const int side = sideOf(pl);
    if (gameTimer < 0 || (opp && (opp->status & PL_ST_KO)) || ((timeSlow & 1) && pl->fighter != FT_ZHAL))
        return 0;
    if (playFlag < 0) return leverRequest(pl->padLevel);
    if (playFlag != 1) return 0;
    const int oppSide = opp ? sideOf(opp) : (side ^ 1);
    if ((pl->padLevel & PAD_BUTTONS) == CHARGE_BUTTONS && !shadyCloudWork[oppSide].shadyCloudTouchFlag &&
        !(pl->fighter == FT_RAVO && novaFlareWork[side].novaFlareFlag) && !(darknessFlag && pl->fighter != FT_IKARUMI) &&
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
    const int side = sideOf(pl);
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

enum : uint8_t { CMD_466, CMD_66, CMD_236, CMD_236X8, CMD_46 };

// One outcome of a recognised pattern: taken when its condition holds (null:
// always); then the gauge decides. A pattern whose outcomes all fail is refused.
struct CMD_OUTCOME {
    int16_t action;
    int16_t gauge;                 // the gauge needed
    bool (*cond)(const PL_DATA*);  // further test, null none
    int8_t param0;                 // written to param[0] when 0 or above
};
struct CMD_ROW {
    uint8_t pattern;
    CMD_OUTCOME out[2];
};
constexpr int kCmdRows = 5;
using CMD_TABLE = CMD_ROW[kCmdRows];

int side(const PL_DATA* pl) { return sideOf(pl); }
// The live slots of the moves that the commands read (null when there is none).
FA_DATA* triangleFA(const PL_DATA* pl) { return triangleHeatWork[side(pl)].triangleFA; }
FA_DATA* jyuzuFA(const PL_DATA* pl) { return kouraijyuWork[side(pl)].jyuzuFA; }
FA_DATA* asteroidFA(const PL_DATA* pl) { return asteroidMotherWork[side(pl)].asteroidFA; }
FA_DATA* optionFA(const PL_DATA* pl) { return tinkerBellWork[side(pl)].optionFA; }
const PL_DATA* opp(const PL_DATA* pl) { return pl->opponent; }
bool oppDamKindIn(const PL_DATA* pl, int lo, int hi) {
    return opp(pl) && opp(pl)->damKind >= lo && opp(pl)->damKind <= hi;
}
// Zhal's time moves: time runs, and the opponent is not Zhal in his own (his
// specials 8 and 9).
bool zhalTimeFree(const PL_DATA* pl) {
    const PL_DATA* o = opp(pl);
    const bool oppBusy =
        o && o->fighter == FT_ZHAL && (o->action == ZHAL_TIME_STOP || o->action == ZHAL_TWILIGHT);
    return !timeSlow && !timeStop && !oppBusy;
}
bool brondArmLinked(const PL_DATA* pl) {
    const MT_DATA* mt = pl->motion;
    if (!mt) return false;
    const int row = mt->change[10];
    return row < MT_PART_MAX && (mt->mtd[row].flag & MT_LINK);
}

#define C(expr) [](const PL_DATA* pl) -> bool { return (expr); }
#define END {0xff, {}}

constexpr CMD_TABLE kCmdW[FIGHTER_NUM] = {
    // 0 Ravo
    {{CMD_466, {{RAVO_NOVA_STANCE, 3, C(!novaFlareWork[side(pl)].novaFlareFlag), -1}}},
     {CMD_66, {{RAVO_BURNING_TRAIL, 400, nullptr, -1}}},
     {CMD_236, {{RAVO_BURST_END, 500, nullptr, -1}}},
     {CMD_46, {{RAVO_SPARK_RAIN, 400, nullptr, -1}}},
     END},
    // 1 Solen
    {{CMD_466, {{SOLEN_FREEZIT_SHELL, 600, C(!freezitShellWork[side(pl)].shellFlag), -1}}},
     {CMD_236, {{SOLEN_FREEZIT_PRISON, 450, C(!freezitPrisonWork[side(pl)].prisonFlag), -1}}},
     {CMD_46, {{SOLEN_FREEZIT_SPEAR, 500, C(!oppDamKindIn(pl, DAM_SPEAR, DAM_SPEAR2_BACK)), -1}}},
     END, END},
    // 2 Dorak
    {{CMD_466, {{DORAK_THUNDER_BREAK, 450, C(pl->effectTimer == 0), -1}}},
     {CMD_236, {{DORAK_MAGNET_ANCHOR, 300, C(!oppDamKindIn(pl, DAM_MAGNET, DAM_MAGNET_BACK)), -1}}},
     {CMD_46, {{DORAK_LIGHTNING_LANCER, 400, nullptr, -1}}},
     END, END},
    // 3 Tamuron
    {{CMD_66, {{TAMURON_GOHOUJIN, 300, C(renenfuWork[side(pl)].renenfuNum2 != 0), -1}}},
     {CMD_236, {{TAMURON_KOURAIJYU, 400, C(jyuzuFA(pl) && jyuzuFA(pl)->priv[0] == 0), -1}}},
     {CMD_46, {{TAMURON_RENENFU, 300, C(renenfuWork[side(pl)].renenfuNum < 5), -1}}},
     END, END},
    // 4 Vorlash
    {{CMD_466, {{VORLASH_WALL_GRAB, 600, nullptr, -1}}},
     {CMD_236X8, {{VORLASH_BUTCHER_GRAB, 700, nullptr, -1}}},
     {CMD_46, {{VORLASH_METEO_HAMMER, 300, nullptr, -1}}},
     END, END},
    // 5 Lirel
    {{CMD_466, {{LIREL_SYLPHEED_DANCE, 450, C(pl->effectTimer == 0), -1}}},
     {CMD_66, {{LIREL_VORTEX_STREAM, 500, nullptr, -1}}},
     {CMD_236, {{LIREL_SUPER_DASH, 500, nullptr, -1}}},
     {CMD_46, {{LIREL_SYLPHEED_SLASH, 400, nullptr, -1}}},
     END},
    // 6 Ondrei
    {{CMD_466, {{ONDREI_TRINITY, 900, nullptr, -1}}},
     {CMD_66, {{ONDREI_REFLECTER_DASH, 400, C(!reflecterDashWork[side(pl)].reflecterDashFlag), -1}}},
     {CMD_236, {{ONDREI_SEEKER_RAY, 400, nullptr, -1}}},
     {CMD_46, {{ONDREI_PRISM_REFLECTER, 200, C(prismReflecterWork[side(pl)].prismNum < 5), -1}}},
     END},
    // 7 Zhal
    {{CMD_236X8, {{ZHAL_TWILIGHT, 1000, C(zhalTimeFree(pl)), -1}}},
     {CMD_66, {{ZHAL_CHAIN_SWORD, 350, nullptr, -1}}},
     {CMD_236, {{ZHAL_DESTINY, 300, nullptr, 1}}},
     {CMD_46, {{ZHAL_DIMENSION, 300, nullptr, 0}}},
     END},
    // 8 Brond
    {{CMD_66, {{BROND_CRACKER, 400, nullptr, -1}}},
     {CMD_236, {{BROND_PLASMA_CANNON, 450, C(!plasmaCannonWork[side(pl)].plasmaCannonFlag), -1}}},
     {CMD_46, {{BROND_STAN_CHOREDER, 400, nullptr, -1}}},
     END, END},
    // 9 Ikarumi
    {{CMD_466, {{IKARUMI_SHADY_CLOUD, 400, C(!shadyCloudWork[side(pl)].shadyCloudCtrlFlag), -1}}},
     {CMD_66, {{IKARUMI_NEGATIVE_GRAB, 450, nullptr, -1}}},
     {CMD_236, {{IKARUMI_DAGGERS_SHADOW, 400, nullptr, -1}}},
     {CMD_46, {{IKARUMI_DARK_WEDGE, 400, nullptr, -1}}},
     END},
    // 10 Nessa: the circle depends on her fairy's cue word.
    {{CMD_466, {{NESSA_BRUTAL_HARP, 500, C(preludeKeyWork[side(pl)].preludeNum != 0), -1}}},
     {CMD_66, {{NESSA_HOLY_PURGE, 900, C(!holyPurgeMotherWork[side(pl)].holyPurgeFlag), -1}}},
     {CMD_236,
      {{NESSA_BELL_FOLLOW, 200, C(optionFA(pl) && optionFA(pl)->cue == 2), -1},
       {NESSA_BELL_RING, 0, C(optionFA(pl) && optionFA(pl)->cue == 1), -1}}},
     {CMD_46,
      {{NESSA_PRELUDE_KEY, 200, C(preludeKeyWork[side(pl)].preludeNum < 9 && optionFA(pl) && optionFA(pl)->cue != 4),
        -1}}},
     END},
    // 11 Fenro
    {{CMD_466, {{FENRO_BUBBLE_MINE, 500, C(!bubbleMineWork[side(pl)].bubbleMineFlag), -1}}},
     {CMD_236, {{FENRO_LIQUID_TEETH, 400, nullptr, -1}}},
     {CMD_46, {{FENRO_AQUA_SPLASH, 450, nullptr, -1}}},
     END, END},
    // 12 Ylvane
    {{CMD_466, {{YLVANE_FLAME_CHASER, 500, C(!flameChaserWork[side(pl)].flameChaserFlag), -1}}},
     {CMD_236, {{YLVANE_BOMBER, 400, nullptr, -1}}},
     {CMD_46, {{YLVANE_SPARK_RAIN, 400, nullptr, -1}}},
     END, END},
};

// The strong button: a double tap is the strong shot (ACT_SHOOT_S0) for every fighter.
constexpr CMD_TABLE kCmdS[FIGHTER_NUM] = {
    // 0 Ravo: his stance changes the double tap; a live grab shot at cue 2 the circle.
    {{CMD_466, {{RAVO_GOD_PHOENIX, 900, nullptr, -1}}},
     {CMD_66, {{RAVO_NOVA_SHOT, 0, C(novaFlareWork[side(pl)].novaFlareFlag != 0), 1}, {ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_236,
      {{RAVO_TRIANGLE_SEND, 0, C(triangleFA(pl) && triangleFA(pl)->cue == 2), -1},
       {RAVO_TRIANGLE_HEAT, 450, nullptr, -1}}},
     END, END},
    // 1 Solen
    {{CMD_466, {{SOLEN_BLIZZARD_TOOTH, 900, nullptr, -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_46, {{SOLEN_FREEZIT_SPINE, 400, nullptr, -1}}},
     END, END},
    // 2 Dorak
    {{CMD_466, {{DORAK_EXECUTION, 600, nullptr, -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_236, {{DORAK_LIGHTNING_SWORD, 400, nullptr, -1}}},
     END, END},
    // 3 Tamuron
    {{CMD_466, {{TAMURON_JUBAKUSATSU, 600, nullptr, -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_46, {{TAMURON_KONGOURIN, 400, nullptr, -1}}},
     END, END},
    // 4 Vorlash: the circle drives a live rock ring, or starts one.
    {{CMD_466, {{VORLASH_GRAVITY_FIELD, 900, C(!gravityMotherWork[side(pl)].gravityFA), -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_236,
      {{VORLASH_SEND_ROCK, 0,
        C(asteroidFA(pl) && asteroidFA(pl)->priv[0] > 0 && asteroidFA(pl)->priv[1] == 1), -1},
       {VORLASH_ASTEROID_FIELD, 700, C(!asteroidFA(pl)), -1}}},
     END, END},
    // 5 Lirel
    {{CMD_466, {{LIREL_EARTH_GALE, 700, C(!earthGaleWork[side(pl)].earthGaleCtrlFlag), -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_236,
      {{LIREL_TRI_CRESCENT2, 0, C(triCrescentWork[side(pl)].triCrescentCtrlFlag != 0), -1}, {LIREL_TRI_CRESCENT, 500, nullptr, -1}}},
     END, END},
    // 6 Ondrei: the circle is another move in costume 2 (the same gauge).
    {{CMD_466, {{ONDREI_ARC_ANGEL, 800, nullptr, -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_236, {{ONDREI_SEAL_FORM3, 400, C(pl->costume == 2), -1}, {ONDREI_SEAL, 400, nullptr, -1}}},
     {CMD_46, {{ONDREI_RING, 500, C(!ondreiRingWork[side(pl)].ondreiRingFlag), -1}}},
     END},
    // 7 Zhal
    {{CMD_466, {{ZHAL_SHUDDER, 600, nullptr, -1}}},
     {CMD_236X8, {{ZHAL_TIME_STOP, 1000, C(zhalTimeFree(pl)), -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_236, {{ZHAL_DESTINY, 300, nullptr, 0}}},
     {CMD_46, {{ZHAL_DIMENSION, 300, nullptr, 1}}}},
    // 8 Brond
    {{CMD_466, {{BROND_ALL_RANGE_MISSILE, 800, C(allRangeMissileWork[side(pl)].allRangeCtrlFlag == 0), -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_236, {{BROND_BOOST_ARM, 300, C(brondArmLinked(pl)), -1}}},
     END, END},
    // 9 Ikarumi
    {{CMD_466,
      {{IKARUMI_DARKNESS, 1000,
        C(!darknessFlag &&
          !(opp(pl) && opp(pl)->fighter == FT_IKARUMI && opp(pl)->action == IKARUMI_DARKNESS)),
        -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_236, {{IKARUMI_BLACK_SUN, 700, nullptr, -1}}},
     {CMD_46, {{IKARUMI_MIRRORS_COFFIN, 500, nullptr, -1}}},
     END},
    // 10 Nessa
    {{CMD_466, {{NESSA_SAINT_REQUIEM, 800, nullptr, -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_236, {{NESSA_RABIDLY_CODE, 400, nullptr, -1}}},
     {CMD_46, {{NESSA_TYRANT_NOISE, 450, nullptr, -1}}},
     END},
    // 11 Fenro
    {{CMD_466, {{FENRO_SERPENT_PRESS, 800, nullptr, -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_236, {{FENRO_AQUA_GIMLET, 500, nullptr, -1}}},
     {CMD_46, {{FENRO_HYDRO_BLADE, 400, nullptr, -1}}},
     END},
    // 12 Ylvane
    {{CMD_466, {{YLVANE_ATOMIC_BURNER, 800, nullptr, -1}}},
     {CMD_66, {{ACT_SHOOT_S0, 300, nullptr, -1}}},
     {CMD_236, {{YLVANE_HYPER_NAPALM, 400, nullptr, -1}}},
     {CMD_46, {{YLVANE_FLARE_BLAST, 400, nullptr, -1}}},
     END},
};

// Both buttons: only Vorlash, whose circle fires a live rock ring's rocks.
constexpr CMD_ROW kCmdWSVorlash[kCmdRows] = {
    {CMD_236,
     {{VORLASH_SEND_ROCKS, 0,
       C(asteroidFA(pl) && asteroidFA(pl)->priv[1] == 1 && asteroidFA(pl)->priv[0] > 1), -1},
      {VORLASH_SEND_ROCK, 0,
       C(asteroidFA(pl) && asteroidFA(pl)->priv[1] == 1 && asteroidFA(pl)->priv[0] > 0), -1}}},
    END, END, END, END,
};

#undef C
#undef END

// Which patterns the history shows (computed once per check).
struct Patterns {
    bool p[5];
};

Patterns recognise(const PL_DATA* pl) {
    Patterns m{};
    const uint16_t* h = pl->keyHistory ? pl->keyHistory : (sideOf(pl) == 0 ? key1data : key2data);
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
    const Patterns m = recognise(pl);
    for (int r = 0; r < kCmdRows; ++r) {
        const CMD_ROW& row = rows[r];
        if (row.pattern >= 5 || !m.p[row.pattern]) continue;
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

int32_t commandCheckW(PL_DATA* pl) {
    if (!pl || pl->fighter >= FIGHTER_NUM) return 0;
    return runTable(pl, kCmdW[pl->fighter]);
}

int32_t commandCheckS(PL_DATA* pl) {
    if (!pl || pl->fighter >= FIGHTER_NUM) return 0;
    return runTable(pl, kCmdS[pl->fighter]);
}

int32_t commandCheckWS(PL_DATA* pl) {
    if (!pl || pl->fighter != FT_VORLASH) return 0;
    return runTable(pl, kCmdWSVorlash);
}

int16_t commandGauge(int fighter, int action) {
    if (fighter < 0 || fighter >= FIGHTER_NUM) return 0;
    for (const CMD_TABLE* t : {&kCmdW[fighter], &kCmdS[fighter]})
        for (const CMD_ROW& row : *t)
            for (const CMD_OUTCOME& o : row.out)
                if (o.action != 0 && o.action == action) return o.gauge;
    return 0;
}
