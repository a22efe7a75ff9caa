// The in-match display over a fixed fight frame, drawn through the whole path
// (the display's steps record into the command buffer, the replay draws into the
// software device at 640 x 480) and compared with a stored image. The frame: a
// stage backdrop, Ravo (a person, one round won, a streak of 5, attack bonus
// up, gauge 700 of a cap raised by damage) against Fenro (the computer in AUTO
// mode with 3 barriers left, gauge full, just hit hard: the red trail still
// shows the lost vital), 47 hundredths of the round left, the clear time
// running, and a 12-hit combo landing on Fenro. KS_UPDATE_GOLDEN=1 writes the image anew.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/Ngru2DGradFunction.h"
#include "display/display_fixture.h"
#include "game/Gamedisp.h"
#include "game/mother.h"
#include "platform/soft/soft_device.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"
#include "state/world.h"
#include "support/golden_bmp.h"

namespace golden_test {

namespace {

constexpr int W = 640, H = 480;

// A night stage seen from the fight camera: sky, the city's glow on the horizon,
// the arena floor with its grid, the barrier's edges.
void backdrop() {
    NgrTextureID(-1);
    auto quad = [](float x, float y, float w, float h, const uint8_t(&bottom)[4], const uint8_t(&top)[4]) {
        const float pts[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        const uint8_t col[4][4] = {{bottom[0], bottom[1], bottom[2], 255},
                                   {bottom[0], bottom[1], bottom[2], 255},
                                   {top[0], top[1], top[2], 255},
                                   {top[0], top[1], top[2], 255}};
        NgruDraw2DGradRectangle(pts, 60000, col, nullptr);
    };
    // The sky in flat bands (the stored image keeps few colours), the floor plain.
    for (int k = 0; k < 7; ++k) {
        const uint8_t r = uint8_t(120 - 15 * k), g = uint8_t(64 - 6 * k), b = uint8_t(140 - 11 * k);
        quad(0, 100.0f + 20.0f * float(k), 384, 20, {r, g, b, 255}, {r, g, b, 255});
    }
    quad(0, 0, 384, 100, {40, 52, 90, 255}, {40, 52, 90, 255});
    auto line = [](float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b) {
        const float pts[2][2] = {{x0, y0}, {x1, y1}};
        const uint8_t col[2][4] = {{r, g, b, 255}, {r, g, b, 255}};
        NgruDraw2DGradLine(pts, 59000, col, nullptr);
    };
    for (int k = 0; k <= 12; ++k) line(float(192 + (k - 6) * 14), 100, float(192 + (k - 6) * 64), 0, 80, 200, 255);
    for (int k = 0; k < 5; ++k) {
        const float y = 100.0f - float(k * k) * 6.0f;
        line(0, y, 384, y, 80, 200, 255);
    }
    line(40, 0, 110, 230, 140, 255, 255);
    line(344, 0, 274, 230, 140, 255, 255);
}

class DisplayGolden : public ::testing::Test {
protected:
    void SetUp() override { disptest::resetDisplayWorld(&dev); }
    void TearDown() override { disptest::closeDisplayWorld(); }

    // One frame of the game's order: clear, the stage, the display, the combo.
    void oneFrame(GAME_DISP& w) {
        Init3DRenderStates();
        NgrClearColor(0, 0, 0, 0);
        NgrClear();
        NgrD3DBeginScene();
        backdrop();
        gameDispFrame(&w);
        dispCombo(&pl2data, 12, 255, 64, 64, -1, 255, 255, 255);
        NgrD3DEndScene();
        NgrSwapBuffers_Buff(1);
        NgrD3DDrawBufferedPrimitive();
        ++tsSysTime;
    }

    plat::SoftDevice dev{W, H};
};

TEST_F(DisplayGolden, AFightFrameMatchesTheStoredImage) {
    systemRam.vsCpu = 3;
    pl1data.winStreak = 5;
    pl2data.ctrlMode = 1;
    pl2data.barrierStock = 3;
    GAME_DISP w{};
    gameDispLoadTextures(&w);
    gameDispBuild(&w);

    // The intro of round 2: Ravo has won round 1.
    playFlag = -1;
    pl1data.roundsWon = 1;
    tsSysTime = 100;
    for (int i = 0; i < 12; ++i) oneFrame(w);
    // The fight, 3 minutes 27 seconds into the game: Ravo took a hit a while ago.
    playFlag = 1;
    playTimer = 3 * 3600 + 27 * 60;
    pl1data.vital = 640;
    pl1data.gaugeCap = 1360;
    pl1data.gauge = 700;
    pl1data.attackBonus = 120;
    pl1data.status |= PL_ST_BEING_HIT;
    pl2data.vital = 700;
    pl2data.gaugeCap = 1300;
    pl2data.gauge = 1300;
    for (int i = 0; i < 10; ++i) oneFrame(w);
    pl1data.status &= ~PL_ST_BEING_HIT;
    for (int i = 0; i < 30; ++i) oneFrame(w);
    // Fenro takes a 320-point hit and is still reeling from it.
    pl2data.status |= PL_ST_BEING_HIT;
    pl2data.vital = 380;
    pl2data.gaugeCap = 1620;
    gameTimer = int16_t(3600 * 47 / 100 + 20);
    tsSysTime = 1001;
    for (int i = 0; i < 4; ++i) oneFrame(w);
    ASSERT_EQ(dispFlag, 1);

    const uint16_t* frame = dev.frontBuffer();
    const kstest::GoldenCheck g = kstest::checkGoldenFrame("tests/display/golden_display.bmp", frame, W, H);
    if (g.result == kstest::GoldenResult::Written) GTEST_SKIP() << g.message;
    EXPECT_EQ(g.result, kstest::GoldenResult::Same) << g.message;
}

}  // namespace

}  // namespace golden_test
