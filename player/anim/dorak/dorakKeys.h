// Dorak's own stand-in key lists: the actions whose keys his script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h). The comments give the frame, counted
// from the start of the motion, at which each flagged key begins. The hand
// pairs of his lose pose without hands are here too (dorakHandPairs).
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "state/actions/dorakActions.h"

namespace standin {

// Builds Dorak's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool dorakKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_WON0:
        // The sword swing of the win pose: hands at 0 and 46, the blade shown at
        // 10 (2), lit at 26 (0x80), withdrawn at 58 (0x100), the hum at 70
        // (0x200); the pose then holds on its last key for ever.
        l.k(P_SP_GATHER, 10, MTK_CUE40).k(P_SP_RAISE, 16, MTK_RELEASE).k(P_SP_SLAM, 20, MTK_CUE80)
            .k1(P_SP_SLAM, 12, MTK_CUE40).k(P_WIN_FIST, 12, MTK_CUE100).k(P_WIN_FIST, 20, MTK_CUE200)
            .k1(P_WIN_FIST, 30).repeat(1);
        return true;
    case ACT_SHOOT_S0:
        // The electric shot: release at 28 (2), the strong button's window at 36
        // (0x40), the end of the cast at 50 (0x80).
        l.k(P_SP_GATHER, 14).k1(P_SP_GATHER, 14).k(P_SP_THRUST, 8, MTK_RELEASE).k1(P_SP_THRUST, 14, MTK_CUE40)
            .k(P_SP_THRUST, 10, MTK_CUE80).k(P_RECOVER, 14);
        return true;
    case ACT_SHOOT_S1:  // the alternate release: the ball stops
        l.k(P_SP_THRUST, 6).k1(P_SP_THRUST, 12).k(P_RECOVER, 12);
        return true;
    case DORAK_LIGHTNING_LANCER:  // the lancer's wind-up: 22 frames, no flags
        l.k(P_DASH_LEAN, 8).k1(P_DASH_LEAN, 6).k(P_SP_GATHER, 8);
        return true;
    case DORAK_LANCER_DASH1:  // the dashes: start at 4 (0x40), chain window from 12 (0x80), stop at 34, 38, 42 (0x100)
    case DORAK_LANCER_DASH2:
    case DORAK_LANCER_DASH3: {
        const int n = a - DORAK_LANCER_DASH1;
        l.k(P_DASH_LEAN, 4).k(P_SP_THRUST, 8, MTK_CUE40);
        // The third dash has no chaining key.
        l.k1(P_SP_THRUST, 22 + 4 * n, n < 2 ? MTK_CUE80 : 0);
        l.k(P_SP_THRUST, 6, MTK_CUE100).k(P_RECOVER, 10);
        return true;
    }
    case DORAK_LIGHTNING_SWORD:  // the sword: blade at 10 (2), lit at 23 (0x40), withdrawn at 32 (0x80)
    case DORAK_LIGHTNING_SWORD_ALT:
    case DORAK_LIGHTNING_SWORD_MIRRORED:
        // The blade rises with the hand, then cuts down across his front.
        l.k(P_SP_GATHER, 10).k(P_SP_RAISE, 13, MTK_RELEASE).k(P_SP_GATHER, 9, MTK_CUE40).k1(P_SP_GATHER, 10, MTK_CUE80)
            .k(P_RECOVER, 14);
        return true;
    case DORAK_MAGNET_ANCHOR:  // the anchor's cast: release at 28 (2); held until the anchor reports
        l.k(P_SP_GATHER, 14).k1(P_SP_GATHER, 14).k(P_SP_THRUST, 8, MTK_RELEASE).k1(P_SP_THRUST, 40);
        return true;
    case DORAK_MAGNET_REEL:  // reeling in: the pull at 50 (0x40)
        l.k(P_SP_THRUST, 10).k1(P_SP_THRUST, 20).k(P_SP_RAISE, 20).k(P_SP_SLAM, 10, MTK_CUE40).k1(P_SP_SLAM, 14)
            .k(P_RECOVER, 12);
        return true;
    case DORAK_MAGNET_RECOVERY:  // the recoveries of the anchor and the execution
    case DORAK_EXECUTION_RECOVERY:
        l.k(P_RECOVER, 12).k1(P_RECOVER, 10);
        return true;
    case DORAK_EXECUTION:  // the execution's cast: release at 35 (2); held until the construct reports
        l.k(P_SP_GATHER, 18).k1(P_SP_GATHER, 17).k(P_SP_THRUST, 8, MTK_RELEASE).k1(P_SP_THRUST, 40);
        return true;
    case DORAK_EXECUTION_BLAST:  // the detonation: the sound at 10 (0x80), the blast at 76 (0x40)
        l.k(P_SP_GATHER, 10).k(P_SP_RAISE, 20, MTK_CUE80).k1(P_SP_RAISE, 46).k(P_SP_SLAM, 10, MTK_CUE40)
            .k1(P_SP_SLAM, 14).k(P_RECOVER, 12);
        return true;
    case DORAK_THUNDER_BREAK:  // the thunder break: no flags, the end of the motion is the cue
        // The hands drawn together before the belly (the hand glow's place at
        // 24), then raised for the bolt.
        l.k(P_SP_HIPS_CHARGE, 12).k1(P_SP_HIPS_CHARGE, 14).k(P_SP_RAISE, 14);
        return true;
    case DORAK_LANCER_LANDING_ALT:  // landing after a dash
    case DORAK_LANCER_LANDING:
        l.k(P_RECOVER, 10).k1(P_RECOVER, 8);
        return true;
    case ACT_SPECIAL20:  // hovering, the hands clasped before him (the first opening fight): no 0x40 key
        l.k(P_HOVER_HANDS_FRONT, 10).k1(P_HOVER_HANDS_FRONT, 20, MTK_CUE80).k(P_HOVER_HANDS_FRONT, 30, MTK_CUE100)
            .k1(P_HOVER_HANDS_FRONT, 30, MTK_CUE200).k(P_HOVER_HANDS_FRONT, 40);
        return true;
    default:
        return false;
    }
}

// The hand pairs his script hands a pose row of his own: none to his lose pose
// without hands (69); -1 for any other action.
constexpr int dorakHandPairs(int a) { return a == DORAK_LOST_POSE ? 0 : -1; }

}  // namespace standin
