// The visible side of Ravo's god phoenix: the seven-part bird of flame made of
// items of his effect-model set, the poses its parts swing toward, and the
// flames that ride on it (the hand flame, eight fires thrown from his hand,
// sixteen fireballs streaming from the bird, the chips they shed, the flame on
// a caught victim and the bursts of the explosion). The move (godPhoenix.cpp)
// keeps all of it in its own work and calls these once a frame in the order its
// states give.
//
// r is 1 on a moving frame and 0 otherwise: every change made "on moving
// frames" is a change multiplied by r. d is the distance scale (0.8 .. 1.0).
// Effect scales are written as a factor x 6.4.
#pragma once

#include <cstdint>

#include "effect/Effect.h"
#include "moves/ravo/ravoModelParts.h"

struct EM_ITEM;
struct FA_DATA;
struct PL_DATA;

namespace godPhoenixModel {

using ravoModelParts::phoenix::kParts;
constexpr int kFires = 8;
constexpr int kFireballs = 16;

// A pose: per part a target (degrees about x, y, z) and the fraction by which
// the part's angles chase it per moving frame. Row 0 is not driven.
struct POSE_ROW {
    float ang[3];
    float rate;
};
using POSE = POSE_ROW[kParts];
extern const POSE emPartPrefireAng;
extern const POSE emPartFireAng;
extern const POSE emPartFlyAng;
extern const POSE emPartFlyAngDemo;
extern const POSE emPartHitAng;

// The model's parts: their meshes in Ravo's set (0: a pivot without one), their
// parents, the offsets from them and their first angles.
using ravoModelParts::phoenix::emPartOffset;
using ravoModelParts::phoenix::emPartParent;
using ravoModelParts::phoenix::emPartTbl;
extern const float emPartFirstAng[kParts][3];

// A fire's or a fireball's row: the part it rides on, its alpha weight (out of
// 256), the point in that part's frame, its size, and (fireballs) the radius of
// the small circle it runs round that point.
struct GP_EFF_ROW {
    int16_t part;
    int16_t alpha;
    float x, y, z;
    float scaleX, scaleY;
    float radius;
};
extern const GP_EFF_ROW gpEffFire[kFires];
extern const GP_EFF_ROW gpEffFireball[kFireballs];
// Fireball i is turned along the line from fireball [i][1] to fireball [i][0].
extern const uint8_t gpEffFireballAngCalc[kFireballs][2];
// The fireballs that shed the chips, in turn; a negative entry ends the list.
extern const int8_t gpEffFirechipStarter[9];
// The explosion's bursts: (kind, number), kind 0 a fireball, 1 a fire.
extern const uint8_t gpBombQue[6][2];
// The fireballs' first phases (degrees).
extern const float gpFireballPhase[kFireballs];

// The bird: its items (null when absent), each part's position and angles
// (degrees), the model scale of part 0 and the model alpha (0..192).
struct GP_MODEL {
    EM_ITEM* part[kParts];
    float pos[kParts][3];
    float ang[kParts][3];
    float scale[3];
    int alpha;
};

// The flames. The fireballs, fires and victim flame are records of the move's
// own (they leave the lists before the move returns); the hand flame is a pool
// sprite, let go (left to its fade callback) at the release or on Ravo's hit.
struct GP_FLAMES {
    EFF_WORK fireballRec[kFireballs];
    EFF_WORK fireRec[kFires];
    EFF_WORK victimRec;
    EFF_WORK* fireball[kFireballs];  // null: absent
    EFF_WORK* fire[kFires];
    EFF_WORK* handFlame;
    EFF_WORK* victimFlame;
    float firePair[kFires][2];
    float handPair[2];
    float victimPair[2];
    float fireballPhase[kFireballs];
};

// The point (x, y, z) of an item's frame (its world matrix as the drawing
// process last computed it, before the part scale) in the world; false while
// the item is absent or has not been computed yet.
bool itemPoint(const EM_ITEM* item, float x, float y, float z, float* out);

// Takes the seven items of Ravo's effect-model set (unlit, not drawn), links
// them to their parents and gives them their first positions and angles; part
// 0 at Ravo's position with his pitch and yaw, scale 0, alpha 0.
void modelSetUp(GP_MODEL& m, const PL_DATA* ravo);
// Links the parts for drawing: 0 and 1 with their own matrices only, 2..6 also
// in the translucent pass with the item alpha 32.
void modelShow(GP_MODEL& m);
// Places the model: part 0's scale = the model scale x d, every present part's
// translation, rotation and the model alpha.
void gpEmOperate(GP_MODEL& m, float d);
// Parts 1..6 chase a pose (k times its rates) on moving frames.
void poseChase(GP_MODEL& m, const POSE& pose, float r, float k = 1.0f);
// Frees the items.
void modelFree(GP_MODEL& m);

// Part 0's angles (x, y) from the slot's velocity: the bird points where it flies.
void getTargetAng(float* ang, const FA_DATA* slot);

// The sixteen fireballs at Ravo's position (scale 0, alpha 0) and the hand
// flame at the hand point.
void flameSetUp(GP_FLAMES& f, const PL_DATA* ravo, const float* hand);
// The hand flame follows the hand point.
void gpHandFireOperate(EFF_WORK* flame, const float* point, float* pair, float r);
// The hand flame is given its fade callback and forgotten.
void letGoHandFlame(GP_FLAMES& f);
// Fire k thrown from the hand along the fan angle (a 12-bit direction).
void spawnFire(GP_FLAMES& f, int k, const PL_DATA* ravo, const float* hand, int fanAngle, float d);
// The fires flying out from the hand.
void gpFireOperate(GP_FLAMES& f, int count, float r, int flamePhase, float d);
// The fires gathering onto the bird (mode 0), riding on it in flight (mode 1,
// turned along their movement) or in the fade and the explosion (mode 2);
// returns how many remain. In modes 1 and 2 a fire whose alpha falls below 16
// is deleted.
int gpFireOperate2(GP_FLAMES& f, int count, const GP_MODEL& m, float r, int flamePhase, int mode, const float* disp,
                   float d);
// The fireballs run round their points on the bird; disp (or null) is added.
void gpEffFireballOperate(GP_FLAMES& f, const GP_MODEL& m, const float* disp, bool moving);
// Sheds a chip from the fireballs in turn (index and delay are the move's).
void gpFirechipStart(const FA_DATA* slot, GP_FLAMES& f, int& index, int& delay, float r, float d);
// The flame on a caught victim: made, growing while the bird closes in (its
// alpha every frame), fading in the explosion.
void victimFlameStart(GP_FLAMES& f, const PL_DATA* ravo, const PL_DATA* victim);
void victimFlameGrow(GP_FLAMES& f, const PL_DATA* victim, float r);
void victimFlameFade(GP_FLAMES& f);
// Deletes every flame the move still holds.
void flamesDelete(GP_FLAMES& f);
// The move's own records, for the wait until they are unlisted.
int ownRecords(GP_FLAMES& f, EFF_WORK** out);

// The callbacks of the flames the move lets go.
void eraseHandEff(EFF_WORK* e);
void eraseChipfireEff(EFF_WORK* e);
void eraseBombfireEff(EFF_WORK* e);

}  // namespace godPhoenixModel
