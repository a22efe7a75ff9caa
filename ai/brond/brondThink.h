// What the CPU opponent knows of Brond, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h), and below it
// his chance by level. His rules stay with their routines: brondRule
// (thinkPerform.cpp) for each move, brondPlan (thinkPlayersCombo.cpp),
// setBoostArm (thinkSpecial.cpp), and under FT_BROND his weak shot
// (thinkAttack.cpp) and his combo routes (thinkMove.cpp).
#pragma once

#include <cstdint>

#include "ai/thinkTraits.h"
#include "state/actions/brondActions.h"
#include "state/records.h"

// Holds Brond's CPU data as one compile-time record with no logic of its own. The initializers
// must follow the order in which ThinkTraits declares its fields. His eleven own actions each have
// a timing, a button and a gauge entry, follow-up stages included, so a new stage needs all three.
// The method belongs to the row, not the move: BROND_STAN_CHOREDER is METHOD_LEAD by priority but
// METHOD_PLAIN in combos. The priority percentages add up to 140, so they are not shares of a
// hundred. Priority rows give plain distances, the quick dash row squared ones: 1000000 to 4000000
// is 1000 to 2000 units.
constexpr ThinkTraits kBrondThink = {
    .fighter = FT_BROND,
    .specialTimerag = {{ACT_SHOOT_W, {17, 256}}, {ACT_SHOOT_S0, {24, 256}}, {BROND_STAN_CHOREDER, {26, 512}},
                       {BROND_BOOST_ARM, {23, 256}}, {BROND_BOOST_CATCH, {0, 0}}, {BROND_PILE_PULL, {23, 0}},
                       {BROND_PILE_DRIVER, {0, 0}}, {BROND_WIRE_BOOST, {23, 1024}},
                       {BROND_WIRE_BOOST_WAIT, {0, 1024}}, {BROND_WIRE_BOOST_CATCH, {0, 1024}},
                       {BROND_ALL_RANGE_MISSILE, {70, 2048}}, {BROND_PLASMA_CANNON, {19, 2048}},
                       {BROND_CRACKER, {47, 512}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 300}, {BROND_STAN_CHOREDER, 500}, {BROND_PLASMA_CANNON, 280},
                 {BROND_CRACKER, 340}},
    .specialNextTable = {{BROND_STAN_CHOREDER, BUTTON_W}, {BROND_BOOST_ARM, BUTTON_S}, {BROND_BOOST_CATCH, BUTTON_S},
                         {BROND_PILE_PULL, BUTTON_S}, {BROND_PILE_DRIVER, BUTTON_S}, {BROND_WIRE_BOOST, BUTTON_S},
                         {BROND_WIRE_BOOST_WAIT, BUTTON_S}, {BROND_WIRE_BOOST_CATCH, BUTTON_S},
                         {BROND_ALL_RANGE_MISSILE, BUTTON_S}, {BROND_PLASMA_CANNON, BUTTON_W},
                         {BROND_CRACKER, BUTTON_W}},
    .kirelaGageData = {{BROND_STAN_CHOREDER, 400}, {BROND_BOOST_ARM, 300}, {BROND_BOOST_CATCH, 300},
                       {BROND_PILE_PULL, 300}, {BROND_PILE_DRIVER, 300}, {BROND_WIRE_BOOST, 300},
                       {BROND_WIRE_BOOST_WAIT, 300}, {BROND_WIRE_BOOST_CATCH, 300}, {BROND_ALL_RANGE_MISSILE, 800},
                       {BROND_PLASMA_CANNON, 450}, {BROND_CRACKER, 400}},
    .useDemoSpecialTable = {ACT_SHOOT_W, ACT_SHOOT_S0, BROND_BOOST_ARM, BROND_BOOST_CATCH, BROND_PILE_PULL,
                            BROND_WIRE_BOOST, BROND_ALL_RANGE_MISSILE, BROND_PLASMA_CANNON, BROND_CRACKER},
    .exCommandData = kNoEntries,
    .guardNumberTable = kNoEntries,
    .priorityData = {
        {.action = BROND_BOOST_ARM, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY_DISTANCE, .percent = 30},
        {.action = BROND_STAN_CHOREDER, .method = METHOD_LEAD, .nearDist = 500, .farDist = 1700, .percent = 30},
        {.action = BROND_PLASMA_CANNON, .method = METHOD_RULE, .nearDist = 500, .farDist = 1700, .percent = 30},
        {.action = BROND_CRACKER, .method = METHOD_LEAD, .nearDist = 1000, .farDist = ANY_DISTANCE, .percent = 25},
        {.action = BROND_ALL_RANGE_MISSILE, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY_DISTANCE,
         .percent = 25},
    },
    .rangeOfSpecial = {
        // range 0
        {{BROND_PLASMA_CANNON, METHOD_RULE}},
        // range 1
        {{BROND_PLASMA_CANNON, METHOD_RULE}, {BROND_STAN_CHOREDER, METHOD_LEAD}, {BROND_BOOST_ARM, METHOD_RULE}},
        // range 2
        {{BROND_PLASMA_CANNON, METHOD_RULE}, {BROND_STAN_CHOREDER, METHOD_LEAD}, {BROND_BOOST_ARM, METHOD_RULE}},
        // range 3
        {{BROND_PLASMA_CANNON, METHOD_RULE}, {BROND_STAN_CHOREDER, METHOD_LEAD}, {BROND_BOOST_ARM, METHOD_RULE},
         {BROND_ALL_RANGE_MISSILE, METHOD_PLAIN}},
    },
    .faSpecial = {{BROND_STAN_CHOREDER, METHOD_LEAD}, {BROND_PLASMA_CANNON, METHOD_RULE},
                 {BROND_BOOST_ARM, METHOD_RULE}},
    .comboTypeTable = COMBO_TYPE_S,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_S2, BROND_PLASMA_CANNON, METHOD_RULE}, {COMBO_S2, BROND_STAN_CHOREDER, METHOD_PLAIN},
        {COMBO_S2, BROND_PILE_PULL, METHOD_RULE}, {COMBO_S3, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_S2, BROND_WIRE_BOOST, METHOD_RULE},
        // the blow driving the enemy into the wall
        {COMBO_S3, BROND_STAN_CHOREDER, METHOD_PLAIN}, {COMBO_S3, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_S3, BROND_PILE_PULL, METHOD_RULE}, {COMBO_S3, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_S3, BROND_CRACKER, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_S4,
    .normalCspecial = {{BROND_PLASMA_CANNON, METHOD_RULE}, {BROND_STAN_CHOREDER, METHOD_PLAIN},
                      {BROND_STAN_CHOREDER, METHOD_PLAIN}, {BROND_BOOST_ARM, METHOD_RULE},
                      {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.combo = COMBO_S4},
    .openingAgainstTamuron = {.combo = COMBO_S4},
    .buttonHoldTime = 30,
    .shotSdata = 0,
    .quickDashCheckArea = 1700,
    .quickDashSpecial = {
        {.nearDist2 = 1000000, .farDist2 = 4000000, .action = BROND_PLASMA_CANNON, .method = METHOD_RULE},
    },
    .antiLaserSpecial = kNoEntries,
    .warpSpecials = {{BROND_PLASMA_CANNON, METHOD_PLAIN}},
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = {{BROND_STAN_CHOREDER, DEFENCE_STAN_COLLEDER}},
    .counterAnswers = {{BROND_STAN_CHOREDER, {COUNTER_DEF_STAN_COLLEDER}}, {BROND_BOOST_ARM, {COUNTER_DEF_SPECIAL}},
                       {BROND_PLASMA_CANNON, {COUNTER_DEF_SPECIAL}}},
};

// His chance in percent by gameLevel (checkExecuteAction) that his rocket fist
// is followed up: rolled once for the second fist, then once more for the pile
// bunker (setBoostArm, thinkSpecial.cpp).
inline constexpr uint8_t brondPileTable[32] = {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30,
                                               30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};
