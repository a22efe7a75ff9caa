// Lirel's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (lirelKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/lirel/lirelKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kLirelMotion = {
    .fighter = FT_LIREL,
    // style: light on her feet
    .style = {.lean = 4, .guardZ = 40, .guardX = 10, .elbow = -115, .rear = 20, .thighF = 35,
              .thighB = 10, .knee = 45, .bob = 0.45f, .idle = 22, .head = -8, .family = 2,
              .flair = 1.3f},
    // bearing: a dancer's light legs, the head tilted
    .bearing = {.legs = LEGS_TRAIL, .crouch = 60, .width = 4, .split = 0, .rock = 6, .trail = 20,
                .stride = 10, .tuck = 30, .nod = -4, .tilt = 6, .keepLeadThigh = false},
    // carriage: a dancer's arms, one curved up before her and one out to the side; she
    // flies with them swept back like wings and guards with her wrists crossed high
    .carriage =
        {.stance = {.lead = {.raise = -110, .spread = 25, .elbow = -40, .wrist = 10, .twist = 0},
                    .rear = {.raise = -10, .spread = 60, .elbow = -25, .wrist = 0, .twist = 0},
                    .lean = -4, .chest = -4, .swing = 6},
         .flight = {.lead = {.raise = 40, .spread = 45, .elbow = -15, .wrist = 0, .twist = 0},
                    .rear = {.raise = 45, .spread = 45, .elbow = -15, .wrist = 0, .twist = 0},
                    .lean = 8, .chest = -2, .swing = 6},
         .guard = {.lead = {.raise = -100, .spread = -15, .elbow = -60, .wrist = -20, .twist = 25},
                   .rear = {.raise = -98, .spread = -15, .elbow = -62, .wrist = -20, .twist = 25},
                   .lean = -6, .chest = -2, .swing = 3}},
    // the throws are keyed in lirelKeys.h
    .throwTiming = {},
    // throw hold: none of the shared ones: she swings her victim in the wind (lirelKeys.h)
    .throwHold = HOLD_NONE,
    .keys = lirelKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 5, .won0 = 3, .won1 = 5, .won2 = 1, .wonS = 3, .lost0 = 6, .lost1 = 2, .lostS = 6},
};

}  // namespace standin
