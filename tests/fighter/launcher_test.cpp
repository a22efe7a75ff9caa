// The launchers' shared pieces run as a fighter's own action routine (the
// common launcher: payment after the window, cues written once and in order at
// their flagged keys, aim by re-press once; several slots and the runs of
// flagged keys; the held slot of a follow-up) and the move frame's shared
// pieces run in processes (the wait through a time stop, the homing rule,
// children, free processes and the release of a move's own records).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "effect/Effect.h"
#include "fighter_fixture.h"
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "moves/common/moveFrame.h"
#include "moves/moves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/player.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "state/actions/lirelActions.h"
#include "state/actions/ravoActions.h"
#include "state/world.h"

namespace launcher_test {

namespace {

// A test process's type id (an entry given explicitly).
constexpr int kTestType = 56;

// Player 1 runs one routine in a process of its own (no script), both models
// loaded and the records reset as a match starts them.
class Direct : public ftest::FightData {
protected:
    void SetUp() override {
        ftest::FightData::SetUp();
        player1WorkInit();
        player2WorkInit();
        pl1data.fighter = FT_RAVO;
        pl2data.fighter = FT_FENRO;
        ASSERT_EQ(MTInit(&mt1data, FT_RAVO, 0), 0);
        ASSERT_EQ(MTInit(&mt2data, FT_FENRO, 0), 0);
        plWorkReset(&pl1data);
        plWorkReset(&pl2data);
        pl1data.posX = 600.0f;
        pl2data.posX = -600.0f;
        pl1data.gauge = pl1data.gaugeCap = 1000;
        routine = nullptr;
        returns = 0;
        ASSERT_NE(TSCreateProcess2(kTestType, directTask, 4096, 32, nullptr), nullptr);
        TSSortProcess();
        step();
    }
    void TearDown() override {
        routine = nullptr;
        ftest::FightData::TearDown();
    }
    // Starts `r` on player 1 as the main loop would for `action` with the motion
    // `keys`; it runs from the next frame on.
    static void run(uint16_t action, const MOT_ANIM* keys, std::function<void(PL_DATA*)> r) {
        pl1data.request = action;
        pl1data.cancelCount = (pl1data.status & PL_ST_NO_CANCEL) ? 4 : 0;
        MTSetAnim(&mt1data, keys);
        routine = std::move(r);
    }
    // A motion of keys of `frames` frames each with the given flags, on one pose.
    static const MOT_ANIM* motion(std::vector<std::pair<int, int>> spec) {
        static MOT_ANIM keys[16];
        const MOT_AP* pose = (*motTblP[FT_RAVO])[ACT_NEUTRAL][0].pose;
        size_t i = 0;
        for (; i < spec.size() && i < 15; ++i) keys[i] = MOT_ANIM{pose, int16_t(spec[i].first), int16_t(spec[i].second)};
        keys[i] = MOT_ANIM{nullptr, 0, 0};
        return keys;
    }

    // A launcher of 300 for a stand-in that takes no cue of its own.
    static LAUNCH_SPEC specOf(const LAUNCH_CUE* cues, int n) {
        LAUNCH_SPEC spec{};
        spec.row = MV_TERROR_SYMPHONY_CHILD;
        spec.cost = 300;
        spec.atkKind = 12;
        spec.power = 180;
        spec.part = 8;
        spec.cues = cues;
        spec.cueNum = n;
        return spec;
    }

