// The processes attached to the fighters: the separation (its placement, corner,
// wall and time-stop rules, sticking and the shared push speed), the barrier, the
// dash trail, the combo count, the throw camera and the wall impact.
#include <cmath>
#include <memory>

#include "core_fixture.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "state/actions/ikarumiActions.h"

namespace attached_test {
using namespace fcore;
namespace {

constexpr float kM = 300.0f;  // 1.5 x the mean of two radii of 200
constexpr uint32_t kCorner = PL_ST_WALL_X | PL_ST_WALL_Y;

class Separation : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        place(0, 0, 0, 0);
    }
    static void place(float x1, float y1, float x2, float y2) {
        pl1data.posX = x1;
        pl1data.posY = y1;
        pl2data.posX = x2;
        pl2data.posY = y2;
    }
    static float apart() { return std::hypot(pl1data.posX - pl2data.posX, pl1data.posY - pl2data.posY); }
};

TEST_F(Separation, TheDistanceIsOneAndAHalfMeanRadii) {
    EXPECT_EQ(awayDistance(), kM);
    pl1data.bodyRadius = 190;
    pl2data.bodyRadius = 185;  // mean 187 (truncated), x 1.5
    EXPECT_EQ(awayDistance(), 280.5f);
}

// Two fighters at the same point are placed along x: fighter 1 toward +x. No NaN.
TEST_F(Separation, FightersAtOnePointArePlacedAlongX) {
    place(100, 200, 100, 200);
    awayPass(kM);
    EXPECT_EQ(pl1data.posX, 250.0f);
    EXPECT_EQ(pl2data.posX, -50.0f);
    EXPECT_EQ(pl1data.posY, 200.0f);
    EXPECT_EQ(pl2data.posY, 200.0f);
    EXPECT_EQ(pl1data.status & (PL_ST_PUSH_X | PL_ST_PUSH_Y), 0u);
    // Sticking (an attack), they are then pushed 1 unit further in and share speed.
    place(0, 0, 0, 0);
    pl1data.action = ACT_ATTACK_W;
    pl1data.speedX = 10;
    pl2data.speedX = -4;
    pl2data.speedY = 6;
    awayPass(kM);
    EXPECT_EQ(pl1data.posX, 149.0f);
    EXPECT_EQ(pl2data.posX, -149.0f);
    for (PL_DATA* pl : {&pl1data, &pl2data}) {
        EXPECT_EQ(pl->status & (PL_ST_PUSH_X | PL_ST_PUSH_Y), PL_ST_PUSH_X | PL_ST_PUSH_Y);
        EXPECT_EQ(pl->pushX, 3.0f);
        EXPECT_EQ(pl->pushY, 3.0f);
        EXPECT_FALSE(std::isnan(pl->posX));
    }
}

TEST_F(Separation, ExactlyMApartAfterTruncationIsStillSeparated) {
    place(300.9f, 0, 0, 0);
    awayPass(kM);
    EXPECT_NEAR(pl1data.posX, 300.45f, 1e-3);
    EXPECT_NEAR(pl2data.posX, 0.45f, 1e-3);
    place(301, 0, 0, 0);
    awayPass(kM);
    EXPECT_EQ(pl1data.posX, 301.0f);
    EXPECT_EQ(pl2data.posX, 0.0f);
}

