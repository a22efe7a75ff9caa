// The story's own shots in a whole game as a player sees them, for a tall, a
// middle and a small fighter: Brond against Nessa, Nessa against Dorak and Dorak
// against Brond, player 1 against a CPU that stands still, the story's first
// episode. Three shots of each game, each at half size in one sheet (golden
// pictures under tests/camera/): player 1 talking before the match (its talk
// action, from the talk shot's eye), the CPU answering (its own talk action,
// from the other side's eye), and player 1's story clear shot at the end of its
// path, in the pose of its entry. Only those frames are drawn; every frame of the shots is checked: no eye
// inside the fighter shown, and its head in the picture, under the display's
// top band.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/mother.h"
#include "platform/headless/headless.h"
#include "player/player.h"
#include "stage/camera.h"
#include "stage/cameraPath.h"
#include "state/world.h"
#include "support/framing.h"
#include "support/golden_bmp.h"
#include "support/match_session.h"

namespace story_shots_golden_test {

namespace {

struct StoryCase {
    int32_t player;  // player 1's fighter
    int32_t cpu;     // the CPU's
    const char* name;
};

constexpr int kW = 640, kH = 480;  // the game's picture
constexpr float kTopBand = 0.8f;    // the display's top band covers the picture above this
constexpr uint32_t kSettle = 40;    // frames for a talk action to reach its pose

class StoryShots : public kstest::MatchSession, public ::testing::WithParamInterface<StoryCase> {
protected:
    void TearDown() override {
        storyDemoTime = 0;
        MatchSession::TearDown();
    }
    // Runs to fight-time frame `to`, checking every frame that `shown` is the
    // fighter the shot is about: the eye outside it and its head's centre in the
    // picture, under the top band.
    void watch(const PL_DATA* shown, uint32_t to, const char* shot) {
        while (now_ < to) {
            until(++now_);
            checkFrame(shown, shot);
        }
    }
    void checkFrame(const PL_DATA* shown, const char* shot) {
        const std::array<float, 3> eye{cameraPosition[0], cameraPosition[1], cameraPosition[2]};
        EXPECT_EQ(kstest::partHolding(shown, eye), -1) << shot << ", frame " << now_ << ": the eye inside the fighter";
        const kstest::OnScreen h = kstest::headOnScreen(shown);
        EXPECT_TRUE(h.front && std::fabs(h.x) < 1.0f && h.y > -1.0f && h.y < kTopBand)
            << shot << ", frame " << now_ << ": the head at " << h.x << ", " << h.y;
    }
    // The picture presented at fight-time frame `to`, at half size into the
    // sheet's next cell.
    void take(const PL_DATA* shown, uint32_t to, const char* shot) {
        watch(shown, to - 2, shot);
        untilToLook(to);
        now_ = to;
        checkFrame(shown, shot);
        int w = 0, h = 0;
        const std::vector<uint16_t>& f = plat::headless::presentedFrame(&w, &h);
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        sheet_.add(f.data());
    }
    void check() {
        const kstest::GoldenCheck g = kstest::checkGoldenFrame(
            std::string("tests/camera/golden_story_") + GetParam().name + ".bmp", sheet_.data(), kW, sheet_.height());
        if (g.result != kstest::GoldenResult::Written) {
            EXPECT_EQ(g.result, kstest::GoldenResult::Same) << g.message;
        }
    }
    uint32_t now_ = 0;

private:
    kstest::HalfSheet sheet_{kW, kH, 3};
};

TEST_P(StoryShots, TalkBothSidesAndTheClearShot) {
    const StoryCase& c = GetParam();
    motherTest.roundFrames = 3000;  // no time over meanwhile
    fighter[0] = c.player;
    fighter[1] = c.cpu;
    play("");
    now_ = kstest::kFightStart + 20;
    until(now_);
    ASSERT_EQ(pl1data.fighter, c.player);
    ASSERT_EQ(pl2data.fighter, c.cpu);
    // Before the first episode's match: player 1 talks, then the CPU answers;
    // each plays the talk action of its entry (the CPU's by its opponent's
    // fighter, as the talk shot chooses it).
    episode = 1;
    storyDemoTime = 1;
    talkPlID = 0;
    pl1data.request = playerStartData[c.player][0].talkAction;
    cameraTargetPlayer = &pl1data;
    viewNumber = CAM_VIEW_TALK;
    take(&pl1data, now_ + kSettle, "player 1's talk");
    talkPlID = 1;
    pl2data.request = enemyStartData[c.player][0].talkAction;
    take(&pl2data, now_ + kSettle, "the CPU's talk");
    storyDemoTime = 0;
    ASSERT_NO_FATAL_FAILURE(watch(&pl2data, now_ + 12, "the talk's end"));
    EXPECT_NE(viewNumber, CAM_VIEW_TALK) << "the talk shot hands back once no story scene runs";
    // The story clear shot of the episode won (the one before the current), at
    // its path's end, with the pose its entry names.
    episode = 2;
    pl1data.request = playerClearData[c.player][0].talkAction;
    cameraStoryFlag = 5;
    cameraTargetPlayer = &pl1data;
    viewNumber = CAM_VIEW_WIN;
    take(&pl1data, now_ + 150, "player 1's clear shot");
    EXPECT_EQ(viewNumber, CAM_VIEW_WIN);
    check();
}

INSTANTIATE_TEST_SUITE_P(TallMiddleSmall, StoryShots,
                         ::testing::Values(StoryCase{FT_BROND, FT_NESSA, "brond"}, StoryCase{FT_NESSA, FT_DORAK, "nessa"},
                                           StoryCase{FT_DORAK, FT_BROND, "dorak"}),
                         [](const ::testing::TestParamInfo<StoryCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace story_shots_golden_test
