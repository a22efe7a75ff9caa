// Tamuron against another fighter in a round in play: both fighter processes,
// the hit check and, when a test needs its effects to animate and call back,
// the camera and the drawing process.
#pragma once

#include <functional>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "fighter/fighter_fixture.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "state/actions/tamuronActions.h"

namespace tamtest {

class TamuronFight : public ftest::FightData {
protected:
    void start(int opponent = FT_RAVO, bool drawing = false) {
        pl1data.fighter = FT_TAMURON;
        pl2data.fighter = uint16_t(opponent);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        if (drawing) {
            drawFlag = 1;
            ASSERT_NE(TSCreateProcess(PROC_CAMERA_MAIN, 4096, 0, nullptr), nullptr);
            ASSERT_NE(TSCreateProcess(PROC_DRAW, 4096, 0, nullptr), nullptr);
        }
        TSSortProcess();
        readEffectTexture();
        steps(3);
    }
    static void press(PL_DATA& pl, uint16_t request) {
        pl.request = request;
        step();
        pl.request = ACT_NEUTRAL;
    }
    // Tamuron at x = d / 2 facing -x, the opponent at -d / 2 (plus dy).
    static void apart(float d, float dy = 0.0f) {
        pl1data.posX = d / 2;
        pl2data.posX = -d / 2;
        pl1data.posY = 0.0f;
        pl2data.posY = dy;
        step();
    }
    static FA_DATA* slotOf(FA_DATA* slots, int row) {
        for (int i = 0; i < FA_SLOT_NUM; ++i)
            if (slots[i].status && slots[i].move == row) return &slots[i];
        return nullptr;
    }
    // Solen bound by the binding spell, the chanting contest begun; the spell's
    // slot (a fatal failure when it does not bind).
    FA_DATA* bindSolen() {
        start(FT_SOLEN, true);
        apart(1200);
        pl1data.gauge = 1000;
        press(pl1data, TAMURON_JUBAKUSATSU);
        FA_DATA* spell = slotOf(fa1data, MV_JUBAKUSATSU);
        EXPECT_NE(spell, nullptr);
        EXPECT_LT(until([] { return pl1data.action == TAMURON_JUBAKU_CONTEST; }, 120), 120) << "bound, the contest begins";
        return spell;
    }
    // Runs frames until `done` holds (at most `limit`); the frames it took.
    static int until(const std::function<bool()>& done, int limit = 300) {
        int n = 0;
        while (!done() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
};

}  // namespace tamtest