    static inline std::function<void(PL_DATA*)> routine;
    static inline int returns = 0;
    static void directTask(void*) {
        for (;;) {
            if (routine) {
                auto r = std::move(routine);
                routine = nullptr;
                r(&pl1data);
                ++returns;
            }
            TSNextProcess(1);
        }
    }
};

TEST_F(Direct, TheCommonLauncherPaysOnceAfterItsWindowAndWritesItsCuesOnceInOrder) {
    // A release key before the payment, a 0x40 key before the release: neither
    // is answered; then the release, the later cue, a second release (nothing).
    const MOT_ANIM* keys = motion({{3, MTK_RELEASE}, {2, 0}, {2, MTK_CUE40}, {3, MTK_RELEASE}, {3, MTK_CUE40},
                                   {3, MTK_RELEASE}, {2, 0}});
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 1}, {MTK_CUE40, 2}};
    const LAUNCH_SPEC spec = specOf(cues, 2);
    run(ACT_SPECIAL1, keys, [&](PL_DATA* pl) { launchSpecial(pl, spec); });
    std::vector<int> gauge, cue;
    for (int i = 0; i < 30 && returns == 0; ++i) {
        step();
        gauge.push_back(pl1data.gauge);
        cue.push_back(fa1data[0].status && fa1data[0].move == MV_TERROR_SYMPHONY_CHILD ? fa1data[0].cue : -1);
    }
    ASSERT_EQ(returns, 1) << "it returned at the end of its motion";
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL) << "after getNextAction";
    // The motion runs from the second frame: the early release key on frames
    // 2..4 (before the payment on frame 5, the fourth frame of the cancel
    // window), the early 0x40 on 7 and 8, the release on 9..11 (cue 1 on its
    // first frame), the 0x40 on 12..14 (cue 2), the last release on 15..17
    // (nothing more); the launcher returns on frame 19 (the move, a note of the
    // paired notes, flies on).
    std::vector<int> wantGauge(19, 700), wantCue(19, 2);
    for (int i = 0; i < 4; ++i) wantGauge[size_t(i)] = 1000;
    for (int i = 0; i < 8; ++i) wantCue[size_t(i)] = 0;
    for (int i = 8; i < 11; ++i) wantCue[size_t(i)] = 1;
    EXPECT_EQ(gauge, wantGauge);
    EXPECT_EQ(cue, wantCue);
}

// A plain launcher's row runs the common launcher with its spec for either of
// its actions: its slot, its cost, its cues up to the first unused one, and
// the attack part he has where the row names none; an action no row answers
// is left to the hook.
TEST_F(Direct, APlainLaunchersRowRunsItsSpecForEitherOfItsActions) {
    static constexpr LAUNCH_ROW kRows[] = {
        {.action = ACT_SPECIAL1, .alsoAction = ACT_SPECIAL1 + 1, .row = MV_TERROR_SYMPHONY_CHILD, .cost = 300,
         .atkKind = 12, .power = 180, .part = LAUNCH_ATTACK_PART, .cues = {{MTK_RELEASE, 1}, {MTK_CUE40, 2}}},
        {.action = ACT_SPECIAL1 + 2, .row = MV_TERROR_SYMPHONY_CHILD, .cost = 200, .atkKind = 14, .power = 90,
         .part = 8, .cues = {{MTK_RELEASE, 3}}},
    };
    struct Case {
        uint16_t action;
        bool answered;
        int atkKind, power, cost, part, lastCue;
    };
    const Case cases[] = {
        {ACT_SPECIAL1, true, 12, 180, 300, 11, 2},
        {uint16_t(ACT_SPECIAL1 + 1), true, 12, 180, 300, 11, 2},
        {uint16_t(ACT_SPECIAL1 + 2), true, 14, 90, 200, 8, 3},
        {uint16_t(ACT_SPECIAL1 + 3), false, 0, 0, 0, 11, -1},
    };
    const MOT_ANIM* keys = motion({{6, 0}, {3, MTK_RELEASE}, {3, MTK_CUE40}, {3, MTK_RELEASE}, {2, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        for (FA_DATA& fa : fa1data) fa.status = 0;
        pl1data.gauge = 1000;
        pl1data.attackPart = 11;
        bool answered = false;
        const int before = returns;
        run(c.action, keys, [&](PL_DATA* pl) { answered = launchRow(pl, c.action, kRows); });
        int lastCue = -1;
        for (int i = 0; i < 30 && returns == before; ++i) {
            step();
            if (fa1data[0].status && fa1data[0].move == MV_TERROR_SYMPHONY_CHILD) {
                lastCue = fa1data[0].cue;
                EXPECT_EQ(fa1data[0].atkKind, c.atkKind);
                EXPECT_EQ(fa1data[0].power, c.power);
            }
        }
        ASSERT_EQ(returns, before + 1);
        EXPECT_EQ(answered, c.answered);
        EXPECT_EQ(pl1data.gauge, 1000 - c.cost);
        EXPECT_EQ(pl1data.attackPart, c.part);
        EXPECT_EQ(lastCue, c.lastCue) << "the cues in order, none past the row's last";
    }
}

TEST_F(Direct, ARePressBeforeTheReleaseAimsOnceTowardTheLever) {
    const MOT_ANIM* keys = motion({{10, 0}, {4, MTK_RELEASE}, {10, 0}});
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 1}};
    LAUNCH_SPEC spec = specOf(cues, 1);
    spec.reaimTurn = 300;
    pl1data.originAction = ACT_ATTACK_S;
    run(ACT_SPECIAL1, keys, [&](PL_DATA* pl) { launchSpecial(pl, spec); });
    steps(6);
    const uint16_t facing = pl1data.rotY;
    pl1data.padLevel = PAD_UP;  // up: direction 1024
    step();
    EXPECT_EQ(pl1data.rotY, facing) << "no re-press, no aim";
    pl1data.request = ACT_ATTACK_S;
    step();
    const int turned = (int(pl1data.rotY) - int(facing)) & 0xfff;
    EXPECT_TRUE(turned == 300 || turned == 4096 - 300) << turned;
    const uint16_t once = pl1data.rotY;
    step();
    pl1data.request = ACT_NEUTRAL;
    EXPECT_EQ(pl1data.rotY, once) << "once only";
    steps(20);
    EXPECT_EQ(returns, 1);
}

