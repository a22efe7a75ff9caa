// The whole game, headless, with a pad script: player 1 flies in the eight lever
// directions inside the barrier cube, turned toward the opponent; the cube holds
// the fighter and lights the wall it comes near; the hit check pairs the circles
// when the fighters touch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ai/Think.h"
#include "game/mother.h"
#include "player/Hitcheck.h"
#include "player/kekkai.h"
#include "player/plact.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/di.h"
#include "runtime/PadScript.h"
#include "program/mainx.h"
#include "support/match_session.h"
#include "support/select_screen.h"

namespace match_test {

namespace {

using Match = kstest::MatchSession;

// Lever words of the eight directions and where each moves the fighter: the camera
// looks from -z, so the screen's right is the arena's -x. In this order the
// fighter flies a loop away from the opponent (at x = -400), never near it.
struct Dir {
    const char* name;
    uint16_t lever;
    uint16_t action;
    int sx, sy;
};
constexpr Dir kDirs[8] = {
    {"left", PAD_LEFT, ACT_MOVE_L, 1, 0},
    {"up+left", PAD_UP | PAD_LEFT, ACT_MOVE_LU, 1, 1},
    {"up", PAD_UP, ACT_MOVE_U, 0, 1},
    {"up+right", PAD_UP | PAD_RIGHT, ACT_MOVE_RU, -1, 1},
    {"right", PAD_RIGHT, ACT_MOVE_R, -1, 0},
    {"down+right", PAD_RIGHT | PAD_DOWN, ACT_MOVE_RD, -1, -1},
    {"down", PAD_DOWN, ACT_MOVE_D, 0, -1},
    {"down+left", PAD_DOWN | PAD_LEFT, ACT_MOVE_LD, 1, -1},
};

TEST_F(Match, PlayerOneFliesInEightDirectionsFacingTheOpponent) {
    // From frame 100 each direction is held for 20 frames, then the lever is let go.
    std::string script = "0 0 0\n";
    char line[32];
    for (int i = 0; i < 8; ++i) {
        std::snprintf(line, sizeof line, "%d %04x 0\n", 100 + 20 * i, kDirs[i].lever);
        script += line;
    }
    script += "260 0 0\n";
    play(script);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(kDirs[i].name);
        until(uint32_t(100 + 20 * i + 5));
        const float x0 = pl1data.posX, y0 = pl1data.posY;
        until(uint32_t(100 + 20 * i + 15));
        const float dx = pl1data.posX - x0, dy = pl1data.posY - y0;
        // 10 frames of walking at the fighter's speeds.
        const SPEED_DATA& sp = speedData[FT_RAVO];
        const float want = 10.0f * (kDirs[i].sx && kDirs[i].sy ? sp.walkDiag : sp.walk);
        EXPECT_NEAR(dx, float(kDirs[i].sx) * want, 1.0f);
        EXPECT_NEAR(dy, float(kDirs[i].sy) * want, 1.0f);
        EXPECT_EQ(pl1data.request, kDirs[i].action);
        EXPECT_EQ(pl1data.action, kDirs[i].action);
    }
    // Standing again, the fighter has turned to face the opponent.
    until(300);
    EXPECT_EQ(pl1data.request, ACT_NEUTRAL);
    const int want = vecAcchi2Kocchi(float(int(pl1data.posX)), float(int(pl1data.posY)), float(int(pl2data.posX)),
                                      float(int(pl2data.posY)));
    EXPECT_EQ(pl1data.rotY, want);
    EXPECT_EQ(pl2data.rotY, (want + 2048) & 0xfff) << "and the opponent faces back";
}

TEST_F(Match, TheCubeHoldsTheFighterAndLightsTheWallItNears) {
    play("0 0 0\n100 3000 0\n400 0 0\n");  // up+right
    until(200);
    EXPECT_LT(pl1data.posX, 0.0f);
    until(399);
    // Held at the corner: the clamp margin is the body radius.
    EXPECT_EQ(pl1data.posX, -(2000.0f - float(pl1data.bodyRadius)));
    EXPECT_EQ(pl1data.posY, 2000.0f - float(pl1data.bodyRadius));
    EXPECT_EQ(pl1data.status & (PL_ST_WALL_X | PL_ST_WALL_Y), PL_ST_WALL_X | PL_ST_WALL_Y);
    // The walls it is near are lit: the -x wall (face 1) and the ceiling (face 4).
    EXPECT_EQ(kekkaiLineStatus & ((1u << 1) | (1u << 4)), (1u << 1) | (1u << 4));
    EXPECT_EQ(kekkaiLineStatus & ((1u << 3) | (1u << 5)), 0u);
    EXPECT_EQ(kekkaiWidth, 4000.0f);
}

TEST_F(Match, TheHitCheckPairsTheCirclesWhenTheFightersTouch) {
    // Player 1 flies toward player 2 (at x = -400) until they almost touch, then
    // jabs every 30 frames.
    play("0 0 0\n100 2000 0\n150 0 0\n" + kstest::padTaps(160, 460, 30, PAD_WEAK, 0));
    int hits = 0;
    float apart = -1;
    for (uint32_t f = 100; f < 460; ++f) {
        until(f);
        // The results of this frame's pass.
        for (int id = 0; id < HIT_ENTRY_MAX; ++id) {
            const DAMAGE_INFO* d = getDamInfo(int16_t(id));
            if (!d) continue;
            EXPECT_EQ(d->attacker, &pl1data);
            EXPECT_EQ(d->attackType, 1);  // player 1's close attack
            if (hits++ == 0) apart = std::fabs(pl1data.posX - pl2data.posX);
        }
    }
    EXPECT_GT(hits, 0);
    EXPECT_GE(apart, 0.0f);
    EXPECT_LT(apart, float(pl1data.bodyRadius + pl2data.bodyRadius));
}

}  // namespace

