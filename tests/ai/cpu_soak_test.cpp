// CPU against CPU: whole matches played by the match flow with both sides driven
// by the opponent, checked for what a player would notice: every round ends by
// knock-out or time over, every match ends, each round has a fresh CPU process
// per side, no CPU stays stuck in one routine while the round is fighting, both
// CPUs act (moving, dashing, guarding, attacking, shooting, specials), and the
// same seed plays the same frames.
//
// A long test: two short matches (rounds cut to 15 s of fighting) at the
// weakest and at the strongest setting, and the first 300 fighting frames of
// one again; it is the only place where the decision loop is seen across round
// restarts and match ends. The long form (every fighter against several, both
// settings) runs with KS_CPU_SOAK=long (`make soak`; figures in ai/README.md)
// and prints its figures; the counting form (KS_CPU_SOAK=counts) prints each
// fighter's throws, barriers, guards and counters (ai/README.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ai/Think.h"
#include "game/mother.h"
#include "program/mainx.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"
#include "support/match_session.h"

namespace cpu_soak_test {

namespace {

// What the soak counts of one side's actions.
// CATCH is a throw tried, THROW one that caught; COUNTER counts the counter
// watch's answers (its message turning to "COUNTER START").
enum Kind { MOVE, DASH, GUARD, BARRIER, ATTACK, COMBO, CATCH, THROW, SHOT, SPECIAL, COUNTER, KIND_NUM };
const char* const kKindName[KIND_NUM] = {"move",  "dash",  "guard", "barrier", "attack", "combo",
                                         "catch", "throw", "shot",  "special", "counter"};

int kindOf(uint16_t a) {
    if (a >= ACT_MOVE_R && a <= ACT_MOVE_LD) return MOVE;
    if (a >= ACT_DASH && a <= ACT_QDASH_T) return DASH;
    if (a == ACT_GUARD) return GUARD;
    if (a == ACT_BGUARD) return BARRIER;
    if (a >= ACT_ATTACK_W && a <= ACT_DATTACK_S) return ATTACK;
    if (a >= ACT_COMBO_A1 && a <= ACT_COMBO_C3) return COMBO;
    if (a == ACT_CATCH) return CATCH;
    if (a == ACT_THROW0 || a == ACT_THROW1) return THROW;
    if (a >= ACT_SHOOT_W && a <= ACT_SHOOT_S1) return SHOT;
    if (a >= ACT_SPECIAL1 && a <= ACT_SPECIAL20) return SPECIAL;
    return -1;
}

// A CPU is stuck when its routine (label) and its fighter's action stay the
// same this long while the round is fighting: 8 s. (A weak CPU with a full
// gauge may wait in place several times over, up to about 6 s in the long form.)
constexpr int kStuckFrames = 480;

struct MatchResult {
    int rounds = 0, knockOuts = 0, timeOvers = 0;
    bool ended = false;
    int frames = 0;
    int tally[2][KIND_NUM] = {};
    int longestStill[2] = {};
    const char* stuckLabel[2] = {};
    bool freshProcesses = true;
    std::vector<uint32_t> sums;  // a checksum of each fighting frame
};

class CpuSoak : public kstest::MatchSession {
protected:
    void SetUp() override {
        MatchSession::SetUp();
        thinkTest.standStill = 0;
        motherTest.roundFrames = 900;
        motherTest.roundsToWin = 2;
    }

