// The hold reactions of special moves.
//
// Player 2 runs the fighters' shared main loop; a slot of player 1 strikes it with
// a hold's damage kind, and the test stands in for the move: it writes the slot's
// cue, private words and position, frees or reuses the slot, and marks player 1
// as struck, between frames. Both fighters carry the small hand-made model of the
// motion tests, which plays the stand-in reaction motions by their frame counts.
#include <cmath>
#include <functional>

#include "VXLlib/Ngr.h"
#include "core_fixture.h"
#include "fighters/fighters.h"
#include "motion/motion_fixture.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "runtime/di.h"
#include "runtime/tsTypes.h"

namespace hold_test {
using namespace fcore;
namespace {

constexpr uint32_t kSpecial1 = 0xa222a;  // player 1's special move
constexpr uint16_t kFromPlayer1 = 0;     // toward -x: a hit on player 2's front

int motionFrames(const MOT_ANIM* list) {
    int n = 0;
    for (const MOT_ANIM* k = list; k->pose; ++k) n += k->frames;
    return n;
}

class Hold : public ReactionTest {
protected:
    void SetUp() override {
        ReactionTest::SetUp();
        if (HasFatalFailure()) return;
        // Player 1 stands still where its record says (it runs no process).
        mt[0].rootPos[0] = pl1data.posX;
        mt[0].rootPos[1] = pl1data.posY;
    }

