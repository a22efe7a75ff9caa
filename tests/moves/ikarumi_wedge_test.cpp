// Ikarumi's dark wedges on the move bench, cued by hand as action 61 cues
// them: the swing to 120 degrees off his facing, the launch sound only from the
// second wedge, a flight that strikes once and flattens its sprite with its
// wake, a held wedge flattened when he leaves the action, and the wake's
// corners as a table.
#include <cmath>

#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/ikarumiActions.h"

namespace ikarumi_wedge_test {

namespace {

using mbench::MoveBench;

constexpr int kLaunch = 37;  // his own bank

class Wedge : public MoveBench {
protected:
    // Ikarumi (player 1, facing Ravo at -x) in action 61 with `n` wedges.
    void call(int n, float d = 3000.0f) {
        start(FT_IKARUMI, FT_RAVO, d);
        pl1data.rotY = 0;
        for (int i = 0; i < n; ++i) {
            wedge[i] = launch(0, IKARUMI_DARK_WEDGE, MV_DARK_WEDGE, DAM_BLOW4, 210);
            ASSERT_NE(wedge[i], nullptr);
            wedge[i]->priv[0] = i;
        }
    }
    // The wedge's bearing from Ikarumi in degrees, in (-180, 180].
    static float bearing(const FA_DATA* fa) {
        return std::atan2(fa->posY - pl1data.posY, fa->posX - pl1data.posX) * 57.29578f;
    }
    FA_DATA* wedge[2] = {};
};

// Alone, the first wedge swings to -120 degrees off his facing (180 - 120 = 60
// degrees in the world) 750 out; its flight plays no launch sound.
TEST_F(Wedge, OneWedgeSwingsToMinusOneTwentyAndFliesSilently) {
    call(1);
    frames(45);
    EXPECT_NEAR(bearing(wedge[0]), 60.0f, 1.5f);
    EXPECT_NEAR(std::hypot(wedge[0]->posX - pl1data.posX, wedge[0]->posY - pl1data.posY), 750.0f, 20.0f);
    EXPECT_EQ(sprites(ikarumiEffectInfo[5]).empty(), false) << "the wedge and its after-images";
    wedge[0]->priv[1] = 1;
    frame();
    EXPECT_EQ(sprites(ikarumiEffectInfo[19]).size(), 2u) << "two bursts at the aim";
    cues.clear();
    wedge[0]->cue = 1;
    frames(2);
    EXPECT_EQ(wedge[0]->threat, FA_THREAT_SHOT);
    EXPECT_NEAR(std::hypot(wedge[0]->velX, wedge[0]->velY), 150.0f, 0.01f);
    EXPECT_EQ(cueCount(FT_IKARUMI, kLaunch), 0);
}

// Two wedges swing one each way; the pair makes one launch sound.
TEST_F(Wedge, TwoWedgesSwingApartAndSoundOnce) {
    call(2);
    frames(45);
    EXPECT_NEAR(bearing(wedge[0]), 60.0f, 1.5f);
    EXPECT_NEAR(bearing(wedge[1]), -60.0f, 1.5f);
    cues.clear();
    for (FA_DATA* w : wedge) w->priv[1] = 1;
    frame();
    for (FA_DATA* w : wedge) w->cue = 1;
    frames(2);
    EXPECT_EQ(cueCount(FT_IKARUMI, kLaunch), 1);
}

// A flying wedge strikes Ravo once and ends; its sprite drifts on, flattens
// and takes the tail marker with it.
TEST_F(Wedge, AFlyingWedgeStrikesOnceThenFlattensAway) {
    call(1, 1600.0f);
    frames(30);
    wedge[0]->priv[1] = 1;
    frame();
    wedge[0]->cue = 1;
    int hits = 0, n = 0;
    for (; n < 60 && wedge[0]->status; ++n) {
        frame();
        if (pl2data.status & PL_ST_HIT) ++hits;
    }
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(wedge[0]->status, 0u);
    EXPECT_LT(until([&] { return sprites(ikarumiEffectInfo[5]).empty(); }, 30), 30)
        << "the sprite, its after-images and the tail marker are gone";
}

// Leaving action 61 before the launch leaves a held wedge beside him; a hit on
// him then flattens it where it stands.
TEST_F(Wedge, LeftBeforeTheLaunchAHeldWedgeWaitsUntilAHitFlattensIt) {
    call(1);
    frames(20);
    mbench::bodyStands[0] = ACT_NEUTRAL;
    frames(30);
    ASSERT_NE(wedge[0]->status, 0u) << "still held";
    pl1data.status |= PL_ST_BEING_HIT;
    EXPECT_LT(until([&] { return wedge[0]->status == 0; }, 5), 5);
    pl1data.status &= ~PL_ST_BEING_HIT;
    EXPECT_LT(until([&] { return sprites(ikarumiEffectInfo[5]).empty(); }, 30), 30);
}

// The wake: 2 x 13 x s wide at the wedge, (1 + L / 2500) times that at the far
// end, the far end pulled in to 5000 from the wedge.
struct WakeCase {
    float length, scaleY;
    float farDistance, farWidth, nearWidth;
};

class Wake : public ::testing::TestWithParam<WakeCase> {};

TEST_P(Wake, Corners) {
    const WakeCase c = GetParam();
    const float head[2] = {c.length, 0.0f}, tail[2] = {0.0f, 0.0f};
    float v[4][2];
    ASSERT_TRUE(darkWedgeWake(head, tail, c.scaleY, v));
    EXPECT_NEAR(head[0] - v[0][0], c.farDistance, 0.01f);
    EXPECT_NEAR(head[0] - v[1][0], c.farDistance, 0.01f);
    EXPECT_NEAR(std::fabs(v[0][1] - v[1][1]), c.farWidth, 0.01f);
    EXPECT_NEAR(std::fabs(v[2][1] - v[3][1]), c.nearWidth, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(ByLength, Wake,
                         ::testing::Values(WakeCase{1000.0f, 3.2f, 1000.0f, 83.2f * 1.4f, 83.2f},
                                           WakeCase{5000.0f, 2.4f, 5000.0f, 62.4f * 3.0f, 62.4f},
                                           WakeCase{7500.0f, 2.4f, 5000.0f, 62.4f * 4.0f, 62.4f}));

TEST(WakeAt, NothingWhereTheWedgeStillStandsOnItsLaunchPoint) {
    const float p[2] = {10.0f, 20.0f};
    float v[4][2];
    EXPECT_FALSE(darkWedgeWake(p, p, 3.2f, v));
}

}  // namespace
}  // namespace ikarumi_wedge_test
