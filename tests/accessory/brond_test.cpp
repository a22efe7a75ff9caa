// Brond's attachment machines in his accessory process on the stand-in model:
// each machine started and ended by its bits (and by its timer), the swaps, the
// missile pods, the rods and fins, a hit, time stop, the plane operation with an
// arm away and the reset after it, and the fin bending in a real match.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "acc_fixture.h"
#include "player/anim/brond/Accbrond.h"
#include "player/anim/Accroutine.h"
#include "player/damKind.h"
#include "support/match_session.h"

namespace brond_test {

namespace {

using namespace acctest;

constexpr float kRest[3] = {0, 0, 0};

class BrondTest : public AccData {
protected:
    // Brond loaded and his accessory process through its first frame.
    static PL_DATA* start() {
        PL_DATA* pl = load(FT_BROND);
        pl->status = 0;
        pl->damKind = 0;
        startAccessory(pl);
        frame();
        return pl;
    }
    static float* rot(PL_DATA* pl, int part) { return accPartRotation(pl->motion, part); }
    static float* trans(PL_DATA* pl, int part) { return accPartTranslation(pl->motion, part); }
    static bool same(const float* a, const float* b, float eps = 1e-4f) { return dist(a, b) <= eps; }
};

// ---- every machine by its bits and by its timer -----------------------------------------

struct MachineCase {
    const char* name;
    int32_t start, end;
    std::vector<int> ordinary;    // parts that keep being computed but are not drawn while out
    std::vector<int> attachment;  // parts linked and drawn while out
    int root, replaced;           // the root stands exactly where the replaced part stands (0: none)
    int posed;                    // the triple that reaches the pose
    bool translation;
    const float* pose;
    const float* rest;
    int poseFrames;               // frames after deploying until the pose is exact
    int outFrames;                // frames the machine stays out on its timer
    int backFrames;               // frames of the return
};

std::vector<MachineCase> machineCases() {
    return {
        {"1: forearm 7 and its claws", 1, 2, {7}, {26, 27, 28}, 26, 7, 27, false, brondPairOpen[0], kRest, 11, 130,
         35},
        {"2: forearm 10 and its claws", 0x10000, 0x20000, {10}, {43, 44, 45}, 43, 10, 45, false, brondPairOpen[1],
         kRest, 11, 130, 35},
        {"3: chest, cannon pose 1", 4, 8, {3}, {52, 53, 54, 55, 56}, 52, 3, 53, false, brondCannonPose1[0], kRest, 11,
         130, 25},
        {"4: chest, cannon pose 2", 0x10, 0x20, {3}, {52, 53, 54, 55, 56}, 52, 3, 56, false, brondCannonPose2[1], kRest,
         11, 130, 35},
        {"5: missile pods", 0x40, 0x80, {29, 46}, {30, 31, 32, 47, 48, 49}, 47, 46, 32, true, brondMissileOut[1],
         brondMissileIn[1], 21, 140, 10},
        {"6: rod 25", 0x100, 0x200, {}, {}, 0, 0, 25, true, brondSliderOut[0], brondSliderIn[0], 5, 125, 10},
        {"7: rod 42", 0x400, 0x800, {}, {}, 0, 0, 42, true, brondSliderOut[1], brondSliderIn[1], 5, 125, 10},
        {"8: fin 51", 0x1000, 0x2000, {}, {}, 0, 0, 51, false, brondBent, kRest, 6, 125, 20},
        {"9: fin 50", 0x4000, 0x8000, {}, {}, 0, 0, 50, false, brondBent, kRest, 6, 125, 20},
    };
}

class BrondMachines : public BrondTest {
protected:
    float* posed(PL_DATA* pl, const MachineCase& c) { return c.translation ? trans(pl, c.posed) : rot(pl, c.posed); }
    // Deploys the machine and checks the swap and the way to its pose.
    void deploy(PL_DATA* pl, const MachineCase& c) {
        accBrondFlag[0] = c.start;
        frame();
        EXPECT_EQ(accBrondFlag[0], 0) << "the start bit is taken";
        for (int a : c.attachment) EXPECT_EQ(flagsOf(pl, a), MT_LINK | MT_OPAQUE) << a;
        for (int o : c.ordinary) EXPECT_EQ(flagsOf(pl, o), MT_LINK) << o;
        if (c.root) {
            // Computed in the very frame it appears, where the part it replaces stands.
            const float* m = pl->motion->matrix[c.root];
            const float* want = pl->motion->matrix[c.replaced];
            for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], want[i], 1e-4f) << i;
        }
        frames(c.poseFrames - 1);
        EXPECT_FALSE(same(posed(pl, c), c.pose)) << "not yet at frame " << c.poseFrames - 1;
        frame();
        EXPECT_TRUE(same(posed(pl, c), c.pose));
    }
    bool back(PL_DATA* pl, const MachineCase& c) {
        bool ok = same(posed(pl, c), c.rest, 1e-6f);
        for (int a : c.attachment) ok = ok && flagsOf(pl, a) == 0;
        for (int o : c.ordinary) ok = ok && flagsOf(pl, o) == (MT_LINK | MT_OPAQUE);
        return ok;
    }
    // The return ends with the next frame: not back before it; back, and no bit
    // left, after it.
    void expectBackAfterNextFrame(PL_DATA* pl, const MachineCase& c) {
        EXPECT_FALSE(back(pl, c));
        frame();
        EXPECT_TRUE(back(pl, c));
        EXPECT_EQ(accBrondFlag[0], 0);
    }
    // A fresh start for the next case.
    void restart() {
        TearDown();
        SetUp();
    }
};

