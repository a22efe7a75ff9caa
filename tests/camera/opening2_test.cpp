// View 33, the camera of the second opening fight, run in the camera process
// on records set by hand: the fighters stand where the fight's script puts them,
// their model parts are bare matrices, and demoTimer is moved by the test as
// the attract process moves it. Held on a later frame from the start, the view
// passes over the shots whose cuts are behind it (each fade-in still takes its
// frame), so a test starts at the shot it looks at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "VXLlib/NgrPrjGroup.h"
#include "camera/camera_fixture.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "game/demo.h"
#include "game/thdemoCamera1.h"
#include "player/anim/mtctrl.h"

namespace opening2_test {

namespace {

using namespace thdemoCamera1;

constexpr float kPi = 3.14159265f;

bool near3(const float* a, float x, float y, float z, float tol = 0.01f) {
    return std::fabs(a[0] - x) <= tol && std::fabs(a[1] - y) <= tol && std::fabs(a[2] - z) <= tol;
}

class Opening2 : public camtest::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        stageNumber = 15;
        pl1data.fighter = FT_RAVO;
        pl2data.fighter = FT_SOLEN;
        std::memset(&mt1data, 0, sizeof mt1data);
        std::memset(&mt2data, 0, sizeof mt2data);
        pl1data.motion = &mt1data;
        pl2data.motion = &mt2data;
        standAt(&pl1data, -600, 1898);
        standAt(&pl2data, 600, 2198);
    }
    void TearDown() override {
        pl1data.motion = pl2data.motion = nullptr;
        CameraTest::TearDown();
    }
    // The fighter and every part of its model at (x, y, z), the parts' frames
    // along the world's axes.
    static void standAt(PL_DATA* pl, float x, float y, float z = 0.0f) {
        camtest::place(pl, x, y, z);
        MT_DATA* mt = pl->motion;
        mt->objectNum = 18;
        for (int p = 0; p < 18; ++p) {
            float* m = mt->matrix[p];
            for (int i = 0; i < 16; ++i) m[i] = i % 5 == 0 ? 1.0f : 0.0f;
            m[12] = mt->pos[p][0] = x;
            m[13] = mt->pos[p][1] = y;
            m[14] = mt->pos[p][2] = z;
        }
    }
    // View 33 started with demoTimer held at `at` until `ready` holds; false if
    // it never does.
    template <class F>
    bool startAt(int16_t at, F ready, int limit = 60) {
        demoTimer = at;
        startInView(CAM_VIEW_OPENING2);
        return framesUntil(ready, limit) >= 0;
    }
    // One frame of the fight: demoTimer on by one, then the processes.
    static void tick() {
        ++demoTimer;
        frame();
    }
};

// The orbit's eye for angle a.
bool onOrbit(float a) {
    const float c = std::cos(a);
    return near3(cameraPosition, c * 1024.0f, c * 600.0f + 2048.0f, std::sin(a) * 1024.0f, 0.05f);
}

TEST_F(Opening2, TheOrbitTurnsATurnAndAnEighthIn228Frames) {
    const float start = -kPi / 4;
    ASSERT_TRUE(startAt(1325, [&] { return onOrbit(start); }));
    // Follow the eye round the circle (radius 1024 in x-z) until the next shot.
    float previous = std::atan2(cameraPosition[2], cameraPosition[0]);
    float swept = 0.0f, step = 0.0f;
    int frames = 1;
    for (;;) {
        tick();
        if (std::fabs(std::hypot(cameraPosition[0], cameraPosition[2]) - 1024.0f) > 0.5f) break;
        float d = std::atan2(cameraPosition[2], cameraPosition[0]) - previous;
        if (d < -kPi) d += 2 * kPi;
        previous += d;
        swept += step = d;
        EXPECT_NEAR(centerPosition[0], -400.0f * std::cos(previous), 0.05f);
        ++frames;
        ASSERT_LT(frames, 400);
    }
    EXPECT_EQ(frames, 228);
    EXPECT_EQ(demoTimer, 1553) << "the next shot takes over on the cut";
    // 227 steps between the first and the last frame, and one more to the end.
    EXPECT_NEAR((swept + step) * 180.0f / kPi, 405.0f, 0.05f);
}

