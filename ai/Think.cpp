// The CPU opponent's process, its think record, the difficulty and its tables,
// the percent rolls and the debug panel.
#include "ai/Think.h"

#include <cmath>
#include <cstring>

#include "player/damKind.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"

// One record per side. thinkInitialize picks it by the side number and hangs it on the fighter, so
// the pointer stays valid from round to round.
TH_DATA thData[2];
// Kept within 0..31 by setDifficult so that it can index the 32-entry tables. There is a single
// value for both sides.
int16_t gameLevel;
// The column of the 8 x 8 tables, 0..7. It follows the episode number but can be one step lower,
// or fixed by the game mode.
int16_t episodeTemp;
THINK_TEST thinkTest;

// ---- tables ------------------------------------------------------------------------------

const int16_t gameLevelTable[8][8] = {
    {0, 2, 4, 6, 8, 10, 12, 14},     {2, 3, 6, 9, 10, 12, 14, 16},   {3, 4, 7, 10, 12, 14, 16, 18},
    {4, 5, 9, 13, 16, 19, 22, 25},   {5, 6, 10, 14, 16, 18, 20, 22}, {6, 7, 12, 17, 18, 20, 22, 25},
    {7, 8, 13, 18, 20, 22, 25, 28},  {8, 9, 15, 21, 22, 25, 28, 31},
};

// Rows are the difficulty and columns the episode minus one, as thinkMoveLevel reads it:
// difficulty 3 in episode 4 gives 4.
const uint8_t levelTbl[8][9] = {
    {1, 1, 2, 2, 3, 3, 4, 4, 4}, {1, 2, 2, 3, 3, 4, 4, 5, 5}, {1, 2, 3, 3, 4, 4, 5, 5, 6},
    {1, 2, 3, 4, 5, 6, 6, 7, 7}, {2, 3, 4, 5, 5, 6, 7, 7, 8}, {2, 3, 4, 5, 6, 7, 8, 8, 9},
    {3, 4, 5, 6, 7, 7, 8, 8, 9}, {3, 4, 5, 7, 8, 8, 9, 9, 9},
};

// In the first four columns the first five rows add up to 100. After that the sum falls to 90, 85,
// 80, 75 and 70, while the idle row stays at 100.
const uint8_t thinkRate[6][9] = {
    {20, 28, 30, 30, 28, 30, 25, 25, 25},       // approach
    {20, 22, 25, 25, 22, 20, 20, 15, 10},       // retreat
    {50, 30, 25, 18, 12, 10, 10, 5, 5},         // trap special or charge
    {10, 15, 10, 10, 10, 10, 15, 20, 20},       // sidestep
    {0, 5, 10, 17, 18, 15, 10, 10, 10},         // side dash
    {100, 100, 100, 100, 100, 100, 100, 100, 100},  // idle
};

// Falls by one per entry from 30 and reaches 0 at index 30, so the last two entries are equal.
const int16_t waitLevelTime[32] = {30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15,
                                   14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1,  0,  0};

