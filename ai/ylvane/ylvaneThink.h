// What the CPU opponent knows of Ylvane, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h). Her rules stay
// with their routines: ylvaneRule (thinkPerform.cpp) for each move,
// setBurstWhip (thinkSpecial.cpp), and under FT_YLVANE her dash while her
// effect timer runs (thinkMain.cpp); she has no combo plan.
#pragma once

#include "ai/thinkTraits.h"
#include "state/actions/ylvaneActions.h"
#include "state/records.h"

// ACT_SPECIAL1 + 10 (60) is a column of no action of hers (a row without a
// routine of its own, which no command asks for); the table keeps its entry.
constexpr ThinkTraits kYlvaneThink = {
    .fighter = FT_YLVANE,
    .specialTimerag = {{ACT_SHOOT_W, {19, 256}}, {ACT_SHOOT_S0, {25, 512}}, {YLVANE_HYPER_NAPALM, {40, 512}},
                       {YLVANE_NAPALM_DETONATE, {0, 512}}, {YLVANE_FLARE_BLAST, {15, 2048}},
                       {YLVANE_ATOMIC_BURNER, {34, 512}}, {YLVANE_ATOMIC_RING, {0, 512}},
                       {YLVANE_FLAME_CHASER, {63, 0}}, {YLVANE_BOMBER, {58, 512}}, {YLVANE_BOMBER_DROP, {0, 512}},
                       {YLVANE_SPARK_RAIN, {27, 1024}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 400}, {YLVANE_HYPER_NAPALM, 450}, {YLVANE_BOMBER, 360},
                 {YLVANE_SPARK_RAIN, 470}},
    .specialNextTable = {{YLVANE_HYPER_NAPALM, BUTTON_S}, {YLVANE_NAPALM_DETONATE, BUTTON_S},
                         {YLVANE_FLARE_BLAST, BUTTON_S}, {YLVANE_ATOMIC_BURNER, BUTTON_S},
                         {YLVANE_ATOMIC_RING, BUTTON_S}, {YLVANE_FLAME_CHASER, BUTTON_W}, {YLVANE_BOMBER, BUTTON_W},
                         {YLVANE_BOMBER_DROP, BUTTON_W}, {YLVANE_SPARK_RAIN, BUTTON_W}},
    .kirelaGageData = {{YLVANE_HYPER_NAPALM, 400}, {YLVANE_NAPALM_DETONATE, 400}, {YLVANE_FLARE_BLAST, 400},
                       {YLVANE_ATOMIC_BURNER, 800}, {YLVANE_ATOMIC_RING, 800}, {YLVANE_FLAME_CHASER, 500},
                       {YLVANE_BOMBER, 400}, {YLVANE_BOMBER_DROP, 400}, {YLVANE_SPARK_RAIN, 400}},
    .useDemoSpecialTable = {ACT_SHOOT_W, YLVANE_FLARE_BLAST, YLVANE_ATOMIC_BURNER, YLVANE_BOMBER, YLVANE_SPARK_RAIN},
    .exCommandData = kNoEntries,
    .guardNumberTable = {YLVANE_NAPALM_DETONATE, YLVANE_ATOMIC_BURNER, ACT_SPECIAL1 + 10},
    .priorityData = {
        {.action = YLVANE_FLAME_CHASER, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY_DISTANCE,
         .percent = 30, .dashFirst = 1},
        {.action = YLVANE_SPARK_RAIN, .method = METHOD_LEAD, .nearDist = 500, .farDist = 1500, .percent = 30},
        {.action = YLVANE_FLARE_BLAST, .method = METHOD_PLAIN, .nearDist = 100, .farDist = 600, .percent = 30},
        {.action = YLVANE_ATOMIC_BURNER, .method = METHOD_PLAIN, .nearDist = 300, .farDist = 700, .percent = 30},
        {.action = YLVANE_BOMBER, .method = METHOD_RULE, .nearDist = 1000, .farDist = 3000, .percent = 30},
        {.action = YLVANE_HYPER_NAPALM, .method = METHOD_RULE, .nearDist = 1000, .farDist = 3000, .percent = 30},
        {.action = YLVANE_SPARK_RAIN, .method = METHOD_LEAD, .nearDist = 500, .farDist = 1500, .percent = 30},
    },
    .rangeOfSpecial = {
        // range 0
        {{YLVANE_FLARE_BLAST, METHOD_PLAIN}},
        // range 1
        {{YLVANE_SPARK_RAIN, METHOD_PLAIN}, {YLVANE_FLARE_BLAST, METHOD_PLAIN}},
        // range 2
        {{YLVANE_HYPER_NAPALM, METHOD_RULE}, {YLVANE_SPARK_RAIN, METHOD_PLAIN}, {YLVANE_FLAME_CHASER, METHOD_RULE},
         {YLVANE_ATOMIC_BURNER, METHOD_STEER}, {YLVANE_SPARK_RAIN, METHOD_STEER}},
        // range 3
        {{YLVANE_HYPER_NAPALM, METHOD_RULE}, {YLVANE_FLAME_CHASER, METHOD_RULE}, {YLVANE_HYPER_NAPALM, METHOD_RULE},
         {YLVANE_FLAME_CHASER, METHOD_RULE}, {YLVANE_ATOMIC_BURNER, METHOD_PLAIN}},
    },
    .faSpecial = {{YLVANE_HYPER_NAPALM, METHOD_PLAIN}, {YLVANE_SPARK_RAIN, METHOD_PLAIN}},
    .comboTypeTable = COMBO_TYPE_M,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_M2, YLVANE_SPARK_RAIN, METHOD_PLAIN}, {COMBO_M2, YLVANE_FLAME_CHASER, METHOD_RULE},
        {COMBO_M2, YLVANE_BOMBER, METHOD_PLAIN}, {COMBO_M2, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_M2, YLVANE_SPARK_RAIN, METHOD_PLAIN},
        // the blow driving the enemy into the wall
        {COMBO_M2, YLVANE_FLARE_BLAST, METHOD_PLAIN}, {COMBO_M3, YLVANE_HYPER_NAPALM, METHOD_PLAIN},
        {COMBO_M2, YLVANE_SPARK_RAIN, METHOD_PLAIN}, {COMBO_M2, YLVANE_FLARE_BLAST, METHOD_PLAIN},
        {COMBO_M3, YLVANE_HYPER_NAPALM, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_M3,
    .normalCspecial = {{YLVANE_FLARE_BLAST, METHOD_PLAIN}, {YLVANE_ATOMIC_BURNER, METHOD_PLAIN},
                      {YLVANE_BOMBER, METHOD_PLAIN}, {YLVANE_SPARK_RAIN, METHOD_PLAIN}, {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.combo = COMBO_M3},
    .openingAgainstTamuron = {.combo = COMBO_M3},
    .buttonHoldTime = 30,
    .shotSdata = 1,
    .quickDashCheckArea = 1700,
    .quickDashSpecial = {
        {.farDist2 = 1000000, .action = YLVANE_FLARE_BLAST, .method = METHOD_PLAIN},
    },
    .antiLaserSpecial = {{YLVANE_BOMBER, METHOD_PLAIN}},
    .warpSpecials = kNoEntries,
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = kNoEntries,
    .counterAnswers = {{YLVANE_FLARE_BLAST, {COUNTER_BARRIER_WITHIN, 340}},
                       {YLVANE_FLAME_CHASER, {COUNTER_CLOSE_OR_SHOT}}},
};
