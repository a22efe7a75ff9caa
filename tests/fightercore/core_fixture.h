// Shared fixture of the fighter-core tests (input, per-frame step, barrier, hit
// check): a fresh kernel, both records bound as the work inits bind them, the
// round on (phase 1) and every time and special-move flag cleared.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "game/mother.h"
#include "moves/moves.h"
#include "player/Hitcheck.h"
#include "player/kekkai.h"
#include "player/mtctrl.h"
#include "player/plctrl.h"
#include "player/pldam.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/mainx.h"
#include "stage/Haikei.h"
#include "stage/camera.h"

namespace fcore {

inline void resetWorld() {
    playFlag = 1;
    gameFlag = -1;
    gameTimer = 3600;
    timeStop = 0;
    timeSlow = 0;
    autoRotateFlag = 0;
    statusFlag = 0;
    teachFlag = 0;
    cubeGrow = 0;
    stageNumber = 0;
    viewNumber = 0;
    darknessFlag = 0;
    kekkaiWidth = 4000.0f;
    for (int s = 0; s < 2; ++s) {
        novaFlareFlag[s] = 0;
        shadyCloudTouchFlag[s] = 0;
        gravityFA[s] = nullptr;
        earthGaleCtrlFlag[s] = 0;
        wallCrashFlag[s] = 0;
        keyOld[s] = 0;
        for (auto& k : keyKeep[s]) k = 0;
        plActionKeepInit(uint16_t(s));
    }
    keyFlag = 0;
    std::memset(key1data, 0, sizeof key1data);
    std::memset(key2data, 0, sizeof key2data);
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
        hitBuffClear();
        hitCheckPass();  // no results left from an earlier test
    }
    void TearDown() override {
        TSInit();
        resetWorld();
        hitBuffClear();
        hitCheckPass();
    }
    static void frame() {
        TSServeProcess();
        TSSortProcess();
    }
};

}  // namespace fcore
