// The CPU opponent's stick and command input: the lever it aims moves with, the
// originating action of a special, and command sequences written straight into
// the key history.
#include <optional>

#include "ai/Think.h"
#include "player/plsub.h"
#include "state/records.h"

const uint32_t normalDashData[8] = {0x2000, 0x3000, 0x1000, 0x9000, 0x8000, 0xC000, 0x4000, 0x6000};
const uint32_t joyData[8] = {0x2000, 0x3000, 0x1000, 0x9000, 0x8000, 0xC000, 0x4000, 0x6000};

// Columns: SHOOT_W, SHOOT_S0, SPECIAL1..SPECIAL20.
const FighterTable<MoveColumns<int16_t>> rollData({{
    {FT_RAVO, {.shootW = 512, .shootS0 = 340, .special1 = 0, .special2 = 0, .special3 = 0, .special4 = 0,
               .special5 = 0, .special6 = 430, .special7 = 0, .special8 = 0, .special9 = 300, .special10 = 0,
               .special11 = 260, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0, .special16 = 0,
               .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
    {FT_SOLEN, {.shootW = 512, .shootS0 = 280, .special1 = 0, .special2 = 0, .special3 = 240, .special4 = 320,
                .special5 = 320, .special6 = 320, .special7 = 0, .special8 = 0, .special9 = 0, .special10 = 0,
                .special11 = 0, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0, .special16 = 0,
                .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
    {FT_DORAK, {.shootW = 512, .shootS0 = 500, .special1 = 0, .special2 = 0, .special3 = 0, .special4 = 0,
                .special5 = 0, .special6 = 350, .special7 = 0, .special8 = 0, .special9 = 400, .special10 = 0,
                .special11 = 0, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0, .special16 = 0,
                .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
    {FT_TAMURON, {.shootW = 512, .shootS0 = 512, .special1 = 450, .special2 = 0, .special3 = 400, .special4 = 0,
                  .special5 = 0, .special6 = 0, .special7 = 0, .special8 = 0, .special9 = 0, .special10 = 0,
                  .special11 = 0, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0,
                  .special16 = 0, .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
    {FT_VORLASH, {.shootW = 512, .shootS0 = 350, .special1 = 0, .special2 = 0, .special3 = 0, .special4 = 0,
                  .special5 = 0, .special6 = 0, .special7 = 0, .special8 = 0, .special9 = 0, .special10 = 0,
                  .special11 = 0, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0,
                  .special16 = 0, .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
    {FT_LIREL, {.shootW = 512, .shootS0 = 280, .special1 = 0, .special2 = 0, .special3 = 0, .special4 = 0,
                .special5 = 450, .special6 = 0, .special7 = 0, .special8 = 0, .special9 = 0, .special10 = 0,
                .special11 = 0, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0,
                .special16 = 400, .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
    {FT_ONDREI, {.shootW = 512, .shootS0 = 300, .special1 = 0, .special2 = 768, .special3 = 0, .special4 = 0,
                 .special5 = 0, .special6 = 0, .special7 = 0, .special8 = 0, .special9 = 0, .special10 = 2048,
                 .special11 = 0, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0, .special16 = 0,
                 .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
    {FT_ZHAL, {.shootW = 512, .shootS0 = 200, .special1 = 0, .special2 = 0, .special3 = 0, .special4 = 350,
               .special5 = 0, .special6 = 0, .special7 = 0, .special8 = 0, .special9 = 0, .special10 = 0,
               .special11 = 0, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0, .special16 = 0,
               .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
    {FT_BROND, {.shootW = 512, .shootS0 = 300, .special1 = 500, .special2 = 0, .special3 = 0, .special4 = 0,
                .special5 = 0, .special6 = 0, .special7 = 0, .special8 = 0, .special9 = 0, .special10 = 280,
                .special11 = 340, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0,
                .special16 = 0, .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
    {FT_IKARUMI, {.shootW = 512, .shootS0 = 380, .special1 = 0, .special2 = 0, .special3 = 300, .special4 = 260,
                  .special5 = 0, .special6 = 0, .special7 = 0, .special8 = 1024, .special9 = 0, .special10 = 0,
                  .special11 = 0, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0,
                  .special16 = 0, .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
    {FT_NESSA, {.shootW = 512, .shootS0 = 500, .special1 = 0, .special2 = 450, .special3 = 450, .special4 = 0,
                .special5 = 0, .special6 = 0, .special7 = 2048, .special8 = 0, .special9 = 450,
                .special10 = 512, .special11 = 0, .special12 = 0, .special13 = 0, .special14 = 0,
                .special15 = 0, .special16 = 0, .special17 = 0, .special18 = 0, .special19 = 0,
                .special20 = 0}},
    {FT_FENRO, {.shootW = 512, .shootS0 = 350, .special1 = 400, .special2 = 0, .special3 = 0, .special4 = 0,
                .special5 = 0, .special6 = 0, .special7 = 0, .special8 = 320, .special9 = 0, .special10 = 0,
                .special11 = 450, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0,
                .special16 = 0, .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
    {FT_YLVANE, {.shootW = 512, .shootS0 = 400, .special1 = 450, .special2 = 0, .special3 = 0, .special4 = 0,
                 .special5 = 0, .special6 = 0, .special7 = 360, .special8 = 0, .special9 = 470, .special10 = 0,
                 .special11 = 0, .special12 = 0, .special13 = 0, .special14 = 0, .special15 = 0, .special16 = 0,
                 .special17 = 0, .special18 = 0, .special19 = 0, .special20 = 0}},
}});

// The button request a move counts as coming from: W the weak attack, S the
// strong one, B both (DUMMY).
#define W ACT_ATTACK_W
#define S ACT_ATTACK_S
#define B ACT_DUMMY
const FighterTable<MoveColumns<int16_t>> specialNextTable({{
    {FT_RAVO, {.shootW = W, .shootS0 = S, .special1 = W, .special2 = W, .special3 = W, .special4 = W,
               .special5 = W, .special6 = W, .special7 = S, .special8 = S, .special9 = S, .special10 = W,
               .special11 = W, .special12 = B, .special13 = B, .special14 = B, .special15 = B, .special16 = B,
               .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_SOLEN, {.shootW = W, .shootS0 = S, .special1 = S, .special2 = W, .special3 = W, .special4 = W,
                .special5 = W, .special6 = S, .special7 = S, .special8 = S, .special9 = B, .special10 = B,
                .special11 = B, .special12 = B, .special13 = B, .special14 = B, .special15 = B, .special16 = B,
                .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_DORAK, {.shootW = W, .shootS0 = S, .special1 = W, .special2 = W, .special3 = W, .special4 = W,
                .special5 = S, .special6 = W, .special7 = W, .special8 = W, .special9 = S, .special10 = S,
                .special11 = S, .special12 = B, .special13 = B, .special14 = B, .special15 = B, .special16 = B,
                .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_TAMURON, {.shootW = W, .shootS0 = S, .special1 = W, .special2 = W, .special3 = W, .special4 = W,
                  .special5 = S, .special6 = S, .special7 = S, .special8 = S, .special9 = S, .special10 = S,
                  .special11 = S, .special12 = W, .special13 = W, .special14 = W, .special15 = B,
                  .special16 = B, .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_VORLASH, {.shootW = W, .shootS0 = S, .special1 = S, .special2 = B, .special3 = S, .special4 = W,
                  .special5 = W, .special6 = W, .special7 = W, .special8 = W, .special9 = W, .special10 = W,
                  .special11 = W, .special12 = W, .special13 = W, .special14 = S, .special15 = B,
                  .special16 = B, .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_LIREL, {.shootW = W, .shootS0 = S, .special1 = W, .special2 = W, .special3 = W, .special4 = W,
                .special5 = W, .special6 = W, .special7 = W, .special8 = S, .special9 = S, .special10 = S,
                .special11 = S, .special12 = S, .special13 = S, .special14 = S, .special15 = B, .special16 = B,
                .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_ONDREI, {.shootW = W, .shootS0 = S, .special1 = W, .special2 = S, .special3 = S, .special4 = W,
                 .special5 = W, .special6 = W, .special7 = S, .special8 = S, .special9 = S, .special10 = S,
                 .special11 = B, .special12 = B, .special13 = B, .special14 = B, .special15 = B, .special16 = B,
                 .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_ZHAL, {.shootW = W, .shootS0 = S, .special1 = W, .special2 = W, .special3 = S, .special4 = W,
               .special5 = W, .special6 = S, .special7 = S, .special8 = S, .special9 = W, .special10 = B,
               .special11 = B, .special12 = B, .special13 = B, .special14 = B, .special15 = B, .special16 = B,
               .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_BROND, {.shootW = W, .shootS0 = S, .special1 = W, .special2 = S, .special3 = S, .special4 = S,
                .special5 = S, .special6 = S, .special7 = S, .special8 = S, .special9 = S, .special10 = W,
                .special11 = W, .special12 = B, .special13 = B, .special14 = B, .special15 = B, .special16 = B,
                .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_IKARUMI, {.shootW = W, .shootS0 = S, .special1 = S, .special2 = S, .special3 = W, .special4 = W,
                  .special5 = W, .special6 = W, .special7 = W, .special8 = S, .special9 = S, .special10 = W,
                  .special11 = S, .special12 = B, .special13 = B, .special14 = B, .special15 = B,
                  .special16 = B, .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_NESSA, {.shootW = W, .shootS0 = S, .special1 = W, .special2 = W, .special3 = W, .special4 = W,
                .special5 = S, .special6 = S, .special7 = S, .special8 = S, .special9 = W, .special10 = W,
                .special11 = B, .special12 = B, .special13 = B, .special14 = B, .special15 = B, .special16 = B,
                .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_FENRO, {.shootW = W, .shootS0 = S, .special1 = S, .special2 = S, .special3 = S, .special4 = S,
                .special5 = W, .special6 = W, .special7 = W, .special8 = W, .special9 = W, .special10 = S,
                .special11 = W, .special12 = S, .special13 = S, .special14 = B, .special15 = B, .special16 = B,
                .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
    {FT_YLVANE, {.shootW = W, .shootS0 = S, .special1 = S, .special2 = S, .special3 = S, .special4 = S,
                 .special5 = S, .special6 = W, .special7 = W, .special8 = W, .special9 = W, .special10 = B,
                 .special11 = B, .special12 = B, .special13 = B, .special14 = B, .special15 = B, .special16 = B,
                 .special17 = B, .special18 = B, .special19 = B, .special20 = B}},
}});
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

namespace {
constexpr SpecialColumns<uint8_t> kNoCommand = {.special1 = 0, .special2 = 0, .special3 = 0, .special4 = 0, .special5 = 0, .special6 = 0,
    .special7 = 0, .special8 = 0, .special9 = 0, .special10 = 0, .special11 = 0, .special12 = 0,
    .special13 = 0, .special14 = 0, .special15 = 0, .special16 = 0, .special17 = 0, .special18 = 0,
    .special19 = 0, .special20 = 0};
}  // namespace

// Only Lirel's SPECIAL9 is completed by a command (row 2).
const FighterTable<SpecialColumns<uint8_t>> exCommandData({{
    {FT_RAVO, kNoCommand},
    {FT_SOLEN, kNoCommand},
    {FT_DORAK, kNoCommand},
    {FT_TAMURON, kNoCommand},
    {FT_VORLASH, kNoCommand},
    {FT_LIREL, {.special1 = 0, .special2 = 0, .special3 = 0, .special4 = 0, .special5 = 0, .special6 = 0,
                .special7 = 0, .special8 = 0, .special9 = 2, .special10 = 0, .special11 = 0, .special12 = 0,
                .special13 = 0, .special14 = 0, .special15 = 0, .special16 = 0, .special17 = 0, .special18 = 0,
                .special19 = 0, .special20 = 0}},
    {FT_ONDREI, kNoCommand},
    {FT_ZHAL, kNoCommand},
    {FT_BROND, kNoCommand},
    {FT_IKARUMI, kNoCommand},
    {FT_NESSA, kNoCommand},
    {FT_FENRO, kNoCommand},
    {FT_YLVANE, kNoCommand},
}});

int angleOctant(int angle) { return ((angle + 256) & 0xFFF) >> 9; }

namespace {

// The aiming limit of the fighter's move, 0 when it is not aimed by the lever or
// when there is no such move (no column, or a fighter number out of the roster).
int aimLimit(const PL_DATA* p, int action) { return rollData.at(p->fighter, action).value_or(0); }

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
    const std::optional<int16_t> origin = specialNextTable.at(p->fighter, action);
    if (!origin) return 0;
    p->originAction = *origin;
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
