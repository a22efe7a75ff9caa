// The stand-in fighters' key lists, generated at compile time: the shared list
// of every action, built from the pose vocabulary with the key flags the
// fighter logic waits for, or a fighter's own (player/anim/<name>/<name>Keys.h),
// and a fighter's poses and key lists laid out as its motion table. Each is
// built from the fighter's motion record (MotionTraits.h: its style, bearing,
// carriage, throw timing and hold, its own key lists and hand pairs, and where
// the shared lists go its own way); the poses they shape are shared
// (PoseBody.h, PosesStand.h, PosesFight.h, PosesThrow.h, built by PoseBuild.h).
// The compiled-in motion tables (player/anim/fighterMotdata.h) are instantiated
// from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/MotionTraits.h"
#include "player/anim/standin/PoseBuild.h"
#include "player/anim/standin/PoseHands.h"
#include "player/anim/mtctrl.h"

namespace standin {

namespace motiondetail {

// A throw motion from its timing: the grip, then the hold (bobbing) up to the
// blow, in the poses of the fighter's hold (PosesThrow.h); from the blow on
// every thrower shoves and follows through, leaning after the victim. A stretch without keys longer than 16 frames
// is cut in two bobbing halves. Every thrower holds the victim (carried at his
// hand, or placed before him) out in front rather than lifting it over his
// head: the throw cameras that put their eye beside or below the victim keep
// its head under their top edge, and the blow, struck along the thrower's
// facing, sends it away along the fight's plane.
constexpr void throwList(ListSpec& l, const ThrowTiming& t) {
    int blow = t.end;
    for (int i = 0; i < t.n; ++i)
        if (t.mark[i].flags & MTK_ATTACK) blow = t.mark[i].at;
    auto pose = [&](int at) { return at < blow / 3 ? P_THROW_GRIP : at < blow ? P_THROW_HOLD : P_THROW_TOSS; };
    int at = 0, bob = 0;
    auto gap = [&](int to) {
        while (to > at) {
            const int len = to - at > 16 ? (to - at) / 2 : to - at;
            l.k(pose(at), len, 0, bob++ & 1);
            at += len;
        }
    };
    for (int i = 0; i < t.n; ++i) {
        gap(t.mark[i].at);
        l.k(pose(at), t.mark[i].frames, t.mark[i].flags, bob++ & 1);
        at += t.mark[i].frames;
    }
    if (at < t.end) {
        l.k1(P_THROW_TOSS, t.end - at > 12 ? 12 : t.end - at);
        at += t.end - at > 12 ? 12 : t.end - at;
    }
    gap(t.end);
}

// Special-move motions: four families, cues 0x40, 2, 0x80, 0x100 and 0x200,
// each on a key of its own after the fourth frame (the payment), in that order.
constexpr void special(ListSpec& l, int family, int index) {
    const int extra = index % 3;  // a little variety in timing
    switch (family % 4) {
    case 0:  // gather and thrust both hands
        l.k(P_SP_GATHER, 10 + extra).k1(P_SP_GATHER, 6, MTK_CUE40).k(P_SP_THRUST, 6, MTK_RELEASE)
            .k1(P_SP_THRUST, 12, MTK_CUE80).k(P_SP_THRUST, 8, MTK_CUE100).k(P_RECOVER, 14, MTK_CUE200);
        break;
    case 1:  // raise and slam
        l.k(P_SP_RAISE, 12 + extra).k1(P_SP_RAISE, 6, MTK_CUE40).k(P_SP_SLAM, 6, MTK_RELEASE)
            .k1(P_SP_SLAM, 12, MTK_CUE80).k(P_SP_SLAM, 8, MTK_CUE100).k(P_RECOVER, 14, MTK_CUE200);
        break;
    case 2:  // a spin
        l.k(P_SP_GATHER, 8 + extra).k(P_SP_SPIN1, 6, MTK_CUE40).k(P_SP_SPIN2, 6, MTK_RELEASE)
            .k(P_SP_SPIN3, 6, MTK_CUE80).k1(P_SP_SPIN3, 10, MTK_CUE100).k(P_RECOVER, 14, MTK_CUE200);
        break;
    default:  // a rising kick
        l.k(P_KICK_WIND, 6 + extra).k1(P_KICK_WIND, 4, MTK_CUE40).k(P_SP_KICK, 6, MTK_RELEASE)
            .k1(P_SP_KICK, 12, MTK_CUE80).k(P_SP_GATHER, 8, MTK_CUE100).k(P_RECOVER, 14, MTK_CUE200);
        break;
    }
}

// The hand keys of a pose: exactly `pairs` keys flagged 0x40 (the script hands
// one {left, right} pair on the first frame of each), spread evenly over the
// list; keys are split in two (the longest first, its flags staying on its
// first half) while the list is shorter than that.
constexpr void handKeys(ListSpec& l, int pairs) {
    for (int i = 0; i < l.n; ++i) l.key[i].flags = int16_t(l.key[i].flags & ~MTK_CUE40);
    while (l.n < pairs && l.n < LIST_KEYS_MAX) {
        int longest = 0;
        for (int i = 1; i < l.n; ++i)
            if (l.key[i].frames > l.key[longest].frames) longest = i;
        const KeySpec k = l.key[longest];
        if (k.frames < 2) break;
        for (int i = l.n; i > longest + 1; --i) l.key[i] = l.key[i - 1];
        l.key[longest].frames = int16_t(k.frames / 2);
        l.key[longest + 1] = KeySpec{k.pose, int16_t(k.frames - k.frames / 2), 0};
        ++l.n;
    }
    for (int p = 0; p < pairs && p < l.n; ++p) {
        const int i = p * l.n / pairs;
        l.key[i].flags = int16_t(l.key[i].flags | MTK_CUE40);
    }
}

}  // namespace motiondetail

// A fighter's own key list of an action, where its script needs keys of its
// own (player/anim/<fighter>/<fighter>Keys.h); false for the shared list.
constexpr bool ownKeys(const MotionTraits& m, int a, ListSpec& l) { return OwnKeys(m.keys)(l, a); }

// The number of hand pairs the script hands action `a` of a fighter (one key
// flagged 0x40 each), or -1 for a row that is not a pose handed a table (or none).
constexpr int poseHandPairs(const MotionTraits& m, int a) { return poseHandPairs(m.handPairs, m.moreHandPairs, a); }

// The shared key list of one action (or extra list) of a fighter, before its
// poses get their hand keys.
constexpr ListSpec sharedList(const MotionTraits& m, int a) {
    using namespace motiondetail;
    const MotionStyle& s = m.style;
    ListSpec l{};
    // A fighter's own poses, keyed as the shared ones and given their hand keys
    // the same way.
    if (m.poseKeys && m.poseKeys(l, a)) return l;
    switch (a) {
    case ACT_NEUTRAL:
    case ACT_WAIT:
    case ACT_DUMMY:
    {
        // The style's stance: Ravo's rear fist and Solen's right fist rest
        // before the belt, where the second opening fight's close-ups of each
        // look; Dorak gathers the thunder with both hands before his belly,
        // where the first opening fight's shots sink to and start from.
        l.k(s.stance, s.idle).k1(s.stance, s.idle).repeat(0);
        break;
    }
    case ACT_START0:
    case ACT_START1:
        l.k(P_START_CROSS, 16).k1(P_START_CROSS, 14).k(P_START_SPREAD, 18, MTK_CUE80)
            .k1(P_START_SPREAD, 12).k(P_START_POWER, 16, MTK_CUE100)
            .k1(P_START_POWER, 10, m.startCue).k(P_START_POSE, 14, MTK_CUE200)
            .k1(P_START_POSE, 50).k(P_START_POSE, 30).k(P_IDLE, 20);
        break;
    case ACT_TALK0:
    case ACT_TALK1:
        l.k(P_TALK_A, 16).k(P_TALK_B, 18, MTK_CUE40).k1(P_TALK_A, 18).k1(P_TALK_B, 18).k(P_IDLE, 16);
        break;
    case ACT_WON0:
    case ACT_WON1:
    case ACT_WON2:
    case ACT_WONS: {
        const int pose = a == ACT_WON0 ? P_WIN_FIST : a == ACT_WON1 ? P_WIN_CROSS : a == ACT_WON2 ? P_WIN_V : P_WIN_BOW;
        l.k(P_IDLE, 10).k(pose, 16, MTK_CUE80).k1(pose, 20, MTK_CUE100).k(pose, 24, MTK_CUE200)
            .k1(pose, 40, m.winCue).k(pose, 30);
        break;
    }
    case ACT_LOST0:
    case ACT_LOST1:
    case ACT_LOSTS: {
        const int pose = a == ACT_LOST0 ? P_LOSE_SLUMP : a == ACT_LOST1 ? P_LOSE_KNEEL : P_LOSE_HEAD;
        l.k(P_HURT_F, 10).k(pose, 20, MTK_CUE80).k1(pose, 30, MTK_CUE100).k(pose, 30, MTK_CUE200)
            .k1(pose, 40);
        break;
    }
    case ACT_MOVE_R:
        l.k(P_MOVE_F, 12).k1(P_MOVE_F, 12).repeat(0);
        break;
    case ACT_MOVE_L:
        l.k(P_MOVE_B, 12).k1(P_MOVE_B, 12).repeat(0);
        break;
    case ACT_MOVE_U:
        l.k(P_MOVE_U, 14).k1(P_MOVE_U, 14).repeat(0);
        break;
    case ACT_MOVE_D:
        l.k(P_MOVE_D, 14).k1(P_MOVE_D, 14).repeat(0);
        break;
    case ACT_MOVE_RU:
        l.k(P_MOVE_FU, 12).k1(P_MOVE_FU, 12).repeat(0);
        break;
    case ACT_MOVE_RD:
        l.k(P_MOVE_FD, 12).k1(P_MOVE_FD, 12).repeat(0);
        break;
    case ACT_MOVE_LU:
        l.k(P_MOVE_BU, 12).k1(P_MOVE_BU, 12).repeat(0);
        break;
    case ACT_MOVE_LD:
        l.k(P_MOVE_BD, 12).k1(P_MOVE_BD, 12).repeat(0);
        break;
    case ACT_DASH:  // the dash runs at its speed to the end: 26 frames
        l.k(P_DASH_LEAN, 5).k(P_DASH_HOLD, 10).k1(P_DASH_HOLD, 5).k(P_RECOVER, 6);
        break;
    case ACT_DASH_T:
        // The circling dash counts its distance budget once per pass of the loop,
        // on every frame its 0x80 key is current: a key of one frame.
        l.k(P_DASH_LEAN, 6).k(P_DASH_HOLD, 1, MTK_CUE80).k1(P_DASH_HOLD, 11).repeat(2);
        break;
    case ACT_QDASH:  // longer than the 15 frames in which a press leaves no cancel window
    case ACT_QDASH_T:
        l.k(P_QDASH, 4).k1(P_QDASH, 10).k(P_RECOVER, 6);
        break;
    case ACT_GUARD:
        l.k(P_GUARD, 6).k1(P_GUARD, 24).k(P_GUARD, 24).repeat(2);
        break;
    case ACT_BGUARD:
        l.k(P_BGUARD, 6).k1(P_BGUARD, 20).k(P_BGUARD, 20).repeat(2);
        break;
    case ACT_NCHARGE:
        l.k(P_CHARGE, 10).k1(P_CHARGE, 6).k(P_CHARGE, 6).repeat(2);
        break;
    case ACT_HCHARGE:
        l.k(P_HCHARGE, 10).k1(P_HCHARGE, 4).k(P_HCHARGE, 4).repeat(2);
        break;
    // The attacks. The voice on the first key, the lunge (4) with the first active
    // key (1, at the attack part: the right hand 8 for the weak attack, the left
    // hand 11 for the strong one). The second hit's cue (0x40) clears the
    // connected bit on every frame its key is current, so it sits on a wind-up key
    // without an active flag, before the second hit's active keys.
    case ACT_ATTACK_W:  // 20 frames: active on frames 5 to 10, then the combo branch (8)
    case ACT_DATTACK_W:
        l.k(P_JAB_WIND, 4, MTK_VOICE).k(P_JAB_HIT, 3, MTK_SPEED | MTK_ATTACK).k1(P_JAB_HIT, 3, MTK_ATTACK)
            .k1(P_JAB_HIT, 4, MTK_BRANCH).k(P_RECOVER, 6);
        break;
    case ACT_ATTACK_S:  // 34 frames: a cross, a jab (second hit), then the special cancel point (0x10)
    case ACT_DATTACK_S:
        l.k(P_CROSS_WIND, 7, MTK_VOICE).k(P_CROSS_HIT, 4, MTK_SPEED | MTK_ATTACK).k1(P_CROSS_HIT, 3, MTK_ATTACK)
            .k(P_JAB_WIND, 3, MTK_CUE40).k(P_JAB_HIT, 4, MTK_ATTACK).k1(P_JAB_HIT, 5, MTK_COMMAND)
            .k(P_RECOVER, 8);
        break;
    case ACT_COMBO_A1:
    case ACT_COMBO_A2:
    case ACT_COMBO_A3:
    case ACT_COMBO_B1:
    case ACT_COMBO_B2:
    case ACT_COMBO_B3:
    case ACT_COMBO_C1:
    case ACT_COMBO_C2:
    case ACT_COMBO_C3: {
        // Three chains A, B, C of three steps: a weak step (right hand, then the
        // left), a strong step (left hand, then the right) and a finisher (left
        // hand, then both). Two hits each: the second after its cue key (0x40);
        // the branch to the next step (8, in A1, A2, B1, C1, which have follow-up
        // tables) and the special cancel point (0x10) after both hits.
        const int chain = (a - ACT_COMBO_A1) / 3, step = (a - ACT_COMBO_A1) % 3;
        const bool branch = a == ACT_COMBO_A1 || a == ACT_COMBO_A2 || a == ACT_COMBO_B1 || a == ACT_COMBO_C1;
        const int right[3] = {P_JAB_HIT, P_HOOK_HIT, P_ELBOW_HIT};
        int wind = P_JAB_WIND, hit = right[chain], wind2 = P_CROSS_WIND, hit2 = P_CROSS_HIT;
        if (step == 1)
            wind = P_CROSS_WIND, hit = P_CROSS_HIT, wind2 = chain == 2 ? P_UPPER_WIND : P_JAB_WIND,
            hit2 = chain == 2 ? P_UPPER_HIT : right[chain];
        if (step == 2) wind = P_CROSS_WIND, hit = P_CROSS_HIT, wind2 = P_HAMMER_WIND, hit2 = P_HAMMER_HIT;
        l.k(wind, 4, MTK_VOICE).k(hit, 3, MTK_SPEED | MTK_ATTACK).k1(hit, 3, MTK_ATTACK).k(wind2, 3, MTK_CUE40)
            .k(hit2, 3, MTK_ATTACK).k1(hit2, 4, (branch ? MTK_BRANCH : 0) | MTK_COMMAND)
            .k(P_RECOVER, step == 2 ? 12 : 6);
        break;
    }
    case ACT_SHOOT_W:
        l.k(P_SHOOT_WIND, 8).k(P_SHOOT_HIT, 6, MTK_RELEASE).k1(P_SHOOT_HIT, 8).k(P_RECOVER, 10);
        break;
    case ACT_CATCH:
        l.k(P_CATCH_REACH, 6).k(P_CATCH_GRAB, 6, MTK_ATTACK | MTK_BODY).k1(P_CATCH_GRAB, 6).k(P_RECOVER, 10);
        break;
    case ACT_THROW0:
    case ACT_THROW1:
        if (a == ACT_THROW1 && m.throw1List != ACT_THROW1) return sharedList(m, m.throw1List);
        throwList(l, throwTiming(m, a == ACT_THROW1 ? 1 : 0));
        break;
    case ACT_ABA:
        // The run-up (voice), the lunge with the first active key, the strike's
        // start (0x40: its flash), the strike (0x80: the cost; the trails) and the
        // recovery (0x100), each cue on one key.
        l.k(P_ABA_WIND, 10, MTK_VOICE).k(P_ABA_LUNGE, 6, MTK_SPEED | MTK_ATTACK)
            .k1(P_ABA_LUNGE, 6, MTK_ATTACK | MTK_CUE40);
        if (m.dashAttack == DASH_ATTACK_RISE) {
            // Pulled up out of the dive, thrown back, arms overhead (the cues
            // on the same frames as everyone's).
            l.k(P_ABA_RISE, 6, MTK_CUE80).k(P_ABA_RISE, 6).k(P_ABA_RISE, 6).k(P_ABA_RISE, 8, MTK_CUE100)
                .k1(P_ABA_RISE, 14);
            break;
        }
        l.k(P_ABA_FOLLOW, 6, MTK_CUE80);
        if (m.dashAttack == DASH_ATTACK_FLURRY)  // a long flurry of blows
            for (int i = 0; i < 11; ++i) l.k(i % 2 ? P_JAB_HIT : P_CROSS_HIT, 3, 0, (i / 2) % 2);
        else
            l.k1(P_ABA_FOLLOW, 6).k(P_ABA_LUNGE, 6);
        l.k1(P_ABA_FOLLOW, 8, MTK_CUE100).k(P_RECOVER, 14);
        break;
    case ACT_REVERSAL0:
    case ACT_REVERSAL1:
        l.k(P_REV_TUCK, 8).k1(P_REV_TUCK, 6).k(P_REV_KICK, 6, MTK_CUE40).k1(P_REV_KICK, a == ACT_REVERSAL0 ? 10 : 6)
            .k(P_RECOVER, 10);
        break;
    case LIST_NG:
        l.k(P_GUARD_PUSH, 4).k1(P_GUARD_PUSH, 10).k(P_GUARD, 10);
        break;
    case LIST_SG:
        l.k(P_GUARD_PUSH, 6).k1(P_GUARD_PUSH, 20).k(P_GUARD, 20);
        break;
    case LIST_AG:
        l.k(P_AVOID, 6).k1(P_AVOID, 12).k(P_RECOVER, 10);
        break;
    default:  // 40, 41, 50..69: the fighter's own actions
        special(l, s.family + (a >= ACT_SPECIAL1 ? a - ACT_SPECIAL1 : a - ACT_SHOOT_S0), a);
        break;
    }
    return l;
}

// The key list of one action (or extra list) of a fighter: its own, where its
// script needs keys of its own, else the shared one, whose poses carry one key
// flagged 0x40 for each hand pair the script hands them.
constexpr ListSpec actionList(const MotionTraits& m, int a) {
    ListSpec l{};
    if (ownKeys(m, a, l)) return l;
    l = sharedList(m, a);
    const int pairs = poseHandPairs(m, a);
    if (pairs >= 0) motiondetail::handKeys(l, pairs);
    return l;
}

// All key lists of a fighter, each followed by its end row.
constexpr int countKeys(const MotionTraits& m) {
    int n = 0;
    for (int a = 0; a < FIGHTER_LISTS; ++a) n += actionList(m, a).n + 1;
    return n;
}

template <std::size_t N>
struct FighterKeys {
    std::array<MOT_ANIM, N> key{};
    std::array<int, FIGHTER_LISTS> start{};
};

template <std::size_t N>
constexpr FighterKeys<N> buildKeys(const MotionTraits& m, const std::array<MOT_AP, POSE_TOTAL>& poses) {
    FighterKeys<N> out{};
    int at = 0;
    for (int a = 0; a < FIGHTER_LISTS; ++a) {
        const ListSpec l = actionList(m, a);
        out.start[std::size_t(a)] = at;
        for (int i = 0; i < l.n; ++i)
            out.key[std::size_t(at++)] = MOT_ANIM{&poses[std::size_t(l.key[i].pose)], l.key[i].frames, l.key[i].flags};
        out.key[std::size_t(at++)] = MOT_ANIM{nullptr, l.back, l.loop};
    }
    return out;
}

template <std::size_t N>
constexpr MOT_TBL buildTable(const std::array<MOT_ANIM, N>& keys, const std::array<int, FIGHTER_LISTS>& start) {
    MOT_TBL t{};
    for (int a = 0; a < ACTION_NUM; ++a) t[std::size_t(a)] = &keys[std::size_t(start[std::size_t(a)])];
    return t;
}

}  // namespace standin
