// Zhal's warp streak: the vanish streak widens to seven and narrows away in 14
// frames, the appear streak flattens in 10; each follows Zhal or stays at a
// fixed point, goes at once when he is hit, and runs through stopped time.
#include <vector>

#include "dash_fixture.h"
#include "fighters/zhal/zhalScript.h"

namespace zhal_warp_test {

namespace {

class Warp : public dashtest::Program {
protected:
    void SetUp() override {
        Program::SetUp();
        owner(FT_ZHAL, ACT_THROW0);
        pl1data.posX = 100.0f;
        pl1data.posY = 50.0f;
    }
    // The streak's callback once a frame (as the drawing pass calls it) until it
    // removes itself; its scales and x after each call.
    struct Trace {
        std::vector<float> sx, sy, x;
    };
    static Trace run(EFF_WORK* e, int limit = 40) {
        Trace t;
        for (int i = 0; i < limit && (e->flags & EFF_IN_USE); ++i) {
            e->func(e);
            t.sx.push_back(e->scaleX);
            t.sy.push_back(e->scaleY);
            t.x.push_back(e->pos[0]);
            pl1data.posX += 10.0f;  // Zhal moves on
        }
        return t;
    }
};

TEST_F(Warp, TheVanishStreakWidensToSevenAndNarrowsAwayInFourteenFrames) {
    EFF_WORK* e = zhalWarpEffect(&pl1data, 0, nullptr, nullptr, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->flags & 0xb80u, 0xb80u) << "animating through stopped and slowed time";
    EXPECT_EQ(e->offsetX, -2.0f);
    const Trace t = run(e);
    EXPECT_EQ(t.sx, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(t.sy.back(), 14.0f);
    EXPECT_FALSE(e->flags & EFF_IN_USE);
    // It follows Zhal while it widens (he moves 10 a frame), then stays.
    EXPECT_EQ(t.x[0], 100.0f);
    EXPECT_EQ(t.x[6], 160.0f);
    EXPECT_EQ(t.x[7], 160.0f);
    EXPECT_EQ(t.x[13], 160.0f);
}

TEST_F(Warp, TheAppearStreakFollowsForFourFramesAndFlattensInTen) {
    EFF_WORK* e = zhalWarpEffect(&pl1data, 1, nullptr, nullptr, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->scaleY, 9.6f);
    const Trace t = run(e);
    ASSERT_EQ(t.sx.size(), 10u);
    EXPECT_EQ(t.sx.back(), 20.0f);
    EXPECT_EQ(t.x[3], 130.0f);
    EXPECT_EQ(t.x[4], 130.0f) << "it stays once flatter than a full unit";
    EXPECT_EQ(t.x[9], 130.0f);
}

TEST_F(Warp, AFixedPointHoldsTheStreakAndAHitOnZhalRemovesIt) {
    const float x = -400.0f, y = 20.0f, z = 5.0f;
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        EFF_WORK* e = zhalWarpEffect(&pl1data, mode, &x, &y, &z);
        ASSERT_NE(e, nullptr);
        const Trace t = run(e, 3);
        for (float at : t.x) EXPECT_EQ(at, -400.0f);
        EXPECT_EQ(e->pos[1], 20.0f);
        EXPECT_EQ(e->pos[2], 5.0f);
        pl1data.status |= PL_ST_BEING_HIT;
        e->func(e);
        EXPECT_FALSE(e->flags & EFF_IN_USE) << "gone at once";
        pl1data.status &= ~PL_ST_BEING_HIT;
    }
}

TEST_F(Warp, PlayerTwosStreakFollowsPlayerTwo) {
    pl2data.fighter = FT_ZHAL;
    pl2data.posX = -700.0f;
    EFF_WORK* e = zhalWarpEffect(&pl2data, 1, nullptr, nullptr, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->slot, 1);
    e->func(e);
    EXPECT_EQ(e->pos[0], -700.0f) << "it follows player 2";
}

}  // namespace

}  // namespace zhal_warp_test
