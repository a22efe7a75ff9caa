// Ravo's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "player/state/records.h"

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

// ---- effect callbacks of the moves ---------------------------------------------
void armFireFunc(EFF_WORK* e);  // the nova stance's arm fires: rise, fade, hidden with him
void shotEffFunc(EFF_WORK* e);  // the nova fireball's trail flames: drift, fade, dissolve newest first

// ---- processes of the moves -------------------------------------------------
void shootSparkRain(void* work);  // the spark volley's hand glow (type 24, major 80)
