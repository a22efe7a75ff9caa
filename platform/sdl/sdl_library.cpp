// The SDL2 library, loaded when the SDL backend first calls it: a headless run
// (tests, tools, benchmarks, the display-less game) never loads it, nor the
// forty-odd display, sound and codec libraries it brings, which cost a start-up
// some 400 page faults and tens of milliseconds. Each SDL call the backend makes is
// defined here with SDL's own declaration and forwards to the library's; where the
// library cannot be loaded, SDL_InitSubSystem fails and SDL_GetError says why, so
// the backend reports it as any other SDL failure. Only files here include SDL.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <string>

namespace {

// Supplies the SDL functions the backend links against: a wrapper carries SDL's name, gets the
// real function from sdlCall and passes its arguments on unchanged. sdlCall uses the handle that
// sdlLibrary opens on first use, so whichever wrapper runs first pays for the loading and callers
// need no set-up step. Every wrapper keeps its pointer in a function-local static, null included,
// so a failed lookup is not repeated. Without a pointer, the void wrappers do nothing and the
// others return a fallback, which callers read as if SDL had answered.
struct SdlLibrary {
    // Null when no name could be loaded. It is not closed again, because the pointers cached in
    // the wrappers lead into the library.
    void* handle = nullptr;
    // This can be set although the second name loaded, so handle, not this text, tells whether the
    // library is there. SDL_GetError hands out its characters, so it must stay unchanged once
    // filled.
    std::string error;  // why it could not be loaded
};

// The static is initialised once, by the lambda; a thread that arrives while the library is
// loading waits for the result. A failure is kept as well, so loading is tried once per process.
SdlLibrary& sdlLibrary() {
    static SdlLibrary lib = [] {
        SdlLibrary l;
        // The name the library is installed under, then the file the build linked against.
        for (const char* name : {"libSDL2-2.0.so.0", KS_SDL2_LIBRARY}) {
            // An empty path is not tried: glibc's dlopen takes one to mean the main program, which
            // would pass for a loaded SDL.
            if (name[0] == '\0') continue;
            // RTLD_NOW resolves the library's symbols here, so an unusable library fails at this
            // point and not in the middle of a later call. RTLD_LOCAL keeps its names, which are
            // the same as the wrappers', out of the global scope.
            l.handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (l.handle) return l;
            // dlerror clears its message when read, so it is fetched once and kept.
            const char* why = dlerror();
            // The first failure wins: if both names fail, the text is about the installed library
            // name. Should dlerror have nothing to say, the name itself is reported.
            if (l.error.empty()) l.error = std::string("the SDL2 library cannot be loaded: ") + (why ? why : name);
        }
        return l;
    }();
    return lib;
}

// The library's function `name` (null when the library or the function is missing).
template <class F>
F sdlCall(const char* name) {
    void* h = sdlLibrary().handle;
    // Looking the name up through the handle finds SDL's function and not the wrapper of the same
    // name; a wrapper that found itself would call itself without end. F is not checked against
    // the symbol, so the caller must name the right type.
    return h ? reinterpret_cast<F>(dlsym(h, name)) : nullptr;
}

}  // namespace

