// Motion-keyed part poses: a model part moved through a table of poses in step
// with the keys of the running motion (Tamuron's spin of part 49, Zhal's part 59
// in his win and lose actions).
//
// The routine writes the part's static translation and rotation entries in the
// motion work and counts the motion's key changes: each pose is set up when a key
// starts and reached when that key ends (two half-steps a frame).
#pragma once

#include <cstdint>

#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"

// A table of poses: rotations (degrees) and translations, `count` of each.
struct ACC_POSE_TABLE {
    const float (*rot)[3];
    const float (*trans)[3];
    int32_t count;
};

// The static translation and rotation entries of the animated part; both null
// when the part's row does not name static entries (a channel or no source):
// such a part is not animated, since its triples belong to the motion.
struct ACC_POSE_PART {
    float* trans;
    float* rot;
};
ACC_POSE_PART accPosePart(MT_DATA* mt, int part);

// The stepping toward pose k.
struct ACC_KEY_STEP {
    int32_t k;
    float dT[3];
    float dR[3];
    const MOT_ANIM* key;  // the motion's key when pose k was set up
    float r;              // 1 / half-steps of that key, 0 for none
};

// Pose k: the steps from where the part stands, rotations the shorter way.
void accPoseSetup(ACC_KEY_STEP* step, const ACC_POSE_PART& part, const ACC_POSE_TABLE& table, int k,
                  const MT_DATA* mt);
// The first pose of a run: k = 1, the rotation set back to zero first.
void accPoseFirst(ACC_KEY_STEP* step, const ACC_POSE_PART& part, const ACC_POSE_TABLE& table, const MT_DATA* mt);
// One frame's move: two half-steps.
void accPoseAdvance(const ACC_KEY_STEP* step, const ACC_POSE_PART& part);
// The part to pose 0.
void accPoseRest(const ACC_POSE_PART& part, const ACC_POSE_TABLE& table);

// ---- Tamuron's spin -------------------------------------------------------------------

// accTamuronFlag bits.
enum : int32_t { ACC_SPIN_START = 1, ACC_SPIN_END = 2 };
enum : int32_t { ACC_SPIN_IDLE = 0, ACC_SPIN_RUN = 1, ACC_SPIN_HELD = 2 };

constexpr int TAMURON_SPIN_POSES = 16;
extern const float accTamuronSpinRot[TAMURON_SPIN_POSES][3];
extern const float accTamuronSpinTrs[TAMURON_SPIN_POSES][3];
extern const ACC_POSE_TABLE accTamuronSpin;

struct ACC_SPIN {
    ACC_POSE_PART part;  // part 49
    ACC_KEY_STEP step;
    int32_t state;
};
void accSpinInit(ACC_SPIN* spin, PL_DATA* pl);
// Once a frame: start on bit 1, run with the keys (frozen in a time stop or a
// slowed frame), hold while an imprisoning move holds him, reset on other hits or
// bit 2, and end by itself after the last pose.
void accSpinStep(ACC_SPIN* spin, PL_DATA* pl);
// Back to pose 0 and idle; bit 2 cleared.
void accSpinReset(ACC_SPIN* spin, PL_DATA* pl);

extern const MIME_DATA mimeTamuron[3];

// ---- Zhal's win and lose pose ----------------------------------------------------------

extern const float accRotWinA3[35][3], accTrsWinA3[35][3];
extern const float accRotLosA1[27][3], accTrsLosA1[27][3];
extern const float accRotLosA2[32][3], accTrsLosA2[32][3];
extern const float accRotLosB1[23][3], accTrsLosB1[23][3];
extern const float (*const ZhalRotationTable[4])[3];
extern const float (*const ZhalTransTable[4])[3];
extern const int32_t ZhalPoseCount[4];
// The actions that play them: WON2, LOST0, LOST1, LOSTS.
extern const int16_t zhalPoseAction[4];

struct ACC_ZHAL_POSE {
    ACC_POSE_PART part;  // part 59
    ACC_KEY_STEP step;
    int32_t state;       // 0 idle, else the table index + 1
    ACC_POSE_TABLE table;
};
void accZhalPoseInit(ACC_ZHAL_POSE* pose, PL_DATA* pl);
// Once a frame (time stop or not): one pass through the table per entry into one
// of the four actions, then pose 0 until the action changes.
void accZhalPoseStep(ACC_ZHAL_POSE* pose, PL_DATA* pl);
