// The backdrop swap: the swap processes run on a fresh kernel with the generated
// Zhal effect scene loaded, the world flags set by the test as Zhal's and
// Ikarumi's moves set them. Each frame the box the fade lists is read from the
// polygon pool (and the lists emptied again, as the draw pass would).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrBackGround.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrScene.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "player/kekkai.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/Pworld.h"
#include "stage/camera.h"
#include "state/records.h"
#include "state/world.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/library_state.h"
#include "support/recording_device.h"

namespace pworld_test {

namespace {

// What the fade listed this frame.
struct Box {
    // Zero faces means no box was listed this frame; the other fields then keep their zeros, so a
    // test that reads alpha or colour also relies on a box being there.
    int faces = 0;
    int16_t alpha = 0;
    uint8_t colour[3] = {0, 0, 0};
    float reach = 0.0f;  // the largest |x| of a corner
};

// Each test sets the world flags by hand, steps the processes with frame() and compares the
// returned Box and the globals. The fixture starts with Zhal as player 1, whose slot in
// effectSceneID holds the loaded scene.
class PworldTest : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        TSInit();
        NgrSetD3DDevice(&dev);
        kstest::resetCommandBuffer();
        kstest::resetRenderState(0);
        NgrD3DSetZMax(65000.0f);
        NgrPerspective(63.0f, 1.33333f, 10.0f);
        const float eye[3] = {0, 0, -3000}, dir[3] = {0, 0, 1}, up[3] = {0, 1, 0};
        NgrLookAt(eye, dir, up);
        NgrLoadIdentity();
        NgrD3DInitBuffer();
        initDrawList();
        drawFlag = 1;
        setKekkaiData();
        stageNumber = 2;  // a red clear colour to come back to
        pl1data.fighter = FT_ZHAL;
        pl2data.fighter = FT_IKARUMI;
        const std::string path = kstest::effectDataDir() + "/BIN/p8effect.bin";
        scene = NgrReadSceneInfBin(path.c_str());
        ASSERT_GE(scene, 0);
        effectSceneID[0] = scene;
    }
    // One test also calls this in mid-run to start over, so it must leave a state from which SetUp
    // can begin again. The device pointer is cleared after the scene and buffer are released,
    // because dev is a member and dies with the fixture.
    void TearDown() override {
        TSInit();
        initDrawList();
        NgrResetScene();
        NgrD3DFreeBuffer();
        NgrSetD3DDevice(nullptr);
        kstest::resetGameState();
    }

    static void start(int32_t mode) {
        void* work = TSCreateProcess(PROC_PERFECT_WORLD, 4096, 0, nullptr);
        ASSERT_NE(work, nullptr);
        // The mode is written to the start of the process's work area before frame() first serves
        // it, since the process picks its swap from it.
        std::memcpy(work, &mode, sizeof mode);
        TSSortProcess();
    }
    // One frame; the box it listed.
    static Box frame() {
        // Emptying the list first means that the faces counted below come from this frame's
        // processes alone.
        initDrawList();
        TSServeProcess();
        TSSortProcess();
        Box b;
        for (const POLY_WORK& p : polyWork) {
            if (!(p.head.kind & DRAW_IN_LIST)) continue;
            ++b.faces;
            // Alpha and colour are overwritten by each listed face, so the last one counts, while
            // reach grows over all of them. With two boxes listed at once, only reach would still
            // tell of both.
            b.alpha = p.alpha;
            for (int k = 0; k < 3; ++k) b.colour[k] = p.color[0][k];
            for (const auto& v : p.vertex) b.reach = std::max(b.reach, std::fabs(v[0]));
        }
        return b;
    }
    // Runs n frames but returns only the last one's box; what the earlier frames listed is
    // dropped.
    static Box frames(int n) {
        Box b;
        for (int i = 0; i < n; ++i) b = frame();
        return b;
    }
    static bool clearIs(int r, int g, int b) {
        // Exact comparison works here because dividing a small whole number by 256 loses nothing
        // in a float: 222 gives 0.8671875.
        const float* d = _ngr_ClearMaterial.diffuse;
        return d[0] == float(r) / 256.0f && d[1] == float(g) / 256.0f && d[2] == float(b) / 256.0f;
    }
    int backdropOf(int texture) const { return NgrGetSceneTextureID(scene | texture); }

