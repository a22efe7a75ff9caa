// The poses of a throw: the thrower's grip and hold, shaped by its
// fighter's hold (ThrowHold, MotionTraits.h), and the victim's held poses, by
// the throw that holds it. Every hold keeps a hand out before the chest toward
// the victim from the grip to the blow (the victims carried at a hand hang
// there, the others are placed before the thrower), no higher than the
// shoulders: the throw cameras keep both heads in the picture.
#pragma once

#include "player/anim/standin/PoseBody.h"
#include "player/anim/standin/PosesFight.h"

namespace standin::motiondetail {

// The thrower's pose `id` (P_THROW_GRIP or P_THROW_HOLD) of a hold, over the
// style's guard stance in b. The blow and the follow-through that sends the
// victim away are every thrower's shove (P_THROW_TOSS): the throw cameras
// follow the victim's flight from it.
constexpr void throwHoldPose(Body& b, const MotionStyle& s, int hold, int id, int ph) {
    const float p = float(ph);  // 0 or 1
    const float sw = ph ? 1.0f : -1.0f;
    const float held = id == P_THROW_HOLD ? 1.0f : 0.0f;  // 0 the grip, 1 the hold
    switch (hold) {
    case HOLD_COLLAR_FIST:  // a boxer: the collar in the right fist, the left cocked at the cheek
        set(b.root, s.lean + 8 - 4 * held - 2 * p);
        spine(b, 3, 5, s.head - 4, -20 - 8 * held - 4 * p);
        arm(b, 0, -80 + 4 * held, -12, -50, -25, -25);
        arm(b, 1, 10 + 15 * held + 5 * p, 30, -145, -15);
        leg(b, 1, 20 + 5 * held, 35, 20);
        return;
    case HOLD_WRIST_LOCK:  // cool: side-on, the victim's wrist turned in both hands
        set(b.root, s.lean + 4 + 4 * held, -30 - 10 * held);
        spine(b, 3, 5, s.head + 8 * held, -20 - 10 * held - 4 * p);
        arm(b, 0, -60 + 8 * held, -20, -30 - 10 * held, -30 - 20 * held, -30 - 30 * held - 8 * p);
        arm(b, 1, -75, -25, -65 - 10 * held, -20, -40);
        leg(b, 0, -25, 30, 15, 10);
        leg(b, 1, 20, 35, 20, 10);
        return;
    case HOLD_THROAT_LIFT:  // aggressive: by the throat in his right hand, the thunder gathered in his
        // left at the hip, then pushed before him in the open palm he strikes with
        set(b.root, s.lean + 10);
        if (held) {
            spine(b, 3, 4, s.head - 0.5f * s.lean - 10);
            arm(b, 0, -93 + 4 * p, -10, -40, -35, -20);
            arm(b, 1, -75, -15, -55 - 5 * p, -60, -30);
        } else {
            spine(b, 4, 6, s.head - 5, -20);
            arm(b, 0, -85, -10, -45, -35, -20);
            arm(b, 1, -5 + 5 * p, 40, -100, 30);
        }
        leg(b, 0, -25, 50, 10, 15);
        leg(b, 1, 25, 55, 20, 15);
        return;
    case HOLD_PALM_SEAL:  // a monk, seated on the air: a palm on the brow, the other hand in prayer
        lotusLegs(b);
        set(b.root, s.lean + 5);
        spine(b, 3, 4 + 2 * held, s.head + 10 * held + 3 * p);
        arm(b, 0, -92 - 3 * p, 0, -10, -70, 0);
        arm(b, 1, -40, -10, -120, 0, 60);
        return;
    case HOLD_CONDUCT:  // upright: both hands raised and spread, holding the victim off by the light
        set(b.root, s.lean - 4 - 4 * held);
        spine(b, -2, -3 - 3 * held, s.head - 8);
        arm(b, 0, -100 - 12 * held + 8 * sw * held, 22, -25, -50, -10);
        arm(b, 1, -100 - 12 * held - 8 * sw * held, 22, -25, -50, -10);
        return;
    case HOLD_HEADBUTT:  // a machine: both hands on the collar, rearing back for the head-butt
        set(b.root, s.lean + 8 - 2 * held - 2 * p * held);
        spine(b, 3 - 9 * held, 4 - 14 * held, s.head - (28 + 3 * p) * held);
        arm(b, 0, -80 + 2 * held, 25, -65 + 5 * held, -10, 35);
        arm(b, 1, -80 + 2 * held, 25, -65 + 5 * held, -10, 35);
        return;
    case HOLD_SHAKE:  // bouncy: both shoulders in her hands, shaken, the legs fluttering
        set(b.root, s.lean + 8, 0, 8 * sw * held);
        spine(b, 3, 4, s.head - 4);
        arm(b, 0, -90 + 12 * sw * held, 15, -35 - 15 * sw * held, -20);
        arm(b, 1, -90 - 12 * sw * held, 15, -35 + 15 * sw * held, -20);
        leg(b, 0, -20 + 20 * sw * held, 50, 30);
        leg(b, 1, 50 - 20 * sw * held, 80, 30);
        return;
    case HOLD_POMMEL:  // a knight: the shoulder pinned, the other fist raised behind the head
        set(b.root, s.lean + 10);
        spine(b, 3, 4, s.head - 4, 15 + 5 * held);
        arm(b, 0, -82, -5, -20, -20, -10);
        arm(b, 1, -150 + 5 * p, 15, -100 - 10 * held, 0);
        return;
    case HOLD_THROAT_CLAW:  // crouched: a claw at the throat, the other drawn back low with the dark
        set(b.root, s.lean + 15 + 5 * held);
        spine(b, 6, 8, s.head - 10 - 5 * held);
        arm(b, 0, -95 - 8 * held, -10, -30, -50, -10);
        arm(b, 1, -35 + 10 * held - 5 * p, 35, -110 - 10 * held, -45);
        leg(b, 0, -60, 100 + 10 * held, 20);
        leg(b, 1, 20, 110 + 10 * held, 30);
        return;
    case HOLD_CLINCH_KNEE:  // fluid: both hands locked behind the neck, the elbows wide, the knee up
        if (!held) {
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
    case HOLD_GRAVITY_CLAMP:  // heavy: the head clamped in his right hand, the left raised open
        set(b.root, s.lean + 10);
        arm(b, 0, -75, -15, -55 - 5 * p, -30, -30);
        arm(b, 1, -125 - 5 * p * held, 35, -40, -40);
        leg(b, 0, -30, 40, 15, 15);
        leg(b, 1, 25, 45, 20, 15);
        return;
    default:  // the style's grab
        specialPose(b, s, P_CATCH_GRAB, ph);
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
