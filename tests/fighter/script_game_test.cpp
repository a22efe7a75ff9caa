// Ondrei's and Ikarumi's scripts in the whole game, headless, each as player 1
// against an idle second person: the throw, then every special command of
// theirs entered on the pad in turn with the gauge kept full, each starting its
// action and every move's slot given back in the end; and Ikarumi's darkness,
// cast from its command, taking the stage into black for its 600 frames and
// giving it back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "player/famain.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/Pworld.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/ondreiActions.h"
#include "state/world.h"
#include "support/match_session.h"

namespace script_game_test {

namespace {

using enum kstest::PadCommand;
using kstest::padCommand;

using kstest::kFightStart;

struct Special {
    kstest::PadCommand c;
    uint16_t button;
    uint16_t action;  // the action the command starts
};

struct Fighter {
    int fighter;
    std::vector<Special> specials;
};

const Fighter kOndrei{FT_ONDREI,
                      {{C466, PAD_WEAK, ONDREI_TRINITY},
                       {C66, PAD_WEAK, ONDREI_REFLECTER_DASH},
                       {C236, PAD_WEAK, ONDREI_SEEKER_RAY},
                       {C46, PAD_WEAK, ONDREI_PRISM_REFLECTER},
                       {C466, PAD_STRONG, ONDREI_ARC_ANGEL},
                       {C66, PAD_STRONG, ACT_SHOOT_S0},
                       {C236, PAD_STRONG, ONDREI_SEAL},
                       {C46, PAD_STRONG, ONDREI_RING}}};
const Fighter kIkarumi{FT_IKARUMI,
                       {{C466, PAD_WEAK, IKARUMI_SHADY_CLOUD},
                        {C66, PAD_WEAK, IKARUMI_NEGATIVE_GRAB},
                        {C236, PAD_WEAK, IKARUMI_DAGGERS_SHADOW},
                        {C46, PAD_WEAK, IKARUMI_DARK_WEDGE},
                        {C66, PAD_STRONG, ACT_SHOOT_S0},
                        {C236, PAD_STRONG, IKARUMI_BLACK_SUN},
                        {C46, PAD_STRONG, IKARUMI_MIRRORS_COFFIN}}};

class ScriptGame : public kstest::MatchSession, public ::testing::WithParamInterface<Fighter> {};

constexpr int kFirstCommand = 360;
constexpr int kCommandEvery = 160;

// Walks up and throws, then enters every special command in turn. Each command
// starts its action within its window; the throw ran; at the end he or she
// stands again and no move of theirs holds a slot.
TEST_P(ScriptGame, TheThrowAndEverySpecialFromItsCommand) {
    const Fighter& f = GetParam();
    secondPerson = true;
    fighter[0] = f.fighter;
    fighter[1] = FT_FENRO;
    std::string script = "60 2000 0\n130 0090 0\n131 0 0\n";
    for (size_t i = 0; i < f.specials.size(); ++i)
        script += padCommand(kFirstCommand + int(i) * kCommandEvery, f.specials[i].c, f.specials[i].button);
    play(script);
    bool thrown = false;
    std::vector<std::set<uint16_t>> seen(f.specials.size());
    const int end = kFirstCommand + int(f.specials.size()) * kCommandEvery;
    for (int fr = int(kFightStart); fr < end + 200; ++fr) {
        until(uint32_t(fr));
        pl1data.gaugeCap = 1000;
        pl1data.gauge = 1000;
        // The moves that have landed do damage (Ondrei's angel beam and the seal
        // after it, Ikarumi's black sun crushing): the opponent stays on his feet,
        // so that the round lasts every command.
        if (!(pl2data.status & PL_ST_KO)) pl2data.vital = 1000;
        if (pl1data.action == ACT_THROW0) thrown = true;
        const int i = (fr - kFirstCommand) / kCommandEvery;
        if (fr >= kFirstCommand && i < int(f.specials.size())) seen[size_t(i)].insert(pl1data.action);
    }
    EXPECT_TRUE(thrown);
    for (size_t i = 0; i < f.specials.size(); ++i)
        EXPECT_TRUE(seen[i].count(f.specials[i].action)) << "command " << i << " starts " << f.specials[i].action;
    EXPECT_EQ(pl1data.action, ACT_NEUTRAL);
    // Ondrei's last prism stands settled for its life of 1500 fighting frames,
    // and his ring, caught on Fenro, clings for up to 902.
    for (const FA_DATA& fa : fa1data) {
        if (!(fa.move == MV_PRISM_REFLECTER && fa.cue == 2) && !(fa.move == MV_ONDREI_RING && fa.cue == 4)) {
            EXPECT_EQ(fa.status, 0u) << "row " << fa.move << " still holds its slot";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OwnScripts, ScriptGame, ::testing::Values(kOndrei, kIkarumi),
                         [](const ::testing::TestParamInfo<Fighter>& p) {
                             return std::string(p.param.fighter == FT_ONDREI ? "Ondrei" : "Ikarumi");
                         });

// Share of the presented picture's upper band (behind the fighters) that is black.
double blackShare() {
    int w = 0, h = 0;
    const std::vector<uint16_t>& px = plat::headless::presentedFrame(&w, &h);
    long n = 0, all = 0;
    for (int y = h / 8; y < h / 2; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t c = px[size_t(y) * size_t(w) + size_t(x)];
            const int r = (c >> 11) * 255 / 31, g = ((c >> 5) & 63) * 255 / 63, b = (c & 31) * 255 / 31;
            n += r + g + b < 24 ? 1 : 0;
            ++all;
        }
    return all ? double(n) / double(all) : 0.0;
}

using IkarumiDarkness = kstest::MatchSession;

// Her darkness from its command: the flag comes up at her key flagged 0x40 and
// the stage fades to black behind the fighters; 600 frames later the flag is
// down and the stage comes back.
TEST_F(IkarumiDarkness, CastFromItsCommandItTakesTheStageIntoBlackAndGivesItBack) {
    secondPerson = true;
    fighter[0] = FT_IKARUMI;
    fighter[1] = FT_RAVO;
    play(padCommand(100, C466, PAD_STRONG));
    untilToLook(90);
    const double before = blackShare();
    EXPECT_LT(before, 0.3) << "the stage in sight";
    pl1data.gaugeCap = pl1data.gauge = 1000;
    int raised = -1;
    for (int f = 90; f < 200 && raised < 0; ++f) {
        until(uint32_t(f));
        if (darknessFlag) raised = f;
    }
    ASSERT_GT(raised, 0) << "the darkness came";
    EXPECT_EQ(pl1data.gauge, 0) << "it took the whole gauge";
    EXPECT_EQ(TSCountActiveProcess(PROC_DARKNESS), 1);
    untilToLook(uint32_t(raised + 60));
    EXPECT_EQ(bgDispSw, 1);
    EXPECT_GT(blackShare(), 0.6) << "the stage gone black";
    int lowered = -1;
    for (int f = raised + 60; f < raised + 700 && lowered < 0; ++f) {
        until(uint32_t(f));
        if (!darknessFlag) lowered = f;
    }
    EXPECT_NEAR(lowered - raised, 600, 2) << "600 frames of running time";
    EXPECT_EQ(TSCountActiveProcess(PROC_DARKNESS), 0);
    untilToLook(uint32_t(lowered + 60));
    EXPECT_EQ(bgDispSw, 0);
    EXPECT_LT(blackShare(), 0.3) << "the stage back";
}

}  // namespace

}  // namespace script_game_test
