// The SDL2 window service.
#pragma once

#include <memory>

#include "platform/video.h"

namespace plat::sdl {

// The window service, or null when no display can be opened.
std::unique_ptr<Video> makeVideo();

// Whether SDL's video driver `driver` shows a window to anyone: SDL's offscreen and
// dummy drivers, which it falls back on when no display answers, do not, unless
// the user chose the driver (`chosen`: the SDL_VIDEODRIVER setting, or null).
bool driverShowsAWindow(const char* driver, const char* chosen);

}  // namespace plat::sdl
