// Brond's cracker on the move bench, cued by hand as his action cues it: the
// bomb's drift toward -y and its burst after 37 counted frames, its bounces off
// the walls, a guarded hit's flash without paint or fragments, the fragments'
// shots-only masks until they explode, one flash when both players' bombs meet,
// and a fragment's delay that ends after an odd count of slowed frames.
#include <algorithm>
#include <cmath>

#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"
#include "state/actions/brondActions.h"

namespace brond_cracker_test {
namespace {

using mbench::MoveBench;

constexpr uint32_t kSlideMask = 0xa8028;    // player 1's fragments while they slide
constexpr uint32_t kSpecialMask = 0xa222a;  // and when they explode

class BrondCracker : public MoveBench {
protected:
    // A bomb in the hand of `side` (as his action starts it), shown and thrown.
    FA_DATA* thrown(int side = 0) {
        FA_DATA* fa = launch(side, BROND_CRACKER, MV_CRACKER_PARENT, DAM_BLOW4, 260);
        if (!fa) return nullptr;
        fa->cue = CRACKER_CUE_HIDDEN;
        fa->priv[0] = DAM_BLOW4;
        fa->priv[1] = 180;
        frames(5);
        fa->cue = CRACKER_CUE_SHOWN;
        frame();
        fa->cue = CRACKER_CUE_THROWN;
        return fa;
    }
    static int flashes() { return int(spritesWith(brondFx::bombEffFunc).size()); }
};

TEST_F(BrondCracker, TheBombDriftsTowardMinusYAndBurstsAfter37CountedFrames) {
    autoRotateFlag = 0;
    start(FT_BROND, FT_RAVO, 6000.0f);
    pl2data.posY = 3000.0f;  // out of its way
    pl1data.posX = 1800.0f;
    pl1data.rotY = 0;  // along -x
    FA_DATA* fa = thrown();
    ASSERT_NE(fa, nullptr);
    frame();
    EXPECT_EQ(fa->threat, FA_THREAT_SHOT);
    const float y0 = fa->posY;
    int flight = 1;
    while (fa->cue == CRACKER_CUE_THROWN && flight < 60) {
        frame();
        ++flight;
    }
    EXPECT_EQ(flight, 38) << "37 counted frames of flight, the burst in the next";
    EXPECT_NEAR(fa->posY, y0 - 10.0f * 36, 0.5f) << "10 a counted frame toward -y";
    EXPECT_EQ(fa->cue, CRACKER_CUE_BURST);
    frames(3);
    EXPECT_EQ(countSlots(MV_CRACKER_CHILD), 7) << "the follower and six fragments";
    for (int n = 0; FA_DATA* c = slotOf(MV_CRACKER_CHILD, 0, n); ++n)
        EXPECT_EQ(c->attackMask, kSlideMask) << "shots only while sliding";
    bool special = false;
    EXPECT_LT(until([&] {
                  for (int n = 0; FA_DATA* c = slotOf(MV_CRACKER_CHILD, 0, n); ++n)
                      special = special || c->attackMask == kSpecialMask;
                  return countSlots(MV_CRACKER_CHILD) == 0;
              }, 200),
              200);
    EXPECT_TRUE(special) << "the explosions strike with the special masks";
}

// A bomb thrown over a wall is set onto it with its heading mirrored.
TEST_F(BrondCracker, TheBombBouncesOffTheWalls) {
    struct Case {
        float x, y;
        uint16_t heading, after;
    };
    const Case cases[] = {
        {0.0f, 1700.0f, 1024 + 200, (4096 - (1024 + 200)) & 0xfff},   // the +y wall
        {1700.0f, 0.0f, 2048 + 100, (2048 - (2048 + 100)) & 0xfff},   // the +x wall
        {-1700.0f, 0.0f, 100, 2048 - 100},                            // the -x wall
    };
    autoRotateFlag = 0;
    start(FT_BROND, FT_RAVO, 6000.0f);
    pl2data.posX = -3000.0f;
    pl2data.posY = -3000.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        pl1data.posX = c.x;
        pl1data.posY = c.y;
        pl1data.rotY = c.heading;
        FA_DATA* fa = thrown();
        ASSERT_NE(fa, nullptr);
        frame();
        ASSERT_EQ(fa->rotY, c.heading);
        const int n = until([&] { return fa->rotY != c.heading || fa->cue != CRACKER_CUE_THROWN; }, 30);
        EXPECT_LT(n, 30);
        EXPECT_EQ(fa->rotY, c.after);
        EXPECT_LE(std::fabs(fa->posX), 2000.0f);
        EXPECT_LE(std::fabs(fa->posY), 2000.0f);
        fa->cue = CRACKER_CUE_ENDED;  // the rest is another test's
        until([&] { return countSlots(MV_CRACKER_PARENT) + countSlots(MV_CRACKER_CHILD) == 0; }, 200);
    }
}

TEST_F(BrondCracker, AGuardedHitFlashesWithoutPaintOrFragments) {
    start(FT_BROND, FT_RAVO, 1200.0f);
    pl2data.padLevel = PAD_GUARD;
    pl2data.request = ACT_GUARD;
    frames(3);
    FA_DATA* fa = thrown();
    ASSERT_NE(fa, nullptr);
    cues.clear();
    int flash = 0;
    ASSERT_LT(until([&] {
                  flash = std::max(flash, flashes());
                  return fa->cue == CRACKER_CUE_ENDED;
              }, 30),
              30);
    EXPECT_FALSE(pl2data.status & PL_ST_BEING_HIT) << "guarded";
    EXPECT_GE(flash, 1);
    EXPECT_EQ(cueCount(-1, 36), 1);
    EXPECT_TRUE(sprites(brondEffectInfo[3]).empty()) << "no paint";
    EXPECT_LT(until([] { return countSlots(MV_CRACKER_CHILD) == 0; }, 5), 5) << "the follower goes with the bomb";
    frames(10);
    EXPECT_EQ(countSlots(MV_CRACKER_CHILD), 0) << "no fragments";
    pl2data.padLevel = 0;
}

TEST_F(BrondCracker, BothPlayersBombsMeetingShowOneFlash) {
    autoRotateFlag = 0;
    start(FT_BROND, FT_BROND, 3000.0f, true, true);
    pl1data.posY = pl2data.posY = 1500.0f;  // their bombs meet far from both
    pl1data.posX = 1000.0f;
    pl2data.posX = -1000.0f;
    pl1data.rotY = 0;
    pl2data.rotY = 2048;
    FA_DATA* a = launch(0, BROND_CRACKER, MV_CRACKER_PARENT, DAM_BLOW4, 260);
    FA_DATA* b = launch(1, BROND_CRACKER, MV_CRACKER_PARENT, DAM_BLOW4, 260);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (FA_DATA* fa : {a, b}) {
        fa->cue = CRACKER_CUE_HIDDEN;
        fa->priv[0] = DAM_BLOW4;
        fa->priv[1] = 180;
    }
    frames(5);
    a->cue = b->cue = CRACKER_CUE_SHOWN;
    frame();
    a->cue = b->cue = CRACKER_CUE_THROWN;
    cues.clear();
    int flash = 0;
    until([&] {
        flash = std::max(flash, flashes());
        return a->cue == CRACKER_CUE_ENDED && b->cue == CRACKER_CUE_ENDED;
    }, 30);
    ASSERT_EQ(a->cue, CRACKER_CUE_ENDED);
    ASSERT_EQ(b->cue, CRACKER_CUE_ENDED);
    EXPECT_EQ(flash, 1) << "player 1's only";
    EXPECT_EQ(cueCount(-1, 36), 2) << "both sound";
}

// The delay counts 2 a frame, 1 on a slowed one: after one slowed frame it
// steps past 0, and must end all the same.
TEST_F(BrondCracker, AFragmentsDelayEndsAfterAnOddCountOfSlowedFrames) {
    autoRotateFlag = 0;
    start(FT_BROND, FT_RAVO, 6000.0f);
    pl2data.posY = 3000.0f;
    pl1data.posX = 1800.0f;
    pl1data.rotY = 0;
    FA_DATA* fa = thrown();
    ASSERT_NE(fa, nullptr);
    ASSERT_LT(until([&] { return fa->cue == CRACKER_CUE_BURST; }, 60), 60);
    frame();
    slowMotion(true);
    frames(2);  // one frame with timeSlow 1
    slowMotion(false);
    ASSERT_EQ(countSlots(MV_CRACKER_CHILD), 7);
    EXPECT_LT(until([] { return countSlots(MV_CRACKER_CHILD) == 0; }, 200), 200);
}

}  // namespace
}  // namespace brond_cracker_test
