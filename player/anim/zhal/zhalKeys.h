// Zhal's own stand-in key lists: the actions whose keys his script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h). His win and lose poses whose part
// poses are keyed are here too (zhalPoseKeys).
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/ThrownLists.h"
#include "state/actions/zhalActions.h"

namespace standin {

namespace zhaldetail {

// His throw: the grab, five strikes each followed by a vanish and a return
// (0x80 the strike, 0x200 the vanish, 0x100 arms the next strike; 14 frames
// from one vanish to the next, the warp taking 13), a last vanish, then his
// blow once he is back (0x40 sets its kind, 1 its circle; zhalMotion.h) and
// the toss after it.
// 51 keys in 99 frames: the throw camera's cuts (up to key 49) fall inside it,
// and every thrown reaction outlasts it.
constexpr void zhalThrowKeys(ListSpec& l) {
    const int strikes[5] = {P_JAB_HIT, P_CROSS_HIT, P_HOOK_HIT, P_ELBOW_HIT, P_UPPER_HIT};
    l.k(P_CATCH_GRAB, 1).k1(P_CATCH_GRAB, 1).k(P_CATCH_GRAB, 1);
    for (int i = 0; i < 5; ++i) {
        const int s = strikes[i];
        l.k(s, 2, MTK_CUE80).k1(s, 1).k(P_AVOID, 2, MTK_CUE200).k1(P_AVOID, 2).k(P_AVOID, 2)
            .k(P_JAB_WIND, 2, MTK_CUE100).k1(P_JAB_WIND, 3);
    }
    l.k(P_HAMMER_WIND, 3).k(P_AVOID, 2, MTK_CUE200).k1(P_AVOID, 2).k(P_AVOID, 2).k1(P_AVOID, 2)
        .k(P_HAMMER_WIND, 2).k1(P_HAMMER_WIND, 2).k(P_HAMMER_WIND, 1);
    l.k(P_HAMMER_WIND, 2, MTK_CUE40).k(P_THROW_BLOW, 2, MTK_ATTACK).k1(P_THROW_BLOW, 2, MTK_ATTACK)
        .k(P_THROW_TOSS, 2).k1(P_THROW_TOSS, 2);
}

// A long pose sequence of n keys alternating two poses (his keyed part poses
// need many keys), with the pose's signals 0x80, 0x100 and 0x200 at a third,
// half and two thirds of it.
constexpr void zhalLongPose(ListSpec& l, int a, int b, int n, int frames) {
    for (int i = 0; i < n; ++i) {
        const int flags = i == n / 3 ? MTK_CUE80 : (i == n / 2 ? MTK_CUE100 : (i == 2 * n / 3 ? MTK_CUE200 : 0));
        l.k(i % 2 ? b : a, frames, flags, (i / 2) % 2);
    }
}

}  // namespace zhaldetail

// Builds Zhal's own key list of action a into l and returns true; false where
// the shared list serves. The flagged keys come after the cancel window (the
// first four frames) and in the order his routines take them.
constexpr bool zhalKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_SHOOT_S0:  // the scent shot: release, then the window of the follow-up (0x40)
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 8).k(P_SP_THRUST, 4, MTK_RELEASE).k1(P_SP_THRUST, 14, MTK_CUE40)
            .k(P_RECOVER, 14);
        return true;
    case ACT_SHOOT_S1:  // the follow-up: a second push of the hand
        l.k(P_SP_THRUST, 6).k1(P_SP_THRUST, 10).k(P_RECOVER, 12);
        return true;
    case ACT_THROW0:
    case ACT_THROW1:
        zhaldetail::zhalThrowKeys(l);
        return true;
    case ZHAL_DIMENSION:  // the space step: vanish (0x40), hide (0x80), return (0x100), show (0x200)
        l.k(P_SP_GATHER, 8).k(P_SP_SPIN1, 6, MTK_CUE40).k(P_SP_SPIN2, 8).k(P_AVOID, 4, MTK_CUE80)
            .k(P_SP_SPIN3, 6, MTK_CUE100).k1(P_SP_SPIN3, 6).k(P_RECOVER, 4, MTK_CUE200).k1(P_RECOVER, 12);
        return true;
    case ZHAL_DESTINY:  // the double image: payment (0x40), the images drift, the choice (0x80)
        l.k(P_SP_GATHER, 8).k(P_SP_RAISE, 6, MTK_CUE40).k1(P_SP_RAISE, 20).k(P_SP_SPIN1, 20)
            .k(P_SP_SPIN2, 4, MTK_CUE80).k(P_RECOVER, 16);
        return true;
    case ZHAL_ILLUSION:  // the escape behind: 28 frames stand still before it plays
        l.k(P_AVOID, 8).k1(P_AVOID, 10).k(P_RECOVER, 12);
        return true;
    case ZHAL_CHAIN_SWORD:  // the chain sword: both hands up, the chain hurled down from the hand (2);
                            // he holds the last key until the chains end
        l.k(P_SP_RAISE, 12).k1(P_SP_RAISE, 4).k(P_SP_SLAM, 4, MTK_RELEASE).k1(P_SP_SLAM, 20).k(P_RECOVER, 14);
        return true;
    case ZHAL_SHUDDER:  // its replay: no throw of his own; he turns and points his open hand at the
                        // point where the last chain set off, which sends it again (2), as late as the sword's
        l.k(P_SP_GATHER, 8).k(P_SP_SPIN1, 4).k(P_SHOOT_WIND, 4).k(P_SHOOT_HIT, 4, MTK_RELEASE).k1(P_SHOOT_HIT, 20)
            .k(P_RECOVER, 14);
        return true;
    case ZHAL_CHAIN_PULL:  // the chain's pull: he reaches for the chain and hauls it in hand over hand;
                           // the yank (0x40) once all twelve links are out, leaning back as they snap
                           // back, then the blow (0x80), both fists brought down
        l.k(P_CATCH_REACH, 8).k(P_CATCH_GRAB, 6).k1(P_CATCH_GRAB, 8).k(P_THROW_LIFT, 8).k1(P_CATCH_GRAB, 8)
            .k(P_THROW_LIFT, 8).k(P_HAUL, 6, MTK_CUE40).k1(P_THROW_LIFT, 12).k1(P_HAUL, 12).k1(P_THROW_LIFT, 12)
            .k(P_HAMMER_HIT, 6, MTK_CUE80).k1(P_HAMMER_HIT, 10).k(P_RECOVER, 12);
        return true;
    case ZHAL_TIME_STOP_ALT:  // no command leads here: a pose without cues
        l.k(P_SP_RAISE, 20).k(P_RECOVER, 14);
        return true;
    case ZHAL_TIME_STOP:  // the time stop: it starts at 0x40
        l.k(P_SP_GATHER, 10).k(P_SP_RAISE, 8, MTK_CUE40).k1(P_SP_RAISE, 30).k(P_RECOVER, 14);
        return true;
    case ZHAL_TWILIGHT:  // the slow motion: it starts at 0x40, his voice at 0x80
        l.k(P_SP_GATHER, 10).k(P_SP_RAISE, 8, MTK_CUE40).k1(P_SP_RAISE, 14).k(P_SP_SPIN1, 6, MTK_CUE80)
            .k(P_RECOVER, 14);
        return true;
    default:
        return false;
    }
}

// Builds his win and lose poses whose part poses are keyed (the third win and
// every lose) into l and returns true: they take one key flagged 0x40 per hand
// pair as the shared ones do (FighterMotion.h). False for every other action.
constexpr bool zhalPoseKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_WON2:
        zhaldetail::zhalLongPose(l, P_WIN_CROSS, P_WIN_FIST, 35, 6);
        return true;
    case ACT_LOST0:
    case ACT_LOST1:
    case ACT_LOSTS:
        zhaldetail::zhalLongPose(l, P_LOSE_SLUMP, P_LOSE_HEAD, a == ACT_LOST0 ? 27 : a == ACT_LOST1 ? 32 : 23, 7);
        return true;
    default:
        return false;
    }
}

// The victim of Zhal's throw (DAM_THROW_ZHAL): reeling from his strikes on every side, struck from
// behind by turns (its 0x40 keys, one a strike, and 0x80 in turn), then down.
constexpr void zhalThrownKeys(ListSpec& l) {
    thrown::struckThenDown(l, 8, P_HELD_REELING, P_HURT_B, 8, true);
}

}  // namespace standin
