// The screens after a cleared game as a player sees them, run in the kernel on
// the generated files and drawn by the software device only on the frames
// looked at: the staff roll's headings (each heading under its own rule, the
// sound team's lines from their own file), golden pictures under tests/game/;
// and the roll's built-in texture `hide` in its packed four-bit form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrSetMemTexture.h"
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
#include "support/recording_device.h"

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
        if (g.result != kstest::GoldenResult::Written) {
            EXPECT_EQ(g.result, kstest::GoldenResult::Same) << g.message;
        }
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

// The built-in `hide` is one texture in the packed four-bit form, 592 bytes,
// read as a 32 x 32 picture.
TEST(StaffHide, OneFourBitTextureOf592Bytes) {
    ASSERT_EQ(hideSize, 592);
    auto u32 = [](size_t at) { return uint32_t(hide[at] | hide[at + 1] << 8 | hide[at + 2] << 16 | uint32_t(hide[at + 3]) << 24); };
    EXPECT_EQ(hide[0], 0x40);
    EXPECT_EQ(u32(1), 1u) << "one texture";
    EXPECT_EQ(hide[5], 0x43);
    EXPECT_EQ(u32(6), 64u) << "the four-bit header";
    const uint32_t head[6] = {32, 32, 3, 3, 3, 240};  // sides, levels, aspect, two texels a byte
    for (int i = 0; i < 6; ++i) EXPECT_EQ(u32(10 + 4 * size_t(i)), head[i]) << "header word " << i;
    EXPECT_EQ(u32(10 + 60), 512u) << "the packed bytes";
    EXPECT_EQ(hide[74], 0x44);
    EXPECT_EQ(u32(75), 512u);
    EXPECT_EQ(hide[591], 0xFF);

    kstest::RecordingDevice rec{384, 240};
    kstest::resetCommandBuffer();
    NgrSetD3DDevice(&rec);
    EXPECT_GE(NgrSetMemTexture(hide, hideSize), 0);
    NgrD3DDrawBufferedPrimitive();
    const auto uploads = rec.of(kstest::DeviceCall::Upload);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].w, 32);
    EXPECT_EQ(uploads[0].h, 32);
    NgrResetScene();
    NgrD3DDrawBufferedPrimitive();
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
}

}  // namespace
}  // namespace credits_golden_test
