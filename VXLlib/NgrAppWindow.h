// The library's window and device: the one game window, the display-mode choice,
// the 3D device the command buffer replays into, frame presentation with its
// pacing to 60 frames a second, and the library's share of the window messages
// (the pause, the exit question, the screenshot key).
//
// Messages are the platform's events (plat::Event). A command is an event of type
// Command whose code is the command number; the accelerator keys become commands
// through NgrTranslateAccelerator.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/video.h"

// ---- window ------------------------------------------------------------------------
// The product name: window title and caption of every message box of the library.
extern const char szAppName[];
extern const char szOpeningBitmap[];  // the opening picture, in the data folder
extern int32_t SCREEN_WIDTH, SCREEN_HEIGHT;  // the wanted display size, 640 x 480 or 512 x 384
extern int32_t _ngr_ScreenSize[2];            // the display size actually set: width, height
extern int32_t window_mode;                   // 0 full screen, otherwise a window
extern int32_t window_initialize;             // set once NgrInitWindow has finished
extern char DeviceName[128];                  // the configured display driver name
// -1: the stored window mode counts; 0 or 1 replace it (command-line override).
extern int32_t _ngr_ForcedWindowMode;
// Threads the software device draws with (Init3D hands it over; 1: at once on
// the calling thread).
extern int32_t _ngr_RasterThreads;

// Display modes the screen offers: width, height, bits per pixel, refresh in Hz.
enum { NGR_MAX_DISPLAY_MODES = 100 };
extern int32_t enableDisplayMode[NGR_MAX_DISPLAY_MODES][4];
extern int32_t numberOfDisplayMode;

// ---- frame pacing ------------------------------------------------------------------
// While refresh_not_60Hz is set (a window, or a full-screen mode without an exact
// 60 Hz rate at 480 lines) each presentation is paced by the millisecond clock:
// stack_count is the lag in ms, old_sync_timer the tick of the last frame that waited.
extern int32_t refresh_not_60Hz;
extern int32_t refresh_match;
extern uint32_t old_sync_timer, new_sync_timer;
extern float stack_count;
extern int32_t _ngr_RefreshRate;   // refresh of the full-screen mode in use (Hz)
extern uint32_t _ngr_PresentCount;  // frames presented since the device was made
// Forgets the pacing history: the next presentation starts it anew with no lag.
void NgrResetFramePacing();

// ---- frames drawn ---------------------------------------------------------------------
// Which frames the device draws, by frame number (_ngr_PresentCount while the
// frame is drawn, so frame n is shown by the (n + 1)-th present). Every frame by
// default (an empty function). Headless runs look at a few frames only: the
// program's screenshot, a test's checked pictures. Every other frame is built
// and replayed as usual, render states and textures included, but draws no
// pixel and leaves the presented picture as it was (plat::setDrawing). A drawn
// frame clears the whole frame first, so it comes out byte for byte as it would
// with every frame before it drawn.
void NgrSetDrawnFrames(std::function<bool(uint32_t frame)> drawn);
// Whether the frame whose commands are being recorded now will be drawn.
bool NgrRecordedFrameDrawn();

// ---- pause -----------------------------------------------------------------------------
// The pause stands where the original's menu loop stood: while it lasts the game is
// frozen (the frame loop runs no frame) until Esc or a mouse click ends it.
extern int32_t fAppPaused;    // the pause is on
extern int32_t fAppDispMenu;  // the pause was opened by the menu command (F9): no PAUSE text

// ---- commands and keys -----------------------------------------------------------------
enum : uint32_t {
    NGR_CMD_MENU = 40004,      // F9: pause without the PAUSE text
    NGR_CMD_PAUSE = 40007,     // Esc: pause, "PAUSE" over the frame
    NGR_CMD_EXIT = 40008,      // Shift+Esc and the close request: the exit question
    NGR_CMD_SNAPSHOT = 40009,  // F12: screenshot into image\imageNN.bmp
    NGR_CMD_F8 = 529,          // F8: nothing handles it
    NGR_CMD_QUIT = 9902,       // posted when the user confirms the exit
};
enum : uint32_t { NGR_KEY_ESCAPE = 0x01, NGR_KEY_F8 = 0x42, NGR_KEY_F9 = 0x43, NGR_KEY_F12 = 0x58 };

// ---- device --------------------------------------------------------------------------
// The device every replay talks to; null until the window set-up (or a test) sets it.
extern plat::Device3D* _ngr_d3dDevice;

// Makes `device` the library's device and takes the display size from it.
void NgrSetD3DDevice(plat::Device3D* device);

// ---- set-up and shutdown -----------------------------------------------------------------
// Opens the window and the device: size mode 1 asks for 512 x 384, anything else
// 640 x 480. Returns 1 on success or when already initialised, 0 on failure (a
// message box has then been shown where the step has one). The instance handles,
// command line and show command of the original have no meaning here.
int NgrInitWindow(void* instance, void* prevInstance, const char* cmdLine, int showCmd, int sizeMode);
// Releases the input devices, the device and the command buffer, and closes the window.
void NgrCloseWindow();

