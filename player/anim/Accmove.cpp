// Accessory motion variants.
#include "player/anim/Accmove.h"

#include <algorithm>
#include <cmath>

#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrScene.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "player/plsub.h"
#include "state/world.h"

// Reshapes accessory meshes in ways the common chase does not cover. Some functions ease a stored
// offset per base vertex and place the vertex at rest plus offset; others write vertices straight
// from joint angles and leave that offset untouched. The base records must already hold rest
// positions, and the chases also read the displacement of the current frame. The angle-driven
// pushes finish with the keep-length limit, because a push takes no account of the distance to the
// anchor. A null part is left alone.
const int16_t baseLirelRLeg[] = {25, 26, -1};
const int16_t baseLirelLLeg[] = {39, 40, -1};
// Row m of the rate table belongs to entry m here, so the two must change together. The columns
// weigh the first and the second leg.
const int16_t baseLirelFront[] = {24, 28, 34, 38, 70, 81, -1};
const float baseLirelFrontRate[6][2] = {{0.2f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.8f},
                                        {1.0f, 0.2f}, {0.9f, 0.4f}, {0.4f, 0.9f}};

namespace {

// Rebuilds the vertex from rest every time, so nothing accumulates in the mesh; the caller must
// update the offset first.
void setVertex(NGR_PART* part, const MIME_DATA* data, int i, const MIME_BASE& b) {
    float* v = part->vertex[data->base[i]];
    for (int j = 0; j < 3; ++j) v[j] = b.rest[j] + b.offset[j];
}

bool listed(const int16_t* list, int v) {
    for (; *list >= 0; ++list)
        if (*list == v) return true;
    return false;
}

int listIndex(const int16_t* list, int v) {
    for (int i = 0; list[i] >= 0; ++i)
        if (list[i] == v) return i;
    return -1;
}

// The vertices the morph may touch: below the triangle count, the move-list
// length and the shape size alike.
int morphBound(const NGR_PART* part, const MIME_DATA* data) {
    // One index runs through the move list, the shape arrays and the mesh, so the smallest of
    // their sizes has to bound it.
    return std::min({int(part->triangle_num), data->baseNum + data->aroundNum, ONDREI_SHAPE_NUM,
                     int(part->vertex_num)});
}

// True during a time stop and whenever timeSlow is odd. Here only changeOndreiWing asks; the other
// functions move regardless.
bool stopped() { return timeStop != 0 || (timeSlow & 1) != 0; }

}  // namespace

void movePartDataOld(NGR_PART* part, MIME_BASE* base, const MIME_DATA* data, const float* push,
                     const float* reference) {
    if (!part) return;
    // Only the direction of the relative motion counts, not its size: the sines and cosines of the
    // angle differences keep each target within its affect rate. With reference (1,0,0) and motion
    // (0,2,0), the target is (r0, 0, r2).
    const float a1 = std::atan2(reference[2], reference[0]);
    const float a2 = std::atan2(reference[1], reference[0]);
    for (int i = 0; i < data->baseNum; ++i) {
        MIME_BASE& b = base[i];
        const float* r = data->affect[i];
        float d[3];
        for (int j = 0; j < 3; ++j) d[j] = push[j] * 0.5f - b.disp[j];
        const float b1 = std::atan2(d[2], d[0]);
        const float b2 = std::atan2(d[1], d[0]);
        const float t[3] = {std::sin(b2 - a2) * r[0], std::cos(b2 - a2) * r[1], std::cos(b1 - a1) * r[2]};
        // Closes an eighth of the gap per call, so a gap of 8 becomes 7, then 6.125. This is the
        // lag.
        for (int j = 0; j < 3; ++j) b.offset[j] += (t[j] - b.offset[j]) * 0.125f;
        setVertex(part, data, i, b);
    }
}

