// Zhal's binding chains on the move bench, cued by hand as his actions cue
// them: given up in the hand; a clean hit that binds and, without the
// follow-up, the blow 61 frames later with its explosions; a clash that throws
// the chain back spinning at half speed; the links of the follow-up, three
// frames apart, out to 700 and snapping one by one; their release at 42 when
// Zhal is struck or leaves the pull without its end.
#include <gtest/gtest.h>

#include <cmath>

#include "moves/move_bench.h"
#include "moves/zhal/zhalMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "state/actions/zhalActions.h"

namespace zhal_chains_test {
namespace {

using mbench::MoveBench;

constexpr int16_t kChainPower = -240;

class Chains : public MoveBench {
protected:
    // The chain in Zhal's hand (player 1, in `action`, `d` from Ravo), its words
    // as his cast writes them (with `replay` the mark of the replay).
    FA_DATA* chain(float d = 1200.0f, uint16_t action = ZHAL_CHAIN_SWORD, bool replay = false) {
        start(FT_ZHAL, FT_RAVO, d);
        FA_DATA* fa = launch(0, action, MV_IMASHIME, DAM_CHAIN, kChainPower);
        if (!fa) return nullptr;
        fa->priv[0] = 240;
        fa->priv[1] = DAM_BLOW4;
        fa->priv[2] = 0;
        fa->priv[3] = replay ? CHAIN_REPLAY : CHAIN_CAST;
        frames(4);
        return fa;
    }
    // Sent off from Zhal toward Ravo (direction 0 is along -x).
    void send(FA_DATA* fa) {
        fa->posX = pl1data.posX;
        fa->posY = pl1data.posY;
        fa->rotY = 0;
        fa->cue = CHAIN_CUE_FLY;
    }
    // Sent and bound: the frames until the bind, or -1.
    int bind(FA_DATA* fa) {
        send(fa);
        const int n = until(
            [&] { return fa->cue == CHAIN_CUE_BOUND || fa->cue == CHAIN_CUE_BOUND_HIT || fa->cue == CHAIN_CUE_BACK; }, 40);
        return fa->cue == CHAIN_CUE_BOUND ? n : -1;
    }
    // Zhal's follow-up as his cast writes it.
    void pull(FA_DATA* fa) {
        mbench::bodyStands[0] = ZHAL_CHAIN_PULL;
        fa->cue = CHAIN_CUE_LINKS;
        fa->power = 10;
        fa->atkKind = DAM_FLINCH3;
    }
    // His taken effect-model items that are chain links (given matrices).
    static int links() {
        int n = 0;
        for (const EM_ITEM& it : em1data.item)
            if ((it.flags & EM_TAKEN) && (it.flags & EM_GIVEN_MATRIX) && emPartNumber(&it) >= 2) ++n;
        return n;
    }
    static int bombs() { return int(spritesWith(zhalFx::bombEffFunc).size()); }
};

// Still in the hand, the chain goes when he is struck; out of both launching
// actions it waits on for the launch (and a hit still ends it).
TEST_F(Chains, InTheHandOnlyAHitEndsIt) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        if (way) {
            TearDown();
            SetUp();
        }
        FA_DATA* fa = chain(1200.0f, way ? ZHAL_SHUDDER : ZHAL_CHAIN_SWORD);
        ASSERT_NE(fa, nullptr);
        frames(10);
        EXPECT_EQ(fa->status, 1u) << "it waits while he stays in the action";
        if (way) {
            mbench::bodyStands[0] = ACT_NEUTRAL;
            frames(30);
            EXPECT_EQ(fa->status, 1u) << "out of his action it waits on";
        }
        pl1data.status |= PL_ST_BEING_HIT;
        frames(3);
        EXPECT_EQ(fa->status, 0u);
    }
}

// Bound without the follow-up: the blow (power 240, kind 12) on the 61st
// frame, then explosions; the chain's own hit did no damage.
TEST_F(Chains, WithoutTheFollowUpTheBlowLandsAt61WithExplosions) {
    FA_DATA* fa = chain();
    ASSERT_NE(fa, nullptr);
    ASSERT_GT(bind(fa), 0) << "the chain binds Ravo";
    EXPECT_TRUE(pl2data.damKind == DAM_CHAIN || pl2data.damKind == DAM_CHAIN_BACK);
    const int16_t vital = pl2data.vital;
    EXPECT_EQ(fa->targetId, -1);
    // The bind frame counts as bound frame 0 (the hit is read before the
    // frame's work); the blow struck on bound frame 61 is taken by the victim's
    // process in the next frame.
    const int n = until([&] { return pl2data.vital < vital; }, 90);
    EXPECT_EQ(n, 61 + 1) << "the blow on bound frame 61";
    EXPECT_TRUE(pl2data.damKind == 12 || pl2data.damKind == 13);
    EXPECT_GE(bombs(), 1);
    EXPECT_EQ(em1data.item[0].flags & EM_TAKEN, 0u) << "the chain's item given back";
}

