// What the CPU opponent knows of Ravo, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h). His rules stay
// with their routines: ravoRule (thinkPerform.cpp) for each move, ravoPlan
// (thinkPlayersCombo.cpp), and under FT_RAVO his nova stance in the charge
// (thinkCharge.cpp) and the priority list (thinkChoice.cpp), and the triangle's
// send after a hit (thinkMain.cpp).
#pragma once

#include "ai/thinkTraits.h"
#include "state/actions/ravoActions.h"
#include "state/records.h"

// Collects the constant data for FT_RAVO that shared opponent routines look up by action name.
// Figures for each action come first, followed by the moves offered by distance, in combos and in
// special situations. Range 1 is the one range with a move of its own and faSpecial is empty, so
// his choices in this data rest mainly on priorityData and the combo lists. The empty ranges are
// still written out, because the place in the list tells which range an entry is for.
constexpr ThinkTraits kRavoThink = {
    .fighter = FT_RAVO,
    .specialTimerag = {{ACT_SHOOT_W, {17, 256}}, {ACT_SHOOT_S0, {24, 512}}, {RAVO_BURNING_TRAIL, {19, 512}},
                       {RAVO_TRAIL_LANDING, {0, 512}}, {RAVO_BURST_END, {28, 2048}}, {RAVO_BURST_END_GRIP, {0, 2048}},
                       {RAVO_BURST_END_BLAST, {0, 2048}}, {RAVO_SPARK_RAIN, {24, 1024}},
                       {RAVO_TRIANGLE_HEAT, {30, 2048}}, {RAVO_TRIANGLE_SEND, {0, 2048}},
                       {RAVO_GOD_PHOENIX, {11, 512}}, {RAVO_NOVA_STANCE, {75, 0}}, {RAVO_NOVA_SHOT, {20, 512}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 340}, {RAVO_SPARK_RAIN, 430}, {RAVO_GOD_PHOENIX, 300},
                 {RAVO_NOVA_SHOT, 260}},
    .specialNextTable = {{RAVO_BURNING_TRAIL, BUTTON_W}, {RAVO_TRAIL_LANDING, BUTTON_W}, {RAVO_BURST_END, BUTTON_W},
                         {RAVO_BURST_END_GRIP, BUTTON_W}, {RAVO_BURST_END_BLAST, BUTTON_W},
                         {RAVO_SPARK_RAIN, BUTTON_W}, {RAVO_TRIANGLE_HEAT, BUTTON_S}, {RAVO_TRIANGLE_SEND, BUTTON_S},
                         {RAVO_GOD_PHOENIX, BUTTON_S}, {RAVO_NOVA_STANCE, BUTTON_W}, {RAVO_NOVA_SHOT, BUTTON_W}},
    .kirelaGageData = {{RAVO_BURNING_TRAIL, 400}, {RAVO_TRAIL_LANDING, 400}, {RAVO_BURST_END, 500},
                       {RAVO_BURST_END_GRIP, 500}, {RAVO_BURST_END_BLAST, 500}, {RAVO_SPARK_RAIN, 400},
                       {RAVO_TRIANGLE_HEAT, 450}, {RAVO_TRIANGLE_SEND, 0}, {RAVO_GOD_PHOENIX, 900},
                       {RAVO_NOVA_STANCE, 3}, {RAVO_NOVA_SHOT, 3}},
    .useDemoSpecialTable = {ACT_SHOOT_W, ACT_SHOOT_S0, RAVO_BURNING_TRAIL, RAVO_BURST_END, RAVO_SPARK_RAIN,
                            RAVO_GOD_PHOENIX, RAVO_NOVA_STANCE},
    .exCommandData = kNoEntries,
    .guardNumberTable = kNoEntries,
    .priorityData = {
        {.action = RAVO_TRIANGLE_SEND, .method = METHOD_RULE, .nearDist = 0, .farDist = ANY_DISTANCE, .percent = 90},
        {.action = RAVO_SPARK_RAIN, .method = METHOD_LEAD, .nearDist = 500, .farDist = 2500, .percent = 30},
        {.action = RAVO_NOVA_STANCE, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY_DISTANCE, .percent = 30,
         .dashFirst = 1},
        {.action = RAVO_BURST_END, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 500, .percent = 30},
        {.action = RAVO_BURNING_TRAIL, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 2000, .percent = 30},
        {.action = RAVO_TRIANGLE_HEAT, .method = METHOD_RULE, .nearDist = 500, .farDist = 2000, .percent = 30},
        {.action = RAVO_GOD_PHOENIX, .method = METHOD_LEAD, .nearDist = 500, .farDist = 3000, .percent = 30},
    },
    .rangeOfSpecial = {
        // range 0
        kNoEntries,
        // range 1
        {{RAVO_BURST_END, METHOD_PLAIN}},
        // range 2
        kNoEntries,
        // range 3
        kNoEntries,
    },
    .faSpecial = kNoEntries,
    .comboTypeTable = COMBO_TYPE_M,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_M2, ACT_SHOOT_S0, METHOD_PLAIN}, {COMBO_M2, RAVO_SPARK_RAIN, METHOD_PLAIN},
        {COMBO_M2, RAVO_TRIANGLE_HEAT, METHOD_RULE}, {COMBO_M3, RAVO_TRIANGLE_HEAT, METHOD_RULE},
        {COMBO_M2, ACT_SHOOT_S0, METHOD_PLAIN},
        // the blow driving the enemy into the wall
        {COMBO_M2, ACT_SHOOT_S0, METHOD_PLAIN}, {COMBO_M3, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_M2, RAVO_SPARK_RAIN, METHOD_PLAIN}, {COMBO_M2, RAVO_BURNING_TRAIL, METHOD_PLAIN},
        {COMBO_M2, RAVO_BURST_END, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_M3,
    .normalCspecial = {{RAVO_BURST_END, METHOD_PLAIN}, {RAVO_GOD_PHOENIX, METHOD_PLAIN},
                      {RAVO_BURNING_TRAIL, METHOD_PLAIN}, {RAVO_TRIANGLE_HEAT, METHOD_RULE},
                      {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.gauge = 500, .finisher = {COMBO_M3, RAVO_BURST_END, METHOD_PLAIN}, .combo = COMBO_M3},
    .openingAgainstTamuron = {.combo = COMBO_M3},
    .buttonHoldTime = 30,
    .shotSdata = 0,
    .quickDashCheckArea = 1800,
    .quickDashSpecial = {
        {.nearDist2 = 360000, .farDist2 = 2560000, .action = RAVO_GOD_PHOENIX, .method = METHOD_PLAIN},
    },
    .antiLaserSpecial = kNoEntries,
    .warpSpecials = {{RAVO_TRIANGLE_HEAT, METHOD_RULE}},
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = {{RAVO_BURST_END, DEFENCE_BURST_END}},
    .counterAnswers = {{RAVO_BURNING_TRAIL, {COUNTER_DEF_SPECIAL_MARKED}}, {RAVO_NOVA_STANCE, {COUNTER_CLOSE_OR_SHOT}}},
};
