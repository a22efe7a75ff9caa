// Vorlash's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (vorlashKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/vorlash/vorlashKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kVorlashMotion = {
    .fighter = FT_VORLASH,
    // style: wide, heavy
    .style = {.lean = 6, .guardZ = 35, .guardX = 35, .elbow = -80, .rear = 35, .thighF = 15,
              .thighB = 20, .knee = 35, .bob = 0.30f, .idle = 34, .head = 0, .family = 1,
              .flair = 1.1f},
    // bearing: heavy and wide, a slow stride
    .bearing = {.legs = LEGS_SPLIT, .crouch = 35, .width = 16, .split = 16, .rock = 2, .trail = 4,
                .stride = 5, .tuck = 0, .nod = 4, .tilt = 0, .keepLeadThigh = false},
    // carriage: heavy arms hanging wide, the fists low; they swing as he strides and
    // cross before his chest to guard, the shoulders hunched
    .carriage =
        {.stance = {.lead = {.raise = -15, .spread = 35, .elbow = -35, .wrist = -10, .twist = 0},
                    .rear = {.raise = -8, .spread = 35, .elbow = -30, .wrist = -10, .twist = 0},
                    .lean = 4, .chest = 8, .swing = 5},
         .flight = {.lead = {.raise = -35, .spread = 30, .elbow = -45, .wrist = -10, .twist = 0},
                    .rear = {.raise = 15, .spread = 30, .elbow = -35, .wrist = -10, .twist = 0},
                    .lean = 4, .chest = 6, .swing = 12},
         .guard = {.lead = {.raise = -60, .spread = -20, .elbow = -105, .wrist = 0, .twist = 25},
                   .rear = {.raise = -58, .spread = -20, .elbow = -108, .wrist = 0, .twist = 25},
                   .lean = 8, .chest = 12, .swing = 2}},
    // the throws are keyed in vorlashKeys.h
    .throwTiming = {},
    // throw hold: one arm straight out clamping the head, the other hand raised open
    .throwHold = HOLD_GRAVITY_CLAMP,
    .keys = vorlashKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 3, .won0 = 2, .won1 = 7, .won2 = 3, .wonS = 3, .lost0 = 0, .lost1 = 4, .lostS = 0},
};

}  // namespace standin
