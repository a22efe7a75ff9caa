// What the CPU opponent knows of Ikarumi, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h). His rules stay
// with their routines: ikarumiRule (thinkPerform.cpp) for each move,
// ikarumiPlan (thinkPlayersCombo.cpp), and under FT_IKARUMI his darkness in the
// charge (thinkCharge.cpp) and his grab against a guard (thinkCounter.cpp).
#pragma once

#include "ai/thinkTraits.h"
#include "state/actions/ikarumiActions.h"
#include "state/records.h"

// Holds the fixed data that shared opponent routines read for FT_IKARUMI: per-action figures
// first, then the lists of moves to choose from, then combo endings, openings and answers to
// particular situations. Nothing is computed here and the constant cannot change at run time, so
// the tables are joined only by the action names they share. One move therefore has its timing,
// button, gauge and distances in separate tables, and a change to a move means visiting each of
// them. The initializers name their fields, and C++ requires them to stay in the order in which
// ThinkTraits declares those fields.
constexpr ThinkTraits kIkarumiThink = {
    .fighter = FT_IKARUMI,
    .specialTimerag = {{ACT_SHOOT_W, {20, 256}}, {ACT_SHOOT_S0, {29, 512}}, {IKARUMI_MIRRORS_COFFIN, {52, 0}},
                       {IKARUMI_COFFIN_FINISH, {0, 0}}, {IKARUMI_SHADY_CLOUD, {70, 0}},
                       {IKARUMI_DAGGERS_SHADOW, {32, 1024}}, {IKARUMI_DAGGERS_LOOSE, {0, 1024}},
                       {IKARUMI_NEGATIVE_GRAB, {22, 2048}}, {IKARUMI_NEGATIVE_DRAIN, {0, 2048}},
                       {IKARUMI_BLACK_SUN, {43, 2048}}, {IKARUMI_BLACK_SUN_LAUNCH, {0, 2048}},
                       {IKARUMI_DARKNESS_ALT, {0, 2048}}, {IKARUMI_DARKNESS, {109, 0}},
                       {IKARUMI_DARK_WEDGE, {32, 2048}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 380}, {IKARUMI_SHADY_CLOUD, 300}, {IKARUMI_DAGGERS_SHADOW, 260},
                 {IKARUMI_BLACK_SUN, 1024}},
    .specialNextTable = {{IKARUMI_MIRRORS_COFFIN, BUTTON_S}, {IKARUMI_COFFIN_FINISH, BUTTON_S},
                         {IKARUMI_SHADY_CLOUD, BUTTON_W}, {IKARUMI_DAGGERS_SHADOW, BUTTON_W},
                         {IKARUMI_DAGGERS_LOOSE, BUTTON_W}, {IKARUMI_NEGATIVE_GRAB, BUTTON_W},
                         {IKARUMI_NEGATIVE_DRAIN, BUTTON_W}, {IKARUMI_BLACK_SUN, BUTTON_S},
                         {IKARUMI_BLACK_SUN_LAUNCH, BUTTON_S}, {IKARUMI_DARKNESS_ALT, BUTTON_W},
                         {IKARUMI_DARKNESS, BUTTON_S}},
    .kirelaGageData = {{IKARUMI_MIRRORS_COFFIN, 500}, {IKARUMI_COFFIN_FINISH, 500}, {IKARUMI_SHADY_CLOUD, 400},
                       {IKARUMI_DAGGERS_SHADOW, 400}, {IKARUMI_DAGGERS_LOOSE, 400}, {IKARUMI_NEGATIVE_GRAB, 450},
                       {IKARUMI_NEGATIVE_DRAIN, 450}, {IKARUMI_BLACK_SUN, 700}, {IKARUMI_BLACK_SUN_LAUNCH, 700},
                       {IKARUMI_DARKNESS_ALT, 1000}, {IKARUMI_DARKNESS, 1000}, {IKARUMI_DARK_WEDGE, 400}},
    .useDemoSpecialTable = {ACT_SHOOT_W, IKARUMI_MIRRORS_COFFIN, IKARUMI_SHADY_CLOUD, IKARUMI_NEGATIVE_GRAB,
                            IKARUMI_BLACK_SUN, IKARUMI_DARKNESS},
    .exCommandData = kNoEntries,
    .guardNumberTable = kNoEntries,
    .priorityData = {
        {.action = IKARUMI_NEGATIVE_GRAB, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 380, .percent = 30},
        {.action = IKARUMI_DAGGERS_SHADOW, .method = METHOD_RULE, .nearDist = 500, .farDist = ANY_DISTANCE,
         .percent = 30},
        {.action = IKARUMI_SHADY_CLOUD, .method = METHOD_RULE, .nearDist = 1500, .farDist = ANY_DISTANCE,
         .percent = 30, .dashFirst = 1},
        {.action = IKARUMI_BLACK_SUN, .method = METHOD_RULE, .nearDist = 500, .farDist = 3000, .percent = 30},
        {.action = IKARUMI_MIRRORS_COFFIN, .method = METHOD_PLAIN, .nearDist = 1500, .farDist = ANY_DISTANCE,
         .percent = 30},
        {.action = IKARUMI_DARK_WEDGE, .method = METHOD_PLAIN, .nearDist = 1500, .farDist = ANY_DISTANCE,
         .percent = 30},
        {.action = IKARUMI_DARKNESS, .method = METHOD_RULE, .nearDist = 2500, .farDist = ANY_DISTANCE, .percent = 30,
         .dashFirst = 1},
    },
    .rangeOfSpecial = {
        // range 0
        {{IKARUMI_NEGATIVE_GRAB, METHOD_PLAIN}},
        // range 1
        {{IKARUMI_SHADY_CLOUD, METHOD_RULE}, {IKARUMI_DAGGERS_SHADOW, METHOD_LEAD2}},
        // range 2
        {{IKARUMI_SHADY_CLOUD, METHOD_RULE}, {IKARUMI_DAGGERS_SHADOW, METHOD_LEAD2},
         {IKARUMI_MIRRORS_COFFIN, METHOD_PLAIN}, {IKARUMI_BLACK_SUN, METHOD_PLAIN}, {IKARUMI_DARK_WEDGE, METHOD_PLAIN}},
        // range 3
        {{IKARUMI_SHADY_CLOUD, METHOD_RULE}, {IKARUMI_DAGGERS_SHADOW, METHOD_LEAD2},
         {IKARUMI_MIRRORS_COFFIN, METHOD_PLAIN}, {IKARUMI_BLACK_SUN, METHOD_PLAIN}, {IKARUMI_DARK_WEDGE, METHOD_PLAIN}},
    },
    .faSpecial = {{IKARUMI_DAGGERS_SHADOW, METHOD_PLAIN}},
    .comboTypeTable = COMBO_TYPE_M,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_M2, IKARUMI_DAGGERS_SHADOW, METHOD_PLAIN}, {COMBO_M2, IKARUMI_DARK_WEDGE, METHOD_PLAIN},
        {COMBO_M2, IKARUMI_BLACK_SUN, METHOD_PLAIN}, {COMBO_M3, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_M3, ACT_SHOOT_S0, METHOD_PLAIN},
        // the blow driving the enemy into the wall
        {COMBO_M3, IKARUMI_DAGGERS_SHADOW, METHOD_PLAIN}, {COMBO_M2, IKARUMI_DARK_WEDGE, METHOD_PLAIN},
        {COMBO_M2, IKARUMI_BLACK_SUN, METHOD_PLAIN}, {COMBO_M2, IKARUMI_NEGATIVE_GRAB, METHOD_PLAIN},
        {COMBO_M3, ACT_SHOOT_S0, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_M3,
    .normalCspecial = {{IKARUMI_DAGGERS_SHADOW, METHOD_RULE}, {ACT_SHOOT_S0, METHOD_PLAIN},
                      {IKARUMI_DAGGERS_SHADOW, METHOD_RULE}, {IKARUMI_BLACK_SUN, METHOD_RULE},
                      {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.gauge = 700, .finisher = {COMBO_M2, IKARUMI_BLACK_SUN, METHOD_PLAIN}, .combo = COMBO_M3},
    .openingAgainstTamuron = {.combo = COMBO_M3},
    .buttonHoldTime = 120,
    .shotSdata = 0,
    .quickDashCheckArea = 1700,
    .quickDashSpecial = {
        {.farDist2 = 1000000, .action = IKARUMI_NEGATIVE_GRAB, .method = METHOD_PLAIN},
    },
    .antiLaserSpecial = {{IKARUMI_BLACK_SUN, METHOD_PLAIN}},
    .warpSpecials = {{IKARUMI_BLACK_SUN, METHOD_RULE}},
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = {{IKARUMI_MIRRORS_COFFIN, DEFENCE_MIRRORS_COFFIN}},
    .counterAnswers = {{IKARUMI_MIRRORS_COFFIN, {COUNTER_QUICK_DASH_ATTACK}},
                       {IKARUMI_DAGGERS_SHADOW, {COUNTER_SIDE_DASH}}, {IKARUMI_NEGATIVE_GRAB, {COUNTER_BARRIER_NEAR}},
                       {IKARUMI_DARKNESS, {COUNTER_COIN_RUSH}}, {IKARUMI_DARK_WEDGE, {COUNTER_DEF_SPECIAL}}},
};
