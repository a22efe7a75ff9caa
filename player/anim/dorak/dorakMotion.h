// Dorak's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (dorakKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/dorak/dorakKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kDorakMotion = {
    .fighter = FT_DORAK,
    // style: aggressive, gathering the thunder
    .style = {.lean = 12, .guardZ = 55, .guardX = 25, .elbow = -120, .rear = 40, .thighF = 30,
              .thighB = 20, .knee = 40, .bob = 0.40f, .idle = 24, .head = -4, .family = 2,
              .flair = 1.2f, .stance = P_IDLE_HIPS_CHARGE},
    // bearing: low and wide, charging in
    .bearing = {.legs = LEGS_SPLIT, .crouch = 45, .width = 22, .split = 20, .rock = 3, .trail = 24,
                .stride = 14, .tuck = 10, .nod = 0, .tilt = 0, .keepLeadThigh = false},
    // carriage: the thunder gathered before his belly; he charges with his arms flung
    // back and blocks with both forearms wide, the fists clenched (his body as the
    // style holds it: the first opening fight's shots frame his head)
    .carriage =
        {.stance = {.lead = {.raise = -10, .spread = 20, .elbow = -70, .wrist = 10, .twist = 55},
                    .rear = {.raise = -10, .spread = 20, .elbow = -70, .wrist = 10, .twist = 55},
                    .lean = 0, .chest = 0, .swing = 4},
         .flight = {.lead = {.raise = 55, .spread = 25, .elbow = -30, .wrist = 10, .twist = 0},
                    .rear = {.raise = 60, .spread = 25, .elbow = -25, .wrist = 10, .twist = 0},
                    .lean = 0, .chest = 0, .swing = 8},
         .guard = {.lead = {.raise = -85, .spread = 45, .elbow = -100, .wrist = -10, .twist = 0},
                   .rear = {.raise = -80, .spread = 45, .elbow = -105, .wrist = -10, .twist = 0},
                   .lean = 0, .chest = 0, .swing = 3}},
    .throwTiming = {{.mark = {{.at = 60, .flags = MTK_CUE40, .frames = 10},
                               {.at = 74, .flags = MTK_CUE80, .frames = 10},
                               {.at = 90, .flags = MTK_ATTACK, .frames = 8}},
                     .n = 3,
                     .end = 124}},
    // throw hold: by the throat in his right hand, the thunder gathered in his left at the hip, then in its open palm before him
    .throwHold = HOLD_THROAT_LIFT,
    .keys = dorakKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 10, .won0 = 2, .won1 = 3, .won2 = 1, .wonS = 4, .lost0 = 5, .lost1 = 4, .lostS = 5},
    // his lose pose 69, handed no pairs
    .moreHandPairs = dorakHandPairs,
    // his dash attack pulls up out of the dive and ends thrown back, arms overhead (the cues on
    // the same frames as everyone's)
    .dashAttack = DASH_ATTACK_RISE,
};

}  // namespace standin
