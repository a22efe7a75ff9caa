// What the CPU opponent knows of Lirel, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h). Her rules stay
// with their routines: lirelRule (thinkPerform.cpp) for each move, lirelPlan
// (thinkPlayersCombo.cpp), and under FT_LIREL her strong shot
// (thinkAttack.cpp), her dash while her effect timer runs (thinkMain.cpp) and
// her combo routes (thinkMove.cpp).
#pragma once

#include "ai/thinkTraits.h"
#include "state/actions/lirelActions.h"
#include "state/records.h"

// Gives the shared opponent routines their constant data for FT_LIREL, from the figures of single
// actions to the moves listed for each distance, combo and special situation. The action name is
// the only link between the tables: a choice list names a move and a method, and the move's
// timing, button and gauge stand under the same name elsewhere. A move can have those figures and
// still be in no choice list, as with LIREL_MISTRAL_TRAP and the two LIREL_RAMBU actions. Adding
// such a move to the opponent's choices therefore takes an entry in a list as well as its figures.
constexpr ThinkTraits kLirelThink = {
    .fighter = FT_LIREL,
    .specialTimerag = {{ACT_SHOOT_W, {16, 256}}, {ACT_SHOOT_S0, {27, 2048}}, {LIREL_AIR_CRESCENT, {27, 0}},
                       {LIREL_AIR_CRESCENT2, {27, 0}}, {LIREL_MISTRAL_TRAP, {30, 512}},
                       {LIREL_SYLPHEED_DANCE, {65, 0}}, {LIREL_VORTEX_STREAM, {47, 512}},
                       {LIREL_EARTH_GALE_ALT0, {0, 512}}, {LIREL_EARTH_GALE_ALT1, {0, 512}},
                       {LIREL_EARTH_GALE, {100, 0}}, {LIREL_TRI_CRESCENT, {33, 2048}},
                       {LIREL_TRI_CRESCENT2, {0, 2048}}, {LIREL_VORTEX_POSE, {0, 512}},
                       {LIREL_VORTEX_POSE_END, {0, 512}}, {LIREL_RAMBU0, {0, 2048}}, {LIREL_RAMBU1, {0, 2048}},
                       {LIREL_SYLPHEED_SLASH, {7, 2048}}, {LIREL_SUPER_DASH, {25, 0}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 280}, {LIREL_VORTEX_STREAM, 450}, {LIREL_SUPER_DASH, 400}},
    .specialNextTable = {{LIREL_AIR_CRESCENT, BUTTON_W}, {LIREL_AIR_CRESCENT2, BUTTON_W},
                         {LIREL_MISTRAL_TRAP, BUTTON_W}, {LIREL_SYLPHEED_DANCE, BUTTON_W},
                         {LIREL_VORTEX_STREAM, BUTTON_W}, {LIREL_EARTH_GALE_ALT0, BUTTON_W},
                         {LIREL_EARTH_GALE_ALT1, BUTTON_W}, {LIREL_EARTH_GALE, BUTTON_S},
                         {LIREL_TRI_CRESCENT, BUTTON_S}, {LIREL_TRI_CRESCENT2, BUTTON_S},
                         {LIREL_VORTEX_POSE, BUTTON_S}, {LIREL_VORTEX_POSE_END, BUTTON_S}, {LIREL_RAMBU0, BUTTON_S},
                         {LIREL_RAMBU1, BUTTON_S}},
    .kirelaGageData = {{LIREL_AIR_CRESCENT, 300}, {LIREL_AIR_CRESCENT2, 300}, {LIREL_MISTRAL_TRAP, 300},
                       {LIREL_SYLPHEED_DANCE, 450}, {LIREL_VORTEX_STREAM, 500}, {LIREL_EARTH_GALE_ALT0, 700},
                       {LIREL_EARTH_GALE_ALT1, 700}, {LIREL_EARTH_GALE, 700}, {LIREL_TRI_CRESCENT, 500},
                       {LIREL_TRI_CRESCENT2, 0}, {LIREL_VORTEX_POSE, 500}, {LIREL_VORTEX_POSE_END, 500},
                       {LIREL_RAMBU0, 1100}, {LIREL_RAMBU1, 1100}, {LIREL_SYLPHEED_SLASH, 400},
                       {LIREL_SUPER_DASH, 500}},
    .useDemoSpecialTable = {ACT_SHOOT_W, LIREL_SYLPHEED_DANCE, LIREL_SUPER_DASH},
    .exCommandData = {{LIREL_TRI_CRESCENT, 2}},
    .guardNumberTable = kNoEntries,
    .priorityData = {
        {.action = LIREL_TRI_CRESCENT2, .method = METHOD_RULE, .nearDist = 0, .farDist = ANY_DISTANCE, .percent = 100},
        {.action = LIREL_SYLPHEED_SLASH, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 1000, .percent = 30},
        {.action = LIREL_TRI_CRESCENT, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY_DISTANCE, .percent = 30},
        {.action = LIREL_SUPER_DASH, .method = METHOD_PLAIN, .nearDist = 2000, .farDist = ANY_DISTANCE, .percent = 30},
        {.action = LIREL_VORTEX_STREAM, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 2000, .percent = 30},
        {.action = LIREL_EARTH_GALE, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY_DISTANCE, .percent = 30},
        {.action = LIREL_SYLPHEED_DANCE, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY_DISTANCE,
         .percent = 30, .dashFirst = 1},
    },
    .rangeOfSpecial = {
        // range 0
        kNoEntries,
        // range 1
        {{LIREL_SUPER_DASH, METHOD_PLAIN}, {LIREL_VORTEX_STREAM, METHOD_LEAD}},
        // range 2
        {{LIREL_AIR_CRESCENT, METHOD_PLAIN}, {LIREL_AIR_CRESCENT2, METHOD_PLAIN}, {LIREL_TRI_CRESCENT, METHOD_RULE},
         {LIREL_SUPER_DASH, METHOD_PLAIN}, {LIREL_SYLPHEED_DANCE, METHOD_RULE}},
        // range 3
        {{LIREL_TRI_CRESCENT, METHOD_PLAIN}, {LIREL_SYLPHEED_DANCE, METHOD_RULE}, {LIREL_AIR_CRESCENT, METHOD_PLAIN},
         {LIREL_AIR_CRESCENT2, METHOD_PLAIN}, {LIREL_TRI_CRESCENT, METHOD_RULE}},
    },
    .faSpecial = {{LIREL_AIR_CRESCENT, METHOD_PLAIN}, {LIREL_AIR_CRESCENT2, METHOD_PLAIN},
                 {LIREL_VORTEX_STREAM, METHOD_PLAIN}},
    .comboTypeTable = COMBO_TYPE_L,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_L2, LIREL_VORTEX_STREAM, METHOD_PLAIN}, {COMBO_L4, LIREL_SUPER_DASH, METHOD_PLAIN},
        {COMBO_L2, LIREL_VORTEX_STREAM, METHOD_PLAIN}, {COMBO_L2, LIREL_SUPER_DASH, METHOD_PLAIN},
        {COMBO_L2, LIREL_VORTEX_STREAM, METHOD_PLAIN},
        // the blow driving the enemy into the wall
        {COMBO_L2, LIREL_SYLPHEED_SLASH, METHOD_PLAIN}, {COMBO_L2, LIREL_VORTEX_STREAM, METHOD_PLAIN},
        {COMBO_L3, LIREL_VORTEX_STREAM, METHOD_PLAIN}, {COMBO_L2, LIREL_SYLPHEED_SLASH, METHOD_PLAIN},
        {COMBO_L2, ACT_SHOOT_S0, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_L4,
    .normalCspecial = {{LIREL_VORTEX_STREAM, METHOD_PLAIN}, {LIREL_SYLPHEED_SLASH, METHOD_PLAIN},
                      {LIREL_VORTEX_STREAM, METHOD_PLAIN}, {LIREL_TRI_CRESCENT, METHOD_RULE},
                      {LIREL_VORTEX_STREAM, METHOD_PLAIN}},
    .openingAgainstZhal = {.gauge = 300, .finisher = {COMBO_L2, LIREL_SYLPHEED_SLASH, METHOD_PLAIN}, .combo = COMBO_L4},
    .openingAgainstTamuron = {.combo = COMBO_L4},
    .buttonHoldTime = 30,
    .shotSdata = 0,
    .quickDashCheckArea = 2000,
    .quickDashSpecial = kNoEntries,
    .antiLaserSpecial = kNoEntries,
    .warpSpecials = {{LIREL_SYLPHEED_SLASH, METHOD_PLAIN}, {LIREL_TRI_CRESCENT, METHOD_PLAIN}},
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = {{LIREL_VORTEX_STREAM, DEFENCE_VORTEX_STREAM}},
    .counterAnswers = {{LIREL_AIR_CRESCENT, {COUNTER_QUICK_DASH_ATTACK}},
                       {LIREL_AIR_CRESCENT2, {COUNTER_QUICK_DASH_ATTACK}},
                       {LIREL_SYLPHEED_DANCE, {COUNTER_CLOSE_OR_SHOT}}},
};