TEST_F(BrondMachines, EachMachineDeploysOnItsStartBitAndFoldsBackOnItsEndBit) {
    for (const MachineCase& c : machineCases()) {
        SCOPED_TRACE(c.name);
        PL_DATA* pl = start();
        deploy(pl, c);
        frames(20);  // it holds its pose
        EXPECT_TRUE(same(posed(pl, c), c.pose));
        accBrondFlag[0] |= c.end;
        frame();  // seen: the return starts
        frames(c.backFrames - 1);
        EXPECT_EQ(accBrondFlag[0], c.end) << "kept until the return is over";
        expectBackAfterNextFrame(pl, c);
        restart();
    }
}

TEST_F(BrondMachines, EachMachineFoldsBackWhenItsTimerRunsOut) {
    for (const MachineCase& c : machineCases()) {
        SCOPED_TRACE(c.name);
        PL_DATA* pl = start();
        deploy(pl, c);
        frames(c.outFrames + c.backFrames - c.poseFrames - 1);
        expectBackAfterNextFrame(pl, c);
        restart();
    }
}

TEST_F(BrondMachines, AHitEndsEveryMachineAtOnce) {
    PL_DATA* pl = start();
    accBrondFlag[0] = 0x15555;  // every start bit
    frames(25);
    pl->status |= PL_ST_BEING_HIT;
    frames(11);  // the exit, then the 10 frames of the pods and rods
    EXPECT_EQ(flagsOf(pl, 30), 0);
    EXPECT_TRUE(same(trans(pl, 25), brondSliderIn[0], 1e-6f));
    EXPECT_TRUE(same(trans(pl, 42), brondSliderIn[1], 1e-6f));
    EXPECT_EQ(flagsOf(pl, 26), MT_LINK | MT_OPAQUE);  // the arms still fold
    frames(25);  // 36 frames since the hit: the longest returns are over too
    for (const MachineCase& c : machineCases()) EXPECT_TRUE(back(pl, c)) << c.name;
    EXPECT_EQ(accBrondFlag[0], 0);
}

// ---- the swaps -------------------------------------------------------------------------

TEST_F(BrondTest, StartAndEndTogetherDeployThenReturnAtOnce) {
    PL_DATA* pl = start();
    accBrondFlag[0] = 1 | 2;
    frame();
    EXPECT_TRUE(linked(pl, 26, MT_LINK | MT_OPAQUE));
    EXPECT_EQ(accBrondFlag[0], 2);
    frames(35);  // the exit, then 34 of the 35 return frames
    EXPECT_TRUE(linked(pl, 26, MT_LINK | MT_OPAQUE));
    frame();
    EXPECT_EQ(flagsOf(pl, 26), 0);
    EXPECT_EQ(flagsOf(pl, 7), MT_LINK | MT_OPAQUE);
    EXPECT_EQ(accBrondFlag[0], 0);
}

