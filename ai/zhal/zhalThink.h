// What the CPU opponent knows of Zhal, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h), and below it
// the enemy objects he does not dodge. His rules stay with their routines:
// zhalRule (thinkPerform.cpp) for each move, zhalPlan and his opening on
// Tamuron (thinkPlayersCombo.cpp), his sword line, chains, escape and warp
// (thinkSpecial.cpp), zhalExtraAction1 (thinkExtra.cpp), and under FT_ZHAL his
// dodge and his strong shot after an enemy Zhal's warp (thinkDefence.cpp) and
// what he does while time stands still (Thinksub.cpp, thinkCharge.cpp,
// thinkCounter.cpp, thinkMain.cpp, thinkMove.cpp).
#pragma once

#include "ai/thinkTraits.h"
#include "player/moveRows.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"

constexpr ThinkTraits kZhalThink = {
    .fighter = FT_ZHAL,
    .specialTimerag = {{ACT_SHOOT_W, {19, 256}}, {ACT_SHOOT_S0, {23, 256}}, {ZHAL_DIMENSION, {93, 0}},
                       {ZHAL_DESTINY, {20, 0}}, {ZHAL_ILLUSION, {0, 0}}, {ZHAL_CHAIN_SWORD, {26, 512}},
                       {ZHAL_CHAIN_PULL, {0, 512}}, {ZHAL_SHUDDER, {26, 0}}, {ZHAL_TIME_STOP_ALT, {0, 0}},
                       {ZHAL_TIME_STOP, {48, 0}}, {ZHAL_TWILIGHT, {50, 0}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 200}, {ZHAL_CHAIN_SWORD, 350}},
    .specialNextTable = {{ZHAL_DIMENSION, BUTTON_W}, {ZHAL_DESTINY, BUTTON_W}, {ZHAL_ILLUSION, BUTTON_S},
                         {ZHAL_CHAIN_SWORD, BUTTON_W}, {ZHAL_CHAIN_PULL, BUTTON_W}, {ZHAL_SHUDDER, BUTTON_S},
                         {ZHAL_TIME_STOP_ALT, BUTTON_S}, {ZHAL_TIME_STOP, BUTTON_S}, {ZHAL_TWILIGHT, BUTTON_W}},
    .kirelaGageData = {{ZHAL_DIMENSION, 300}, {ZHAL_DESTINY, 300}, {ZHAL_ILLUSION, 400}, {ZHAL_CHAIN_SWORD, 350},
                       {ZHAL_CHAIN_PULL, 150}, {ZHAL_SHUDDER, 600}, {ZHAL_TIME_STOP_ALT, 1000},
                       {ZHAL_TIME_STOP, 1000}, {ZHAL_TWILIGHT, 1000}},
    .useDemoSpecialTable = {ACT_SHOOT_W, ZHAL_DIMENSION, ZHAL_DESTINY, ZHAL_ILLUSION, ZHAL_CHAIN_SWORD, ZHAL_SHUDDER,
                            ZHAL_TIME_STOP, ZHAL_TWILIGHT},
    .exCommandData = kNoEntries,
    .guardNumberTable = {ZHAL_DIMENSION_SECOND},
    .priorityData = {
        {.action = ZHAL_SHUDDER, .method = METHOD_RULE, .nearDist = 0, .farDist = ANY_DISTANCE, .percent = 80},
        {.action = ZHAL_DIMENSION, .method = METHOD_RULE, .nearDist = 500, .farDist = ANY_DISTANCE, .percent = 40},
        {.action = ZHAL_CHAIN_SWORD, .method = METHOD_RULE, .nearDist = 500, .farDist = 3000, .percent = 30},
        {.action = ZHAL_TWILIGHT, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY_DISTANCE, .percent = 35},
        {.action = ZHAL_TIME_STOP, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY_DISTANCE, .percent = 35},
    },
    .rangeOfSpecial = {
        // range 0
        kNoEntries,
        // range 1
        kNoEntries,
        // range 2
        kNoEntries,
        // range 3
        kNoEntries,
    },
    .faSpecial = kNoEntries,
    .comboTypeTable = COMBO_TYPE_M,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_M2, ACT_SHOOT_S0, METHOD_PLAIN}, {COMBO_M2, ZHAL_CHAIN_SWORD, METHOD_RULE},
        {COMBO_M2, ZHAL_TIME_STOP, METHOD_RULE}, {COMBO_M3, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_M3, ZHAL_CHAIN_SWORD, METHOD_RULE},
        // the blow driving the enemy into the wall
        {COMBO_M2, ACT_SHOOT_S0, METHOD_PLAIN}, {COMBO_M2, ZHAL_CHAIN_SWORD, METHOD_RULE},
        {COMBO_M2, ZHAL_TIME_STOP, METHOD_RULE}, {COMBO_M3, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_M3, ZHAL_CHAIN_SWORD, METHOD_RULE},
    },
    .comboFailTable = COMBO_M3,
    .normalCspecial = {{ZHAL_CHAIN_SWORD, METHOD_RULE}, {ZHAL_TIME_STOP, METHOD_RULE},
                      {ZHAL_CHAIN_SWORD, METHOD_RULE}, {ZHAL_TIME_STOP, METHOD_RULE}, {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.gauge = 1000, .finisher = {COMBO_M2, ZHAL_TIME_STOP, METHOD_RULE}, .combo = COMBO_M3},
    .openingAgainstTamuron = {.gauge = 1000, .finisher = {COMBO_M2, ZHAL_TIME_STOP, METHOD_RULE}, .combo = COMBO_M3},
    .buttonHoldTime = 30,
    .shotSdata = 1,
    .quickDashCheckArea = 2000,
    .quickDashSpecial = kNoEntries,
    .antiLaserSpecial = {{ZHAL_DIMENSION_SECOND, METHOD_RULE}},
    .warpSpecials = kNoEntries,
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = kNoEntries,
    .counterAnswers = {{ZHAL_DIMENSION, {COUNTER_DEF_DIMENSION_WARP}}, {ZHAL_DESTINY, {COUNTER_IMPULSE_BARRIER}},
                       {ZHAL_ILLUSION, {COUNTER_DEF_DIMENSION_WARP}}, {ZHAL_TIME_STOP, {COUNTER_COIN_RUSH}},
                       {ZHAL_TWILIGHT, {COUNTER_W_SHOT}}},
};

// The enemy objects, by their slot rows, that Zhal meets with the barrier where
// he would dodge another with his destiny move (checkNearFa, thinkDefence.cpp).
inline constexpr MoveRowMarks zhalFaDataTable = {
    MV_SPARK_RAIN,           MV_GRAVITY_INFINITY,     MV_KONGOURIN,          MV_FUDA,
    MV_ALL_RANGE_MISSILE,    MV_ALL_RANGE_MISSILE2,   MV_HYDRO_BLADE,        MV_DISCODE,
    MV_SAINT_REQUIEM_PARENT, MV_SAINT_REQUIEM_CHILD,  MV_AQUA_GIMLET_MOTHER, MV_AQUA_GIMLET_CHILD,
    MV_LIQUID_TEETH_PARENT,  MV_LIQUID_TEETH_CHILD,   MV_DARKSIDE_SOUL,      MV_MIRRORS_COFFIN_MOTHER,
    MV_MIRRORS_COFFIN_CHILD, MV_CRACKER_PARENT,       MV_CRACKER_CHILD,
};
