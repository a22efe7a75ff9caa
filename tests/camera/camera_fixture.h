// Shared fixture of the camera tests: a fresh kernel, every global at its start
// value, both fighter records bound to each other without a model and standing
// where a round starts them (player 1 at x +400, player 2 at -400, facing each
// other), the round on in a game with players. The camera process is created by
// the test (startCamera), after it has set the world flags the start view reads.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "VXLlib/Ngr.h"
#include "player/kekkai.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/cameraPath.h"
#include "stage/cameraStart.h"
#include "stage/cameraWork.h"
#include "state/world.h"
#include "support/game_state.h"

namespace camtest {

inline bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

inline float dist3(const float* a, const float* b) {
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// Every element of the library's view-projection matrix is a number.
inline bool projectionFinite() {
    for (const auto& row : _project_mtx)
        for (float v : row)
            if (!std::isfinite(v)) return false;
    return finite3(_cop) && finite3(_dop) && finite3(s_upvect);
}

inline void place(PL_DATA* pl, float x, float y, float z = 0.0f) {
    pl->posX = x;
    pl->posY = y;
    pl->posZ = z;
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        TSInit();
        kstest::resetGameState();
        gameFlag = -1;
        playFlag = 1;
        stageNumber = 0;
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
        player1WorkInit();
        player2WorkInit();
        for (PL_DATA* pl : {&pl1data, &pl2data}) {
            pl->motion = nullptr;
            pl->fighter = FT_RAVO;
        }
        pl1data.side = 0;
        pl2data.side = 1;
        pl2data.controller = 1;  // player 2 the computer
        place(&pl1data, 400.0f, 0.0f);
        place(&pl2data, -400.0f, 0.0f);
        pl1data.rotY = 0;
        pl2data.rotY = 2048;
        ksSrand(1);
    }
    void TearDown() override {
        TSInit();
        kstest::resetGameState();
    }
    // The camera process, running from the next frame.
    void startCamera() {
        ASSERT_NE(TSCreateProcess(PROC_CAMERA_MAIN, 4096, 0, nullptr), nullptr);
        TSSortProcess();
    }
    // One frame of the kernel (the camera's frame step included).
    static void frame() {
        TSServeProcess();
        TSSortProcess();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until `done` holds (at most `limit`); how many ran, or -1.
    template <class F>
    static int framesUntil(F done, int limit) {
        for (int i = 0; i <= limit; ++i) {
            if (done()) return i;
            frame();
        }
        return -1;
    }
    // The camera process started straight into a view, as the attract set-up
    // writes it before the camera starts, then `settle` frames.
    void startInView(int32_t view, int settle = 0) {
        attractDemoFlag = 1;
        viewNumber = view;
        startCamera();
        frames(settle);
    }
};

}  // namespace camtest
