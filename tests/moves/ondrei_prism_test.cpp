// Ondrei's prisms on the move bench: the prism reflecter and the reflecter dash
// from the glow to the break, their life in counted fight frames, a reservation
// that keeps a prism alive, the re-fire of a struck prism (one ray in mode 2,
// or the dash's fan of nine), the cast lost before a prism settles, the strike
// with no ray recorded, the dash's sparkles and the model in views 5 and 6.
#include <cmath>

#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/moveRows.h"
#include "stage/camera.h"
#include "state/actions/ondreiActions.h"
#include "state/world.h"

namespace ondrei_prism_test {
namespace {

using mbench::MoveBench;

constexpr int kGuard = 4;  // the waiting guard's counted frames

class Prism : public MoveBench {
protected:
    void TearDown() override {
        viewNumber = 0;
        MoveBench::TearDown();
    }
    // A prism of Ondrei's (row 31 or 32) launched from his action, and brought
    // to the cue `upTo` (1 sliding, 2 settled) after `slide` frames of sliding.
    FA_DATA* prism(int row, int upTo = 2, int slide = 10) {
        start(FT_ONDREI, FT_RAVO);
        const uint16_t action = row == MV_PRISM_REFLECTER ? ONDREI_PRISM_REFLECTER : ONDREI_REFLECTER_DASH;
        FA_DATA* fa = launch(0, action, row, 0, 0);
        if (!fa) return nullptr;
        frames(kGuard + 3);
        if (upTo >= 1) {
            fa->cue = 1;
            frames(slide);
        }
        if (upTo >= 2) {
            fa->cue = 2;
            frame();
        }
        return fa;
    }
    // A seeker ray of his that has struck the prism: a live slot recorded for it.
    static FA_DATA* strikingRay(FA_DATA* prism) {
        FA_DATA* r = searchFA(fa1data);
        if (!r) return nullptr;
        r->status = FA_ST_USED;
        ++r->serial;
        r->move = MV_SEEKER_RAY;
        r->cue = 3;
        r->owner = &pl1data;
        r->atkKind = 12;
        r->power = 180;
        r->targetType = launchTargetType(0);
        r->attackMask = launchAttackMask(0);
        prism->priv[2] |= 1;
        seekerRayWork[0].ray[prism - fa1data] = r;
        return r;
    }
    static int newRays(const FA_DATA* except) {
        int n = 0;
        for (const FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_SEEKER_RAY && &fa != except) ++n;
        return n;
    }
};

// Settled, a prism is free for rays and counted; its life (900 for the dash)
// runs only on fight frames; a ray that holds it keeps it past its life, and
// once that ray has gone it breaks (the break flash) and fades in 16 frames.
// About 1100 bench frames: the dash's life is the shorter of the two.
TEST_F(Prism, ItsLifeCountsFightFramesAndAReservationKeepsItAlive) {
    FA_DATA* fa = prism(MV_REFLECTER_DASH);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(fa->cue, 2);
    EXPECT_LT(fa->posX, pl1data.posX - 300.0f) << "slid out toward Ravo";
    EXPECT_EQ(reflecterDashWork[0].reflecterDashFlag, 1);
    EXPECT_FALSE(fa->priv[2] & 1) << "free for rays";
    playFlag = 2;  // 100 frames outside the fight do not count
    frames(100);
    playFlag = 1;
    frames(890);
    EXPECT_EQ(fa->cue, 2);
    FA_DATA* ray = strikingRay(fa);
    ASSERT_NE(ray, nullptr);
    frames(50);
    EXPECT_EQ(fa->cue, 2) << "reserved: no expiry";
    ray->status = 0;
    frame();
    EXPECT_EQ(fa->cue, 3) << "a ray that has gone reads as released: its life over, it breaks";
    frame();
    EXPECT_EQ(fa->cue, 4);
    EXPECT_FALSE(sprites(ondreiEffectInfo[2]).empty()) << "the break flash";
    EXPECT_EQ(until([&] { return fa->status == 0; }, 40), 16) << "the dash fades from the frame after its break";
    EXPECT_EQ(reflecterDashWork[0].reflecterDashFlag, 0);
}

// Struck, the reflecter fires one ray 10 counted frames later (steered in mode
// 2, with the striking ray's values) and breaks in the same frame.
TEST_F(Prism, AStruckReflecterFiresOneRayTenFramesLaterAndBreaks) {
    FA_DATA* fa = prism(MV_PRISM_REFLECTER);
    ASSERT_NE(fa, nullptr);
    EXPECT_EQ(prismReflecterWork[0].prismNum, 1);
    FA_DATA* ray = strikingRay(fa);
    ASSERT_NE(ray, nullptr);
    fa->cue = 5;
    frame();
    EXPECT_EQ(fa->cue, 6);
    EXPECT_FALSE(sprites(ondreiEffectInfo[4]).empty()) << "the strike flash";
    int fired = 0;
    for (int n = 1; n <= 12 && !fired; ++n) {
        frame();
        if (newRays(ray)) fired = n;
    }
    EXPECT_EQ(fired, 10);
    const FA_DATA* r = nullptr;
    for (const FA_DATA& s : fa1data)
        if (s.status && s.move == MV_SEEKER_RAY && &s != ray) r = &s;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->priv[0], 2);
    EXPECT_EQ(r->power, 180);
    EXPECT_EQ(fa->cue, 4) << "broken in the same frame";
    EXPECT_EQ(prismReflecterWork[0].prismNum, 0);
}

// The dash fans nine rays at counted frames 10, 13, ..., 34 after the strike:
// the first at Ravo, each next 512 lower, the ninth along the first.
TEST_F(Prism, TheStruckDashFansNineRaysThreeFramesApart) {
    FA_DATA* fa = prism(MV_REFLECTER_DASH);
    ASSERT_NE(fa, nullptr);
    pl2data.posY = 4000.0f;  // off the lines, so the rays fly on
    FA_DATA* ray = strikingRay(fa);
    ASSERT_NE(ray, nullptr);
    fa->cue = 5;
    frame();
    // Ravo's bearing before the fan (a ray that strikes him knocks him away).
    const uint16_t base = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, pl2data.posX, pl2data.posY) & 0xfff);
    std::vector<int> at;
    std::vector<uint16_t> dir;
    bool seen[FA_SLOT_NUM] = {};
    seen[ray - fa1data] = true;
    for (int n = 1; n <= 40; ++n) {
        frame();
        for (int i = 0; i < FA_SLOT_NUM; ++i)
            if (!seen[i] && fa1data[i].status && fa1data[i].move == MV_SEEKER_RAY) {
                seen[i] = true;
                at.push_back(n);
                dir.push_back(fa1data[i].rotY);
                EXPECT_EQ(fa1data[i].priv[0], 0);
            }
    }
    ASSERT_EQ(at.size(), 9u);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(at[size_t(k)], 10 + 3 * k) << k;
        EXPECT_EQ(dir[size_t(k)], uint16_t((base - 512 * k) & 0xfff)) << k;
    }
}

