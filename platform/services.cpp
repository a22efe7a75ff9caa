// Picks each service's implementation for the chosen backend.
#include <memory>

#include "platform/detail.h"
#include "platform/input.h"
#include "platform/video.h"

namespace plat {

namespace headless {
std::unique_ptr<Video> makeVideo();
std::unique_ptr<Input> makeInput();
}  // namespace headless

#ifdef KS_HAVE_SDL
namespace sdl {
std::unique_ptr<Video> makeVideo();  // null when no display can be opened
std::unique_ptr<Input> makeInput();
}  // namespace sdl
#endif

namespace {
// Null until an init call or first use fills them. References from video() and input() point into
// these, so the next init or shutdown leaves them dangling.
std::unique_ptr<Video> g_video;
std::unique_ptr<Input> g_input;
}  // namespace

// With no service set, as after a failed initVideo() or after shutdownVideo(), this makes a
// headless one instead of returning null.
Video& video() {
    if (!g_video) g_video = headless::makeVideo();
    return *g_video;
}

Input& input() {
    if (!g_input) g_input = headless::makeInput();
    return *g_input;
}

namespace detail {

bool initVideo(const InitOptions& opt) {
    // The old service is destroyed before its successor is made, so the two never overlap.
    g_video.reset();
    if (opt.backend == Backend::Headless) {
        g_video = headless::makeVideo();
        return true;
    }
#ifdef KS_HAVE_SDL
    g_video = sdl::makeVideo();
    return g_video != nullptr;
#else
    // Without KS_HAVE_SDL, every backend but Headless fails here.
    return false;
#endif
}

void shutdownVideo() {
    // Tests the pointer because video() would create a service just to close it.
    if (g_video) g_video->closeWindow();
    g_video.reset();
}

bool initInput(const InitOptions& opt) {
    g_input.reset();
    if (opt.backend == Backend::Headless) {
        g_input = headless::makeInput();
        return true;
    }
#ifdef KS_HAVE_SDL
    g_input = sdl::makeInput();
    return g_input != nullptr;
#else
    return false;
#endif
}

void shutdownInput() { g_input.reset(); }

}  // namespace detail
}  // namespace plat
