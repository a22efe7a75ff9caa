// Fenro's own stand-in key lists: the actions whose keys his script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h, his throw among them). Frames are
// counted from the start of the motion; every cue of a launcher comes after its
// fourth frame (the payment).
#pragma once

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/ThrownLists.h"
#include "state/actions/fenroActions.h"

namespace standin {

namespace fenrokeys {

// n stabs of the gimlet, 12 frames apart from frame 6: each a thrust (2) and
// its pull back (0x40).
constexpr void stabs(ListSpec& l, int n) {
    l.k(P_SP_GATHER, 6);
    for (int i = 0; i < n; ++i) l.k(P_SP_THRUST, 4, MTK_RELEASE, i & 1).k(P_SP_THRUST, 4, MTK_CUE40, 1).k(P_SP_GATHER, 4);
    l.k(P_RECOVER, 14);
}

}  // namespace fenrokeys

// Builds Fenro's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool fenroKeys(ListSpec& l, int a) {
    switch (a) {
    case ACT_ATTACK_W:   // his weak attack strikes with the right foot (part 14): a snap kick up
    case ACT_DATTACK_W:  // his line, on the shared attack's frames (active 5 to 10, the branch at 8)
        l.k(P_KICK_WIND, 4, MTK_VOICE).k(P_SP_KICK, 3, MTK_SPEED | MTK_ATTACK).k1(P_SP_KICK, 3, MTK_ATTACK)
            .k1(P_KICK_WIND, 4, MTK_BRANCH).k(P_RECOVER, 6);
        return true;
    case ACT_SHOOT_S1:  // his strong special is a catch: its grab at 6
        l.k(P_CATCH_REACH, 6).k(P_CATCH_GRAB, 6, MTK_ATTACK | MTK_BODY).k1(P_CATCH_GRAB, 6).k(P_RECOVER, 10);
        return true;
    case ACT_THROW0:  // the throw (his hold and blow, fenroMotion.h): its neck locked in his hands, he
    case ACT_THROW1:  // leaps onto the victim from 20 with his knee driven up, kicks it away at 40
                      // (his left foot into its chest), drops from 56 over 20 frames, tucked, and
                      // lands at 80
        l.k(P_THROW_GRIP, 10).k1(P_THROW_GRIP, 10).k(P_THROW_HOLD, 10, MTK_CUE80).k1(P_THROW_HOLD, 10)
            .k(P_THROW_BLOW, 8, MTK_ATTACK).k1(P_THROW_TOSS, 8).k(P_REV_TUCK, 20, MTK_CUE40).k(P_RECOVER, 4)
            .k(P_RECOVER, 8, MTK_CUE100, 1).k(P_IDLE, 12);
        return true;
    case FENRO_GIMLET_ONE:  // 51 (both buttons): one stab
        fenrokeys::stabs(l, 1);
        return true;
    case FENRO_GIMLET_TWO:  // 52 (the weak button): two stabs
        fenrokeys::stabs(l, 2);
        return true;
    case FENRO_GIMLET_THREE:  // 53 (the strong button or none): three stabs
        fenrokeys::stabs(l, 3);
        return true;
    case FENRO_AQUA_SPLASH:  // splash stance: blows are countered from 8 to 42, the stance ends (0x80) at 42
        l.k(P_SP_GATHER, 8).k(P_GUARD, 12, MTK_CUE40).k1(P_GUARD, 12, MTK_CUE40).k(P_GUARD, 10, MTK_CUE40)
            .k1(P_GUARD, 6, MTK_CUE80).k(P_RECOVER, 12);
        return true;
    case FENRO_LIQUID_TEETH:  // the water gathers at 8 (0x40), is flung at 20 (2), then he holds his pose
        l.k(P_SP_GATHER, 8).k1(P_SP_GATHER, 12, MTK_CUE40).k(P_SP_THRUST, 6, MTK_RELEASE)  // for his bite (0x80)
            .k1(P_SP_THRUST, 999, MTK_CUE80).k(P_RECOVER, 14);
        return true;
    case FENRO_SPLASH_COUNTER:  // the counter: the water rises at 10
        l.k(P_SP_GATHER, 10).k(P_SP_RAISE, 8, MTK_CUE40).k1(P_SP_RAISE, 12);
        return true;
    case FENRO_SPLASH_FINISH:  // the finishing kick at 8
        l.k(P_KICK_WIND, 8).k(P_SP_KICK, 4, MTK_RELEASE | MTK_ATTACK).k1(P_SP_KICK, 6, MTK_ATTACK).k(P_RECOVER, 14);
        return true;
    case FENRO_SERPENT_PRESS:  // serpent press: loosed at 16, coiled at 34
        l.k(P_SP_GATHER, 10).k1(P_SP_GATHER, 6).k(P_SP_THRUST, 6, MTK_RELEASE).k1(P_SP_THRUST, 12)
            .k(P_SP_SLAM, 8, MTK_CUE40).k(P_RECOVER, 14);
        return true;
    default:
        return false;
    }
}

// The victim of Fenro's throw (DAM_THROW_FENRO): doubled over his knee, the arms folded round the
// belly; held 80 frames.
constexpr void fenroThrownKeys(ListSpec& l) {
    thrown::heldThenThrown(l, 80, P_HELD_DOUBLED);
}

}  // namespace standin
