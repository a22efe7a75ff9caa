// The light flash: a process that switches parts between shaded and unshaded by
// a pattern, one flash per model at a time, within the 129-entry buffers.
#include <string>
#include <vector>

#include "motion_fixture.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace light_test {

namespace {

using namespace mtest;

class LightTest : public MotionTest {
protected:
    void SetUp() override {
        MotionTest::SetUp();
        TSInit();
    }
    void TearDown() override { TSInit(); }
    static void frame() {
        TSServeProcess();
        TSSortProcess();
    }
    // 1 when the row of the part is drawn unshaded (flag 8).
    int lit(int part) { return (mt.mtd[mt.change[part]].flag & MT_NOSHADE) ? 1 : 0; }
};

TEST_F(LightTest, AWholeModelBlinksUntilFinishedAndEndsShaded) {
    static const int8_t blink[] = {1, 1, 0, 0, -2};
    const MT_LIGHT_ANIM list[] = {{0, 32767, -2, blink}, {-1, 0, 0, nullptr}};
    ASSERT_EQ(MTSetLightAnim(&mt, list, 0), 1);
    EXPECT_EQ(mt.lightList, mtFlashData1P);
    EXPECT_EQ(MTSetLightAnim(&mt, list, 0), 0);  // already flashing
    TSSortProcess();                             // the new process runs from the next pass
    std::vector<int> arm, detached, zero;
    for (int i = 0; i < 9; ++i) {
        frame();
        arm.push_back(lit(kArmPart));
        detached.push_back(lit(kDetachedPart));
        zero.push_back(lit(0));
    }
    EXPECT_EQ(arm, (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 1, 0}));
    EXPECT_EQ(detached, arm);
    EXPECT_EQ(zero, std::vector<int>(9, 0));  // every part from index 1 up
    MTFinLightAnim(&mt);
    frame();
    frame();
    EXPECT_EQ(lit(kArmPart), 0);
    EXPECT_EQ(mt.lightList, nullptr);
    EXPECT_EQ(TSCountActiveProcess(PROC_MT_LIGHT_ANIM), 0);
    EXPECT_EQ(MTSetLightAnim(&mt, list, 0), 1);  // free to flash again
}

TEST_F(LightTest, EntriesEndByFramesOrPatternWithTheirEndState) {
    static const int8_t a[] = {1, 0, 1, -2};
    static const int8_t b[] = {0, 0, -1};
    static const int8_t c[] = {0, -1};
    const MT_LIGHT_ANIM list[] = {
        {kArmPart, 2, -1, a},        // ends by frames, unshaded
        {kHandPart, 100, -2, b},     // ends at its -1, shaded
        {kDetachedPart, 100, 7, c},  // ends at its -1, shading left as it is
        {-1, 0, 0, nullptr},
    };
    ASSERT_EQ(MTSetLightAnim(&mt, list, 1), 1);
    EXPECT_EQ(mt.lightList, mtFlashData2P);
    TSSortProcess();
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 5; ++i) {
        frame();
        seen.push_back({lit(kArmPart), lit(kHandPart), lit(kDetachedPart)});
    }
    const std::vector<std::vector<int>> want = {
        {0, 1, 1}, {1, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 0, 1},
    };
    EXPECT_EQ(seen, want);
    EXPECT_EQ(mt.lightList, nullptr);
}

TEST_F(LightTest, AnEmptyListLeavesTheModelFreeToFlash) {
    const MT_LIGHT_ANIM list[] = {{-1, 0, 0, nullptr}};
    ASSERT_EQ(MTSetLightAnim(&mt, list, 0), 1);
    TSSortProcess();
    frame();
    EXPECT_EQ(mt.lightList, nullptr);
    MTFinLightAnim(&mt);  // not flashing: nothing happens
    EXPECT_EQ(mt.lightList, nullptr);
}

TEST_F(LightTest, ALongListIsCutAtTheBuffersEnd) {
    static const int8_t on[] = {0, -1};
    std::vector<MT_LIGHT_ANIM> list(200, MT_LIGHT_ANIM{kArmPart, 5, -2, on});
    list.push_back({-1, 0, 0, nullptr});
    ASSERT_EQ(MTSetLightAnim(&mt, list.data(), 0), 1);
    EXPECT_EQ(mtFlashData1P[MT_FLASH_MAX - 1].part, kArmPart);
    EXPECT_EQ(mtFlashData1P[MT_FLASH_MAX].part, -1);
    TSSortProcess();
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(mt.lightList, nullptr);
}

TEST_F(LightTest, WithoutAProcessNoFlashIsLeftRunning) {
    // Fill the kernel's blocks so that the flash process cannot be made.
    std::vector<void*> fillers;
    while (void* w = TSCreateProcess(PROC_MT_LIGHT_ANIM, 0, 0, nullptr)) fillers.push_back(w);
    static const int8_t on[] = {0, -1};
    const MT_LIGHT_ANIM list[] = {{kArmPart, 5, -2, on}, {-1, 0, 0, nullptr}};
    EXPECT_EQ(MTSetLightAnim(&mt, list, 0), 0);
    EXPECT_EQ(mt.lightList, nullptr);
}

}  // namespace

}  // namespace light_test