// The one out of a corner (or off the walls) is moved; the other stays.
TEST_F(Separation, CornerAndWallRules) {
    const struct {
        const char* name;
        uint32_t s1, s2;
        int moved;  // 1, 2, or 0 for both
    } cases[] = {
        {"fighter 2 in a corner", 0, kCorner, 1},
        {"fighter 1 in a corner", 0 | kCorner, PL_ST_WALL_X, 2},
        {"both in corners: fighter 1 moves", kCorner, kCorner, 1},
        {"fighter 2 at a wall", 0, PL_ST_WALL_Y, 1},
        {"fighter 1 at a wall", PL_ST_WALL_X, 0, 2},
        {"both at walls", PL_ST_WALL_X, PL_ST_WALL_Y, 0},
        {"neither", 0, 0, 0},
    };
    for (const auto& c : cases) {
        place(100, 50, 0, 0);
        pl1data.status = c.s1;
        pl2data.status = c.s2;
        awayPass(kM);
        const float u = 1.0f / std::sqrt(1.25f);  // unit((100, 50)) = (2u, u)... scaled below
        if (c.moved == 1) {
            EXPECT_NEAR(pl1data.posX, 300 * u, 1e-3) << c.name;
            EXPECT_NEAR(pl1data.posY, 150 * u, 1e-3) << c.name;
            EXPECT_EQ(pl2data.posX, 0.0f) << c.name;
            EXPECT_EQ(pl2data.posY, 0.0f) << c.name;
        } else if (c.moved == 2) {
            EXPECT_EQ(pl1data.posX, 100.0f) << c.name;
            EXPECT_NEAR(pl2data.posX, 100 - 300 * u, 1e-3) << c.name;
            EXPECT_NEAR(pl2data.posY, 50 - 150 * u, 1e-3) << c.name;
        } else {
            EXPECT_NEAR(pl1data.posX, 50 + 150 * u, 1e-3) << c.name;
            EXPECT_NEAR(pl2data.posX, 50 - 150 * u, 1e-3) << c.name;
        }
        EXPECT_NEAR(apart(), kM, 1e-3) << c.name;
        // Not sticking: both clamped anew, away from the walls here.
        EXPECT_EQ(pl1data.status & kCorner, 0u) << c.name;
        EXPECT_EQ(pl2data.status & kCorner, 0u) << c.name;
    }
}

TEST_F(Separation, NotStickingBothAreClampedIntoTheArena) {
    place(1790, 0, 1700, 0);
    awayPass(kM);
    EXPECT_EQ(pl1data.posX, 1800.0f);
    EXPECT_EQ(pl1data.status & kCorner, PL_ST_WALL_X);
    EXPECT_NEAR(pl2data.posX, 1595.0f, 1e-3);
    // Knocked out: twice the radius; no clamp: left where it was put.
    place(1790, 0, 1700, 0);
    pl1data.status = PL_ST_KO;
    awayPass(kM);
    EXPECT_EQ(pl1data.posX, 1600.0f);
    place(1790, 0, 1700, 0);
    pl1data.status = PL_ST_NO_CLAMP;
    awayPass(kM);
    EXPECT_NEAR(pl1data.posX, 1895.0f, 1e-3);
    EXPECT_EQ(pl1data.status & kCorner, 0u);
}

// Sticking fighters share their mean speed when they approach on the dominant
// axis (both axes on an exact diagonal).
TEST_F(Separation, StickingFightersShareSpeedWhenTheyApproach) {
    const struct {
        const char* name;
        float x1, y1;
        float sx1, sy1, sx2, sy2;
        bool share;
    } cases[] = {
        {"diagonal, approaching on both axes", -100, -100, 5, 5, 0, 0, true},
        {"diagonal, approaching on one axis", -100, -100, 5, -5, 0, 0, false},
        {"diagonal from the other side", 100, 100, -5, -5, 0, 0, true},
        {"y dominant, from above, coming down", 10, 100, 0, -5, 0, 0, true},
        {"y dominant, from above, going up", 10, 100, 0, 5, 0, 0, false},
        {"y dominant, from below, coming up", 10, -100, 0, 5, 0, 0, true},
        {"x dominant, from +x, coming in", 100, 10, -5, 0, 0, 0, true},
        {"x dominant, from -x, leaving", -100, 10, -5, 0, 0, 0, false},
        {"x dominant, the other one comes", -100, 10, 0, 0, -3, 0, true},
    };
    for (const auto& c : cases) {
        place(c.x1, c.y1, 0, 0);
        pl1data.status = pl2data.status = 0;
        pl1data.action = ACT_COMBO_A1;
        pl1data.speedX = c.sx1;
        pl1data.speedY = c.sy1;
        pl2data.speedX = c.sx2;
        pl2data.speedY = c.sy2;
        pl1data.pushX = pl1data.pushY = 99;
        awayPass(kM);
        EXPECT_EQ((pl1data.status & PL_ST_PUSH_X) != 0, c.share) << c.name;
        EXPECT_EQ((pl2data.status & PL_ST_PUSH_Y) != 0, c.share) << c.name;
        if (c.share) {
            EXPECT_EQ(pl1data.pushX, (c.sx1 + c.sx2) / 2) << c.name;
            EXPECT_EQ(pl2data.pushY, (c.sy1 + c.sy2) / 2) << c.name;
        }
    }
}

