// The stand-in fighters' motions, generated at compile time: a vocabulary of
// poses shaped by each fighter's style, and the key lists of every action built
// from those poses with the key flags the fighter logic waits for. The compiled-in
// motion tables (player/motdata*.cpp) are instantiated from here.
//
// A pose is given as joint angles of the rig (player/anim/standin/FighterRig.h): each part's
// channel triple is (about Z, about Y, about X) in degrees. For the model facing
// -x: Z > 0 leans the spine and head forward and swings hanging limbs backward
// (so Z < 0 raises an arm or a thigh forward, and Z < 0 on a forearm bends the
// elbow); X > 0 swings a hanging limb toward -z (the right side); a shin bends
// with Z > 0; a foot points its toes down with Z > 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "player/anim/standin/FighterRig.h"
#include "player/anim/standin/MotionKeys.h"
#include "player/anim/standin/PoseHands.h"
#include "player/anim/ravo/ravoKeys.h"
#include "player/anim/solen/solenKeys.h"
#include "player/anim/dorak/dorakKeys.h"
#include "player/anim/tamuron/tamuronKeys.h"
#include "player/anim/vorlash/vorlashKeys.h"
#include "player/anim/lirel/lirelKeys.h"
#include "player/anim/ondrei/ondreiKeys.h"
#include "player/anim/zhal/zhalKeys.h"
#include "player/anim/brond/brondKeys.h"
#include "player/anim/ikarumi/ikarumiKeys.h"
#include "player/anim/nessa/nessaKeys.h"
#include "player/anim/fenro/fenroKeys.h"
#include "player/anim/ylvane/ylvaneKeys.h"
#include "player/anim/mtctrl.h"
#include "state/required.h"

