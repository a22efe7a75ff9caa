// A whole game against the CPU opponent, the player never touching the pad: the
// CPU walks in and lands its hits, and the same script plays the same frames when
// the game is started a second time in the process.
//
// A long test: two short starts of the whole game (the join, the first round's
// intro and 200 fighting frames each); it is the only place where the opponent
// is seen deciding, moving and striking inside the real match flow and fighters.
// And one match of three short rounds in which a player left with a tenth of
// his vital is finished.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <cstdint>
#include <vector>

#include "ai/Think.h"
#include "game/mother.h"
#include "runtime/krand.h"
#include "runtime/sysram.h"
#include "state/records.h"
#include "state/world.h"
#include "support/match_session.h"

namespace cpu_match_test {

namespace {

using CpuMatch = kstest::MatchSession;

struct FrameState {
    float pos[4];
    int16_t vital[2];
    uint16_t action[2];
    bool operator==(const FrameState&) const = default;
};

// The CPU (Zhal) lands its first hit about 25 fighting frames in, and comes in
// to strike within the 200.
constexpr uint32_t kLast = kstest::kFightStart + 200;

TEST_F(CpuMatch, TheCpuComesInAndHitsAndPlaysTheSameTwice) {
    thinkTest.standStill = 0;
    fighter[0] = FT_RAVO;
    fighter[1] = FT_ZHAL;
    std::vector<FrameState> first;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first start" : "second start");
        play("0 0 0\n");
        ASSERT_FALSE(HasFatalFailure());
        until(kstest::kFightStart);
        const float startGap = pl2data.posX - pl1data.posX;
        float nearest = startGap < 0 ? -startGap : startGap;
        bool cpuStruck = false;
        std::vector<FrameState> frames;
        for (uint32_t n = kstest::kFightStart; n < kLast; ++n) {
            until(n + 1);
            ASSERT_FALSE(HasFatalFailure());
            const float dx = pl2data.posX - pl1data.posX, dy = pl2data.posY - pl1data.posY;
            const float d = dx * dx + dy * dy;
            if (d < nearest * nearest) nearest = std::sqrt(d);
            if (pl2data.action >= ACT_ATTACK_W && pl2data.action <= ACT_CATCH) cpuStruck = true;
            frames.push_back(FrameState{{pl1data.posX, pl1data.posY, pl2data.posX, pl2data.posY},
                                        {pl1data.vital, pl2data.vital},
                                        {pl1data.action, pl2data.action}});
        }
        EXPECT_LT(nearest, 600.0f) << "the CPU came to the player";
        EXPECT_TRUE(cpuStruck) << "the CPU attacked";
        EXPECT_LT(pl1data.vital, 1000) << "the player's vital fell to the CPU's hits";
        EXPECT_EQ(pl2data.vital, 1000) << "the player never struck";
        if (pass == 0) {
            first = frames;
        } else {
            ASSERT_EQ(frames.size(), first.size());
            for (size_t i = 0; i < frames.size(); ++i)
                ASSERT_TRUE(frames[i] == first[i]) << "fight frame " << i + kstest::kFightStart << " differs";
        }
        shutdownGame();
    }
}

// A player who never touches the pad, left with 99 of his 1000 vital, against
// the CPU at setting 4, a round each at the first, the fourth and the last
// opponent of the route. The later ones rush in on their quick-dash and attack
// rolls and finish him within a few seconds. The first one's tables give it no
// rush, no extra attack and no counter: it strikes only when the attack plan's
// roll of a pass comes up (one pass in ten), walking, charging and waiting
// meanwhile, so it may take a good deal longer, but it does finish him.
TEST_F(CpuMatch, AnIdlePlayerWithATenthOfHisVitalIsFinished) {
    thinkTest.standStill = 0;
    motherTest.roundsToWin = 3;
    fighter[0] = FT_RAVO;
    fighter[1] = FT_VORLASH;
    struct Case {
        uint8_t episode;
        int seconds;  // the longest the finish may take
    } cases[] = {{1, 20}, {4, 6}, {8, 6}};
    play("0 0 0\n");
    ASSERT_FALSE(HasFatalFailure());
    systemRam.difficulty = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE("episode " + std::to_string(c.episode));
        for (int n = 0; n < 3000 && playFlag != 1; ++n) runFrames(1);
        ASSERT_EQ(playFlag, 1) << "the round begins";
        episode = c.episode;
        setDifficult(&pl2data);
        ksSrand(c.episode);
        pl1data.vital = 99;
        int frames = 0;
        while (playFlag == 1 && frames <= c.seconds * 60) {
            runFrames(1);
            ++frames;
        }
        EXPECT_TRUE(playFlag != 1 && pl1data.vital < 0)
            << "still " << pl1data.vital << " vital after " << frames << " frames";
        for (int n = 0; n < 3000 && playFlag == 1; ++n) runFrames(1);
    }
    shutdownGame();
}

}  // namespace

}  // namespace cpu_match_test