    // Plays one match of a (player 1, taken over by the CPU at the first READY)
    // against b at the difficulty setting and episode given; stops after
    // `frameLimit` frames or `checksumFrames` fighting frames (0: the whole match).
    // With `vital` both fighters start each round with that much (so that a
    // short round can end by knock-out).
    MatchResult match(int a, int b, int difficulty, int ep, int frameLimit, int checksumFrames = 0, int vital = 0) {
        MatchResult m;
        fighter[0] = a;
        fighter[1] = b;
        play("");
        if (HasFatalFailure()) return m;
        bothCpu();  // both sides CPU from here
        systemRam.difficulty = uint8_t(difficulty);
        episode = uint8_t(ep);
        uint32_t lastLabelChange[2] = {0, 0};
        const char* lastLabel[2] = {nullptr, nullptr};
        const char* lastMessage[2] = {nullptr, nullptr};
        uint16_t lastAction[2] = {0, 0};
        int8_t lastPlay = playFlag;
        int fought = 0;
        for (int f = 0; f < frameLimit; ++f) {
            runFrames(1);
            ++m.frames;
            PL_DATA* side[2] = {&pl1data, &pl2data};
            if (playFlag == 1) {
                ++fought;
                for (int s = 0; s < 2; ++s) {
                    const PL_DATA* pl = side[s];
                    const int k = kindOf(pl->action);
                    if (k >= 0 && pl->action != lastAction[s]) ++m.tally[s][k];
                    const char* message = pl->think ? pl->think->message : nullptr;
                    if (message != lastMessage[s] && message && std::strcmp(message, "COUNTER START") == 0)
                        ++m.tally[s][COUNTER];
                    lastMessage[s] = message;
                    const char* label = pl->think ? pl->think->label : nullptr;
                    if (label != lastLabel[s] || pl->action != lastAction[s]) {
                        lastLabel[s] = label;
                        lastLabelChange[s] = uint32_t(fought);
                    }
                    lastAction[s] = pl->action;
                    const int still = fought - int(lastLabelChange[s]);
                    const bool followsEnemy = label && std::strcmp(label, "WAIT ENEMY RECOVERY") == 0;
                    if (!followsEnemy && still > m.longestStill[s]) {
                        m.longestStill[s] = still;
                        m.stuckLabel[s] = label;
                    }
                }
                if (checksumFrames) {
                    uint32_t h = 2166136261u;
                    auto mix = [&h](const void* v, size_t n) {
                        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(v)[i]) * 16777619u;
                    };
                    for (PL_DATA* pl : side) {
                        mix(&pl->posX, sizeof pl->posX);
                        mix(&pl->posY, sizeof pl->posY);
                        mix(&pl->vital, sizeof pl->vital);
                        mix(&pl->action, sizeof pl->action);
                    }
                    m.sums.push_back(h);
                    if (int(m.sums.size()) >= checksumFrames) break;
                }
            }
            // A round begins: one CPU process per side, none left of the last.
            if (playFlag == 1 && lastPlay != 1) {
                if (TSCountActiveProcess(PROC_THINK) != 2) m.freshProcesses = false;
                if (vital > 0) pl1data.vital = pl2data.vital = int16_t(vital);
                for (int s = 0; s < 2; ++s) lastLabelChange[s] = uint32_t(fought);
            }
            // A round ends.
            if (lastPlay == 1 && playFlag == 2) {
                ++m.rounds;
                if (koFlag)
                    ++m.knockOuts;
                else
                    ++m.timeOvers;
            }
            lastPlay = playFlag;
            if (m.rounds > 0 && (pl1data.roundsWon >= maxWin || pl2data.roundsWon >= maxWin) && playFlag != 1) {
                m.ended = true;
                break;
            }
        }
        return m;
    }
};

void report(const char* what, const MatchResult& m) {
    std::printf("%s: %d rounds (%d knock-outs, %d time-overs), %d frames, longest still %d/%d;", what, m.rounds,
                m.knockOuts, m.timeOvers, m.frames, m.longestStill[0], m.longestStill[1]);
    for (int s = 0; s < 2; ++s) {
        std::printf(" side %d", s);
        for (int k = 0; k < KIND_NUM; ++k) std::printf(" %s %d", kKindName[k], m.tally[s][k]);
        std::printf(s == 0 ? ";" : "\n");
    }
}

void expectPlayed(const MatchResult& m, bool knockOut = false) {
    EXPECT_TRUE(m.ended) << "the match ended";
    EXPECT_GE(m.rounds, 2) << "rounds restart";
    EXPECT_EQ(m.rounds, m.knockOuts + m.timeOvers);
    if (knockOut) {
        EXPECT_GT(m.knockOuts, 0) << "a round ended by knock-out";
    }
    EXPECT_TRUE(m.freshProcesses) << "one CPU process per side each round";
    for (int s = 0; s < 2; ++s) {
        EXPECT_LE(m.longestStill[s], kStuckFrames)
            << "side " << s << " held '" << (m.stuckLabel[s] ? m.stuckLabel[s] : "") << "'";
        int acts = 0;
        for (int k = 0; k < KIND_NUM; ++k) acts += m.tally[s][k];
        EXPECT_GT(m.tally[s][MOVE] + m.tally[s][DASH], 0) << "side " << s << " moves";
        EXPECT_GT(m.tally[s][ATTACK] + m.tally[s][COMBO] + m.tally[s][CATCH] + m.tally[s][SHOT] + m.tally[s][SPECIAL],
                  0)
            << "side " << s << " attacks";
        EXPECT_GT(acts, 10) << "side " << s << " acts";
    }
}

// A match at most: 3 rounds of 900 fighting frames and their set-ups.
constexpr int kMatchFrames = 5000;

TEST_F(CpuSoak, WeakestAndStrongestCpusPlayWholeMatches) {
    // The weakest setting, first episode.
    MatchResult weak = match(FT_RAVO, FT_ZHAL, 0, 1, kMatchFrames);
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("weakest");
        report("weakest", weak);
        expectPlayed(weak);
    }
    shutdownGame();
    MatchResult strong = match(FT_BROND, FT_NESSA, 7, 8, kMatchFrames, 0, 200);
    ASSERT_FALSE(HasFatalFailure());
    {
        SCOPED_TRACE("strongest");
        report("strongest", strong);
        expectPlayed(strong, true);
    }
    shutdownGame();
}

