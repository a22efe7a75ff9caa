// Nessa's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (nessaKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/nessa/nessaKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kNessaMotion = {
    .fighter = FT_NESSA,
    // style: bouncy
    .style = {.lean = 0, .guardZ = 60, .guardX = 45, .elbow = -130, .rear = 60, .thighF = 30,
              .thighB = 0, .knee = 30, .bob = 0.50f, .idle = 20, .head = -12, .family = 3,
              .flair = 1.4f},
    // bearing: a fairy's trailing legs and quick flutter
    .bearing = {.legs = LEGS_TRAIL, .crouch = 80, .width = 4, .split = 0, .rock = 12, .trail = 30,
                .stride = 16, .tuck = 70, .nod = 4, .tilt = 12, .keepLeadThigh = false},
    // carriage: her hands held together under her chin; she flies with her arms swept
    // up behind her and shields her face with both hands, ducking
    .carriage =
        {.stance = {.lead = {.raise = -35, .spread = -25, .elbow = -125, .wrist = 20, .twist = 45},
                    .rear = {.raise = -35, .spread = -25, .elbow = -125, .wrist = 20, .twist = 45},
                    .lean = -2, .chest = 0, .swing = 5},
         .flight = {.lead = {.raise = 30, .spread = 55, .elbow = -30, .wrist = 10, .twist = 0},
                    .rear = {.raise = 35, .spread = 55, .elbow = -30, .wrist = 10, .twist = 0},
                    .lean = 6, .chest = -4, .swing = 8},
         .guard = {.lead = {.raise = -100, .spread = 0, .elbow = -135, .wrist = -30, .twist = 20},
                   .rear = {.raise = -95, .spread = 0, .elbow = -138, .wrist = -30, .twist = 20},
                   .lean = 10, .chest = 10, .swing = 3}},
    .throwTiming = {{.mark = {{.at = 30, .flags = MTK_CUE40, .frames = 10},
                               {.at = 70, .flags = MTK_ATTACK, .frames = 8}},
                     .n = 2,
                     .end = 100}},
    // throw hold: both shoulders in her hands, shaken, her legs fluttering
    .throwHold = HOLD_SHAKE,
    .keys = nessaKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 1, .won0 = 2, .won1 = 1, .won2 = 3, .wonS = 1, .lost0 = 1, .lost1 = 6, .lostS = 5},
};

}  // namespace standin
