// What the CPU opponent knows of Dorak, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h). His rules stay
// with their routines: dorakRule (thinkPerform.cpp) for each move, dorakPlan
// (thinkPlayersCombo.cpp), setLightningLancer (thinkSpecial.cpp), and under
// FT_DORAK his strong shot (thinkAttack.cpp), his sword after the magnet
// (thinkMain.cpp) and his combo routes (thinkMove.cpp).
#pragma once

#include "ai/thinkTraits.h"
#include "state/actions/dorakActions.h"
#include "state/records.h"

// Holds Dorak's CPU data as one compile-time record, its initializers in the order ThinkTraits
// declares the fields. His sixteen own actions each have a timing and a gauge entry, but only
// eleven have a button; DORAK_THUNDER_BREAK, the landings and the sword variants have none. Stages
// of one move repeat its gauge figure, as the magnet's three do with 300, so change them together.
// DORAK_LIGHTNING_SWORD stands twice in the priority list: at 800 units both rows fit, at 950 only
// the first. Range 0 is empty on purpose of position: it keeps the later ranges in their places.
constexpr ThinkTraits kDorakThink = {
    .fighter = FT_DORAK,
    .specialTimerag = {{ACT_SHOOT_W, {18, 256}}, {ACT_SHOOT_S0, {29, 256}}, {DORAK_LIGHTNING_LANCER, {27, 256}},
                       {DORAK_LANCER_DASH1, {0, 256}}, {DORAK_LANCER_DASH2, {0, 256}}, {DORAK_LANCER_DASH3, {0, 256}},
                       {DORAK_LIGHTNING_SWORD, {23, 1024}}, {DORAK_MAGNET_ANCHOR, {28, 512}},
                       {DORAK_MAGNET_REEL, {0, 512}}, {DORAK_MAGNET_RECOVERY, {0, 512}}, {DORAK_EXECUTION, {35, 512}},
                       {DORAK_EXECUTION_RECOVERY, {0, 512}}, {DORAK_EXECUTION_BLAST, {0, 512}},
                       {DORAK_THUNDER_BREAK, {75, 0}}, {DORAK_LANCER_LANDING_ALT, {0, 9999}},
                       {DORAK_LANCER_LANDING, {0, 9999}}, {DORAK_LIGHTNING_SWORD_ALT, {0, 9999}},
                       {DORAK_LIGHTNING_SWORD_MIRRORED, {24, 1024}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 500}, {DORAK_MAGNET_ANCHOR, 350}, {DORAK_EXECUTION, 400}},
    .specialNextTable = {{DORAK_LIGHTNING_LANCER, BUTTON_W}, {DORAK_LANCER_DASH1, BUTTON_W},
                         {DORAK_LANCER_DASH2, BUTTON_W}, {DORAK_LANCER_DASH3, BUTTON_W},
                         {DORAK_LIGHTNING_SWORD, BUTTON_S}, {DORAK_MAGNET_ANCHOR, BUTTON_W},
                         {DORAK_MAGNET_REEL, BUTTON_W}, {DORAK_MAGNET_RECOVERY, BUTTON_W},
                         {DORAK_EXECUTION, BUTTON_S}, {DORAK_EXECUTION_RECOVERY, BUTTON_S},
                         {DORAK_EXECUTION_BLAST, BUTTON_S}},
    .kirelaGageData = {{DORAK_LIGHTNING_LANCER, 400}, {DORAK_LANCER_DASH1, 400}, {DORAK_LANCER_DASH2, 400},
                       {DORAK_LANCER_DASH3, 400}, {DORAK_LIGHTNING_SWORD, 400}, {DORAK_MAGNET_ANCHOR, 300},
                       {DORAK_MAGNET_REEL, 300}, {DORAK_MAGNET_RECOVERY, 300}, {DORAK_EXECUTION, 600},
                       {DORAK_EXECUTION_RECOVERY, 600}, {DORAK_EXECUTION_BLAST, 600}, {DORAK_THUNDER_BREAK, 450},
                       {DORAK_LANCER_LANDING_ALT, 400}, {DORAK_LANCER_LANDING, 400}, {DORAK_LIGHTNING_SWORD_ALT, 400},
                       {DORAK_LIGHTNING_SWORD_MIRRORED, 400}},
    .useDemoSpecialTable = {ACT_SHOOT_W, DORAK_MAGNET_ANCHOR, DORAK_EXECUTION, DORAK_THUNDER_BREAK},
    .exCommandData = kNoEntries,
    .guardNumberTable = kNoEntries,
    .priorityData = {
        {.action = DORAK_LIGHTNING_SWORD, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 1000, .percent = 30},
        {.action = DORAK_MAGNET_ANCHOR, .method = METHOD_LEAD, .nearDist = 1000, .farDist = 3000, .percent = 30},
        {.action = DORAK_EXECUTION, .method = METHOD_RULE, .nearDist = 1000, .farDist = 2700, .percent = 30},
        {.action = DORAK_THUNDER_BREAK, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY_DISTANCE,
         .percent = 30, .dashFirst = 1},
        {.action = DORAK_LIGHTNING_LANCER, .method = METHOD_RULE, .nearDist = 1000, .farDist = 3000, .percent = 30},
        {.action = DORAK_LIGHTNING_SWORD, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 900, .percent = 30},
    },
    .rangeOfSpecial = {
        // range 0
        kNoEntries,
        // range 1
        {{DORAK_LIGHTNING_SWORD, METHOD_PLAIN}},
        // range 2
        {{DORAK_MAGNET_ANCHOR, METHOD_LEAD}, {DORAK_EXECUTION, METHOD_RULE}, {DORAK_THUNDER_BREAK, METHOD_RULE},
         {DORAK_LIGHTNING_LANCER, METHOD_RULE}},
        // range 3
        {{DORAK_EXECUTION, METHOD_RULE}, {DORAK_THUNDER_BREAK, METHOD_RULE}, {DORAK_LIGHTNING_LANCER, METHOD_RULE}},
    },
    .faSpecial = {{DORAK_MAGNET_ANCHOR, METHOD_PLAIN}, {DORAK_EXECUTION, METHOD_PLAIN},
                 {DORAK_LIGHTNING_SWORD, METHOD_PLAIN}},
    .comboTypeTable = COMBO_TYPE_L,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_L2, DORAK_EXECUTION, METHOD_PLAIN}, {COMBO_L2, DORAK_MAGNET_ANCHOR, METHOD_PLAIN},
        {COMBO_L2, DORAK_EXECUTION, METHOD_PLAIN}, {COMBO_L4, DORAK_EXECUTION, METHOD_PLAIN},
        {COMBO_L4, DORAK_MAGNET_ANCHOR, METHOD_PLAIN},
        // the blow driving the enemy into the wall
        {COMBO_L2, DORAK_LIGHTNING_SWORD, METHOD_PLAIN}, {COMBO_L3, DORAK_LIGHTNING_SWORD, METHOD_PLAIN},
        {COMBO_L3, DORAK_EXECUTION, METHOD_PLAIN}, {COMBO_L4, DORAK_LIGHTNING_SWORD, METHOD_PLAIN},
        {COMBO_L2, ACT_SHOOT_S0, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_L4,
    .normalCspecial = {{DORAK_LIGHTNING_SWORD, METHOD_PLAIN}, {ACT_SHOOT_S0, METHOD_PLAIN},
                      {DORAK_MAGNET_ANCHOR, METHOD_PLAIN}, {DORAK_EXECUTION, METHOD_PLAIN},
                      {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.combo = COMBO_L4},
    .openingAgainstTamuron = {.combo = COMBO_L4},
    .buttonHoldTime = 30,
    .shotSdata = 1,
    .quickDashCheckArea = 1800,
    .quickDashSpecial = kNoEntries,
    .antiLaserSpecial = kNoEntries,
    .warpSpecials = kNoEntries,
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = {{DORAK_LIGHTNING_SWORD, DEFENCE_LIGHTNING_SWORD},
                       {DORAK_LIGHTNING_SWORD_MIRRORED, DEFENCE_LIGHTNING_SWORD}},
    .counterAnswers = {{DORAK_MAGNET_ANCHOR, {COUNTER_DEF_SPECIAL}}, {DORAK_THUNDER_BREAK, {COUNTER_CLOSE_OR_SHOT}}},
};
