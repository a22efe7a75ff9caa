// Ravo's moves driven through their slots, as his actions would drive them: the
// generated data, a software device that draws every frame (so the effect
// models are computed and listed as in a game), Ravo in a process of the
// test's own that stands in the action the test names (his model and effect
// models set up as the fighter process sets them up), the opponent running its
// own main loop, and the hit check.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrD3DSnapShot.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrScene.h"
#include "content/FighterContent.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "platform/plat.h"
#include "platform/soft/soft_device.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "state/actions/ravoActions.h"
#include "state/records.h"
#include "state/world.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/golden_bmp.h"
#include "support/library_state.h"
#include "support/store_sandbox.h"

namespace rtest {

// Ravo's actions of the burst end and the phoenix.
constexpr uint16_t END0 = RAVO_BURST_END, END1 = RAVO_BURST_END_GRIP, END2 = RAVO_BURST_END_BLAST;
constexpr uint16_t GOD = RAVO_GOD_PHOENIX;

// The action Ravo's process stands in (his main loop does not run).
inline uint16_t ravoStands = ACT_NEUTRAL;

inline void ravoBodyTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    PL_DATA* pl = &pl1data;
    player1WorkInit();
    MTInit(pl->motion, FT_RAVO, 0);
    EMInit(pl->effectModels, FT_RAVO, 0);
    plWorkReset(pl);
    firstPose(pl);
    for (;;) {
        pl->action = ravoStands;
        plPutObj(pl);
    }
}

// The pool sprite made last with this callback (marked in its spare owner word
// so that each is found once), or null.
inline EFF_WORK* madeWith(void (*func)(EFF_WORK*)) {
    for (EFF_WORK& e : effWork)
        if ((e.flags & EFF_IN_USE) && e.func == func && e.work[4] == 0) {
            e.work[4] = 1;
            return &e;
        }
    return nullptr;
}

// A slot of the opponent's (a small shot or a special, by its class) that
// stands where `decoyOn` stands: every frame, after the shot processes and
// before the hit check, it registers a target circle of radius 300 there.
inline FA_DATA* decoy = nullptr;
inline const FA_DATA* decoyOn = nullptr;
inline void decoyTask(void*) {
    for (;;) {
        if (decoy && decoyOn)
            setTarget(decoy, decoy->targetType, decoy->ownerTag, decoyOn->posX, decoyOn->posY, 300.0f);
        TSNextProcess(1);
    }
}

class RavoMoves : public ::testing::Test {
protected:
    static constexpr int W = 320, H = 240;
    static constexpr int kDecoyType = 56;  // a demo's type, which these tests never run

