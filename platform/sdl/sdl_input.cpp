// SDL2 keyboard and joystick service. The window service pumps SDL's events,
// which keeps the key array current; an event watch notes each key press, so a
// tap released before the next read still counts. Joysticks are brought up to
// date here with SDL_JoystickUpdate, which also notices pads being plugged in or
// pulled out.
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <cstring>
#include <map>

#include "platform/plat.h"
#include "platform/sdl/sdl_keymap.h"

namespace plat::sdl {

namespace {

// Turns SDL's keyboard and joystick state into the game's polled Input. Key presses arrive through
// watchKeys, which latches them in pressed_; keyboardState merges that latch with SDL's live key
// array and empties it. The joystick queries call refresh first, which matches slot_ against the
// attached devices, so a pad keeps its index while others come and go. The test helpers create
// virtual pads that refresh finds by the same enumeration; they hold their own handles and their
// own reference on the joystick subsystem.
constexpr int kAxisMax = 1000;
constexpr int kDeadZone = 500;

// The division truncates toward zero, so both raw ends, 32767 and -32768, land on 1000 and -1000.
// The dead zone is cut out without rescaling the rest: raw 16416 scales to 500 and reads 0, raw
// 16417 reads 501.
int scaleAxis(Sint16 raw) {
    int v = static_cast<int>(raw) * kAxisMax / 32767;
    if (v > kAxisMax) v = kAxisMax;
    if (v < -kAxisMax) v = -kAxisMax;
    return (v >= -kDeadZone && v <= kDeadZone) ? 0 : v;
}

class SdlInput final : public Input {
public:
    SdlInput() {
        // A failure here is not fatal: refresh then does nothing, the slots stay empty and the
        // keyboard part goes on.
        joysticksUp_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
        if (!joysticksUp_) debugf("input: joysticks are not available (%s)\n", SDL_GetError());
        SDL_AddEventWatch(watchKeys, this);
        refresh();
    }

