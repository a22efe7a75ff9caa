// The whole game, headless, with pad scripts: player 1 fires its normal shot with
// the weak button from afar and it hits player 2; a lever circle and the weak
// button launch the special; the two fighters never overlap, however player 1
// pushes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/mother.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/player.h"
#include "program/mainx.h"
#include "runtime/di.h"
#include "state/actions/ravoActions.h"
#include "support/match_session.h"

namespace slots_match_test {

namespace {

class SlotsMatch : public kstest::MatchSession {
protected:
    static bool isSlotOf(const void* p, const FA_DATA* slots) {
        return p >= static_cast<const void*>(slots) && p < static_cast<const void*>(slots + FA_SLOT_NUM);
    }
};

TEST_F(SlotsMatch, TheWeakButtonFromAfarFiresTheNormalShotAndItHits) {
    // Player 1 (at +400) flies 10 frames toward +x (the screen's left), away from
    // player 2, then presses the weak button once.
    play("0 0 0\n100 8000 0\n110 0 0\n120 0010 0\n121 0 0\n");
    until(120);
    EXPECT_GT(pl1data.posX - pl2data.posX, 800.0f);
    bool fired = false, hit = false;
    for (uint32_t f = 121; f < 170 && !hit; ++f) {
        until(f);
        fired = fired || pl1data.action == ACT_SHOOT_W;
        for (int id = 0; id < HIT_ENTRY_MAX; ++id) {
            const DAMAGE_INFO* d = getDamInfo(int16_t(id));
            if (!d || !isSlotOf(d->attacker, fa1data)) continue;
            EXPECT_EQ(d->attackType, 4) << "player 1's normal shot";
            EXPECT_NEAR(d->x, pl2data.posX, float(pl2data.bodyRadius));
            hit = true;
        }
    }
    EXPECT_TRUE(fired);
    EXPECT_TRUE(hit);
}

TEST_F(SlotsMatch, ALeverCircleAndTheWeakButtonLaunchTheSpecial) {
    // Left, down+left, down, down+right, then right with the weak button: the
    // half circle of Ravo's special 3 (500 of the gauge).
    play("0 0 0\n100 8000 0\n102 c000 0\n104 4000 0\n106 6000 0\n108 2010 0\n109 0 0\n");
    until(107);
    ASSERT_EQ(pl1data.gauge, pl1data.gaugeCap);
    const int16_t gauge = pl1data.gauge;
    int launched = -1;
    for (uint32_t f = 108; f < 116; ++f) {
        until(f);
        if (pl1data.action == RAVO_BURST_END && launched < 0) launched = int(f);
    }
    ASSERT_GE(launched, 108);
    EXPECT_LE(launched, 109);
    EXPECT_EQ(pl1data.gauge, gauge - 500);
    bool slot = false;
    for (const FA_DATA& fa : fa1data) slot = slot || (fa.status && fa.cls == FA_CLS_SPECIAL);
    EXPECT_TRUE(slot);
}

TEST_F(SlotsMatch, TheFightersNeverOverlap) {
    // Player 1 flies into player 2 and on toward the wall, jabbing now and then,
    // then pushes diagonally into the corner.
    play("0 0 0\n100 2000 0\n" + kstest::padTaps(130, 400, 40, PAD_RIGHT | PAD_WEAK, PAD_RIGHT) +
         "400 6000 0\n600 0 0\n");
    until(100);
    const float m = awayDistance();
    float closest = 1e9f;
    for (uint32_t f = 101; f < 620; ++f) {
        until(f);
        const float d = std::hypot(pl1data.posX - pl2data.posX, pl1data.posY - pl2data.posY);
        closest = std::min(closest, d);
        ASSERT_GE(d, m - 2.0f - 1e-2f) << "frame " << f;
    }
    EXPECT_LT(closest, m + 1.0f) << "they did touch";
    EXPECT_LT(pl2data.posX, -1000.0f) << "player 2 was pushed toward the wall";
}

}  // namespace

}  // namespace slots_match_test
