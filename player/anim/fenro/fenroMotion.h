// Fenro's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (fenroKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/fenro/fenroKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kFenroMotion = {
    .fighter = FT_FENRO,
    // style: fluid
    .style = {.lean = 7, .guardZ = 35, .guardX = 18, .elbow = -100, .rear = 30, .thighF = 18,
              .thighB = 12, .knee = 32, .bob = 0.30f, .idle = 30, .head = -4, .family = 0,
              .flair = 1.0f},
    // bearing: afloat, the legs rocking, a swimmer's kick
    .bearing = {.legs = LEGS_HANG, .crouch = 40, .width = 6, .split = 14, .rock = 14, .trail = 20,
                .stride = 16, .tuck = 20, .nod = 0, .tilt = 0, .keepLeadThigh = false},
    // carriage: open hands that flow, one forward with the palm up, one low behind;
    // he swims through the air stroke by stroke and guards with both palms out
    .carriage =
        {.stance = {.lead = {.raise = -55, .spread = 20, .elbow = -45, .wrist = 30, .twist = -30},
                    .rear = {.raise = 5, .spread = 25, .elbow = -40, .wrist = 20, .twist = 0},
                    .lean = 4, .chest = 2, .swing = 8},
         .flight = {.lead = {.raise = -120, .spread = 15, .elbow = -15, .wrist = 0, .twist = 0},
                    .rear = {.raise = 20, .spread = 15, .elbow = -15, .wrist = 0, .twist = 0},
                    .lean = 10, .chest = 2, .swing = 30},
         .guard = {.lead = {.raise = -75, .spread = 25, .elbow = -50, .wrist = -50, .twist = 0},
                   .rear = {.raise = -70, .spread = 25, .elbow = -55, .wrist = -50, .twist = 0},
                   .lean = -4, .chest = 2, .swing = 3}},
    // the throws are keyed in fenroKeys.h
    .throwTiming = {},
    // throw hold: both hands locked behind the neck, the elbows wide, the knee driven up
    .throwHold = HOLD_CLINCH_KNEE,
    .keys = fenroKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 1, .won0 = 8, .won1 = 8, .won2 = 4, .wonS = 2, .lost0 = 2, .lost1 = 4, .lostS = 4},
};

}  // namespace standin
