// Keyboard and joystick input over the platform's input service.
#include "runtime/di.h"

#include <cstdio>
#include <cstring>

#include "VXLlib/NgrAppWindow.h"
#include "platform/video.h"
#include "runtime/reg.h"

uint32_t p1Ctrl, p1CtrlOld, p1CtrlTrg;
uint32_t p2Ctrl, p2CtrlOld, p2CtrlTrg;

namespace {

// Devices taken stock of by InitDI.
int g_joystickFound;
int joystick_buttons[plat::MAX_JOYSTICKS];
bool g_keyboardFound;
int g_pdevCurrent = -1;  // the joystick read last, -1 none

// The decoded assignment of one player.
struct Assignment {
    bool setUp;
    uint8_t stick[4];   // key codes: up, left, down, right
    uint8_t button[3];  // key codes or button numbers: guard, weak, strong
    uint32_t start;     // key code or button number
    bool flg_use_joystick_stick;
    bool flg_use_joystick_button;
    bool flg_use_joystick_start;
};
Assignment g_assign[2];

uint8_t _keyboard_stat[256];

constexpr int kRepeatDelay = 20;
constexpr int kRepeatPeriod = 3;

void InitJoystickInput(int index) {
    if (g_joystickFound >= plat::MAX_JOYSTICKS) return;
    int buttons = plat::input().joystickButtonCount(index);
    if (buttons < 0) buttons = 0;
    if (buttons > plat::MAX_JOY_BUTTONS) buttons = plat::MAX_JOY_BUTTONS;
    joystick_buttons[g_joystickFound++] = buttons;
}

void InitKeyboardInput() { g_keyboardFound = plat::input().haveKeyboard(); }

bool keyDown(uint32_t code) { return code < 256 && (_keyboard_stat[code] & 0x80) != 0; }

bool buttonDown(const plat::JoyState& js, uint32_t number) {
    return number < static_cast<uint32_t>(plat::MAX_JOY_BUTTONS) && js.buttons[number] != 0;
}

// The same dead zone on both sides of the centre: a lever counts as pushed only
// beyond +-JOY_DEAD_ZONE, left as far as right (the pad words read left below 0
// and right above the dead zone, which would otherwise make left far touchier).
int32_t deadZone(int32_t v) {
    if (v > JOY_AXIS_MAX) v = JOY_AXIS_MAX;
    if (v < -JOY_AXIS_MAX) v = -JOY_AXIS_MAX;
    return (v >= -JOY_DEAD_ZONE && v <= JOY_DEAD_ZONE) ? 0 : v;
}

bool inForeground() { return plat::video().focused(); }

}  // namespace

int InitDI(void*) {
    CleanupDI();
    int count = plat::input().joystickCount();
    for (int i = 0; i < count && g_joystickFound < plat::MAX_JOYSTICKS; ++i) InitJoystickInput(i);
    InitKeyboardInput();
    return 0;
}

void CleanupDI() {
    g_joystickFound = 0;
    std::memset(joystick_buttons, 0, sizeof joystick_buttons);
    g_keyboardFound = false;
    g_pdevCurrent = -1;
    std::memset(g_assign, 0, sizeof g_assign);
    std::memset(_keyboard_stat, 0, sizeof _keyboard_stat);
}

int SetupDIConfig(int players, const uint32_t* stick, const uint32_t* button, const uint32_t* start) {
    if (!stick || !button || !start) return 2;
    std::memset(g_assign, 0, sizeof g_assign);
    if (!g_keyboardFound) return 3;
    int n = g_joystickFound == 0 ? (players < 1 ? players : 1) : (players < g_joystickFound ? players : g_joystickFound);
    if (n > 2) n = 2;
    for (int p = 0; p < n; ++p) {
        Assignment& a = g_assign[p];
        const int buttons = p < g_joystickFound ? joystick_buttons[p] : 0;

        a.flg_use_joystick_stick = stick[p] == 0;
        for (int i = 0; i < 4; ++i) a.stick[i] = static_cast<uint8_t>(stick[p] >> (24 - 8 * i));

        a.flg_use_joystick_button = (button[p] >> 24) == 0;
        for (int i = 0; i < 3; ++i) {
            a.button[i] = static_cast<uint8_t>(button[p] >> (16 - 8 * i));
            if (a.flg_use_joystick_button && a.button[i] >= buttons) return 2;
        }

        a.flg_use_joystick_start = (start[p] >> 16) == 0;
        a.start = start[p] & 0xFFFF;
        if (a.flg_use_joystick_start && a.start >= static_cast<uint32_t>(buttons)) return 2;
        a.setUp = true;
    }
    return 0;
}

