#include "runtime/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "platform/plat.h"
#include "platform/video.h"
#include "runtime/di.h"

namespace {

constexpr uint32_t kHoldMs = 3000;

bool endsTheHold(const plat::Event& ev, FATAL_HOLD hold) {
    if (ev.type == plat::EventType::Close || ev.type == plat::EventType::Quit) return true;
    return hold == FATAL_HOLD_MOMENT && ev.type == plat::EventType::KeyDown;
}

// Replays what was recorded (the message and the swap), shows the presented
// frame and, on a real display, keeps it up as `hold` says.
void showFatalFrame(FATAL_HOLD hold) {
    plat::Device3D* dev = _ngr_d3dDevice;
    if (!dev) return;
    NgrD3DDrawBufferedPrimitive();
    plat::Video& video = plat::video();
    video.present(dev->frontBuffer(), dev->width(), dev->height());
    if (plat::backend() == plat::Backend::Headless || !video.windowOpen()) return;
    const uint32_t until = plat::ticks() + kHoldMs;
    for (;;) {
        plat::Event ev;
        while (video.pollEvent(ev))
            if (endsTheHold(ev, hold)) return;
        if (hold == FATAL_HOLD_MOMENT && static_cast<int32_t>(until - plat::ticks()) <= 0) return;
        if (hold == FATAL_HOLD_UNTIL_PRESS && ReadJoystickInput(0) != 0) return;
        plat::sleep(hold == FATAL_HOLD_MOMENT ? 20 : 16);
        video.present(dev->frontBuffer(), dev->width(), dev->height());
    }
}

}  // namespace

void reportToUser(const char* line) {
    const char* text = line ? line : "";
    plat::debugf("%s\n", text);
    if (!plat::debugOutputIsStderr()) std::fprintf(stderr, "%s\n", text);
}

void fatalExit(const char* logLine, int status, FATAL_HOLD hold) {
    // The message must reach the user also when the debug output goes elsewhere.
    reportToUser(logLine);
    showFatalFrame(hold);
    plat::shutdown();
    // Ended from inside a game process, the program's own stack (the options, the
    // start-up's locals) is no longer the running one: a normal exit would see
    // what it holds as lost. Leave at once, with every stream flushed (handlers
    // registered with at_quick_exit still run).
    std::fflush(nullptr);
    std::quick_exit(status);
}