TEST_F(Separation, StickToCheck) {
    const struct {
        const char* name;
        uint16_t a1, a2;
        uint32_t s1;
        uint8_t stop;
        uint16_t f1, f2;
        int32_t want;
    } cases[] = {
        {"standing", 0, 0, 0, 0, 0, 0, 0},
        {"a quick dash", ACT_QDASH, 0, 0, 0, 0, 0, 1},
        {"the other's quick-dash turn", 0, ACT_QDASH_T, 0, 0, 0, 0, 1},
        {"an attack", 0, ACT_ATTACK_W, 0, 0, 0, 0, 1},
        {"a combo's last step", ACT_COMBO_C3, 0, 0, 0, 0, 0, 1},
        {"a shot is no attack here", ACT_SHOOT_W, 0, 0, 0, 0, 0, 0},
        {"untargetable", ACT_QDASH, 0, PL_ST_UNTARGET, 0, 0, 0, 0},
        {"circling", ACT_DASH_T, ACT_ATTACK_W, 0, 0, 0, 0, 0},
        {"a time stop", 0, 0, 0, 1, FT_ZHAL, FT_RAVO, 1},
        {"a time stop of Zhal against Zhal", 0, 0, 0, 1, FT_ZHAL, FT_ZHAL, 0},
    };
    for (const auto& c : cases) {
        pl1data.action = c.a1;
        pl2data.action = c.a2;
        pl1data.status = c.s1;
        pl1data.fighter = c.f1;
        pl2data.fighter = c.f2;
        timeStop = c.stop;
        EXPECT_EQ(stickToCheck(&pl1data, &pl2data), c.want) << c.name;
    }
}

// During a time stop Zhal stops m from the frozen opponent, as either player; the
// opponent moves only when Zhal stands in a corner.
TEST_F(Separation, TimeStop) {
    timeStop = 1;
    for (int zhalSide = 0; zhalSide < 2; ++zhalSide) {
        PL_DATA* z = zhalSide ? &pl2data : &pl1data;
        PL_DATA* o = zhalSide ? &pl1data : &pl2data;
        z->fighter = FT_ZHAL;
        o->fighter = FT_RAVO;
        z->status = o->status = 0;
        z->posX = 100, z->posY = 0;
        o->posX = 0, o->posY = 0;
        awayPass(kM);
        EXPECT_EQ(z->posX, 300.0f) << zhalSide;
        EXPECT_EQ(o->posX, 0.0f) << zhalSide;
        // Zhal in a corner: the opponent is put away from him.
        z->posX = 100, z->status = kCorner;
        awayPass(kM);
        EXPECT_EQ(z->posX, 100.0f) << zhalSide;
        EXPECT_EQ(o->posX, -200.0f) << zhalSide;
        EXPECT_EQ(z->status, kCorner) << "no clamp follows";
        // Both in corners: measured from 5 units nearer the centre.
        z->posX = 1800, z->posY = 1800;
        o->posX = 1750, o->posY = 1800, o->status = kCorner;
        awayPass(kM);
        const float dx = -55, dy = -5, len = std::hypot(dx, dy);
        EXPECT_NEAR(o->posX, 1800 + 300 * dx / len, 1e-2) << zhalSide;
        EXPECT_NEAR(o->posY, 1800 + 300 * dy / len, 1e-2) << zhalSide;
        z->fighter = o->fighter = FT_RAVO;
        z->status = o->status = 0;
    }
    // Between two other fighters nothing is placed.
    place(100, 0, 0, 0);
    awayPass(kM);
    EXPECT_EQ(pl1data.posX, 100.0f);
    EXPECT_EQ(pl2data.posX, 0.0f);
    // Zhal against Zhal: the usual placement.
    pl1data.fighter = pl2data.fighter = FT_ZHAL;
    awayPass(kM);
    EXPECT_EQ(pl1data.posX, 200.0f);
    EXPECT_EQ(pl2data.posX, -100.0f);
}

