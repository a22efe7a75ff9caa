// Lirel's own stand-in key lists: the actions whose keys her script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h). Times in the comments are the frames
// from the start of the motion at which a flagged key begins; every cue of a
// launcher comes after its fourth frame (the payment).
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/ThrownLists.h"
#include "state/actions/lirelActions.h"

namespace standin {

// Builds Lirel's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool lirelKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_THROW0:  // the swing: held in the wind from 10 (0x40), swung round for as long as the throw
                      // lasts (78 frames), her hands turning like a wheel
        l.k(P_CATCH_GRAB, 10).k(P_WIND_GRIP, 8, MTK_CUE40);
        for (int i = 0; i < 8; ++i) l.k(P_WIND_GRIP, 8, 0, (i + 1) & 1);
        l.k(P_WIND_GRIP, 10);
        return true;
    case ACT_THROW1:  // the spinning blow at 10 (her blow and toss, lirelMotion.h)
        l.k(P_SP_SPIN3, 10).k(P_THROW_BLOW, 8, MTK_ATTACK).k1(P_THROW_TOSS, 8).k(P_RECOVER, 14);
        return true;
    case LIREL_AIR_CRESCENT:  // the crescent: loosed at 10 (0x40), turned at 16 (2), sent at 22 (0x80)
    case LIREL_AIR_CRESCENT2:
        l.k(P_SP_GATHER, 10).k(P_SP_SPIN1, 6, MTK_CUE40).k(P_SP_SPIN2, 6, MTK_RELEASE).k(P_SP_SPIN3, 6, MTK_CUE80)
            .k1(P_SP_SPIN3, 10).k(P_RECOVER, 12);
        return true;
    case LIREL_MISTRAL_TRAP:  // the wind trap set at 16
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 6).k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 12).k(P_RECOVER, 12);
        return true;
    case LIREL_SYLPHEED_DANCE:  // the dance: no cue
        l.k(P_SP_SPIN1, 10).k(P_SP_SPIN2, 10).k(P_SP_SPIN3, 10).k1(P_SP_SPIN1, 10).k1(P_SP_SPIN2, 10)
            .k1(P_SP_SPIN3, 10).k(P_RECOVER, 12);
        return true;
    case LIREL_VORTEX_STREAM:  // the vortex loosed at 18
        l.k(P_SP_GATHER, 12).k1(P_SP_GATHER, 6).k(P_SP_THRUST, 8, MTK_RELEASE).k1(P_SP_THRUST, 12);
        return true;
    case LIREL_EARTH_GALE_ALT0:  // the gale's other poses: no release
    case LIREL_EARTH_GALE_ALT1:
        l.k(P_SP_RAISE, 12).k1(P_SP_RAISE, 12).k(P_RECOVER, 12);
        return true;
    case LIREL_EARTH_GALE:  // the gale called up at 8, so that its wind reaches the fight soon
        l.k(P_SP_RAISE, 6).k1(P_SP_RAISE, 2).k(P_SP_SLAM, 6, MTK_RELEASE).k1(P_SP_SLAM, 22).k(P_RECOVER, 12);
        return true;
    case LIREL_TRI_CRESCENT:  // the three crescents sent at 32, once they have faded in round her
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 6).k(P_SP_SPIN1, 8).k1(P_SP_SPIN1, 8).k(P_SP_SPIN2, 6, MTK_RELEASE)
            .k1(P_SP_SPIN2, 4).k(P_RECOVER, 10);
        return true;
    case LIREL_TRI_CRESCENT2:  // the crescents driven on every frame of the 0x40 keys from 6
        l.k(P_SP_GATHER, 6).k(P_SP_THRUST, 8, MTK_CUE40).k1(P_SP_THRUST, 8, MTK_CUE40).k(P_RECOVER, 12);
        return true;
    case LIREL_VORTEX_POSE:  // the vortex pose, held until the vortex lets her go
        l.k(P_SP_THRUST, 60).repeat(1);
        return true;
    case LIREL_VORTEX_POSE_END:  // out of the vortex pose
        l.k1(P_SP_THRUST, 8).k(P_RECOVER, 14);
        return true;
    case LIREL_SYLPHEED_SLASH:  // the slash at 16
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 6).k(P_SP_KICK, 6, MTK_RELEASE).k1(P_SP_KICK, 12).k(P_RECOVER, 12);
        return true;
    case LIREL_SUPER_DASH:  // the super dash: off at 10 (0x40), arriving at 24 (0x80)
        l.k(P_DASH_LEAN, 10).k(P_QDASH, 14, MTK_CUE40).k(P_DASH_HOLD, 6, MTK_CUE80).k(P_RECOVER, 12);
        return true;
    default:
        return false;
    }
}

// The victim of Lirel's throw (DAM_THROW_LIREL): spread out in the wind at arm's length as she
// swings it round; held 100 frames.
constexpr void lirelThrownKeys(ListSpec& l) {
    thrown::heldThenThrown(l, 100, P_HELD_SWEPT);
}

}  // namespace standin
