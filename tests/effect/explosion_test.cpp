// Explosions and tails.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effect/Fblast.h"
#include "effect_fixture.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"

namespace explosion_test {

namespace {

using fxtest::EffectTest;

// Process type given to the processes these tests make themselves, so they can be counted and
// killed by type.
constexpr int kTestType = 56;

// The glows an explosion has made so far, in the order of their depth offset
// (z = row index + 2).
std::vector<const EFF_WORK*> glows() {
    // The pool order of effWork says nothing about when a glow was made, so the outer loop sorts
    // by depth: z 2 first, then z 3, up to z 17. Fan and cloud rows leave gaps, so an index into
    // the result is not a table row.
    std::vector<const EFF_WORK*> out;
    for (int row = 0; row < 16; ++row)
        for (const EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.coord == commonEffectInfo[7].coord && e.pos[2] == float(row + 2))
                out.push_back(&e);
    return out;
}

// The slot is filled in by hand at (100, -50, 0) with angle 0; the expected positions in the tests
// are worked out from these numbers.
class Explosion : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        slot = &fa1data[0];
        slot->status = 1;
        slot->posX = 100.0f;
        slot->posY = -50.0f;
        slot->posZ = 0.0f;
        slot->rotY = 0;
        slot->owner = &pl1data;
        pl1data.side = 0;
    }
    // One frame: the processes, then the drawing.
    static void frame() {
        // A process started just before this call already runs in it: the tests find the first
        // glow after a single frame.
        TSSortProcess();
        TSServeProcess();
        drawFrame();
    }
    static int explosions() { return TSCountActiveProcess(PROC_FREE); }
    // Frames until no explosion runs (at most `limit`), or -1.
    static int framesToEnd(int limit) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            // Sort once more before counting, so that a process that ended in this frame is not
            // counted as still running.
            TSSortProcess();
            if (explosions() == 0) return i;
        }
        return -1;
    }
    FA_DATA* slot = nullptr;
};

TEST_F(Explosion, LargeAtSixtyPercent) {
    ASSERT_NE(bombAnimationStart(bombAnimationTask, slot, 60), nullptr);
    frame();
    auto g = glows();
    ASSERT_EQ(g.size(), 1u);
    // 6.144 is 1.6 x 0.6 x 6.4: the 60 percent size with the same 6.4 as in the second glow below,
    // the centre glow being 1.6 times as large as that one.
    EXPECT_NEAR(g[0]->scaleX, 6.144f, 1e-4f);
    EXPECT_NEAR(g[0]->scaleY, 6.144f, 1e-4f);
    EXPECT_EQ(g[0]->pos[0], 100.0f);
    EXPECT_EQ(g[0]->pos[1], -50.0f);
    EXPECT_TRUE(g[0]->flags & EFF_NO_SCALE);
    EXPECT_FALSE(g[0]->flags & EFF_TOWARD);
    EXPECT_EQ(reinterpret_cast<PL_DATA*>(g[0]->work[0]), &pl1data);
    // The cloud starts on the next frame: rising, one-shot, in the fire colour.
    frame();
    int clouds = 0;
    for (const DOTS& d : dotsWork) {
        if (!(d.head.kind & DRAW_IN_LIST)) continue;
        ++clouds;
        EXPECT_EQ(d.state & (PARTICLE_ONE_SHOT | PARTICLE_RISE), PARTICLE_ONE_SHOT | PARTICLE_RISE);
        EXPECT_NEAR(d.spawnRadius, 300.0f, 1e-3f);
        EXPECT_NEAR(d.keepRadius, 600.0f, 1e-3f);
        EXPECT_NEAR(d.speed, -30.0f, 1e-3f);
        EXPECT_EQ(d.color[2], 0);
    }
    EXPECT_EQ(clouds, 1);
    // The second glow stands 480 x 0.6 = 288 out along the travel direction
    // (direction 0 points along -x).
    frame();
    g = glows();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_NEAR(g[1]->pos[0], 100.0f - 288.0f, 1e-3f);
    EXPECT_NEAR(g[1]->pos[1], -50.0f, 1e-3f);
    EXPECT_NEAR(g[1]->scaleX, 0.6f * 6.4f, 1e-4f);
}

