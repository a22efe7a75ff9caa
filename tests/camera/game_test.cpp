// The camera in the whole game, headless: the first match of a game opens with
// the cube build round player 1's entrance, a later one with the fly-in; then the
// fight view frames both fighters (Ravo in red on the left, Fenro in blue on the
// right) at fixed frames of the picture. A throw is shown by its throw camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "ai/Think.h"
#include "game/mother.h"
#include "platform/headless/headless.h"
#include "runtime/PadScript.h"
#include "player/player.h"
#include "runtime/krand.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "support/game_session.h"
#include "support/framing.h"
#include "support/match_session.h"
#include "support/select_screen.h"

namespace game_test {

namespace {


// A fighter in the fight view covers some 150 to 800 pixels of its colour
// (the fewest with its back to the stage's light).
constexpr int kFighterPixels = 120;

// A colour's pixels in the left and the right half of the presented picture,
// between the text at the top and the pad display at the bottom.
struct Halves {
    int left = 0, right = 0;
};

template <class Pred>
Halves find(Pred pred) {
    int w = 0, h = 0;
    const std::vector<uint16_t>& f = plat::headless::presentedFrame(&w, &h);
    Halves n;
    for (int y = 60; y < h * 3 / 4; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t p = f[size_t(y) * w + x];
            const int r = (p >> 11) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, bl = (p & 31) * 255 / 31;
            if (pred(r, g, bl)) ++(x < w / 2 ? n.left : n.right);
        }
    return n;
}

class CameraGame : public kstest::GameSession {
protected:
    // Player 1 joins the game from the attract pass and chooses Ravo against Fenro; returns the
    // frames run until the match's opening shot (the camera's start flag) begins.
    // The CPU stands still, so that each fighter stays on its side of the picture.
    int joinUntilTheOpeningShot() {
        motherTest.enemy = FT_FENRO;
        thinkTest.standStill = 1;
        KS_OPTIONS opt;
        opt.fighters[0] = FT_RAVO;
        opt.fighters[1] = FT_FENRO;
        if (!start(opt)) return -1;
        std::string err;
        if (!padScriptParse(kstest::joinAndSelect(200), "join", &err)) return -1;
        kstest::SelectOpener opener(FT_RAVO, -1);
        int n = 0;
        while (!startCameraFlag && n < 4000) {
            opener.step();
            n += runFrames(1);
        }
        return startCameraFlag ? n : -1;
    }
};

bool ravoRed(int r, int g, int b) { return r > 150 && g < 90 && b < 90; }
bool fenroBlue(int r, int g, int b) { return b > 120 && r < 80 && b > g; }

TEST_F(CameraGame, TheFirstMatchOpensWithTheCubeBuildThenTheFightViewFramesBoth) {
    ASSERT_GE(joinUntilTheOpeningShot(), 0);
    ASSERT_EQ(runFrames(2), 2);
    EXPECT_EQ(viewNumber, CAM_VIEW_CUBE_BUILD);
    EXPECT_EQ(startCameraFlag, 1);
    EXPECT_EQ(cameraTargetPlayer, &pl1data);
    int built = 3;
    while (startCameraFlag && built < 400) built += runFrames(1);
    EXPECT_NEAR(built, 272, 3) << "Ravo's build shot lasts 270 frames";
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
    for (int at : {420, 480, 540}) {
        SCOPED_TRACE(at);
        runFramesToLook(at - built);
        built = at;
        const Halves red = find(ravoRed), blue = find(fenroBlue);
        EXPECT_GT(red.left, kFighterPixels) << "Ravo on the left";
        EXPECT_LT(red.right, red.left / 20);
        EXPECT_GT(blue.right, kFighterPixels) << "Fenro on the right";
        EXPECT_LT(blue.left, blue.right / 20);
    }
}

TEST_F(CameraGame, AMatchInsideTheFinishedCubeOpensWithTheFlyIn) {
    motherTest.barrierShow = 0;
    ASSERT_GE(joinUntilTheOpeningShot(), 0);
    ASSERT_EQ(runFrames(2), 2);
    EXPECT_EQ(viewNumber, CAM_VIEW_FLYIN);
    int shown = 3;
    while (startCameraFlag && shown < 200) shown += runFrames(1);
    EXPECT_NEAR(shown, 94, 2);
    EXPECT_EQ(viewNumber, CAM_VIEW_FIGHT2);
    runFramesToLook(60);
    const Halves red = find(ravoRed), blue = find(fenroBlue);
    EXPECT_GT(red.left, kFighterPixels);
    EXPECT_GT(blue.right, kFighterPixels);
}

}  // namespace

// ---- throws -----------------------------------------------------------------------------

namespace {

// How far a throw's camera leaves a held fighter's head out of the picture: for
// how many frames, and its centre at most how far from the picture's middle
// (1 the picture's edge).
struct HeadEdge {
    int frames = 0;
    float beyond = 0.0f;
};

struct ThrowCase {
    uint16_t fighter;
    std::vector<int32_t> views;  // the throw camera's views for the fighter's throw
    HeadEdge edge = {};
};

// The fighters held by a throw: no farther apart than this.
constexpr float kHeld = 400.0f;

// Player 1 walks up to the CPU's Fenro and grabs (guard and weak together): the
// throw is shown by the thrower's throw camera, a shot of its own of the two
// fighters whose eye stays outside both and which keeps both heads in the
// picture while the throw holds them, and the fight view comes back afterwards.
class ThrowGame : public kstest::MatchSession, public ::testing::WithParamInterface<ThrowCase> {};

// The presented picture's middle band (below the text, above the pad display).
std::vector<uint16_t> band() {
    int w = 0, h = 0;
    const std::vector<uint16_t>& f = plat::headless::presentedFrame(&w, &h);
    return std::vector<uint16_t>(f.begin() + 60 * w, f.begin() + (h * 3 / 4) * w);
}

// Pixels of the fighters (not the black behind them).
double lit(const std::vector<uint16_t>& b) {
    long n = 0;
    for (uint16_t p : b) {
        const int r = (p >> 11) * 255 / 31, g = ((p >> 5) & 63) * 255 / 63, bl = (p & 31) * 255 / 31;
        n += r + g + bl > 120 ? 1 : 0;
    }
    return double(n) / double(b.size());
}

// Pixels that differ between two pictures.
double changed(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    long n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return double(n) / double(a.size());
}

TEST_P(ThrowGame, TheThrowIsShownByItsThrowCamera) {
    // One throw in eight shows no camera of its own (the shared random number
    // decides): such a match is played again with the generator seeded anew
    // just before the grab.
    int32_t fight = -1;
    std::vector<uint16_t> before;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (attempt > 0) {
            TearDown();
            std::filesystem::remove_all(data.path() + "/BIN");
            SetUp();
        }
        fighter[0] = GetParam().fighter;
        fighter[1] = FT_FENRO;
        play("60 2000 0\n130 0090 0\n131 0 0\n");
        untilToLook(128);
        ASSERT_TRUE(viewNumber == CAM_VIEW_FIGHT2 || viewNumber == CAM_VIEW_FIGHT3);
        fight = viewNumber;
        before = band();
        if (attempt > 0) ksSrand(uint32_t(7919 * attempt));
        untilToLook(150);
        ASSERT_EQ(pl1data.action, ACT_THROW0) << "the grab held";
        if (viewNumber != fight) break;
    }
    const std::vector<int32_t>& views = GetParam().views;
    EXPECT_NE(std::find(views.begin(), views.end(), viewNumber), views.end()) << "view " << viewNumber;
    EXPECT_EQ(cameraTargetPlayer, &pl1data);
    const std::vector<uint16_t> during = band();
    EXPECT_GT(lit(during), 0.08) << "the fighters in the shot";
    EXPECT_GT(changed(before, during), 0.3) << "a shot of its own";
    // Frame by frame while the throw camera films (the longest throws last
    // about 160 frames): its eye never inside a fighter, and both heads in the
    // picture while the throw holds the two together.
    int outside = 0;
    float worst = 0.0f;
    for (uint32_t f = 151; f <= 320; ++f) {
        until(f);
        if (viewNumber == fight) continue;
        const std::array<float, 3> eye{cameraPosition[0], cameraPosition[1], cameraPosition[2]};
        const bool held = std::hypot(pl1data.posX - pl2data.posX, pl1data.posY - pl2data.posY) < kHeld;
        for (const PL_DATA* pl : {&pl1data, &pl2data}) {
            EXPECT_EQ(kstest::partHolding(pl, eye), -1) << "frame " << f << ": the eye inside side " << pl->side;
            const kstest::OnScreen h = kstest::headOnScreen(pl);
            if (!held) continue;
            const float beyond = h.front ? std::max(std::fabs(h.x), std::fabs(h.y)) : 9.0f;
            if (beyond >= 1.0f) ++outside, worst = std::max(worst, beyond);
        }
    }
    const HeadEdge& edge = GetParam().edge;
    EXPECT_LE(outside, edge.frames) << "frames with a head out of the picture, up to " << worst;
    EXPECT_LE(worst, edge.beyond);
    EXPECT_NE(pl1data.action, ACT_THROW0);
    EXPECT_EQ(viewNumber, fight) << "the fight view again";
}

INSTANTIATE_TEST_SUITE_P(Fighters, ThrowGame,
                         ::testing::Values(ThrowCase{FT_RAVO, {27}}, ThrowCase{FT_SOLEN, {29}},
                                           ThrowCase{FT_TAMURON, {11, 12}}, ThrowCase{FT_VORLASH, {15}},
                                           ThrowCase{FT_LIREL, {10}}, ThrowCase{FT_ZHAL, {22, 23}},
                                           ThrowCase{FT_BROND, {16}}, ThrowCase{FT_IKARUMI, {21}},
                                           ThrowCase{FT_NESSA, {12, 13}}, ThrowCase{FT_FENRO, {20}},
                                           ThrowCase{FT_YLVANE, {13}}));

}  // namespace

}  // namespace game_test
