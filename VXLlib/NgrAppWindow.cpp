// The library's window and device, frame presentation and its pacing, and the
// library's window commands.
#include "VXLlib/NgrAppWindow.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DLoadTextureSurf.h"
#include "VXLlib/NgrD3DSnapShot.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "platform/files.h"
#include "platform/plat.h"
#include "platform/soft/soft_device.h"

const char szAppName[] = "Kirelan Surge 3030";
const char szOpeningBitmap[] = "opening.bmp";
// SCREEN_WIDTH and SCREEN_HEIGHT are the size asked for at start-up. _ngr_ScreenSize follows the
// device in use, since NgrSetD3DDevice copies the device's size into it.
int32_t SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480;
int32_t _ngr_ScreenSize[2] = {640, 480};
// Zero means full screen; any other value means a window.
int32_t window_mode = 0;
// Set as the last step of NgrInitWindow and cleared by NgrCloseWindow. While it is zero,
// NgrD3DSwapBuffers still calls the device but shows nothing in the window.
int32_t window_initialize = 0;
char DeviceName[128] = {};
// A negative value leaves the stored display choice in force; zero or more replaces it in
// NgrInitWindow.
int32_t _ngr_ForcedWindowMode = -1;
int32_t _ngr_RasterThreads = 1;

int32_t enableDisplayMode[NGR_MAX_DISPLAY_MODES][4];
int32_t numberOfDisplayMode = 0;

// While this is set, NgrD3DSwapBuffers paces frames by the clock. DDSetMode clears it just for a
// full-screen 480-line mode offered at 60 Hz.
int32_t refresh_not_60Hz = 0;
int32_t refresh_match = 0;
uint32_t old_sync_timer = 0, new_sync_timer = 0;
// Milliseconds by which presentation is behind the 16.7 ms frame, carried from one swap to the
// next.
float stack_count = 0.0f;
int32_t _ngr_RefreshRate = 60;
// Number of presentations so far, and so also the index of the frame being built, which is what
// the g_drawnFrames test receives.
uint32_t _ngr_PresentCount = 0;

int32_t fAppPaused = 0;
int32_t fAppDispMenu = 0;

plat::Device3D* _ngr_d3dDevice = nullptr;

