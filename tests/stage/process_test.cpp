// The stage table and the stage process: loading (stage 0 loads nothing, a set
// still held is left alone), the light, clear colour and fog of the rows, the
// first sub-processes and the gate schedule, the canyon's track, stage 13's
// clouds and night paint, the backdrop swaps of Zhal and Ikarumi, time stop,
// the roll.
#include <algorithm>
#include <cmath>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrScene.h"
#include "effect/Emctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/haikeiData.h"
#include "stage/haikeiSub.h"
#include "stage_fixture.h"
#include "state/world.h"

namespace process_test {

namespace {

using sttest::StageData;

class StageProcess : public StageData {
protected:
    // The sub-routine indices the stage process asked for in the next pass.
    std::vector<int> subsOfPass() {
        pass();
        std::vector<int> out;
        for (const auto& w : madeLastPass(PROC_HAIKEI_SUB)) out.push_back(int(w[0]));
        return out;
    }
};

TEST_F(StageProcess, StageZeroLoadsNothingAndShowsOnlyItsClearColour) {
    const int scenes = NgrSceneCount();
    startStage(0);
    EXPECT_EQ(NgrSceneCount(), scenes);
    EXPECT_EQ(subsOfPass(), std::vector<int>{0});
    for (int i = 0; i < 5; ++i) pass();
    for (int i = 0; i < EM_ITEM_MAX; ++i) EXPECT_EQ(EMCheck(&bgData, i), 0u);
    EXPECT_EQ(TSCountActiveProcess(PROC_HAIKEI_SUB), 0) << "sub-routine 0 ends at once";
    EXPECT_EQ(TSCountActiveProcess(PROC_HAIKEI_MAIN), 1) << "the stage process itself never ends";
}

TEST_F(StageProcess, EveryStageLoadsItsSceneAndItsTextureAnimation) {
    for (int stage = 1; stage < STAGE_NUM; ++stage) {
        SCOPED_TRACE(stage);
        TearDown();
        SetUp();
        const int sets = textureUseNumber;
        startStage(stage);
        EXPECT_GE(bgData.sceneId, 0);
        EXPECT_EQ(bgData.owner, -1);
        EXPECT_EQ(textureUseNumber, sets + (stageTexAnimTable[stage] ? 1 : 0));
        for (int i = 0; i < 3; ++i) pass();
        int shown = 0;
        for (int i = 0; i < EM_ITEM_MAX; ++i) shown += EMCheck(&bgData, i) != 0 ? 1 : 0;
        EXPECT_GT(shown, 3) << "the stage's first group (stages 1, 10: the launch gate) stands";
    }
}

TEST_F(StageProcess, WhiteLightLeavesTheColourModeOffAndEveryOtherColourTurnsItOn) {
    startStage(5);  // white light, blue sky
    pass();
    EXPECT_EQ(_light_color_mode, 0);
    EXPECT_EQ(soft->clearColor565(), uint16_t(((0 >> 3) << 11) | ((74 >> 2) << 5) | (206 >> 3)));
    EXPECT_EQ(_ambient, 111.0f);
    EXPECT_EQ(_ldif, 1.0f);
    TearDown();
    SetUp();
    startStage(2);  // amber light, red sky
    pass();
    EXPECT_EQ(_light_color_mode, 1);
    EXPECT_EQ(_light_color[1], 159);
    EXPECT_GT(_ldv[1], 0.0f) << "from above";
}

TEST_F(StageProcess, OnlyStageFourTurnsFogOn) {
    for (int stage = 0; stage < STAGE_NUM; ++stage) {
        SCOPED_TRACE(stage);
        TearDown();
        SetUp();
        startStage(stage);
        pass();
        EXPECT_EQ(bgFogTable != nullptr, stage == 4);
        haikeiEffectReset();
        EXPECT_EQ(bgFogTable, nullptr);
    }
}

TEST_F(StageProcess, StageOneSendsItsGatesAndArrivesEarlyAfterAWonRound) {
    startStage(1);
    EXPECT_EQ(subsOfPass(), (std::vector<int>{17, 14}));
    std::vector<std::pair<int, int>> sent;  // frame, index
    for (int frame = 1; frame < 2300; ++frame) {
        if (frame == 700) pl2data.roundsWon = 1;  // two gates sent: the schedule jumps
        for (int i : subsOfPass()) sent.emplace_back(frame, i);
    }
    const std::vector<std::pair<int, int>> want = {{540, 15}, {1080, 13}, {1620, 1}};
    EXPECT_EQ(sent, want);
}

TEST_F(StageProcess, ALateWinChangesNothingAndStageTenNeverArrives) {
    startStage(1);
    pass();
    std::vector<int> stage1;
    for (int frame = 1; frame < 540 * 9 + 2; ++frame) {
        if (frame == 540 * 7 + 10) pl1data.roundsWon = 1;  // after the seventh group
        for (int i : subsOfPass()) stage1.push_back(i);
    }
    EXPECT_EQ(stage1, (std::vector<int>{15, 16, 14, 15, 16, 18, 13, 1}));
    TearDown();
    SetUp();
    startStage(10);
    EXPECT_EQ(subsOfPass(), (std::vector<int>{17, 14}));
    pl1data.roundsWon = 1;
    std::vector<int> stage10;
    for (int frame = 1; frame < 540 * 8 + 2; ++frame)
        for (int i : subsOfPass()) stage10.push_back(i);
    EXPECT_EQ(stage10, (std::vector<int>{15, 16, 14, 15, 16, 14, 15, 16}));
}

TEST_F(StageProcess, StageFourLaysNineCanyonSegmentsAndRunsItsTrack) {
    startStage(4);
    pass();
    const auto made = madeLastPass(PROC_HAIKEI_SUB);
    ASSERT_EQ(made.size(), 10u);
    EXPECT_EQ(made[0][0], 4.0f);
    const float x[9] = {-23500.8f, -7833.6f, 0, 0, 0, -2611.2f, -7833.6f, -15667.2f, -20889.6f};
    for (int s = 0; s < 9; ++s) {
        EXPECT_EQ(made[size_t(s + 1)][0], float(20 + s));
        EXPECT_NEAR(made[size_t(s + 1)][1], x[s], 0.05f) << s;
        EXPECT_EQ(made[size_t(s + 1)][2], 0.0f);
        EXPECT_EQ(made[size_t(s + 1)][3], -48960.0f + 19584.0f * float(s)) << s;
    }
    EXPECT_EQ(stageMoveNumber, 9);
    // The track: the lateral position follows the curve (it starts straight),
    // the shake rises to 100 in the first 600 frames, shown on frames whose bit 1
    // is set.
    float lastX = stageMovePosition[0], shake = 0.0f;
    bool movedSideways = false;
    for (int f = 0; f < 1000; ++f) {
        pass();
        movedSideways = movedSideways || stageMovePosition[0] != lastX;
        EXPECT_FLOAT_EQ(stageMovePosition[0] + stageMoveDirection[0], lastX);
        lastX = stageMovePosition[0];
        shake = std::max(shake, stageMovePosition[1]);
    }
    EXPECT_TRUE(movedSideways);
    EXPECT_FLOAT_EQ(shake, 100.0f);
}

TEST_F(StageProcess, TimeStopFreezesTheScheduleTheTrackAndTheTextureAnimation) {
    startStage(4);
    for (int f = 0; f < 30 || stageMovePosition[1] == 0.0f; ++f) pass();
    const float shake = stageMovePosition[1];
    const TEX_ANIM_SYSTEM before = bgTaData;
    timeStop = 1;
    for (int f = 0; f < 50; ++f) {
        pass();
        EXPECT_EQ(stageMovePosition[1], shake);
    }
    for (int k = 0; k < TEX_ANIM_MAX_CHANNELS; ++k) {
        EXPECT_EQ(bgTaData.channel[k].cursor, before.channel[k].cursor);
        EXPECT_EQ(bgTaData.channel[k].framesLeft, before.channel[k].framesLeft);
    }
    // The held frames of slow motion hold it too; the others run, and it goes on
    // from where it stopped (the shake shows on two frames of four).
    timeStop = 0;
    timeSlow = 1;
    pass();
    EXPECT_EQ(stageMovePosition[1], shake);
    bool changed = false;
    for (int f = 0; f < 4; ++f) {
        timeSlow = uint8_t(2 + 2 * f);
        pass();
        changed = changed || stageMovePosition[1] != shake;
    }
    timeSlow = 0;
    EXPECT_TRUE(changed);
    // The gate schedule: a time stop of 100 frames moves the second gate 100 later.
    TearDown();
    SetUp();
    startStage(1);
    pass();
    int second = -1;
    for (int frame = 1; frame < 800 && second < 0; ++frame) {
        timeStop = (frame >= 100 && frame < 200) ? 1 : 0;
        if (!subsOfPass().empty()) second = frame;
    }
    timeStop = 0;
    EXPECT_EQ(second, 640);
}

TEST_F(StageProcess, StageThirteenStartsItsThreeCloudsAndPaintsTheShipForTheNight) {
    startStage(13);
    // The first frame records the two overwrites.
    TSServeProcess();
    int overwrites = 0;
    for (const uint32_t* p = buffer_base; p && p < buffer_stack; p += p[1]) {
        if (p[1] < 2) break;
        overwrites += p[0] == NGR_OP_OVERWRITEMULTITEXTURE ? 1 : 0;
    }
    TSSortProcess();
    NgrD3DDrawBufferedPrimitive();
    const auto made = madeLastPass(PROC_HAIKEI_SUB);
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[0][0], 19.0f);
    const float cloud[3][2] = {{48, -25600}, {49, 0}, {47, 25600}};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(made[size_t(c + 1)][0], cloud[c][0]);
        EXPECT_EQ(made[size_t(c + 1)][1], cloud[c][1]);
    }
    // Five texture-animation channels start and two textures are overwritten.
    EXPECT_GE(overwrites, 7);
}

