// Dorak's moves in a round in play: both fighters' processes and the hit check
// on the stand-in data, a frame that also runs the drawing pass (the effect
// callbacks), and lookups of his slots, sprites and auras.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fighter/fighter_fixture.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Poly.h"
#include "state/world.h"
#include "moves/dorak/dorakMoves.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"

namespace dtest {

class DorakFight : public ftest::FightData {
protected:
    void SetUp() override {
        FightData::SetUp();
        drawFlag = 1;
        kekkaiWidth = 4000.0f;
        ksSrand(1);
    }

    // Dorak as player 1 against f2, the hit check running; `d` apart along x
    // (Dorak at +d/2 facing the opponent at -d/2).
    void start(float d = 2400.0f, int f2 = FT_FENRO) {
        pl1data.fighter = FT_DORAK;
        pl2data.fighter = uint16_t(f2);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        readEffectTexture();
        frames(3);
        apart(d);
    }
    // Back to a fresh round (for a table of cases in one test): no processes,
    // no scenes, the game state, both records and the slots cleared, free
    // turning, round in play.
    void restart() {
        TSInit();
        release();
        kstest::resetGameState();
        recordsReset();
        autoRotateFlag = 1;
        playFlag = 1;
        drawFlag = 1;
        kekkaiWidth = 4000.0f;
    }
    void apart(float d) {
        pl1data.posX = d / 2;
        pl2data.posX = -d / 2;
        pl1data.posY = pl2data.posY = 0.0f;
        frame();
    }

    // The fighter guards (the button held, the guard action requested).
    void guard(PL_DATA& pl) {
        pl.padLevel = PAD_GUARD;
        pl.request = ACT_GUARD;
        frames(2);
    }

    // A frame of the game with the drawing pass at its end, its records
    // replayed into the recording device.
    void frame() {
        TSServeProcess();
        drawFrame();
        TSSortProcess();
        flush();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // The frame's drawing records replayed (the buffer would fill otherwise,
    // and later records, the frees of texture sets among them, be dropped).
    void flush() {
        NgrD3DDrawBufferedPrimitive();
        dev.reset();
    }
    // Requests an action of player 1 for one frame.
    void ask(uint16_t request) {
        pl1data.request = request;
        frame();
        pl1data.request = ACT_NEUTRAL;
    }
    // Frames until `done` holds (at most `limit`); the frames run.
    template <class F>
    int until(F done, int limit = 300) {
        int n = 0;
        while (!done() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }

    // Player 1's slot running `row`, or null.
    static FA_DATA* slotOf(int row, FA_DATA* slots = fa1data) {
        for (int i = 0; i < FA_SLOT_NUM; ++i)
            if (slots[i].status && slots[i].move == row) return &slots[i];
        return nullptr;
    }

    // The listed sprites made from a row.
    static std::vector<EFF_WORK*> sprites(const EFFECT_INFO& row) {
        std::vector<EFF_WORK*> out;
        for (int list : {0, 1})
            for (int i = 0; DRAW_LIST* n = drawListNode(list, i); ++i)
                if ((n->kind & DRAW_KIND_EFFECT) && reinterpret_cast<EFF_WORK*>(n)->coord == row.coord)
                    out.push_back(reinterpret_cast<EFF_WORK*>(n));
        return out;
    }

    // The running auras' work records.
    static std::vector<THUNDER_BOLT_WORK> auras() {
        found().clear();
        TSDistributeJob(PROC_THUNDER_BOLT, [](TCB* t) {
            found().push_back(*static_cast<THUNDER_BOLT_WORK*>(t->stackBase));
            return 1;
        }, nullptr);
        return found();
    }

private:
    static std::vector<THUNDER_BOLT_WORK>& found() {
        static std::vector<THUNDER_BOLT_WORK> v;
        return v;
    }
};

}  // namespace dtest
