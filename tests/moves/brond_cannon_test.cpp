// Brond's plasma cannon on the move bench, cued by hand as his action cues it:
// the charge ahead of him, its streaks drawn distance first and falling 50 a
// frame from the frame they are made, the release at scale 4.48, the shot's 24
// moving frames and 1500 units whatever his facing, the catch held at most 90
// frames, and a hit on him ending the charge but not the shot.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/brondActions.h"

namespace brond_cannon_test {
namespace {

using mbench::MoveBench;

class BrondCannon : public MoveBench {
protected:
    FA_DATA* cannon() { return launch(0, BROND_PLASMA_CANNON, MV_PLASMA_CANNON, DAM_CANNON, 0); }
    static EFF_WORK* ball() {
        auto b = sprites(brondEffectInfo[8]);
        return b.empty() ? nullptr : b[0];
    }
};

TEST_F(BrondCannon, TheBallChargesAheadThenFliesFifteenHundredUnitsInTwentyFourFrames) {
    autoRotateFlag = 0;
    start(FT_BROND, FT_RAVO, 6000.0f);
    pl1data.rotY = 1024;  // along +y, clear of Ravo
    FA_DATA* fa = cannon();
    ASSERT_NE(fa, nullptr);
    frames(5);
    EXPECT_EQ(plasmaCannonWork[0].plasmaCannonFlag, 1);
    EXPECT_NEAR(fa->posX, pl1data.posX, 0.5f);
    EXPECT_NEAR(fa->posY, pl1data.posY + 300.0f, 0.5f) << "300 ahead of him";
    EXPECT_EQ(fa->threat, FA_THREAT_NONE);
    EXPECT_FALSE(spritesWith(brondFx::gatherEffFunc).empty()) << "streaks fall in on the ball";
    frames(20);
    ASSERT_NE(ball(), nullptr);
    EXPECT_GT(ball()->scaleX, 4.48f) << "a long charge outgrows the shot's size";
    const float x0 = fa->posX, y0 = fa->posY;
    fa->cue = 1;
    frame();
    EXPECT_FLOAT_EQ(ball()->scaleX, 4.48f);
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
    int moving = 1;
    while (fa->threat == FA_THREAT_SHOT && moving < 60) {
        frame();
        ++moving;
    }
    EXPECT_EQ(moving, 24) << "24 moving frames, the last of them stopping it";
    EXPECT_NEAR(std::hypot(fa->posX - x0, fa->posY - y0), 1500.0f, 0.5f);
    EXPECT_LT(until([&] { return plasmaCannonWork[0].plasmaCannonFlag == 0; }, 30), 30) << "shrinks away";
    EXPECT_EQ(ball(), nullptr);
    frame();
    EXPECT_EQ(fa->status, 0u);
}

// Each charging frame makes two streaks, each drawing its distance 250 +
// (rand & 255) and then its angle (rand mod 36) x 10; the drawing pass of that
// frame brings it 50 in, the next one 50 more.
TEST_F(BrondCannon, AStreakDrawsItsDistanceThenItsAngleAndFallsFiftyAFrame) {
    autoRotateFlag = 0;
    start(FT_BROND, FT_RAVO, 6000.0f, true, true);  // both bodies: no draw but the cannon's
    pl1data.rotY = 1024;
    FA_DATA* fa = cannon();
    ASSERT_NE(fa, nullptr);
    frames(5);
    ASSERT_EQ(plasmaCannonWork[0].plasmaCannonFlag, 1) << "charging";
    const std::vector<EFF_WORK*> before = spritesWith(brondFx::gatherEffFunc);
    constexpr uint32_t kSeed = 77;
    ksSrand(kSeed);
    int r[4];
    for (int& v : r) v = ksRand();
    ksSrand(kSeed);
    struct Made {
        EFF_WORK* e;
        uint32_t serial;
        float distance, angle;
    };
    std::vector<Made> made;
    beforeDrawing = [&] {
        for (EFF_WORK* e : spritesWith(brondFx::gatherEffFunc))
            if (std::find(before.begin(), before.end(), e) == before.end())
                made.push_back({e, e->serial, effWorkF(e, 2), effWorkF(e, 3)});
    };
    frame();
    beforeDrawing = nullptr;
    ASSERT_EQ(made.size(), 2u);
    // The lists hold them in no order of making: each streak's (distance,
    // angle), and its distance on each frame, sorted.
    std::vector<std::pair<float, float>> drawn, expected;
    for (int k = 0; k < 2; ++k) {
        drawn.emplace_back(made[k].distance, made[k].angle);
        expected.emplace_back(float(250 + (r[2 * k] & 255)), float((r[2 * k + 1] % 36) * 10));
    }
    std::sort(drawn.begin(), drawn.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected) << "each streak's distance drawn first, then its angle";
    for (float fall : {50.0f, 100.0f}) {
        SCOPED_TRACE(fall);
        std::vector<float> now, want;
        for (int k = 0; k < 2; ++k) {
            ASSERT_EQ(made[k].e->serial, made[k].serial);
            now.push_back(effWorkF(made[k].e, 2));
            want.push_back(expected[k].first - fall);
        }
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, want) << "50 nearer on each of its first two frames";
        frame();
    }
}

// The stop test rests on the moving component when one component is 0.
TEST_F(BrondCannon, TheShotStopsAfter1500UnitsAlongEveryAxis) {
    autoRotateFlag = 0;
    start(FT_BROND, FT_RAVO, 6000.0f);
    pl2data.posY = 3000.0f;  // out of every line below
    for (uint16_t facing : {uint16_t(0), uint16_t(1024), uint16_t(2048), uint16_t(3072), uint16_t(512)}) {
        SCOPED_TRACE(facing);
        pl1data.posX = pl1data.posY = 0.0f;
        pl1data.rotY = facing;
        FA_DATA* fa = cannon();
        ASSERT_NE(fa, nullptr);
        frames(5);
        const float x0 = fa->posX, y0 = fa->posY;
        fa->cue = 1;
        frame();
        ASSERT_EQ(fa->radius, 250.0f);
        EXPECT_LT(until([&] { return fa->radius < 0.0f; }, 60), 60);
        EXPECT_NEAR(std::hypot(fa->posX - x0, fa->posY - y0), 1500.0f, 0.5f);
        until([&] { return fa->status == 0; }, 60);
        EXPECT_EQ(fa->status, 0u);
        EXPECT_EQ(plasmaCannonWork[0].plasmaCannonFlag, 0);
    }
}

TEST_F(BrondCannon, ACaughtFighterIsHeldAtMostNinetyFrames) {
    start(FT_BROND, FT_RAVO, 1400.0f);
    FA_DATA* fa = cannon();
    ASSERT_NE(fa, nullptr);
    frames(5);
    fa->cue = 1;
    ASSERT_LT(until([&] { return fa->priv[0] == 1; }, 40), 40) << "Ravo caught";
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
    ASSERT_FALSE(spritesWith(brondFx::hitEffFunc).empty()) << "the flash over the ball";
    int held = 0;
    while (fa->priv[0] == 1 && held < 200) {
        frame();
        ++held;
        if (fa->priv[0] == 1) {
            EXPECT_EQ(seen.attacks, 0) << "no further hits while holding";
            EXPECT_LT(std::hypot(fa->posX - pl2data.posX, fa->posY - pl2data.posY), 400.0f) << "it follows him";
        }
    }
    EXPECT_LE(held, 90);
    EXPECT_LT(until([&] { return fa->status == 0; }, 40), 40);
    EXPECT_EQ(plasmaCannonWork[0].plasmaCannonFlag, 0);
    EXPECT_TRUE(spritesWith(brondFx::hitEffFunc).empty()) << "the flash goes with the ball";
}

// A hit on him while it charges ends it where it is, unreleased, and its flag
// with it; once released the shot no longer reads him and flies its 1500.
TEST_F(BrondCannon, AHitOnHimEndsTheChargeButNotTheShot) {
    const struct {
        const char* when;
        bool released;
    } cases[] = {{"charging", false}, {"released", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        TearDown();
        SetUp();
        autoRotateFlag = 0;
        start(FT_BROND, FT_RAVO, 6000.0f);
        pl1data.rotY = 1024;  // along +y, clear of Ravo
        FA_DATA* fa = cannon();
        ASSERT_NE(fa, nullptr);
        frames(8);
        ASSERT_EQ(plasmaCannonWork[0].plasmaCannonFlag, 1);
        const float x0 = fa->posX, y0 = fa->posY;
        if (c.released) {
            fa->cue = 1;
            frame();
            ASSERT_EQ(fa->threat, FA_THREAT_SHOT);
        }
        watched = fa;
        pl1data.status |= PL_ST_BEING_HIT;
        int attacks = 0, n = 0;
        for (; fa->status != 0 && n < 80; ++n) {
            frame();
            attacks += seen.attacks;
        }
        pl1data.status &= ~PL_ST_BEING_HIT;
        EXPECT_LT(n, 80) << "it ends";
        EXPECT_EQ(plasmaCannonWork[0].plasmaCannonFlag, 0);
        EXPECT_EQ(ball(), nullptr);
        if (c.released) {
            EXPECT_NEAR(std::hypot(fa->posX - x0, fa->posY - y0), 1500.0f, 0.5f) << "the whole flight";
            EXPECT_GT(attacks, 20);
        } else {
            EXPECT_EQ(fa->cue, 0) << "never released";
            EXPECT_EQ(attacks, 0);
            EXPECT_NEAR(fa->posY, y0, 0.5f) << "it ends where it charged";
        }
    }
}

}  // namespace
}  // namespace brond_cannon_test