// A launcher whose end is its move's report holds past its motion until the
// report comes (then its hook requests the follow-up), and ends by itself once
// its move has gone without one.
TEST_F(Direct, ALauncherWaitingOnItsMovesReportEndsOnItOrWhenTheMoveIsGone) {
    pl1data.fighter = FT_LIREL;
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 1}};
    LAUNCH_SPEC spec = specOf(cues, 1);
    spec.row = MV_VORTEX_STREAM;  // writes cue 2 when she may leave her pose
    spec.untilReport = true;
    static int reportAt;
    reportAt = 0;
    const LAUNCH_HOOK hook = [](PL_DATA* pl, LAUNCH_STATE&, const FA_REF& move, void*) {
        if (move.get() && move.get()->cue == 2) {
            reportAt = int(tsSysTime);
            pl->request = LIREL_VORTEX_POSE_END;
            return false;
        }
        return true;
    };
    const MOT_ANIM* keys = motion({{8, 0}, {3, MTK_RELEASE}, {4, 0}});
    run(LIREL_VORTEX_POSE, keys, [&](PL_DATA* pl) { launchSpecial(pl, spec, hook); });
    const uint32_t start = tsSysTime;
    for (int i = 0; i < 200 && returns == 0; ++i) step();
    ASSERT_EQ(returns, 1);
    EXPECT_GT(reportAt - int(start), 40) << "long past its 15-frame motion";
    EXPECT_EQ(pl1data.request, LIREL_VORTEX_POSE_END) << "the follow-up";

    // A move that goes without its report: the launcher ends (getNextAction).
    spec.row = MV_TERROR_SYMPHONY_CHILD;
    run(LIREL_VORTEX_POSE, keys, [&](PL_DATA* pl) { launchSpecial(pl, spec, hook); });
    steps(30);
    EXPECT_EQ(returns, 1) << "held past its motion";
    for (FA_DATA& fa : fa1data)
        if (fa.status && fa.move == MV_TERROR_SYMPHONY_CHILD) fa.status = 0;
    steps(2);
    EXPECT_EQ(returns, 2);
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
}

