// Nessa's paired notes (the terror symphony, reached only by a slot filled with
// its row) on the move bench: two notes at her hands; held, they fade after
// their 120 frames of life (step -32) and the parent ends; released together,
// no disc forms in the first five frames, then one forms at their midpoint
// (tone 500, no life: it registers nothing) and the notes vanish (step -256); a
// note that clashes fades by -64.
#include <vector>

#include "moves/common/moveFrame.h"
#include "moves/move_bench.h"
#include "moves/nessa/nessaMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/nessaActions.h"

namespace nessa_symphony_test {
namespace {

using mbench::MoveBench;

class Notes : public MoveBench {
protected:
    // The parent past its three-frame guard, its two notes made.
    FA_DATA* play() {
        start(FT_NESSA, FT_RAVO, 2400.0f, true, true);
        autoRotateFlag = 0;
        FA_DATA* fa = launch(0, NESSA_SAINT_REQUIEM, MV_TERROR_SYMPHONY_PARENT, DAM_BLOW4, 100);
        if (!fa) return nullptr;
        frames(5);
        return fa;
    }
    static FA_DATA* note(int k) { return slotOf(MV_TERROR_SYMPHONY_CHILD, 0, k); }
};

// Held at her hands, the notes fade after 120 frames (-32) and the parent,
// knowing none, ends.
TEST_F(Notes, HeldTheyFadeAfterTheirLifeAndTheParentEnds) {
    FA_DATA* fa = play();
    ASSERT_NE(fa, nullptr);
    const FA_REF parent(fa);
    ASSERT_NE(note(0), nullptr);
    ASSERT_NE(note(1), nullptr);
    const FA_REF a(note(0)), b(note(1));
    frames(110);
    EXPECT_EQ(a->priv[1], 0);
    frames(15);
    ASSERT_NE(a.get(), nullptr);
    EXPECT_EQ(a->priv[1], -32);
    EXPECT_EQ(b->priv[1], -32);
    EXPECT_LT(until([&] { return !parent.get() && !a.get() && !b.get(); }, 30), 30);
    EXPECT_EQ(countSlots(MV_DISCODE), 0);
}

// Released side by side: no disc in the first five frames, then a disc at
// their midpoint (tone 500, nothing registered) and both notes vanish.
TEST_F(Notes, NoDiscInTheFirstFiveFramesThenOneAtTheMidpoint) {
    FA_DATA* fa = play();
    ASSERT_NE(fa, nullptr);
    FA_DATA* a = note(0);
    FA_DATA* b = note(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    fa->cue = 1;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        b->posX = a->posX + 100.0f;
        b->posY = a->posY;
        frame();
        EXPECT_EQ(countSlots(MV_DISCODE), 0);
    }
    b->posX = a->posX + 100.0f;
    b->posY = a->posY;
    const float mid = a->posX + 50.0f;
    frame();
    FA_DATA* disc = slotOf(MV_DISCODE);
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->priv[0], 500);
    EXPECT_FLOAT_EQ(disc->posX, mid);
    EXPECT_EQ(a->priv[1], -256);
    EXPECT_EQ(b->priv[1], -256);
    watched = disc;
    int registered = 0;
    for (int i = 0; i < 4; ++i) {
        frame();
        registered += seen.attacks + seen.targets;
    }
    EXPECT_EQ(registered, 0);
    EXPECT_EQ(cueCount(FT_NESSA, 39) + cueCount(FT_NESSA, 40) + cueCount(FT_NESSA, 41), 0);
    EXPECT_EQ(countSlots(MV_TERROR_SYMPHONY_CHILD), 0) << "the notes vanished at once";
}

// A note struck by an opponent's special fades by -64.
TEST_F(Notes, AClashFadesANoteBy64) {
    FA_DATA* fa = play();
    ASSERT_NE(fa, nullptr);
    FA_DATA* a = note(0);
    ASSERT_NE(a, nullptr);
    fa->cue = 1;
    frames(8);  // well away from her (whose body the decoy would strike first)
    startDecoy(1, FA_CLS_SPECIAL, a->posX, a->posY, true);
    until([&] { return a->priv[1] != 0; }, 6);
    EXPECT_EQ(a->priv[1], -64);
    stopDecoy();
}

}  // namespace
}  // namespace nessa_symphony_test