void movePartData2(NGR_PART* part, MIME_BASE* base, const MIME_DATA* data, const float* push,
                   const float* direction, float length) {
    if (!part) return;
    for (int i = 0; i < data->baseNum; ++i) {
        MIME_BASE& b = base[i];
        const float* r = data->affect[i];
        for (int j = 0; j < 3; ++j) {
            // Here the size of the motion counts too. With push 2, displacement 0.5, rate 0.4 and
            // no direction, d is 0.5 and the target 0.2, so an offset of 0 moves to 0.025. A null
            // direction makes length irrelevant.
            float d = push[j] * 0.5f - b.disp[j];
            if (direction) d += direction[j] * length;
            b.offset[j] += (d * r[j] - b.offset[j]) * 0.125f;
        }
        setVertex(part, data, i, b);
    }
}

void setMovePartSpeedOndrei(NGR_PART* part, ONDREI_WING_STEP step, const MIME_DATA* data,
                            const float (*target)[3], int32_t* counter, int32_t frames) {
    *counter = frames;
    // The counter is set before this test, so a routine waiting on it gets the same count for a
    // refused part.
    if (!part) return;
    // Zero frames puts the whole distance into one step, which still needs one call of
    // movePartDataOndrei to take effect.
    const float k = frames == 0 ? 1.0f : 1.0f / float(frames);
    const int n = morphBound(part, data);
    for (int v = 0; v < n; ++v) {
        // A vertex takes part only if the move list holds its number at its own index.
        // movePartDataOndrei repeats this test and bound, so step entries left unset here are not
        // applied there.
        if (data->move[v] != v) continue;
        for (int j = 0; j < 3; ++j) step[v][j] = (target[v][j] - part->vertex[v][j]) * k;
    }
}

void movePartDataOndrei(NGR_PART* part, ONDREI_WING_STEP step, const MIME_DATA* data, int32_t* counter) {
    // Nothing here stops at zero. The caller must stop calling when the count runs out, or the
    // vertices overshoot the target shape.
    --*counter;
    if (!part) return;
    const int n = morphBound(part, data);
    for (int v = 0; v < n; ++v) {
        if (data->move[v] != v) continue;
        for (int j = 0; j < 3; ++j) part->vertex[v][j] += step[v][j];
    }
}

void movePartDataLimit(NGR_PART* part, MIME_BASE* base, const MIME_DATA* data, const float* first,
                       const float* second, const uint8_t (*belong)[2], const float* param) {
    if (!part) return;
    const float* P = param;
    const float fx = setRotDiff(first[0]), fz = setRotDiff(first[2]);
    const float sx = setRotDiff(second[0]), sz = setRotDiff(second[2]);

    float FX, FY, FB, FZ, FBZ;
    // From P[0] upward only the FB push acts; below it only FX and FY do.
    if (fx >= P[0]) {
        FX = FY = 0.0f;
        FB = -fx * P[3];
    } else {
        // Past -P[1] the factor grows from P[2] without a jump. With P[1] 40, P[2] 0.01, P[4]
        // 0.001 and fx -50 it is 0.02, so FY is -1.0, while FX stays linear at 0.5.
        const float f = fx >= -P[1] ? P[2] : P[2] - (fx + P[1]) * P[4];
        FY = f * fx;
        FX = -fx * P[2];
        FB = 0.0f;
    }
    if (fz <= P[5]) {
        FZ = FBZ = 0.0f;
    } else {
        FZ = fz * P[8];
        FBZ = fz * P[9];
        if (fz > P[6]) FZ += (fz - P[6]) * P[10] * fz;
        if (fx < -P[7]) FZ += -(fx + P[7]) * P[11] * fz;
    }

    float SX, SY, SB, SZ, SBZ;
    if (sx >= P[0]) {
        SX = SY = 0.0f;
        SB = -sx * P[3];
    } else {
        const float f = sx >= -P[1] ? P[2] : P[2] - (sx + P[1]) * P[4];
        SY = f * sx;
        SX = -sx * P[2];
        SB = 0.0f;
    }
    // The second joint pushes toward negative z, so its dead band is tested against -P[5].
    if (sz >= -P[5]) {
        SZ = SBZ = 0.0f;
    } else {
        SZ = sz * P[8];
        SBZ = sz * P[9];
        if (sz < -P[6]) SZ += -(sz + P[6]) * P[10] * sz;
        if (sx < -P[7]) SZ += (sx + P[7]) * P[11] * sz;
    }

    for (int i = 0; i < data->baseNum; ++i) {
        const int v = data->base[i];
        int cls = -1;
        // The list ends at class 5, so that number cannot serve as a working class. The first
        // match wins, and an unlisted vertex gets no push.
        for (const uint8_t(*e)[2] = belong; (*e)[1] != 5; ++e)
            if ((*e)[0] == v) {
                cls = (*e)[1];
                break;
            }
        if (cls < 0) continue;
        MIME_BASE& b = base[i];
        const float* r = data->affect[i];
        float* o = b.offset;
        switch (cls) {
        case 0:
            // Each push is a one-sided limit on the chased offset, so the chase must run first. A
            // push of 0.3 lifts an offset of 0.1 to 0.3 but leaves 0.5 alone; a zero push still
            // keeps the offset from going negative.
            o[0] = std::max(o[0], SX * r[0]);
            o[1] = std::min(o[1], SY * r[1]);
            o[2] = std::min(o[2], SZ * r[2]);
            break;
        case 1:
            o[0] = std::min(o[0], SB * r[0]);
            o[2] = std::min(o[2], SBZ * r[2]);
            break;
        case 2:
            o[0] = std::max(o[0], FX * r[0]);
            o[1] = std::min(o[1], FY * r[1]);
            o[2] = std::max(o[2], FZ * r[2]);
            break;
        case 3:
            o[0] = std::min(o[0], FB * r[0]);
            o[2] = std::max(o[2], FBZ * r[2]);
            break;
        case 4: {
            const float mx = (FB + SB) * 0.5f;
            // Class 4 answers to both joints: x and y change only when both limits lie below the
            // current x offset, and then take the mean. For z, limits of 0.4 and -0.2 around an
            // offset of 0 give 0.1.
            if (FB * r[0] < o[0] && SB * r[0] < o[0]) {
                o[0] = mx * r[0];
                o[1] = mx * r[1];
            }
            if (FBZ * r[2] > o[2] && SBZ * r[2] < o[2]) o[2] = (FBZ + SBZ) * 0.5f * r[2];
            break;
        }
        default:
            continue;
        }
        setVertex(part, data, i, b);
    }
    setLimitLength(part, data, base, 0.05f, 0.05f);
}