namespace standin {

// ---- styles --------------------------------------------------------------------------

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

// One style per fighter, and the plain style of the shared reactions (index 13).
constexpr MotionStyle kMotionStyle[14] = {
    {8, 45, 15, -105, 25, 20, 15, 30, 0.35f, 28, -6, 0, 1.0f, P_IDLE_CHAMBER},    // Ravo: eager boxer, the rear fist chambered
    {2, 20, 8, -70, 10, 10, 10, 20, 0.20f, 40, 4, 1, 0.8f, P_IDLE_FIST_HIP},       // Solen: cool, arms low, a fist at the hip
    {12, 55, 25, -120, 40, 30, 20, 40, 0.40f, 24, -4, 2, 1.2f, P_IDLE_HIPS_CHARGE},    // Dorak: aggressive, gathering the thunder
    {0, 30, 30, -90, 30, 5, 5, 15, 0.15f, 45, 6, 3, 0.9f},        // Tamuron: calm monk
    {6, 35, 35, -80, 35, 15, 20, 35, 0.30f, 34, 0, 1, 1.1f},      // Vorlash: wide, heavy
    {4, 40, 10, -115, 20, 35, 10, 45, 0.45f, 22, -8, 2, 1.3f},     // Lirel: light on her feet
    {3, 25, 20, -95, 25, 8, 8, 18, 0.25f, 36, -2, 3, 1.0f},       // Ondrei: upright
    {5, 15, 5, -60, 5, 12, 18, 25, 0.25f, 38, 8, 0, 0.9f},        // Zhal: aloof
    {10, 50, 40, -85, 50, 15, 15, 25, 0.20f, 30, 0, 1, 1.0f},     // Brond: mechanical
    {14, 30, 12, -125, 15, 25, 25, 50, 0.35f, 26, -10, 2, 1.1f},   // Ikarumi: crouched
    {0, 60, 45, -130, 60, 30, 0, 30, 0.50f, 20, -12, 3, 1.4f},     // Nessa: bouncy
    {7, 35, 18, -100, 30, 18, 12, 32, 0.30f, 30, -4, 0, 1.0f},     // Fenro: fluid
    {9, 50, 20, -110, 35, 22, 16, 34, 0.30f, 30, -4, 1, 1.2f},    // Ylvane: knightly
    {4, 35, 15, -100, 25, 15, 12, 30, 0.30f, 30, 0, 0, 1.0f},     // shared reactions
};
constexpr int kReactionStyle = 13;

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

// One bearing per fighter; the shared reactions (index 13) take none.
constexpr Bearing kBearing[14] = {
    // Ravo: on the balls of his feet, a boxer's bounce
    {.legs = LEGS_SPLIT, .crouch = 35, .width = 6, .split = 22, .rock = 5, .trail = 18,
     .stride = 12, .tuck = 25, .nod = 0, .tilt = 0, .keepLeadThigh = false},
    // Solen: upright, the legs close, an easy glide
    {.legs = LEGS_SPLIT, .crouch = 8, .width = 2, .split = 8, .rock = 0, .trail = 12,
     .stride = 4, .tuck = 5, .nod = 0, .tilt = 0, .keepLeadThigh = false},
    // Dorak: low and wide, charging in
    {.legs = LEGS_SPLIT, .crouch = 45, .width = 22, .split = 20, .rock = 3, .trail = 24,
     .stride = 14, .tuck = 10, .nod = 0, .tilt = 0, .keepLeadThigh = false},
    // Tamuron: seated on the air
    {.legs = LEGS_LOTUS, .crouch = 0, .width = 0, .split = 0, .rock = 0, .trail = 0,
     .stride = 0, .tuck = 0, .nod = 4, .tilt = 0, .keepLeadThigh = false},
    // Vorlash: heavy and wide, a slow stride
    {.legs = LEGS_SPLIT, .crouch = 35, .width = 16, .split = 16, .rock = 2, .trail = 4,
     .stride = 5, .tuck = 0, .nod = 4, .tilt = 0, .keepLeadThigh = false},
    // Lirel: a dancer's light legs, the head tilted
    {.legs = LEGS_TRAIL, .crouch = 60, .width = 4, .split = 0, .rock = 6, .trail = 20,
     .stride = 10, .tuck = 30, .nod = -4, .tilt = 6, .keepLeadThigh = false},
    // Ondrei: the knees soft under his robe, the toes pointed
    {.legs = LEGS_HANG, .crouch = 25, .width = 3, .split = 10, .rock = 0, .trail = 14,
     .stride = 3, .tuck = 10, .nod = -4, .tilt = 0, .keepLeadThigh = false},
    // Zhal: straight and still, the chin up
    {.legs = LEGS_HANG, .crouch = 4, .width = 0, .split = 2, .rock = 0, .trail = 8,
     .stride = 2, .tuck = 0, .nod = -6, .tilt = 0, .keepLeadThigh = false},
    // Brond: low, square and wide, a machine's stride
    {.legs = LEGS_SPLIT, .crouch = 60, .width = 26, .split = 0, .rock = 0, .trail = 8,
     .stride = 4, .tuck = 0, .nod = 0, .tilt = 0, .keepLeadThigh = false},
    // Ikarumi: crouched low, ready to spring
    {.legs = LEGS_SPLIT, .crouch = 75, .width = 6, .split = 36, .rock = 3, .trail = 26,
     .stride = 12, .tuck = 15, .nod = -4, .tilt = 0, .keepLeadThigh = false},
    // Nessa: a fairy's trailing legs and quick flutter
    {.legs = LEGS_TRAIL, .crouch = 80, .width = 4, .split = 0, .rock = 12, .trail = 30,
     .stride = 16, .tuck = 70, .nod = 4, .tilt = 12, .keepLeadThigh = false},
    // Fenro: afloat, the legs rocking, a swimmer's kick
    {.legs = LEGS_HANG, .crouch = 40, .width = 6, .split = 14, .rock = 14, .trail = 20,
     .stride = 16, .tuck = 20, .nod = 0, .tilt = 0, .keepLeadThigh = false},
    // Ylvane: a fencer's stance
    {.legs = LEGS_SPLIT, .crouch = 22, .width = 4, .split = 22, .rock = 0, .trail = 16,
     .stride = 6, .tuck = 5, .nod = 0, .tilt = 0, .keepLeadThigh = true},
    // the shared reactions
    {.legs = LEGS_STYLE, .crouch = 0, .width = 0, .split = 0, .rock = 0, .trail = 0,
     .stride = 0, .tuck = 0, .nod = 0, .tilt = 0, .keepLeadThigh = false},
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
// the upper arm's twist (positive turns the forearm in across the body).
struct ArmHold {
    Required<float> raise;
    Required<float> spread;
    Required<float> elbow;
    Required<float> wrist;
    Required<float> twist;
};
// Written as a call, so that a hold short of a column does not compile either.
constexpr ArmHold hold(float raise, float spread, float elbow, float wrist, float twist) {
    return ArmHold{raise, spread, elbow, wrist, twist};
}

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

// One carriage per fighter.
constexpr Carriage kCarriage[FIGHTER_NUM] = {
    // Ravo: a boxer on his toes, fists up; he rushes in with the lead fist out and
    // shells up behind both forearms
    {.stance = {.lead = hold(-48, 15, -110, -10, 0), .rear = hold(-30, 10, -125, -5, 0),
                .lean = 2, .chest = 2, .swing = 4},
     .flight = {.lead = hold(-75, 10, -90, -10, 0), .rear = hold(-20, 15, -125, -5, 10),
                .lean = 6, .chest = 4, .swing = 6},
     .guard = {.lead = hold(-55, -12, -140, -20, 18), .rear = hold(-50, -12, -145, -20, 18),
               .lean = 6, .chest = 8, .swing = 2}},
    // Solen: cool and upright, a fist at the hip; his arms trail as he glides and
    // one forearm is raised before his face to guard
    {.stance = {.lead = hold(-6, -12, -85, 5, 58), .rear = hold(-15, 14, -55, -5, 0),
                .lean = -2, .chest = -2, .swing = 3},
     .flight = {.lead = hold(22, 14, -25, 10, 0), .rear = hold(26, 14, -20, 10, 0),
                .lean = -6, .chest = -3, .swing = 3},
     .guard = {.lead = hold(-62, -6, -125, -15, 22), .rear = hold(-6, -12, -85, 5, 58),
               .lean = -4, .chest = 0, .swing = 2}},
    // Dorak: the thunder gathered before his belly; he charges with his arms flung
    // back and blocks with both forearms wide, the fists clenched (his body as the
    // style holds it: the first opening fight's shots frame his head)
    {.stance = {.lead = hold(-10, 20, -70, 10, 55), .rear = hold(-10, 20, -70, 10, 55),
                .lean = 0, .chest = 0, .swing = 4},
     .flight = {.lead = hold(55, 25, -30, 10, 0), .rear = hold(60, 25, -25, 10, 0),
                .lean = 0, .chest = 0, .swing = 8},
     .guard = {.lead = hold(-85, 45, -100, -10, 0), .rear = hold(-80, 45, -105, -10, 0),
               .lean = 0, .chest = 0, .swing = 3}},
    // Tamuron: the monk's palms pressed together before his chest; he flies with
    // his hands in his lap and wards with one hand raised, the other at prayer
    {.stance = {.lead = hold(-42, -22, -112, 20, 48), .rear = hold(-42, -22, -112, 20, 48),
                .lean = -2, .chest = 0, .swing = 2},
     .flight = {.lead = hold(-22, 12, -62, 15, 40), .rear = hold(-22, 12, -62, 15, 40),
                .lean = 0, .chest = 4, .swing = 2},
     .guard = {.lead = hold(-100, 8, -55, 10, 0), .rear = hold(-42, -22, -112, 20, 48),
               .lean = -4, .chest = 4, .swing = 2}},
    // Vorlash: heavy arms hanging wide, the fists low; they swing as he strides and
    // cross before his chest to guard, the shoulders hunched
    {.stance = {.lead = hold(-15, 35, -35, -10, 0), .rear = hold(-8, 35, -30, -10, 0),
                .lean = 4, .chest = 8, .swing = 5},
     .flight = {.lead = hold(-35, 30, -45, -10, 0), .rear = hold(15, 30, -35, -10, 0),
                .lean = 4, .chest = 6, .swing = 12},
     .guard = {.lead = hold(-60, -20, -105, 0, 25), .rear = hold(-58, -20, -108, 0, 25),
               .lean = 8, .chest = 12, .swing = 2}},
    // Lirel: a dancer's arms, one curved up before her and one out to the side; she
    // flies with them swept back like wings and guards with her wrists crossed high
    {.stance = {.lead = hold(-110, 25, -40, 10, 0), .rear = hold(-10, 60, -25, 0, 0),
                .lean = -4, .chest = -4, .swing = 6},
     .flight = {.lead = hold(40, 45, -15, 0, 0), .rear = hold(45, 45, -15, 0, 0),
                .lean = 8, .chest = -2, .swing = 6},
     .guard = {.lead = hold(-100, -15, -60, -20, 25), .rear = hold(-98, -15, -62, -20, 25),
               .lean = -6, .chest = -2, .swing = 3}},
    // Ondrei: upright, the hands raised open before him, the palms turned out as
    // in a blessing; he flies with his arms spread behind like his wings and
    // guards with one palm held out
    {.stance = {.lead = hold(-30, 20, -85, 0, -30), .rear = hold(-28, 15, -100, 0, -30),
                .lean = 0, .chest = 0, .swing = 3},
     .flight = {.lead = hold(10, 70, -15, 0, 0), .rear = hold(10, 70, -15, 0, 0),
                .lean = 4, .chest = -3, .swing = 4},
     .guard = {.lead = hold(-90, 10, -20, -50, 0), .rear = hold(-50, -25, -110, 0, 40),
               .lean = -6, .chest = 0, .swing = 2}},
    // Zhal: aloof, the arms folded; he glides with them folded still and stops a
    // blow with one open hand, the other arm folded
    {.stance = {.lead = hold(-28, -5, -98, 0, 78), .rear = hold(-24, -5, -102, 0, 80),
                .lean = -4, .chest = -3, .swing = 0},
     .flight = {.lead = hold(-28, -5, -98, 0, 78), .rear = hold(-24, -5, -102, 0, 80),
                .lean = 2, .chest = -3, .swing = 0},
     .guard = {.lead = hold(-85, 5, -15, -60, 0), .rear = hold(-24, -5, -102, 0, 80),
               .lean = -6, .chest = -2, .swing = 1}},
    // Brond: a machine's arms, the forearms level before him; they stay level as
    // he flies and stack before his face as a shield
    {.stance = {.lead = hold(-5, 15, -90, 0, 0), .rear = hold(-5, 15, -90, 0, 0),
                .lean = 0, .chest = 0, .swing = 0},
     .flight = {.lead = hold(-30, 15, -60, 0, 0), .rear = hold(-30, 15, -60, 0, 0),
                .lean = 6, .chest = 0, .swing = 0},
     .guard = {.lead = hold(-85, 25, -95, 0, 70), .rear = hold(-70, 25, -95, 0, 70),
               .lean = 2, .chest = 4, .swing = 0}},
    // Ikarumi: crouched, the clawed hands low before her, cupping the dark between
    // them; she runs with her arms trailing and guards low behind a bent forearm
    {.stance = {.lead = hold(-30, 10, -70, -30, 40), .rear = hold(-25, 10, -75, -30, 40),
                .lean = 6, .chest = 6, .swing = 4},
     .flight = {.lead = hold(60, 15, -10, 0, 0), .rear = hold(65, 15, -10, 0, 0),
                .lean = 12, .chest = 6, .swing = 4},
     .guard = {.lead = hold(-60, 15, -110, -30, 20), .rear = hold(-30, 35, -90, -20, 0),
               .lean = 8, .chest = 8, .swing = 2}},
    // Nessa: her hands held together under her chin; she flies with her arms swept
    // up behind her and shields her face with both hands, ducking
    {.stance = {.lead = hold(-35, -25, -125, 20, 45), .rear = hold(-35, -25, -125, 20, 45),
                .lean = -2, .chest = 0, .swing = 5},
     .flight = {.lead = hold(30, 55, -30, 10, 0), .rear = hold(35, 55, -30, 10, 0),
                .lean = 6, .chest = -4, .swing = 8},
     .guard = {.lead = hold(-100, 0, -135, -30, 20), .rear = hold(-95, 0, -138, -30, 20),
               .lean = 10, .chest = 10, .swing = 3}},
    // Fenro: open hands that flow, one forward with the palm up, one low behind;
    // he swims through the air stroke by stroke and guards with both palms out
    {.stance = {.lead = hold(-55, 20, -45, 30, -30), .rear = hold(5, 25, -40, 20, 0),
                .lean = 4, .chest = 2, .swing = 8},
     .flight = {.lead = hold(-120, 15, -15, 0, 0), .rear = hold(20, 15, -15, 0, 0),
                .lean = 10, .chest = 2, .swing = 30},
     .guard = {.lead = hold(-75, 25, -50, -50, 0), .rear = hold(-70, 25, -55, -50, 0),
               .lean = -4, .chest = 2, .swing = 3}},
    // Ylvane: a fencer's guard, the lead arm out before her and the rear hand up
    // behind; she flies with the lead arm pointing the way and blocks with a
    // raised forearm, the other fist at her hip
    {.stance = {.lead = hold(-70, 10, -30, 0, 0), .rear = hold(-20, 75, -90, 0, -60),
                .lean = 2, .chest = 0, .swing = 3},
     .flight = {.lead = hold(-60, 10, -20, 0, 0), .rear = hold(40, 20, -20, 0, 0),
                .lean = 8, .chest = 0, .swing = 4},
     .guard = {.lead = hold(-75, 20, -110, -10, 0), .rear = hold(-6, -12, -85, 5, 58),
               .lean = -2, .chest = 2, .swing = 2}},
};

// ---- poses ---------------------------------------------------------------------------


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
    // Both hands locked behind a held opponent's neck, pulling it down onto the
    // lead knee driven up into it.
    case P_CLINCH:
        set(b.root, s.lean + 12 + 4 * p);
        spine(b, 6, 8, s.head - 6);
        arm(b, 0, -95, -20, -70, 30, 20);
        arm(b, 1, -95, -20, -70, 30, 20);
        leg(b, 0, -95 - 10 * p, 115, 20);
        leg(b, 1, 10, 25, 25);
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
// The steps that shape the poses, each holding its own; a step answers whether
// the pose was its.
using PoseStep = bool (*)(Body& b, const MotionStyle& s, int id, int ph);
constexpr PoseStep kPoseSteps[] = {standPose,  movePose,    showPose, dashGuardPose,
                                   strikePose, specialPose, abaPose,  reactionPose};

// ---- the bearing laid over the style's poses ----------------------------------------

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

// A pose of a style, bearing and carriage: the guard stance, changed by the
// step that holds the pose (the stance itself for a pose no step holds), with
// the bearing and the carriage (if any) laid over it.
constexpr Body makeBody(const MotionStyle& s, const Bearing& g, const Carriage* c, int id, int ph) {
    Body b = stance(s);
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

// Every pose of a style under a bearing and a carriage (none: null), indexed by
// poseIndex.
constexpr std::array<MOT_AP, POSE_TOTAL> buildPoses(int style, const Bearing& bearing, const Carriage* carriage) {
    std::array<MOT_AP, POSE_TOTAL> out{};
    for (int id = 0; id < P_NUM; ++id)
        for (int ph = 0; ph < 2; ++ph)
            out[std::size_t(poseIndex(id, ph))] =
                motiondetail::toPose(motiondetail::makeBody(kMotionStyle[style], bearing, carriage, id, ph));
    return out;
}

// Every pose of a style under its own bearing and carriage (the shared
// reactions' style has neither).
constexpr std::array<MOT_AP, POSE_TOTAL> buildPoses(int style) {
    return buildPoses(style, kBearing[style], style < FIGHTER_NUM ? &kCarriage[style] : nullptr);
}


namespace motiondetail {

// A long pose sequence of n keys alternating two poses (Zhal's keyed part poses
// need many keys), with the pose's signals 0x80, 0x100 and 0x200 at a third,
// half and two thirds of it.
constexpr void longPose(ListSpec& l, int a, int b, int n, int frames) {
    for (int i = 0; i < n; ++i) {
        const int flags = i == n / 3 ? MTK_CUE80 : (i == n / 2 ? MTK_CUE100 : (i == 2 * n / 3 ? MTK_CUE200 : 0));
        l.k(i % 2 ? b : a, frames, flags, (i / 2) % 2);
    }
}

// Zhal's throw: the grab, a flurry of 48 quick blows (keys of two frames and one
// in turn, cycling through six strikes), the toss (the blow) and the recovery: 51 keys, so
// that the camera's cuts on its keys (up to key 49, the toss) all fall within it,
// in 92 frames, shorter than every thrown reaction.
constexpr void zhalThrow(ListSpec& l) {
    const int strikes[6] = {P_JAB_HIT, P_CROSS_HIT, P_HOOK_HIT, P_ELBOW_HIT, P_UPPER_HIT, P_SP_THRUST};
    l.k(P_CATCH_GRAB, 6);
    for (int i = 0; i < 48; ++i) {
        const int flags = i == 0 ? MTK_CUE40 : i == 23 ? MTK_CUE80 : 0;
        l.k(strikes[i % 6], i % 2 ? 1 : 2, flags, (i / 6) % 2);
    }
    l.k(P_THROW_TOSS, 6, MTK_CUE100 | MTK_ATTACK).k(P_RECOVER, 8);
}

// The throw motions: the keys each fighter's throw waits for, {first frame,
// flags, frames} in order, and the frame the motion ends. Between them the
// thrower holds the victim out before him (grab, hold), swings through at the
// blow (flag 1) and recovers. Ylvane, who leaps onto her victim, drops back
// to the floor from her drop's key (0x40) to the motion's end, in as many
// frames as that key lasts: the key runs to the end, after her blow. Fenro,
// Vorlash, Lirel, Ikarumi and Zhal throw with key lists of their own
// (player/anim/<name>/<name>Keys.h).
struct ThrowMark {
    int16_t at, flags, frames;
};
struct ThrowTiming {
    ThrowMark mark[6];
    int n;
    int16_t end;
};
constexpr ThrowTiming kThrowTiming[FIGHTER_NUM][2] = {
    {{{{58, MTK_CUE40, 16}, {74, MTK_CUE80, 13}, {87, MTK_CUE100, 19}, {106, MTK_ATTACK, 10}}, 4, 162}, {}},  // Ravo
    {{{{30, MTK_CUE40, 10}, {80, MTK_RELEASE, 8}, {96, MTK_ATTACK, 8}}, 3, 130}, {}},                          // Solen
    {{{{60, MTK_CUE40, 10}, {74, MTK_CUE80, 10}, {90, MTK_ATTACK, 8}}, 3, 124}, {}},                           // Dorak
    {{{{23, MTK_CUE40, 30}, {70, MTK_CUE80, 10}, {117, MTK_ATTACK, 10}}, 3, 150}, {}},                         // Tamuron
    {{{{20, MTK_CUE40, 10}, {40, MTK_CUE80, 10}, {56, MTK_CUE100, 10}, {72, MTK_ATTACK, 8}}, 4, 104}, {}},     // Vorlash
    {{{{10, MTK_CUE40, 68}, {78, MTK_ATTACK, 8}}, 2, 100}, {{{10, MTK_ATTACK, 8}}, 1, 40}},                     // Lirel
    {{{{30, MTK_CUE40, 10}, {60, MTK_ATTACK, 8}}, 2, 90}, {}},                                                 // Ondrei
    {},                                                                                                        // Zhal
    {{{{30, MTK_CUE40, 10}, {60, MTK_ATTACK, 8}}, 2, 90}, {}},                                                 // Brond
    {{{{20, MTK_CUE40, 10}, {36, MTK_CUE80, 10}, {52, MTK_CUE100, 10}, {66, MTK_CUE200, 10},
       {80, MTK_ATTACK, 8}}, 5, 110}, {}},                                                                     // Ikarumi
    {{{{30, MTK_CUE40, 10}, {70, MTK_ATTACK, 8}}, 2, 100}, {}},                                                // Nessa
    {{{{20, MTK_CUE80, 10}, {40, MTK_ATTACK, 8}, {56, MTK_CUE40, 20}, {80, MTK_CUE100, 8}}, 4, 100}, {}},      // Fenro
    {{{{20, MTK_CUE80, 10}, {44, MTK_ATTACK, 8}, {60, MTK_CUE40, 30}}, 3, 90}, {}},                            // Ylvane
};

// A throw motion from its timing: the hold (grab, bobbing) up to the blow, the
// swing at the blow, then the follow-through and the recovery. A stretch
// without keys longer than 16 frames is cut in two bobbing halves. Every
// thrower holds the victim (carried at his hand) out in front at arm's length
// rather than lifting it over his head: the throw cameras that put their eye
// beside or below the victim keep its head under their top edge, and the blow,
// struck along the thrower's facing, sends it away along the fight's plane.
constexpr void throwList(ListSpec& l, const ThrowTiming& t, int) {
    int blow = t.end;
    for (int i = 0; i < t.n; ++i)
        if (t.mark[i].flags & MTK_ATTACK) blow = t.mark[i].at;
    const int lift = P_CATCH_GRAB;
    auto pose = [&](int at) {
        return at < blow / 3 ? P_CATCH_GRAB : at < blow ? lift : P_THROW_TOSS;
    };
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
constexpr bool ownKeys(int fighter, int a, ListSpec& l) {
    switch (fighter) {
    case FT_RAVO: return ravoKeys(l, a);
    case FT_SOLEN: return solenKeys(l, a);
    case FT_DORAK: return dorakKeys(l, a);
    case FT_TAMURON: return tamuronKeys(l, a);
    case FT_VORLASH: return vorlashKeys(l, a);
    case FT_LIREL: return lirelKeys(l, a);
    case FT_ONDREI: return ondreiKeys(l, a);
    case FT_ZHAL: return zhalKeys(l, a);
    case FT_BROND: return brondKeys(l, a);
    case FT_IKARUMI: return ikarumiKeys(l, a);
    case FT_NESSA: return nessaKeys(l, a);
    case FT_FENRO: return fenroKeys(l, a);
    case FT_YLVANE: return ylvaneKeys(l, a);
    default: return false;
    }
}

// The whole key list of an action (below): Tamuron's second throw takes his
// dash attack's.
constexpr ListSpec actionList(int fighter, int a);

// The shared key list of one action (or extra list) of a fighter, before its
// poses get their hand keys.
constexpr ListSpec sharedList(int fighter, int a) {
    using namespace motiondetail;
    const MotionStyle& s = kMotionStyle[fighter];
    ListSpec l{};
    if (fighter == FT_DORAK && a == ACT_SPECIAL20) {
        // Dorak hovering with his hands clasped before him, as the first
        // opening fight finds him (keyed as the common lose poses): its close
        // shots before his hips frame the hands.
        l.k(P_HOVER_HANDS_FRONT, 10).k1(P_HOVER_HANDS_FRONT, 20, MTK_CUE80).k(P_HOVER_HANDS_FRONT, 30, MTK_CUE100)
            .k1(P_HOVER_HANDS_FRONT, 30, MTK_CUE200).k(P_HOVER_HANDS_FRONT, 40);
        return l;
    }
    if (fighter == FT_ONDREI && a >= ACT_ONDREI2_WON0 && a <= ACT_ONDREI2_LOSTS) {
        // Ondrei's own win and lose poses of his second and third forms, keyed as
        // the common ones (0x200 marks the pose effects' moments).
        const bool won = a <= ACT_ONDREI2_WON2 || a == ACT_ONDREI3_WONS || a == ACT_ONDREI2_WONS;
        if (won) {
            const int pose = a == ACT_ONDREI2_WON0   ? P_WIN_FIST
                             : a == ACT_ONDREI2_WON1 ? P_WIN_CROSS
                             : a == ACT_ONDREI2_WON2 ? P_WIN_V
                                                     : P_WIN_BOW;
            l.k(P_IDLE, 10).k(pose, 18, MTK_CUE80).k1(pose, 22, MTK_CUE100).k(pose, 26, MTK_CUE200)
                .k1(pose, 40).k(pose, 30);
        } else {
            const int pose = a == ACT_ONDREI2_LOST0 ? P_LOSE_SLUMP : a == ACT_ONDREI2_LOST1 ? P_LOSE_KNEEL : P_LOSE_HEAD;
            l.k(P_HURT_F, 10).k(pose, 22, MTK_CUE80).k1(pose, 30, MTK_CUE100).k(pose, 30, MTK_CUE200)
                .k1(pose, 40);
        }
        return l;
    }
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
            .k1(P_START_POWER, 10, fighter == FT_BROND ? MTK_CUE400 : 0).k(P_START_POSE, 14, MTK_CUE200)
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
        if (fighter == FT_ZHAL && a == ACT_WON2) {
            longPose(l, P_WIN_CROSS, P_WIN_FIST, 35, 6);
            break;
        }
        const int pose = a == ACT_WON0 ? P_WIN_FIST : a == ACT_WON1 ? P_WIN_CROSS : a == ACT_WON2 ? P_WIN_V : P_WIN_BOW;
        l.k(P_IDLE, 10).k(pose, 16, MTK_CUE80).k1(pose, 20, MTK_CUE100).k(pose, 24, MTK_CUE200)
            .k1(pose, 40, fighter == FT_YLVANE ? MTK_CUE400 : 0).k(pose, 30);
        break;
    }
    case ACT_LOST0:
    case ACT_LOST1:
    case ACT_LOSTS: {
        if (fighter == FT_ZHAL) {
            longPose(l, P_LOSE_SLUMP, P_LOSE_HEAD, a == ACT_LOST0 ? 27 : a == ACT_LOST1 ? 32 : 23, 7);
            break;
        }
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
        if (fighter == FT_TAMURON && a == ACT_THROW1) return sharedList(fighter, ACT_ABA);  // his dash attack
        if (fighter == FT_ZHAL) {
            zhalThrow(l);
            break;
        }
        throwList(l, kThrowTiming[fighter][fighter == FT_LIREL && a == ACT_THROW1 ? 1 : 0], fighter);
        break;
    case ACT_ABA:
        // The run-up (voice), the lunge with the first active key, the strike's
        // start (0x40: its flash), the strike (0x80: the cost; the trails) and the
        // recovery (0x100), each cue on one key.
        l.k(P_ABA_WIND, 10, MTK_VOICE).k(P_ABA_LUNGE, 6, MTK_SPEED | MTK_ATTACK)
            .k1(P_ABA_LUNGE, 6, MTK_ATTACK | MTK_CUE40);
        if (fighter == FT_DORAK) {
            // His strike pulls up out of the dive and ends thrown back, arms
            // overhead (the cues on the same frames as everyone's).
            l.k(P_ABA_RISE, 6, MTK_CUE80).k(P_ABA_RISE, 6).k(P_ABA_RISE, 6).k(P_ABA_RISE, 8, MTK_CUE100)
                .k1(P_ABA_RISE, 14);
            break;
        }
        l.k(P_ABA_FOLLOW, 6, MTK_CUE80);
        if (fighter == FT_TAMURON)  // his dash attack is a long flurry, his ring spinning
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
constexpr ListSpec actionList(int fighter, int a) {
    ListSpec l{};
    if (ownKeys(fighter, a, l)) return l;
    l = sharedList(fighter, a);
    const int pairs = poseHandPairs(fighter, a);
    if (pairs >= 0) motiondetail::handKeys(l, pairs);
    return l;
}

// All key lists of a fighter, each followed by its end row.
constexpr int countKeys(int fighter) {
    int n = 0;
    for (int a = 0; a < FIGHTER_LISTS; ++a) n += actionList(fighter, a).n + 1;
    return n;
}

template <std::size_t N>
struct FighterKeys {
    std::array<MOT_ANIM, N> key{};
    std::array<int, FIGHTER_LISTS> start{};
};

template <std::size_t N>
constexpr FighterKeys<N> buildKeys(int fighter, const std::array<MOT_AP, POSE_TOTAL>& poses) {
    FighterKeys<N> out{};
    int at = 0;
    for (int a = 0; a < FIGHTER_LISTS; ++a) {
        const ListSpec l = actionList(fighter, a);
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
