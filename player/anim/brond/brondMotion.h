// Brond's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (brondKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/brond/brondKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kBrondMotion = {
    .fighter = FT_BROND,
    // style: mechanical
    .style = {.lean = 10, .guardZ = 50, .guardX = 40, .elbow = -85, .rear = 50, .thighF = 15,
              .thighB = 15, .knee = 25, .bob = 0.20f, .idle = 30, .head = 0, .family = 1,
              .flair = 1.0f},
    // bearing: low, square and wide, a machine's stride
    .bearing = {.legs = LEGS_SPLIT, .crouch = 60, .width = 26, .split = 0, .rock = 0, .trail = 8,
                .stride = 4, .tuck = 0, .nod = 0, .tilt = 0, .keepLeadThigh = false},
    // carriage: a machine's arms, the forearms level before him; they stay level as
    // he flies and stack before his face as a shield
    .carriage =
        {.stance = {.lead = {.raise = -5, .spread = 15, .elbow = -90, .wrist = 0, .twist = 0},
                    .rear = {.raise = -5, .spread = 15, .elbow = -90, .wrist = 0, .twist = 0},
                    .lean = 0, .chest = 0, .swing = 0},
         .flight = {.lead = {.raise = -30, .spread = 15, .elbow = -60, .wrist = 0, .twist = 0},
                    .rear = {.raise = -30, .spread = 15, .elbow = -60, .wrist = 0, .twist = 0},
                    .lean = 6, .chest = 0, .swing = 0},
         .guard = {.lead = {.raise = -85, .spread = 25, .elbow = -95, .wrist = 0, .twist = 70},
                   .rear = {.raise = -70, .spread = 25, .elbow = -95, .wrist = 0, .twist = 70},
                   .lean = 2, .chest = 4, .swing = 0}},
    .throwTiming = {{.mark = {{.at = 30, .flags = MTK_CUE40, .frames = 10},
                               {.at = 60, .flags = MTK_ATTACK, .frames = 8}},
                     .n = 2,
                     .end = 90}},
    // throw hold: both hands on the collar, rearing back for the head-butt
    .throwHold = HOLD_HEADBUTT,
    .keys = brondKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 8, .won0 = 3, .won1 = 10, .won2 = 5, .wonS = 7, .lost0 = 12, .lost1 = 5, .lostS = 12},
    // his entrance's power key sets his arms' machines going (0x400)
    .startCue = MTK_CUE400,
};

}  // namespace standin
