// Ravo's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "state/records.h"

struct EFF_WORK;

// A spark volley throws six sparks at most: the spark rain's directions are
// given for six.
constexpr int SPARK_RAIN_MAX = 6;

// Kept by novaFlare (row 106).
struct NOVA_FLARE_WORK {
    uint8_t novaFlareFlag;  // he holds the nova-flare stance
};
extern NOVA_FLARE_WORK novaFlareWork[2];

// Kept by triangleHeat (row 102).
struct TRIANGLE_HEAT_WORK {
    FA_REF triangleFA;  // his live grab-shot slot
};
extern TRIANGLE_HEAT_WORK triangleHeatWork[2];

// ---- what a launcher and its move exchange --------------------------------------

// The burning trail's cue word, written by his trail action: the orbs spring
// into the triangle (1), the flight starts (2). Its stage (the first private
// word) and, in the second, the report that the head clings to a victim: his
// script ends the flight on either that report or the fade.
enum : uint16_t { TRAIL_CUE_GATHER = 0, TRAIL_CUE_TRIANGLE = 1, TRAIL_CUE_FLIGHT = 2 };
enum : int32_t {
    TRAIL_GATHER = 0,
    TRAIL_TRIANGLE = 1,
    TRAIL_FLIGHT = 2,
    TRAIL_CLING = 3,
    TRAIL_EXPLODED = 4,
    TRAIL_FADE = 5,
    TRAIL_CUT = 6,
    TRAIL_BROKEN = 7,
    TRAIL_CLEAN = 8,
    TRAIL_WAIT = 9,
};
constexpr int32_t TRAIL_CLUNG = 1;

// The triangle heat's cue word: written by his actions (the flight, the pull,
// the ignition) and by the triangle itself as it answers (caught and waiting,
// ended, missed).
enum : uint16_t {
    TRIANGLE_CUE_HELD = 0,
    TRIANGLE_CUE_FLIGHT = 1,
    TRIANGLE_CUE_CAUGHT = 2,
    TRIANGLE_CUE_PULL = 3,
    TRIANGLE_CUE_IGNITE = 4,
    TRIANGLE_CUE_END = 5,
    TRIANGLE_CUE_MISS = 6,
};

// The god phoenix's cue word, written by his phoenix action: the bird forms
// (1), it flies (2). Its state (the first private word), which the action
// waits on before each cue.
enum : uint16_t { PHOENIX_CUE_HELD = 0, PHOENIX_CUE_FORM = 1, PHOENIX_CUE_RELEASE = 2 };
enum : int32_t {
    PHOENIX_HELD = 0,       // waiting for the form cue
    PHOENIX_FORMING = 1,    // the bird forms, the fires fan out and gather
    PHOENIX_FLIGHT = 2,     // released
    PHOENIX_CLOSING = 3,    // a caught victim is held, the bird closes in
    PHOENIX_EXPLOSION = 4,  // the bursts, then the blast
    PHOENIX_LEAVING = 5,    // at the wall, or the flight's time is over
    PHOENIX_BROKEN = 6,     // Ravo struck before the release, or the bird met something
    PHOENIX_AFTER = 7,      // after the blast
    PHOENIX_RELEASE = 8,
};

// The nova stance's cue word: its flame lit by his stance action.
enum : uint16_t { NOVA_CUE_WAIT = 0, NOVA_CUE_LIT = 1 };

// The nova fireball's cue word: held in his hand, flying once his shot action
// releases it, struck, ended.
enum : uint16_t { NOVA_SHOT_HELD = 0, NOVA_SHOT_FLIGHT = 1, NOVA_SHOT_STRUCK = 2, NOVA_SHOT_END = 3 };

// The burst end's cue word, written by his three burst actions: the hand
// closes and swings (1), the swing follows through as a miss (2), the caught
// victim is gripped (3) and dragged (4), the explosion (5).
enum : uint16_t {
    BURST_CUE_SWING = 1,
    BURST_CUE_MISS = 2,
    BURST_CUE_GRIP = 3,
    BURST_CUE_DRAG = 4,
    BURST_CUE_EXPLODE = 5,
};
// The hand's state (the first private word), which his actions wait on, and
// in the fourth the report that the swing has caught the opponent.
enum : int32_t {
    BURST_APPEAR = 0,   // the hand rises (until its swing cue)
    BURST_SWING = 1,    // the swing, registered until it strikes
    BURST_FLY = 2,      // caught: the hand flies onto the victim (until the grip cue)
    BURST_GRIP = 3,     // grip and quake (until the drag cue)
    BURST_DRAG = 4,     // the victim follows Ravo's arm (until the explosion cue)
    BURST_EXPLODE = 5,  // 17 moving frames after the blast
    BURST_MISS = 6,     // the swing follows through, then fades
    BURST_FADE = 7,     // the hand and its tails fade
    BURST_RELEASE = 8,
};
constexpr int32_t BURST_CAUGHT = 1;

// ---- effect callbacks of the moves ---------------------------------------------
void armFireFunc(EFF_WORK* e);  // the nova stance's arm fires: rise, fade, hidden with him
void shotEffFunc(EFF_WORK* e);  // the nova fireball's trail flames: drift, fade, dissolve newest first

// ---- processes of the moves -------------------------------------------------
void shootSparkRain(void* work);  // the spark volley's hand glow (type 24, major 80)
