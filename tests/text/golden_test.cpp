// A text screen through the whole path: the text calls record into the command
// buffer, the replay draws into the software device, and the frame is compared
// with a stored image. KS_UPDATE_GOLDEN=1 writes the stored image anew.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "game/mother.h"
#include "platform/plat.h"
#include "platform/soft/soft_device.h"
#include "player/player.h"
#include "program/mainx.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "support/golden_bmp.h"
#include "text/text_fixture.h"

namespace golden_test {

namespace {

constexpr int W = 640, H = 480;

void colours(const uint8_t top[4], const uint8_t bottom[4]) {
    std::memcpy(ascColor[0], bottom, 4);
    std::memcpy(ascColor[1], bottom, 4);
    std::memcpy(ascColor[2], top, 4);
    std::memcpy(ascColor[3], top, 4);
}

void at(int column, int row) {
    ascPosition[0] = static_cast<float>(column * ascDispSize[0]);
    ascPosition[1] = static_cast<float>(240 - (row + 1) * ascDispSize[1]);
}

// One frame of a text screen, as the game would record it.
void drawTextScreen() {
    static const uint8_t white[4] = {255, 255, 255, 255}, yellow[4] = {255, 255, 63, 255},
                         red[4] = {255, 31, 31, 255}, blue[4] = {79, 79, 255, 255}, green[4] = {63, 255, 63, 255},
                         grey[4] = {127, 127, 127, 255};
    Init3DRenderStates();
    NgrClearColor(0, 0, 40, 0);
    NgrClear();
    NgrD3DBeginScene();

    // The character set of the sprite font.
    colours(white, white);
    for (int row = 0; row < 3; ++row) {
        at(2, 1 + row);
        std::string line;
        for (int c = 32 + row * 32; c < 64 + row * 32; ++c) line += static_cast<char>(c);
        pstr(line.c_str());
    }
    // Placements and numbers in other colours and depths.
    colours(yellow, red);
    at(0, 5);
    pstrC("KIRELAN SURGE 3030");
    colours(blue, white);
    at(2, 7);
    pstr("CREDIT ");
    pdec8(7);
    at(26, 7);
    pstrR("SCORE");
    ascPosition[0] += 9.0f;
    pdec(-2147483647 - 1);
    colours(grey, white);
    at(2, 9);
    phex32(0x3030BEEF);
    pstr(" ");
    pbin8(0xA5);
    pstr(" ");
    pdecF(1.25f);
    ascPriority = 3;
    tsSysTime = 10;
    drawCursor(8);
    ascPriority = 1;

    // The second layout: the large announcement, centred.
    ascKind = 1;
    ascDispSize[0] = ascNormalSize + 2;
    ascDispSize[1] = ascNormalSize * asciiSizeRate[0] / asciiSizeRate[1];
    colours(green, green);
    ascPosition[1] = 64.0f;
    pstr2C("ANOTHER CHALLENGER APPEARS!");
    ascPosition[1] = 36.0f;
    pstr2C("(ROUND-1) 'GO.\"");
    ascKind = 0;

    // The episode caption against the computer.
    pl2data.controller = 1;
    episode = 3;
    drawEpisode();

    NgrD3DEndScene();
    NgrSwapBuffers_Buff(1);
}

TEST(TextGolden, TextScreenMatchesTheStoredImage) {
    plat::SoftDevice dev(W, H);
    texttest::useDataDir(texttest::fontDataDir());
    texttest::resetLibrary(&dev);
    _alpha_blending_mode = -1;  // as loaded: Init3DRenderStates switches it off
    systemRam.region = 'J';
    initAscii();
    NgrD3DDrawBufferedPrimitive();  // the fonts' uploads, a frame before the text
    drawTextScreen();
    NgrD3DDrawBufferedPrimitive();
    const uint16_t* frame = dev.frontBuffer();

    const kstest::GoldenCheck g = kstest::checkGoldenFrame("tests/text/golden_text.bmp", frame, W, H);
    if (g.result == kstest::GoldenResult::Written) GTEST_SKIP() << g.message;
    EXPECT_EQ(g.result, kstest::GoldenResult::Same) << g.message;

    NgrResetScene();
    NgrD3DDrawBufferedPrimitive();
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
    tsSysTime = 0;
    plat::shutdown();
}

}  // namespace

}  // namespace golden_test
