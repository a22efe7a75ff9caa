// Shared fixture of the fighter-core tests (input, per-frame step, barrier, hit
// check): a fresh kernel, every global at its start value, both records bound as
// the work inits bind them and the round on (phase 1).
// ReactionTest adds what the reaction tests share: both fighters with the small
// hand-made model of the motion tests, and one record run by the fighters'
// shared main loop (or a test's own body) in a process.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>

#include "VXLlib/Ngr.h"
#include "fighters/fighters.h"
#include "game/mother.h"
#include "motion/motion_fixture.h"
#include "player/famain.h"
#include "moves/moves.h"
#include "player/Hitcheck.h"
#include "player/kekkai.h"
#include "player/anim/mtctrl.h"
#include "player/plctrl.h"
#include "player/pldam.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "program/mainx.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "support/game_state.h"

namespace fcore {

// Every global at its start value (kstest::resetGameState), then the round on:
// phase 1 of a game with players, 3600 frames on the clock; the pads and the
// settings block cleared.
inline void resetWorld() {
    kstest::resetGameState();
    playFlag = 1;
    gameFlag = -1;
    gameTimer = 3600;
    std::memset(&systemRam, 0, sizeof systemRam);
    p1Ctrl = p1CtrlOld = p1CtrlTrg = 0;
    p2Ctrl = p2CtrlOld = p2CtrlTrg = 0;
}

// Both records as a match starts them, without a model.
inline void resetRecords() {
    std::memset(&pl1data, 0, sizeof pl1data);
    std::memset(&pl2data, 0, sizeof pl2data);
    player1WorkInit();
    player2WorkInit();
    for (PL_DATA* pl : {&pl1data, &pl2data}) {
        pl->motion = nullptr;
        pl->fighter = FT_RAVO;
        plWorkReset(pl);
    }
}

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        TSInit();
        resetWorld();
        resetRecords();
    }
    void TearDown() override {
        TSInit();
        resetWorld();
    }
    static void frame() {
        TSServeProcess();
        TSSortProcess();
    }
};

// The record the fighter process of ReactionTest runs.
inline PL_DATA* scriptedFighter = nullptr;

// The fighters' shared main loop for scriptedFighter.
inline void fighterScriptTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    for (;;) fighterAction(scriptedFighter);
}

// What the body process of ReactionTest runs, once.
inline std::function<void()> scriptedBody;

inline void bodyScriptTask(void*) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    scriptedBody();
}

// Calls `step` until `done` holds, at most `limit` times; false when it never did.
template <class F, class Step>
bool stepUntil(F done, int limit, Step step) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        step();
    }
    return done();
}

// Both fighters carry the tiny model (which plays the stand-in reaction motions by
// their frame counts), player 1's slots are empty and its own, the fight is on
// with auto-rotation, and player 2 follows no pad rules.
class ReactionTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        NgrInitTransParm();
        PL_DATA* pls[2] = {&pl1data, &pl2data};
        for (int i = 0; i < 2; ++i) {
            std::memset(&mt[i], 0, sizeof mt[i]);
            ASSERT_EQ(MTSetupModel(&mt[i], &tiny.tree, 0, "tiny"), 0);
            for (float& s : mt[i].rootScale) s = 1.0f;
            pls[i]->motion = &mt[i];
            pls[i]->rootPos = mt[i].rootPos;
            pls[i]->rootRot = mt[i].rootRot;
        }
        std::memset(fa1data, 0, sizeof fa1data);
        for (FA_DATA& s : fa1data) s.owner = &pl1data;
        csFlag = 1;
        autoRotateFlag = 1;
        pl2data.controller = 1;
        scriptedBody = nullptr;
    }
    void TearDown() override {
        CoreTest::TearDown();
        scriptedFighter = nullptr;
        scriptedBody = nullptr;
    }
    // `pl` runs the fighters' main loop from here on and stands one frame.
    static void startFighter(PL_DATA* pl) {
        scriptedFighter = pl;
        ASSERT_NE(TSCreateProcess2(7, fighterScriptTask, 4096, 33, nullptr), nullptr);
        TSSortProcess();
        step();
    }
    // `f` runs once in a process of its own, from the next frame on.
    static void startBody(std::function<void()> f) {
        scriptedBody = std::move(f);
        ASSERT_NE(TSCreateProcess2(7, bodyScriptTask, 4096, 33, nullptr), nullptr);
        TSSortProcess();
    }
    // One frame of a match: the processes, the hit check's pass, the end of the
    // frame's registrations.
    static void step() {
        frame();
        hitCheckPass();
        hitBuffClear();
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // Frames until `done` holds (at most `limit`); false when it never did.
    template <class F>
    static bool until(F done, int limit) {
        return stepUntil(done, limit, [] { step(); });
    }
    // A frame in which `attacker` strikes the body of `target` with an attack of
    // this mask; the target takes the hit on the next frame.
    static void attackFrame(void* attacker, uint32_t mask, uint16_t direction, const PL_DATA* target) {
        frame();
        setAttack(attacker, mask, direction, target->posX, target->posY, 10.0f);
        hitCheckPass();
        hitBuffClear();
    }

    mtest::TinyTree tiny;
    MT_DATA mt[2];
};

}  // namespace fcore