namespace {

// The program's calls for the stored display choice and the input devices.
NGR_WINDOW_HOOKS g_hooks;

// The device the set-up made (tests may set another through NgrSetD3DDevice).
std::unique_ptr<plat::SoftDevice> g_device;

// Pacing: whether the first presentation has taken the clock yet.
bool g_syncStarted = false;
// Full screen: the tick before which the previous flip has not reached the screen.
uint32_t g_flipDone = 0;

// The frames the device draws (empty: all of them).
std::function<bool(uint32_t)> g_drawnFrames;

// The device draws the frame about to be built, or not.
void applyDrawnFrames() { plat::setDrawing(!g_drawnFrames || g_drawnFrames(_ngr_PresentCount)); }

const uint16_t kPauseYellow = 0xFFE0;  // red and green 255, blue 0

bool fullScreen() { return window_mode == 0; }

// `english`: the plain English line under the text (what happened, what OK does).
void setupMessage(const char* text, const char* english) {
    plat::messageBox(text, szAppName, plat::MB_OK, english);
}

void showCursorForBox() {
    if (fullScreen()) plat::video().showCursor(true);
}

// The signed difference survives the wrap of the 32-bit tick: now = 5 and when = 0xFFFFFFFB differ
// by 10, so the time has passed. It holds while the two are less than 2^31 ticks apart.
bool after(uint32_t now, uint32_t when) { return static_cast<int32_t>(now - when) >= 0; }

// The first refresh boundary after `now` on the display's refresh grid.
uint32_t nextRefresh(uint32_t now) {
    const uint32_t hz = _ngr_RefreshRate > 0 ? static_cast<uint32_t>(_ngr_RefreshRate) : 60;
    // Counts whole refreshes up to now and takes the next one, rounding its time up to a full
    // millisecond. At 60 Hz and now = 100, k is 6 + 1 = 7, and 7000 / 60 rounds up to 117. The
    // result is later than now even when now lies on a boundary.
    const uint64_t k = static_cast<uint64_t>(now) * hz / 1000 + 1;
    return static_cast<uint32_t>((k * 1000 + hz - 1) / hz);
}

// What the window shows while the pause lasts: the presented frame, with the pause
// text over it unless the pause came from the menu command.
std::vector<uint16_t> g_pauseFrame;

void showPauseFrame(bool withText) {
    const int w = _ngr_ScreenSize[0], h = _ngr_ScreenSize[1];
    if (w <= 0 || h <= 0) return;
    // The picture starts black and stays so when there is no device, no front buffer or a size
    // mismatch; the size test below also keeps the copy within both buffers.
    g_pauseFrame.assign(static_cast<size_t>(w) * h, 0);
    if (_ngr_d3dDevice != nullptr && _ngr_d3dDevice->width() == w && _ngr_d3dDevice->height() == h) {
        if (const uint16_t* front = _ngr_d3dDevice->frontBuffer())
            std::memcpy(g_pauseFrame.data(), front, g_pauseFrame.size() * sizeof(uint16_t));
    }
    if (withText) NgrDrawPauseFont(g_pauseFrame.data(), w, h, 250, 240, "PAUSE", kPauseYellow);
    if (plat::video().windowOpen()) plat::video().present(g_pauseFrame.data(), w, h);
}

// Shows the device's presented frame, by reference where the device says
// before it changes those pixels.
void showFront() {
    const uint16_t* front = _ngr_d3dDevice->frontBuffer();
    if (front == nullptr) return;
    const int w = _ngr_d3dDevice->width(), h = _ngr_d3dDevice->height();
    if (_ngr_d3dDevice->tellsFrameChanges())
        plat::video().presentKept(front, w, h);
    else
        plat::video().present(front, w, h);
}

// The opening picture, shown until the first frame is presented.
void showOpeningPicture() {
    const std::string path = plat::resolvePath(szOpeningBitmap);
    std::vector<uint16_t> pixels;
    std::string why;
    bool ok = false;
    if (plat::fileExists(szOpeningBitmap)) {
        ok = NgrReadBitmap24(path.c_str(), SCREEN_WIDTH, SCREEN_HEIGHT, &pixels, &why);
        if (!ok) plat::debugf("%s: refused: %s\n", path.c_str(), why.c_str());
    }
    if (ok) {
        if (plat::video().windowOpen()) plat::video().present(pixels.data(), SCREEN_WIDTH, SCREEN_HEIGHT);
        // The userInitial hook runs once on either path: here after the picture, or below after
        // the player has answered the box. A picture that cannot be shown does not stop start-up.
        if (g_hooks.userInitial) g_hooks.userInitial();
        return;
    }
    plat::video().showCursor(true);
    // The box names the file (the log has why it was refused).
    setupMessage(("Cannot read bitmap file\n" + path).c_str(),
                 "The opening picture cannot be read. OK plays on without it.");
    if (g_hooks.userInitial) g_hooks.userInitial();
    if (fullScreen()) plat::video().showCursor(false);
}

}  // namespace

// ---- device --------------------------------------------------------------------------------

void NgrSetD3DDevice(plat::Device3D* device) {
    // The pointer is borrowed, not owned. Setting null keeps the last screen size, which DDSetMode
    // needs because it stores the new size before DDTerm clears the device.
    _ngr_d3dDevice = device;
    if (device != nullptr) {
        _ngr_ScreenSize[0] = device->width();
        _ngr_ScreenSize[1] = device->height();
    }
}

// With _2DForceMode set, callers get the virtual 2D size instead of the device's. Either pointer
// may be null when that value is not wanted.
void NgrGetWindowSize(int* width, int* height) {
    const bool virtualSpace = _2DForceMode != 0;
    if (width != nullptr) *width = virtualSpace ? _2DForceSize[0] : _ngr_ScreenSize[0];
    if (height != nullptr) *height = virtualSpace ? _2DForceSize[1] : _ngr_ScreenSize[1];
}

