// The SDL2 keyboard and joystick service, and virtual joysticks for its tests.
// (No SDL types here: only the .cpp files of this folder include SDL.)
#pragma once

#include <cstdint>
#include <memory>

#include "platform/input.h"

namespace plat::sdl {

// Keyboard state from SDL's key array through the scancode table; up to two
// joysticks in the order SDL enumerates them, each keeping its slot while it is
// unplugged (a joystick plugged in later fills the first free slot). Axes X and Y
// are scaled to -1000..1000 and read 0 inside +-500; when the stick rests, the
// first hat (a d-pad on many pads) moves the lever instead.
std::unique_ptr<Input> makeInput();

namespace test {
// A virtual joystick with two axes, `buttons` buttons and one hat; its handle or -1.
int addVirtualJoystick(int buttons);
// Raw SDL values: axes -32768..32767, bit n of `buttons` = button n, hat as SDL's
// hat bits (1 up, 2 right, 4 down, 8 left).
void setVirtualJoystick(int handle, int x, int y, uint32_t buttons, int hat);
void removeVirtualJoystick(int handle);
// A key event of the window system (by SDL scancode) as SDL takes it in, then
// dropped from the event queue unread; false when SDL refused it.
bool pushKey(int scancode, bool down);
}  // namespace test

}  // namespace plat::sdl