// Before it settles the prism ends at once, unbroken and uncounted, when
// Ondrei is hit; out of his launching action it waits on for its cue.
TEST_F(Prism, HitBeforeItSettlesThePrismVanishes) {
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        FA_DATA* fa = prism(MV_PRISM_REFLECTER, 1, 3);
        ASSERT_NE(fa, nullptr);
        if (left) {
            mbench::bodyStands[0] = ACT_NEUTRAL;
            frames(20);
            ASSERT_NE(fa->status, 0u) << "out of his action it waits on";
        }
        pl1data.status |= PL_ST_BEING_HIT;
        EXPECT_TRUE(until([&] { return fa->status == 0; }, 3));
        pl1data.status &= ~PL_ST_BEING_HIT;
        EXPECT_EQ(prismReflecterWork[0].prismNum, 0);
        EXPECT_TRUE(sprites(ondreiEffectInfo[3]).empty()) << "the glow went with it";
        TearDown();
        SetUp();
    }
}

// A strike with no ray recorded breaks the prism.
TEST_F(Prism, AStrikeWithNoRayRecordedBreaksIt) {
    FA_DATA* fa = prism(MV_PRISM_REFLECTER);
    ASSERT_NE(fa, nullptr);
    fa->cue = 5;
    frame();
    EXPECT_EQ(fa->cue, 4);
    frames(20);
    EXPECT_EQ(newRays(nullptr), 0);
    EXPECT_EQ(fa->status, 0u);
}

// The dash's six sparkles spiral in toward Ondrei and are gone after 16
// frames; the settled model is not drawn in views 5 and 6.
TEST_F(Prism, TheDashSparklesSpiralInAndTheModelHidesInViewsFiveAndSix) {
    start(FT_ONDREI, FT_RAVO);
    FA_DATA* fa = launch(0, ONDREI_REFLECTER_DASH, MV_REFLECTER_DASH, 0, 0);
    ASSERT_NE(fa, nullptr);
    frames(kGuard + 3);
    std::vector<EFF_WORK*> s = spritesWith(kirakiraFunc);
    ASSERT_EQ(s.size(), 6u);
    const auto dist = [](const EFF_WORK* e) { return std::hypot(e->pos[0] - pl1data.posX, e->pos[1] - pl1data.posY); };
    const float d0 = dist(s[0]);
    EXPECT_GT(d0, 300.0f);
    EXPECT_LE(d0, 500.5f);
    frames(4);
    EXPECT_NEAR(d0 - dist(s[0]), 100.0f, 1.0f) << "25 a frame";
    frames(14);
    EXPECT_TRUE(spritesWith(kirakiraFunc).empty());
    fa->cue = 1;
    frames(5);
    fa->cue = 2;
    frames(2);
    const EM_ITEM* model = nullptr;
    for (const EM_ITEM& it : em1data.item)
        if ((it.flags & EM_TAKEN) && emPartNumber(&it) == 2) model = &it;
    ASSERT_NE(model, nullptr) << "the dash's crystal, part 2";
    EXPECT_TRUE(model->flags & EM_TRANSLUCENT);
    viewNumber = 5;
    frame();
    EXPECT_FALSE(model->flags & EM_TRANSLUCENT);
    viewNumber = 0;
    frame();
    EXPECT_TRUE(model->flags & EM_TRANSLUCENT);
}

}  // namespace
}  // namespace ondrei_prism_test
