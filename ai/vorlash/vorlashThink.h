// What the CPU opponent knows of Vorlash, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h). His rules stay
// with their routines: vorlashRule (thinkPerform.cpp) for each move,
// vorlashExtraAction1 and 2 (thinkExtra.cpp), and under FT_VORLASH his grab
// against a guard (thinkCounter.cpp) and his combo routes (thinkMove.cpp); he
// has no combo plan.
#pragma once

#include "ai/thinkTraits.h"
#include "state/actions/vorlashActions.h"
#include "state/records.h"

// Supplies one fighter's constant data to the CPU's tables, which thinkTables.h builds at compile
// time through a pointer to this record; `fighter` must equal the record's index there or the
// build stops. The list constructors also run at compile time, so an eighth `priorityData` entry
// or an eleventh in `comboSpecialTable2` fails to compile. Distances differ in unit:
// `priorityData` holds plain units that are squared for the test (380 means below 144400), while
// `farDist2` is already squared (1000000 is 1000 units). Its omitted `nearDist2` stays -1, so
// distance 0 still qualifies. Both openings omit `gauge`, leaving NO_GAUGE_FINISHER, so they use
// COMBO_S4.
constexpr ThinkTraits kVorlashThink = {
    .fighter = FT_VORLASH,
    .specialTimerag = {{ACT_SHOOT_W, {17, 256}}, {ACT_SHOOT_S0, {27, 256}}, {VORLASH_SEND_ROCK, {34, 2048}},
                       {VORLASH_SEND_ROCKS, {37, 2048}}, {VORLASH_ASTEROID_FIELD, {68, 0}},
                       {VORLASH_METEO_HAMMER, {37, 0}}, {VORLASH_BUTCHER_GRAB, {10, 512}},
                       {VORLASH_BUTCHER_CLIMB, {0, 512}}, {VORLASH_BUTCHER_DROP, {0, 512}},
                       {VORLASH_WALL_GRAB, {36, 512}}, {VORLASH_WALL_CARRY, {0, 512}},
                       {VORLASH_WALL_DRAG_UP, {0, 512}}, {VORLASH_WALL_THROW_UP, {0, 512}},
                       {VORLASH_WALL_DRAG_DOWN, {0, 512}}, {VORLASH_WALL_THROW_DOWN, {0, 512}},
                       {VORLASH_GRAVITY_FIELD, {47, 0}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 350}},
    .specialNextTable = {{VORLASH_SEND_ROCK, BUTTON_S}, {VORLASH_SEND_ROCKS, BUTTON_WS},
                         {VORLASH_ASTEROID_FIELD, BUTTON_S}, {VORLASH_METEO_HAMMER, BUTTON_W},
                         {VORLASH_BUTCHER_GRAB, BUTTON_W}, {VORLASH_BUTCHER_CLIMB, BUTTON_W},
                         {VORLASH_BUTCHER_DROP, BUTTON_W}, {VORLASH_WALL_GRAB, BUTTON_W},
                         {VORLASH_WALL_CARRY, BUTTON_W}, {VORLASH_WALL_DRAG_UP, BUTTON_W},
                         {VORLASH_WALL_THROW_UP, BUTTON_W}, {VORLASH_WALL_DRAG_DOWN, BUTTON_W},
                         {VORLASH_WALL_THROW_DOWN, BUTTON_W}, {VORLASH_GRAVITY_FIELD, BUTTON_S}},
    .kirelaGageData = {{VORLASH_SEND_ROCK, 0}, {VORLASH_SEND_ROCKS, 0}, {VORLASH_ASTEROID_FIELD, 700},
                       {VORLASH_METEO_HAMMER, 300}, {VORLASH_BUTCHER_GRAB, 700}, {VORLASH_BUTCHER_CLIMB, 700},
                       {VORLASH_BUTCHER_DROP, 700}, {VORLASH_WALL_GRAB, 600}, {VORLASH_WALL_CARRY, 600},
                       {VORLASH_WALL_DRAG_UP, 600}, {VORLASH_WALL_THROW_UP, 600}, {VORLASH_WALL_DRAG_DOWN, 600},
                       {VORLASH_WALL_THROW_DOWN, 600}, {VORLASH_GRAVITY_FIELD, 900}},
    .useDemoSpecialTable = {ACT_SHOOT_W, ACT_SHOOT_S0, VORLASH_SEND_ROCK, VORLASH_SEND_ROCKS, VORLASH_ASTEROID_FIELD,
                            VORLASH_METEO_HAMMER, VORLASH_BUTCHER_GRAB, VORLASH_WALL_GRAB, VORLASH_GRAVITY_FIELD},
    .exCommandData = kNoEntries,
    .guardNumberTable = {VORLASH_SEND_ROCKS, VORLASH_METEO_HAMMER, VORLASH_BUTCHER_GRAB},
    .priorityData = {
        {.action = VORLASH_SEND_ROCK, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY_DISTANCE, .percent = 60},
        {.action = VORLASH_SEND_ROCKS, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY_DISTANCE, .percent = 60},
        {.action = VORLASH_BUTCHER_GRAB, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 380, .percent = 30},
        {.action = VORLASH_ASTEROID_FIELD, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY_DISTANCE,
         .percent = 30, .dashFirst = 1},
        {.action = VORLASH_WALL_GRAB, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 1000, .percent = 30},
        {.action = VORLASH_METEO_HAMMER, .method = METHOD_PLAIN, .nearDist = 1000, .farDist = 3000, .percent = 30},
        {.action = VORLASH_GRAVITY_FIELD, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY_DISTANCE,
         .percent = 30},
    },
    .rangeOfSpecial = {
        // range 0
        {{VORLASH_BUTCHER_GRAB, METHOD_PLAIN}},
        // range 1
        kNoEntries,
        // range 2
        {{VORLASH_ASTEROID_FIELD, METHOD_RULE}, {VORLASH_GRAVITY_FIELD, METHOD_RULE},
         {VORLASH_METEO_HAMMER, METHOD_PLAIN}, {VORLASH_SEND_ROCK, METHOD_RULE}},
        // range 3
        {{VORLASH_METEO_HAMMER, METHOD_PLAIN}, {VORLASH_ASTEROID_FIELD, METHOD_RULE},
         {VORLASH_SEND_ROCK, METHOD_RULE}, {VORLASH_SEND_ROCKS, METHOD_RULE}, {VORLASH_GRAVITY_FIELD, METHOD_RULE}},
    },
    .faSpecial = {{VORLASH_METEO_HAMMER, METHOD_PLAIN}, {VORLASH_ASTEROID_FIELD, METHOD_RULE},
                 {VORLASH_BUTCHER_GRAB, METHOD_PLAIN}},
    .comboTypeTable = COMBO_TYPE_S,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_S2, VORLASH_WALL_GRAB, METHOD_PLAIN}, {COMBO_S3, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_S2, ACT_SHOOT_S0, METHOD_PLAIN}, {COMBO_S3, VORLASH_GRAVITY_FIELD, METHOD_RULE},
        {COMBO_S4, ACT_SHOOT_S0, METHOD_PLAIN},
        // the blow driving the enemy into the wall
        {COMBO_S2, VORLASH_BUTCHER_GRAB, METHOD_PLAIN}, {COMBO_S3, VORLASH_WALL_GRAB, METHOD_PLAIN},
        {COMBO_S2, ACT_SHOOT_S0, METHOD_PLAIN}, {COMBO_S2, VORLASH_BUTCHER_GRAB, METHOD_PLAIN},
        {COMBO_S3, VORLASH_WALL_GRAB, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_S4,
    .normalCspecial = {{VORLASH_BUTCHER_GRAB, METHOD_PLAIN}, {VORLASH_WALL_GRAB, METHOD_PLAIN},
                      {VORLASH_METEO_HAMMER, METHOD_PLAIN}, {VORLASH_GRAVITY_FIELD, METHOD_RULE},
                      {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.combo = COMBO_S4},
    .openingAgainstTamuron = {.combo = COMBO_S4},
    .buttonHoldTime = 30,
    .shotSdata = 1,
    .quickDashCheckArea = 2000,
    .quickDashSpecial = {
        {.farDist2 = 1000000, .action = VORLASH_BUTCHER_GRAB, .method = METHOD_PLAIN},
    },
    .antiLaserSpecial = {{VORLASH_METEO_HAMMER, METHOD_PLAIN}},
    .warpSpecials = {{VORLASH_METEO_HAMMER, METHOD_PLAIN}},
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = {{VORLASH_METEO_HAMMER, DEFENCE_METEOR_HAMMER}, {VORLASH_BUTCHER_GRAB, DEFENCE_METEOR_BUTCHER},
                       {VORLASH_WALL_GRAB, DEFENCE_METEOR_BUTCHER}},
    .counterAnswers = {{VORLASH_SEND_ROCK, {COUNTER_DEF_SPECIAL_MARKED}}, {VORLASH_SEND_ROCKS, {COUNTER_DEF_SPECIAL}},
                       {VORLASH_METEO_HAMMER, {COUNTER_DEF_METEOR_HAMMER}},
                       {VORLASH_BUTCHER_GRAB, {COUNTER_BARRIER_NEAR}}},
};
