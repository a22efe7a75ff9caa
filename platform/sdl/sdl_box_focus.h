// The keyboard for SDL's message boxes on an X11 display that nobody manages.
//
// SDL shows a box as a window of its own. A window manager gives that window the
// keyboard; without one (a bare X server, a virtual display) SDL has fixed the
// keyboard on the game's window, so Return and Esc never reach the box and only
// the mouse can answer it. While a box is up, BoxFocus looks for it from a thread
// of its own (over its own connection to the display, through the X11 library
// SDL itself loaded) and hands it the keyboard when, a moment after it appeared,
// the game's window still holds it; when the box is gone, the keyboard goes back
// to the game's window. Anything but X11, or a box that has the keyboard
// already, is left alone. (No SDL types here: only the .cpp files of this folder
// include SDL.)
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace plat::sdl {

class BoxFocus {
public:
    // Starts watching for the box captioned `caption` (a window transient for
    // `owner`, or with that title where there is no owner).
    BoxFocus(SDL_Window* owner, const std::string& caption);
    // The box has been answered: stops watching, gives the keyboard back.
    ~BoxFocus();
    BoxFocus(const BoxFocus&) = delete;
    BoxFocus& operator=(const BoxFocus&) = delete;

    struct Watch;

private:
    std::unique_ptr<Watch> watch_;
};

}  // namespace plat::sdl
