// Ravo's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (ravoKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/ravo/ravoKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kRavoMotion = {
    .fighter = FT_RAVO,
    // style: eager boxer, the rear fist chambered
    .style = {.lean = 8, .guardZ = 45, .guardX = 15, .elbow = -105, .rear = 25, .thighF = 20,
              .thighB = 15, .knee = 30, .bob = 0.35f, .idle = 28, .head = -6, .family = 0,
              .flair = 1.0f, .stance = P_IDLE_CHAMBER},
    // bearing: on the balls of his feet, a boxer's bounce
    .bearing = {.legs = LEGS_SPLIT, .crouch = 35, .width = 6, .split = 22, .rock = 5, .trail = 18,
                .stride = 12, .tuck = 25, .nod = 0, .tilt = 0, .keepLeadThigh = false},
    // carriage: a boxer on his toes, fists up; he rushes in with the lead fist out and
    // shells up behind both forearms
    .carriage =
        {.stance = {.lead = {.raise = -48, .spread = 15, .elbow = -110, .wrist = -10, .twist = 0},
                    .rear = {.raise = -30, .spread = 10, .elbow = -125, .wrist = -5, .twist = 0},
                    .lean = 2, .chest = 2, .swing = 4},
         .flight = {.lead = {.raise = -75, .spread = 10, .elbow = -90, .wrist = -10, .twist = 0},
                    .rear = {.raise = -20, .spread = 15, .elbow = -125, .wrist = -5, .twist = 10},
                    .lean = 6, .chest = 4, .swing = 6},
         .guard = {.lead = {.raise = -55, .spread = -12, .elbow = -140, .wrist = -20, .twist = 18},
                   .rear = {.raise = -50, .spread = -12, .elbow = -145, .wrist = -20, .twist = 18},
                   .lean = 6, .chest = 8, .swing = 2}},
    .throwTiming = {{.mark = {{.at = 58, .flags = MTK_CUE40, .frames = 16},
                               {.at = 74, .flags = MTK_CUE80, .frames = 13},
                               {.at = 87, .flags = MTK_CUE100, .frames = 19},
                               {.at = 106, .flags = MTK_ATTACK, .frames = 10}},
                     .n = 4,
                     .end = 162}},
    // throw hold: a boxer's hold: the collar in his right fist, the left fist cocked at his cheek
    .throwHold = HOLD_COLLAR_FIST,
    .keys = ravoKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 6, .won0 = 3, .won1 = 6, .won2 = 8, .wonS = 8, .lost0 = 6, .lost1 = 5, .lostS = 2},
};

}  // namespace standin
