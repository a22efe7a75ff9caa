// Key-frame stepping: half-steps, the shorter way round for rotations, the loop
// and back rules, the end of a motion and the key flags of the current key.
#include <cmath>
#include <vector>

#include "motion_fixture.h"

namespace stepping_test {

namespace {

using namespace mtest;

TEST(AngleWrap, Wrap180AndWrap360) {
    struct Case {
        float in, wrap180, wrap360;
    };
    // wrap180 yields [-180, 180) and wrap360 [0, 360), so exactly half a turn becomes -180 in the
    // first and stays 180 in the second. For 670, taking off two turns gives -50, and one turn
    // added gives 310. Values too large to hold an angle, infinities and NaN give 0.
    const Case cases[] = {
        {180, -180, 180},   {540, -180, 180},    {-180, -180, 180}, {179.5f, 179.5f, 179.5f},
        {-181, 179, 179},   {-360, 0, 0},        {720, 0, 0},       {360, 0, 0},
        {370, 10, 10},      {-10, -10, 350},     {0, 0, 0},         {670, -50, 310},
        {1e30f, 0, 0},      {-1e30f, 0, 0},      {INFINITY, 0, 0},  {NAN, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(setRotDiff(c.in), c.wrap180) << c.in;
        EXPECT_FLOAT_EQ(setRotDiff2(c.in), c.wrap360) << c.in;
    }
    // A tiny negative value becomes 360 after the addition and is taken as 0.
    EXPECT_EQ(setRotDiff2(-1e-6f), 0.0f);
}

TEST_F(MotionTest, RotationsTakeTheShorterWay) {
    struct Case {
        float from, to, perHalfStep, after5;
    };
    // A key of 5 frames has 10 half-steps. For 350 to 10 the difference -340 wraps to 20, so each
    // half-step adds 2 and the value ends at 370: it is not wrapped back while stepping.
    const Case cases[] = {
        {350, 10, 2, 370},    // up through 360
        {10, 350, -2, -10},   // down through 0
        {-30, 30, 6, 390},    // the start is first put into [0, 360): 330 -> 390
        {0, 540, -18, -180},  // 540 is 180, and 180 is taken as -180
    };
    for (const Case& c : cases) {
        MOT_AP target = pose();
        target.ch[2][0] = c.to;
        const MOT_ANIM list[] = {{&target, 5, 0}, {nullptr, 0, 0}};
        mt.value[2][0] = c.from;
        MTSetAnim(&mt, list);
        EXPECT_FLOAT_EQ(mt.step[2][0], c.perHalfStep) << c.from << " -> " << c.to;
        EXPECT_EQ(mt.stepNum, 10);
        // One frame is two half-steps, so five calls use up all ten.
        for (int i = 0; i < 5; ++i) MTStep(&mt, 1);
        EXPECT_NEAR(mt.value[2][0], c.after5, 1e-3) << c.from << " -> " << c.to;
    }
}

TEST_F(MotionTest, TranslationStepsLinearlyAndValuesAreNotSnapped) {
    MOT_AP a = pose();
    a.ch[0][1] = 10.0f;
    const MOT_ANIM list[] = {{&a, 5, 0}, {nullptr, 0, 0}};
    MTSetAnim(&mt, list);
    // The difference of 10 is spread over 10 half-steps, and each call below applies two of them.
    EXPECT_FLOAT_EQ(mt.step[0][1], 1.0f);
    std::vector<float> ys;
    for (int i = 0; i < 5; ++i) {
        MTChangeAnim(&mt, 1);
        ys.push_back(mt.value[0][1]);
    }
    // Exact comparison works because these small whole numbers have no rounding error in a float.
    EXPECT_EQ(ys, (std::vector<float>{2, 4, 6, 8, 10}));
    EXPECT_EQ(mt.stepNum, 0);
}

TEST_F(MotionTest, AKeyOfFFramesIsReachedAfterFCalls) {
    MOT_AP a = pose(), b = pose();
    a.ch[0][0] = 6.0f;
    b.ch[0][0] = 0.0f;
    const MOT_ANIM list[] = {{&a, 3, MTK_COMMAND}, {&b, 2, MTK_COMBO}, {nullptr, 0, 0}};
    // The model keeps pointers into the list, as the nowKey checks show, so the list and the poses
    // of keys still to come must outlive the stepping.
    MTSetAnim(&mt, list);
    EXPECT_EQ(MTKeyFlags(&mt), MTK_COMMAND);  // current from the moment the list starts
    EXPECT_EQ(MTChangeAnim(&mt, 1), 1);
    EXPECT_EQ(MTChangeAnim(&mt, 1), 1);
    EXPECT_EQ(mt.nowKey, &list[0]);
    EXPECT_EQ(MTChangeAnim(&mt, 1), 1);  // third call: key 0 reached, key 1 taken
    EXPECT_FLOAT_EQ(mt.value[0][0], 6.0f);
    EXPECT_EQ(mt.nowKey, &list[1]);
    EXPECT_EQ(MTKeyFlags(&mt), MTK_COMBO);
    // The call that reaches a key only prepares the next one: none of key 1's 2 * 2 half-steps is
    // spent until the following call.
    EXPECT_EQ(mt.stepDone, 0);
    EXPECT_EQ(mt.stepNum, 4);
    EXPECT_EQ(MTChangeAnim(&mt, 1), 1);
    EXPECT_EQ(mt.stepDone, 2);
}

TEST_F(MotionTest, ANonLoopingListEndsAndHoldsItsLastPose) {
    MOT_AP a = pose();
    a.ch[2][1] = 30.0f;
    const MOT_ANIM list[] = {{&a, 3, MTK_SPEED}, {nullptr, 0, 0}};
    MTSetAnim(&mt, list);
    std::vector<int> results;
    for (int i = 0; i < 6; ++i) results.push_back(MTChangeAnim(&mt, 1));
    // The third call reaches the key and finds an end entry whose last field is 0, so it already
    // returns 0 although it still moved the pose.
    EXPECT_EQ(results, (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(mt.value[2][1], 30.0f);
    EXPECT_EQ(mt.nowKey, &list[0]);  // the last key stays current
    EXPECT_EQ(MTKeyFlags(&mt), MTK_SPEED);
}

TEST_F(MotionTest, ChangeByZeroFramesChangesNothing) {
    MOT_AP a = pose();
    a.ch[0][0] = 4.0f;
    const MOT_ANIM list[] = {{&a, 2, 0}, {nullptr, 0, 0}};
    MTSetAnim(&mt, list);
    EXPECT_EQ(MTChangeAnim(&mt, 0), 1);
    EXPECT_EQ(mt.value[0][0], 0.0f);
    EXPECT_EQ(mt.stepDone, 0);
    // Also once the list has ended.
    MTChangeAnim(&mt, 1);
    MTChangeAnim(&mt, 1);
    // A call for zero frames returns 1 even here, so that result alone does not tell that a list
    // is still running.
    EXPECT_EQ(MTChangeAnim(&mt, 0), 1);
}

TEST_F(MotionTest, LoopAndBackRules) {
    MOT_AP p[3] = {pose(), pose(), pose()};
    for (int i = 0; i < 3; ++i) p[i].ch[0][0] = float(10 * (i + 1));
    struct Case {
        int16_t back;
        std::vector<int> keys;  // the current key after each key is reached
    };
    const Case cases[] = {
        {1, {1, 2, 2, 2, 2}},  // the last key forever
        {2, {1, 2, 1, 2, 1}},
        {3, {1, 2, 0, 1, 2}},  // back to the first key
        {0, {1, 2, 0, 1, 2}},  // 0: the first key
        {7, {1, 2, 0, 1, 2}},  // reaching past the start: the first key
    };
    for (const Case& c : cases) {
        // In the end entry the null pose marks the end, the second field is how far to go back and
        // the last one turns looping on. The end is index 3, so the next key is 3 - back: 2 leads
        // to key 1, and 7 would give -4, which becomes key 0.
        const MOT_ANIM list[] = {{&p[0], 1, 0}, {&p[1], 1, 0}, {&p[2], 1, 0}, {nullptr, c.back, 1}};
        MTSetAnim(&mt, list);
        std::vector<int> keys;
        // Every key lasts one frame, so each call reaches one key and takes the next.
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(MTChangeAnim(&mt, 1), 1) << "back " << c.back;
            // nowKey points into the list, so the pointer difference is the key's index.
            keys.push_back(int(mt.nowKey - list));
        }
        EXPECT_EQ(keys, c.keys) << "back " << c.back;
    }
}

TEST_F(MotionTest, AKeyOfZeroFramesMovesOnWithoutApplyingItsStep) {
    MOT_AP a = pose(), b = pose();
    a.ch[0][0] = 8.0f;
    b.ch[0][0] = 2.0f;
    const MOT_ANIM list[] = {{&a, 0, 0}, {&b, 1, 0}, {nullptr, 0, 0}};
    MTSetAnim(&mt, list);
    EXPECT_FLOAT_EQ(mt.step[0][0], 8.0f);  // the plain difference
    EXPECT_EQ(mt.stepNum, 0);
    EXPECT_EQ(MTChangeAnim(&mt, 1), 1);
    EXPECT_EQ(mt.nowKey, &list[1]);
    // Key 0's pose never shows: with no half-steps to run, its step of 8 is dropped and key 1
    // starts from the untouched value.
    EXPECT_EQ(mt.value[0][0], 0.0f);
    EXPECT_FLOAT_EQ(mt.step[0][0], 1.0f);  // from 0 toward 2 in two half-steps
}

TEST_F(MotionTest, SetAngleSnapsWithoutChangingTheKeys) {
    MOT_AP a = pose(), b = pose();
    a.ch[1][1] = 45.0f;
    b.ch[1][1] = 90.0f;
    b.ch[0][2] = -3.0f;
    const MOT_ANIM list[] = {{&a, 4, 0}, {nullptr, 0, 0}};
    const MOT_ANIM other[] = {{&b, 6, 0}, {nullptr, 0, 0}};
    MTSetAnim(&mt, list);
    // The values jump to the first pose of the other list, while the key pointers go on naming the
    // list that was set before.
    MTSetAngle(&mt, other);
    EXPECT_EQ(mt.value[1][1], 90.0f);
    EXPECT_EQ(mt.value[0][2], -3.0f);
    EXPECT_EQ(mt.step[1][1], 0.0f);
    EXPECT_EQ(mt.stepDone, 0);
    // The length comes from the other list's key, 6 frames or 12 half-steps; the current list's
    // own key would give 8.
    EXPECT_EQ(mt.stepNum, 12);
    EXPECT_EQ(mt.firstKey, list);
    EXPECT_EQ(mt.nowKey, list);
}

TEST_F(MotionTest, ANewListBlendsFromTheCurrentValues) {
    MOT_AP a = pose(), b = pose();
    a.ch[2][0] = 40.0f;
    b.ch[2][0] = 0.0f;
    const MOT_ANIM first[] = {{&a, 4, 0}, {nullptr, 0, 0}};
    const MOT_ANIM second[] = {{&b, 2, 0}, {nullptr, 0, 0}};
    MTSetAnim(&mt, first);
    MTChangeAnim(&mt, 1);
    MTChangeAnim(&mt, 1);  // halfway: 20 degrees
    MTSetAnim(&mt, second);
    // The start is the value reached so far, 20, not the first list's pose of 40: (0 - 20) over 4
    // half-steps is -5, where 40 would give -10.
    EXPECT_FLOAT_EQ(mt.step[2][0], -5.0f);
    MTChangeAnim(&mt, 1);
    EXPECT_FLOAT_EQ(mt.value[2][0], 10.0f);
}

TEST_F(MotionTest, AnEmptyListEndsAtOnce) {
    const MOT_ANIM list[] = {{nullptr, 0, 0}};
    MTSetAnim(&mt, list);
    // The first entry is already the end, so there is no key to run and none to take flags from.
    EXPECT_EQ(MTChangeAnim(&mt, 1), 0);
    EXPECT_EQ(MTKeyFlags(&mt), 0);
}

TEST_F(MotionTest, NothingRunsBeforeTheFirstList) {
    // The fixture zeroes the model and sets it up without a list, so both calls must cope with
    // having no current key.
    EXPECT_EQ(MTKeyFlags(&mt), 0);
    EXPECT_EQ(MTChangeAnim(&mt, 1), 0);
}

}  // namespace

}  // namespace stepping_test
