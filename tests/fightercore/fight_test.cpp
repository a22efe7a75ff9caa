// Two stand-in fighters fight in the whole game, headless, driven by pad scripts:
// player 1 walks up to player 2 and jabs it again and again. Standing, player 2
// loses vital until it is knocked out and the round loop ends the round;
// guarding, it loses nothing; behind a barrier, the jabs bounce off.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/mother.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/player.h"
#include "player/pldam.h"
#include "program/mainx.h"
#include "runtime/di.h"
#include "support/match_session.h"

namespace fight_test {

namespace {

class Fight : public kstest::MatchSession {
protected:
    void SetUp() override {
        kstest::MatchSession::SetUp();
        motherTest.barrierShow = 1;  // these rounds open with the barrier cube as in play
    }
};

// A pad script of lines "frame p1 p2": player 1 walks toward player 2 (lever
// right moves toward -x) for `walk` frames and jabs, then rests `rest` frames, from
// frame `from` to `to`; player 2's words come from `p2` (frame, word) changes.
std::string script(int from, int to, int walk, int rest, std::initializer_list<std::pair<int, int>> p2) {
    std::string s;
    char line[64];
    uint16_t word2 = 0;
    auto p2At = [&](int f) {
        for (const auto& c : p2)
            if (c.first <= f) word2 = uint16_t(c.second);
        return word2;
    };
    s += "0 0 0\n";
    for (int f = from; f < to; f += walk + 1 + rest) {
        for (int g = f; g < f + walk + 1 + rest; ++g) {
            uint16_t w1 = 0;
            if (g < f + walk) w1 = PAD_RIGHT;
            if (g == f + walk) w1 = PAD_WEAK;
            std::snprintf(line, sizeof line, "%d %04x %04x\n", g, w1, p2At(g));
            s += line;
        }
    }
    return s;
}

TEST_F(Fight, HitsReduceVitalUntilAKnockOutEndsTheRound) {
    play(script(100, 3000, 8, 25, {}), 6000);
    int16_t lastVital = 1000;
    int drops = 0;
    uint32_t koFrame = 0, settledFrame = 0, nextRound = 0;
    bool roundDecided = false;
    for (uint32_t f = 100; f < 3000 && !nextRound; ++f) {
        until(f);
        if (pl2data.vital < lastVital) {
            ++drops;
            lastVital = pl2data.vital;
        }
        if (!koFrame && (pl2data.status & PL_ST_KO)) koFrame = f;
        if (koFrame && koFlag && playFlag == 2) roundDecided = true;  // the round loop saw it
        if (koFrame && !settledFrame && playFlag == 3) settledFrame = f;
        if (settledFrame && playFlag == -1) nextRound = f;
    }
    EXPECT_GE(drops, 10) << "one jab after the other";
    ASSERT_NE(koFrame, 0u);
    EXPECT_EQ(lastVital, -1);
    EXPECT_TRUE(roundDecided);
    ASSERT_NE(settledFrame, 0u) << "the beaten fighter's reaction settles the round";
    EXPECT_LT(settledFrame - koFrame, 400u);
    EXPECT_EQ(pl2data.damKind, 0) << "revived";
    ASSERT_NE(nextRound, 0u);
    EXPECT_EQ(pl2data.vital, 1000);
    EXPECT_EQ(pl2data.status & (PL_ST_KO | PL_ST_UNTARGET), 0u);
    EXPECT_EQ(koFlag, 0);
}

TEST_F(Fight, GuardsAndBarriersHold) {
    secondPerson = true;  // player 2 plays from the pad script
    // Player 2 guards from frame 100, circles the lever while guarding at 700 to
    // raise the barrier, and lets go at 900.
    constexpr uint32_t G = PAD_GUARD;
    play(script(100, 1200, 8, 25,
                {{100, G},
                 {700, G | PAD_RIGHT},
                 {702, G | PAD_RIGHT | PAD_DOWN},
                 {704, G | PAD_DOWN},
                 {706, G | PAD_DOWN | PAD_LEFT},
                 {708, G | PAD_LEFT},
                 {710, G | PAD_UP | PAD_LEFT},
                 {712, G | PAD_UP},
                 {714, G | PAD_UP | PAD_RIGHT},
                 {716, G | PAD_RIGHT},
                 {718, G},
                 {900, 0}}),
         2000);
    int guards = 0, barrierFrames = 0, bounces = 0;
    const MOT_ANIM* guardMotion = motNGTbl[FT_FENRO];
    const MOT_ANIM* lastList = nullptr;
    for (uint32_t f = 100; f < 900; ++f) {
        until(f);
        const MOT_ANIM* now = pl2data.motion ? pl2data.motion->firstKey : nullptr;
        if (now == guardMotion && lastList != guardMotion && !(pl2data.status & PL_ST_BARRIER)) ++guards;
        lastList = now;
        if (pl2data.status & PL_ST_BARRIER) ++barrierFrames;
        if (pl1data.damKind == DAM_BARRIER || pl1data.damKind == DAM_BARRIER_BACK) ++bounces;
        ASSERT_EQ(pl2data.vital, 1000) << "frame " << f;
    }
    EXPECT_GE(guards, 3) << "jabs guarded";
    EXPECT_GT(barrierFrames, 20) << "the barrier went up";
    EXPECT_GT(bounces, 0) << "a jab bounced off the barrier";
    EXPECT_EQ(pl1data.vital, 1000) << "the barrier's push deals nothing";
    // Guard down: the jabs land.
    until(1200);
    EXPECT_LT(pl2data.vital, 1000);
}

}  // namespace

}  // namespace fight_test
