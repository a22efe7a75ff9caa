// Shared fixture of the caption and episode-clear tests: a fresh kernel and game
// state, the headless platform on the generated effect data (the common effect
// models hold the caption letters) and a small software device the captions draw
// into. A frame serves every process once, then the frame loop's overlay.
#pragma once

#include <gtest/gtest.h>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "effect/Emctrl.h"
#include "game/Attend.h"
#include "platform/plat.h"
#include "platform/soft/soft_device.h"
#include "runtime/Tssvc.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/library_state.h"

namespace kstest {

class CaptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        TSInit();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, effectDataDir()}));
        resetCommandBuffer();
        NgrSetD3DDevice(&dev);
        resetRenderState(0);
        NgrD3DSetZMax(65000.0f);
        EMInitCommon();
        NgrD3DDrawBufferedPrimitive();
    }
    void TearDown() override { kstest::closeGameSession(); }
    static void frame() {
        NgrD3DBeginScene();
        TSServeProcess();
        drawAttention();
        NgrD3DEndScene();
        NgrD3DDrawBufferedPrimitive();
        TSSortProcess();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static int itemsTaken() {
        int n = 0;
        for (const EM_ITEM& it : emCommon.item) n += (it.flags & EM_TAKEN) ? 1 : 0;
        return n;
    }

    plat::SoftDevice dev{320, 240};
};

}  // namespace kstest