    ~SdlInput() override {
        // The watch holds a raw pointer to this object, so it goes first; an event arriving later
        // would write into freed memory. Pads are closed while their subsystem is still up.
        SDL_DelEventWatch(watchKeys, this);
        for (SDL_Joystick*& j : slot_) {
            if (j) SDL_JoystickClose(j);
            j = nullptr;
        }
        if (joysticksUp_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    bool haveKeyboard() const override { return true; }

    void keyboardState(uint8_t keys[256]) override {
        std::memset(keys, 0, 256);
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        if (state) {
            for (int sc = 0; sc < count; ++sc) {
                if (!state[sc]) continue;
                if (uint8_t code = keyCodeFromScancode(sc)) keys[code] = 0x80;
            }
        }
        // A key pressed and released again since the last read counts once.
        for (int k = 0; k < 256; ++k) keys[k] |= pressed_[k];
        // Reading consumes the latch: a tap shows in one call only, while a held key keeps showing
        // through SDL's array. A second reader would take taps away from the first.
        std::memset(pressed_, 0, sizeof pressed_);
    }

    int joystickCount() const override {
        refresh();
        int n = 0;
        for (int i = 0; i < MAX_JOYSTICKS; ++i) {
            // The result is the highest occupied slot plus one, not the number of pads: with slot
            // 0 empty and slot 1 in use it is 2, so a loop over the count still reaches index 1.
            if (slot_[i]) n = i + 1;
        }
        return n;
    }

    int joystickButtonCount(int index) const override {
        if (index < 0 || index >= MAX_JOYSTICKS) return 0;
        refresh();
        if (!slot_[index]) return 0;
        int n = SDL_JoystickNumButtons(slot_[index]);
        if (n < 0) return 0;
        return n > MAX_JOY_BUTTONS ? MAX_JOY_BUTTONS : n;
    }

    bool joystickState(int index, JoyState& out) override {
        if (index < 0 || index >= MAX_JOYSTICKS) return false;
        refresh();
        SDL_Joystick* j = slot_[index];
        if (!j) return false;
        JoyState js;
        int axes = SDL_JoystickNumAxes(j);
        js.x = axes > 0 ? scaleAxis(SDL_JoystickGetAxis(j, 0)) : 0;
        js.y = axes > 1 ? scaleAxis(SDL_JoystickGetAxis(j, 1)) : 0;
        // This tests the values after the dead zone, so a stick drifting at 300 does not block the
        // hat. A diagonal sets two bits and moves both axes: up and left give x -1000, y -1000.
        if (js.x == 0 && js.y == 0 && SDL_JoystickNumHats(j) > 0) {
            Uint8 hat = SDL_JoystickGetHat(j, 0);
            if (hat & SDL_HAT_LEFT) js.x = -kAxisMax;
            if (hat & SDL_HAT_RIGHT) js.x = kAxisMax;
            if (hat & SDL_HAT_UP) js.y = -kAxisMax;
            if (hat & SDL_HAT_DOWN) js.y = kAxisMax;
        }
        int buttons = SDL_JoystickNumButtons(j);
        if (buttons > MAX_JOY_BUTTONS) buttons = MAX_JOY_BUTTONS;
        for (int b = 0; b < buttons; ++b) js.buttons[b] = SDL_JoystickGetButton(j, b) ? 0x80 : 0;
        // out is written only on success; the early returns leave the caller's struct as it was.
        out = js;
        return true;
    }

private:
    // Sees every key press as SDL takes it from the window system (on the thread
    // that pumps the events), before the key array can lose it to a release.
    static int SDLCALL watchKeys(void* self, SDL_Event* e) {
        auto* input = static_cast<SdlInput*>(self);
        // Auto-repeats are skipped, or a key held across a read would be latched again and look
        // like a new tap after its release.
        if (e->type == SDL_KEYDOWN && !e->key.repeat) {
            if (uint8_t code = keyCodeFromScancode(e->key.keysym.scancode)) input->pressed_[code] = 0x80;
        } else if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Presses latched but not yet read are dropped, so they do not act after the window
            // has lost the keyboard.
            std::memset(input->pressed_, 0, sizeof input->pressed_);
        }
        // SDL ignores the result of an event watch; the event is queued either way.
        return 1;
    }

    // Drops pads that went away and opens new ones into free slots.
    void refresh() const {
        if (!joysticksUp_) return;
        SDL_JoystickUpdate();
        bool anyFree = false;
        for (SDL_Joystick*& j : slot_) {
            if (j && !SDL_JoystickGetAttached(j)) {
                SDL_JoystickClose(j);
                j = nullptr;
            }
            anyFree = anyFree || !j;
        }
        if (!anyFree) return;
        int devices = SDL_NumJoysticks();
        for (int d = 0; d < devices; ++d) {
            // Device indices shift when pads are plugged or pulled, so an open pad is recognised
            // by its instance id.
            SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(d);
            bool held = false;
            int freeSlot = -1;
            for (int i = 0; i < MAX_JOYSTICKS; ++i) {
                if (slot_[i] && SDL_JoystickInstanceID(slot_[i]) == id) held = true;
                if (!slot_[i] && freeSlot < 0) freeSlot = i;
            }
            // This comes before the open because SDL_JoystickOpen on an open pad returns the same
            // handle again, which would put one pad in two slots.
            if (held) continue;
            if (freeSlot < 0) break;
            SDL_Joystick* j = SDL_JoystickOpen(d);
            if (!j) continue;
            slot_[freeSlot] = j;
            debugf("input: joystick %d: %s\n", freeSlot + 1, SDL_JoystickName(j) ? SDL_JoystickName(j) : "?");
        }
    }

    bool joysticksUp_ = false;
    // Null marks a free slot. The array is mutable because the const queries call refresh, which
    // opens and closes pads.
    mutable SDL_Joystick* slot_[MAX_JOYSTICKS] = {};
    uint8_t pressed_[256] = {};  // keys pressed since the last keyboardState, bit 7
};

// Virtual joysticks of the tests, by instance id, with the handle they were set through.
std::map<int, SDL_Joystick*>& virtualJoysticks() {
    static std::map<int, SDL_Joystick*> m;
    return m;
}

int deviceIndexOf(SDL_JoystickID id) {
    for (int d = 0; d < SDL_NumJoysticks(); ++d) {
        if (SDL_JoystickGetDeviceInstanceID(d) == id) return d;
    }
    return -1;
}

}  // namespace

std::unique_ptr<Input> makeInput() { return std::make_unique<SdlInput>(); }

namespace test {

// On success the subsystem reference and the open handle are kept until removeVirtualJoystick;
// each failure path gives back what was taken so far.
int addVirtualJoystick(int buttons) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return -1;
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, buttons, 1);
    if (index < 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return -1;
    }
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (!j) {
        SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return -1;
    }
    int id = SDL_JoystickInstanceID(j);
    virtualJoysticks()[id] = j;
    return id;
}

// The values reach readers at the next SDL_JoystickUpdate, which refresh makes. An unknown handle
// is ignored.
void setVirtualJoystick(int handle, int x, int y, uint32_t buttons, int hat) {
    auto it = virtualJoysticks().find(handle);
    if (it == virtualJoysticks().end()) return;
    SDL_Joystick* j = it->second;
    SDL_JoystickSetVirtualAxis(j, 0, static_cast<Sint16>(x));
    SDL_JoystickSetVirtualAxis(j, 1, static_cast<Sint16>(y));
    // The mask has 32 bits, and shifting by more would be undefined. A mask of 5 presses buttons 0
    // and 2.
    for (int b = 0; b < SDL_JoystickNumButtons(j) && b < 32; ++b) {
        SDL_JoystickSetVirtualButton(j, b, (buttons >> b) & 1 ? SDL_PRESSED : SDL_RELEASED);
    }
    SDL_JoystickSetVirtualHat(j, 0, static_cast<Uint8>(hat));
}

void removeVirtualJoystick(int handle) {
    auto it = virtualJoysticks().find(handle);
    if (it == virtualJoysticks().end()) return;
    // Detaching takes a device index, not the instance id used as handle, so the index is looked
    // up while the pad is still open.
    int index = deviceIndexOf(handle);
    SDL_JoystickClose(it->second);
    virtualJoysticks().erase(it);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool pushKey(int scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    const bool taken = SDL_PushEvent(&e) == 1;
    // SDL_PushEvent has already run the watches, so the queued copy is not needed. The flush
    // removes all queued events of this type, not just this one.
    SDL_FlushEvent(e.type);
    return taken;
}

}  // namespace test

}  // namespace plat::sdl
