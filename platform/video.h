// The window: display modes, presentation of the software device's frame,
// the event queue the frame loop pumps, and message boxes.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

enum class EventType : uint32_t {
    None = 0,
    Close,        // the user asked to close the window
    KeyDown,      // code = key code (set-1 scan code with 0x80 for extended keys), mods = KMOD_*
    KeyUp,
    Char,         // code = the character typed (ASCII)
    Minimized,
    Restored,
    FocusGained,
    FocusLost,
    MusicDone,    // code = the music player's notify code (1 = played to the end)
    Command,      // code = a command number posted by the game itself
    Quit,         // the process is being asked to end (signal, session end)
    MouseButtonDown,  // code = the mouse button (1 left, 2 middle, 3 right)
};

enum : uint32_t { KMOD_SHIFT = 1, KMOD_CTRL = 2, KMOD_ALT = 4 };

struct Event {
    EventType type = EventType::None;
    uint32_t code = 0;
    uint32_t mods = 0;
};

struct DisplayMode {
    int width, height, bitsPerPixel, refreshHz;
};

class Video {
public:
    virtual ~Video() = default;

    // Opens the one window (client area w x h) or, fullscreen, a borderless
    // window over the whole display, with or without a window manager, that
    // shows the frame scaled with its aspect kept.
    virtual bool openWindow(const char* title, int w, int h, bool fullscreen) = 0;
    virtual void closeWindow() = 0;
    virtual bool windowOpen() const = 0;

    // Display modes the screen offers (for the full-screen mode choice).
    virtual std::vector<DisplayMode> displayModes() = 0;

    // Shows a finished RGB565 frame (row 0 at the top).
    virtual void present(const uint16_t* rgb565, int w, int h) = 0;
    // The same for pixels whose owner keeps them as they are until it calls
    // framePixelsChanging for them (the software device's presented frame): a
    // window may keep them by reference instead of copying them at once.
    virtual void presentKept(const uint16_t* rgb565, int w, int h) { present(rgb565, w, h); }

    // Takes one pending event from the window system; false when none.
    virtual bool pollEvent(Event& ev) = 0;

    virtual bool minimized() const = 0;
    virtual bool focused() const = 0;
    virtual void showCursor(bool show) = 0;

    virtual int messageBox(const char* text, const char* caption, unsigned flags) = 0;
};

// The active backend's window service (never null after plat::init).
Video& video();

// The owner of pixels shown through Video::presentKept is about to write into
// them or free them: a window still keeping them copies them first. Cheap when
// nobody keeps them; safe at any time, also before plat::init and at exit.
void framePixelsChanging(const uint16_t* px);

// The game's own posted events (the original's PostMessage). They are returned by
// peekEvent before anything from the window system.
void postEvent(const Event& ev);
// One pending event, posted ones first; false when the queue is empty.
bool peekEvent(Event& ev);

}  // namespace plat
