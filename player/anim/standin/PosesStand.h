// The shared poses out of the fight: the idle stances, the flight in the eight
// directions, the round start, the talk, the win and lose poses, the dashes,
// the guards and the charges. Each step shapes the poses it holds over the
// style's guard stance (PoseBody.h); PoseBuild.h runs them.
#pragma once

#include "player/anim/standin/PoseBody.h"

namespace standin::motiondetail {

// The idle stances and the gathered thunder.
constexpr bool standPose(Body& b, const MotionStyle& s, int id, int ph) {
    const float p = float(ph);  // 0 or 1
    switch (id) {
    case P_IDLE:
        b.rootT[1] = ph ? -s.bob : s.bob;
        set(b.part[3], 4 + 3 * p);
        arm(b, 0, -s.guardZ - 4 * p, s.guardX, s.elbow + 6 * p, -10);
        arm(b, 1, -s.rear + 4 * p, s.guardX * 0.7f, s.elbow - 15 - 6 * p, -5);
        return true;
    // The idle stance with the rear (left) fist chambered before the hip and
    // turned in toward the buckle, the elbow bent at the side: the lead hand
    // keeps its guard.
    case P_IDLE_CHAMBER:
        b.rootT[1] = ph ? -s.bob : s.bob;
        set(b.part[3], 4 + 3 * p);
        arm(b, 0, -s.guardZ - 4 * p, s.guardX, s.elbow + 6 * p, -10);
        arm(b, 1, -6 - 3 * p, -24, -76 + 4 * p, 5, 48);
        return true;
    // The idle stance with the right fist held before the hip, turned in toward
    // the buckle, and the left low before the body.
    case P_IDLE_FIST_HIP:
        b.rootT[1] = ph ? -s.bob : s.bob;
        set(b.part[3], 4 + 3 * p);
        arm(b, 0, -6, -12, -85, 5, 58);
        arm(b, 1, -s.rear - 4 * p, s.guardX * 0.7f, s.elbow - 15 - 6 * p, -5);
        return true;
    // The idle stance gathering the thunder: both hands held before the belly,
    // turned in toward each other, the elbows out.
    case P_IDLE_HIPS_CHARGE:
        b.rootT[1] = ph ? -s.bob : s.bob;
        set(b.part[3], 4 + 3 * p);
        arm(b, 0, -10 - 2 * p, 20, -70 + 3 * p, 10, 55);
        arm(b, 1, -10 - 2 * p, 20, -70 + 3 * p, 10, 55);
        return true;
    // The thunder gathered: the hips tilted back, the chest and the chin up,
    // the knees bent, both hands drawn together before the belly with the
    // elbows out. The shoulders stay no further back than 2 degrees, so that
    // a raise from here swings the arms up in front.
    case P_SP_HIPS_CHARGE:
        set(b.root, s.lean - 16);
        spine(b, -4, -6, -12 - 2 * p);
        arm(b, 0, 2 - 2 * p, 16, -72 + 3 * p, 10, 52);
        arm(b, 1, 2 - 2 * p, 16, -72 + 3 * p, 10, 52);
        leg(b, 0, -25, 50, 15);
        leg(b, 1, 10, 50, 25);
        b.rootT[1] = -0.3f;
        return true;
    default:
        return false;
    }
}

// Walking in the eight directions.
constexpr bool movePose(Body& b, const MotionStyle& s, int id, int ph) {
    const float p = float(ph);  // 0 or 1
    const float sw = ph ? 1.0f : -1.0f;
    switch (id) {
    case P_MOVE_F:
    case P_MOVE_FU:
    case P_MOVE_FD:
        set(b.root, s.lean + 18 + 3 * p);
        leg(b, 0, 10 + 8 * sw, 45, 25);
        leg(b, 1, 25 - 8 * sw, 55, 30);
        if (id == P_MOVE_FU) b.root[0] += 8, leg(b, 0, 30, 70, 35);
        if (id == P_MOVE_FD) b.root[0] -= 8, leg(b, 0, -40, 60, 10);
        return true;
    case P_MOVE_B:
    case P_MOVE_BU:
    case P_MOVE_BD:
    case P_HAUL:
        set(b.root, s.lean - 16 - 3 * p);
        leg(b, 0, -30 + 6 * sw, 25, 5);
        leg(b, 1, -15 - 6 * sw, 35, 10);
        arm(b, 0, -s.guardZ - 15, s.guardX + 10, s.elbow - 10, -15);
        if (id == P_MOVE_BU) leg(b, 1, 15, 60, 30);
        if (id == P_MOVE_BD) leg(b, 0, -55, 70, 0);
        return true;
    case P_MOVE_U:
        set(b.root, s.lean + 4);
        b.rootT[1] = 0.3f * sw;
        leg(b, 0, 10, 55 + 6 * p, 35);
        leg(b, 1, 20, 65 - 6 * p, 40);
        arm(b, 0, -s.guardZ - 20, s.guardX + 15, s.elbow + 10);
        return true;
    case P_MOVE_D:
        set(b.root, s.lean - 4);
        b.rootT[1] = 0.3f * sw;
        leg(b, 0, -55 - 5 * p, 85, 5);
        leg(b, 1, -40 + 5 * p, 90, 10);
        return true;
    default:
        return false;
    }
}

// The round start, the story talk, the win and lose poses, the hover.
constexpr bool showPose(Body& b, const MotionStyle& s, int id, int ph) {
    const float p = float(ph);  // 0 or 1
    const float sw = ph ? 1.0f : -1.0f;
    const float f = s.flair;
    switch (id) {
    case P_START_CROSS:
        spine(b, 0, -3, 8);
        arm(b, 0, -70, -15, -110, 0, 20);
        arm(b, 1, -70, -15, -110, 0, 20);
        leg(b, 0, -5, 10);
        leg(b, 1, 5, 10);
        return true;
    case P_START_SPREAD:
        spine(b, -4, -8, -10);
        arm(b, 0, -20, 70 * f, -20);
        arm(b, 1, -20, 70 * f, -20);
        leg(b, 0, -10, 15);
        leg(b, 1, 10, 15);
        return true;
    case P_START_POWER:
        spine(b, 8, 10, 6);
        arm(b, 0, 10, 40, -60, -20);
        arm(b, 1, 10, 40, -60, -20);
        leg(b, 0, -25, 40);
        leg(b, 1, 20, 45);
        b.rootT[1] = -0.4f;
        return true;
    case P_START_POSE:
        spine(b, -2, -4, -6, 15);
        arm(b, 0, -150 * f + 40 * p, 15, -30);
        arm(b, 1, 5, 25, -40);
        return true;
    case P_TALK_A:
    case P_TALK_B:
        spine(b, 2, 3, 2 + 4 * p, id == P_TALK_B ? -10 : 10);
        arm(b, 0, -45 - 10 * p, 20, -95 + 15 * p, -20);
        arm(b, 1, -5, 10, -20);
        leg(b, 0, -8, 12);
        leg(b, 1, 6, 14);
        return true;
    case P_WIN_FIST:
        spine(b, -4, -6, -15 - 5 * p);
        arm(b, 0, -165 * f + 10 * p, 10, -25);
        arm(b, 1, 0, 20, -60);
        leg(b, 0, -5, 10);
        leg(b, 1, 5, 15);
        return true;
    case P_WIN_CROSS:
        spine(b, -2, -3, -5);
        arm(b, 0, -70, -20, -115, 0, 25);
        arm(b, 1, -72, -20, -112, 0, 25);
        leg(b, 0, -3, 5);
        leg(b, 1, 3, 5);
        b.rootT[1] = 0.2f * p;
        return true;
    case P_WIN_V:
        spine(b, -6, -8, -20);
        arm(b, 0, -30, 140 * f - 10 * p, -10);
        arm(b, 1, -30, 140 * f - 10 * p, -10);
        leg(b, 0, -15, 30);
        leg(b, 1, 15, 30);
        return true;
    case P_WIN_BOW:
        set(b.root, 20 + 10 * p);
        spine(b, 10, 15, 20);
        arm(b, 0, -40, 5, -110, 0, 30);
        arm(b, 1, 10, 10, -20);
        return true;
    case P_LOSE_SLUMP:
        set(b.root, 25 + 5 * p);
        spine(b, 12, 15, 30);
        arm(b, 0, 10, 5, -10);
        arm(b, 1, 12, 5, -8);
        leg(b, 0, -10, 30);
        leg(b, 1, 5, 35);
        b.rootT[1] = -0.5f;
        return true;
    case P_LOSE_KNEEL:
        set(b.root, 10);
        spine(b, 15, 20, 25 + 5 * p);
        arm(b, 0, -20, 10, -40);
        arm(b, 1, 5, 10, -10);
        leg(b, 0, -80, 110, 10);
        leg(b, 1, 10, 120, 30);
        b.rootT[1] = -2.0f;
        return true;
    // Hovering upright and calm, the chin up, the hands clasped before the belt,
    // the legs hanging with the toes pointed.
    case P_HOVER_HANDS_FRONT:
        set(b.root, -4 + 2 * p);
        spine(b, -2, -4, -10 - 3 * p);
        arm(b, 0, -8, -8, -70, 10, 30);
        arm(b, 1, -8, -8, -70, 10, 30);
        leg(b, 0, 4, 12, 35);
        leg(b, 1, -6, 22, 35);
        return true;
    case P_LOSE_HEAD:
        spine(b, 5, 8, 35, 8 * sw);
        arm(b, 0, -100, 10, -120, 0, 20);
        arm(b, 1, -95, 10, -125, 0, 20);
        leg(b, 0, -20, 40);
        leg(b, 1, 10, 40);
        return true;
    default:
        return false;
    }
}

// The dashes, the recovery, the guards and the charges.
constexpr bool dashGuardPose(Body& b, const MotionStyle& s, int id, int ph) {
    const float p = float(ph);  // 0 or 1
    const float sw = ph ? 1.0f : -1.0f;
    switch (id) {
    case P_DASH_LEAN:
    case P_DASH_HOLD:
        set(b.root, 40 + 8 * p + (id == P_DASH_HOLD ? 5.0f : 0.0f));
        spine(b, 5, 5, -25);
        arm(b, 0, 45 + 10 * sw, 15, -30);
        arm(b, 1, 50 - 10 * sw, 15, -30);
        leg(b, 0, 25, 30, 40);
        leg(b, 1, 35, 40, 40);
        return true;
    case P_RECOVER:
        set(b.root, s.lean - 5 + 5 * p);
        return true;
    case P_QDASH:
        set(b.root, 30 + 10 * p, 0, 15 * sw);
        spine(b, 8, 8, -20);
        arm(b, 0, -60, 0, -110, 0, 20);
        arm(b, 1, -55, 0, -115, 0, 20);
        leg(b, 0, -40, 80, 20);
        leg(b, 1, -30, 90, 20);
        return true;
    case P_GUARD:
        set(b.root, s.lean - 6);
        spine(b, 6, 8, 14 + 2 * p);
        arm(b, 0, -65, -5, -125, -20, 20);
        arm(b, 1, -60, -5, -130, -20, 20);
        leg(b, 0, -45, 70, 10);
        leg(b, 1, -20, 70, 15);
        return true;
    case P_BGUARD:
        set(b.root, s.lean - 10);
        spine(b, -3, -5, -5);
        arm(b, 0, -45, 55 + 5 * p, -25, -40);
        arm(b, 1, -45, 55 + 5 * p, -25, -40);
        leg(b, 0, -30, 45);
        leg(b, 1, 15, 50);
        return true;
    case P_CHARGE:
    case P_HCHARGE:
        set(b.root, 0, 0, 2 * sw);
        spine(b, -6, -10, -15);
        arm(b, 0, 15, 35 + 5 * p + (id == P_HCHARGE ? 30.0f : 0.0f), -40, -20);
        arm(b, 1, 15, 35 + 5 * p + (id == P_HCHARGE ? 30.0f : 0.0f), -40, -20);
        leg(b, 0, -20, 35, 20, 10);
        leg(b, 1, -20, 35, 20, 10);
        b.rootT[1] = id == P_HCHARGE ? 0.4f * sw : 0.15f * sw;
        return true;
    default:
        return false;
    }
}

}  // namespace standin::motiondetail
