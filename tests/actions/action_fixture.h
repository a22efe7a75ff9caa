// Shared fixture of the action tests: both fighter processes (with their stand-in
// models and the shared script), the hit check and, for player 1, the input
// process, all in a fresh kernel with the round on. Pads are fed as the frame
// loop feeds them (pad words, then the key histories); a test may also write a
// record's request directly (player 2 has no input process).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "ai/Think.h"
#include "fighter/fighter_fixture.h"
#include "fightercore/core_fixture.h"
#include "game/mother.h"
#include "player/anim/Accmain.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/anim/mtctrl.h"
#include "player/plact.h"
#include "player/plctrl.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/ds.h"
#include "runtime/tsTypes.h"

namespace act {

constexpr uint16_t G = PAD_GUARD, W = PAD_WEAK, S = PAD_STRONG;
constexpr uint16_t UP = PAD_UP, RIGHT = PAD_RIGHT, DOWN = PAD_DOWN, LEFT = PAD_LEFT;

class ActionTest : public ftest::FighterData {
protected:
    void SetUp() override {
        ftest::FighterData::SetUp();
        fcore::resetWorld();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
        std::memset(fa1data, 0, sizeof fa1data);
        std::memset(fa2data, 0, sizeof fa2data);
    }
    void TearDown() override {
        TSInit();
        directRoutine = nullptr;
        fcore::resetWorld();
        ftest::FighterData::TearDown();
    }

    // Starts a match of fighters f1 and f2 (both human, player 1 on the pad) and
    // runs until both stand in neutral, the round on.
    void begin(int f1, int f2, bool input = true) {
        release();  // the scenes of an earlier start in the same test
        pl1data.fighter = uint16_t(f1);
        pl2data.fighter = uint16_t(f2);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER1, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_PLAYER2, 4096, 0, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        if (input) {
            ASSERT_NE(TSCreateProcess(PROC_PL_CTRL, 4096, 0, &pl1data), nullptr);
        }
        TSSortProcess();
        autoRotateFlag = 1;
        for (int i = 0; i < 3; ++i) step();
        ASSERT_EQ(pl1data.action, ACT_NEUTRAL);
    }

    // Player 1 runs one routine in a process of its own, without a script (a
    // routine given by runDirect): both models loaded, the records reset as a
    // match starts them, the hit check running.
    void beginDirect(int f1, int f2) {
        release();
        player1WorkInit();
        player2WorkInit();
        pl1data.fighter = uint16_t(f1);
        pl2data.fighter = uint16_t(f2);
        ASSERT_EQ(MTInit(&mt1data, f1, 0), 0);
        ASSERT_EQ(MTInit(&mt2data, f2, 0), 0);
        plWorkReset(&pl1data);
        plWorkReset(&pl2data);
        for (PL_DATA* p : {&pl1data, &pl2data}) MTSetAngle(p->motion, (*motTblP[p->fighter])[ACT_NEUTRAL]);
        directReturns = 0;
        ASSERT_NE(TSCreateProcess2(6, directTask, 4096, 32, nullptr), nullptr);
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        TSSortProcess();
        autoRotateFlag = 1;
        step();
    }
    // Starts `routine` on player 1 as the script would for `action` (its motion
    // from `motion`, or the fighter's list of the action); it runs from the next
    // frame on, and directReturns counts its return.
    void runDirect(uint16_t action, std::function<void(PL_DATA*)> routine, const MOT_ANIM* motion = nullptr) {
        pl1data.request = action;
        pl1data.cancelCount = (pl1data.status & PL_ST_NO_CANCEL) ? 4 : 0;
        MTSetAnim(&mt1data, motion ? motion : (*motTblP[pl1data.fighter])[action]);
        directRoutine = std::move(routine);
    }
    bool returned() const { return directReturns > 0; }

    // One frame: the pads as the frame loop samples them, every process once, and
    // the hit buffers cleared as the drawing process clears them. The sound cues
    // of the frame are kept in `cues`.
    void step(uint16_t pad1 = 0) {
        p1CtrlOld = p1Ctrl;
        p1Ctrl = pad1;
        p1CtrlTrg = pad1 & ~p1CtrlOld;
        keySave(&pl1data, pad1);
        keySave(&pl2data, 0);
        dsInitCue();
        TSServeProcess();
        TSSortProcess();
        hitBuffClear();
        cues.assign(aiPlayCue, aiPlayCue + iCuePos);
    }
    // Whether this frame queued sound n of player 1's bank (stop: its stop).
    bool cued(int n, bool stop = false) const {
        const int want = dsCue(SE_BANK_RAVO + pl1data.fighter, n, stop);
        for (int c : cues)
            if (c == want) return true;
        return false;
    }
    void hold(uint16_t pad1, int frames) {
        for (int i = 0; i < frames; ++i) step(pad1);
    }
    // Runs until player 1's current action is `a` (at most `limit` frames, holding
    // the pad word); false when it never came.
    bool until(uint16_t a, uint16_t pad1 = 0, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (pl1data.action == a) return true;
            step(pad1);
        }
        return pl1data.action == a;
    }
    // A lever circle (down, down+right, right, up+right, up, up+left, left,
    // down+left, one frame each) with the buttons held, while player 1 guards:
    // it stops once the guard has turned into something else (seven steps make
    // the barrier's circle).
    void circle(uint16_t buttons) {
        for (uint16_t d : {DOWN, uint16_t(DOWN | RIGHT), RIGHT, uint16_t(UP | RIGHT), UP, uint16_t(UP | LEFT), LEFT,
                           uint16_t(DOWN | LEFT)}) {
            step(uint16_t(d | buttons));
            if (pl1data.action != ACT_GUARD) return;
        }
    }
    // Puts player 1 at distance `d` in front of player 2 (on the x axis).
    void apart(float d) {
        pl2data.posX = -400.0f;
        pl1data.posX = -400.0f + d;
        pl1data.posY = pl2data.posY = 0.0f;
        for (PL_DATA* p : {&pl1data, &pl2data}) {
            p->speedX = p->speedY = 0.0f;
            p->rootPos[0] = p->posX;
            p->rootPos[1] = p->posY;
        }
    }
    // Key flags of player 1's current key.
    static int flags1() { return MTKeyFlags(&mt1data); }

    std::vector<int> cues;

    static inline std::function<void(PL_DATA*)> directRoutine;
    static inline int directReturns = 0;
    static void directTask(void*) {
        TS_EVENT ev{};
        TSGetEvent(&ev);
        TSThrowMyEvent();
        TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
        for (;;) {
            if (directRoutine) {
                auto routine = std::move(directRoutine);
                directRoutine = nullptr;
                routine(&pl1data);
                ++directReturns;
            } else {
                TSNextProcess(1);
            }
        }
    }
};

}  // namespace act