    static void SetUpTestSuite() {
        if (!data) {
            data = std::make_unique<kstest::TempDir>();
            ASSERT_TRUE(kstest::copyFighterData(data->path()));
            ASSERT_TRUE(kstest::copyEffectData(data->path()));
        }
    }
    void SetUp() override {
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data->path()}));
        kstest::resetGameState();
        TSInit();
        kstest::resetCommandBuffer();
        NgrSetD3DDevice(dev.get());
        NgrResetTransform();  // whatever camera an earlier test of this program set
        kstest::resetRenderState(0);
        NgrClipWindow(-1, 0, 0, 0);
        NgrD3DSetZMax(65000.0f);
        NgrPerspective(60.0f, float(W) / float(H), 10.0f);
        look(0.0f, 0.0f, 3200.0f);
        NgrInitTransParm();
        initDrawList();
        drawFlag = 1;
        recordsReset();
        autoRotateFlag = 1;
        playFlag = 1;
        gameFlag = -1;
        ravoStands = ACT_NEUTRAL;
        decoy = nullptr;
        decoyOn = nullptr;
        ksSrand(7);
        plat::setDrawing(false);  // only the frames a test reads are drawn (stepToLook)
    }
    void TearDown() override {
        plat::setDrawing(true);
        TSInit();
        initDrawList();
        initReplaceTexture2();
        NgrResetScene();
        NgrD3DDrawBufferedPrimitive();
        NgrD3DFreeBuffer();
        NgrSetD3DDevice(nullptr);
        plat::shutdown();
        recordsReset();
        kstest::resetGameState();
    }

    // The camera `back` units in front of the arena's plane (z = -back), looking
    // at (x, y) along +z as the fight views do.
    static void look(float x, float y, float back) {
        const float eye[3] = {x, y, -back}, dir[3] = {0, 0, 1}, up[3] = {0, 1, 0};
        NgrLookAt(eye, dir, up);
        NgrLoadIdentity();
        cameraPosition[0] = eye[0];
        cameraPosition[1] = eye[1];
        cameraPosition[2] = eye[2];
    }

    // The camera at `eye` looking at `at` (pictures from three quarters).
    static void lookFrom(const float* eye, const float* at) {
        float dir[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
        const float len = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
        for (float& c : dir) c /= len;
        const float up[3] = {0, 1, 0};
        NgrLookAt(eye, dir, up);
        NgrLoadIdentity();
        for (int k = 0; k < 3; ++k) cameraPosition[k] = eye[k];
    }

    // Ravo (player 1, his process) at x = +distance / 2 facing -x and the
    // opponent (player 2, its main loop) at -distance / 2, both at y 0.
    void start(float distance, uint16_t opponent = FT_FENRO) {
        pl1data.fighter = FT_RAVO;
        pl2data.fighter = opponent;
        ASSERT_NE(TSCreateProcess2(PROC_PLAYER1, ravoBodyTask, 4096, 32, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        step();
        readEffectTexture();
        NgrD3DDrawBufferedPrimitive();
        place(distance);
    }
    void place(float distance) {
        pl1data.posX = distance / 2;
        pl2data.posX = -distance / 2;
        pl1data.posY = pl2data.posY = 0.0f;
        pl1data.rotY = 0;
        steps(2);
    }

    // Ravo in `action` launches the move of `row`, keeping its slot as his
    // actions keep it; its shot process runs from the next frame on.
    FA_DATA* launch(uint16_t action, int row, int atk, int power) {
        ravoStands = action;
        pl1data.action = action;
        FA_DATA* fa = launchMove(&pl1data, row, atk, power);
        if (fa) holdSlot(&pl1data, fa);
        return fa;
    }

    // The opponent's decoy of class `cls` on the slot `on` from the next frame.
    static void startDecoy(uint16_t cls, const FA_DATA* on) {
        FA_DATA* d = searchFA(fa2data);
        ASSERT_NE(d, nullptr);
        d->status = FA_ST_USED;
        d->cls = cls;
        d->targetType = launchTargetType(1);
        d->ownerTag = PROC_P2_SHOT;
        decoy = d;
        decoyOn = on;
        ASSERT_NE(TSCreateProcess2(kDecoyType, decoyTask, 4096, 45, nullptr), nullptr);
    }

    // One frame: the processes, then the drawing process's frame on a cleared
    // screen (which also ends the frame's registrations).
    void step() {
        TSServeProcess();
        watch();
        NgrClearColor(12, 10, 28, 0);
        NgrD3DBeginScene();
        NgrClear();
        drawFrame();
        NgrD3DEndScene();
        NgrD3DDrawBufferedPrimitive();
        dev->present();
        TSSortProcess();
    }
    // What `watched` registered in the frame that just ran (read before the
    // drawing process empties the buffers): its attack entries, their circles
    // and the largest radius.
    void watch() {
        attacks = circles = 0;
        widest = 0.0f;
        if (!watched) return;
        for (int id = 0; id < hitAttackCount(); ++id) {
            const HIT_DATA* e = hitAttackEntry(id);
            if (!e || e->owner != watched) continue;
            ++attacks;
            for (const HIT_CIRCLE* c = e->circle; c; c = c->next) {
                ++circles;
                if (c->r > widest) widest = c->r;
            }
        }
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // One frame drawn, for a test that reads the screen after it: every other
    // frame builds and replays its draws but the device draws no pixel, and a
    // frame drawn alone on its cleared screen is the frame drawn after all the others.
    void stepToLook() {
        plat::setDrawing(true);
        step();
        plat::setDrawing(false);
    }
    // Frames until `done` holds (at most `limit`); how many ran.
    template <class F>
    int until(F done, int limit) {
        int n = 0;
        while (!done() && n < limit) {
            step();
            ++n;
        }
        return n;
    }

    // The frame on screen against a stored image (KS_UPDATE_GOLDEN=1 writes it).
    void checkPicture(const std::string& name) {
        const std::string out = std::string(KS_BINARY_DIR) + "/tests/" + name + ".bmp";
        NgrD3DSnapShot(dev.get(), out.c_str());
        const kstest::GoldenCheck g =
            kstest::checkGoldenFrameNear("tests/moves/golden_" + name + ".bmp", dev->frontBuffer(), W, H);
        if (g.result == kstest::GoldenResult::Written) GTEST_SKIP() << g.message;
        ASSERT_NE(g.result, kstest::GoldenResult::Missing) << g.message;
        EXPECT_EQ(g.result, kstest::GoldenResult::Same) << g.message << "; the frame is in " << out;
    }
    // Pixels of a box of the screen that are warm (red well above blue).
    int warm(int x0, int y0, int x1, int y1) const {
        const uint16_t* f = dev->frontBuffer();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint16_t p = f[y * W + x];
                const int r = (p >> 11) & 31, b = p & 31;
                n += r >= 20 && r > b + 8 ? 1 : 0;
            }
        return n;
    }

    std::unique_ptr<plat::SoftDevice> dev = std::make_unique<plat::SoftDevice>(W, H);
    FA_DATA* watched = nullptr;
    int attacks = 0, circles = 0;
    float widest = 0.0f;
    static inline std::unique_ptr<kstest::TempDir> data;
};

}  // namespace rtest
