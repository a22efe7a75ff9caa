// The vocabulary of the stand-in key lists: the poses every fighter's motions
// are made of (the throw's among them: the thrower's grip and hold by its
// throw hold, the victims' held poses; PosesThrow.h shapes them) and the
// key-list builder. The shared lists are built by FighterMotion.h; a fighter's
// own keys (the flags its script waits for on its own actions) by
// player/anim/<fighter>/<fighter>Keys.h, which its motion record names.
#pragma once

#include <cstdint>

#include "player/anim/mtctrl.h"

namespace standin {

enum PoseId : int {
    P_IDLE,
    P_MOVE_F, P_MOVE_B, P_MOVE_U, P_MOVE_D, P_MOVE_FU, P_MOVE_FD, P_MOVE_BU, P_MOVE_BD,
    P_START_CROSS, P_START_SPREAD, P_START_POWER, P_START_POSE,
    P_TALK_A, P_TALK_B,
    P_WIN_FIST, P_WIN_CROSS, P_WIN_V, P_WIN_BOW,
    P_LOSE_SLUMP, P_LOSE_KNEEL, P_LOSE_HEAD,
    P_DASH_LEAN, P_DASH_HOLD, P_RECOVER, P_QDASH,
    P_GUARD, P_BGUARD, P_CHARGE, P_HCHARGE,
    P_JAB_WIND, P_JAB_HIT, P_CROSS_WIND, P_CROSS_HIT, P_UPPER_WIND, P_UPPER_HIT, P_HOOK_HIT,
    P_KICK_WIND, P_ELBOW_HIT, P_HAMMER_WIND, P_HAMMER_HIT,
    P_SHOOT_WIND, P_SHOOT_HIT,
    P_SP_GATHER, P_SP_THRUST, P_SP_RAISE, P_SP_SLAM, P_SP_SPIN1, P_SP_SPIN2, P_SP_SPIN3, P_SP_KICK,
    P_CATCH_REACH, P_CATCH_GRAB, P_THROW_LIFT, P_THROW_TOSS,
    P_ABA_WIND, P_ABA_LUNGE, P_ABA_FOLLOW, P_ABA_RISE,
    P_REV_TUCK, P_REV_KICK,
    P_HURT_F, P_HURT_B, P_KNOCK_F, P_KNOCK_B, P_BLOW_F, P_BLOW_B,
    P_TUMBLE1, P_TUMBLE2, P_TUMBLE3, P_DOWN, P_BOUNCE, P_STUN, P_HELD, P_THROWN1, P_THROWN2,
    P_GUARD_PUSH, P_AVOID,
    P_GRAB_LUNGE, P_GRAB_OVER, P_DRAIN_REACH, P_DRAIN_LUNGE,
    P_HOVER_HANDS_FRONT,
    P_IDLE_CHAMBER, P_IDLE_FIST_HIP, P_IDLE_HIPS_CHARGE, P_SP_HIPS_CHARGE,
    P_KNOCK_FOLD_F, P_KNOCK_FOLD_B,
    P_HAUL,  // leaning back, hauling in: the backward flight without its carriage
    P_WIND_GRIP,
    // the thrower's hold (its fighter's ThrowHold): the grip and the hold
    P_THROW_GRIP, P_THROW_HOLD,
    // the victim held in a throw, by the throw: clutching the gripping wrist, braced
    // against the thrower's chest, choking, twisted, hanging limp, doubled over
    P_HELD_COLLAR, P_HELD_BRACED, P_HELD_THROAT, P_HELD_TWIST, P_HELD_LIMP, P_HELD_DOUBLED,
    P_NUM,
};
// Every pose comes in two phases (phase 1 is the pose a little further on: the
// other half of a bob, a follow-through); pose index = id x 2 + phase.
constexpr int POSE_TOTAL = P_NUM * 2;
constexpr int poseIndex(int id, int phase = 0) { return id * 2 + phase; }

// ---- key lists -----------------------------------------------------------------------

struct KeySpec {
    int16_t pose;
    int16_t frames;
    int16_t flags;
};

constexpr int LIST_KEYS_MAX = 56;

struct ListSpec {
    KeySpec key[LIST_KEYS_MAX] = {};
    int n = 0;
    int16_t back = 0;
    int16_t loop = 0;
    constexpr ListSpec& k(int id, int frames, int flags = 0, int phase = 0) {
        key[n++] = KeySpec{int16_t(poseIndex(id, phase)), int16_t(frames), int16_t(flags)};
        return *this;
    }
    constexpr ListSpec& k1(int id, int frames, int flags = 0) { return k(id, frames, flags, 1); }
    constexpr ListSpec& repeat(int back_) {
        loop = 1;
        back = int16_t(back_);
        return *this;
    }
};

// A fighter's own key lists (player/anim/<fighter>/<fighter>Keys.h): builds the
// list of action `a` into l and answers true, or answers false where the shared
// list serves.
using OwnKeys = bool (*)(ListSpec& l, int a);

// Extra lists after the 72 actions: the fighter's guard and avoid reactions.
constexpr int LIST_NG = ACTION_NUM, LIST_SG = ACTION_NUM + 1, LIST_AG = ACTION_NUM + 2;
constexpr int FIGHTER_LISTS = ACTION_NUM + 3;
constexpr int MOT_GUARD_LEN = 4;  // keys and end row of each guard and avoid list

}  // namespace standin