TEST_F(Direct, SeveralSlotsSkipWhatCannotBeHadAndRunsOfFlaggedKeysAreCounted) {
    for (int i = 0; i < FA_SLOT_NUM - 2; ++i) fa1data[i].status = FA_ST_USED;
    pl1data.request = RAVO_SPARK_RAIN;
    const uint16_t status = pl1data.status & ~PL_ST_SPECIAL_REFUSED;
    pl1data.status = status;
    const FA_REF a = launchExtra(&pl1data, MV_TERROR_SYMPHONY_CHILD, 12, 50, 0);
    const FA_REF b = launchExtra(&pl1data, MV_TERROR_SYMPHONY_CHILD, 12, 50, 1);
    const FA_REF c = launchExtra(&pl1data, MV_TERROR_SYMPHONY_CHILD, 12, 50, 2);
    ASSERT_NE(a.get(), nullptr);
    ASSERT_NE(b.get(), nullptr);
    EXPECT_EQ(c.get(), nullptr) << "no slot left: skipped";
    EXPECT_EQ(b.get()->cue, 1) << "its index in its cue word";
    EXPECT_EQ(b.get()->move, MV_TERROR_SYMPHONY_CHILD);
    EXPECT_EQ(b.get()->ownerTag, PROC_P1_SHOT);
    EXPECT_EQ(pl1data.request, RAVO_SPARK_RAIN) << "the launcher goes on";
    for (FA_DATA& fa : fa1data) fa.status = 0;

    // Runs: two keys flagged 2 in a row make one run; a lone flagged key another.
    MTSetAnim(&mt1data, motion({{2, MTK_RELEASE}, {2, MTK_RELEASE}, {3, 0}, {1, MTK_RELEASE}, {2, 0}}));
    LAUNCH_RUN run;
    std::vector<int> got;
    for (int i = 0; i < 10; ++i) {
        got.push_back(launchKeyRun(&pl1data, run, MTK_RELEASE));
        MTChangeAnim(&mt1data, 1);
    }
    const std::vector<int> want = {LAUNCH_RUN_START, LAUNCH_RUN_ON, LAUNCH_RUN_ON, LAUNCH_RUN_ON, LAUNCH_RUN_END,
                                   LAUNCH_RUN_NONE,  LAUNCH_RUN_NONE, LAUNCH_RUN_START, LAUNCH_RUN_END, LAUNCH_RUN_NONE};
    EXPECT_EQ(got, want);
    EXPECT_EQ(run.runs, 2);
    EXPECT_EQ(run.frames, 5);
}

// A volley counts each release key (or each run of them), throws at most its
// most, and swaps hands when a release ends.
TEST_F(Direct, AVolleyThrowsAPieceAtEachReleaseKeyOrRunAndNoMoreThanItsMost) {
    // Seven release keys: four back to back, then three apart.
    const MOT_ANIM* keys = motion({{6, 0}, {2, MTK_RELEASE}, {2, MTK_RELEASE}, {2, MTK_RELEASE}, {2, MTK_RELEASE},
                                   {2, 0}, {2, MTK_RELEASE}, {2, 0}, {2, MTK_RELEASE}, {2, 0}, {2, MTK_RELEASE},
                                   {4, 0}});
    for (const bool perRun : {false, true}) {
        SCOPED_TRACE(perRun);
        const LAUNCH_VOLLEY v{.row = MV_TERROR_SYMPHONY_CHILD, .atkKind = 12, .power = 50, .cost = 400, .reaimTurn = 0,
                              .most = 6, .hands = {8, 11}, .perRun = perRun};
        pl1data.attackPart = 11;
        run(ACT_SPECIAL1, keys, [&](PL_DATA* pl) { launchVolley(pl, v); });
        std::vector<int> pieces;
        std::vector<int16_t> parts;
        for (int i = 0; i < 40 && returns == 0; ++i) {
            const int16_t part = pl1data.attackPart;
            step();
            for (const FA_DATA& fa : fa1data)
                if (fa.status && fa.move == MV_TERROR_SYMPHONY_CHILD && fa.cue == pieces.size()) {
                    pieces.push_back(fa.cue);
                    parts.push_back(part);
                }
        }
        ASSERT_EQ(returns, 1);
        EXPECT_EQ(pl1data.actionFrames, perRun ? 4 : 7) << "every release counted";
        EXPECT_EQ(pieces, (perRun ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 1, 2, 3, 4, 5}));
        const std::vector<int16_t> hands = perRun ? std::vector<int16_t>{11, 8, 11, 8}
                                                  : std::vector<int16_t>{11, 11, 11, 11, 8, 11};
        EXPECT_EQ(parts, hands) << "the hand swaps when a release ends";
        EXPECT_EQ(pl1data.gauge, 600);
        for (FA_DATA& fa : fa1data) fa.status = 0;
        pl1data.gauge = 1000;
        returns = 0;
    }
}

