// The CPU opponent's test fixtures: both records bound as a match binds them
// (pl1data the CPU side), the world on the fighting frame of a game with
// players, the rand seeded (ThinkTest); and the blocking routines run in the
// kernel against a stand-in fighter process that takes the requests it sees
// (ThinkKernel).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "ai/Think.h"
#include "game/mother.h"
#include "moves/moves.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "state/records.h"
#include "state/world.h"
#include "support/game_state.h"

namespace aitest {

inline constexpr int kTestType = 56;

// Both records bound as a match binds them (pl1data the CPU side), the world on
// the fighting frame of a game with players, the rand seeded.
class ThinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        TSInit();
        kstest::resetGameState();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
        player1WorkInit();
        player2WorkInit();
        std::memset(&systemRam, 0, sizeof systemRam);
        pl1data.controller = 1;
        pl1data.fighter = pl2data.fighter = FT_RAVO;
        pl1data.gauge = pl2data.gauge = 1000;
        gameFlag = -1;
        playFlag = 1;
        episode = 1;
        ksSrand(1);
        thinkInitialize(&pl1data);
    }
    void TearDown() override {
        TSInit();
        kstest::resetGameState();
    }
    PL_DATA& p = pl1data;
    PL_DATA& e = pl2data;
    TH_DATA& r = thData[0];
};

// The fighter's stand-in: takes a requested action one frame after it sees it,
// and is back in NEUTRAL `hold` frames later. With `busyIgnores` it takes no
// request while it is in an action (the button presses a special's routine
// makes while the move runs). Each frame `watch` (when set) sees the record after
// the routine's frame.
struct Standin {
    int hold = 5;
    uint16_t seen = 0;
    int left = 0;
    bool busyIgnores = false;
    std::function<void()> watch;
};
inline Standin standin;
// Frames run since the fixture started (counted before each frame's processes).
inline int frameNo = 0;

// A test process takes its creation event and asks for no wake events (a
// process that never reads them would fill the kernel's event pool).
inline void quietStart() {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
}
inline std::function<uint8_t(PL_DATA*)> routine;
inline uint8_t result = 0xFF;
inline bool finished = false;

inline void standinTask(void*) {
    quietStart();
    for (;;) {
        PL_DATA& f = pl1data;
        if (standin.watch) standin.watch();
        const bool busy = standin.busyIgnores && f.action != ACT_NEUTRAL;
        if (!busy && f.request != ACT_NEUTRAL && f.request != f.action) {
            if (standin.seen == f.request) {
                f.action = f.request;
                standin.left = standin.hold;
                standin.seen = 0;
            } else {
                standin.seen = f.request;
            }
        } else {
            standin.seen = 0;
            if (f.action != ACT_NEUTRAL && --standin.left <= 0) f.action = ACT_NEUTRAL;
        }
        TSNextProcess(1);
    }
}

inline void routineTask(void*) {
    quietStart();
    result = routine(&pl1data);
    finished = true;
    for (;;) TSNextProcess(1);
}

class ThinkKernel : public ThinkTest {
protected:
    void SetUp() override {
        ThinkTest::SetUp();
        standin = Standin{};
        frameNo = 0;
        result = 0xFF;
        finished = false;
        ASSERT_NE(TSCreateProcess2(kTestType, standinTask, 4096, 32, nullptr), nullptr);
        TSSortProcess();
    }
    void start(std::function<uint8_t(PL_DATA*)> f) {
        routine = std::move(f);
        ASSERT_NE(TSCreateProcess2(kTestType, routineTask, 4096, 30, nullptr), nullptr);
        TSSortProcess();
    }
    // Frames the routine spends before it returns (its yields; at most `limit`).
    int run(int limit = 400) {
        for (int n = 0; n <= limit; ++n) {
            frame();
            if (finished) return n;
        }
        return -1;
    }
    static void frame() {
        ++frameNo;
        TSServeProcess();
        TSSortProcess();
    }
    // From now on every action requested (or queued) goes into `requested`,
    // in order, once for each run of frames it stands.
    void recordRequests() {
        requested.clear();
        standin.watch = [this] {
            if (p.request != ACT_NEUTRAL && (requested.empty() || requested.back() != p.request))
                requested.push_back(p.request);
        };
    }
    bool requestedAny(uint16_t action) const {
        for (uint16_t x : requested)
            if (x == action) return true;
        return false;
    }
    // A live fairy of p's side with its cue word.
    void fairy(uint16_t cue) {
        fairySlot.status = 1;
        fairySlot.serial = 77;
        fairySlot.cue = cue;
        tinkerBellWork[0].optionFA = FA_REF(&fairySlot);
    }
    std::vector<uint16_t> requested;
    FA_DATA fairySlot{};
};

}  // namespace aitest
