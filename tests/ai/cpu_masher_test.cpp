// The CPU against a button-masher: player 1 plays a seeded random pad script
// (a fresh lever and buttons every one to four frames) through whole matches,
// and the soak counts what the CPU does against it, per minute of fighting:
// guards (the near guard among them), counters after a guarded string, barriers
// (those against shots and specials among them), throws tried, dashes, specials
// and the counter watch's answers, with the masher's wins. It runs only with
// KS_CPU_SOAK=masher (about a minute); the table is in ai/README.md.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ai/Think.h"
#include "game/mother.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sysram.h"
#include "state/records.h"
#include "state/world.h"
#include "support/match_session.h"

namespace cpu_masher_test {

namespace {

// Player 1's mashing from fight-time frame `from` to `to`: every one to four
// frames a lever direction (or none) and each of weak and strong by a coin,
// guard one time in ten; its own generator, so the CPU's draws stay its own.
std::string masher(uint32_t seed, int from, int to) {
    static const uint16_t kLevers[9] = {0,         PAD_UP,   PAD_UP | PAD_RIGHT, PAD_RIGHT, PAD_RIGHT | PAD_DOWN,
                                        PAD_DOWN, PAD_DOWN | PAD_LEFT, PAD_LEFT, PAD_LEFT | PAD_UP};
    uint32_t x = seed * 2654435761u + 1;
    auto draw = [&x](int n) {
        x = x * 1664525u + 1013904223u;
        return int((x >> 16) % uint32_t(n));
    };
    std::string s;
    char line[32];
    for (int f = from; f < to; f += 1 + draw(4)) {
        uint16_t w = kLevers[draw(9)];
        if (draw(2)) w |= PAD_WEAK;
        if (draw(2)) w |= PAD_STRONG;
        if (draw(10) == 0) w |= PAD_GUARD;
        std::snprintf(line, sizeof line, "%d %04x 0\n", f, unsigned(w));
        s += line;
    }
    return s;
}

bool is(const char* a, const char* b) { return a && std::strcmp(a, b) == 0; }
bool startsWith(const char* a, const char* b) { return a && std::strncmp(a, b, std::strlen(b)) == 0; }
bool closeAttack(uint16_t a) { return (a >= ACT_ATTACK_W && a <= ACT_COMBO_C3) || a == ACT_ABA; }
// The routines that run the counter watch (and with it the near guard) every frame.
bool watching(const char* label) {
    return is(label, "MOVE NEAR ENEMY") || is(label, "MOVE FAR ENEMY") || is(label, "MOVE SIDE ENEMY") ||
           is(label, "NO MOVE") || is(label, "AFTER WAIT") || is(label, "WAIT CHARGE");
}

// The labels the close-attack choice starts with: a throw, a single hit, a
// combo, a shot or a special of a combo plan.
bool attacking(const char* label) {
    return startsWith(label, "COMBO") || startsWith(label, "NORMAL ATTACK") || is(label, "THROW TARGET") ||
           startsWith(label, "NORMAL SHOT") || startsWith(label, "SPECIAL(");
}

// The last roll of the counter table succeeded (the near guard's counter rolls
// it just before its attack; the attack plan's own, after a guard on its way
// in, does not).
bool counterRolled(const TH_DATA* r) {
    const TH_ROLL& roll = r->rollLog[ROLL_USE_COUNTER];
    return roll.roll < roll.threshold;
}

enum Count {
    GUARDS,
    NEAR_GUARDS,
    WATCHED_ATTACKS,
    GUARD_COUNTERS,
    BARRIERS,
    SHOT_BARRIERS,
    THROWS,
    QUICK_DASHES,
    DASHES,
    SPECIALS,
    COUNTER_ANSWERS,
    COUNT_NUM
};

struct Tally {
    long n[COUNT_NUM] = {};
    long fightFrames = 0;
    int matches = 0, masherWins = 0, rounds = 0, masherRounds = 0;
};

class CpuMasher : public kstest::MatchSession {
protected:
    // One match of the masher's fighter a against the CPU's b at the difficulty
    // setting given, the CPU at its first arcade opponent's strength or (top) at
    // the debug select's; adds what the CPU did to `t`.
    void match(int a, int b, int difficulty, bool top, uint32_t seed, Tally& t) {
        constexpr int kFrames = 60 * 400;  // three rounds of 60 s and their set-ups, with room
        fighter[0] = a;
        fighter[1] = b;
        play(masher(seed, 0, kFrames));
        if (HasFatalFailure()) return;
        systemRam.difficulty = uint8_t(difficulty);
        episode = 1;
        ksSrand(seed + 100);
        const char* lastLabel = nullptr;
        const char* lastMessage = nullptr;
        uint16_t lastAction = ACT_NEUTRAL, lastEnemy = ACT_NEUTRAL;
        int8_t lastPlay = playFlag;
        int won[2] = {};
        bool attackWatched = false;  // the masher's close attack now running was watched
        for (int f = 0; f < kFrames && won[0] < 2 && won[1] < 2; ++f) {
            // Each round's CPU takes its strength at its start: the debug
            // select's is the top one whatever the setting.
            if (top && playFlag != 1) {
                gameLevel = 31;
                episodeTemp = 7;
            }
            runFrames(1);
            if (lastPlay == 1 && playFlag == 2) {
                ++t.rounds;
                if (pl1data.vital > pl2data.vital) {
                    ++won[0];
                    ++t.masherRounds;
                } else {
                    ++won[1];
                }
            }
            lastPlay = playFlag;
            const TH_DATA* r = pl2data.think;
            if (playFlag != 1 || !r) continue;
            ++t.fightFrames;
            const uint16_t act = pl2data.action;
            if (act != lastAction) {
                if (act == ACT_GUARD) {
                    ++t.n[GUARDS];
                    if (is(r->message, "CHECK NEAR")) ++t.n[NEAR_GUARDS];
                }
                if (act == ACT_BGUARD) {
                    ++t.n[BARRIERS];
                    if (is(r->message, "GUARD START")) ++t.n[SHOT_BARRIERS];
                }
                if (act == ACT_CATCH) ++t.n[THROWS];
                if (act == ACT_QDASH || act == ACT_QDASH_T) ++t.n[QUICK_DASHES];
                if (act == ACT_DASH || act == ACT_DASH_T) ++t.n[DASHES];
                if (act >= ACT_SPECIAL1 && act <= ACT_SPECIAL20) ++t.n[SPECIALS];
            }
            // A close attack of the masher during which the CPU watched within
            // 1500 units: a chance for the near guard.
            const uint16_t enemy = pl1data.action;
            if (enemy != lastEnemy) attackWatched = false;
            if (closeAttack(enemy) && !attackWatched && r->enemyDist2 < 2250000 && watching(r->label)) {
                attackWatched = true;
                ++t.n[WATCHED_ATTACKS];
            }
            // The counter after the near guard: from the guard straight into an
            // attack of the close-attack choice, its roll the last of the
            // counter table and the message still the near guard's.
            if (r->label != lastLabel && startsWith(lastLabel, "NORMAL GUARD") && is(r->message, "CHECK NEAR") &&
                attacking(r->label) && counterRolled(r))
                ++t.n[GUARD_COUNTERS];
            if (r->message != lastMessage && is(r->message, "COUNTER START")) ++t.n[COUNTER_ANSWERS];
            lastLabel = r->label;
            lastMessage = r->message;
            lastAction = act;
            lastEnemy = enemy;
        }
        ++t.matches;
        if (won[0] >= 2) ++t.masherWins;
        shutdownGame();
    }
};

TEST_F(CpuMasher, WhatTheCpuDoesAgainstAMasher) {
    const char* mode = std::getenv("KS_CPU_SOAK");
    if (!mode || std::strcmp(mode, "masher") != 0) GTEST_SKIP() << "set KS_CPU_SOAK=masher";
    thinkTest.standStill = 0;
    motherTest.roundsToWin = 2;
    struct Setting {
        const char* name;
        int difficulty;
        bool top;
    };
    const Setting settings[] = {
        {"setting 4, first arcade match (level 5, column 0)", 4, false},
        {"setting 7, first arcade match (level 8, column 0)", 7, false},
        {"setting 4, debug select (level 31, column 7)", 4, true},
        {"setting 7, debug select (level 31, column 7)", 7, true},
    };
    static const char* const kNames[COUNT_NUM] = {
        "guards",   "near guards",   "masher's close attacks the CPU watched",
        "counters after a guarded string", "barriers", "barriers against shots and specials",
        "throws tried", "quick dashes", "dashes and slide dashes", "specials", "counter watch answers"};
    for (const Setting& s : settings) {
        Tally t;
        for (int a = 0; a < FIGHTER_NUM; ++a) {
            SCOPED_TRACE(std::string(s.name) + ": " + std::to_string(a));
            match(a, (a + 5) % FIGHTER_NUM, s.difficulty, s.top, uint32_t(a + 1), t);
            ASSERT_FALSE(HasFatalFailure());
        }
        const double minutes = double(t.fightFrames) / 3600.0;
        std::printf("%s: %d matches, %.1f minutes fought, the masher won %d matches (%d of %d rounds)\n", s.name,
                    t.matches, minutes, t.masherWins, t.masherRounds, t.rounds);
        for (int k = 0; k < COUNT_NUM; ++k)
            std::printf("  %-46s %5ld  %5.1f a minute\n", kNames[k], t.n[k], double(t.n[k]) / minutes);
        EXPECT_EQ(t.matches, FIGHTER_NUM);
    }
}

}  // namespace

}  // namespace cpu_masher_test