void Init3DRenderStates() {
    NgrD3DSetRenderState_Buff(plat::RS_ZENABLE, 1);
    NgrD3DSetRenderState_Buff(plat::RS_ZWRITEENABLE, 1);
    NgrD3DSetRenderState_Buff(plat::RS_ZFUNC, plat::CMP_LESSEQUAL);
    NgrD3DSetRenderState_Buff(plat::RS_CULLMODE, plat::CULL_NONE);
    NgrD3DSetRenderState_Buff(plat::RS_WRAPU, 0);
    NgrD3DSetRenderState_Buff(plat::RS_WRAPV, 0);
    NgrD3DSetRenderState_Buff(plat::RS_TEXTUREPERSPECTIVE, 1);
    NgrD3DSetRenderState_Buff(plat::RS_TEXTUREMAG, plat::FILTER_LINEAR);
    NgrD3DSetRenderState_Buff(plat::RS_ALPHATESTENABLE, 1);
    NgrD3DSetRenderState_Buff(plat::RS_ALPHABLENDENABLE, 1);
    NgrSetAlphaBlendFunction(0);
    NgrAlphaBlendingMode(0);
    // A new device has filter and address states of its own: the next texture
    // selection records the library's settings again.
    before_point_sample_mode = -1;
    before_texture_clamp_mode = -1;
}

// ---- set-up --------------------------------------------------------------------------------

void NgrSetWindowHooks(const NGR_WINDOW_HOOKS& hooks) { g_hooks = hooks; }

// Input is stopped before it is started, so a repeated set-up does not start it twice. Results 1
// and 2 report a joystick, 3 a keyboard, and all three end start-up; other results pass, as does
// having no startInput hook.
int InitDI(void* instance, void* /*window*/) {
    if (g_hooks.stopInput) g_hooks.stopInput();
    const int result = g_hooks.startInput ? g_hooks.startInput(instance) : 0;
    if (result == 1 || result == 2) {
        setupMessage("Joystickが認識できません",
                     "A joystick the input settings name cannot be used. OK ends the game.");
        return 0;
    }
    if (result == 3) {
        setupMessage("Key Boardが認識できません", "No keyboard was found. OK ends the game.");
        return 0;
    }
    return 1;
}

void DDTerm(int /*all*/) {
    // The software device is the whole of the original's surfaces, device,
    // viewport, light and materials.
    if (_ngr_d3dDevice == g_device.get()) NgrSetD3DDevice(nullptr);
    // The shared pointer was cleared first so that it cannot dangle. A device set from outside
    // through NgrSetD3DDevice is a different pointer and stays in use.
    g_device.reset();
}

int CreateLight() { return 1; }  // everything is drawn pre-lit: a light has no effect

int Init3DState() {
    Init3DRenderStates();
    NgrClearTextureTable();
    return 1;
}

int Init3D() {
    g_device = std::make_unique<plat::SoftDevice>(_ngr_ScreenSize[0], _ngr_ScreenSize[1]);
    // The device may come out with another size than the one requested; it is then dropped before
    // it is published, because the window and the 2D code work with _ngr_ScreenSize.
    if (g_device->width() != _ngr_ScreenSize[0] || g_device->height() != _ngr_ScreenSize[1]) {
        g_device.reset();
        showCursorForBox();
        setupMessage("HAL Direct3D device cannot be created!!", "The drawing device cannot be made. OK ends the game.");
        return 0;
    }
    g_device->setThreads(_ngr_RasterThreads);
    NgrSetD3DDevice(g_device.get());
    CreateLight();
    if (!Init3DState()) {
        showCursorForBox();
        setupMessage("D3D Status cannot be initalized!!", "The drawing device cannot be set up. OK ends the game.");
        return 0;
    }
    return 1;
}

