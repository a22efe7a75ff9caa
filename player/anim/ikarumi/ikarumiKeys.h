// Ikarumi's own stand-in key lists: the actions whose keys her script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h). The comments give the frame, counted
// from the start of the motion, at which each flagged key begins.
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/ThrownLists.h"
#include "state/actions/ikarumiActions.h"

namespace standin {

// Builds Ikarumi's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool ikarumiKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1:
        // The dark soul: gathered at 8 (0x40), grown at 14 (0x80), loosed at 22 (2).
        l.k(P_SP_GATHER, 8).k1(P_SP_GATHER, 6, MTK_CUE40).k(P_SP_GATHER, 8, MTK_CUE80)
            .k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 12).k(P_RECOVER, 12);
        return true;
    case ACT_THROW0:
    case ACT_THROW1:
        // The throw, without a blow flag of her own (the victim's reaction deals
        // it): the victim pinned at her claw held out before her (her hold, as
        // ikarumiMotion.h names it), gripped at 20 (0x40), struck with the dark
        // at 40 (0x80, her blow: the victim hanging on her left forearm, held
        // where the catch's grab holds it, her other claw struck down), cast off
        // at 60 (0x100, her toss), the camera's next step at 64 (0x200); 100
        // frames.
        l.k(P_THROW_GRIP, 10).k1(P_THROW_GRIP, 10).k(P_THROW_HOLD, 8, MTK_CUE40).k1(P_THROW_HOLD, 12)
            .k(P_THROW_BLOW, 8, MTK_CUE80).k1(P_THROW_BLOW, 12).k(P_THROW_TOSS, 4, MTK_CUE100)
            .k(P_THROW_TOSS, 8, MTK_CUE200).k1(P_THROW_TOSS, 12).k(P_RECOVER, 16);
        return true;
    case IKARUMI_MIRRORS_COFFIN:
        // The coffin cast: the mirrors called up at 14 (2), then her hands held
        // up while the coffin opens (30 frames) and shuts (up to 24): a catch
        // after her cast would find her gone from it, and no finish would follow.
        l.k(P_SP_GATHER, 8).k1(P_SP_GATHER, 6).k(P_SP_RAISE, 6, MTK_RELEASE).k1(P_SP_RAISE, 24)
            .k1(P_SP_RAISE, 30).k(P_RECOVER, 14);
        return true;
    case IKARUMI_COFFIN_FINISH:
        // The coffin's finish: the sound at 10 (0x80), the camera at 28 (0x40),
        // the blow at 46 (2).
        l.k(P_SP_GATHER, 10).k(P_SP_GATHER, 8, MTK_CUE80).k1(P_SP_GATHER, 10).k(P_SP_RAISE, 8, MTK_CUE40)
            .k1(P_SP_RAISE, 10).k(P_SP_SLAM, 8, MTK_RELEASE).k1(P_SP_SLAM, 12).k(P_RECOVER, 14);
        return true;
    case IKARUMI_NEGATIVE_GRAB:
        // The drain grab: a long one-armed reach, the grab's circle from 6 (1,
        // and the body attack), timed as the catch; missed, she throws herself
        // after her claw (the lunge is the picture's alone: the grab is over),
        // which closes on nothing before she draws back: what a player sees of
        // a grab that comes to nothing.
        l.k(P_DRAIN_REACH, 6).k1(P_DRAIN_REACH, 6, MTK_ATTACK | MTK_BODY).k(P_DRAIN_LUNGE, 8).k1(P_DRAIN_LUNGE, 6)
            .k(P_CATCH_GRAB, 6).k(P_RECOVER, 14);
        return true;
    case IKARUMI_NEGATIVE_DRAIN:
        // The drain: begun at 8 (0x40), over at 78 (0x80), the final blow from 86
        // (1) for 14 frames.
        l.k(P_CATCH_GRAB, 8).k(P_SP_GATHER, 10, MTK_CUE40).k1(P_SP_GATHER, 20).k(P_SP_GATHER, 20)
            .k1(P_SP_GATHER, 20).k(P_SP_RAISE, 8, MTK_CUE80).k(P_SP_SLAM, 8, MTK_ATTACK)
            .k1(P_SP_SLAM, 6, MTK_ATTACK).k(P_RECOVER, 14);
        return true;
    default:
        return false;
    }
}

// The victim of Ikarumi's throw (DAM_THROW_IKARUMI): both hands at its own throat, the legs
// kicking; held 110 frames (Dorak's catch deals her kind too).
constexpr void ikarumiThrownKeys(ListSpec& l) {
    thrown::heldThenThrown(l, 110, P_HELD_THROAT);
}

}  // namespace standin
