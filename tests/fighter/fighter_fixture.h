// Fighter tests that load the stand-in data: the generated scene, face and effect files in
// a temporary data folder (made once per test program), the headless platform
// pointing at it, a fresh command buffer, scene database and process kernel.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrScene.h"
#include "content/FighterContent.h"
#include "platform/plat.h"
#include "runtime/Texanim.h"
#include "state/world.h"
#include "player/Hitcheck.h"
#include "state/records.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/recording_device.h"
#include "support/store_sandbox.h"

namespace ftest {

class FighterData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!data) {
            data = std::make_unique<kstest::TempDir>();
            ASSERT_TRUE(kstest::copyFighterData(data->path()));
            ASSERT_TRUE(kstest::copyEffectData(data->path()));
        }
    }
    void SetUp() override {
        ASSERT_TRUE(plat::init({plat::Backend::Headless, data->path()}));
        NgrD3DInitBuffer();
        NgrSetD3DDevice(&dev);
        // The transforms as a new window has them, whatever camera an earlier
        // test of this program set.
        NgrResetTransform();
        NgrInitTransParm();
        TSInit();
    }
    void TearDown() override {
        TSInit();
        release();
        NgrD3DFreeBuffer();
        NgrSetD3DDevice(nullptr);
        plat::shutdown();
    }
    // Frees every face set and scene, and carries the frees out.
    void release() {
        initReplaceTexture2();
        NgrResetScene();
        dev.reset();
        NgrD3DDrawBufferedPrimitive();
    }
    static void frame() {
        TSServeProcess();
        TSSortProcess();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    kstest::RecordingDevice dev;
    static inline std::unique_ptr<kstest::TempDir> data;
};

// Two fighters in a round in play: a fresh game state, both records and both
// players' slots as the program starts them (a slot keeps nothing of an earlier
// test's move), free turning; all of it cleared again afterwards.
class FightData : public FighterData {
protected:
    void SetUp() override {
        FighterData::SetUp();
        kstest::resetGameState();
        recordsReset();
        autoRotateFlag = 1;
        playFlag = 1;
        gameFlag = -1;
    }
    void TearDown() override {
        FighterData::TearDown();
        recordsReset();
        kstest::resetGameState();
    }
    // A frame, with the hit-check buffers emptied at its end as the drawing
    // process does.
    static void step() {
        TSServeProcess();
        hitBuffClear();
        TSSortProcess();
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // A frame with the pad at rest: the input process writes no request after
    // it, so what a routine requested for itself is taken within the frame and
    // the next frame starts from neutral.
    static void idle() {
        step();
        pl1data.request = ACT_NEUTRAL;
    }
    static void idles(int n) {
        for (int i = 0; i < n; ++i) idle();
    }
    // Requests an action for one frame (the input process would go on writing 0).
    static void press(uint16_t request) { press(pl1data, request); }
    static void press(PL_DATA& pl, uint16_t request) {
        pl.request = request;
        step();
        pl.request = ACT_NEUTRAL;
    }
    // The live slot of `slots` that runs `row`, or null.
    static FA_DATA* slotOf(FA_DATA* slots, int row) {
        for (int i = 0; i < FA_SLOT_NUM; ++i)
            if (slots[i].status && slots[i].move == row) return &slots[i];
        return nullptr;
    }
    // Both fighters as a match starts them (their main loops and the hit check),
    // standing after their first frames.
    static void fight(int f1, int f2) {
        pl1data.fighter = uint16_t(f1);
        pl2data.fighter = uint16_t(f2);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        steps(3);
    }
    // Player 1's slot running `row`, or null.
    static FA_DATA* slotOf(int row) {
        for (FA_DATA& fa : fa1data)
            if (fa.status && fa.move == row) return &fa;
        return nullptr;
    }
    // What a special of player 1 did from its press until he stood in neutral
    // again and its move (row) had ended, at most `limit` frames.
    struct SpecialRun {
        int frames = 0;         // until he stood in neutral again
        int maxCue = -1;        // the highest cue its slot showed (-1: no slot seen)
        int16_t gauge = 0;      // the lowest his gauge fell meanwhile
        bool ended = false;     // back in neutral within the limit
        bool freed = false;     // and the move's slot freed
    };
    static SpecialRun runSpecial(uint16_t action, int row, int limit = 600) {
        SpecialRun r;
        r.gauge = pl1data.gauge;
        press(action);
        for (int i = 0; i < limit; ++i) {
            if (const FA_DATA* fa = slotOf(row)) r.maxCue = r.maxCue > fa->cue ? r.maxCue : fa->cue;
            if (!r.ended && pl1data.gauge < r.gauge) r.gauge = pl1data.gauge;
            if (!r.ended && pl1data.action == ACT_NEUTRAL) {
                r.ended = true;
                r.frames = i;
            }
            if (r.ended && !slotOf(row)) {
                r.freed = true;
                break;
            }
            idle();
        }
        return r;
    }
};

// Player 1 as `Fighter` against Ravo, with a full gauge that stays full while
// he stands (its growth is capped), stepped with the pad at rest between the
// presses.
template <int Fighter>
class OwnFight : public FightData {
protected:
    void SetUp() override {
        FightData::SetUp();
        fight(Fighter, FT_RAVO);
        pl1data.gauge = pl1data.gaugeCap = 1000;
    }
    static void step() { idle(); }
    static void steps(int n) { idles(n); }
    // Steps until player 1's action is `action` (at most `limit` frames).
    static bool until(uint16_t action, int limit = 300) {
        for (int i = 0; i < limit && pl1data.action != action; ++i) step();
        return pl1data.action == action;
    }
};

}  // namespace ftest