TEST_F(BrondTest, ASecondStartWaitsForTheExitThenDeploysAnewWithAFreshTimer) {
    PL_DATA* pl = start();
    accBrondFlag[0] = 1;
    frames(12);
    accBrondFlag[0] = 1;  // started again while out: nothing happens
    frames(10);
    EXPECT_EQ(accBrondFlag[0], 1);
    EXPECT_TRUE(same(rot(pl, 27), brondPairOpen[0]));
    accBrondFlag[0] |= 2;
    frame();  // the exit drops the end bit
    EXPECT_EQ(accBrondFlag[0], 1);
    frame();  // deployed again, still open
    EXPECT_EQ(accBrondFlag[0], 0);
    EXPECT_TRUE(same(rot(pl, 27), brondPairOpen[0]));
    // The fresh timer: out for 130 frames, then 35 back.
    frames(164);
    EXPECT_TRUE(linked(pl, 26, MT_LINK | MT_OPAQUE));
    frame();
    EXPECT_EQ(flagsOf(pl, 26), 0);
}

TEST_F(BrondTest, TheFirstCannonKeepsTheChestSwappedUntilTheSecondIsBack) {
    PL_DATA* pl = start();
    accBrondFlag[0] = 0x14;  // the cannon move starts both
    frames(15);
    accBrondFlag[0] |= 0x28;  // and ends both
    frame();
    frames(26);
    // Machine 3 has closed its cannons but waits with the chest swapped.
    EXPECT_EQ(rot(pl, 53)[2], 0.0f);
    EXPECT_NE(rot(pl, 54)[2], 0.0f);
    EXPECT_EQ(accBrondFlag[0], 0x28);
    EXPECT_TRUE(linked(pl, 52, MT_LINK | MT_OPAQUE));
    frames(8);
    EXPECT_TRUE(linked(pl, 52, MT_LINK | MT_OPAQUE));
    frame();  // machine 4 is back and swaps the chest back
    EXPECT_EQ(flagsOf(pl, 52), 0);
    EXPECT_EQ(flagsOf(pl, 3), MT_LINK | MT_OPAQUE);
    EXPECT_EQ(accBrondFlag[0], 8);
    frame();  // machine 3 follows
    EXPECT_EQ(accBrondFlag[0], 0);
    EXPECT_EQ(flagsOf(pl, 3), MT_LINK | MT_OPAQUE);
}

// ---- the pods, rods and fins -------------------------------------------------------------

TEST_F(BrondTest, ThePodsOpenTheirLidsThenPushTheirRacksOutAndComeBackInTenFrames) {
    PL_DATA* pl = start();
    accBrondFlag[0] = 0x40;
    frame();
    frames(11);
    EXPECT_TRUE(same(rot(pl, 31), brondMissileOpen[0], 1e-6f));
    EXPECT_TRUE(same(rot(pl, 48), brondMissileOpen[2], 1e-6f));
    EXPECT_TRUE(same(trans(pl, 32), brondMissileIn[1], 1e-6f)) << "the racks wait for the lids";
    frames(10);
    EXPECT_TRUE(same(trans(pl, 32), brondMissileOut[1], 1e-6f));
    EXPECT_TRUE(same(trans(pl, 49), brondMissileOut[3], 1e-6f));
    accBrondFlag[0] |= 0x80;
    frame();
    frames(5);  // half way back, in a straight line
    EXPECT_NEAR(trans(pl, 32)[0], (brondMissileOut[1][0] + brondMissileIn[1][0]) / 2, 1e-4f);
    EXPECT_NEAR(rot(pl, 31)[2], brondMissileOpen[0][2] / 2, 1e-4f);
    frames(5);
    EXPECT_TRUE(same(trans(pl, 32), brondMissileIn[1], 1e-6f));
    EXPECT_EQ(flagsOf(pl, 29), MT_LINK | MT_OPAQUE);
}

class BrondRod : public BrondTest {
protected:
    static std::vector<std::array<float, 3>> vertices(PL_DATA* pl) {
        NGR_PART* m = mesh(pl, 25);
        std::vector<std::array<float, 3>> v;
        for (int i = 0; i < m->vertex_num; ++i) v.push_back({m->vertex[i][0], m->vertex[i][1], m->vertex[i][2]});
        return v;
    }
    static bool isBase(int v) { return v == 1 || v == 3 || v == 5 || v == 7 || v == 8; }
};

