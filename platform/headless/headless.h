// Controls of the headless backend for tests and display-less runs: the virtual
// clock, recorded message boxes, scripted answers and injectable failures.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/video.h"

namespace plat::headless {

struct RecordedBox {
    std::string text, caption;
    unsigned flags;
    int answer;
};

// Every message box shown since the last reset, in order.
const std::vector<RecordedBox>& messageBoxes();
// Answers for the next boxes. Without one a box is answered by the first
// Return or Esc KeyDown among the events pushed (which it takes out of the
// queue), and with IDOK when there is none.
void queueBoxAnswer(int answer);

// Virtual clock.
void advanceClock(uint32_t ms);

// Window system: events to deliver, the window's state, offered display modes.
void pushEvent(const Event& ev);
void setMinimized(bool on);
void setFocused(bool on);
void setDisplayModes(const std::vector<DisplayMode>& modes);
bool windowOpened();
// The last frame the open window was shown through Video::present (RGB565, row 0
// at the top); empty after the window opened until its first frame. It stays the
// frame presented whatever its owner does with its pixels after; the reference
// shows it until the next present (call again after one).
const std::vector<uint16_t>& presentedFrame(int* w = nullptr, int* h = nullptr);
int presentCount();

// Input.
void setKeyboardPresent(bool on);
// A key pressed and released before the keyboard is read still reads down once.
void setKey(uint8_t code, bool down);
void setJoystickCount(int count, int buttons = 8);
void setJoystick(int index, const JoyState& state);

// Injectable failures.
void failWindowOpen(bool on);

// Back to a fresh state (called by plat::init for the headless backend).
void reset();

}  // namespace plat::headless
