// Nessa's script: her launchers (slots, payments and cues in order), the wave
// that ends her action once it has reported, the fairy's orders, the harp and
// its strokes, the noise stance's counter (a special move only) and its blow
// (any attack), her throw, and her fairy, made for every match but an attract
// demo's.
#include <cmath>
#include <vector>

#include "fighters/fighters.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"
#include "moves/common/throwCue.h"
#include "moves/nessa/nessaMoves.h"
#include "player/plsub.h"
#include "own_script_fight.h"

namespace nessa_script_test {

namespace {

using ftest::keyFrame;

class NessaScript : public ftest::OwnScriptFight {
protected:
    void SetUp() override {
        OwnScriptFight::SetUp();
        start(FT_NESSA, FT_RAVO);
        apart(3600);
        pl2data.status |= PL_ST_UNTARGET;
        pl1data.gaugeCap = pl1data.gauge = 1000;
    }
    static FA_DATA* fairy() { return tinkerBellWork[0].optionFA.get(); }
};

TEST_F(NessaScript, EachLauncherFillsItsSlotPaysOnceAfterItsWindowAndCuesInOrder) {
    struct Case {
        uint16_t action;
        int row, cost;
        uint16_t atk;
        int16_t power;
        uint32_t target, mask;
        int32_t priv2, priv3;
        std::vector<int> cueFlags;  // the flags whose first keys bring cues 1, 2, ...
    };
    const Case cases[] = {
        {ACT_SHOOT_S0, MV_SONIC_RHAPSODY, 300, DAM_BLOW4, 160, 0x10000, 0xa622a, 30, 600, {MTK_RELEASE}},
        {NESSA_PRELUDE_KEY, MV_PRELUDE_KEY, 200, 0, 210, 0x10, 0xa8028, 0, 0, {MTK_RELEASE}},
        {NESSA_RABIDLY_CODE, MV_RABIDLY_CODE, 400, DAM_BLOW4, 200, 0x10000, 0xa622a, 60, 650, {MTK_RELEASE}},
        {NESSA_SAINT_REQUIEM, MV_SAINT_REQUIEM_PARENT, 800, DAM_BLOW4, 180, 0x10000, 0xa622a, 90, 700,
         {MTK_RELEASE, MTK_CUE40}},
        {NESSA_HOLY_PURGE, MV_HOLY_PURGE_MOTHER, 900, DAM_BLOW3, 0, 0x10, 0xa222a, 0, 0, {MTK_RELEASE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        press(pl1data, c.action);
        FA_DATA* fa = slotOf(fa1data, c.row);
        ASSERT_NE(fa, nullptr);
        EXPECT_EQ(fa->atkKind, c.atk);
        EXPECT_EQ(fa->power, c.power);
        EXPECT_EQ(fa->targetType, c.target);
        EXPECT_EQ(fa->attackMask, c.mask);
        EXPECT_EQ(fa->priv[2], c.priv2);
        EXPECT_EQ(fa->priv[3], c.priv3);
        std::vector<int> seen;
        uint16_t cue = 0;
        for (int f = 1; f < 70 && seen.size() < c.cueFlags.size(); ++f) {
            if (fa->cue == cue + 1) seen.push_back(f), cue = fa->cue;
            if (f == 5) {
                EXPECT_EQ(pl1data.gauge, 1000 - c.cost) << "paid after the window";
            }
            step();
        }
        ASSERT_EQ(seen.size(), c.cueFlags.size());
        int from = 0;
        for (size_t i = 0; i < seen.size(); ++i) {
            const int key = keyFrame(FT_NESSA, c.action, c.cueFlags[i], from);
            EXPECT_EQ(seen[i], key + 2) << "cue " << i + 1 << " on the first frame of its key";
            from = key;
        }
        until([] { return pl1data.action == ACT_NEUTRAL; });
        EXPECT_EQ(pl1data.gauge, 1000 - c.cost) << "once";
        TearDown();
        SetUp();
    }
}

TEST_F(NessaScript, TheWaveEndsHerActionAtHerFirstKeyFlagged0x40AfterItHasReported) {
    // The wave reports at its end: here on the opponent, about 30 frames after
    // its release.
    apart(1800);
    pl2data.status &= ~PL_ST_UNTARGET;
    press(pl1data, ACT_SHOOT_S0);
    FA_DATA* wave = slotOf(fa1data, MV_SONIC_RHAPSODY);
    ASSERT_NE(wave, nullptr);
    int frames = 1, reported = -1;
    while (pl1data.action == ACT_SHOOT_S0 && frames < 200) {
        if (reported < 0 && wave->priv[0] != RHAPSODY_RUNNING) reported = frames;
        step();
        ++frames;
    }
    ASSERT_GT(reported, keyFrame(FT_NESSA, ACT_SHOOT_S0, MTK_CUE40)) << "a key flagged 0x40 passed before it";
    // Her next key flagged 0x40 ends the action on its first frame, long before
    // the motion would.
    const int next = keyFrame(FT_NESSA, ACT_SHOOT_S0, MTK_CUE40, reported);
    EXPECT_EQ(frames, next + 2);
    int length = 0;
    for (const MOT_ANIM* k = motionRow(&pl1data, ACT_SHOOT_S0); k->pose; ++k) length += k->frames;
    EXPECT_LT(frames, length);
}

TEST_F(NessaScript, HerOrdersGoToHerFairyTheRingFreeTheChargeAndFollowUpPaid) {
    FA_DATA* bell = fairy();
    ASSERT_NE(bell, nullptr) << "the fairy of her match";
    EXPECT_EQ(bell->cue, BELL_ORBIT) << "idle";
    // The follow-up only for a ringing fairy: otherwise nothing at all.
    press(pl1data, NESSA_BELL_FOLLOW);
    EXPECT_NE(pl1data.action, NESSA_BELL_FOLLOW);
    EXPECT_EQ(pl1data.gauge, 1000);
    steps(2);
    struct Order {
        uint16_t action;
        uint16_t cue;
        int cost;
    };
    for (const Order o : {Order{NESSA_BELL_RING, BELL_OUT, 0}, Order{NESSA_BELL_FOLLOW, BELL_FIRE, 200},
                          Order{NESSA_BELL_CHARGE, BELL_DASH, 300}}) {
        SCOPED_TRACE(o.action);
        press(pl1data, o.action);
        ASSERT_EQ(pl1data.action, o.action);
        const int16_t gauge = pl1data.gauge;
        steps(4);
        EXPECT_EQ(pl1data.gauge, gauge - o.cost);
        const int release = keyFrame(FT_NESSA, o.action, MTK_RELEASE);
        steps(release - 4);
        EXPECT_NE(bell->cue, o.cue) << "not before her release";
        step();
        EXPECT_EQ(bell->cue, o.cue);
        until([] { return pl1data.action == ACT_NEUTRAL; });
    }
}

TEST_F(NessaScript, TheHarpNeedsAKeyTrapPlaysSquareAndItsStrokesSoundTheirStrings) {
    press(pl1data, NESSA_BRUTAL_HARP);
    EXPECT_EQ(slotOf(fa1data, MV_BRUTAL_HARP_PARENT), nullptr) << "no key trap of hers: refused";
    EXPECT_NE(pl1data.action, NESSA_BRUTAL_HARP);
    steps(2);

    preludeKeyWork[0].preludeNum = 1;
    pl2data.posY = 900.0f;  // the opponent off the axis: she still plays square to it
    // Without its model the harp plucks nothing, so it leaves the strokes her
    // launcher writes in the slot for this test to read.
    EM_DATA* const models = pl1data.effectModels;
    pl1data.effectModels = nullptr;
    press(pl1data, NESSA_BRUTAL_HARP);
    FA_DATA* harp = slotOf(fa1data, MV_BRUTAL_HARP_PARENT);
    ASSERT_NE(harp, nullptr);
    EXPECT_TRUE(pl1data.rotY == 0 || pl1data.rotY == 2048) << pl1data.rotY;
    EXPECT_EQ(pl1data.rotX, 0);
    EXPECT_EQ(harp->targetType, 0x10000u);
    EXPECT_EQ(harp->attackMask, 0x4000u);
    EXPECT_EQ(harp->priv[2], 120);
    EXPECT_EQ(harp->priv[3], 800);
    std::vector<int32_t> strokes;
    std::vector<uint16_t> cues;
    bool inStroke = false;
    while (pl1data.action == NESSA_BRUTAL_HARP) {
        // The key her script reads in the coming frame.
        const bool stroke = (MTKeyFlags(&mt1data) & MTK_CUE100) != 0;
        step();
        if (stroke && !inStroke) strokes.push_back(harp->priv[1]);
        inStroke = stroke;
        if (cues.empty() || cues.back() != harp->cue) cues.push_back(harp->cue);
    }
    pl1data.effectModels = models;
    EXPECT_EQ(strokes, (std::vector<int32_t>{1, 3, 3, 2, 0, 0, 0, 0})) << "from the fifth stroke on, none";
    EXPECT_EQ(cues, (std::vector<uint16_t>{0, 2, 3}));
    EXPECT_EQ(pl1data.gauge, 500);
}

// The noise stance takes a special move that strikes her on a key flagged 0x40
// into the noise; a blow, a normal shot, or a slot that no program has declared
// a special (its class still the slot search's preset) hits her.
TEST_F(NessaScript, TheNoiseCountersASpecialMoveButNotABlowOrAShot) {
    struct Case {
        const char* what;
        int attacker;  // -1 player 2's body, else the class of player 2's slot 5
        uint32_t mask;
        bool countered;
    };
    const Case cases[] = {
        {"special move", FA_CLS_SPECIAL, ftest::kP2SpecialMask, true},
        {"normal shot", FA_CLS_SHOT, ftest::kP2ShotMask, false},
        {"blow", -1, ftest::kP2CloseMask, false},
        {"undeclared slot", 2 * 5, ftest::kP2SpecialMask, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apart(300);
        press(pl1data, NESSA_TYRANT_NOISE);
        FA_DATA* noise = slotOf(fa1data, MV_TYRANT_NOISE);
        ASSERT_NE(noise, nullptr);
        ASSERT_TRUE(untilKey(MTK_CUE40));
        steps(4);  // past her payment
        ASSERT_EQ(pl1data.action, NESSA_TYRANT_NOISE);
        void* attacker = &pl2data;
        if (c.attacker >= 0) attacker = attackerSlot(5, uint16_t(c.attacker), DAM_BLOW4, 150);
        pl2data.atkKind = DAM_FLINCH1;
        pl2data.power = 40;
        const int16_t vital = pl1data.vital;
        struckBy(attacker, c.mask);
        step();
        if (c.countered) {
            EXPECT_EQ(pl1data.action, NESSA_NOISE_COUNTER) << "the counter's blow";
            EXPECT_EQ(pl1data.vital, vital) << "no damage";
            EXPECT_EQ(pl1data.status & PL_ST_BEING_HIT, 0u);
            EXPECT_EQ(noise->power, -150) << "the special's power, against its owner";
            EXPECT_EQ(pl1data.gauge, 1000 - 225 - 225) << "the stance's and the blow's";
            // The blow takes any attack on its keys flagged 0x40 and plays on.
            ASSERT_TRUE(untilKey(MTK_CUE40));
            struckBy(&pl2data, ftest::kP2CloseMask);
            step();
            EXPECT_EQ(pl1data.action, NESSA_NOISE_COUNTER);
            EXPECT_EQ(pl1data.vital, vital);
        } else {
            EXPECT_NE(pl1data.status & PL_ST_BEING_HIT, 0u) << "the hit stands";
            EXPECT_NE(pl1data.action, NESSA_NOISE_COUNTER);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(NessaScript, HerThrowPutsTheVictimAheadAndCuesHerEffectAtTheGripAndTheBlow) {
    apart(200);
    pl2data.status &= ~PL_ST_UNTARGET;
    pl1data.request = ACT_CATCH;
    step();
    pl1data.request = ACT_NEUTRAL;
    ASSERT_LT(until([] { return pl1data.action == ACT_THROW0; }, 40), 40);
    pl1data.request = ACT_NEUTRAL;
    FA_DATA* fx = slotOf(fa1data, MV_NESSA_THROW_EFFECT);
    ASSERT_NE(fx, nullptr);
    const float dx = pl2data.posX - pl1data.posX, dy = pl2data.posY - pl1data.posY;
    // (her victim already shaken once in its hold, by 8)
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 300.0f, 8.5f) << "300 in front of her";
    const int grip = keyFrame(FT_NESSA, ACT_THROW0, MTK_CUE40), blow = keyFrame(FT_NESSA, ACT_THROW0, MTK_ATTACK);
    steps(grip - 1);
    EXPECT_EQ(fx->cue, THROW_CUE_START);
    EXPECT_EQ(pl1data.actionFrames, 0);
    step();
    EXPECT_EQ(fx->cue, THROW_CUE_FIRST);
    EXPECT_EQ(pl1data.atkKind, DAM_BLOW6);
    EXPECT_EQ(pl1data.actionFrames, 1) << "the phase word";
    steps(blow - grip);
    EXPECT_EQ(fx->cue, THROW_CUE_SECOND);
    EXPECT_EQ(pl1data.actionFrames, 2);
}

// (Her fairy living through every round of her match: tests/actions/scripts_game_test.cpp.)
using NessaAttract = ftest::OwnScriptFight;

TEST_F(NessaAttract, AnAttractDemoMakesHerNoFairyAndHerOrdersPlayWithoutOne) {
    attractDemoFlag = 1;
    start(FT_NESSA, FT_RAVO);
    EXPECT_EQ(tinkerBellWork[0].optionFA.get(), nullptr);
    EXPECT_EQ(countSlots(fa1data, MV_TINKER_BELL), 0);
    pl1data.gaugeCap = pl1data.gauge = 1000;
    press(pl1data, NESSA_BELL_CHARGE);
    ASSERT_EQ(pl1data.action, NESSA_BELL_CHARGE);
    until([] { return pl1data.action == ACT_NEUTRAL; });
    EXPECT_EQ(pl1data.gauge, 700) << "the charge is paid for all the same";
    EXPECT_EQ(countSlots(fa1data, MV_TINKER_BELL), 0);
}

}  // namespace

}  // namespace nessa_script_test
