// The developer tilt menu: a list of 16 debug switches worked with player 1's
// pad, which turn the live game's overlays on and off, stop or slow time, end a
// round and set a fighter's vital and gauge. No path of the game opens it; the
// program opens it with its developer key when started with a developer screen.
#pragma once

#include <cstdint>

extern uint8_t pmFlag;  // "PROCESS METER"; cleared at start-up, nothing reads it
extern int32_t tsFlag;  // "TASK STATUS"; nothing reads it
extern uint8_t ssFlag;  // "SOUND DEBUG"; nothing reads it
extern uint8_t piFlag;  // "PIXEL INFO"; nothing reads it

constexpr int TILT_ITEMS = 16;
// The 16 labels in menu order, a null, then the menu's four fixed texts.
enum : int { TILT_TEXT_TITLE = TILT_ITEMS + 1, TILT_TEXT_CURSOR, TILT_TEXT_STOP, TILT_TEXT_SLOW, TILT_TEXTS };
extern const char* const tiltItem[TILT_TEXTS];

// The items by name.
enum : int {
    TILT_CANCEL = 0,
    TILT_NO_DEATH = 1,
    TILT_TASK_STATUS = 2,
    TILT_HIT_DISP = 3,
    TILT_STATUS_DISP = 4,
    TILT_TIME = 5,         // guard: time stop, weak: slow motion, strong: time over
    TILT_DRAW = 6,         // guard: positions, weak: depths, strong: records
    TILT_SOUND_DEBUG = 7,
    TILT_KEY_STATUS = 8,
    TILT_FA_STATUS = 9,
    TILT_P1_VITAL = 10,    // guard: zero, weak: full, strong: no hit
    TILT_P2_VITAL = 11,
    TILT_CONDITION_DISP = 12,
    TILT_PROCESS_METER = 13,
    TILT_PIXEL_INFO = 14,
    TILT_STAGE_CLEAR = 15,  // guard: player 1 wins, weak: player 2 wins
};

// One opening of the menu: it starts on "CANCEL" and closes after one choice.
struct TILT_MENU {
    int cursor;
    int count;      // items, counted from tiltItem on opening
    int longest;    // the longest label's length
    int16_t repeat; // repeatCtrl's counter
    uint8_t running;
};
extern TILT_MENU tiltMenuWork;

// Opens the menu. It runs as a step of the frame loop (tiltMenuStep in place of
// the game's processes) until one item is chosen: the game stands still while it
// is open, and every frame reaches the screen.
void tiltMenu();
// Whether the menu is open.
bool tiltMenuRunning();
// One pass of the open menu: draws it, reads player 1's repeated pad word and
// moves the cursor or carries the choice out (closing the menu).
void tiltMenuStep();
// Carries out item 0..15 with the buttons held in p1Ctrl; others do nothing.
void choiceTiltMenu(int item);
// The bodies of the free processes item 5 starts: each toggles its time mode and
// prints its caption every frame while the mode is on.
void timeStopBebug(void* work);
void timeSlowBebug(void* work);

// The tools' globals back to their program-start values.
void toolsReset();
