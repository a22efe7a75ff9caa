// Vorlash's own stand-in key lists: the actions whose keys his script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h). Times in the comments are the frames
// from the start of the motion at which a flagged key begins; every cue of a
// launcher comes after its fourth frame (the payment).
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/ThrownLists.h"
#include "state/actions/vorlashActions.h"

namespace standin {

// Builds Vorlash's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool vorlashKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_SHOOT_S0:  // the gravity bullet: released at 16, steered during the 0x40 key from 22
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 6).k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 16, MTK_CUE40)
            .k(P_RECOVER, 14);
        return true;
    case ACT_SHOOT_S1:  // the steering hand
        l.k(P_SHOOT_HIT, 8).k1(P_SHOOT_HIT, 8).k(P_RECOVER, 12);
        return true;
    // His throws carry the victim held out before him and cast it late, the
    // crash twenty frames on: his throw camera, which keeps its eye close to the
    // midpoint, hands back to the fight soon after the victim has flown.
    case ACT_THROW0:  // the carry (0x40 at 20: the other throw from above the floor), the cast at 68 (his
                      // blow, vorlashMotion.h), the crash at 88
        l.k(P_THROW_GRIP, 10).k1(P_THROW_GRIP, 10).k(P_THROW_HOLD, 10, MTK_CUE40).k1(P_THROW_HOLD, 16)
            .k(P_THROW_HOLD, 16).k1(P_THROW_HOLD, 6).k(P_THROW_BLOW, 8, MTK_CUE80).k1(P_THROW_TOSS, 12)
            .k(P_RECOVER, 8, MTK_CUE100);
        return true;
    case ACT_THROW1:  // from above: cast down at 32, the crash at 46
        l.k(P_THROW_GRIP, 8).k1(P_THROW_GRIP, 8).k(P_THROW_HOLD, 16).k(P_HAMMER_HIT, 6, MTK_CUE80)
            .k1(P_HAMMER_HIT, 8).k(P_RECOVER, 8, MTK_CUE100).k1(P_RECOVER, 4);
        return true;
    case VORLASH_SEND_ROCK:  // the satellites' orders at 16
    case VORLASH_SEND_ROCKS:
        l.k(P_SP_RAISE, 10).k1(P_SP_RAISE, 6).k(P_SP_SLAM, 6, MTK_RELEASE).k1(P_SP_SLAM, 10).k(P_RECOVER, 12);
        return true;
    case VORLASH_ASTEROID_FIELD:  // the asteroid field rises: no cue
        l.k(P_SP_GATHER, 12).k(P_SP_RAISE, 14).k1(P_SP_RAISE, 16).k(P_RECOVER, 12);
        return true;
    case VORLASH_METEO_HAMMER:  // the meteor hammer strikes at 18
        l.k(P_HAMMER_WIND, 12).k1(P_HAMMER_WIND, 6).k(P_HAMMER_HIT, 6, MTK_RELEASE).k1(P_HAMMER_HIT, 12)
            .k(P_RECOVER, 12);
        return true;
    case VORLASH_BUTCHER_GRAB:  // the butcher grab: a wide lunge, the hands closing at 8; missed, he
                                // is carried on after them (the picture's alone) and closes them on nothing
        l.k(P_GRAB_LUNGE, 8).k1(P_GRAB_LUNGE, 8, MTK_ATTACK).k(P_GRAB_OVER, 8).k1(P_GRAB_OVER, 4)
            .k(P_CATCH_GRAB, 6).k(P_RECOVER, 14);
        return true;
    case VORLASH_BUTCHER_CLIMB:  // the climb with the victim (held until he is 500 up)
        l.k(P_THROW_LIFT, 10).k1(P_THROW_LIFT, 10).k(P_THROW_LIFT, 10);
        return true;
    case VORLASH_BUTCHER_DROP:  // the flung victim at 6, then the rocks at 12, 24, 36, 48
        l.k(P_THROW_LIFT, 6).k(P_HAMMER_WIND, 6, MTK_RELEASE).k(P_HAMMER_HIT, 6, MTK_CUE40).k1(P_HAMMER_HIT, 6)
            .k(P_SP_THRUST, 6, MTK_CUE80).k1(P_SP_THRUST, 6).k(P_SP_SLAM, 6, MTK_CUE100).k1(P_SP_SLAM, 6)
            .k(P_SP_THRUST, 6, MTK_CUE200).k1(P_SP_THRUST, 10).k(P_RECOVER, 14);
        return true;
    case VORLASH_WALL_GRAB:  // the wall grab: the dash key from 8, the hand closing after it
        l.k(P_DASH_LEAN, 8).k(P_DASH_HOLD, 20, MTK_CUE40).k(P_CATCH_GRAB, 8, MTK_ATTACK).k1(P_CATCH_GRAB, 6)
            .k(P_RECOVER, 12);
        return true;
    case VORLASH_WALL_CARRY:  // carried across to the far side wall (0x40 at 8)
        l.k(P_CATCH_GRAB, 8).k(P_DASH_HOLD, 16, MTK_CUE40).k1(P_DASH_HOLD, 40).k(P_DASH_HOLD, 40).k1(P_DASH_HOLD, 40);
        return true;
    case VORLASH_WALL_DRAG_UP:  // dragged along the wall, up (59) or down (61), from 8
    case VORLASH_WALL_DRAG_DOWN:
        l.k(P_CATCH_GRAB, 8).k(P_DASH_HOLD, 16, MTK_CUE40).k1(P_DASH_HOLD, 40).k(P_DASH_HOLD, 40).k1(P_DASH_HOLD, 40);
        return true;
    case VORLASH_WALL_THROW_UP:  // thrown off the wall (60 from above, 62 from below) at 8
    case VORLASH_WALL_THROW_DOWN:
        l.k(P_THROW_LIFT, 8).k(P_THROW_TOSS, 8, MTK_CUE40).k1(P_THROW_TOSS, 12).k(P_RECOVER, 20);
        return true;
    case VORLASH_GRAVITY_FIELD:  // the gravity field opens at 20
        l.k(P_SP_GATHER, 14).k1(P_SP_GATHER, 6).k(P_SP_RAISE, 8, MTK_RELEASE).k1(P_SP_RAISE, 14).k(P_RECOVER, 12);
        return true;
    default:
        return false;
    }
}

// The victim of Vorlash's throw (DAM_THROW_VORLASH): dangling from the clamped head, arms flailing,
// legs kicking, jolted by every blow of the carry (the reaction deals a blow at each change of its
// flags: 0x40, 0x80 .. 0x200 round), then down.
constexpr void vorlashThrownKeys(ListSpec& l) {
    thrown::struckThenDown(l, 10, P_HELD_DANGLE, P_HURT_F, 6, false);
}

}  // namespace standin
