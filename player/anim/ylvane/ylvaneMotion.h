// Ylvane's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (ylvaneKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/ylvane/ylvaneKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kYlvaneMotion = {
    .fighter = FT_YLVANE,
    // style: knightly
    .style = {.lean = 9, .guardZ = 50, .guardX = 20, .elbow = -110, .rear = 35, .thighF = 22,
              .thighB = 16, .knee = 34, .bob = 0.30f, .idle = 30, .head = -4, .family = 1,
              .flair = 1.2f},
    // bearing: a fencer's stance
    .bearing = {.legs = LEGS_SPLIT, .crouch = 22, .width = 4, .split = 22, .rock = 0, .trail = 16,
                .stride = 6, .tuck = 5, .nod = 0, .tilt = 0, .keepLeadThigh = true},
    // carriage: a fencer's guard, the lead arm out before her and the rear hand up
    // behind; she flies with the lead arm pointing the way and blocks with a
    // raised forearm, the other fist at her hip
    .carriage =
        {.stance = {.lead = {.raise = -70, .spread = 10, .elbow = -30, .wrist = 0, .twist = 0},
                    .rear = {.raise = -20, .spread = 75, .elbow = -90, .wrist = 0, .twist = -60},
                    .lean = 2, .chest = 0, .swing = 3},
         .flight = {.lead = {.raise = -60, .spread = 10, .elbow = -20, .wrist = 0, .twist = 0},
                    .rear = {.raise = 40, .spread = 20, .elbow = -20, .wrist = 0, .twist = 0},
                    .lean = 8, .chest = 0, .swing = 4},
         .guard = {.lead = {.raise = -75, .spread = 20, .elbow = -110, .wrist = -10, .twist = 0},
                   .rear = {.raise = -6, .spread = -12, .elbow = -85, .wrist = 5, .twist = 58},
                   .lean = -2, .chest = 2, .swing = 2}},
    .throwTiming = {{.mark = {{.at = 20, .flags = MTK_CUE80, .frames = 10},
                               {.at = 44, .flags = MTK_ATTACK, .frames = 8},
                               {.at = 60, .flags = MTK_CUE40, .frames = 30}},
                     .n = 3,
                     .end = 90}},
    // throw hold: a hand pinning the shoulder, the other fist raised for a pommel blow
    .throwHold = HOLD_POMMEL,
    .keys = ylvaneKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 1, .won0 = 2, .won1 = 0, .won2 = 0, .wonS = 0, .lost0 = 0, .lost1 = 3, .lostS = 0},
    // her win poses' long key ends her first win's flame (0x400)
    .winCue = MTK_CUE400,
};

}  // namespace standin
