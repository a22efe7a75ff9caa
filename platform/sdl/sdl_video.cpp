// SDL2 window service (placeholder until the presentation work lands: reports no display).
#include <memory>

#include "platform/video.h"

namespace plat::sdl {
std::unique_ptr<Video> makeVideo() { return nullptr; }
}  // namespace plat::sdl
