// The fight never stalls: player 1 mashing weak and strong with the lever
// pressed into a corner against the strongest CPU, and CPU against CPU, both
// vitals watched for a stretch in which neither moves.
//
// Whole-game checks, drawing nothing: one short match a case, cut at 40 s of
// fighting (20 s against CPU against CPU), the first round only.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "ai/Think.h"
#include "runtime/PadScript.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "state/records.h"
#include "state/world.h"
#include "support/match_session.h"

namespace corner_lock_test {

namespace {

// The longest stretch of fighting frames, while both fighters stand in the
// fight, in which neither vital moves: 6 s. (A CPU that keeps its distance and
// charges, or waits through its own special, may stay clear of hits for about
// 5 s.)
constexpr int kStillLimit = 360;

// Fighting frames of the corner scene and of each case of the property test.
constexpr int kCornerFrames = 1200;
constexpr int kPropertyFrames = 900;

// Player 1's mashing: the lever held towards the lower left corner, weak and
// strong pressed in turn every fourth frame, each held for two frames.
std::string cornerMash(int from, int to, uint16_t lever) {
    std::string s;
    char line[48];
    for (int f = from, i = 0; f < to; f += 4, ++i) {
        const uint16_t button = (i & 1) ? PAD_STRONG : PAD_WEAK;
        std::snprintf(line, sizeof line, "%d %04x 0\n%d %04x 0\n", f, unsigned(lever | button), f + 2, unsigned(lever));
        s += line;
    }
    return s;
}

class StillFight : public kstest::MatchSession {
protected:
    // Runs the first round from the fight's start for `frames` fighting frames
    // (or to its end) and answers the longest stretch in which neither vital
    // moved while both fighters were up.
    int longestStill(int frames) {
        int last[2] = {-1, -1}, still = 0, longest = 0;
        for (uint32_t n = kstest::kFightStart; n < kstest::kFightStart + uint32_t(frames); ++n) {
            until(n + 1);
            if (HasFatalFailure() || playFlag != 1) break;
            const bool bothUp = pl1data.vital > 0 && pl2data.vital > 0;
            if (!bothUp || pl1data.vital != last[0] || pl2data.vital != last[1])
                still = 0;
            else if (++still > longest)
                longest = still;
            last[0] = pl1data.vital;
            last[1] = pl2data.vital;
        }
        return longest;
    }
    // The strongest CPU, as a debug match has it.
    static void strongest() {
        gameLevel = 31;
        episodeTemp = 7;
    }
};

TEST_F(StillFight, MashingIntoACornerAgainstTheStrongestCpuMovesTheVitals) {
    thinkTest.standStill = 0;
    fighter[0] = FT_YLVANE;
    fighter[1] = FT_TAMURON;
    play(cornerMash(int(kstest::kFightStart), int(kstest::kFightStart) + kCornerFrames, PAD_LEFT | PAD_DOWN));
    ASSERT_FALSE(HasFatalFailure());
    strongest();
    const int still = longestStill(kCornerFrames);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LE(still, kStillLimit) << "neither vital moved for " << still << " frames";
}

// Pairs and seeds: the CPU against a player mashing with the lever held into a
// corner, and CPU against CPU, at the strongest and a middle setting.
struct Case {
    int a, b;
    uint32_t seed;
    bool cpuVsCpu;
    uint16_t lever;
    bool strongest;
};
const Case kCases[] = {
    {FT_RAVO, FT_SOLEN, 7, false, PAD_LEFT | PAD_UP, true},
    {FT_FENRO, FT_ZHAL, 11, false, PAD_LEFT, false},
    {FT_NESSA, FT_BROND, 3, true, 0, true},
    {FT_LIREL, FT_IKARUMI, 29, true, 0, false},
};

TEST_F(StillFight, NoPairOrSeedStallsTheFight) {
    thinkTest.standStill = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.a) + " v " + std::to_string(c.b) + " seed " + std::to_string(c.seed) +
                     (c.cpuVsCpu ? " CPU against CPU" : " mashing"));
        fighter[0] = c.a;
        fighter[1] = c.b;
        play(c.cpuVsCpu ? std::string("0 0 0\n")
                        : cornerMash(int(kstest::kFightStart), int(kstest::kFightStart) + kPropertyFrames, c.lever));
        ASSERT_FALSE(HasFatalFailure());
        if (c.cpuVsCpu) bothCpu();
        if (c.strongest) strongest();
        ksSrand(c.seed);
        const int still = longestStill(kPropertyFrames);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_LE(still, kStillLimit) << "neither vital moved for " << still << " frames";
        shutdownGame();
    }
}

}  // namespace

}  // namespace corner_lock_test