TEST_F(Explosion, GlowsAndFansStandInAStar) {
    ASSERT_NE(bombAnimationStart(bombAnimationTask, slot, 100), nullptr);
    for (int i = 0; i < 14; ++i) frame();
    const auto g = glows();
    ASSERT_EQ(g.size(), 7u);
    // After the centre glow: 180, 300, 60, 240, 120 and 0 degrees in the x-y plane.
    const float expect[] = {180, 300, 60, 240, 120, 0};
    for (int i = 0; i < 6; ++i) {
        const float dx = g[i + 1]->pos[0] - 100.0f, dy = g[i + 1]->pos[1] + 50.0f;
        EXPECT_NEAR(std::hypot(dx, dy), 480.0f, 0.01f);
        // atan2 gives -180 to 180 degrees, so 240 comes out as -120 and is lifted by 360. The
        // limit of -0.5 rather than 0 leaves a rounding error such as -0.01 at 0 degrees alone,
        // instead of turning it into 359.99.
        float deg = std::atan2(dy, dx) * 57.29578f;
        if (deg < -0.5f) deg += 360.0f;
        // Angles come in 4096 steps a turn: 683 x 360 / 4096 = 60.03, hence the tolerance of 0.1
        // degree.
        EXPECT_NEAR(deg, expect[i], 0.1f) << i;  // 683 is 60.03 degrees
    }
}

TEST_F(Explosion, TheClockStandsWithTime) {
    ASSERT_NE(bombAnimationStart(bombAnimationTask2, slot, 100), nullptr);
    frame();
    ASSERT_EQ(glows().size(), 1u);
    timeStop = 1;
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(glows().size(), 1u) << "no row is carried out while time stands";
    timeStop = 0;
    timeSlow = 1;  // odd slow frames hold the clock too
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(glows().size(), 1u);
    timeSlow = 0;
    frame();
    frame();
    EXPECT_EQ(glows().size(), 2u);
}

TEST_F(Explosion, BothKindsEndByThemselves) {
    ASSERT_NE(bombAnimationStart(bombAnimationTask2, slot, 50), nullptr);
    const int small = framesToEnd(100);
    EXPECT_GT(small, 12) << "the last fan starts at t = 12";
    EXPECT_LT(small, 150) << "and its flames burn out";
    ASSERT_NE(bombAnimationStart(bombAnimationTask, slot, 80), nullptr);
    const int large = framesToEnd(400);
    EXPECT_GT(large, 13) << "waits for its cloud";
    EXPECT_NE(large, -1);
}

TEST_F(Explosion, LargeWithoutItsCloudEndsAtTheTableEnd) {
    // Every cloud record taken: the cloud is never made.
    for (DOTS& d : dotsWork) d.head.kind = DRAW_KIND_DOTS | DRAW_IN_LIST | 1;
    ASSERT_NE(bombAnimationStart(bombAnimationTask, slot, 100), nullptr);
    int n = -1;
    // The peak is kept because the final frame alone would not show how many glows had stood
    // together.
    size_t most = 0;
    for (int i = 1; i <= 300 && n < 0; ++i) {
        frame();
        TSSortProcess();
        most = std::max(most, glows().size());
        if (explosions() == 0) n = i;
    }
    for (DOTS& d : dotsWork) d.head.kind = 0;
    EXPECT_NE(n, -1) << "no wait for a cloud that was never made";
    EXPECT_EQ(most, 7u) << "the end row is not carried out";
}

TEST_F(Explosion, StaysWhereAFreedSlotWas) {
    ASSERT_NE(bombAnimationStart(bombAnimationTask2, slot, 100), nullptr);
    frame();
    slot->status = 0;  // the move frees its slot
    // Status is back to 1 below, so the serial is what tells the new holder from the old one. The
    // new position makes a mistake plain: following the slot would put the glow at 5000 - 480 =
    // 4520, staying put gives 100 - 480 = -380.
    slot->serial += 1; // and it is handed out again elsewhere
    slot->status = 1;
    slot->posX = 5000.0f;
    for (int i = 0; i < 4; ++i) frame();
    const auto g = glows();
    ASSERT_EQ(g.size(), 2u);
    EXPECT_NEAR(g[1]->pos[0], 100.0f - 480.0f, 1e-3f);
}

// Never returns, so each process running it keeps its place in the kernel until it is killed.
void idleTask(void*) {
    for (;;) TSNextProcess(1);
}

TEST_F(Explosion, AFullKernelStartsNothing) {
    int made = 0;
    while (TSCreateProcess2(kTestType, idleTask, 4096, 80, nullptr)) ++made;
    ASSERT_GT(made, 0);
    EXPECT_EQ(bombAnimationStart(bombAnimationTask, slot, 60), nullptr);
    EXPECT_EQ(bombAnimationStart(bombAnimationTask2, slot, 60), nullptr);
    TSDealJob(kTestType, TS_JOB_KILL);
    TSSortProcess();
    EXPECT_NE(bombAnimationStart(bombAnimationTask2, slot, 60), nullptr);
}