TEST_F(Opening2, TheSplineShotsRunOneParameterOnAcrossTheirCuts) {
    int32_t t = splineStart;
    float eye[3], look[3];
    splineLoop12(t, cameraPosSolenLost.point, cameraPosSolenLost.n, eye);
    ASSERT_TRUE(startAt(1635, [&] { return near3(cameraPosition, eye[0], eye[1], eye[2], 0.0f); }));
    // The ends of the five flights.
    const int16_t* cuts = &demoTimeTable[13];
    int frames = 1;
    for (;;) {
        int shot = 0;
        while (demoTimer >= cuts[shot]) ++shot;
        t += sprainDataStep[shot];
        tick();
        if (demoTimer >= cuts[4]) break;
        // Every frame, the first of a flight too, goes on from the one before.
        splineLoop12(t, cameraPosSolenLost.point, cameraPosSolenLost.n, eye);
        splineLoop12(t, centerPosSolenLost.point, centerPosSolenLost.n, look);
        ASSERT_TRUE(near3(cameraPosition, eye[0], eye[1], eye[2], 0.0f)) << "demoTimer " << demoTimer;
        ASSERT_TRUE(near3(centerPosition, look[0], look[1], look[2], 0.0f)) << "demoTimer " << demoTimer;
        ++frames;
    }
    EXPECT_EQ(frames, 2319 - 1635);
    // 70392 / 4096: about 17.2 spans of the 21.
    EXPECT_EQ(t - splineStart, 70392);
    // Then the phoenix shot, off the spline: Ravo + P0.
    EXPECT_TRUE(near3(cameraPosition, -600 + 600.0f, 1898 + 100.0f, -600.0f));
}

TEST_F(Opening2, TheShotAfter2703EndsWhenTheEyeCrossesZZero) {
    // The push into the arena (until 2650) starts at C32 (0, 0, -3000) and steps
    // forward; the ease toward C36 follows until 2703.
    ASSERT_TRUE(startAt(2559, [] {
        return cameraPosition[0] == 0.0f && cameraPosition[1] == 0.0f && cameraPosition[2] > -3000.0f &&
               cameraPosition[2] < -2900.0f;
    }));
    std::vector<float> z;  // the eye's z on frames 2703, 2704, ...
    while (pl2data.posY != -10000.0f) {
        ASSERT_LT(demoTimer, 2800);
        if (demoTimer >= 2703) z.push_back(cameraPosition[2]);
        tick();
    }
    // Solen leaves the picture on the frame after the eye's z reached 0.
    ASSERT_GE(z.size(), 2u);
    for (size_t i = 0; i + 1 < z.size(); ++i) EXPECT_LT(z[i], 0.0f) << "frame " << 2703 + i;
    EXPECT_GE(z.back(), 0.0f);
    EXPECT_NEAR(int(z.size()), 20, 4) << "about 20 frames after 2703, not on a cut";
    EXPECT_TRUE(pl1data.status & PL_ST_HIDDEN);
}

TEST_F(Opening2, TheWhiteFadeOutStartsAt2960AndTheShotEndsWithTheFight) {
    ASSERT_TRUE(startAt(2940, [] { return pl2data.posY == -10000.0f; }, 100));
    while (demoTimer < 2960) {
        EXPECT_EQ(TSCountActiveProcess(PROC_FADE_OUT), 0) << "demoTimer " << demoTimer;
        tick();
    }
    EXPECT_EQ(TSCountActiveProcess(PROC_FADE_OUT), 1);
    // The logo comes down while the fade runs; the eye closes on (0, 0, 4000).
    const float z = cameraPosition[2];
    while (demoTimer < 2999) tick();
    EXPECT_GT(cameraPosition[2], z);
    EXPECT_EQ(TSCountActiveProcess(PROC_FADE_OUT), 1) << "40 frames: still on at the fight's last frame";
}