TEST_F(Separation, TheProcessRunsTwoPassesAFrameAndCopiesThePositions) {
    float root1[3] = {}, root2[3] = {};
    pl1data.rootPos = root1;
    pl2data.rootPos = root2;
    ASSERT_NE(TSCreateProcess(PROC_AWAY, 4096, 0, nullptr), nullptr);
    TSSortProcess();
    // Overlapping freely while awayFlag is set.
    awayFlag = 1;
    place(10, 0, 0, 0);
    frame();
    EXPECT_EQ(pl1data.posX, 10.0f);
    EXPECT_EQ(root1[0], 0.0f) << "nothing done at all";
    awayFlag = 0;
    pl1data.action = ACT_ATTACK_W;  // sticking: the first pass pushes them 1 unit in
    place(0, 0, 0, 0);
    frame();
    // The second pass separates them again (exactly m apart).
    EXPECT_EQ(pl1data.posX, 150.0f);
    EXPECT_EQ(pl2data.posX, -150.0f);
    EXPECT_EQ(root1[0], 150.0f);
    EXPECT_EQ(root2[0], -150.0f);
    pl1data.rootPos = pl2data.rootPos = nullptr;
}

// ---- barrier, dash trail, combo count, throw camera, wall impact ---------------------------

class Attached : public CoreTest {
protected:
    static int alive(int type) { return TSCountActiveProcess(type); }
    static void start(int type, PL_DATA* pl) {
        ASSERT_NE(TSCreateProcess(type, 4096, 0, pl), nullptr);
        TSSortProcess();
    }
    // Frames until the process of `type` has ended (at most `limit`).
    static int lifetime(int type, int limit) {
        int n = 0;
        while (alive(type) && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
};

TEST_F(Attached, ABarrierUpForOneFrameShrinksOverOneFrame) {
    pl1data.status = PL_ST_BARRIER;
    start(PROC_EF_BARRIER, &pl1data);
    frame();  // grows
    pl1data.status = 0;
    frame();  // shrinks
    EXPECT_EQ(alive(PROC_EF_BARRIER), 1);
    frame();
    EXPECT_EQ(alive(PROC_EF_BARRIER), 0);
}

TEST_F(Attached, AFullBarrierShrinksOverSevenFrames) {
    pl1data.status = PL_ST_BARRIER;
    start(PROC_EF_BARRIER, &pl1data);
    for (int i = 0; i < 10; ++i) frame();
    pl1data.status = 0;
    EXPECT_EQ(lifetime(PROC_EF_BARRIER, 100), 8);  // 7 frames of shrinking, ended on the 8th
}

TEST_F(Attached, ABrokenBarrierShattersForSixtyFrames) {
    const struct {
        const char* name;
        uint32_t status;
        uint16_t damKind;
        int frames;
    } cases[] = {
        {"hit by an attack", PL_ST_BEING_HIT, 10, 1 + 4 + 60},
        {"held by a special move", PL_ST_HELD, 0, 1 + 4 + 60},
        {"thrown: no break", PL_ST_BEING_HIT, 205, 8},
        {"let go", 0, 10, 8},
    };
    for (const auto& c : cases) {
        SetUp();
        pl1data.status = PL_ST_BARRIER;
        start(PROC_EF_BARRIER, &pl1data);
        for (int i = 0; i < 10; ++i) frame();
        pl1data.status = c.status;
        pl1data.damKind = c.damKind;
        EXPECT_EQ(lifetime(PROC_EF_BARRIER, 200), c.frames) << c.name;
        TearDown();
    }
}

TEST_F(Attached, TheBarrierStandsStillWhileTimeIsStopped) {
    pl1data.status = PL_ST_BARRIER;
    start(PROC_EF_BARRIER, &pl1data);
    frame();
    timeStop = 1;
    pl1data.status = 0;
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(alive(PROC_EF_BARRIER), 1) << "frozen in its wait";
    timeStop = 0;
    EXPECT_EQ(lifetime(PROC_EF_BARRIER, 10), 2);
    // Zhal's barrier runs through it.
    pl1data.fighter = FT_ZHAL;
    pl1data.status = PL_ST_BARRIER;
    start(PROC_EF_BARRIER, &pl1data);
    frame();
    timeStop = 1;
    pl1data.status = 0;
    EXPECT_EQ(lifetime(PROC_EF_BARRIER, 10), 2);
}

// Eight trail effects, one every third frame; the trail ends when the last has
// faded (7 frames each), when the fighter leaves its dash, or on event 2.
TEST_F(Attached, TheDashTrail) {
    pl1data.action = ACT_DASH;
    start(PROC_EF_DASH_1P, &pl1data);
    const int n = lifetime(PROC_EF_DASH_1P, 100);
    EXPECT_EQ(n, 1 + 21 + 7) << "created, 7 more effects 3 frames apart, the last fades";
    start(PROC_EF_DASH_1P, &pl1data);
    frame();
    frame();
    pl1data.action = ACT_NEUTRAL;
    frame();
    EXPECT_EQ(alive(PROC_EF_DASH_1P), 0);
    pl1data.action = ACT_QDASH;
    start(PROC_EF_DASH_2P, &pl2data);
    pl2data.action = ACT_QDASH;
    frame();
    EXPECT_EQ(alive(PROC_EF_DASH_2P), 1);
    TSDistributeEvent(PROC_EF_DASH_2P, TS_EV_END, 0);
    frame();
    frame();
    EXPECT_EQ(alive(PROC_EF_DASH_2P), 0);
}

TEST_F(Attached, TheComboCount) {
    pl2data.comboHits = 0;
    start(PROC_COMBO_2P, &pl2data);
    frame();
    EXPECT_EQ(alive(PROC_COMBO_2P), 0) << "nothing to show";
    pl2data.comboHits = 2;
    start(PROC_COMBO_2P, &pl2data);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(alive(PROC_COMBO_2P), 1) << "shown while the combo runs";
    pl2data.comboHits = 0;
    EXPECT_EQ(lifetime(PROC_COMBO_2P, 200), 61) << "then blinking for 60 frames";
    pl2data.comboHits = 3;
    playFlag = 3;
    start(PROC_COMBO_1P, &pl2data);
    EXPECT_EQ(lifetime(PROC_COMBO_1P, 200), 61) << "the round is settled: it blinks at once";
}

TEST_F(Attached, TheThrowCamera) {
    stgViewNum = 3;
    viewNumber = 3;
    // Zhal's throw always has its view: one of two.
    pl1data.fighter = FT_ZHAL;
    pl1data.action = ACT_THROW0;
    start(PROC_THROW_CAMERA, &pl1data);
    frame();
    EXPECT_TRUE(viewNumber == 22 || viewNumber == 23) << viewNumber;
    EXPECT_EQ(cameraTargetPlayer, &pl1data);
    pl1data.action = ACT_THROW1;
    frame();
    EXPECT_TRUE(viewNumber == 22 || viewNumber == 23);
    pl1data.action = ACT_NEUTRAL;
    frame();
    EXPECT_EQ(viewNumber, 3);
    EXPECT_EQ(alive(PROC_THROW_CAMERA), 0);
    // A thrower who leaves the throw at once still shows the view for a frame.
    pl1data.action = ACT_THROW0;
    start(PROC_THROW_CAMERA, &pl1data);
    frame();
    pl1data.action = ACT_NEUTRAL;
    EXPECT_NE(viewNumber, 3);
    frame();
    EXPECT_EQ(viewNumber, 3);
    // One throw in eight has no camera of its own.
    int skipped = 0, shown = 0;
    for (uint32_t seed = 1; seed <= 64; ++seed) {
        ksSrand(seed);
        const bool skip = (ksRand() & 7) == 0;
        ksSrand(seed);
        pl1data.fighter = FT_RAVO;
        pl1data.action = ACT_THROW0;
        viewNumber = 5;
        start(PROC_THROW_CAMERA, &pl1data);
        frame();
        if (skip) {
            EXPECT_EQ(viewNumber, 5) << seed;
            EXPECT_EQ(alive(PROC_THROW_CAMERA), 0) << seed;
            ++skipped;
        } else {
            EXPECT_EQ(viewNumber, 27) << seed;
            ++shown;
        }
        pl1data.action = ACT_NEUTRAL;
        frame();
        EXPECT_EQ(alive(PROC_THROW_CAMERA), 0);
    }
    EXPECT_GT(skipped, 0);
    EXPECT_GT(shown, 0);
    // Fenro's view lasts at most 153 frames.
    for (uint32_t seed = 1;; ++seed) {
        ksSrand(seed);
        if ((ksRand() & 7) != 0) {
            ksSrand(seed);
            break;
        }
    }
    pl1data.fighter = FT_FENRO;
    pl1data.action = ACT_THROW0;
    start(PROC_THROW_CAMERA, &pl1data);
    int frames = 0;
    do {
        frame();
        ++frames;
    } while (viewNumber == 20 && frames < 300);
    EXPECT_EQ(frames, 154);
    // Ikarumi's special 2 has no view while she faces within 0xa01..0xe00.
    pl1data.fighter = FT_IKARUMI;
    pl1data.action = IKARUMI_COFFIN_FINISH;
    pl1data.rotY = 0xb00;
    viewNumber = 6;
    ksSrand(2);
    start(PROC_THROW_CAMERA, &pl1data);
    frame();
    EXPECT_TRUE(viewNumber == 3 || viewNumber == 6);
    EXPECT_EQ(alive(PROC_THROW_CAMERA), 0);
}

TEST_F(Attached, TheWallImpactTellsTheCameraTheWallsAxis) {
    const struct {
        int wall;
        uint8_t dir;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    for (const auto& c : cases) {
        impactCameraDir = 7;
        pl1data.param[3] = c.wall;
        pl1data.speedX = 30;
        start(PROC_EF_KEKKAI_HIT, &pl1data);
        frame();
        EXPECT_EQ(impactCameraDir, c.dir) << c.wall;
        EXPECT_EQ(lifetime(PROC_EF_KEKKAI_HIT, 50), 10) << c.wall;
    }
    // After a wall broke, nothing.
    wallCrashFlag[0] = 1;
    impactCameraDir = 7;
    start(PROC_EF_KEKKAI_HIT, &pl1data);
    frame();
    EXPECT_EQ(impactCameraDir, 7);
    EXPECT_EQ(alive(PROC_EF_KEKKAI_HIT), 0);
    wallCrashFlag[0] = 0;
    // The hold's variant.
    pl1data.param[3] = 2;
    start(PROC_EF_KEKKAI_HIT2, &pl1data);
    frame();
    EXPECT_EQ(impactCameraDir, 1);
    EXPECT_EQ(lifetime(PROC_EF_KEKKAI_HIT2, 50), 10);
}

TEST_F(Attached, FramesLeftInTheRunningKeyList) {
    MOT_AP pose{};
    const MOT_ANIM keys[] = {{&pose, 5, 0}, {&pose, 7, 0}, {&pose, 3, 0}, {nullptr, 0, 0}};
    auto mt = std::make_unique<MT_DATA>();
    mt->nowKey = &keys[0];
    pl1data.motion = mt.get();
    EXPECT_EQ(getAnimFlame(&pl1data), 15);
    mt->nowKey = &keys[1];
    EXPECT_EQ(getAnimFlame(&pl1data), 10);
    mt->nowKey = nullptr;
    EXPECT_EQ(getAnimFlame(&pl1data), 0);
    pl1data.motion = nullptr;
}

}  // namespace
}  // namespace attached_test
