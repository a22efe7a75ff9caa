// Motion-keyed part poses.
#include "player/anim/Accpose.h"

#include "player/damKind.h"
#include "player/player.h"
#include "state/world.h"

// Moves a model part through a table of poses, one pose for each key of the running motion.
// accPosePart finds the two triples to write; without them the pose helpers move nothing. A run
// starts with accPoseFirst, adds accPoseAdvance each frame, and calls accPoseSetup for the next
// pose once nowKey differs from the key stored in the step. The spin and the win and lose pose are
// state machines over these helpers, and both finish on pose 0.
ACC_POSE_PART accPosePart(MT_DATA* mt, int part) {
    ACC_POSE_PART p{nullptr, nullptr};
    if (!mt || part < 0 || part >= MT_PART_MAX) return p;
    const int row = mt->change[part];
    if (row >= mt->objectNum) return p;
    const int8_t t = mt->mtd[row].trans, r = mt->mtd[row].rotate;
    // Only static entries are ours to write; a channel's triple belongs to the
    // motion, and a negative source is no index into the static tables.
    if (t <= 0 || r <= 0) return p;
    p.trans = mt->trans[t];
    p.rot = mt->rotate[r];
    return p;
}

namespace {

// A key of no half-steps gives 0 instead of a division by zero; its steps are then zero and the
// part holds still until the key changes.
float reciprocal(const MT_DATA* mt) { return mt->stepNum != 0 ? 1.0f / float(mt->stepNum) : 0.0f; }

}  // namespace

void accPoseSetup(ACC_KEY_STEP* step, const ACC_POSE_PART& part, const ACC_POSE_TABLE& table, int k,
                  const MT_DATA* mt) {
    step->k = k;
    step->r = reciprocal(mt);
    step->key = mt->nowKey;
    if (!part.trans || k < 0 || k >= table.count) return;
    for (int j = 0; j < 3; ++j) {
        // Measured from where the part stands, not from pose k - 1, so an error in reaching one
        // pose is not carried into the next. With stepNum 8, r is 0.125: a translation from 1 to 5
        // gets a step of 0.5, adds 1 a frame and arrives after four frames.
        step->dT[j] = (table.trans[k][j] - part.trans[j]) * step->r;
        step->dR[j] = setRotDiff(setRotDiff2(table.rot[k][j]) - setRotDiff2(part.rot[j])) * step->r;
    }
}

void accPoseFirst(ACC_KEY_STEP* step, const ACC_POSE_PART& part, const ACC_POSE_TABLE& table, const MT_DATA* mt) {
    step->k = 1;
    step->r = reciprocal(mt);
    step->key = mt->nowKey;
    if (!part.trans || table.count < 2) return;
    for (int j = 0; j < 3; ++j) {
        // Turning starts from zero and skips the shorter-way reduction, so an angle of 270 in pose
        // 1 turns the full 270 forward.
        part.rot[j] = 0.0f;
        step->dT[j] = (table.trans[1][j] - part.trans[j]) * step->r;
        step->dR[j] = table.rot[1][j] * step->r;
    }
}

void accPoseAdvance(const ACC_KEY_STEP* step, const ACC_POSE_PART& part) {
    if (!part.trans) return;
    for (int j = 0; j < 3; ++j) {
        part.trans[j] += 2.0f * step->dT[j];
        part.rot[j] += 2.0f * step->dR[j];
    }
}

void accPoseRest(const ACC_POSE_PART& part, const ACC_POSE_TABLE& table) {
    if (!part.trans) return;
    for (int j = 0; j < 3; ++j) {
        part.trans[j] = table.trans[0][j];
        part.rot[j] = table.rot[0][j];
    }
}

// ---- Tamuron's spin -------------------------------------------------------------------

namespace {

bool imprisoned(const PL_DATA* pl) { return pl->damKind == DAM_PRISON || pl->damKind == DAM_PRISON_BACK; }

}  // namespace

void accSpinInit(ACC_SPIN* spin, PL_DATA* pl) {
    *spin = ACC_SPIN{};
    spin->part = accPosePart(pl->motion, 49);
    spin->step.k = 1;
    spin->state = ACC_SPIN_IDLE;
}

