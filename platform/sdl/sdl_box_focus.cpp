// The keyboard for SDL's message boxes on an X11 display that nobody manages
// (sdl_box_focus.h says why). The X11 calls are looked up at run time in the X11
// library that SDL's X11 driver has loaded already, so nothing is linked for them.
#include "platform/sdl/sdl_box_focus.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/plat.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>

#include <type_traits>
#endif

namespace plat::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The few X11 calls used, from the library already in the process.
struct X11Calls {
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    char* (*displayString)(Display*) = nullptr;
    Window (*defaultRootWindow)(Display*) = nullptr;
    Status (*queryTree)(Display*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    Status (*getTransientForHint)(Display*, Window, Window*) = nullptr;
    Status (*getWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
    int (*getWindowProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*getInputFocus)(Display*, Window*, int*) = nullptr;
    int (*setInputFocus)(Display*, Window, int, Time) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    int (*free)(void*) = nullptr;
    using ErrorHandler = int (*)(Display*, XErrorEvent*);
    ErrorHandler (*setErrorHandler)(ErrorHandler) = nullptr;

    bool load() {
        void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        if (!lib) return false;
        bool ok = true;
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            ok = ok && fn != nullptr;
        };
        get(openDisplay, "XOpenDisplay");
        get(closeDisplay, "XCloseDisplay");
        get(displayString, "XDisplayString");
        get(defaultRootWindow, "XDefaultRootWindow");
        get(queryTree, "XQueryTree");
        get(getTransientForHint, "XGetTransientForHint");
        get(getWindowAttributes, "XGetWindowAttributes");
        get(getWindowProperty, "XGetWindowProperty");
        get(getInputFocus, "XGetInputFocus");
        get(setInputFocus, "XSetInputFocus");
        get(sync, "XSync");
        get(free, "XFree");
        get(setErrorHandler, "XSetErrorHandler");
        // The library stays loaded by SDL; this reference is let go of at once.
        dlclose(lib);
        return ok;
    }
};

X11Calls& x11() {
    static X11Calls calls;
    return calls;
}

// Errors of our own connection (a box closed between two calls) are expected;
// any other connection's go to the handler that was there before.
std::atomic<Display*> g_ownDisplay{nullptr};
X11Calls::ErrorHandler g_previousHandler = nullptr;
int ignoreOwnErrors(Display* d, XErrorEvent* e) {
    if (d == g_ownDisplay.load()) return 0;
    return g_previousHandler ? g_previousHandler(d, e) : 0;
}

// The window a moment after a box appeared, before the keyboard is handed over:
// a window manager that gives new windows the keyboard has done so by then.
constexpr auto kManagerGrace = std::chrono::milliseconds(150);
constexpr auto kPoll = std::chrono::milliseconds(15);
// Before the first look: SDL shows the box from a process of its own, and this
// thread keeps out of the way while SDL forks it.
constexpr auto kFirstLook = std::chrono::milliseconds(60);

}  // namespace

struct BoxFocus::Watch {
    X11Calls& x = x11();
    Display* display = nullptr;
    Window owner = 0;
    std::string caption;
    std::vector<Window> before;  // top-level windows before the box (no owner)
    std::atomic<bool> stop{false};
    std::thread thread;
    bool handedOver = false;

    bool viewable(Window w) {
        XWindowAttributes a;
        return x.getWindowAttributes(display, w, &a) && a.map_state == IsViewable;
    }

    std::vector<Window> topLevel() {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        std::vector<Window> out;
        if (x.queryTree(display, x.defaultRootWindow(display), &root, &parent, &children, &n) && children) {
            out.assign(children, children + n);
            x.free(children);
        }
        return out;
    }

    bool isTheBox(Window w) {
        if (owner != 0) {
            Window forWindow = 0;
            return x.getTransientForHint(display, w, &forWindow) && forWindow == owner;
        }
        for (Window b : before)
            if (b == w) return false;
        // The title, whatever its type (SDL gives a box's title as UTF-8).
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* name = nullptr;
        constexpr Atom kWmName = 39;  // XA_WM_NAME
        const bool read = x.getWindowProperty(display, w, kWmName, 0, 1024, False, AnyPropertyType, &type, &format,
                                              &count, &after, &name) == Success;
        const bool same = read && name && format == 8 &&
                          caption == std::string(reinterpret_cast<const char*>(name), count);
        if (name) x.free(name);
        return same;
    }

    Window findBox() {
        for (Window w : topLevel())
            if (isTheBox(w) && viewable(w)) return w;
        return 0;
    }

    void run() {
        Window box = 0;
        const auto first = std::chrono::steady_clock::now() + kFirstLook;
        while (!stop.load() && std::chrono::steady_clock::now() < first) std::this_thread::sleep_for(kPoll);
        while (!stop.load() && box == 0) {
            std::this_thread::sleep_for(kPoll);
            box = findBox();
        }
        if (box != 0) {
            const auto until = std::chrono::steady_clock::now() + kManagerGrace;
            while (!stop.load() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(kPoll);
            Window focus = 0;
            int revert = 0;
            x.getInputFocus(display, &focus, &revert);
            if (!stop.load() && focus != box && viewable(box)) {
                x.setInputFocus(display, box, RevertToParent, CurrentTime);
                x.sync(display, False);
                handedOver = true;
            }
        }
        while (!stop.load()) std::this_thread::sleep_for(kPoll);
    }
};

BoxFocus::BoxFocus(SDL_Window* owner, const std::string& caption) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Display* sdlDisplay = nullptr;
    Window ownerWindow = 0;
    if (owner) {
        if (!SDL_GetWindowWMInfo(owner, &info) || info.subsystem != SDL_SYSWM_X11) return;
        sdlDisplay = info.info.x11.display;
        ownerWindow = info.info.x11.window;
    } else {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "x11") != 0) return;
    }
    X11Calls& x = x11();
    static const bool loaded = x.load();
    if (!loaded) return;
    Display* display = x.openDisplay(sdlDisplay ? x.displayString(sdlDisplay) : nullptr);
    if (!display) return;
    watch_ = std::make_unique<Watch>();
    watch_->display = display;
    watch_->owner = ownerWindow;
    watch_->caption = caption;
    g_ownDisplay.store(display);
    g_previousHandler = x.setErrorHandler(ignoreOwnErrors);
    if (!ownerWindow) watch_->before = watch_->topLevel();
    watch_->thread = std::thread([w = watch_.get()] { w->run(); });
}

BoxFocus::~BoxFocus() {
    if (!watch_) return;
    watch_->stop.store(true);
    watch_->thread.join();
    X11Calls& x = watch_->x;
    if (watch_->handedOver && watch_->owner != 0) {
        // As SDL leaves it on a display without a window manager.
        x.setInputFocus(watch_->display, watch_->owner, RevertToNone, CurrentTime);
        x.sync(watch_->display, False);
    }
    x.closeDisplay(watch_->display);
    x.setErrorHandler(g_previousHandler);
    g_ownDisplay.store(nullptr);
    if (watch_->handedOver) debugf("SDL: the message box was given the keyboard (no window manager gave it)\n");
}

#else  // no X11 in this SDL: nothing to hand over

struct BoxFocus::Watch {};
BoxFocus::BoxFocus(SDL_Window*, const std::string&) {}
BoxFocus::~BoxFocus() = default;

#endif

}  // namespace plat::sdl
