#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/plat.h"
#include "platform/soft/soft_device.h"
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

TEST_F(HeadlessTest, BoxesAnswerToReturnAndEsc) {
    namespace hl = plat::headless;
    using plat::Event;
    using plat::EventType;
    constexpr uint32_t kA = 0x1E;
    struct Case {
        unsigned flags;
        std::vector<Event> keys;
        int answer;
        size_t left;  // scripted events left after the box
    };
    const Case cases[] = {
        {plat::MB_OKCANCEL, {{EventType::KeyDown, plat::KEY_RETURN, 0}}, plat::IDOK, 0},
        {plat::MB_OKCANCEL, {{EventType::KeyDown, plat::KEY_ESCAPE, 0}}, plat::IDCANCEL, 0},
        {plat::MB_OK | plat::MB_ICONEXCLAMATION, {{EventType::KeyDown, plat::KEY_ESCAPE, 0}}, plat::IDOK, 0},
        {plat::MB_OKCANCEL,  // other keys and events are no answer and stay for the window
         {{EventType::KeyUp, plat::KEY_ESCAPE, 0}, {EventType::KeyDown, kA, 0}, {EventType::KeyDown, plat::KEY_PAD_ENTER, 0}},
         plat::IDOK, 2},
        {plat::MB_OKCANCEL, {{EventType::KeyDown, kA, 0}}, plat::IDOK, 1},  // nothing answers: OK
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        for (const Event& e : c.keys) hl::pushEvent(e);
        EXPECT_EQ(plat::messageBox("ゲームを終了します。", "終了確認", c.flags, "Quit?"), c.answer);
        size_t left = 0;
        for (Event e; plat::peekEvent(e);) ++left;
        EXPECT_EQ(left, c.left);
    }
    // A queued answer comes first, and leaves the keys alone.
    hl::queueBoxAnswer(plat::IDCANCEL);
    hl::pushEvent({EventType::KeyDown, plat::KEY_RETURN, 0});
    EXPECT_EQ(plat::messageBox("text", "cap", plat::MB_OKCANCEL), plat::IDCANCEL);
    EXPECT_EQ(plat::messageBox("text", "cap", plat::MB_OKCANCEL), plat::IDOK);
}

TEST_F(HeadlessTest, ABoxIsSaidInEnglishOnOneLineWithItsKeys) {
    EXPECT_EQ(plat::messageBoxLine("ゲームを終了します。", plat::MB_OKCANCEL, "Quit the game?"),
              "Quit the game? [Return: OK, Esc: Cancel]");
    EXPECT_EQ(plat::messageBoxLine("Cannot read bitmap file\nopening.bmp", plat::MB_OK | plat::MB_ICONHAND, nullptr),
              "Cannot read bitmap file opening.bmp [Return: OK]");
    testing::internal::CaptureStderr();
    plat::messageBox("効果音", "cap", plat::MB_OK, "Sound effects.");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("message box: Sound effects. [Return: OK]\n"), std::string::npos) << err;
}

