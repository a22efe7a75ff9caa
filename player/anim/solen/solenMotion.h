// Solen's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (solenKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/solen/solenKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kSolenMotion = {
    .fighter = FT_SOLEN,
    // style: cool, arms low, a fist at the hip
    .style = {.lean = 2, .guardZ = 20, .guardX = 8, .elbow = -70, .rear = 10, .thighF = 10,
              .thighB = 10, .knee = 20, .bob = 0.20f, .idle = 40, .head = 4, .family = 1,
              .flair = 0.8f, .stance = P_IDLE_FIST_HIP},
    // bearing: upright, the legs close, an easy glide
    .bearing = {.legs = LEGS_SPLIT, .crouch = 8, .width = 2, .split = 8, .rock = 0, .trail = 12,
                .stride = 4, .tuck = 5, .nod = 0, .tilt = 0, .keepLeadThigh = false},
    // carriage: cool and upright, a fist at the hip; his arms trail as he glides and
    // one forearm is raised before his face to guard
    .carriage =
        {.stance = {.lead = {.raise = -6, .spread = -12, .elbow = -85, .wrist = 5, .twist = 58},
                    .rear = {.raise = -15, .spread = 14, .elbow = -55, .wrist = -5, .twist = 0},
                    .lean = -2, .chest = -2, .swing = 3},
         .flight = {.lead = {.raise = 22, .spread = 14, .elbow = -25, .wrist = 10, .twist = 0},
                    .rear = {.raise = 26, .spread = 14, .elbow = -20, .wrist = 10, .twist = 0},
                    .lean = -6, .chest = -3, .swing = 3},
         .guard = {.lead = {.raise = -62, .spread = -6, .elbow = -125, .wrist = -15, .twist = 22},
                   .rear = {.raise = -6, .spread = -12, .elbow = -85, .wrist = 5, .twist = 58},
                   .lean = -4, .chest = 0, .swing = 2}},
    .throwTiming = {{.mark = {{.at = 30, .flags = MTK_CUE40, .frames = 10},
                               {.at = 80, .flags = MTK_RELEASE, .frames = 8},
                               {.at = 96, .flags = MTK_ATTACK, .frames = 8}},
                     .n = 3,
                     .end = 130}},
    // throw hold: side-on, the victim's wrist turned in both hands
    .throwHold = HOLD_WRIST_LOCK,
    .keys = solenKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 1, .won0 = 0, .won1 = 1, .won2 = 0, .wonS = 2, .lost0 = 4, .lost1 = 0, .lostS = 1},
};

}  // namespace standin
