// Fenro's script: the gimlet's input window and its stabs, the splash counter
// (a fighter's blow only) with its counter and finishing blow, the teeth's bite,
// the serpent press driven only when it is ready, and the leaping throws of
// Fenro and Ylvane: the leap to the victim, the drop over the drop key's length,
// the landing, and a hit during the throw, which puts the thrower back on the
// floor inside the arena's clamp.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "state/actions/fenroActions.h"
#include "fighters/fighters.h"
#include "moves/fenro/fenroMoves.h"
#include "player/plsub.h"
#include "runtime/ds.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "own_script_fight.h"

namespace fenro_script_test {

namespace {

using ftest::keyFrame;

class FenroScript : public ftest::OwnScriptFight {
protected:
    void SetUp() override {
        OwnScriptFight::SetUp();
        start(FT_FENRO, FT_RAVO);
        apart(3600);
        pl2data.status |= PL_ST_UNTARGET;
        pl1data.gaugeCap = pl1data.gauge = 1000;
    }
};

// The first button decides (weak: two stabs, strong: three); the other within
// the next three frames, or both at once, gives the single stab; no press at
// all the strong one.
TEST_F(FenroScript, TheGimletsWindowChoosesItsStabs) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, uint16_t>> presses;  // {frame of the gimlet (its first is 1), request}
        uint16_t stabs;
    };
    const uint16_t kW = ACT_ATTACK_W, kS = ACT_ATTACK_S;
    const Case cases[] = {
        {"nothing", {}, FENRO_GIMLET_THREE},
        {"weak", {{2, kW}}, FENRO_GIMLET_TWO},
        {"strong", {{2, kS}}, FENRO_GIMLET_THREE},
        {"strong, weak two frames later", {{2, kS}, {4, kW}}, FENRO_GIMLET_ONE},
        {"weak, strong three frames later", {{2, kW}, {5, kS}}, FENRO_GIMLET_ONE},
        {"strong, weak four frames later", {{2, kS}, {6, kW}}, FENRO_GIMLET_THREE},
        {"weak twice", {{2, kW}, {3, kW}}, FENRO_GIMLET_TWO},
        {"both at once", {{3, ACT_DUMMY}}, FENRO_GIMLET_ONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(pl1data, FENRO_AQUA_GIMLET);
        ASSERT_NE(slotOf(fa1data, MV_AQUA_GIMLET_MOTHER), nullptr);
        for (int f = 2; f < 10; ++f) {
            for (const auto& p : c.presses)
                if (p.first == f) pl1data.request = p.second;
            step();
            pl1data.request = ACT_NEUTRAL;
        }
        until([] { return pl1data.action != FENRO_AQUA_GIMLET; });
        EXPECT_EQ(pl1data.action, c.stabs);
        TearDown();
        SetUp();
    }
}

TEST_F(FenroScript, EachStabTakesItsPowerWithItsCueAndTheLastCueEndsThem) {
    press(pl1data, FENRO_AQUA_GIMLET);
    FA_DATA* gimlet = slotOf(fa1data, MV_AQUA_GIMLET_MOTHER);
    ASSERT_NE(gimlet, nullptr);
    step();  // no press: the strong one, three stabs
    ASSERT_LT(until([] { return pl1data.action == FENRO_GIMLET_THREE; }), 200);
    pl1data.request = ACT_NEUTRAL;  // (as the input process would)
    EXPECT_EQ(pl1data.gauge, 500);
    std::vector<std::pair<uint16_t, int16_t>> stabs;
    while (pl1data.action == FENRO_GIMLET_THREE && gimlet->status) {
        if (stabs.empty() || stabs.back().first != gimlet->cue) stabs.emplace_back(gimlet->cue, gimlet->power);
        step();
    }
    if (gimlet->status && stabs.back().first != gimlet->cue) stabs.emplace_back(gimlet->cue, gimlet->power);
    const std::vector<std::pair<uint16_t, int16_t>> want = {
        {0, 240}, {GIMLET_CUE_STAB1, 240}, {GIMLET_CUE_STAB2, 120}, {GIMLET_CUE_STAB3, 120}, {GIMLET_CUE_END, 120}};
    EXPECT_EQ(stabs, want);
}

// The stance takes a fighter's blow on its keys flagged 0x40 into the water;
// the barrier's body, a shot or a special move hits him.
TEST_F(FenroScript, TheSplashCountersAFightersBlowButNotTheBarrierAShotOrASpecial) {
    struct Case {
        const char* what;
        int attacker;  // -1 player 2's body, else the class of player 2's slot 5
        uint32_t mask;
        uint16_t atk;
        bool countered;
    };
    const Case cases[] = {
        {"blow", -1, ftest::kP2CloseMask, DAM_FLINCH1, true},
        {"barrier's body", -1, ftest::kP2CloseMask, DAM_BARRIER, false},
        {"normal shot", FA_CLS_SHOT, ftest::kP2ShotMask, DAM_SHOT, false},
        {"special move", FA_CLS_SPECIAL, ftest::kP2SpecialMask, DAM_BLOW4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apart(300);
        press(pl1data, FENRO_AQUA_SPLASH);
        FA_DATA* splash = slotOf(fa1data, MV_AQUA_SPLASH);
        ASSERT_NE(splash, nullptr);
        ASSERT_TRUE(untilKey(MTK_CUE40));
        ASSERT_EQ(pl1data.gauge, 775) << "the stance paid";
        void* attacker = &pl2data;
        if (c.attacker >= 0) attacker = attackerSlot(5, uint16_t(c.attacker), c.atk, 100);
        pl2data.atkKind = c.atk;
        pl2data.power = 40;
        pl2data.action = ACT_DATTACK_W;  // caught in an attack out of a dash
        pl2data.actionFrames = 3;
        const int16_t vital = pl1data.vital;
        const int cameras = TSCountActiveProcess(PROC_THROW_CAMERA);
        struckBy(attacker, c.mask);
        step();
        if (c.countered) {
            EXPECT_EQ(pl1data.action, FENRO_SPLASH_COUNTER) << "the counter";
            EXPECT_EQ(pl1data.vital, vital) << "no damage";
            EXPECT_EQ(pl1data.gauge, 775 - 225);
            EXPECT_GE(pl2data.actionFrames, 100);
            EXPECT_EQ(TSCountActiveProcess(PROC_THROW_CAMERA), cameras + 1);
            // The counter rises at its key flagged 0x40, the finishing blow strikes at its release.
            EXPECT_EQ(splash->cue, SPLASH_CUE_CATCH);
            ASSERT_LT(until([] { return pl1data.action == FENRO_SPLASH_FINISH; }), 100);
            EXPECT_EQ(splash->cue, SPLASH_CUE_RUSH);
            EXPECT_EQ(splash->atkKind, DAM_BLOW4);
            EXPECT_EQ(splash->power, 350);
            EXPECT_EQ(pl1data.attackPart, 17);
            EXPECT_EQ(pl1data.attackRadius, 200);
            until([&] { return splash->cue == SPLASH_CUE_FINISH; }, 60);
            EXPECT_EQ(splash->cue, SPLASH_CUE_FINISH);
        } else {
            EXPECT_NE(pl1data.status & PL_ST_BEING_HIT, 0u) << "the hit stands";
            EXPECT_EQ(pl2data.actionFrames < 100, true);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(FenroScript, ABiteAtTheTeethsKeyFlagged0x80ChoosesItsJawByTheButton) {
    for (const uint16_t button : {ACT_ATTACK_W, ACT_ATTACK_S}) {
        SCOPED_TRACE(button);
        press(pl1data, FENRO_LIQUID_TEETH);
        FA_DATA* teeth = slotOf(fa1data, MV_LIQUID_TEETH_PARENT);
        ASSERT_NE(teeth, nullptr);
        ASSERT_TRUE(untilKey(MTK_CUE80));
        EXPECT_EQ(teeth->cue, TEETH_CUE_FLING) << "formed and closed in";
        pl1data.request = button;
        step();
        EXPECT_EQ(teeth->cue, TEETH_CUE_BITE);
        EXPECT_EQ(teeth->power, 220);
        EXPECT_EQ(teeth->priv[3], button == ACT_ATTACK_S ? TEETH_ACROSS : TEETH_ALONG);
        EXPECT_EQ(pl1data.action, FENRO_TEETH_BITE) << "the bite";
        pl1data.request = ACT_NEUTRAL;
        TearDown();
        SetUp();
    }
}

// The press is cued only while it is ready for each stage; once it has caught
// the opponent, the follow-up drives it.
TEST_F(FenroScript, ThePressesStagesComeOnlyWhenTheSerpentIsReady) {
    press(pl1data, FENRO_SERPENT_PRESS);
    FA_DATA* press = slotOf(fa1data, MV_SERPENT_PRESS_MOTHER);
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->attackMask, 0xa222au);
    // The serpent sets itself up on its fourth run; a state that is none of its
    // stages then leaves it idle (not ready for any cue) while the actions are
    // checked.
    constexpr int32_t kIdle = -1;
    for (int i = 0; i < 4; ++i) step();
    press->priv[0] = kIdle;  // not ready for its release
    ASSERT_TRUE(untilKey(MTK_RELEASE));
    step();
    EXPECT_EQ(press->cue, 0);
    press->priv[0] = SERPENT_GATHER;
    step();
    EXPECT_EQ(press->cue, SERPENT_CUE_RISE);
    ASSERT_TRUE(untilKey(MTK_CUE40));
    step();
    EXPECT_EQ(press->cue, SERPENT_CUE_COIL) << "coiled";
    press->priv[3] = SERPENT_CAUGHT;
    step();
    EXPECT_EQ(pl1data.action, FENRO_SERPENT_PRESS_DRIVE);
    EXPECT_EQ(pl1data.heldSlot, press);
    pl1data.request = ACT_NEUTRAL;
    struct Stage {
        int flag;
        int32_t ready;
        uint16_t cue;
    };
    for (const Stage& s : {Stage{MTK_CUE40, SERPENT_RISING, SERPENT_CUE_REAR},
                           Stage{MTK_RELEASE, SERPENT_REARING, SERPENT_CUE_TRUNK},
                           Stage{MTK_CUE80, SERPENT_TRUNK, SERPENT_CUE_STRIKE}}) {
        SCOPED_TRACE(s.cue);
        ASSERT_TRUE(untilKey(s.flag));
        press->priv[0] = kIdle;
        const uint16_t before = press->cue;
        step();
        EXPECT_EQ(press->cue, before) << "the serpent not ready";
        press->priv[0] = s.ready;
        step();
        EXPECT_EQ(press->cue, s.cue);
    }
}

// ---- the leaping throws ---------------------------------------------------------------

class LeapingThrow : public ftest::OwnScriptFight {
protected:
    // The thrower (player 1) catches player 2 (Ravo) from 200 along x; true once
    // its throw has begun.
    bool catchAndThrow(int thrower) {
        start(thrower, FT_RAVO);
        apart(200);
        pl1data.request = ACT_CATCH;
        step();
        pl1data.request = ACT_NEUTRAL;
        until([] { return pl1data.action == ACT_THROW0; }, 40);
        pl1data.request = ACT_NEUTRAL;
        return pl1data.action == ACT_THROW0;
    }
    static float apartXY() { return std::hypot(pl2data.posX - pl1data.posX, pl2data.posY - pl1data.posY); }
};

// Thirty frames of leap land him at his offset from the victim; his drop takes
// the drop key's length; the landing puts him on the floor, clamped again, with
// his close-attack mask back; his cry is the higher one against the slighter
// fighters.
TEST_F(LeapingThrow, EachLeapsToHisOffsetDropsOverHisDropKeyAndLands) {
    struct Case {
        int fighter;
        float offset;     // in the victim's frame, x and y
        bool dropAtOnce;  // the drop begins on the drop key's first frame (else the frame after)
    };
    const Case cases[] = {{FT_FENRO, std::hypot(245.0f, 14.0f), false}, {FT_YLVANE, std::hypot(239.0f, 34.0f), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fighter);
        ASSERT_TRUE(catchAndThrow(c.fighter));
        EXPECT_NE(pl1data.status & PL_ST_NO_CLAMP, 0u);
        steps(29);
        EXPECT_NEAR(apartXY(), c.offset, 2.0f);
        // Lifted: the drop brings him down from there over the drop key.
        const int drop = keyFrame(c.fighter, ACT_THROW0, MTK_CUE40);
        const MOT_ANIM* key = motionRow(&pl1data, ACT_THROW0);
        int t = 0;
        while (!(key->flags & MTK_CUE40)) t += (key++)->frames;
        ASSERT_EQ(t, drop);
        // (The throw's first frame ran its motion's first: frame n runs motion time n - 1.)
        steps(drop - 30);
        pl1data.posZ = 200.0f;
        step();  // the drop key's first frame
        const float step1 = 200.0f / float(key->frames);
        EXPECT_NEAR(pl1data.posZ, c.dropAtOnce ? 200.0f - step1 : 200.0f, 0.01f);
        steps(key->frames - 1);
        EXPECT_NEAR(pl1data.posZ, c.dropAtOnce ? 0.0f : step1, 0.01f);
        until([] { return pl1data.action != ACT_THROW0; }, 200);
        EXPECT_EQ(pl1data.posZ, 0.0f);
        EXPECT_EQ(pl1data.status & PL_ST_NO_CLAMP, 0u);
        EXPECT_EQ(pl1data.attackMask, 0x802a02u);
        TearDown();
        SetUp();
    }
}

TEST_F(LeapingThrow, AHitDuringEitherThrowPutsTheThrowerBackOnTheFloorInsideTheClamp) {
    for (const int fighter : {FT_FENRO, FT_YLVANE}) {
        SCOPED_TRACE(fighter);
        ASSERT_TRUE(catchAndThrow(fighter));
        steps(34);
        pl1data.posZ = 180.0f;  // raised by the leap
        ASSERT_EQ(pl1data.action, ACT_THROW0);
        pl2data.atkKind = DAM_FLINCH1;
        pl2data.power = 40;
        struckBy(attackerSlot(5, FA_CLS_SPECIAL, DAM_BLOW4, 100), ftest::kP2SpecialMask);
        step();
        EXPECT_NE(pl1data.action, ACT_THROW0);
        EXPECT_EQ(pl1data.status & PL_ST_NO_CLAMP, 0u) << "the arena clamps him again";
        EXPECT_EQ(pl1data.posZ, 0.0f) << "no longer in the air";
        TearDown();
        SetUp();
    }
}

TEST_F(LeapingThrow, FenrosCryIsTheHigherAgainstTheSlighterFighters) {
    for (const int victim : {FT_RAVO, FT_LIREL, FT_NESSA, FT_YLVANE, FT_SOLEN}) {
        SCOPED_TRACE(victim);
        start(FT_FENRO, victim);
        apart(200);
        pl1data.request = ACT_CATCH;
        step();
        pl1data.request = ACT_NEUTRAL;
        std::vector<int> cues;
        for (int i = 0; i < 40 && pl1data.action != ACT_THROW0; ++i) {
            dsInitCue();
            step();
            cues.assign(aiPlayCue, aiPlayCue + iCuePos);
        }
        ASSERT_EQ(pl1data.action, ACT_THROW0);
        const int bank = plSoundBank(FT_FENRO, 0);
        const bool slight = victim == FT_LIREL || victim == FT_NESSA || victim == FT_YLVANE;
        EXPECT_EQ(std::count(cues.begin(), cues.end(), dsCue(bank, slight ? 30 : 27)), 1);
        EXPECT_EQ(std::count(cues.begin(), cues.end(), dsCue(bank, slight ? 27 : 30)), 0);
        TearDown();
        SetUp();
    }
}

}  // namespace

}  // namespace fenro_script_test
