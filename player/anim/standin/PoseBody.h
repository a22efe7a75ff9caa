// The body a stand-in pose is made of and the steps that set its joints: the
// pose vocabulary every fighter shares (PosesStand.h, PosesFight.h, and the
// throw's poses of PosesThrow.h) is written with them, over the guard stance of
// the fighter's style.
//
//
// A pose is given as joint angles of the rig (player/anim/standin/FighterRig.h): each part's
// channel triple is (about Z, about Y, about X) in degrees. For the model facing
// -x: Z > 0 leans the spine and head forward and swings hanging limbs backward
// (so Z < 0 raises an arm or a thigh forward, and Z < 0 on a forearm bends the
// elbow); X > 0 swings a hanging limb toward -z (the right side); a shin bends
// with Z > 0; a foot points its toes down with Z > 0.
#pragma once

#include "player/anim/standin/FighterRig.h"
#include "player/anim/standin/MotionTraits.h"

namespace standin {

// Joint angles of one pose; triples are (Z, Y, X).
struct Body {
    float rootT[3] = {0, 0, 0};
    float root[3] = {0, 0, 0};
    float part[RIG_BODY][3] = {};  // parts 1..17 (index 0 unused)
};

namespace motiondetail {

constexpr void set(float* t, float z, float y = 0, float x = 0) {
    t[0] = z;
    t[1] = y;
    t[2] = x;
}
// Side 0 right (its outward X is positive), side 1 left.
constexpr float out(int side, float deg) { return side == 0 ? deg : -deg; }

constexpr void arm(Body& b, int side, float shoulderZ, float shoulderX, float elbow, float wrist = 0,
                   float twist = 0) {
    const int u = side == 0 ? 6 : 9;
    set(b.part[u], shoulderZ, out(side, twist), out(side, shoulderX));
    set(b.part[u + 1], elbow, 0, 0);
    set(b.part[u + 2], wrist, 0, 0);
}
constexpr void leg(Body& b, int side, float hipZ, float knee, float ankle = 0, float hipX = 0) {
    const int l = side == 0 ? 12 : 15;
    set(b.part[l], hipZ, 0, out(side, hipX));
    set(b.part[l + 1], knee, 0, 0);
    set(b.part[l + 2], ankle, 0, 0);
}
constexpr void spine(Body& b, float abdomen, float chest, float head, float twist = 0) {
    set(b.part[2], abdomen, twist * 0.4f, 0);
    set(b.part[3], chest, twist * 0.6f, 0);
    set(b.part[4], head, -twist * 0.5f, 0);
}

// The folded legs of the seated bearing: the thighs raised forward and out,
// turned out so that the shins fold in and cross before the hips.
constexpr void lotusLegs(Body& b) {
    for (int side = 0; side < 2; ++side) {
        const int l = side == 0 ? 12 : 15;
        set(b.part[l], -75, out(side, -35), out(side, 30));
        set(b.part[l + 1], 125, 0, 0);
        set(b.part[l + 2], 25, 0, 0);
    }
}

// The guard stance of a style.
constexpr Body stance(const MotionStyle& s) {
    Body b{};
    set(b.root, s.lean);
    spine(b, 3, 4, s.head - s.lean * 0.5f);
    arm(b, 0, -s.guardZ, s.guardX, s.elbow, -10);
    arm(b, 1, -s.rear, s.guardX * 0.7f, s.elbow - 15, -5);
    leg(b, 0, -s.thighF, s.knee, 10);
    leg(b, 1, s.thighB, s.knee + 10, 20);
    set(b.part[5], s.lean * 0.3f);
    return b;
}

}  // namespace motiondetail

}  // namespace standin
