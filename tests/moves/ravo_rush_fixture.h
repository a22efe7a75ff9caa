// Ravo's moves driven through their slots: the reaction fixture of the fighter
// core (both fighters on the tiny model, the round on) with Ravo run by a body
// of the test's own that stands in the casting action, the opponent run by the
// fighters' main loop so that he takes the moves' hits, and the drawing pass
// (into the recording device) so that sprites animate, call back and end.
#pragma once

#include <cstring>
#include <functional>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "fightercore/core_fixture.h"
#include "moves/ravo/ravoMoves.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "state/actions/ravoActions.h"
#include "support/library_state.h"
#include "support/recording_device.h"

namespace rtest {

class RavoMove : public fcore::ReactionTest {
protected:
    void SetUp() override {
        fcore::ReactionTest::SetUp();
        NgrSetD3DDevice(&dev);
        kstest::resetCommandBuffer();
        NgrD3DInitBuffer();
        initDrawList();
        drawFlag = 1;
        pl1data.fighter = FT_RAVO;
        pl2data.fighter = FT_SOLEN;
        pl1data.effectModels = &em1data;
        EMInitWork(&em1data);
        standing = RAVO_BURNING_TRAIL;
    }
    void TearDown() override {
        initDrawList();
        drawFlag = 0;
        NgrSetD3DDevice(nullptr);
        fcore::ReactionTest::TearDown();
        for (FA_DATA* slots : {fa1data, fa2data}) std::memset(slots, 0, sizeof(FA_DATA) * FA_SLOT_NUM);
    }
    // A frame of the match with its drawing pass (callbacks, animations, the end
    // of the frame's registrations).
    static void step() {
        frame();
        hitCheckPass();
        drawFrame();
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    template <class F>
    static int until(F done, int limit) {
        int n = 0;
        while (!done() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    // Ravo stands in `standing` (the casting action), flying along his action
    // speed while `flying`; the opponent runs the main loop.
    void cast() {
        startFighter(&pl2data);
        startBody([this] {
            for (;;) {
                pl1data.action = standing;
                if (flying) {
                    pl1data.speedX = pl1data.actSpeedX;
                    pl1data.speedY = pl1data.actSpeedY;
                }
                plMove(&pl1data);
                plPutObj(&pl1data);
            }
        });
        step();
    }
    // The move's slot, filled as its launcher fills it, with its shot process.
    static FA_DATA* launch(int row, int atk, int power) {
        FA_DATA* fa = startFA(fa1data, row, atk, power, 0x10, 0xa222a);
        EXPECT_NE(fa, nullptr);
        return fa;
    }

    kstest::RecordingDevice dev;
    uint16_t standing = RAVO_BURNING_TRAIL;
    bool flying = false;
};

}  // namespace rtest
