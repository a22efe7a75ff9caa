// Zhal's binding chains in a whole game, headless, from a pad script against a
// second person who does nothing: weak 66 sends the chain into Ravo, strong 466
// while he is bound brings the follow-up, whose links burst out of him, snap
// back and end in the finishing blow. One game; it looks at a single frame of
// the links (time-blue light on the screen) and keeps it as a bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "effect/Emctrl.h"
#include "moves/zhal/zhalMoves.h"
#include "platform/headless/headless.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "state/actions/zhalActions.h"
#include "support/game_session.h"
#include "support/match_session.h"

namespace zhal_chains_game_test {
namespace {

using enum kstest::PadCommand;
using kstest::padCommand;

class ZhalGame : public kstest::SpecialsGame {
protected:
    ZhalGame() : SpecialsGame(FT_ZHAL) {}
};

const std::vector<uint16_t>* shown = nullptr;
int shownW = 0;
uint32_t shownColour(int x, int y) {
    const uint16_t c = (*shown)[size_t(y) * size_t(shownW) + size_t(x)];
    return uint32_t(((c >> 11) * 255 / 31) << 16 | (((c >> 5) & 63) * 255 / 63) << 8 | ((c & 31) * 255 / 31));
}

// Pixels of the presented frame that are time-blue (blue well above red).
int blueLight() {
    int w = 0, h = 0;
    const std::vector<uint16_t>& px = plat::headless::presentedFrame(&w, &h);
    int n = 0;
    for (const uint16_t c : px) {
        const int r = (c >> 11) * 255 / 31, b = (c & 31) * 255 / 31;
        n += b > 160 && b > r + 60 ? 1 : 0;
    }
    return n;
}

TEST_F(ZhalGame, TheChainBindsRavoItsLinksSnapBackAndTheBlowEndsIt) {
    play(padCommand(100, C66, PAD_WEAK) + padCommand(150, C466, PAD_WEAK | PAD_STRONG));
    int bound = -1, links = -1, ended = -1;
    const int16_t vital0 = pl2data.vital;
    for (uint32_t t = 90; t < 400 && links < 0; ++t) {
        fullGauge();
        until(t);
        const FA_DATA* fa = slotOf(MV_IMASHIME);
        if (fa && fa->cue == CHAIN_CUE_BOUND && bound < 0) bound = int(t);
        if (fa && fa->cue == CHAIN_CUE_LINKS) links = int(t);
    }
    ASSERT_GT(bound, 0) << "the chain bound Ravo";
    ASSERT_GT(links, 0) << "the follow-up came";
    // A look at the links spreading out of him: steel with time-blue light.
    const int before = blueLight();
    untilToLook(uint32_t(links + 24));
    EXPECT_GT(blueLight(), before + 200) << "the links' light";
    int w = 0, h = 0;
    shown = &plat::headless::presentedFrame(&w, &h);
    shownW = w;
    kstest::writeBitmap24(std::string(KS_BINARY_DIR) + "/tests/zhal_chains.bmp", w, h, shownColour);
    int most = 0, strikes = 0;
    int16_t last = pl2data.vital;
    for (uint32_t t = uint32_t(links + 25); t < 400 && ended < 0; ++t) {
        until(t);
        if (!slotOf(MV_IMASHIME)) ended = int(t);
        int shownLinks = 0;
        for (const EM_ITEM& it : em1data.item)
            if ((it.flags & EM_TAKEN) && (it.flags & EM_GIVEN_MATRIX)) ++shownLinks;
        most = std::max(most, shownLinks);
        if (pl2data.vital < last) ++strikes;
        last = pl2data.vital;
    }
    EXPECT_EQ(most, 12) << "all twelve links came out before the pull let go";
    EXPECT_GE(strikes, 6) << "the snaps strike him one after another";
    EXPECT_GT(ended, links) << "the blow ended it";
    EXPECT_LT(pl2data.vital, vital0);
}

}  // namespace
}  // namespace zhal_chains_game_test
