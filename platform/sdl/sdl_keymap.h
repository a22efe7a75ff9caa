// SDL scancodes to the key codes the game uses (PC set-1 scan codes, 0x80 added
// for extended keys: up 0xC8, left 0xCB, down 0xD0, right 0xCD, Z 0x2C ...).
#pragma once

#include <cstdint>

namespace plat::sdl {

// 0 when the scancode has no counterpart.
uint8_t keyCodeFromScancode(int sdlScancode);

}  // namespace plat::sdl