TEST_F(Opening2, TheCloseUpsNarrowViewStaysWhereItWasTaken) {
    // Ravo's close-up: its first frame applies the moving shot at 60 degrees.
    ASSERT_TRUE(startAt(1159, [] { return s_fov == 60.0f && (pl2data.status & PL_ST_HIDDEN); }));
    // R4 on the pelvis where the shot began (the tables' y and z turned into the
    // parts' frames, whose y is up).
    const float pelvis[3] = {-600 + 7.0f, 1898 + 3.5f, 3.5f};
    std::vector<int> narrow;
    for (int k = 1; demoTimer + 1 < 1242; ++k) {
        // Ravo walks off meanwhile.
        standAt(&pl1data, -600.0f + 15.0f * k, 1898.0f + 5.0f * k);
        tick();
        if (s_fov == 30.0f) {
            narrow.push_back(k);
            EXPECT_TRUE(near3(_cop, pelvis[0], pelvis[1], pelvis[2], 0.01f)) << "frame " << k;
        } else {
            EXPECT_EQ(s_fov, 60.0f);
            EXPECT_TRUE(near3(_cop, cameraPosition[0], cameraPosition[1], cameraPosition[2], 0.01f));
        }
    }
    // Three cut-ins of ten frames.
    std::vector<int> expected;
    for (int from : {21, 42, 63})
        for (int k = from; k < from + 10; ++k) expected.push_back(k);
    EXPECT_EQ(narrow, expected);
    // Solen is back in the picture for her own close-up, Ravo out of it.
    tick();
    EXPECT_FALSE(pl2data.status & PL_ST_HIDDEN);
    EXPECT_TRUE(pl1data.status & PL_ST_HIDDEN);
}

TEST_F(Opening2, AnotherViewEndsTheShotListWithTheFightersShownAgain) {
    ASSERT_TRUE(startAt(1159, [] { return (pl2data.status & PL_ST_HIDDEN) != 0; }));
    tick();
    viewNumber = CAM_VIEW_FIGHT2;
    tick();
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
    EXPECT_FALSE(pl2data.status & PL_ST_HIDDEN);
    EXPECT_FALSE(pl1data.status & PL_ST_HIDDEN);
    EXPECT_EQ(effDefScaleFlag, 0);
    EXPECT_EQ(TSCountActiveProcess(PROC_FADE_OUT), 0);
}

TEST(Opening2Tables, TheInterruptTableIsReadOnlyWithinItsFrames) {
    const struct {
        int k;
        int narrow;
    } cases[] = {{-1, 0}, {0, 0}, {20, 0}, {21, 1}, {30, 1}, {31, 0}, {42, 1}, {51, 1}, {52, 0},
                 {63, 1}, {72, 1}, {73, 0}, {87, 0}, {88, 0}, {500, 0}, {-100000, 0}};
    for (const auto& c : cases) EXPECT_EQ(cameraInterrupt(c.k), c.narrow) << "frame " << c.k;
}

TEST_F(Opening2, TheWaitSetsRavoToNeutralOn803Only) {
    ASSERT_TRUE(startAt(800, [] { return demoTimer == 800; }, 0));
    frames(8);  // the skipped shots' fades
    pl1data.request = pl1data.action = ACT_DASH;
    tick();
    tick();
    EXPECT_EQ(pl1data.action, ACT_DASH) << "802";
    tick();
    EXPECT_EQ(pl1data.request, ACT_NEUTRAL);
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
    pl1data.request = pl1data.action = ACT_DASH;
    tick();
    EXPECT_EQ(pl1data.action, ACT_DASH) << "804";
}

// ---- the effect-model item of a special-move shot ------------------------------------------

