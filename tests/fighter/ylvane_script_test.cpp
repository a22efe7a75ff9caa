// Ylvane's script: the blazing shot split by letting its button go (on a key
// flagged 0x40, or after the motion), the napalm held until it is over or gone
// and detonated by a second press, the blast that ends unless it struck, the
// fire ring's catch, the chasing flames loosed only by a motion played out, the
// bomber's drop, and the spark volley from each hand in turn.
#include <set>
#include <vector>

#include "VXLlib/NgrD3DBufferingMode.h"
#include "effect/Draw.h"
#include "fighters/fighters.h"
#include "state/actions/ylvaneActions.h"
#include "state/world.h"
#include "moves/ravo/ravoMoves.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "own_script_fight.h"
#include "stage/camera.h"

namespace ylvane_script_test {

namespace {

using ftest::keyFrame;

class YlvaneScript : public ftest::OwnScriptFight {
protected:
    void SetUp() override {
        OwnScriptFight::SetUp();
        start(FT_YLVANE, FT_RAVO);
        apart(3600);
        pl2data.status |= PL_ST_UNTARGET;
        pl1data.gaugeCap = pl1data.gauge = 1000;
        pl1data.originAction = ACT_ATTACK_S;  // the press her commands began with
    }
    // Frames are counted from the press (frame 1): frame n plays motion time n - 2.

