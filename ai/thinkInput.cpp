// The CPU opponent's stick and command input: the lever it aims moves with, the
// originating action of a special, and command sequences written straight into
// the key history.
#include "ai/Think.h"
#include "player/plsub.h"
#include "state/records.h"

const uint32_t normalDashData[8] = {0x2000, 0x3000, 0x1000, 0x9000, 0x8000, 0xC000, 0x4000, 0x6000};
const uint32_t joyData[8] = {0x2000, 0x3000, 0x1000, 0x9000, 0x8000, 0xC000, 0x4000, 0x6000};

// Columns: SHOOT_W, SHOOT_S0, SPECIAL1..SPECIAL20.
const int16_t rollData[13][22] = {
    {512, 340, 0, 0, 0, 0, 0, 430, 0, 0, 300, 0, 260, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // Ravo
    {512, 280, 0, 0, 240, 320, 320, 320, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Solen
    {512, 500, 0, 0, 0, 0, 0, 350, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},      // Dorak
    {512, 512, 450, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},      // Tamuron
    {512, 350, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},          // Vorlash
    {512, 280, 0, 0, 0, 0, 450, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 400, 0, 0, 0, 0},      // Lirel
    {512, 300, 0, 768, 0, 0, 0, 0, 0, 0, 0, 2048, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},     // Ondrei
    {512, 200, 0, 0, 0, 350, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},        // Zhal
    {512, 300, 500, 0, 0, 0, 0, 0, 0, 0, 0, 280, 340, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // Brond
    {512, 380, 0, 0, 300, 260, 0, 0, 0, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},   // Ikarumi
    {512, 500, 0, 450, 450, 0, 0, 0, 2048, 0, 450, 512, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // Nessa
    {512, 350, 400, 0, 0, 0, 0, 0, 0, 320, 0, 0, 450, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // Fenro
    {512, 400, 450, 0, 0, 0, 0, 0, 360, 0, 470, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},    // Ylvane
};

// The button request a move counts as coming from: W the weak attack, S the
// strong one, B both (DUMMY).
#define W ACT_ATTACK_W
#define S ACT_ATTACK_S
#define B ACT_DUMMY
const int16_t specialNextTable[13][22] = {
    {W, S, W, W, W, W, W, W, S, S, S, W, W, B, B, B, B, B, B, B, B, B},  // Ravo
    {W, S, S, W, W, W, W, S, S, S, B, B, B, B, B, B, B, B, B, B, B, B},  // Solen
    {W, S, W, W, W, W, S, W, W, W, S, S, S, B, B, B, B, B, B, B, B, B},  // Dorak
    {W, S, W, W, W, W, S, S, S, S, S, S, S, W, W, W, B, B, B, B, B, B},  // Tamuron
    {W, S, S, B, S, W, W, W, W, W, W, W, W, W, W, S, B, B, B, B, B, B},  // Vorlash
    {W, S, W, W, W, W, W, W, W, S, S, S, S, S, S, S, B, B, B, B, B, B},  // Lirel
    {W, S, W, S, S, W, W, W, S, S, S, S, B, B, B, B, B, B, B, B, B, B},  // Ondrei
    {W, S, W, W, S, W, W, S, S, S, W, B, B, B, B, B, B, B, B, B, B, B},  // Zhal
    {W, S, W, S, S, S, S, S, S, S, S, W, W, B, B, B, B, B, B, B, B, B},  // Brond
    {W, S, S, S, W, W, W, W, W, S, S, W, S, B, B, B, B, B, B, B, B, B},  // Ikarumi
    {W, S, W, W, W, W, S, S, S, S, W, W, B, B, B, B, B, B, B, B, B, B},  // Nessa
    {W, S, S, S, S, S, W, W, W, W, W, S, W, S, S, B, B, B, B, B, B, B},  // Fenro
    {W, S, S, S, S, S, S, W, W, W, W, B, B, B, B, B, B, B, B, B, B, B},  // Ylvane
};
#undef W
#undef S
#undef B

const uint32_t commandData[10][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},                          // clears a command
    {0x4020, 0x6000, 0x2000, 0, 0, 0, 0, 0},           // R, R+D, D+S
    {0x8020, 0xC000, 0x4000, 0x6000, 0x2000, 0, 0, 0}, // R, R+D, D, D+L, L+S
    {0x8030, 0, 0x8000, 0, 0x2000, 0, 0, 0},           // R, 0, L, 0, L+W+S
    {0x8080, 0x2000, 0, 0, 0, 0, 0, 0},                // R, L+G
    {0x8080, 0x4000, 0x2000, 0x1000, 0, 0, 0, 0},      // U, R, D, L+G
    {0x8000, 0xC000, 0x4000, 0x6000, 0x2000, 0, 0, 0}, // R, R+D, D, D+L, L
    {0x8010, 0xC000, 0x4000, 0x6000, 0x2000, 0, 0, 0}, // R, R+D, D, D+L, L+W
    {0x8000, 0, 0x8000, 0, 0, 0, 0, 0},                // L, 0, L
    {0x8030, 0, 0x2000, 0, 0, 0, 0, 0},                // R, 0, L+W+S
};

// Only Lirel's SPECIAL9 is completed by a command (row 2).
const uint8_t exCommandData[13][20] = {
    {}, {}, {}, {}, {}, {0, 0, 0, 0, 0, 0, 0, 0, 2}, {}, {}, {}, {}, {}, {}, {},
};

int moveColumn(int action) {
    if (action == ACT_SHOOT_W || action == ACT_SHOOT_S0) return action - ACT_SHOOT_W;
    if (action >= ACT_SPECIAL1 && action <= ACT_SPECIAL20) return action - 48;
    return -1;
}

int angleOctant(int angle) { return ((angle + 256) & 0xFFF) >> 9; }

namespace {

// The aiming limit of the fighter's move, 0 when it is not aimed by the lever or
// when there is no such move (no column, or a fighter number out of the roster).
int aimLimit(const PL_DATA* p, int action) {
    const int col = moveColumn(action);
    if (col < 0 || p->fighter >= FIGHTER_NUM) return 0;
    return rollData[p->fighter][col];
}

}  // namespace

uint8_t setDirectJoy(PL_DATA* p, int16_t type, int16_t action) {
    if (aimLimit(p, action) == 0) return 0;
    int f = p->rotY;
    switch (type) {
    case 2: f += 512; break;
    case 3: f -= 512; break;
    case 4: f += 1024; break;
    case 5: f -= 1024; break;
    default:
        setDirectJoy2(p, type, action);
        return 1;
    }
    p->padLevel = uint16_t(normalDashData[angleOctant(f & 0xFFF)]);
    return 1;
}

void setDirectJoy2(PL_DATA* p, int16_t, int16_t action) {
    if (aimLimit(p, action) == 0) return;
    const PL_DATA* e = p->opponent;
    if (!e || getDistance2D(0.0f, 0.0f, e->speedX, e->speedY) < 30.0f) return;
    const int32_t m = vecAcchi2Kocchi(0.0f, 0.0f, e->speedX, e->speedY);
    int t = vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY);
    const int s = (get2AngleDiff(int16_t(m), int16_t(t)) & 0xFFF) >> 8;
    switch (s) {
    case 1: case 6: case 7: t -= 512; break;
    case 2: case 3: case 4: case 5: t -= 1024; break;
    case 8: case 9: case 14: t += 512; break;
    case 10: case 11: case 12: case 13: t += 1024; break;
    default: break;  // 0 and 15: moving away along the line of sight
    }
    p->padLevel = uint16_t(normalDashData[angleOctant(t & 0xFFF)]);
}

uint8_t setNextAction(PL_DATA* p, int16_t action) {
    const int col = moveColumn(action);
    if (col < 0 || p->fighter >= FIGHTER_NUM) return 0;
    p->originAction = specialNextTable[p->fighter][col];
    return 1;
}

uint8_t setCommandData(PL_DATA* p, int16_t row) {
    if (row < 0 || row >= 10) return 0;
    const uint32_t* cmd = commandData[row];
    p->padTrig = p->padLevel = uint16_t(cmd[0]);
    if (p->keyHistory)
        for (int i = 0; i < 8; ++i) p->keyHistory[i] = uint16_t(cmd[i]);
    return 1;
}
