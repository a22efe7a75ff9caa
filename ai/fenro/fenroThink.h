// What the CPU opponent knows of Fenro, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h), and below it
// his chances by level. His rules stay with their routines: fenroRule
// (thinkPerform.cpp) for each move, fenroPlan (thinkPlayersCombo.cpp),
// setLiquidTeeth (thinkSpecial.cpp), and under FT_FENRO his splash stance
// against a close attack (thinkDefence.cpp, thinkCounter.cpp).
#pragma once

#include <cstdint>

#include "ai/thinkTraits.h"
#include "state/actions/fenroActions.h"
#include "state/records.h"

constexpr ThinkTraits kFenroThink = {
    .fighter = FT_FENRO,
    .specialTimerag = {{ACT_SHOOT_W, {16, 256}}, {ACT_SHOOT_S0, {22, 256}}, {FENRO_AQUA_GIMLET, {27, 512}},
                       {FENRO_GIMLET_ONE, {0, 512}}, {FENRO_GIMLET_TWO, {0, 512}}, {FENRO_GIMLET_THREE, {0, 512}},
                       {FENRO_AQUA_SPLASH, {34, 2048}}, {FENRO_SPLASH_COUNTER, {0, 2048}},
                       {FENRO_SPLASH_FINISH, {0, 2048}}, {FENRO_LIQUID_TEETH, {23, 0}}, {FENRO_TEETH_BITE, {0, 0}},
                       {FENRO_HYDRO_BLADE, {7, 2048}}, {FENRO_BUBBLE_MINE, {30, 1024}},
                       {FENRO_SERPENT_PRESS, {39, 1024}}, {FENRO_SERPENT_PRESS_DRIVE, {0, 1024}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 350}, {FENRO_AQUA_GIMLET, 400}, {FENRO_LIQUID_TEETH, 320},
                 {FENRO_BUBBLE_MINE, 450}},
    .specialNextTable = {{FENRO_AQUA_GIMLET, BUTTON_S}, {FENRO_GIMLET_ONE, BUTTON_S}, {FENRO_GIMLET_TWO, BUTTON_S},
                         {FENRO_GIMLET_THREE, BUTTON_S}, {FENRO_AQUA_SPLASH, BUTTON_W},
                         {FENRO_SPLASH_COUNTER, BUTTON_W}, {FENRO_SPLASH_FINISH, BUTTON_W},
                         {FENRO_LIQUID_TEETH, BUTTON_W}, {FENRO_TEETH_BITE, BUTTON_W}, {FENRO_HYDRO_BLADE, BUTTON_S},
                         {FENRO_BUBBLE_MINE, BUTTON_W}, {FENRO_SERPENT_PRESS, BUTTON_S},
                         {FENRO_SERPENT_PRESS_DRIVE, BUTTON_S}},
    .kirelaGageData = {{FENRO_AQUA_GIMLET, 500}, {FENRO_GIMLET_ONE, 500}, {FENRO_GIMLET_TWO, 500},
                       {FENRO_GIMLET_THREE, 500}, {FENRO_AQUA_SPLASH, 450}, {FENRO_SPLASH_COUNTER, 450},
                       {FENRO_SPLASH_FINISH, 450}, {FENRO_LIQUID_TEETH, 400}, {FENRO_TEETH_BITE, 400},
                       {FENRO_HYDRO_BLADE, 400}, {FENRO_BUBBLE_MINE, 500}, {FENRO_SERPENT_PRESS, 800},
                       {FENRO_SERPENT_PRESS_DRIVE, 800}},
    .useDemoSpecialTable = {ACT_SHOOT_W, FENRO_AQUA_SPLASH, FENRO_LIQUID_TEETH, FENRO_HYDRO_BLADE, FENRO_BUBBLE_MINE,
                            FENRO_SERPENT_PRESS},
    .exCommandData = kNoEntries,
    .guardNumberTable = {FENRO_BUBBLE_MINE},
    .priorityData = {
        {.action = FENRO_LIQUID_TEETH, .method = METHOD_RULE, .nearDist = 1000, .farDist = 4000, .percent = 30},
        {.action = FENRO_HYDRO_BLADE, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 1400, .percent = 30},
        {.action = FENRO_BUBBLE_MINE, .method = METHOD_RULE, .nearDist = 500, .farDist = 2000, .percent = 40,
         .dashFirst = 1},
        {.action = FENRO_AQUA_GIMLET, .method = METHOD_RULE, .nearDist = 500, .farDist = 3000, .percent = 30},
        {.action = FENRO_SERPENT_PRESS, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 1100, .percent = 30},
    },
    .rangeOfSpecial = {
        // range 0
        {{FENRO_HYDRO_BLADE, METHOD_PLAIN}, {FENRO_AQUA_SPLASH, METHOD_PLAIN}, {FENRO_BUBBLE_MINE, METHOD_RULE}},
        // range 1
        {{FENRO_BUBBLE_MINE, METHOD_RULE}, {FENRO_AQUA_GIMLET, METHOD_RULE}},
        // range 2
        {{FENRO_LIQUID_TEETH, METHOD_RULE}},
        // range 3
        {{FENRO_LIQUID_TEETH, METHOD_RULE}},
    },
    .faSpecial = {{FENRO_AQUA_GIMLET, METHOD_RULE}, {FENRO_LIQUID_TEETH, METHOD_RULE},
                 {FENRO_HYDRO_BLADE, METHOD_PLAIN}},
    .comboTypeTable = COMBO_TYPE_M,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_M2, FENRO_AQUA_GIMLET, METHOD_RULE}, {COMBO_M2, FENRO_BUBBLE_MINE, METHOD_RULE},
        {COMBO_M2, ACT_SHOOT_S0, METHOD_PLAIN}, {COMBO_M2, FENRO_AQUA_GIMLET, METHOD_RULE},
        {COMBO_M2, FENRO_BUBBLE_MINE, METHOD_RULE},
        // the blow driving the enemy into the wall
        {COMBO_M2, ACT_SHOOT_S0, METHOD_PLAIN}, {COMBO_M2, FENRO_BUBBLE_MINE, METHOD_RULE},
        {COMBO_M2, FENRO_HYDRO_BLADE, METHOD_PLAIN}, {COMBO_M3, FENRO_SERPENT_PRESS, METHOD_PLAIN},
        {COMBO_M2, FENRO_AQUA_GIMLET, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_M3,
    .normalCspecial = {{FENRO_HYDRO_BLADE, METHOD_PLAIN}, {ACT_SHOOT_S0, METHOD_PLAIN},
                      {FENRO_AQUA_GIMLET, METHOD_RULE}, {FENRO_LIQUID_TEETH, METHOD_RULE},
                      {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.gauge = 400, .finisher = {COMBO_M2, FENRO_HYDRO_BLADE, METHOD_PLAIN}, .combo = COMBO_M3},
    .openingAgainstTamuron = {.combo = COMBO_M3},
    .buttonHoldTime = 30,
    .shotSdata = 0,
    .quickDashCheckArea = 1900,
    .quickDashSpecial = {
        {.nearDist2 = 2250000, .farDist2 = 6250000, .action = FENRO_HYDRO_BLADE, .method = METHOD_PLAIN},
    },
    .antiLaserSpecial = kNoEntries,
    .warpSpecials = {{FENRO_HYDRO_BLADE, METHOD_PLAIN}},
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = {{FENRO_SERPENT_PRESS, DEFENCE_SARPENT_PRESS}},
    .counterAnswers = {{FENRO_AQUA_GIMLET, {COUNTER_DEF_SPECIAL_MARKED}},
                       {FENRO_AQUA_SPLASH, {COUNTER_PRIORITY_SPECIAL}},
                       {FENRO_HYDRO_BLADE, {COUNTER_BARRIER_WITHIN, 1100}}},
};

// His chances in percent by gameLevel (checkExecuteAction): that he closes his
// jaws with the CPU's jaw routine rather than the timed press (thinkPerform.cpp),
inline constexpr uint8_t liquidTable[32] = {
    0,  0,  0,  0,  0,  0,  0,  0,  10, 10, 20, 30, 40,  50,  60,  70,
    90, 90, 90, 90, 90, 90, 90, 90, 100, 100, 100, 100, 100, 100, 100, 100,
};
// and that he answers a close attack with his splash stance (the near guard
// and the counter watch, thinkDefence.cpp and thinkCounter.cpp).
inline constexpr uint8_t fenroSplashTable[32] = {0,  0,  0,  0,  0,  10, 15, 20, 25, 30, 35, 35, 35, 35, 35, 35,
                                                 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 45, 45, 45, 50, 50, 50};
