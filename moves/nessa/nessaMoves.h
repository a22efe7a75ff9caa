// Nessa's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Kept by preludeKey (row 72).
struct PRELUDE_KEY_WORK {
    int8_t preludeNum;  // her live key traps
};
extern PRELUDE_KEY_WORK preludeKeyWork[2];

// Kept by holyPurgeMother (row 136).
struct HOLY_PURGE_MOTHER_WORK {
    int8_t holyPurgeFlag;  // her holy purge is live
};
extern HOLY_PURGE_MOTHER_WORK holyPurgeMotherWork[2];

// Kept by discode (row 73), her resonant discs.
struct DISCODE_WORK {
    uint8_t resonanceFlag;  // bit n set while disc n sounds
};
extern DISCODE_WORK discodeWork[2];

// Kept by tinkerBell (row 134).
struct TINKER_BELL_WORK {
    FA_REF optionFA;  // her fairy slot
};
extern TINKER_BELL_WORK tinkerBellWork[2];

struct EFF_WORK;

// The disc's ring of light (Discode.cpp): follows its disc, swells with it and
// fades once the disc lets go.
namespace discodeFx {
void ringEffFunc(EFF_WORK* e);
}  // namespace discodeFx

// The harp (Harp.cpp): its twelve strings, the pluck wave that runs along them
// and the sparkles it sheds.
namespace harpFx {
constexpr int HARP_STRINGS = 12;
// Each string's state: 0 dark, 1..5 glowing (a frame each, dimmer each
// frame), 6 dark for one more frame.
struct HARP_WAVE {
    uint8_t cur[HARP_STRINGS];
    uint8_t next[HARP_STRINGS];
};
// A stroke of the pluck order (the harp's second private word): 1 plucks the
// first string, 2 the last, 3 a middle one (6); any other order none. True
// when a string was plucked.
bool harpPluck(HARP_WAVE& w, int32_t order);
// One moving frame of the wave: a lit string passes the pluck to a dark
// neighbour (order 1 forces it upward, 2 downward, 3 outward from the middle)
// and glows a step dimmer; then the new states become the present ones.
void harpWaveStep(HARP_WAVE& w, int32_t order);
// The brightness of a state (0 for a dark one).
int harpBrightness(uint8_t state);
// A sparkle's callback: on its first call and its odd ages it jumps to a
// random point within its scatter radius of its centre with a random alpha;
// it goes once older than 10.
void disappearEffFunc(EFF_WORK* e);
}  // namespace harpFx

// The paired notes (Symphony.cpp): a note's sprite, which leaves a tail copy
// every second frame and fades by the step in its first owner word, and the
// tail copies, shrinking and fading 32 a frame.
namespace symphonyFx {
void putTail(EFF_WORK* e);
void tailFunc(EFF_WORK* e);
}  // namespace symphonyFx

// The noise beam (Tynoise.cpp): the sparkles its field sheds, jittering about
// their centre, and the end sparkles that flicker about what the dissolving
// field followed (a namespace: her fairy has a kiraEffFunc too).
namespace noiseFx {
void kiraEffFunc(EFF_WORK* e);
void delEffFunc(EFF_WORK* e);
}  // namespace noiseFx
