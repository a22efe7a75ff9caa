// The poses of a throw, each thrower's own: its grip and hold, shaped by its
// fighter's throw hold (ThrowHold, MotionTraits.h), its blow and the toss that
// follows it, shaped by its throw blow (ThrowBlow), and the victim's held poses,
// each throw's own (the thrower's record names its victim's list, built on
// ThrownLists.h). Every hold keeps a hand out before the chest toward the
// victim from the grip to the blow (the victims carried at a hand hang there,
// the others are placed before the thrower), no higher than the shoulders, and
// the blow keeps the hand that carries a victim where the hold had it: the
// throw cameras keep both heads in the picture.
#pragma once

#include "player/anim/standin/PoseBody.h"
#include "player/anim/standin/PosesFight.h"

namespace standin::motiondetail {

// The thrower's pose `id` (P_THROW_GRIP or P_THROW_HOLD) of a hold, over the
// style's guard stance in b.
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
    case HOLD_POMMEL:  // a knight, standing tall over the victim: the right hand pressing its
        // shoulder down, the arm straight, the left fist raised over her head for the pommel blow
        set(b.root, s.lean + 14 + 2 * held);
        spine(b, 5, 7, s.head + 10, 10 + 5 * held);
        arm(b, 0, -55 - 3 * p, -5, -5, -35, 0);
        arm(b, 1, -152 + 5 * p, 15, -90 - 10 * held, 0);
        leg(b, 0, -20, 15, 10);
        leg(b, 1, 15, 10, 15);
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

// The thrower's pose `id` (P_THROW_BLOW or P_THROW_TOSS) of a blow, over the
// style's guard stance in b: the blow struck at the blow's key, and the toss
// that sends the victim away after it, each thrower's own. A blow that lands
// with a hand or a foot (the thrower's attack part) strikes toward the victim,
// and one whose victim still hangs at a hand keeps that hand where the hold
// had it.
constexpr void throwBlowPose(Body& b, const MotionStyle& s, int blow, int id, int ph) {
    const float p = float(ph);  // 0 or 1
    const bool struck = id == P_THROW_BLOW;
    switch (blow) {
    case BLOW_LEFT_CROSS:  // the cocked left fist driven into the face, the collar still in the right;
        // then the collar let go with a push, the left drawn back to the guard
        if (struck) {
            set(b.root, s.lean + 14 + 2 * p);
            spine(b, 6, 8, s.head - 6, 28);
            arm(b, 0, -78, -12, -55, -25, -25);
            arm(b, 1, -92, -6, -6, 0, 0);
            leg(b, 0, -32, 38, 15);
            leg(b, 1, 32, 8, 25);
        } else {
            set(b.root, s.lean + 18 + 3 * p);
            spine(b, 8, 10, s.head - 4, 12);
            arm(b, 0, -72, -18, -12, -15, 0);
            arm(b, 1, -55, 20, -125, -10);
            leg(b, 0, -36, 42, 15);
            leg(b, 1, 36, 14, 30);
        }
        return;
    case BLOW_WRIST_THROW:  // the wrist wrenched down to his hip and the backhand swept out with the
        // right; then turned away, the right arm flung wide
        if (struck) {
            set(b.root, s.lean + 12, -45);
            spine(b, 8, 10, s.head, -20);
            arm(b, 0, -85, 25, -5, -20, 60);
            arm(b, 1, 20, 20, -90);
            leg(b, 0, -35, 45, 15, 10);
            leg(b, 1, 30, 30, 20, 10);
        } else {
            set(b.root, s.lean + 6, -70 - 5 * p);
            spine(b, 4, 5, s.head + 5, -30);
            arm(b, 0, -15, 85, -5);
            arm(b, 1, -30, 40, -60);
            leg(b, 0, -20, 30, 10);
            leg(b, 1, 40, 25, 20);
        }
        return;
    case BLOW_THUNDER_PALM:  // the open left palm thrust out at the chest, the right drawn back to the
        // hip; then both arms flung wide and up, leaning back, as the thunder bursts
        if (struck) {
            set(b.root, s.lean + 16);
            spine(b, 5, 7, s.head - 8, 20);
            arm(b, 1, -92, -10, -5, -70);
            arm(b, 0, 15, 25, -110);
            leg(b, 0, -40, 55, 15, 15);
            leg(b, 1, 35, 40, 20, 15);
        } else {
            set(b.root, s.lean - 8 - 2 * p);
            spine(b, -6, -8, s.head - 15);
            arm(b, 0, -40, 75, -20, 0, -40);
            arm(b, 1, -40, 75, -20, 0, -40);
            leg(b, 0, -20, 45, 10, 25);
            leg(b, 1, 20, 45, 10, 25);
        }
        return;
    case BLOW_SEAL_PALMS:  // seated: both palms pushed out together before his face; then parted
        // wide and low, bowed after the victim over the seal
        lotusLegs(b);
        if (struck) {
            set(b.root, s.lean + 28 + 4 * p);
            spine(b, 10, 12, s.head);
            arm(b, 0, -80, -6, -8, -75);
            arm(b, 1, -80, -6, -8, -75);
        } else {
            set(b.root, s.lean + 28 + 4 * p);
            spine(b, 10, 12, s.head + 12);
            arm(b, 0, -25, 55, -30, 0, -30);
            arm(b, 1, -25, 55, -30, 0, -30);
        }
        return;
    case BLOW_GRAVITY_CAST:  // the clamping arm swung up over his head, casting the victim up, the
        // other hand open at his side; then the casting arm held up, the other drawn to the chest
        if (struck) {
            set(b.root, s.lean - 12);
            spine(b, -6, -10, s.head - 15);
            arm(b, 0, -165, 10, -10);
            arm(b, 1, -55, 50, -30, -40);
        } else {
            set(b.root, s.lean - 6 - 2 * p, 25);
            spine(b, -3, -5, s.head - 12, 15);
            arm(b, 0, -150, 20, -10);
            arm(b, 1, -50, -10, -120, 0, 30);
        }
        leg(b, 0, -25, 35, 10, 15);
        leg(b, 1, 25, 45, 20, 15);
        return;
    case BLOW_WHIRL_KICK:  // out of her spin, a high crescent kick, the arms flung out for balance;
        // then landing, the arms swept back like wings, a knee drawn up
        if (struck) {
            set(b.root, s.lean - 25, 40);
            spine(b, -4, -6, s.head, 30);
            arm(b, 0, -20, 80, -20);
            arm(b, 1, -40, 75, -30);
            leg(b, 0, -130, 10, 30, 25);
            leg(b, 1, 20, 35, 20);
        } else {
            set(b.root, s.lean + 10, -20);
            spine(b, 4, 6, s.head);
            arm(b, 0, 25, 70, -10);
            arm(b, 1, 25, 70, -10);
            leg(b, 0, -60, 90, 20);
            leg(b, 1, 10, 20, 20);
        }
        return;
    case BLOW_LIGHT_SWEEP:  // both arms swept down and out before him, palms open, casting the light
        // down on the victim; then flung up in a V, leaning after it
        if (struck) {
            set(b.root, s.lean + 28 + 4 * p);
            spine(b, 10, 12, s.head);
            arm(b, 0, -35, 40, -10, -40);
            arm(b, 1, -35, 40, -10, -40);
            leg(b, 0, -20, 25, 10);
            leg(b, 1, 15, 30, 15);
        } else {
            set(b.root, s.lean + 28 + 4 * p);
            spine(b, 10, 12, s.head);
            arm(b, 0, -160, 35, -10);
            arm(b, 1, -160, 35, -10);
            leg(b, 0, -10, 20, 20);
            leg(b, 1, 30, 20, 20);
        }
        return;
    case BLOW_RISING_PALM:  // back from his last vanish, a rising palm driven up with the right, the
        // left drawn back to the hip; then turned, the arm still up, leaning after the victim
        if (struck) {
            set(b.root, s.lean + 5, 20);
            spine(b, 0, -4, s.head - 10, 20);
            arm(b, 0, -150, -10, -40, -30);
            arm(b, 1, 10, 30, -100);
            leg(b, 0, -30, 50, 15);
            leg(b, 1, 40, 25, 30);
        } else {
            set(b.root, s.lean + 28 + 4 * p, 30);
            spine(b, 10, 12, s.head, 25);
            arm(b, 0, -170, 20, -5);
            arm(b, 1, 15, 35, -30);
            leg(b, 0, -20, 30, 15);
            leg(b, 1, 40, 20, 30);
        }
        return;
    case BLOW_HEADBUTT:  // the head-butt: head and chest snapped forward, the hands still on the
        // collar; then both arms thrust out, letting go, the head up
        if (struck) {
            set(b.root, s.lean + 16);
            spine(b, 14, 18, s.head + 18);
            arm(b, 0, -78, 25, -60, -10, 35);
            arm(b, 1, -78, 25, -60, -10, 35);
            leg(b, 0, -25, 30, 10);
            leg(b, 1, 25, 35, 20);
        } else {
            set(b.root, s.lean + 20 + 2 * p);
            spine(b, 6, 8, s.head - 6);
            arm(b, 0, -85, 15, -5, -50);
            arm(b, 1, -85, 15, -5, -50);
            leg(b, 0, -20, 25, 10);
            leg(b, 1, 40, 15, 30);
        }
        return;
    case BLOW_CLAW_DARK:  // the victim on her left forearm as the catch's grab has it, the right
        // claw raised high and struck down with the dark, crouched; then the left arm flung out
        // behind her, casting the victim off, the right claw low before her
        if (struck) {
            set(b.root, s.lean + 10);
            arm(b, 1, -75, -15, -55 - 5 * p, -30, -30);
            arm(b, 0, -160, 25, -50, -50);
            leg(b, 0, -40, 70, 20);
            leg(b, 1, 25, 75, 25);
        } else {
            set(b.root, s.lean + 18, -25);
            spine(b, 6, 8, s.head - 10, -20);
            arm(b, 1, -20, 70, -10, -20);
            arm(b, 0, -70, -10, -30, -50, -10);
            leg(b, 0, -50, 90, 20);
            leg(b, 1, 20, 100, 30);
        }
        return;
    case BLOW_CHEER_KICK:  // a high kick with the right leg, one arm up and one down; then a
        // pirouette on her toes, the arms folded in, a knee drawn up
        if (struck) {
            set(b.root, s.lean - 15);
            spine(b, -4, -6, s.head - 8);
            arm(b, 0, -165, 20, -10);
            arm(b, 1, 20, 40, -10);
            leg(b, 0, -110, 10, 20);
            leg(b, 1, 20, 30, 30);
        } else {
            set(b.root, s.lean, 60 + 20 * p);
            spine(b, 2, 3, s.head - 4);
            arm(b, 0, -70, 30, -120, 0, 40);
            arm(b, 1, -70, 30, -120, 0, 40);
            leg(b, 0, -20, 90, 20);
            leg(b, 1, 0, 5, 30);
        }
        return;
    case BLOW_PUSH_KICK:  // the clinch let go and the left foot driven into the victim's chest,
        // leaning back, the arms flung up; then kicking off from it, the arms thrown back overhead
        if (struck) {
            set(b.root, s.lean - 20);
            spine(b, -6, -8, s.head - 8);
            arm(b, 0, -110, 50, -40);
            arm(b, 1, -110, 50, -40);
            leg(b, 1, -95, 10, -10);
            leg(b, 0, 20, 40, 30);
        } else {
            set(b.root, s.lean - 40 - 5 * p);
            spine(b, -10, -12, s.head - 20);
            arm(b, 0, -170, 30, -10);
            arm(b, 1, -170, 30, -10);
            leg(b, 0, -30, 60, 20);
            leg(b, 1, -70, 40, 20);
        }
        return;
    case BLOW_POMMEL_DOWN:  // the raised left fist brought down on the victim, the right drawn back;
        // then dropping back to the floor, the knees drawn up, the arms out to the sides
        if (struck) {
            set(b.root, s.lean + 20);
            spine(b, 8, 12, s.head - 4, -10);
            arm(b, 1, -55, 5, -15, 20);
            arm(b, 0, -30, 30, -90);
            leg(b, 0, -35, 45, 15);
            leg(b, 1, 30, 30, 25);
        } else {
            set(b.root, s.lean - 5);
            spine(b, -2, -3, s.head - 6);
            arm(b, 0, -40, 80, -20);
            arm(b, 1, -40, 80, -20);
            leg(b, 0, -60, 90, 20);
            leg(b, 1, -40, 100, 20);
        }
        return;
    default:  // a shove, leaning after the victim, both arms out
        set(b.root, s.lean + 28 + 4 * p);
        spine(b, 10, 12, 5);
        arm(b, 0, -70, 15, -10);
        arm(b, 1, -70, 15, -10);
        leg(b, 1, 35, 20);
        return;
    }
}

// The victim held in a throw, by the throw that holds it (the thrower's record
// names its victim's list and the held pose in it).
constexpr bool heldPose(Body& b, const MotionStyle&, int id, int ph) {
    const float sw = ph ? 1.0f : -1.0f;
    switch (id) {
    case P_HELD_COLLAR:  // Ravo's: hauled off its feet by the collar, both hands clutching the wrist
        // low at its chest, the knees buckled under it, the head turned from the cocked fist
        set(b.root, 0, 0, 4 * sw);
        spine(b, -6, -8, -15, 35);
        arm(b, 0, -40 + 8 * sw, 10, -125, -10, 45);
        arm(b, 1, -40 - 8 * sw, 10, -125, -10, 45);
        leg(b, 0, -35, 75, 25);
        leg(b, 1, -10, 85, 30);
        return true;
    case P_HELD_BRACED:  // Brond's: bent back over the grip against the head-butt, the elbows out
        // and the hands pushing at his forearms, the chin tucked, the knees drawn up
        set(b.root, -10, 0, 4 * sw);
        spine(b, -10, -12, 20);
        arm(b, 0, -60 + 5 * sw, 50, -100, -30, -20);
        arm(b, 1, -60 - 5 * sw, 50, -100, -30, -20);
        leg(b, 0, -50, 80, 20);
        leg(b, 1, -30, 70, 20);
        return true;
    case P_HELD_THROAT:  // Dorak's and Ikarumi's: both hands at its own throat, the legs kicking
        set(b.root, 0, 0, 5 * sw);
        spine(b, -6, -8, -25);
        arm(b, 0, -40, 30, -140, -20, 40);
        arm(b, 1, -40, 30, -140, -20, 40);
        leg(b, 0, -30 + 25 * sw, 30 - 15 * sw, 40);
        leg(b, 1, -5 - 25 * sw, 30 + 15 * sw, 40);
        return true;
    case P_HELD_TWIST:  // Solen's: one arm held up turned, bent over sideways, the other flailing low
        set(b.root, 0, 0, 5 * sw);
        spine(b, 12, 10, 15, -25);
        arm(b, 0, -100, 20, -10, -30, -60);
        arm(b, 1, 30 + 15 * sw, 40, -30);
        leg(b, 0, -10, 50, 20);
        leg(b, 1, 20, 40, 20);
        return true;
    case P_HELD_LIMP:  // Tamuron's: hanging limp under the seal, the arms down, the head dropped
        set(b.root, 0, 0, 5 * sw);
        spine(b, 6, 8, 30);
        arm(b, 0, 5 + 4 * sw, 12, -15);
        arm(b, 1, 5 - 4 * sw, 12, -15);
        leg(b, 0, 0, 15, 40);
        leg(b, 1, 5, 20, 40);
        return true;
    case P_HELD_DOUBLED:  // Fenro's: doubled over the knee, the arms folded round the belly
        set(b.root, 0, 0, 5 * sw);
        spine(b, 25, 20, 15);
        arm(b, 0, -30, 20, -120, 0, 40);
        arm(b, 1, -35, 20, -115, 0, 40);
        leg(b, 0, -45, 70, 20);
        leg(b, 1, -25, 60, 20);
        return true;
    case P_HELD_BUCKLED:  // Ylvane's: forced down under the pinned shoulder, bent forward, a knee
        // buckling, one hand braced on it and the other arm hanging, the head down
        set(b.root, 10, 0, 6 * sw);
        spine(b, 20, 15, 20, -15);
        arm(b, 0, -20, 15, -20);
        arm(b, 1, -40, 25, -40);
        leg(b, 0, -60, 100, 20);
        leg(b, 1, 15, 60, 30);
        return true;
    case P_HELD_SWEPT:  // Lirel's: spread out in the wind, the arms flung up and out, the legs apart,
        // the body straight (a head thrown back would pass the edge of the shots round the swing)
        set(b.root, 0, 0, 6 * sw);
        spine(b, 0, -2, -5);
        arm(b, 0, -10 + 10 * sw, 125, -10);
        arm(b, 1, -10 - 10 * sw, 125, -10);
        leg(b, 0, 0, 10, 30, 30);
        leg(b, 1, 0, 10, 30, 30);
        return true;
    case P_HELD_RATTLED:  // Nessa's: rattled, the head lolling from side to side, the arms flopping
        // loose, the knees wobbling
        set(b.root, 0, 0, 10 * sw);
        spine(b, 4, 4, 15);
        b.part[4][2] = 25 * sw;
        arm(b, 0, 10 + 10 * sw, 35, -30);
        arm(b, 1, 10 - 10 * sw, 35, -30);
        leg(b, 0, -15, 35 + 10 * sw, 20, 10);
        leg(b, 1, -15, 35 - 10 * sw, 20, 10);
        return true;
    case P_HELD_DANGLE:  // Vorlash's: dangling from the clamped head, the arms flailing out to the
        // sides, the legs kicking
        set(b.root, 0, 0, 8 * sw);
        spine(b, -3, -3, -20);
        arm(b, 0, -20, 60 + 10 * sw, -30);
        arm(b, 1, -20, 60 - 10 * sw, -30);
        leg(b, 0, -10 + 15 * sw, 10, 50);
        leg(b, 1, 5 - 15 * sw, 15, 50);
        return true;
    case P_HELD_FLOATING:  // Ondrei's: lifted off its feet by the light, the arms spread low, palms
        // up, the legs together and the toes pointed
        set(b.root, -5, 0, 3 * sw);
        spine(b, -4, -6, -8);
        arm(b, 0, -10, 70, -15, 0, -40);
        arm(b, 1, -10, 70, -15, 0, -40);
        leg(b, 0, 5, 20, 50);
        leg(b, 1, 8, 15, 50);
        return true;
    case P_HELD_REELING:  // Zhal's: reeling from blows on every side, twisted at the waist, one arm
        // up before the face and the other flung back, stumbling
        set(b.root, 5, 20 * sw, 8 * sw);
        spine(b, 5, 8, 10, 30 * sw);
        arm(b, 0, -110, 10, -130, 0, 40);
        arm(b, 1, 40, 40, -20);
        leg(b, 0, -30, 45, 15);
        leg(b, 1, 25, 40, 25);
        return true;
    default:
        return false;
    }
}

}  // namespace standin::motiondetail
