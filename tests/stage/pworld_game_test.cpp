// The backdrop swap in the whole game, headless: Zhal against Ikarumi, the swap
// processes running as the stage process starts them, time stopped, then slowed,
// then Ikarumi's darkness, each set by the test as the moves set them. The
// presented pictures show the grey backdrop behind the fighters while time is
// stopped, the amber one in slow motion and black in the darkness; each is left
// as a bitmap in the tests' temporary folder (KS_TEST_TMP) for a look. Only
// the frames whose pictures are read are drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/Pworld.h"
#include "state/actions/zhalActions.h"
#include "state/world.h"
#include "support/game_session.h"
#include "support/match_session.h"

namespace pworld_game_test {

namespace {

using kstest::kFightStart;

struct Picture {
    std::vector<uint16_t> px;
    int w = 0, h = 0;
};

Picture presented() {
    Picture p;
    p.px = plat::headless::presentedFrame(&p.w, &p.h);
    return p;
}

// Share of the picture's background band (the top half, where the fighters
// seldom reach, below the display's top row) whose colour passes `pred`.
template <class Pred>
double share(const Picture& p, Pred pred) {
    long n = 0, all = 0;
    for (int y = p.h / 8; y < p.h / 2; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint16_t c = p.px[size_t(y) * p.w + x];
            const int r = (c >> 11) * 255 / 31, g = ((c >> 5) & 63) * 255 / 63, b = (c & 31) * 255 / 31;
            n += pred(r, g, b) ? 1 : 0;
            ++all;
        }
    return all ? double(n) / double(all) : 0.0;
}

bool grey(int r, int g, int b) {
    return r > 40 && std::abs(r - g) < 28 && std::abs(g - b) < 36 && std::abs(r - b) < 40;
}
bool amber(int r, int g, int b) { return r > 70 && r > g + 15 && g > b + 10; }
bool black(int r, int g, int b) { return r + g + b < 24; }

const Picture* shown = nullptr;
uint32_t shownColour(int x, int y) {
    const uint16_t c = shown->px[size_t(y) * shown->w + x];
    return uint32_t((c >> 11) * 255 / 31) << 16 | uint32_t(((c >> 5) & 63) * 255 / 63) << 8 | uint32_t((c & 31) * 255 / 31);
}

// The picture as a bitmap in the tests' temporary folder, when there is one.
void leave(const Picture& p, const char* name) {
    const char* dir = std::getenv("KS_TEST_TMP");
    if (!dir) return;
    shown = &p;
    kstest::writeBitmap24(std::string(dir) + "/" + name, p.w, p.h, shownColour);
}

class PworldGame : public kstest::MatchSession {
protected:
    // The swap processes, as the stage process starts them for this match.
    void startSwaps() {
        if (TSCountActiveProcess(PROC_PERFECT_WORLD) > 0) return;
        for (int32_t mode : {PWORLD_TIME, PWORLD_DARKNESS}) {
            void* work = TSCreateProcess(PROC_PERFECT_WORLD, 4096, 0, nullptr);
            ASSERT_NE(work, nullptr);
            std::memcpy(work, &mode, sizeof mode);
        }
    }
};

TEST_F(PworldGame, TimeStopSlowMotionAndDarknessSwapTheBackdrop) {
    fighter[0] = FT_ZHAL;
    fighter[1] = FT_IKARUMI;
    play("");
    until(kFightStart);
    startSwaps();
    untilToLook(kFightStart + 10);
    const Picture before = presented();
    leave(before, "pworld_0_fight.bmp");
    EXPECT_LT(share(before, grey), 0.15);  // the stage's great wheel turns through the band
    EXPECT_LT(share(before, amber), 0.1);

    // Zhal stops time: after the fade the grey world stands behind the fighters.
    timeStop = 1;
    untilToLook(kFightStart + 50);
    ASSERT_EQ(pworldBgFlag, 1);
    EXPECT_EQ(bgDispSw, 1);
    const Picture stopped = presented();
    leave(stopped, "pworld_1_time_stop.bmp");
    EXPECT_GT(share(stopped, grey), 0.6) << "the grey backdrop";
    timeStop = 0;
    until(kFightStart + 120);
    EXPECT_EQ(pworldBgFlag, 0);
    EXPECT_EQ(bgDispSw, 0);

    // Slow motion, counted up a frame at a time as Zhal's slow-motion process
    // does; the picture presented at its 60th frame is drawn.
    const uint32_t slowFrom = kFightStart + 120;
    for (uint32_t f = slowFrom; f < slowFrom + 60; ++f) {
        timeSlow = uint8_t(f - slowFrom + 1);
        drawNow = f + 2 == slowFrom + 60;
        until(f + 1);
    }
    drawNow = false;
    ASSERT_EQ(pworldBgFlag, 1);
    const Picture slow = presented();
    leave(slow, "pworld_2_slow_motion.bmp");
    EXPECT_GT(share(slow, amber), 0.6) << "the amber backdrop";
    timeSlow = 0;
    until(slowFrom + 140);
    EXPECT_EQ(pworldBgFlag, 0);
    EXPECT_EQ(bgDispSw, 0);

    // Ikarumi's darkness: the stage fades to black, no backdrop.
    const uint32_t darkFrom = slowFrom + 140;
    darknessFlag = 1;
    untilToLook(darkFrom + 40);
    EXPECT_EQ(bgDispSw, 1);
    EXPECT_EQ(pworldBgFlag, 0);
    const Picture dark = presented();
    leave(dark, "pworld_3_darkness.bmp");
    EXPECT_GT(share(dark, black), 0.6);
    // Time stops in the darkness (its fade over): the backdrop comes over the black...
    until(darkFrom + 70);
    timeStop = 1;
    untilToLook(darkFrom + 110);
    EXPECT_EQ(pworldBgFlag, 1);
    const Picture both = presented();
    leave(both, "pworld_4_darkness_time_stop.bmp");
    EXPECT_GT(share(both, grey), 0.6);
    // ... and goes when time runs again, the stage still hidden in the darkness.
    timeStop = 0;
    untilToLook(darkFrom + 160);
    EXPECT_EQ(pworldBgFlag, 0);
    EXPECT_EQ(bgDispSw, 1);
    EXPECT_GT(share(presented(), black), 0.6);
    darknessFlag = 0;
    until(darkFrom + 230);
    EXPECT_EQ(bgDispSw, 0);
}

// The lever turned all the way round (eight steps) at fight frame `at`, then
// the button with it: a pad-script piece for player 1.
std::string leverTurn(int at, int button) {
    static const int kRound[] = {0x4000, 0x6000, 0x2000, 0x3000, 0x1000, 0x9000, 0x8000, 0xc000, 0x4000};
    std::string out;
    char line[48];  // two lines of the widest numbers
    for (int i = 0; i < 9; ++i) {
        std::snprintf(line, sizeof line, "%d %04x 0\n", at + i, kRound[i]);
        out += line;
    }
    std::snprintf(line, sizeof line, "%d %04x 0\n%d 0 0\n", at + 9, 0x4000 | button, at + 10);
    return out + line;
}

// Zhal's own casts from the pad: the lever turned round with the strong button
// stops time, and the grey backdrop comes; with the weak one (the gauge full
// again) time slows, and the amber one comes; each goes when time runs again.
TEST_F(PworldGame, ZhalsCastsFromThePadStopAndSlowTimeBehindTheirBackdrops) {
    fighter[0] = FT_ZHAL;
    fighter[1] = FT_IKARUMI;
    play("0 0 0\n" + leverTurn(100, 0x20) + leverTurn(400, 0x10));
    until(kFightStart + 5);
    startSwaps();
    until(125);
    EXPECT_EQ(pl1data.action, ZHAL_TIME_STOP) << "the time stop";
    EXPECT_EQ(timeStop, 1);
    EXPECT_EQ(pl1data.gauge, 0);
    untilToLook(160);
    ASSERT_EQ(pworldBgFlag, 1);
    const Picture stopped = presented();
    leave(stopped, "pworld_5_zhal_time_stop.bmp");
    EXPECT_GT(share(stopped, grey), 0.6) << "the grey backdrop";
    until(260);
    EXPECT_EQ(timeStop, 0) << "90 frames for the full gauge";
    EXPECT_EQ(pworldBgFlag, 0);

    until(390);
    pl1data.gauge = 1000;
    until(425);
    EXPECT_EQ(pl1data.action, ZHAL_TWILIGHT) << "the slow motion";
    EXPECT_GT(timeSlow, 0);
    untilToLook(470);
    ASSERT_EQ(pworldBgFlag, 1);
    const Picture slow = presented();
    leave(slow, "pworld_6_zhal_slow_motion.bmp");
    EXPECT_GT(share(slow, amber), 0.6) << "the amber backdrop";
    until(600);
    EXPECT_EQ(timeSlow, 0) << "120 frames";
    EXPECT_EQ(pworldBgFlag, 0);
}

}  // namespace

}  // namespace pworld_game_test