    // One frame with the strong button held or not (the pad words the input
    // process would leave).
    static void holding(bool held) {
        pl1data.padOld = pl1data.padLevel;
        pl1data.padLevel = uint16_t(held ? PAD_STRONG : 0u);
        step();
    }
    static int motionLength(uint16_t action) {
        int n = 0;
        for (const MOT_ANIM* k = motionRow(&pl1data, action); k->pose; ++k) n += k->frames;
        return n;
    }
};

TEST_F(YlvaneScript, TheBlazeSplitsWhenItsButtonIsLetGoOnAKeyFlagged0x40OrAfterTheMotion) {
    struct Case {
        const char* what;
        int releaseAt;  // frames from the press (its first) at which the button is let go
        bool split;
    };
    const int window = keyFrame(FT_YLVANE, ACT_SHOOT_S0, MTK_CUE40) + 2;  // the key's first frame
    const int length = motionLength(ACT_SHOOT_S0);
    const Case cases[] = {
        {"let go before the key", window - 3, false},
        {"let go on the key", window + 2, true},
        {"held past the motion", length + 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pl1data.padLevel = PAD_STRONG;
        press(pl1data, ACT_SHOOT_S0);
        FA_DATA* blaze = slotOf(fa1data, MV_BLAZE_SHOT_MOTHER);
        ASSERT_NE(blaze, nullptr);
        EXPECT_EQ(blaze->priv[2], 60) << "the fan's power";
        int f = 1, splitAt = -1;
        for (; f < length + 20 && pl1data.action == ACT_SHOOT_S0; ++f) {
            holding(f + 1 < c.releaseAt);
            if (blaze->cue == 2 && splitAt < 0) splitAt = f + 1;
        }
        if (c.split) {
            EXPECT_EQ(splitAt, c.releaseAt) << "on the frame it is let go";
            EXPECT_EQ(pl1data.action, ACT_SHOOT_S1) << "the split's motion";
        } else {
            EXPECT_EQ(splitAt, -1);
            EXPECT_EQ(f, length + 1) << "the motion played out";
            EXPECT_EQ(blaze->cue, 1);
        }
        pl1data.padLevel = pl1data.padOld = 0;
        TearDown();
        SetUp();
    }
}

TEST_F(YlvaneScript, HeldPastTheMotionSheGivesUpWhenTheBlazeTakesNoMoreOrders) {
    pl1data.padLevel = PAD_STRONG;
    press(pl1data, ACT_SHOOT_S0);
    FA_DATA* blaze = slotOf(fa1data, MV_BLAZE_SHOT_MOTHER);
    ASSERT_NE(blaze, nullptr);
    for (int f = 2; f <= motionLength(ACT_SHOOT_S0) + 5; ++f) holding(true);
    ASSERT_EQ(pl1data.action, ACT_SHOOT_S0) << "holding her pose";
    blaze->cue = 3;  // its report: no more orders
    holding(true);
    EXPECT_NE(pl1data.action, ACT_SHOOT_S0);
    EXPECT_EQ(blaze->cue, 3);
}

TEST_F(YlvaneScript, TheNapalmHoldsHerUntilItIsOverOrGoneAndASecondPressDetonatesIt) {
    // Over: she holds her last pose until its report.
    press(pl1data, YLVANE_HYPER_NAPALM);
    FA_DATA* napalm = slotOf(fa1data, MV_HYPER_NAPALM);
    ASSERT_NE(napalm, nullptr);
    EXPECT_EQ(napalm->priv[2], 220);
    EXPECT_EQ(napalm->priv[3], 340);
    const int length = motionLength(YLVANE_HYPER_NAPALM);
    steps(length + 10);
    EXPECT_EQ(pl1data.action, YLVANE_HYPER_NAPALM) << "past her motion";
    EXPECT_EQ(napalm->cue, NAPALM_FLIGHT) << "formed, swollen, loosed";
    napalm->cue = NAPALM_OVER;
    steps(2);
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL) << "on its report";
    until([] { return slotOf(fa1data, MV_HYPER_NAPALM) == nullptr; });

    // Gone without a report: she does not wait on it. (Without a drawing pass
    // the first bomb's flames never end their fizzle, so its slot lives on: the
    // new bomb is the other slot.)
    FA_DATA* const first = napalm;
    auto fresh = [&](const FA_REF& other) -> FA_DATA* {
        for (FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_HYPER_NAPALM && &fa != first && &fa != other.get()) return &fa;
        return nullptr;
    };
    press(pl1data, YLVANE_HYPER_NAPALM);
    napalm = fresh(nullptr);
    ASSERT_NE(napalm, nullptr);
    steps(length + 10);
    ASSERT_EQ(pl1data.action, YLVANE_HYPER_NAPALM);
    napalm->status = 0;
    steps(2);
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
    until([] { return slotOf(fa1data, MV_HYPER_NAPALM) == nullptr; });

    // A second press of its button on the key flagged 0x100 detonates it.
    const FA_REF second(napalm);  // freed above: a new bomb may take its slot
    press(pl1data, YLVANE_HYPER_NAPALM);
    napalm = fresh(second);
    ASSERT_NE(napalm, nullptr);
    ASSERT_TRUE(untilKey(MTK_CUE100));
    pl1data.request = ACT_ATTACK_S;
    step();
    EXPECT_EQ(napalm->cue, NAPALM_DETONATE);
    EXPECT_EQ(pl1data.action, YLVANE_NAPALM_DETONATE) << "the detonation";
    pl1data.request = ACT_NEUTRAL;
}

TEST_F(YlvaneScript, TheBlastEndsAtItsKeyFlagged0x40UnlessItStruck) {
    for (const bool struck : {false, true}) {
        SCOPED_TRACE(struck);
        press(pl1data, YLVANE_FLARE_BLAST);
        ASSERT_NE(slotOf(fa1data, MV_FLARE_BLAST), nullptr);
        const int key = keyFrame(FT_YLVANE, YLVANE_FLARE_BLAST, MTK_CUE40);
        steps(key);
        if (struck) pl2data.status |= PL_ST_BEING_HIT;
        step();  // the key's first frame
        EXPECT_EQ(pl1data.action, struck ? YLVANE_FLARE_BLAST : uint16_t(ACT_NEUTRAL));
        pl2data.status &= ~PL_ST_BEING_HIT;
        TearDown();
        SetUp();
    }
}

TEST_F(YlvaneScript, TheRingClosesOnACaughtOpponent) {
    press(pl1data, YLVANE_ATOMIC_BURNER);
    FA_DATA* burner = slotOf(fa1data, MV_ATOMIC_BURNER);
    ASSERT_NE(burner, nullptr);
    EXPECT_EQ(pl1data.heldSlot, burner);
    ASSERT_TRUE(untilKey(MTK_RELEASE));
    step();
    EXPECT_EQ(burner->cue, BURNER_CUE_RELEASE);
    burner->priv[0] = BURNER_BALL_STRUCK;  // its flames caught the opponent
    ASSERT_TRUE(untilKey(MTK_CUE40));
    const int cameras = TSCountActiveProcess(PROC_THROW_CAMERA);
    cameraControlFlag = 0;
    step();
    ASSERT_EQ(pl1data.action, YLVANE_ATOMIC_RING);
    EXPECT_EQ(burner->cue, BURNER_CUE_GATHER);
    EXPECT_EQ(burner->atkKind, DAM_CARRIED_FLINCH1);
    EXPECT_EQ(burner->power, 15);
    EXPECT_EQ(TSCountActiveProcess(PROC_THROW_CAMERA), cameras + 1);
    ASSERT_TRUE(untilKey(MTK_CUE40));
    step();
    EXPECT_EQ(cameraControlFlag, 1);
    until([&] { return burner->cue == BURNER_CUE_FIRE; }, 40);
    EXPECT_EQ(burner->cue, BURNER_CUE_FIRE) << "tightened at the release from there";
}

TEST_F(YlvaneScript, TheChasingFlamesAreLoosedOnlyByAMotionPlayedOut) {
    press(pl1data, YLVANE_FLAME_CHASER);
    FA_DATA* flames = slotOf(fa1data, MV_FLAME_CHASER);
    ASSERT_NE(flames, nullptr);
    const int length = motionLength(YLVANE_FLAME_CHASER);
    steps(length - 1);
    EXPECT_EQ(flames->cue, CHASER_CUE_CAST);
    EXPECT_EQ(pl1data.effectTimer, 0);
    step();
    EXPECT_EQ(flames->cue, CHASER_CUE_LOOSE);
    EXPECT_EQ(pl1data.effectTimer, 420);
    steps(5);
    // The aura runs out early; its spirals end through their end animations,
    // which the drawing pass plays.
    pl1data.effectTimer = 0;
    drawFlag = 1;
    for (int i = 0; i < 30 && flameChaserWork[0].flameChaserFlag; ++i) {
        step();
        drawFrame();
        NgrD3DDrawBufferedPrimitive();
        dev.reset();
    }
    drawFlag = 0;
    EXPECT_EQ(flameChaserWork[0].flameChaserFlag, 0);
    steps(5);

    // Interrupted: never loosed.
    apart(300);
    pl1data.effectTimer = 0;
    press(pl1data, YLVANE_FLAME_CHASER);
    flames = slotOf(fa1data, MV_FLAME_CHASER);
    ASSERT_NE(flames, nullptr);
    steps(10);
    pl2data.atkKind = DAM_FLINCH1;
    pl2data.power = 40;
    struckBy(&pl2data, ftest::kP2CloseMask);
    until([&] { return !flames->status; }, 400);
    EXPECT_EQ(flames->cue, CHASER_CUE_CAST);
    EXPECT_EQ(pl1data.effectTimer, 0);
}

TEST_F(YlvaneScript, TheBombersFollowUpDropsItsFire) {
    press(pl1data, YLVANE_BOMBER);
    FA_DATA* bomber = slotOf(fa1data, MV_BOMBER_PARENT);
    ASSERT_NE(bomber, nullptr);
    until([] { return pl1data.action != YLVANE_BOMBER; });
    ASSERT_EQ(pl1data.action, YLVANE_BOMBER_DROP);
    pl1data.request = ACT_NEUTRAL;
    EXPECT_EQ(bomber->cue, BOMBER_CUE_FLY);
    ASSERT_TRUE(untilKey(MTK_CUE40));
    EXPECT_EQ(bomber->priv[0], 0) << "no signal yet";
    step();
    EXPECT_EQ(bomber->priv[0], BOMBER_SIGNAL);
    EXPECT_EQ(bomber->priv[1], BOMBER_SIGNAL);
}

// Five release keys: sparks 0 to 4, the first from her left hand, then from
// each hand in turn, all counted.
TEST_F(YlvaneScript, TheSparkVolleyThrowsASparkAtEachReleaseKeyFromEachHandInTurn) {
    press(pl1data, YLVANE_SPARK_RAIN);
    ASSERT_EQ(pl1data.action, YLVANE_SPARK_RAIN);
    EXPECT_EQ(pl1data.attackPart, 11);
    EXPECT_EQ(TSCountActiveProcess(PROC_SHOOT_SPARK_RAIN), 1) << "the glow on her hands";
    std::vector<int> sparks;
    std::vector<int16_t> parts;
    std::set<const FA_DATA*> seen;
    int16_t counted = 0;
    while (pl1data.action == YLVANE_SPARK_RAIN) {
        counted = pl1data.actionFrames;
        const int16_t part = pl1data.attackPart;
        step();
        for (const FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_SPARK_RAIN && seen.insert(&fa).second) {
                sparks.push_back(fa.cue);
                parts.push_back(part);
                EXPECT_EQ(fa.power, 200);
            }
    }
    EXPECT_EQ(sparks, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(parts, (std::vector<int16_t>{11, 8, 11, 8, 11}));
    EXPECT_EQ(counted, 5);
    EXPECT_EQ(pl1data.gauge, 600);
}

}  // namespace

}  // namespace ylvane_script_test