// A follow-up drives its move only while the held slot is still that move.
TEST_F(Direct, AFollowUpWritesNoCueIntoAHeldSlotThatWasHandedOutAgain) {
    FA_DATA* fa = searchFA(fa1data);
    ASSERT_NE(fa, nullptr);
    fa->status = FA_ST_USED;
    fa->move = MV_BURST_END;
    holdSlot(&pl1data, fa);
    FA_REF follow = takeHeldRef(&pl1data, MV_BURST_END);
    ASSERT_EQ(follow.get(), fa);
    fa->status = 0;
    FA_DATA* again = searchFA(fa1data);
    ASSERT_EQ(again, fa);
    again->status = FA_ST_USED;
    again->move = MV_BURST_END;
    again->cue = 7;
    static const LAUNCH_CUE cue2[] = {{MTK_RELEASE, 2}};
    MTSetAnim(&mt1data, motion({{3, MTK_RELEASE}}));
    LAUNCH_STATE st;
    st.phase = 1;
    EXPECT_EQ(launchCues(&pl1data, st, follow, cue2, 1), 2) << "the phase moves on";
    EXPECT_EQ(again->cue, 7) << "but another use of the slot is left alone";
    EXPECT_EQ(takeHeldRef(&pl1data, MV_BURST_END).get(), nullptr);
    pl1data.originAction = ACT_ATTACK_W;
    launchFallBack(&pl1data, true);
    EXPECT_EQ(pl1data.request, ACT_ATTACK_W);
    EXPECT_NE(pl1data.status & PL_ST_SPECIAL_REFUSED, 0u);
    again->status = 0;
}

// ---- the move frame's shared pieces ------------------------------------------------

TEST_F(Direct, AYieldWaitsOutATimeStop) {
    static int turns;
    turns = 0;
    ASSERT_NE(TSCreateProcess2(kTestType, [](void*) {
        for (;;) {
            faYield();
            ++turns;
        }
    }, 4096, 40, nullptr), nullptr);
    TSSortProcess();
    step();
    steps(3);
    EXPECT_EQ(turns, 3);
    timeStop = 1;
    steps(5);
    EXPECT_EQ(turns, 3) << "nothing while time stands";
    timeStop = 0;
    steps(2);
    EXPECT_EQ(turns, 5);
}

