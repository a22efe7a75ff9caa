// What shapes one stand-in fighter's motions: its style, its bearing, its
// carriage, its throw timing and hold, its own key lists and hand keys and the
// few ways its shared lists depart for it, gathered in one record per fighter
// (`k<Name>Motion` in player/anim/<name>/<name>Motion.h). The poses
// (PoseBody.h, PosesStand.h, PosesFight.h, PosesThrow.h, PoseBuild.h) and the
// key lists (FighterMotion.h) read a record; none of them knows the fighters
// (player/anim/motionRoster.h lays the records out by fighter number).
#pragma once

#include <cstdint>

#include "player/anim/mtctrl.h"
#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/PoseHands.h"
#include "state/records.h"
#include "state/required.h"

namespace standin {

// ---- style ---------------------------------------------------------------------------
// The shape of every pose a fighter takes: the guard stance the poses start
// from, its lean, bob and flourishes, and its first special family.

struct MotionStyle {
    float lean;      // idle forward lean of the whole body
    float guardZ;    // forward raise of the lead (right) upper arm in the guard
    float guardX;    // outward raise of the upper arms
    float elbow;     // elbow bend of the lead arm (negative)
    float rear;      // forward raise of the rear (left) upper arm
    float thighF;    // forward raise of the right thigh
    float thighB;    // backward swing of the left thigh
    float knee;      // knee bend
    float bob;       // idle bob (rig units)
    int16_t idle;    // frames of each idle half
    float head;      // head tilt (nod, negative looks up)
    int8_t family;   // first special family
    float flair;     // size of flourishes (win, start)
    int16_t stance = P_IDLE;  // the neutral stance's pose
};

// ---- bearing ---------------------------------------------------------------------------
// How a fighter carries its legs and its head when it is not striking: in its
// neutral stance, in its flight in the eight directions and in its guard. The
// bearing is laid over the style's poses and changes nothing above the hips but
// the head; the arms and the lean of those poses are the carriage's (below).

// The legs of a bearing.
enum BearingLegs : int8_t {
    LEGS_STYLE,  // the style's own legs (no bearing)
    LEGS_SPLIT,  // one thigh forward and one back, the knees bent
    LEGS_HANG,   // hanging close together, the toes pointed
    LEGS_TRAIL,  // the knees bent back, the feet trailing up behind
    LEGS_LOTUS,  // folded and crossed, seated on the air
};

struct Bearing {
    Required<int8_t> legs;      // BearingLegs
    Required<float> crouch;     // knee bend
    Required<float> width;      // outward spread of the thighs
    Required<float> split;      // spread of the thighs fore and aft
    Required<float> rock;       // the thighs' swing between the idle's two halves
    Required<float> trail;      // how far the legs trail behind in the forward flight
    Required<float> stride;     // the legs' swing between a flight's two halves
    Required<float> tuck;       // how far the guard draws the lead knee up
    Required<float> nod;        // the head's nod (negative lifts the chin)
    Required<float> tilt;       // the head's sideways tilt (in the neutral stance on the breath's
                                // second half only: the win poses start from its first)
    Required<bool> keepLeadThigh;  // the lead (right) thigh keeps the style's angle: Ylvane's flame
                                   // chaser sets its flames at her lead knee while she dashes
};

// ---- carriage --------------------------------------------------------------------------
// How a fighter holds its arms and carries its body when it is not striking: in
// its neutral stance (the plain idle; the style's own idle stances keep their
// arms), in its flight in the eight directions and in its guard. The carriage
// is laid over the style's poses after the bearing and changes the arms, the
// body's lean and the chest of those poses alone: every pose a special move, a
// close attack or a throw keys is the style's, so a move's shot still leaves
// from the hand its motion brings up, wherever the carriage held it before.

// One arm of a carriage: the upper arm's raise (negative forward, positive
// back), its outward raise, the elbow's bend (negative), the wrist's bend and
// the upper arm's twist (positive turns the forearm in across the body),
// written by name: `{.raise = -48, .spread = 15, .elbow = -110, .wrist = -10, .twist = 0}`.
struct ArmHold {
    Required<float> raise;
    Required<float> spread;
    Required<float> elbow;
    Required<float> wrist;
    Required<float> twist;
};

// Both arms and the body of one family of poses.
struct Hold {
    ArmHold lead;           // the right arm
    ArmHold rear;           // the left arm
    Required<float> lean;   // added to the whole body's forward lean
    Required<float> chest;  // added to the chest's forward bend
    Required<float> swing;  // the arms' swing between the two halves (the breath, the stroke)
};

struct Carriage {
    Hold stance;
    Hold flight;
    Hold guard;
};

// ---- throw timing ----------------------------------------------------------------------

// The throw motions: the keys each fighter's throw waits for (its first frame,
// flags and frames), in order, and the frame the motion ends. Between them the
// thrower holds the victim out before him (grab, hold), swings through at the
// blow (flag 1) and recovers. Ylvane, who leaps onto her victim, drops back
// to the floor from her drop's key (0x40) to the motion's end, in as many
// frames as that key lasts: the key runs to the end, after her blow. Fenro,
// Vorlash, Lirel, Ikarumi and Zhal throw with key lists of their own
// (player/anim/<name>/<name>Keys.h).
struct ThrowMark {
    int16_t at, flags, frames;  // first frame, MTK_* flags, frames
};
struct ThrowTiming {
    ThrowMark mark[6];
    int n;
    int16_t end;
};

// ---- throw hold ------------------------------------------------------------------------
// How a fighter grips and holds its victim in its throw: the poses
// P_THROW_GRIP and P_THROW_HOLD of the shared throw motion, and of the throws
// keyed in <name>Keys.h that take them (PosesThrow.h shapes them). Each
// thrower's own, so that the throws tell apart at fight distance.
enum ThrowHold : int8_t {
    HOLD_NONE,          // the style's grab (throws keyed with poses of their own)
    HOLD_COLLAR_FIST,   // the collar in the right fist, the left cocked at the cheek
    HOLD_WRIST_LOCK,    // side-on, the victim's wrist turned in both hands
    HOLD_THROAT_LIFT,   // by the throat in the right hand, the left charged at the hip, then held out
    HOLD_PALM_SEAL,     // seated, a palm pressed on the brow, the other hand in prayer
    HOLD_CONDUCT,       // both hands raised and spread, holding it off by the light
    HOLD_HEADBUTT,      // both hands on the collar, rearing back for the head-butt
    HOLD_SHAKE,         // both shoulders in her hands, shaken, the legs fluttering
    HOLD_POMMEL,        // a hand pinning the shoulder, the other fist raised behind the head
    HOLD_THROAT_CLAW,   // crouched, a claw at the throat, the other drawn back low
    HOLD_CLINCH_KNEE,   // both hands locked behind the neck, the elbows wide, the knee driven up
    HOLD_GRAVITY_CLAMP, // one arm straight out clamping the head, the other hand raised open
    HOLD_NUM,
};

// ---- what some fighters' shared lists do their own way -------------------------------

// How a fighter's dash attack goes on after its lunge and first strike.
enum DashAttack : int8_t {
    DASH_ATTACK_FOLLOW,  // follows through, lunges again and follows through
    DASH_ATTACK_RISE,    // pulls up out of the dive and ends thrown back, arms overhead
    DASH_ATTACK_FLURRY,  // a long flurry of blows
};

// ---- one fighter's record --------------------------------------------------------------

struct MotionTraits {
    int fighter;  // FT_*: its place in the roster (player/anim/motionRoster.h)
    MotionStyle style;
    Bearing bearing;
    Carriage carriage;
    // THROW0's and THROW1's; THROW1 takes THROW0's where it has no keys of its
    // own (n = 0). Empty where the throws are keyed in <name>Keys.h.
    ThrowTiming throwTiming[2];
    Required<int8_t> throwHold;  // ThrowHold
    // Its own key lists, of the actions whose keys its script times itself
    // (<name>Keys.h): they build the list of action `a` and answer true, or
    // answer false where the shared list serves.
    Required<OwnKeys> keys;
    // The hand pairs its script hands its entrance, win and lose poses (PoseHands.h).
    PoseHandPairs handPairs;
    // What only some fighters have; left out, the shared lists' own.
    OwnKeys poseKeys = nullptr;             // win and lose poses keyed its own way, given their hand
                                            // keys as the shared ones
    OwnHandPairs moreHandPairs = nullptr;   // the hand pairs of pose rows of its own
    int16_t startCue = 0;                   // flags on the entrance's power key
    int16_t winCue = 0;                     // flags on the win poses' long key
    int16_t throw1List = ACT_THROW1;        // the shared list THROW1 plays
    int8_t dashAttack = DASH_ATTACK_FOLLOW;  // DashAttack
};

// The throw timing of a fighter's THROW0 (throw 0) or THROW1 (throw 1): THROW1
// takes THROW0's where it has no keys of its own.
constexpr const ThrowTiming& throwTiming(const MotionTraits& m, int throwNo) {
    return throwNo == 1 && m.throwTiming[1].n > 0 ? m.throwTiming[1] : m.throwTiming[0];
}

// ---- the shared reactions ---------------------------------------------------------------
// The plain style of the reactions every fighter shares (player/anim/motdata.cpp),
// with no bearing, no carriage and no hold.

constexpr MotionStyle kReactionStyle = {.lean = 4, .guardZ = 35, .guardX = 15, .elbow = -100, .rear = 25,
                                        .thighF = 15, .thighB = 12, .knee = 30, .bob = 0.30f, .idle = 30,
                                        .head = 0, .family = 0, .flair = 1.0f};
constexpr Bearing kNoBearing = {.legs = LEGS_STYLE, .crouch = 0, .width = 0, .split = 0, .rock = 0, .trail = 0,
                                .stride = 0, .tuck = 0, .nod = 0, .tilt = 0, .keepLeadThigh = false};

}  // namespace standin
