// What the CPU opponent knows of Tamuron, each move by its action's name (the
// fields, and what each table does with them: ai/thinkTraits.h). His rules stay
// with their routines: tamuronRule (thinkPerform.cpp) for each move,
// tamuronPlan and the opening against him (thinkPlayersCombo.cpp), his binding
// spell and talismans (thinkSpecial.cpp), and under FT_TAMURON his talisman
// trap (thinkChoice.cpp), his escape and the binding's contest (thinkMain.cpp)
// and his combo routes (thinkMove.cpp).
#pragma once

#include "ai/thinkTraits.h"
#include "state/actions/tamuronActions.h"
#include "state/records.h"

// Supplies the constant data from which the shared CPU routines take one fighter's costs,
// permissions and move choices, so tuning him means editing entries here and not code. The gauge
// costs reach kirelaGageCheck, which returns what is left plus one, or 0 when the gauge falls
// short: for TAMURON_JUBAKUSATSU at 600, a gauge of 600 gives 1 and 599 gives 0. With shotSdata at
// 0, setNormalShotSW fires the plain strong shot whatever mode it is given. Dropping ACT_SHOOT_S0
// from useDemoSpecialTable would also stop his weak shot in the attract close-up, because
// shotAllowed tests that one entry for both.
constexpr ThinkTraits kTamuronThink = {
    .fighter = FT_TAMURON,
    .specialTimerag = {{ACT_SHOOT_W, {27, 256}}, {ACT_SHOOT_S0, {32, 256}}, {TAMURON_RENENFU, {22, 512}},
                       {TAMURON_GOHOUJIN, {90, 0}}, {TAMURON_KOURAIJYU, {34, 512}},
                       {TAMURON_KOURAIJYU_ORDER, {0, 512}}, {TAMURON_JUBAKUSATSU, {38, 2048}},
                       {TAMURON_JUBAKU_CONTEST, {0, 2048}}, {TAMURON_FUGOJUTSU, {0, 2048}},
                       {TAMURON_KONGOURIN_ALT0, {0, 2048}}, {TAMURON_KONGOURIN_ALT1, {0, 2048}},
                       {TAMURON_KONGOURIN, {17, 2048}}, {TAMURON_KONGOURIN_END, {0, 2048}},
                       {TAMURON_KONGOURIN_END_ALT1, {0, 9999}}, {TAMURON_KONGOURIN_END_ALT2, {0, 9999}},
                       {TAMURON_KONGOURIN_END_ALT3, {26, 512}}},
    .rollData = {{ACT_SHOOT_W, 512}, {ACT_SHOOT_S0, 512}, {TAMURON_RENENFU, 450}, {TAMURON_KOURAIJYU, 400}},
    .specialNextTable = {{TAMURON_RENENFU, BUTTON_W}, {TAMURON_GOHOUJIN, BUTTON_W}, {TAMURON_KOURAIJYU, BUTTON_W},
                         {TAMURON_KOURAIJYU_ORDER, BUTTON_W}, {TAMURON_JUBAKUSATSU, BUTTON_S},
                         {TAMURON_JUBAKU_CONTEST, BUTTON_S}, {TAMURON_FUGOJUTSU, BUTTON_S},
                         {TAMURON_KONGOURIN_ALT0, BUTTON_S}, {TAMURON_KONGOURIN_ALT1, BUTTON_S},
                         {TAMURON_KONGOURIN, BUTTON_S}, {TAMURON_KONGOURIN_END, BUTTON_S},
                         {TAMURON_KONGOURIN_END_ALT1, BUTTON_W}, {TAMURON_KONGOURIN_END_ALT2, BUTTON_W},
                         {TAMURON_KONGOURIN_END_ALT3, BUTTON_W}},
    .kirelaGageData = {{TAMURON_RENENFU, 300}, {TAMURON_GOHOUJIN, 300}, {TAMURON_KOURAIJYU, 400},
                       {TAMURON_KOURAIJYU_ORDER, 400}, {TAMURON_JUBAKUSATSU, 600}, {TAMURON_JUBAKU_CONTEST, 600},
                       {TAMURON_FUGOJUTSU, 700}, {TAMURON_KONGOURIN_ALT0, 400}, {TAMURON_KONGOURIN_ALT1, 400},
                       {TAMURON_KONGOURIN, 400}, {TAMURON_KONGOURIN_END, 400}, {TAMURON_KONGOURIN_END_ALT1, 300},
                       {TAMURON_KONGOURIN_END_ALT2, 300}, {TAMURON_KONGOURIN_END_ALT3, 300}},
    .useDemoSpecialTable = {ACT_SHOOT_W, ACT_SHOOT_S0, TAMURON_RENENFU, TAMURON_GOHOUJIN, TAMURON_JUBAKUSATSU,
                            TAMURON_FUGOJUTSU},
    .exCommandData = kNoEntries,
    .guardNumberTable = kNoEntries,
    .priorityData = {
        {.action = TAMURON_KONGOURIN, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 500, .percent = 30},
        {.action = TAMURON_RENENFU, .method = METHOD_RULE, .nearDist = 1200, .farDist = ANY_DISTANCE, .percent = 40},
        {.action = TAMURON_KOURAIJYU, .method = METHOD_RULE, .nearDist = 1500, .farDist = ANY_DISTANCE, .percent = 30},
        {.action = TAMURON_GOHOUJIN, .method = METHOD_RULE, .nearDist = 0, .farDist = ANY_DISTANCE, .percent = 40,
         .dashFirst = 1},
        {.action = TAMURON_JUBAKUSATSU, .method = METHOD_RULE, .nearDist = 1500, .farDist = ANY_DISTANCE,
         .percent = 30},
        {.action = TAMURON_RENENFU, .method = METHOD_RULE, .nearDist = 1200, .farDist = ANY_DISTANCE, .percent = 40},
    },
    .rangeOfSpecial = {
        // range 0
        {{TAMURON_KONGOURIN, METHOD_PLAIN}},
        // range 1
        {{TAMURON_KONGOURIN, METHOD_PLAIN}},
        // range 2
        {{TAMURON_KOURAIJYU, METHOD_RULE}, {TAMURON_RENENFU, METHOD_RULE}, {TAMURON_JUBAKUSATSU, METHOD_RULE}},
        // range 3
        {{TAMURON_RENENFU, METHOD_RULE}, {TAMURON_KOURAIJYU, METHOD_RULE}, {TAMURON_JUBAKUSATSU, METHOD_RULE}},
    },
    .faSpecial = {{TAMURON_KOURAIJYU, METHOD_RULE}, {TAMURON_JUBAKUSATSU, METHOD_RULE},
                 {TAMURON_KONGOURIN, METHOD_PLAIN}},
    .comboTypeTable = COMBO_TYPE_L,
    .comboSpecialTable2 = {
        // an ordinary position
        {COMBO_L2, TAMURON_RENENFU, METHOD_RULE}, {COMBO_L2, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_L2, TAMURON_RENENFU, METHOD_RULE}, {COMBO_L4, TAMURON_RENENFU, METHOD_RULE},
        {COMBO_L4, ACT_SHOOT_S0, METHOD_PLAIN},
        // the blow driving the enemy into the wall
        {COMBO_L2, TAMURON_KONGOURIN, METHOD_PLAIN}, {COMBO_L3, TAMURON_KONGOURIN, METHOD_PLAIN},
        {COMBO_L2, TAMURON_JUBAKUSATSU, METHOD_RULE}, {COMBO_L2, ACT_SHOOT_S0, METHOD_PLAIN},
        {COMBO_L2, ACT_SHOOT_S0, METHOD_PLAIN},
    },
    .comboFailTable = COMBO_L4,
    .normalCspecial = {{TAMURON_KONGOURIN, METHOD_PLAIN}, {ACT_SHOOT_S0, METHOD_PLAIN},
                      {TAMURON_KOURAIJYU, METHOD_RULE}, {TAMURON_JUBAKUSATSU, METHOD_RULE},
                      {ACT_SHOOT_S0, METHOD_PLAIN}},
    .openingAgainstZhal = {.gauge = 600, .finisher = {COMBO_L4, TAMURON_JUBAKUSATSU, METHOD_RULE}, .combo = COMBO_L4},
    .openingAgainstTamuron = {.combo = COMBO_L4},
    .buttonHoldTime = 30,
    .shotSdata = 0,
    .quickDashCheckArea = 1800,
    .quickDashSpecial = {
        {.nearDist2 = 360000, .farDist2 = 2560000, .action = TAMURON_KONGOURIN, .method = METHOD_PLAIN},
    },
    .antiLaserSpecial = kNoEntries,
    .warpSpecials = {{TAMURON_KONGOURIN, METHOD_PLAIN}, {TAMURON_JUBAKUSATSU, METHOD_RULE}},
    .antiRenenfuDist = 9999.0f,
    .defenceAnswers = kNoEntries,
    .counterAnswers = {{TAMURON_KOURAIJYU, {COUNTER_DEF_SPECIAL}}, {TAMURON_JUBAKUSATSU, {COUNTER_DEF_SPECIAL}},
                       {TAMURON_KONGOURIN, {COUNTER_BARRIER_WITHIN, 290}}},
};
