// Zhal's own actions in a round in play against another fighter: the time stop's
// length by the gauge it spends and the slow motion's count, the refusals of
// both, the double image's choice of image, the space step's return point, the
// chain sword's stay, pull and replay, the scent shot's follow-up and the
// escape behind the opponent.
#include <cmath>
#include <cstring>
#include <vector>

#include "fighter_fixture.h"
#include "fighters/fighters.h"
#include "effect/Effect.h"
#include "state/actions/zhalActions.h"
#include "fighters/zhal/zhalScript.h"
#include "moves/zhal/zhalMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"

namespace zhal_test {

namespace {

constexpr uint16_t kDimension = ZHAL_DIMENSION, kDestiny = ZHAL_DESTINY, kIllusion = ZHAL_ILLUSION,
                   kSword = ZHAL_CHAIN_SWORD, kPull = ZHAL_CHAIN_PULL, kReplay = ZHAL_SHUDDER,
                   kWorld = ZHAL_TIME_STOP, kTwilight = ZHAL_TWILIGHT;

// The helpers are static and work on global records such as pl1data and timeStop, so a lambda that
// captures nothing can call them. Most tests share one path: start the fight, press an action,
// wait with until for a flag, cue or key, then check gauge, position and status.
class Zhal : public ftest::FightData {
protected:
    static void start(int f2 = FT_RAVO) { fight(FT_ZHAL, f2); }
    template <class F>
    static int until(F done, int limit) {
        // The condition is tested before each step, so 0 comes back when it already holds. A
        // condition first met on the very last step still returns limit, which is why callers
        // assert a result below limit. Callers that ignore the result need a check of their own
        // afterwards.
        int n = 0;
        while (!done() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    // A fighter without a motion reads as having no flags set, so the waits on a key can poll this
    // on any frame.
    static int keyFlags(const PL_DATA& pl) { return pl.motion ? MTKeyFlags(pl.motion) : 0; }
    // Where the opponent's motion stands (its key and the steps done in it).
    static long motionAt(const PL_DATA& pl) {
        // Key index and steps are packed into one number that changes whenever the motion
        // advances: key 2 with 3 steps done gives 20003. It stays unique while a key takes fewer
        // than 10000 steps. No motion gives 0, the same value as the first key at step 0.
        const MT_DATA* mt = pl.motion;
        return mt ? long(mt->nowKey - mt->firstKey) * 10000 + mt->stepDone : 0;
    }
    // A lever history (oldest first, {lever, frames}) written into the record.
    static void history(PL_DATA& pl, std::initializer_list<std::pair<uint16_t, int>> holds) {
        // The holds are first laid out one entry per frame, oldest first: {0, 1}, {PAD_LEFT, 2},
        // {PAD_RIGHT, 1} becomes 0, left, left, right.
        std::vector<uint16_t> time;
        for (const auto& h : holds)
            for (int i = 0; i < h.second; ++i) time.push_back(h.first);
        // The record runs the other way, newest at index 0, so the example above is stored as
        // right, left, left, 0. Entries past the given frames are cleared, so no earlier input can
        // complete a command; with too many frames the oldest are dropped.
        for (int i = 0; i < KEY_HISTORY_NUM; ++i)
            pl.keyHistory[i] = size_t(i) < time.size() ? time[time.size() - 1 - size_t(i)] : 0;
    }
};

// ---- the time stop and the slow motion ----------------------------------------------------

TEST_F(Zhal, ATimeStopLastsThirtyFramesAndSixtyPerThousandOfTheGaugeItSpends) {
    struct Case {
        int gauge, frames;
    };
    // The length is 30 + gauge * 60 / 1000: 1000 gives 30 + 60 = 90 frames, 1500 gives 30 + 90 =
    // 120.
    for (const Case c : {Case{1000, 90}, Case{1500, 120}}) {
        SCOPED_TRACE(c.gauge);
        // Each case gets a freshly built fixture, so the processes, flags and gauge left by the
        // case before cannot change its counts.
        TearDown();
        SetUp();
        start();
        // The cap is written before the gauge and leaves room for the 1500 case.
        pl1data.gaugeCap = 2000;
        pl1data.gauge = int16_t(c.gauge);
        press(pl1data, kWorld);
        ASSERT_EQ(pl1data.action, kWorld);
        // The press only begins the motion; the flag goes up some frames into it. Everything
        // measured below counts from that moment.
        ASSERT_LT(until([] { return timeStop != 0; }, 40), 40);
        EXPECT_EQ(pl1data.gauge, 0) << "the whole gauge";
        EXPECT_EQ(TSCountActiveProcess(PROC_WORLD), 1);
        const long frozen = motionAt(pl2data);
        int n = 0;
        long zhalMoved = 0;
        // The limit of 400 turns a stop that never ends into a failed count instead of an endless
        // loop.
        while (timeStop && n < 400) {
            const long z = motionAt(pl1data);
            step();
            ++n;
            // The comparison adds 1 for each frame on which Zhal's own motion advanced. He need
            // not advance on all of them, so only a lower bound is checked.
            zhalMoved += motionAt(pl1data) != z;
            EXPECT_EQ(motionAt(pl2data), frozen) << "the other fighter stands frozen";
        }
        EXPECT_EQ(n, c.frames);
        EXPECT_GT(zhalMoved, 20) << "Zhal goes on";
        // The opponent is still frozen on the step that clears the flag, so one more step is
        // needed before his motion can differ.
        step();
        EXPECT_NE(motionAt(pl2data), frozen) << "time runs again";
        EXPECT_EQ(TSCountActiveProcess(PROC_WORLD), 0);
    }
}

TEST_F(Zhal, SlowMotionCountsItsFramesAndHoldsTheOthersOnEveryOddOne) {
    start();
    press(pl1data, kTwilight);
    ASSERT_EQ(pl1data.action, kTwilight);
    ASSERT_LT(until([] { return timeSlow != 0; }, 40), 40);
    EXPECT_EQ(pl1data.gauge, 0) << "1000 paid";
    // timeSlow is flag and frame counter in one. The list starts with the 1 seen when the wait
    // ended, then takes one value per step: 1 to 120 and the closing 0, which makes 121 entries.
    std::vector<int> seen{timeSlow};
    int oppMoves = 0;
    while (timeSlow && seen.size() < 200) {
        // The opponent's motion is compared across each single step. Over 120 steps he should
        // advance on about half; the tolerance of 1 allows for the parity at either end.
        const long o = motionAt(pl2data);
        step();
        if (motionAt(pl2data) != o) ++oppMoves;
        seen.push_back(timeSlow);
    }
    ASSERT_EQ(seen.size(), 121u);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(seen[size_t(i)], i + 1);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_NEAR(oppMoves, 60, 1) << "the other fighter at half speed";
}

TEST_F(Zhal, ARoundFlowThatClearsTheTimeFlagsEndsTheirProcesses) {
    struct Case {
        const char* name;
        int type;
        uint8_t* flag;
    };
    for (const Case c : {Case{"the time stop", PROC_WORLD, &timeStop}, Case{"the slow motion", PROC_TWILIGHT, &timeSlow}}) {
        SCOPED_TRACE(c.name);
        // No move is pressed here: the process is created directly, with the number 1000 handed
        // over in its pointer argument.
        ASSERT_NE(TSCreateProcess(c.type, 4096, 0, reinterpret_cast<void*>(intptr_t(1000))), nullptr);
        TSSortProcess();
        steps(10);
        ASSERT_NE(*c.flag, 0);
        *c.flag = 0;  // the round is over
        steps(3);
        EXPECT_EQ(TSCountActiveProcess(c.type), 0);
        // 150 frames outlast both a stop bought with 1000 (90 frames) and the slow motion (120),
        // so a process that went on counting would be noticed.
        steps(150);
        EXPECT_EQ(*c.flag, 0) << "nothing runs on into the next round";
    }
}

TEST_F(Zhal, NoTimeMoveWhileOneRunsOrWhileTheOtherZhalCastsOne) {
    struct Case {
        const char* name;
        uint8_t stop, slow;
        uint16_t otherAction;  // the other side's Zhal's action (0: the other side is not Zhal)
    };
    const Case cases[] = {
        {"time stopped", 1, 0, 0},
        {"slow motion", 0, 5, 0},
        {"the other Zhal stops time", 0, 0, kWorld},
        {"the other Zhal slows it", 0, 0, kTwilight},
    };
    // Each of the four situations is tried with both moves, since either time move must be refused
    // whichever kind is running or being cast.
    for (const Case& c : cases)
        for (const uint16_t move : {kWorld, kTwilight}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(move);
            TearDown();
            SetUp();
            start(c.otherAction ? FT_ZHAL : FT_RAVO);
            // A refused move falls back to the attack stored here, so it must be set before the
            // press.
            pl1data.originAction = ACT_ATTACK_S;
            timeStop = c.stop;
            timeSlow = c.slow;
            // The action number is written straight into the other Zhal's record. The refusal
            // therefore has to come from his action alone, as neither time flag is up yet.
            if (c.otherAction) pl2data.action = c.otherAction;
            press(pl1data, move);
            EXPECT_NE(pl1data.action, move);
            EXPECT_EQ(pl1data.action, ACT_ATTACK_S) << "the originating attack instead";
            // Both time moves raise their flag only some frames into the motion, so the unspent
            // gauge and the missing processes are checked after a delay, not right after the
            // press.
            steps(30);
            EXPECT_EQ(pl1data.gauge, 1000);
            EXPECT_EQ(TSCountActiveProcess(PROC_WORLD) + TSCountActiveProcess(PROC_TWILIGHT), 0);
            EXPECT_EQ(timeStop, c.stop);
            // These flags were set by hand with no process behind them, so they are also cleared
            // by hand.
            timeStop = 0;
            timeSlow = 0;
        }
}

// SPECIAL7 runs the time stop too, but its motion has no key to start it: it
// would spend the whole gauge for nothing, so no command asks for it.
TEST(ZhalCommands, OnlyTheTimeStopWithItsKeyIsAskedFor) {
    EXPECT_EQ(commandGauge(FT_ZHAL, ZHAL_TIME_STOP_ALT), 0);
    EXPECT_EQ(commandGauge(FT_ZHAL, kWorld), 1000);
    EXPECT_EQ(commandGauge(FT_ZHAL, kTwilight), 1000);
    int starts = 0;
    // A key list ends at the entry whose pose is null. The sum counts the keys that carry the cue
    // which starts the time stop.
    for (const MOT_ANIM* k = motP8Tbl[ZHAL_TIME_STOP_ALT]; k->pose; ++k) starts += (k->flags & MTK_CUE40) != 0;
    EXPECT_EQ(starts, 0);
    // The count carries on from the first list without a reset; as that one added 0, the 1
    // expected below belongs to this list alone.
    for (const MOT_ANIM* k = motP8Tbl[kWorld]; k->pose; ++k) starts += (k->flags & MTK_CUE40) != 0;
    EXPECT_EQ(starts, 1);
}

// ---- the double image and the space step ---------------------------------------------------

TEST_F(Zhal, TheDoubleImageEndsAtImageAForTheStrongCommandAndBForTheWeak) {
    struct Case {
        const char* name;
        int32_t param;  // the command's action parameter: 0 strong, 1 weak
        float ySign;    // image A circles to +y of the line to the opponent, B to -y
    };
    for (const Case c : {Case{"strong: image A", 0, 1.0f}, Case{"weak: image B", 1, -1.0f}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start();
        // The parameter has to be in place before the press, because it decides at which image he
        // ends.
        pl1data.param[0] = c.param;
        press(pl1data, kDestiny);
        ASSERT_EQ(pl1data.action, kDestiny);
        FA_DATA* images = slotOf(fa1data, MV_UNMEI);
        ASSERT_NE(images, nullptr);
        EXPECT_TRUE(pl1data.status & PL_ST_UNTARGET);
        EXPECT_EQ(autoRotateFlag, 0);
        // The images separate only from the cue key on, so the wait goes to that key and then
        // gives them ten frames to drift.
        until([] { return (keyFlags(pl1data) & MTK_CUE40) != 0; }, 40);
        steps(10);
        // The two images drift apart, one to each side.
        const float* u = unmeiWork[0].unmeiPos;
        EXPECT_GT(std::fabs(u[1] - u[4]), 60.0f);
        until([] { return !(pl1data.status & PL_ST_UNTARGET); }, 80);
        // Multiplying by the sign lets one check serve both cases: the strong one needs posY above
        // 100, the weak one below -100.
        EXPECT_GT(c.ySign * pl1data.posY, 100.0f);
        const float y = pl1data.posY;
        until([] { return pl1data.action != kDestiny; }, 80);
        EXPECT_FLOAT_EQ(pl1data.posY, y) << "he stays there";
        EXPECT_EQ(pl1data.gauge, 700);
        EXPECT_EQ(autoRotateFlag, 1);
        // The slot pointer is kept from the start of the move. At the end of the action the images
        // are only marked as ending; their slot is free two steps later.
        EXPECT_EQ(images->priv[3], UNMEI_END) << "the images end with the motion";
        steps(2);
        EXPECT_EQ(images->status, 0u);
    }
}

TEST_F(Zhal, TheSpaceStepComesBackBeyondTheOpponentOrWhereItVanished) {
    struct Case {
        const char* name;
        // The sense is the reverse of the double image's parameter, where 0 is strong and 1 is
        // weak.
        int32_t param;     // 1 strong, 0 weak
        bool secondStep;   // a weak reversal while he is away
        float x;           // where he stands in the end
        int gauge;
    };
    // Zhal at 400, the opponent at -400: beyond the opponent is -1200.
    const Case cases[] = {
        {"strong: beyond the opponent", 1, false, -1200.0f, 700},
        {"weak: back where he vanished", 0, false, 400.0f, 700},
        {"weak with a second weak step: beyond", 0, true, -1200.0f, 550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start();
        pl1data.param[0] = c.param;
        press(pl1data, kDimension);
        ASSERT_EQ(pl1data.action, kDimension);
        until([] { return (pl1data.status & PL_ST_HIDDEN) != 0; }, 40);
        ASSERT_TRUE(pl1data.status & PL_ST_UNTARGET) << "hidden and untouchable";
        EXPECT_EQ(pl1data.gauge, 700);
        // The second step must be entered while he is still hidden. It costs another 150, from 700
        // to 550, and turns the weak version's return point into the strong one's.
        if (c.secondStep) {
            steps(6);
            history(pl1data, {{0, 1}, {PAD_LEFT, 2}, {PAD_RIGHT, 1}});
            pl1data.request = ACT_ATTACK_W;
            step();
            // The request is taken back after one step so that it is not read again on the
            // following frames.
            pl1data.request = ACT_NEUTRAL;
            EXPECT_EQ(pl1data.gauge, 550);
        }
        until([] { return pl1data.action != kDimension; }, 200);
        EXPECT_NEAR(pl1data.posX, c.x, 5.0f);
        EXPECT_NEAR(pl1data.posY, 0.0f, 5.0f);
        EXPECT_FALSE(pl1data.status & (PL_ST_HIDDEN | PL_ST_UNTARGET));
        EXPECT_EQ(pl1data.gauge, c.gauge);
        EXPECT_EQ(autoRotateFlag, 1);
    }
}

// ---- the chain sword -----------------------------------------------------------------------

TEST_F(Zhal, TheChainSwordStaysInItsActionUntilTheChainsEnd) {
    start();
    press(pl1data, kSword);
    ASSERT_EQ(pl1data.action, kSword);
    FA_DATA* chains = slotOf(fa1data, MV_IMASHIME);
    ASSERT_NE(chains, nullptr);
    EXPECT_EQ(chains->atkKind, DAM_CHAIN);
    EXPECT_EQ(chains->power, -240);
    EXPECT_EQ(chains->priv[0], 240);
    EXPECT_EQ(chains->priv[1], DAM_BLOW4);
    EXPECT_EQ(chains->priv[3], CHAIN_CAST);
    // The chains that never end: their program stops running, the slot stays.
    TSDealJob(PROC_P1_SHOT, TS_JOB_KILL);
    until([chains] { return chains->cue == CHAIN_CUE_FLY; }, 40);
    ASSERT_EQ(chains->cue, CHAIN_CUE_FLY);
    EXPECT_EQ(pl1data.gauge, 650);
    // When the chains fly, their position and heading are stored in the entry for side 0, the
    // place a later replay can start from.
    EXPECT_FLOAT_EQ(shudderPosX[0], chains->posX);
    EXPECT_EQ(shudderVecY[0], chains->rotY);
    steps(120);  // long past the end of the motion
    EXPECT_EQ(pl1data.action, kSword);
    // Freeing the slot by hand stands in for the chains' end. The action holds as long as the slot
    // is in use, however long ago its motion finished, and leaves within two steps after that.
    chains->status = 0;
    step();
    step();
    EXPECT_NE(pl1data.action, kSword);
}

TEST_F(Zhal, ThePullFollowsWhenTheChainsBindAndTheCommandIsMade) {
    start();
    press(pl1data, kSword);
    FA_DATA* chains = slotOf(fa1data, MV_IMASHIME);
    ASSERT_NE(chains, nullptr);
    // With the chains' program stopped, nothing but this test and Zhal's own action changes the
    // cue, so each handover between the two can be checked singly.
    TSDealJob(PROC_P1_SHOT, TS_JOB_KILL);
    until([chains] { return chains->cue == CHAIN_CUE_FLY; }, 40);
    // Bound: the opponent struck by the chains, the chains report it.
    pl2data.damKind = DAM_CHAIN;
    chains->cue = CHAIN_CUE_BOUND;
    history(pl1data, {{0, 1}, {PAD_LEFT, 1}, {PAD_RIGHT, 1}, {0, 1}, {PAD_RIGHT, 1}});
    pl1data.request = ACT_DUMMY;
    step();
    // Accepting the command rearms the same slot for the pull: power goes from -240 to 10 and the
    // hit kind changes. Another 150 is paid, from 650 to 500. The action itself changes one step
    // later.
    EXPECT_EQ(chains->cue, CHAIN_CUE_LINKS);
    EXPECT_EQ(chains->power, 10);
    EXPECT_EQ(chains->atkKind, DAM_FLINCH3);
    EXPECT_EQ(pl1data.gauge, 500);
    step();
    ASSERT_EQ(pl1data.action, kPull);
    // The pull lets the links go once all twelve are out, and strikes once
    // they have snapped back.
    until([chains] { return chains->priv[2] == CHAIN_RELEASED; }, 60);
    EXPECT_EQ(chains->priv[2], CHAIN_RELEASED);
    EXPECT_EQ(chains->cue, CHAIN_CUE_LINKS);
    until([chains] { return chains->cue == CHAIN_CUE_BLOW; }, 60);
    EXPECT_EQ(chains->cue, CHAIN_CUE_BLOW);
    chains->status = 0;
}

TEST_F(Zhal, TheChainsBindTheOpponentAndThePullStrikesHimThenAllEnds) {
    start();
    press(pl1data, kSword);
    FA_DATA* chains = slotOf(fa1data, MV_IMASHIME);
    ASSERT_NE(chains, nullptr);
    ASSERT_LT(until([chains] { return chains->cue == CHAIN_CUE_BOUND; }, 80), 80) << "the chains bind him";
    EXPECT_TRUE(pl2data.damKind == DAM_CHAIN || pl2data.damKind == DAM_CHAIN_BACK);
    // Vital is read after the binding, so a loss found later comes from the pull and not from the
    // chains' first hit.
    const int16_t vital = pl2data.vital;
    history(pl1data, {{0, 1}, {PAD_LEFT, 1}, {PAD_RIGHT, 1}, {0, 1}, {PAD_RIGHT, 1}});
    pl1data.request = ACT_DUMMY;
    step();
    pl1data.request = ACT_NEUTRAL;
    ASSERT_EQ(chains->cue, CHAIN_CUE_LINKS);
    // The action passes from the sword to the pull before it ends, so the wait must rule out both;
    // waiting for the sword alone would stop at the pull.
    ASSERT_LT(until([] { return pl1data.action != kSword && pl1data.action != kPull; }, 120), 120);
    EXPECT_LT(pl2data.vital, vital) << "the pull struck";
    steps(3);
    EXPECT_EQ(chains->status, 0u) << "the chains ended with the pull";
}

TEST_F(Zhal, TheReplayBeforeAnyChainSwordGoesToWhereEachSideStarted) {
    struct Case {
        int side;
        float x;
        uint16_t dir;
    };
    for (const Case c : {Case{0, 400.0f, 0}, Case{1, -400.0f, 2048}}) {
        SCOPED_TRACE(c.side);
        TearDown();
        SetUp();
        // The reset comes before the start so that the replay finds no place stored by a chain
        // sword from an earlier test.
        fightersReset();
        start(FT_ZHAL);
        PL_DATA& pl = c.side ? pl2data : pl1data;
        // Had the replay used his present position, the chains would show a posY of 700 instead of
        // the 0 expected below.
        pl.posY = 700.0f;  // away from the spot
        press(pl, kReplay);
        ASSERT_EQ(pl.action, kReplay);
        FA_DATA* chains = slotOf(c.side ? fa2data : fa1data, MV_IMASHIME);
        ASSERT_NE(chains, nullptr);
        EXPECT_EQ(chains->priv[3], CHAIN_REPLAY) << "the replay's mark";
        TSDealJob(c.side ? PROC_P2_SHOT : PROC_P1_SHOT, TS_JOB_KILL);
        until([chains] { return chains->cue == CHAIN_CUE_FLY; }, 40);
        EXPECT_FLOAT_EQ(chains->posX, c.x);
        EXPECT_FLOAT_EQ(chains->posY, 0.0f);
        EXPECT_EQ(chains->rotY, c.dir);
        EXPECT_EQ(pl.gauge, 400);
        chains->status = 0;
    }
}

// ---- the scent shot and the escape ----------------------------------------------------------

TEST_F(Zhal, TheScentShotsFollowUpComesOnlyWithAReleaseInItsWindow) {
    struct Case {
        const char* name;
        int releaseAt;  // -1: at the window's key; otherwise this frame of the action
        bool followUp;
    };
    const Case cases[] = {
        {"let go in the window", -1, true},
        {"let go before it", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        start();
        // Level and old value both hold the button, so it counts as already held and not as newly
        // pressed.
        pl1data.padLevel = pl1data.padOld = PAD_STRONG;
        press(pl1data, ACT_SHOOT_S0);
        ASSERT_EQ(pl1data.action, ACT_SHOOT_S0);
        FA_DATA* scent = slotOf(fa1data, MV_DANGEROUS_FRAGRANCE);
        ASSERT_NE(scent, nullptr);
        bool followed = false;
        for (int f = 1; f < 80 && pl1data.action == ACT_SHOOT_S0; ++f) {
            // The window is read from the key standing before the step, so the release is seen by
            // the same step that works on this key.
            const bool window = keyFlags(pl1data) & MTK_CUE40;
            const bool letGo = c.releaseAt < 0 ? window : f >= c.releaseAt;
            // Shifting the level into the old value first makes the release an edge that lasts one
            // frame. Let go at frame 6, the edge is over before the window opens, and a button
            // that is merely up does not bring the follow-up.
            pl1data.padOld = pl1data.padLevel;
            pl1data.padLevel = letGo ? uint16_t(0) : uint16_t(PAD_STRONG);
            step();
        }
        followed = pl1data.action == ACT_SHOOT_S1;
        EXPECT_EQ(followed, c.followUp);
        if (c.followUp) {
            EXPECT_EQ(scent->cue, 2);
        }
        // The price is the same in both cases: the shot costs 300 and the follow-up adds nothing.
        EXPECT_EQ(pl1data.gauge, 700);
        pl1data.padLevel = pl1data.padOld = 0;
        steps(60);
    }
}

TEST_F(Zhal, TheEscapeVanishesAndComesBack400BehindTheOpponent) {
    start();
    pl2data.rotY = 2048;  // the opponent faces +x: behind him is -x
    press(pl1data, kIllusion);
    ASSERT_EQ(pl1data.action, kIllusion);
    EXPECT_TRUE(pl1data.status & PL_ST_UNTARGET);
    EXPECT_EQ(pl1data.gauge, 600);
    EXPECT_EQ(awayFlag, 1);
    std::vector<bool> hidden;
    for (int f = 0; f < 40; ++f) {
        step();
        hidden.push_back((pl1data.status & PL_ST_HIDDEN) != 0);
    }
    // The span from the first to the last hidden frame is measured, so the check does not depend
    // on how many steps the press itself took.
    int first = -1, last = -1;
    for (size_t i = 0; i < hidden.size(); ++i)
        if (hidden[i]) {
            if (first < 0) first = int(i);
            last = int(i);
        }
    EXPECT_EQ(last - first + 1, 12) << "hidden from its frame 16 to 28";
    EXPECT_NEAR(pl1data.posX, pl2data.posX - 400.0f, 60.0f);
    EXPECT_FALSE(pl1data.status & PL_ST_UNTARGET);
    EXPECT_EQ(awayFlag, 0);
}

// ---- the throw -------------------------------------------------------------------------------

TEST_F(Zhal, TheThrowStrikesFiveTimesEachFollowedByAVanishThenTheBlow) {
    start();
    // The two are set 300 apart, near enough for the catch, and one step is run before vital is
    // read and the catch pressed.
    pl1data.posX = 150.0f;
    pl2data.posX = -150.0f;
    step();
    const int16_t vital = pl2data.vital;
    press(pl1data, ACT_CATCH);
    ASSERT_LT(until([] { return pl1data.action == ACT_THROW0; }, 30), 30) << "the catch held";
    pl1data.request = ACT_NEUTRAL;  // as the input process goes on writing
    EXPECT_NEAR(std::hypot(pl2data.posX - pl1data.posX, pl2data.posY - pl1data.posY), 350.0f, 1.0f);
    EXPECT_EQ(awayFlag, 1);
    int vanishes = 0, frames = 0;
    bool wasHidden = false;
    while (pl1data.action == ACT_THROW0 && frames < 200) {
        step();
        ++frames;
        const bool hidden = pl1data.status & PL_ST_HIDDEN;
        // Only the change from visible to hidden counts, so a vanish lasting several frames adds
        // 1.
        if (hidden && !wasHidden) ++vanishes;
        wasHidden = hidden;
    }
    EXPECT_EQ(frames, 99);
    EXPECT_EQ(vanishes, 6) << "after each strike, and once more before the blow";
    EXPECT_FALSE(pl1data.status & PL_ST_HIDDEN);
    // The flashes (no drawing runs here, so each stays where it was made).
    std::vector<const EFF_WORK*> flashes;
    // A flash is recognised by the coordinate table of common effect 6 together with its width.
    // The exact float comparison works because the scale is still the value it was created with.
    for (const EFF_WORK& e : effWork)
        if ((e.flags & EFF_IN_USE) && e.coord == commonEffectInfo[6].coord && e.scaleX == 0.96f) flashes.push_back(&e);
    EXPECT_EQ(flashes.size(), 5u);
    EXPECT_EQ(pl1data.attackMask, 0x802a02u) << "the close mask again";
    EXPECT_LT(pl2data.vital, vital);
}

}  // namespace

}  // namespace zhal_test
