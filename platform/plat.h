// The platform layer: the few services the game asks of the machine it runs on.
//
// This is the only boundary between the game and the operating system. It is kept
// deliberately thin: clocks, files, debug output, message boxes, the single-instance
// lock, and the services in the neighbouring headers (store.h, device.h, video.h,
// input.h, audio.h). No game logic lives here.
//
// Two backends stand behind it: headless (tests, CI, machines without a display:
// virtual clock, scripted pads, mixing into a buffer, recorded message boxes,
// injectable failures; see headless/headless.h) and SDL2 (a real window, keyboard,
// joysticks and audio). Only files under platform/sdl include SDL.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

namespace plat {

enum class Backend { Headless, Sdl };

struct InitOptions {
    Backend backend = Backend::Headless;
    std::string dataDir = ".";  // the folder holding BIN/, wave/, music/
};

// Brings up the chosen backend's services. Returns false when the backend is not
// available (SDL2 not compiled in, or no display); nothing is left half open then.
bool init(const InitOptions& opt);
void shutdown();
Backend backend();
const std::string& dataDir();

// ---- clock --------------------------------------------------------------------
// Milliseconds since start-up. The headless backend runs a virtual clock that only
// moves when someone sleeps (or a test advances it), so runs are repeatable.
uint32_t ticks();
void sleep(uint32_t ms);
// The wait of frame pacing: on the real clock it sleeps until shortly before
// `tick`, then waits the rest in short sleeps (never spinning); advances the
// virtual clock at once when headless.
void waitUntil(uint32_t tick);

// ---- debug output ---------------------------------------------------------------
// The debugger output of the original: goes to stderr (or the file named by
// KS_DEBUG_LOG), never to stdout. KS_QUIET=1 silences it. debugOut writes its
// text as it is (a line of progress may be built from pieces); a debugf message
// starts on a line of its own, breaking such a line first.
void debugOut(const char* text);
void debugf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void vdebugf(const char* fmt, va_list ap);
// True when the debug output is the process's stderr (neither KS_QUIET silences
// it nor a KS_DEBUG_LOG file that could be opened takes it).
bool debugOutputIsStderr();

// ---- message boxes --------------------------------------------------------------
// Synchronous, UTF-8. Every box answers to the keyboard: Return (or the keypad's
// Enter) for OK, Esc for Cancel, and Esc for OK where OK is the only button. The
// box keeps its own text; what it says goes to stderr as one line in English
// (messageBoxLine), whatever the debug output does. The SDL window hands the
// keyboard to a box that nothing else gives it to (an X11 display without a
// window manager). The headless backend records every box and answers with the
// answer a test queued, else with the first Return or Esc among the scripted
// window events (taken from the queue), else IDOK.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ICONHAND = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
};
enum : int { IDOK = 1, IDCANCEL = 2 };
// `english` says the text in English (null: the text is English already).
int messageBox(const char* text, const char* caption, unsigned flags, const char* english = nullptr);
// The line stderr gets for a box: its English text on one line and the keys
// that answer it ("... [Return: OK, Esc: Cancel]").
std::string messageBoxLine(const char* text, unsigned flags, const char* english);
// The answer a key gives a box of `flags` (a KeyDown's code): IDOK, IDCANCEL,
// or 0 when the key does not answer.
int messageBoxKeyAnswer(uint32_t keyCode, unsigned flags);

}  // namespace plat
