// Being thrown: the reactions of the throw kinds (DAM_THROW and above).
//
// Player 1 is the thrower and runs no script: the test stands in for its throw
// script, writing its cue word (actionFrames), its power, action, speed and the
// positions of its model parts between frames. Player 2 is the victim, in a
// process of its own: either the fighters' shared main loop caught by a strike of
// a throw kind, or thrActionSelect called directly. Both carry the small
// hand-made model of the motion tests; the parts a throw reads (the thrower's 8,
// 10 and 11, the victim's 1) are not in that tree, so the test places them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "VXLlib/Ngr.h"
#include "core_fixture.h"
#include "fighters/fighters.h"
#include "motion/motion_fixture.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "runtime/di.h"
#include "runtime/ds.h"
#include "runtime/sound.h"
#include "state/actions/vorlashActions.h"

namespace throw_test {
using namespace fcore;
namespace {

constexpr uint32_t kCloseAttack1 = 0x802a02;  // player 1's close attack
constexpr uint16_t kTowardMinusX = 0;

class Thrown : public ReactionTest {
protected:
    void SetUp() override {
        ReactionTest::SetUp();
        thrower = &pl1data;
        victim = &pl2data;
        thrower->power = 0;
        thrower->actionFrames = 0;
        thrower->rotX = 0;  // level: the thrower's frame is only turned by its facing
        result = -99;
        cues.clear();
    }

