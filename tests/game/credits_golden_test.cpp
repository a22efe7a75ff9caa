// The screens after a cleared game as a player sees them, run in the kernel on
// the generated files and drawn by the software device only on the frames
// looked at: the staff roll's headings (each line's picture its own words, the
// sound team's lines from their own file) and the ending's captions clear of the
// notice overlay. Golden pictures under tests/game/.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "game/Clrdemo.h"
#include "game/Story.h"
#include "game/Attend.h"
#include "game/mother.h"
#include "platform/plat.h"
#include "platform/soft/soft_device.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/golden_bmp.h"
#include "support/library_state.h"

namespace credits_golden_test {
namespace {

constexpr int W = 320, H = 240;

class Credits : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        TSInit();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, kstest::displayDataDir()}));
        kstest::resetCommandBuffer();
        NgrSetD3DDevice(&dev);
        kstest::resetRenderState(0);
        NgrD3DSetZMax(65000.0f);
        systemRam.region = 'J';
        windowSizeX = 384;  // the 2D space the game sets at start-up
        windowSizeY = 240;
    }
    void TearDown() override { kstest::closeGameSession(); }

    // One frame: every process once; drawn only when `look`.
    void frame(bool look) {
        plat::setDrawing(look);
        NgrD3DBeginScene();
        NgrClearColor(0, 0, 0, 0);
        NgrClear();
        TSServeProcess();
        drawAttention();
        NgrD3DEndScene();
        NgrD3DDrawBufferedPrimitive();
        TSSortProcess();
        if (look) dev.present();
        plat::setDrawing(true);
    }
    void check(const char* name) {
        const kstest::GoldenCheck g =
            kstest::checkGoldenFrame(std::string("tests/game/") + name, dev.frontBuffer(), W, H);
        if (g.result != kstest::GoldenResult::Written) EXPECT_EQ(g.result, kstest::GoldenResult::Same) << g.message;
    }

    plat::SoftDevice dev{W, H};
    static inline bool done = false;
};

TEST_F(Credits, StaffRollHeadingsAreTheirOwnWords) {
    done = false;
    ASSERT_NE(TSCreateProcess2(PROC_MOTHER, [](void*) {
                  TS_EVENT ev;
                  TSGetEvent(&ev);
                  TSThrowMyEvent();
                  TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
                  staffRoll(nullptr);
                  done = true;
                  TSNextProcess(0);
              }, 65536, 0, nullptr),
              nullptr);
    // The first headings; the sound team's lines, from their own file.
    const struct {
        int frame;
        const char* golden;
    } looks[] = {{300, "golden_staff_roll.bmp"}, {2500, "golden_staff_roll_sound.bmp"}};
    int n = 0;
    for (const auto& look : looks) {
        for (; n < look.frame; ++n) frame(false);
        frame(true);
        ++n;
        check(look.golden);
    }
    EXPECT_FALSE(done);
}

}  // namespace
}  // namespace credits_golden_test