TEST_F(CpuSoak, TheSameSeedPlaysTheSameFrames) {
    MatchResult first = match(FT_TAMURON, FT_LIREL, 7, 8, kMatchFrames, 300);
    ASSERT_FALSE(HasFatalFailure());
    shutdownGame();
    MatchResult second = match(FT_TAMURON, FT_LIREL, 7, 8, kMatchFrames, 300);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(first.sums.size(), 300u);
    ASSERT_EQ(second.sums.size(), first.sums.size());
    for (size_t i = 0; i < first.sums.size(); ++i) ASSERT_EQ(first.sums[i], second.sums[i]) << "fighting frame " << i;
    shutdownGame();
}

// The long form: every fighter on both sides, each against three others, at the
// weakest and the strongest setting; prints the matches, frames, wall time and
// each fighter's tallies.
TEST_F(CpuSoak, LongFormEveryFighterAgainstSeveral) {
    const char* mode = std::getenv("KS_CPU_SOAK");
    if (!mode || std::strcmp(mode, "long") != 0) GTEST_SKIP() << "set KS_CPU_SOAK=long";
    int tally[FIGHTER_NUM][KIND_NUM] = {};
    int matches = 0, frames = 0, worstStill = 0, knockOuts = 0, timeOvers = 0;
    motherTest.roundFrames = 1800;
    const auto t0 = std::chrono::steady_clock::now();
    for (int setting = 0; setting < 2; ++setting) {
        for (int a = 0; a < FIGHTER_NUM; ++a) {
            for (int step : {1, 5, 9}) {
                const int b = (a + step) % FIGHTER_NUM;
                SCOPED_TRACE(std::to_string(a) + " v " + std::to_string(b) + (setting ? " strongest" : " weakest"));
                MatchResult m = setting ? match(a, b, 7, 8, 3 * kMatchFrames) : match(a, b, 0, 1, 3 * kMatchFrames);
                ASSERT_FALSE(HasFatalFailure());
                report(setting ? "strongest" : "weakest", m);
                expectPlayed(m);
                for (int k = 0; k < KIND_NUM; ++k) {
                    tally[a][k] += m.tally[0][k];
                    tally[b][k] += m.tally[1][k];
                }
                ++matches;
                frames += m.frames;
                knockOuts += m.knockOuts;
                timeOvers += m.timeOvers;
                for (int s = 0; s < 2; ++s) worstStill = std::max(worstStill, m.longestStill[s]);
                shutdownGame();
            }
        }
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("cpu soak: %d matches, %d knock-outs, %d time-overs, %d frames, %.1f s wall, %.3f ms a frame, "
                "longest still %d frames\n",
                matches, knockOuts, timeOvers, frames, secs, secs * 1000.0 / frames, worstStill);
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        std::printf("fighter %2d:", f);
        for (int k = 0; k < KIND_NUM; ++k) std::printf(" %s %d", kKindName[k], tally[f][k]);
        std::printf("\n");
        for (int k : {MOVE, DASH, ATTACK, SPECIAL}) EXPECT_GT(tally[f][k], 0) << f << " " << kKindName[k];
        EXPECT_GT(tally[f][GUARD] + tally[f][BARRIER], 0) << f << " guard or barrier";
    }
}

