// The SDL backend's key table and joystick service (built only with SDL).
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#ifdef KS_HAVE_SDL
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_keymap.h"

namespace {

using plat::sdl::keyCodeFromScancode;

// SDL scancodes are the USB keyboard usage numbers.
enum {
    // The digits run from 1 to 9 and then 0, so SC_0 is nine above SC_1, just as their set-1 codes
    // 0x0B and 0x02 are nine apart.
    SC_A = 4, SC_C = 6, SC_S = 22, SC_X = 27, SC_Z = 29, SC_1 = 30, SC_0 = 39, SC_RETURN = 40, SC_ESCAPE = 41,
    SC_BACKSLASH = 49, SC_NONUSHASH = 50, SC_F1 = 58, SC_F11 = 68, SC_F12 = 69, SC_PRINTSCREEN = 70,
    SC_PAUSE = 72, SC_INSERT = 73, SC_HOME = 74, SC_PAGEUP = 75, SC_DELETE = 76, SC_END = 77, SC_PAGEDOWN = 78,
    SC_RIGHT = 79, SC_LEFT = 80, SC_DOWN = 81, SC_UP = 82, SC_KP_DIVIDE = 84, SC_KP_ENTER = 88,
    SC_KP_0 = 98, SC_NONUSBACKSLASH = 100, SC_INTERNATIONAL3 = 137, SC_LCTRL = 224, SC_RSHIFT = 229,
    SC_RCTRL = 228, SC_RALT = 230, SC_RGUI = 231,
};

TEST(SdlKeymapTest, KeysGetTheirSetOneCodes) {
    struct Case {
        int scancode;
        uint8_t code;
    };
    // Keys that double one of the base block carry its code plus 0x80: left Ctrl is 0x1D and right
    // Ctrl 0x9D, Return 0x1C and keypad Enter 0x9C. Backslash and the non-US hash key share 0x2B,
    // so the table cannot be turned round one to one.
    const Case cases[] = {
        {SC_UP, 0xC8},       {SC_LEFT, 0xCB},        {SC_DOWN, 0xD0},      {SC_RIGHT, 0xCD},
        {SC_Z, 0x2C},        {SC_X, 0x2D},           {SC_C, 0x2E},         {SC_S, 0x1F},
        {SC_A, 0x1E},        {SC_1, 0x02},           {SC_0, 0x0B},         {SC_RETURN, 0x1C},
        {SC_ESCAPE, 0x01},   {SC_F1, 0x3B},          {SC_F11, 0x57},       {SC_F12, 0x58},
        {SC_LCTRL, 0x1D},    {SC_RCTRL, 0x9D},       {SC_RALT, 0xB8},      {SC_RSHIFT, 0x36},
        {SC_RGUI, 0xDC},     {SC_KP_ENTER, 0x9C},    {SC_KP_DIVIDE, 0xB5}, {SC_KP_0, 0x52},
        {SC_INSERT, 0xD2},   {SC_DELETE, 0xD3},      {SC_HOME, 0xC7},      {SC_END, 0xCF},
        {SC_PAGEUP, 0xC9},   {SC_PAGEDOWN, 0xD1},    {SC_PRINTSCREEN, 0xB7}, {SC_PAUSE, 0xC5},
        {SC_BACKSLASH, 0x2B}, {SC_NONUSHASH, 0x2B},  {SC_NONUSBACKSLASH, 0x56}, {SC_INTERNATIONAL3, 0x7D},
    };
    for (const Case& c : cases) EXPECT_EQ(keyCodeFromScancode(c.scancode), c.code) << c.scancode;
    // 0 means no key. The list includes a negative number and numbers from 512 up, so the lookup
    // has to check its range before it indexes.
    for (int bad : {-1, 0, 1, 512, 100000}) EXPECT_EQ(keyCodeFromScancode(bad), 0) << bad;
}

// Goes the other way from the test above: it gathers the codes that the scancodes can yield and
// asks whether a PC keyboard's codes are among them. Further codes, such as 0x7D, are allowed.
TEST(SdlKeymapTest, EveryKeyOfAPcKeyboardIsReachable) {
    std::set<int> reached;
    for (int sc = 0; sc < 512; ++sc) {
        // Scancodes without a key give 0 and are dropped here, so 0 does not count as reached.
        if (uint8_t code = keyCodeFromScancode(sc)) reached.insert(code);
    }
    std::set<int> keyboard;
    for (int c = 0x01; c <= 0x53; ++c) keyboard.insert(c);  // the whole base block, keypad included
    for (int c : {0x56, 0x57, 0x58, 0x9C, 0x9D, 0xB5, 0xB7, 0xB8, 0xC5, 0xC7, 0xC8, 0xC9, 0xCB, 0xCD, 0xCF, 0xD0,
                  0xD1, 0xD2, 0xD3, 0xDB, 0xDC, 0xDD}) {
        keyboard.insert(c);
    }
    for (int c : keyboard) EXPECT_TRUE(reached.count(c)) << std::hex << c;
}

class SdlJoystickTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so each starts with its own input service.
    std::unique_ptr<plat::Input> input = plat::sdl::makeInput();
    void SetUp() override {
        // The tests count slots from 0, and a real joystick would already hold one.
        if (input->joystickCount() != 0) GTEST_SKIP() << "real joysticks are attached";
    }
};

