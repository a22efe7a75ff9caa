// Brond's own stand-in key lists: the actions whose keys his script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h, his throw among them). Times in the
// comments are the frames from the start of the motion at which a flagged key
// begins; every cue of a launcher comes after its fourth frame (the payment).
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/ThrownLists.h"
#include "state/actions/brondActions.h"

namespace standin {

// Builds Brond's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool brondKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_SHOOT_W:  // the machine gun opens fire at 8; the last of five bullets leaves 16 frames later
        l.k(P_SHOOT_WIND, 8).k(P_SHOOT_HIT, 4, MTK_RELEASE).k1(P_SHOOT_HIT, 4).k(P_SHOOT_HIT, 4).k1(P_SHOOT_HIT, 4)
            .k(P_SHOOT_HIT, 4).k1(P_SHOOT_HIT, 6).k(P_RECOVER, 10);
        return true;
    case ACT_SHOOT_S0:  // the towed missile launched at 18
    case ACT_SHOOT_S1:
        l.k(P_SHOOT_WIND, 12).k1(P_SHOOT_WIND, 6).k(P_SHOOT_HIT, 6, MTK_RELEASE).k1(P_SHOOT_HIT, 12).k(P_RECOVER, 12);
        return true;
    case BROND_STAN_CHOREDER:  // the fan opened at 16, its second attack at 34
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 6).k(P_SP_THRUST, 8, MTK_RELEASE).k1(P_SP_THRUST, 10)
            .k(P_SP_THRUST, 8, MTK_CUE40).k1(P_SP_THRUST, 8).k(P_RECOVER, 12);
        return true;
    case BROND_BOOST_ARM:  // the rocket fist fired at 12; the second strike at 20, the wire boost at 28
        l.k(P_SHOOT_WIND, 8).k1(P_SHOOT_WIND, 4).k(P_SHOOT_HIT, 8, MTK_RELEASE).k(P_SHOOT_HIT, 8, MTK_CUE40)
            .k1(P_SHOOT_HIT, 8, MTK_CUE80).k(P_SHOOT_HIT, 12).k1(P_SHOOT_HIT, 12).k(P_RECOVER, 12);
        return true;
    case BROND_BOOST_CATCH:  // the fist caught again
    case BROND_WIRE_BOOST_CATCH:
        l.k(P_CATCH_REACH, 8).k(P_CATCH_GRAB, 8).k(P_RECOVER, 12);
        return true;
    case BROND_PILE_PULL:  // the pull on the wire
        l.k(P_CATCH_GRAB, 10).k1(P_CATCH_GRAB, 10).k(P_CATCH_GRAB, 10).k1(P_CATCH_GRAB, 10);
        return true;
    case BROND_PILE_DRIVER:  // the pile driver strikes at 8
        l.k(P_UPPER_WIND, 8).k(P_UPPER_HIT, 6, MTK_ATTACK).k1(P_UPPER_HIT, 10).k(P_RECOVER, 14);
        return true;
    case BROND_WIRE_BOOST:  // the second fist fired at 12
        l.k(P_SHOOT_WIND, 8).k1(P_SHOOT_WIND, 4).k(P_SHOOT_HIT, 8, MTK_RELEASE).k1(P_SHOOT_HIT, 20)
            .k(P_SHOOT_HIT, 20);
        return true;
    case BROND_WIRE_BOOST_WAIT:  // waiting on the second fist
        l.k(P_SHOOT_HIT, 20).k1(P_SHOOT_HIT, 20).k(P_SHOOT_HIT, 20).k(P_RECOVER, 12);
        return true;
    case BROND_ALL_RANGE_MISSILE:  // the pods open at 10 (0x40), the salvo leaves at 22
        l.k(P_SP_GATHER, 10).k(P_SP_RAISE, 12, MTK_CUE40).k(P_SP_SLAM, 6, MTK_RELEASE).k1(P_SP_SLAM, 12)
            .k(P_RECOVER, 12);
        return true;
    case BROND_PLASMA_CANNON:  // the plasma cannon fires at 20; its last key (0x40) holds while the cannon lives
        l.k(P_SP_GATHER, 14).k1(P_SP_GATHER, 6).k(P_SP_THRUST, 8, MTK_RELEASE).k1(P_SP_THRUST, 16)
            .k(P_SP_THRUST, 12, MTK_CUE40);
        return true;
    case BROND_CRACKER:  // the cracker primed at 10 (0x40), thrown at 22
        l.k(P_SP_GATHER, 10).k(P_HAMMER_WIND, 12, MTK_CUE40).k(P_HAMMER_HIT, 6, MTK_RELEASE).k1(P_HAMMER_HIT, 12)
            .k(P_RECOVER, 12);
        return true;
    default:
        return false;
    }
}

// The victim of Brond's throw (DAM_THROW_BROND): bent back over his grip against the head-butt, the
// knees drawn up; held 80 frames.
constexpr void brondThrownKeys(ListSpec& l) {
    thrown::heldThenThrown(l, 80, P_HELD_BRACED);
}

}  // namespace standin