int ReadJoystick(int player, plat::JoyState* state) {
    if (player < 0 || player >= g_joystickFound) return 1;
    if (!state) return -1;
    // Only one joystick is acquired at a time: with two, each read switches.
    g_pdevCurrent = player;
    if (!inForeground()) return -1;
    plat::JoyState js;
    if (!plat::input().joystickState(player, js) && !plat::input().joystickState(player, js)) return -1;
    js.x = deadZone(js.x);
    js.y = deadZone(js.y);
    *state = js;
    return 0;
}

int ReacquireInput() {
    if (g_pdevCurrent < 0 || !inForeground()) return 0;
    return g_pdevCurrent < plat::input().joystickCount() ? 1 : 0;
}

void GetAttachedJoystick(int* count, int* buttonCounts) {
    if (count) *count = g_joystickFound;
    if (buttonCounts) {
        for (int i = 0; i < g_joystickFound; ++i) buttonCounts[i] = joystick_buttons[i];
    }
}

uint32_t ReadJoystickInput(int player) {
    if (player < 0 || player > 1 || !g_assign[player].setUp) return 0;
    const Assignment& a = g_assign[player];
    // In the background the devices cannot be acquired: nothing is read.
    if (!inForeground()) return 0;
    const bool keyboard = player == 0;  // only player 1 plays on the keyboard
    if (keyboard) {
        if (!g_keyboardFound || !plat::input().haveKeyboard()) return 0;
        plat::input().keyboardState(_keyboard_stat);
    }
    plat::JoyState js;
    if (a.flg_use_joystick_stick || a.flg_use_joystick_button || a.flg_use_joystick_start) {
        if (ReadJoystick(player, &js) != 0) return 0;
    }

    uint32_t word = 0;
    if (a.flg_use_joystick_stick) {
        if (js.y < -JOY_DEAD_ZONE) {
            word |= PAD_UP;
        } else if (js.y > JOY_DEAD_ZONE) {
            word |= PAD_DOWN;
        }
        if (js.x < 0) {
            word |= PAD_LEFT;
        } else if (js.x > JOY_DEAD_ZONE) {
            word |= PAD_RIGHT;
        }
    } else if (keyboard) {
        if (keyDown(a.stick[0])) {
            word |= PAD_UP;
        } else if (keyDown(a.stick[2])) {
            word |= PAD_DOWN;
        }
        if (keyDown(a.stick[1])) {
            word |= PAD_LEFT;
        } else if (keyDown(a.stick[3])) {
            word |= PAD_RIGHT;
        }
    }

    const uint32_t bits[3] = {PAD_GUARD, PAD_WEAK, PAD_STRONG};
    for (int i = 0; i < 3; ++i) {
        bool down = a.flg_use_joystick_button ? buttonDown(js, a.button[i]) : (keyboard && keyDown(a.button[i]));
        if (down) word |= bits[i];
    }
    // A start key code above 255 names no key: it is never down.
    bool startDown = a.flg_use_joystick_start ? buttonDown(js, a.start) : (keyboard && keyDown(a.start));
    if (startDown) word |= PAD_START;
    return word;
}

uint16_t repeatCtrl(uint32_t current, uint32_t previous, int rate, int16_t* counter) {
    const uint16_t cur = static_cast<uint16_t>(current);
    int delay = kRepeatDelay, period = kRepeatPeriod;
    if (rate != 0) {
        delay = rate & 0xFF;
        period = (rate >> 8) & 0xFF;
    }
    if (!counter) return cur;
    if (cur != static_cast<uint16_t>(previous)) {
        *counter = 0;
        return cur;
    }
    int held = *counter + 1;
    if (held < delay) {
        *counter = static_cast<int16_t>(held);
        return 0;
    }
    // At the delay (or past it, for a counter that came in that way): repeat now,
    // and the next repeat comes one period later.
    *counter = static_cast<int16_t>(delay - period);
    return cur;
}

// ---- the window set-up's calls ---------------------------------------------------------

namespace {

void loadStoredDevice(char* name, int size, int32_t* windowMode) {
    DEVICE_DATA dev{};
    regLoadDevice(&dev);
    std::snprintf(name, static_cast<size_t>(size), "%s", dev.name);
    *windowMode = dev.windowMode;
}

int startStoredInput(void* instance) {
    uint32_t words[INPUT_WORD_COUNT];
    regDefaultInputDevice(words);  // whatever the store holds, no word is left unset
    regLoadInputDevice(words);
    InitDI(instance);
    const uint32_t stick[2] = {words[IN_STICK1], words[IN_STICK2]};
    const uint32_t button[2] = {words[IN_BUTTON1], words[IN_BUTTON2]};
    const uint32_t start[2] = {words[IN_START1], words[IN_START2]};
    return SetupDIConfig(2, stick, button, start);
}

}  // namespace

NGR_WINDOW_HOOKS diWindowHooks() {
    NGR_WINDOW_HOOKS hooks;
    hooks.loadDevice = loadStoredDevice;
    hooks.startInput = startStoredInput;
    hooks.stopInput = CleanupDI;
    return hooks;
}
