// SDL2 window service: one window showing the software device's RGB565 frame,
// scaled with its aspect kept (black bars where the window's shape differs),
// the window system's events, message boxes and the cursor.
#include <SDL.h>

#include <cstring>
#include <deque>
#include <memory>

#include "platform/plat.h"
#include "platform/sdl/sdl_box_focus.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_video.h"
#include "platform/video.h"

namespace plat::sdl {

namespace {

class SdlVideo final : public Video {
public:
    ~SdlVideo() override {
        closeWindow();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool openWindow(const char* title, int w, int h, bool fullscreen) override {
        closeWindow();
        // Closing the window is a request the game may decline (it asks first).
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, ww = w, wh = h;
        SDL_Rect desktop;
        if (fullscreen && SDL_GetDisplayBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
            // Full screen is a window manager's state: without one (a kiosk, a
            // bare X server) the window keeps the place and size it was made
            // with while SDL draws for the whole display. Made borderless over
            // the whole display, it is the whole screen either way.
            x = desktop.x;
            y = desktop.y;
            ww = desktop.w;
            wh = desktop.h;
            flags |= SDL_WINDOW_BORDERLESS;
        }
        flags |= fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow(title ? title : "", x, y, ww, wh, flags);
        if (!window_) {
            debugf("SDL: cannot create the window: %s\n", SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_ && rasterizesOnTheProcessor(renderer_)) {
            // OpenGL drawn by the processor (a display without a graphics card):
            // uploading and drawing the frame as a GL texture costs several times
            // what SDL's own software renderer pays to copy it to the window.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            // The window's own pixels, not a GL texture standing in for them.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            debugf("SDL: cannot create a renderer: %s\n", SDL_GetError());
            closeWindow();
            return false;
        }
        SDL_RenderSetLogicalSize(renderer_, w, h);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        if (fullscreen) SDL_ShowCursor(SDL_DISABLE);
        minimized_ = false;
        focused_ = true;
        return true;
    }

    void closeWindow() override {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        texW_ = texH_ = 0;
        shown_.clear();
        repaint_ = true;
    }

    bool windowOpen() const override { return window_ != nullptr; }

    // The game asks for 16-bit modes; the window scales, so both sizes are
    // offered at the desktop's refresh rate.
    std::vector<DisplayMode> displayModes() override {
        int hz = 60;
        SDL_DisplayMode dm;
        int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
        if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &dm) == 0 && dm.refresh_rate > 0)
            hz = dm.refresh_rate;
        return {{640, 480, 16, hz}, {512, 384, 16, hz}};
    }

    void present(const uint16_t* rgb565, int w, int h) override {
        if (!renderer_ || !rgb565 || w <= 0 || h <= 0) return;
        if (!texture_ || texW_ != w || texH_ != h) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!texture_) {
                debugf("SDL: cannot create the frame texture: %s\n", SDL_GetError());
                return;
            }
            texW_ = w;
            texH_ = h;
            SDL_RenderSetLogicalSize(renderer_, w, h);
            repaint_ = true;
        }
        // Only what changed since the last frame shown goes to the window: the
        // rows from the first to the last that differ. A frame like the last
        // one is not shown again unless the window needs repainting.
        const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
        int first = 0, last = h - 1;
        if (shown_.size() == n && !repaint_) {
            while (first < h && rowsEqual(rgb565, first, w)) ++first;
            if (first == h) return;
            while (last > first && rowsEqual(rgb565, last, w)) --last;
        }
        shown_.resize(n);
        std::memcpy(shown_.data() + static_cast<size_t>(first) * w, rgb565 + static_cast<size_t>(first) * w,
                    static_cast<size_t>(last - first + 1) * w * 2);
        repaint_ = false;
        const SDL_Rect rows{0, first, w, last - first + 1};
        SDL_UpdateTexture(texture_, &rows, rgb565 + static_cast<size_t>(first) * w, w * 2);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    bool pollEvent(Event& ev) override {
        if (!pending_.empty()) {
            ev = pending_.front();
            pending_.pop_front();
            return true;
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (translate(e, ev)) return true;
        }
        return false;
    }

    bool minimized() const override { return minimized_; }
    bool focused() const override { return focused_; }

    void showCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

