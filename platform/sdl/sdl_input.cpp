// SDL2 keyboard and joystick service (placeholder until the input work lands).
#include <memory>

#include "platform/input.h"

namespace plat::sdl {
std::unique_ptr<Input> makeInput() { return nullptr; }
}  // namespace plat::sdl