// A table of this shape fits checkExecuteAction2, which takes the difficulty as the row and
// episodeTemp as the column. Difficulty 3 with episodeTemp 4 gives 30 percent here. Entries must
// stay below 128 because they are narrowed to a signed byte there.
const uint8_t guardExecuteTable[8][8] = {
    {0, 0, 1, 2, 3, 5, 7, 10},         {0, 1, 2, 5, 7, 10, 15, 20},      {0, 3, 5, 10, 15, 20, 30, 40},
    {0, 5, 10, 20, 30, 40, 50, 60},    {0, 10, 20, 40, 60, 70, 80, 80},  {10, 20, 30, 40, 60, 70, 80, 80},
    {10, 20, 40, 60, 70, 80, 80, 90},  {10, 20, 40, 60, 70, 80, 90, 90},
};
// Not a rising scale: from row 3 on, the chance peaks in column 4 and is back at 0 in column 7.
const uint8_t useBarrierTable[8][8] = {
    {0, 0, 0, 0, 5, 10, 20, 30},   {0, 0, 0, 0, 10, 30, 30, 20}, {0, 0, 0, 10, 30, 50, 30, 10},
    {0, 0, 0, 30, 50, 30, 20, 0},  {0, 0, 0, 30, 50, 30, 20, 0}, {0, 0, 0, 30, 40, 30, 20, 0},
    {0, 0, 0, 30, 40, 30, 20, 0},  {0, 0, 0, 30, 40, 30, 20, 0},
};
const uint8_t kirBarrierTable[8][8] = {
    {0, 0, 0, 3, 5, 7, 10, 15},        {0, 0, 0, 5, 10, 15, 20, 25},      {0, 0, 5, 15, 20, 25, 30, 40},
    {0, 0, 10, 30, 40, 50, 60, 60},    {0, 10, 20, 40, 50, 60, 70, 70},   {5, 15, 30, 40, 60, 70, 80, 80},
    {10, 20, 40, 50, 60, 70, 80, 100}, {15, 25, 50, 50, 60, 80, 100, 100},
};
const uint8_t attackExecuteTable[8][8] = {
    {5, 7, 10, 20, 25, 30, 35, 40},    {5, 10, 15, 25, 30, 35, 40, 40},   {5, 12, 20, 30, 35, 40, 45, 40},
    {5, 15, 25, 35, 40, 45, 50, 30},   {10, 30, 40, 50, 60, 50, 40, 30},  {10, 30, 45, 50, 60, 50, 40, 30},
    {20, 40, 50, 60, 60, 50, 40, 30},  {30, 50, 60, 50, 40, 40, 30, 30},
};
const uint8_t useSpecialAttackTable[8][8] = {
    {0, 5, 10, 15, 15, 20, 25, 30},    {0, 10, 10, 20, 20, 20, 30, 30},   {0, 10, 20, 20, 30, 30, 30, 30},
    {0, 30, 40, 50, 50, 40, 40, 30},   {10, 50, 70, 70, 60, 50, 30, 30},  {20, 60, 80, 70, 60, 50, 30, 30},
    {30, 60, 80, 70, 60, 50, 30, 30},  {50, 60, 80, 70, 60, 50, 30, 30},
};
const uint8_t useNormalAttackTable[8][8] = {
    {100, 60, 50, 40, 50, 60, 70, 80}, {100, 60, 50, 40, 50, 60, 70, 80}, {100, 60, 50, 40, 50, 60, 70, 80},
    {100, 60, 50, 40, 50, 60, 70, 80}, {100, 60, 50, 40, 50, 60, 70, 80}, {80, 60, 50, 40, 50, 60, 70, 80},
    {70, 60, 50, 40, 50, 60, 70, 80},  {60, 60, 50, 40, 50, 60, 70, 80},
};
const uint8_t useCounterTable[9][8] = {
    {0, 0, 0, 3, 5, 7, 10, 15},         {0, 0, 3, 5, 10, 15, 20, 25},     {0, 0, 5, 10, 15, 20, 30, 40},
    {0, 0, 10, 20, 30, 40, 50, 60},     {0, 0, 15, 35, 50, 60, 70, 80},   {0, 10, 30, 40, 50, 60, 70, 80},
    {10, 20, 40, 50, 60, 70, 80, 90},   {10, 20, 30, 50, 60, 80, 100, 100},
    {20, 30, 50, 60, 70, 80, 100, 100},  // no index reaches this row
};
// An entry of 100 is a certainty, as the rolls it is compared with end at 99.
const uint8_t useComboSpecialTable[8][8] = {
    {0, 0, 10, 20, 30, 40, 40, 50},        {0, 0, 20, 30, 40, 40, 60, 80},
    {0, 0, 30, 50, 70, 90, 90, 90},        {0, 0, 50, 70, 100, 100, 100, 100},
    {0, 50, 50, 70, 100, 100, 100, 100},   {0, 50, 70, 90, 100, 100, 100, 100},
    {50, 70, 90, 100, 100, 100, 100, 100}, {50, 70, 90, 100, 100, 100, 100, 100},
};
const uint8_t useTrueCheckTable[8][8] = {
    {0, 10, 20, 30, 40, 40, 50, 50},      {0, 20, 30, 40, 40, 60, 80, 80},
    {0, 30, 50, 70, 90, 90, 90, 100},     {0, 50, 60, 100, 100, 100, 100, 100},
    {0, 50, 60, 100, 100, 100, 100, 100}, {0, 50, 60, 100, 100, 100, 100, 100},
    {0, 50, 60, 100, 100, 100, 100, 100}, {0, 50, 60, 100, 100, 100, 100, 100},
};
// From row 3 on the chance is a flat 5 percent; only the first columns of the three easiest rows
// are lower.
const uint8_t useNormalShotTable[8][8] = {
    {1, 2, 5, 5, 5, 5, 5, 5}, {2, 3, 5, 5, 5, 5, 5, 5}, {3, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5},
    {5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 5, 5, 5, 5},
};
const uint8_t useKaihiWazaTable[8][8] = {
    {0, 0, 0, 5, 10, 20, 30, 35},      {0, 0, 5, 10, 20, 30, 35, 40},     {0, 0, 10, 20, 30, 35, 40, 45},
    {0, 0, 10, 30, 40, 40, 50, 50},    {0, 10, 20, 35, 40, 40, 50, 55},   {0, 10, 20, 35, 40, 50, 50, 60},
    {0, 10, 20, 30, 40, 50, 60, 65},   {0, 10, 20, 30, 40, 50, 60, 70},
};
const uint8_t useQuickDashAttackTable[8][8] = {
    {0, 0, 0, 0, 0, 5, 10, 15},        {0, 0, 0, 10, 15, 20, 25, 30},     {0, 0, 5, 15, 30, 40, 50, 60},
    {0, 0, 10, 30, 50, 60, 70, 80},    {0, 10, 30, 40, 60, 65, 70, 80},   {10, 20, 40, 50, 60, 70, 75, 80},
    {15, 30, 50, 60, 70, 75, 80, 90},  {20, 40, 60, 70, 75, 80, 90, 90},
};
// Row 6 keeps its 32 between 35 and 40 as the table always had it.
const uint8_t useQuickDashAttack2Table[8][8] = {
    {0, 0, 0, 0, 0, 2, 5, 7},          {0, 0, 0, 5, 7, 10, 13, 15},       {0, 0, 3, 7, 15, 20, 25, 30},
    {0, 0, 5, 15, 25, 30, 35, 40},     {0, 5, 15, 20, 30, 32, 35, 40},    {5, 10, 20, 25, 30, 35, 37, 40},
    {7, 15, 25, 30, 35, 32, 40, 45},   {10, 20, 30, 35, 37, 40, 45, 45},
};

