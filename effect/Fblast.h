// Explosions and tails, two tools the special moves share.
//
// An explosion is a free process that plays a timetable at a shot's slot: glow
// sprites and short flame fans set round the slot in a star and, for the large
// one, a rising cloud of fire particles; it reads one row a frame at most on its
// own clock (frozen while time stands still and on odd slow frames) and ends by
// itself once its flames are spent.
//
// A tail is a chain of caller-owned sprites that trails a moving point: element
// i shows where the head was i calls ago, shrinking and fading along the chain
// and turned along the direction of travel. Only every k-th element carries a
// sprite. The records live in the move's process; a record still listed when
// that process ends leaves the draw lists with it (effect/Draw.h).
#pragma once

#include <cstdint>

#include "effect/Effect.h"
#include "runtime/Tssvc.h"

struct FA_DATA;

// ---- explosions ------------------------------------------------------------------------

// One row of an explosion's timetable; a time of BOMB_END_TIME ends the table.
struct BOMB_DATA {
    int16_t time;      // the explosion's clock at which the row is carried out
    int16_t kind;      // BOMB_GLOW, BOMB_FAN or BOMB_CLOUD
    int16_t angle;     // 12-bit angle added to the slot's direction of travel
    int16_t size;      // percent: the glow's size is size / 100 (glows only)
    int16_t distance;  // units from the slot along the row's direction
};
enum : int16_t { BOMB_GLOW = 0, BOMB_FAN = 1, BOMB_CLOUD = 2 };
constexpr int16_t BOMB_END_TIME = 9999;

extern const BOMB_DATA bombData[15];   // the large explosion: six fans and a cloud
extern const BOMB_DATA bombData2[8];   // the small one: three fans
extern const uint8_t fireData2[4];     // the colour of the large explosion's cloud

// The two words the creator writes into the new process's work area.
struct BOMB_WORK {
    FA_DATA* slot;    // the shot that blew up
    int32_t percent;  // the explosion's scale in percent
};

constexpr int BOMB_STACK = 8192;
constexpr int BOMB_PRIORITY = 41;

// The process entries (free processes, type PROC_FREE): the large and the small
// explosion.
void bombAnimationTask(void* work);
void bombAnimationTask2(void* work);
// Starts an explosion (bombAnimationTask or bombAnimationTask2) at the slot
// with the scale in percent. Null, with nothing started, when the kernel has no
// room for another process; else the new process's work area.
BOMB_WORK* bombAnimationStart(TS_ENTRY entry, FA_DATA* slot, int percent);
// Lowers a sprite by 30 units (nothing calls it).
void bombAnimationSub(EFF_WORK* e);

// ---- tails -----------------------------------------------------------------------------

enum : uint8_t { TAIL_RUNNING = 0, TAIL_ENDING = 1, TAIL_GONE = 2 };

// One element of a tail (an array of them is owned by the move's process);
// element 0 is the head.
struct TAILS {
    EFF_WORK sprite;   // in use only on every k-th element
    float prev[3];     // where the element was after the last call
    float scale;       // scale of this element relative to the head's
    uint8_t state;     // TAIL_RUNNING, TAIL_ENDING or TAIL_GONE
};

// Sets up count elements at start: every k-th (k = every) gets a sprite of the
// row in the scene slot, of scale x ratio^i (times 6.4), turned by the 12-bit
// angle, shifted by the offsets and alpha 255 - i x alphaStep.
void tailsInit(int count, TAILS* tail, const float* start, float offsetX, float offsetY, uint16_t slot,
               const EFFECT_INFO* row, float scale, float ratio, int8_t alphaStep, int every, int angle);
// One step with the head's new position: each element takes the place its
// predecessor held; sizes follow scale, headings the direction of travel plus
// angleOffset (kept while the head stands still to within a unit).
void tailsMain(int count, TAILS* tail, const float* head, float scale, int every, int angleOffset);
// Lowers the alpha of every sprite by step; the number of elements gone (alpha
// 0, or without a sprite).
int tailsEndAlpha(TAILS* tail, int step, int count, int every);
// Switches the sprites to their end animations and counts those whose record
// has gone: the number of elements gone before this call.
int tailsEnd(int count, TAILS* tail, int every);
// Waits frame by frame until every element is gone (only from a process).
void tailsEndLoop(int count, TAILS* tail, int every);
