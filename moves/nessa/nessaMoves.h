// Nessa's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "state/records.h"

// Kept by preludeKey (row 72).
struct PRELUDE_KEY_WORK {
    int8_t preludeNum;   // her live key traps
    int8_t preludeFlag;  // 1 while a key of hers is being placed (the release of any clears it)
};
extern PRELUDE_KEY_WORK preludeKeyWork[2];

// Kept by holyPurgeMother (row 136).
struct HOLY_PURGE_MOTHER_WORK {
    int8_t holyPurgeFlag;  // her holy purge is live
};
extern HOLY_PURGE_MOTHER_WORK holyPurgeMotherWork[2];
// The holy purge's cue word (hpurge.cpp): the light gathering while she winds
// up, flying once her release sends it, turning its ring of lights once it
// stops (written by the light itself). A child's cue word, written by its
// mother: armed, fading, ended.
enum : uint16_t { PURGE_CUE_GATHER = 0, PURGE_CUE_FLIGHT = 1, PURGE_CUE_ORBIT = 2 };
enum : uint16_t { PURGE_CHILD_ARMED = 1, PURGE_CHILD_FADE = 2, PURGE_CHILD_END = 3 };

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
// The fairy's cue word: her orders (sent out, fire, dash), and where it stands
// (orbiting her) for her actions and the CPU to read.
enum : uint16_t { BELL_NONE = 0, BELL_ORBIT = 1, BELL_OUT = 2, BELL_FIRE = 3, BELL_DASH = 4 };

struct EFF_WORK;

// The disc's ring of light (Discode.cpp): follows its disc, swells with it and
// fades once the disc lets go.
namespace discodeFx {
void ringEffFunc(EFF_WORK* e);
}  // namespace discodeFx

// The sound wave (Rhapsody.cpp): its cue word: gathering at her hand, flying
// once her motion releases it, or the stationary burst her fairy starts it
// in; its first private word, the finished flag her wave action and its
// ripples wait on; its second, set when her fairy started it.
enum : uint16_t { RHAPSODY_CUE_GATHER = 0, RHAPSODY_CUE_FLY = 1, RHAPSODY_CUE_BURST = 2 };
enum : int32_t { RHAPSODY_RUNNING = 0, RHAPSODY_FINISHED = 1 };
constexpr int32_t RHAPSODY_FROM_FAIRY = 1;

// The noise beam (Tynoise.cpp): its cue word: the field at her, the beam
// released by her counter, the field dissolved by her stance's end; its second
// private word is 1 while the beam lives (her counter reads it).
enum : uint16_t { NOISE_CUE_FIELD = 0, NOISE_CUE_BEAM = 1, NOISE_CUE_DISSOLVE = 2 };
enum : int32_t { NOISE_GONE = 0, NOISE_LIVE = 1 };

// The brutal harp (Harp.cpp): what the harp and her harp action exchange. The
// cue word: the shock wave (2), the end (3). Its first private word: sparkles
// twinkle at her hands until her action clears it as the harp opens. Its
// second: the pluck order of a stroke, written by her action (the first string
// up, the last down, the middle outward; none). Its third and fourth: the life
// and largest radius of the discs her key traps answer it with.
enum : uint16_t { HARP_CUE_WAVE = 2, HARP_CUE_END = 3 };
enum : int32_t { HARP_SPARKLES_OFF = 0, HARP_SPARKLES_ON = 1 };
enum : int32_t { HARP_PLUCK_NONE = 0, HARP_PLUCK_FIRST = 1, HARP_PLUCK_LAST = 2, HARP_PLUCK_MIDDLE = 3 };

// Her throw effect's state (its first private word, nessaThrowEffect.cpp): the
// orb builds, is charged by the throw's first cue, bursts at its second, and
// fades (after the burst, or at once when she is hit).
enum : int32_t { NESSA_THROW_BUILDING = 0, NESSA_THROW_CHARGED = 1, NESSA_THROW_BURST = 2, NESSA_THROW_FADING = 3 };

// The harp's twelve strings, the pluck wave that runs along them and the
// sparkles it sheds.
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

// The sound wave's sprites (Rhapsody.cpp). rippleEffFunc: a ripple of sound
// following the wave's slot (owner words 0 and 1, faEffSlotSet) until the wave's
// finished flag, its phase (word 2, float: 0 fading in, 1 fading out, more a
// hold) and growth (word 3, float). hitEffFunc: a link of the guard-wave chain
// sweeping from 300 out through the opponent (words 0 and 1 the direction, 2
// the links still to come, 3 the opponent's status at the hit).
namespace rhapsodyFx {
void rippleEffFunc(EFF_WORK* e);
void hitEffFunc(EFF_WORK* e);
}  // namespace rhapsodyFx

// The fairy's sprites (Tbell.cpp): the fairy itself following its slot (owner
// words 0 and 1; words 2 and 3 the last sparkle point), its afterimages and its
// sparkles twinkling about a centre (words 0 to 2, floats).
namespace tbellFx {
void optionEffFunc(EFF_WORK* e);
void afterEffFunc(EFF_WORK* e);
void kiraEffFunc(EFF_WORK* e);
}  // namespace tbellFx

// The key trap's sprites (Prelude.cpp): the sparkles that gather into a key
// being placed (words 0 and 1 the direction, 2 the scale step, floats) and the
// ring round Nessa at its release.
namespace preludeFx {
void kirakiraFunc(EFF_WORK* e);
void ringEffFunc(EFF_WORK* e);
}  // namespace preludeFx

// The code shot's glyph and its trail copies (Rabicode.cpp): owner words 0, 1
// and 2 (floats) are ended, trail and hit.
void rabidlyCodeEffFunc(EFF_WORK* e);
