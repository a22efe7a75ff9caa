// Pad input, action requests and the key history.
#include "player/plctrl.h"

#include <cstring>

#include "game/mother.h"
#include "moves/moves.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/mainx.h"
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

namespace {

constexpr uint16_t kLever = 0xf000;
constexpr uint16_t kButtons = 0xf0;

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
    switch (level & kLever) {
    case 0x3000: return ACT_MOVE_RU;
    case 0x6000: return ACT_MOVE_RD;
    case 0x9000: return ACT_MOVE_LU;
    case 0xc000: return ACT_MOVE_LD;
    case 0x2000: return ACT_MOVE_R;
    case 0x8000: return ACT_MOVE_L;
    case 0x1000: return ACT_MOVE_U;
    case 0x4000: return ACT_MOVE_D;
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
        if ((w & kLever) && (old & kLever))
            if ((w & kLever) == (last & kLever) || (w & kLever) == (old & kLever)) w &= uint16_t(~kLever);
        if ((w & kButtons) && (old & kButtons))
            if ((w & kButtons) == (last & kButtons) || (w & kButtons) == (old & kButtons))
                w &= uint16_t(~kButtons);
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
        switch (k & kLever) {
        case 0x3000: arrow = urData; break;
        case 0x6000: arrow = drData; break;
        case 0x9000: arrow = ulData; break;
        case 0xc000: arrow = dlData; break;
        case 0x2000: arrow = riData; break;
        case 0x8000: arrow = leData; break;
        case 0x1000: arrow = upData; break;
        case 0x4000: arrow = dwData; break;
        default: break;
        }
        if (arrow) {
            setColour(255, 255, 255);
            locate(c++, i + 2);
            pstr(arrow);
        }
        if (k & 0x80) {
            setColour(255, 0, 255);
            locate(c++, i + 2);
            pstr("G");
        }
        if (k & 0x10) {
            setColour(255, 255, 0);
            locate(c++, i + 2);
            pstr("W");
        }
        if (k & 0x20) {
            setColour(0, 255, 255);
            locate(c++, i + 2);
            pstr("S");
        }
    }
    ascPriority = 3;
}

// Circle table: the 8 lever directions in turning order.
const uint16_t cmdTable0[8] = {0x8000, 0x9000, 0x1000, 0x3000, 0x2000, 0x6000, 0x4000, 0xc000};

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
    if ((pl->padLevel & kButtons) == 0xb0 && !shadyCloudTouchFlag[oppSide] &&
        !(pl->fighter == FT_RAVO && novaFlareFlag[side]) && !(darknessFlag && pl->fighter != FT_IKARUMI) &&
        pl->gauge < pl->gaugeCap)
        return ACT_NCHARGE;
    if ((pl->padTrig & kButtons) == 0x90) return ACT_CATCH;
    if (pl->padLevel & 0x80) return ACT_GUARD;
    if ((pl->padTrig & kButtons) == 0x30) return ACT_DUMMY;
    if (pl->padTrig & 0x10) return ACT_ATTACK_W;
    if (pl->padTrig & 0x20) return ACT_ATTACK_S;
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
        plActionKeep[side][0] = pl->request < 18 ? 0 : int16_t(pl->request);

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
            if ((savedTrig & kButtons) || ((savedLevel ^ savedOld) & kButtons)) {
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

int16_t check46(const uint16_t* h, int16_t extra, int length) {
    if (!h || length <= 0) return 0;
    if (length > KEY_HISTORY_NUM) length = KEY_HISTORY_NUM;
    const int w = extra + 6;
    auto lever = [&](int i) { return uint16_t(h[i] & kLever); };
    for (int s = 0; s < w && s < length; ++s) {
        // The newest lever entry of this start, within the window.
        int k = -1;
        for (int i = 0; i < w - s && s + i < length; ++i) {
            if (lever(s + i)) {
                k = s + i;
                break;
            }
        }
        if (k < 0) continue;
        const uint16_t d = lever(k);
        const int di = directionIndex(d);
        if (di < 0) continue;
        const uint16_t o = cmdTable0[(di + 4) & 7];
        const uint16_t oMinus = cmdTable0[(di + 3) & 7];
        const uint16_t oPlus = cmdTable0[(di + 5) & 7];
        // Back from it: the opposite direction, passing over neutral and d.
        int found = -1;
        for (int i = 1; i <= w && k + i < length; ++i) {
            const uint16_t e = lever(k + i);
            if (e == o || e == oMinus || e == oPlus) {
                found = k + i;
                break;
            }
            if (e == 0 || e == d) continue;
            break;
        }
        if (found < 0) continue;
        // Before the reversed direction, a release.
        for (int i = 1; i <= extra + 9 && found + i < length; ++i)
            if (lever(found + i) == 0) return 1;
    }
    return 0;
}

int32_t commandCheckW(PL_DATA*) { return 0; }
int32_t commandCheckS(PL_DATA*) { return 0; }