TEST_F(StageProcess, ZhalAgainstIkarumiStartsTwoBackdropSwapsModeZeroFirst) {
    startStage(6, FT_IKARUMI, FT_ZHAL);
    pass();
    auto made = madeLastPass(PROC_PERFECT_WORLD);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(reinterpret_cast<const int32_t*>(made[0].data())[0], 0);
    EXPECT_EQ(reinterpret_cast<const int32_t*>(made[1].data())[0], 1);
    TearDown();
    SetUp();
    startStage(6, FT_ZHAL, FT_RAVO);
    pass();
    made = madeLastPass(PROC_PERFECT_WORLD);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(reinterpret_cast<const int32_t*>(made[0].data())[0], 0);
    TearDown();
    SetUp();
    startStage(6, FT_RAVO, FT_FENRO);
    pass();
    EXPECT_TRUE(madeLastPass(PROC_PERFECT_WORLD).empty());
    EXPECT_EQ(bgDispSw, 0);
    EXPECT_EQ(texAnimSw, 1);
}

TEST_F(StageProcess, ABackgroundStillHeldIsNotLoadedAgain) {
    startStage(2);
    for (int i = 0; i < 3; ++i) pass();  // the forge's group is taken by its sub-process
    const int scene = bgData.sceneId, scenes = NgrSceneCount();
    EXPECT_GT(EMLiveItems(&bgData), 0);
    initSceneHaikei(stageData, 5, &bgData);
    EXPECT_EQ(bgData.sceneId, scene);
    EXPECT_EQ(NgrSceneCount(), scenes);
    // With the match's processes gone the next stage loads.
    TSDealJob(TS_ALL_GAME, TS_JOB_KILL);
    TSSortProcess();
    initSceneHaikei(stageData, 5, &bgData);
    EXPECT_NE(bgData.sceneId, scene);
    // A stage outside the table loads nothing and leaves every item free.
    initSceneHaikei(stageData, 99, &bgData);
    for (const EM_ITEM& it : bgData.item) EXPECT_EQ(it.flags, 0u);
}

TEST_F(StageProcess, TheRollTurnsToItsTarget32AFrame) {
    reverseRoll = 0;
    reverseFlag = 1;
    EXPECT_EQ(rollControl(), 2048);
    EXPECT_EQ(reverseRoll, 4096 - 32) << "half a turn away: the negative way";
    int frames = 1;
    while (reverseRoll != 2048 && frames < 200) {
        rollControl();
        ++frames;
    }
    EXPECT_EQ(frames, 64);
    EXPECT_EQ(rollControl(), 0);
    EXPECT_EQ(reverseRoll, 2048);
    reverseFlag = 0;
    reverseRoll = 100;
    EXPECT_EQ(rollControl(), 4096 - 100);
    EXPECT_EQ(reverseRoll, 68);
}

// The stage process hands the library each stage's light as the table has it.
TEST_F(StageProcess, EveryStageLightsWithItsTablesDirectionAsItStands) {
    for (int stage : {1, 4, 5, 13}) {
        SCOPED_TRACE(stage);
        TearDown();
        SetUp();
        startStage(stage);
        pass();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(_ldv[k], stageData[stage].lightDirection[k]);
    }
}

}  // namespace

}  // namespace process_test
