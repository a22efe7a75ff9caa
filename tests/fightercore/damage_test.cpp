// Damage, guard and barrier; hit reactions and wall impacts.
//
// The arithmetic is tested on the records directly. Everything that waits frames
// runs in a fighter process: the victim runs the fighters' shared main loop (the
// script calls plDamage when the hit check marks it), and the test strikes it by
// registering an attack at its body between frames, as the hit check pairs them
// in a match. Both fighters carry the small hand-made model of the motion tests,
// which plays the stand-in reaction motions by their frame counts.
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
#include "state/actions/tamuronActions.h"
#include "state/actions/zhalActions.h"

namespace damage_test {
using namespace fcore;
namespace {

// The masks passed to setAttack for the three sorts of strike. A test starts the victim's main
// loop, then calls blow() or special(), which runs one frame and registers the attack at the
// victim's body. The hit check pairs the two at the end of that frame, and the victim takes the
// hit in the following step(), so the expectations come after that step. The arithmetic tests skip
// all this and call the damage functions directly on the records.
constexpr uint32_t kCloseAttack1 = 0x802a02;  // player 1's close attack
constexpr uint32_t kSpecial1 = 0xa222a;       // player 1's special move
constexpr uint32_t kShot1 = 0x8200a;          // player 1's normal shot
constexpr uint16_t kTowardMinusX = 0;         // a blow from player 1 (at +x) toward player 2
// Directions divide the full turn into 4096 units, so 2048 is the half turn opposite
// kTowardMinusX.
constexpr uint16_t kTowardPlusX = 2048;

// ---- the arithmetic ----------------------------------------------------------------

class DamageMath : public CoreTest {
protected:
    // Starting values for the tests that do not reset by themselves. The loops that call
    // resetRecords() for each row replace them and count on the records starting at the same 1000.
    void SetUp() override {
        CoreTest::SetUp();
        pl2data.vital = 1000;
        pl2data.gaugeCap = 1000;
    }
};

// The counter multiplies by 1.2, the attacker's bonus adds its per mille, and the scaling then
// takes off 30 per cent for each earlier scaled hit. The expected numbers follow from cutting the
// part taken off to a whole number: in the worked example 100 becomes 120, then 132, then 132 - 39
// = 93. In the truncation row 99 - 29 = 70 and 70 - 21 = 49, where truncating the product itself
// would give 48.
TEST_F(DamageMath, AddDamageCounterBonusAndScaling) {
    const struct {
        const char* name;
        int16_t power;
        uint16_t action;
        // Frames since the action began. A dash attack counts as a counter at 11 and no longer at
        // 12.
        int16_t frames;
        bool counterBefore;
        uint16_t kind;
        // Hits of this combo that were already scaled before the one under test.
        int16_t scaled;
        int16_t bonus;
        int damage;
        bool counterAfter;
    } cases[] = {
        {"plain", 100, ACT_NEUTRAL, 0, false, DAM_BLOW2, 0, 0, 100, false},
        {"quick dash: counter", 100, ACT_QDASH, 0, false, DAM_BLOW2, 0, 0, 120, true},
        {"dash attack, 11 frames in: counter", 100, ACT_DATTACK_W, 11, false, DAM_BLOW2, 0, 0, 120, true},
        {"dash attack, 12 frames in: none", 100, ACT_DATTACK_S, 12, false, DAM_BLOW2, 0, 0, 100, false},
        {"counter mark of the combo", 100, ACT_NEUTRAL, 0, true, DAM_BLOW2, 0, 0, 120, true},
        {"bonus 100 per mille", 100, ACT_NEUTRAL, 0, false, DAM_BLOW2, 0, 100, 110, false},
        {"the worked example", 100, ACT_QDASH, 0, false, DAM_BLOW2, 1, 100, 93, true},
        {"third heavy hit: x0.7 x0.7", 100, ACT_NEUTRAL, 0, false, DAM_BLOW2, 2, 0, 49, false},
        {"third heavy hit after a mild kind: x0.8 x0.7", 100, ACT_NEUTRAL, 0, false, DAM_MAGNET, 2, 0, 56, false},
        {"truncation after each step", 99, ACT_NEUTRAL, 0, false, DAM_BLOW2, 2, 0, 49, false},
        {"no power: nothing, but the counter mark", 0, ACT_QDASH, 0, false, DAM_BLOW2, 0, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRecords();
        PL_DATA& v = pl2data;
        v.action = c.action;
        v.actionFrames = c.frames;
        // PL_ST_COUNTER stays set for the combo, so a later hit gets the bonus even though the
        // victim is in a neutral action.
        v.status = c.counterBefore ? uint32_t(PL_ST_COUNTER) : 0u;
        v.damKind = c.kind;
        v.scaledHits = c.scaled;
        // Starts above zero to show that damageTotal is added to and not overwritten.
        v.damageTotal = 5;
        // The bonus is read from the attacker's record, not from the victim's.
        pl1data.attackBonus = c.bonus;
        EXPECT_EQ(addDamage(&v, c.power, 0), 0);
        EXPECT_EQ(v.vital, 1000 - c.damage);
        // The gauge cap rises by exactly the damage taken.
        EXPECT_EQ(v.gaugeCap, 1000 + c.damage);
        EXPECT_EQ(v.damageTotal, 5 + c.damage);
        EXPECT_EQ((v.status & PL_ST_COUNTER) != 0, c.counterAfter);
    }
}

TEST_F(DamageMath, KnockOutAndTheKindsThatLeaveTheFighterStanding) {
    // An ordinary kind knocks out.
    pl2data.vital = 50;
    pl2data.damKind = DAM_BLOW2;
    // 60 against a vital of 50 returns 1 for a knock-out. The vital becomes the fixed value -1,
    // not 50 - 60 = -10, and the cap jumps to 2000.
    EXPECT_EQ(addDamage(&pl2data, 60, 0), 1);
    EXPECT_EQ(pl2data.vital, -1);
    EXPECT_EQ(pl2data.gaugeCap, 2000);
    EXPECT_EQ(pl2data.status & (PL_ST_KO | PL_ST_UNTARGET), PL_ST_KO | PL_ST_UNTARGET);
    // Knocked out: nothing more.
    EXPECT_EQ(addDamage(&pl2data, 60, 0), 0);
    EXPECT_EQ(pl2data.vital, -1);

    // A throw or a hit inside a multi-hit move leaves it at 0, and the
    // attacker becomes untargetable.
    for (uint16_t kind : {DAM_THROW_VORLASH, DAM_CARRY, DAM_CARRIED_FLINCH, DAM_CHAIN_LINKS}) {
        SCOPED_TRACE(kind);
        resetRecords();
        pl2data.vital = 50;
        pl2data.damKind = kind;
        // For these kinds the same overkill returns 0, because the move is still running and the
        // victim has to stay in it. The vital stops at 0 without the knock-out mark.
        EXPECT_EQ(addDamage(&pl2data, 60, 0), 0);
        EXPECT_EQ(pl2data.vital, 0);
        EXPECT_EQ(pl2data.gaugeCap, 2000);
        EXPECT_EQ(pl2data.status & PL_ST_KO, 0u);
        EXPECT_NE(pl1data.status & PL_ST_UNTARGET, 0u);
    }

    // Outside the fight nothing counts.
    resetRecords();
    // resetWorld() starts with playFlag at 1. With 2 the call must change nothing, although 60
    // damage would otherwise count.
    playFlag = 2;
    EXPECT_EQ(addDamage(&pl2data, 60, 0), 0);
    EXPECT_EQ(pl2data.vital, 1000);
}

// Damage through a guard. Only class 3, a special move, chips, and it does so for half its power:
// 100 takes 50 and 101 also takes 50. Negative power chips its half as well, so -300 takes 150.
TEST_F(DamageMath, ChipDamageByAttackerClass) {
    FA_DATA& slot = fa1data[0];
    DAMAGE_INFO info{};
    const struct {
        const char* name;
        uint16_t cls;
        int16_t power;
        int16_t vital, cap;
        // The return value is 1 in two different cases: chip damage that knocks out, with vital
        // -1, and a guard broken by negative power, with vital 0 and no knock-out mark.
        int want;
        int16_t vitalAfter, capAfter, totalAfter;
        bool ko;
    } cases[] = {
        {"special: half the power", 3, 100, 1000, 1000, 0, 950, 1050, 50, false},
        {"small shot: none", 2, 100, 1000, 1000, 0, 1000, 1000, 0, false},
        {"fighter 2's blow: none", 1, 100, 1000, 1000, 0, 1000, 1000, 0, false},
        {"fighter 1's blow: none", 0, 100, 1000, 1000, 0, 1000, 1000, 0, false},
        {"no power", 3, 0, 1000, 1000, 0, 1000, 1000, 0, false},
        {"odd power truncates", 3, 101, 1000, 1000, 0, 950, 1050, 50, false},
        {"chip that empties the vital", 3, 100, 40, 1500, 1, -1, 2000, 50, true},
        {"negative power chips half of it", 3, -300, 1000, 1000, 0, 850, 1150, 150, false},
        {"negative power past the cap: vital 0, guard broken", 3, -2200, 1000, 1000, 1, 0, 2000, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRecords();
        std::memset(&slot, 0, sizeof slot);
        slot.cls = c.cls;
        // The attacker is a plain pointer to either kind of record, so the class has to stand in
        // the record itself: in side for a fighter and in cls for a slot.
        info.attacker = c.cls < 2 ? static_cast<void*>(&pl1data) : static_cast<void*>(&slot);
        pl1data.side = c.cls < 2 ? c.cls : 0;
        info.power = c.power;
        pl2data.vital = c.vital;
        pl2data.gaugeCap = c.cap;
        pl2data.damageTotal = 0;
        EXPECT_EQ(shaveDamage(&pl2data, &info, 0), c.want);
        EXPECT_EQ(pl2data.vital, c.vitalAfter);
        EXPECT_EQ(pl2data.gaugeCap, c.capAfter);
        EXPECT_EQ(pl2data.damageTotal, c.totalAfter);
        EXPECT_EQ((pl2data.status & PL_ST_KO) != 0, c.ko);
    }
}

// One factor per fighter scales both parts of the speed and keeps their sign. With 1.1, 100 and
// -50 become 110 and -55.
TEST_F(DamageMath, KnockBackWeight) {
    const struct {
        uint16_t fighter;
        float w;
    } cases[] = {
        {FT_RAVO, 1.0f},    {FT_SOLEN, 1.0f},  {FT_DORAK, 1.1f},  {FT_TAMURON, 1.1f}, {FT_VORLASH, 0.9f},
        {FT_LIREL, 1.1f},   {FT_ONDREI, 1.1f}, {FT_ZHAL, 1.0f},   {FT_BROND, 0.9f},   {FT_IKARUMI, 1.0f},
        {FT_NESSA, 1.1f},   {FT_FENRO, 1.0f},  {FT_YLVANE, 1.0f},
    };
    for (const auto& c : cases) {
        // The function changes its arguments in place, so each row needs fresh values.
        float x = 100.0f, y = -50.0f;
        getWeightSpeed(c.fighter, &x, &y);
        EXPECT_FLOAT_EQ(x, 100.0f * c.w) << c.fighter;
        EXPECT_FLOAT_EQ(y, -50.0f * c.w) << c.fighter;
    }
}

// A wall counts only when the touch bit is set and the blow points toward it: 0 is left, 1024 up,
// 2048 right and 3072 down. Directions between two of these, such as 512 or 2560, still match the
// wall that is touched. In a corner the ceiling is taken before the side wall.
TEST_F(DamageMath, WallClassification) {
    constexpr uint16_t kBefore = DAM_SPEAR_BACK;  // a kind the classification never writes
    const struct {
        const char* name;
        uint32_t walls;
        uint16_t aim;
        float x, y;
        bool ko;
        // State of the breakable wall: 0 is whole, 1 is armed to break at the next hit, 2 is
        // broken.
        uint8_t crash;
        int want;
        uint16_t kind;
        // The wall number left in param[3]: 0 ceiling, 1 floor, 2 left, 3 right. A row with -1
        // expects that nothing was written.
        int32_t wall;
        uint8_t crashAfter;
    } cases[] = {
        {"ceiling", PL_ST_WALL_Y, 1024, 0, 1800, false, 0, 1, DAM_WALL_CEILING, 0, 0},
        {"ceiling, knocked out", PL_ST_WALL_Y, 512, 0, 1800, true, 0, 1, DAM_KO_CEILING, 0, 0},
        {"floor", PL_ST_WALL_Y, 3072, 0, -1800, false, 0, 1, DAM_WALL_FLOOR, 1, 0},
        {"floor, knocked out", PL_ST_WALL_Y, 3584, 0, -1800, true, 0, 1, DAM_KO_FLOOR, 1, 0},
        {"left wall, upper half", PL_ST_WALL_X, 0, -1800, 0, false, 0, 1, DAM_WALL_UPPER, 2, 0},
        {"left wall, lower half", PL_ST_WALL_X, 4000, -1800, -1, false, 0, 1, DAM_WALL_LOWER, 2, 0},
        {"right wall", PL_ST_WALL_X, 2048, 1800, 500, false, 0, 1, DAM_WALL_UPPER, 3, 0},
        {"right wall, knocked out", PL_ST_WALL_X, 2560, 1800, 500, true, 0, 1, DAM_KO_SIDE, 3, 0},
        {"armed break: the wall shatters", PL_ST_WALL_X, 2048, 1800, 500, true, 1, 0, kBefore, 3, 2},
        {"a broken wall again", PL_ST_WALL_X, 0, -1800, 0, true, 2, 1, DAM_KO_SIDE, 2, 2},
        {"a wall not in the blow's direction", PL_ST_WALL_X, 2048, -1800, 0, false, 0, 0, kBefore, -1, 0},
        {"the ceiling with a sideways blow", PL_ST_WALL_Y, 0, 0, 1800, false, 0, 0, kBefore, -1, 0},
        {"no wall", 0, 0, -1800, 0, false, 0, 0, kBefore, -1, 0},
        {"ceiling first in a corner", PL_ST_WALL_X | PL_ST_WALL_Y, 1024, -1800, 1800, false, 0, 1, DAM_WALL_CEILING, 0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetRecords();
        impactCameraFlag = 0;
        PL_DATA& v = pl2data;
        v.status = c.walls | (c.ko ? uint32_t(PL_ST_KO) : 0u);
        v.aimDir = c.aim;
        v.posX = c.x;
        // The height divides a side wall in two: 0 still belongs to the upper half and -1 to the
        // lower.
        v.posY = c.y;
        v.damKind = kBefore;
        v.param[3] = -1;
        // The index is the victim's, 1 for player 2, the same number that is passed to
        // checkWallHit.
        wallCrashFlag[1] = c.crash;
        // An armed wall returns 0 because the fighter flies on through it. Once it is broken, the
        // same contact returns 1 again with the knock-out kind for a side wall.
        EXPECT_EQ(checkWallHit(&v, 1), c.want);
        EXPECT_EQ(v.damKind, c.kind);
        EXPECT_EQ(v.param[3], c.wall);
        EXPECT_EQ(wallCrashFlag[1], c.crashAfter);
        if (c.crashAfter == 2 && c.crash == 1) {
            EXPECT_EQ(impactCameraFlag, 4);
            EXPECT_EQ(impactCameraDir, 1);
            EXPECT_EQ(v.status & (PL_ST_WALL_X | PL_ST_WALL_Y), 0u) << "the flight goes on";
        }
    }
}

// ---- reactions in a fighter process ------------------------------------------------

class Damage : public ReactionTest {
protected:
    void SetUp() override {
        ReactionTest::SetUp();  // player 2 (the victim) follows no pad rules unless a test asks
        victim = &pl2data;
    }

    // Has to come before the first blow, since a victim without a running process never picks up
    // the hit. Anything set in request beforehand is acted on in the frame this call already runs.
    void startScript() { startFighter(victim); }
    // Player 1 strikes with a close attack of this kind and power.
    void blow(uint16_t kind, int16_t power, uint16_t direction = kTowardMinusX, uint16_t action = ACT_ATTACK_S) {
        // The hit check only carries the strike; kind, power and action are read from the
        // attacker's record, so they must be in place before the attack is registered.
        pl1data.atkKind = kind;
        pl1data.power = power;
        pl1data.action = action;
        attackFrame(&pl1data, kCloseAttack1, direction, victim);
    }
    // A special move (or a small shot) of player 1 strikes.
    FA_DATA& special(uint16_t kind, int16_t power, uint16_t direction = kTowardMinusX, uint16_t cls = 3,
                     uint16_t row = MV_ASTEROID_BELT) {
        // Uses slot 0 of player 1 each time, so a second call replaces the previous move. The
        // class decides both the mask and how the victim's guard treats the hit.
        FA_DATA& s = fa1data[0];
        s.status = 1;
        s.cls = cls;
        s.move = row;
        s.atkKind = kind;
        s.power = power;
        attackFrame(&s, cls == 3 ? kSpecial1 : kShot1, direction, victim);
        return s;
    }

    PL_DATA* victim = nullptr;
};

// Follows one light hit from contact to recovery, including the turn toward the attacker and the
// clearing of the combo counter.
TEST_F(Damage, AHitLandsPlaysItsReactionAndRecovers) {
    startScript();
    blow(DAM_FLINCH1, 60);
    step();
    EXPECT_EQ(pl2data.vital, 940);
    // 0 is the value of DAM_FLINCH1 itself and also what damKind holds when nothing is going on,
    // so the being-hit mark and the motion are what prove that the reaction runs.
    EXPECT_EQ(pl2data.damKind, 0);
    EXPECT_NE(pl2data.status & PL_ST_BEING_HIT, 0u);
    EXPECT_EQ(pl2data.motion->firstKey, motDMTbl[DAM_FLINCH1]);
    EXPECT_EQ(pl2data.rotY, 2048) << "facing the attacker";
    EXPECT_EQ(pl2data.comboHits, 1);
    EXPECT_EQ(pl2data.targetId, 0) << "still a target";
    // The flinch pushes the fighter back at 20, slowed by friction.
    EXPECT_FLOAT_EQ(pl2data.posX, -420.0f);
    ASSERT_TRUE(until([] { return !(pl2data.status & PL_ST_BEING_HIT); }, 60));
    EXPECT_EQ(pl2data.comboHits, 0);
    EXPECT_EQ(pl2data.status & (PL_ST_REACTION | PL_ST_COUNTER), 0u);
    EXPECT_EQ(pl2data.action, ACT_NEUTRAL);
}

// Player 2 faces 2048, toward player 1. A blow whose direction lies within 1024 of that facing
// comes from behind and takes the next kind up: 3000 is 952 away, so it is a back hit. From the
// front the victim turns to the direction plus half a turn, from behind it takes the direction
// itself. For 3073 that is 3073 + 2048 - 4096 = 1025.
TEST_F(Damage, BackHitsAddOneToTheKind) {
    const struct {
        const char* name;
        uint16_t kind;
        uint16_t direction;
        uint16_t want;
        uint16_t facing;
    } cases[] = {
        {"flinch from the front", DAM_FLINCH1, kTowardMinusX, DAM_FLINCH1, 2048},
        {"flinch from behind", DAM_FLINCH1, kTowardPlusX, DAM_FLINCH1_BACK, 2048},
        {"blow from the front", DAM_BLOW2, kTowardMinusX, DAM_BLOW2, 2048},
        {"blow from behind", DAM_BLOW2, kTowardPlusX, DAM_BLOW2_BACK, 2048},
        {"normal shot from behind", DAM_SHOT, 3000, DAM_SHOT_BACK, 3000},
        {"just past a quarter turn: front", DAM_BLOW3, 2048 + 1025, DAM_BLOW3, (2048 + 1025 + 2048) & 0xfff},
        {"a quarter turn exactly: behind", DAM_BLOW3, 2048 + 1024, DAM_BLOW3_BACK, 2048 + 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new kernel, since the victim's process from the previous row is still
        // in the middle of its reaction.
        SetUp();
        startScript();
        blow(c.kind, 50, c.direction);
        step();
        EXPECT_EQ(pl2data.damKind, c.want);
        EXPECT_EQ(pl2data.motion->firstKey, motDMTbl[c.want]);
        EXPECT_EQ(pl2data.rotY, c.facing);
    }
}

// A guard stops a fighter's blow and a small shot completely. A special move still takes half its
// power, 100 giving 50, pushes further and plays a motion of its own.
TEST_F(Damage, GuardAndChipDamageByAttackerClass) {
    const struct {
        const char* name;
        uint16_t cls;
        uint16_t direction;
        int16_t vital;
        float push;         // distance of the first frame's push
        int16_t knockback;  // 50 after the special guard
    } cases[] = {
        {"fighter's blow: guarded", 0, kTowardMinusX, 1000, 25.0f, 0},
        {"small shot: guarded", 2, kTowardMinusX, 1000, 25.0f, 0},
        {"special: half the power through the guard", 3, kTowardMinusX, 950, 90.0f, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Requested before the script starts, so the guard is already up in the first frame; the
        // assertion below makes sure that the hit really meets it.
        pl2data.request = ACT_GUARD;
        startScript();
        ASSERT_NE(pl2data.status & PL_ST_GUARD, 0u);
        const float x0 = pl2data.posX;
        // Only classes 0 and 1 strike from the fighter's own record. Class 2 also goes through
        // special(), which then uses the shot mask.
        if (c.cls < 2)
            blow(DAM_BLOW2, 100, c.direction);
        else
            special(DAM_BLOW4, 100, c.direction, c.cls);
        step();
        EXPECT_EQ(pl2data.vital, c.vital);
        // The push is toward -x, so the old position minus the new one is positive.
        EXPECT_FLOAT_EQ(x0 - pl2data.posX, c.push);
        EXPECT_EQ(pl2data.knockback, c.knockback);
        EXPECT_EQ(pl2data.status & PL_ST_BEING_HIT, 0u) << "no reaction";
        EXPECT_EQ(pl2data.comboHits, 0);
        EXPECT_EQ(pl2data.motion->firstKey, c.cls == 3 ? motSGTbl[FT_RAVO] : motNGTbl[FT_RAVO]);
        ASSERT_TRUE(until([] { return pl2data.action == ACT_GUARD; }, 80)) << "guarding again";
    }
}

// The blow travels the way the victim faces. The guard then does not count: the whole 100 is taken
// instead of 50, and the kind is the one for the back.
TEST_F(Damage, AGuardHitFromBehindTakesTheFullBlow) {
    pl2data.request = ACT_GUARD;
    startScript();
    special(DAM_BLOW4, 100, kTowardPlusX);
    step();
    EXPECT_EQ(pl2data.vital, 900);
    EXPECT_EQ(pl2data.damKind, DAM_BLOW4_BACK);
    EXPECT_EQ(pl2data.status & PL_ST_GUARD, 0u);
    EXPECT_NE(pl2data.status & PL_ST_BEING_HIT, 0u);
}

// Half of 100 is 50, more than the 30 left. The guard has to drop at once and give way to the
// knock-out flight, so the kind is DAM_KO and not the one that was dealt.
TEST_F(Damage, ChipDamageThatEmptiesTheVitalKnocksOut) {
    pl2data.request = ACT_GUARD;
    pl2data.vital = 30;
    startScript();
    special(DAM_BLOW4, 100);
    step();
    EXPECT_EQ(pl2data.vital, -1);
    EXPECT_NE(pl2data.status & PL_ST_KO, 0u);
    EXPECT_EQ(pl2data.damKind, DAM_KO) << "the knock-out flight";
    EXPECT_EQ(pl2data.status & PL_ST_GUARD, 0u);
}

// A barrier takes even the chip damage of a special move, and the victim only slides back 25. A
// fighter in ACT_ABA passes it, and the full 180 leaves 820.
TEST_F(Damage, TheBarrierAbsorbsAndDeflects) {
    pl2data.request = ACT_BGUARD;
    pl2data.status |= PL_ST_BARRIER;
    startScript();
    pl2data.status |= PL_ST_BARRIER;  // the barrier guard keeps it up
    const float x0 = pl2data.posX;
    special(DAM_BLOW4, 300);
    step();
    EXPECT_EQ(pl2data.vital, 1000);
    // These two are fields of the victim: while its barrier holds, its own body is an attack with
    // no power.
    EXPECT_EQ(pl2data.atkKind, DAM_BARRIER) << "the barrier's body attack";
    EXPECT_EQ(pl2data.power, 0);
    EXPECT_EQ(pl2data.status & PL_ST_BEING_HIT, 0u);
    EXPECT_FLOAT_EQ(x0 - pl2data.posX, 25.0f);

    // A fighter in its dash attack goes through.
    SetUp();
    pl2data.request = ACT_BGUARD;
    startScript();
    // Set after the first frame, so it is in place when the blow arrives.
    pl2data.status |= PL_ST_BARRIER;
    blow(DAM_BLOW5, 180, kTowardMinusX, ACT_ABA);
    step();
    EXPECT_EQ(pl2data.vital, 820);
    EXPECT_NE(pl2data.status & PL_ST_BEING_HIT, 0u);
}

// The move row makes the difference here: the same barrier is pushed 50 by MV_WAKE_UP_ATTACK,
// against 25 for the default row of special().
TEST_F(Damage, TheWakeUpAttackPushesABarrierTwiceAsFar) {
    pl2data.request = ACT_BGUARD;
    startScript();
    pl2data.status |= PL_ST_BARRIER;
    const float x0 = pl2data.posX;
    special(DAM_BLOW6, 120, kTowardMinusX, 3, MV_WAKE_UP_ATTACK);
    step();
    EXPECT_FLOAT_EQ(x0 - pl2data.posX, 50.0f);
}

// No guard is requested in any row. With stock left, one unit is spent and the hit is stopped;
// without it the full 100 lands. A controller value of 1 keeps its stock, because this help is
// only for a player on the pad.
TEST_F(Damage, AutoGuardAndAutoBarrierUseTheStock) {
    const struct {
        const char* name;
        uint8_t controller;
        uint8_t stock;
        bool specialMove;
        int8_t phase;
        int16_t vital;
        uint8_t stockAfter;
    } cases[] = {
        {"a blow is guarded", 0, 2, false, 1, 1000, 1},
        {"a special meets a barrier", 0, 2, true, 1, 1000, 1},
        {"no stock: the blow lands", 0, 0, false, 1, 900, 0},
        {"no stock: the special lands", 0, 0, true, 1, 900, 0},
        {"the computer guards by itself", 1, 2, false, 1, 900, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The fixture leaves player 2 on controller 1, so the pad rows have to switch it to 0.
        pl2data.controller = c.controller;
        pl2data.ctrlMode = 1;  // AUTO
        pl2data.barrierStock = c.stock;
        startScript();
        if (c.specialMove)
            special(DAM_BLOW4, 100);
        else
            blow(DAM_BLOW2, 100);
        step();
        // The special move leaves the vital at 1000. A plain guard would let 50 through, so this
        // tells a barrier from a guard.
        EXPECT_EQ(pl2data.vital, c.vital);
        EXPECT_EQ(pl2data.barrierStock, c.stockAfter);
    }
}

TEST_F(Damage, ACounterHitCountsForTheWholeCombo) {
    pl2data.request = ACT_QDASH;
    startScript();
    // The counter depends on the action at the moment of the hit, so the dash must really be
    // running.
    ASSERT_EQ(pl2data.action, ACT_QDASH);
    blow(DAM_BLOW2, 100);
    step();
    EXPECT_EQ(pl2data.vital, 880);
    EXPECT_NE(pl2data.status & PL_ST_COUNTER, 0u);
    // The next hit of the combo: x1.2 and one scaled hit (x0.7).
    blow(DAM_BLOW2, 100);
    step();
    // 100 x 1.2 = 120, less 36 for one scaled hit, is 84. The victim is no longer dashing, so the
    // 1.2 comes from the mark.
    EXPECT_EQ(pl2data.vital, 880 - 84);
    // When the combo ends, the mark goes.
    ASSERT_TRUE(until([] { return !(pl2data.status & PL_ST_BEING_HIT); }, 120));
    EXPECT_EQ(pl2data.status & PL_ST_COUNTER, 0u);
}

TEST_F(Damage, DamageScalesOverACombo) {
    startScript();
    // Each loss is the previous one less 30 per cent cut to a whole number: 100 - 30 = 70, 70 - 21
    // = 49, 49 - 14 = 35.
    const int16_t want[] = {900, 830, 781, 746};  // 100, 70, 49, 35
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        blow(DAM_BLOW2, 100);
        step();
        EXPECT_EQ(pl2data.vital, want[i]);
        EXPECT_EQ(pl2data.scaledHits, i + 1);
        EXPECT_EQ(pl2data.comboHits, i + 1);
        EXPECT_EQ(pl2data.damageTotal, 1000 - want[i]);
        // One frame of flight between the blows. It must stay short, since the counters go back to
        // zero when the reaction ends.
        step();
    }
    ASSERT_TRUE(until([] { return !(pl2data.status & PL_ST_BEING_HIT); }, 120));
    EXPECT_EQ(pl2data.scaledHits, 0);
    EXPECT_EQ(pl2data.comboHits, 0);
    EXPECT_EQ(pl2data.damageTotal, 0);
    // The combo counters are cleared, but the raised cap stays: a vital of 746 gives a cap of
    // 1254.
    EXPECT_EQ(pl2data.gaugeCap, 1000 + 1000 - pl2data.vital);
}

TEST_F(Damage, HitsAreCountedAsCombosOnlyWhenTheDisplayCountsThem) {
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        SetUp();
        // Mode 0 has csFlag off, mode 1 has it on, mode 2 adds teachFlag. Only mode 1 may count.
        // Both are set after SetUp(), which would turn csFlag on again.
        csFlag = mode != 0;
        teachFlag = mode == 2;
        startScript();
        blow(DAM_BLOW2, 10);
        step();
        blow(DAM_BLOW2, 10);
        step();
        EXPECT_EQ(pl2data.comboHits, mode == 1 ? 2 : 0);
        teachFlag = 0;
    }
}

// The blows in the table give the victim 100, limited to 1000, so 950 ends at 1000. The flinch and
// the normal shot give nothing.
TEST_F(Damage, AFighterHitGainsGauge) {
    const struct {
        uint16_t kind;
        int16_t gauge;
        int16_t want;
    } cases[] = {{DAM_BLOW2, 500, 600}, {DAM_FLINCH1, 500, 500}, {DAM_BLOW6, 950, 1000}, {DAM_SHOT, 500, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        pl2data.gauge = c.gauge;
        // With the cap at the current gauge there is no refill from standing that could blur the
        // result. The 100 for the hit is still added on top.
        pl2data.gaugeCap = c.gauge;  // no gauge from standing
        startScript();
        blow(c.kind, 10);
        step();
        EXPECT_EQ(pl2data.gauge, c.want);
    }
}

// The distance of the first frame shows the launch speed, including the fighter's weight. The two
// carry kinds and DAM_PUSH1 ignore the weight: Dorak is carried at 88 and not at 96.8. A carry
// also gets 9999 frames, far more than any flight, because something other than the frame count
// has to end it.
TEST_F(Damage, BlowsByKindAndWeight) {
    const struct {
        uint16_t kind;
        uint16_t fighter;
        float speed;
        int16_t knockback;
    } cases[] = {
        {DAM_BLOW1, FT_RAVO, 76.0f, 69},
        {DAM_BLOW2, FT_DORAK, 76.0f * 1.1f, 69},
        {DAM_BLOW3, FT_VORLASH, 88.0f * 0.9f, 69},
        {DAM_BLOW5, FT_RAVO, 104.0f, 78},
        {DAM_BARRIER, FT_BROND, 52.5f * 0.9f, 50},
        {DAM_CARRY, FT_DORAK, 88.0f, 9999},
        {DAM_SPIN_BLOW, FT_NESSA, 104.0f * 1.1f, 50},
        {DAM_SHOT, FT_RAVO, 40.0f, 10},
        {DAM_PILE_BLOW, FT_LIREL, 120.0f * 1.1f, 78},
        {DAM_CARRY2, FT_VORLASH, 76.0f, 9999},
        {DAM_PUSH1, FT_DORAK, 20.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        pl2data.fighter = c.fighter;
        pl2data.posX = 0;
        // The body below captures this and the row by reference. Only one step() runs in each row,
        // and the next SetUp() starts the kernel afresh, so the unfinished process does not run
        // again after they are gone.
        DAMAGE_INFO info{};
        info.attacker = &pl1data;
        // damActionSelect waits for frames, so it cannot be called from the test itself and needs
        // a process around it.
        startBody([&] {
            pl2data.damKind = c.kind;
            pl2data.aimDir = kTowardMinusX;
            damActionSelect(&pl2data, &info);
        });
        step();
        EXPECT_NEAR(pl2data.posX, -c.speed, 1e-3);
        EXPECT_EQ(pl2data.knockback, c.knockback);
    }
}

TEST_F(Damage, AComboStageBlowFliesAShorterTime) {
    startScript();
    blow(DAM_BLOW2, 10, kTowardMinusX, ACT_COMBO_A2);
    step();
    // 69 x 9 / 10 in whole numbers is 62 frames, against 69 for the same kind from an ordinary
    // attack.
    EXPECT_EQ(pl2data.knockback, 69 * 9 / 10);
}

TEST_F(Damage, KindsNoAttackDealsGetNoReaction) {
    // Through the whole hit: the damage counts, no reaction runs.
    startScript();
    for (uint16_t kind : {int(DAM_KIND_NUM), 150, DAM_THROW - 1}) {
        SCOPED_TRACE(kind);
        // Read again for every kind, because the losses add up. Each one is the full 10: without a
        // reaction there is no combo to scale it.
        const int16_t vital = pl2data.vital;
        special(kind, 10);
        step();
        EXPECT_EQ(pl2data.vital, vital - 10);
        EXPECT_EQ(pl2data.status & (PL_ST_BEING_HIT | PL_ST_REACTION), 0u);
        EXPECT_EQ(pl2data.damKind, 0);
        EXPECT_EQ(pl2data.action, ACT_NEUTRAL);
    }
    // No motion is started for them.
    SetUp();
    const MOT_ANIM* before = pl2data.motion->firstKey;
    // Starts at -1 so that a body that never ran cannot pass for a returned 0.
    int result = -1;
    uint32_t status = 0;
    const MOT_ANIM* after = nullptr;
    startBody([&] {
        pl2data.damKind = 150;
        result = damActionSelect(&pl2data, nullptr);
        // Read inside the process, right after the call returns and before anything else in the
        // frame can change the motion or the status.
        after = pl2data.motion->firstKey;
        status = pl2data.status;
    });
    step();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(after, before);
    EXPECT_EQ(status & PL_ST_BEING_HIT, 0u);
}

// The same wall answers differently depending on the victim's state. A first contact gives the
// bounce; a contact while a reaction is already running gives the wall stun. The bounce can still
// be hit, while the stun makes the victim untargetable until it ends.
TEST_F(Damage, ABlowIntoAWallChainsTheWallReaction) {
    pl2data.posX = -1700;
    startScript();
    blow(DAM_BLOW3, 10);
    ASSERT_TRUE(until([] { return pl2data.damKind == DAM_WALL_BOUNCE; }, 10)) << "the first wall bounces";
    EXPECT_NE(pl2data.status & PL_ST_REACTION, 0u);
    // 69 / 2 in whole numbers is 34.
    EXPECT_EQ(pl2data.knockback, 69 / 2) << "a fighter's blow: half the frames left";
    EXPECT_GT(pl2data.speedX, 0.0f) << "off the wall";
    EXPECT_EQ(pl2data.status & PL_ST_UNTARGET, 0u) << "the bounce stays a target";
    EXPECT_EQ(pl2data.motion->firstKey, motDMTbl[DAM_WALL_BOUNCE]);
    EXPECT_EQ(pl2data.param[3], 2) << "the left wall";

    // A light hit during the bounce (in a reaction) plays the heavy reaction.
    blow(DAM_FLINCH1, 10);
    step();
    // A flinch would stop the flight, so during a reaction it is raised to a blow that carries the
    // victim on.
    EXPECT_EQ(pl2data.damKind, DAM_BLOW6);
    EXPECT_EQ(pl2data.motion->firstKey, motDMTbl[DAM_BLOW6]);
    EXPECT_NE(pl2data.status & PL_ST_REACTION, 0u);

    // Carried into the wall again while in a reaction: the wall stun of the upper
    // side wall.
    ASSERT_TRUE(until([] { return pl2data.damKind == DAM_WALL_UPPER; }, 10));
    EXPECT_NE(pl2data.status & PL_ST_UNTARGET, 0u);
    EXPECT_EQ(pl2data.rotY, 2048) << "the wall pose: facing away from the wall";
    EXPECT_EQ(pl2data.motion->firstKey, motDMTbl[DAM_WALL_UPPER]);
    ASSERT_TRUE(until([] { return !(pl2data.status & PL_ST_BEING_HIT); }, 200));
    EXPECT_EQ(pl2data.status & (PL_ST_UNTARGET | PL_ST_REACTION), 0u);
    EXPECT_EQ(pl2data.damKind, 0);
}

TEST_F(Damage, ASpecialMovesBlowKeepsItsFramesAtTheWall) {
    pl2data.posX = -1700;
    startScript();
    special(DAM_BLOW3, 10);
    ASSERT_TRUE(until([] { return pl2data.damKind == DAM_WALL_BOUNCE; }, 10));
    // The whole 69 frames stay, where a fighter's blow would leave 34.
    EXPECT_EQ(pl2data.knockback, 69);
}

TEST_F(Damage, TheSlideDownAWallLandsOnTheFloor) {
    // In a reaction already, low on the left wall: the slide, then the floor.
    pl2data.posX = -1700;
    // Below zero, so the second contact is with the lower half of the wall and leads to the slide.
    pl2data.posY = -1500;
    startScript();
    blow(DAM_BLOW3, 10);
    ASSERT_TRUE(until([] { return pl2data.damKind == DAM_WALL_BOUNCE; }, 10));
    blow(DAM_BLOW3, 10);
    ASSERT_TRUE(until([] { return pl2data.damKind == DAM_WALL_LOWER; }, 10));
    // The slide runs with a body radius of its own; the last line checks that the fighter's normal
    // one comes back.
    EXPECT_EQ(pl2data.bodyRadius, 90);
    ASSERT_TRUE(until([] { return pl2data.damKind == DAM_WALL_SLIDE_FLOOR; }, 120));
    EXPECT_EQ(pl2data.motion->firstKey, motDMTbl[DAM_WALL_SLIDE_FLOOR]);
    EXPECT_EQ(pl2data.rotZ, 1024);
    EXPECT_NE(pl2data.status & PL_ST_UNTARGET, 0u);
    ASSERT_TRUE(until([] { return !(pl2data.status & PL_ST_BEING_HIT); }, 200));
    EXPECT_EQ(pl2data.bodyRadius, plSizeTbl[FT_RAVO]);
}

// Six new presses of one button during the stun, with at least 250 gauge, request a wake-up move.
// The button pressed more often decides, and a tie goes to the strong one.
TEST_F(Damage, WallStunsEndWithTheWakeUpRule) {
    const struct {
        const char* name;
        uint16_t kind;
        int weak, strong;
        int16_t gauge;
        // Put into param[1] and param[2] beforehand, as if left by an earlier reaction. A direct
        // floor hit must ignore them, so 5 + 1 is not enough there; after a slide the same 5 + 1 =
        // 6 counts.
        int32_t stale1, stale2;
        uint16_t want;
    } cases[] = {
        {"six weak presses", DAM_WALL_FLOOR, 6, 0, 250, 0, 0, ACT_REVERSAL0},
        {"six strong presses", DAM_WALL_FLOOR, 0, 6, 250, 0, 0, ACT_REVERSAL1},
        {"a tie picks the strong one", DAM_WALL_FLOOR, 6, 6, 1000, 0, 0, ACT_REVERSAL1},
        {"more weak presses", DAM_WALL_FLOOR, 7, 6, 1000, 0, 0, ACT_REVERSAL0},
        {"five each: no wake-up", DAM_WALL_FLOOR, 5, 5, 1000, 0, 0, 0},
        {"too little gauge", DAM_WALL_FLOOR, 6, 0, 249, 0, 0, 0},
        // A direct floor hit starts counting at zero whatever earlier reactions left.
        {"stale counts are not taken over", DAM_WALL_FLOOR, 1, 1, 1000, 5, 5, 0},
        // After a slide the floor takes the slide's counts over.
        {"a slide's counts go on", DAM_WALL_SLIDE_FLOOR, 1, 0, 1000, 5, 0, ACT_REVERSAL0},
        {"the ceiling", DAM_WALL_CEILING, 6, 0, 1000, 0, 0, ACT_REVERSAL0},
        {"the upper side wall", DAM_WALL_UPPER, 0, 6, 1000, 0, 0, ACT_REVERSAL1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PL_DATA& v = pl2data;
        // The victim is placed at the wall that belongs to the kind, since the reaction is started
        // directly and no flight takes it there.
        v.posX = c.kind == DAM_WALL_UPPER ? -1800 : 0;
        v.posY = c.kind == DAM_WALL_FLOOR || c.kind == DAM_WALL_SLIDE_FLOOR ? -1800
                 : (c.kind == DAM_WALL_CEILING ? 1800 : 1000);
        v.gauge = c.gauge;
        v.param[1] = c.stale1;
        v.param[2] = c.stale2;
        v.request = ACT_NEUTRAL;
        bool done = false;
        startBody([&] {
            v.damKind = c.kind;
            damActionSelect(&v, nullptr);
            done = true;
        });
        step();  // the set-up frame
        int weak = c.weak, strong = c.strong;
        for (int f = 0; f < 300 && !done; ++f) {
            // padTrig holds new presses only, so it is cleared each frame and a press comes every
            // second frame. Seven presses are finished at f = 12, well inside the stun.
            v.padTrig = 0;
            if (f % 2 == 0 && weak > 0) {
                v.padTrig |= PAD_WEAK;
                --weak;
            }
            if (f % 2 == 0 && strong > 0) {
                v.padTrig |= PAD_STRONG;
                --strong;
            }
            step();
        }
        ASSERT_TRUE(done);
        EXPECT_EQ(v.request, c.want);
        EXPECT_EQ(v.status & (PL_ST_UNTARGET | PL_ST_BEING_HIT), 0u);
        EXPECT_EQ(v.param[2], 0);
    }
}

// The same floor stun runs twice, with and without the lever, and its length is counted in steps.
TEST_F(Damage, HoldingTheLeverShortensAWallStun) {
    int frames[2] = {0, 0};
    for (int lever = 0; lever < 2; ++lever) {
        SetUp();
        PL_DATA& v = pl2data;
        v.posY = -1800;
        bool done = false;
        startBody([&] {
            v.damKind = DAM_WALL_FLOOR;
            damActionSelect(&v, nullptr);
            done = true;
        });
        // Level and previous level are both set, so the lever counts as held and not as newly
        // pushed.
        v.padLevel = v.padOld = lever ? uint16_t(PAD_RIGHT) : uint16_t(0);
        while (!done && frames[lever] < 300) {
            step();
            ++frames[lever];
        }
    }
    // The set-up frame, then one motion frame a frame (90), or two (45).
    EXPECT_EQ(frames[0], 1 + 90);
    EXPECT_EQ(frames[1], 1 + 45);
}

// The price is compared with the gauge after the hit has paid its 100: 500 becomes 600 and is
// enough, 399 becomes 499 and is one short. Barrier, carry and shot kinds give no escape even at
// 1000.
TEST_F(Damage, EscapingFromABlowCostsFiveHundredGauge) {
    const struct {
        uint16_t kind;
        int16_t gauge;
        int16_t gaugeAtHit;  // with the blow's own 100 for the blows DAM_BLOW1 to DAM_BLOW6
        bool escapes;
    } cases[] = {
        {DAM_BLOW2, 1000, 1000, true},
        {DAM_BLOW3, 500, 600, true},
        {DAM_BLOW2, 399, 499, false},
        {DAM_BARRIER, 1000, 1000, false},  // a barrier's body
        {DAM_CARRY, 1000, 1000, false},  // carried
        {DAM_SHOT, 1000, 1000, false},  // a normal shot
        {DAM_CARRY2, 1000, 1000, false},  // carried
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        PL_DATA& v = pl2data;
        // The escape is read from the pad, so the victim must be the kind of player who follows
        // the pad rules.
        v.controller = 0;
        v.gauge = c.gauge;
        v.gaugeCap = c.gauge;
        v.posX = 0;
        startScript();
        blow(c.kind, 10);
        step();  // the hit is taken: the flight's first frame
        ASSERT_NE(v.status & PL_ST_BEING_HIT, 0u);
        EXPECT_EQ(v.gauge, c.gaugeAtHit);
        // Guard newly pressed after a lever reversal.
        key2data[0] = PAD_RIGHT;
        // Newest first, this is neutral, left, right in time, the pattern that check46 accepts.
        key2data[1] = PAD_LEFT;
        key2data[2] = 0;
        v.padTrig = PAD_GUARD;
        // Starts at 1 because the step that took the hit was already the flight's first frame.
        int frames = 1;
        while (v.request != ACT_BGUARD && frames < 60) {
            step();
            ++frames;
        }
        if (!c.escapes) {
            EXPECT_NE(v.request, ACT_BGUARD);
            // Only a lower bound, since the gauge may still change while the flight runs on.
            EXPECT_GT(v.gauge, c.gaugeAtHit - 500) << "nothing paid";
            continue;
        }
        // The flight's counter passes 6 on its eighth frame: the avoid starts, and
        // 13 frames later it turns into the barrier guard.
        EXPECT_EQ(frames, 8 + 1 + 13);
        EXPECT_EQ(v.request, ACT_BGUARD);
        // Exactly 500 is paid, once, although the guard press stays set in padTrig for every frame
        // of the loop.
        EXPECT_EQ(v.gauge, c.gaugeAtHit - 500);
        EXPECT_EQ(v.damKind, 0);
        EXPECT_EQ(v.comboHits, 0);
        EXPECT_EQ(v.status & (PL_ST_BEING_HIT | PL_ST_REACTION), 0u);
    }
}

TEST_F(Damage, TamuronAndZhalEscapeIntoASpecialMove) {
    // Newest first as well: in time the lever goes left, down, right.
    const uint16_t halfCircle[] = {PAD_RIGHT, PAD_RIGHT | PAD_DOWN, PAD_DOWN, PAD_DOWN | PAD_LEFT, PAD_LEFT};
    const uint16_t doubleTap[] = {PAD_RIGHT, 0, PAD_RIGHT, 0};
    const struct {
        const char* name;
        uint16_t fighter;
        // Before the hit; the blow adds its 100 up to the limit of 1000. Tamuron's 500 is thus
        // refused at 600, and Zhal's 200 at 300.
        int16_t gauge;
        uint16_t request;   // written by the input before the window
        uint16_t trig;      // buttons newly pressed
        bool circle;        // the history holds a half circle, else a double tap
        uint16_t want;      // the request after the window, 0: no escape
    } cases[] = {
        {"Tamuron: both buttons after a half circle", FT_TAMURON, 1000, 0, PAD_WEAK | PAD_STRONG, true,
         TAMURON_FUGOJUTSU},
        {"Tamuron: too little gauge", FT_TAMURON, 500, 0, PAD_WEAK | PAD_STRONG, true, 0},  // 600 with the blow's 100
        {"Tamuron: no half circle", FT_TAMURON, 1000, 0, PAD_WEAK | PAD_STRONG, false, 0},
        {"Zhal: weak after a double tap", FT_ZHAL, 1000, ACT_ATTACK_W, PAD_WEAK, false, ZHAL_ILLUSION},
        {"Zhal: too little gauge", FT_ZHAL, 200, ACT_ATTACK_W, PAD_WEAK, false, 0},  // 300 with the blow's 100
        {"Zhal: strong is not weak", FT_ZHAL, 1000, ACT_ATTACK_S, PAD_STRONG, false, 0},
        {"anyone else", FT_RAVO, 1000, ACT_ATTACK_W, PAD_WEAK, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PL_DATA& v = pl2data;
        v.controller = 0;
        v.fighter = c.fighter;
        v.gauge = v.gaugeCap = c.gauge;
        v.posX = 0;
        startScript();
        blow(DAM_BLOW2, 10);
        step();
        ASSERT_NE(v.status & PL_ST_BEING_HIT, 0u);
        // Clears the whole history first, so the short pattern copied over its newest entries is
        // all the recogniser can find.
        std::memset(key2data, 0, sizeof key2data);
        if (c.circle)
            std::memcpy(key2data, halfCircle, sizeof halfCircle);
        else
            std::memcpy(key2data, doubleTap, sizeof doubleTap);
        bool escaped = false;
        // An ordinary recovery clears the same mark, so this limit has to stay below the length of
        // the blow's reaction. Otherwise the rows without an escape would seem to have one.
        for (int f = 0; f < 40 && !escaped; ++f) {
            // Written again before each step, in place of the input that would set it in a match.
            v.request = c.request;
            v.padTrig = c.trig;
            step();
            escaped = !(v.status & PL_ST_BEING_HIT);
        }
        if (c.want) {
            EXPECT_TRUE(escaped);
            EXPECT_EQ(v.request, c.want);
            EXPECT_EQ(v.damKind, 0);
            EXPECT_EQ(v.status & PL_ST_REACTION, 0u);
        } else {
            EXPECT_FALSE(escaped);
        }
    }
}

// The blow takes more than the 50 left, and the flight from -1000 ends at the left wall. The round
// is settled once the body lies on the floor, but the fighter gets up only after its knock-out
// mark is removed.
TEST_F(Damage, AKnockOutFliesIntoTheWallsAndSettlesTheRound) {
    pl2data.vital = 50;
    pl2data.posX = -1000;
    startScript();
    blow(DAM_BLOW2, 120);
    step();
    EXPECT_NE(pl2data.status & PL_ST_KO, 0u);
    EXPECT_EQ(pl2data.damKind, DAM_KO);
    EXPECT_EQ(pl2data.bodyRadius, 45);
    EXPECT_EQ(awayFlag, 1);
    std::vector<uint16_t> kinds{DAM_KO};
    // until() calls this before every step, so each change of kind is recorded in order as a side
    // effect of the end check.
    auto watch = [&] {
        if (pl2data.damKind != kinds.back()) kinds.push_back(pl2data.damKind);
        return playFlag == 3;
    };
    ASSERT_TRUE(until(watch, 400));
    EXPECT_EQ(kinds, (std::vector<uint16_t>{DAM_KO, DAM_KO_SIDE, DAM_KO_SIDE_FLOOR})) << "flight, side wall, floor";
    // The round stays settled while the fighter is down; the match flow revives it.
    steps(30);
    EXPECT_EQ(pl2data.damKind, DAM_KO_SIDE_FLOOR);
    // Stands in for the match flow. The waiting reaction sees the mark gone and puts the status,
    // the body size and awayFlag back.
    pl2data.status &= ~PL_ST_KO;
    steps(2);
    EXPECT_EQ(pl2data.damKind, 0);
    EXPECT_EQ(pl2data.status & (PL_ST_BEING_HIT | PL_ST_UNTARGET | PL_ST_REACTION), 0u);
    EXPECT_EQ(pl2data.bodyRadius, plSizeTbl[FT_RAVO]);
    EXPECT_EQ(awayFlag, 0);
}

// Two things must come together for the wall to be armed: the knock-out decides the match, here
// with one round already won, and it comes from a special move on a stage whose walls can break.
TEST_F(Damage, TheDecidingSpecialKnockOutBreaksTheWall) {
    systemRam.vsCpu = 2;
    pl1data.roundsWon = 1;
    pl2data.vital = 50;
    pl2data.posX = -1000;
    stageNumber = 0;
    startScript();
    special(DAM_BLOW4, 200);
    step();
    EXPECT_EQ(wallCrashFlag[1], 1) << "armed";
    EXPECT_EQ(viewNumber, 9);
    EXPECT_EQ(cameraTargetPlayer, &pl1data);
    // The step above already ran the first frame of the flight.
    int frame = 1;
    while (playFlag != 3 && frame < 300) {
        step();
        ++frame;
    }
    EXPECT_EQ(wallCrashFlag[1], 2) << "broken";
    EXPECT_EQ(impactCameraFlag, 4);
    EXPECT_EQ(frame, 122) << "settled on the 122nd frame of the flight";
    // The side wall is met at about -1800, so a position beyond -2000 shows that the flight was
    // not stopped there.
    EXPECT_LT(pl2data.posX, -2000.0f) << "through the wall";

    // On a stage whose walls never break, or by a fighter's blow, nothing is armed.
    for (int caseNo = 0; caseNo < 2; ++caseNo) {
        SetUp();
        // SetUp() clears the settings block, so the deciding round has to be arranged again for
        // each case.
        systemRam.vsCpu = 2;
        pl1data.roundsWon = 1;
        pl2data.vital = 50;
        // Case 0 has the special move on stage 3, case 1 a fighter's blow on stage 0, so each
        // lacks just one condition.
        stageNumber = caseNo == 0 ? 3 : 0;
        startScript();
        if (caseNo == 0)
            special(DAM_BLOW4, 200);
        else
            blow(DAM_BLOW2, 200);
        step();
        EXPECT_EQ(wallCrashFlag[1], 0) << caseNo;
    }
    stageNumber = 0;
}

TEST_F(Damage, TheReactionReadsItsOwnCopyOfTheHit) {
    // A fighter's blow carries the victim into the wall. Meanwhile the hit check
    // reuses its result buffer every frame for a special move striking something
    // else; at the wall the reaction must still see a fighter's blow.
    FA_DATA& other = fa1data[1];
    // Class 3 on purpose: if the reaction looked at the shared buffer, it would take the blow for
    // a special move.
    other.status = 1;
    other.cls = 3;
    FA_DATA& thing = fa1data[2];
    thing.status = 1;
    thing.cls = 3;
    pl2data.posX = -1500;
    startScript();
    blow(DAM_BLOW3, 10);
    // Written out by hand because step() has no place for extra registrations between the
    // processes and the hit check.
    for (int f = 0; f < 10 && pl2data.damKind != DAM_WALL_BOUNCE; ++f) {
        frame();
        // Target and attack share the same point and mask, so they are sure to meet, 1500 above
        // the centre.
        setTarget(&thing, 0x20, 0, 0.0f, 1500.0f, 50.0f);
        setAttack(&other, 0x20, 0, 0.0f, 1500.0f, 50.0f);
        hitCheckPass();
        hitBuffClear();
        ASSERT_NE(getDamInfo(1), nullptr);
        // Makes sure that the buffer entry of player 2 was really overwritten; without that the
        // result below would prove nothing.
        ASSERT_EQ(getDamInfo(1)->attacker, &other);
    }
    ASSERT_EQ(pl2data.damKind, DAM_WALL_BOUNCE);
    // 34 is the value for a fighter's blow. Reading the overwritten buffer would give the special
    // move's 69.
    EXPECT_EQ(pl2data.knockback, 69 / 2);
}

// The hit mark alone must neither do damage nor stay set, or the victim would try to take the same
// missing hit in every frame.
TEST_F(Damage, AHitWithoutAResultIsDropped) {
    startScript();
    pl2data.status |= PL_ST_HIT;  // marked, but the hit check holds nothing for it
    step();
    step();
    EXPECT_EQ(pl2data.status & PL_ST_HIT, 0u);
    EXPECT_EQ(pl2data.vital, 1000);
    EXPECT_EQ(pl2data.action, ACT_NEUTRAL);
}

// ---- the reaction motions --------------------------------------------------------------

struct ListInfo {
    int frames = 0;
    int flags = 0;
};

// Adds up the frames and gathers the flags of all keys. The list has to end with a key without a
// pose, which is itself not counted.
ListInfo listInfo(const MOT_ANIM* list) {
    ListInfo i;
    for (const MOT_ANIM* k = list; k->pose; ++k) {
        i.frames += k->frames;
        // The cast keeps the upper half of the sum clear even if flags is a signed type with its
        // top bit set.
        i.flags |= uint16_t(k->flags);
    }
    return i;
}

// Checks the motion tables alone, without a fixture, because the reactions rely on minimum lengths
// that nothing enforces while they run. A motion replaced by a shorter one would cut off an escape
// window or a fall.
TEST(DamageMotions, ReactionMotionsFitTheReactions) {
    for (int k = 0; k < DAM_KIND_NUM; ++k) {
        const ListInfo i = listInfo(motDMTbl[size_t(k)]);
        // No reaction key registers an attack or takes an action speed.
        EXPECT_EQ(i.flags & (MTK_ATTACK | MTK_SPEED | MTK_BODY), 0) << k;
        // A list without any frames would end its reaction before it had begun.
        EXPECT_GT(i.frames, 0) << k;
    }
    // Blows that can be escaped: the window runs to the 39th frame.
    for (int k : {DAM_BLOW1, DAM_BLOW1_BACK, DAM_BLOW2, DAM_BLOW2_BACK, DAM_BLOW3, DAM_BLOW3_BACK, DAM_BLOW4,
                  DAM_BLOW4_BACK, DAM_BLOW5, DAM_BLOW5_BACK, DAM_BLOW6, DAM_BLOW6_BACK, DAM_BARRIER, DAM_BARRIER_BACK,
                  DAM_SPIN_BLOW, DAM_SPIN_BLOW_BACK, DAM_SHOT, DAM_SHOT_BACK, DAM_PILE_BLOW, DAM_PILE_BLOW_BACK})
        EXPECT_GE(listInfo(motDMTbl[size_t(k)]).frames, 40) << k;
    // Carried blows end at a 0x40 key.
    for (int k : {DAM_CARRY, DAM_CARRY_BACK, DAM_CARRY2, DAM_CARRY2_BACK})
        EXPECT_NE(listInfo(motDMTbl[size_t(k)]).flags & MTK_CUE40, 0) << k;
    // Wall stuns leave room for six presses even with the lever held.
    for (int k = DAM_WALL_BOUNCE; k <= DAM_WALL_SLIDE_FLOOR_BACK; ++k)
        EXPECT_GE(listInfo(motDMTbl[size_t(k)]).frames, 60) << k;
    // The knock-out flight waits out a wall break; the knock-out falls reach the
    // floor from the top of the arena (4000 at 0.5 a frame squared: 127 frames).
    for (int k : {DAM_KO, DAM_KO_BACK}) EXPECT_GT(listInfo(motDMTbl[size_t(k)]).frames, 122) << k;
    // A fall of 4000 with 0.5 gained per frame needs 0.25 x n x n = 4000, so n is about 126.5.
    // More than 150 frames leaves a margin of over 20.
    for (int k : {DAM_KO_CEILING, DAM_KO_CEILING_BACK, DAM_KO_SIDE, DAM_KO_SIDE_BACK})
        EXPECT_GT(listInfo(motDMTbl[size_t(k)]).frames, 150) << k;
    // The avoid turns into the barrier guard on its 13th frame.
    for (int f = 0; f < FIGHTER_NUM; ++f) EXPECT_GT(listInfo(motAGTbl[size_t(f)]).frames, 13) << f;
}

}  // namespace
}  // namespace damage_test
