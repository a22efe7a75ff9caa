// Tamuron's own stand-in key lists: the actions whose keys his script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h). Times in the comments are the frames
// from the start of the motion at which a flagged key begins.
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/ThrownLists.h"
#include "state/actions/tamuronActions.h"

namespace standin {

namespace tamurondetail {

// His chanting contest: nine windows of twelve frames (two keys of 7 and 5
// flagged 0x40, the first window from frame 0), twelve frames apart, and the
// verdict key (0x80) at frame 225.
constexpr void chant(ListSpec& l) {
    for (int w = 0; w < 9; ++w) {
        const int phase = w % 2;
        l.k(P_SP_GATHER, 7, MTK_CUE40, phase).k(P_SP_RAISE, 5, MTK_CUE40, phase);
        l.k(P_SP_GATHER, 12, 0, 1 - phase);
    }
    l.k(P_SP_RAISE, 9);                    // 216: the last pause runs to 225
    l.k(P_SP_THRUST, 20, MTK_CUE80).k1(P_SP_THRUST, 10).k(P_RECOVER, 14);
}

}  // namespace tamurondetail

// Builds Tamuron's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool tamuronKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_SHOOT_S0:  // ghost fire: the release at 32
        l.k(P_SP_GATHER, 16).k1(P_SP_GATHER, 16).k(P_SP_THRUST, 8, MTK_RELEASE).k1(P_SP_THRUST, 12).k(P_RECOVER, 14);
        return true;
    case TAMURON_RENENFU:  // the talisman ring: the release at 21
        l.k(P_SP_GATHER, 13).k1(P_SP_GATHER, 8).k(P_SP_THRUST, 8, MTK_RELEASE).k1(P_SP_THRUST, 10).k(P_RECOVER, 12);
        return true;
    case TAMURON_GOHOUJIN:  // the protective circle: the call at 20
        l.k(P_SP_RAISE, 12).k1(P_SP_RAISE, 8).k(P_SP_SLAM, 10, MTK_CUE40).k1(P_SP_SLAM, 10).k(P_RECOVER, 12);
        return true;
    case TAMURON_KOURAIJYU:  // the rosary: gathered at 9, thrown at 33
        l.k(P_SP_GATHER, 9).k(P_SP_SPIN1, 12, MTK_CUE40).k(P_SP_SPIN2, 12).k(P_SP_THRUST, 8, MTK_RELEASE)
            .k1(P_SP_THRUST, 12).k(P_RECOVER, 12);
        return true;
    case TAMURON_KOURAIJYU_ORDER:  // the rosary's later order at 22
        l.k(P_SP_RAISE, 12).k1(P_SP_RAISE, 10).k(P_SP_SLAM, 6, MTK_CUE40).k1(P_SP_SLAM, 10).k(P_RECOVER, 12);
        return true;
    case TAMURON_JUBAKUSATSU:  // the binding spell: the release at 37
        l.k(P_SP_GATHER, 20).k1(P_SP_GATHER, 17).k(P_SP_THRUST, 8, MTK_RELEASE).k1(P_SP_THRUST, 12)
            .k(P_RECOVER, 12);
        return true;
    case TAMURON_JUBAKU_CONTEST:  // the chanting contest
        tamurondetail::chant(l);
        return true;
    case TAMURON_FUGOJUTSU:  // the talisman volley: held until frame 40, then played, and again from 60
        l.k(P_SP_RAISE, 12).k1(P_SP_RAISE, 12).k(P_SP_SLAM, 10).k1(P_SP_SLAM, 8).k(P_RECOVER, 12);
        return true;
    case TAMURON_KONGOURIN_ALT0:  // the ring attack (three strengths): the release at 4
    case TAMURON_KONGOURIN_ALT1:
    case TAMURON_KONGOURIN:
        l.k(P_SP_GATHER, 4).k(P_SP_SPIN1, 8, MTK_RELEASE).k(P_SP_SPIN2, 8).k(P_SP_SPIN3, 8).k1(P_SP_SPIN3, 10);
        return true;
    case TAMURON_KONGOURIN_END:  // the ring attack's endings
    case TAMURON_KONGOURIN_END_ALT1:
    case TAMURON_KONGOURIN_END_ALT2:
    case TAMURON_KONGOURIN_END_ALT3:
        l.k(P_SP_SPIN3, 8).k1(P_SP_SPIN3, 6).k(P_RECOVER, 14);
        return true;
    default:
        return false;
    }
}

// The victim of Tamuron's throw (DAM_THROW_TAMURON): hanging limp under the seal, the head dropped;
// held 128 frames.
constexpr void tamuronThrownKeys(ListSpec& l) {
    thrown::heldThenThrown(l, 128, P_HELD_LIMP);
}

}  // namespace standin
