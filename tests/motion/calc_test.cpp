// The model computation: part matrices and world positions for a known pose,
// unlinked subtrees, detached parts, draw-node depths, part flags and alpha.
#include <cmath>

#include "motion_fixture.h"

namespace calc_test {

namespace {

using namespace mtest;

void expectPos(const MT_DATA& mt, int part, float x, float y, float z) {
    EXPECT_NEAR(mt.pos[part][0], x, 1e-3) << "part " << part;
    EXPECT_NEAR(mt.pos[part][1], y, 1e-3) << "part " << part;
    EXPECT_NEAR(mt.pos[part][2], z, 1e-3) << "part " << part;
}

TEST_F(MotionTest, WorldPositionsOfAKnownPose) {
    mt.rootPos[0] = 100.0f;
    mt.rootPos[1] = 50.0f;
    mt.value[0][1] = 0.5f;  // root translation channel: half a model unit up
    mt.value[2][0] = 90.0f; // the arm turns 90 degrees about Z
    MTCalc(&mt);
    // Model units are 32 arena units. The arm sits one unit above the root; the
    // hand two units along the arm's turned y axis, which now points to -x.
    expectPos(mt, kRootPart, 100, 66, 0);
    expectPos(mt, kArmPart, 100, 98, 0);
    expectPos(mt, kHandPart, 36, 98, 0);
    // The matrix of a part is its model-to-world matrix, translation in 12..14.
    EXPECT_NEAR(mt.matrix[kHandPart][12], 36.0f, 1e-3);
    EXPECT_NEAR(mt.matrix[kHandPart][0], 0.0f, 1e-3);  // x axis turned onto +y, scaled 32
    EXPECT_NEAR(mt.matrix[kHandPart][1], 32.0f, 1e-3);

    // Turning the root half a turn about Y mirrors x and z around the root.
    mt.rootRot[1] = 180.0f;
    MTCalc(&mt);
    expectPos(mt, kHandPart, 164, 98, 0);
    // The matrix stack is left as it was.
    EXPECT_EQ(_slevel, 0);
}

TEST_F(MotionTest, ChannelRotationsApplyXThenYThenZToTheModel) {
    // A channel triple (z, y, x): the point is turned about X first, then Y, then Z.
    mt.value[2][0] = 90.0f;  // Z
    mt.value[2][2] = 90.0f;  // X
    MTCalc(&mt);
    // The hand's offset (0, 2, 0): about X by 90 it goes to (0, 0, 2); about Z by
    // 90 that stays (0, 0, 2).
    expectPos(mt, kHandPart, 0, 32, 64);
}

TEST_F(MotionTest, AnUnlinkedRowKeepsItsSubtreesMatrices) {
    MTCalc(&mt);
    const float hand[3] = {mt.pos[kHandPart][0], mt.pos[kHandPart][1], mt.pos[kHandPart][2]};
    MTUnlink(&mt, MT_LINK, kArmPart, 0);
    mt.rootPos[0] = 500.0f;
    mt.value[2][0] = 45.0f;
    MTCalc(&mt);
    expectPos(mt, kRootPart, 500, 0, 0);
    expectPos(mt, kHandPart, hand[0], hand[1], hand[2]);
    MTLink(&mt, MT_LINK, kArmPart, 0);
    MTCalc(&mt);
    EXPECT_NE(mt.pos[kHandPart][0], hand[0]);
}

TEST_F(MotionTest, ADetachedPartIsComputedFromItsPlacement) {
    const float pos[3] = {10, 20, 30}, rot[3] = {0, 0, 0}, scale[3] = {1, 1, 1};
    MTCalcPart(&mt, kDetachedPart, pos, rot, scale);
    expectPos(mt, kDetachedPart, 10, 20, 30);
    EXPECT_NEAR(mt.matrix[kDetachedPart][0], 32.0f, 1e-4);
    // A part index outside the map is ignored.
    MTCalcPart(&mt, 200, pos, rot, scale);
}

TEST_F(MotionTest, CheckAnswersByTheOpaqueAndTranslucentFlags) {
    mt.mtd[0].flag = 3;
    mt.mtd[1].flag = 6;
    mt.mtd[2].flag = 14;
    mt.mtd[3].flag = 5;  // opaque wins
    mt.mtd[4].flag = 2;
    EXPECT_EQ(MTCheck(&mt, 0), 1);
    EXPECT_EQ(MTCheck(&mt, 1), 4);
    EXPECT_EQ(MTCheck(&mt, 2), 4);
    EXPECT_EQ(MTCheck(&mt, 3), 1);
    EXPECT_EQ(MTCheck(&mt, 4), 0);
    EXPECT_EQ(MTCheck(&mt, 128), 0);
    EXPECT_EQ(MTCheck(&mt, -1), 0);
}

TEST_F(MotionTest, LinkSetsAndClearsFlagsOnPartIndices) {
    MTLink(&mt, 3, kDetachedPart, 0);
    EXPECT_EQ(mt.mtd[3].flag, 3);
    MTLink(&mt, 4, kDetachedPart, kRootPart, 0);
    EXPECT_EQ(mt.mtd[3].flag, 7);
    EXPECT_EQ(mt.mtd[0].flag, 7);
    MTUnlink(&mt, 1, kDetachedPart, kRootPart, 0);
    EXPECT_EQ(mt.mtd[3].flag, 6);
    EXPECT_EQ(mt.mtd[0].flag, 6);
    // Part indices whose row is beyond the part count, or beyond the map, are ignored.
    mt.change[60] = 60;
    MTLink(&mt, 3, 60, 300, -2, 0);
    EXPECT_EQ(mt.mtd[60].flag, 0);
}

TEST_F(MotionTest, AlphaKeepsItsLowByte) {
    EXPECT_EQ(MTGetAlpha(&mt, kArmPart), 255);
    MTSetAlpha(&mt, kArmPart, 0x1ff80);
    EXPECT_EQ(MTGetAlpha(&mt, kArmPart), 0x80);
    MTSetAlpha(&mt, 500, 3);  // outside the table: ignored
    EXPECT_EQ(MTGetAlpha(&mt, 500), 0);
}

class DepthTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        const float eye[3] = {0, 0, -100}, dir[3] = {0, 0, 1}, up[3] = {0, 1, 0};
        NgrPerspective(60.0f, 4.0f / 3.0f, 1.0f);
        NgrLookAt(eye, dir, up);
        // The arm is translucent with a box of 8 corners, the hand opaque.
        mt.mtd[1].flag = MT_LINK | MT_TRANSLUCENT;
        for (int k = 0; k < 8; ++k) {
            mt.node[1].point[k][0] = (k & 1) ? 0.5f : -0.5f;
            mt.node[1].point[k][1] = (k & 2) ? 0.5f : -0.5f;
            mt.node[1].point[k][2] = (k & 4) ? 0.5f : -0.5f;
        }
        mt.mtd[2].flag = MT_LINK | MT_OPAQUE;
    }
    void TearDown() override { Occure_NgrLookAt = Occure_NgrPerspective = 0; }
};