void accSpinReset(ACC_SPIN* spin, PL_DATA* pl) {
    accPoseRest(spin->part, accTamuronSpin);
    spin->step.k = 1;
    accTamuronFlag[pl->side & 1] &= ~ACC_SPIN_END;
    spin->state = ACC_SPIN_IDLE;
}

void accSpinStep(ACC_SPIN* spin, PL_DATA* pl) {
    int32_t& flag = accTamuronFlag[pl->side & 1];
    const MT_DATA* mt = pl->motion;
    // Taken in any state: it also restarts a running or held spin at pose 1.
    if (flag & ACC_SPIN_START) {
        accPoseFirst(&spin->step, spin->part, accTamuronSpin, mt);
        flag &= ~ACC_SPIN_START;
        spin->state = ACC_SPIN_RUN;
    }
    if (spin->state == ACC_SPIN_RUN) {
        // The move comes before the key check, so the frame that sees a new key still uses the old
        // step.
        if (!timeStop && !(timeSlow & 1)) accPoseAdvance(&spin->step, spin->part);
        if (mt->nowKey == spin->step.key) {
            // Hits and the end bit are looked at only while the key is unchanged; on a key change
            // the pose count goes first.
            const bool hit = (pl->status & PL_ST_BEING_HIT) != 0;
            if ((hit && !imprisoned(pl)) || (flag & ACC_SPIN_END))
                accSpinReset(spin, pl);
            else if (hit)
                spin->state = ACC_SPIN_HELD;
        } else if (++spin->step.k < TAMURON_SPIN_POSES) {
            accPoseSetup(&spin->step, spin->part, accTamuronSpin, spin->step.k, mt);
        } else {
            // The spin has run through: pose 0 again (an end bit stays).
            accPoseRest(spin->part, accTamuronSpin);
            spin->step.k = 1;
            spin->state = ACC_SPIN_IDLE;
        }
    }
    // Tested outside the run block because a held spin no longer steps: the part stays where the
    // hit caught it until this lets go.
    if (spin->state == ACC_SPIN_HELD && (!imprisoned(pl) || (flag & ACC_SPIN_END))) accSpinReset(spin, pl);
}

// ---- Zhal's win and lose pose ----------------------------------------------------------

void accZhalPoseInit(ACC_ZHAL_POSE* pose, PL_DATA* pl) {
    *pose = ACC_ZHAL_POSE{};
    pose->part = accPosePart(pl->motion, 59);
}

void accZhalPoseStep(ACC_ZHAL_POSE* pose, PL_DATA* pl) {
    if (!pose->part.trans) return;  // part 59 is not ours to pose
    const MT_DATA* mt = pl->motion;
    ACC_KEY_STEP& step = pose->step;
    if (pose->state == 0) {
        for (int i = 0; i < 4; ++i)
            if (pl->action == uint16_t(zhalPoseAction[i])) {
                pose->table = ACC_POSE_TABLE{ZhalRotationTable[i], ZhalTransTable[i], ZhalPoseCount[i]};
                accPoseFirst(&step, pose->part, pose->table, mt);
                pose->state = i + 1;
                break;
            }
        return;
    }
    const bool same = pl->action == uint16_t(zhalPoseAction[pose->state - 1]);
    if (step.k == 0) {
        // Finished: at pose 0 until the action changes.
        if (!same) pose->state = 0;
        return;
    }
    if (same) {
        accPoseAdvance(&step, pose->part);
        if (mt->nowKey != step.key) {
            // Pose 0 is kept for rest, so a table of 35 poses takes 34 keys, with k going from 1
            // to 34.
            if (++step.k < pose->table.count) {
                accPoseSetup(&step, pose->part, pose->table, step.k, mt);
            } else {
                accPoseRest(pose->part, pose->table);
                step.k = 0;
            }
        }
        return;
    }
    // The action changed mid-run. The state stays set, so the next call takes the finished branch
    // above and drops to idle if the action still differs; only the call after that can start
    // another table.
    accPoseRest(pose->part, pose->table);
    step.k = 0;
}
