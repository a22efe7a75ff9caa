// Lirel's script against the stand-ins of her moves: the crescent's direction
// from lever and facing, every launcher to its end with its cues, the dance's
// timer, the vortex pose and its two ends, the triple crescent's second stage,
// the super dash, her empty rows, her throw's 78 frames of swing and its blow,
// and the whirlwind of wind blades.
#include <vector>

#include "fighter_fixture.h"
#include "fighters/fighters.h"
#include "fighters/lirel/lirelScript.h"
#include "moves/common/throwCue.h"
#include "moves/lirel/lirelMoves.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/player.h"
#include "runtime/di.h"
#include "state/actions/lirelActions.h"
#include "state/world.h"

namespace lirel_script_test {

namespace {

class LirelScript : public ftest::OwnFight<FT_LIREL> {};

// Each lever direction turns the crescent the other way (51) when her facing
// lies in the half-turn from the lever's own aim on; no lever, always 50.
TEST_F(LirelScript, TheCrescentsDirectionFollowsLeverAndFacing) {
    struct Case {
        uint16_t lever;
        uint16_t facing;
        uint16_t action;
    };
    const Case cases[] = {
        {0, 2048, LIREL_AIR_CRESCENT},
        {PAD_UP, 2048, LIREL_AIR_CRESCENT2},
        {PAD_UP, 0, LIREL_AIR_CRESCENT},
        {PAD_UP, 1024, LIREL_AIR_CRESCENT2},
        {PAD_UP, 3072, LIREL_AIR_CRESCENT},
        {PAD_RIGHT, 2047, LIREL_AIR_CRESCENT2},
        {PAD_RIGHT, 2048, LIREL_AIR_CRESCENT},
        {PAD_DOWN | PAD_RIGHT, 3584, LIREL_AIR_CRESCENT2},
        {PAD_DOWN | PAD_RIGHT, 1536, LIREL_AIR_CRESCENT},
        {PAD_DOWN | PAD_LEFT, 511, LIREL_AIR_CRESCENT2},
        {PAD_UP | PAD_DOWN, 2048, LIREL_AIR_CRESCENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lever * 10000 + c.facing);
        pl1data.gauge = 1000;
        pl1data.padLevel = c.lever;
        pl1data.rotY = c.facing;
        pl1data.request = ACT_SHOOT_S0;
        slash(&pl1data);
        EXPECT_EQ(pl1data.request, c.action);
    }
    pl1data.gauge = pl1data.gaugeCap = 299;
    pl1data.status = 0;
    pl1data.request = ACT_SHOOT_S0;
    slash(&pl1data);
    EXPECT_EQ(pl1data.request, ACT_SHOOT_W);
    EXPECT_TRUE(pl1data.status & PL_ST_SPECIAL_REFUSED);
}

TEST_F(LirelScript, EveryLauncherRunsToItsEndAndPaysOnce) {
    struct Case {
        uint16_t action;
        int row;
        int cost;
        int cue;
    };
    const Case cases[] = {
        {LIREL_AIR_CRESCENT, MV_AIR_CRESCENT, 300, 4},
        {LIREL_MISTRAL_TRAP, MV_MISTRAL_TRAP, 300, 1},
        {LIREL_EARTH_GALE, MV_EARTH_GALE, 700, 1},
        {LIREL_TRI_CRESCENT, MV_TRI_CRESCENT, 500, 2},
        {LIREL_SYLPHEED_SLASH, MV_SYLPHEED_SLASH, 400, 2},
        {LIREL_VORTEX_STREAM, MV_VORTEX_STREAM, 500, 2},  // through 60 and 61: the vortex lets her go (2)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        pl1data.gauge = pl1data.gaugeCap = 1000;
        const SpecialRun r = runSpecial(c.action, c.row, 900);
        EXPECT_TRUE(r.ended);
        EXPECT_TRUE(r.freed);
        EXPECT_EQ(r.gauge, 1000 - c.cost);
        EXPECT_EQ(r.maxCue, c.cue);
    }
}

// The crescent's cues in their order, the direction variant by the action.
TEST_F(LirelScript, TheCrescentIsLoosedTurnedOneWayOrTheOtherAndSent) {
    for (const uint16_t action : {uint16_t(LIREL_AIR_CRESCENT), uint16_t(LIREL_AIR_CRESCENT2)}) {
        SCOPED_TRACE(action);
        pl1data.gauge = 1000;
        press(action);
        const FA_DATA* fa = slotOf(MV_AIR_CRESCENT);
        ASSERT_NE(fa, nullptr);
        std::vector<int> cues;
        for (int i = 0; i < 80 && pl1data.action == action; ++i) {
            step();
            if (fa->status && fa->cue && (cues.empty() || cues.back() != fa->cue)) cues.push_back(fa->cue);
        }
        EXPECT_EQ(cues, (std::vector<int>{1, action == LIREL_AIR_CRESCENT ? 2 : 3, 4}));
        steps(120);
    }
}

// The dance's effect timer: 1000 while she dances, 600 after, 0 when cancelled
// within its window, left running when she is struck.
TEST_F(LirelScript, TheDanceSetsHerEffectTimer) {
    press(LIREL_SYLPHEED_DANCE);
    EXPECT_EQ(pl1data.effectTimer, 1000);
    ASSERT_TRUE(until(ACT_NEUTRAL, 200));
    EXPECT_EQ(pl1data.gauge, 550);
    EXPECT_LE(pl1data.effectTimer, 600);
    EXPECT_GT(pl1data.effectTimer, 590);

    pl1data.effectTimer = 0;
    press(LIREL_SYLPHEED_DANCE);
    step();
    pl1data.padLevel = PAD_GUARD | PAD_WEAK | PAD_STRONG;  // cancelled within the window
    step();
    pl1data.padLevel = 0;
    EXPECT_NE(pl1data.action, LIREL_SYLPHEED_DANCE);
    EXPECT_EQ(pl1data.effectTimer, 0);

    steps(20);
    press(LIREL_SYLPHEED_DANCE);
    steps(8);
    pl1data.status |= PL_ST_HIT;
    steps(2);
    EXPECT_GT(pl1data.effectTimer, 990) << "a hit leaves it running";
}

// She holds the vortex pose until the vortex writes its own cue 2; a vortex
// that has gone without it lets her go as well.
TEST_F(LirelScript, TheVortexPoseLastsUntilTheVortexLetsHerGo) {
    press(LIREL_VORTEX_STREAM);
    ASSERT_TRUE(until(LIREL_VORTEX_POSE, 80));
    FA_DATA* vortex = slotOf(MV_VORTEX_STREAM);
    ASSERT_NE(vortex, nullptr);
    EXPECT_EQ(vortex->priv[0], int32_t(pl1data.rotY)) << "her facing with the release";
    int held = 0;
    while (pl1data.action == LIREL_VORTEX_POSE && held < 300) {
        step();
        ++held;
    }
    EXPECT_EQ(pl1data.action, LIREL_VORTEX_POSE_END);
    EXPECT_GT(held, 30) << "held past a pass of its 60-frame key";
    ASSERT_TRUE(until(ACT_NEUTRAL, 100));
    steps(20);

    // The vortex freed without its report.
    pl1data.gauge = 1000;
    press(LIREL_VORTEX_STREAM);
    ASSERT_TRUE(until(LIREL_VORTEX_POSE, 80));
    steps(5);
    slotOf(MV_VORTEX_STREAM)->status = 0;
    steps(2);
    EXPECT_EQ(pl1data.action, LIREL_VORTEX_POSE_END);
}

// The second stage drives the crescents the first launched: their fourth
// private word and cue 3 on its 0x40 frames; without crescents out it refuses.
TEST_F(LirelScript, TheSecondStageDrivesTheLiveCrescentsOnly) {
    pl1data.originAction = ACT_ATTACK_S;
    press(LIREL_TRI_CRESCENT2);
    EXPECT_EQ(pl1data.action, ACT_ATTACK_S);
    steps(40);

    pl1data.gauge = 1000;
    press(LIREL_TRI_CRESCENT);
    ASSERT_TRUE(until(ACT_NEUTRAL, 80));
    ASSERT_EQ(triCrescentWork[0].triCrescentCtrlFlag, 1);
    FA_DATA* tri = triP[0].get();
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->cue, TRI_CUE_TRAVEL);
    const int16_t gauge = pl1data.gauge;
    press(LIREL_TRI_CRESCENT2);
    EXPECT_EQ(tri->priv[3], TRI_SECOND_STAGE);
    ASSERT_TRUE(until(ACT_NEUTRAL, 60));
    EXPECT_EQ(tri->cue, TRI_CUE_FLING);
    EXPECT_GE(pl1data.gauge, gauge) << "the second stage pays nothing";
}

// Her empty rows stand in neutral: they spend their frames.
TEST_F(LirelScript, HerEmptyRowsSpendTheirFrames) {
    for (const uint16_t row : {uint16_t(LIREL_RAMBU0), uint16_t(LIREL_RAMBU1)}) {
        const uint32_t t = tsSysTime;
        pl1data.request = row;
        steps(5);
        EXPECT_EQ(tsSysTime, t + 5);
        pl1data.request = ACT_NEUTRAL;
        steps(2);
    }
}

// The super dash: 90 a frame from her 0x40 key to her 0x80 key, reached only by
// close attacks meanwhile, the camera's point at the dash's start; she arrives
// where the dash has got to.
TEST_F(LirelScript, TheSuperDashCoversItsDistanceUntouchableByShots) {
    pl1data.posX = 1500;
    pl2data.posX = -1500;
    step();
    const float x0 = pl1data.posX;
    press(LIREL_SUPER_DASH);
    int dashing = 0;
    for (int i = 0; i < 40 && pl1data.action == LIREL_SUPER_DASH; ++i) {
        step();
        if (pl1data.targetType == 0x400000u) {
            ++dashing;
            EXPECT_EQ(lirelSdXpos1[0], x0) << "the camera's point";
            // From the dash's second frame the fighters are no longer pushed apart.
            if (dashing > 1) {
                EXPECT_TRUE(awayFlag);
            }
        }
        if (i == 10) {
            EXPECT_EQ(pl1data.gauge, 500);
        }
    }
    ASSERT_GT(dashing, 1);
    EXPECT_EQ(pl1data.targetType, 1u);
    EXPECT_FALSE(awayFlag);
    // Toward her opponent (she faces -x), 90 on every dash frame after the first.
    EXPECT_NEAR(x0 - pl1data.posX, float(dashing - 1) * 90.0f, 0.5f);
    EXPECT_EQ(pl1data.posX, lirelSdXpos0[0]);
}

// The throw: 78 frames of swing whatever her motion, then THROW1's spinning
// blow, the whirlwind told to disperse and gone afterwards.
TEST_F(LirelScript, HerThrowSwingsFor78FramesThenStrikesAndTheWhirlwindDisperses) {
    pl1data.posX = 100;
    pl2data.posX = -100;
    step();
    pl1data.request = ACT_CATCH;
    step();
    pl1data.request = ACT_NEUTRAL;
    ASSERT_TRUE(until(ACT_THROW0, 40));
    FA_DATA* fx = slotOf(MV_LIREL_THROW_EFFECT);
    ASSERT_NE(fx, nullptr);
    int swing = 0;
    while (pl1data.action == ACT_THROW0 && swing < 200) {
        step();
        ++swing;
    }
    EXPECT_EQ(swing, 78);
    EXPECT_EQ(pl1data.action, ACT_THROW1);
    EXPECT_EQ(fx->cue, THROW_CUE_FIRST);
    EXPECT_EQ(fx->priv[0], WHIRL_DISPERSING);
    EXPECT_EQ(pl1data.bodyRadius, plSizeTbl[FT_LIREL]);
    bool blow = false;
    for (int i = 0; i < 100 && pl1data.action == ACT_THROW1; ++i) {
        step();
        if ((pl2data.damKind & ~1) == DAM_SPIN_BLOW) blow = true;
    }
    EXPECT_TRUE(blow);
    EXPECT_EQ(pl1data.attackMask, 0x802a02u);
    steps(120);
    EXPECT_EQ(slotOf(MV_LIREL_THROW_EFFECT), nullptr) << "the whirlwind faded and freed its slot";
}

// The whirlwind frame by frame: nothing turns or opens on a frame on which time
// stands, though a dispersal still fades by 1; a dispersal straight from the
// wind-up shows blade 4 too, whose alpha never goes below 0; it always ends.
TEST(LirelWhirl, StandsInStoppedTimeAndAlwaysFades) {
    LIREL_WHIRL w;
    lirelWhirlStart(w);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(lirelWhirlStep(w, true, false), 4);
    const LIREL_WHIRL before = w;
    EXPECT_EQ(lirelWhirlStep(w, false, false), 4);
    for (int k = 0; k < LIREL_BLADES; ++k) {
        EXPECT_EQ(w.angle[k], before.angle[k]);
        EXPECT_EQ(w.alpha[k], before.alpha[k]);
    }
    EXPECT_EQ(w.phase, before.phase);

    // Struck during the wind-up: straight into the dispersal with all five blades.
    EXPECT_EQ(lirelWhirlStep(w, true, true), 4);
    EXPECT_EQ(w.state, WHIRL_DISPERSING);
    EXPECT_EQ(w.alpha[4], 0);
    const int16_t a0 = w.alpha[0];
    EXPECT_EQ(lirelWhirlStep(w, false, false), LIREL_BLADES);
    EXPECT_EQ(w.alpha[0], a0 - 1) << "a stopped frame still fades by 1";
    int frames = 0;
    while (w.state != WHIRL_OVER && frames < 1000) {
        lirelWhirlStep(w, true, false);
        for (int k = 0; k < LIREL_BLADES; ++k) EXPECT_GE(w.alpha[k], 0) << k;
        ++frames;
    }
    EXPECT_EQ(w.state, WHIRL_OVER);
    EXPECT_EQ(lirelWhirlStep(w, true, false), 0);

    // The full course: 31 moving frames of wind-up, then open until the end.
    lirelWhirlStart(w);
    int windUp = 0;
    while (w.state == WHIRL_WINDING) {
        lirelWhirlStep(w, true, false);
        ++windUp;
    }
    EXPECT_EQ(windUp, 31);
    EXPECT_EQ(w.speed[4], -12.857142f);
    for (int i = 0; i < 200; ++i) lirelWhirlStep(w, true, false);
    EXPECT_EQ(w.state, WHIRL_OPEN) << "open until told to disperse";
    EXPECT_GT(w.alpha[4], 80);
    EXPECT_NEAR(w.shape[0][2][0], 680.0f, 5.0f) << "opened out";
}

}  // namespace

}  // namespace lirel_script_test
