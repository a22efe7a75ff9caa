// The opening fights' scripts run in the kernel against stand-in fighter
// processes that take every request at once (no motion, no movement), with the
// test setting demoTimer frame by frame: steps on their exact keys only, a
// blocked step skipped, Dorak waiting for a prism that never comes, the glides'
// arrival wherever they start, the long way of Dorak's turn, a freed prism slot
// handed to another move, and the faster dashes of the second fight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "ai/Think.h"
#include "state/actions/dorakActions.h"
#include "game/demo.h"
#include "state/world.h"
#include "game/thdemo.h"
#include "player/anim/Accmain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "player/player.h"
#include "state/records.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "support/game_state.h"

namespace opening_script_test {

namespace {

// demoTimer of each frame (from the test), and a look at the records after the
// scripts' frame.
std::function<int16_t(int frame)> timeline;
std::function<void(int frame)> watch;
std::function<void(int frame)> before;
int frameNo = 0;
// Action speed the stand-in gives a dash it takes.
constexpr float kDashX = 10.0f, kDashY = -20.0f;

void quietStart() {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
}

// Runs first each frame (as the attract process does): sets demoTimer.
void clockTask(void*) {
    quietStart();
    for (;;) {
        demoTimer = timeline(frameNo);
        if (before) before(frameNo);
        TSNextProcess(1);
    }
}

// After the scripts: both fighters take their requests at once.
void fighterTask(void*) {
    quietStart();
    for (;;) {
        for (PL_DATA* f : {&pl1data, &pl2data}) {
            if (f->request == f->action) continue;
            f->action = f->request;
            if (f->action == ACT_DASH) {
                f->actSpeedX = kDashX;
                f->actSpeedY = kDashY;
            }
        }
        if (watch) watch(frameNo);
        ++frameNo;
        TSNextProcess(1);
    }
}

class OpeningScript : public ::testing::Test {
protected:
    void SetUp() override {
        TSInit();
        kstest::resetGameState();
        std::memset(&pl1data, 0, sizeof pl1data);
        std::memset(&pl2data, 0, sizeof pl2data);
        std::memset(fa1data, 0, sizeof fa1data);
        std::memset(fa2data, 0, sizeof fa2data);
        player1WorkInit();
        player2WorkInit();
        pl1data.controller = pl2data.controller = 1;
        pl1data.gauge = pl2data.gauge = 1000;
        gameFlag = 1;
        playFlag = 1;
        attractDemoFlag = 1;
        autoRotateFlag = 1;
        ksSrand(1);
        frameNo = 0;
        // Three frames on 0 (the scripts' set-up frames), then one a frame from 1.
        timeline = [](int f) { return int16_t(f < 3 ? 0 : f - 2); };
        watch = nullptr;
        before = nullptr;
    }
    void TearDown() override {
        timeline = nullptr;
        watch = nullptr;
        before = nullptr;
        TSInit();
        kstest::resetGameState();
    }
    // The fight's fighters and the scripts of the sides asked for.
    void start(uint16_t f1, uint16_t f2, TS_ENTRY script, bool side1, bool side2) {
        pl1data.fighter = f1;
        pl2data.fighter = f2;
        ASSERT_NE(TSCreateProcess2(PROC_DEMO, clockTask, 4096, 2, nullptr), nullptr);
        if (side1) {
            ASSERT_NE(TSCreateProcess2(PROC_TH_DEMO1, script, 16384, 30, &pl1data), nullptr);
        }
        if (side2) {
            ASSERT_NE(TSCreateProcess2(PROC_TH_DEMO1, script, 16384, 30, &pl2data), nullptr);
        }
        ASSERT_NE(TSCreateProcess2(PROC_PLAYER1, fighterTask, 4096, 32, nullptr), nullptr);
    }
    void startDorak() {
        start(FT_DORAK, FT_ONDREI, thDemoTask1, true, false);
        pl2data.posX = -2000, pl2data.posY = -7900;
    }
    // Runs until `frames` frames have passed.
    void run(int frames) {
        for (int pass = 0; pass < frames * 2 + 16 && frameNo < frames; ++pass) {
            TSServeProcess();
            TSSortProcess();
        }
    }
    // Ondrei's slot of a row at (x, y), in use, with its threat state.
    static FA_DATA& putSlot(int k, uint16_t row, float x, float y, uint16_t threat) {
        FA_DATA& s = fa2data[k];
        s.status = FA_ST_USED;
        s.cls = FA_CLS_SPECIAL;
        s.move = row;
        s.posX = x, s.posY = y;
        s.threat = threat;
        s.owner = &pl2data;
        ++s.serial;
        return s;
    }
};

TEST_F(OpeningScript, AStepRunsOnlyOnItsExactKey) {
    // Dorak faces Ondrei at 512 and again at 802 (with his hands back to the base
    // model); a clock that jumps over a key never runs its step.
    struct Case {
        bool skip512, skip802;
    } cases[] = {{false, false}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skip 512 " << c.skip512 << ", skip 802 " << c.skip802);
        TearDown();
        SetUp();
        // Three frames on 0 (the set-up), then from 500 on, jumping over the keys asked.
        timeline = [c](int f) {
            if (f < 3) return int16_t(0);
            int t = 497 + f;
            if (c.skip512 && t >= 512) ++t;
            if (c.skip802 && t >= 802) ++t;
            return int16_t(t);
        };
        int16_t seen511 = -1, seen512 = -1, seen801 = -1, seen802 = -1;
        watch = [&](int) {
            if (demoTimer == 511) seen511 = int16_t(pl1data.rotY);
            if (demoTimer == 512 || (c.skip512 && demoTimer == 513)) seen512 = int16_t(pl1data.rotY);
            if (demoTimer == 801) {
                seen801 = int16_t(pl1data.rotY);
                pl1data.rotY = 7;  // turned away again before 802
            }
            if (demoTimer == 802 || (c.skip802 && demoTimer == 803)) seen802 = int16_t(pl1data.rotY);
        };
        startDorak();
        run(320);
        const int16_t toOndrei =
            int16_t(vecAcchi2Kocchi(startDorakPos[0][0], startDorakPos[0][1], pl2data.posX, pl2data.posY));
        EXPECT_EQ(seen511, 0);
        EXPECT_EQ(seen512, c.skip512 ? 0 : toOndrei);
        EXPECT_EQ(seen801, c.skip512 ? 0 : toOndrei);
        EXPECT_EQ(seen802, c.skip802 ? 7 : toOndrei);
    }
}

TEST_F(OpeningScript, KeyZeroRunsOnEveryFrameOfTheSetUp) {
    // Thrown off his place while demoTimer is still 0, Dorak is put back on the
    // next frame, with the no-clamp bit, his pose action and autoRotateFlag off.
    timeline = [](int) { return int16_t(0); };
    watch = [](int f) {
        if (f == 4) {
            pl1data.posX = 999;
            autoRotateFlag = 1;
        }
    };
    startDorak();
    run(5);
    EXPECT_FLOAT_EQ(pl1data.posX, 999);
    run(6);
    EXPECT_FLOAT_EQ(pl1data.posX, startDorakPos[0][0]);
    EXPECT_FLOAT_EQ(pl1data.posY, startDorakPos[0][1]);
    EXPECT_EQ(autoRotateFlag, 0);
    EXPECT_EQ(pl1data.request, DORAK_LOST_POSE);
    EXPECT_TRUE(pl1data.status & PL_ST_NO_CLAMP);
}

TEST_F(OpeningScript, WithoutAPrismDorakWaitsAndHisLaterStepsAreSkipped) {
    // The approach from 830 waits for Ondrei's prism; with none, Dorak stays in
    // place, the steps of 1340 and 1472 (his special moves) are skipped while he
    // waits, and the script is still waiting on the fight's last frame.
    int16_t worstRequest = 0;
    before = [](int) {
        if (demoTimer == 1339) {
            autoRotateFlag = 1;
            pl1data.rotX = 100;
        }
    };
    watch = [&](int) {
        if (pl1data.request == DORAK_THUNDER_BREAK || pl1data.request == DORAK_LIGHTNING_SWORD)
            worstRequest = int16_t(pl1data.request);
    };
    startDorak();
    run(1682);
    EXPECT_EQ(demoTimer, 1679);
    EXPECT_EQ(accessoryFlag[0] & DEMO_ACC_BITS, DEMO_ACC_BITS) << "the approach began";
    EXPECT_FLOAT_EQ(pl1data.posY, startDorakPos[0][1]) << "no dash, no glide";
    EXPECT_EQ(autoRotateFlag, 1) << "the 1340 step did not run";
    EXPECT_EQ(pl1data.rotX, 100);
    EXPECT_EQ(worstRequest, 0) << "no special move";
    EXPECT_EQ(TSCountActiveProcess(PROC_TH_DEMO1), 1) << "still waiting";
}

TEST_F(OpeningScript, DorakArrivesOn1120WhateverFrameHisGlideStarts) {
    // The prism comes (at Dorak's side, threatening at once) on frame `prism`:
    // two dashes later the glide starts and ends on 1120 at its target. One that
    // starts past 1120 does not move the fighter backwards: its speed is the whole
    // way, to arrive on the next move.
    struct Case {
        int prism;
        bool before1120;
    } cases[] = {{830, true}, {905, true}, {1050, true}, {1100, true}, {1115, false}, {1140, false}};
    for (const Case& c : cases) {
        const int prism = c.prism;
        SCOPED_TRACE(testing::Message() << "prism on " << prism);
        TearDown();
        SetUp();
        float at1120[2] = {NAN, NAN};
        int glideStart = -1;
        before = [prism](int) {
            if (demoTimer == prism)
                putSlot(4, MV_PRISM_SEAL_MOTHER, pl1data.posX, pl1data.posY, 1);
        };
        watch = [&](int) {
            if (glideStart < 0 && demoTimer > 830 && pl1data.posY != startDorakPos[0][1]) glideStart = demoTimer;
            if (demoTimer == DORAK_GLIDE_END) at1120[0] = pl1data.posX, at1120[1] = pl1data.posY;
        };
        startDorak();
        run((prism > DORAK_GLIDE_END ? prism : DORAK_GLIDE_END) + 42);
        if (c.before1120) {
            ASSERT_GE(glideStart, 0);
            EXPECT_LT(glideStart, DORAK_GLIDE_END);
            EXPECT_NEAR(at1120[0], startDorakPos[1][0], 0.05f);
            EXPECT_NEAR(at1120[1], startDorakPos[1][1], 0.05f);
            EXPECT_NEAR(pl1data.speedY, (startDorakPos[1][1] - startDorakPos[0][1]) / float(DORAK_GLIDE_END - glideStart),
                        0.05f)
                << "the glide's step stays as the speed";
        } else {
            EXPECT_EQ(glideStart, -1) << "no step backwards";
            EXPECT_FLOAT_EQ(pl1data.speedX, startDorakPos[1][0] - startDorakPos[0][0]);
            EXPECT_FLOAT_EQ(pl1data.speedY, startDorakPos[1][1] - startDorakPos[0][1]);
        }
    }
}

TEST_F(OpeningScript, DorakTurnsTheLongWayWhileGliding) {
    // Ondrei lies at direction ~4040 from Dorak, who faces 100: the plain
    // difference turns him up through 2048 (+243 on the first frame), not the 156
    // units the short way down. His pitch levels out the short way.
    pl2data.fighter = FT_ONDREI;
    bool gliding = false;
    int firstYaw = -1, firstPitch = -1;
    before = [&](int) {
        if (demoTimer == 830) putSlot(2, MV_PRISM_SEAL_MOTHER, pl1data.posX, pl1data.posY, 1);
        if (!gliding) {
            pl1data.rotY = 100;
            pl1data.rotX = 4000;
        }
    };
    watch = [&](int) {
        if (!gliding && demoTimer > 830 && pl1data.posY != startDorakPos[0][1]) {
            gliding = true;
            firstYaw = pl1data.rotY;
            firstPitch = pl1data.rotX;
        }
    };
    startDorak();
    pl2data.posX = -50000, pl2data.posY = -11300 - 3000;
    run(902);
    ASSERT_TRUE(gliding);
    const int t = vecAcchi2Kocchi(pl1data.posX, pl1data.posY, pl2data.posX, pl2data.posY) & 0xfff;
    ASSERT_GT(t - 100, 2048) << "the case needs more than half a turn between them";
    EXPECT_GT(firstYaw, 100);
    EXPECT_NEAR(firstYaw, 100 + ((t - 100) >> 4), 2);
    EXPECT_EQ(firstPitch, 4000 + (96 >> 4)) << "the pitch the short way, up to 4096";
}

TEST_F(OpeningScript, AFreedPrismSlotHandedToAnotherMoveIsNotTakenForThePrism) {
    // The prism is found while not yet threatening; its slot is then freed and
    // handed to another move, threatening at Dorak's side. Dorak goes on
    // looking for a prism instead of breaking out.
    bool dashed = false;
    before = [](int) {
        if (demoTimer == 830) putSlot(6, MV_PRISM_SEAL_MOTHER, -2000, -7900, 0);
        if (demoTimer == 840) putSlot(6, MV_SEEKER_RAY, pl1data.posX, pl1data.posY, 1);
    };
    watch = [&](int) { dashed |= pl1data.action == ACT_DASH; };
    startDorak();
    run(1002);
    EXPECT_FALSE(dashed);
    EXPECT_EQ(pl1data.request, DORAK_LOST_POSE) << "the prism's wait never ended";
    // A prism of its own, later, is taken.
    before = [](int) {
        if (demoTimer == 1000) putSlot(9, MV_PRISM_SEAL_MOTHER, pl1data.posX, pl1data.posY, 2);
    };
    run(1012);
    EXPECT_NE(pl1data.request, DORAK_LOST_POSE) << "the wait ended";
}

TEST_F(OpeningScript, OndreiArrivesOn1112) {
    // Ondrei's 960 step places him and glides him in, facing Dorak, to arrive on
    // 1112 (the prism of 830 left out: the clock passes over it).
    timeline = [](int f) { return int16_t(f < 3 ? 0 : 940 + f); };
    float at1112[2] = {NAN, NAN};
    watch = [&](int) {
        if (demoTimer == ONDREI_GLIDE_END) at1112[0] = pl2data.posX, at1112[1] = pl2data.posY;
    };
    start(FT_DORAK, FT_ONDREI, thDemoTask1, false, true);
    run(180);
    EXPECT_NEAR(at1112[0], startOndreiPos[3][0], 0.05f);
    EXPECT_NEAR(at1112[1], startOndreiPos[3][1], 0.05f);
    EXPECT_TRUE(pl2data.status & PL_ST_NO_CLAMP);
    EXPECT_TRUE(pl2data.status & PL_ST_STOP_UNTARGET) << "704 passed over: the exemption of key 0 stays";
}

TEST_F(OpeningScript, TheSecondFightsDashesAreFaster) {
    // Ravo's 662 step: the dash's action speed times 1.35, the time-stop
    // exemption dropped, untargetable and unclamped kept.
    timeline = [](int f) { return int16_t(f < 3 ? 0 : 655 + f); };
    start(FT_RAVO, FT_SOLEN, thDemoTask2, true, false);
    run(12);
    EXPECT_FLOAT_EQ(pl1data.posX, startRavoPos[0][0]);
    EXPECT_FLOAT_EQ(pl1data.actSpeedX, kDashX * DEMO_DASH_SPEED_UP);
    EXPECT_FLOAT_EQ(pl1data.actSpeedY, kDashY * DEMO_DASH_SPEED_UP);
    EXPECT_EQ(pl1data.status & (PL_ST_UNTARGET | PL_ST_STOP_UNTARGET | PL_ST_NO_CLAMP),
              uint32_t(PL_ST_UNTARGET | PL_ST_NO_CLAMP));
}

}  // namespace

}  // namespace opening_script_test