int DDSetMode(int width, int height, int bits) {
    // These defaults describe a window: no display mode is matched, the rate is taken as 60 and
    // the clock paces the frames. The full-screen branch below replaces them from the mode list.
    refresh_match = 0;
    refresh_not_60Hz = 1;
    _ngr_RefreshRate = 60;
    if (fullScreen()) {
        const std::vector<plat::DisplayMode> modes = plat::video().displayModes();
        numberOfDisplayMode = 0;
        for (const plat::DisplayMode& m : modes) {
            // Modes beyond the table's capacity are ignored, so a match further down the list is
            // not found.
            if (numberOfDisplayMode >= NGR_MAX_DISPLAY_MODES) break;
            int32_t* e = enableDisplayMode[numberOfDisplayMode++];
            e[0] = m.width;
            e[1] = m.height;
            e[2] = m.bitsPerPixel;
            e[3] = m.refreshHz;
        }
        bool usable = false;
        int defaultRate = 0;
        for (int i = 0; i < numberOfDisplayMode; ++i) {
            const int32_t* e = enableDisplayMode[i];
            if (e[0] != width || e[1] != height || e[2] != bits) continue;
            // The first mode of the right size and depth supplies the rate used when no preferred
            // rate turns up.
            if (!usable) defaultRate = e[3];
            usable = true;
            if ((e[3] == 60 && height == 480) || (e[3] == 72 && height == 384)) refresh_match = 1;
        }
        if (!usable) {
            char text[96];
            std::snprintf(text, sizeof text, "Display Mode [ %d x %d %dbit ] is not supported!!", width, height,
                          bits);
            char english[96];
            std::snprintf(english, sizeof english, "The display has no %d x %d mode. OK ends the game.", width,
                          height);
            setupMessage(text, english);
            return 0;
        }
        // For 640 x 480 at 60 Hz the display itself can pace the frames, so the clock is switched
        // off. For 384 lines at 72 Hz the rate is recorded for nextRefresh, but clock pacing stays
        // on. A 480-line display offering just 75 Hz keeps the clock too, with flips on a 75 Hz
        // grid.
        if (refresh_match && height == 480) {
            _ngr_RefreshRate = 60;
            refresh_not_60Hz = 0;
        } else if (refresh_match) {
            _ngr_RefreshRate = 72;
        } else {
            _ngr_RefreshRate = defaultRate > 0 ? defaultRate : 60;
        }
    }
    _ngr_ScreenSize[0] = width;
    _ngr_ScreenSize[1] = height;
    // The old device goes before Init3D builds one, and the new size is already stored because
    // Init3D reads it from _ngr_ScreenSize.
    DDTerm(0);
    if (!Init3D()) return 0;
    return 1;
}

int DDInit(const char* driverName) {
    DDTerm(1);
    // A window always uses the default display. Full screen needs a configured
    // driver; whatever its name, it stands for the primary display here.
    if (fullScreen() && (driverName == nullptr || driverName[0] == '\0')) {
        plat::video().showCursor(true);
        setupMessage("Direct3Dをサポートするビデオカードが必要です",
                     "Full screen needs a display, and the Device setting names none. OK ends the game.");
        return 0;
    }
    return DDSetMode(SCREEN_WIDTH, SCREEN_HEIGHT, 16);
}

int NgrInitWindow(void* instance, void* /*prevInstance*/, const char* /*cmdLine*/, int /*showCmd*/,
                  int sizeMode) {
    // A second call while the window is open succeeds without doing anything, so its sizeMode has
    // no effect.
    if (window_initialize) return 1;
    // A window opened again (start-up may run more than once in one process)
    // computes from the transforms the first one started with.
    NgrResetTransform();
    SCREEN_WIDTH = sizeMode == 1 ? 512 : 640;
    SCREEN_HEIGHT = sizeMode == 1 ? 384 : 480;

    char driver[sizeof DeviceName] = "";
    // Without a loadDevice hook the mode stays 1, a window, which DDInit accepts with an empty
    // driver name.
    int32_t storedMode = 1;
    if (g_hooks.loadDevice) g_hooks.loadDevice(driver, static_cast<int>(sizeof driver), &storedMode);
    // Terminates the buffer whatever the hook wrote, so that copying it into DeviceName below
    // cannot run past the end.
    driver[sizeof driver - 1] = '\0';
    window_mode = storedMode;
    if (_ngr_ForcedWindowMode >= 0) window_mode = _ngr_ForcedWindowMode;

    if (!plat::video().openWindow(szAppName, SCREEN_WIDTH, SCREEN_HEIGHT, fullScreen())) {
        plat::debugf("%s: the window cannot be opened\n", szAppName);
        return 0;
    }
    plat::video().showCursor(!fullScreen());

    // The name is kept because NgrD3DSetWindowMode calls DDInit with it again when the mode
    // changes.
    std::snprintf(DeviceName, sizeof DeviceName, "%s", driver);
    if (!InitDI(instance, nullptr)) return 0;
    NgrD3DInitBuffer();
    if (!DDInit(DeviceName)) return 0;
    NgrClipWindow(-1, 0, 0, 0);

    // The count must be zero before applyDrawnFrames, which asks the frame test about the index
    // held there.
    _ngr_PresentCount = 0;
    applyDrawnFrames();
    NgrResetFramePacing();
    fAppPaused = 0;
    fAppDispMenu = 0;
    showOpeningPicture();

    // Set after all steps that can fail, so a failed start leaves it zero and another call runs
    // the set-up from the beginning.
    window_initialize = 1;
    return 1;
}