// Set-up steps, each non-zero on success. DDInit: the driver choice (full screen
// needs a configured driver name; any name means the primary display) and then
// DDSetMode. DDSetMode: the display mode (full screen: it must be offered at the
// size and depth; 60 Hz at 480 lines switches pacing off) and then Init3D. Init3D:
// the software device at the screen size, its start-up render states, the texture
// table cleared. DDTerm releases the device (all: everything).
int DDInit(const char* driverName);
int DDSetMode(int width, int height, int bits);
int Init3D();
int Init3DState();
int CreateLight();
void DDTerm(int all);

// ---- what the window set-up asks of the program -----------------------------------------
// The stored display choice and the input devices belong to the runtime, above
// this library: start-up hands their calls over before NgrInitWindow. Any call
// left null does nothing (no driver name and a window; input that starts).
struct NGR_WINDOW_HOOKS {
    // The stored display driver name (NUL-terminated within `size` bytes) and
    // window mode (0 full screen).
    void (*loadDevice)(char* name, int size, int32_t* windowMode) = nullptr;
    // Loads the key and button assignment, takes stock of the devices and applies
    // the assignment for two players: 0 done, 1 or 2 a joystick cannot be set up,
    // 3 the keyboard cannot.
    int (*startInput)(void* instance) = nullptr;
    // Releases the input devices.
    void (*stopInput)() = nullptr;
    // The application's own step while the window is created, once the opening
    // picture is up (or refused).
    void (*userInitial)() = nullptr;
};
void NgrSetWindowHooks(const NGR_WINDOW_HOOKS& hooks);

// The library's start of the input module (the startInput hook). Shows
// "Joystickが認識できません" or "Key Boardが認識できません" and returns 0 when the
// assignment cannot be applied; 1 otherwise.
int InitDI(void* instance, void* window);

// The 2D virtual size while the 2D virtual space is on, otherwise the display size.
void NgrGetWindowSize(int* width, int* height);

// Sets the window mode (0 full screen); after initialisation a change rebuilds the
// window and device for the new mode (and goes back to the old one if that fails).
// Returns the old mode.
int NgrD3DSetWindowMode(int mode);
int NgrD3DGetWindowMode();

// ---- presentation ----------------------------------------------------------------------
// Presents the frame drawn so far: paces it (see above), makes the back buffer the
// front buffer and shows it in the window. Reached through the swap record of the
// command buffer; wait non-zero makes a full-screen flip wait for the display's
// next refresh.
void NgrD3DSwapBuffers(int wait);

// Records the render states the device starts with: depth test and writes on,
// depth function less-or-equal, no culling, no wrapping, perspective-correct
// texturing, linear magnification, alpha test and blending enabled; then the
// inverse-source-alpha blend function and blending off.
void Init3DRenderStates();

// ---- messages --------------------------------------------------------------------------
// The accelerator table: Esc 40007, Shift+Esc 40008, F12 40009, F9 40004, F8 529.
// While the pause is on it takes the keys and clicks instead: Esc (with or without
// Shift) or a mouse button ends the pause, other keys and typed characters are
// swallowed (*command then has type None). Returns 1 when the event was taken
// (dispatch *command if it is not None), 0 when it goes to the window procedure.
int NgrTranslateAccelerator(const plat::Event& msg, plat::Event* command);
// The library's window procedure: commands 40004, 40007, 40008, 40009 (and 529,
// which does nothing). Returns 0.
int NgrDefWindowProc(const plat::Event& msg);
// Pause on (1) or off (0): on draws "PAUSE" over the presented frame unless the
// pause came from the menu command.
void AppPause(int on);
void AppDispMenu();
// Shows again what the window last showed (the pause frame while paused, else the
// presented frame): for windows whose contents the window system may have lost
// while nothing new is presented.
void NgrRepaint();
// The exit question; OK posts command 9902.
void AppExitQuestion();
// F12: the presented frame into the first free image\imageNN.bmp (00..99), only
// when the folder image exists. Returns 1 when a file was written.
int FrontbufferSnapShot();

// ---- pictures --------------------------------------------------------------------------
// Reads a 24-bit uncompressed bitmap file of exactly width x height pixels into
// RGB565 (row 0 at the top). Every size and offset in the file is checked against
// the file; a file that is not such a bitmap is refused with the reason in *why.
bool NgrReadBitmap24(const char* hostPath, int width, int height, std::vector<uint16_t>* pixels,
                     std::string* why);
// The same for a file already in memory (`size` bytes).
bool NgrDecodeBitmap24(const uint8_t* data, size_t size, int width, int height, std::vector<uint16_t>* pixels,
                       std::string* why);
// Draws `text` (upper-case letters, digits, blanks) with the library's bold pause
// font, 48 pixels high, top-left at (x, y), into an RGB565 frame.
void NgrDrawPauseFont(uint16_t* frame, int width, int height, int x, int y, const char* text,
                      uint16_t colour);
