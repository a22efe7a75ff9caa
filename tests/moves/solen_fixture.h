// Solen against another fighter in a round in play: both fighters' processes
// and the hit check, his slots looked up by row, and the effect callbacks run
// by hand (the fixture has no drawing process).
#pragma once

#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "fighter/fighter_fixture.h"
#include "moves/solen/solenMoves.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace mtest {

class SolenFight : public ftest::FightData {
protected:
    void start(int f1 = FT_SOLEN, int f2 = FT_FENRO) {
        pl1data.fighter = uint16_t(f1);
        pl2data.fighter = uint16_t(f2);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        steps(3);
    }
    static void press(PL_DATA& pl, uint16_t request) {
        pl.request = request;
        step();
        pl.request = ACT_NEUTRAL;
    }
    // Player 1 at x, player 2 at -x (facing each other along x).
    static void apart(float d) {
        pl1data.posX = d / 2;
        pl2data.posX = -d / 2;
        pl1data.posY = pl2data.posY = 0.0f;
        step();
    }
    static FA_DATA* slotOf(FA_DATA* slots, int row) {
        for (int i = 0; i < FA_SLOT_NUM; ++i)
            if (slots[i].status && slots[i].move == row) return &slots[i];
        return nullptr;
    }
    static int countSlots(const FA_DATA* slots, int row) {
        int n = 0;
        for (int i = 0; i < FA_SLOT_NUM; ++i)
            if (slots[i].status && slots[i].move == row) ++n;
        return n;
    }
    // Runs until pred() holds (at most `limit` frames); the frames run.
    template <class Pred>
    static int until(Pred pred, int limit = 200) {
        int n = 0;
        while (!pred() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    // The pooled sprites that carry a callback.
    static int countEffects(void (*func)(EFF_WORK*)) {
        int n = 0;
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.func == func) ++n;
        return n;
    }
    static EFF_WORK* firstEffect(void (*func)(EFF_WORK*)) {
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.func == func) return &e;
        return nullptr;
    }
    // A frame and then the callbacks of every pooled sprite, as the drawing
    // pass runs them.
    static void drawnStep() {
        step();
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.func) {
                ++e.age;
                e.func(&e);
            }
    }
    // One drawing pass's callbacks of the sprites that carry `func`.
    static void runEffects(void (*func)(EFF_WORK*)) {
        for (EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.func == func) {
                ++e.age;
                func(&e);
            }
    }
};

}  // namespace mtest
