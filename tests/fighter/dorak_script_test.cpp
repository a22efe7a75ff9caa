// Dorak's script on the stand-in data: the electric shot's alternate release,
// the lancer's chain of dashes (its cost, its directions, its end at row 53 and
// at the wall, the held slot checked by the follow-up) and the thunder break's
// cancel.
#include <cstring>

#include "fighter_fixture.h"
#include "state/actions/dorakActions.h"
#include "moves/dorak_fixture.h"
#include "fighters/dorak/dorakScript.h"
#include "moves/moves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plctrl.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"

namespace dorak_script_test {

namespace {

class DorakScript : public dtest::DorakFight {
protected:
    // A frame with the pad: this frame's level and the last frame's.
    static void pad(uint16_t level) {
        pl1data.padOld = pl1data.padLevel;
        pl1data.padLevel = level;
        step();
    }
};

// The frame at which the first key carrying `flag` begins (-1 none), and
// whether the list holds on its last key.
int flaggedAt(const MOT_ANIM* l, int flag) {
    int at = 0;
    for (; l->pose; ++l) {
        if (uint16_t(l->flags) & flag) return at;
        at += l->frames;
    }
    return -1;
}

TEST(DorakKeys, HisActionsCarryTheFlagsHisScriptWaitsForWhenItWaits) {
    const MOT_TBL& t = *motTblP[FT_DORAK];
    struct Case {
        int action, flag, frame;
    };
    const Case cases[] = {
        {ACT_WON0, MTK_RELEASE, 10}, {ACT_WON0, MTK_CUE80, 26}, {ACT_WON0, MTK_CUE100, 58},
        {ACT_SHOOT_S0, MTK_RELEASE, 28}, {ACT_SHOOT_S0, MTK_CUE40, 36}, {ACT_SHOOT_S0, MTK_CUE80, 50},
        {ACT_THROW0, MTK_CUE40, 60},
        {DORAK_LIGHTNING_LANCER, MTK_RELEASE, -1}, {DORAK_LIGHTNING_LANCER, MTK_CUE40, -1},
        {DORAK_LANCER_DASH1, MTK_CUE40, 4}, {DORAK_LANCER_DASH1, MTK_CUE80, 12}, {DORAK_LANCER_DASH1, MTK_CUE100, 34},
        {DORAK_LANCER_DASH2, MTK_CUE80, 12}, {DORAK_LANCER_DASH2, MTK_CUE100, 38},
        {DORAK_LANCER_DASH3, MTK_CUE80, -1}, {DORAK_LANCER_DASH3, MTK_CUE100, 42},
        {DORAK_LIGHTNING_SWORD, MTK_RELEASE, 10}, {DORAK_LIGHTNING_SWORD, MTK_CUE40, 23}, {DORAK_LIGHTNING_SWORD, MTK_CUE80, 32},
        {DORAK_LIGHTNING_SWORD_MIRRORED, MTK_RELEASE, 10},
        {DORAK_MAGNET_ANCHOR, MTK_RELEASE, 28}, {DORAK_MAGNET_REEL, MTK_CUE40, 50},
        {DORAK_EXECUTION, MTK_RELEASE, 35}, {DORAK_EXECUTION_BLAST, MTK_CUE40, 76},
        {DORAK_THUNDER_BREAK, 0xffff, -1}, {ACT_SPECIAL20, MTK_CUE40, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(flaggedAt(t[size_t(c.action)], c.flag), c.frame) << c.action << "/" << c.flag;
    // The lancer's wind-up is 22 frames; the win pose holds on its last key.
    int frames = 0;
    const MOT_ANIM* l = t[DORAK_LIGHTNING_LANCER];
    for (; l->pose; ++l) frames += l->frames;
    EXPECT_EQ(frames, 22);
    l = t[ACT_WON0];
    while (l->pose) ++l;
    EXPECT_EQ(l->flags, 1) << "loops";
    EXPECT_EQ(l->frames, 1) << "on its last key";
}

TEST_F(DorakScript, AStrongButtonLetGoInsideTheWindowStopsTheBallAndTurnsTo41) {
    // The window is the key flagged 0x40, 36 frames into the motion (to 50).
    struct Case {
        int letGo;           // frame of the action on which the button comes up (-1 never)
        uint16_t action;     // what runs after the window
        uint16_t cue;        // the ball's cue at frame 52
    };
    for (const Case c : {Case{40, ACT_SHOOT_S1, 2}, Case{30, ACT_SHOOT_S0, 3}, Case{-1, ACT_SHOOT_S0, 3}}) {
        SCOPED_TRACE(c.letGo);
        restart();
        start();
        pl1data.padLevel = PAD_STRONG;
        pl1data.request = ACT_SHOOT_S0;
        pad(PAD_STRONG);
        pl1data.request = ACT_NEUTRAL;
        FA_DATA* fa = slotOf(MV_ELEC_TRIGGER);
        ASSERT_NE(fa, nullptr);
        uint16_t action = ACT_SHOOT_S0;
        for (int f = 1; f <= 52; ++f) {
            pad(c.letGo >= 0 && f >= c.letGo ? uint16_t(0) : uint16_t(PAD_STRONG));
            if (f == 45) action = pl1data.action;
        }
        EXPECT_EQ(action, c.action);
        EXPECT_EQ(fa->cue, c.cue);
    }
}

TEST_F(DorakScript, TheLancerChainsAtMostThreeDashesEachPaidAlongTheLever) {
    start(3000);
    pl1data.originAction = ACT_ATTACK_W;
    press(DORAK_LIGHTNING_LANCER);
    FA_DATA* fa = slotOf(MV_LIGHTNING_LANCER);
    ASSERT_NE(fa, nullptr);
    int n = 0;
    while (pl1data.action != DORAK_LANCER_DASH1 && n++ < 40) step();
    ASSERT_EQ(pl1data.action, DORAK_LANCER_DASH1);
    EXPECT_EQ(pl1data.heldSlot, fa);
    EXPECT_EQ(pl1data.gauge, 600);
    // Dashes 1 and 2 chain on a re-press in their window, the lever up, then
    // right-down; dash 3 has no window.
    const uint16_t lever[2] = {PAD_UP, PAD_RIGHT | PAD_DOWN};
    const uint16_t want[2] = {1024, 3584};
    for (int d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        n = 0;
        while (fa->cue != 1 && n++ < 20) step();
        EXPECT_EQ(fa->cue, 1) << "the dash starts";
        steps(9);  // into the window
        pl1data.padLevel = lever[d];
        pl1data.request = ACT_ATTACK_W;
        step();
        pl1data.padLevel = 0;
        EXPECT_EQ(fa->cue, 2) << "chained";
        EXPECT_EQ(pl1data.gauge, d == 0 ? 200 : 0);
        EXPECT_EQ(pl1data.param[0], want[d]);
        if (d == 0) pl1data.gauge = 400;
        step();
        EXPECT_EQ(pl1data.action, DORAK_LANCER_DASH2 + d);
        n = 0;
        while (fa->cue != 1 && n++ < 10) step();
        EXPECT_EQ(pl1data.rotY, want[d]) << "the new dash runs along the lever";
    }
    pl1data.gauge = 1000;
    int cue2 = 0;
    for (n = 0; n < 60 && pl1data.action == DORAK_LANCER_DASH3; ++n) {
        pl1data.request = ACT_ATTACK_W;
        step();
        cue2 += fa->status && fa->cue == 2 ? 1 : 0;
    }
    EXPECT_EQ(cue2, 0) << "no fourth dash";
    EXPECT_EQ(pl1data.gauge, 1000);
}

TEST_F(DorakScript, ADashIntoTheWallItRunsTowardStopsAtOnce) {
    start(2400);
    press(DORAK_LIGHTNING_LANCER);
    FA_DATA* fa = slotOf(MV_LIGHTNING_LANCER);
    ASSERT_NE(fa, nullptr);
    int n = 0;
    while (pl1data.action != DORAK_LANCER_DASH1 && n++ < 40) step();
    // Facing the opponent at -x; the arena's wall at -x met on this frame.
    pl1data.posX = -1000.0f;
    pl1data.status |= PL_ST_WALL_X;
    n = 0;
    while (pl1data.action == DORAK_LANCER_DASH1 && n++ < 40) {
        pl1data.status |= PL_ST_WALL_X;
        step();
    }
    EXPECT_EQ(pl1data.action, DORAK_LANCER_LANDING) << "landing";
    EXPECT_EQ(pl1data.actSpeedX, 0.0f);
    EXPECT_EQ(fa->cue, 3);
}

TEST_F(DorakScript, ADashWhoseLanceIsGoneLandsAndLeavesTheSlotsNewMoveAlone) {
    start(2400);
    press(DORAK_LIGHTNING_LANCER);
    FA_DATA* fa = slotOf(MV_LIGHTNING_LANCER);
    ASSERT_NE(fa, nullptr);
    int n = 0;
    while (pl1data.action == DORAK_LIGHTNING_LANCER && n++ < 40) step();
    ASSERT_EQ(pl1data.request, DORAK_LANCER_DASH1);
    // Before the dash takes it over, the lance is gone and its slot goes to
    // another move.
    TSDealJob(PROC_P1_SHOT, TS_JOB_KILL);
    fa->status = 0;
    FA_DATA* other = searchFA(fa1data);
    ASSERT_EQ(other, fa);
    other->status = FA_ST_USED;
    other->move = MV_FREEZIT_LANCE;
    other->cue = 0;
    steps(2);
    EXPECT_EQ(pl1data.action, DORAK_LANCER_LANDING) << "he lands";
    steps(8);
    EXPECT_EQ(other->cue, 0) << "no cue written into another move";
    other->status = 0;
}

TEST_F(DorakScript, TheSwordFacingTheFarSideSwingsTheMirroredRowWithTheOtherHand) {
    struct Case {
        float side;        // Dorak's x (the opponent opposite)
        uint16_t action;   // the row that swings
        int16_t part;      // its hand
    };
    // Facing -x is angle 0 (the plain swing); facing +x is 2048 (mirrored).
    for (const Case c : {Case{1200.0f, DORAK_LIGHTNING_SWORD, 8}, Case{-1200.0f, DORAK_LIGHTNING_SWORD_MIRRORED, 11}}) {
        SCOPED_TRACE(c.side);
        restart();
        start();
        pl1data.posX = c.side;
        pl2data.posX = -c.side;
        step();
        press(DORAK_LIGHTNING_SWORD);
        step();
        EXPECT_EQ(pl1data.action, c.action);
        EXPECT_EQ(pl1data.attackPart, c.part);
        FA_DATA* fa = slotOf(MV_LIGHTNING_SWORD);
        ASSERT_NE(fa, nullptr) << "one sword, launched by the row that swings";
        int n = 0;
        while (fa->cue != 1 && n++ < 30) step();
        EXPECT_EQ(fa->cue, 1) << "the blade shown at the release key";
        EXPECT_EQ(pl1data.gauge, 600);
    }
}

TEST_F(DorakScript, AThunderBreakCancelledInItsWindowCostsNothingAndClearsTheTimer) {
    start();
    pl1data.effectTimer = 200;
    press(DORAK_THUNDER_BREAK);
    ASSERT_EQ(pl1data.action, DORAK_THUNDER_BREAK);
    step();
    pl1data.padLevel = PAD_GUARD | PAD_WEAK | PAD_STRONG;
    step();
    pl1data.padLevel = 0;
    EXPECT_NE(pl1data.action, DORAK_THUNDER_BREAK);
    EXPECT_EQ(pl1data.effectTimer, 0);
    steps(6);
    EXPECT_EQ(pl1data.gauge, 1000);
}

}  // namespace

}  // namespace dorak_script_test
