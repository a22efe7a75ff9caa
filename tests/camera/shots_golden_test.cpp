// The camera's shots in a whole game as a player sees them, for a tall, a middle
// and a small fighter: Brond (tall) against Nessa (small), Nessa against Dorak
// (middle) and Dorak against Brond, player 1 against a CPU that stands still.
// Eight shots of each game, each at half size in one sheet (golden pictures
// under tests/camera/): the fly-in looking round toward the fighters, the round
// start with READY over the fight, the fight view near (the two fighters 460
// apart) and far (at opposite corners of the arena), player 1's throw in its
// throw camera, player 1's round-winning victory shot at the end of its path,
// and the match-winning one at the end of its path and in its pose. Only those
// frames are drawn. No shot's top band (faces, timer, names, notices) holds a
// flat white block, as a piece drawn without its texture would; no eye of a
// shot lies inside either fighter, and every frame of the throw camera keeps
// both heads in the picture, every frame of a victory shot the winner's.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ai/Think.h"
#include "game/mother.h"
#include "platform/headless/headless.h"
#include "player/player.h"
#include "program/mainx.h"
#include "runtime/PadScript.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "support/framing.h"
#include "support/game_session.h"
#include "support/golden_bmp.h"
#include "support/match_session.h"
#include "support/select_screen.h"

namespace shots_golden_test {

namespace {

struct ShotCase {
    int32_t player;  // player 1's fighter
    int32_t cpu;     // the CPU's
    const char* name;
    // Frames from the match's shot's path end to its pose's picture (Dorak's
    // before the flash of his thunder whites out the picture).
    int pose = 110;
};

constexpr int kW = 640, kH = 480;  // the game's picture
constexpr int kBandRows = 48;       // the top band of the display
constexpr int kBlockW = 24, kBlockH = 8;
constexpr int kReadyLook = 40;      // the round start's shot: frames before the fight goes on

// The top-left corner of a block of at least kBlockW x kBlockH pure white pixels
// within the band, or {-1, -1}.
std::pair<int, int> flatWhiteBlock(const std::vector<uint16_t>& f) {
    std::vector<int> below(kW, 0);  // white pixels running down to this row, per column
    for (int y = 0; y < kBandRows; ++y) {
        int across = 0;
        for (int x = 0; x < kW; ++x) {
            below[size_t(x)] = f[size_t(y) * kW + size_t(x)] == 0xffff ? below[size_t(x)] + 1 : 0;
            across = below[size_t(x)] >= kBlockH ? across + 1 : 0;
            if (across >= kBlockW) return {x - kBlockW + 1, y - kBlockH + 1};
        }
    }
    return {-1, -1};
}

class Shots : public kstest::GameSession, public ::testing::WithParamInterface<ShotCase> {
protected:
    template <class F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) runFrames(1);
        return done();
    }
    // The eye outside both fighters (but one a victory shot hides), and the
    // heads of `shown` in the picture.
    void frame(std::initializer_list<const PL_DATA*> shown, const char* shot) {
        const std::array<float, 3> eye{cameraPosition[0], cameraPosition[1], cameraPosition[2]};
        for (const PL_DATA* pl : {&pl1data, &pl2data})
            if (!(pl->status & PL_ST_HIDDEN)) {
                EXPECT_EQ(kstest::partHolding(pl, eye), -1) << shot << ": the eye inside player " << pl->side + 1;
            }
        for (const PL_DATA* pl : shown) {
            const kstest::OnScreen h = kstest::headOnScreen(pl);
            EXPECT_TRUE(h.front && std::fabs(h.x) < 1.0f && std::fabs(h.y) < 1.0f)
                << shot << ": player " << pl->side + 1 << "'s head at " << h.x << ", " << h.y;
        }
    }
    // The picture presented after `frames` more frames, at half size into the
    // sheet's next cell (two across); every frame meanwhile is checked.
    void take(int frames, std::initializer_list<const PL_DATA*> shown = {}, const char* shot = "") {
        for (; frames > 2; --frames) {
            runFrames(1);
            frame(shown, shot);
        }
        runFramesToLook(frames);
        frame(shown, shot);
        int w = 0, h = 0;
        const std::vector<uint16_t>& f = plat::headless::presentedFrame(&w, &h);
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        const auto [bx, by] = flatWhiteBlock(f);
        EXPECT_LT(bx, 0) << "shot " << sheet_.cells() << ": a flat white block in the top band at " << bx << "," << by;
        sheet_.add(f.data());
    }
    void check() {
        const kstest::GoldenCheck g = kstest::checkGoldenFrame(
            std::string("tests/camera/golden_shots_") + GetParam().name + ".bmp", sheet_.data(), kW, sheet_.height());
        if (g.result != kstest::GoldenResult::Written) {
            EXPECT_EQ(g.result, kstest::GoldenResult::Same) << g.message;
        }
    }
    static void place(float x1, float y1, float x2, float y2) {
        pl1data.posX = x1, pl1data.posY = y1;
        pl2data.posX = x2, pl2data.posY = y2;
    }

private:
    kstest::HalfSheet sheet_{kW, kH, 8};
};

