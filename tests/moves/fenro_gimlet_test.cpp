// Fenro's aqua gimlet on the move bench: his own main loop choosing the
// thrusts from the buttons and cueing the drills, the AUTO aim held within 400
// of his facing, a hit while charging, the swept hit line of a drill (a table
// of lengths), a drill whose target is struck, and the sprites' depth shrink.
#include <set>
#include <utility>

#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/fenroActions.h"

namespace fenro_gimlet_test {
namespace {

using mbench::MoveBench;

class AquaGimlet : public MoveBench {
protected:
    // Fenro (player 1, his main loop) against Ravo, far enough apart that no
    // drill reaches him.
    void fight(float d = 6000.0f) {
        start(FT_FENRO, FT_RAVO, d, false, true);
        pl1data.gaugeCap = pl1data.gauge = 1000;
    }
    // What one gimlet did from the press until its mother ended: the drills
    // (each child slot once) with their powers.
    std::vector<int16_t> drills(const std::vector<std::pair<int, uint16_t>>& presses) {
        pl1data.request = FENRO_AQUA_GIMLET;
        frame();
        pl1data.request = ACT_NEUTRAL;
        const FA_REF mother(slotOf(MV_AQUA_GIMLET_MOTHER));
        EXPECT_NE(mother.get(), nullptr);
        std::set<std::pair<int, uint32_t>> seenChildren;
        std::vector<int16_t> powers;
        for (int f = 2; f < 400 && (mother.get() || countSlots(MV_AQUA_GIMLET_CHILD)); ++f) {
            for (const auto& p : presses)
                if (p.first == f) pl1data.request = p.second;
            frame();
            if (pl1data.request == ACT_ATTACK_W || pl1data.request == ACT_ATTACK_S || pl1data.request == ACT_DUMMY)
                pl1data.request = ACT_NEUTRAL;
            for (int i = 0; i < FA_SLOT_NUM; ++i) {
                const FA_DATA& s = fa1data[i];
                if (s.status && s.move == MV_AQUA_GIMLET_CHILD && seenChildren.insert({i, s.serial}).second)
                    powers.push_back(s.power);
            }
        }
        EXPECT_EQ(mother.get(), nullptr) << "the mother ended";
        return powers;
    }
    // The drill item of a live child (part 1 of his set, hanging under its pivot).
    static EM_ITEM* drillItem() {
        for (EM_ITEM& it : em1data.item)
            if ((it.flags & EM_TAKEN) && it.parent && emPartNumber(&it) == 1) return &it;
        return nullptr;
    }
};

// No press: the strong follow-up, three drills; the weak button two; both at
// once, or the second within three frames, one. Each drill takes the power
// his thrust wrote with its cue.
TEST_F(AquaGimlet, TheButtonsChooseOneTwoOrThreeDrills) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, uint16_t>> presses;
        std::vector<int16_t> powers;
    };
    const Case cases[] = {
        {"no press", {}, {240, 120, 120}},
        {"weak", {{3, ACT_ATTACK_W}}, {240, 120}},
        {"both at once", {{3, ACT_DUMMY}}, {240}},
        {"strong, weak two frames later", {{3, ACT_ATTACK_S}, {5, ACT_ATTACK_W}}, {240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fight();
        EXPECT_EQ(drills(c.presses), c.powers);
        TearDown();
        SetUp();
    }
}

// In AUTO control the aim turns toward the opponent, but never more than 400
// from his facing, and stays where it was from the first thrust on.
TEST_F(AquaGimlet, TheAutoAimStaysWithinFourHundredOfHisFacing) {
    fight(3000.0f);
    pl1data.ctrlMode = 1;
    autoRotateFlag = 0;  // he keeps the facing the test gives him
    pl1data.rotY = 0;    // along -x
    pl2data.posX = 1500.0f;
    pl2data.posY = 1900.0f;  // off to his side
    pl1data.request = FENRO_AQUA_GIMLET;
    frame();
    pl1data.request = ACT_NEUTRAL;
    FA_DATA* mother = slotOf(MV_AQUA_GIMLET_MOTHER);
    ASSERT_NE(mother, nullptr);
    ASSERT_LT(until([] { return slotOf(MV_AQUA_GIMLET_CHILD) != nullptr; }, 120), 120);
    const int turn = ((int(mother->rotY) - int(pl1data.rotY) + 2048) & 0xfff) - 2048;
    EXPECT_EQ(std::abs(turn), 400) << "held at the limit";
    EXPECT_EQ(slotOf(MV_AQUA_GIMLET_CHILD)->rotY, mother->rotY) << "the drill takes the aim";
    const uint16_t aim = mother->rotY;
    pl2data.posY = -1900.0f;
    frames(3);
    EXPECT_EQ(mother->rotY, aim) << "fixed from the first thrust";
}

// Hit while charging: the swirl winds down at once (no counters), and a drill
// still growing shrinks by a quarter of the size it had reached.
TEST_F(AquaGimlet, AHitWhileChargingWindsDownAtOnceAndTheDrillShrinksToThreeQuarters) {
    start(FT_FENRO, FT_RAVO, 6000.0f);
    FA_DATA* mother = launch(0, FENRO_AQUA_GIMLET, MV_AQUA_GIMLET_MOTHER, DAM_BLOW4, 240);
    ASSERT_NE(mother, nullptr);
    frames(5);
    ASSERT_NE(mother->status, 0u);
    EXPECT_EQ(sprites(fenroEffectInfo[3]).size() + sprites(fenroEffectInfo[0]).size(), 16u) << "the swirl";
    mother->cue = GIMLET_CUE_STAB1;
    frames(3);
    const FA_REF child(slotOf(MV_AQUA_GIMLET_CHILD));
    ASSERT_NE(child.get(), nullptr);
    EM_ITEM* drill = drillItem();
    ASSERT_NE(drill, nullptr);
    pl1data.status |= PL_ST_BEING_HIT;
    frame();
    EXPECT_EQ(mother->priv[0], GIMLET_WINDING_DOWN) << "winding down";
    EXPECT_EQ(mother->priv[1], 0);
    EXPECT_EQ(child->priv[0], 1) << "shrinking";
    const float reached = drill->scale[0];  // its last growth came before the hit was read
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 2.5f) << "not fully grown";
    EXPECT_LT(until([&] { return child->priv[0] != 1; }, 20), 20);
    EXPECT_NEAR(drill->scale[0], 0.75f * reached, 0.01f * reached) << "its last size, the item freed since";
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_LT(until([&] { return mother->status == 0 && !child.get(); }, 120), 120) << "both end";
}

// The hit line from the tip towards the hand: one circle under 390, two up to
// 779, three from 780 on (at most three), 390 apart; none without a threat.
TEST_F(AquaGimlet, ADrillsHitLineHasOneTwoOrThreeCirclesByItsLength) {
    start(FT_FENRO, FT_RAVO, 6000.0f);
    FA_DATA* fa = searchFA(fa1data);
    ASSERT_NE(fa, nullptr);
    fa->status = FA_ST_USED;
    fa->owner = &pl1data;
    fa->targetType = launchTargetType(0);
    fa->attackMask = launchAttackMask(0);
    fa->ownerTag = PROC_P1_SHOT;
    struct Case {
        float length;
        int threat;
        int circles;
    };
    const Case cases[] = {{100, 1, 1}, {389, 1, 1}, {390, 1, 2}, {735, 1, 2}, {779, 1, 2},
                          {780, 1, 3}, {2205, 1, 3}, {735, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const float hand[3] = {0.0f, 0.0f, 0.0f};
        fa->posX = -c.length;
        fa->posY = 0.0f;
        fa->threat = uint16_t(c.threat);
        hitBuffClear();
        gimletAttack(fa, hand, 130.0f, 130.0f);
        const mbench::Circles got = watch(fa);
        EXPECT_EQ(got.attackCircles, c.circles);
        EXPECT_EQ(got.targetCircles, c.circles);
        if (c.circles) {
            EXPECT_FLOAT_EQ(got.attackR, 130.0f);
        }
    }
    hitBuffClear();
    fa->status = 0;
}

// Another special strikes the drill's target: the drill stops hitting, but
// stays out and shrinks on its own schedule.
TEST_F(AquaGimlet, ADrillWhoseTargetIsStruckStopsHittingButShrinksOnTime) {
    start(FT_FENRO, FT_RAVO, 6000.0f);
    pl1data.rotY = 0;  // along -x
    FA_DATA* mother = launch(0, FENRO_AQUA_GIMLET, MV_AQUA_GIMLET_MOTHER, DAM_BLOW4, 240);
    ASSERT_NE(mother, nullptr);
    frames(5);
    mother->cue = GIMLET_CUE_STAB1;
    frame();
    FA_DATA* child = slotOf(MV_AQUA_GIMLET_CHILD);
    ASSERT_NE(child, nullptr);
    watched = child;
    frames(4);
    EXPECT_GT(seen.attacks, 0) << "its hit line";
    startDecoy(1, FA_CLS_SPECIAL, child->posX, child->posY, true);
    const int stopped = until([&] { return seen.attacks == 0; }, 6);
    stopDecoy();
    ASSERT_LT(stopped, 6);
    int shrinkAt = -1;
    for (int f = 0; f < 30 && shrinkAt < 0; ++f) {
        frame();
        EXPECT_EQ(seen.attacks, 0) << "no more circles";
        if (child->priv[0] == 1) shrinkAt = f;
    }
    EXPECT_GE(shrinkAt, 0) << "it shrinks";
    EXPECT_LT(until([&] { return child->status == 0; }, 60), 60);
}

TEST(AquaGimletDepth, TheSwirlShrinksWithNearnessDownToSevenTenths) {
    EXPECT_FLOAT_EQ(setReduceRate(-1.0f), 1.0f) << "not projected";
    EXPECT_FLOAT_EQ(setReduceRate(0.0085f), 1.0f);
    EXPECT_NEAR(setReduceRate(0.0095f), 0.88f, 1e-4f);
    EXPECT_FLOAT_EQ(setReduceRate(0.012f), 0.7f) << "the floor";
    EXPECT_FLOAT_EQ(setReduceRate(1.0f), 0.7f);
}

}  // namespace
}  // namespace fenro_gimlet_test
