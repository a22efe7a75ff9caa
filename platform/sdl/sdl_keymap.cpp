// SDL scancode table (placeholder until the input work lands).
#include "platform/sdl/sdl_keymap.h"

namespace plat::sdl {
uint8_t keyCodeFromScancode(int) { return 0; }
}  // namespace plat::sdl