TEST_F(DepthTest, DepthsComeFromTheCentreOrTheGreatestCorner) {
    MTCalc(&mt);
    // The opaque hand: its centre (the origin of the part) lies in the plane z = 0,
    // 100 from the eye; the projected depth is znear / w.
    EXPECT_NEAR(mt.node[2].head.depth, 1.0f / 100.0f, 1e-5);
    EXPECT_NEAR(mt.node[2].ref[1], 96.0f, 1e-3);
    // The translucent arm: corners at z = -16 and +16 (scaled 32); the greatest
    // value of the projected depth is the nearest corner's, 1 / 84.
    EXPECT_NEAR(mt.node[1].head.depth, 1.0f / 84.0f, 1e-5);
    EXPECT_NEAR(mt.node[1].ref[2], -16.0f, 1e-3);
}

TEST_F(DepthTest, RowsThatProjectNothing) {
    MTCalc(&mt);
    const float before = mt.node[2].head.depth;
    mt.rootPos[2] = -1000.0f;  // behind the eye
    MTCalc(&mt);
    EXPECT_EQ(mt.node[1].head.depth, -1.0f);   // translucent: -1
    EXPECT_EQ(mt.node[2].head.depth, before);  // opaque: the previous depth stays
}

}  // namespace

}  // namespace calc_test