// A line of progress is built from pieces (the sound banks' dots); a message
// that comes meanwhile starts on a line of its own, and the dots go on below it.
TEST_F(HeadlessTest, AMessageStartsOnItsOwnLineAfterProgressDots) {
    testing::internal::CaptureStderr();
    plat::debugOut("\nLoading ");
    plat::debugOut(".");
    plat::debugf("sounds: %s is empty\n", "se.arc");
    plat::debugOut(".");
    plat::debugOut("\n");
    plat::debugf("after a whole line\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "\nLoading .\nsounds: se.arc is empty\n.\nafter a whole line\n");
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


// ---- the presented frame, kept by reference --------------------------------------------------

constexpr int kW = 16, kH = 8;
constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;

// Clears the device's frame with one colour (r, g, b in 0..1) and presents it,
// the window showing it as the game does: by reference.
void showColour(plat::SoftDevice& dev, float r, float g, float b) {
    dev.setClearColor(r, g, b);
    dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
    dev.present();
    ASSERT_TRUE(dev.tellsFrameChanges());
    plat::video().presentKept(dev.frontBuffer(), dev.width(), dev.height());
}

bool allOf(const std::vector<uint16_t>& px, uint16_t c) {
    if (px.size() != size_t(kW) * kH) return false;
    for (uint16_t p : px)
        if (p != c) return false;
    return true;
}

// What the device does after the frame was shown, each writing into (or
// freeing) the buffer that held it.
enum class Next { WholeClear, PartClear, Triangle, ReadBack, Destroyed };

TEST_F(HeadlessTest, APresentedFrameStaysTheFramePresentedWhateverTheDeviceDoesNext) {
    for (Next next : {Next::WholeClear, Next::PartClear, Next::Triangle, Next::ReadBack, Next::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(next));
        plat::headless::reset();
        auto dev = std::make_unique<plat::SoftDevice>(kW, kH);
        showColour(*dev, 0.99f, 0.0f, 0.0f);  // red, shown and not read
        showColour(*dev, 0.0f, 0.0f, 0.99f);  // blue: red's buffer is the one drawn next
        // The next frame is drawn into the red buffer, then into the blue one.
        dev->setClearColor(0.0f, 0.99f, 0.0f);
        for (int round = 0; round < 2; ++round) {
            switch (next) {
                case Next::WholeClear: dev->clear(nullptr, 0, plat::CLEAR_TARGET); break;
                case Next::PartClear: {
                    const plat::ClearRect part{2, 2, 10, 6};
                    dev->clear(&part, 1, plat::CLEAR_TARGET);
                    break;
                }
                case Next::Triangle: {
                    plat::TLVertex v[3] = {};
                    const float xy[3][2] = {{0, 0}, {kW, 0}, {0, kH}};
                    for (int k = 0; k < 3; ++k) {
                        v[k].sx = xy[k][0];
                        v[k].sy = xy[k][1];
                        v[k].sz = 0.5f;
                        v[k].rhw = 1.0f;
                        v[k].color = 0xFF00FF00u;
                    }
                    dev->setRenderState(plat::RS_TEXTUREHANDLE, 0);
                    dev->drawPrimitive(plat::PT_TRIANGLELIST, v, 3);
                    break;
                }
                case Next::ReadBack: (void)dev->backBuffer(); break;
                case Next::Destroyed: dev.reset(); break;
            }
            if (!dev) break;
            dev->present();  // the blue buffer is drawn into in the second round
        }
        int w = 0, h = 0;
        const std::vector<uint16_t>& shown = plat::headless::presentedFrame(&w, &h);
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        EXPECT_TRUE(allOf(shown, kBlue)) << "the last frame the window was shown";
        EXPECT_EQ(plat::headless::presentCount(), 2);
    }
}

TEST_F(HeadlessTest, AFrameReadAfterItsPresentStaysWhenTheDeviceDrawsOnAndGoes) {
    auto dev = std::make_unique<plat::SoftDevice>(kW, kH);
    showColour(*dev, 0.99f, 0.0f, 0.0f);
    EXPECT_TRUE(allOf(plat::headless::presentedFrame(), kRed));
    dev->setClearColor(0.0f, 0.99f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        dev->clear(nullptr, 0, plat::CLEAR_TARGET);
        dev->present();
    }
    EXPECT_TRUE(allOf(plat::headless::presentedFrame(), kRed));
    dev.reset();
    EXPECT_TRUE(allOf(plat::headless::presentedFrame(), kRed));
    // A frame given to be copied is copied at once, and replaces a kept one.
    dev = std::make_unique<plat::SoftDevice>(kW, kH);
    showColour(*dev, 0.0f, 0.0f, 0.99f);
    const std::vector<uint16_t> green(size_t(kW) * kH, kGreen);
    plat::video().present(green.data(), kW, kH);
    dev.reset();
    EXPECT_TRUE(allOf(plat::headless::presentedFrame(), kGreen));
}

TEST_F(HeadlessTest, AKeptFrameOutlivesTheWindowService) {
    auto dev = std::make_unique<plat::SoftDevice>(kW, kH);
    showColour(*dev, 0.0f, 0.0f, 0.99f);
    plat::shutdown();
    dev.reset();
    EXPECT_TRUE(allOf(plat::headless::presentedFrame(), kBlue));
    ASSERT_TRUE(plat::init({plat::Backend::Headless, "."}));
    EXPECT_TRUE(plat::headless::presentedFrame().empty()) << "a new start shows nothing yet";
}

}  // namespace

}  // namespace headless_test