    // The victim's shared main loop; a throw reaches it through plDamage.
    void startScript() {
        scriptedFighter = victim;
        ASSERT_NE(TSCreateProcess2(7, fighterScriptTask, 4096, 33, nullptr), nullptr);
        TSSortProcess();
        step();
    }
    // The catch of player 1 with this kind lands; the reaction's first frame runs.
    void caught(uint16_t kind) {
        thrower->atkKind = kind;
        thrower->action = ACT_CATCH;
        attackFrame(thrower, kCloseAttack1, kTowardMinusX, victim);
        step();
    }
    // thrActionSelect called directly with the victim's damKind; its first frame runs.
    void thrownBy(uint16_t kind) {
        victim->damKind = kind;
        startBody([this] { result = thrActionSelect(victim, nullptr); });
        step();
    }
    // Ikarumi's throw of this kind with her cue word at `cue`; its first frame runs.
    void ikarumiThrows(uint16_t kind, int16_t cue) {
        thrower->fighter = FT_IKARUMI;
        thrower->actionFrames = cue;
        thrownBy(kind);
    }
    // One frame; the sound cues queued in it are kept in `cues`.
    void step() {
        dsInitCue();
        frame();
        hitCheckPass();
        hitBuffClear();
        cues.insert(cues.end(), aiPlayCue, aiPlayCue + iCuePos);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    template <class F>
    bool until(F done, int limit) {
        return stepUntil(done, limit, [this] { step(); });
    }
    bool thrownOver() const { return !(victim->status & PL_ST_BEING_HIT); }
    int count(int cue) const { return int(std::count(cues.begin(), cues.end(), cue)); }
    // A thrower's part at a world position.
    void part(int p, float x, float y, float z = 0.0f) {
        mt[0].pos[p][0] = x;
        mt[0].pos[p][1] = y;
        mt[0].pos[p][2] = z;
    }
    // The victim's part 1 where its model would put it: 30 above its position.
    void trackVictimPart1() {
        mt[1].pos[1][0] = victim->posX;
        mt[1].pos[1][1] = victim->posY + 30.0f;
        mt[1].pos[1][2] = victim->posZ;
    }
    // Frames with the victim's part 1 following it.
    void carried(int n) {
        for (int i = 0; i < n; ++i) {
            step();
            trackVictimPart1();
        }
    }

    PL_DATA* thrower = nullptr;
    PL_DATA* victim = nullptr;
    int result = -99;
    std::vector<int> cues;  // bank x 100 + sound
};

int listFrames(const MOT_ANIM* l) {
    int n = 0;
    for (; l->pose; ++l) n += l->frames;
    return n;
}

// ---- the stand-in motions ----------------------------------------------------------------

TEST(ThrownMotions, OutlastEveryThrowAndCarryTheFlagsTheReactionsRead) {
    int longestThrow = 0;
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int a : {ACT_CATCH, ACT_THROW0, ACT_THROW1})
            longestThrow = std::max(longestThrow, listFrames((*motTblP[f])[std::size_t(a)]));
    ASSERT_GT(longestThrow, 0);
    for (int k = 0; k < MOT_DT_NUM; ++k) {
        SCOPED_TRACE(200 + k);
        const MOT_ANIM* l = motDTTbl[std::size_t(k)];
        ASSERT_NE(l, nullptr);
        EXPECT_GT(listFrames(l), longestThrow);
        const MOT_ANIM* end = l;
        while (end->pose) ++end;
        EXPECT_EQ(end->flags, 0) << "a thrown motion ends";
    }
    // Vorlash's catch: the flags change with every blow, six times.
    int changes = 0, last = 0;
    for (const MOT_ANIM* l = motDTTbl[DAM_THROW_VORLASH - DAM_THROW]; l->pose; ++l)
        if (l->flags && l->flags != last) ++changes, last = l->flags;
    EXPECT_EQ(changes, 6);
    // Zhal's: each 0x40 key is followed by a 0x80 key that arms the next.
    int blows = 0;
    for (const MOT_ANIM* l = motDTTbl[DAM_THROW_ZHAL - DAM_THROW]; l->pose; ++l)
        if (l->flags & MTK_CUE40) {
            ++blows;
            EXPECT_TRUE(l[1].flags & MTK_CUE80);
        }
    EXPECT_EQ(blows, 4);
    // Nessa's shake grows from a 0x40 key on.
    bool cue40 = false;
    for (const MOT_ANIM* l = motDTTbl[DAM_THROW_NESSA - DAM_THROW]; l->pose; ++l)
        cue40 = cue40 || (l->flags & MTK_CUE40);
    EXPECT_TRUE(cue40);
}

// ---- kinds, rows and the flick ------------------------------------------------------------

TEST_F(Thrown, EveryThrowKindPlaysItsRowAsTheThrownTargetAndGivesTheBodyBack) {
    for (uint16_t kind = DAM_THROW_FLICK; kind <= DAM_THROW_NEGATIVE; ++kind) {
        SCOPED_TRACE(kind);
        SetUp();
        thrownBy(kind);
        const int k = kind - DAM_THROW;
        EXPECT_EQ(victim->motion->firstKey, motDTTbl[std::size_t(k)]);
        EXPECT_NE(victim->status & PL_ST_BEING_HIT, 0u);
        if (kind == DAM_THROW_FLICK) {
            EXPECT_EQ(victim->targetType, 2u) << "shaken off: the plain body";
            EXPECT_EQ(victim->status & PL_ST_NO_CLAMP, 0u);
        } else {
            EXPECT_EQ(victim->targetType, 0x80u) << "player 2's thrown target";
            EXPECT_NE(victim->status & PL_ST_NO_CLAMP, 0u);
        }
        EXPECT_EQ((victim->status & PL_ST_REACTION) != 0,
                  kind != DAM_THROW_BUTCHER && kind != DAM_THROW_BUTCHER2);
        ASSERT_TRUE(until([this] { return result != -99; }, 200)) << "the reaction ends with its motion";
        EXPECT_EQ(result, 0);
        EXPECT_EQ(victim->targetType, 2u);
        EXPECT_EQ(victim->status & (PL_ST_BEING_HIT | PL_ST_REACTION | PL_ST_NO_CLAMP), 0u);
        EXPECT_EQ(victim->damKind, 0);
        EXPECT_EQ(victim->vital, 1000) << "a thrower of no power";
    }
}

TEST_F(Thrown, AKindNoThrowDealsGetsNoReaction) {
    for (uint16_t kind : {DAM_THROW_NEGATIVE + 1, 255, 65535}) {
        SCOPED_TRACE(kind);
        SetUp();
        const MOT_ANIM* before = victim->motion->firstKey;
        thrownBy(kind);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(victim->motion->firstKey, before);
        EXPECT_EQ(victim->status & (PL_ST_BEING_HIT | PL_ST_REACTION | PL_ST_NO_CLAMP), 0u);
        EXPECT_EQ(victim->targetType, 2u);
        EXPECT_EQ(victim->damKind, 0);
    }
}

TEST_F(Thrown, ACatchIsShakenOffWhenTheVictimAttacksOrTheThrowerIsHit) {
    const struct {
        const char* name;
        uint32_t victimStatus, throwerStatus;
        uint16_t kind;
    } cases[] = {
        {"the catch holds", 0, 0, DAM_THROW_VORLASH},
        {"the victim's attack was issued", PL_ST_BODY_ATTACK, 0, DAM_THROW_FLICK},
        {"the thrower is being hit", 0, PL_ST_BEING_HIT, DAM_THROW_FLICK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        thrower->fighter = FT_VORLASH;
        thrower->power = 400;
        startScript();
        victim->status |= c.victimStatus;
        thrower->status |= c.throwerStatus;
        caught(DAM_THROW_VORLASH);
        EXPECT_EQ(victim->damKind, c.kind);
        EXPECT_EQ(victim->motion->firstKey, motDTTbl[c.kind - DAM_THROW]);
        EXPECT_EQ(count(dsCue(SE_BANK_COMMON, SE_THROWN)), 1) << "the throw's common sound";
        if (c.kind == DAM_THROW_FLICK) {
            // Flicked away along the catch's direction at 50, turned to the thrower.
            EXPECT_FLOAT_EQ(victim->posX, -450.0f);
            EXPECT_FLOAT_EQ(victim->posY, 0.0f);
            EXPECT_EQ(victim->rotY, 2048);
            EXPECT_EQ(victim->faceExpr, 1);
            EXPECT_EQ(victim->targetType, 2u);
        } else {
            EXPECT_EQ(victim->targetType, 0x80u);
        }
        thrower->status &= ~PL_ST_BEING_HIT;
        ASSERT_TRUE(until([this] { return thrownOver(); }, 200));
        if (c.kind == DAM_THROW_FLICK)
            EXPECT_EQ(victim->vital, 1000) << "a shaken-off throw deals nothing";
        else
            EXPECT_EQ(victim->vital, 1000 - 6 * 100) << "the held throw's six blows";
        EXPECT_EQ(victim->damKind, 0);
        EXPECT_EQ(victim->status & PL_ST_BODY_ATTACK, 0u);
    }
}

// ---- Vorlash's catch -----------------------------------------------------------------------

TEST_F(Thrown, VorlashCarriesTheVictimAndStrikesAtEveryChangeOfItsKeyFlags) {
    thrower->fighter = FT_VORLASH;
    thrower->power = 400;
    part(8, 100.0f, 300.0f);
    startScript();
    caught(DAM_THROW_VORLASH);
    // Carried toward the hand's point (-160, 40) from it, 30 a frame at most.
    EXPECT_FLOAT_EQ(victim->posX, -370.0f);
    EXPECT_FLOAT_EQ(victim->posY, 30.0f);
    EXPECT_EQ(victim->actionFrames, 0) << "the victim's cue word starts at 0";
    steps(20);
    EXPECT_NEAR(victim->posX, -60.0f, 1e-3);
    EXPECT_NEAR(victim->posY, 340.0f, 1e-3);
    steps(20);
    // The motion's flags changed four times: a quarter of the power each.
    EXPECT_EQ(victim->vital, 600);
    EXPECT_EQ(victim->comboHits, 4);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(count(dsCue(SE_BANK_RAVO, VOICE_THROWN + n)), 1) << n;
    EXPECT_EQ(count(dsCue(SE_BANK_VORLASH, 38)), 2) << "the thrower's first two blows";
    EXPECT_EQ(count(dsCue(SE_BANK_VORLASH, 39)), 2) << "and the later ones";

    // Thrown up: into the ceiling at 90 a frame, one more blow there, then the
    // ceiling stun.
    victim->actionFrames = 1;
    const int16_t before = victim->vital;
    int blowsOnTheWay = 0;
    for (int i = 0; i < 40 && (victim->damKind & ~1) != DAM_WALL_CEILING; ++i) {
        const size_t voices = cues.size();
        step();
        for (size_t j = voices; j < cues.size(); ++j) blowsOnTheWay += cues[j] == dsCue(SE_BANK_VORLASH, 39);
    }
    ASSERT_EQ(victim->damKind & ~1, DAM_WALL_CEILING) << "the ceiling";
    EXPECT_EQ(victim->vital, before - 100 * (blowsOnTheWay + 1));
    EXPECT_EQ(victim->motion->firstKey, motDMTbl[victim->damKind]);
    EXPECT_EQ(victim->targetType, 2u);
}

TEST_F(Thrown, VorlashsThrowLeavesTheVictimStandingUntilTheWallKnocksItOut) {
    thrower->fighter = FT_VORLASH;
    thrower->power = 400;
    victim->vital = 150;
    part(8, -200.0f, -300.0f);
    startScript();
    caught(DAM_THROW_VORLASH);
    steps(30);  // two blows: 50, then 0 and not knocked out
    EXPECT_EQ(victim->vital, 0);
    EXPECT_EQ(victim->status & PL_ST_KO, 0u);
    EXPECT_NE(thrower->status & PL_ST_UNTARGET, 0u);
    victim->actionFrames = 2;  // thrown down
    ASSERT_TRUE(until([this] { return (victim->damKind & ~1) == DAM_KO_FLOOR; }, 40)) << "the knock-out floor";
    EXPECT_NE(victim->status & PL_ST_KO, 0u);
    EXPECT_EQ(victim->vital, -1);
    EXPECT_LT(victim->posY, -1700.0f);
}

TEST_F(Thrown, AWallClampFromBeforeTheCatchIsNoWall) {
    // Caught while clamped against the floor, carried up to the hand, thrown
    // down: the victim flies to the floor first.
    thrower->fighter = FT_VORLASH;
    part(8, 0.0f, -700.0f);
    victim->posY = -1850.0f;
    startScript();
    caught(DAM_THROW_VORLASH);
    steps(45);
    ASSERT_NEAR(victim->posY, -660.0f, 0.01);
    victim->actionFrames = 2;
    step();
    step();
    EXPECT_TRUE(victim->status & PL_ST_BEING_HIT);
    EXPECT_EQ(victim->motion->firstKey, motDTTbl[DAM_THROW_VORLASH - DAM_THROW]) << "still flying";
    ASSERT_TRUE(until([this] { return (victim->damKind & ~1) == DAM_WALL_FLOOR; }, 40));
    EXPECT_LT(victim->posY, -1700.0f);
}

// ---- pinned to the thrower ---------------------------------------------------------------

TEST_F(Thrown, DorakAndRavoHoldTheVictimAtPart8ByTheVictimsOffset) {
    const struct {
        const char* name;
        uint16_t kind, throwerFighter, victimFighter, facing;
        float x, y;
    } cases[] = {
        {"Ravo's catch, Ravo held: +20", DAM_THROW_RAVO, FT_RAVO, FT_RAVO, 0, 100 - 69 + 20, 200 - 87},
        {"Ravo's catch, Brond held", DAM_THROW_RAVO, FT_RAVO, FT_BROND, 0, 100 - 118 + 20, 200 - 120},
        {"Ravo's catch, Ylvane held", DAM_THROW_RAVO, FT_RAVO, FT_YLVANE, 0, 100 - 67 + 20, 200 - 63},
        {"Dorak's kind as Ravo's", DAM_THROW_DORAK, FT_RAVO, FT_ONDREI, 0, 100 - 80.5f + 20, 200 - 65.9f},
        {"a thrower not Ravo: no +20", DAM_THROW_RAVO, FT_DORAK, FT_RAVO, 0, 100 - 69, 200 - 87},
        {"facing the other way turns the offset", DAM_THROW_RAVO, FT_RAVO, FT_RAVO, 2048, 100 + 69 - 20, 200 - 87},
        {"a fighter number past the roster reads the first row", DAM_THROW_RAVO, FT_DORAK, 40, 0, 100 - 69, 200 - 87},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        thrower->fighter = c.throwerFighter;
        thrower->rotY = c.facing;
        victim->fighter = c.victimFighter;
        part(8, 100.0f, 200.0f);
        thrownBy(c.kind);
        EXPECT_FLOAT_EQ(victim->posX, -400.0f) << "the first frame waits for the thrower's cue";
        step();
        EXPECT_NEAR(victim->posX, c.x, 0.01);
        EXPECT_NEAR(victim->posY, c.y, 0.01);
        // The cue lets go: the victim stays where it was let go.
        thrower->actionFrames = 3;
        part(8, 500.0f, 500.0f);
        steps(5);
        EXPECT_NEAR(victim->posX, c.x, 0.01);
        EXPECT_NEAR(victim->posY, c.y, 0.01);
    }
}

TEST_F(Thrown, DorakAndIkarumiShareOneGrab) {
    // Pinned at part 8, struck at the hand of part 10 (the victim's offset
    // below it, facing from part 11 to part 10), then flung off into the wall.
    for (uint16_t thrFighter : {FT_DORAK, FT_IKARUMI}) {
        SCOPED_TRACE(thrFighter);
        SetUp();
        thrower->fighter = thrFighter;
        thrower->power = 300;
        victim->rotX = 2048;  // not level: facing in the fight plane
        part(8, 0.0f, 500.0f);
        part(10, 600.0f, 600.0f);
        part(11, 500.0f, 700.0f);
        thrownBy(DAM_THROW_IKARUMI);
        step();  // placed after the frame's step
        EXPECT_FLOAT_EQ(victim->posX, -73.0f);
        EXPECT_FLOAT_EQ(victim->posY, 388.0f);
        thrower->actionFrames = 2;
        step();  // the phase is taken at the end of a frame
        step();
        EXPECT_EQ(victim->vital, 700);
        EXPECT_EQ(count(dsCue(SE_BANK_RAVO, VOICE_HIT)), 1) << "the victim's voice";
        EXPECT_EQ(count(dsCue(SE_BANK_RAVO + thrFighter, 44)), 1) << "the thrower's";
        EXPECT_EQ(count(dsCue(SE_BANK_RAVO, VOICE_KO)), 0) << "silent";
        EXPECT_FLOAT_EQ(victim->posX, 600.0f);
        EXPECT_FLOAT_EQ(victim->posY, 600.0f - 55.0f);
        EXPECT_EQ(victim->rotY, 2560) << "down and toward +x";
        EXPECT_EQ(victim->faceExpr, 3);
        step();
        EXPECT_EQ(victim->vital, 700) << "one blow";
        thrower->actionFrames = 3;
        step();
        step();
        EXPECT_EQ(victim->aimDir, 2048);
        EXPECT_EQ(victim->status & PL_ST_NO_CLAMP, 0u);
        ASSERT_TRUE(until([this] { return (victim->damKind & ~1) == DAM_WALL_UPPER; }, 40)) << "the side wall";
        EXPECT_GT(victim->posX, 1700.0f);
    }
}

TEST_F(Thrown, IkarumisGrabFacesInXAndZWhenTheVictimIsLevel) {
    part(10, 600.0f, 600.0f, 0.0f);
    part(11, 500.0f, 700.0f, 0.0f);
    ikarumiThrows(216, 2);
    steps(2);
    EXPECT_EQ(victim->rotY, 2048) << "level: along x only";
}

TEST_F(Thrown, AKnockOutInIkarumisGrabFliesToTheWall) {
    thrower->power = 300;
    victim->vital = 100;
    part(10, 600.0f, 600.0f);
    part(11, 500.0f, 700.0f);
    ikarumiThrows(216, 2);
    steps(2);
    EXPECT_NE(victim->status & PL_ST_KO, 0u);
    EXPECT_NE(thrower->status & PL_ST_UNTARGET, 0u) << "the thrower is no target any more";
    EXPECT_EQ(count(0), 0) << "the knock-out voice waits for the flight";
    thrower->actionFrames = 3;
    step();
    step();
    EXPECT_EQ(victim->bodyRadius, 45);
    EXPECT_FLOAT_EQ(victim->actSpeedX, 80.0f);
    EXPECT_EQ(count(0), 1);
    ASSERT_TRUE(until([this] { return (victim->damKind & ~1) == DAM_KO_SIDE; }, 40)) << "the knock-out side wall";
}

TEST_F(Thrown, AKnockOutInIkarumisGrabIsNotHeldForeverWhenTheThrowerStops) {
    // The thrower's cue never reaches the flight: the victim is let go when its
    // motion ends.
    thrower->power = 300;
    victim->vital = 100;
    ikarumiThrows(216, 2);
    steps(2);
    ASSERT_NE(victim->status & PL_ST_KO, 0u);
    EXPECT_TRUE(
        until([this] { return result != -99; }, listFrames(motDTTbl[DAM_THROW_IKARUMI - DAM_THROW]) + 5));
    EXPECT_EQ(victim->status & (PL_ST_BEING_HIT | PL_ST_NO_CLAMP), 0u);
}

TEST_F(Thrown, LirelHoldsTheVictimAtArmsLengthFacingHer) {
    const struct {
        float victimX, thrX;
        uint16_t facing;
        float x;
    } cases[] = {
        {-400.0f, 400.0f, 0, -400.0f},   // 800 apart
        {300.0f, 400.0f, 0, 50.0f},      // too close: 350
        {-400.0f, 400.0f, 2048, 1200.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        victim->posX = mt[1].rootPos[0] = c.victimX;
        thrower->posX = mt[0].rootPos[0] = c.thrX;
        thrower->posY = 100.0f;
        thrower->rotY = c.facing;
        thrownBy(DAM_THROW_LIREL);
        step();  // placed after the frame's step
        EXPECT_NEAR(victim->posX, c.x, 0.05);
        EXPECT_NEAR(victim->posY, 100.0f, 0.05);
        EXPECT_EQ(victim->rotY, c.x < c.thrX ? 2048 : 0) << "facing the thrower";
    }
}

TEST_F(Thrown, BrondPutsTheVictimsPart1OnHisPart11) {
    part(11, 300.0f, 400.0f);
    thrownBy(DAM_THROW_BROND);
    trackVictimPart1();
    EXPECT_FLOAT_EQ(victim->posX, -400.0f) << "not on the first frame";
    for (int i = 0; i < 3; ++i) {
        step();
        trackVictimPart1();
        EXPECT_NEAR(victim->posX, 300.0f - 50.0f, 0.01);
        EXPECT_NEAR(victim->posY, 400.0f - 30.0f, 0.01);
        EXPECT_NEAR(victim->posZ, 45.0f, 0.01);
    }
}

TEST_F(Thrown, ButchersHoldSecondStageAndFloor) {
    thrower->fighter = FT_VORLASH;
    part(11, 0.0f, 300.0f);
    victim->rotY = 1024;
    thrownBy(DAM_THROW_BUTCHER);
    EXPECT_FLOAT_EQ(victim->posX, -49.0f);
    EXPECT_FLOAT_EQ(victim->posY, 196.0f);
    EXPECT_EQ(victim->rotY, 1024 + 128) << "turning toward the thrower's back";
    // The second stage: a new motion, the thrower's cue back to 0.
    thrower->actionFrames = 1;
    step();
    EXPECT_EQ(victim->damKind, DAM_THROW_BUTCHER2);
    EXPECT_EQ(victim->motion->firstKey, motDTTbl[DAM_THROW_BUTCHER2 - DAM_THROW]);
    EXPECT_EQ(thrower->actionFrames, 0);
    EXPECT_FLOAT_EQ(victim->posY, 196.0f) << "still held";
    // A cue word that counts on (the thrower gone to other actions) restarts
    // nothing more.
    const MOT_ANIM* key = victim->motion->nowKey;
    for (int i = 0; i < 15; ++i) {
        thrower->actionFrames = 1;
        step();
    }
    EXPECT_EQ(victim->damKind, DAM_THROW_BUTCHER2);
    EXPECT_EQ(thrower->actionFrames, 1);
    EXPECT_NE(victim->motion->nowKey, key) << "the motion runs on";
    // Dropped: to the floor, where the first wall bounces.
    thrower->actionFrames = 2;
    ASSERT_TRUE(until([this] { return result != -99; }, 40));
    EXPECT_EQ(result, 1);
    EXPECT_LT(victim->posY, -1700.0f);
    EXPECT_EQ(victim->damKind, DAM_WALL_FLOOR);
}

// ---- damage at the cue moments -----------------------------------------------------------

TEST_F(Thrown, ZhalStrikesAtEach0x40KeyAndRearmsAt0x80) {
    thrower->fighter = FT_ZHAL;
    thrower->power = 50;
    thrownBy(DAM_THROW_ZHAL);
    ASSERT_TRUE(until([this] { return result != -99; }, 200));
    EXPECT_EQ(victim->vital, 800) << "four blows of 50";
}

TEST_F(Thrown, NessaShakesHarderFromHer0x40Key) {
    thrownBy(DAM_THROW_NESSA);
    std::vector<float> d;
    float x = victim->posX;
    d.push_back(x + 400.0f);
    for (int i = 0; i < 14; ++i) {
        step();
        d.push_back(victim->posX - x);
        x = victim->posX;
    }
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(d[size_t(i)], (i & 1) ? 8.0f : -8.0f) << i;
    for (int i = 10; i < 15; ++i) {
        EXPECT_GT(std::fabs(d[size_t(i)]), std::fabs(d[size_t(i - 1)])) << i;
        EXPECT_NE(d[size_t(i)] > 0, d[size_t(i - 1)] > 0) << i;
    }
}

TEST_F(Thrown, IkarumisDrainNeverRaisesTheThrowerPast1000) {
    thrower->vital = 990;
    thrower->gaugeCap = 1010;
    ikarumiThrows(221, 1);
    EXPECT_EQ(victim->vital, 994);
    EXPECT_EQ(thrower->vital, 996);
    EXPECT_EQ(thrower->gaugeCap, 1004);
    steps(39);  // frames 0, 4, ..., 36
    EXPECT_EQ(victim->vital, 940);
    EXPECT_EQ(thrower->vital, 1000);
    EXPECT_EQ(thrower->gaugeCap, 1000);
    EXPECT_NEAR(victim->posY, 0.01f * 39 * 40 / 2, 0.01) << "drifting up ever faster";
    // While the thrower's cue is 0 nothing is drained.
    thrower->actionFrames = 0;
    steps(8);
    EXPECT_EQ(victim->vital, 940);
}

// ---- the wall throw ----------------------------------------------------------------------

TEST_F(Thrown, TheWallThrowSlamsByTheThrowersNewAction) {
    const struct {
        uint16_t action;
        float x;
        uint16_t kind;
        int32_t wall;
        uint8_t dir, flag;
    } cases[] = {
        {VORLASH_WALL_DRAG_UP, -500.0f, DAM_THROW_WALL_SIDE, 2, 1, 4},
        {VORLASH_WALL_DRAG_UP, 500.0f, DAM_THROW_WALL_SIDE, 3, 1, 4},
        {VORLASH_WALL_DRAG_DOWN, -500.0f, DAM_THROW_WALL_SIDE2, 2, 1, 4},
        {VORLASH_WALL_THROW_UP, -500.0f, DAM_THROW_WALL_CEILING, 0, 0, 4},
        {VORLASH_WALL_THROW_DOWN, 500.0f, DAM_THROW_WALL_FLOOR, 1, 0, 4},
        {VORLASH_GRAVITY_FIELD, 500.0f, DAM_THROW_WALL, -1, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        thrower->fighter = FT_VORLASH;
        thrower->power = 200;
        thrower->action = VORLASH_WALL_GRAB;
        victim->param[3] = -1;
        impactCameraDir = 9;
        part(11, c.x, 0.0f);
        trackVictimPart1();
        thrownBy(DAM_THROW_WALL);
        trackVictimPart1();
        carried(3);
        EXPECT_NEAR(victim->posX, c.x, 0.01);
        EXPECT_EQ(victim->vital, 1000);
        thrower->action = c.action;
        step();
        EXPECT_EQ(victim->damKind, c.kind);
        EXPECT_EQ(victim->motion->firstKey, motDTTbl[c.kind - DAM_THROW]);
        EXPECT_EQ(victim->param[3], c.wall);
        EXPECT_EQ(impactCameraDir, c.dir);
        EXPECT_EQ(impactCameraFlag, c.flag);
        EXPECT_EQ(victim->vital, 900) << "half the power";
        EXPECT_EQ(count(dsCue(SE_BANK_RAVO, VOICE_HIT)), 1);
        EXPECT_EQ(count(dsCue(SE_BANK_COMMON, SE_WALL_HIT)), 1);
        // The same action again is no new slam.
        carried(3);
        EXPECT_EQ(victim->vital, 900);
    }
}

TEST_F(Thrown, TheWallThrowCarriesScrapesDropsAndReachesTheFloor) {
    thrower->fighter = FT_VORLASH;
    thrower->power = 200;
    thrower->action = VORLASH_WALL_GRAB;
    part(11, -1500.0f, -1000.0f);
    // The y axis of part 11, twice its length: the victim hangs 50 above it.
    mt[0].matrix[11][5] = 2.0f;
    startScript();
    trackVictimPart1();
    caught(DAM_THROW_WALL);
    trackVictimPart1();
    carried(2);
    EXPECT_NEAR(victim->posX, -1500.0f, 0.01);
    EXPECT_NEAR(victim->posY, -1000.0f - 30.0f + 50.0f, 0.01);
    thrower->action = VORLASH_WALL_DRAG_UP;
    carried(1);
    ASSERT_EQ(victim->damKind, DAM_THROW_WALL_SIDE);
    // Dragged along the wall while the thrower moves up or down: the thrower's
    // voice every 8th frame.
    thrower->speedY = 10.0f;
    cues.clear();
    carried(17);
    EXPECT_EQ(count(449), 3);
    thrower->speedY = 0.0f;
    // Let go: falling to the floor; the presses count.
    victim->actionFrames = 2;
    victim->padTrig = PAD_WEAK;
    step();
    EXPECT_NE(victim->status & PL_ST_UNTARGET, 0u);
    EXPECT_EQ(victim->bodyRadius, 45);
    EXPECT_GT(victim->speedX, 0.0f) << "away from the left wall";
    step();
    victim->padTrig = 0;
    ASSERT_TRUE(until([this] { return victim->damKind == DAM_WALL_SLIDE_FLOOR_BACK; }, 100)) << "the floor";
    EXPECT_EQ(victim->param[1], 2);
    EXPECT_EQ(victim->motion->firstKey, motDMTbl[DAM_WALL_SLIDE_FLOOR_BACK]);
}

TEST_F(Thrown, AKnockOutAtTheWallLeavesTheWallAsAKnockOut) {
    thrower->fighter = FT_VORLASH;
    thrower->power = 200;
    thrower->action = VORLASH_WALL_GRAB;
    victim->vital = 50;
    part(11, -1500.0f, 0.0f);
    startScript();
    trackVictimPart1();
    caught(DAM_THROW_WALL);
    trackVictimPart1();
    carried(1);
    thrower->action = VORLASH_WALL_THROW_UP;  // the ceiling: may knock out
    carried(1);
    ASSERT_EQ(victim->damKind, DAM_THROW_WALL_CEILING);
    EXPECT_NE(victim->status & PL_ST_KO, 0u);
    EXPECT_EQ(count(6), 0) << "no hurt voice for a knocked-out victim";
    victim->actionFrames = 1;
    ASSERT_TRUE(until([this] { return victim->damKind == DAM_KO_SIDE_BACK; }, 3));
    EXPECT_EQ(victim->motion->firstKey, motDMTbl[DAM_KO_SIDE_BACK]);
}

// ---- ending early ---------------------------------------------------------------------

TEST_F(Thrown, TheReactionEndsWhenTheThrowerIsHitOrGone) {
    for (uint16_t kind : {DAM_THROW_VORLASH, DAM_THROW_BUTCHER, DAM_THROW_WALL, DAM_THROW_YLVANE, DAM_THROW_LIREL,
                          DAM_THROW_BROND, DAM_THROW_IKARUMI, DAM_THROW_NESSA, DAM_THROW_ZHAL, DAM_THROW_RAVO,
                          DAM_THROW_NEGATIVE}) {
        for (int gone = 0; gone < 2; ++gone) {
            SCOPED_TRACE(kind);
            SCOPED_TRACE(gone ? "no thrower" : "the thrower is hit");
            SetUp();
            thrownBy(kind);
            steps(2);
            ASSERT_EQ(result, -99);
            if (gone)
                victim->opponent = nullptr;
            else
                thrower->status |= PL_ST_BEING_HIT;
            steps(2);
            EXPECT_EQ(result, 0);
            EXPECT_EQ(victim->status & (PL_ST_BEING_HIT | PL_ST_REACTION), 0u);
            EXPECT_EQ(victim->targetType, 2u);
            victim->opponent = thrower;
        }
    }
}

TEST_F(Thrown, ANewHitOnTheThrownVictimTakesOver) {
    startScript();
    caught(DAM_THROW_YLVANE);  // the thrower's throw effect strikes the thrown target
    FA_DATA& s = fa1data[0];
    s.status = 1;
    s.cls = 3;
    s.atkKind = DAM_BLOW2;
    s.power = 100;
    frame();
    setAttack(&s, 0xa222a | 0x80 /* also player 2's thrown target */, kTowardMinusX, victim->posX, victim->posY, 10.0f);
    hitCheckPass();
    hitBuffClear();
    step();
    EXPECT_EQ(victim->damKind, DAM_BLOW2);
    EXPECT_EQ(victim->vital, 900);
    EXPECT_EQ(victim->motion->firstKey, motDMTbl[DAM_BLOW2]);
}

}  // namespace
}  // namespace throw_test