void movePartDataLimitYlvane(NGR_PART* part, const float* a, const MIME_DATA* data, MIME_BASE* base) {
    if (!part) return;
    for (int i = 0; i < data->baseNum; ++i) {
        float* v = part->vertex[data->base[i]];
        const float rz = base[i].rest[2];
        // Adds to the vertex as it stands, so the vertices must be placed afresh before each call
        // or the pushes pile up.
        if (a[0] > 0.0f) {
            v[0] += -0.08f * a[0];
            v[1] += -0.04f * a[0];
        }
        // Vertices on the side the angle points to move most. With a[2] at 10, a positive rest z
        // gains 1.2, a rest z of exactly zero 0.6 and a negative one 0.3.
        if (a[2] > 0.0f)
            v[2] += a[2] * (rz > 0.0f ? 0.12f : (rz == 0.0f ? 0.06f : 0.03f));
        else if (a[2] < 0.0f)
            v[2] += a[2] * (rz < 0.0f ? 0.12f : (rz == 0.0f ? 0.06f : 0.03f));
    }
    setLimitLength(part, data, base, 0.05f, 0.05f);
}

void movePartDataLimitYlvane2(NGR_PART* part, const float* a, const MIME_DATA* data, MIME_BASE* base) {
    if (!part) return;
    for (int i = 0; i < data->baseNum; ++i) {
        float* v = part->vertex[data->base[i]];
        const float* rest = base[i].rest;
        const float* r = data->affect[i];
        // Starts from rest, so whatever a chase wrote to these vertices beforehand is replaced.
        if (a[0] >= 0.0f) {
            v[0] = rest[0];
            v[1] = rest[1];
        } else {
            // The factor is continuous at -90. At -100 it is 0.03, which lowers y by 3.0 times its
            // rate while x gains 1.8 times its own.
            const float k = a[0] >= -90.0f ? 0.02f : 0.02f - (a[0] + 90.0f) * 0.001f;
            v[0] = rest[0] - a[0] * 0.018f * r[0];
            v[1] = rest[1] + a[0] * k * r[1];
        }
        if (a[2] <= 0.0f) {
            v[2] = rest[2];
        } else {
            const float k = a[2] <= 20.0f ? 0.02f : (a[2] - 20.0f) * 0.002f + 0.02f;
            v[2] = rest[2] + a[2] * k * r[2];
        }
    }
    setLimitLength(part, data, base, 0.05f, 0.05f);
}