void NgrCloseWindow() {
    if (!window_initialize) return;
    if (g_hooks.stopInput) g_hooks.stopInput();
    DDTerm(1);
    NgrD3DFreeBuffer();
    plat::video().closeWindow();
    fAppPaused = 0;
    fAppDispMenu = 0;
    window_initialize = 0;
}

int NgrD3DGetWindowMode() { return window_mode; }

int NgrD3DSetWindowMode(int mode) {
    const int old = window_mode;
    window_mode = mode;
    // Without an open window the mode is just stored. The return value is the previous mode in all
    // cases, so it does not tell whether the switch worked.
    if (!window_initialize || old == mode) return old;
    auto rebuild = [] {
        if (!plat::video().openWindow(szAppName, SCREEN_WIDTH, SCREEN_HEIGHT, fullScreen())) return false;
        plat::video().showCursor(!fullScreen());
        return DDInit(DeviceName) != 0;
    };
    // openWindow and DDInit both take the mode from window_mode, so the old value is put back
    // before the second attempt. The result of that attempt is not checked.
    if (!rebuild()) {
        window_mode = old;
        rebuild();
    }
    NgrClipWindow(-1, 0, 0, 0);
    return old;
}

// ---- presentation --------------------------------------------------------------------------

bool NgrRecordedFrameDrawn() {
    // The frame being recorded is presented after the one the device shows
    // next: its commands are replayed after that one's swap.
    return !g_drawnFrames || g_drawnFrames(_ngr_PresentCount + 1);
}

// An empty function draws all frames. The choice is applied at once to the frame about to be
// built, and again after each swap.
void NgrSetDrawnFrames(std::function<bool(uint32_t frame)> drawn) {
    g_drawnFrames = std::move(drawn);
    applyDrawnFrames();
}

void NgrResetFramePacing() {
    g_syncStarted = false;
    stack_count = 0.0f;
    old_sync_timer = new_sync_timer = 0;
    // Zero means that no flip is pending, so the next full-screen swap does not wait for one.
    g_flipDone = 0;
}

