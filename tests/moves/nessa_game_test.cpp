// Nessa's harp in a whole game, headless, from a pad script against a second
// person (Ravo) who does nothing: weak 466 without a key trap out plays no
// harp; weak 46 sets a key, and weak 466 then plays the harp, its model fading
// in, its shock wave on cue 2 (the key then stands in the arena; the discs it
// answers with are the key's), the harp gone when her action ends.
#include <gtest/gtest.h>

#include "effect/Emctrl.h"
#include "moves/nessa/nessaMoves.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "runtime/di.h"
#include "support/match_session.h"

namespace nessa_game_test {
namespace {

using enum kstest::PadCommand;
using kstest::padCommand;

class NessaGame : public kstest::SpecialsGame {
protected:
    NessaGame() : SpecialsGame(FT_NESSA) {}
};

TEST_F(NessaGame, NoKeyNoHarpThenAKeyAndTheHarpPlays) {
    play(padCommand(100, C466, PAD_WEAK) + padCommand(160, C46, PAD_WEAK) + padCommand(260, C466, PAD_WEAK));
    int harp = 0;
    for (uint32_t t = 90; t < 150; ++t) {
        fullGauge();
        until(t);
        harp = std::max(harp, count(MV_BRUTAL_HARP_PARENT));
    }
    EXPECT_EQ(harp, 0) << "no key, no harp";
    int keys = 0;
    for (uint32_t t = 150; t < 250; ++t) {
        fullGauge();
        until(t);
        keys = std::max(keys, int(preludeKeyWork[0].preludeNum));
    }
    ASSERT_GT(keys, 0) << "weak 46 set a key";
    int played = -1, waved = -1, alpha = 0;
    for (uint32_t t = 250; t < 420 && (played < 0 || count(MV_BRUTAL_HARP_PARENT)); ++t) {
        fullGauge();
        until(t);
        if (const FA_DATA* fa = slotOf(MV_BRUTAL_HARP_PARENT)) {
            if (played < 0) played = int(t);
            if (waved < 0 && fa->cue == 2) waved = int(t);
        }
        for (const EM_ITEM& it : pl1data.effectModels->item)
            if ((it.flags & EM_TAKEN) && emPartNumber(&it) == 1) alpha = std::max<int>(alpha, it.alpha);
    }
    ASSERT_GT(played, 0) << "weak 466 played the harp";
    EXPECT_GT(waved, played) << "its shock wave came";
    EXPECT_GT(alpha, 64) << "the harp faded in";
    EXPECT_EQ(count(MV_BRUTAL_HARP_PARENT), 0) << "and went";
}

}  // namespace
}  // namespace nessa_game_test
