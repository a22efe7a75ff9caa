// Solen's own stand-in key lists: the actions whose keys his script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h, his throw among them). Frames are counted from the start of
// the motion; every cue of a launcher comes after its fourth frame (the
// payment).
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/ThrownLists.h"
#include "state/actions/solenActions.h"

namespace standin {

// Builds Solen's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool solenKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_SHOOT_S0:  // the lance forms in his hand and leaves at frame 28
    case ACT_SHOOT_S1:
        l.k(P_SP_GATHER, 16).k1(P_SP_GATHER, 12).k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 12)
            .k(P_RECOVER, 14);
        return true;
    case SOLEN_FREEZIT_SPINE:  // spines: they appear at 12 and shrink at 62
        l.k(P_SP_GATHER, 12).k(P_SP_SPIN1, 6, MTK_RELEASE).k(P_SP_SPIN2, 22).k(P_SP_SPIN3, 22)
            .k1(P_SP_SPIN3, 8, MTK_CUE40).k(P_RECOVER, 14);
        return true;
    case SOLEN_FREEZIT_SHELL:  // shell: raised at 33
        l.k(P_SP_GATHER, 20).k1(P_SP_GATHER, 13).k(P_SP_RAISE, 8, MTK_RELEASE).k1(P_SP_RAISE, 16)
            .k(P_RECOVER, 14);
        return true;
    case SOLEN_FREEZIT_PRISON:  // prison: flagged keys from 16 to 66, a shard every other frame
        l.k(P_SP_GATHER, 16).k(P_SP_THRUST, 17, MTK_RELEASE).k1(P_SP_THRUST, 17, MTK_RELEASE)
            .k(P_SP_THRUST, 17, MTK_RELEASE).k(P_RECOVER, 14);
        return true;
    case SOLEN_FREEZIT_SPEAR:  // spear shown at 6, the throw follows
        l.k(P_SP_RAISE, 6).k1(P_SP_RAISE, 20, MTK_CUE40).k(P_SP_RAISE, 14);
        return true;
    case SOLEN_SPEAR_THROW:  // the spear thrown at 15
        l.k(P_SP_RAISE, 15).k(P_SP_SLAM, 8, MTK_RELEASE).k1(P_SP_SLAM, 12).k(P_RECOVER, 14);
        return true;
    case SOLEN_BLIZZARD_TOOTH:  // blizzard tooth: the egg at 6, the serpent at 48
        l.k(P_SP_GATHER, 6).k1(P_SP_GATHER, 42, MTK_CUE40).k(P_SP_THRUST, 10, MTK_RELEASE)
            .k1(P_SP_THRUST, 20).k(P_RECOVER, 16);
        return true;
    default:
        return false;
    }
}

// The victim of Solen's throw (DAM_THROW_SOLEN): one arm held up turned, bent over sideways, the
// other flailing low; held 115 frames.
constexpr void solenThrownKeys(ListSpec& l) {
    thrown::heldThenThrown(l, 115, P_HELD_TWIST);
}

}  // namespace standin
