// The accessory framework: the accessory process, the per-side pools, setting an
// accessory up and the per-frame operations the routines compose.
#include "player/anim/Accmain.h"

#include <cmath>

#include "VXLlib/Exproduc.h"
#include "VXLlib/Invmtx.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrScene.h"
#include "platform/plat.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/tsStart.h"

// Gives cloth, hair and similar mesh parts a trailing motion by rewriting their vertices.
// mimeDataInit checks a MIME_DATA description against the loaded mesh, takes stretches of the
// side's pools and records the rest positions. The per-frame functions build on each other:
// getBaseVect measures how far the base points travelled, movePartData turns that into lagging
// offsets, setLimitLength bounds the distances, moveAroundData drags the linked vertices along and
// calcSpeNormal rebuilds the triangle planes. Pool space is handed out in sequence and comes back
// as a whole through mimePoolReset, which accessoryTask calls before it enters the fighter's
// routine.
int32_t accessoryFlag[2];
int32_t accTamuronFlag[2];
int32_t accOndreiFlag[2];
int32_t accBrondFlag[2];
float accPlaneAng[2][2];

MIME_BASE baseData1P[MIME_BASE_POOL], baseData2P[MIME_BASE_POOL];
MIME_AROUND aroundOrgPos1P[MIME_AROUND_POOL], aroundOrgPos2P[MIME_AROUND_POOL];
int16_t buildTriNum1P[MIME_ROW_POOL][MIME_TRI_ROW], buildTriNum2P[MIME_ROW_POOL][MIME_TRI_ROW];
int16_t calcSpeData1P[MIME_TRI_POOL], calcSpeData2P[MIME_TRI_POOL];
// The fill points name the next free element of each pool. The amount in use is the fill point
// minus the pool's start, so the two must stay in the same array.
MIME_BASE* baseDataP1P = baseData1P;
MIME_BASE* baseDataP2P = baseData2P;
MIME_AROUND* aroundOrgPosP1P = aroundOrgPos1P;
MIME_AROUND* aroundOrgPosP2P = aroundOrgPos2P;
int16_t (*buildTriNumP1P)[MIME_TRI_ROW] = buildTriNum1P;
int16_t (*buildTriNumP2P)[MIME_TRI_ROW] = buildTriNum2P;
int16_t* calcSpeDataP1P = calcSpeData1P;
int16_t* calcSpeDataP2P = calcSpeData2P;

// Indexed by the fighter number, so the order of the rows is the numbering: fighter 9 gets
// accIkarumi.
constinit const ACC_FUNC accFunc[13] = {
    accRavo, accSolen, accDorak, accTamuron, accVorlash, accLirel, accOndrei,
    accZhal, accBrond, accIkarumi, accNessa, accFenro, accYlvane,
};