    kstest::RecordingDevice dev;
    int scene = -1;
};

TEST_F(PworldTest, SlowMotionShowsTheAmberBackdropAndTimeStopTheGreyOne) {
    struct Case {
        const char* what;
        bool slow;
        int texture;
        const uint8_t* colour;
    };
    const Case cases[] = {{"time stop", false, PWORLD_STOP_TEXTURE, perfectC},
                          {"slow motion", true, PWORLD_SLOW_TEXTURE, twilightC}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second case must not inherit the first one's process, flags or backdrop, so each
        // case gets a fresh kernel.
        TearDown();
        SetUp();
        // Starting from texture -1 makes the later check of back_texture_ID prove that the swap
        // itself set the backdrop.
        NgrBackgroundInit(-1, 10000.0f);
        start(PWORLD_TIME);
        EXPECT_EQ(frames(3).faces, 0) << "idle";
        // timeSlow starts at 0 and is raised before the frame, so the first slow frame already
        // sees 1. For a time stop the flag simply stays at 1.
        auto tick = [&] {
            if (c.slow) ++timeSlow;  // as the slow-motion process counts
            return frame();
        };
        if (c.slow)
            timeSlow = 0;
        else
            timeStop = 1;
        for (int f = 1; f <= 16; ++f) {
            const Box b = tick();
            ASSERT_EQ(b.faces, 5) << f;
            // The fade gains 16 a frame: 16, 32, up to 240 on frame 15. Frame 16 would give 256,
            // which is held at 255, and that full frame is where the backdrop is swapped.
            EXPECT_EQ(b.alpha, f < 16 ? 16 * f : 255) << f;
            EXPECT_EQ(std::memcmp(b.colour, c.colour, 3), 0);
            EXPECT_EQ(b.reach, 2200.0f) << "the inner box";
            EXPECT_EQ(pworldBgFlag, f == 16 ? 1 : 0) << f;
        }
        EXPECT_EQ(bgDispSw, 1);
        EXPECT_EQ(back_texture_ID, backdropOf(c.texture));
        EXPECT_GE(back_texture_ID, 0);
        EXPECT_TRUE(clearIs(0, 0, 0));
        // Fading out takes 15 frames, from 239 on frame 17 down to 15 on frame 31; one more step
        // would fall below zero, so frame 32 lists nothing. A whole fade is therefore 31 visible
        // frames.
        for (int f = 17; f <= 31; ++f) EXPECT_EQ(tick().alpha, 255 - 16 * (f - 16)) << f;
        EXPECT_EQ(tick().faces, 0) << "the fade is over";
        // Time runs again: the box comes back, the stage with it.
        timeStop = timeSlow = 0;
        // The backdrop must stay up for these 15 frames, as the box does not yet cover the change;
        // the sixteenth frame takes it down.
        for (int f = 1; f < 16; ++f) EXPECT_EQ(frame().alpha, 16 * f);
        EXPECT_EQ(pworldBgFlag, 1);
        frame();
        EXPECT_EQ(pworldBgFlag, 0);
        EXPECT_EQ(bgDispSw, 0);
        EXPECT_TRUE(clearIs(222, 0, 0)) << "the stage's clear colour";
        EXPECT_EQ(frames(15).faces, 5);
        EXPECT_EQ(frame().faces, 0);
    }
}

TEST_F(PworldTest, AShortTimeStopStillRunsBothWholeFades) {
    start(PWORLD_TIME);
    frame();
    timeStop = 1;
    int shown = 0, swapped = 0, restored = 0;
    for (int f = 1; f <= 70; ++f) {
        if (f == 6) timeStop = 0;  // five frames of stopped time
        // The flag is sampled before the frame runs, so a change is credited to the frame that
        // made it.
        const uint8_t wasUp = pworldBgFlag;
        if (frame().faces) ++shown;
        if (!wasUp && pworldBgFlag) swapped = f;
        if (wasUp && !pworldBgFlag) restored = f;
    }
    EXPECT_EQ(swapped, 16) << "the first fade reaches its full point";
    EXPECT_EQ(restored, 47) << "the second fade starts when the first is over";
    // Two fades of 31 frames with no empty frame between them: the first covers frames 1 to 31,
    // the second 32 to 62, with its full point at 32 + 15 = 47.
    EXPECT_EQ(shown, 62);
    EXPECT_EQ(bgDispSw, 0);
}

