// Every pose of a fighter: the shared pose step that holds it shapes it over
// the guard stance of the fighter's style (the throw's grip and hold by the
// fighter's throw hold, PosesThrow.h), then the fighter's bearing and carriage
// are laid over the neutral stance, the flight and the guard. The fighter's
// motion record gives the style, the bearing, the carriage and the hold
// (MotionTraits.h).
#pragma once

#include <array>
#include <cstddef>

#include "player/anim/mtctrl.h"
#include "player/anim/standin/MotionTraits.h"
#include "player/anim/standin/PoseBody.h"
#include "player/anim/standin/PosesFight.h"
#include "player/anim/standin/PosesStand.h"
#include "player/anim/standin/PosesThrow.h"

namespace standin {

namespace motiondetail {

// The steps that shape the poses, each holding its own; a step answers whether
// the pose was its.
using PoseStep = bool (*)(Body& b, const MotionStyle& s, int id, int ph);
constexpr PoseStep kPoseSteps[] = {standPose,  movePose,    showPose, dashGuardPose,
                                   strikePose, specialPose, abaPose,  reactionPose, heldPose};

// ---- the bearing laid over the style's poses ----------------------------------------

// The legs of a bearing. Standing, `amount` draws the lead knee up; flying, it
// swings both legs back (forward when negative) and sw (-1 or 1) gives the half
// of the stride.
constexpr void bearingLegs(Body& b, const Bearing& g, bool flying, float amount, float sw = 0) {
    const float lift = flying ? 0.0f : amount, trail = flying ? amount : 0.0f, st = g.stride * sw;
    switch (g.legs) {
    case LEGS_SPLIT:
        if (flying) {
            leg(b, 0, 0.5f * trail + st, g.crouch + 10, 25, 0.5f * g.width);
            leg(b, 1, trail - st, g.crouch + 20, 30, 0.5f * g.width);
        } else {
            leg(b, 0, -g.split - lift, g.crouch + lift, 10 + 0.2f * g.crouch, g.width);
            leg(b, 1, 0.6f * g.split, g.crouch + 10, 20 + 0.2f * g.crouch, g.width);
        }
        return;
    case LEGS_HANG:
        if (flying) {
            leg(b, 0, trail + 0.5f * st, g.crouch, 40, g.width);
            leg(b, 1, trail + 4 - 0.5f * st, g.crouch + 6, 42, g.width);
        } else {
            leg(b, 0, -g.split - lift, g.crouch + lift, 35, g.width);
            leg(b, 1, g.split, g.crouch + 10, 40, g.width);
        }
        return;
    case LEGS_TRAIL:
        if (flying) {
            leg(b, 0, trail, 0.7f * g.crouch + st, 45, g.width);
            leg(b, 1, trail + 10, g.crouch - st, 45, g.width);
        } else {
            leg(b, 0, 4 - lift, 0.5f * g.crouch + lift, 40, g.width);
            leg(b, 1, 16, g.crouch, 45, g.width);
        }
        return;
    case LEGS_LOTUS:
        lotusLegs(b);
        return;
    default:
        return;
    }
}

// Lays a bearing over a pose of the style: the legs and the head of the neutral
// stances, the flight and the guard (every other pose as the style has it).
// Flying forward the legs trail, back they swing before the body, up they hang
// and down they draw up; the guard draws the lead knee up.
constexpr void bear(Body& b, const Bearing& g, int id, int ph) {
    if (g.legs == LEGS_STYLE) return;
    const float p = float(ph);  // 0 or 1
    const float sw = ph ? 1.0f : -1.0f;
    const bool folded = g.legs == LEGS_LOTUS;
    const float lead[3] = {b.part[12][0], b.part[12][1], b.part[12][2]};
    float tilt = g.tilt;
    switch (id) {
    case P_IDLE:
    case P_IDLE_CHAMBER:
    case P_IDLE_FIST_HIP:
    case P_IDLE_HIPS_CHARGE:
        bearingLegs(b, g, false, 0);
        if (!folded) {  // the breath bends the knees, the legs rock
            b.part[12][0] += g.rock * p, b.part[15][0] -= g.rock * p;
            b.part[13][0] += 4 * p, b.part[16][0] += 4 * p;
        }
        tilt *= p;
        break;
    case P_MOVE_F:
    case P_MOVE_FU:
    case P_MOVE_FD:
        bearingLegs(b, g, true, g.trail, sw);
        if (id == P_MOVE_FU && !folded) b.part[12][0] += 20, b.part[13][0] += 25;
        if (id == P_MOVE_FD && !folded) b.part[12][0] -= 40, b.part[13][0] += 10;
        break;
    case P_MOVE_B:
    case P_MOVE_BU:
    case P_MOVE_BD:
    case P_HAUL:
        bearingLegs(b, g, true, -0.5f * g.trail - 15, 0.5f * sw);
        if (id == P_MOVE_BU && !folded) b.part[15][0] += 30, b.part[16][0] += 25;
        if (id == P_MOVE_BD && !folded) b.part[12][0] -= 30, b.part[13][0] += 30;
        break;
    case P_MOVE_U:
        bearingLegs(b, g, true, 10, 0.3f * sw);
        break;
    case P_MOVE_D:
        if (folded) {
            lotusLegs(b);
        } else {
            leg(b, 0, -50 - 5 * p, g.crouch + 45, 10, g.width);
            leg(b, 1, -35 + 5 * p, g.crouch + 50, 15, g.width);
        }
        break;
    case P_GUARD:
    case P_GUARD_PUSH:
        bearingLegs(b, g, false, g.tuck);
        break;
    case P_BGUARD:
        bearingLegs(b, g, false, 0.5f * g.tuck);
        break;
    default:
        return;
    }
    b.part[4][0] += g.nod;
    b.part[4][2] += tilt;
    if (g.keepLeadThigh) set(b.part[12], lead[0], lead[1], lead[2]);
}

// Both arms of a hold, raised by `lift` and swung by `swing` (the lead arm up,
// the rear down when positive), and the body's lean and chest.
constexpr void holdArms(Body& b, const Hold& h, float lift, float swing) {
    arm(b, 0, h.lead.raise + lift - swing, h.lead.spread, h.lead.elbow, h.lead.wrist, h.lead.twist);
    arm(b, 1, h.rear.raise + lift + swing, h.rear.spread, h.rear.elbow, h.rear.wrist, h.rear.twist);
    b.root[0] += h.lean;
    b.part[3][0] += h.chest;
}

// Lays a carriage over a pose of the style: the arms and the lean of the plain
// idle, the flight and the guard (every other pose as the style has it). The
// arms swing by half the hold's swing each way between a pose's two halves;
// flying back they reach forward, flying up the lead arm rises.
constexpr void carry(Body& b, const Carriage& c, int id, int ph) {
    const float half = ph ? 0.5f : -0.5f;
    switch (id) {
    case P_IDLE:
        holdArms(b, c.stance, 0, half * c.stance.swing);
        return;
    case P_MOVE_F:
    case P_MOVE_FU:
    case P_MOVE_FD:
    case P_MOVE_D:
        holdArms(b, c.flight, 0, half * c.flight.swing);
        return;
    case P_MOVE_B:
    case P_MOVE_BU:
    case P_MOVE_BD:
        holdArms(b, c.flight, -12, half * c.flight.swing);
        return;
    case P_MOVE_U:
        holdArms(b, c.flight, 0, half * c.flight.swing);
        b.part[6][0] -= 15;
        return;
    case P_GUARD:
    case P_GUARD_PUSH:
        holdArms(b, c.guard, 0, half * c.guard.swing);
        return;
    default:
        return;
    }
}

// A pose of a style, bearing, carriage and throw hold: the guard stance,
// changed by the step that holds the pose (the stance itself for a pose no
// step holds; the throw's grip and hold by the hold), with the bearing
// and the carriage (if any) laid over it.
constexpr Body makeBody(const MotionStyle& s, const Bearing& g, const Carriage* c, int hold, int id, int ph) {
    Body b = stance(s);
    if (id == P_THROW_GRIP || id == P_THROW_HOLD)
        throwHoldPose(b, s, hold, id, ph);
    else
        for (const PoseStep step : kPoseSteps)
            if (step(b, s, id, ph)) break;
    bear(b, g, id, ph);
    if (c) carry(b, *c, id, ph);
    return b;
}

constexpr MOT_AP toPose(const Body& b) {
    MOT_AP ap{};
    for (int j = 0; j < 3; ++j) {
        ap.ch[0][j] = b.rootT[j] * RIG_SCALE;  // rig units, as the joints
        ap.ch[1][j] = b.root[j];
    }
    for (int p = 1; p < RIG_BODY; ++p)
        for (int j = 0; j < 3; ++j) ap.ch[p + 1][j] = b.part[p][j];
    ap.reserved = 0;
    return ap;
}

}  // namespace motiondetail

// Every pose of a style under a bearing, a carriage (none: null) and a throw
// hold, indexed by poseIndex.
constexpr std::array<MOT_AP, POSE_TOTAL> buildPoses(const MotionStyle& style, const Bearing& bearing,
                                                    const Carriage* carriage, int hold) {
    std::array<MOT_AP, POSE_TOTAL> out{};
    for (int id = 0; id < P_NUM; ++id)
        for (int ph = 0; ph < 2; ++ph)
            out[std::size_t(poseIndex(id, ph))] =
                motiondetail::toPose(motiondetail::makeBody(style, bearing, carriage, hold, id, ph));
    return out;
}

// Every pose of a fighter, under its own bearing, carriage and throw hold.
constexpr std::array<MOT_AP, POSE_TOTAL> buildPoses(const MotionTraits& m) {
    return buildPoses(m.style, m.bearing, &m.carriage, m.throwHold);
}

// Every pose of the shared reactions: their plain style, with no bearing, no
// carriage and no hold.
constexpr std::array<MOT_AP, POSE_TOTAL> buildReactionPoses() {
    return buildPoses(kReactionStyle, kNoBearing, nullptr, HOLD_NONE);
}

}  // namespace standin
