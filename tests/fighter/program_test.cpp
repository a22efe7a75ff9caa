// The whole game, headless: the match it plays shows two stand-in fighters, and
// the picture of a frame holds them, each in its own colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/headless/headless.h"
#include "support/match_session.h"

namespace program_test {

namespace {

using WholeGame = kstest::MatchSession;

TEST_F(WholeGame, TheScreenshotShowsTwoFightersFaceToFace) {
    fighter[0] = 0;   // Ravo, red
    fighter[1] = 11;  // Fenro, blue
    play("0 0 0\n");
    // A frame's picture is presented with the next frame.
    untilToLook(120);
    int W = 0, H = 0;
    const std::vector<uint16_t>& frame = plat::headless::presentedFrame(&W, &H);
    ASSERT_EQ(frame.size(), size_t(W) * size_t(H));
    ASSERT_EQ(W, 640);
    // Count the pixels of each half in the band where the fighters stand (the
    // display's top band is above it, its columns at both edges), by their
    // stronger channel.
    int red[2] = {}, blue[2] = {};
    for (int row = 120; row < 340; ++row)
        for (int x = 40; x < W - 40; ++x) {
            const uint16_t p = kstest::pixel(frame, W, x, row);
            const int r = (p >> 11) << 3, g = ((p >> 5) & 0x3f) << 2, b = (p & 0x1f) << 3;
            const int half = x < W / 2 ? 0 : 1;
            // Ravo's red, not the brick and rust of the stage behind.
            if (r > 120 && r > 2 * g && r > 2 * b) ++red[half];
            if (b > r + 40) ++blue[half];
        }
    // Some 400 pixels each at the least (a fighter with its back to the stage's
    // light shows fewer of its brightest colours).
    EXPECT_GT(red[0], 300) << red[0];   // player 1 stands left of the centre
    EXPECT_GT(blue[1], 300) << blue[1];  // player 2 right of it
    EXPECT_GT(red[0], 2 * red[1]) << red[0] << " " << red[1];
    EXPECT_GT(blue[1], 2 * blue[0]) << blue[1] << " " << blue[0];
}

}  // namespace

}  // namespace program_test
