// The camera in the whole game, headless: the first match of a game opens with
// the cube build round player 1's entrance, a later one with the fly-in; then the
// fight view frames both fighters (Ravo in red on the left, Fenro in blue on the
// right) at fixed frames of the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/mother.h"
#include "platform/headless/headless.h"
#include "runtime/PadScript.h"
#include "player/player.h"
#include "stage/camera.h"
#include "support/game_session.h"

namespace {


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
    // Player 1 joins the game from the attract pass as Ravo against Fenro; returns the
    // frames run until the match's opening shot (the camera's start flag) begins.
    int joinUntilTheOpeningShot() {
        motherTest.enemy = FT_FENRO;
        KS_OPTIONS opt;
        opt.fighters[0] = FT_RAVO;
        opt.fighters[1] = FT_FENRO;
        if (!start(opt)) return -1;
        std::string err;
        if (!padScriptParse("0 0 0\n200 0040 0\n201 0 0\n", "join", &err)) return -1;
        int n = 0;
        while (!startCameraFlag && n < 4000) n += runFrames(1);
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
        runFrames(at - built);
        built = at;
        const Halves red = find(ravoRed), blue = find(fenroBlue);
        EXPECT_GT(red.left, 1500) << "Ravo on the left";
        EXPECT_LT(red.right, red.left / 20);
        EXPECT_GT(blue.right, 1500) << "Fenro on the right";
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
    runFrames(60);
    const Halves red = find(ravoRed), blue = find(fenroBlue);
    EXPECT_GT(red.left, 1500);
    EXPECT_GT(blue.right, 1500);
}

}  // namespace