namespace {

// The pools and fill points of one side.
struct SidePools {
    MIME_BASE* base;
    // The fill members point at the global fill points themselves, so advancing through them moves
    // the shared state although SidePools is returned by value.
    MIME_BASE** baseFill;
    MIME_AROUND* around;
    MIME_AROUND** aroundFill;
    int16_t (*rows)[MIME_TRI_ROW];
    int16_t (**rowFill)[MIME_TRI_ROW];
    int16_t* tris;
    int16_t** triFill;
};

// Every side other than 1 gets the first set, so a caller must have ruled out sides above 1
// beforehand.
SidePools pools(int side) {
    if (side == 1)
        return {baseData2P, &baseDataP2P, aroundOrgPos2P, &aroundOrgPosP2P,
                buildTriNum2P, &buildTriNumP2P, calcSpeData2P, &calcSpeDataP2P};
    return {baseData1P, &baseDataP1P, aroundOrgPos1P, &aroundOrgPosP1P,
            buildTriNum1P, &buildTriNumP1P, calcSpeData1P, &calcSpeDataP1P};
}

// p x M for a row vector (x, y, z, w).
void transform(const float* p, float w, const float* m, float* out) {
    // A w of 1 transforms a point, a w of 0 a direction: with no rotation and a translation of
    // (10, 0, 0), (1, 2, 3) becomes (11, 2, 3) or stays (1, 2, 3). `out` must not overlap `p`,
    // which is still read after the first component is written.
    for (int j = 0; j < 3; ++j) out[j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + w * m[12 + j];
}

float distance(const float* a, const float* b) {
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// The vertex is rebuilt from rest plus offset, not moved on from its present place, so rounding
// and length limits of earlier frames do not pile up in the mesh.
void setVertex(float* v, const MIME_BASE& b) {
    v[0] = b.rest[0] + b.offset[0];
    v[1] = b.rest[1] + b.offset[1];
    v[2] = b.rest[2] + b.offset[2];
}

bool validVertex(int v, const NGR_PART* part) { return v >= 0 && v < part->vertex_num; }

// Every vertex number of the description names a vertex of the mesh.
bool descriptionFits(const MIME_DATA* d, const NGR_PART* part) {
    for (int i = 0; i < d->baseNum; ++i) {
        if (!d->base || !validVertex(d->base[i], part)) return false;
        // Keep numbers are read unsigned, so they reach vertex 255, and accInitBasePoint and
        // setLimitLength must use the same cast. Base numbers are read signed: above 127 they turn
        // negative and the description is refused.
        if (d->keep && !validVertex(uint8_t(d->keep[i]), part)) return false;
    }
    if (d->baseNum > 0 && !d->affect) return false;
    for (int i = 0; i < d->aroundNum; ++i) {
        if (!d->around) return false;
        const MIME_AROUND_DATA& a = d->around[i];
        if (!validVertex(a.vertex, part)) return false;
        // -1 stands for no link; any other number has to name a vertex.
        if (a.link1 != -1 && !validVertex(a.link1, part)) return false;
        if (a.link2 != -1 && !validVertex(a.link2, part)) return false;
    }
    for (int i = 0; i < d->baseNum + d->aroundNum; ++i)
        if (!d->move || !validVertex(d->move[i], part)) return false;
    return true;
}

void refuse(const MIME_DATA* d, const PL_DATA* pl, const char* why) {
    plat::debugf("accessory: part %d of fighter %d (side %d) refused: %s\n", d->part, pl->fighter, pl->side,
                 why);
}

}  // namespace

// Only the fill points go back; the contents stay. A MIME_WORK set up earlier on this side still
// points into the pools, and the next set-up overwrites what it uses, so reset only when the
// side's pieces are done with.
void mimePoolReset(int side) {
    const SidePools p = pools(side);
    *p.baseFill = p.base;
    *p.aroundFill = p.around;
    *p.rowFill = p.rows;
    *p.triFill = p.tris;
}

// ---- the process -------------------------------------------------------------------------

void accessoryTask(void*) {
    PL_DATA* pl = reinterpret_cast<PL_DATA*>(TSTakeArgument());
    if (!pl || pl->side > 1 || pl->fighter >= FIGHTER_NUM) return;
    // Without this, each new accessory process of the side would add its pieces behind the old
    // ones until getMimeWorks refused them.
    mimePoolReset(pl->side);
    accessoryFlag[pl->side] = 0;
    if (accFunc[pl->fighter]) accFunc[pl->fighter](pl);
}

// ---- set-up ------------------------------------------------------------------------------

int getMimeWorks(PL_DATA* pl, MIME_WORK* work, const MIME_DATA* data) {
    const SidePools p = pools(pl->side);
    const int b = data->baseNum, a = data->aroundNum;
    // All three pools are checked before one is advanced, so a refusal leaves the fill points as
    // they were. Each moving vertex needs a triangle row: 8 base and 12 around vertices take 20
    // rows. The triangle list is not reserved here because its length is known only after the mesh
    // is scanned.
    const bool fits = (*p.baseFill - p.base) + b <= MIME_BASE_POOL &&
                      (*p.aroundFill - p.around) + a <= MIME_AROUND_POOL &&
                      (*p.rowFill - p.rows) + b + a <= MIME_ROW_POOL;
    if (!fits) {
        refuse(data, pl, "the side's pools have no room");
        return -1;
    }
    work->base = *p.baseFill;
    *p.baseFill += b;
    work->around = *p.aroundFill;
    *p.aroundFill += a;
    work->triRow = *p.rowFill;
    *p.rowFill += b + a;
    return 0;
}

// Returns 0, or -1 with the work zeroed and no pool space kept. The mesh must be in its rest shape
// at the call, since its present vertices are recorded as the rest positions. Whatever can fail
// comes before the changes to the model's draw lists and scale, so a refused piece leaves the
// model alone.
int mimeDataInit(const MIME_DATA* data, MIME_WORK* work, PL_DATA* pl) {
    *work = MIME_WORK{};
    MT_DATA* mt = pl->motion;
    if (!mt || pl->side > 1 || data->part >= MT_PART_MAX) {
        refuse(data, pl, "no model");
        return -1;
    }
    const int row = mt->change[data->part];
    if (row >= mt->objectNum || mt->mtd[row].part == 0) {
        refuse(data, pl, "the part has no mesh");
        return -1;
    }
    NGR_PART* part = NgrGetScenePart(mt->sceneId | mt->mtd[row].part);
    if (!part || !part->vertex || !part->vertex_index) {
        refuse(data, pl, "the mesh is not loaded");
        return -1;
    }
    if (!descriptionFits(data, part)) {
        refuse(data, pl, "a vertex number lies outside the mesh");
        return -1;
    }

    const SidePools p = pools(pl->side);
    // Remembered so that giveBack can undo getMimeWorks when the triangle list overflows. The
    // triangle fill point needs no copy, as it moves only after success.
    MIME_BASE* baseFill = *p.baseFill;
    MIME_AROUND* aroundFill = *p.aroundFill;
    int16_t(*rowFill)[MIME_TRI_ROW] = *p.rowFill;
    if (getMimeWorks(pl, work, data) != 0) return -1;

    // Triangle rows and the list of distinct triangles (room kept for its end).
    int16_t* list = *p.triFill;
    // One element is held back for the closing -1: with 10 free, 9 triangles fit. A completely
    // used pool gives -1, not even room for the end mark.
    const int room = int(p.tris + MIME_TRI_POOL - list) - 1;
    auto giveBack = [&]() {
        *p.baseFill = baseFill;
        *p.aroundFill = aroundFill;
        *p.rowFill = rowFill;
        *work = MIME_WORK{};
        refuse(data, pl, "the side's triangle list has no room");
    };
    if (room < 0) {
        giveBack();
        return -1;
    }
    int count = 0;
    const int moving = data->baseNum + data->aroundNum;
    for (int i = 0; i < moving; ++i) {
        const int v = data->move[i];
        int16_t* r = work->triRow[i];
        int k = 0;
        // Collects the triangles that use vertex v. The row stops at MIME_TRI_ROW - 1 entries so
        // that at least one -1 closes it.
        for (int t = 0; t < part->triangle_num && k < MIME_TRI_ROW - 1; ++t) {
            const int16_t* vi = part->vertex_index[t];
            if (vi[0] != v && vi[1] != v && vi[2] != v) continue;
            r[k++] = int16_t(t);
            // setSpeData does not check for space, so the limit has to be tested before it is
            // called.
            if (count == room) {
                // Full: only a triangle already listed may come.
                bool listed = false;
                for (int j = 0; j < count && !listed; ++j) listed = list[j] == t;
                if (!listed) {
                    giveBack();
                    return -1;
                }
            }
            // A triangle shared by several moving vertices enters the list once, so calcSpeNormal
            // computes its plane once a call.
            count = setSpeData(list, count, int16_t(t));
        }
        for (; k < MIME_TRI_ROW; ++k) r[k] = -1;
    }
    list[count] = -1;
    work->triList = list;
    *p.triFill = list + count + 1;

    // Draw variant and scale.
    if (data->flag & MIME_NSP)
        MTLink(mt, MT_NSP, int(data->part), 0);
    else
        MTUnlink(mt, MT_NSP, int(data->part), 0);
    if (data->flag & MIME_SCALE099) {
        const int8_t s = mt->mtd[row].scale;
        // The sign of the scale index selects the table: a positive s names scale[s], a negative
        // one value[-s - 1], so -1 is value[0] and -3 is value[2]. Zero has no triple to change.
        float* triple = s > 0 ? mt->scale[s] : (s < 0 ? mt->value[-s - 1] : nullptr);
        if (triple) triple[0] = triple[1] = triple[2] = 0.99f;
    }

    work->part = part;
    // These are pointers into the motion data, not copies: the per-frame functions see each newly
    // computed matrix and position, and the work must not outlive the MT_DATA.
    work->matrix = mt->matrix[data->part];
    work->pos = mt->pos[data->part];
    work->depth = &mt->node[row].head.depth;
    accInitBasePoint(part, data, work->matrix, work->base);
    accInitAroundPoint(part, data, work->around);
    accInitFrontPoint(part, work->front1, work->front2);
    for (int j = 0; j < 3; ++j) {
        work->disp[j] = 0.0f;
        // Starting from the present position makes the first getPartsVect report only the movement
        // since set-up, not a jump from the origin.
        work->prevPos[j] = work->pos[j];
    }
    for (int j = 0; j < 4; ++j) work->frontVec1[j] = work->frontVec2[j] = 0.0f;
    return 0;
}

void accInitBasePoint(NGR_PART* part, const MIME_DATA* data, const float* matrix, MIME_BASE* base) {
    for (int i = 0; i < data->baseNum; ++i) {
        MIME_BASE& b = base[i];
        const float* v = part->vertex[data->base[i]];
        // Pool entries are reused after a reset, so an old offset or displacement must be cleared
        // here.
        b = MIME_BASE{};
        b.rest[0] = v[0];
        b.rest[1] = v[1];
        b.rest[2] = v[2];
        b.rest[3] = 1.0f;
        transform(b.rest, 1.0f, matrix, b.world);
        // The rest distance to the keep vertex, in model units, is the reference for
        // setLimitLength. It stays 0 without a keep list, and then setLimitLength returns early.
        if (data->keep) b.length = distance(v, part->vertex[uint8_t(data->keep[i])]);
    }
}

void accInitAroundPoint(NGR_PART* part, const MIME_DATA* data, MIME_AROUND* around) {
    for (int i = 0; i < data->aroundNum; ++i) {
        const MIME_AROUND_DATA& d = data->around[i];
        MIME_AROUND& a = around[i];
        a = MIME_AROUND{};
        a.vertex = part->vertex[d.vertex];
        for (int j = 0; j < 3; ++j) a.rest[j] = a.vertex[j];
        if (d.link1 != -1) {
            // The link points at the live vertex while rest1 keeps its starting place;
            // moveAroundData takes the difference of the two as the link's movement.
            a.link1 = part->vertex[d.link1];
            for (int j = 0; j < 3; ++j) a.rest1[j] = a.link1[j];
            a.dist1 = distance(a.rest, a.rest1);
        }
        if (d.link2 != -1) {
            a.link2 = part->vertex[d.link2];
            for (int j = 0; j < 3; ++j) a.rest2[j] = a.link2[j];
            a.dist2 = distance(a.rest, a.rest2);
        }
    }
}

void accInitFrontPoint(NGR_PART* part, float (*first)[4], float (*second)[4]) {
    // Box corners are numbered by bits, as in checkMinMaxCube: bit 0 is the high x side, bit 1
    // high y, bit 2 high z. The rows are therefore the high and low x faces, then the high and low
    // y faces, and each average is a face centre.
    static const int kCorners[4][4] = {{1, 3, 5, 7}, {0, 2, 4, 6}, {2, 3, 6, 7}, {0, 1, 4, 5}};
    float* out[4] = {first[0], first[1], second[0], second[1]};
    for (int k = 0; k < 4; ++k) {
        for (int j = 0; j < 3; ++j) {
            float s = 0.0f;
            for (int c : kCorners[k]) s += part->bbox[c][j];
            out[k][j] = s * 0.25f;
        }
        out[k][3] = 1.0f;
    }
}

// ---- per frame -------------------------------------------------------------------------

void getFrontVect(MIME_WORK* work, const float* frame) {
    if (!work->part) return;
    const float* m = frame ? frame : work->matrix;
    float(*pairs[2])[4] = {work->front1, work->front2};
    float* outs[2] = {work->frontVec1, work->frontVec2};
    for (int k = 0; k < 2; ++k) {
        // The difference of opposite face centres is the box's x or y axis in model space. It is
        // transformed with w 0, so the part's position has no influence, and the box's size drops
        // out on normalising.
        const float v[3] = {pairs[k][0][0] - pairs[k][1][0], pairs[k][0][1] - pairs[k][1][1],
                            pairs[k][0][2] - pairs[k][1][2]};
        float* o = outs[k];
        transform(v, 0.0f, m, o);
        o[3] = 0.0f;
        NgrVect_normal(o);
        NgrVect_normal(o);
    }
}

void getBaseVect(MIME_BASE* base, const float* matrix, int count) {
    for (int i = 0; i < count; ++i) {
        MIME_BASE& b = base[i];
        float now[3];
        // The rest point is transformed, not the displaced vertex, so the cloth's own swing does
        // not feed back into the measured movement. Since world is overwritten, a second call with
        // the same matrix reports zero.
        transform(b.rest, 1.0f, matrix, now);
        for (int j = 0; j < 3; ++j) {
            b.disp[j] = now[j] - b.world[j];
            b.world[j] = now[j];
        }
    }
}

void getPartsVect(float* prev, float* disp, const float* cur) {
    for (int j = 0; j < 3; ++j) {
        disp[j] = cur[j] - prev[j];
        prev[j] = cur[j];
    }
}

void movePartData(NGR_PART* part, MIME_BASE* base, const MIME_DATA* data, const float* matrix) {
    if (!part) return;
    float inv[16];
    NgrInvmtx4(matrix, inv);
    // A part that has never been computed has no inverse; its offsets wait for
    // a matrix rather than turning into non-numbers for good.
    for (float x : inv)
        if (!std::isfinite(x)) return;
    // With MIME_RATED, affect scales the target and these fixed rates ease towards it; otherwise
    // affect is itself the easing rate. For a lag of 96 and an offset of 0 on x, a rated factor of
    // 2 aims at 2 and gives 0.5, then 0.875; an unrated 0.25 aims at 1 and gives 0.25, then
    // 0.4375.
    static const float kRatedEase[3] = {0.25f, 0.25f, 0.0625f};
    for (int i = 0; i < data->baseNum; ++i) {
        MIME_BASE& b = base[i];
        // The movement is negated so that the vertex trails behind the part, and the inverse
        // matrix brings it from world space into the model space of the vertices. With no movement
        // the target is 0 and the offset eases back to rest.
        const float back[3] = {-b.disp[0], -b.disp[1], -b.disp[2]};
        float lag[3];
        transform(back, 0.0f, inv, lag);
        const float* r = data->affect[i];
        for (int j = 0; j < 3; ++j) {
            if (data->flag & MIME_RATED) {
                const float t = r[j] * lag[j] / 96.0f;
                b.offset[j] += (t - b.offset[j]) * kRatedEase[j];
            } else {
                const float t = lag[j] / 96.0f;
                b.offset[j] += (t - b.offset[j]) * r[j];
            }
        }
        setVertex(part->vertex[data->base[i]], b);
    }
}

void movePartData0(NGR_PART* part, MIME_BASE* base, const MIME_DATA* data, float rate) {
    if (!part) return;
    for (int i = 0; i < data->baseNum; ++i) {
        MIME_BASE& b = base[i];
        // Lets the offset die away without regard to movement: at a rate of 0.25 an offset of 8
        // becomes 6, then 4.5; a rate of 1 returns to rest at once.
        for (float& o : b.offset) o -= o * rate;
        setVertex(part->vertex[data->base[i]], b);
    }
}

void setLimitLength(NGR_PART* part, const MIME_DATA* data, MIME_BASE* base, float shrink, float stretch) {
    if (!part || !data->keep) return;
    for (int i = 0; i < data->baseNum; ++i) {
        float* p = part->vertex[data->base[i]];
        // The keep vertex is read at its present place. If it is itself a base vertex, it has
        // already been limited only when it stands earlier in the list, so chains should run from
        // the fixed end outwards.
        const float* q = part->vertex[uint8_t(data->keep[i])];
        const float len = base[i].length;
        const float d = distance(p, q);
        float want;
        if (d > (1.0f + stretch) * len)
            want = (1.0f + stretch) * len;
        else if (d < (1.0f - shrink) * len)
            want = (1.0f - shrink) * len;
        else
            continue;
        // A vertex sitting on its keep vertex has no direction to be pushed in.
        if (d <= 0.0f) continue;
        // With a length of 10, shrink 0.1 and stretch 0.2, distances from 9 to 12 pass; a vertex
        // at 15 gets k = 0.8 and lands at 12. Only the mesh vertex changes, the stored offset does
        // not.
        const float k = want / d;
        for (int j = 0; j < 3; ++j) p[j] = q[j] + (p[j] - q[j]) * k;
    }
}

void checkMinMaxCube(float (*bbox)[3], const float* point) {
    // Corners 0 and 7 hold the minimum and maximum of each axis. A point below the minimum in y
    // moves the four corners without bit 1, which are 0, 1, 4 and 5, so the box stays a box. It
    // only grows here.
    for (int j = 0; j < 3; ++j) {
        const int bit = 1 << j;
        if (point[j] < bbox[0][j]) {
            for (int c = 0; c < 8; ++c)
                if (!(c & bit)) bbox[c][j] = point[j];
        } else if (point[j] > bbox[7][j]) {
            for (int c = 0; c < 8; ++c)
                if (c & bit) bbox[c][j] = point[j];
        }
    }
}

void checkMinMaxCubeS(float (*bbox)[3], const float (*vertex)[3], const int8_t* list, int count) {
    for (int i = 0; i < count; ++i) checkMinMaxCube(bbox, vertex[list[i]]);
}

void moveAroundData(MIME_AROUND* around, const MIME_DATA* data) {
    for (int i = 0; i < data->aroundNum; ++i) {
        MIME_AROUND& a = around[i];
        if (!a.vertex) continue;
        // The movements of the linked vertices are added with their weights: link 1 moved by 4 at
        // weight 0.5 and link 2 by 2 at 0.25 shift the vertex by 2.5. Run this after the base
        // vertices are final; a link to another around vertex sees this frame's place only if that
        // one comes earlier in the list.
        float sum[3] = {0, 0, 0};
        if (a.link1)
            for (int j = 0; j < 3; ++j) sum[j] += (a.link1[j] - a.rest1[j]) * data->around[i].weight1;
        if (a.link2)
            for (int j = 0; j < 3; ++j) sum[j] += (a.link2[j] - a.rest2[j]) * data->around[i].weight2;
        for (int j = 0; j < 3; ++j) a.vertex[j] = a.rest[j] + sum[j];
    }
}

void calcSpeNormal(NGR_PART* part, const MIME_DATA* data, const int16_t* triList) {
    if (!part || !triList || (data->flag & MIME_NSP)) return;
    for (; *triList >= 0; ++triList) {
        const int t = *triList;
        const int16_t* vi = part->vertex_index[t];
        const float* p0 = part->vertex[vi[0]];
        const float* p1 = part->vertex[vi[1]];
        const float* p2 = part->vertex[vi[2]];
        const float a[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
        const float b[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
        float n[3];
        NgrExproduct(n, a, b);
        NgrVect_normal(n);
        float* pl = part->plane[t];
        pl[0] = n[0];
        pl[1] = n[1];
        pl[2] = n[2];
        // The fourth value makes n . p + d zero on the plane: a triangle through (0, 0, 2) with
        // normal (0, 0, 1) gets -2.
        pl[3] = -(p0[0] * n[0] + p0[1] * n[1] + p0[2] * n[2]);
    }
}

void copyVertSpe(NGR_PART* src, NGR_PART* dst, const int16_t* triList, const MIME_DATA* data) {
    if (!src || !dst || !triList) return;
    for (const int16_t* t = triList; *t >= 0; ++t) {
        if (*t >= dst->triangle_num) continue;
        // Negating all four values keeps the same plane but turns its face round, (0, 0, 1, -2) to
        // (0, 0, -1, 2). The source planes must already be up to date, and both meshes must number
        // these triangles and vertices alike.
        for (int j = 0; j < 4; ++j) dst->plane[*t][j] = -src->plane[*t][j];
    }
    for (int i = 0; i < data->baseNum + data->aroundNum; ++i) {
        const int v = data->move[i];
        if (v >= dst->vertex_num) continue;
        for (int j = 0; j < 3; ++j) dst->vertex[v][j] = src->vertex[v][j];
    }
}

// ---- helpers -----------------------------------------------------------------------------

int setSpeData(int16_t* list, int count, int16_t tri) {
    for (int i = 0; i < count; ++i)
        if (list[i] == tri) return count;
    list[count] = tri;
    return count + 1;
}

int checkCameraView(int32_t view, const int32_t* list) {
    // A negative number ends the list, so a negative view matches nothing.
    for (; *list >= 0; ++list)
        if (*list == view) return 1;
    return 0;
}

float setMax(float value, float limit) {
    // Clamps to the range -limit to limit, which expects a limit of at least 0: with 5, a value of
    // 7 gives 5 and -7 gives -5.
    if (value > limit) return limit;
    if (value < -limit) return -limit;
    return value;
}

void rotationCopy(MT_DATA* mt, int a, int b) {
    if (a < 0 || b < 0 || a >= MT_PART_MAX || b >= MT_PART_MAX) return;
    // The signed cast turns a row of 255 into -1, which the next test rejects as no row.
    const int ra = int8_t(mt->change[a]), rb = int8_t(mt->change[b]);
    if (ra < 0 || rb < 0 || ra >= mt->objectNum || rb >= mt->objectNum) return;
    mt->mtd[rb].trans = mt->mtd[ra].trans;
    mt->mtd[rb].rotate = mt->mtd[ra].rotate;
    // The scale is an index, as mimeDataInit reads it, so afterwards both rows use the same triple
    // and a change to its values shows on both.
    mt->mtd[rb].scale = mt->mtd[ra].scale;
}

// Computes row number r, counted from 1, starting from the matrix of part p, which must already be
// computed. The push and pop give the caller its current matrix back.
void calcAccFirst(MT_DATA* mt, int p, int r) {
    if (p < 0 || p >= MT_PART_MAX) return;
    NgrPushMatrix();
    NgrLoadMatrixf(mt->matrix[p]);
    MTCalcSub(mt, r);
    NgrPopMatrix();
}