void movePartDataLimitYlvane3(NGR_PART* part, const float* a, const MIME_DATA* data, MIME_BASE* base) {
    if (!part) return;
    for (int i = 0; i < data->baseNum; ++i) {
        float* v = part->vertex[data->base[i]];
        const float* rest = base[i].rest;
        const float* r = data->affect[i];
        if (a[0] >= 0.0f) {
            v[0] = rest[0];
            v[1] = rest[1];
        } else {
            v[0] = rest[0] - a[0] * 0.018f * r[0];
            v[1] = rest[1] + a[0] * 0.018f * r[1];
        }
        v[2] = a[2] >= 0.0f ? rest[2] : rest[2] + a[2] * 0.05f * r[2];
    }
    // The negative shrink puts the lower limit above the rest distance: the vertices are held
    // between 1.05 and 1.1 times it.
    setLimitLength(part, data, base, -0.05f, 0.1f);
}

void movePartDataLimitLirel(NGR_PART* part, const float* r1, const float* r2, const MIME_DATA* data,
                            MIME_BASE* base) {
    if (!part) return;
    // Never positive, and steeper in three bands that meet at -40 and -80. At -60 the factor is 20
    // x 0.00024 + 0.013 = 0.0178, giving -1.068.
    auto raise = [](float x) {
        if (x >= 0.0f) return 0.0f;
        if (x > -40.0f) return x * 0.013f;
        if (x > -80.0f) return (-(x + 40.0f) * 0.00024f + 0.013f) * x;
        return (-(x + 80.0f) * 0.00013f + 0.013f + 0.0096f) * x;
    };
    const float k1 = raise(r1[0]), k2 = raise(r2[0]);
    const float z1 = r1[2] > 0.0f ? r1[2] * 0.016f : 0.0f;
    const float z2 = r2[2] < 0.0f ? r2[2] * 0.016f : 0.0f;
    // Front weights per leg: below -60 degrees a weight of 0.75 or more becomes 1.
    auto weight = [](float w, float x) { return x >= -60.0f || w < 0.75f ? w : 1.0f; };

    for (int i = 0; i < data->baseNum; ++i) {
        const int v = data->base[i];
        float* p = part->vertex[v];
        const float* rest = base[i].rest;
        const float* r = data->affect[i];
        if (listed(baseLirelRLeg, v)) {
            p[0] = rest[0] - k1 * r[0];
            p[1] = rest[1] + k1 * r[1];
            p[2] = rest[2] + z1 * r[2];
        } else if (listed(baseLirelLLeg, v)) {
            p[0] = rest[0] - k2 * r[0];
            p[1] = rest[1] + k2 * r[1];
            p[2] = rest[2] + z2 * r[2];
        }
        const int m = listIndex(baseLirelFront, v);
        // A vertex in none of the three lists keeps the position it came with until the length
        // limit below.
        if (m < 0) continue;
        const float w1 = weight(baseLirelFrontRate[m][0], r1[0]);
        const float w2 = weight(baseLirelFrontRate[m][1], r2[0]);
        p[0] = rest[0] - k1 * r[0] * w1 - k2 * r[0] * w2;
        // Since raise is never positive, this means both legs are raised, and their weighted lifts
        // add up. Otherwise the leg with the larger weight alone sets the height, the second on a
        // tie.
        if (k1 != 0.0f && k2 != 0.0f && (k1 > 0.0f) == (k2 > 0.0f))
            p[1] = rest[1] + (k1 * w1 + k2 * w2) * r[1];
        else if (w1 <= w2)
            p[1] = rest[1] + k2 * r[1] * w2;
        else
            p[1] = rest[1] + k1 * r[1] * w1;
        p[2] = w1 <= w2 ? rest[2] + z2 * w2 : rest[2] + z1 * w1;
    }
    setLimitLength(part, data, base, -0.05f, 0.15f);
}

