// Keyboard and joystick input: one 16-bit pad word per player, built from the
// keyboard (player 1 only) and up to two joysticks after the key and button
// assignment of the store (runtime/reg.h, "InputDevice").
#pragma once

#include <cstdint>

#include "platform/input.h"

// Pad word bits.
enum : uint32_t {
    PAD_WEAK = 0x10,    // weak attack
    PAD_STRONG = 0x20,  // strong attack
    PAD_START = 0x40,
    PAD_GUARD = 0x80,
    PAD_WOLF_START = 0x800,  // never set by the input layer; stands in for start while wolfFlag is set
    PAD_UP = 0x1000,
    PAD_RIGHT = 0x2000,
    PAD_DOWN = 0x4000,
    PAD_LEFT = 0x8000,
    PAD_LEVER = PAD_UP | PAD_RIGHT | PAD_DOWN | PAD_LEFT,
    PAD_BUTTONS = PAD_WEAK | PAD_STRONG | PAD_START | PAD_GUARD,
};

// The facing (0..4095, 0 along +x, a quarter turn 1024) the lever of a pad word
// points to in its eight directions; -1 for no lever or opposite directions.
inline int leverFacing(uint32_t pad) {
    switch (pad & PAD_LEVER) {
    case PAD_RIGHT: return 0;
    case PAD_UP | PAD_RIGHT: return 512;
    case PAD_UP: return 1024;
    case PAD_UP | PAD_LEFT: return 1536;
    case PAD_LEFT: return 2048;
    case PAD_DOWN | PAD_LEFT: return 2560;
    case PAD_DOWN: return 3072;
    case PAD_DOWN | PAD_RIGHT: return 3584;
    default: return -1;
    }
}

// This frame's word, the previous frame's, and the bits newly pressed this frame
// (current and not previous), per player. Written once a frame by the frame loop.
extern uint32_t p1Ctrl, p1CtrlOld, p1CtrlTrg;
extern uint32_t p2Ctrl, p2CtrlOld, p2CtrlTrg;

// Lever thresholds on the -1000..1000 axes. Inside the dead zone (half the range)
// an axis reads 0 and outside it the raw value, so "below 0" and "above 500" meet
// the same distance from the centre on both sides.
enum : int { JOY_AXIS_MAX = 1000, JOY_DEAD_ZONE = 500 };

// Takes stock of the keyboard and of the first two joysticks (with their button
// counts). The instance handle of the original has no meaning here. Returns 0.
int InitDI(void* instance);

// Applies the assignment words of `players` players (each array holds one word
// per player): stick (non-zero: four key codes up, left, down, right from the top
// byte down; 0: the joystick), buttons (top byte non-zero: keyboard, then the key
// codes or, top byte 0, the joystick button numbers of guard, weak and strong),
// start (upper half non-zero: keyboard, lower half the key code or button number).
// Without joysticks only player 1 is set up, otherwise at most one player per
// joystick. Returns 0; 2 when a button number is not below the player's joystick's
// button count (or a null array); 3 when there is no keyboard.
int SetupDIConfig(int players, const uint32_t* stick, const uint32_t* button, const uint32_t* start);

// The pad word of player 0 or 1 for this frame; 0 while the window is in the
// background, for a player that is not set up, or when a device cannot be read.
uint32_t ReadJoystickInput(int player);

// Reads the player's joystick, dead zone applied: 0 read, 1 the player has no
// joystick, -1 the joystick cannot be read (in the background, or unplugged).
int ReadJoystick(int player, plat::JoyState* state);

// 1 when the joystick read last can be read again now.
int ReacquireInput();

// The runtime's answers to the window set-up (VXLlib/NgrAppWindow.h): the stored
// "Device" choice, and the input devices started from the stored "InputDevice"
// assignment for two players (InitDI, then SetupDIConfig) and released
// (CleanupDI). The userInitial call is left to the program.
struct NGR_WINDOW_HOOKS;
NGR_WINDOW_HOOKS diWindowHooks();

// The joysticks kept by InitDI and their button counts (`buttonCounts` holds 2).
void GetAttachedJoystick(int* count, int* buttonCounts);

// Forgets every device and the assignment.
void CleanupDI();

// Auto-repeat for menus. `rate` 0: first repeat after 20 frames, then every 3;
// otherwise the low byte is the first delay and the next byte the period. Only the
// low 16 bits of the words count. A changed word comes back at once (and the
// counter restarts); a held one after the delay and then once per period.
uint16_t repeatCtrl(uint32_t current, uint32_t previous, int rate, int16_t* counter);