// The end rows are looked up by fixed index, so a row added to either table means moving its index
// here too.
TEST(ExplosionTables, EndRowsAndFans) {
    int fans = 0, clouds = 0;
    for (const BOMB_DATA& r : bombData) {
        fans += r.kind == BOMB_FAN;
        clouds += r.kind == BOMB_CLOUD;
    }
    EXPECT_EQ(fans, 6);
    EXPECT_EQ(clouds, 1);
    EXPECT_EQ(bombData[14].time, BOMB_END_TIME);
    fans = 0;
    for (const BOMB_DATA& r : bombData2) fans += r.kind == BOMB_FAN;
    EXPECT_EQ(fans, 3);
    EXPECT_EQ(bombData2[7].time, BOMB_END_TIME);
}

// ---- tails ----

using Tail = EffectTest;

// Compares by text, not by address. The walk stops at the row flagged EFF_END_ROW without
// comparing it, so the table must have one; a name not found gives null.
const EFFECT_INFO* rowNamed(const EFFECT_INFO* table, const char* name) {
    for (; !(table->flags & EFF_END_ROW); ++table)
        if (std::string(table->name) == name) return table;
    return nullptr;
}

TEST_F(Tail, EveryOtherElementCarriesAFadingShrinkingSprite) {
    // Static, so the sprites stay valid memory for the draw list even if a failed ASSERT leaves
    // the test before they are unlinked at the end.
    static TAILS tail[12] = {};
    const float start[3] = {10, 20, -300};
    const EFFECT_INFO* row = rowNamed(ikarumiEffectInfo, "EFA16");
    ASSERT_NE(row, nullptr);
    tailsInit(12, tail, start, 0, 0, 1, row, 0.4f, 0.9f, 21, 2, 1024);
    // 255 less 21 per element, counting the skipped ones too: element 2 has 255 - 42 = 213 and
    // element 10 has 255 - 210 = 45.
    const int alpha[] = {255, 213, 171, 129, 87, 45};
    for (int i = 0; i < 12; ++i) {
        const EFF_WORK& e = tail[i].sprite;
        EXPECT_NEAR(tail[i].scale, 0.4f * std::pow(0.9f, float(i)), 1e-5f);
        EXPECT_EQ(tail[i].prev[2], -300.0f);
        if (i % 2) {
            EXPECT_FALSE(e.flags & EFF_IN_USE) << i;
            continue;
        }
        ASSERT_TRUE(e.flags & EFF_IN_USE) << i;
        EXPECT_EQ(e.alpha, alpha[i / 2]);
        EXPECT_NEAR(e.scaleX, 0.4f * std::pow(0.9f, float(i)) * 6.4f, 1e-4f);
        EXPECT_EQ(e.slot, 1);
        EXPECT_EQ(e.rot, 90.0f);
        EXPECT_FALSE(e.flags & EFF_TOWARD);
    }
    for (TAILS& t : tail) deleteDrawList(&t.sprite.head);
}

TEST_F(Tail, FollowsTheHeadAndConvergesWhenItStops) {
    static TAILS tail[4] = {};
    const float start[3] = {0, 0, -300};
    tailsInit(4, tail, start, 0, 0, 2, &commonEffectInfo[4], 1.0f, 0.9f, 10, 1, 0);
    // Moving along +x: element i shows the head's place i calls ago, heading 180 degrees.
    for (int step = 1; step <= 4; ++step) {
        const float head[3] = {10.0f * step, 0, -300};
        tailsMain(4, tail, head, 1.0f, 1, 0);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tail[i].prev[0], 10.0f * (4 - i));
        EXPECT_EQ(tail[i].sprite.pos[0], 10.0f * (4 - i));
        EXPECT_NEAR(tail[i].sprite.rot, 180.0f, 1e-3f) << i;
    }
    // The head stops (to within a unit): the chain closes up on it one call at a
    // time and keeps its headings.
    const float still[3] = {40.4f, 0.3f, -300};
    // Four calls carry the stop through four elements. The offset (0.4, 0.3) from the last head
    // would, if taken as a direction, swing the heading by about 37 degrees, so this shows that
    // such small moves are ignored.
    for (int call = 0; call < 4; ++call) tailsMain(4, tail, still, 0.5f, 1, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tail[i].sprite.pos[0], 40.4f) << i;
        EXPECT_NEAR(tail[i].sprite.rot, 180.0f, 1e-3f);
        // The factor is applied to the stored scale afresh on each call: after four calls at 0.5
        // element 1 has 0.5 x 0.9 x 6.4 = 2.88, not a value halved four times.
        EXPECT_NEAR(tail[i].sprite.scaleX, 0.5f * tail[i].scale * 6.4f, 1e-5f);
    }
    for (TAILS& t : tail) deleteDrawList(&t.sprite.head);
}