TEST_F(BrondRod, TheRodRisesWhileItsPointStretchesDownAndBothComeBack) {
    PL_DATA* pl = start();
    const auto rest = vertices(pl);
    ASSERT_EQ(rest.size(), 9u);
    accBrondFlag[0] = 0x100;
    frame();
    frames(5);
    auto now = vertices(pl);
    for (int v = 0; v < 9; ++v) {
        const float dy = isBase(v) ? -12.0f : 0.0f;
        EXPECT_NEAR(now[size_t(v)][1], rest[size_t(v)][1] + dy, 1e-4f) << v;
        EXPECT_EQ(now[size_t(v)][0], rest[size_t(v)][0]) << v;
    }
    EXPECT_TRUE(same(trans(pl, 25), brondSliderOut[0]));
    accBrondFlag[0] |= 0x200;
    frame();
    for (int i = 1; i <= 10; ++i) {
        frame();
        EXPECT_NEAR(vertices(pl)[8][1], rest[8][1] - 12.0f + 1.2f * float(i), 1e-3f) << i;
    }
    EXPECT_EQ(vertices(pl), rest);
    EXPECT_TRUE(same(trans(pl, 25), brondSliderIn[0], 1e-6f));
}

TEST_F(BrondRod, ARodEndedEarlyComesBackWithoutOvershootingItsRest) {
    PL_DATA* pl = start();
    const auto rest = vertices(pl);
    accBrondFlag[0] = 0x100 | 0x200;  // deploys, then ends on its first frame out
    frame();
    frame();
    float prev = vertices(pl)[8][1];
    EXPECT_NEAR(prev, rest[8][1] - 2.4f, 1e-4f);
    for (int i = 0; i < 10; ++i) {
        frame();
        const float y = vertices(pl)[8][1];
        EXPECT_GE(y, prev - 1e-5f) << i;
        EXPECT_LE(y, rest[8][1] + 1e-4f) << i;
        prev = y;
    }
    EXPECT_EQ(vertices(pl), rest);
    EXPECT_EQ(accBrondFlag[0], 0);
}

TEST_F(BrondTest, AnImprisoningHoldKeepsTheFinBentUntilItLetsGo) {
    PL_DATA* pl = start();
    accBrondFlag[0] = 0x1000;  // the dash attack
    frame();
    frames(6);
    ASSERT_TRUE(same(rot(pl, 51), brondBent, 1e-6f));
    pl->status |= PL_ST_BEING_HIT;
    pl->damKind = DAM_PRISON;
    frames(60);
    EXPECT_TRUE(same(rot(pl, 51), brondBent, 1e-6f));
    pl->damKind = DAM_PRISON_BACK;
    frames(10);
    EXPECT_TRUE(same(rot(pl, 51), brondBent, 1e-6f));
    pl->damKind = 0;
    frames(19);
    EXPECT_NEAR(rot(pl, 51)[2], brondBent[2] / 20, 1e-4f);
    frame();
    EXPECT_EQ(rot(pl, 51)[2], 0.0f);
}

// ---- time, the counter-turn, the tail ---------------------------------------------------------

TEST_F(BrondTest, TimeStopFreezesTheMachinesButNotTheShoulderPads) {
    PL_DATA* pl = start();
    // The pods share the pads' rotation, so they turn with them.
    EXPECT_EQ(rot(pl, 30), rot(pl, 29));
    EXPECT_EQ(rot(pl, 47), rot(pl, 46));
    accBrondFlag[0] = 1;
    frames(4);
    const std::array<float, 3> open{rot(pl, 27)[0], rot(pl, 27)[1], rot(pl, 27)[2]};
    rot(pl, 29)[2] = 7.0f;
    timeStop = 1;
    float* arm = rot(pl, 6);
    arm[1] = 20.0f;
    arm[2] = 350.0f;
    frame();
    EXPECT_FLOAT_EQ(rot(pl, 29)[0], 10.0f);
    EXPECT_FLOAT_EQ(rot(pl, 29)[1], -20.0f);
    EXPECT_FLOAT_EQ(rot(pl, 29)[2], 7.0f);
    rot(pl, 9)[1] = -45.0f;
    frames(200);  // longer than the machine's whole run
    EXPECT_FLOAT_EQ(rot(pl, 46)[1], 45.0f);
    EXPECT_TRUE(same(rot(pl, 27), open.data(), 0.0f));
    EXPECT_TRUE(linked(pl, 26, MT_LINK | MT_OPAQUE));
    timeStop = 0;
    timeSlow = 1;  // a slowed frame stands still too
    frame();
    EXPECT_TRUE(same(rot(pl, 27), open.data(), 0.0f));
    timeSlow = 2;
    frame();
    EXPECT_FALSE(same(rot(pl, 27), open.data(), 0.0f));
    timeSlow = 0;
}

