// What the CPU opponent knows of Solen, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h). His rules stay
// with their routines: solenRule (thinkPerform.cpp) for each move, solenPlan
// (thinkPlayersCombo.cpp), and under FT_SOLEN his effect state, in which a CPU
// Solen answers no threat and no CPU shoots or fires a special at him
// (Thinksub.cpp, thinkDefence.cpp, thinkAttack.cpp, thinkPerform.cpp).
#pragma once

#include "ai/thinkTraits.h"
#include "state/actions/solenActions.h"
#include "state/records.h"

// ACT_SPECIAL1 + 5, + 6 and + 10 (55, 56, 60) are columns of no action of his
// (rows without a routine of their own, which no command asks for); the tables
// keep their entries.
constexpr ThinkTraits kSolenThink = {
    .fighter = FT_SOLEN,
    .specialTimerag = {{ACT_SHOOT_W, {19, 256}}, {ACT_SHOOT_S0, {29, 256}}, {SOLEN_FREEZIT_SPINE, {22, 2048}},
                       {SOLEN_FREEZIT_SHELL, {34, 0}}, {SOLEN_FREEZIT_PRISON, {22, 1024}},
                       {SOLEN_FREEZIT_SPEAR, {40, 2048}}, {SOLEN_SPEAR_THROW, {0, 2048}},
                       {ACT_SPECIAL1 + 5, {0, 2048}}, {ACT_SPECIAL1 + 6, {0, 2048}}, {SOLEN_BLIZZARD_TOOTH, {14, 512}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 280}, {SOLEN_FREEZIT_PRISON, 240}, {SOLEN_FREEZIT_SPEAR, 320},
                 {SOLEN_SPEAR_THROW, 320}, {ACT_SPECIAL1 + 5, 320}},
    .specialNextTable = {{SOLEN_FREEZIT_SPINE, BUTTON_S}, {SOLEN_FREEZIT_SHELL, BUTTON_W},
                         {SOLEN_FREEZIT_PRISON, BUTTON_W}, {SOLEN_FREEZIT_SPEAR, BUTTON_W},
                         {SOLEN_SPEAR_THROW, BUTTON_W}, {ACT_SPECIAL1 + 5, BUTTON_S}, {ACT_SPECIAL1 + 6, BUTTON_S},
                         {SOLEN_BLIZZARD_TOOTH, BUTTON_S}},
    .kirelaGageData = {{SOLEN_FREEZIT_SPINE, 400}, {SOLEN_FREEZIT_SHELL, 600}, {SOLEN_FREEZIT_PRISON, 450},
                       {SOLEN_FREEZIT_SPEAR, 500}, {SOLEN_SPEAR_THROW, 500}, {ACT_SPECIAL1 + 5, 900},
                       {ACT_SPECIAL1 + 6, 900}, {SOLEN_BLIZZARD_TOOTH, 900}},
    .useDemoSpecialTable = {ACT_SHOOT_W, ACT_SHOOT_S0, SOLEN_FREEZIT_SPINE, SOLEN_FREEZIT_SHELL, SOLEN_FREEZIT_PRISON,
                            SOLEN_FREEZIT_SPEAR, SOLEN_BLIZZARD_TOOTH},
    .exCommandData = kNoEntries,
    .guardNumberTable = {ACT_SPECIAL1 + 10},
    .priorityData = {
        {.action = SOLEN_FREEZIT_SPINE, .method = METHOD_PLAIN, .nearDist = 300, .farDist = 1000, .percent = 30},
        {.action = SOLEN_FREEZIT_SHELL, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY_DISTANCE,
         .percent = 30, .dashFirst = 1},
        {.action = SOLEN_FREEZIT_PRISON, .method = METHOD_RULE, .nearDist = 0, .farDist = 1000, .percent = 30},
        {.action = SOLEN_FREEZIT_SPEAR, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY_DISTANCE,
         .percent = 30},
        {.action = SOLEN_BLIZZARD_TOOTH, .method = METHOD_LEAD, .nearDist = 0, .farDist = 1000, .percent = 20},
    },
    .rangeOfSpecial = {
        // range 0
        {{SOLEN_FREEZIT_SPINE, METHOD_PLAIN}},
        // range 1
        {{SOLEN_FREEZIT_SPINE, METHOD_PLAIN}, {SOLEN_BLIZZARD_TOOTH, METHOD_PLAIN}},
        // range 2
        kNoEntries,
        // range 3
        kNoEntries,
    },
    .faSpecial = kNoEntries,
    .comboTypeTable = COMBO_TYPE_M,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_M2, SOLEN_BLIZZARD_TOOTH, METHOD_PLAIN}, {COMBO_M2, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_M2, SOLEN_BLIZZARD_TOOTH, METHOD_PLAIN}, {COMBO_M2, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_M2, ACT_SHOOT_S0, METHOD_PLAIN},
        // the blow driving the enemy into the wall
        {COMBO_M2, SOLEN_FREEZIT_PRISON, METHOD_RULE}, {COMBO_M3, SOLEN_FREEZIT_SPINE, METHOD_PLAIN},
        {COMBO_M2, SOLEN_FREEZIT_SPINE, METHOD_PLAIN}, {COMBO_M2, SOLEN_BLIZZARD_TOOTH, METHOD_PLAIN},
        {COMBO_M3, SOLEN_BLIZZARD_TOOTH, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_M3,
    .normalCspecial = {{SOLEN_FREEZIT_SPINE, METHOD_PLAIN}, {SOLEN_FREEZIT_PRISON, METHOD_RULE},
                      {SOLEN_BLIZZARD_TOOTH, METHOD_PLAIN}, {SOLEN_FREEZIT_SPEAR, METHOD_RULE},
                      {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.gauge = 400, .finisher = {COMBO_M3, SOLEN_FREEZIT_SPINE, METHOD_PLAIN}, .combo = COMBO_M3},
    .openingAgainstTamuron = {.combo = COMBO_M3},
    .buttonHoldTime = 30,
    .shotSdata = 0,
    .quickDashCheckArea = 1700,
    .quickDashSpecial = {
        {.nearDist2 = 360000, .farDist2 = 1440000, .action = SOLEN_BLIZZARD_TOOTH, .method = METHOD_PLAIN},
        {.nearDist2 = 360000, .farDist2 = 1000000, .action = SOLEN_FREEZIT_SPINE, .method = METHOD_PLAIN},
    },
    .antiLaserSpecial = {{SOLEN_FREEZIT_SHELL, METHOD_RULE}},
    .warpSpecials = {{SOLEN_FREEZIT_SPINE, METHOD_PLAIN}, {SOLEN_FREEZIT_SPEAR, METHOD_RULE}},
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = {{SOLEN_FREEZIT_PRISON, DEFENCE_FREEZIT_PRISON}},
    .counterAnswers = kNoEntries,
};