TEST_F(PworldTest, TheDarknessFadeStandsStillWhileTimeIsStoppedAndOnOddSlowFrames) {
    start(PWORLD_DARKNESS);
    // The process's first turn clears darknessFlag, so it has to run once before the flag is
    // raised, or the request would be lost.
    frame();
    darknessFlag = 1;
    // Darkness gains 8 a frame, half the speed of the time swap: four frames give 32, and the full
    // point comes on frame 32.
    EXPECT_EQ(frames(4).alpha, 32);
    timeStop = 1;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frame().alpha, 32);
    timeStop = 0;
    const int16_t want[] = {32, 40, 40, 48, 48, 56};
    for (int16_t a : want) {
        ++timeSlow;  // 1: held, 2: runs, ...
        EXPECT_EQ(frame().alpha, a) << int(timeSlow);
    }
    timeSlow = 0;
    const Box b = frame();
    EXPECT_EQ(b.alpha, 64);
    EXPECT_EQ(b.colour[0] | b.colour[1] | b.colour[2], 0) << "black";
}

TEST_F(PworldTest, DarknessWithATimeStopKeepsTheStageHiddenUntilTheDarknessEnds) {
    start(PWORLD_TIME);
    start(PWORLD_DARKNESS);
    frame();
    darknessFlag = 1;
    frames(32);
    EXPECT_EQ(bgDispSw, 1) << "the stage fades to black";
    EXPECT_EQ(pworldBgFlag, 0);
    // inOutFlag is indexed by swap, 0 for time and 1 for darkness; a running swap has 1 for the
    // inner box and 0 for the outer.
    EXPECT_EQ(inOutFlag[1], 1) << "the darkness took the inner box";
    frames(40);
    timeStop = 1;
    const Box outer = frame();
    EXPECT_EQ(inOutFlag[0], 0) << "the time stop takes the outer box";
    // The status holds one bit for each running swap, 1 for time and 2 for darkness: 3 while both
    // run, 2 once the time swap has ended.
    EXPECT_EQ(pworldStatus, 3);
    EXPECT_EQ(outer.reach, 2600.0f);
    // With the frame above this makes 16, the time swap's full point.
    frames(15);
    EXPECT_EQ(pworldBgFlag, 1) << "the outer swap always swaps";
    EXPECT_EQ(back_texture_ID, backdropOf(PWORLD_STOP_TEXTURE));
    frames(20);
    timeStop = 0;
    frames(40);
    EXPECT_EQ(pworldBgFlag, 0) << "the backdrop goes";
    EXPECT_EQ(bgDispSw, 1) << "the stage stays hidden";
    EXPECT_TRUE(clearIs(0, 0, 0));
    EXPECT_EQ(pworldStatus, 2);
    darknessFlag = 0;
    frames(31);
    EXPECT_EQ(bgDispSw, 1);
    frame();
    EXPECT_EQ(bgDispSw, 0) << "the darkness's fade brings the stage back";
    EXPECT_TRUE(clearIs(222, 0, 0));
    frames(40);
    EXPECT_EQ(pworldStatus, 0);
    EXPECT_EQ(inOutFlag[0], 0);
    EXPECT_EQ(inOutFlag[1], 0);
}

