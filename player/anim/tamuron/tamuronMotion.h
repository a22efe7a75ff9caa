// Tamuron's stand-in motion record: the style that shapes every pose, the bearing
// and the carriage laid over the neutral stance, the flight and the guard, the
// throw timing and hold, the key lists of the actions whose own timing the
// script waits on (tamuronKeys.h beside it), the hand pairs the script hands the
// poses, and where the shared lists go their own way for this fighter (the
// columns: player/anim/standin/MotionTraits.h).
#pragma once

#include "player/anim/tamuron/tamuronKeys.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

constexpr MotionTraits kTamuronMotion = {
    .fighter = FT_TAMURON,
    // style: calm monk
    .style = {.lean = 0, .guardZ = 30, .guardX = 30, .elbow = -90, .rear = 30, .thighF = 5,
              .thighB = 5, .knee = 15, .bob = 0.15f, .idle = 45, .head = 6, .family = 3,
              .flair = 0.9f},
    // bearing: seated on the air
    .bearing = {.legs = LEGS_LOTUS, .crouch = 0, .width = 0, .split = 0, .rock = 0, .trail = 0,
                .stride = 0, .tuck = 0, .nod = 4, .tilt = 0, .keepLeadThigh = false},
    // carriage: the monk's palms pressed together before his chest; he flies with
    // his hands in his lap and wards with one hand raised, the other at prayer
    .carriage =
        {.stance = {.lead = {.raise = -42, .spread = -22, .elbow = -112, .wrist = 20, .twist = 48},
                    .rear = {.raise = -42, .spread = -22, .elbow = -112, .wrist = 20, .twist = 48},
                    .lean = -2, .chest = 0, .swing = 2},
         .flight = {.lead = {.raise = -22, .spread = 12, .elbow = -62, .wrist = 15, .twist = 40},
                    .rear = {.raise = -22, .spread = 12, .elbow = -62, .wrist = 15, .twist = 40},
                    .lean = 0, .chest = 4, .swing = 2},
         .guard = {.lead = {.raise = -100, .spread = 8, .elbow = -55, .wrist = 10, .twist = 0},
                   .rear = {.raise = -42, .spread = -22, .elbow = -112, .wrist = 20, .twist = 48},
                   .lean = -4, .chest = 4, .swing = 2}},
    .throwTiming = {{.mark = {{.at = 23, .flags = MTK_CUE40, .frames = 30},
                               {.at = 70, .flags = MTK_CUE80, .frames = 10},
                               {.at = 117, .flags = MTK_ATTACK, .frames = 10}},
                     .n = 3,
                     .end = 150}},
    // throw hold: seated, a palm on the victim's brow and the other hand in prayer
    .throwHold = HOLD_PALM_SEAL,
    .keys = tamuronKeys,
    // the hand pairs its script hands its entrance, win and lose poses
    .handPairs = {.start = 2, .won0 = 1, .won1 = 1, .won2 = 1, .wonS = 3, .lost0 = 0, .lost1 = 0, .lostS = 4},
    // his second throw is his dash attack's list, a long flurry of blows, his ring spinning
    .throw1List = ACT_ABA,
    .dashAttack = DASH_ATTACK_FLURRY,
};

}  // namespace standin
