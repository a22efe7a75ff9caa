// What the CPU opponent knows of Ondrei, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h). His rules stay
// with their routines: ondreiRule (thinkPerform.cpp) for each move, ondreiPlan
// (thinkPlayersCombo.cpp), ondreiExtraAction1 and 2 (thinkExtra.cpp), and under
// FT_ONDREI his prism trap (thinkChoice.cpp) and his combo routes
// (thinkMove.cpp).
#pragma once

#include "ai/thinkTraits.h"
#include "state/actions/ondreiActions.h"
#include "state/records.h"

// Supplies the constant figures and move lists by which shared opponent routines handle FT_ONDREI.
// The first tables describe actions one by one, the middle ones offer moves by distance and combo,
// and the last cover openings, quick dashes and answers to given actions. The tables refer to each
// other only through action names, and nothing here checks that they agree. The combos named all
// belong to the L family, matching COMBO_TYPE_L, so a new combo row should keep to that family.
constexpr ThinkTraits kOndreiThink = {
    .fighter = FT_ONDREI,
    .specialTimerag = {{ACT_SHOOT_W, {20, 256}}, {ACT_SHOOT_S0, {26, 256}}, {ONDREI_TRINITY, {51, 2048}},
                       {ONDREI_SEAL_FORM3, {28, 2048}}, {ONDREI_SEAL_STAGE2_FORM3, {0, 2048}},
                       {ONDREI_PRISM_REFLECTER, {32, 0}}, {ONDREI_SEEKER_RAY, {51, 512}},
                       {ONDREI_REFLECTER_DASH, {48, 0}}, {ONDREI_ARC_ANGEL, {70, 768}}, {ONDREI_SEAL, {0, 768}},
                       {ONDREI_SEAL_STAGE2, {0, 768}}, {ONDREI_RING, {40, 512}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 300}, {ONDREI_SEAL_FORM3, 768}, {ONDREI_RING, 2048}},
    .specialNextTable = {{ONDREI_TRINITY, BUTTON_W}, {ONDREI_SEAL_FORM3, BUTTON_S},
                         {ONDREI_SEAL_STAGE2_FORM3, BUTTON_S}, {ONDREI_PRISM_REFLECTER, BUTTON_W},
                         {ONDREI_SEEKER_RAY, BUTTON_W}, {ONDREI_REFLECTER_DASH, BUTTON_W},
                         {ONDREI_ARC_ANGEL, BUTTON_S}, {ONDREI_SEAL, BUTTON_S}, {ONDREI_SEAL_STAGE2, BUTTON_S},
                         {ONDREI_RING, BUTTON_S}},
    .kirelaGageData = {{ONDREI_TRINITY, 900}, {ONDREI_SEAL_FORM3, 400}, {ONDREI_SEAL_STAGE2_FORM3, 400},
                       {ONDREI_PRISM_REFLECTER, 200}, {ONDREI_SEEKER_RAY, 400}, {ONDREI_REFLECTER_DASH, 400},
                       {ONDREI_ARC_ANGEL, 800}, {ONDREI_SEAL, 400}, {ONDREI_SEAL_STAGE2, 400}, {ONDREI_RING, 500}},
    .useDemoSpecialTable = {ACT_SHOOT_W, ONDREI_SEAL_FORM3, ONDREI_PRISM_REFLECTER, ONDREI_REFLECTER_DASH, ONDREI_RING},
    .exCommandData = kNoEntries,
    .guardNumberTable = kNoEntries,
    .priorityData = {
        {.action = ONDREI_PRISM_REFLECTER, .method = METHOD_RULE, .nearDist = 1200, .farDist = ANY_DISTANCE,
         .percent = 30, .dashFirst = 1},
        {.action = ONDREI_SEEKER_RAY, .method = METHOD_PLAIN, .nearDist = 1000, .farDist = ANY_DISTANCE, .percent = 40},
        {.action = ONDREI_TRINITY, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY_DISTANCE, .percent = 40},
        {.action = ONDREI_REFLECTER_DASH, .method = METHOD_RULE, .nearDist = 1200, .farDist = ANY_DISTANCE,
         .percent = 30, .dashFirst = 1},
        {.action = ONDREI_SEAL_FORM3, .method = METHOD_LEAD, .nearDist = 500, .farDist = ANY_DISTANCE, .percent = 30},
        {.action = ONDREI_ARC_ANGEL, .method = METHOD_STEER, .nearDist = 1000, .farDist = ANY_DISTANCE, .percent = 30},
        {.action = ONDREI_RING, .method = METHOD_RULE, .nearDist = 500, .farDist = 3000, .percent = 30},
    },
    .rangeOfSpecial = {
        // range 0
        kNoEntries,
        // range 1
        kNoEntries,
        // range 2
        {{ONDREI_TRINITY, METHOD_PLAIN}, {ONDREI_SEAL_FORM3, METHOD_LEAD}, {ONDREI_SEEKER_RAY, METHOD_RULE},
         {ONDREI_REFLECTER_DASH, METHOD_RULE}, {ONDREI_PRISM_REFLECTER, METHOD_PLAIN}},
        // range 3
        {{ONDREI_PRISM_REFLECTER, METHOD_PLAIN}, {ONDREI_SEAL_FORM3, METHOD_LEAD}, {ONDREI_SEEKER_RAY, METHOD_RULE},
         {ONDREI_REFLECTER_DASH, METHOD_RULE}, {ONDREI_TRINITY, METHOD_PLAIN}},
    },
    .faSpecial = {{ONDREI_TRINITY, METHOD_PLAIN}, {ONDREI_SEAL_FORM3, METHOD_PLAIN}, {ONDREI_SEEKER_RAY, METHOD_PLAIN}},
    .comboTypeTable = COMBO_TYPE_L,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_L2, ACT_SHOOT_S0, METHOD_PLAIN}, {COMBO_L2, ONDREI_SEAL_FORM3, METHOD_PLAIN},
        {COMBO_L2, ONDREI_RING, METHOD_RULE}, {COMBO_L2, ONDREI_SEEKER_RAY, METHOD_PLAIN},
        {COMBO_L4, ONDREI_SEAL_FORM3, METHOD_PLAIN},
        // the blow driving the enemy into the wall
        {COMBO_L2, ACT_SHOOT_S0, METHOD_PLAIN}, {COMBO_L2, ONDREI_SEAL_FORM3, METHOD_PLAIN},
        {COMBO_L2, ONDREI_RING, METHOD_RULE}, {COMBO_L2, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_L2, ONDREI_SEAL_FORM3, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_L4,
    .normalCspecial = {{ONDREI_SEAL_FORM3, METHOD_PLAIN}, {ACT_SHOOT_S0, METHOD_PLAIN},
                      {ONDREI_SEEKER_RAY, METHOD_PLAIN}, {ONDREI_SEAL_FORM3, METHOD_PLAIN},
                      {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.gauge = 400, .finisher = {COMBO_L2, ONDREI_SEAL_FORM3, METHOD_PLAIN}, .combo = COMBO_L4},
    .openingAgainstTamuron = {.combo = COMBO_L4},
    .buttonHoldTime = 60,
    .shotSdata = 0,
    .quickDashCheckArea = 1800,
    .quickDashSpecial = {
        {.nearDist2 = 360000, .farDist2 = 2560000, .action = ONDREI_SEAL_FORM3, .method = METHOD_PLAIN},
    },
    .antiLaserSpecial = {{ONDREI_ARC_ANGEL, METHOD_PLAIN}},
    .warpSpecials = {{ONDREI_SEAL_FORM3, METHOD_PLAIN}},
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = {{ONDREI_ARC_ANGEL, DEFENCE_ARCH_ANGEL}},
    .counterAnswers = {{ONDREI_SEAL_FORM3, {COUNTER_DEF_SPECIAL}}, {ONDREI_SEEKER_RAY, {COUNTER_DEF_SPECIAL}},
                       {ONDREI_ARC_ANGEL, {COUNTER_DEF_ARCH_ANGEL}}, {ONDREI_SEAL, {COUNTER_DEF_ARCH_ANGEL}},
                       {ONDREI_SEAL_STAGE2, {COUNTER_DEF_ARCH_ANGEL}}},
};
