// The CPU opponent's foundation: the difficulty and the rolls, the sensing, the
// stick and command input, the reach and gauge tests (pure checks on the
// records), and the blocking routines and the process's life cycle run in the
// kernel against a stand-in fighter process.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ai/Think.h"
#include "game/mother.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "state/actions/ravoActions.h"
#include "state/records.h"
#include "state/world.h"
#include "support/game_state.h"
#include "think_fixture.h"

namespace think_test {

namespace {

using namespace aitest;

// ---- difficulty and rolls ------------------------------------------------------------------

TEST_F(ThinkTest, DifficultyByGamePhaseSettingAndContinue) {
    // Expected level, table column and movement level for each mix of settings. The movement level
    // follows the episode alone: episodes 1, 5 and 8 give 1, 5 and 9, even in attract play, where
    // level and column stay at 15 and 4. With difficulty 3 and episode 5, a continue lowers the
    // level from 16 to 13 and the column from 4 to 3.
    struct Case {
        int8_t game;
        uint8_t debug, difficulty, ep, continued;
        int level, column, moveLevel;
    } cases[] = {
        {1, 0, 0, 1, 0, 15, 4, 1},    // attract and demo play, whatever the settings
        {1, 1, 7, 8, 1, 15, 4, 9},
        {-1, 1, 0, 1, 0, 31, 7, 1},   // debug
        {-1, 0, 0, 1, 0, 0, 0, 1},    // easiest, first opponent
        {-1, 0, 3, 5, 0, 16, 4, 5},
        {-1, 0, 3, 5, 1, 13, 3, 5},   // a person continued: one column lower, movement level not
        {-1, 0, 3, 1, 1, 4, 0, 1},    // never below column 0
        {-1, 0, 7, 8, 0, 31, 7, 9},
        {-1, 0, 200, 30, 0, 31, 7, 9},  // bytes out of range are clamped
    };
    // Every row writes all five inputs, so a debug flag or continue from an earlier row cannot
    // carry over.
    for (const Case& c : cases) {
        gameFlag = c.game;
        debugFlag = c.debug;
        systemRam.difficulty = c.difficulty;
        episode = c.ep;
        cntStart[1] = c.continued;
        setDifficult(&p);
        EXPECT_EQ(gameLevel, c.level) << int(c.difficulty) << "/" << int(c.ep);
        EXPECT_EQ(episodeTemp, c.column) << int(c.difficulty) << "/" << int(c.ep);
        EXPECT_EQ(thinkMoveLevel(), c.moveLevel) << int(c.difficulty) << "/" << int(c.ep);
    }
}

TEST_F(ThinkTest, RollsUseTheSharedGeneratorAndLogTheirSlot) {
    // Rolls are percentages below 100, so 127 marks an entry that has not been rolled yet.
    for (int i = 0; i < ROLL_LOG_NUM - 3; ++i) {
        EXPECT_EQ(r.rollLog[i].threshold, 127);
        EXPECT_EQ(r.rollLog[i].roll, 127);
    }
    // Takes the first draw of seed 7 as the expected roll, then seeds again so that the code under
    // test meets the same draw. The scaling turns a 15-bit draw into 0 to 99: 16384 gives 50 and
    // 32767 gives 99. An extra draw inside the check would make the logged roll differ.
    ksSrand(7);
    const int expected = (ksRand() * 100) >> 15;
    ksSrand(7);
    systemRam.difficulty = 7;
    episodeTemp = 7;
    selectRollLog(&p, ROLL_USE_TRUE_CHECK);
    EXPECT_EQ(checkExecuteAction2(&p, useTrueCheckTable), 1) << "100 percent always succeeds";
    EXPECT_EQ(r.rollIndex, ROLL_USE_TRUE_CHECK);
    EXPECT_EQ(r.rollLog[ROLL_USE_TRUE_CHECK].threshold, 100);
    EXPECT_EQ(r.rollLog[ROLL_USE_TRUE_CHECK].roll, expected);
    EXPECT_EQ(r.rollLog[0].roll, 127) << "other entries untouched";
    // Fifty rolls give a roll of 0 the chance to turn up, the one value that a comparison
    // including the threshold would wrongly accept at 0 percent.
    gameLevel = 0;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(checkExecuteAction(&p, specialTable), 0) << "0 percent never succeeds";
}

// ---- sensing -------------------------------------------------------------------------------

TEST_F(ThinkTest, SensingNumbers) {
    // Each difference of 0.9 becomes 0 before squaring, so the sum is 0 and not 1.62.
    const float o[2] = {0, 0}, n[2] = {0.9f, 0.9f};
    EXPECT_EQ(getDist2(o, n), 0) << "differences truncate before squaring";
    // A full turn is 4096. Exactly half a turn comes out as -2048, not +2048, and 4000 to 100 goes
    // the short way across zero: -3900 + 4096 = 196.
    EXPECT_EQ(get2AngleDiff(0, 2048), -2048);
    EXPECT_EQ(get2AngleDiff(4000, 100), 196);
    EXPECT_EQ(calcCrossPos(o, n, 0, 0), 0x7FFFFFFF);
    // 10 and 10 give 200, too slow for a usable crossing time, so the answer is the same maximum
    // value as for no motion at all.
    EXPECT_EQ(calcCrossPos(o, n, 10, 10), 0x7FFFFFFF) << "|v|^2 below 256";

    // The line to the enemy: an object on the enemy blocks (t = 1024), one behind
    // the CPU does not, one 400 units off the line does not.
    p.posX = 0, p.posY = 0;
    e.posX = 2000, e.posY = 0;
    // The position along the line is scaled so that the enemy lies at 1024. An object at x 1000 is
    // at 512 and in range, one at 2200 is at about 1126 and past the enemy. Sideways, 399 still
    // blocks and 400 does not.
    struct Obj {
        float x, y;
        int blocks;
    } objs[] = {{2000, 0, 1}, {1000, 399, 1}, {1000, 400, 0}, {-10, 0, 0}, {2200, 0, 0}};
    for (const Obj& c : objs) {
        std::memset(fa2data, 0, sizeof fa2data);
        fa2data[3] = FA_DATA{};
        fa2data[3].status = 1;
        fa2data[3].cls = FA_CLS_SPECIAL;
        fa2data[3].threat = 2;
        fa2data[3].posX = c.x;
        fa2data[3].posY = c.y;
        EXPECT_EQ(checkFrontObstacle(&p), c.blocks) << c.x << "," << c.y;
    }
    p.fighter = FT_SOLEN;
    p.effectTimer = 5;
    EXPECT_EQ(checkFrontObstacle(&p), 0) << "Solen in his effect state sees nothing";

    // Passing objects: the leading point's closest approach 1 or 2 frames ago
    // counts, 3 frames ago does not.
    p.fighter = FT_RAVO;
    std::memset(fa2data, 0, sizeof fa2data);
    int32_t t = 0, d2 = 0;
    EXPECT_EQ(checkFaTime(&p, &t, &d2), nullptr);
    // An object at x = 100 * ago moving 100 a frame was level with the CPU exactly that many
    // frames earlier, 300 units to the side. For 2 that gives t = -2 and a squared distance of 300
    // * 300 = 90000.
    for (int ago : {1, 2, 3}) {
        FA_DATA& s = fa2data[0];
        s.status = 1;
        s.threat = 1;
        // With no radius the leading point is the object's own position, which keeps the expected
        // numbers exact.
        s.radius = 0;
        s.velX = 100, s.velY = 0;
        s.posX = 100.0f * float(ago), s.posY = 300;
        FA_DATA* f = checkFaTime(&p, &t, &d2);
        if (ago < 3) {
            EXPECT_EQ(f, &s);
            EXPECT_EQ(t, -ago);
            EXPECT_EQ(d2, 90000);
        } else {
            EXPECT_EQ(f, nullptr);
        }
    }
    // No flying object, whatever the range; frames 0 compares current positions.
    std::memset(fa2data, 0, sizeof fa2data);
    EXPECT_EQ(checkFa(&p, 0, 30000), nullptr);
    // The high speed would carry the object far out of range if even one frame were added. At 0
    // frames it stays at 300, which range 300 includes and 299 does not.
    fa2data[5].status = 1, fa2data[5].threat = 1, fa2data[5].posX = 300, fa2data[5].velX = 1000;
    EXPECT_EQ(checkFa(&p, 0, 300), &fa2data[5]);
    EXPECT_EQ(checkFa(&p, 0, 299), nullptr);

    int32_t dist = 0;
    std::memset(fa1data, 0, sizeof fa1data);
    EXPECT_EQ(checkSelectFa(&p, fa1data, 7, &dist), nullptr);
    EXPECT_EQ(dist, 0x7FFFFFFF);
}

TEST_F(ThinkTest, LeftFaStepsAroundAPlacedObjectAhead) {
    p.posX = p.posY = 0;
    FA_DATA& s = fa2data[2];
    s.status = 1, s.threat = 2, s.radius = 100;
    // Directions 200 and 3900 lie 200 and 196 to either side of the object, so the CPU is turned
    // to 1024 or 3072, a right angle on the side it already leans to.
    s.posX = -300, s.posY = 0;  // direction 0 from the CPU
    EXPECT_EQ(checkLeftFa(&p, 200), 1024) << "leaning left of the object: a right angle that way";
    EXPECT_EQ(checkLeftFa(&p, 3900), 3072);
    EXPECT_EQ(checkLeftFa(&p, 1024), 1024) << "90 degrees or more away: unchanged";
    // The object's reach is 100 + 400 = 500 units, so moving it from 300 to 600 away ends its
    // influence.
    s.posX = -600;
    EXPECT_EQ(checkLeftFa(&p, 200), 200) << "beyond radius + 400";
}

// ---- stick and command input --------------------------------------------------------------------

TEST_F(ThinkTest, LeversForAimedMoves) {
    p.rotY = 0;
    // An arbitrary nonzero word, so that a refused call which leaves the pad alone can be told
    // from one that writes 0.
    p.padLevel = 0x1234;
    EXPECT_EQ(setDirectJoy(&p, 2, ACT_SPECIAL1), 0);
    EXPECT_EQ(p.padLevel, 0x1234) << "Ravo's SPECIAL1 is not aimed: the pad word stays";
    EXPECT_EQ(setDirectJoy(&p, 2, ACT_ABA), 0);
    EXPECT_EQ(p.padLevel, 0x1234) << "an action without a move column is refused";
    p.fighter = 13;
    EXPECT_EQ(setDirectJoy(&p, 2, ACT_SHOOT_W), 0);
    EXPECT_EQ(p.padLevel, 0x1234) << "a fighter outside the roster is refused";
    p.fighter = FT_RAVO;
    // A diagonal lever is two direction bits together: 0x3000 is 0x1000 with 0x2000. Direction 5
    // gives the single bit 0x4000.
    setDirectJoy(&p, 2, ACT_SHOOT_W);
    EXPECT_EQ(p.padLevel, 0x3000);
    setDirectJoy(&p, 5, ACT_SHOOT_W);
    EXPECT_EQ(p.padLevel, 0x4000);

    // Leading a moving enemy: the CPU at the origin, the enemy towards +x (line
    // of sight 2048, octant 4, lever left).
    p.posX = p.posY = 0;
    e.posX = 1000, e.posY = 0;
    // The enemy's motion relative to the line of sight picks the lever. Moving towards the CPU
    // adds 512, one octant, to the line at 2048, so left (0x8000) becomes the diagonal 0xC000.
    // Speed 30 is the first that counts.
    struct Case {
        float vx, vy;
        uint16_t lever;
    } cases[] = {
        {29.9f, 0, 0},       // too slow: nothing written
        {30, 0, 0x8000},     // moving away along the line: the line itself
        {-30, 0, 0xC000},    // moving towards the CPU: the line + 512
        {0, 30, 0x1000},     // moving straight across (+y): the lever of its own motion
    };
    for (const Case& c : cases) {
        // Cleared for each row, since the slow enemy's row expects nothing to be written and would
        // otherwise read an older lever.
        p.padLevel = 0;
        e.speedX = c.vx, e.speedY = c.vy;
        setDirectJoy2(&p, 0, ACT_SHOOT_W);
        EXPECT_EQ(p.padLevel, c.lever) << c.vx << "," << c.vy;
    }

    // The 7 shows that a refused action leaves the origin alone. An accepted one stores the attack
    // it starts from, here ACT_ATTACK_S for the Triangle Heat.
    p.originAction = 7;
    EXPECT_EQ(setNextAction(&p, ACT_ABA), 0);
    EXPECT_EQ(p.originAction, 7);
    EXPECT_EQ(setNextAction(&p, RAVO_TRIANGLE_HEAT), 1);
    EXPECT_EQ(p.originAction, ACT_ATTACK_S);
}

TEST_F(ThinkTest, CommandGoesIntoTheNewestHistoryEntries) {
    // Each entry gets its own value, so a write beyond the eight newest, or a shifted history,
    // shows up at its index.
    for (int i = 0; i < 60; ++i) p.keyHistory[i] = uint16_t(0x100 + i);
    EXPECT_EQ(setCommandData(&p, 3), 1);
    EXPECT_EQ(p.padTrig, 0x8030);
    EXPECT_EQ(p.padLevel, 0x8030);
    // Entry 0 is the newest, so the command was entered from right to left: 0x2000, then 0x8000,
    // then 0x8030, with a released frame between them. The newest entry is also what the pad words
    // hold.
    const uint16_t want[8] = {0x8030, 0, 0x8000, 0, 0x2000, 0, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p.keyHistory[i], want[i]) << i;
    for (int i = 8; i < 60; ++i) EXPECT_EQ(p.keyHistory[i], 0x100 + i) << i;
    EXPECT_EQ(setCommandData(&p, 10), 0) << "no such row";
}

// ---- reach and gauge ------------------------------------------------------------------------

TEST_F(ThinkTest, ReachAndGauge) {
    struct Case {
        uint16_t fighter;
        float dist, closing;
        uint8_t attack, grab;
    } cases[] = {
        {FT_BROND, 460, 0, 1, 0}, {FT_BROND, 461, 0, 0, 0}, {FT_BROND, 430, 0, 1, 1}, {FT_BROND, 431, 0, 1, 0},
        {FT_RAVO, 600, 50, 1, 0}, {FT_RAVO, 650, 50, 0, 0},
    };
    for (const Case& c : cases) {
        p.fighter = e.fighter = c.fighter;
        p.posX = p.posY = 0;
        e.posX = c.dist, e.posY = 0;
        // The enemy stands on the +x side, so a negative speed closes in on the CPU. Closing at 50
        // still reaches from 600 but no longer from 650.
        e.speedX = -c.closing, e.speedY = 0;
        EXPECT_EQ(attackAreaCheck(&p), c.attack) << c.dist;
        EXPECT_EQ(throwAreaCheck(&p), c.grab) << c.dist;
    }
    e.fighter = 200;
    EXPECT_EQ(attackAreaCheck(&p), 0) << "an enemy number outside the roster";

    p.fighter = FT_RAVO;
    // The move costs 400, and the answer is what would remain plus one, so that spending
    // everything still differs from the 0 of a refusal. A free move at 399 therefore answers 400.
    p.gauge = 400;
    EXPECT_EQ(kirelaGageCheck(&p, ACT_SPECIAL1), 1) << "exactly enough";
    p.gauge = 399;
    EXPECT_EQ(kirelaGageCheck(&p, ACT_SPECIAL1), 0) << "one point short";
    EXPECT_EQ(kirelaGageCheck(&p, ACT_SHOOT_W), 400) << "free: gauge + 1";
    EXPECT_EQ(kirelaGageCheck(&p, ACT_ATTACK_W), 0) << "outside 39..69";
}

TEST_F(ThinkKernel, ActionAlreadyCurrentTakesOneFrame) {
    p.action = ACT_GUARD;
    standin.left = 100;
    start([](PL_DATA* q) { return setNewAction(q, ACT_GUARD); });
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(p.request, ACT_NEUTRAL) << "released";
}

TEST_F(ThinkKernel, RequestTakenThenBackToNeutral) {
    standin.hold = 4;
    start([](PL_DATA* q) { return setNewActionW(q, ACT_ATTACK_W); });
    EXPECT_EQ(run(), 2 + 4);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(p.action, ACT_NEUTRAL);
}

TEST_F(ThinkKernel, BeingHitInterrupts) {
    // Set before the routine starts, so the interruption is found on entry: no frame passes, the
    // answer is 3, and request, origin and queued finisher are all dropped.
    p.status = PL_ST_BEING_HIT;
    p.originAction = ACT_ATTACK_S;
    start([](PL_DATA* q) {
        q->think->pendingAction = 55;
        return setNewAction(q, ACT_ATTACK_W);
    });
    EXPECT_EQ(run(), 0) << "seen before the frame's breath";
    EXPECT_EQ(result, 3);
    EXPECT_EQ(p.request, 0);
    EXPECT_EQ(p.originAction, 0);
    EXPECT_EQ(r.pendingAction, 0);
}

TEST_F(ThinkKernel, PauseAfterAMoveByLevel) {
    // The pause is 30 minus the level and never below 0: level 0 waits 30 frames, 29 waits one,
    // and 30 and 31 go on at once.
    for (auto [level, frames] : {std::pair{0, 30}, {29, 1}, {30, 0}, {31, 0}}) {
        gameLevel = int16_t(level);
        // One test starts four routines in turn, so the finish mark of the last one has to be
        // cleared before the next.
        finished = false;
        start([](PL_DATA* q) { return setWaitTime(q); });
        EXPECT_EQ(run(), frames) << level;
        EXPECT_EQ(result, 1);
        EXPECT_EQ(r.label, std::string("AFTER WAIT"));
    }
}

TEST_F(ThinkKernel, EnemyActionTimeCountsAndStopsWithTime) {
    // Captured by reference, so the routine has to finish before this vector goes away; the
    // closing run() sees to that.
    std::vector<int32_t> seen;
    start([&seen](PL_DATA* q) {
        for (int i = 0; i < 8; ++i) {
            thinkBreath(q);
            seen.push_back(q->think->enemyActTime);
        }
        return uint8_t(1);
    });
    frame();  // enemy in NEUTRAL
    frame();
    e.action = ACT_MOVE_R;  // changes before the CPU's next look
    frame();
    frame();
    // Stopped time holds the count at 2 instead of resetting it, and it goes on with 3 afterwards.
    // Only a change of the enemy's action starts it again from 0.
    timeStop = 1;
    frame();
    frame();
    timeStop = 0;
    run();
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(seen[1], 0) << "0 on the frame the enemy changed";
    EXPECT_EQ(seen[2], 1);
    EXPECT_EQ(seen[3], 2);
    EXPECT_EQ(seen[4], 2) << "frozen in time stop";
    EXPECT_EQ(seen[5], 2);
    EXPECT_EQ(seen[6], 3);
}

TEST_F(ThinkKernel, ComboStepWithNothingRunningEndsAtOnce) {
    start([](PL_DATA* q) { return setComboAttackC(q, ACT_ATTACK_S); });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(result, 0);
}

TEST_F(ThinkKernel, WaitEnemyActTimeAgainstAnIdleEnemy) {
    p.action = ACT_GUARD;
    standin.left = 100;
    start([](PL_DATA* q) { return waitEnemyActTime(q, ACT_GUARD, 60); });
    // The limit of 60 is not used up, because an idle enemy gives no reason to go on holding
    // GUARD.
    EXPECT_EQ(run(), 2);  // one frame to see GUARD current, one frame of holding
    EXPECT_EQ(result, 1);
}

// ---- the process's life cycle ------------------------------------------------------------------------

class ThinkProcess : public ThinkKernel {
protected:
    void SetUp() override {
        ThinkKernel::SetUp();
        thinkTest.standStill = 1;
        ASSERT_NE(TSCreateProcess(PROC_THINK, 4096, 0, &pl1data), nullptr);
        TSSortProcess();
        for (int i = 0; i < 3; ++i) frame();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests below can
        // rely on a process that has reached battle.
        ASSERT_EQ(r.label, std::string("NOW BATTLING"));
    }
};

// Walks playFlag through the end of one round and into the next: 2 lets the inputs go and the
// attack run out, 3 and 0 pass between rounds, and 1 starts fighting again. The process count is 1
// at both checks, although a successor has taken over.
TEST_F(ThinkProcess, RoundEndHandsTheSideToAFreshProcess) {
    // Marks left in the old record. Their return to 0 and 127 proves that the new round did not
    // inherit it.
    r.guardTimer = 77;
    r.rollLog[0] = TH_ROLL{5, 6};
    p.padLevel = 0x2000;
    p.action = ACT_ATTACK_W;
    standin.left = 3;
    playFlag = 2;
    frame();
    EXPECT_EQ(p.padLevel, 0) << "every input let go";
    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_EQ(p.request, ACT_NEUTRAL);
    }
    EXPECT_EQ(p.action, ACT_NEUTRAL);
    playFlag = 3;
    frame();
    playFlag = 0;
    frame();
    frame();
    EXPECT_EQ(TSCountActiveProcess(PROC_THINK), 1);
    playFlag = 1;
    frame();
    frame();
    EXPECT_EQ(r.guardTimer, 0) << "a fresh record";
    EXPECT_EQ(r.rollLog[0].threshold, 127);
    EXPECT_EQ(TSCountActiveProcess(PROC_THINK), 1) << "the old process is gone";
    const int32_t t0 = r.enemyActTime;
    frame();
    frame();
    // If the old process still ran beside the new one, two frames would add 4 instead of 2.
    EXPECT_EQ(r.enemyActTime, t0 + 2) << "one process counts, once a frame";
}

TEST_F(ThinkProcess, FullProcessTableDelaysTheSuccessor) {
    std::vector<void*> fillers;
    // Creates idle processes until the table refuses one, so the handover finds no free slot.
    // Their own type number lets the kill further down remove them without touching the CPU's
    // process.
    while (void* w = TSCreateProcess2(kTestType + 1, [](void*) {
               quietStart();
               for (;;) TSNextProcess(1);
           }, 4096, 90, nullptr))
        fillers.push_back(w);
    ASSERT_FALSE(fillers.empty());
    TSSortProcess();
    r.guardTimer = 77;
    playFlag = 2;
    frame();
    playFlag = 1;
    for (int i = 0; i < 5; ++i) frame();
    // The count alone would not show who is running. The guard timer still at 77 shows that the
    // old record is in use, so no successor has started.
    EXPECT_EQ(TSCountActiveProcess(PROC_THINK), 1) << "the old process keeps waiting";
    EXPECT_EQ(r.guardTimer, 77);
    EXPECT_EQ(TSDealJob(kTestType + 1, TS_JOB_KILL) > 0, true);
    for (int i = 0; i < 4; ++i) frame();  // the killed are freed at the end of the first
    EXPECT_EQ(TSCountActiveProcess(PROC_THINK), 1);
    EXPECT_EQ(r.guardTimer, 0) << "the successor took over with a fresh record";
}

}  // namespace

}  // namespace think_test
