// The CPU opponent's stick and command input: the lever it aims moves with, the
// originating action of a special, and command sequences written straight into
// the key history.
#include <optional>

#include "ai/Think.h"
#include "ai/thinkTables.h"
#include "player/plsub.h"
#include "state/records.h"

const uint32_t normalDashData[8] = {0x2000, 0x3000, 0x1000, 0x9000, 0x8000, 0xC000, 0x4000, 0x6000};
const uint32_t joyData[8] = {0x2000, 0x3000, 0x1000, 0x9000, 0x8000, 0xC000, 0x4000, 0x6000};

// Columns: SHOOT_W, SHOOT_S0, SPECIAL1..SPECIAL20: the largest turn by which
// the lever aims the move, from each fighter's record; 0 a move not aimed.
const FighterTable<MoveColumns<int16_t>> rollData = fighterColumns<MoveColumns<int16_t>>(0, &ThinkTraits::rollData);

namespace {
// Every fighter's shots count as coming from their own buttons.
constexpr ColumnRun<MoveColumns<int16_t>> kShotButtons = {{ACT_SHOOT_W, BUTTON_W}, {ACT_SHOOT_S0, BUTTON_S}};
}  // namespace

// The button request a move counts as coming from (BUTTON_*): the shots' own,
// then each fighter's specials from its record, both buttons after the run.
const FighterTable<MoveColumns<int16_t>> specialNextTable =
    fighterColumns<MoveColumns<int16_t>>(BUTTON_WS, &ThinkTraits::specialNextTable, kShotButtons);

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

// Columns: SPECIAL1..SPECIAL20: the commandData row that completes the move,
// from each fighter's record; 0 none.
const FighterTable<SpecialColumns<uint8_t>> exCommandData =
    fighterColumns<SpecialColumns<uint8_t>>(0, &ThinkTraits::exCommandData);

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