void NgrD3DSwapBuffers(int wait) {
    if (refresh_not_60Hz) {
        // The first swap takes the clock as its starting point; otherwise the time since start-up
        // would count as one very late frame.
        if (!g_syncStarted) {
            old_sync_timer = new_sync_timer = plat::ticks();
            stack_count = 0.0f;
            g_syncStarted = true;
        }
        // While the debt is under one frame, the swap waits until 17 ms after the last measured
        // one and adds the excess over 16.7. An exact wait adds 0.3. If the frame took 40 ms, 23.3
        // is added, and the next swap goes through without waiting to repay it.
        if (stack_count < 16.7f) {
            // Sleep for most of the wait, spin the rest on the clock.
            plat::waitUntil(old_sync_timer + 17);
            new_sync_timer = plat::ticks();
            stack_count += static_cast<float>(new_sync_timer - old_sync_timer) - 16.7f;
            old_sync_timer = new_sync_timer;
        } else if (stack_count <= 90.0f) {
            // A debt of up to 90 ms is repaid one frame at a time by swaps that do not wait. A
            // larger one is cut at once, 100 going down to 16.5, so a long stall is not followed
            // by a burst of hurried frames.
            stack_count -= 16.7f;
        } else {
            while (stack_count > 16.7f) stack_count -= 16.7f;
        }
    }

    // The return comes after the pacing, so the caller's loop keeps its speed even without a
    // device.
    if (_ngr_d3dDevice == nullptr) return;
    if (fullScreen() && wait && window_initialize) {
        // A flip reaches the screen at the display's next refresh; the next flip
        // waits until the previous one has.
        if (g_flipDone != 0 && !after(plat::ticks(), g_flipDone)) plat::waitUntil(g_flipDone);
        // The clock is read afresh because the wait above may have taken time; the boundary must
        // follow the moment of this flip.
        g_flipDone = nextRefresh(plat::ticks());
    }
    _ngr_d3dDevice->present();
    // The count moves on before applyDrawnFrames so that the test is asked about the next frame,
    // not the one just presented.
    ++_ngr_PresentCount;
    applyDrawnFrames();
    if (window_initialize && plat::video().windowOpen()) {
        showFront();
    }
}

// ---- messages ------------------------------------------------------------------------------

int NgrTranslateAccelerator(const plat::Event& msg, plat::Event* command) {
    if (command != nullptr) *command = plat::Event{};
    // While paused, keys and mouse presses are consumed by returning 1, so they do not reach the
    // game. Escape or a mouse button ends the pause, other keys do nothing, and other events
    // return 0.
    if (fAppPaused) {
        switch (msg.type) {
            case plat::EventType::KeyDown:
                if (msg.code == NGR_KEY_ESCAPE) AppPause(0);
                return 1;
            case plat::EventType::MouseButtonDown:
                AppPause(0);
                return 1;
            case plat::EventType::KeyUp:
            case plat::EventType::Char:
                return 1;
            default:
                return 0;
        }
    }
    if (msg.type != plat::EventType::KeyDown) return 0;
    uint32_t cmd = 0;
    switch (msg.code) {
        // Escape alone pauses; with Shift held it asks about leaving the game. The command is only
        // handed back here, and NgrDefWindowProc carries it out.
        case NGR_KEY_ESCAPE: cmd = (msg.mods & plat::KMOD_SHIFT) ? NGR_CMD_EXIT : NGR_CMD_PAUSE; break;
        case NGR_KEY_F12: cmd = NGR_CMD_SNAPSHOT; break;
        case NGR_KEY_F9: cmd = NGR_CMD_MENU; break;
        case NGR_KEY_F8: cmd = NGR_CMD_F8; break;
        default: return 0;
    }
    if (command != nullptr) *command = plat::Event{plat::EventType::Command, cmd, 0};
    return 1;
}

void AppPause(int on) {
    if (on) {
        fAppPaused = 1;
        // Opened by the menu command the frame stays as it is; otherwise the pause
        // text goes over it.
        showPauseFrame(!fAppDispMenu);
    } else {
        // Both flags are cleared together, so a later pause with Escape shows its text again even
        // if this one came from the menu.
        fAppPaused = 0;
        fAppDispMenu = 0;
        g_pauseFrame.clear();
        // Put the frame back as it was without the text.
        if (_ngr_d3dDevice != nullptr && plat::video().windowOpen()) showFront();
    }
}

void NgrRepaint() {
    if (!plat::video().windowOpen()) return;
    const int w = _ngr_ScreenSize[0], h = _ngr_ScreenSize[1];
    // The size test skips a pause picture made for another screen size. The device's frame is
    // shown only after a first presentation, which keeps the opening picture from being replaced
    // too soon.
    if (fAppPaused && g_pauseFrame.size() == static_cast<size_t>(w) * h) {
        plat::video().present(g_pauseFrame.data(), w, h);
    } else if (_ngr_d3dDevice != nullptr && _ngr_PresentCount > 0) {
        showFront();
    }
}