    int messageBox(const char* text, const char* caption, unsigned flags) override {
        const bool okCancel = (flags & 0xF) == MB_OKCANCEL;
        Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
        switch (flags & 0xF0) {
            case MB_ICONHAND: kind = SDL_MESSAGEBOX_ERROR; break;
            case MB_ICONEXCLAMATION: kind = SDL_MESSAGEBOX_WARNING; break;
            default: break;
        }
        // Buttons right to left as SDL lays them out: Cancel, then OK.
        const SDL_MessageBoxButtonData okOnly[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"}};
        const SDL_MessageBoxButtonData both[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, "Cancel"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"}};
        SDL_MessageBoxData data{};
        data.flags = kind;
        data.window = window_;
        data.title = caption;
        data.message = text;
        data.numbuttons = okCancel ? 2 : 1;
        data.buttons = okCancel ? both : okOnly;
        int pressed = -1;
        int shown;
        {
            const BoxFocus keyboard(window_, caption);
            shown = SDL_ShowMessageBox(&data, &pressed);
        }
        if (shown != 0 || pressed < 0) {
            // No box could be shown (or it was closed): OK for a notice, Cancel
            // for a question.
            return okCancel ? IDCANCEL : IDOK;
        }
        return pressed;
    }

private:
    // Whether the renderer is OpenGL running on a software rasterizer (Mesa's
    // llvmpipe or softpipe, or another GL reporting itself as software).
    static bool rasterizesOnTheProcessor(SDL_Renderer* renderer) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
        if (SDL_strncasecmp(info.name, "opengl", 6) != 0) return false;
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (!getString) return false;
        constexpr unsigned kGlRenderer = 0x1F01;
        const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
        if (!name) return false;
        for (const char* soft : {"llvmpipe", "softpipe", "software", "swrast"})
            if (SDL_strcasestr(name, soft)) return true;
        return false;
    }

    bool rowsEqual(const uint16_t* frame, int row, int w) const {
        const size_t at = static_cast<size_t>(row) * static_cast<size_t>(w);
        return std::memcmp(frame + at, shown_.data() + at, static_cast<size_t>(w) * 2) == 0;
    }

    static uint32_t mods(Uint16 m) {
        uint32_t r = 0;
        if (m & KMOD_SHIFT) r |= plat::KMOD_SHIFT;
        if (m & KMOD_CTRL) r |= plat::KMOD_CTRL;
        if (m & KMOD_ALT) r |= plat::KMOD_ALT;
        return r;
    }

    // One SDL event as the game's event; false for events the game has no use for.
    bool translate(const SDL_Event& e, Event& ev) {
        switch (e.type) {
            case SDL_QUIT:
                ev = {EventType::Quit, 0, 0};
                return true;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        repaint_ = true;  // the whole frame goes out again
                        return false;
                    case SDL_WINDOWEVENT_CLOSE: ev = {EventType::Close, 0, 0}; return true;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        ev = {EventType::Minimized, 0, 0};
                        return true;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (!minimized_) return false;
                        minimized_ = false;
                        ev = {EventType::Restored, 0, 0};
                        return true;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        ev = {EventType::FocusGained, 0, 0};
                        return true;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        ev = {EventType::FocusLost, 0, 0};
                        return true;
                    default: return false;
                }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                uint8_t code = keyCodeFromScancode(e.key.keysym.scancode);
                if (code == 0) return false;
                ev = {e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp, code,
                      mods(e.key.keysym.mod)};
                return true;
            }
            case SDL_MOUSEBUTTONDOWN:
                ev = {EventType::MouseButtonDown, e.button.button, 0};
                return true;
            case SDL_TEXTINPUT: {
                // ASCII characters one event each; anything else is not typed text
                // the game reads.
                bool any = false;
                for (const char* p = e.text.text; *p; ++p) {
                    unsigned char c = static_cast<unsigned char>(*p);
                    if (c >= 0x80) continue;
                    Event ch{EventType::Char, c, 0};
                    if (!any) {
                        ev = ch;
                        any = true;
                    } else {
                        pending_.push_back(ch);
                    }
                }
                return any;
            }
            default:
                return false;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
    std::vector<uint16_t> shown_;  // the frame last shown
    bool repaint_ = true;          // the next frame is shown whole
    bool minimized_ = false, focused_ = true;
    std::deque<Event> pending_;
};

}  // namespace

bool driverShowsAWindow(const char* driver, const char* chosen) {
    if (chosen && *chosen) return true;  // the user's choice stands, whatever it is
    if (!driver) return false;
    return SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0;
}

std::unique_ptr<Video> makeVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* display = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        if ((!display || !*display) && (!wayland || !*wayland)) {
            debugf("display: neither DISPLAY nor WAYLAND_DISPLAY is set: no X11 or Wayland display to open a "
                   "window on (SDL: %s)\n",
                   SDL_GetError());
        } else {
            debugf("display: no window can be opened on the X11 or Wayland display (SDL: %s)\n", SDL_GetError());
        }
        return nullptr;
    }
    // SDL falls back on its offscreen or dummy driver when no display answers:
    // a window there is seen by nobody. That counts as no display unless the user
    // chose the driver (SDL_VIDEODRIVER).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverShowsAWindow(driver, SDL_getenv("SDL_VIDEODRIVER"))) {
        debugf("display: no X11 or Wayland display answered; SDL's \"%s\" driver shows nothing, so it is not "
               "used (set SDL_VIDEODRIVER=%s to use it all the same)\n",
               driver ? driver : "?", driver ? driver : "?");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        debugf("display: the %s video driver reports no screen\n", driver ? driver : "?");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlVideo>();
}

}  // namespace plat::sdl
