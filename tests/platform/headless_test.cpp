#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/plat.h"
#include "platform/video.h"

namespace headless_test {

namespace {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plat::init({plat::Backend::Headless, "."})); }
    void TearDown() override { plat::shutdown(); }
};

TEST_F(HeadlessTest, VirtualClockMovesOnlyWhenSleeping) {
    uint32_t t0 = plat::ticks();
    EXPECT_EQ(plat::ticks(), t0);
    plat::sleep(1000);
    EXPECT_EQ(plat::ticks(), t0 + 1000);
    plat::waitUntil(t0 + 1500);
    EXPECT_EQ(plat::ticks(), t0 + 1500);
    plat::waitUntil(t0 + 10);  // already past: no change
    EXPECT_EQ(plat::ticks(), t0 + 1500);
}

TEST_F(HeadlessTest, MessageBoxesAreRecordedAndAnswered) {
    plat::headless::queueBoxAnswer(plat::IDCANCEL);
    EXPECT_EQ(plat::messageBox("ゲームを終了します。", "終了確認", plat::MB_OKCANCEL), plat::IDCANCEL);
    EXPECT_EQ(plat::messageBox("second", "cap", plat::MB_OK), plat::IDOK);
    const auto& boxes = plat::headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "ゲームを終了します。");
    EXPECT_EQ(boxes[0].caption, "終了確認");
    EXPECT_EQ(boxes[0].answer, plat::IDCANCEL);
    EXPECT_EQ(boxes[1].answer, plat::IDOK);
}

TEST_F(HeadlessTest, PostedEventsComeBeforeWindowEvents) {
    plat::headless::pushEvent({plat::EventType::KeyDown, 0x01, 0});
    plat::postEvent({plat::EventType::Command, 9902, 0});
    plat::Event ev;
    ASSERT_TRUE(plat::peekEvent(ev));
    EXPECT_EQ(ev.type, plat::EventType::Command);
    EXPECT_EQ(ev.code, 9902u);
    ASSERT_TRUE(plat::peekEvent(ev));
    EXPECT_EQ(ev.type, plat::EventType::KeyDown);
    EXPECT_FALSE(plat::peekEvent(ev));
}

}  // namespace

}  // namespace headless_test
