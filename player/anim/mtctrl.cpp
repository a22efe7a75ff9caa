// The motion engine: model loading, key-frame stepping, the per-frame model
// computation, part drawing, part flags and the light flash.
#include "player/anim/mtctrl.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <type_traits>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrPartCntl.h"
#include "VXLlib/NgrScene.h"
#include "platform/files.h"
#include "platform/plat.h"
#include "player/anim/Accmain.h"
#include "runtime/Ascii.h"
#include "runtime/Texanim.h"
#include "runtime/Tssvc.h"
#include "runtime/tsStart.h"
#include "runtime/tsTypes.h"

MT_DATA mt1data;
MT_DATA mt2data;
// Writable copies of the flash lists, one per side. MTFinLightAnim zeroes the frame counts in
// these copies, so a caller's const list is never changed.
MT_LIGHT_ANIM mtFlashData1P[MT_FLASH_MAX + 1];
MT_LIGHT_ANIM mtFlashData2P[MT_FLASH_MAX + 1];

// The motion work has no member with a start value of its own: zero bytes are its
// program-start state (cleared in place, it is large).
static_assert(std::is_trivially_copyable_v<MT_DATA>);

// Puts the motion works, flash buffers, accessory state and mime pools back to their program-start
// values. With objectNum at 0 afterwards, MTCalc returns at once and linkList skips each part
// until a model is set up again.
void animReset() {
    std::memset(&mt1data, 0, sizeof mt1data);
    std::memset(&mt2data, 0, sizeof mt2data);
    for (MT_LIGHT_ANIM* flash : {mtFlashData1P, mtFlashData2P})
        for (int i = 0; i <= MT_FLASH_MAX; ++i) flash[i] = {};
    for (int s = 0; s < 2; ++s) {
        accessoryFlag[s] = 0;
        accTamuronFlag[s] = 0;
        accOndreiFlag[s] = 0;
        accBrondFlag[s] = 0;
        accPlaneAng[s][0] = accPlaneAng[s][1] = 0.0f;
        for (int h = 0; h < 2; ++h) nowHandData[s][h] = maxItemNum[s][h] = 0;
        mimePoolReset(s);
    }
    for (MIME_BASE* pool : {baseData1P, baseData2P})
        for (int i = 0; i < MIME_BASE_POOL; ++i) pool[i] = {};
    for (MIME_AROUND* pool : {aroundOrgPos1P, aroundOrgPos2P})
        for (int i = 0; i < MIME_AROUND_POOL; ++i) pool[i] = {};
    for (auto* rows : {buildTriNum1P, buildTriNum2P})
        for (int i = 0; i < MIME_ROW_POOL; ++i)
            for (int16_t& t : rows[i]) t = 0;
    for (int16_t* tris : {calcSpeData1P, calcSpeData2P})
        for (int i = 0; i < MIME_TRI_POOL; ++i) tris[i] = 0;
}

