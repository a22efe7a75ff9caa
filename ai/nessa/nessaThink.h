// What the CPU opponent knows of Nessa, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h), and below it
// her chance by level. Her rules stay with their routines: nessaRule
// (thinkPerform.cpp) for each move, setEtarnalHarp (thinkSpecial.cpp), and
// under FT_NESSA her key trap (thinkChoice.cpp), the answer to her discs and
// her early barrier (thinkDefence.cpp), her noise stance for a barrier and her
// combo routes (thinkMove.cpp) and the reversal against her noise
// (thinkMain.cpp); she has no combo plan.
#pragma once

#include <cstdint>

#include "ai/thinkTraits.h"
#include "state/actions/nessaActions.h"
#include "state/records.h"

constexpr ThinkTraits kNessaThink = {
    .fighter = FT_NESSA,
    .specialTimerag = {{ACT_SHOOT_W, {17, 256}}, {ACT_SHOOT_S0, {30, 512}}, {NESSA_PRELUDE_KEY, {28, 0}},
                       {NESSA_BELL_CHARGE, {41, 0}}, {NESSA_BELL_RING, {41, 0}}, {NESSA_BRUTAL_HARP, {105, 0}},
                       {NESSA_TYRANT_NOISE, {68, 2048}}, {NESSA_NOISE_COUNTER, {0, 2048}},
                       {NESSA_RABIDLY_CODE, {29, 2048}}, {NESSA_SAINT_REQUIEM, {41, 2048}},
                       {NESSA_BELL_FOLLOW, {41, 0}}, {NESSA_HOLY_PURGE, {70, 2048}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 500}, {NESSA_BELL_CHARGE, 450}, {NESSA_BELL_RING, 450},
                 {NESSA_RABIDLY_CODE, 2048}, {NESSA_BELL_FOLLOW, 450}, {NESSA_HOLY_PURGE, 512}},
    .specialNextTable = {{NESSA_PRELUDE_KEY, BUTTON_W}, {NESSA_BELL_CHARGE, BUTTON_W}, {NESSA_BELL_RING, BUTTON_W},
                         {NESSA_BRUTAL_HARP, BUTTON_W}, {NESSA_TYRANT_NOISE, BUTTON_S},
                         {NESSA_NOISE_COUNTER, BUTTON_S}, {NESSA_RABIDLY_CODE, BUTTON_S},
                         {NESSA_SAINT_REQUIEM, BUTTON_S}, {NESSA_BELL_FOLLOW, BUTTON_W}, {NESSA_HOLY_PURGE, BUTTON_W}},
    .kirelaGageData = {{NESSA_PRELUDE_KEY, 200}, {NESSA_BELL_CHARGE, 300}, {NESSA_BELL_RING, 200},
                       {NESSA_BRUTAL_HARP, 500}, {NESSA_TYRANT_NOISE, 450}, {NESSA_NOISE_COUNTER, 450},
                       {NESSA_RABIDLY_CODE, 400}, {NESSA_SAINT_REQUIEM, 800}, {NESSA_BELL_FOLLOW, 200},
                       {NESSA_HOLY_PURGE, 900}},
    .useDemoSpecialTable = {ACT_SHOOT_W, ACT_SHOOT_S0, NESSA_PRELUDE_KEY, NESSA_BELL_CHARGE, NESSA_BELL_RING,
                            NESSA_BRUTAL_HARP, NESSA_TYRANT_NOISE, NESSA_BELL_FOLLOW},
    .exCommandData = kNoEntries,
    .guardNumberTable = kNoEntries,
    .priorityData = {
        {.action = NESSA_PRELUDE_KEY, .method = METHOD_RULE, .nearDist = 500, .farDist = ANY_DISTANCE, .percent = 40,
         .dashFirst = 1},
        {.action = NESSA_BRUTAL_HARP, .method = METHOD_RULE, .nearDist = 1500, .farDist = ANY_DISTANCE,
         .percent = 60, .dashFirst = 1},
        {.action = NESSA_HOLY_PURGE, .method = METHOD_RULE, .nearDist = 500, .farDist = 2000, .percent = 30,
         .dashFirst = 1},
        {.action = NESSA_SAINT_REQUIEM, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 1600, .percent = 50},
        {.action = NESSA_BELL_FOLLOW, .method = METHOD_RULE, .nearDist = 0, .farDist = ANY_DISTANCE, .percent = 60},
        {.action = NESSA_BELL_RING, .method = METHOD_RULE, .nearDist = 500, .farDist = ANY_DISTANCE, .percent = 60},
        {.action = NESSA_RABIDLY_CODE, .method = METHOD_RULE, .nearDist = 500, .farDist = ANY_DISTANCE, .percent = 30},
    },
    .rangeOfSpecial = {
        // range 0
        {{NESSA_TYRANT_NOISE, METHOD_PLAIN}},
        // range 1
        {{NESSA_RABIDLY_CODE, METHOD_LEAD2}, {NESSA_PRELUDE_KEY, METHOD_RULE}, {NESSA_PRELUDE_KEY, METHOD_RULE}},
        // range 2
        {{NESSA_PRELUDE_KEY, METHOD_RULE}, {NESSA_PRELUDE_KEY, METHOD_RULE}, {NESSA_RABIDLY_CODE, METHOD_LEAD2},
         {NESSA_BRUTAL_HARP, METHOD_RULE}},
        // range 3
        {{NESSA_PRELUDE_KEY, METHOD_RULE}, {NESSA_PRELUDE_KEY, METHOD_RULE}, {NESSA_RABIDLY_CODE, METHOD_LEAD2},
         {NESSA_BRUTAL_HARP, METHOD_RULE}, {NESSA_SAINT_REQUIEM, METHOD_RULE}},
    },
    .faSpecial = {{NESSA_RABIDLY_CODE, METHOD_LEAD2}, {NESSA_BRUTAL_HARP, METHOD_RULE}},
    .comboTypeTable = COMBO_TYPE_L,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_L2, NESSA_RABIDLY_CODE, METHOD_PLAIN}, {COMBO_L3, NESSA_RABIDLY_CODE, METHOD_PLAIN},
        {COMBO_L2, NESSA_HOLY_PURGE, METHOD_RULE}, {COMBO_L4, NESSA_RABIDLY_CODE, METHOD_PLAIN},
        {COMBO_L2, NESSA_RABIDLY_CODE, METHOD_PLAIN},
        // the blow driving the enemy into the wall
        {COMBO_L2, NESSA_RABIDLY_CODE, METHOD_PLAIN}, {COMBO_L3, NESSA_RABIDLY_CODE, METHOD_PLAIN},
        {COMBO_L2, NESSA_HOLY_PURGE, METHOD_RULE}, {COMBO_L4, NESSA_RABIDLY_CODE, METHOD_PLAIN},
        {COMBO_L2, NESSA_RABIDLY_CODE, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_L4,
    .normalCspecial = {{NESSA_RABIDLY_CODE, METHOD_PLAIN}, {NESSA_BRUTAL_HARP, METHOD_RULE},
                      {NESSA_RABIDLY_CODE, METHOD_PLAIN}, {NESSA_BRUTAL_HARP, METHOD_RULE},
                      {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.gauge = 800, .finisher = {COMBO_L2, NESSA_SAINT_REQUIEM, METHOD_PLAIN}, .combo = COMBO_L4},
    .openingAgainstTamuron = {.combo = COMBO_L4},
    .buttonHoldTime = 30,
    .shotSdata = 1,
    .quickDashCheckArea = 1800,
    .quickDashSpecial = kNoEntries,
    .antiLaserSpecial = kNoEntries,
    .warpSpecials = {{NESSA_SAINT_REQUIEM, METHOD_PLAIN}},
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = kNoEntries,
    .counterAnswers = {{NESSA_TYRANT_NOISE, {COUNTER_CLOSE_OR_W_SHOT}}},
};

// Her chance in percent by gameLevel (checkExecuteAction) that she answers with
// her noise stance where she would raise the barrier (setBarrierGuardTP and
// setBarrierGuardWP, thinkMove.cpp).
inline constexpr uint8_t nessaTyrantTable[32] = {0,  0,  0,  0,  0,  10, 15, 20, 25, 30, 35, 35, 35, 35, 35, 35,
                                                 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 45, 45, 45, 50, 50, 50};