TEST_P(Shots, FlyInFightThrowAndVictory) {
    const ShotCase& c = GetParam();
    motherTest.enemy = c.cpu;
    motherTest.barrierShow = 0;  // the fly-in opens the match
    motherTest.roundsToWin = 2;
    motherTest.roundFrames = 400;
    thinkTest.standStill = 1;
    kstest::SelectOpener opener(c.player, -1);
    KS_OPTIONS opt;
    opt.fighters[0] = c.player;
    opt.fighters[1] = c.cpu;
    ASSERT_TRUE(start(opt));
    std::string err;
    ASSERT_TRUE(padScriptParse(kstest::joinAndSelect(kstest::kJoinFrame), "join", &err)) << err;
    for (int i = 0; i < 4000 && !(startCameraFlag && viewNumber == CAM_VIEW_FLYIN); ++i) {
        opener.step();
        runFrames(1);
    }
    ASSERT_EQ(viewNumber, CAM_VIEW_FLYIN);
    take(55);  // the look swinging round to the arena
    ASSERT_TRUE(runUntil([] { return playFlag == -1; }, 400)) << "the first round begins";
    runFrames(kstest::kReadyFrames - kReadyLook);
    EXPECT_GT(TSCountActiveProcess(PROC_MODEL_MES), 0) << "READY shown";
    take(kReadyLook, {&pl1data, &pl2data}, "the round start");
    const int32_t fight = viewNumber;
    place(230, 0, -230, 0);
    take(40);
    place(1700, 1500, -1700, -1500);
    take(60);
    EXPECT_EQ(viewNumber, fight);
    // The throw: the two side by side, player 1 grabs (guard and weak).
    place(190, 0, -190, 0);
    runFrames(20);
    ksSrand(3);  // a draw that gives the throw its camera
    const uint32_t grab = ksFrameNo + 2;
    ASSERT_TRUE(padScriptParse(std::to_string(grab) + " 0090 0\n" + std::to_string(grab + 1) + " 0 0\n", "grab", &err))
        << err;
    ASSERT_TRUE(runUntil([] { return pl1data.action == ACT_THROW0; }, 30)) << "the grab held";
    take(20, {&pl1data, &pl2data}, "the throw");
    EXPECT_NE(viewNumber, fight) << "the throw's own camera";
    // The round ends on time with the CPU behind: player 1's round-winning
    // victory shot at its path's end; the next round likewise, the match won.
    ASSERT_TRUE(runUntil([] { return pl1data.action != ACT_THROW0 && pl2data.action == ACT_NEUTRAL; }, 400));
    pl2data.vital = 100;
    ASSERT_TRUE(runUntil([] { return viewNumber == CAM_VIEW_WIN; }, 600));
    EXPECT_EQ(cameraTargetPlayer, &pl1data);
    take(150, {&pl1data}, "the round's victory shot");
    ASSERT_TRUE(runUntil([] { return viewNumber != CAM_VIEW_WIN; }, 400)) << "the shot ends";
    ASSERT_TRUE(runUntil([] { return playFlag == 1; }, 800)) << "the second round is fought";
    place(190, 0, -190, 0);
    pl2data.vital = 100;
    ASSERT_TRUE(runUntil([] { return viewNumber == CAM_VIEW_WIN; }, 800));
    EXPECT_EQ(cameraTargetPlayer, &pl1data);
    take(150, {&pl1data}, "the match's victory shot");  // at its path's end
    take(c.pose, {&pl1data}, "the match's victory pose");
    check();
}

INSTANTIATE_TEST_SUITE_P(TallMiddleSmall, Shots,
                         ::testing::Values(ShotCase{FT_BROND, FT_NESSA, "brond"}, ShotCase{FT_NESSA, FT_DORAK, "nessa"},
                                           ShotCase{FT_DORAK, FT_BROND, "dorak", 60}),
                         [](const ::testing::TestParamInfo<ShotCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace shots_golden_test
