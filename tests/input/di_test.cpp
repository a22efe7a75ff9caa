// Pad words from the scripted keyboard and joysticks of the headless backend.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/plat.h"
#include "program/mainx.h"
#include "runtime/PadScript.h"
#include "runtime/di.h"
#include "runtime/reg.h"
#include "runtime/sysram.h"

namespace di_test {

namespace {

namespace hl = plat::headless;

enum : uint8_t {
    KEY_UP = 0xC8, KEY_LEFT = 0xCB, KEY_DOWN = 0xD0, KEY_RIGHT = 0xCD,
    KEY_Z = 0x2C, KEY_X = 0x2D, KEY_C = 0x2E, KEY_S = 0x1F, KEY_SPACE = 0x39,
};

class InputTest : public ::testing::Test {
protected:
    uint32_t words[INPUT_WORD_COUNT];

    void SetUp() override {
        ASSERT_TRUE(plat::init({plat::Backend::Headless, "."}));
        regDefaultInputDevice(words);
    }
    void TearDown() override {
        CleanupDI();
        plat::shutdown();
    }
    // Takes stock of the devices and applies `words` for two players.
    int setUp() {
        InitDI(nullptr);
        return SetupDIConfig(2, &words[IN_STICK1], &words[IN_BUTTON1], &words[IN_START1]);
    }
    static void releaseAll() {
        for (int k = 0; k < 256; ++k) hl::setKey(static_cast<uint8_t>(k), false);
    }
    static plat::JoyState joy(int x, int y, std::vector<int> pressed = {}) {
        plat::JoyState js;
        js.x = x;
        js.y = y;
        for (int b : pressed) js.buttons[b] = 0x80;
        return js;
    }
};

TEST_F(InputTest, DefaultAssignmentPlaysOnArrowsZXCS) {
    ASSERT_EQ(setUp(), 0);
    struct Case {
        uint8_t key;
        uint32_t bit;
    };
    const Case cases[] = {
        {KEY_UP, PAD_UP},   {KEY_DOWN, PAD_DOWN}, {KEY_LEFT, PAD_LEFT}, {KEY_RIGHT, PAD_RIGHT},
        {KEY_Z, PAD_GUARD}, {KEY_X, PAD_WEAK},    {KEY_C, PAD_STRONG},  {KEY_S, PAD_START},
        {KEY_SPACE, 0},
    };
    EXPECT_EQ(ReadJoystickInput(0), 0u);
    for (const Case& c : cases) {
        releaseAll();
        hl::setKey(c.key, true);
        EXPECT_EQ(ReadJoystickInput(0), c.bit) << std::hex << int{c.key};
        EXPECT_EQ(ReadJoystickInput(1), 0u);  // player 2 never plays on the keyboard
    }
    releaseAll();
    hl::setKey(KEY_DOWN, true);
    hl::setKey(KEY_RIGHT, true);
    hl::setKey(KEY_X, true);
    hl::setKey(KEY_C, true);
    EXPECT_EQ(ReadJoystickInput(0), PAD_DOWN | PAD_RIGHT | PAD_WEAK | PAD_STRONG);
}

TEST_F(InputTest, OppositeKeysGiveUpAndLeft) {
    ASSERT_EQ(setUp(), 0);
    hl::setKey(KEY_UP, true);
    hl::setKey(KEY_DOWN, true);
    EXPECT_EQ(ReadJoystickInput(0), PAD_UP);
    releaseAll();
    hl::setKey(KEY_LEFT, true);
    hl::setKey(KEY_RIGHT, true);
    EXPECT_EQ(ReadJoystickInput(0), PAD_LEFT);
    hl::setKey(KEY_UP, true);
    hl::setKey(KEY_DOWN, true);
    EXPECT_EQ(ReadJoystickInput(0), PAD_UP | PAD_LEFT);
}

TEST_F(InputTest, PlayerTwoNeedsJoysticksOnBothSides) {
    // No joystick: only player 1 is set up.
    ASSERT_EQ(setUp(), 0);
    hl::setKey(KEY_UP, true);
    EXPECT_EQ(ReadJoystickInput(1), 0u);
    plat::JoyState js;
    EXPECT_EQ(ReadJoystick(1, &js), 1);

    // Two joysticks, both players still on the keyboard words: player 2 gets nothing.
    hl::setJoystickCount(2, 8);
    hl::setJoystick(1, joy(-1000, -1000, {0, 1, 2, 3}));
    ASSERT_EQ(setUp(), 0);
    EXPECT_EQ(ReadJoystickInput(1), 0u);
    EXPECT_EQ(ReadJoystickInput(0), PAD_UP);

    // Both players on their joysticks.
    for (int p = 0; p < 2; ++p) {
        words[IN_STICK1 + p] = 0;
        words[IN_BUTTON1 + p] = 0x00000102;  // guard 0, weak 1, strong 2
        words[IN_START1 + p] = 0x00000007;
    }
    ASSERT_EQ(setUp(), 0);
    hl::setJoystick(0, joy(1000, 1000, {2, 7}));
    hl::setJoystick(1, joy(-1000, -1000, {0, 1}));
    EXPECT_EQ(ReadJoystickInput(0), PAD_RIGHT | PAD_DOWN | PAD_STRONG | PAD_START);
    EXPECT_EQ(ReadJoystickInput(1), PAD_LEFT | PAD_UP | PAD_GUARD | PAD_WEAK);
    // The keyboard no longer counts for player 1's lever.
    hl::setJoystick(0, joy(0, 0));
    EXPECT_EQ(ReadJoystickInput(0), 0u);
}

TEST_F(InputTest, OneJoystickServesPlayerOneOnly) {
    hl::setJoystickCount(1, 8);
    words[IN_STICK1] = 0;  // lever on the joystick, buttons still on the keyboard
    words[IN_STICK2] = 0;
    ASSERT_EQ(setUp(), 0);
    hl::setJoystick(0, joy(-800, 0));
    hl::setKey(KEY_Z, true);
    hl::setKey(KEY_UP, true);  // not the lever any more
    EXPECT_EQ(ReadJoystickInput(0), PAD_LEFT | PAD_GUARD);
    EXPECT_EQ(ReadJoystickInput(1), 0u);
    int count = 0, buttons[2] = {};
    GetAttachedJoystick(&count, buttons);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(buttons[0], 8);
    EXPECT_EQ(ReacquireInput(), 1);

    // Unplugged: the word is empty, nothing breaks; plugged in again, it reads.
    hl::setJoystickCount(0);
    EXPECT_EQ(ReadJoystickInput(0), 0u);
    EXPECT_EQ(ReacquireInput(), 0);
    hl::setJoystickCount(1, 8);
    EXPECT_EQ(ReadJoystickInput(0), PAD_LEFT | PAD_GUARD);
}

TEST_F(InputTest, SetUpRefusals) {
    struct Case {
        const char* what;
        int joysticks, buttons;
        uint32_t button1, start1;
        int rc;
    };
    const Case cases[] = {
        {"buttons in range", 1, 4, 0x00000102, 0x00000003, 0},
        {"strong button past the count", 1, 4, 0x00000104, 0x00000003, 2},
        {"guard button past the count", 1, 4, 0x00090102, 0x00000003, 2},
        {"start button past the count", 1, 4, 0x00000102, 0x00000004, 2},
        {"joystick buttons without a joystick", 0, 0, 0x00000000, 0x0001001F, 2},
        {"joystick start without a joystick", 0, 0, 0x012C2D2E, 0x00000000, 2},
        {"keyboard with a joystick", 1, 4, 0x012C2D2E, 0x0001001F, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hl::setJoystickCount(c.joysticks, c.buttons);
        words[IN_BUTTON1] = c.button1;
        words[IN_START1] = c.start1;
        EXPECT_EQ(setUp(), c.rc);
    }
    regDefaultInputDevice(words);
    hl::setKeyboardPresent(false);
    EXPECT_EQ(setUp(), 3);
    EXPECT_EQ(ReadJoystickInput(0), 0u);
}

TEST_F(InputTest, DeadZoneMakesTheLeverSymmetric) {
    hl::setJoystickCount(1, 8);
    words[IN_STICK1] = 0;
    ASSERT_EQ(setUp(), 0);
    struct Case {
        int x, y;
        uint32_t word;
    };
    const Case cases[] = {
        {0, 0, 0},
        {-300, 0, 0},  // read raw, "below 0" would have been left
        {300, 0, 0},
        {-500, 0, 0},
        {500, 0, 0},
        {-501, 0, PAD_LEFT},
        {501, 0, PAD_RIGHT},
        {-1000, 0, PAD_LEFT},
        {1000, 0, PAD_RIGHT},
        {0, -500, 0},
        {0, 500, 0},
        {0, -501, PAD_UP},
        {0, 501, PAD_DOWN},
        {-700, 700, PAD_LEFT | PAD_DOWN},
        {5000, -5000, PAD_RIGHT | PAD_UP},  // out of range is taken as the end stop
    };
    for (const Case& c : cases) {
        hl::setJoystick(0, joy(c.x, c.y));
        EXPECT_EQ(ReadJoystickInput(0), c.word) << c.x << ", " << c.y;
        plat::JoyState js;
        ASSERT_EQ(ReadJoystick(0, &js), 0);
        EXPECT_EQ(js.x < 0, c.x < -500);
        EXPECT_EQ(js.x > 0, c.x > 500);
    }
}

TEST_F(InputTest, BackgroundWindowReadsNothing) {
    hl::setJoystickCount(2, 8);
    for (int p = 0; p < 2; ++p) {
        words[IN_BUTTON1 + p] = 0x00000102;
        words[IN_START1 + p] = 0x00000003;
    }
    words[IN_STICK2] = 0;
    ASSERT_EQ(setUp(), 0);
    hl::setKey(KEY_UP, true);
    hl::setJoystick(0, joy(0, 0, {0}));
    hl::setJoystick(1, joy(1000, 0, {1}));
    EXPECT_EQ(ReadJoystickInput(0), PAD_UP | PAD_GUARD);
    EXPECT_EQ(ReadJoystickInput(1), PAD_RIGHT | PAD_WEAK);

    hl::setFocused(false);
    EXPECT_EQ(ReadJoystickInput(0), 0u);
    EXPECT_EQ(ReadJoystickInput(1), 0u);
    plat::JoyState js;
    EXPECT_EQ(ReadJoystick(1, &js), -1);
    EXPECT_EQ(ReacquireInput(), 0);

    hl::setFocused(true);
    EXPECT_EQ(ReadJoystickInput(1), PAD_RIGHT | PAD_WEAK);
    EXPECT_EQ(ReacquireInput(), 1);
}

TEST_F(InputTest, StoredKeyCodesCannotReachPastTheKeyboard) {
    words[IN_START1] = 0x0001FFFF;  // no key has that code
    words[IN_STICK1] = 0x00000001;  // up, left, down on code 0; right on Esc
    ASSERT_EQ(setUp(), 0);
    for (int k = 0; k < 256; ++k) hl::setKey(static_cast<uint8_t>(k), true);
    EXPECT_EQ(ReadJoystickInput(0), PAD_UP | PAD_LEFT | PAD_GUARD | PAD_WEAK | PAD_STRONG);
}

TEST_F(InputTest, CleanupForgetsEverything) {
    hl::setJoystickCount(1, 8);
    ASSERT_EQ(setUp(), 0);
    hl::setKey(KEY_S, true);
    EXPECT_EQ(ReadJoystickInput(0), PAD_START);
    CleanupDI();
    EXPECT_EQ(ReadJoystickInput(0), 0u);
    plat::JoyState js;
    EXPECT_EQ(ReadJoystick(0, &js), 1);
    int count = -1;
    GetAttachedJoystick(&count, nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(InputTest, ATapBetweenTwoFramesCountsInTheNextFrame) {
    ASSERT_EQ(setUp(), 0);
    padScriptClear();
    std::memset(&systemRam, 0, sizeof systemRam);
    systemRam.cabinet = 'I';
    dipad_flag = 1;
    p1Ctrl = p1CtrlOld = p1CtrlTrg = 0;
    // What the keyboard does before each frame's sampling, and the pad words then.
    enum Act { NOTHING, TAP, HOLD, RELEASE };
    struct Step {
        Act act;
        uint8_t key;
        uint32_t word, newly;
    };
    const Step steps[] = {
        {TAP, KEY_S, PAD_START, PAD_START},          // down and up between two samplings
        {NOTHING, 0, 0, 0},                          // and released the frame after
        {HOLD, KEY_X, PAD_WEAK, PAD_WEAK},
        {TAP, KEY_C, PAD_WEAK | PAD_STRONG, PAD_STRONG},  // a tap beside a held key
        {NOTHING, 0, PAD_WEAK, 0},                   // the held key stays, not new
        {RELEASE, KEY_X, 0, 0},
        {TAP, KEY_LEFT, PAD_LEFT, PAD_LEFT},
    };
    int frame = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(frame++);
        if (s.act == TAP || s.act == HOLD) hl::setKey(s.key, true);
        if (s.act == TAP || s.act == RELEASE) hl::setKey(s.key, false);
        setSystemCtrl();
        EXPECT_EQ(p1Ctrl, s.word);
        EXPECT_EQ(p1CtrlTrg, s.newly);
    }
    // A tap while the window is in the background never arrives.
    hl::setKey(KEY_S, true);
    hl::setKey(KEY_S, false);
    hl::setFocused(false);
    EXPECT_EQ(ReadJoystickInput(0), 0u);
    hl::setFocused(true);
    EXPECT_EQ(ReadJoystickInput(0), 0u);
    p1Ctrl = p1CtrlOld = p1CtrlTrg = 0;
    dipad_flag = 0;
}

// The frames on which a held word comes back.
std::vector<int> repeatFrames(int rate, int frames, uint32_t word = PAD_DOWN) {
    std::vector<int> out;
    int16_t counter = 0;
    uint32_t prev = 0;
    for (int f = 1; f <= frames; ++f) {
        if (repeatCtrl(word, prev, rate, &counter) == (word & 0xFFFF)) out.push_back(f);
        prev = word;
    }
    return out;
}

TEST(RepeatCtrlTest, HeldWordRepeatsAfterTheDelay) {
    EXPECT_EQ(repeatFrames(0, 30), (std::vector<int>{1, 21, 24, 27, 30}));
    EXPECT_EQ(repeatFrames(0x0205, 16), (std::vector<int>{1, 6, 8, 10, 12, 14, 16}));  // delay 5, period 2
    EXPECT_EQ(repeatFrames(0x0a02, 26), (std::vector<int>{1, 3, 13, 23}));  // a period longer than the delay
    EXPECT_EQ(repeatFrames(0, 3, 0x10000 | PAD_UP), (std::vector<int>{1}));  // only the low 16 bits count

    int16_t counter = 7;
    EXPECT_EQ(repeatCtrl(PAD_UP, PAD_DOWN, 0, &counter), PAD_UP);  // a change comes at once
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(repeatCtrl(0x10000 | PAD_UP, PAD_UP, 0, &counter), 0);
    EXPECT_EQ(counter, 1);
    counter = 32767;  // a counter past the delay repeats and starts over
    EXPECT_EQ(repeatCtrl(PAD_UP, PAD_UP, 0, &counter), PAD_UP);
    EXPECT_EQ(counter, 17);
}

}  // namespace

}  // namespace di_test
