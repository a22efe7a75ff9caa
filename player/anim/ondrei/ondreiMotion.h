// Ondrei's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (ondreiKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/ondrei/ondreiKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kOndreiMotion = {
    .fighter = FT_ONDREI,
    // style: upright
    .style = {.lean = 3, .guardZ = 25, .guardX = 20, .elbow = -95, .rear = 25, .thighF = 8,
              .thighB = 8, .knee = 18, .bob = 0.25f, .idle = 36, .head = -2, .family = 3,
              .flair = 1.0f},
    // bearing: the knees soft under his robe, the toes pointed
    .bearing = {.legs = LEGS_HANG, .crouch = 25, .width = 3, .split = 10, .rock = 0, .trail = 14,
                .stride = 3, .tuck = 10, .nod = -4, .tilt = 0, .keepLeadThigh = false},
    // carriage: upright, the hands raised open before him, the palms turned out as
    // in a blessing; he flies with his arms spread behind like his wings and
    // guards with one palm held out
    .carriage =
        {.stance = {.lead = {.raise = -30, .spread = 20, .elbow = -85, .wrist = 0, .twist = -30},
                    .rear = {.raise = -28, .spread = 15, .elbow = -100, .wrist = 0, .twist = -30},
                    .lean = 0, .chest = 0, .swing = 3},
         .flight = {.lead = {.raise = 10, .spread = 70, .elbow = -15, .wrist = 0, .twist = 0},
                    .rear = {.raise = 10, .spread = 70, .elbow = -15, .wrist = 0, .twist = 0},
                    .lean = 4, .chest = -3, .swing = 4},
         .guard = {.lead = {.raise = -90, .spread = 10, .elbow = -20, .wrist = -50, .twist = 0},
                   .rear = {.raise = -50, .spread = -25, .elbow = -110, .wrist = 0, .twist = 40},
                   .lean = -6, .chest = 0, .swing = 2}},
    .throwTiming = {{.mark = {{.at = 30, .flags = MTK_CUE40, .frames = 10},
                               {.at = 60, .flags = MTK_ATTACK, .frames = 8}},
                     .n = 2,
                     .end = 90}},
    // throw hold: both hands raised and spread, holding the victim off by the light
    .throwHold = HOLD_CONDUCT,
    .keys = ondreiKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 3, .won0 = 3, .won1 = 5, .won2 = 5, .wonS = 3, .lost0 = 4, .lost1 = 6, .lostS = 3},
    // his second and third forms' win and lose poses, keyed and handed their pairs as the shared ones
    .poseKeys = ondreiPoseKeys,
    .moreHandPairs = ondreiHandPairs,
};

}  // namespace standin