// Met by another attack in flight, the chain is thrown back at half its speed,
// slowing by a tenth a frame and spinning 64 to 127 units a frame; it fades
// with its dial and frees the slot. The replay flashes at the start point.
TEST_F(Chains, AClashThrowsItBackSpinningAtHalfSpeed) {
    FA_DATA* fa = chain(2400.0f, ZHAL_SHUDDER, true);
    ASSERT_NE(fa, nullptr);
    startDecoy(1, FA_CLS_SPECIAL, pl1data.posX - 500.0f, pl1data.posY, true);
    send(fa);
    frame();
    EXPECT_EQ(sprites(zhalEffectInfo[12]).size(), 1u) << "the replay's flash";
    EXPECT_EQ(spritesWith(zhalFx::backEffFunc).size(), 1u) << "the dial behind the chain";
    ASSERT_LT(until([&] { return fa->cue == CHAIN_CUE_BACK; }, 20), 20);
    stopDecoy();
    const float v0 = std::hypot(fa->velX, fa->velY);
    const uint16_t r0 = fa->rotY;
    frame();
    EXPECT_NEAR(v0, 37.5f * 0.9f, 0.01f) << "thrown back at 37.5 in the frame it was met, then slowed";
    EXPECT_NEAR(std::hypot(fa->velX, fa->velY), v0 * 0.9f, 0.01f);
    const int turn = (fa->rotY - r0) & 0xfff;
    EXPECT_TRUE((turn >= 64 && turn <= 127) || (turn >= 4096 - 127 && turn <= 4096 - 64)) << turn;
    EXPECT_LT(until([&] { return fa->status == 0; }, 60), 60);
    EXPECT_TRUE(spritesWith(zhalFx::backEffFunc).empty());
}

// The follow-up: links three frames apart, out to 700 in 11 frames; released,
// they snap back one by one (each a blow), and the pull's end brings the blow.
TEST_F(Chains, TheLinksAppearThreeFramesApartReach700AndSnapOneByOne) {
    FA_DATA* fa = chain();
    ASSERT_NE(fa, nullptr);
    ASSERT_GT(bind(fa), 0);
    frames(5);
    float part[3];
    faPartPosition(&pl2data, 2, part);
    const float bx = part[0], by = part[1];
    pull(fa);
    std::vector<int> shown;
    for (int i = 0; i < 36; ++i) {
        frame();
        shown.push_back(links());
    }
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[3], 2);
    EXPECT_EQ(shown[33], 12);
    EXPECT_EQ(shown[32], 11);
    // Link 0 is the first link item taken after the chain's.
    const EM_ITEM* l0 = nullptr;
    for (const EM_ITEM& it : em1data.item)
        if ((it.flags & EM_GIVEN_MATRIX) && !l0) l0 = &it;
    ASSERT_NE(l0, nullptr);
    const float reach = std::hypot(std::hypot(l0->trans[0] - bx, l0->trans[1] - by), l0->trans[2]);
    EXPECT_NEAR(reach, 700.0f, 1.0f);
    // Released: the snaps strike him one after another.
    fa->priv[2] = CHAIN_RELEASED;
    int strikes = 0;
    int16_t last = pl2data.vital;
    for (int i = 0; i < 80; ++i) {
        frame();
        if (pl2data.vital < last) ++strikes;
        last = pl2data.vital;
    }
    EXPECT_GE(strikes, 6) << "the snaps are blows of their own";
    fa->cue = CHAIN_CUE_BLOW;
    EXPECT_LE(until([&] { return fa->status == 0; }, 5), 3);
    EXPECT_EQ(links(), 0) << "every link given back";
}

// Struck in the link phase, Zhal lets the links go at 42: the blow comes 12
// frames after link 11 has snapped. Out of the pull without its end, the links
// hold on until such a hit.
TEST_F(Chains, StruckInThePullTheLinksGoAt42AndTheBlowFollows) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        if (way) {
            TearDown();
            SetUp();
        }
        FA_DATA* fa = chain();
        ASSERT_NE(fa, nullptr);
        ASSERT_GT(bind(fa), 0);
        pull(fa);
        frame();
        if (way) {
            mbench::bodyStands[0] = ACT_NEUTRAL;
            frames(120);
            ASSERT_EQ(fa->status, 1u) << "the links hold on without his pull";
            ASSERT_EQ(fa->cue, 4);
        }
        pl1data.status |= PL_ST_BEING_HIT;
        const int16_t vital = pl2data.vital;
        // Phase frames: link 11 shows at 33, its timer passes 42 at 75, four
        // pulls of 150 bring it to 50 at 79 (the snap), the twelfth frame
        // counted from the snap (90) brings the blow; the slot is freed two
        // frames on (this loop counts phase frames from 1).
        const int n = until([&] { return fa->status == 0; }, 160);
        if (way)
            EXPECT_LT(n, 160);  // links past their reach snap back at once
        else
            EXPECT_EQ(n, 33 + 42 + 4 + 11 + 2);
        frame();
        EXPECT_LT(pl2data.vital, vital);
    }
}

}  // namespace
}  // namespace zhal_chains_test
