// Two normal shots fired at each other meet: the clash effect starts with its
// sound, and each shot ends.
#include "action_fixture.h"
#include "effect/eraseeff.h"
#include "runtime/sound.h"

namespace clash_test {
using namespace act;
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
        // Each side's shot (a fighter may keep a slot of its own, Nessa her fairy).
        const auto shotOf = [](FA_DATA* slots) -> FA_DATA* {
            for (int i = 0; i < FA_SLOT_NUM; ++i)
                if (slots[i].status && slots[i].move == MV_NORMAL_SHOT) return &slots[i];
            return nullptr;
        };
        FA_DATA* shot1 = nullptr;
        FA_DATA* shot2 = nullptr;
        int most = 0, sounds = 0;
        bool sawBoth = false;
        for (int f = 0; f < 120; ++f) {
            step();
            if (!shot1) shot1 = shotOf(fa1data);
            if (!shot2) shot2 = shotOf(fa2data);
            sawBoth = sawBoth || (shot1 && shot2 && shot1->status && shot2->status);
            most = std::max(most, TSCountActiveProcess(PROC_ERASE_EFF));
            for (int cue : cues) sounds += cue == dsCue(SE_BANK_COMMON, SE_CLASH);
        }
        EXPECT_TRUE(sawBoth) << "both shots flew";
        EXPECT_GE(most, c.effects) << "the clash routines (and their companions)";
        EXPECT_EQ(sounds, 1);
        ASSERT_TRUE(shot1 && shot2);
        EXPECT_EQ(shot1->status, 0u) << "the shots ended";
        EXPECT_EQ(shot2->status, 0u);
    }
}

}  // namespace
}  // namespace clash_test
