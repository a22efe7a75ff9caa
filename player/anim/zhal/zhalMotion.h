// Zhal's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (zhalKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/zhal/zhalKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kZhalMotion = {
    .fighter = FT_ZHAL,
    // style: aloof
    .style = {.lean = 5, .guardZ = 15, .guardX = 5, .elbow = -60, .rear = 5, .thighF = 12,
              .thighB = 18, .knee = 25, .bob = 0.25f, .idle = 38, .head = 8, .family = 0,
              .flair = 0.9f},
    // bearing: straight and still, the chin up
    .bearing = {.legs = LEGS_HANG, .crouch = 4, .width = 0, .split = 2, .rock = 0, .trail = 8,
                .stride = 2, .tuck = 0, .nod = -6, .tilt = 0, .keepLeadThigh = false},
    // carriage: aloof, the arms folded; he glides with them folded still and stops a
    // blow with one open hand, the other arm folded
    .carriage =
        {.stance = {.lead = {.raise = -28, .spread = -5, .elbow = -98, .wrist = 0, .twist = 78},
                    .rear = {.raise = -24, .spread = -5, .elbow = -102, .wrist = 0, .twist = 80},
                    .lean = -4, .chest = -3, .swing = 0},
         .flight = {.lead = {.raise = -28, .spread = -5, .elbow = -98, .wrist = 0, .twist = 78},
                    .rear = {.raise = -24, .spread = -5, .elbow = -102, .wrist = 0, .twist = 80},
                    .lean = 2, .chest = -3, .swing = 0},
         .guard = {.lead = {.raise = -85, .spread = 5, .elbow = -15, .wrist = -60, .twist = 0},
                   .rear = {.raise = -24, .spread = -5, .elbow = -102, .wrist = 0, .twist = 80},
                   .lean = -6, .chest = -2, .swing = 1}},
    // the throws are keyed in zhalKeys.h
    .throwTiming = {},
    // throw hold: none of the shared ones: his throw is a flurry of vanishing blows (zhalKeys.h)
    .throwHold = HOLD_NONE,
    .keys = zhalKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 1, .won0 = 0, .won1 = 2, .won2 = 4, .wonS = 0, .lost0 = 4, .lost1 = 1, .lostS = 3},
    // his third win and his lose poses, keyed for his part poses
    .poseKeys = zhalPoseKeys,
};

}  // namespace standin