// The counts of the CPU's throws, barriers, guards and counters per fighter
// (KS_CPU_SOAK=counts): at the strongest setting (difficulty 7, last episode)
// every fighter against the next, at a middle one (difficulty 3, episode 4)
// against the one six further and at the weakest (difficulty 0, first episode)
// against the one three further, so that each plays two matches of each
// setting, one on each side; prints a table a setting. The tables give the
// weakest setting none of these; at the two others together every fighter
// throws, raises its barrier, guards and counters.
TEST_F(CpuSoak, CountsOfThrowsBarriersGuardsAndCounters) {
    const char* mode = std::getenv("KS_CPU_SOAK");
    if (!mode || std::strcmp(mode, "counts") != 0) GTEST_SKIP() << "set KS_CPU_SOAK=counts";
    motherTest.roundFrames = 1800;
    struct Setting {
        const char* name;
        int difficulty, episode, step;
    };
    int allowed[FIGHTER_NUM][KIND_NUM] = {};
    for (const Setting& set : {Setting{"strongest", 7, 8, 1}, Setting{"middle", 3, 4, 6}, Setting{"weakest", 0, 1, 3}}) {
        int tally[FIGHTER_NUM][KIND_NUM] = {};
        for (int a = 0; a < FIGHTER_NUM; ++a) {
            const int b = (a + set.step) % FIGHTER_NUM;
            SCOPED_TRACE(std::to_string(a) + " v " + std::to_string(b) + " " + set.name);
            MatchResult m = match(a, b, set.difficulty, set.episode, 3 * kMatchFrames);
            ASSERT_FALSE(HasFatalFailure());
            expectPlayed(m);
            for (int k = 0; k < KIND_NUM; ++k) {
                tally[a][k] += m.tally[0][k];
                tally[b][k] += m.tally[1][k];
            }
            shutdownGame();
        }
        std::printf("%s\n| fighter | throws tried | throws | barriers | guards | counters |\n", set.name);
        for (int f = 0; f < FIGHTER_NUM; ++f)
            std::printf("| %d | %d | %d | %d | %d | %d |\n", f, tally[f][CATCH], tally[f][THROW], tally[f][BARRIER],
                        tally[f][GUARD], tally[f][COUNTER]);
        for (int f = 0; f < FIGHTER_NUM; ++f)
            for (int k = 0; k < KIND_NUM; ++k) {
                if (set.difficulty > 0) allowed[f][k] += tally[f][k];
                if (set.difficulty == 0 && (k == CATCH || k == THROW || k == BARRIER || k == GUARD || k == COUNTER)) {
                    EXPECT_EQ(tally[f][k], 0) << f << " " << kKindName[k] << " at the weakest setting";
                }
            }
    }
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        for (int k : {CATCH, THROW, BARRIER, GUARD, COUNTER}) {
            EXPECT_GT(allowed[f][k], 0) << f << " " << kKindName[k];
        }
    }
}

}  // namespace

}  // namespace cpu_soak_test