void AppDispMenu() {
    if (fAppDispMenu) return;
    // Must be set before AppPause, which reads it to decide whether the pause text is drawn. It
    // also makes a repeated menu command do nothing until the pause ends.
    fAppDispMenu = 1;
    AppPause(1);
}

void AppExitQuestion() {
    if (fullScreen()) plat::video().showCursor(true);
    const int answer =
        plat::messageBox("ゲームを終了します。", "終了確認", plat::MB_OKCANCEL, "Quit the game? OK quits, Cancel plays on.");
    // OK only posts a quit command, so the program ends through its event loop and not from inside
    // this call. On Cancel the cursor shown for the box is hidden again in full screen.
    if (answer == plat::IDOK) {
        plat::postEvent(plat::Event{plat::EventType::Command, NGR_CMD_QUIT, 0});
    } else if (fullScreen()) {
        plat::video().showCursor(false);
    }
}

int FrontbufferSnapShot() {
    // The folder must already exist; it is not created. The picture takes the first free name from
    // image00.bmp to image99.bmp, and once all hundred exist nothing is saved and the result is 0.
    if (!plat::dirExists("image")) return 0;
    for (int i = 0; i < 100; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s\\%s%02d.bmp", "image", "image", i);
        if (plat::fileExists(name)) continue;
        const std::string host = plat::resolvePath(name);
        return NgrD3DSnapShot(_ngr_d3dDevice, host.c_str());
    }
    return 0;
}

int NgrDefWindowProc(const plat::Event& msg) {
    if (msg.type != plat::EventType::Command) return 0;
    switch (msg.code) {
        case NGR_CMD_MENU: AppDispMenu(); break;
        case NGR_CMD_PAUSE:
            // A second pause command leaves the running pause alone, so a pause opened by the menu
            // does not gain the text.
            if (!fAppPaused) AppPause(1);
            break;
        case NGR_CMD_EXIT: AppExitQuestion(); break;
        case NGR_CMD_SNAPSHOT: FrontbufferSnapShot(); break;
        default: break;  // 529 (F8) and the rest: nothing
    }
    return 0;
}

// ---- pictures ------------------------------------------------------------------------------

namespace {

uint32_t get16(const uint8_t* p) { return p[0] | (p[1] << 8); }
uint32_t get32(const uint8_t* p) {
    // The top byte is widened before the shift because a value of 0x80 or more would not fit a
    // signed int at bit 24.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool NgrDecodeBitmap24(const uint8_t* data, size_t size, int width, int height, std::vector<uint16_t>* pixels,
                       std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why != nullptr) *why = reason;
        return false;
    };
    if (pixels == nullptr || width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return refuse("bad request");
    // 54 bytes are the 14-byte file header and the smallest 40-byte info header, which covers all
    // the fixed offsets read below.
    if (data == nullptr || size < 54) return refuse("too short for a bitmap header");
    if (data[0] != 'B' || data[1] != 'M') return refuse("not a bitmap file");
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes
    // 16, while 640 needs 1920 and takes no padding.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t{3};
    const uint32_t offset = get32(&data[10]);
    const uint32_t infoSize = get32(&data[14]);
    if (infoSize < 40 || infoSize > 1024 || 14 + static_cast<uint64_t>(infoSize) > size)
        return refuse("bad info header size");
    const int32_t w = static_cast<int32_t>(get32(&data[18]));
    const int32_t h = static_cast<int32_t>(get32(&data[22]));
    const uint32_t planes = get16(&data[26]);
    const uint32_t bpp = get16(&data[28]);
    const uint32_t compression = get32(&data[30]);
    if (planes != 1 || bpp != 24 || compression != 0) return refuse("not an uncompressed 24-bit bitmap");
    // A negative height marks rows stored from the top down. It is negated in 64 bits because the
    // lowest 32-bit value has no positive counterpart.
    const bool topDown = h < 0;
    if (w != width || (topDown ? -static_cast<int64_t>(h) : h) != height) return refuse("wrong picture size");
    // The pixels may not overlap the headers and must end within the data. The sum is formed in 64
    // bits, so a huge offset cannot wrap round and pass.
    if (offset < 14 + infoSize || offset + rowBytes * static_cast<uint64_t>(height) > size)
        return refuse("pixel data outside the file");
    // The output is touched only once all checks have passed; a refused picture leaves the
    // caller's pixels as they were.
    pixels->assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        // Bottom-up files store the lowest row first, so with a height of 480 the top output row 0
        // comes from stored row 479.
        const int srcRow = topDown ? y : height - 1 - y;
        const uint8_t* src = &data[offset + rowBytes * static_cast<uint64_t>(srcRow)];
        uint16_t* dst = pixels->data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const uint32_t b = src[3 * x], g = src[3 * x + 1], r = src[3 * x + 2];
            // Keeps the upper 5, 6 and 5 bits of red, green and blue, which the file stores in the
            // order blue, green, red. Red 255, green 128, blue 0 becomes 63488 + 1024 + 0 = 64512.
            dst[x] = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        }
    }
    return true;
}

