// Ravo's own stand-in key lists: the actions whose keys his script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h). Times in the comments are the frames
// from the motion's start at which the flagged keys begin.
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/ThrownLists.h"
#include "state/actions/ravoActions.h"

namespace standin {

// Builds Ravo's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool ravoKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_SHOOT_S0:  // the fire shot: the release (2) at 23
    case ACT_SHOOT_S1:
        l.k(P_SP_GATHER, 12).k1(P_SP_GATHER, 11).k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 12)
            .k(P_RECOVER, 14);
        return true;
    case RAVO_BURNING_TRAIL:  // the burning trail: the trail lit (2) at 18, the flight (0x40) at 40, long
                        // enough at 90 a frame to reach a wall from anywhere in the arena
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 8).k(P_SP_THRUST, 8, MTK_RELEASE).k1(P_SP_THRUST, 14)
            .k(P_DASH_LEAN, 10, MTK_CUE40).k(P_DASH_HOLD, 40).k1(P_DASH_HOLD, 40).k(P_DASH_HOLD, 20);
        return true;
    case RAVO_TRAIL_LANDING:  // the landing after the trail
        l.k(P_DASH_HOLD, 6).k(P_RECOVER, 10).k1(P_RECOVER, 8).k(P_IDLE, 8);
        return true;
    case RAVO_BURST_END:  // the burst end: the hand (0x40) at 27, the swing (0x80) at 40
        l.k(P_SP_GATHER, 14).k1(P_SP_GATHER, 13).k(P_SP_RAISE, 13, MTK_CUE40).k(P_SP_SLAM, 8, MTK_CUE80)
            .k1(P_SP_SLAM, 16).k(P_RECOVER, 16);
        return true;
    case RAVO_BURST_END_GRIP:  // the grip: 0x40 at once, 0x80 at 38
        l.k(P_SP_RAISE, 14, MTK_CUE40).k1(P_SP_RAISE, 12).k(P_SP_GATHER, 12).k(P_SP_SLAM, 8, MTK_CUE80)
            .k1(P_SP_SLAM, 14);
        return true;
    case RAVO_BURST_END_BLAST:  // the explosion: its sound (0x80), then the blast (0x40) at 60
        l.k(P_SP_GATHER, 12).k(P_SP_RAISE, 10, MTK_CUE80).k1(P_SP_RAISE, 20).k(P_SP_RAISE, 18)
            .k(P_SP_SLAM, 10, MTK_CUE40).k1(P_SP_SLAM, 16).k(P_RECOVER, 16);
        return true;
    case RAVO_SPARK_RAIN:  // the spark volley: six runs of releases (2) at 22, 30, 38, 46, 54 and 62,
                            // from the right hand and the left in turn
        l.k(P_SP_GATHER, 12).k1(P_SP_GATHER, 10);
        for (int i = 0; i < 6; ++i) l.k(i % 2 ? P_CROSS_HIT : P_JAB_HIT, 3, MTK_RELEASE).k(i % 2 ? P_CROSS_WIND : P_JAB_WIND, 5);
        l.k(P_RECOVER, 16);
        return true;
    case RAVO_TRIANGLE_HEAT:  // the triangle heat: the triangle set (2) at 30; the action then holds
                            // its last pose until the triangle stands or goes
        l.k(P_SP_GATHER, 14).k1(P_SP_GATHER, 16).k(P_SP_THRUST, 8, MTK_RELEASE).k1(P_SP_THRUST, 20);
        return true;
    case RAVO_TRIANGLE_SEND:  // the triangle's blow: 0x40 at 22
        l.k(P_SP_RAISE, 12).k1(P_SP_RAISE, 10).k(P_SP_SLAM, 8, MTK_CUE40).k1(P_SP_SLAM, 14).k(P_RECOVER, 14);
        return true;
    case RAVO_GOD_PHOENIX:  // the god phoenix: the summons (0x40) at 8, the launch (2) at 54
        l.k(P_SP_GATHER, 8).k(P_SP_RAISE, 16, MTK_CUE40).k1(P_SP_RAISE, 16).k(P_SP_RAISE, 14)
            .k(P_SP_THRUST, 10, MTK_RELEASE).k1(P_SP_THRUST, 18).k(P_RECOVER, 16);
        return true;
    case RAVO_NOVA_STANCE:  // the nova stance: the flame alight (0x40) at 28, held out before him
        l.k(P_HCHARGE, 14).k1(P_HCHARGE, 14).k(P_SP_THRUST, 10, MTK_CUE40).k1(P_SP_THRUST, 16).k(P_IDLE, 12);
        return true;
    case RAVO_NOVA_SHOT:  // the nova shot: the release (2) at 19
        l.k(P_SHOOT_WIND, 10).k1(P_SHOOT_WIND, 9).k(P_SHOOT_HIT, 6, MTK_RELEASE).k1(P_SHOOT_HIT, 10)
            .k(P_RECOVER, 12);
        return true;
    default:
        return false;
    }
}

// The victim of Ravo's throw (DAM_THROW_RAVO): hauled off its feet by the collar, clutching his
// wrist, the knees buckled, the head turned from the cocked fist; held 125 frames, past his blow.
constexpr void ravoThrownKeys(ListSpec& l) {
    thrown::heldThenThrown(l, 125, P_HELD_COLLAR);
}

}  // namespace standin