TEST_F(Tail, FadingCountsTheGone) {
    static TAILS tail[6] = {};
    const float start[3] = {0, 0, -300};
    tailsInit(6, tail, start, 0, 0, 2, &commonEffectInfo[4], 1.0f, 0.9f, 50, 3, 0);
    // Elements 0 and 3 carry sprites (alpha 255 and 105); the other four always count.
    EXPECT_EQ(tailsEndAlpha(tail, 100, 6, 3), 4);
    // Element 3 goes 105, 5, 0 and element 0 goes 255, 155, 55, 0, so the count reaches 6 on the
    // third call.
    EXPECT_EQ(tailsEndAlpha(tail, 100, 6, 3), 5);
    EXPECT_EQ(tail[3].sprite.alpha, 0);
    EXPECT_EQ(tailsEndAlpha(tail, 100, 6, 3), 6);
    for (TAILS& t : tail) deleteDrawList(&t.sprite.head);
}

// A move's process: a tail on its stack that it ends with its end animations.
int tailFrames = -1;
// The elements die when this function returns, so the sprites have to be off the draw list by
// then. tailsEndLoop sees to that, letting frames pass until the end animations are through.
void tailMoveTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TAILS tail[4] = {};
    const float start[3] = {0, 0, -300};
    const auto* row = reinterpret_cast<const EFFECT_INFO*>(ev.param);
    tailsInit(4, tail, start, 0, 0, 2, row, 1.0f, 0.9f, 10, 2, 0);
    int frames = 0;
    for (; frames < 5; ++frames) {
        const float head[3] = {float(frames) * 20.0f, 0, -300};
        tailsMain(4, tail, head, 1.0f, 2, 0);
        TSNextProcess(1);
    }
    const uint32_t started = tsSysTime;
    tailsEndLoop(4, tail, 2);
    tailFrames = int(tsSysTime - started);
}

TEST_F(Tail, EndLoopWaitsForTheEndAnimations) {
    const EFFECT_INFO* row = rowNamed(lirelEffectInfo, "EF607");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->anim[0], row->animEnd[0]);
    tailFrames = -1;
    ASSERT_NE(TSCreateProcess2(kTestType, tailMoveTask, 8192, 80, const_cast<EFFECT_INFO*>(row)), nullptr);
    for (int i = 0; i < 200 && TSCountActiveProcess(kTestType); ++i) {
        TSSortProcess();
        TSServeProcess();
        drawFrame();
    }
    EXPECT_EQ(TSCountActiveProcess(kTestType), 0);
    EXPECT_GE(tailFrames, 12) << "as long as the end animation";
    EXPECT_EQ(drawListCount(0) + drawListCount(1), 0);
}

// Holds six listed sprites on its stack and has no clean-up of its own, so whatever unlinks them
// must happen outside this function.
void tailHolderTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TAILS tail[6] = {};
    const float start[3] = {0, 0, -300};
    tailsInit(6, tail, start, 0, 0, 2, &commonEffectInfo[4], 1.0f, 0.9f, 10, 1, 0);
    for (;;) {
        tailsMain(6, tail, start, 1.0f, 1, 0);
        TSNextProcess(1);
    }
}

TEST_F(Tail, NoListedElementOutlivesItsProcess) {
    ASSERT_NE(TSCreateProcess2(kTestType, tailHolderTask, 8192, 80, nullptr), nullptr);
    TSSortProcess();
    TSServeProcess();
    drawFrame();
    EXPECT_EQ(drawListCount(1), 6);
    TSDealJob(kTestType, TS_JOB_KILL);
    TSSortProcess();
    // Checked before drawing: the stack the elements lay on belongs to a killed process, so a
    // leftover link would make the next drawFrame follow a dead pointer.
    EXPECT_EQ(drawListCount(0) + drawListCount(1), 0);
    drawFrame();
    EXPECT_EQ(drawListCount(0) + drawListCount(1), 0);
}

}  // namespace

}  // namespace explosion_test
