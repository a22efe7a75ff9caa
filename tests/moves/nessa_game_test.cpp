// Nessa's moves in a whole game, headless, from a pad script against a second
// person (Ravo) who does nothing, from the first round (the match fixture),
// checking states, no pictures.
// - Her harp: weak 466 without a key trap out plays no harp; weak 46 sets a
//   key, and weak 466 then plays the harp, its model fading in, its shock wave
//   on cue 2, the harp gone when her action ends.
// - Her fairy and key traps: two keys set where her fairy hovers (weak 46), the
//   fairy sent out (weak 236) and made to fire its burst (weak 236 again), which
//   rings the keys into discs one frame after the other (an attack takes part in
//   one hit a frame).
#include <gtest/gtest.h>

#include <algorithm>

#include "effect/Emctrl.h"
#include "moves/nessa/nessaMoves.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "runtime/di.h"
#include "state/actions/nessaActions.h"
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
            if (waved < 0 && fa->cue == HARP_CUE_WAVE) waved = int(t);
        }
        for (const EM_ITEM& it : pl1data.effectModels->item)
            if ((it.flags & EM_TAKEN) && emPartNumber(&it) == 1) alpha = std::max<int>(alpha, it.alpha);
    }
    ASSERT_GT(played, 0) << "weak 466 played the harp";
    EXPECT_GT(waved, played) << "its shock wave came";
    EXPECT_GT(alpha, 64) << "the harp faded in";
    EXPECT_EQ(count(MV_BRUTAL_HARP_PARENT), 0) << "and went";
}

// Weak 46 at fight frames 100 and 170 sets two keys where the fairy hovers
// (it stands while she sets them); weak 236 at 240 sends it out along her
// facing; weak 236 at 420, on its way back, holds it and fires its burst, which
// rings the first key at 447 and the second at 449.
TEST_F(NessaGame, TwoKeysAtTheFairyRingIntoDiscsUnderItsBurst) {
    play(padCommand(100, C46, PAD_WEAK) + padCommand(170, C46, PAD_WEAK) + padCommand(240, C236, PAD_WEAK) +
         padCommand(420, C236, PAD_WEAK));
    struct At {
        uint32_t t;
        int keys, discs, bursts;
        uint16_t cue;  // the fairy's
    };
    const At checks[] = {
        {150, 1, 0, 0, 1}, {220, 2, 0, 0, 1}, {300, 2, 0, 0, 2}, {437, 2, 0, 0, 2},
        {440, 2, 0, 1, 3}, {446, 2, 0, 1, 3}, {447, 1, 1, 1, 3}, {449, 0, 2, 1, 3},
    };
    for (const At& c : checks) {
        SCOPED_TRACE(c.t);
        fullGauge();  // three keys' and a follow-up's worth from the start
        until(c.t);
        const FA_DATA* bell = tinkerBellWork[0].optionFA.get();
        ASSERT_NE(bell, nullptr);
        EXPECT_EQ(preludeKeyWork[0].preludeNum, c.keys);
        EXPECT_EQ(count(MV_DISCODE), c.discs);
        int bursts = 0;
        for (const FA_DATA& fa : fa1data)
            if (fa.status && fa.move == MV_SONIC_RHAPSODY && fa.priv[1] == RHAPSODY_FROM_FAIRY) ++bursts;
        EXPECT_EQ(bursts, c.bursts);
        EXPECT_EQ(bell->cue, c.cue);
    }
}

}  // namespace
}  // namespace nessa_game_test
