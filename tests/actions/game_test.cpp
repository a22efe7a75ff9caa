// The whole game, headless, driven by a pad script: player 1 guards, raises the
// barrier with a lever circle, charges, dashes, quick-dashes into a dash attack,
// throws the other stand-in fighter and strikes weak and strong combos (a quick
// dash before each chain: the throw and the chains' blows carry him away).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/mother.h"
#include "player/famain.h"
#include "player/player.h"
#include "program/mainx.h"
#include "support/match_session.h"

namespace game_test {

namespace {

using GamePlay = kstest::MatchSession;

// The round is on from frame 62. Pad words: G 80, W 10, S 20, lever up 1000,
// right 2000, down 4000, left 8000.
constexpr const char* kScript = R"(0 0 0
# guard, then a lever circle while guarding: the barrier; held, then released
100 0080 0
130 4080 0
131 6080 0
132 2080 0
133 3080 0
134 1080 0
135 9080 0
136 8080 0
137 c080 0
138 0080 0
170 0 0
# guard, weak and strong held: the charge refills the gauge
180 00b0 0
240 0 0
# weak and strong with the lever up: a dash upward
250 1030 0
252 0 0
# without the lever: a quick dash at the opponent, a weak press in it
290 0030 0
291 0 0
303 0010 0
304 0 0
# guard and weak together: the catch, and the throw
341 0090 0
342 0 0
# a quick dash back to him; weak, weak, strong: two combo steps
560 0030 0
561 0 0
590 0010 0
591 0 0
596 0010 0
597 0 0
604 0020 0
605 0 0
# a quick dash back to him; weak, strong: the other chain
660 0030 0
661 0 0
690 0010 0
691 0 0
697 0020 0
698 0 0
)";

TEST_F(GamePlay, PlayerOneGuardsRaisesTheBarrierChargesDashesAttacksAndThrows) {
    play(kScript, 2000);
    std::vector<uint16_t> actions;  // player 1's actions in the order they came
    int16_t lowest = 1000;
    bool connected = false, thrown = false;
    for (uint32_t f = 60; f < 760; ++f) {
        until(f);
        if (actions.empty() || actions.back() != pl1data.action) actions.push_back(pl1data.action);
        if (pl1data.action == ACT_BGUARD && pl1data.gauge < lowest) lowest = pl1data.gauge;
        if (pl1data.action >= ACT_ATTACK_W && pl1data.action <= ACT_COMBO_C3 && (pl1data.status & PL_ST_CONNECTED))
            connected = true;
        if (pl1data.action == ACT_THROW0 && pl1data.attackMask == 0x82) thrown = true;
    }
    const std::vector<uint16_t> wanted = {
        ACT_GUARD,    ACT_BGUARD,   ACT_NCHARGE,  ACT_DASH,     ACT_QDASH,    ACT_DATTACK_W, ACT_CATCH,
        ACT_THROW0,   ACT_QDASH,    ACT_ATTACK_W, ACT_COMBO_A1, ACT_COMBO_C1, ACT_QDASH,     ACT_ATTACK_W,
        ACT_COMBO_B1,
    };
    size_t at = 0;
    for (uint16_t a : actions)
        if (at < wanted.size() && a == wanted[at]) ++at;
    EXPECT_EQ(at, wanted.size()) << "came as far as action " << (at < wanted.size() ? wanted[at] : 0);
    EXPECT_LT(lowest, 800) << "the barrier costs gauge";
    EXPECT_TRUE(connected) << "the attacks hit the other fighter";
    EXPECT_TRUE(thrown) << "the catch connected";
    EXPECT_EQ(pl1data.gauge, 1000) << "charged full again";
}

}  // namespace

namespace {

// Ravo's strong special (forward, forward and the strong button) from his
// starting place: the fire shot, checked at fixed frames of the pad script (the
// gauge full at the round's start): launched, paid, in flight, striking the
// other fighter, and its slot freed.
TEST_F(GamePlay, TheStrongDoubleTapThrowsTheFireShotThatFliesAndStrikes) {
    play("0 0 0\n100 2000 0\n101 0 0\n103 2000 0\n104 2020 0\n105 0 0\n", 600);
    const FA_DATA* shot = nullptr;
    int16_t gauge = 0;
    const int16_t vital = pl2data.vital;
    bool flew = false, struck = false;
    for (uint32_t f = 100; f < 200; ++f) {
        until(f);
        for (const FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_FLAME_SHOOT) shot = &fa;
        if (f == 112) {
            ASSERT_EQ(pl1data.action, ACT_SHOOT_S0) << "the strong shot";
            ASSERT_NE(shot, nullptr);
            gauge = pl1data.gauge;
        }
        if (shot && shot->status && shot->priv[1] == 1) flew = true;
        if (shot && shot->status && shot->cue == 4 && pl2data.vital < vital) struck = true;
    }
    EXPECT_LE(gauge, pl1data.gaugeCap - 300 + 20) << "paid after the cancel window";
    EXPECT_TRUE(flew);
    EXPECT_TRUE(struck || pl2data.vital < vital) << "it struck the other fighter";
    EXPECT_EQ(shot ? shot->status : 0u, 0u) << "its slot freed";
}

}  // namespace

}  // namespace game_test
