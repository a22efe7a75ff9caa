// The whole game, headless, from pad scripts: Ravo's burst end and god phoenix
// from their commands, driven by his own actions through the slot he holds, on
// a second person who does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effect/Emctrl.h"
#include "fighters/launcher.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/player.h"
#include "state/actions/ravoActions.h"
#include "support/match_session.h"

namespace ravo_model_moves_test {

namespace {

constexpr uint16_t kEnd0 = RAVO_BURST_END, kEnd1 = RAVO_BURST_END_GRIP, kEnd2 = RAVO_BURST_END_BLAST;
constexpr uint16_t kGod = RAVO_GOD_PHOENIX;

class RavoModelMoves : public kstest::MatchSession {
protected:
    // Player 1's live slot of `row`, or null.
    static FA_DATA* slotOf(int row) {
        for (FA_DATA& fa : fa1data)
            if (fa.status && fa.move == row) return &fa;
        return nullptr;
    }
    // Items of Ravo's effect-model set still taken.
    static int itemsTaken() {
        int n = 0;
        if (const EM_DATA* set = pl1data.effectModels)
            for (const EM_ITEM& it : set->item) n += it.flags != 0;
        return n;
    }
    // The move's states in the order they came (each once), until its slot is
    // freed or frame `last`; also whether the held slot was the move's own
    // whenever Ravo's follow-up actions ran.
    struct Course {
        std::vector<int> states;
        std::vector<uint16_t> actions;
        bool heldAlong = true;
        uint32_t freedAt = 0;
        int lowestGauge = 1 << 30;
        // Whether Ravo's actions ran in this order (others between them allowed).
        bool ran(const std::vector<uint16_t>& order) const {
            size_t i = 0;
            for (uint16_t a : actions)
                if (i < order.size() && a == order[i]) ++i;
            return i == order.size();
        }
    };
    Course follow(int row, uint32_t from, uint32_t last, bool (*each)(const FA_DATA*) = nullptr) {
        Course c;
        FA_DATA* fa = nullptr;
        for (uint32_t f = from; f < last; ++f) {
            until(f);
            if (c.actions.empty() || c.actions.back() != pl1data.action) c.actions.push_back(pl1data.action);
            if (pl1data.gauge < c.lowestGauge) c.lowestGauge = pl1data.gauge;
            if (!fa) {
                fa = slotOf(row);
                if (!fa) continue;
            }
            if (!fa->status || fa->move != row) {
                c.freedAt = f;
                break;
            }
            if (c.states.empty() || c.states.back() != fa->priv[0]) c.states.push_back(fa->priv[0]);
            if ((pl1data.action == kEnd1 || pl1data.action == kEnd2) && takeHeldSlot(&pl1data, row) != fa)
                c.heldAlong = false;
            if (each && !each(fa)) break;
        }
        return c;
    }
};

// Back, down-back, down, down-forward, forward and weak: the burst end. The
// swing catches the other fighter, Ravo's grip and explosion follow on the held
// slot, the victim stays in the hand until one blast takes 320, and the hand
// gives back its slot and items.
TEST_F(RavoModelMoves, TheBurstEndCatchesGripsDragsAndBlowsUpTheOtherFighter) {
    secondPerson = true;
    play("126 8000 0\n128 c000 0\n130 4000 0\n132 6000 0\n134 2000 0\n135 2010 0\n136 0 0\n");
    until(125);
    pl1data.gauge = 1000;
    const int16_t vital = pl2data.vital;
    static bool heldTillTheBlast;
    static int16_t vitalAtBlast;
    heldTillTheBlast = true;
    vitalAtBlast = -1;
    const Course c = follow(MV_BURST_END, 126, 600, [](const FA_DATA* fa) {
        if (fa->priv[0] >= 2 && fa->priv[0] <= 4) {
            // Caught: in the hand's own hold the whole time.
            if ((pl2data.damKind & ~1) != DAM_BURST_END || !(pl2data.status & PL_ST_BEING_HIT))
                heldTillTheBlast = false;
            vitalAtBlast = pl2data.vital;
        }
        return true;
    });
    EXPECT_EQ(c.states, (std::vector<int>{0, 1, 2, 3, 4, 5, 8}));
    EXPECT_TRUE(c.ran({kEnd0, kEnd1, kEnd2}));
    EXPECT_TRUE(c.heldAlong) << "the grip and the explosion take the hand from the held slot";
    EXPECT_TRUE(heldTillTheBlast);
    EXPECT_EQ(vitalAtBlast, vital) << "nothing taken before the blast";
    EXPECT_EQ(pl2data.vital, vital - 320) << "one blast";
    EXPECT_EQ(c.lowestGauge, 1000 - 500) << "paid once";
    EXPECT_NE(c.freedAt, 0u) << "the slot is freed";
    EXPECT_EQ(itemsTaken(), 0) << "every item back in the set";
}

// Walked out of reach first, the swing meets nobody: the cast cues the miss, the
// hand follows through and fades, nothing is taken.
TEST_F(RavoModelMoves, AtADistanceTheBurstEndMissesAndFades) {
    secondPerson = true;
    play("60 8000 0\n120 0 0\n126 8000 0\n128 c000 0\n130 4000 0\n132 6000 0\n134 2000 0\n135 2010 0\n"
         "136 0 0\n");
    until(125);
    pl1data.gauge = 1000;
    const int16_t vital = pl2data.vital;
    const Course c = follow(MV_BURST_END, 126, 600);
    EXPECT_EQ(c.states, (std::vector<int>{0, 1, 6}));
    EXPECT_NE(c.freedAt, 0u);
    EXPECT_EQ(pl2data.vital, vital);
    EXPECT_EQ(itemsTaken(), 0);
}

// Back, forward, forward and strong: the god phoenix. The bird forms on the
// cast's first cue, flies at its release, catches the other fighter, bursts and
// takes 360 with its last blast.
TEST_F(RavoModelMoves, ThePhoenixFormsFliesCatchesAndBursts) {
    secondPerson = true;
    play("126 8000 0\n128 0 0\n130 2000 0\n132 0 0\n134 2000 0\n135 2020 0\n136 0 0\n");
    until(125);
    pl1data.gauge = 1000;
    const int16_t vital = pl2data.vital;
    const Course c = follow(MV_GOD_PHOENIX, 126, 600);
    EXPECT_EQ(c.states, (std::vector<int>{0, 1, 2, 3, 4, 7}));
    EXPECT_TRUE(c.ran({kGod}));
    EXPECT_EQ(c.lowestGauge, 1000 - 900) << "paid once";
    EXPECT_EQ(pl2data.vital, vital - 360);
    EXPECT_NE(c.freedAt, 0u);
    EXPECT_EQ(itemsTaken(), 0);
}

}  // namespace

}  // namespace ravo_model_moves_test