    // Player 2's script starts and stands one frame.
    static void startVictim() { startFighter(&pl2data); }
    // The move's slot strikes player 2 with `kind`; after the next frame the
    // victim is in its reaction.
    FA_DATA& strike(uint16_t kind, uint16_t direction = kFromPlayer1) {
        FA_DATA& s = fa1data[0];
        s.status = 1;
        s.cls = 3;
        s.move = MV_ASTEROID_BELT;
        s.atkKind = kind;
        s.power = 0;
        attackFrame(&s, kSpecial1, direction, &pl2data);
        step();
        return s;
    }
    // A fresh fight for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
    }
    // The move lets the slot go and another move takes it at once.
    static void handToAnotherMove(FA_DATA& slot) {
        slot.status = 0;
        slot.status = 1;
        ++slot.serial;
    }
    // The pile's object (the move's slot) at x, y.
    static FA_DATA& pileAt(float x, float y) {
        FA_DATA& slot = fa1data[0];
        slot.posX = x;
        slot.posY = y;
        return slot;
    }
    static void turnHolder(uint16_t pitch, uint16_t facing, uint16_t roll) {
        pl1data.rotX = pitch;
        pl1data.rotY = facing;
        pl1data.rotZ = roll;
    }
    static bool held() { return pl2data.status & PL_ST_BEING_HIT; }
    // Frames until the victim is let go (at most `limit`, then limit + 1).
    static int framesToRelease(int limit) {
        for (int i = 0; i < limit; ++i) {
            if (!held()) return i;
            step();
        }
        return held() ? limit + 1 : limit;
    }
    // The common ending of a reaction has run.
    static void expectCommonEnd() {
        EXPECT_EQ(pl2data.status & (PL_ST_BEING_HIT | PL_ST_REACTION | PL_ST_SOFT_SCALE), 0u);
        EXPECT_EQ(pl2data.damKind, 0);
        EXPECT_EQ(pl2data.comboHits, 0);
        EXPECT_EQ(pl2data.scaledHits, 0);
        EXPECT_EQ(pl2data.damageTotal, 0);
    }
};

// ---- let go by the move ---------------------------------------------------------------

TEST_F(Hold, EachHoldIsLetGoByItsTrigger) {
    using Poke = std::function<void(FA_DATA&)>;
    const Poke nothing = [](FA_DATA&) {};
    const Poke ownerStruck = [](FA_DATA&) { pl1data.status |= PL_ST_BEING_HIT; };
    const struct {
        const char* name;
        uint16_t kind;
        Poke prepare;   // the slot as the move holds it
        Poke trigger;   // what the move (or its owner) does at frame 20
        int within;     // let go at most this many frames later
        uint32_t targetDuring;  // the victim's target type while held (0: the body's)
    } cases[] = {
        {"cannon: first private word back at 0", DAM_CANNON, [](FA_DATA& s) { s.priv[0] = 1; },
         [](FA_DATA& s) { s.priv[0] = 0; }, 1, 0},
        {"bubble, from behind", DAM_BUBBLE_BACK, [](FA_DATA& s) { s.priv[0] = 7; }, [](FA_DATA& s) { s.priv[0] = 0; },
         1, 0},
        {"heat: cue 5", DAM_HEAT, nothing, [](FA_DATA& s) { s.cue = 5; }, 1, 0},
        // The owner is seen struck before a frame is put, and let go after it.
        {"execute watching: owner struck", DAM_CAPTURE, nothing, ownerStruck, 2, 0},
        {"end: owner struck", DAM_BURST_END, nothing, ownerStruck, 2, 0},
        {"ring: owner struck", DAM_RING, nothing, ownerStruck, 2, 0},
        {"execute: owner struck", DAM_EXECUTION, nothing, ownerStruck, 2, 0},
        {"held-target execute: owner struck", DAM_HELD, nothing, ownerStruck, 2, 0x200000},
        {"vortex: owner struck", DAM_VORTEX, nothing, ownerStruck, 2, 0},
        {"pile: owner struck", DAM_PILE, nothing, ownerStruck, 2, 0},
        {"coffin: owner struck", DAM_COFFIN, nothing, ownerStruck, 2, 0x200000},
        {"magnet: owner struck", DAM_MAGNET, nothing, ownerStruck, 2, 0},
        // Struck at frame 20, past the 0x40 key of the butcher motion: its end.
        {"butcher: owner struck, then the motion's end", DAM_BUTCHER, nothing, ownerStruck,
         motionFrames(motDMTbl[DAM_BUTCHER]) - 20 + 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        startVictim();
        FA_DATA& slot = fa1data[0];
        c.prepare(slot);
        strike(c.kind);
        ASSERT_TRUE(held());
        EXPECT_EQ(pl2data.damKind, c.kind);
        EXPECT_EQ(pl2data.targetType, c.targetDuring ? c.targetDuring : 2u);
        steps(19);
        ASSERT_TRUE(held()) << "not let go without the move";
        c.trigger(slot);
        const int n = framesToRelease(c.within + 1);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, c.within);
        expectCommonEnd();
        EXPECT_EQ(pl2data.targetType, 2u) << "the body target again";
        pl1data.status &= ~PL_ST_BEING_HIT;
    }
}

TEST_F(Hold, HoldsThatDoNotWatchTheOwnerIgnoreItsBeingStruck) {
    for (uint16_t kind : {DAM_BIND, DAM_ROSARY, DAM_CHAIN, DAM_GOD_PHOENIX, DAM_BLIZZARD_TOOTH, DAM_NOISE, DAM_SPEAR}) {
        SCOPED_TRACE(kind);
        restart();
        startVictim();
        strike(kind);
        steps(10);
        pl1data.status |= PL_ST_BEING_HIT;
        steps(10);
        EXPECT_TRUE(held());
        pl1data.status &= ~PL_ST_BEING_HIT;
    }
}

TEST_F(Hold, TheCannonHoldsPastItsMotionUntilLetGo) {
    startVictim();
    FA_DATA& slot = strike(DAM_CANNON);
    slot.priv[0] = 3;
    steps(motionFrames(motDMTbl[DAM_CANNON]) + 60);
    EXPECT_TRUE(held());
    EXPECT_EQ(pl2data.damKind, DAM_CANNON);
    slot.priv[0] = 0;
    step();
    EXPECT_FALSE(held());
}

// A move that dies, ends early or whose slot goes to another move must not keep
// the victim, nor drive it through the slot's new owner.
TEST_F(Hold, ASlotTheMoveLetGoEndsTheHoldsOnlyItCouldEnd) {
    enum Gone { FREED, REUSED };
    const struct {
        const char* name;
        uint16_t kind;
        Gone how;
    } cases[] = {
        {"cannon, slot freed", DAM_CANNON, FREED},
        {"cannon, slot handed out again", DAM_BUBBLE, REUSED},
        {"coffin, slot freed", DAM_COFFIN, FREED},
        {"coffin, slot handed out again", DAM_COFFIN_BACK, REUSED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        startVictim();
        FA_DATA& slot = fa1data[0];
        slot.priv[0] = 1;
        strike(c.kind);
        steps(30);
        ASSERT_TRUE(held());
        if (c.how == REUSED) {
            // Another move takes the slot: in use, its private word non-zero.
            handToAnotherMove(slot);
            slot.priv[0] = 9;
        } else {
            slot.status = 0;
        }
        EXPECT_EQ(framesToRelease(3), 1);
        expectCommonEnd();
        EXPECT_EQ(pl2data.targetType, 2u);
    }
}

TEST_F(Hold, ASlotHandedToAnotherMoveGivesNoCue) {
    const struct {
        const char* name;
        uint16_t kind;
        std::function<void(FA_DATA&)> newMove;  // what the slot's new move writes
    } cases[] = {
        {"heat: a new move's cue 5", DAM_HEAT, [](FA_DATA& s) { s.cue = 5; }},
        {"magnet: a new move's cue 2", DAM_MAGNET, [](FA_DATA& s) { s.cue = 2; }},
        {"spear: a new move's third private word", DAM_SPEAR, [](FA_DATA& s) { s.priv[2] = 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        startVictim();
        FA_DATA& slot = strike(c.kind);
        steps(5);
        handToAnotherMove(slot);
        c.newMove(slot);
        const float x = pl2data.posX;
        steps(5);
        EXPECT_TRUE(held());
        EXPECT_EQ(pl2data.damKind, c.kind);
        EXPECT_FLOAT_EQ(pl2data.posX, x) << "not pulled";
    }
}

// ---- the holds one by one -------------------------------------------------------------

TEST_F(Hold, MistralSpinsTheVictimForSixtyFrames) {
    startVictim();
    strike(DAM_MISTRAL);
    const uint16_t facing = pl2data.rotY;  // facing the attacker
    EXPECT_EQ(facing, 2048);
    EXPECT_EQ(pl2data.scaledHits, 1);
    step();
    EXPECT_EQ(pl2data.rotY, (facing + 256) % 4096);
    steps(15);
    EXPECT_EQ(pl2data.rotY, facing) << "a full turn every 16 frames";
    steps(43);
    EXPECT_TRUE(held()) << "the motion is longer than the hold";
    EXPECT_EQ(pl2data.rotY, (facing + 59 * 256) % 4096);
    step();
    EXPECT_FALSE(held()) << "exactly 60 frames";
    expectCommonEnd();
}

TEST_F(Hold, TheMagnetPullsTheVictimInAtCueTwo) {
    startVictim();
    FA_DATA& slot = strike(DAM_MAGNET);
    steps(10);
    const float x = pl2data.posX;
    EXPECT_FLOAT_EQ(pl2data.speedX, 0.0f);
    slot.cue = 2;
    step();  // the cue is read and the victim flies
    // 800 apart: a twelfth of the distance in the first frame, toward player 1.
    EXPECT_NEAR(pl2data.posX - x, 800.0f / 12.0f, 0.01f);
    EXPECT_NEAR(pl2data.posY, 0.0f, 0.01f);
    const float pulled = pl2data.posX;
    step();
    EXPECT_GT(pl2data.posX, pulled);
    EXPECT_LT(pl2data.posX - pulled, 800.0f / 12.0f) << "slowed by friction";
    // The pull ends the running key at once; the hold lasts to the motion's end.
    EXPECT_LT(framesToRelease(200), motionFrames(motDMTbl[DAM_MAGNET]) - 12);
    expectCommonEnd();
}

TEST_F(Hold, ThePrisonCountsOnlyRunningFrames) {
    const struct {
        const char* name;
        uint16_t fighter;
        int stopFrames;  // a time stop of this many frames from frame 20
        bool slow;       // slow motion throughout
        int frames;      // frames held
    } cases[] = {
        {"normal play", FT_RAVO, 0, false, 100},
        {"a time stop", FT_RAVO, 30, false, 130},
        {"slow motion", FT_RAVO, 0, true, 200},
        {"Zhal in a time stop", FT_ZHAL, 30, false, 130},
        {"Zhal in slow motion", FT_ZHAL, 0, true, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        pl2data.fighter = c.fighter;
        startVictim();
        strike(DAM_PRISON);
        EXPECT_NE(pl2data.status & PL_ST_CONNECTED, 0u) << "the prison's mark";
        EXPECT_EQ(pl2data.scaledHits, 0) << "scaled only by Solen's prison";
        int n = 1;
        for (; held() && n < 400; ++n) {
            timeStop = (n >= 20 && n < 20 + c.stopFrames) ? 1 : 0;
            if (c.slow) timeSlow = uint8_t(n);
            step();
        }
        timeStop = 0;
        timeSlow = 0;
        EXPECT_EQ(n, c.frames + 1);
        EXPECT_EQ(pl2data.status & PL_ST_CONNECTED, 0u);
        expectCommonEnd();
    }
}

TEST_F(Hold, SolensPrisonIsAScaledHit) {
    pl1data.fighter = FT_SOLEN;
    startVictim();
    strike(DAM_PRISON_BACK);
    EXPECT_EQ(pl2data.scaledHits, 1);
}

TEST_F(Hold, PrisonAndCoffinKeepTheCaughtPose) {
    for (uint16_t kind : {DAM_PRISON, DAM_COFFIN}) {
        SCOPED_TRACE(kind);
        restart();
        startVictim();
        strike(kind);
        // The pose of the moment it was caught: no reaction motion, no step.
        float pose[3][3];
        std::memcpy(pose, mt[1].value, sizeof pose);
        const MOT_ANIM* key = mt[1].nowKey;
        const int32_t done = mt[1].stepDone;
        EXPECT_NE(mt[1].firstKey, motDMTbl[kind]);
        steps(60);
        ASSERT_TRUE(held());
        EXPECT_EQ(std::memcmp(pose, mt[1].value, sizeof pose), 0);
        EXPECT_EQ(mt[1].nowKey, key);
        EXPECT_EQ(mt[1].stepDone, done);
    }
}

TEST_F(Hold, TheCoffinHoldsUntilItsOwnerIsStruck) {
    startVictim();
    strike(DAM_COFFIN);
    steps(400);
    EXPECT_TRUE(held());
    EXPECT_EQ(pl2data.targetType, 0x200000u);
    pl1data.status |= PL_ST_BEING_HIT;
    EXPECT_EQ(framesToRelease(3), 2);
    EXPECT_EQ(pl2data.targetType, 2u);
}

TEST_F(Hold, ThePileKeepsTheVictimAtTheObject) {
    const struct {
        const char* name;
        uint16_t fighter;
        uint16_t pitch, facing, roll;  // the holder's
        float x, y, z;                 // the victim's offset from the object
    } cases[] = {
        {"Ravo, holder unturned", FT_RAVO, 0, 0, 0, -80.0f, -70.0f, 0.0f},
        {"Ravo, holder facing +x", FT_RAVO, 0, 2048, 0, 80.0f, -70.0f, 0.0f},
        {"Ravo, holder rolled over", FT_RAVO, 0, 0, 2048, 80.0f, 70.0f, 0.0f},
        {"Ravo, holder pitched over", FT_RAVO, 2048, 0, 0, -80.0f, 70.0f, 0.0f},
        {"Brond", FT_BROND, 0, 0, 0, -120.0f, -88.0f, 0.0f},
        {"Ondrei, holder facing +x", FT_ONDREI, 0, 2048, 0, 80.5f, -65.9f, 0.0f},
        {"Tamuron, rolled and pitched", FT_TAMURON, 2048, 0, 2048, 61.0f, -37.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        pl2data.fighter = c.fighter;
        startVictim();
        FA_DATA& slot = pileAt(300.0f, 200.0f);
        turnHolder(c.pitch, c.facing, c.roll);
        const float x0 = pl2data.posX;
        strike(DAM_PILE);
        EXPECT_FLOAT_EQ(pl2data.posX, x0) << "not pinned on the first frame";
        step();
        EXPECT_NEAR(pl2data.posX, 300.0f + c.x, 0.01f);
        EXPECT_NEAR(pl2data.posY, 200.0f + c.y, 0.01f);
        EXPECT_NEAR(pl2data.posZ, c.z, 0.01f);
        // It follows the object.
        slot.posX = -100.0f;
        slot.posY = 50.0f;
        step();
        EXPECT_NEAR(pl2data.posX, -100.0f + c.x, 0.01f);
        EXPECT_NEAR(pl2data.posY, 50.0f + c.y, 0.01f);
        EXPECT_NEAR(pl2data.rootPos[0], -100.0f + c.x, 0.01f) << "the model follows too";
    }
}

TEST_F(Hold, AQuarterTurnOfThePileHolderSwingsTheOffsetIntoDepth) {
    startVictim();
    pileAt(0.0f, 0.0f);
    turnHolder(0, 1024, 0);
    strike(DAM_PILE);
    step();
    EXPECT_NEAR(pl2data.posX, 0.0f, 0.01f);
    EXPECT_NEAR(pl2data.posY, -70.0f, 0.01f);
    EXPECT_NEAR(std::fabs(pl2data.posZ), 80.0f, 0.01f);
}

TEST_F(Hold, ThePileNoLongerFollowsAnObjectThatIsGone) {
    startVictim();
    FA_DATA& slot = pileAt(300.0f, 200.0f);
    strike(DAM_PILE);
    steps(3);
    ASSERT_NEAR(pl2data.posX, 220.0f, 0.01f);
    handToAnotherMove(slot);  // another move's object elsewhere
    slot.posX = -900.0f;
    steps(3);
    EXPECT_TRUE(held());
    EXPECT_NEAR(pl2data.posX, 220.0f, 0.01f);
    EXPECT_NEAR(pl2data.posY, 130.0f, 0.01f);
}

TEST_F(Hold, TheRollThrowsTheVictimTowardTheCentre) {
    const struct {
        float x, y;
        uint16_t aim;
    } cases[] = {
        {-600.0f, 500.0f, 0},    {-600.0f, 500.0f, 1024}, {-600.0f, 500.0f, 2048}, {-600.0f, 500.0f, 3072},
        {600.0f, -500.0f, 0},    {600.0f, -500.0f, 1024}, {600.0f, -500.0f, 2048}, {600.0f, -500.0f, 3072},
        {600.0f, 500.0f, 700},   {-600.0f, -500.0f, 700}, {600.0f, 500.0f, 3500},  {-600.0f, -500.0f, 2900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " aim " << c.aim);
        restart();
        startVictim();
        pl2data.posX = c.x;
        pl2data.posY = c.y;
        strike(DAM_ROLL, c.aim);
        ASSERT_TRUE(held());
        EXPECT_EQ(awayFlag, 1);
        // One frame flown: toward the centre on both axes wherever the blow points.
        EXPECT_LT(pl2data.posX * (pl2data.posX - c.x), 0.0f);
        EXPECT_LT(pl2data.posY * (pl2data.posY - c.y), 0.0f);
        const float flown = std::hypot(pl2data.posX - c.x, pl2data.posY - c.y);
        EXPECT_NEAR(flown, 120.0f, 0.05f);
    }
}

TEST_F(Hold, TheRollTumblesAndRecovers) {
    startVictim();
    strike(DAM_ROLL);
    const uint16_t facing = pl2data.rotY, pitch = pl2data.rotX;
    step();
    EXPECT_EQ(pl2data.rotY, (facing + 256) % 4096);
    EXPECT_EQ(pl2data.rotX, (pitch + 32) % 4096);
    step();
    EXPECT_EQ(pl2data.rotY, (facing + 256 + 254) % 4096) << "the spin slows by 2 a frame";
    EXPECT_EQ(pl2data.rotX, (pitch + 64) % 4096);
    EXPECT_EQ(pl2data.scaledHits, 1);
    const int n = framesToRelease(200);
    EXPECT_LE(n, motionFrames(motDMTbl[DAM_ROLL]));
    expectCommonEnd();
    EXPECT_EQ(awayFlag, 0);
    EXPECT_EQ(pl2data.knockback, 50);
}

TEST_F(Hold, TheRollCanBeEscapedIntoABarrierGuard) {
    pl2data.controller = 0;
    pl2data.gauge = 900;
    startVictim();
    strike(DAM_ROLL);
    ASSERT_TRUE(held());
    EXPECT_EQ(pl2data.gauge, 1000) << "a roll gives gauge as a blow does";
    // Guard newly pressed after a lever reversal.
    key2data[0] = PAD_RIGHT;
    key2data[1] = PAD_LEFT;
    key2data[2] = 0;
    pl2data.padTrig = PAD_GUARD;
    int frames = 1;
    while (pl2data.request != ACT_BGUARD && frames < 60) {
        step();
        ++frames;
    }
    // As from a blow: the avoid on the eighth frame, the barrier 13 frames later.
    EXPECT_EQ(frames, 8 + 1 + 13);
    EXPECT_EQ(pl2data.gauge, 500);
    EXPECT_EQ(pl2data.damKind, 0);
    EXPECT_EQ(pl2data.status & (PL_ST_BEING_HIT | PL_ST_REACTION), 0u);
    EXPECT_NE(pl2data.status & PL_ST_BARRIER, 0u);
    EXPECT_EQ(awayFlag, 0);
}

TEST_F(Hold, TheNoiseShakesTheVictim) {
    startVictim();
    strike(DAM_NOISE);
    const float x = pl2data.posX;  // first frame: 8 to the left
    step();
    EXPECT_FLOAT_EQ(pl2data.posX, x + 8.0f);
    step();
    EXPECT_FLOAT_EQ(pl2data.posX, x);
    step();
    EXPECT_FLOAT_EQ(pl2data.posX, x + 8.0f);
}

TEST_F(Hold, TheButcherSlamsIntoTheFloorUnlessTamuronHolds) {
    for (uint16_t holder : {uint16_t(FT_RAVO), uint16_t(FT_TAMURON)}) {
        SCOPED_TRACE(holder);
        restart();
        pl1data.fighter = holder;
        startVictim();
        pl2data.param[3] = -1;
        strike(DAM_BUTCHER);
        const bool floor = holder != FT_TAMURON;
        EXPECT_EQ(pl2data.param[3], floor ? 1 : -1);
        EXPECT_EQ(TSCountActiveProcess(PROC_EF_KEKKAI_HIT2), floor ? 1 : 0) << "the floor ripple";
        EXPECT_EQ(pl2data.faceExpr, 3);
    }
}

TEST_F(Hold, AStruckButcherLetsGoAtTheMotionsCue) {
    startVictim();
    strike(DAM_BUTCHER);
    pl1data.status |= PL_ST_BEING_HIT;
    // The 0x40 key follows the first key of the motion.
    const int n = framesToRelease(60);
    EXPECT_LE(n, motDMTbl[DAM_BUTCHER][0].frames + 1);
    EXPECT_FALSE(held());
}

TEST_F(Hold, TheHeatTurnsTheVictimToFaceMinusX) {
    pl2data.posY = 300.0f;  // above player 1: aiming would tilt the pitch
    startVictim();
    strike(DAM_HEAT);
    EXPECT_EQ(pl2data.rotY, 0);
    EXPECT_EQ(pl2data.rotX, 0);
    EXPECT_EQ(pl2data.scaledHits, 1);
}

TEST_F(Hold, TheSpearRunsItsTwoPhasesAndRecovers) {
    const struct {
        uint16_t kind, second;
        bool cue;  // the third private word set at frame 10; else phase 0 plays out
    } cases[] = {
        {DAM_SPEAR, DAM_SPEAR2, true}, {DAM_SPEAR_BACK, DAM_SPEAR2_BACK, true}, {DAM_SPEAR, DAM_SPEAR2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        restart();
        startVictim();
        FA_DATA& slot = strike(c.kind);
        EXPECT_EQ(pl2data.faceExpr, 3);
        EXPECT_EQ(impactCameraFlag, 0);
        if (c.cue) {
            steps(9);
            EXPECT_EQ(pl2data.damKind, c.kind);
            slot.priv[2] = 1;
            step();
        } else {
            int n = 0;
            for (; pl2data.damKind == c.kind && n < 300; ++n) step();
            EXPECT_GE(n, motionFrames(motDMTbl[c.kind]) - 2);
            EXPECT_LE(n, motionFrames(motDMTbl[c.kind]) + 1);
        }
        ASSERT_TRUE(held());
        EXPECT_EQ(pl2data.damKind, c.second);
        EXPECT_EQ(mt[1].firstKey, motDMTbl[c.second]);
        EXPECT_EQ(impactCameraFlag, 1);
        const int n = framesToRelease(300);
        EXPECT_GE(n, motionFrames(motDMTbl[c.second]) - 2);
        EXPECT_LE(n, motionFrames(motDMTbl[c.second]) + 1);
        expectCommonEnd();
        EXPECT_EQ(pl2data.action, ACT_NEUTRAL) << "the next action is chosen";
    }
}

TEST_F(Hold, ANewHitTakesTheVictimOutOfAnyHold) {
    for (uint16_t kind : {DAM_MISTRAL, DAM_MAGNET, DAM_CAPTURE, DAM_ROLL, DAM_BUTCHER, DAM_CANNON, DAM_PILE, DAM_PRISON,
                          DAM_COFFIN, DAM_VORTEX, DAM_NOISE, DAM_HEAT, DAM_SPEAR}) {
        SCOPED_TRACE(kind);
        restart();
        startVictim();
        FA_DATA& slot = fa1data[0];
        slot.priv[0] = 1;
        strike(kind);
        steps(5);
        // A close blow of player 1.
        pl1data.atkKind = 0;
        pl1data.power = 10;
        pl1data.action = ACT_ATTACK_S;
        // (The coffin's held target is struck only by attacks that name it.)
        attackFrame(&pl1data, 0x802a02 | 0x200000, kFromPlayer1, &pl2data);
        step();
        // The flinch, from the front or (a spun victim) from behind.
        EXPECT_LE(pl2data.damKind, DAM_FLINCH1_BACK);
        EXPECT_EQ(mt[1].firstKey, motDMTbl[pl2data.damKind & 1]);
        EXPECT_LT(pl2data.vital, 1000);
        EXPECT_LT(framesToRelease(60), 60);
    }
}

}  // namespace
}  // namespace hold_test