// The pattern of all the wrappers: decltype takes the pointer type from SDL's own declaration, so
// only the string has to be kept equal to the function's name. The compiler does not check that
// string; a misspelt one gives null and the fallback. C++ makes the static's initialisation safe
// between threads.
void SDLCALL SDL_AddEventWatch(SDL_EventFilter filter, void *userdata) {
    static const auto f = sdlCall<decltype(&SDL_AddEventWatch)>("SDL_AddEventWatch");
    if (f) f(filter, userdata);
}
void SDLCALL SDL_CloseAudioDevice(SDL_AudioDeviceID dev) {
    static const auto f = sdlCall<decltype(&SDL_CloseAudioDevice)>("SDL_CloseAudioDevice");
    if (f) f(dev);
}
// The empty braces give null here, which is also how SDL reports that it could not create a
// renderer; textures and windows below follow the same rule.
SDL_Renderer * SDLCALL SDL_CreateRenderer(SDL_Window * window, int index, Uint32 flags) {
    static const auto f = sdlCall<decltype(&SDL_CreateRenderer)>("SDL_CreateRenderer");
    if (!f) return {};
    return f(window, index, flags);
}
SDL_Texture * SDLCALL SDL_CreateTexture(SDL_Renderer * renderer, Uint32 format, int access, int w, int h) {
    static const auto f = sdlCall<decltype(&SDL_CreateTexture)>("SDL_CreateTexture");
    if (!f) return {};
    return f(renderer, format, access, w, h);
}
SDL_Window * SDLCALL SDL_CreateWindow(const char *title, int x, int y, int w, int h, Uint32 flags) {
    static const auto f = sdlCall<decltype(&SDL_CreateWindow)>("SDL_CreateWindow");
    if (!f) return {};
    return f(title, x, y, w, h, flags);
}
// SDL removes the watch whose filter and userdata both match those it was added with, so SdlInput
// passes the same pair to both calls.
void SDLCALL SDL_DelEventWatch(SDL_EventFilter filter, void *userdata) {
    static const auto f = sdlCall<decltype(&SDL_DelEventWatch)>("SDL_DelEventWatch");
    if (f) f(filter, userdata);
}
void SDLCALL SDL_DestroyRenderer(SDL_Renderer * renderer) {
    static const auto f = sdlCall<decltype(&SDL_DestroyRenderer)>("SDL_DestroyRenderer");
    if (f) f(renderer);
}
void SDLCALL SDL_DestroyTexture(SDL_Texture * texture) {
    static const auto f = sdlCall<decltype(&SDL_DestroyTexture)>("SDL_DestroyTexture");
    if (f) f(texture);
}
void SDLCALL SDL_DestroyWindow(SDL_Window * window) {
    static const auto f = sdlCall<decltype(&SDL_DestroyWindow)>("SDL_DestroyWindow");
    if (f) f(window);
}
void SDLCALL SDL_FlushEvent(Uint32 type) {
    static const auto f = sdlCall<decltype(&SDL_FlushEvent)>("SDL_FlushEvent");
    if (f) f(type);
}
// Null is SDL's own answer for a function it cannot find.
void * SDLCALL SDL_GL_GetProcAddress(const char *proc) {
    static const auto f = sdlCall<decltype(&SDL_GL_GetProcAddress)>("SDL_GL_GetProcAddress");
    if (!f) return {};
    return f(proc);
}
// Null is also what SDL returns when no video driver is running; BoxFocus then starts no watch.
const char * SDLCALL SDL_GetCurrentVideoDriver(void) {
    static const auto f = sdlCall<decltype(&SDL_GetCurrentVideoDriver)>("SDL_GetCurrentVideoDriver");
    if (!f) return {};
    return f();
}
int SDLCALL SDL_GetDesktopDisplayMode(int displayIndex, SDL_DisplayMode * mode) {
    static const auto f = sdlCall<decltype(&SDL_GetDesktopDisplayMode)>("SDL_GetDesktopDisplayMode");
    if (!f) return {};
    return f(displayIndex, mode);
}
int SDLCALL SDL_GetDisplayBounds(int displayIndex, SDL_Rect * rect) {
    static const auto f = sdlCall<decltype(&SDL_GetDisplayBounds)>("SDL_GetDisplayBounds");
    // Failure has to be negative here: 0 would tell the caller that rect had been filled in.
    if (!f) return -1;
    return f(displayIndex, rect);
}
const char * SDLCALL SDL_GetError(void) {
    static const auto f = sdlCall<decltype(&SDL_GetError)>("SDL_GetError");
    // Without SDL's function the loader's own text is returned, so debug lines that print
    // SDL_GetError name the real cause. The string lives in a static, so the pointer stays valid
    // for the caller.
    if (!f) return sdlLibrary().error.c_str();
    return f();
}
const Uint8 * SDLCALL SDL_GetKeyboardState(int *numkeys) {
    static const auto f = sdlCall<decltype(&SDL_GetKeyboardState)>("SDL_GetKeyboardState");
    // The key count is left unwritten in this case; keyboardState starts it at 0 and tests the
    // pointer before reading.
    if (!f) return {};
    return f(numkeys);
}
int SDLCALL SDL_GetNumAudioDevices(int iscapture) {
    static const auto f = sdlCall<decltype(&SDL_GetNumAudioDevices)>("SDL_GetNumAudioDevices");
    // No devices: SdlAudioOutput takes a count of 0 after a failed open as a missing driver.
    if (!f) return {};
    return f(iscapture);
}
int SDLCALL SDL_GetNumVideoDisplays(void) {
    static const auto f = sdlCall<decltype(&SDL_GetNumVideoDisplays)>("SDL_GetNumVideoDisplays");
    // A count of 0 reads as a machine without a display.
    if (!f) return {};
    return f();
}
int SDLCALL SDL_GetRendererInfo(SDL_Renderer * renderer, SDL_RendererInfo * info) {
    static const auto f = sdlCall<decltype(&SDL_GetRendererInfo)>("SDL_GetRendererInfo");
    if (!f) return {};
    return f(renderer, info);
}
int SDLCALL SDL_GetWindowDisplayIndex(SDL_Window * window) {
    static const auto f = sdlCall<decltype(&SDL_GetWindowDisplayIndex)>("SDL_GetWindowDisplayIndex");
    if (!f) return {};
    return f(window);
}
// The version field of info must be set by the caller beforehand, as BoxFocus does with
// SDL_VERSION. The fallback is SDL_FALSE, on which BoxFocus leaves the box alone.
SDL_bool SDLCALL SDL_GetWindowWMInfo(SDL_Window * window, SDL_SysWMinfo * info) {
    static const auto f = sdlCall<decltype(&SDL_GetWindowWMInfo)>("SDL_GetWindowWMInfo");
    if (!f) return {};
    return f(window, info);
}
int SDLCALL SDL_InitSubSystem(Uint32 flags) {
    static const auto f = sdlCall<decltype(&SDL_InitSubSystem)>("SDL_InitSubSystem");
    // This is where a missing library shows up as an ordinary failure, so it must not be 0.
    // SdlAudioOutput turns it into AUDIOERR_NODRIVER, SdlInput goes on without joysticks and
    // addVirtualJoystick returns -1.
    if (!f) return -1;
    return f(flags);
}
int SDLCALL SDL_JoystickAttachVirtual(SDL_JoystickType type, int naxes, int nbuttons, int nhats) {
    static const auto f = sdlCall<decltype(&SDL_JoystickAttachVirtual)>("SDL_JoystickAttachVirtual");
    if (!f) return {};
    return f(type, naxes, nbuttons, nhats);
}
void SDLCALL SDL_JoystickClose(SDL_Joystick *joystick) {
    static const auto f = sdlCall<decltype(&SDL_JoystickClose)>("SDL_JoystickClose");
    if (f) f(joystick);
}
int SDLCALL SDL_JoystickDetachVirtual(int device_index) {
    static const auto f = sdlCall<decltype(&SDL_JoystickDetachVirtual)>("SDL_JoystickDetachVirtual");
    if (!f) return {};
    return f(device_index);
}
SDL_bool SDLCALL SDL_JoystickGetAttached(SDL_Joystick *joystick) {
    static const auto f = sdlCall<decltype(&SDL_JoystickGetAttached)>("SDL_JoystickGetAttached");
    // SDL_FALSE means unplugged, so refresh would close the pad and free its slot.
    if (!f) return {};
    return f(joystick);
}
Sint16 SDLCALL SDL_JoystickGetAxis(SDL_Joystick *joystick, int axis) {
    static const auto f = sdlCall<decltype(&SDL_JoystickGetAxis)>("SDL_JoystickGetAxis");
    if (!f) return {};
    return f(joystick, axis);
}
Uint8 SDLCALL SDL_JoystickGetButton(SDL_Joystick *joystick, int button) {
    static const auto f = sdlCall<decltype(&SDL_JoystickGetButton)>("SDL_JoystickGetButton");
    // Zero reads as a released button.
    if (!f) return {};
    return f(joystick, button);
}
SDL_JoystickID SDLCALL SDL_JoystickGetDeviceInstanceID(int device_index) {
    static const auto f = sdlCall<decltype(&SDL_JoystickGetDeviceInstanceID)>("SDL_JoystickGetDeviceInstanceID");
    if (!f) return {};
    return f(device_index);
}
Uint8 SDLCALL SDL_JoystickGetHat(SDL_Joystick *joystick, int hat) {
    static const auto f = sdlCall<decltype(&SDL_JoystickGetHat)>("SDL_JoystickGetHat");
    // Zero is SDL's centred hat, so no direction bit is set and the lever stays at rest.
    if (!f) return {};
    return f(joystick, hat);
}
SDL_JoystickID SDLCALL SDL_JoystickInstanceID(SDL_Joystick *joystick) {
    static const auto f = sdlCall<decltype(&SDL_JoystickInstanceID)>("SDL_JoystickInstanceID");
    if (!f) return {};
    return f(joystick);
}
const char * SDLCALL SDL_JoystickName(SDL_Joystick *joystick) {
    static const auto f = sdlCall<decltype(&SDL_JoystickName)>("SDL_JoystickName");
    // SDL itself may return null for a pad without a name, so refresh tests the result and prints
    // a question mark.
    if (!f) return {};
    return f(joystick);
}
int SDLCALL SDL_JoystickNumAxes(SDL_Joystick *joystick) {
    static const auto f = sdlCall<decltype(&SDL_JoystickNumAxes)>("SDL_JoystickNumAxes");
    // With 0 axes joystickState reads none and leaves x and y at 0; the button and hat counts
    // below work the same way.
    if (!f) return {};
    return f(joystick);
}
int SDLCALL SDL_JoystickNumButtons(SDL_Joystick *joystick) {
    static const auto f = sdlCall<decltype(&SDL_JoystickNumButtons)>("SDL_JoystickNumButtons");
    if (!f) return {};
    return f(joystick);
}
int SDLCALL SDL_JoystickNumHats(SDL_Joystick *joystick) {
    static const auto f = sdlCall<decltype(&SDL_JoystickNumHats)>("SDL_JoystickNumHats");
    if (!f) return {};
    return f(joystick);
}
SDL_Joystick * SDLCALL SDL_JoystickOpen(int device_index) {
    static const auto f = sdlCall<decltype(&SDL_JoystickOpen)>("SDL_JoystickOpen");
    // Null is SDL's failure value: refresh passes over the device and addVirtualJoystick gives up.
    if (!f) return {};
    return f(device_index);
}
int SDLCALL SDL_JoystickSetVirtualAxis(SDL_Joystick *joystick, int axis, Sint16 value) {
    static const auto f = sdlCall<decltype(&SDL_JoystickSetVirtualAxis)>("SDL_JoystickSetVirtualAxis");
    if (!f) return {};
    return f(joystick, axis, value);
}
int SDLCALL SDL_JoystickSetVirtualButton(SDL_Joystick *joystick, int button, Uint8 value) {
    static const auto f = sdlCall<decltype(&SDL_JoystickSetVirtualButton)>("SDL_JoystickSetVirtualButton");
    if (!f) return {};
    return f(joystick, button, value);
}
int SDLCALL SDL_JoystickSetVirtualHat(SDL_Joystick *joystick, int hat, Uint8 value) {
    static const auto f = sdlCall<decltype(&SDL_JoystickSetVirtualHat)>("SDL_JoystickSetVirtualHat");
    if (!f) return {};
    return f(joystick, hat, value);
}
void SDLCALL SDL_JoystickUpdate(void) {
    static const auto f = sdlCall<decltype(&SDL_JoystickUpdate)>("SDL_JoystickUpdate");
    if (f) f();
}
int SDLCALL SDL_NumJoysticks(void) {
    static const auto f = sdlCall<decltype(&SDL_NumJoysticks)>("SDL_NumJoysticks");
    // No devices means that the loop in refresh opens nothing and deviceIndexOf returns -1.
    if (!f) return {};
    return f();
}
SDL_AudioDeviceID SDLCALL SDL_OpenAudioDevice(const char *device, int iscapture, const SDL_AudioSpec *desired, SDL_AudioSpec *obtained, int allowed_changes) {
    static const auto f = sdlCall<decltype(&SDL_OpenAudioDevice)>("SDL_OpenAudioDevice");
    // Zero is never a valid id from this call, so SdlAudioOutput sees a failed open and does not
    // try to close it later.
    if (!f) return {};
    return f(device, iscapture, desired, obtained, allowed_changes);
}
// Devices open paused; a pause_on of 0 is what starts the callbacks.
void SDLCALL SDL_PauseAudioDevice(SDL_AudioDeviceID dev, int pause_on) {
    static const auto f = sdlCall<decltype(&SDL_PauseAudioDevice)>("SDL_PauseAudioDevice");
    if (f) f(dev, pause_on);
}
int SDLCALL SDL_PollEvent(SDL_Event * event) {
    static const auto f = sdlCall<decltype(&SDL_PollEvent)>("SDL_PollEvent");
    // Zero says the queue is empty, so a loop that drains events ends at once.
    if (!f) return {};
    return f(event);
}
int SDLCALL SDL_PushEvent(SDL_Event * event) {
    static const auto f = sdlCall<decltype(&SDL_PushEvent)>("SDL_PushEvent");
    // Zero is SDL's answer for an event that a filter dropped; pushKey compares with 1 and so
    // reports false.
    if (!f) return {};
    return f(event);
}
// SDL counts references per subsystem, so each successful SDL_InitSubSystem needs one call of
// this. That lets SdlInput and the virtual joysticks share the joystick subsystem without shutting
// it down for each other.
void SDLCALL SDL_QuitSubSystem(Uint32 flags) {
    static const auto f = sdlCall<decltype(&SDL_QuitSubSystem)>("SDL_QuitSubSystem");
    if (f) f(flags);
}
int SDLCALL SDL_RenderClear(SDL_Renderer * renderer) {
    static const auto f = sdlCall<decltype(&SDL_RenderClear)>("SDL_RenderClear");
    if (!f) return {};
    return f(renderer);
}
int SDLCALL SDL_RenderCopy(SDL_Renderer * renderer, SDL_Texture * texture, const SDL_Rect * srcrect, const SDL_Rect * dstrect) {
    static const auto f = sdlCall<decltype(&SDL_RenderCopy)>("SDL_RenderCopy");
    if (!f) return {};
    return f(renderer, texture, srcrect, dstrect);
}
void SDLCALL SDL_RenderPresent(SDL_Renderer * renderer) {
    static const auto f = sdlCall<decltype(&SDL_RenderPresent)>("SDL_RenderPresent");
    if (f) f(renderer);
}
int SDLCALL SDL_RenderSetLogicalSize(SDL_Renderer * renderer, int w, int h) {
    static const auto f = sdlCall<decltype(&SDL_RenderSetLogicalSize)>("SDL_RenderSetLogicalSize");
    if (!f) return {};
    return f(renderer, w, h);
}
SDL_bool SDLCALL SDL_SetHint(const char *name, const char *value) {
    static const auto f = sdlCall<decltype(&SDL_SetHint)>("SDL_SetHint");
    // SDL_FALSE says the hint was not set.
    if (!f) return {};
    return f(name, value);
}
int SDLCALL SDL_SetRenderDrawColor(SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    static const auto f = sdlCall<decltype(&SDL_SetRenderDrawColor)>("SDL_SetRenderDrawColor");
    if (!f) return {};
    return f(renderer, r, g, b, a);
}
int SDLCALL SDL_ShowCursor(int toggle) {
    static const auto f = sdlCall<decltype(&SDL_ShowCursor)>("SDL_ShowCursor");
    if (!f) return {};
    return f(toggle);
}
int SDLCALL SDL_ShowMessageBox(const SDL_MessageBoxData *messageboxdata, int *buttonid) {
    static const auto f = sdlCall<decltype(&SDL_ShowMessageBox)>("SDL_ShowMessageBox");
    if (!f) return {};
    return f(messageboxdata, buttonid);
}
int SDLCALL SDL_UpdateTexture(SDL_Texture * texture, const SDL_Rect * rect, const void *pixels, int pitch) {
    static const auto f = sdlCall<decltype(&SDL_UpdateTexture)>("SDL_UpdateTexture");
    if (!f) return {};
    return f(texture, rect, pixels, pitch);
}
char * SDLCALL SDL_getenv(const char *name) {
    static const auto f = sdlCall<decltype(&SDL_getenv)>("SDL_getenv");
    // Null reads as a variable that is not set.
    if (!f) return {};
    return f(name);
}
int SDLCALL SDL_strcasecmp(const char *str1, const char *str2) {
    static const auto f = sdlCall<decltype(&SDL_strcasecmp)>("SDL_strcasecmp");
    if (!f) return {};
    return f(str1, str2);
}
char * SDLCALL SDL_strcasestr(const char *haystack, const char *needle) {
    static const auto f = sdlCall<decltype(&SDL_strcasestr)>("SDL_strcasestr");
    // Null reads as needle not found.
    if (!f) return {};
    return f(haystack, needle);
}
int SDLCALL SDL_strncasecmp(const char *str1, const char *str2, size_t len) {
    static const auto f = sdlCall<decltype(&SDL_strncasecmp)>("SDL_strncasecmp");
    if (!f) return {};
    return f(str1, str2, len);
}