TEST(MoveFrameHome, TurnsOnOddCountersWhileTheFightersFaceEachOther) {
    PL_DATA owner{}, opp{};
    owner.opponent = &opp;
    opp.posX = 0.0f;
    opp.posY = 1000.0f;  // straight up from the shot: direction 1024
    struct Case {
        int counter;
        uint16_t autoRotate;
        uint16_t want;
    };
    const uint16_t saved = autoRotateFlag;
    for (const Case c : {Case{1, 1, 1024 / 20}, Case{2, 1, 0}, Case{3, 0, 0}}) {
        FA_DATA fa{};
        fa.owner = &owner;
        autoRotateFlag = c.autoRotate;
        faHome(&fa, c.counter, 20, 70.0f);
        EXPECT_NEAR(int(fa.rotY), int(c.want), 1) << c.counter << " " << c.autoRotate;
        EXPECT_NEAR(std::hypot(fa.velX, fa.velY), 70.0f, 0.01f) << "the velocity follows the direction";
        float dx, dy;
        faDirection(fa.rotY, &dx, &dy);
        EXPECT_NEAR(fa.velX, dx * 70.0f, 0.01f);
    }
    autoRotateFlag = saved;
}

// A child takes the parent's ATK, power and masks, its direction and place
// written before it first runs; a free process runs after the shot processes
// with the parameters written into its work area.
TEST_F(Direct, ChildrenAndFreeProcesses) {
    FA_DATA* parent = searchFA(fa1data);
    ASSERT_NE(parent, nullptr);
    parent->status = FA_ST_USED;
    parent->atkKind = 8;
    parent->power = -60;
    parent->targetType = launchTargetType(0);
    parent->attackMask = launchAttackMask(0);
    pl1data.action = ACT_SPECIAL1;
    FA_DATA* child = faStartChild(parent, MV_TERROR_SYMPHONY_CHILD, 4096 + 682, 120.0f, -40.0f);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->atkKind, 8);
    EXPECT_EQ(child->power, -60);
    EXPECT_EQ(child->attackMask, 0xa222au);
    EXPECT_EQ(child->rotY, 682);
    EXPECT_FLOAT_EQ(child->posX, 120.0f);
    EXPECT_EQ(child->move, MV_TERROR_SYMPHONY_CHILD);
    for (FA_DATA& fa : fa1data) fa.status = fa.status ? fa.status : FA_ST_USED;
    EXPECT_EQ(faStartChild(parent, MV_TERROR_SYMPHONY_CHILD, 0, 0, 0), nullptr) << "no slot: no child";
    for (FA_DATA& fa : fa1data) fa.status = 0;

    struct Work {
        int value;
    };
    static std::vector<int> order;
    order.clear();
    Work* w = faFreeProcess<Work>([](void* work) { order.push_back(static_cast<Work*>(work)->value); });
    ASSERT_NE(w, nullptr);
    w->value = 41;
    ASSERT_NE(TSCreateProcess2(kTestType, [](void*) { order.push_back(40); }, 4096, 40, nullptr), nullptr);
    step();
    step();
    EXPECT_EQ(order, (std::vector<int>{40, 41})) << "after the shot processes, its parameters in its work";
}

// A move's own records are deleted and waited for before its stack goes.
TEST_F(Direct, AMovesOwnRecordsAreUnlinkedBeforeItReturns) {
    static bool listedBefore, listedAtReturn, done;
    listedBefore = false;
    listedAtReturn = true;
    done = false;
    ASSERT_NE(TSCreateProcess2(kTestType, [](void*) {
        EFF_WORK own[2];
        std::memset(own, 0, sizeof own);
        effectSet(&own[0], &ravoEffectInfo[1], 0, 0);
        effectSet(&own[1], &ravoEffectInfo[4], 0, 0);
        EFF_WORK* list[3] = {&own[0], nullptr, &own[1]};
        TSNextProcess(1);
        listedBefore = (own[0].flags & EFF_IN_USE) && (own[1].flags & EFF_IN_USE);
        faReleaseOwn(list, 3);
        listedAtReturn = (own[0].flags & EFF_IN_USE) || (own[1].flags & EFF_IN_USE);
        done = true;
    }, 4096, 40, nullptr), nullptr);
    for (int i = 0; i < 10 && !done; ++i) step();
    ASSERT_TRUE(done);
    EXPECT_TRUE(listedBefore);
    EXPECT_FALSE(listedAtReturn);
}

}  // namespace

}  // namespace launcher_test