// A table of 32 percentages fits checkExecuteAction, which indexes it by gameLevel. This one jumps
// from 0 to 100 at index 5 and dips to 50 at index 8 alone.
const uint8_t comboAttackTable[32] = {0,   0,   0,   0,   0,   100, 100, 100, 50,  100, 100,
                                      100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                      100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
// Rises by 1 per entry up to index 8, then by 4, and reaches 100 exactly at index 31.
const uint8_t counterJubakuTable[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  12, 16, 20, 24, 28, 32, 36,
                                        40, 44, 48, 52, 56, 60, 64, 68, 72, 76, 80, 84, 88, 92, 96, 100};
const uint8_t throwTable[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
const uint8_t specialTable[32] = {0,   0,   0,   0,   30,  60,  90,  100, 100, 100, 100,
                                  100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
                                  100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
const uint8_t csTable[32] = {0,  0,  0,  0,  0,  0,  0,  0,  30,  30,  30,  30,  60,  60,  60,  60,
                             90, 90, 90, 90, 90, 90, 90, 90, 100, 100, 100, 100, 100, 100, 100, 100};
const uint8_t avoidBarrierTable[32] = {0,  0,  0,  0,  2,  4,  6,  8,  10, 14, 18, 22, 26, 30, 34, 38,
                                       42, 46, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 72, 74, 76};
const uint8_t impalseGuardTable[32] = {0,  0,  0,  0,  2,  4,  6,  8,  10, 14, 18, 22, 26, 30, 34, 38,
                                       42, 46, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
const uint8_t extendTable[32] = {0,  4,  8,  12, 16, 20, 24, 28, 32,  36,  40,  44,  48,  52,  56,  60,
                                 64, 68, 72, 76, 80, 84, 88, 92, 96, 100, 100, 100, 100, 100, 100, 100};
// The 34 between 36 and 40 is the table's own.
const uint8_t reversalTable[32] = {0,  0,  0,  0,  0,  0,  0,  0,  10, 12, 14, 16, 18, 20, 22, 24,
                                   26, 28, 30, 32, 34, 36, 34, 40, 42, 44, 46, 48, 50, 50, 50, 50};
const uint8_t barrierTime[32] = {60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 59, 58, 57, 56, 55, 54,
                                 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 40, 40};
// Peaks at 45 in the middle, at index 11, and settles at 5 from index 19 on, so a higher index
// does not mean a higher value.
const uint8_t hcTable[32] = {0,  0,  0,  0,  0,  15, 20, 25, 30, 35, 40, 45, 40, 35, 30, 25,
                             20, 15, 10, 5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5};

// ---- rolls ------------------------------------------------------------------------------------

namespace {

// hi is the last valid index, not the size: 7 for eight rows.
int clampIndex(int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; }
int difficultyRow() { return clampIndex(systemRam.difficulty, 7); }
// Scales a 15-bit random number to 0..99 without a division: 16384 gives 50 and 32767 gives 99.
int roll100() { return (ksRand() * 100) >> 15; }

}  // namespace

// The strict comparison makes 0 percent never succeed and 100 always succeed; 30 succeeds for the
// rolls 0 to 29.
int rankSelect(PL_DATA*, int32_t percent) { return roll100() < percent ? 1 : 0; }

// The narrowing to a signed byte means a table entry must stay below 128. An entry of 200 would
// turn into -56 and never succeed.
int checkExecuteAction(PL_DATA* p, const uint8_t table[32]) {
    return rankSelect(p, int8_t(table[clampIndex(gameLevel, 31)]));
}

// Does the same roll as rankSelect, but also leaves the threshold and the result in the selected
// log slot for the debug panel. The random number is drawn before the log is looked at, so logging
// does not change the random sequence.
int rankSelect2(PL_DATA* p, int8_t percent) {
    const int r = roll100();
    if (TH_DATA* t = p ? p->think : nullptr; t && t->rollEntry) {
        t->rollEntry->threshold = percent;
        t->rollEntry->roll = int8_t(r);
    }
    return r < percent ? 1 : 0;
}

int checkExecuteAction2(PL_DATA* p, const uint8_t table[8][8]) {
    return rankSelect2(p, int8_t(table[difficultyRow()][clampIndex(episodeTemp, 7)]));
}

// Directs the following rankSelect2 results into one log slot. The pointer is what the roll writes
// through and the index is what the panel highlights, so the two must change together. A slot out
// of range is clamped to the nearest end.
void selectRollLog(PL_DATA* p, int slot) {
    TH_DATA* t = p->think;
    if (!t) return;
    slot = clampIndex(slot, ROLL_LOG_NUM - 1);
    t->rollEntry = &t->rollLog[slot];
    t->rollIndex = int16_t(slot);
}

// ---- the record and the difficulty --------------------------------------------------------------

void thinkInitialize(PL_DATA* p) {
    TH_DATA* r = &thData[p->side & 1];
    p->think = r;
    r->label = r->message = "READY";
    r->hyperCharged = r->comboLink = r->dashBlocked = r->counterMark = 0;
    r->followUp = r->nearHandled = 0;
    r->pendingAction = 0;
    r->counterTimer = r->guardTimer = r->quickDashTimer = 0;
    r->noReaction = 0;
    r->enemyAction = 0;
    r->rollIndex = 0;
    r->enemyActTime = 0;
    // Marks the distance as not yet measured. thinkBreath stores the first real value, and the
    // panel shows a negative one as 0.
    r->enemyDist2 = -1;
    // Must agree with rollIndex, which was set to 0 above.
    r->rollEntry = &r->rollLog[0];
    // 127 stands for an unused slot, since a logged roll stays within 0..99.
    for (int i = 0; i < 10; ++i) r->rollLog[i] = TH_ROLL{127, 127};
    p->padTrig = 0;
    p->padLevel = 0;
}

void setDifficult(PL_DATA* p) {
    // Episodes count from 1 and the table columns from 0; an episode of 0 or less is treated as
    // the first.
    episodeTemp = int16_t(episode >= 1 ? episode - 1 : 0);
    // This mode ignores both the difficulty setting and the episode for the level and uses fixed
    // middle values.
    if (gameFlag == 1) {
        gameLevel = 15;
        episodeTemp = 4;
    } else if (debugFlag) {
        gameLevel = 31;
        episodeTemp = 7;
    } else {
        const PL_DATA* e = p->opponent;
        // With the opponent's counter non-zero, the table is read one column lower, but not below
        // the first. In episode 5 at difficulty 3 the column drops from 4 to 3 and the level from
        // 16 to 13.
        if (e && cntStart[e->side & 1] && episodeTemp > 0) episodeTemp -= 1;
        // Has to come before the lookup in the next line, as a late episode would run past the
        // eight columns.
        episodeTemp = int16_t(clampIndex(episodeTemp, 7));
        gameLevel = gameLevelTable[difficultyRow()][episodeTemp];
    }
    // Both values index tables elsewhere, so the ranges are enforced once more here, whichever
    // branch was taken.
    gameLevel = int16_t(clampIndex(gameLevel, 31));
    episodeTemp = int16_t(clampIndex(episodeTemp, 7));
}

// Works from the episode number itself, so neither the lowered column nor the fixed game modes of
// setDifficult affect it. The table has nine columns, hence the limit of 8.
int thinkMoveLevel() { return levelTbl[difficultyRow()][clampIndex(int(episode) - 1, 8)]; }

void dispGameLevel() {}

// ---- the frame and the process ---------------------------------------------------------------------

namespace {

// Round over: let go of everything, let the fighter come back to NEUTRAL, wait for
// the next round's set-up, hand the side to a new process and end this one.
[[noreturn]] void thinkRestart(PL_DATA* p) {
    p->padTrig = p->padLevel = 0;
    p->originAction = 0;
    p->think->pendingAction = 0;
    while (p->action != ACT_NEUTRAL) {
        // Asked for again on every frame until the action has really become NEUTRAL; the yield
        // gives the other processes the chance to carry it out.
        p->request = ACT_NEUTRAL;
        TSNextProcess(1);
        dispGameLevel();
    }
    // Waits here while the finished round is still showing, so the successor starts only once
    // playFlag has dropped to 1 or less.
    while (playFlag > 1) {
        dispGameLevel();
        TSNextProcess(1);
    }
    // A full process table must not leave the side without input for the rest of
    // the match: keep trying each frame until the successor exists.
    while (!TSCreateProcess(PROC_THINK, 4096, 0, p)) {
        p->request = ACT_NEUTRAL;
        TSNextProcess(1);
    }
    // The kill comes only after the successor exists. The endless loop behind it makes sure
    // control never goes back into the decision code of the old round, even if the kill takes
    // effect only at a yield.
    TSDealJob(TS_MYSELF, TS_JOB_KILL);
    for (;;) TSNextProcess(1);
}

}  // namespace

// Passes one frame for the decision code. What belongs to the old frame is done before the yield:
// the timers, the opponent's action and the panel. The end of the round, the distance and a change
// of action are checked after it, so the caller goes on with current values. When the round is
// over it does not return.
void thinkBreath(PL_DATA* p) {
    TH_DATA* r = p->think;
    const PL_DATA* e = p->opponent;
    // Drops the current request while the opponent is being hit, cannot be targeted and is not in
    // a reversal, if the damage is one of the wall kinds. The range test depends on the order of
    // the DAM_WALL constants, so a kind inserted between the two ends is included too.
    if ((e->status & PL_ST_BEING_HIT) && (e->status & PL_ST_UNTARGET) && e->action != ACT_REVERSAL0 &&
        e->action != ACT_REVERSAL1 && e->damKind >= DAM_WALL_CEILING && e->damKind <= DAM_WALL_SLIDE_FLOOR_BACK) {
        r->message = "RECOVERY WAIT";
        p->request = ACT_NEUTRAL;
    }
    // While time is stopped the timers hold their values, and the remembered opponent action and
    // its age stay as they were.
    if (!timeStop) {
        if (r->counterTimer > 0) --r->counterTimer;
        if (r->guardTimer > 0) --r->guardTimer;
        if (r->quickDashTimer > 0) --r->quickDashTimer;
        // Stored before the yield so that the comparison at the end of this function notices an
        // action that changed during the frame. The age then goes back to 0 and counts 1 on the
        // next frame.
        r->enemyAction = e->action;
        r->enemyActTime += 1;
    }
    if (statusFlag) dispThinkStatus(p);
    dispGameLevel();
    TSNextProcess(1);
    if (playFlag > 1) thinkRestart(p);
    const float a[2] = {p->posX, p->posY};
    const float b[2] = {e->posX, e->posY};
    // A squared distance, so it has to be compared with squared ranges: 30 across and 40 up gives
    // 2500, which the panel prints as 50.
    r->enemyDist2 = getDist2(a, b);
    if (e->action != r->enemyAction) r->enemyActTime = 0;
}

void thinkTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    // The fighter arrives as the parameter of the creating event, as thinkRestart passes it, and
    // is copied out before the event is thrown away.
    PL_DATA* p = reinterpret_cast<PL_DATA*>(ev.param);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    TSNextProcess(1);
    // thinkBreath reads the opponent without a test, so the task gives up here if there is none.
    if (!p || !p->opponent) return;
    thinkInitialize(p);
    for (;;) {
        // Worked out again on each pass, so a change of episode, difficulty or mode takes effect
        // at the next decision.
        setDifficult(p);
        // Before the fight the fighter is put straight into NEUTRAL and kept waiting.
        if (playFlag < 1) {
            p->action = ACT_NEUTRAL;
            p->request = ACT_NEUTRAL;
            while (playFlag < 1) {
                if (playFlag == -1 && !thinkTest.standStill) {
                    // This branch has no yield of its own, so the called function has to give up
                    // the frame.
                    moveRandomActionW(p);
                } else {
                    dispGameLevel();
                    TSNextProcess(1);
                }
            }
        }
        p->think->label = "NOW BATTLING";
        // Only the round's end leaves this loop, through thinkRestart. Clearing standStill
        // therefore takes effect with the next process, not in the running round.
        if (thinkTest.standStill) {
            for (;;) thinkBreath(p);
        }
        checkNearFa(p);
        checkCounter(p);
        thinkMain(p);
    }
}

// ---- the debug panel ----------------------------------------------------------------------------------

namespace {

// Colours every entry of ascColor alike. The setting remains for later text, which is why the
// panel goes back to white after each red part.
void panelColour(bool red) {
    for (auto& c : ascColor) {
        c[0] = 255;
        c[1] = red ? 32 : 255;
        c[2] = red ? 32 : 255;
        c[3] = 255;
    }
}

// Takes character cells and counts rows down from the top of the window, while the text position
// has y up. With a window height of 480 and cells 16 high, row 4 lies at y = 416.
void panelAt(int base, int column, int row) {
    ascPosition[0] = float((base + column) * ascDispSize[0]);
    ascPosition[1] = float(windowSizeY - row * ascDispSize[1]);
}

void panelLine(int base, int row, const char* text, int value) {
    panelAt(base, 0, row);
    pstr(text);
    pdec(value);
}

}  // namespace

void dispThinkStatus(PL_DATA* p) {
    const TH_DATA* r = p->think;
    if (!r) return;
    // Places the two sides' panels next to each other, starting at columns 3 and 26.
    const int b = p->side == 0 ? 3 : 26;
    panelColour(true);
    panelAt(b, 0, 4);
    pstr(r->label ? r->label : "");
    panelColour(false);
    panelAt(b, 0, 5);
    phex16(p->padLevel);
    panelAt(b, 5, 5);
    phex16(p->padOld);
    panelAt(b, 10, 5);
    pdec(checkFrontObstacle(p));
    const int flags[4] = {r->comboLink, r->dashBlocked, r->nearHandled, r->counterMark};
    for (int i = 0; i < 4; ++i) {
        // Each flag gets one cell, in columns 11 to 14 behind the pad values, so they line up only
        // as single digits.
        panelAt(b, 11 + i, 5);
        pdec(flags[i]);
    }
    panelAt(b, 0, 6);
    pstr(r->noReaction ? "TRUE" : "FALSE");
    panelAt(b, 0, 7);
    phex32(p->status);
    panelLine(b, 9, "TIME LEFT  :", r->counterTimer);
    panelLine(b, 10, "ACTION TIME:", r->enemyActTime);
    panelLine(b, 11, "ACTION     :", p->request);
    panelLine(b, 12, "ACTION2    :", p->action);
    panelLine(b, 13, "NEXT ACTION:", p->originAction);
    panelLine(b, 14, "TH NEXT ACT:", r->pendingAction);
    // The unmeasured value -1 is raised to 0 first, as the square root of a negative number is not
    // a number.
    panelLine(b, 15, "EN Distance:", int(std::sqrt(double(r->enemyDist2 < 0 ? 0 : r->enemyDist2))));
    panelAt(b, 0, 16);
    pstr(r->message ? r->message : "");
    for (int i = 0; i < 10; ++i) {
        // The slot that receives the rolls at the moment is shown in red. A slot without a roll
        // shows 127 / 127.
        panelColour(i == r->rollIndex);
        panelAt(b, 0, 17 + i);
        pdec8(r->rollLog[i].threshold);
        pstr(" / ");
        pdec8(r->rollLog[i].roll);
    }
    panelColour(false);
}

// ---- reset -------------------------------------------------------------------------------------------

void thinkReset() {
    // Also clears the label, message and log pointers in the records, which is why the panel and
    // rankSelect2 test them before use. thinkInitialize has to run again before a record can serve
    // a fighter.
    std::memset(thData, 0, sizeof thData);  // padding too: the record is plain data
    gameLevel = 0;
    episodeTemp = 0;
    thinkTest = THINK_TEST{};
}
