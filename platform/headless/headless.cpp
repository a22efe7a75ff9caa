// The headless backend's window and input: nothing is shown, everything is
// recorded or scripted so that tests can drive and inspect it.
#include "platform/headless/headless.h"

#include <cstring>
#include <memory>

#include "platform/plat.h"

namespace plat::headless {

void advanceVirtualClock(uint32_t ms);

namespace {

struct State {
    std::vector<RecordedBox> boxes;
    std::deque<int> answers;
    std::deque<Event> events;
    bool minimized = false;
    bool focused = true;
    bool windowOpen = false;
    bool failOpen = false;
    std::vector<DisplayMode> modes{{640, 480, 16, 60}, {512, 384, 16, 60}, {640, 480, 32, 60}};
    std::vector<uint16_t> frame;
    // The last frame shown by reference (presentKept) and not copied yet: frame
    // is made from it when someone reads it or its owner is about to change it.
    const uint16_t* kept = nullptr;
    int frameW = 0, frameH = 0;
    int presents = 0;
    bool keyboard = true;
    uint8_t keys[256] = {};
    // Keys pressed since the keyboard was last read, held or not: a press
    // released before the read still counts once.
    uint8_t pressed[256] = {};
    int joyCount = 0;
    int joyButtons = 8;
    JoyState joys[MAX_JOYSTICKS];
};

// Never destroyed: the software device may say that its pixels change while
// the program ends, after the other statics are gone.
State& st() {
    static State& s = *new State;
    return s;
}

// The kept frame, copied into frame.
void takeKept() {
    State& s = st();
    if (s.kept == nullptr) return;
    s.frame.assign(s.kept, s.kept + static_cast<size_t>(s.frameW) * s.frameH);
    s.kept = nullptr;
}

class HeadlessVideo final : public Video {
public:
    bool openWindow(const char*, int, int, bool) override {
        State& s = st();
        if (s.failOpen) return false;
        s.windowOpen = true;
        // A new window shows nothing until its first frame, whatever an earlier
        // window of this process showed.
        s.frame.clear();
        s.kept = nullptr;
        s.frameW = s.frameH = 0;
        return true;
    }
    void closeWindow() override { st().windowOpen = false; }
    bool windowOpen() const override { return st().windowOpen; }
    std::vector<DisplayMode> displayModes() override { return st().modes; }
    void present(const uint16_t* px, int w, int h) override {
        State& s = st();
        s.kept = nullptr;
        s.frame.assign(px, px + static_cast<size_t>(w) * h);
        s.frameW = w;
        s.frameH = h;
        ++s.presents;
    }
    // Most presented frames are never read: the frame is copied only when it is
    // read or its owner is about to change it (framePixelsChanging).
    void presentKept(const uint16_t* px, int w, int h) override {
        State& s = st();
        s.kept = px;
        s.frameW = w;
        s.frameH = h;
        ++s.presents;
    }
    bool pollEvent(Event& ev) override {
        State& s = st();
        if (s.events.empty()) return false;
        ev = s.events.front();
        s.events.pop_front();
        if (ev.type == EventType::Minimized) s.minimized = true;
        if (ev.type == EventType::Restored) s.minimized = false;
        if (ev.type == EventType::FocusLost) setFocused(false);
        if (ev.type == EventType::FocusGained) s.focused = true;
        return true;
    }
    bool minimized() const override { return st().minimized; }
    bool focused() const override { return st().focused; }
    void showCursor(bool) override {}
    int messageBox(const char* text, const char* caption, unsigned flags) override {
        State& s = st();
        int answer = IDOK;
        if (!s.answers.empty()) {
            answer = s.answers.front();
            s.answers.pop_front();
        } else {
            // The box takes the first key among the scripted events that answers it.
            for (auto it = s.events.begin(); it != s.events.end(); ++it) {
                if (it->type != EventType::KeyDown) continue;
                if (const int byKey = messageBoxKeyAnswer(it->code, flags)) {
                    answer = byKey;
                    s.events.erase(it);
                    break;
                }
            }
        }
        s.boxes.push_back({text, caption, flags, answer});
        return answer;
    }
};

class HeadlessInput final : public Input {
public:
    bool haveKeyboard() const override { return st().keyboard; }
    void keyboardState(uint8_t keys[256]) override {
        State& s = st();
        for (int k = 0; k < 256; ++k) keys[k] = s.keys[k] | s.pressed[k];
        std::memset(s.pressed, 0, sizeof s.pressed);
    }
    int joystickCount() const override { return st().joyCount; }
    int joystickButtonCount(int index) const override {
        return index >= 0 && index < st().joyCount ? st().joyButtons : 0;
    }
    bool joystickState(int index, JoyState& out) override {
        if (index < 0 || index >= st().joyCount) return false;
        out = st().joys[index];
        return true;
    }
};

}  // namespace

std::unique_ptr<Video> makeVideo() { return std::make_unique<HeadlessVideo>(); }
std::unique_ptr<Input> makeInput() { return std::make_unique<HeadlessInput>(); }

const std::vector<RecordedBox>& messageBoxes() { return st().boxes; }
void queueBoxAnswer(int answer) { st().answers.push_back(answer); }
void advanceClock(uint32_t ms) { advanceVirtualClock(ms); }
void pushEvent(const Event& ev) { st().events.push_back(ev); }
void setMinimized(bool on) { st().minimized = on; }
void setFocused(bool on) {
    st().focused = on;
    if (!on) std::memset(st().pressed, 0, sizeof st().pressed);
}
void setDisplayModes(const std::vector<DisplayMode>& modes) { st().modes = modes; }
bool windowOpened() { return st().windowOpen; }
const std::vector<uint16_t>& presentedFrame(int* w, int* h) {
    takeKept();
    if (w) *w = st().frameW;
    if (h) *h = st().frameH;
    return st().frame;
}
int presentCount() { return st().presents; }
void setKeyboardPresent(bool on) { st().keyboard = on; }
void setKey(uint8_t code, bool down) {
    st().keys[code] = down ? 0x80 : 0;
    if (down) st().pressed[code] = 0x80;
}
void setJoystickCount(int count, int buttons) {
    st().joyCount = count < 0 ? 0 : (count > MAX_JOYSTICKS ? MAX_JOYSTICKS : count);
    st().joyButtons = buttons;
}
void setJoystick(int index, const JoyState& state) {
    if (index >= 0 && index < MAX_JOYSTICKS) st().joys[index] = state;
}
void failWindowOpen(bool on) { st().failOpen = on; }

void reset() { st() = State{}; }

}  // namespace plat::headless

namespace plat {

// Only the headless window keeps frames by reference.
void framePixelsChanging(const uint16_t* px) {
    if (px != nullptr && px == headless::st().kept) headless::takeKept();
}

}  // namespace plat
