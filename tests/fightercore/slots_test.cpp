// Special-move slots, the special-move table, the shot processes and the normal
// shot (flight, homing, hits, the quick-dash knock-away, the arena's edge), and the
// draw-list entries of records a process holds on its own stack.
#include <cmath>
#include <cstring>
#include <vector>

#include "core_fixture.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "fighters/fighters.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "VXLlib/Ngr.h"
#include "runtime/krand.h"
#include "runtime/tsTypes.h"
#include "support/recording_device.h"

namespace slots_test {
using namespace fcore;
namespace {

// A test process's type id (an entry given explicitly).
constexpr int kTestType = 56;

// The argument of a process's creation event; other events dropped.
template <class T>
T* argument() {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    return reinterpret_cast<T*>(ev.param);
}

// Registers a fighter's body target every frame (as the fighter's step does), and
// its quick-dash attack while its action is QDASH.
void bodyTask(void*) {
    PL_DATA* pl = argument<PL_DATA>();
    for (;;) {
        pl->targetId = int16_t(setTarget(pl, pl->targetType, pl->ownerTag, pl->posX, pl->posY, pl->bodyRadius));
        pl->attackId = -1;
        if (pl->action == ACT_QDASH)
            pl->attackId = int16_t(setAttack(pl, pl->side ? 4 : 8, pl->rotY, pl->posX, pl->posY, pl->bodyRadius));
        TSNextProcess(1);
    }
}

class Slots : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ksSrand(1);
        for (FA_DATA* slots : {fa1data, fa2data})
            for (int i = 0; i < FA_SLOT_NUM; ++i) slots[i].status = 0;
    }
    void TearDown() override {
        for (FA_DATA* slots : {fa1data, fa2data})
            for (int i = 0; i < FA_SLOT_NUM; ++i) slots[i].status = 0;
        CoreTest::TearDown();
    }
    // One frame of the game's order: the processes, the end of the frame, and the
    // hit-check buffers emptied as the drawing process does.
    static void step() {
        TSServeProcess();
        hitBuffClear();
        TSSortProcess();
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    // A normal shot of the fighter's side as its shot action starts it (owner in
    // SHOOT_W); its first run is on the next frame.
    static FA_DATA* shot(PL_DATA* pl, int fighter) {
        pl->fighter = uint16_t(fighter);
        pl->action = ACT_SHOOT_W;
        pl->power = 100;
        FA_DATA* fa = searchFA(pl->slots);
        EXPECT_NE(fa, nullptr);
        if (!fa) return nullptr;
        const int side = pl->side & 1;
        fa->status = 1;
        fa->cue = 0;
        fa->move = MV_NORMAL_SHOT;
        fa->atkKind = DAM_SHOT;
        fa->power = pl->power;
        fa->targetType = side ? 8 : 4;
        fa->attackMask = side ? 0x41005 : 0x8200a;
        fa->ownerTag = uint16_t(PROC_P1_SHOT + side);
        EXPECT_NE(TSCreateProcess(fa->ownerTag, 0, 0, fa), nullptr);
        TSSortProcess();  // created outside a pass: it first runs in the next one
        return fa;
    }
    static void withBodies() {
        ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
        for (PL_DATA* pl : {&pl1data, &pl2data})
            ASSERT_NE(TSCreateProcess2(kTestType, bodyTask, 4096, 33, pl), nullptr);
        TSSortProcess();
    }
};

// ---- slots -------------------------------------------------------------------------------

TEST_F(Slots, SearchTakesTheFirstFreeSlotAndPresetsIt) {
    fa1data[0].status = 1;
    fa1data[1].status = 1;
    fa1data[2].threat = 3;
    fa1data[2].radius = 50;
    fa1data[2].priv[3] = 9;
    fa1data[2].cls = 77;
    pl1data.status = PL_ST_SPECIAL_REFUSED;
    FA_DATA* fa = searchFA(fa1data);
    ASSERT_EQ(fa, &fa1data[2]);
    EXPECT_EQ(fa->cls, 4);  // 2 x its index
    EXPECT_EQ(fa->threat, 0);
    EXPECT_EQ(fa->radius, -1.0f);
    for (int32_t w : fa->priv) EXPECT_EQ(w, 0);
    EXPECT_EQ(fa->status, 0u) << "the caller marks it used";
    EXPECT_EQ(pl1data.status & PL_ST_SPECIAL_REFUSED, 0u);
    EXPECT_EQ(searchFA(fa1data), &fa1data[2]);
}

TEST_F(Slots, AllTwentyBusyRefusesAndMarksTheOwner) {
    for (FA_DATA& fa : fa2data) fa.status = 1;
    EXPECT_EQ(searchFA(fa2data), nullptr);
    EXPECT_EQ(pl2data.status & PL_ST_SPECIAL_REFUSED, PL_ST_SPECIAL_REFUSED);
    EXPECT_EQ(pl1data.status & PL_ST_SPECIAL_REFUSED, 0u);
    EXPECT_EQ(startFA(fa2data, MV_SPARK_RAIN, DAM_BLOW4, 100, 0x20, 0x51115), nullptr);
    fa2data[19].status = 0;
    EXPECT_EQ(searchFA(fa2data), &fa2data[19]);
    EXPECT_EQ(pl2data.status & PL_ST_SPECIAL_REFUSED, 0u);
}

TEST_F(Slots, StartFillsTheSlotAndFreesItWhenNoProcessCanBeCreated) {
    pl2data.action = ACT_SPECIAL1;
    FA_DATA* fa = startFA(fa2data, MV_SPARK_RAIN, DAM_BLOW4, 150, 0x20, 0x51115);
    ASSERT_EQ(fa, &fa2data[0]);
    EXPECT_EQ(fa->status, 1u);
    EXPECT_EQ(fa->move, MV_SPARK_RAIN);
    EXPECT_EQ(fa->atkKind, DAM_BLOW4);
    EXPECT_EQ(fa->power, 150);
    EXPECT_EQ(fa->targetType, 0x20u);
    EXPECT_EQ(fa->attackMask, 0x51115u);
    EXPECT_EQ(fa->ownerTag, PROC_P2_SHOT);
    EXPECT_EQ(fa->radius, -1.0f);
    EXPECT_EQ(TSCountActiveProcess(PROC_P2_SHOT), 1);

    // The kernel full: no process, the slot is free again, the owner not marked.
    std::vector<void*> fillers;
    while (void* w = TSCreateProcess2(kTestType, [](void*) {
               for (;;) TSNextProcess(1);
           }, 4096, 100, nullptr))
        fillers.push_back(w);
    ASSERT_FALSE(fillers.empty());
    EXPECT_EQ(startFA(fa2data, MV_SPARK_RAIN, DAM_BLOW4, 150, 0x20, 0x51115), nullptr);
    EXPECT_EQ(fa2data[1].status, 0u);
    EXPECT_EQ(pl2data.status & PL_ST_SPECIAL_REFUSED, 0u);
}

// A process creates a normal shot: the shot first runs on the next frame, and when
// its entry returns (here the owner left the shot action) the slot is free.
TEST_F(Slots, TheShotProcessFirstRunsTheNextFrameAndFreesTheSlot) {
    pl1data.action = ACT_SHOOT_W;
    ASSERT_NE(TSCreateProcess2(kTestType, [](void*) {
                  argument<void>();
                  startFA(fa1data, MV_NORMAL_SHOT, DAM_SHOT, 100, 4, 0x8200a);
                  for (;;) TSNextProcess(1);
              }, 4096, 32, nullptr),
              nullptr);
    TSSortProcess();
    step();  // the creator runs and starts the shot
    EXPECT_EQ(fa1data[0].status, 1u);
    EXPECT_EQ(fa1data[0].cls, 0) << "the shot has not run yet";
    step();
    EXPECT_EQ(fa1data[0].cls, FA_CLS_SHOT) << "its first run";
    EXPECT_EQ(fa1data[0].status, 1u);
    pl1data.action = ACT_NEUTRAL;
    step();
    EXPECT_EQ(fa1data[0].status, 0u);
    EXPECT_EQ(TSCountActiveProcess(PROC_P1_SHOT), 0);
}

TEST_F(Slots, AReferenceReadsNullOnceTheSlotIsFreedOrReused) {
    FA_DATA* fa = searchFA(fa1data);
    fa->status = 1;
    const FA_REF ref = fa;
    EXPECT_EQ(ref.get(), fa);
    EXPECT_EQ(ref->status, 1u);
    fa->status = 0;
    EXPECT_EQ(ref.get(), nullptr) << "freed";
    FA_DATA* again = searchFA(fa1data);
    ASSERT_EQ(again, fa);
    again->status = 1;
    EXPECT_EQ(ref.get(), nullptr) << "handed out again";
    const FA_REF none = nullptr;
    EXPECT_FALSE(none);
    // The work init frees every slot: references to them read null.
    const FA_REF live = again;
    player1WorkInit();
    EXPECT_EQ(live.get(), nullptr);
}

// Every row of the table, by entry name and owner (-1 every fighter), as the
// table of the game's design lists them.
TEST_F(Slots, TheSpecialMoveTableHasEveryRowInItsPlace) {
    struct Row {
        const char* entry;
        int owner;
    };
    static const Row kRows[FUNC_TBL_NUM] = {
        {"normalShot", -1}, {"airCrescent", 5}, {"triCrescent", 5},  // 0
        {"triCrescent2", 5}, {"sparkRain", 0}, {"mistralTrap", 5},  // 3
        {"atomicBurner", 12}, {"atomicBurner2", 12}, {"sylpheedDance", 5},  // 6
        {"sylpheedStorm", 5}, {"hyperNapalm", 12}, {"asteroidMother", 4},  // 9
        {"asteroidBelt", 4}, {"gravityMother", 4}, {"gravityInfinity", 4},  // 12
        {"flareBlast", 12}, {"flareBlast2", 12}, {"flameChaser", 12},  // 15
        {"elecTrigger", 2}, {"meteoHammer", 4}, {"magnetAnchor", 2},  // 18
        {"lightningSword", 2}, {"onibidama", 3}, {"airSlasher", 5},  // 21
        {"blazeShotMother", 12}, {"blazeShotChild", 12}, {"gravityBullet", 4},  // 24
        {"renenfu", 3}, {"gohoujin", 3}, {"executionMother", 2},  // 27
        {"executionChield", 2}, {"prismReflecter", 6}, {"reflecterDash", 6},  // 30
        {"seekerRay", 6}, {"kouraijyu", 3}, {"shiningArrow", 6},  // 33
        {"prismSealMother", 6}, {"prismSealChield", 6}, {"kongourin", 3},  // 36
        {"meteoButcherRock", 4}, {"fuda", 3}, {"ondreiThrowEffect", 6},  // 39
        {"wakeUpAttack", -1}, {"lirelThrowEffect", 5}, {"jubakusatsu", 3},  // 42
        {"ravoABA", 0}, {"solenABA", 1}, {"dorakABA", 2},  // 45
        {"tamuronABA", 3}, {"vorlashABA", 4}, {"lirelABA", 5},  // 48
        {"ondreiABA", 6}, {"zhalABA", 7}, {"brondABA", 8},  // 51
        {"ikarumiABA", 9}, {"nessaABA", 10}, {"fenroABA", 11},  // 54
        {"ylvaneABA", 12}, {"fuumetsu", 3}, {"lightningLancer", 2},  // 57
        {"ylvaneThrowEffect", 12}, {"thunderBreak", 2}, {"stanChoreder", 8},  // 60
        {"plasmaCannon", 8}, {"rabidlyCode", 10}, {"allRangeMissile", 8},  // 63
        {"allRangeMissile2", 8}, {"towMissile", 8}, {"hydroSpiral", 11},  // 66
        {"boostArmMother", 8}, {"boostArmChield", 8}, {"hydroBlade", 11},  // 69
        {"preludeKey", 10}, {"discode", 10}, {"sonicRhapsody", 10},  // 72
        {"tyrantNoise", 10}, {"saintRequiemParent", 10}, {"saintRequiemChild", 10},  // 75
        {"terrorSymphonyParent", 10}, {"terrorSymphonyChild", 10}, {"brutalHarpParent", 10},  // 78
        {"brutalHarpChild", 10}, {"aquaGimletMother", 11}, {"aquaGimletChild", 11},  // 81
        {"liquidTeethParent", 11}, {"liquidTeethChild", 11}, {"darksideSoul", 9},  // 84
        {"daggersShadowParent", 9}, {"daggersShadowChild", 9}, {"bubbleMine", 11},  // 87
        {"blackSun", 9}, {"mirrorsCoffinMother", 9}, {"mirrorsCoffinChild", 9},  // 90
        {"shadyCloud", 9}, {"aquaSplash", 11}, {"arcAngel", 6},  // 93
        {"vortexStream", 5}, {"darkWedge", 9}, {"nessaThrowEffect", 10},  // 96
        {"flameShoot", 0}, {"flameShoot2", 0}, {"imashime", 7},  // 99
        {"triangleHeat", 0}, {"burningTrail", 0}, {"dangerousFragrance", 7},  // 102
        {"blazeCore", 0}, {"novaFlare", 0}, {"novaFlareShot", 0},  // 105
        {"burstEnd", 0}, {"ikarumiThrowEffect", 9}, {"freezitSpine", 1},  // 108
        {"freezitLance", 1}, {"freezitLanceChild", 1}, {"godPhoenix", 0},  // 111
        {"freezitPrison", 1}, {"freezitSpear", 1}, {"freezitNeedle", 1},  // 114
        {"freezitShell", 1}, {"earthGale", 5}, {"earthGale2", 5},  // 117
        {"unmei", 7}, {"crackerParent", 8}, {"crackerChild", 8},  // 120
        {"blizzardTooth", 1}, {"crescentCombination", 5}, {"crescentCombination2", 5},  // 123
        {"sylpheedSlash", 5}, {"sylpheedSlash2", 5}, {"serpentPressMother", 11},  // 126
        {"serpentPressChild", 11}, {"serpentPressWater", 11}, {"bomberParent", 12},  // 129
        {"bomberChild", 12}, {"negativeDrain", 9}, {"tinkerBell", 10},  // 132
        {"ondreiRing", 6}, {"holyPurgeMother", 10}, {"holyPurgeChild", 10},  // 135
        {"normalShot", -1},  // 138
    };
    for (int r = 0; r < FUNC_TBL_NUM; ++r) {
        EXPECT_NE(funcTbl[r], nullptr) << r;
        EXPECT_STREQ(moveRowName(r), kRows[r].entry) << r;
        EXPECT_EQ(moveRowOwner(r), kRows[r].owner) << r;
    }
    EXPECT_EQ(moveRowName(-1), nullptr);
    EXPECT_EQ(moveRowName(FUNC_TBL_NUM), nullptr);
    EXPECT_EQ(moveRowOwner(FUNC_TBL_NUM), -2);
    // The named rows the code uses stand where the list puts them.
    EXPECT_EQ(funcTbl[MV_NORMAL_SHOT], normalShot);
    EXPECT_EQ(funcTbl[MV_NORMAL_SHOT_SPARE], normalShot);
    EXPECT_EQ(funcTbl[MV_FUDA], fuda);
    EXPECT_EQ(funcTbl[MV_WAKE_UP_ATTACK], wakeUpAttack);
    for (int f = 0; f < FIGHTER_NUM; ++f) EXPECT_EQ(moveRowOwner(MV_RAVO_ABA + f), f) << f;
}

// ---- the normal shot ---------------------------------------------------------------------

using NormalShot = Slots;

TEST_F(NormalShot, FliesAlongTheOwnersFacingAtItsFightersSpeed) {
    const struct {
        int fighter;
        float speed;
    } cases[] = {{0, 62}, {1, 60}, {2, 60}, {4, 50}, {5, 70}, {6, 72},
                 {7, 64}, {8, 56}, {9, 56}, {10, 62}, {11, 68}, {12, 58}};
    for (const auto& c : cases) {
        SetUp();
        pl1data.posX = 400;
        pl1data.posY = 100;
        pl1data.rotY = 0;  // facing -x
        FA_DATA* fa = shot(&pl1data, c.fighter);
        steps(3);  // held in the hand
        EXPECT_EQ(fa->threat, 0) << c.fighter;
        fa->cue = 1;
        step();  // released: launched and moved once
        EXPECT_EQ(fa->cls, FA_CLS_SHOT);
        EXPECT_EQ(fa->threat, 1);
        EXPECT_EQ(fa->radius, 80.0f);
        EXPECT_NEAR(fa->posX, 400 - c.speed, 1e-3) << c.fighter;
        steps(4);
        EXPECT_NEAR(fa->posX, 400 - 5 * c.speed, 1e-3) << c.fighter;
        EXPECT_NEAR(fa->posY, 100, 1e-3) << c.fighter;
        EXPECT_NEAR(fa->velX, -c.speed, 1e-3) << c.fighter;
        TearDown();
    }
}

TEST_F(NormalShot, HitsTheOpponentAndEnds) {
    withBodies();
    pl2data.bodyRadius = 200;
    FA_DATA* fa = shot(&pl1data, FT_RAVO);
    steps(2);
    fa->cue = 1;
    int frames = 0;
    bool hit = false;
    while (fa->status && frames < 30) {
        step();
        ++frames;
        if (const DAMAGE_INFO* d = getDamInfo(pl2data.targetId)) {
            EXPECT_EQ(d->attacker, fa);
            EXPECT_EQ(d->attackType, 4) << "a normal shot of side 0";
            EXPECT_EQ(d->power, 100);
            hit = true;
        }
    }
    EXPECT_TRUE(hit);
    EXPECT_EQ(fa->status, 0u) << "the shot ended";
    EXPECT_LT(frames, 15);
    EXPECT_GT(fa->posX, -400.0f - 280.0f) << "it stopped at the opponent";
    EXPECT_EQ(pl2data.status & PL_ST_HIT, PL_ST_HIT);
}

TEST_F(NormalShot, ProtectedTargetsEndItToo) {
    for (uint32_t guard : {PL_ST_GUARD, PL_ST_BARRIER}) {
        SetUp();
        withBodies();
        pl2data.status = guard;
        FA_DATA* fa = shot(&pl1data, FT_SOLEN);
        step();
        fa->cue = 1;
        steps(15);
        EXPECT_EQ(fa->status, 0u) << guard;
        EXPECT_EQ(pl2data.status & PL_ST_HIT, PL_ST_HIT);
        TearDown();
    }
}

TEST_F(NormalShot, DropsWhenTheOwnerIsHitOrLeavesTheShotBeforeTheRelease) {
    withBodies();
    FA_DATA* fa = shot(&pl1data, FT_RAVO);
    steps(3);
    pl1data.status |= PL_ST_BEING_HIT;
    step();
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(fa->threat, 0) << "never fired";
    pl1data.status = 0;
    fa = shot(&pl1data, FT_RAVO);
    steps(3);
    pl1data.action = ACT_ATTACK_W;
    step();
    EXPECT_EQ(fa->status, 0u);
    EXPECT_EQ(fa->threat, 0);
    // Once released it flies on whatever its owner does.
    fa = shot(&pl1data, FT_RAVO);
    steps(2);
    fa->cue = 1;
    step();
    pl1data.status |= PL_ST_BEING_HIT;
    pl1data.action = ACT_NEUTRAL;
    steps(3);
    EXPECT_EQ(fa->status, 1u);
    EXPECT_EQ(fa->threat, 1);
}

// Homing turns 8 units a frame toward the opponent while autoRotateFlag is set,
// and stops once 100 frames of the shot's process have been counted (the frames
// in the hand count too).
TEST_F(NormalShot, HomesEightUnitsAFrameForItsFirstHundredFrames) {
    const struct {
        const char* name;
        int fighter;
        int held;
        uint16_t autoRotate;
        int turning;
    } cases[] = {
        {"released at once", FT_RAVO, 1, 1, 12},
        {"held 95 frames", FT_RAVO, 95, 1, 5},
        {"held 100 frames", FT_RAVO, 100, 1, 0},
        {"no autoRotateFlag", FT_RAVO, 1, 0, 0},
        {"Brond's bullets fly straight", FT_BROND, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        autoRotateFlag = c.autoRotate;
        pl1data.posX = 400;
        pl1data.posY = 0;
        pl1data.rotY = 0;
        pl2data.posX = -400;
        pl2data.posY = 2000;  // far above: the turn is never done within the test
        FA_DATA* fa = shot(&pl1data, c.fighter);
        steps(c.held);
        fa->cue = 1;
        step();  // launched (and may turn once)
        int turning = fa->rotY != 0 ? 1 : 0;
        for (int i = 0; i < 11; ++i) {
            const uint16_t before = fa->rotY;
            step();
            if (fa->rotY != before) {
                ++turning;
                EXPECT_EQ(uint16_t(fa->rotY - before), 8) << c.name << ": 8 units toward +y";
            }
        }
        EXPECT_EQ(turning, c.turning) << c.name;
        float ux, uy;
        plDirVector(fa->rotY, &ux, &uy);
        const float v = c.fighter == FT_BROND ? 56.0f : 62.0f;
        EXPECT_NEAR(fa->velX, ux * v, 1e-3) << c.name;
        EXPECT_NEAR(fa->velY, uy * v, 1e-3) << c.name;
        TearDown();
    }
}

TEST_F(NormalShot, AQuickDashKnocksItAwayAndItNeitherHomesNorHitsThen) {
    withBodies();
    autoRotateFlag = 1;
    pl2data.action = ACT_QDASH;
    pl2data.targetType = 0x200;  // the quick-dash target: normal shots pass through it
    FA_DATA* fa = shot(&pl1data, FT_RAVO);
    step();
    fa->cue = 1;
    int frames = 0;
    while (!(fa->status & FA_ST_NO_CIRCLE) && frames < 20) {
        step();
        ++frames;
    }
    ASSERT_EQ(fa->status & FA_ST_NO_CIRCLE, FA_ST_NO_CIRCLE);
    EXPECT_EQ(fa->status & FA_ST_HIT, 0u);
    EXPECT_EQ(fa->status & 1u, 1u) << "still flying";
    EXPECT_NEAR(std::hypot(fa->velX, fa->velY), 62.0f * 1.7f, 1e-2);
    const uint16_t heading = fa->rotY;
    pl2data.action = ACT_NEUTRAL;
    for (int i = 0; i < 5 && fa->status; ++i) {
        step();
        EXPECT_EQ(fa->targetId, -1);
        EXPECT_EQ(fa->attackId, -1);
        EXPECT_EQ(fa->rotY, heading) << "no homing";
    }
    EXPECT_EQ(pl2data.status & PL_ST_HIT, 0u);
}

TEST_F(NormalShot, TwoSmallShotsThatMeetBothEnd) {
    ASSERT_NE(TSCreateProcess(PROC_HIT_CHECK, 4096, 0, nullptr), nullptr);
    pl1data.posX = 400;
    pl1data.rotY = 0;
    pl2data.posX = -400;
    pl2data.rotY = 2048;
    FA_DATA* a = shot(&pl1data, FT_RAVO);
    FA_DATA* b = shot(&pl2data, FT_FENRO);
    step();
    a->cue = b->cue = 1;
    int frames = 0;
    while ((a->status || b->status) && frames < 20) {
        step();
        ++frames;
        EXPECT_EQ(a->status == 0, b->status == 0) << "they end in the same frame";
    }
    EXPECT_EQ(a->status, 0u);
    EXPECT_EQ(b->status, 0u);
    EXPECT_LT(frames, 10);
    EXPECT_LT(std::fabs(a->posX - b->posX), 2 * 80.0f + 62 + 68);
}

TEST_F(NormalShot, EndsWhenItLeavesTheArena) {
    pl1data.posX = 400;
    pl1data.rotY = 0;
    FA_DATA* fa = shot(&pl1data, FT_RAVO);
    step();
    fa->cue = 1;
    steps(46);  // x = 400 - 46 x 62 = -2452
    EXPECT_EQ(fa->status, 1u);
    EXPECT_NEAR(fa->posX, -2452.0f, 1e-2);
    step();  // moved to -2514 and registered there
    EXPECT_NEAR(fa->posX, -2514.0f, 1e-2);
    EXPECT_EQ(fa->status, 1u);
    step();  // the next frame, after reading its results, it finds itself out
    EXPECT_EQ(fa->status, 0u);
}

TEST_F(NormalShot, BrondsBulletLeavesAfterItsDelay) {
    pl1data.posX = 400;
    pl1data.rotY = 0;
    FA_DATA* fa = shot(&pl1data, FT_BROND);
    step();
    fa->priv[0] = 3;
    fa->cue = 1;
    steps(3);
    EXPECT_EQ(fa->threat, 0) << "still in the gun";
    step();
    EXPECT_EQ(fa->threat, 1);
    EXPECT_NEAR(fa->posX, 400 - 56, 1e-3);
    // Aborted during the delay like before the release.
    fa = shot(&pl1data, FT_BROND);
    step();
    fa->priv[0] = 3;
    fa->cue = 1;
    step();
    pl1data.action = ACT_NEUTRAL;
    step();
    EXPECT_EQ(fa->status, 0u);
}

// Time stands still for the shot (and it registers no circles), unless it is
// Zhal's; slow motion skips every other frame.
TEST_F(NormalShot, TimeStopAndSlowMotion) {
    for (int fighter : {FT_RAVO, FT_ZHAL}) {
        SetUp();
        pl1data.posX = 400;
        pl1data.rotY = 0;
        FA_DATA* fa = shot(&pl1data, fighter);
        step();
        fa->cue = 1;
        step();
        const float x = fa->posX;
        timeStop = 1;
        steps(3);
        const float v = fighter == FT_ZHAL ? 64.0f : 0.0f;
        EXPECT_NEAR(fa->posX, x - 3 * v, 1e-3) << fighter;
        if (fighter != FT_ZHAL) {
            EXPECT_EQ(fa->targetId, -1);
        }
        timeStop = 0;
        TearDown();
    }
    SetUp();
    pl1data.posX = 400;
    pl1data.rotY = 0;
    FA_DATA* fa = shot(&pl1data, FT_RAVO);
    step();
    fa->cue = 1;
    step();
    const float x = fa->posX;
    for (int i = 0; i < 4; ++i) {
        timeSlow = uint8_t(i + 1);  // odd frames stand still
        step();
    }
    EXPECT_NEAR(fa->posX, x - 2 * 62.0f, 1e-3);
}

// ---- draw-list entries of a process's own records ------------------------------------------

// An effect row with one frame, looping.
const EFFECT_COORD kFrame{0, 0, 0, 0, 16, 16, 1, 2001};
const uint8_t kLoop[] = {0, 0x80};
const EFFECT_INFO kRow{&kFrame, {kLoop}, {kLoop}, 1, "TEST"};

EFF_WORK* heldRecord = nullptr;

// Holds an effect record on its own stack, listed, until it is killed; with an
// argument it returns after one frame without deleting it.
void holderTask(void*) {
    const bool returnSoon = argument<void>() != nullptr;
    EFF_WORK rec;
    std::memset(&rec, 0, sizeof rec);
    heldRecord = effectSet(&rec, &kRow, 2, 0);
    TSNextProcess(1);
    if (returnSoon) return;
    for (;;) TSNextProcess(1);
}

class DrawListOwners : public Slots {
protected:
    void SetUp() override {
        Slots::SetUp();
        NgrD3DInitBuffer();
        NgrSetD3DDevice(&dev);
    }
    void TearDown() override {
        NgrD3DFreeBuffer();
        NgrSetD3DDevice(nullptr);
        Slots::TearDown();
    }
    kstest::RecordingDevice dev;
};

TEST_F(DrawListOwners, ARecordOnAProcessStackLeavesTheListsWhenTheProcessGoes) {
    // Killed by the match flow's job kill.
    ASSERT_NE(TSCreateProcess2(kTestType, holderTask, 4096, 80, nullptr), nullptr);
    TSSortProcess();
    step();
    ASSERT_NE(heldRecord, nullptr);
    EXPECT_EQ(heldRecord->head.kind & ~DRAW_LIST_BITS, DRAW_KIND_EFFECT);
    EXPECT_EQ(heldRecord->flags & EFF_IN_USE, EFF_IN_USE);
    EXPECT_EQ(heldRecord->alpha, 255);
    EXPECT_EQ(drawListCount(1), 1);
    drawFrame();  // an effect sprite stays listed from frame to frame
    EXPECT_EQ(drawListCount(1), 1);
    EXPECT_TRUE(isDrawListed(&heldRecord->head));
    TSDealJob(kTestType, TS_JOB_KILL);
    EXPECT_EQ(drawListCount(1), 0) << "dropped as soon as its process is killed";
    TSSortProcess();
    // The freed stack is reused by another process, which scribbles over it.
    ASSERT_NE(TSCreateProcess2(kTestType, [](void*) {
                  argument<void>();
                  volatile uint8_t junk[2048];
                  for (auto& b : junk) b = 0xff;
                  TSNextProcess(1);
              }, 4096, 80, nullptr),
              nullptr);
    TSSortProcess();
    step();
    drawFrame();
    EXPECT_EQ(drawListCount(0) + drawListCount(1), 0);

    // Ended without deleting its record.
    heldRecord = nullptr;
    ASSERT_NE(TSCreateProcess2(kTestType, holderTask, 4096, 80, reinterpret_cast<void*>(1)), nullptr);
    TSSortProcess();
    step();
    ASSERT_NE(heldRecord, nullptr);
    EXPECT_EQ(drawListCount(1), 1);
    step();
    EXPECT_EQ(drawListCount(1), 0);
    TSSortProcess();

    // A record listed outside any process has no owner and stays until deleted.
    EFF_WORK mine;
    std::memset(&mine, 0, sizeof mine);
    ASSERT_EQ(effectSet(&mine, &kRow, 2, 0), &mine);
    step();
    EXPECT_EQ(drawListCount(1), 1);
    deleteDrawList(&mine.head);
    EXPECT_EQ(drawListCount(1), 0);
    EXPECT_EQ(mine.head.kind & DRAW_IN_LIST, 0u);
}

TEST_F(DrawListOwners, EmptyRowsMakeNothing) {
    EFF_WORK rec;
    std::memset(&rec, 0, sizeof rec);
    EXPECT_EQ(effectSet(&rec, &ravoEffectInfo[7], 0, 0), nullptr);   // "EF108" holds no frames
    EXPECT_EQ(effectSet(&rec, &fenroEffectInfo[7], 0, 0), nullptr);  // nor does "EFC08"
    EXPECT_NE(effectSet(nullptr, &kRow, 0, 0), nullptr) << "a row with frames makes a pooled sprite";
    EXPECT_EQ(ravoEffectInfo[13].flags, 0x200000u);
    EXPECT_STREQ(commonEffectInfo[19].name, "END_EFFECT_INFO");
}

}  // namespace
}  // namespace slots_test
