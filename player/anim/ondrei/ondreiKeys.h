// Ondrei's own stand-in key lists: the actions whose keys his script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h). The comments give the frame, counted
// from the start of the motion, at which each flagged key begins.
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

}  // namespace standin