TEST_F(PworldTest, TheInnerSwapLeavesTheFullPointToARunningOuterOne) {
    // Slow motion first (the inner box), then the darkness (the outer one) before
    // the inner fade is full: the inner fade's swap waits, the outer one's is done.
    start(PWORLD_TIME);
    start(PWORLD_DARKNESS);
    frame();
    timeSlow = 2;  // even: nothing held
    frames(2);
    darknessFlag = 1;
    frames(2);
    EXPECT_EQ(inOutFlag[0], 1);
    EXPECT_EQ(inOutFlag[1], 0);
    // The inner fade has now run 2 + 2 + 12 = 16 frames, while the darkness has run 14 and stands
    // well short of full.
    frames(12);  // the inner fade is full now
    EXPECT_EQ(pworldBgFlag, 0) << "no backdrop while the outer box is taken";
    EXPECT_EQ(bgDispSw, 0);
    frames(20);  // the outer (darkness) fade is full
    EXPECT_EQ(bgDispSw, 1);
    EXPECT_EQ(pworldBgFlag, 0);
}

TEST_F(PworldTest, WithoutZhalTheBackdropQuadIsLeftAsItWas) {
    pl1data.fighter = FT_RAVO;
    pl2data.fighter = FT_IKARUMI;
    // 77 is only a marker that no scene lookup should produce, so finding it again shows that the
    // init left the quad alone.
    NgrBackgroundInit(77, 100.0f);
    for (void (*init)() : {initPworld, initTwilight}) {
        pworldBgFlag = 1;
        init();
        EXPECT_EQ(pworldBgFlag, 0);
        EXPECT_EQ(back_texture_ID, 77);
    }
    // Zhal on player 2: player 2's effect scene.
    pl2data.fighter = FT_ZHAL;
    effectSceneID[1] = scene;
    // Player 1's slot is made invalid so that a lookup through the wrong player could not give the
    // expected texture.
    effectSceneID[0] = -1;
    initTwilight();
    EXPECT_EQ(back_texture_ID, backdropOf(PWORLD_SLOW_TEXTURE));
}

TEST_F(PworldTest, AnUnknownModeEndsAtOnceAndTouchesNothing) {
    bgDispSw = 1;
    darknessFlag = 1;
    start(7);
    frame();
    EXPECT_EQ(TSCountActiveProcess(PROC_PERFECT_WORLD), 0);
    EXPECT_EQ(bgDispSw, 1);
    EXPECT_EQ(darknessFlag, 1);
    // The counterpart with a valid mode: its first turn resets the same two globals that the
    // unknown mode left alone.
    start(PWORLD_DARKNESS);
    frame();
    EXPECT_EQ(bgDispSw, 0) << "a swap starts from the stage shown";
    EXPECT_EQ(darknessFlag, 0);
}

TEST_F(PworldTest, TheBackdropWindowMovesWithTheCamera) {
    NgrBackgroundInit(backdropOf(PWORLD_STOP_TEXTURE), PWORLD_DEPTH);
    cameraPosition[0] = 2000.0f;
    cameraPosition[1] = -400.0f;
    back_vertex[0].tu = 5.0f;
    dispPworld();
    EXPECT_EQ(back_vertex[0].tu, 5.0f) << "nothing drawn while the backdrop is down";
    pworldBgFlag = 1;
    dispPworld();
    // The window slides one texel for 20 units of camera travel, against it in x and with it in y:
    // 2000 gives -100 and -400 gives -20. The opposite corner lies 256 texels further on, at 156
    // and 236.
    EXPECT_FLOAT_EQ(back_vertex[0].tu, -100.0f / 256.0f);
    EXPECT_FLOAT_EQ(back_vertex[0].tv, -20.0f / 256.0f);
    EXPECT_FLOAT_EQ(back_vertex[3].tu, 156.0f / 256.0f);
    EXPECT_FLOAT_EQ(back_vertex[3].tv, 236.0f / 256.0f);
}

TEST_F(PworldTest, TheResetTakesTheSwapsStateBack) {
    // Everything is set away from its resting value first, so that each zero below has to come
    // from stageReset.
    pworldBgFlag = 1;
    pworldStatus = 3;
    inOutFlag[0] = inOutFlag[1] = 1;
    bgDispSw = 1;
    stageReset();
    EXPECT_EQ(pworldBgFlag, 0);
    EXPECT_EQ(pworldStatus, 0);
    EXPECT_EQ(inOutFlag[0] | inOutFlag[1], 0);
    EXPECT_EQ(bgDispSw, 0);
}

}  // namespace

}  // namespace pworld_test
