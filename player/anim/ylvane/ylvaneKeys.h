// Ylvane's own stand-in key lists: the actions whose keys her script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h, her throw among them). Frames are
// counted from the start of the motion; every cue of a launcher comes after its
// fourth frame (the payment).
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/ThrownLists.h"
#include "state/actions/ylvaneActions.h"

namespace standin {

// Builds Ylvane's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool ylvaneKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_SHOOT_S0:  // the blaze leaves at 16; letting go from 22 to 42 splits it
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 6).k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 10, MTK_CUE40)
            .k(P_SP_THRUST, 10, MTK_CUE40).k(P_RECOVER, 12);
        return true;
    case YLVANE_HYPER_NAPALM:  // napalm: formed at 8, swelling at 14, loosed at 24; from 40 a second press detonates
        // it, and she holds that last pose until the napalm is over
        l.k(P_SP_GATHER, 8).k1(P_SP_GATHER, 6, MTK_CUE40).k(P_SP_RAISE, 10, MTK_CUE80)
            .k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 10).k(P_SP_THRUST, 20, MTK_CUE100);
        return true;
    case YLVANE_FLARE_BLAST:  // flare blast: loosed at 16, followed at 36
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 6).k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 14)
            .k(P_SP_THRUST, 6, MTK_CUE40).k1(P_SP_THRUST, 10).k(P_RECOVER, 12);
        return true;
    case YLVANE_ATOMIC_BURNER:  // atomic burner: loosed at 16, the ring may close from 22 to 52
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 6).k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 10, MTK_CUE40)
            .k(P_SP_THRUST, 10, MTK_CUE40).k1(P_SP_THRUST, 10, MTK_CUE40).k(P_RECOVER, 12);
        return true;
    case YLVANE_SPARK_RAIN:  // spark volley: five sparks at 8, 16, 24, 32 and 40, from each hand in turn
        l.k(P_SP_GATHER, 8);
        for (int i = 0; i < 5; ++i) l.k(P_SP_THRUST, 4, MTK_RELEASE, i & 1).k(P_SP_GATHER, 4, 0, i & 1);
        l.k(P_RECOVER, 12);
        return true;
    default:
        return false;
    }
}

// The victim of Ylvane's throw (DAM_THROW_YLVANE): forced down under the pinned shoulder, a knee
// buckling, the head down; held 80 frames.
constexpr void ylvaneThrownKeys(ListSpec& l) {
    thrown::heldThenThrown(l, 80, P_HELD_BUCKLED);
}

}  // namespace standin
