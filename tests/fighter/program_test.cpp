// The whole game, headless: the match it plays shows two stand-in fighters, and
// the screenshot of a frame holds them, each in its own colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mother.h"
#include "runtime/mainx.h"
#include "support/game_session.h"
#include "support/store_sandbox.h"

namespace {

class WholeGame : public kstest::GameSession {};

TEST_F(WholeGame, TheScreenshotShowsTwoFightersFaceToFace) {
    matchFighter[0] = 0;   // Ravo, red
    matchFighter[1] = 11;  // Fenro, blue
    KS_OPTIONS opt;
    opt.headless = true;
    opt.frames = 120;
    opt.screenshotFrame = 119;
    opt.screenshotOut = run.file("shot.bmp");
    opt.dataDir = data.path();
    ASSERT_EQ(WinMain(opt), 0);
    const std::string bmp = kstest::readWholeFile(opt.screenshotOut);
    constexpr int W = 640, H = 480;
    ASSERT_EQ(bmp.size(), 54u + W * H * 3);
    // Count the pixels of each half in the band where the fighters stand (the
    // display's top band is above it, its columns at both edges), by their
    // stronger channel.
    int red[2] = {}, blue[2] = {};
    for (int row = 120; row < 340; ++row)
        for (int x = 40; x < W - 40; ++x) {
            const size_t at = 54 + size_t(((H - 1 - row) * W + x) * 3);
            const int b = uint8_t(bmp[at]), r = uint8_t(bmp[at + 2]);
            const int half = x < W / 2 ? 0 : 1;
            if (r > b + 40) ++red[half];
            if (b > r + 40) ++blue[half];
        }
    EXPECT_GT(red[0], 500) << red[0];   // player 1 stands left of the centre
    EXPECT_GT(blue[1], 500) << blue[1];  // player 2 right of it
    EXPECT_GT(red[0], 2 * red[1]) << red[0] << " " << red[1];
    EXPECT_GT(blue[1], 2 * blue[0]) << blue[1] << " " << blue[0];
}

}  // namespace
