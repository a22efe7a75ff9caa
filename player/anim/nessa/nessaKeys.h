// Nessa's own stand-in key lists: the actions whose keys her script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h, her throw among them). Frames are
// counted from the start of the motion; every cue of a launcher comes after its
// fourth frame (the payment).
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/ThrownLists.h"
#include "state/actions/nessaActions.h"

namespace standin {

// Builds Nessa's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool nessaKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_SHOOT_S0:  // the wave leaves at 18; her keys flagged 0x40 at 36 and 56 may end it early
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 8).k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 12)
            .k(P_SP_THRUST, 10, MTK_CUE40).k1(P_RECOVER, 10).k(P_RECOVER, 12, MTK_CUE40).k(P_IDLE, 10);
        return true;
    case NESSA_BRUTAL_HARP:  // harp: opened at 8, plucked at 14, eight strokes from 20, the last chord at 68
        l.k(P_SP_RAISE, 8).k1(P_SP_RAISE, 6, MTK_CUE40).k(P_SP_GATHER, 6, MTK_RELEASE);
        for (int i = 0; i < 8; ++i) l.k(P_SP_THRUST, 3, MTK_CUE100, i & 1).k(P_SP_GATHER, 3, 0, i & 1);
        l.k(P_SP_SLAM, 8, MTK_CUE80).k(P_RECOVER, 14);
        return true;
    case NESSA_TYRANT_NOISE:  // noise stance: counters from 6 to 44, the beam at 44
        l.k(P_SP_GATHER, 6).k(P_SP_RAISE, 10, MTK_CUE40).k1(P_SP_RAISE, 10, MTK_CUE40).k(P_SP_RAISE, 10, MTK_CUE40)
            .k1(P_SP_RAISE, 8, MTK_CUE40).k(P_SP_THRUST, 8, MTK_CUE80).k1(P_SP_THRUST, 12).k(P_RECOVER, 12);
        return true;
    case NESSA_NOISE_COUNTER:  // the counter's blow: it takes any attack up to 28, strikes at 12
        l.k(P_SP_GATHER, 6, MTK_CUE40).k1(P_SP_GATHER, 6, MTK_CUE40).k(P_SP_THRUST, 6, MTK_RELEASE | MTK_CUE40)
            .k1(P_SP_THRUST, 10, MTK_CUE40).k(P_RECOVER, 12);
        return true;
    case NESSA_SAINT_REQUIEM:  // requiem: raised at 18, the light falls at 34
        l.k(P_SP_RAISE, 12).k1(P_SP_RAISE, 6).k(P_SP_SLAM, 6, MTK_RELEASE).k1(P_SP_SLAM, 10)
            .k(P_SP_SLAM, 8, MTK_CUE40).k(P_RECOVER, 14);
        return true;
    default:
        return false;
    }
}

// The victim of Nessa's throw (DAM_THROW_NESSA): rattled, the head lolling, the arms flopping, the
// knees wobbling; held 90 frames (she shakes it harder from its 0x40 key on).
constexpr void nessaThrownKeys(ListSpec& l) {
    thrown::heldThenThrown(l, 90, P_HELD_RATTLED);
}

}  // namespace standin