TEST_F(SdlJoystickTest, VirtualPadsReadScaledWithTheDeadZone) {
    // The returned number is the handle for moving and removing the pad. The input service is
    // asked by slot instead, counted from 0.
    int pad = plat::sdl::test::addVirtualJoystick(10);
    if (pad < 0) GTEST_SKIP() << "this SDL has no virtual joysticks";
    ASSERT_EQ(input->joystickCount(), 1);
    EXPECT_EQ(input->joystickButtonCount(0), 10);
    // An empty slot reports no buttons rather than failing.
    EXPECT_EQ(input->joystickButtonCount(1), 0);

    struct Case {
        int rawX, rawY;
        int hat;
        int x, y;
    };
    // The raw range is scaled to 1000 at either end: 20000 * 1000 / 32767 is 610, and 16384 gives
    // 500, which still falls in the dead zone and reads 0. The hat bits are 1 up, 2 right, 4 down
    // and 8 left, so 8 | 1 is up and left.
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {16384, -16384, 0, 0, 0},      // half way: inside the dead zone
        {20000, -20000, 0, 610, -610},
        {32767, -32768, 0, 1000, -1000},
        {0, 0, 8 | 1, -1000, -1000},   // the d-pad when the stick rests
        {0, 0, 2 | 4, 1000, 1000},
        {20000, 0, 8, 610, 0},         // the stick wins over the d-pad
    };
    for (const Case& c : cases) {
        // 0x201 has bits 0 and 9 set, which holds down the first and the tenth button; button 1 is
        // checked below as one that must stay up.
        plat::sdl::test::setVirtualJoystick(pad, c.rawX, c.rawY, 0x201, c.hat);
        plat::JoyState js;
        ASSERT_TRUE(input->joystickState(0, js));
        EXPECT_EQ(js.x, c.x) << c.rawX;
        EXPECT_EQ(js.y, c.y) << c.rawY;
        EXPECT_NE(js.buttons[0], 0);
        EXPECT_EQ(js.buttons[1], 0);
        EXPECT_NE(js.buttons[9], 0);
    }

    // A second pad takes the second slot; pulling the first keeps the second where it is.
    int pad2 = plat::sdl::test::addVirtualJoystick(4);
    ASSERT_GE(pad2, 0);
    EXPECT_EQ(input->joystickCount(), 2);
    EXPECT_EQ(input->joystickButtonCount(1), 4);
    plat::sdl::test::removeVirtualJoystick(pad);
    plat::JoyState js;
    EXPECT_FALSE(input->joystickState(0, js));
    EXPECT_TRUE(input->joystickState(1, js));
    // The count still covers the emptied first slot, so it is not the number of pads attached. A
    // loop up to it must expect joystickState to return false for a gap.
    EXPECT_EQ(input->joystickCount(), 2);
    // Plugged in again, a pad fills the free first slot.
    pad = plat::sdl::test::addVirtualJoystick(6);
    ASSERT_GE(pad, 0);
    // The pads have 10, 4 and 6 buttons, so the button count tells which of them sits in a slot.
    EXPECT_EQ(input->joystickButtonCount(0), 6);
    plat::sdl::test::removeVirtualJoystick(pad);
    plat::sdl::test::removeVirtualJoystick(pad2);
    // With both slots empty the count does fall to 0.
    EXPECT_EQ(input->joystickCount(), 0);
}

TEST_F(SdlJoystickTest, AKeyTappedBetweenTwoReadsReadsDownOnce) {
    // Both events are queued before the first read. By then S is up again, so the service has to
    // remember the press, or the tap would be lost.
    ASSERT_TRUE(plat::sdl::test::pushKey(SC_S, true));
    ASSERT_TRUE(plat::sdl::test::pushKey(SC_S, false));
    uint8_t keys[256];
    input->keyboardState(keys);
    EXPECT_EQ(keys[0x1F], 0x80);
    // X was not touched; a tap must not mark other keys.
    EXPECT_EQ(keys[0x2D], 0);
    // The first read used up the remembered press, so the key now shows its real state.
    input->keyboardState(keys);
    EXPECT_EQ(keys[0x1F], 0);
}

TEST_F(SdlJoystickTest, KeyboardWithNothingPressed) {
    uint8_t keys[256];
    // Filled with a nonzero pattern first, so that an entry the call leaves unwritten fails the
    // loop below.
    std::memset(keys, 0xAA, sizeof keys);
    EXPECT_TRUE(input->haveKeyboard());
    input->keyboardState(keys);
    for (uint8_t k : keys) EXPECT_EQ(k, 0);
}

}  // namespace
#endif
namespace sdl_input_test {


}  // namespace sdl_input_test
