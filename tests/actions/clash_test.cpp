// Two normal shots fired at each other meet: the clash effect starts with its
// sound, and each shot ends.
#include "action_fixture.h"
#include "effect/eraseeff.h"
#include "runtime/sound.h"

namespace act {
namespace {

TEST_F(ActionTest, TwoNormalShotsMeetingShowTheirClash) {
    const struct {
        int f1, f2;
        int effects;  // routines the meeting starts
    } cases[] = {{FT_RAVO, FT_SOLEN, 1}, {FT_ONDREI, FT_ONDREI, 2}, {FT_DORAK, FT_NESSA, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.f1 << " against " << c.f2);
        TSInit();
        fcore::resetWorld();
        initEraseEffWork();
        begin(c.f1, c.f2);
        apart(1500);
        pl2data.request = ACT_SHOOT_W;
        step(W);
        int most = 0, sounds = 0;
        bool sawBoth = false;
        for (int f = 0; f < 120; ++f) {
            step();
            sawBoth = sawBoth || (fa1data[0].status && fa2data[0].status);
            most = std::max(most, TSCountActiveProcess(PROC_ERASE_EFF));
            for (int cue : cues) sounds += cue == dsCue(SE_BANK_COMMON, SE_CLASH);
        }
        EXPECT_TRUE(sawBoth) << "both shots flew";
        EXPECT_GE(most, c.effects) << "the clash routines (and their companions)";
        EXPECT_EQ(sounds, 1);
        EXPECT_EQ(fa1data[0].status, 0u) << "the shots ended";
        EXPECT_EQ(fa2data[0].status, 0u);
    }
}

}  // namespace
}  // namespace act