void movePartDataLimitHair(NGR_PART* part, const float (*rest)[3], const float (*angles)[3],
                           const float* body1, const float* body2, const float* extraZ, int32_t segments,
                           const int8_t* const* lists) {
    if (!part) return;
    // Saves the caller's matrix, which the identity load in the loop would overwrite. The null
    // test comes earlier, so push and pop stay paired.
    NgrPushMatrix();
    float z = 0.0f, y = 0.0f, x = 0.0f;
    for (int s = 0; s < segments; ++s) {
        NgrLoadIdentity();
        if (s == 0) {
            // The body's mean angles enter once and carry through all segments, and only z grows
            // along the chain. Body z of 10 and 20 with extraZ 5 and 3 gives 15, 20 and 23.
            z += (body1[2] + body2[2]) * 0.5f;
            y += (body1[1] + body2[1]) * 0.5f;
            x += (body1[0] + body2[0]) * 0.5f;
        } else {
            z += extraZ[s - 1];
        }
        NgrRotateZf(angles[s][2] + z);
        NgrRotateYf(angles[s][1] + y);
        NgrRotateXf(angles[s][0] + x);
        float m[16];
        NgrGetMatrixf(m);
        for (const int8_t* l = lists[s]; *l >= 0; ++l) {
            const float* r = rest[*l];
            float* v = part->vertex[*l];
            for (int j = 0; j < 3; ++j) v[j] = r[0] * m[j] + r[1] * m[4 + j] + r[2] * m[8 + j];
            // The box is not reset here, so the caller has to prepare it before the vertices are
            // tested against it.
            checkMinMaxCube(part->bbox, v);
        }
    }
    NgrPopMatrix();
}

void getChgSpeed(float (*out)[3], const float (*target)[3], float* const* current, int32_t count,
                 int32_t frames) {
    // Zero frames yields the full distance as one step. Going from 1 to 3 in 4 frames gives 0.5
    // per frame; the caller does the adding.
    const float step = frames == 0 ? 1.0f : 1.0f / float(frames);
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = (target[i][j] - current[i][j]) * step;
}

void setPartMove(NGR_PART* part, const MIME_DATA* data, MIME_BASE* base, const float* offset) {
    if (!part) return;
    for (int i = 0; i < data->baseNum; ++i) {
        float* v = part->vertex[data->base[i]];
        // Shifts all base vertices rigidly without recording it in the base records, so a later
        // chase places them from its own stored offset again.
        for (int j = 0; j < 3; ++j) v[j] = base[i].rest[j] + offset[j];
    }
}

int checkFrontBack(const PL_DATA* pl, float x, float y) {
    // Coinciding points have no direction between them, so they count as neither front nor back.
    if (x == pl->posX && y == pl->posY) return 0;
    const int32_t a = vecAcchi2Kocchi(x, y, pl->posX, pl->posY);
    // Multiplying by 16 makes 4096 angle units fill 16 bits, so the difference wraps by itself:
    // 4090 against 10 gives -256, a small angle. Within 0x2000, an eighth of a turn, the result is
    // 1; within the same margin of the opposite direction it is -1.
    const int16_t d = int16_t(uint16_t((int32_t(pl->rotY) - a) * 16));
    if (d >= -0x2000 && d <= 0x2000) return 1;
    const uint16_t u = uint16_t(d);
    if (u >= 0x6000 && u <= 0xa000) return -1;
    return 0;
}

void changeOndreiWing(float* current, const float* target, float* step, float rate, float maximum) {
    // While time is held, step keeps the value of the last running call.
    if (stopped()) return;
    for (int j = 0; j < 3; ++j) {
        step[j] = setMax((target[j] - current[j]) * rate, maximum);
        current[j] += step[j];
    }
}

int checkAction(int action, const int16_t* list) {
    for (; *list >= 0; ++list)
        if (*list == action) return action;
    // Action 0 can be a genuine match, so callers must compare with 0xffff rather than test for
    // zero.
    return 0xffff;
}