TEST_F(BrondTest, ThePlaneOperationRunsWithAnArmAwayAndResetsMostMachines) {
    PL_DATA* pl = start();
    accBrondFlag[0] = 1 | 0x100 | 0x400 | 0x1000;
    frames(12);
    MTUnlink(pl->motion, MT_LINK, 10, 0);  // the arm fired away
    accessoryFlag[0] = ACC_PLANE_START;
    frames(6);
    EXPECT_FALSE(linked(pl, 2, MT_LINK));  // the body is swapped
    EXPECT_TRUE(linked(pl, 9, MT_LINK | MT_OPAQUE)) << "the away arm's set waits";
    accBrondFlag[0] |= 0x4000;  // a start that comes while the operation holds
    accessoryFlag[0] |= ACC_PLANE_END;
    for (int i = 0; i < 12 && accessoryFlag[0] != 0; ++i) frame();
    ASSERT_EQ(accessoryFlag[0], 0);
    EXPECT_TRUE(linked(pl, 2, MT_LINK | MT_OPAQUE));
    // The reset: the word and most machines start over; rod 42 is left out.
    EXPECT_EQ(accBrondFlag[0], 0);
    EXPECT_TRUE(same(rot(pl, 27), kRest, 0.0f));
    EXPECT_TRUE(same(rot(pl, 51), kRest, 0.0f));
    EXPECT_TRUE(same(trans(pl, 25), brondSliderIn[0], 0.0f));
    EXPECT_TRUE(same(trans(pl, 42), brondSliderOut[1]));
    EXPECT_TRUE(linked(pl, 26, MT_LINK | MT_OPAQUE)) << "the reset links and unlinks nothing";
    frames(10);
    EXPECT_TRUE(same(rot(pl, 50), kRest, 0.0f)) << "the start seen during the operation was dropped";
    // Rod 42 carries on and comes back on its timer.
    frames(125);
    EXPECT_TRUE(same(trans(pl, 42), brondSliderIn[1], 1e-6f));
}

// ---- in a match --------------------------------------------------------------------------------

class BrondMatch : public kstest::MatchSession {
protected:
    // Cosine of the angle between the y axes of two parts of player 1's model.
    static float alignment(int a, int b) {
        const float* p = mt1data.matrix[a];
        const float* q = mt1data.matrix[b];
        const float dot = p[4] * q[4] + p[5] * q[5] + p[6] * q[6];
        const float lp = std::sqrt(p[4] * p[4] + p[5] * p[5] + p[6] * p[6]);
        const float lq = std::sqrt(q[4] * q[4] + q[5] * q[5] + q[6] * q[6]);
        return dot / (lp * lq);
    }
};

TEST_F(BrondMatch, HisDashAttackBendsTheFinOnHisForearm) {
    fighter[0] = FT_BROND;
    fighter[1] = FT_FENRO;
    accBrondFlag[0] = 0;
    // A quick dash (both buttons), then down with the strong button: the dash attack.
    play("0 0 0\n100 0030 0\n101 0 0\n106 4020 0\n108 0 0\n");
    until(99);
    EXPECT_GT(alignment(51, 10), 0.999f) << "folded along the forearm";
    bool attacked = false, bent = false;
    for (uint32_t f = 99; f < 160; ++f) {
        until(f + 1);
        attacked = attacked || pl1data.action == ACT_ABA;
        bent = bent || std::fabs(alignment(51, 10)) < 1e-3f;
    }
    EXPECT_TRUE(attacked);
    EXPECT_TRUE(bent) << "turned a quarter forward";
    until(220);
    EXPECT_NE(pl1data.action, ACT_ABA);
    EXPECT_GT(alignment(51, 10), 0.999f) << "folded back";
    EXPECT_EQ(accBrondFlag[0], 0);
}

}  // namespace

}  // namespace brond_test
