// Lirel's, Zhal's, Ikarumi's and Fenro's basic shots in a whole game, headless,
// from pad scripts with each fighter as player 1 against a second person
// (Ravo): forward, forward and the strong button start the shot. Each game
// starts from its first round (the match fixture) and checks the shots' states,
// no pictures: a short game per fighter, because only the game's own input,
// commands and launchers bring the pad words and cues to the moves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "effect/Dameff.h"
#include "effect/Draw.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "state/world.h"
#include "support/match_session.h"

namespace more_shots_game_test {

namespace {

// 66 with the strong button at `at` (the lever word `press` with it), the
// button held `hold` frames; player 2's word `p2` throughout.
std::string shot(int at, int hold, const char* press = "2020", const char* p2 = "0") {
    char s[240];
    std::snprintf(s, sizeof s, "%d 2000 %s\n%d 0 %s\n%d 2000 %s\n%d %s %s\n%d 0020 %s\n%d 0 %s\n", at, p2, at + 1,
                  p2, at + 3, p2, at + 4, press, p2, at + 5, p2, at + 5 + hold, p2);
    return s;
}

// The lever turned all the way round (eight steps) at `at`, then the button.
std::string leverTurn(int at, int button) {
    static const int kRound[] = {0x4000, 0x6000, 0x2000, 0x3000, 0x1000, 0x9000, 0x8000, 0xc000, 0x4000};
    std::string out;
    char line[64];
    for (int i = 0; i < 9; ++i) {
        std::snprintf(line, sizeof line, "%d %04x 0\n", at + i, kRound[i]);
        out += line;
    }
    std::snprintf(line, sizeof line, "%d %04x 0\n%d 0 0\n", at + 9, 0x4000 | button, at + 10);
    return out + line;
}

class MoreShotGame : public kstest::MatchSession {
protected:
    void game(int f, const std::string& script) {
        fighter[0] = f;
        fighter[1] = FT_RAVO;
        secondPerson = true;
        play("0 0 0\n" + script);
    }
    // Player 1's live slot of `row`, or null.
    static FA_DATA* slot(int row) {
        for (FA_DATA& fa : fa1data)
            if (fa.status && fa.move == row) return &fa;
        return nullptr;
    }
    // Runs to fight frame t with the gauge full.
    void to(uint32_t t) {
        pl1data.gauge = pl1data.gaugeCap = 1000;
        until(t);
    }
};

// The lever up or down with the button picks the curl (her action 50 or 51):
// one blade flies on a cue-2 arc, the other on a cue-3 arc.
TEST_F(MoreShotGame, LirelsCrescentCurlsOneWayOrTheOtherByTheLever) {
    game(FT_LIREL, shot(100, 2, "1020") + shot(250, 2, "4020"));
    int curl[2] = {0, 0};
    for (uint32_t t = 95; t < 400; ++t) {
        to(t);
        if (const FA_DATA* fa = slot(MV_AIR_CRESCENT); fa && (fa->priv[2] == 1 || fa->priv[2] == 2))
            curl[t >= 250] |= 1 << fa->priv[2];
    }
    EXPECT_TRUE(curl[0] == 2 || curl[0] == 4) << curl[0];
    EXPECT_TRUE(curl[1] == 2 || curl[1] == 4) << curl[1];
    EXPECT_NE(curl[0], curl[1]) << "the two curls";
}

// A cloud thrown with the lever up (turned off Ravo, who stands at the far
// wall) flies on through the time stop Zhal casts after it. The next, let go
// in the window of his motion, vanishes, waits unseen and comes back mirrored
// through Ravo.
TEST_F(MoreShotGame, ZhalsCloudFliesThroughHisTimeStopAndReappearsBehindTheOpponent) {
    game(FT_ZHAL, "10 0 2000\n95 0 0\n" + shot(100, 1, "1020") + leverTurn(140, 0x20) + shot(270, 22));
    float before[2] = {}, after[2] = {}, ravo[2] = {};
    int teleport = 0, flownInStop = 0;
    float lastX = 0.0f;
    bool lastStopped = false;
    for (uint32_t t = 95; t < 340; ++t) {
        to(t);
        const FA_DATA* fa = slot(MV_DANGEROUS_FRAGRANCE);
        if (!fa) continue;
        if (t < 260) {
            if (timeStop && lastStopped && std::fabs(fa->posX - lastX) > 50.0f) ++flownInStop;
            lastX = fa->posX;
            lastStopped = timeStop;
        } else {
            if (fa->priv[1] == 1 && !teleport) before[0] = fa->posX, before[1] = fa->posY;
            if (fa->priv[1] == 2) {
                ++teleport;
                after[0] = fa->posX, after[1] = fa->posY;
                ravo[0] = pl2data.posX, ravo[1] = pl2data.posY;
            }
        }
    }
    EXPECT_GT(flownInStop, 3) << "it flies on through his time stop";
    EXPECT_EQ(teleport, 38) << "4 frames shrinking, 31 unseen, 3 regrowing";
    EXPECT_NEAR(after[0], 2.0f * ravo[0] - before[0], 1.0f);
    EXPECT_NEAR(after[1], 2.0f * ravo[1] - before[1], 1.0f);
}

// Ravo stands and takes every blow: the orb strikes four times, the fourth
// with atk 16.
TEST_F(MoreShotGame, IkarumisOrbStrikesFourTimes) {
    game(FT_IKARUMI, shot(100, 2));
    int blows = 0;
    uint16_t atk = 0, lastAtk = 0;
    for (uint32_t t = 95; t < 260; ++t) {
        const FA_DATA* fa = slot(MV_DARKSIDE_SOUL);
        if (fa) atk = fa->atkKind;
        to(t);
        if ((pl2data.status & PL_ST_HIT) && fa) {
            ++blows;
            lastAtk = atk;
        }
    }
    EXPECT_EQ(blows, 4);
    EXPECT_EQ(lastAtk, DAM_BLOW6);
}

// Ravo guards: the serpent bursts on him as on a landed hit and fades, but no
// water is painted on him.
TEST_F(MoreShotGame, FenrosSerpentBurstsOnAGuardUnpainted) {
    game(FT_FENRO, "10 0 0080\n" + shot(100, 2, "2020", "0080"));
    bool burst = false, painted = false;
    int afterBurst = 0;
    for (uint32_t t = 95; t < 260; ++t) {
        to(t);
        const FA_DATA* fa = slot(MV_HYDRO_SPIRAL);
        if (fa && fa->priv[1] == 1 && fa->attackId < 0 && fa->radius < 0.0f) burst = true;
        if (burst && fa) ++afterBurst;
        for (int list : {0, 1})
            for (int i = 0; DRAW_LIST* n = drawListNode(list, i); ++i)
                if ((n->kind & DRAW_KIND_EFFECT) && reinterpret_cast<EFF_WORK*>(n)->func == damWaterEffFunc)
                    painted = true;
    }
    EXPECT_TRUE(burst);
    EXPECT_NEAR(afterBurst, 12, 2) << "the segments fade one after the other";
    EXPECT_FALSE(painted);
}

}  // namespace

}  // namespace more_shots_game_test