namespace {

constexpr float kModelScale = 32.0f;  // model units to arena units

// A positive source names a static entry, and those are numbered from 1. The count is therefore
// also the highest index a row may use: three positive sources allow entries 1 to 3.
int countPositive(const MT_PART* rows, int n, int8_t MT_PART::*src) {
    int c = 0;
    for (int i = 0; i < n; ++i)
        if (rows[i].*src > 0) ++c;
    return c;
}

// Tells whether a row's source can be read: above 0 a static entry, below 0 pose channel -src - 1,
// and 0 no source at all. With 20 channels, -20 reads channel 19 and passes, while -21 is refused.
bool sourceOk(int8_t src, int statics, int channels) {
    if (src > 0) return src <= statics;
    if (src < 0) return -src - 1 < channels;
    return true;
}

// The world point p x m (p a model point, w 1).
void transform(float* out, const float* m, const float* p) {
    // Points are row vectors here, so the translation sits in m[12] to m[14] and the axes in the
    // rows above it.
    for (int j = 0; j < 3; ++j) out[j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
}

// Shading switch of one row's scene part.
void setRowShading(MT_DATA* mt, int row, int noShade) {
    // Part 0 marks a row with nothing to draw, so there is no scene part to switch.
    if (mt->mtd[row].part != 0) NgrSetNoShadingToScenePart(mt->sceneId | mt->mtd[row].part, noShade);
}

// Walks a variadic list of part numbers up to a closing 0 and sets or clears the flags on their
// rows. Part 0 can't be named in such a list because it ends it; numbers out of range are skipped
// and the walk goes on.
void linkList(MT_DATA* mt, int flags, va_list ap, bool on) {
    for (;;) {
        const int p = va_arg(ap, int);
        if (p == 0) break;
        if (p < 0 || p >= MT_PART_MAX) continue;
        const int row = mt->change[p];
        if (row >= mt->objectNum) continue;
        if (on)
            mt->mtd[row].flag = uint16_t(mt->mtd[row].flag | flags);
        else
            mt->mtd[row].flag = uint16_t(mt->mtd[row].flag & ~flags);
        // Shading is a state of the scene part as well as a row flag, so a change of MT_NOSHADE
        // has to be passed on to the scene library. Other flags take effect when the row is next
        // computed or drawn.
        if (flags & MT_NOSHADE) setRowShading(mt, row, on ? 1 : 0);
    }
}

}  // namespace

// ---- loading ---------------------------------------------------------------------

int MTValidateTree(const MT_TREE* tree, const char* name) {
    // Checks everything the copying in MTSetupModel and the recursion in MTCalcSub rely on. The
    // checks build on each other: pointers before the counts read through them, counts before the
    // rows, and the child list's length before its entries are followed. Returns 0, or -1 with the
    // reason printed.
    auto bad = [name](const char* what) {
        plat::debugf("%s: model tree refused: %s\n", name ? name : "(model)", what);
        return -1;
    };
    if (!tree || !tree->chanelNum || !tree->objectNum || !tree->mtd || !tree->chield || !tree->change)
        return bad("missing table");
    const int channels = *tree->chanelNum, parts = *tree->objectNum;
    if (channels < 1 || channels > MT_POSE_CHANNELS) return bad("channel count out of range");
    if (parts < 1 || parts > MT_PART_MAX) return bad("part count out of range");
    const MT_PART* rows = tree->mtd;
    const int nT = countPositive(rows, parts, &MT_PART::trans);
    const int nR = countPositive(rows, parts, &MT_PART::rotate);
    const int nS = countPositive(rows, parts, &MT_PART::scale);
    // Static entries start at index 1, so n of them need n + 1 slots. That is why a count equal to
    // MT_PART_MAX is already too many.
    if (nT >= MT_PART_MAX || nR >= MT_PART_MAX || nS >= MT_PART_MAX) return bad("too many static entries");
    if ((nT && !tree->trans) || (nR && !tree->rotate) || (nS && !tree->scale)) return bad("missing static table");
    for (int i = 0; i < parts; ++i) {
        if (!sourceOk(rows[i].trans, nT, channels) || !sourceOk(rows[i].rotate, nR, channels) ||
            !sourceOk(rows[i].scale, nS, channels))
            return bad("source beyond the static entries or the channels");
    }

    // The child list must end within its 256 bytes.
    int length = 0;
    while (length < MT_CHILD_MAX && tree->chield[length] != 255) ++length;
    if (length == MT_CHILD_MAX) return bad("child list without its end");

    // The part map is a permutation of the rows.
    bool mapped[MT_PART_MAX] = {};
    for (int i = 0; i < parts; ++i) {
        const int row = tree->change[i];
        if (row >= parts) return bad("part map names a row beyond the part count");
        // Distinct values below the part count, one for each part, must cover every row.
        // MTSetupModel needs this to fill rowPart, the inverse map, without gaps.
        if (mapped[row]) return bad("part map names a row twice");
        mapped[row] = true;
    }

    // Children: 1-based rows up to a 0, before the list's end; every row is the
    // child of at most one row, and the root row of none.
    int parent[MT_PART_MAX];
    for (int& p : parent) p = -1;
    for (int r = 0; r < parts; ++r) {
        // child is an index into the shared child list, not a row. With the list 2, 3, 0 a row
        // whose child is 0 owns rows 1 and 2 counted from zero; a row without children points at
        // an entry that is already 0.
        for (int i = rows[r].child;; ++i) {
            if (i >= length) return bad("children run past the end of the child list");
            const int c = tree->chield[i];
            if (c == 0) break;
            if (c > parts) return bad("child beyond the part count");
            // Entry 1 is row 0, where MTCalc starts its walk down the tree.
            if (c == 1) return bad("the root row is a child");
            if (parent[c - 1] >= 0) return bad("a row is a child twice");
            parent[c - 1] = r;
        }
    }
    // With one parent per row, a cycle is a parent chain that never ends.
    for (int r = 0; r < parts; ++r) {
        // A chain without a cycle leaves the tree after at most as many steps as there are parts.
        // If p is still a row after more steps than that, the chain loops, and MTCalcSub would
        // recurse without end.
        int p = r, steps = 0;
        while (p >= 0 && steps <= parts) {
            p = parent[p];
            ++steps;
        }
        if (p >= 0) return bad("the child list has a cycle");
    }
    return 0;
}

// Copies the tree into the work, because MTLink and MTUnlink change row flags while the program
// runs and the table is const. A tree refused by the check leaves the work untouched; a missing
// scene part is only found in the last loop, after the tables have been replaced.
int MTSetupModel(MT_DATA* mt, const MT_TREE* tree, int sceneId, const char* name) {
    if (MTValidateTree(tree, name) != 0) return -1;
    mt->sceneId = sceneId;
    const int parts = *tree->objectNum;
    mt->chanelNum = *tree->chanelNum;
    mt->objectNum = parts;
    // Clears the rows beyond the new part count too, so that no flags of an earlier, larger model
    // remain.
    std::memset(mt->mtd, 0, sizeof mt->mtd);
    std::memcpy(mt->mtd, tree->mtd, sizeof(MT_PART) * size_t(parts));

    std::memset(mt->trans, 0, sizeof mt->trans);
    std::memset(mt->rotate, 0, sizeof mt->rotate);
    std::memset(mt->scale, 0, sizeof mt->scale);
    const int nT = countPositive(mt->mtd, parts, &MT_PART::trans);
    const int nR = countPositive(mt->mtd, parts, &MT_PART::rotate);
    const int nS = countPositive(mt->mtd, parts, &MT_PART::scale);
    // The copy starts at entry 1 because a source of 0 means none. The table pointer may be null
    // when the count is 0, hence the test.
    if (nT) std::memcpy(mt->trans[1], tree->trans[1], sizeof(float) * 3 * size_t(nT));
    if (nR) std::memcpy(mt->rotate[1], tree->rotate[1], sizeof(float) * 3 * size_t(nR));
    if (nS) std::memcpy(mt->scale[1], tree->scale[1], sizeof(float) * 3 * size_t(nS));

    std::memset(mt->chield, 0, sizeof mt->chield);
    // The closing 255 is copied as well; finishRow stops at it.
    for (int i = 0; i < MT_CHILD_MAX; ++i) {
        mt->chield[i] = tree->chield[i];
        if (tree->chield[i] == 255) break;
    }
    std::memset(mt->change, 0, sizeof mt->change);
    std::memcpy(mt->change, tree->change, size_t(parts));

    std::memset(mt->rotFlag, 0, sizeof mt->rotFlag);
    // Marks the channels that drive a rotation: a rotate source of -3 sets rotFlag[2]. MTDiff
    // turns these channels the short way round and moves the others in a straight line.
    for (int i = 0; i < parts; ++i)
        if (mt->mtd[i].rotate < 0) mt->rotFlag[-mt->mtd[i].rotate - 1] = 1;

    std::memset(mt->node, 0, sizeof mt->node);
    std::memset(mt->rowPart, 0, sizeof mt->rowPart);
    // The index serves twice in this loop: as a part number for alpha and change, and as a row for
    // mtd and node.
    for (int i = 0; i < parts; ++i) {
        mt->alpha[i] = 255;
        if (mt->mtd[i].flag & MT_NOSHADE) setRowShading(mt, i, 1);
        // The inverse of change: if change[5] is 2, rowPart[2] becomes 5. Matrices, positions and
        // alpha are kept by part, flags and draw nodes by row.
        mt->rowPart[mt->change[i]] = i;
        MT_DRAW_NODE& n = mt->node[i];
        n.row = i;
        // MTPut receives nothing but the node, so the node has to lead back to its work.
        n.owner = mt;
        n.head.kind = DRAW_KIND_MODEL_PART;
        n.head.depth = 0.0f;
        if (mt->mtd[i].part != 0) {
            const NGR_PART* p = NgrGetScenePart(sceneId | mt->mtd[i].part);
            if (!p) {
                plat::debugf("%s: the scene has no part %d (row %d)\n", name ? name : "(model)",
                             mt->mtd[i].part, i);
                return -1;
            }
            // A translucent part keeps all eight corners of its box, since finishRow takes its
            // depth from the corner with the greatest one. Other parts are sorted by the centre,
            // the mean of the eight corners.
            if (mt->mtd[i].flag & MT_TRANSLUCENT) {
                for (int k = 0; k < 8; ++k)
                    for (int j = 0; j < 3; ++j) n.point[k][j] = p->bbox[k][j];
            } else {
                for (int j = 0; j < 3; ++j) {
                    float s = 0.0f;
                    for (int k = 0; k < 8; ++k) s += p->bbox[k][j];
                    n.point[0][j] = s / 8.0f;
                }
            }
        }
    }
    return 0;
}

// Fills a work for one fighter and costume. The scene is read before the tree is set up, because
// MTSetupModel looks up every row's part in it. Only bad arguments return -1; failures to load go
// to readErrorReport.
int MTInit(MT_DATA* mt, int fighter, int costume) {
    if (!mt || fighter < 0 || fighter >= FIGHTER_NUM || costume < 0 || costume > 3) {
        plat::debugf("MTInit: no model for fighter %d costume %d\n", fighter, costume);
        return -1;
    }
    const MODEL_DATA& md = modelData[fighter][costume];
    mt->fighter = fighter;
    mt->stepDone = 0;
    mt->stepNum = 0;
    mt->firstKey = nullptr;
    mt->nowKey = nullptr;
    mt->lightList = nullptr;
    // MTCalc multiplies this in, so a 0 left here would flatten the model to a point.
    for (float& s : mt->rootScale) s = 1.0f;
    vec3Init(mt->pos, MT_PART_MAX);
    vec3Init(mt->step, MT_PART_MAX);
    vec3Init(mt->value, MT_PART_MAX);
    std::memset(mt->matrix, 0, sizeof mt->matrix);

    const std::string path = std::string(".\\BIN\\") + md.scene;
    const int scene = NgrReadSceneInfBin(plat::resolvePath(path.c_str()).c_str());
    if (scene < 0) {
        plat::debugOut("シーンデータの読み込みに失敗しました。\n");
        plat::debugf("ファイル名：%s\n", path.c_str());
        readErrorReport(path.c_str());
    }
    mt->sceneId = scene;

    mt->faceTexSet = -1;
    mt->faceNum = 0;
    mt->faceList = changeFaceDataP[fighter][costume];
    // A model without a face file keeps faceTexSet at -1 and faceNum at 0.
    if (md.face) {
        const std::string facePath = std::string(".\\BIN\\") + md.face;
        const int16_t set = int16_t(readReplaceTexture2(facePath.c_str()));
        if (set < 0) {
            plat::debugOut("顔データの読み込みに失敗しました。\n");
            plat::debugf("ファイル名：%s\n", facePath.c_str());
            readErrorReport(facePath.c_str());
        }
        mt->faceTexSet = set;
        // Counts the faces up to the first entry that isn't positive; the limit keeps the count
        // within int16_t.
        int n = 0;
        if (mt->faceList)
            while (n < INT16_MAX && mt->faceList[n] > 0) ++n;
        mt->faceNum = int16_t(n);
    }

    if (MTSetupModel(mt, md.tree, scene, path.c_str()) != 0) readErrorReport(path.c_str());

    // Hand parts belong to a player, so a work that neither player uses skips them. This comes
    // after the rows and the part map are in place.
    if (mt == pl1data.motion) initHandPart(&pl1data);
    if (mt == pl2data.motion) initHandPart(&pl2data);
    return 0;
}

// ---- motion ----------------------------------------------------------------------

float setRotDiff(float v) {
    // Brings an angle difference into -180 up to but not including 180: 190 becomes -170 and 180
    // becomes -180. NaN gives 0.
    if (v != v) return 0.0f;
    if (v >= 180.0f) {
        // For infinity or a very large float, taking 360 away changes nothing and the loop below
        // would never end. Such a value gives 0.
        const float n = v - 360.0f;
        if (n == v) return 0.0f;
        v = n;
        while (v >= 180.0f) v -= 360.0f;
    } else if (v < -180.0f) {
        const float n = v + 360.0f;
        if (n == v) return 0.0f;
        v = n;
        while (v < -180.0f) v += 360.0f;
    }
    return v;
}

// Brings an angle into 0 up to but not including 360, with the same guards against NaN and huge
// values as setRotDiff.
float setRotDiff2(float v) {
    if (v != v) return 0.0f;
    if (v >= 360.0f) {
        const float n = v - 360.0f;
        if (n == v) return 0.0f;
        v = n;
        while (v >= 360.0f) v -= 360.0f;
    } else if (v < 0.0f) {
        const float n = v + 360.0f;
        if (n == v) return 0.0f;
        v = n;
        while (v < 0.0f) v += 360.0f;
        // A tiny negative angle such as -0.000001 rounds to exactly 360 when 360 is added, which
        // lies outside the range.
        if (v == 360.0f) v = 0.0f;
    }
    return v;
}

// Sets the step that takes each channel from its present value to the pose. It starts from where
// the channel is, not from the previous key, so a motion cut off halfway blends into the next one.
// Time is counted in half frames.
void MTDiff(MT_DATA* mt, const MOT_AP* pose, int16_t frames) {
    const int h = 2 * int(frames);
    const int channels = mt->chanelNum < MT_POSE_CHANNELS ? mt->chanelNum : MT_POSE_CHANNELS;
    // A key of no frames can't be divided by its length. With stepNum at 0, MTStep returns 0
    // before adding anything, and MTChangeAnim goes on to the following key.
    if (h == 0) {
        for (int c = 0; c < channels; ++c)
            for (int j = 0; j < 3; ++j) mt->step[c][j] = pose->ch[c][j] - mt->value[c][j];
        mt->stepDone = 0;
        mt->stepNum = 0;
        return;
    }
    for (int c = 0; c < channels; ++c) {
        for (int j = 0; j < 3; ++j) {
            if (mt->rotFlag[c]) {
                // MTStep only adds, so an angle may have run past the range; it is brought back
                // before the difference is taken.
                mt->value[c][j] = setRotDiff2(mt->value[c][j]);
                // The short way round: from 350 to 10 the plain difference is -340, which
                // setRotDiff turns into 20. Over 10 frames that is 1 degree per half frame.
                mt->step[c][j] = setRotDiff(setRotDiff2(pose->ch[c][j]) - mt->value[c][j]) / float(h);
            } else {
                mt->step[c][j] = (pose->ch[c][j] - mt->value[c][j]) / float(h);
            }
        }
    }
    mt->stepDone = 0;
    mt->stepNum = h;
}

// Starts a motion at its first key, blending from the present pose over that key's frames.
// firstKey stays put as the lowest key a loop may return to. A null list leaves the running motion
// alone.
void MTSetAnim(MT_DATA* mt, const MOT_ANIM* list) {
    if (!list) return;
    mt->firstKey = list;
    mt->nowKey = list;
    if (!list->pose) {  // an empty list: nothing to reach
        mt->stepDone = 0;
        mt->stepNum = 0;
        return;
    }
    MTDiff(mt, list->pose, list->frames);
}

// Takes a key's pose at once, without blending, and holds it for the key's length because the
// steps are zero. firstKey and nowKey are not touched, so MTChangeAnim later goes on from the key
// after nowKey.
void MTSetAngle(MT_DATA* mt, const MOT_ANIM* key) {
    if (!key || !key->pose) return;
    const int channels = mt->chanelNum < MT_POSE_CHANNELS ? mt->chanelNum : MT_POSE_CHANNELS;
    for (int c = 0; c < channels; ++c)
        for (int j = 0; j < 3; ++j) {
            mt->value[c][j] = key->pose->ch[c][j];
            mt->step[c][j] = 0.0f;
        }
    mt->stepDone = 0;
    mt->stepNum = 2 * key->frames;
}

// Moves every channel on and returns 1 while the key is running, 0 once it is over. Zero frames is
// a pause and counts as running.
int MTStep(MT_DATA* mt, int frames) {
    if (frames == 0) return 1;
    if (mt->stepNum == 0) return 0;
    const float k = float(2 * frames);
    for (int c = 0; c < mt->chanelNum; ++c)
        for (int j = 0; j < 3; ++j) mt->value[c][j] += k * mt->step[c][j];
    mt->stepDone += 2 * frames;
    // The last step may go past the pose: a 10-frame key has 20 half frames, and steps of 3 frames
    // reach 24 on the fourth call. No error builds up, since MTDiff measures from the value
    // actually reached. Stepping back before the key's start ends it as well.
    if (mt->stepDone >= mt->stepNum || mt->stepDone < 0) {
        mt->stepDone = 0;
        mt->stepNum = 0;
        return 0;
    }
    return 1;
}

// Steps the motion and moves to the next key when one is over. Returns 0 when there is no motion
// or it has ended; nowKey then stays on the last key, so later calls give 0 again.
int MTChangeAnim(MT_DATA* mt, int frames) {
    if (MTStep(mt, frames) == 1) return 1;
    if (!mt->nowKey || !mt->nowKey->pose) return 0;
    // A list closes with an entry without a pose, whose frames say how many entries to go back and
    // whose flags say whether to loop.
    const MOT_ANIM* next = mt->nowKey + 1;
    if (next->pose) {
        mt->nowKey = next;
        MTDiff(mt, next->pose, next->frames);
        return 1;
    }
    if (next->flags == 0) return 0;  // loop 0: the motion has ended
    // With five keys the end entry has index 5; going back 2 lands on index 3, so the last two
    // keys repeat. A count of 0 or less, or one reaching before the list, restarts it from the
    // first key.
    const MOT_ANIM* to = next - next->frames;
    if (next->frames <= 0 || to < mt->firstKey) to = mt->firstKey;
    mt->nowKey = to;
    MTDiff(mt, to->pose, to->frames);
    return 1;
}

// ---- computing -------------------------------------------------------------------

void MTCalc(MT_DATA* mt) {
    if (mt->objectNum <= 0) return;
    NgrPushMatrix();
    NgrTranslatef(mt->rootPos[0], mt->rootPos[1], mt->rootPos[2]);
    if (mt->rootRot[0] != 0.0f) NgrRotateXf(mt->rootRot[0]);
    if (mt->rootRot[1] != 0.0f) NgrRotateYf(mt->rootRot[1]);
    if (mt->rootRot[2] != 0.0f) NgrRotateZf(mt->rootRot[2]);
    // Model units become arena units at the root, so every row below inherits the factor and the
    // stored positions are in arena units.
    const float s[16] = {kModelScale * mt->rootScale[0], 0, 0, 0, 0, kModelScale * mt->rootScale[1], 0, 0,
                         0, 0, kModelScale * mt->rootScale[2], 0, 0, 0, 0, 1};
    NgrMultMatrixf(s);
    MTCalcSub(mt, 1);
    NgrPopMatrix();
}

namespace {

// Steps 5 to 7 of a row: store the matrix and position, the node's depth, then
// the children.
void finishRow(MT_DATA* mt, int r) {
    const MT_PART& row = mt->mtd[r];
    // The row gives flags and children, while the results are stored under its part number.
    const int p = mt->rowPart[r];
    float* m = mt->matrix[p];
    float frame[16];  // what the children hang from
    NgrGetMatrixf(frame);
    for (int k = 0; k < 16; ++k) m[k] = frame[k];
    // Only the stored matrix is turned. The children hang from the unturned frame, so the turn
    // doesn't spread down the tree.
    if (row.flag & MT_TURNED)
        for (int k : {0, 1, 2, 8, 9, 10}) m[k] = -m[k];  // x and z axes reversed: exact
    mt->pos[p][0] = m[12];
    mt->pos[p][1] = m[13];
    mt->pos[p][2] = m[14];

    MT_DRAW_NODE& n = mt->node[r];
    float out[3];
    if (row.flag & MT_TRANSLUCENT) {
        // If none of the corners can be projected, the depth stays at -1.
        float depth = -1.0f;
        for (int k = 0; k < 8; ++k) {
            if (NgrProjectToScreen(n.point[k], out) && out[2] > depth) {
                depth = out[2];
                transform(n.ref, m, n.point[k]);
            }
        }
        n.head.depth = depth;
    } else if (row.flag & MT_OPAQUE) {
        if (NgrProjectToScreen(n.point[0], out)) {
            n.head.depth = out[2];
            transform(n.ref, m, n.point[0]);
        }
    }

    for (int i = row.child; i < MT_CHILD_MAX; ++i) {
        const int c = mt->chield[i];
        if (c == 0 || c == 255) break;
        // The child before has left its own transforms on the current matrix, so each one starts
        // again from this row's frame.
        NgrLoadMatrixf(frame);
        MTCalcSub(mt, c);
    }
}

// src must not be 0, which would read before the first channel; the callers test for that. -1
// gives channel 0.
const float* sourceValue(MT_DATA* mt, int8_t src, const float (*table)[3]) {
    if (src > 0) return table[src];
    return mt->value[-src - 1];
}

}  // namespace

void MTFrameMatrix(const MT_DATA* mt, int part, float* out) {
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // A part the model doesn't have gives the identity matrix.
    const bool known = mt && part >= 0 && part < MT_PART_MAX && mt->change[part] < mt->objectNum &&
                       mt->change[part] < MT_PART_MAX;
    const float* m = known ? mt->matrix[part] : kIdentity;
    for (int k = 0; k < 16; ++k) out[k] = m[k];
    // Reversing the two axes a second time restores exactly the frame finishRow gave the children.
    if (known && (mt->mtd[mt->change[part]].flag & MT_TURNED))
        for (int k : {0, 1, 2, 8, 9, 10}) out[k] = -out[k];
}

void MTCalcSub(MT_DATA* mt, int r) {
    if (r < 1 || r > mt->objectNum) return;
    const int ri = r - 1;
    const MT_PART& row = mt->mtd[ri];
    // An unlinked row ends its whole branch: the row and everything below it keep the matrices
    // they had.
    if (!(row.flag & MT_LINK)) return;
    if (row.trans != 0) {
        const float* t = sourceValue(mt, row.trans, mt->trans);
        NgrTranslatef(t[0], t[1], t[2]);
    }
    // Both kinds turn about z, then y, then x, but they store the angles differently: a pose
    // channel holds z, y, x and a static entry x, y, z.
    if (row.rotate < 0) {
        const float* v = mt->value[-row.rotate - 1];
        if (v[0] != 0.0f) NgrRotateZf(v[0]);
        if (v[1] != 0.0f) NgrRotateYf(v[1]);
        if (v[2] != 0.0f) NgrRotateXf(v[2]);
    } else if (row.rotate > 0) {
        const float* v = mt->rotate[row.rotate];
        if (v[2] != 0.0f) NgrRotateZf(v[2]);
        if (v[1] != 0.0f) NgrRotateYf(v[1]);
        if (v[0] != 0.0f) NgrRotateXf(v[0]);
    }
    if (row.scale != 0) {
        const float* s = sourceValue(mt, row.scale, mt->scale);
        // Scaling is uniform and reads only the first value. A 0 means no scaling, so it can't be
        // used to hide a part.
        if (s[0] != 0.0f) NgrScalef(s[0]);
    }
    finishRow(mt, ri);
}

// Places one part and its children at a position of the caller's choosing, passing over the row's
// own sources and its MT_LINK flag. If the part is still linked into the tree, the next MTCalc
// overwrites the result.
void MTCalcPart(MT_DATA* mt, int part, const float* pos, const float* rot, const float* scale) {
    if (part < 0 || part >= MT_PART_MAX) return;
    const int r = mt->change[part];
    if (r >= mt->objectNum) return;
    NgrPushMatrix();
    NgrTranslatef(pos[0], pos[1], pos[2]);
    if (rot[0] != 0.0f) NgrRotateXf(rot[0]);
    if (rot[1] != 0.0f) NgrRotateYf(rot[1]);
    if (rot[2] != 0.0f) NgrRotateZf(rot[2]);
    const float s[16] = {kModelScale * scale[0], 0, 0, 0, 0, kModelScale * scale[1], 0, 0,
                         0, 0, kModelScale * scale[2], 0, 0, 0, 0, 1};
    NgrMultMatrixf(s);
    finishRow(mt, r);
    NgrPopMatrix();
}

// Takes a row, not a part number. A row that carries both flags counts as opaque.
int MTCheck(MT_DATA* mt, int row) {
    if (row < 0 || row >= MT_PART_MAX) return 0;
    if (mt->mtd[row].flag & MT_OPAQUE) return 1;
    if (mt->mtd[row].flag & MT_TRANSLUCENT) return 4;
    return 0;
}

void MTPut(DRAW_LIST* node) {
    // The cast relies on the list head lying at the very start of MT_DRAW_NODE.
    MT_DRAW_NODE* n = reinterpret_cast<MT_DRAW_NODE*>(node);
    MT_DATA* mt = n->owner;
    if (!mt || n->row < 0 || n->row >= MT_PART_MAX) return;
    const MT_PART& row = mt->mtd[n->row];
    if (row.part == 0) return;
    const int p = mt->rowPart[n->row];
    NgrPushMatrix();
    NgrLoadMatrixf(mt->matrix[p]);
    if (row.flag & MT_TRANSLUCENT) NgrSetColorAlphaValue(float(mt->alpha[p]));
    if (row.flag & MT_NSP)
        NgrDrawScenePartNSP(mt->sceneId | row.part);
    else
        NgrDrawScenePart(mt->sceneId | row.part);
    NgrPopMatrix();
}

// ---- part flags and alpha --------------------------------------------------------

void MTLink(MT_DATA* mt, int flags, ...) {
    // The part list must close with 0, as in MTLink(mt, MT_NOSHADE, 3, 5, 0); linkList has no
    // other way to find its end.
    va_list ap;
    va_start(ap, flags);
    linkList(mt, flags, ap, true);
    va_end(ap);
}

void MTUnlink(MT_DATA* mt, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    linkList(mt, flags, ap, false);
    va_end(ap);
}

void MTSetAlpha(MT_DATA* mt, int part, int alpha) {
    if (part < 0 || part >= MT_PART_MAX) return;
    // Only the low byte is kept, so 256 becomes 0, not full opacity.
    mt->alpha[part] = alpha & 0xff;
}

int MTGetAlpha(MT_DATA* mt, int part) {
    if (part < 0 || part >= MT_PART_MAX) return 0;
    return mt->alpha[part];
}

// ---- light flash -----------------------------------------------------------------

int MTSetLightAnim(MT_DATA* mt, const MT_LIGHT_ANIM* list, int side) {
    // A work runs one flash at a time; a request during another is turned down with 0.
    if (mt->lightList) return 0;
    MT_LIGHT_ANIM* buf = side == 0 ? mtFlashData1P : mtFlashData2P;
    // The buffer holds 128 entries and the end entry: a longer list is cut there.
    int n = 0;
    if (list)
        while (n < MT_FLASH_MAX && list[n].part != -1) {
            buf[n] = list[n];
            ++n;
        }
    buf[n] = MT_LIGHT_ANIM{-1, 0, 0, nullptr};
    // Set before the process is created, because mtLightAnimTask gives up at once when it finds no
    // list.
    mt->lightList = buf;
    if (!TSCreateProcess(PROC_MT_LIGHT_ANIM, TS_PAGE_SIZE, 0, mt)) {
        // Without its process the flash would never end and block every later one.
        mt->lightList = nullptr;
        return 0;
    }
    return 1;
}

void MTFinLightAnim(MT_DATA* mt) {
    if (!mt->lightList) return;
    // The flash doesn't end here. Its task finds the time used up on a later pass, applies each
    // entry's end state and only then frees lightList.
    for (MT_LIGHT_ANIM* e = mt->lightList; e->part != -1; ++e) e->frames = 0;
}

void mtLightAnimTask(void* work) {
    (void)work;
    MT_DATA* mt = reinterpret_cast<MT_DATA*>(TSTakeArgument());
    if (!mt || !mt->lightList) return;
    MT_LIGHT_ANIM* list = mt->lightList;

    int count = 0;
    while (count < MT_FLASH_MAX && list[count].part >= 0) ++count;
    if (count == 0) {
        mt->lightList = nullptr;
        return;
    }
    // Part 0 in the first entry stands for the whole model, and any entries after it are ignored.
    const bool everyPart = list[0].part == 0;
    if (everyPart) count = 1;

    struct State {
        int pos;
        int last;
        bool done;
    } st[MT_FLASH_MAX];
    // last starts at a value that is neither 0 nor 1, so the first shading step of a pattern gets
    // applied.
    for (int i = 0; i < count; ++i) st[i] = {0, -100, false};

    // Applies shading (1) or no shading (0) to the entry's part, or to every part.
    auto apply = [mt, everyPart](const MT_LIGHT_ANIM& e, int shaded) {
        if (everyPart) {
            // Starts at 1 because a 0 would close the part list of MTLink.
            for (int p = 1; p < mt->objectNum; ++p) {
                if (shaded)
                    MTUnlink(mt, MT_NOSHADE, p, 0);
                else
                    MTLink(mt, MT_NOSHADE, p, 0);
            }
        } else if (shaded) {
            MTUnlink(mt, MT_NOSHADE, e.part, 0);
        } else {
            MTLink(mt, MT_NOSHADE, e.part, 0);
        }
    };

    for (int t = 0;; ++t) {
        int left = 0;
        for (int i = 0; i < count; ++i) {
            if (st[i].done) continue;
            const MT_LIGHT_ANIM& e = list[i];
            // A pattern holds 1 for shaded, 0 for unshaded, -1 for the end and -2 to start over.
            // An entry without a pattern ends on its first pass.
            int s = e.pattern ? e.pattern[st[i].pos] : -1;
            if (s == -2) {
                st[i].pos = 0;
                // The first step is read in the same pass, so a restart costs no frame: 1, 0, -2
                // plays as 1, 0, 1, 0.
                s = e.pattern[0];
                if (s < 0) s = -1;  // a pattern of nothing but restarts: stop
            }
            // The time limit counts from pass 0, so an entry with 3 frames can play in passes 0 to
            // 3.
            if (s == -1 || e.frames < t) {
                // End state -2 leaves the part shaded and -1 unshaded; with other values it keeps
                // what the pattern last set.
                if (e.endState == -2) apply(e, 1);
                if (e.endState == -1) apply(e, 0);
                st[i].done = true;
                continue;
            }
            if (s != st[i].last) {
                if (s == 1) apply(e, 1);
                if (s == 0) apply(e, 0);
                st[i].last = s;
            }
            ++st[i].pos;
            ++left;
        }
        if (left == 0) break;
        TSNextProcess(1);
    }
    // Lets MTSetLightAnim accept the next flash.
    mt->lightList = nullptr;
}

// count is the number of vectors, not of floats.
void vec3Init(float (*v)[3], int count) {
    for (int i = 0; i < count; ++i) v[i][0] = v[i][1] = v[i][2] = 0.0f;
}
