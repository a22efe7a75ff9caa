// Ikarumi's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (ikarumiKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/ikarumi/ikarumiKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kIkarumiMotion = {
    .fighter = FT_IKARUMI,
    // style: crouched
    .style = {.lean = 14, .guardZ = 30, .guardX = 12, .elbow = -125, .rear = 15, .thighF = 25,
              .thighB = 25, .knee = 50, .bob = 0.35f, .idle = 26, .head = -10, .family = 2,
              .flair = 1.1f},
    // bearing: crouched low, ready to spring
    .bearing = {.legs = LEGS_SPLIT, .crouch = 75, .width = 6, .split = 36, .rock = 3, .trail = 26,
                .stride = 12, .tuck = 15, .nod = -4, .tilt = 0, .keepLeadThigh = false},
    // carriage: crouched, the clawed hands low before her, cupping the dark between
    // them; she runs with her arms trailing and guards low behind a bent forearm
    .carriage =
        {.stance = {.lead = {.raise = -30, .spread = 10, .elbow = -70, .wrist = -30, .twist = 40},
                    .rear = {.raise = -25, .spread = 10, .elbow = -75, .wrist = -30, .twist = 40},
                    .lean = 6, .chest = 6, .swing = 4},
         .flight = {.lead = {.raise = 60, .spread = 15, .elbow = -10, .wrist = 0, .twist = 0},
                    .rear = {.raise = 65, .spread = 15, .elbow = -10, .wrist = 0, .twist = 0},
                    .lean = 12, .chest = 6, .swing = 4},
         .guard = {.lead = {.raise = -60, .spread = 15, .elbow = -110, .wrist = -30, .twist = 20},
                   .rear = {.raise = -30, .spread = 35, .elbow = -90, .wrist = -20, .twist = 0},
                   .lean = 8, .chest = 8, .swing = 2}},
    // the throws are keyed in ikarumiKeys.h
    .throwTiming = {},
    // throw hold: crouched, a claw at the throat, the other drawn back low with the dark
    .throwHold = HOLD_THROAT_CLAW,
    .keys = ikarumiKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 4, .won0 = 1, .won1 = 1, .won2 = 2, .wonS = 1, .lost0 = 2, .lost1 = 3, .lostS = 1},
};

}  // namespace standin
