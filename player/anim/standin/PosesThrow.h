// The poses of a throw: the thrower's grip, hold and blow, shaped by its
// fighter's hold (ThrowHold, MotionTraits.h), and the victim's held poses, by
// the throw that holds it. Every hold keeps a hand out before the chest toward
// the victim from the grip to the blow (the victims carried at a hand hang
// there, the others are placed before the thrower), no higher than the
// shoulders: the throw cameras keep both heads in the picture.
#pragma once

#include "player/anim/standin/PoseBody.h"
#include "player/anim/standin/PosesFight.h"

namespace standin::motiondetail {

// The thrower's pose `id` (P_THROW_GRIP, P_THROW_HOLD or P_THROW_BLOW) of a
// hold, over the style's guard stance in b.
constexpr void throwHoldPose(Body& b, const MotionStyle& s, int hold, int id, int ph) {
    const float p = float(ph);  // 0 or 1
    const float sw = ph ? 1.0f : -1.0f;
    const int stage = id - P_THROW_GRIP;  // 0 grip, 1 hold, 2 blow
    switch (hold) {
    case HOLD_COLLAR_FIST:  // a boxer: the collar in the right fist, the left cocked, then driven
        if (stage < 2) {
            set(b.root, s.lean + 8 - 4 * float(stage) - 2 * p);
            spine(b, 3, 5, s.head - 4, -20 - 8 * float(stage) - 4 * p);
            arm(b, 0, -85 + 4 * float(stage), -10, -45, -20, -20);
            arm(b, 1, 10 + 15 * float(stage) + 5 * p, 30, -145, -15);
            leg(b, 1, 20 + 5 * float(stage), 35, 20);
        } else {
            set(b.root, s.lean + 16 + 3 * p);
            spine(b, 5, 8, s.head - 6, 30 + 5 * p);
            arm(b, 1, -92 + 4 * p, 0, -5, 0, 15);
            arm(b, 0, -75, -10, -35, -20, -20);
            leg(b, 0, -35, 40, 10);
            leg(b, 1, 30, 20, 20);
        }
        return;
    case HOLD_WRIST_LOCK:  // cool: side-on, the wrist turned in both hands, then a low kick
        if (stage < 2) {
            set(b.root, s.lean + 4 + 4 * float(stage), -30 - 10 * float(stage));
            spine(b, 3, 5, s.head + 8 * float(stage), -20 - 10 * float(stage) - 4 * p);
            arm(b, 0, -60 + 8 * float(stage), -20, -30 - 10 * float(stage), -30 - 20 * float(stage),
                -30 - 30 * float(stage) - 8 * p);
            arm(b, 1, -75, -25, -65 - 10 * float(stage), -20, -40);
            leg(b, 0, -25, 30, 15, 10);
            leg(b, 1, 20, 35, 20, 10);
        } else {
            set(b.root, s.lean - 10, -30);
            spine(b, 2, 3, s.head, -25);
            arm(b, 0, -55, -20, -40, -50, -60);
            arm(b, 1, -75, -25, -75, -20, -40);
            leg(b, 1, -80 - 10 * p, 20, 30);
            leg(b, 0, 10, 30, 20);
        }
        return;
    case HOLD_THROAT_LIFT:  // aggressive: hoisted by the throat, the left hand charged at the hip, a palm
        if (stage < 2) {
            set(b.root, s.lean + 10 - 8 * float(stage));
            spine(b, 4 - 6 * float(stage), 6 - 10 * float(stage), s.head - 5 - 5 * float(stage), -20);
            arm(b, 0, -100 - 18 * float(stage) + 4 * p, -5, -25 + 5 * float(stage), -40, -10);
            arm(b, 1, -5 + 20 * float(stage) + 5 * p, 40, -100, 30);
            leg(b, 0, -25, 50, 10, 15);
            leg(b, 1, 25, 55, 20, 15);
        } else {
            set(b.root, s.lean + 20 + 3 * p);
            spine(b, 6, 8, s.head - 6, 35);
            arm(b, 1, -95, 5, -5, -60, 10);
            arm(b, 0, -70, 10, -60, -20);
            leg(b, 0, -45, 60, 10);
            leg(b, 1, 35, 30, 20);
        }
        return;
    case HOLD_PALM_SEAL:  // a monk, seated on the air: a palm on the brow, the other in prayer
        lotusLegs(b);
        if (stage < 2) {
            set(b.root, s.lean + 5);
            spine(b, 3, 4 + 2 * float(stage), s.head + 10 * float(stage) + 3 * p);
            arm(b, 0, -92 - 3 * p, 0, -10, -70, 0);
            arm(b, 1, -40, -10, -120, 0, 60);
        } else {
            set(b.root, s.lean + 18 + 3 * p);
            spine(b, 4, 6, s.head - 6);
            arm(b, 0, -90, 8, -5, -70, 0);
            arm(b, 1, -90, 8, -5, -70, 0);
        }
        return;
    case HOLD_CONDUCT:  // upright: both hands raised and spread, holding the victim off by the light
        if (stage < 2) {
            set(b.root, s.lean - 4 - 4 * float(stage));
            spine(b, -2, -3 - 3 * float(stage), s.head - 8);
            arm(b, 0, -100 - 12 * float(stage) + 8 * sw * float(stage), 22, -25, -50, -10);
            arm(b, 1, -100 - 12 * float(stage) - 8 * sw * float(stage), 22, -25, -50, -10);
        } else {
            set(b.root, s.lean + 10 + 3 * p);
            spine(b, 4, 6, s.head);
            arm(b, 0, -55 + 10 * p, 70, -10, -20);
            arm(b, 1, -55 + 10 * p, 70, -10, -20);
        }
        return;
    case HOLD_HEADBUTT:  // a machine: both hands on the collar, rearing back, then the head-butt
        if (stage == 0) {
            set(b.root, s.lean + 8);
            spine(b, 3, 4, s.head);
            arm(b, 0, -80, 25, -65, -10, 35);
            arm(b, 1, -80, 25, -65, -10, 35);
        } else if (stage == 1) {
            set(b.root, s.lean - 2 - 2 * p);
            spine(b, -4, -7, s.head - 25 - 3 * p);
            arm(b, 0, -92, 22, -45, -10, 30);
            arm(b, 1, -92, 22, -45, -10, 30);
            leg(b, 1, 25, 45, 20, 10);
        } else {
            set(b.root, s.lean + 22 + 3 * p);
            spine(b, 10, 14, s.head + 25);
            arm(b, 0, -70, 25, -85, -10, 35);
            arm(b, 1, -70, 25, -85, -10, 35);
            leg(b, 0, -40, 50, 10);
        }
        return;
    case HOLD_SHAKE:  // bouncy: both shoulders in her hands, shaken, the legs fluttering; a kick
        if (stage < 2) {
            set(b.root, s.lean + 8, 0, 8 * sw * float(stage));
            spine(b, 3, 4, s.head - 4);
            arm(b, 0, -90 + 12 * sw * float(stage), 15, -35 - 15 * sw * float(stage), -20);
            arm(b, 1, -90 - 12 * sw * float(stage), 15, -35 + 15 * sw * float(stage), -20);
            leg(b, 0, -20 + 20 * sw * float(stage), 50, 30);
            leg(b, 1, 50 - 20 * sw * float(stage), 80, 30);
        } else {
            set(b.root, s.lean - 35 - 5 * p);
            spine(b, 4, 6, s.head + 10);
            arm(b, 0, 20, 50, -20);
            arm(b, 1, 20, 50, -20);
            leg(b, 0, -100, 10, 30);
            leg(b, 1, -95, 15, 30);
        }
        return;
    case HOLD_POMMEL:  // a knight: the shoulder pinned, the other fist raised behind the head, struck down
        if (stage < 2) {
            set(b.root, s.lean + 10);
            spine(b, 3, 4, s.head - 4, 15 + 5 * float(stage));
            arm(b, 0, -82, -5, -20, -20, -10);
            arm(b, 1, -150 + 5 * p, 15, -100 - 10 * float(stage), 0);
        } else {
            set(b.root, s.lean + 25 + 3 * p);
            spine(b, 8, 10, s.head + 10, -10);
            arm(b, 1, -70 + 10 * p, 10, -15);
            arm(b, 0, -80, -5, -20, -20, -10);
        }
        return;
    case HOLD_THROAT_CLAW:  // crouched: a claw at the throat, the other drawn back low, then across
        set(b.root, s.lean + 15);
        spine(b, 6, 8, s.head - 10);
        leg(b, 0, -60, 100, 20);
        leg(b, 1, 20, 110, 30);
        if (stage < 2) {
            arm(b, 0, -95 - 5 * float(stage), -10, -30, -50, -10);
            arm(b, 1, -35 + 10 * float(stage) - 5 * p, 35, -110 - 10 * float(stage), -45);
        } else {
            set(b.root, s.lean + 20 + 3 * p);
            spine(b, 6, 8, s.head - 10, 30);
            arm(b, 0, -95, -10, -30, -50, -10);
            arm(b, 1, -90, -15, -70, -30, 45);
        }
        return;
    case HOLD_CLINCH_KNEE:  // fluid: both hands locked high behind the neck, the elbows wide, the knee up
        if (stage == 0) {
            set(b.root, s.lean + 12);
            spine(b, 4, 6, s.head - 6);
            arm(b, 0, -105, 35, -75, 20, 25);
            arm(b, 1, -105, 35, -75, 20, 25);
            leg(b, 0, -30, 60, 20);
        } else {
            set(b.root, s.lean + 26 + 4 * p);
            spine(b, 10, 12, s.head + 10);
            arm(b, 0, -110, 55, -105, 30, 30);
            arm(b, 1, -110, 55, -105, 30, 30);
            leg(b, 0, -110 - 12 * p, 130, 20);
            leg(b, 1, 15, 20, 30);
        }
        return;
    case HOLD_GRAVITY_CLAMP:  // heavy: one arm straight out clamping the head, the other hand raised open
        set(b.root, s.lean - 5);
        spine(b, -2, -3, s.head - 6, -15);
        arm(b, 0, -90 + 3 * p * float(stage), 0, -5, -60);
        arm(b, 1, -125 - 5 * p * float(stage), 35, -40, -40);
        leg(b, 0, -30, 40, 15, 15);
        leg(b, 1, 25, 45, 20, 15);
        return;
    default:  // the style's grab and shove
        specialPose(b, s, stage < 2 ? P_CATCH_GRAB : P_THROW_TOSS, ph);
        return;
    }
}

// The victim held in a throw, by the throw (the reactions' own held poses).
constexpr bool heldPose(Body& b, const MotionStyle&, int id, int ph) {
    const float sw = ph ? 1.0f : -1.0f;
    switch (id) {
    case P_HELD_COLLAR:  // clutching the wrist at its collar, leaning away, the head turned aside
        set(b.root, 0, 0, 5 * sw);
        spine(b, -4, -6, -10, 25);
        arm(b, 0, -70 + 10 * sw, 10, -100, -20, 30);
        arm(b, 1, -70 - 10 * sw, 10, -100, -20, 30);
        leg(b, 0, -15 + 10 * sw, 30, 30);
        leg(b, 1, 5 - 10 * sw, 40, 30);
        return true;
    case P_HELD_BRACED:  // both arms braced straight against the thrower's chest, the head back
        set(b.root, 0, 0, 5 * sw);
        spine(b, -8, -10, -20);
        arm(b, 0, -80 + 5 * sw, 20, -10, -60);
        arm(b, 1, -80 - 5 * sw, 20, -10, -60);
        leg(b, 0, 10, 20, 30);
        leg(b, 1, 20, 30, 30);
        return true;
    case P_HELD_THROAT:  // both hands at its own throat, the legs kicking
        set(b.root, 0, 0, 5 * sw);
        spine(b, -6, -8, -25);
        arm(b, 0, -40, 30, -140, -20, 40);
        arm(b, 1, -40, 30, -140, -20, 40);
        leg(b, 0, -30 + 25 * sw, 30 - 15 * sw, 40);
        leg(b, 1, -5 - 25 * sw, 30 + 15 * sw, 40);
        return true;
    case P_HELD_TWIST:  // one arm held up turned, bent over sideways, the other flailing low
        set(b.root, 0, 0, 5 * sw);
        spine(b, 12, 10, 15, -25);
        arm(b, 0, -100, 20, -10, -30, -60);
        arm(b, 1, 30 + 15 * sw, 40, -30);
        leg(b, 0, -10, 50, 20);
        leg(b, 1, 20, 40, 20);
        return true;
    case P_HELD_LIMP:  // hanging limp, the arms down, the head dropped
        set(b.root, 0, 0, 5 * sw);
        spine(b, 6, 8, 30);
        arm(b, 0, 5 + 4 * sw, 12, -15);
        arm(b, 1, 5 - 4 * sw, 12, -15);
        leg(b, 0, 0, 15, 40);
        leg(b, 1, 5, 20, 40);
        return true;
    case P_HELD_DOUBLED:  // doubled over the knee, the arms folded round the belly
        set(b.root, 0, 0, 5 * sw);
        spine(b, 25, 20, 15);
        arm(b, 0, -30, 20, -120, 0, 40);
        arm(b, 1, -35, 20, -115, 0, 40);
        leg(b, 0, -45, 70, 20);
        leg(b, 1, -25, 60, 20);
        return true;
    default:
        return false;
    }
}

}  // namespace standin::motiondetail
