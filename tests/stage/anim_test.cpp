// The stage animations: the gates' flight and doors, the arrival of stages 1
// and 3, the swing and smoke of stage 2, the sun's flare, the canyon's chain of
// segments, the traffic's lanes and search lights, the ship's splashes and the
// clouds' chain, time stop; the rain of stage 13; and every animated stage
// moving on screen.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrPrjGroup.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Effstage.h"
#include "effect/Emctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "stage/haikeiCanyon.h"
#include "stage/haikeiData.h"
#include "stage/haikeiFlight.h"
#include "stage/haikeiRain.h"
#include "stage/haikeiSub.h"
#include "stage_fixture.h"
#include "state/world.h"

namespace anim_test {

namespace {

using sttest::StageData;

class StageAnim : public StageData {
protected:
    // The stage loaded as the match flow loads it, with one background
    // sub-process of its own (no stage process); it runs from the next pass.
    void startSub(int stage, int index, float w1 = 0, float w2 = 0, float w3 = 0) {
        stageNumber = stage;
        haikeiEffectReset();
        initDrawList();
        readEffectTexture();
        initSceneHaikei(stageData, stage, &bgData);
        ASSERT_TRUE(haikeiSubCreate(float(index), w1, w2, w3));
        TSSortProcess();
    }
    // The live background item showing `part`, or null.
    static EM_ITEM* itemOf(int part) {
        for (EM_ITEM& it : bgData.item)
            if (it.flags && it.part != 0 && emPartNumber(&it) == part) return &it;
        return nullptr;
    }
    static EM_ITEM* rootOf(EM_ITEM* it) {
        while (it && it->parent) it = it->parent;
        return it;
    }
    static bool shown(const EM_ITEM* it) { return (it->flags & (EM_BG_SHELL | EM_BG_OPAQUE | EM_BG_TRANSLUCENT)) != 0; }
    // Pool sprites with this callback.
    static int spritesWith(void (*func)(EFF_WORK*)) {
        int n = 0;
        for (const EFF_WORK& e : effWork)
            n += (e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING) && e.func == func ? 1 : 0;
        return n;
    }
    // Search-light beams listed in the translucent list.
    static int beams() {
        int n = 0;
        for (int i = 0; i < drawListCount(1); ++i)
            n += (drawListNode(1, i)->kind & DRAW_KIND_POLY_GT3) ? 1 : 0;
        return n;
    }
};

TEST_F(StageAnim, AGateStartsPastTheArenaOpensOnItsTwentyFourthFrameAndFliesAway) {
    startSub(1, 17);
    pass();
    EM_ITEM* body = itemOf(BG2_GATE_E);
    ASSERT_NE(body, nullptr);
    EM_ITEM* root = rootOf(body);
    EM_ITEM* right = itemOf(BG2_DOOR_E_R)->parent;
    EM_ITEM* left = itemOf(BG2_DOOR_E_L)->parent;
    EXPECT_FLOAT_EQ(root->trans[2], -1280.0f - 32.0f);
    EXPECT_EQ(right->trans[2], 539.0f);
    int frames = 1;
    while (right->trans[0] == 0.0f && frames < 100) {
        pass();
        ++frames;
    }
    EXPECT_EQ(frames, 24);
    EXPECT_FLOAT_EQ(right->trans[0], 0.01f);
    EXPECT_FLOAT_EQ(left->trans[0], -0.01f);
    // Open wide (192), held for 150 frames, closed again.
    float widest = 0.0f;
    int heldAt192 = 0;
    for (int f = 0; f < 600; ++f) {
        pass();
        widest = std::max(widest, right->trans[0]);
        heldAt192 += right->trans[0] == 192.0f ? 1 : 0;
    }
    EXPECT_EQ(widest, 192.0f);
    EXPECT_GE(heldAt192, 150);
    EXPECT_LE(heldAt192, 152);
    EXPECT_EQ(right->trans[0], 0.0f);
    // Released once past -33600: (33600 - 1280) / 32 frames in all.
    while (itemOf(BG2_GATE_E) && frames < 1100) {
        pass();
        ++frames;
    }
    EXPECT_EQ(itemOf(BG2_GATE_E), nullptr);
    EXPECT_NEAR(frames + 600, 1010, 2);
    EXPECT_EQ(TSCountActiveProcess(PROC_HAIKEI_SUB), 0);
}

TEST_F(StageAnim, TheCitadelArrivesOnStageOneAndIsAlreadyThereOnStageThree) {
    startSub(3, 1);
    pass();
    EM_ITEM* bridge = itemOf(BG2_BRIDGE);
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(shown(bridge)) << "stage 3 shows the bridge at once";
    EM_ITEM* root = rootOf(bridge);
    EXPECT_FLOAT_EQ(root->trans[2], 7983.9985f);
    EM_ITEM* ring = itemOf(BG2_RING)->parent;
    for (int f = 0; f < 30; ++f) pass();
    EXPECT_GT(ring->rot[1], 359.0f) << "the ring turns from the start";

    TearDown();
    SetUp();
    startSub(1, 1);
    pass();
    bridge = itemOf(BG2_BRIDGE);
    root = rootOf(bridge);
    ring = itemOf(BG2_RING)->parent;
    EXPECT_FALSE(shown(bridge));
    EXPECT_FLOAT_EQ(root->trans[2], 38400.0f - 32.0f);
    // Three red lights pulse between 24 and 255.
    std::set<int> levels;
    int frame = 0;
    float previous = root->trans[2];
    bool crossed = false;
    while (frame < 1200) {
        pass();
        ++frame;
        partsColorAccess(bgData.sceneId | BG2_LIGHT2, 9, 7, 0, 0, 0);
        const uint8_t* c = freeParts->color[freeParts->color_index[9]];
        levels.insert(c[0]);
        EXPECT_EQ(c[1], 0);
        const float z = root->trans[2];
        if (!crossed && z < 8000.0f) {
            crossed = true;
            EXPECT_GE(previous, 8000.0f);
            EXPECT_TRUE(shown(bridge)) << "shown on the frame it passes 8000";
        } else if (!crossed) {
            EXPECT_FALSE(shown(bridge));
        }
        previous = z;
    }
    EXPECT_TRUE(crossed);
    EXPECT_NEAR(root->trans[2], 7984.0f, 20.0f) << "braked to a stop";
    EXPECT_LT(ring->rot[1], 360.0f);
    EXPECT_GT(ring->rot[1], 0.0f);
    EXPECT_NE(ring->rot[1], 0.0f) << "and turning";
    EXPECT_GE(*levels.begin(), 24);
    EXPECT_GT(levels.size(), 50u);
}

TEST_F(StageAnim, TheCrucibleSwingsTheSmokeRisesAndTimeStopHoldsThem) {
    startSub(2, 2);
    pass();
    EM_ITEM* pivot = itemOf(BG3_CRUCIBLE)->parent;
    EXPECT_FLOAT_EQ(pivot->trans[0], -103.5f);
    EXPECT_EQ(spritesWith(haikeiEffectFunc2), 2) << "both sources puff at once";
    float most = 0.0f;
    for (int f = 0; f < 400; ++f) {
        pass();
        const float r = pivot->rot[0];
        most = std::max(most, r > 180.0f ? 360.0f - r : r);
    }
    EXPECT_NEAR(most, 12.25f, 1.0f);
    // Stopped and held frames: nothing moves, no puff is made.
    const float r = pivot->rot[0];
    const int puffs = spritesWith(haikeiEffectFunc2);
    for (int f = 0; f < 20; ++f) {
        timeStop = f < 10 ? 1 : 0;
        timeSlow = f < 10 ? 0 : 1;
        pass();
        EXPECT_EQ(pivot->rot[0], r);
    }
    EXPECT_EQ(spritesWith(haikeiEffectFunc2), puffs);
    timeSlow = 0;
    pass();
    EXPECT_NE(pivot->rot[0], r);
}

TEST_F(StageAnim, TheFlareFadesAwayFromTheCentreAndIsGoneWhenTheSunDoesNotProject) {
    NgrPerspective(63.0f, 4.0f / 3.0f, 10.0f);
    const float eye[3] = {0, 0, 0}, up[3] = {0, 1, 0};
    float toSun[3] = {flareSunPoint[0], flareSunPoint[1], flareSunPoint[2]};
    const float len = std::sqrt(toSun[0] * toSun[0] + toSun[1] * toSun[1] + toSun[2] * toSun[2]);
    for (float& c : toSun) c /= len;
    NgrLookAt(eye, toSun, up);
    EXPECT_NEAR(flareStrength(flareSunPoint), 1.0f, 1e-3f);
    // Looking away: the sun is behind the eye.
    const float away[3] = {-toSun[0], -toSun[1], -toSun[2]};
    NgrLookAt(eye, away, up);
    EXPECT_EQ(flareStrength(flareSunPoint), 0.0f);
    // Turned aside until the sun projects 1.5 or more from the centre.
    bool sawZero = false, sawPart = false;
    for (int a = 0; a <= 80; a += 5) {
        const float t = float(a) * 0.01745328f;
        const float dir[3] = {toSun[0] * std::cos(t) + toSun[2] * std::sin(t), toSun[1],
                              toSun[2] * std::cos(t) - toSun[0] * std::sin(t)};
        NgrLookAt(eye, dir, up);
        float out[3];
        const float k = flareStrength(flareSunPoint);
        EXPECT_GE(k, 0.0f);
        EXPECT_LE(k, 1.0f);
        if (NgrProjectToScreen(flareSunPoint, out) && std::hypot(out[0], out[1]) >= 1.5f) {
            EXPECT_EQ(k, 0.0f) << a;
            sawZero = true;
        }
        sawPart = sawPart || (k > 0.0f && k < 0.9f);
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawPart);
}

TEST_F(StageAnim, TheFlareSpritesLeaveTheListsWithTheirProcess) {
    startSub(5, 5);
    pass();
    pass();
    std::vector<EFF_WORK*> owned;
    for (EFF_WORK* p : autoEffP)
        if (p) owned.push_back(p);
    ASSERT_EQ(owned.size(), size_t(FLARE_NUM));
    for (EFF_WORK* p : owned) EXPECT_EQ(p->func, haikeiEffectFunc);
    // The flare shimmers through its ring's pictures, over and over.
    std::set<int> pictures;
    drawFlag = 1;
    for (int i = 0; i < 60; ++i) {
        pass();
        drawFrame();  // the drawing pass plays the sprites' animations
        pictures.insert(owned[0]->anim[0][owned[0]->frame]);
    }
    drawFlag = 0;
    EXPECT_GE(pictures.size(), 5u);
    for (EFF_WORK* p : owned) EXPECT_TRUE(isDrawListed(&p->head));
    EM_ITEM* rings = itemOf(BG6_ISLET1)->parent;
    const float turned = rings->rot[1];
    pass();
    EXPECT_NEAR(std::fmod(turned - rings->rot[1] + 360.0f, 360.0f), 0.1f, 1e-3f);
    TSDealJob(PROC_HAIKEI_SUB, TS_JOB_KILL);
    TSSortProcess();
    for (EFF_WORK* p : owned) EXPECT_FALSE(isDrawListed(&p->head));
    for (EFF_WORK* p : autoEffP) EXPECT_EQ(p, nullptr);
}

TEST_F(StageAnim, TheCanyonChainsItsSegmentsWithNumbersRunningNineToTwentyThree) {
    startStage(4);
    pass();
    EXPECT_EQ(stageMoveNumber, 9);
    std::vector<int> made;
    bool wrapped = false;
    for (int f = 0; f < 1400 && made.size() < 3; ++f) {
        pass();
        for (const auto& w : madeLastPass(PROC_HAIKEI_SUB)) {
            made.push_back(int(w[0]));
            EXPECT_NEAR(w[3], 68544.0f - 64.0f + 19584.0f, 64.0f) << "laid behind the one that crosses z 68544";
        }
        if (made.size() == 1 && !wrapped) {
            stageMoveNumber = 23;
            wrapped = true;
        }
    }
    EXPECT_EQ(made, (std::vector<int>{29, 43, 29}));
    EXPECT_EQ(stageMoveNumber, 10);
    // Ground fires burn and throw sparks; segments far behind are released.
    EXPECT_GT(spritesWith(stage4fire) + spritesWith(stage4fire2), 0);
    EXPECT_LE(EMLiveItems(&bgData), EM_ITEM_MAX);
}

TEST_F(StageAnim, CarsNeverTakeTheSameLaneTwiceInARow) {
    startSub(12, 12);
    std::vector<int> lanes;
    std::vector<int> at;
    for (int f = 0; f < 3000; ++f) {
        pass();
        for (const auto& w : madeLastPass(PROC_HAIKEI_SUB)) {
            EXPECT_EQ(w[0], 44.0f);
            lanes.push_back(int(w[1]));
            at.push_back(f);
        }
    }
    ASSERT_GE(lanes.size(), 10u);
    EXPECT_EQ(at[0], 30) << "the first car on the 31st frame";
    for (size_t i = 0; i < lanes.size(); ++i) {
        EXPECT_GE(lanes[i], 0);
        EXPECT_LT(lanes[i], 8);
        if (i == 0) continue;
        EXPECT_NE(lanes[i], lanes[i - 1]);
        const int gap = at[i] - at[i - 1];
        EXPECT_TRUE(gap == 121 || gap == 181 || gap == 241 || gap == 301) << gap;
    }
}

TEST_F(StageAnim, ACarDrivesItsCourseWithTwoBeamsThatHideWithTheBackgroundAndInDarkness) {
    startSub(12, 44, 2.0f);
    pass();
    EM_ITEM* car = itemOf(BG13_CAR_C);
    ASSERT_NE(car, nullptr);
    EM_ITEM* root = rootOf(car);
    EXPECT_EQ(root->trans[1], -4800.0f);
    EXPECT_EQ(beams(), 2);
    float before[3] = {root->trans[0], root->trans[1], root->trans[2]};
    pass();
    EXPECT_EQ(beams(), 4);
    // It faces the way it drives: its lamps ahead of it along the course.
    const float dx = root->trans[0] - before[0], dz = root->trans[2] - before[2];
    EXPECT_GT(std::hypot(dx, dz), 90.0f);
    bgDispSw = 1;
    pass();
    EXPECT_EQ(beams(), 4);
    bgDispSw = 0;
    darknessFlag = 1;
    pass();
    EXPECT_EQ(beams(), 4);
    darknessFlag = 0;
    pass();
    EXPECT_EQ(beams(), 6);
    // Time stop: the car stands, its beams still shine.
    timeStop = 1;
    const float z = root->trans[2];
    pass();
    EXPECT_EQ(root->trans[2], z);
    EXPECT_EQ(beams(), 8);
    timeStop = 0;
    // 278 to 386 frames from start to end of its course.
    int frames = 6;
    while (itemOf(BG13_CAR_C) && frames < 500) {
        pass();
        ++frames;
    }
    EXPECT_GE(frames, 278);
    EXPECT_LE(frames, 392);
    EXPECT_EQ(TSCountActiveProcess(PROC_HAIKEI_SUB), 0);
}

TEST_F(StageAnim, TheShipSplashesAtOnceTwitchesAndTheCloudsChain) {
    startStage(13);
    pass();  // the stage process starts the ship and three clouds
    pass();  // their first frame
    EXPECT_EQ(spritesWith(stageDsplash), 2) << "both sources splash at once";
    // Cloud 2 (index 47) starts at x 25600 and chains cloud 0 at once.
    std::vector<std::vector<float>> chained = madeLastPass(PROC_HAIKEI_SUB);
    ASSERT_EQ(chained.size(), 1u);
    EXPECT_EQ(chained[0][0], 45.0f);
    EXPECT_FLOAT_EQ(chained[0][1], 25600.0f - 128.0f + 43840.0f);
    // The twitching parts stay within 0..29 degrees and settle by 5 a frame.
    EM_ITEM* crane = itemOf(BG14_CRANE1)->parent;
    EXPECT_NEAR(crane->trans[0], -70.9715f, 1e-3f);
    for (int f = 0; f < 60; ++f) {
        pass();
        EXPECT_GE(crane->rot[1], 0.0f);
        EXPECT_LT(crane->rot[1], 30.0f);
    }
    // A cloud's low part is hidden in the fight views 2 and 3.
    EM_ITEM* low = itemOf(BG14_CLOUD_A_LOW);
    ASSERT_NE(low, nullptr);
    viewNumber = CAM_VIEW_FIGHT2;
    pass();
    EXPECT_FALSE(shown(low));
    viewNumber = CAM_VIEW_CLOSEUP;
    pass();
    EXPECT_TRUE(shown(low));
}

TEST_F(StageAnim, AGroundFireThrowsSparksForNineRunsAndSparksAndSplashesFallAndDie) {
    stageNumber = 4;
    initDrawList();
    readEffectTexture();
    EFF_WORK* fire = effectSet(nullptr, &stage5EffectInfo[0], 3, 0x880);
    ASSERT_NE(fire, nullptr);
    fire->pos[0] = 100.0f;
    fire->pos[1] = ST4_FLOOR_Y;
    fire->pos[2] = 20000.0f;
    fire->work[0] = 0;
    stageMoveDirection[0] = 5.0f;
    std::vector<int> made;
    for (int run = 1; run <= 12; ++run) {
        const int before = spritesWith(stage4fire2);
        stage4fire(fire);
        made.push_back(spritesWith(stage4fire2) - before);
    }
    EXPECT_EQ(made, (std::vector<int>{2, 2, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(fire->pos[0], 100.0f + 12 * 5.0f);
    EXPECT_FLOAT_EQ(fire->pos[2], 20000.0f - 12 * 64.0f);
    // Far behind or far ahead the fire throws nothing.
    EFF_WORK* far = effectSet(nullptr, &stage5EffectInfo[0], 3, 0x880);
    ASSERT_NE(far, nullptr);
    far->pos[2] = 60000.0f;
    far->work[0] = 0;
    const int sparks = spritesWith(stage4fire2);
    stage4fire(far);
    EXPECT_EQ(spritesWith(stage4fire2), sparks);
    // A spark rises, falls and dies below the canyon's floor.
    EFF_WORK* spark = nullptr;
    for (EFF_WORK& e : effWork)
        if ((e.flags & EFF_IN_USE) && e.func == stage4fire2) spark = &e;
    ASSERT_NE(spark, nullptr);
    EXPECT_NE(spark->flags & EFF_HIDDEN, 0u);
    stage4fire2(spark);
    EXPECT_EQ(spark->flags & EFF_HIDDEN, 0u) << "shown while the background is";
    int runs = 1;
    while (isDrawListed(&spark->head) && runs < 200) {
        stage4fire2(spark);
        ++runs;
    }
    EXPECT_GT(runs, 60);
    EXPECT_LT(runs, 200);
    // A splash lives 256 / 2 runs and fades as it goes.
    EFF_WORK* splash = effectSet(nullptr, &commonEffectInfo[16], 2, 0x880);
    ASSERT_NE(splash, nullptr);
    effSetWorkF(splash, 2, 150.0f);
    effSetWorkF(splash, 4, 256.0f);
    for (int run = 1; run <= 128; ++run) stageDsplash(splash);
    EXPECT_TRUE(isDrawListed(&splash->head));
    EXPECT_EQ(splash->alpha, 0);
    stageDsplash(splash);
    EXPECT_FALSE(isDrawListed(&splash->head));
}

// ---- rain ----------------------------------------------------------------------------------

TEST_F(StageAnim, RainFadesOverTenFramesEachWayAndADropIsDrawnOncePastTheEdge) {
    initRain();
    EXPECT_EQ(rainAlpha, 79);
    bgDispSw = 1;
    for (int f = 1; f <= 10; ++f) {
        drawRain();
        EXPECT_EQ(rainAlpha, std::max(0, 79 - 8 * f)) << f;
    }
    bgDispSw = 0;
    for (int f = 1; f <= 10; ++f) {
        drawRain();
        EXPECT_EQ(rainAlpha, std::min(79, 8 * f)) << f;
    }
    EXPECT_EQ(White2[3], 79);
    // A drop crosses x 434: drawn on that frame, then freed.
    auto drawnBytes = [] {
        const uint32_t* before = buffer_stack;
        drawRain();
        return buffer_stack - before;
    };
    const long empty = drawnBytes();
    ASSERT_EQ(setRain(420.0f, 100.0f, 10.0f, -1.0f), 0);
    EXPECT_GT(drawnBytes(), empty);
    EXPECT_EQ(rainWork[0].use, 1);
    EXPECT_GT(drawnBytes(), empty) << "drawn at x 440";
    EXPECT_EQ(rainWork[0].use, 0) << "then freed";
    EXPECT_EQ(drawnBytes(), empty);
    // Time stop: drops stand still (and are drawn).
    ASSERT_EQ(setRain(100.0f, 100.0f, 40.0f, -30.0f), 0);
    timeStop = 1;
    EXPECT_GT(drawnBytes(), empty);
    EXPECT_EQ(rainWork[0].x, 100.0f);
    timeStop = 0;
    drawRain();
    EXPECT_EQ(rainWork[0].x, 140.0f);
    EXPECT_EQ(rainWork[0].y, 70.0f);
}

TEST_F(StageAnim, AFullRainStoreRefusesADropAndOnlyStageThirteenFeedsIt) {
    initRain();
    for (int i = 0; i < RAIN_MAX; ++i) ASSERT_EQ(setRain(float(i), 1.0f, 2.0f, 3.0f), 0);
    EXPECT_EQ(setRain(500.0f, 500.0f, 0.0f, 0.0f), -1);
    for (int i = 0; i < RAIN_MAX; ++i) EXPECT_EQ(rainWork[i].x, float(i));
    rainWork[7].use = 0;
    EXPECT_EQ(setRain(500.0f, 500.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(rainWork[7].x, 500.0f) << "the lowest free place";

    startStage(12);
    for (int f = 0; f < 20; ++f) pass();
    for (const RAIN_WORK& r : rainWork) EXPECT_EQ(r.use, 0) << "the store is emptied and not fed";
    TearDown();
    SetUp();
    startStage(13);
    int fed = 0;
    for (int f = 0; f < 6; ++f) {
        pass();
        fed = 0;
        for (const RAIN_WORK& r : rainWork) fed += r.use;
    }
    EXPECT_EQ(fed, 6) << "one drop a frame";
    // Even frames enter at the left edge, odd ones at the top, speeds 36..51
    // right and 24..39 down.
    EXPECT_EQ(rainWork[0].x, 0.0f);
    EXPECT_EQ(rainWork[1].y, 240.0f);
    for (int i = 0; i < 6; ++i) {
        EXPECT_GE(rainWork[i].speedX, 36.0f);
        EXPECT_LE(rainWork[i].speedX, 51.0f);
        EXPECT_LE(rainWork[i].speedY, -24.0f);
        EXPECT_GE(rainWork[i].speedY, -39.0f);
    }
}

// ---- on screen ----------------------------------------------------------------------------

TEST_F(StageAnim, EveryAnimatedStageMovesOnScreen) {
    // Stage 7 has no moving part and no texture animation.
    bool first = true;
    for (int stage : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}) {
        SCOPED_TRACE(stage);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        startMatch(stage, FT_RAVO, FT_FENRO);
        untilFight();
        // The camera held and the fighters out of the picture: only the stage moves.
        TSDealJob(PROC_CAMERA_MAIN, TS_JOB_LOCK);
        pl1data.status |= PL_ST_STOP_UNTARGET;
        pl2data.status |= PL_ST_STOP_UNTARGET;
        frame();
        const std::vector<uint16_t> still = picture();
        int most = 0;
        // Only the frames looked at are drawn; the others run their processes.
        for (int f = 1; f <= 90; ++f) {
            const bool look = f % 15 == 0;
            plat::setDrawing(look);
            frame();
            plat::setDrawing(true);
            if (look) most = std::max(most, sttest::differing(still, picture()));
        }
        char name[40];
        std::snprintf(name, sizeof name, "stage_moving_%02d.bmp", stage);
        snapshot(name);
        EXPECT_GT(most, W * H / 1000);
    }
}

}  // namespace

}  // namespace anim_test