bool NgrReadBitmap24(const char* hostPath, int width, int height, std::vector<uint16_t>* pixels,
                     std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why != nullptr) *why = reason;
        return false;
    };
    if (hostPath == nullptr || width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return refuse("bad request");
    // The row is padded as in NgrDecodeBitmap24, so the size limit matches what the decoder will
    // need: 640 x 480 gives 921600 bytes of pixels plus 2062 for headers.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * 3 + 3) & ~uint64_t{3};
    // Room for the largest header and the pixels; anything longer is not this picture.
    const uint64_t limit = 14 + 1024 + 1024 + rowBytes * static_cast<uint64_t>(height);
    plat::FileView data;  // decoded where it lies, with no copy
    switch (plat::viewHostFile(hostPath, limit, &data)) {
    case plat::ViewResult::Ok:
        return NgrDecodeBitmap24(data.data(), data.size(), width, height, pixels, why);
    case plat::ViewResult::TooLarge:
        return refuse("longer than such a picture can be");
    case plat::ViewResult::Missing:
        return refuse("cannot be opened");
    case plat::ViewResult::Unreadable:
        break;
    }
    return refuse("read error");
}

namespace {

// The pause font: 5 x 7 cells, one byte per row, bit 4 the leftmost column.
struct Glyph {
    char c;
    uint8_t rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
};

// 48-pixel cell: 7 rows of 6 pixels under a 3-pixel leading; each set bit is a 6 x 6
// block widened by one pixel to the right (the bold weight).
constexpr int kScale = 6, kLeading = 3, kAdvance = 6 * kScale;

const Glyph* findGlyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    // Lower-case letters, blanks and punctuation have no entry and give null.
    return nullptr;
}

}  // namespace

void NgrDrawPauseFont(uint16_t* frame, int width, int height, int x, int y, const char* text,
                      uint16_t colour) {
    if (frame == nullptr || text == nullptr) return;
    // The position advances in the loop header, so a character without a glyph still leaves a gap
    // one cell wide. PAUSE from x = 250 takes five cells of 36 pixels and ends at 430.
    for (int i = 0; text[i] != '\0'; ++i, x += kAdvance) {
        const Glyph* g = findGlyph(text[i]);
        if (g == nullptr) continue;
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                // Column 0 tests bit 4 and column 4 tests bit 0, so the glyph is read from left to
                // right.
                if (!(g->rows[row] & (0x10 >> col))) continue;
                const int px0 = x + col * kScale, py0 = y + kLeading + row * kScale;
                for (int py = py0; py < py0 + kScale; ++py) {
                    // Clipping is done pixel by pixel, so text may start at negative coordinates
                    // or run off the frame without writing outside it.
                    if (py < 0 || py >= height) continue;
                    // The block is seven pixels wide on a six-pixel grid, so it overlaps the next
                    // column by one and leaves no seam between set bits.
                    for (int px = px0; px < px0 + kScale + 1; ++px) {
                        if (px < 0 || px >= width) continue;
                        frame[static_cast<size_t>(py) * width + px] = colour;
                    }
                }
            }
        }
    }
}
