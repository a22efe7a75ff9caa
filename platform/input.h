// Keyboard and joysticks, read once a frame.
//
// Keys are named by PC set-1 scan codes with 0x80 added for extended keys
// (up arrow 0xC8, left 0xCB, down 0xD0, right 0xCD, Z 0x2C, X 0x2D, C 0x2E, S 0x1F),
// which is how the key assignment in the settings store names them.
#pragma once

#include <cstdint>

namespace plat {

enum : int { MAX_JOYSTICKS = 2, MAX_JOY_BUTTONS = 32 };

// The keys that answer message boxes.
enum : uint8_t { KEY_ESCAPE = 0x01, KEY_RETURN = 0x1C, KEY_PAD_ENTER = 0x9C };

struct JoyState {
    int32_t x = 0, y = 0;                // -1000..1000
    uint8_t buttons[MAX_JOY_BUTTONS] = {};  // non-zero = pressed
};

class Input {
public:
    virtual ~Input() = default;
    virtual bool haveKeyboard() const = 0;
    // 256 bytes, bit 7 set for a key that is down, or that was pressed since the
    // previous call (a tap shorter than the time between two reads counts once).
    virtual void keyboardState(uint8_t keys[256]) = 0;
    virtual int joystickCount() const = 0;
    virtual int joystickButtonCount(int index) const = 0;
    virtual bool joystickState(int index, JoyState& out) = 0;
};

Input& input();

}  // namespace plat