class Opening2Item : public Opening2 {
protected:
    void SetUp() override {
        Opening2::SetUp();
        emClear(&em1data);
        em1data.owner = FT_RAVO;
        em1data.sceneId = 0;
        EMInitWork(&em1data);
        pl1data.effectModels = &em1data;
    }
    void TearDown() override {
        pl1data.effectModels = nullptr;
        emClear(&em1data);
        Opening2::TearDown();
    }
    // An item of `part` whose frame is a translation to (x, y, z).
    static EM_ITEM* item(int part, float x, float y, float z) {
        // Taken as EMBasicSet takes it, without the scene's bounding box.
        EM_ITEM* it = EMSearch(&em1data);
        if (!it) return nullptr;
        it->flags |= EM_OWN_XYZ | EM_OPAQUE;
        it->part = (it->part & ~0xffff) | part;
        // Its frame without the part scale, and the drawing matrix with it.
        for (int i = 0; i < 16; ++i) {
            it->childMatrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
            it->worldMatrix[i] = i % 5 == 0 ? (i == 15 ? 1.0f : 32.0f) : 0.0f;
        }
        it->childMatrix[12] = it->worldMatrix[12] = it->pos[0] = x;
        it->childMatrix[13] = it->worldMatrix[13] = it->pos[1] = y;
        it->childMatrix[14] = it->worldMatrix[14] = it->pos[2] = z;
        return it;
    }
};

TEST_F(Opening2Item, TheSearchedItemIsHeldThroughAHandleThatAFreedItemNeverMatches) {
    EM_ITEM* other = item(7, 0, 0, 0);
    EM_ITEM* bird = item(11, 100, 200, 300);
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(searchEMPart(&em1data, 11), bird);
    EXPECT_EQ(searchEMPart(&em1data, 12), nullptr);
    EXPECT_EQ(searchEMPart(nullptr, 11), nullptr);
    EM_REF held(searchEMPart(&em1data, 11));
    EXPECT_EQ(held.get(), bird);
    // Freed and taken again, by another part and then by the same part: the
    // old handle reads null either time.
    EMFree(bird);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(item(9, 0, 0, 0), bird) << "the first free item is the freed one";
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(searchEMPart(&em1data, 11), nullptr);
    EMFree(bird);
    EXPECT_EQ(item(11, 0, 0, 0), bird);
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_EQ(EM_REF(searchEMPart(&em1data, 11)).get(), bird) << "a new search takes the new item";
    EMFree(other);
}

TEST_F(Opening2Item, ThePhoenixShotLooksAtTheBirdOnlyWhileItsItemLives) {
    // The shot's first frame: eye at Ravo + P0 with a 40-degree view.
    ASSERT_TRUE(startAt(2319, [] { return s_fov == 40.0f; }));
    EXPECT_TRUE(near3(cameraPosition, -600 + 600.0f, 1898 + 100.0f, -600.0f));
    EM_ITEM* bird = item(11, 1000, 2000, 300);
    ASSERT_NE(bird, nullptr);
    while (demoTimer < 2319 + 41) tick();
    // From frame 41 the look-at is 200 ahead of the bird along its own -x, in
    // its frame without the part scale.
    EXPECT_EQ(s_fov, 60.0f);
    EXPECT_TRUE(near3(centerPosition, 800.0f, 2000.0f, 300.0f));
    // The move frees it and another part takes the item: the shot falls back on
    // Ravo's hand and never follows the other part.
    EMFree(bird);
    ASSERT_EQ(item(7, -5000, -5000, -5000), bird);
    tick();
    EXPECT_TRUE(near3(centerPosition, -600.0f, 1898.0f, 0.0f));
    // From frame 62 the eye eases toward P3 and follows Ravo.
    while (demoTimer < 2319 + 70) tick();
    EXPECT_GT(std::fabs(cameraPosition[0] - (-600 + 600.0f)), 1.0f);
    EMFree(bird);
}

}  // namespace

}  // namespace opening2_test
