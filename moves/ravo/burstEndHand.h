// The visible side of Ravo's burst end: the eleven-part hand of flame made of
// items of his effect-model set, the poses its fingers take, its animated flame
// texture, the three flame tails that trail from it and the flame sprites it
// sheds. The move (burstEnd.cpp) keeps all of it in its own work and calls these
// once a frame in the order its states give.
//
// r is 1 on a moving frame and 0 otherwise: every change made "on moving
// frames" is a change multiplied by r. d is the distance scale (0.75 .. 1.0).
// Effect scales are written as a factor x 6.4.
#pragma once

#include <cstdint>

#include "effect/Effect.h"
#include "moves/ravo/ravoModelParts.h"

struct EM_DATA;
struct EM_ITEM;
struct PL_DATA;

namespace burstEndHand {

using ravoModelParts::hand::emPartOffset;
using ravoModelParts::hand::emPartParent;
using ravoModelParts::hand::emPartTbl;
using ravoModelParts::hand::kParts;
constexpr int kTails = 3;

// Finger poses: per part the angles (degrees about x, y, z) the fingers swing
// toward; rows 0..2 are 0 (only the appearing pose drives the palm, toward 0).
using FINGER_POSE = float[kParts][3];
extern const FINGER_POSE emPartAngAppear;
extern const FINGER_POSE emPartAngSwing;
extern const FINGER_POSE emPartAngGripwait;
extern const FINGER_POSE emPartAngGrip;

// Tail i rides on hand part effRavoEMTarget[i] once that part is linked, on
// part effRavoTarget[i] of Ravo's own model before.
extern const int8_t effRavoEMTarget[kTails];
extern const int8_t effRavoTarget[kTails];

// The hand: its items (null when absent), each part's position and angles, the
// scale of part 0, the hand alpha (0..255), each part's world centre as it
// stood on the last moving frame, and the flame texture's counter and frame.
struct BE_HAND {
    EM_ITEM* part[kParts];
    float pos[kParts][3];
    float ang[kParts][3];
    float scale[3];
    int alpha;
    float centre[kParts][3];
    bool centreKept[kParts];
    int texCounter, texFrame;
};

// The tails: three flame sprites of the move's own (they leave the lists before
// the move returns), their positions, scale pairs, rotations, alphas, base
// alphas and start delays, and the velocities they take once the explosion
// turns them into bursts (which end with their animation).
struct BE_TAILS {
    EFF_WORK rec[kTails];
    EFF_WORK* tail[kTails];  // null: not made, or deleted
    float pos[kTails][3];
    float pair[kTails][2];
    float rot[kTails];
    int alpha[kTails];
    int base[kTails];
    int delay[kTails];
    float vel[kTails][3];
    bool burst[kTails];  // turned into a burst: it ends with its animation
};

// A tail row of the move's states: flame phase step, alpha offset, the pair's
// target and rate.
struct TAIL_ROW {
    int phaseStep;
    int alphaOffset;
    float target[2];
    float rate;
};
// Rows of states 0..4 (appearing, swing, flying onto the victim, grip, drag).
extern const TAIL_ROW tailRow[5];

// The world centre of a hand part as the drawing process last computed it;
// false while the part is absent or has not been computed yet.
bool partCentre(const BE_HAND& h, int part, float* out);

// Takes the eleven items (unlit, not drawn), hangs them on their parents (none
// below a missing root, arm or palm) and gives them their first values.
void handSetUp(BE_HAND& h, const PL_DATA* ravo);
// Links the hand for drawing: parts 0 and 1 with their own matrices only, 2..10
// also in the translucent pass.
void handShow(BE_HAND& h);
// Places the hand; on moving frames it first keeps each part's world centre.
void beEmOperate(BE_HAND& h, float r);
// Advances the flame texture once its counter has run down.
void beTexAnim(EM_DATA* set, int& counter, int& frame);
// Parts 2.. chase a finger pose (from part `from` on) by k on moving frames.
void fingerChase(BE_HAND& h, const FINGER_POSE& pose, int from, float k, float r);
void handFree(BE_HAND& h);

// The three tails at the parts of Ravo's model (scale by their first pairs,
// alpha 0, started one after another).
void tailSetUp(BE_TAILS& t, const PL_DATA* ravo);
// The tails of the appearing hand (state 0 of the move).
void appearingTails(BE_TAILS& t, const BE_HAND& h, const PL_DATA* ravo, int flamePhase, float r);
// The pair chase and alpha of a state's row (states 1..4).
void tailStep(BE_TAILS& t, const TAIL_ROW& row, int flamePhase, float r);
// The tails follow the hand: position, alpha, scale (with d) and rotation.
void beEffOperate(BE_TAILS& t, int flamePhase, float amplitude, float r, const BE_HAND& h, const PL_DATA* ravo,
                  float d);
// The quake of the gripping hand: its phase (16-bit, wrapping) and amplitude.
void beHandQuaqe(int& phase, float& amplitude, float r);
// Deletes the tails still listed.
void tailsDelete(BE_TAILS& t);

// The flame sprites the hand sheds, made at a hand part's world centre: the
// plain flame (row 2) and the chip-shaped one (row 4); null when the pool is full.
EFF_WORK* beSetTailEffect(const PL_DATA* ravo, const BE_HAND& h, int part);
EFF_WORK* beSetTailEffect2(const PL_DATA* ravo, const BE_HAND& h, int part);
// A spark of the swing from hand part p: it drifts on at a fifth of the part's
// movement and fades after 16 frames; the chip-shaped kind (after the swing
// struck something) points back along the movement.
void trailSpark(const PL_DATA* ravo, const BE_HAND& h, int part, bool chip);
// A spark of the explosion from hand part p with the given velocity.
void explosionSpark(const PL_DATA* ravo, const BE_HAND& h, int part, const float* velocity);
// Their callbacks: both drift by their velocity and, from their 16th frame on,
// fade by their alpha step; the second also slows toward a fall of 16 a frame.
void moveTailEffectCore(EFF_WORK* e, int n);
void moveTailEffect(EFF_WORK* e);
void moveTailEffect2(EFF_WORK* e);

}  // namespace burstEndHand