namespace {

// The game as it starts: the first match of a game opens with the barrier's build.
// Short one-round matches, so that a won match brings the second soon.
class MatchOpening : public kstest::GameSession {
protected:
    void SetUp() override {
        kstest::GameSession::SetUp();
        motherTest.enemy = FT_FENRO;
        motherTest.roundsToWin = 1;
        motherTest.roundFrames = 300;
        thinkTest.standStill = 1;  // player 1 wins the first match on points
    }
};

TEST_F(MatchOpening, TheFirstMatchOfAGameOpensWithTheBarrierBuildingItself) {
    ASSERT_TRUE(start());
    std::string err;
    ASSERT_TRUE(padScriptParse(kstest::joinAndSelect(kstest::kJoinFrame), "join", &err)) << err;
    for (int i = 0; i < 600 && !cubeGrow; ++i) runFrames(1);
    ASSERT_EQ(cubeGrow, 1) << "the first match asks for the build";

    // The human fighter's entrance drives the stages 1, 3, 2; the fight waits.
    std::string stages;
    bool entered = false;
    int frames = 0;
    for (; cubeGrow && frames < 1200; ++frames) {
        EXPECT_NE(playFlag, 1) << "no fighting while the cube builds, frame " << ksFrameNo;
        if (pl1data.action == ACT_START0) entered = true;
        const char c = char('0' + kekkaiAppearFlag);
        if (kekkaiAppearFlag && (stages.empty() || stages.back() != c)) stages += c;
        runFrames(1);
    }
    ASSERT_EQ(cubeGrow, 0) << "the build ends";
    EXPECT_TRUE(entered);
    EXPECT_EQ(stages, "132");
    EXPECT_EQ(cubeFirstFlag, 1);
    EXPECT_GE(kekkaiWidth2, 3920.0f);
    for (int i = 0; i < 300 && playFlag != 1; ++i) runFrames(1);
    ASSERT_EQ(playFlag, 1) << "the fight starts once the cube is whole and READY and GO are over";

    // Player 1 walks up and jabs; the round runs out with the CPU worse off, and
    // the next match of the same game starts inside the finished cube.
    ASSERT_TRUE(padScriptParse(kstest::shiftScript("0 2000 0\n50 0 0\n" + kstest::padTaps(55, 290, 12, PAD_WEAK, 0), ksFrameNo), "fight",
                               &err))
        << err;
    for (int i = 0; i < 3000 && episode == 1; ++i) runFrames(1);
    ASSERT_EQ(episode, 2) << "the first match is won";
    bool enteredAgain = false;
    for (int i = 0; i < 1000 && playFlag != -1; ++i) {
        EXPECT_EQ(cubeGrow, 0);
        enteredAgain = enteredAgain || pl1data.action == ACT_START0;
        runFrames(1);
    }
    EXPECT_EQ(playFlag, -1) << "the second match's first round begins";
    EXPECT_FALSE(enteredAgain);
}

}  // namespace

}  // namespace match_test
