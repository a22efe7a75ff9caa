// The shared poses of the fight: the close attacks and the shot, the specials,
// the catch, the throw's lift, swing and shove (its grip and hold are the
// thrower's hold's, PosesThrow.h), the dash attack and the reversals, and the
// reactions to being hit, thrown and knocked down. Each step shapes the poses
// it holds over the style's guard stance (PoseBody.h); PoseBuild.h runs them.
#pragma once

#include "player/anim/standin/PoseBody.h"

namespace standin::motiondetail {

// The close attacks and the normal shot.
constexpr bool strikePose(Body& b, const MotionStyle& s, int id, int ph) {
    const float p = float(ph);  // 0 or 1
    switch (id) {
    case P_JAB_WIND:
        spine(b, 3, 4, s.head, -10);
        arm(b, 0, -35, 10, -130, -10);
        return true;
    case P_JAB_HIT:
        set(b.root, s.lean + 10 + 2 * p);
        spine(b, 4, 6, s.head - 4, -25);
        arm(b, 0, -88, 5, -5 - 5 * p, 0, 10);
        return true;
    case P_CROSS_WIND:
        spine(b, 2, 2, s.head, 15);
        arm(b, 1, 20, 10, -130, -10);
        return true;
    case P_CROSS_HIT:
        set(b.root, s.lean + 15 + 2 * p);
        spine(b, 5, 8, s.head - 5, 30);
        arm(b, 1, -92, 0, -5 - 5 * p, 0, 15);
        arm(b, 0, -30, 15, -120);
        return true;
    case P_UPPER_WIND:
        set(b.root, s.lean + 5);
        spine(b, 10, 10, 5, -15);
        arm(b, 0, 10, 15, -110);
        leg(b, 0, -40, 70);
        b.rootT[1] = -0.6f;
        return true;
    case P_UPPER_HIT:
        set(b.root, s.lean - 8 - 3 * p);
        spine(b, -5, -8, -15, -20);
        arm(b, 0, -155 + 10 * p, 10, -35);
        leg(b, 0, -15, 20);
        b.rootT[1] = 0.5f;
        return true;
    case P_HOOK_HIT:
        set(b.root, s.lean + 8, 0, 0);
        spine(b, 4, 6, s.head, -40 - 5 * p);
        arm(b, 0, -85, 60, -70, 0, 30);
        return true;
    case P_KICK_WIND:
        set(b.root, s.lean - 10);
        leg(b, 0, -70, 110, 20);
        arm(b, 0, -40, 30, -100);
        return true;
    case P_ELBOW_HIT:
        spine(b, 6, 8, s.head, -35 - 5 * p);
        arm(b, 0, -80, 40, -150, 0, 40);
        return true;
    case P_HAMMER_WIND:
        set(b.root, s.lean - 10);
        spine(b, -6, -10, -10);
        arm(b, 0, -170, 10, -60);
        arm(b, 1, -170, 10, -60);
        return true;
    case P_HAMMER_HIT:
        set(b.root, s.lean + 25 + 3 * p);
        spine(b, 10, 12, 10);
        arm(b, 0, -60, 5, -10);
        arm(b, 1, -60, 5, -10);
        return true;
    case P_SHOOT_WIND:
        spine(b, 2, 3, s.head, -20);
        arm(b, 0, 20, 20, -120, 30);
        return true;
    case P_SHOOT_HIT:
        set(b.root, s.lean + 6);
        spine(b, 3, 5, s.head - 4, -30);
        arm(b, 0, -90, 0, -5, 60 + 5 * p, 10);
        return true;
    default:
        return false;
    }
}

// The specials, the catch and the throw.
constexpr bool specialPose(Body& b, const MotionStyle& s, int id, int ph) {
    const float p = float(ph);  // 0 or 1
    const float sw = ph ? 1.0f : -1.0f;
    switch (id) {
    case P_SP_GATHER:
        set(b.root, s.lean - 5);
        spine(b, 6, 8, 10);
        arm(b, 0, -30, -5, -120, 0, 30);
        arm(b, 1, -30, -5, -120, 0, 30);
        leg(b, 0, -30, 60);
        leg(b, 1, 10, 60);
        b.rootT[1] = -0.3f * sw;
        return true;
    case P_SP_THRUST:
        set(b.root, s.lean + 18 + 3 * p);
        spine(b, 4, 6, s.head - 8);
        arm(b, 0, -90, 8, -5, 50);
        arm(b, 1, -90, 8, -5, 50);
        leg(b, 0, -10, 30);
        leg(b, 1, 30, 30);
        return true;
    case P_SP_RAISE:
        set(b.root, s.lean - 12);
        spine(b, -8, -12, -25);
        arm(b, 0, -175, 15 + 5 * p, -15);
        arm(b, 1, -175, 15 + 5 * p, -15);
        leg(b, 0, -20, 40);
        return true;
    case P_SP_SLAM:
        set(b.root, s.lean + 30 + 3 * p);
        spine(b, 12, 15, 15);
        arm(b, 0, -50, 20, -10);
        arm(b, 1, -50, 20, -10);
        leg(b, 0, -50, 80);
        return true;
    case P_SP_SPIN1:
    case P_SP_SPIN2:
    case P_SP_SPIN3: {
        const float turn = 120.0f * float(id - P_SP_SPIN1 + 1);
        set(b.root, s.lean, turn + 10 * p);
        arm(b, 0, -30, 85, -10);
        arm(b, 1, -30, 85, -10);
        leg(b, 0, -20, 30, 20, 10);
        leg(b, 1, -20, 30, 20, 10);
        return true;
    }
    case P_SP_KICK:
        set(b.root, s.lean - 30 - 5 * p, 0, 0);
        leg(b, 0, -140 + 10 * p, 5, 30);
        leg(b, 1, 30, 40, 20);
        arm(b, 0, 20, 60, -20);
        arm(b, 1, 20, 60, -20);
        return true;
    case P_CATCH_REACH:
        set(b.root, s.lean + 15);
        arm(b, 0, -80, -5, -15, 0, -20);
        arm(b, 1, -80, -5, -15, 0, -20);
        return true;
    case P_CATCH_GRAB:
        set(b.root, s.lean + 10);
        arm(b, 0, -75, -15, -55 - 5 * p, -30, -30);
        arm(b, 1, -75, -15, -55 - 5 * p, -30, -30);
        return true;
    // The grab specials' reaches, wide enough to read at any distance: a
    // lunge with both arms flung wide and clawing (phase 1 closing them), and
    // a long one-armed reach, the other arm swept back.
    case P_GRAB_LUNGE:
        set(b.root, s.lean + 32 + 4 * p);
        spine(b, 8, 10, s.head - 18);
        arm(b, 0, -105 + 10 * p, 60 - 25 * p, -10, -25, -15);
        arm(b, 1, -105 + 10 * p, 60 - 25 * p, -10, -25, -15);
        leg(b, 0, -55, 45, 10);
        leg(b, 1, 40, 20);
        b.rootT[1] = -0.35f;
        return true;
    // The lunge carried on past its grab: half a body further, lower, both
    // hands still spread, the back leg kicked up.
    case P_GRAB_OVER:
        set(b.root, s.lean + 42 + 4 * p);
        spine(b, 10, 12, s.head - 24);
        arm(b, 0, -112 + 8 * p, 65 - 20 * p, -5, -30, -15);
        arm(b, 1, -112 + 8 * p, 65 - 20 * p, -5, -30, -15);
        leg(b, 0, -65, 40, 15);
        leg(b, 1, 60, 15, 20);
        b.rootT[0] = -8.0f;
        b.rootT[1] = -0.9f;
        return true;
    // A long reach of one clawed hand, the body stretched out behind it: the
    // arm level and straight at the opponent, the other flung back, one leg
    // lunging, the other trailing.
    case P_DRAIN_REACH:
        set(b.root, s.lean + 24 + 4 * p, -25);
        spine(b, 6, 8, s.head - 18, 30);
        arm(b, 1, -92 - 4 * p, 0, 0, -45, 15);
        arm(b, 0, 70, 45, -10);
        leg(b, 1, -60, 45, 20);
        leg(b, 0, 55, 15, 20);
        b.rootT[1] = -0.3f;
        return true;
    // The reach thrown after its claw: the same stretch carried half a body
    // forward, lower, the trailing leg kicked out.
    case P_DRAIN_LUNGE:
        set(b.root, s.lean + 34 + 4 * p, -25);
        spine(b, 8, 10, s.head - 22, 30);
        arm(b, 1, -100 - 4 * p, 0, 0, -45, 15);
        arm(b, 0, 80, 50, -5);
        leg(b, 1, -70, 40, 20);
        leg(b, 0, 70, 10, 25);
        b.rootT[0] = -8.0f;
        b.rootT[1] = -0.8f;
        return true;
    // Holding a caught opponent in the wind at arm's length: facing it, leaning
    // back, both palms held out to it and turning round each other like a
    // wheel between the two halves, the body swaying with them.
    case P_WIND_GRIP:
        set(b.root, s.lean - 10, 0, 6 * sw);
        spine(b, -4, -6, -8, 20 * sw);
        arm(b, 0, -105 + 30 * p, 12, -20, -35, -10);
        arm(b, 1, -75 - 30 * p, 12, -20, -35, -10);
        leg(b, 0, -30, 40, 20);
        leg(b, 1, 20, 50, 30);
        return true;
    case P_THROW_LIFT:
        set(b.root, s.lean - 10);
        spine(b, -8, -10, -15);
        arm(b, 0, -160 + 5 * p, 10, -30);
        arm(b, 1, -160 + 5 * p, 10, -30);
        leg(b, 0, -30, 50);
        return true;
    case P_THROW_TOSS:
        set(b.root, s.lean + 28 + 4 * p);
        spine(b, 10, 12, 5);
        arm(b, 0, -70, 15, -10);
        arm(b, 1, -70, 15, -10);
        leg(b, 1, 35, 20);
        return true;
    default:
        return false;
    }
}

// The dash attack and the reversals.
constexpr bool abaPose(Body& b, const MotionStyle& s, int id, int ph) {
    const float p = float(ph);  // 0 or 1
    switch (id) {
    // The dash attack strikes with the lead side's far limbs (the left hand 11
    // and the left foot 17 are most fighters' attack parts): coiled, then a
    // flying thrust of the left fist with the left leg chambered, then a sweep
    // with the left arm overhead and the leg kicked high, and back.
    case P_ABA_WIND:
        set(b.root, s.lean - 5, 20);
        spine(b, 4, 6, s.head, -25);
        arm(b, 1, 25, 20, -120);
        arm(b, 0, -60, 10, -100);
        leg(b, 1, -45, 80);
        b.rootT[1] = -0.4f;
        return true;
    case P_ABA_LUNGE:
        set(b.root, s.lean + 30 + 4 * p, -10);
        spine(b, 6, 8, s.head - 10, 30);
        arm(b, 1, -95, 5, 0, 0, 10);
        arm(b, 0, 30, 30, -40);
        leg(b, 1, -55, 50, 30);
        leg(b, 0, 45, 30, 40);
        return true;
    case P_ABA_FOLLOW:
        set(b.root, s.lean + 15, -25 - 15 * p);
        arm(b, 1, -155, 35, -20);
        arm(b, 0, -40, 40, -40);
        leg(b, 1, -125, 5, -10);
        leg(b, 0, 25, 40);
        return true;
    // Dorak's pull-up out of his dash attack, which mostly dives on its
    // target from above: thrown back, chest and face up, both arms swept
    // overhead, the legs trailing.
    case P_ABA_RISE:
        set(b.root, s.lean - 5);
        spine(b, -50, -45, s.head + 10);
        if (ph == 0) {
            arm(b, 1, -150, 20, -20);
            arm(b, 0, -140, 25, -25);
        }
        leg(b, 1, 20, 40, 10);
        leg(b, 0, 5, 60, 20);
        return true;
    case P_REV_TUCK:
        set(b.root, 30 + 10 * p);
        spine(b, 15, 20, 20);
        arm(b, 0, -60, 0, -130);
        arm(b, 1, -60, 0, -130);
        leg(b, 0, -100, 130, 20);
        leg(b, 1, -95, 135, 20);
        return true;
    case P_REV_KICK:
        set(b.root, -25 - 5 * p, 40);
        leg(b, 0, -120, 0, 30);
        leg(b, 1, 20, 30);
        arm(b, 0, -10, 70, -20);
        arm(b, 1, -10, 70, -20);
        return true;
    default:
        return false;
    }
}

// Being hit, knocked, blown away, thrown and down; the guard push and the dodge.
constexpr bool reactionPose(Body& b, const MotionStyle& s, int id, int ph) {
    const float p = float(ph);  // 0 or 1
    const float sw = ph ? 1.0f : -1.0f;
    switch (id) {
    case P_HURT_F:
        set(b.root, -15 - 6 * p);
        spine(b, -8, -12, -20 - 5 * p);
        arm(b, 0, 20, 25, -40);
        arm(b, 1, 25, 25, -35);
        leg(b, 0, -35, 40);
        leg(b, 1, -20, 45);
        b.rootT[0] = 0.4f + 0.2f * p;
        return true;
    case P_HURT_B:
        set(b.root, 25 + 6 * p);
        spine(b, 10, 14, 20);
        arm(b, 0, 35, 20, -30);
        arm(b, 1, 40, 20, -25);
        leg(b, 0, 20, 40);
        leg(b, 1, 30, 45);
        b.rootT[0] = -0.4f - 0.2f * p;
        return true;
    case P_KNOCK_F:
        set(b.root, -40 - 10 * p);
        spine(b, -12, -15, -25);
        arm(b, 0, 50, 50, -20);
        arm(b, 1, 55, 50, -15);
        leg(b, 0, -50, 30);
        leg(b, 1, -40, 40);
        return true;
    case P_KNOCK_B:
        set(b.root, 45 + 10 * p);
        spine(b, 15, 15, 25);
        arm(b, 0, 60, 40, -20);
        arm(b, 1, 65, 40, -15);
        leg(b, 0, 35, 30);
        leg(b, 1, 45, 35);
        return true;
    case P_BLOW_F:
        set(b.root, -70 - 20 * p, 0, 10 * sw);
        spine(b, -15, -20, -30);
        arm(b, 0, 80, 70, -10);
        arm(b, 1, 90, 70, -10);
        leg(b, 0, -60, 20);
        leg(b, 1, -45, 30);
        return true;
    case P_BLOW_B:
        set(b.root, 70 + 20 * p, 0, 10 * sw);
        spine(b, 15, 20, 30);
        arm(b, 0, 90, 60, -10);
        arm(b, 1, 100, 60, -10);
        leg(b, 0, 50, 20);
        leg(b, 1, 60, 30);
        return true;
    // Knocked away folded round the blow (a throw's last blow, a light hit
    // during a reaction): from the front doubled over, from behind arched a
    // little, the head kept over the hips in both, so that it trails the
    // flight instead of leading it out of a shot that follows the flight.
    case P_KNOCK_FOLD_F:
        set(b.root, 10 + 6 * p);
        spine(b, 22, 18, 12 + 4 * p);
        arm(b, 0, -35, 35, -95);
        arm(b, 1, -30, 35, -100);
        leg(b, 0, -55, 80);
        leg(b, 1, -35, 60);
        return true;
    case P_KNOCK_FOLD_B:
        set(b.root, -10 - 6 * p);
        spine(b, -8, -10, -10);
        arm(b, 0, 45, 45, -40);
        arm(b, 1, 50, 45, -35);
        leg(b, 0, 20, 40);
        leg(b, 1, 30, 50);
        return true;
    case P_TUMBLE1:
    case P_TUMBLE2:
    case P_TUMBLE3:
        set(b.root, -120.0f * float(id - P_TUMBLE1 + 1) - 10 * p);
        spine(b, 15, 15, 20);
        arm(b, 0, -40, 40, -90);
        arm(b, 1, -40, 40, -90);
        leg(b, 0, -90, 120);
        leg(b, 1, -85, 125);
        return true;
    case P_DOWN:
        set(b.root, -85 - 3 * p);
        spine(b, -5, -5, -10);
        arm(b, 0, 30, 60, -20);
        arm(b, 1, 20, 70, -30);
        leg(b, 0, -10, 25);
        leg(b, 1, 5, 30);
        b.rootT[1] = -0.5f * p;
        return true;
    case P_BOUNCE:
        set(b.root, -30 + 60 * p);
        spine(b, 10 * sw, 10 * sw, 20);
        arm(b, 0, 70, 80, -20);
        arm(b, 1, 70, 80, -20);
        leg(b, 0, -30, 60);
        leg(b, 1, -20, 70);
        return true;
    case P_STUN:
        set(b.root, -10, 8 * sw, 6 * sw);
        spine(b, 5, 5, 25, 10 * sw);
        arm(b, 0, 15, 15, -15);
        arm(b, 1, 15, 15, -15);
        leg(b, 0, -10, 40);
        leg(b, 1, 5, 45);
        return true;
    // Held out at arm's length, the body straight and bowed a little to the
    // grip: a head thrown back would pass the edge of the shots round a swing.
    // Both hands clutch up before the face at the hold, struggling in turn.
    case P_HELD:
        set(b.root, 0, 0, 5 * sw);
        spine(b, 3, 4, 5);
        arm(b, 0, -105 - 15 * sw, 25, -70 + 10 * sw, -20, 10);
        arm(b, 1, -105 + 15 * sw, 25, -70 - 10 * sw, -20, 10);
        leg(b, 0, 0, 10, 30);
        leg(b, 1, 0, 10, 30);
        return true;
    case P_THROWN1:
        set(b.root, -60 - 20 * p, 20);
        arm(b, 0, -150, 30, -20);
        arm(b, 1, -150, 30, -20);
        leg(b, 0, -30, 50);
        leg(b, 1, -10, 50);
        return true;
    case P_THROWN2:
        set(b.root, -150 - 30 * p, 10);
        spine(b, -10, -10, -20);
        arm(b, 0, 60, 80, -20);
        arm(b, 1, 70, 80, -20);
        leg(b, 0, -60, 30);
        leg(b, 1, -40, 40);
        return true;
    case P_GUARD_PUSH:
        set(b.root, s.lean - 12 - 4 * p);
        spine(b, 2, 2, 18);
        arm(b, 0, -60, -5, -130, -20, 20);
        arm(b, 1, -55, -5, -135, -20, 20);
        leg(b, 0, -30, 60);
        leg(b, 1, -10, 60);
        b.rootT[0] = 0.3f + 0.2f * p;
        return true;
    case P_AVOID:
        set(b.root, s.lean + 10, 0, 70 + 20 * p);
        arm(b, 0, -60, 0, -120);
        arm(b, 1, -60, 0, -120);
        leg(b, 0, -80, 120);
        leg(b, 1, -80, 120);
        return true;

    default:
        return false;
    }
}

}  // namespace standin::motiondetail
