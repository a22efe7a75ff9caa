// Ondrei's own stand-in key lists: the actions whose keys his script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h). The comments give the frame, counted
// from the start of the motion, at which each flagged key begins. His other
// forms' win and lose poses are here too (ondreiPoseKeys), and the hand pairs
// his script hands them (ondreiHandPairs).
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "state/actions/ondreiActions.h"

namespace standin {

// Builds Ondrei's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool ondreiKeys(ListSpec& l, int a) {
    switch (a) {
    case ONDREI_ARC_ANGEL:
        // The angel beam: arms raised, the beam at 16 (2), sixty-six frames of
        // holding it out while the lever steers, its end at 82 (0x40).
        l.k(P_SP_RAISE, 10).k1(P_SP_RAISE, 6).k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 30)
            .k(P_SP_THRUST, 30).k1(P_SP_THRUST, 6, MTK_CUE40).k(P_RECOVER, 14);
        return true;
    default:
        return false;
    }
}

// Builds the win and lose poses of his second and third forms into l and
// returns true, keyed as the shared ones (0x200 marks the pose effects'
// moments): they take one key flagged 0x40 per hand pair as those do
// (FighterMotion.h). False for every other action.
constexpr bool ondreiPoseKeys(ListSpec& l, int a) {
    if (a < ACT_ONDREI2_WON0 || a > ACT_ONDREI2_LOSTS) return false;
    const bool won = a <= ACT_ONDREI2_WON2 || a == ACT_ONDREI3_WONS || a == ACT_ONDREI2_WONS;
    if (won) {
        const int pose = a == ACT_ONDREI2_WON0   ? P_WIN_FIST
                         : a == ACT_ONDREI2_WON1 ? P_WIN_CROSS
                         : a == ACT_ONDREI2_WON2 ? P_WIN_V
                                                 : P_WIN_BOW;
        l.k(P_IDLE, 10).k(pose, 18, MTK_CUE80).k1(pose, 22, MTK_CUE100).k(pose, 26, MTK_CUE200)
            .k1(pose, 40).k(pose, 30);
    } else {
        const int pose = a == ACT_ONDREI2_LOST0 ? P_LOSE_SLUMP : a == ACT_ONDREI2_LOST1 ? P_LOSE_KNEEL : P_LOSE_HEAD;
        l.k(P_HURT_F, 10).k(pose, 22, MTK_CUE80).k1(pose, 30, MTK_CUE100).k(pose, 30, MTK_CUE200)
            .k1(pose, 40);
    }
    return true;
}

// The hand pairs his script hands his other forms' win and lose poses
// (actions 61..69; fighters/ondrei/ondrei.cpp), or -1 for any other action.
constexpr int ondreiHandPairs(int a) {
    constexpr int8_t kFormPairs[ACT_ONDREI2_LOSTS - ACT_ONDREI2_WON0 + 1] = {3, 0, 0, 2, 2, 5, 3, 0, 3};
    return a >= ACT_ONDREI2_WON0 && a <= ACT_ONDREI2_LOSTS ? kFormPairs[a - ACT_ONDREI2_WON0] : -1;
}

}  // namespace standin
