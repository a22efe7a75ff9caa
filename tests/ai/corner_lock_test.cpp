// The fight stalls only where the CPU guards a series: player 1 mashing weak
// and strong with the lever pressed into a corner against the strongest CPU,
// and CPU against CPU, both vitals watched for a stretch in which neither moves.
//
// Whole-game checks, drawing nothing: one short match a case, cut at 20 s of
// fighting (15 s for each case of the property test), the first round only.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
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
// fight, in which neither vital moves (but for the CPU's guard through a
// series, which lasts as long as the series): 6 s. (A CPU that keeps its
// distance and charges, or waits through its own special, may stay clear of
// hits for about 5 s.)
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

// A stretch of fighting frames in which neither vital moves while both
// fighters are up.
struct Still {
    int longest = 0;            // frames of the longest stretch
    int longestUnguarded = 0;   // the most frames of one stretch in which the CPU (player 2) guarded no series
    bool longestEnded = false;  // the vitals moved again after the longest stretch, within the frames run
};

class StillFight : public kstest::MatchSession {
protected:
    // Runs the first round from the fight's start for `frames` fighting frames
    // (or to its end) and measures the stretches in which neither vital moved.
    Still stillStretches(int frames) {
        Still s;
        int last[2] = {-1, -1}, still = 0, unguarded = 0;
        for (uint32_t n = kstest::kFightStart; n < kstest::kFightStart + uint32_t(frames); ++n) {
            until(n + 1);
            if (HasFatalFailure() || playFlag != 1) break;
            const bool bothUp = pl1data.vital > 0 && pl2data.vital > 0;
            if (!bothUp || pl1data.vital != last[0] || pl2data.vital != last[1]) {
                if (still > 0 && still == s.longest) s.longestEnded = true;
                still = unguarded = 0;
            } else {
                if (++still > s.longest) {
                    s.longest = still;
                    s.longestEnded = false;
                }
                const char* label = pl2data.think ? pl2data.think->label : nullptr;
                if (!label || std::strcmp(label, "NORMAL GUARD(COMBO)") != 0) ++unguarded;
                if (unguarded > s.longestUnguarded) s.longestUnguarded = unguarded;
            }
            last[0] = pl1data.vital;
            last[1] = pl2data.vital;
        }
        return s;
    }
    int longestStill(int frames) { return stillStretches(frames).longest; }
    // The strongest CPU, as a debug match has it.
    static void strongest() {
        gameLevel = 31;
        episodeTemp = 7;
    }
};

// Ylvane mashing into the lower left corner against the strongest Tamuron. The
// CPU guards her series from the first frame, and neither vital moves while she
// keeps it going in line (about 7 s here): her close attacks take nothing off
// the guard, the wall takes its push-back and the separation keeps her in
// reach, each new attack follows the last in the same frame and starts the
// series afresh, and each faces the CPU as it starts. So the stall is the
// guard's alone, and it ends by the guard's own exit (here a strong attack
// lunges on along its first aim while the CPU slides down the wall: she has
// turned away, and the CPU's counter strikes).
TEST_F(StillFight, MashingIntoACornerStallsTheFightOnlyWhileTheCpuGuardsTheSeries) {
    thinkTest.standStill = 0;
    fighter[0] = FT_YLVANE;
    fighter[1] = FT_TAMURON;
    play(cornerMash(int(kstest::kFightStart), int(kstest::kFightStart) + kCornerFrames, PAD_LEFT | PAD_DOWN));
    ASSERT_FALSE(HasFatalFailure());
    strongest();
    const Still s = stillStretches(kCornerFrames);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LE(s.longestUnguarded, kStillLimit) << "neither vital moved for " << s.longestUnguarded
                                                << " frames of a stretch in which the CPU guarded no series";
    EXPECT_TRUE(s.longestEnded) << "the longest stretch, " << s.longest << " frames, did not end";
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
