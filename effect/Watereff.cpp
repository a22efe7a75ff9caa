// Water sprites and their callbacks; the facing quads, rings of quads and
// emissions; the emission-thunder process.
#include "effect/Watereff.h"

#include <cmath>
#include <cstring>

#include "VXLlib/Ngr.h"
#include "effect/Poly.h"
#include "player/kekkai.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/tsStart.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "state/world.h"

namespace {

// Sprite scales are stored as size times this factor. setSize multiplies by it, and easeSize and
// the deletion test in weSpeedDownCore divide it out again, so a size of 0.2 is held as 1.28.
constexpr float kWatereffSpriteScale = 6.4f;
constexpr float kWatereffDegToRad = 0.01745328f;

// k is 0 to 2 for x, y, z and selects words 1 to 3; word 0 stays free for the ring pointer and
// word 4 for the integer.
float velOf(const EFF_WORK* e, int k) { return effWorkF(e, 1 + k); }
void setVelOf(EFF_WORK* e, int k, float v) { effSetWorkF(e, 1 + k, v); }
// The casts go through 32 unsigned bits so that a negative value survives: -8 is stored as
// 4294967288 and read back as -8.
int32_t intWord(const EFF_WORK* e) { return int32_t(uint32_t(e->work[4])); }
void setIntWord(EFF_WORK* e, int32_t v) { e->work[4] = uint32_t(v); }

// Eases the size (scaleX / 6.4) to the target by 1/16 and writes both scales.
void easeSize(EFF_WORK* e, float target, float rate) {
    // Only scaleX is read and both scales are written, so a sprite made with different width and
    // height becomes square at the first call. The rate comes from the caller: size 1.0 with
    // target 0.5 and rate 1/16 gives 0.96875.
    float s = e->scaleX / kWatereffSpriteScale;
    s += (target - s) * rate;
    e->scaleX = e->scaleY = s * kWatereffSpriteScale;
}

void move(EFF_WORK* e) {
    for (int k = 0; k < 3; ++k) e->pos[k] += velOf(e, k);
}

// Velocity x and z ease to 0 and y to the target, by rate times the difference.
void easeVelocity(EFF_WORK* e, float targetY, float rate) {
    // Each call removes a fixed share of the remaining difference, so the velocity nears its
    // target without overshooting. With y at 0, target -10 and rate 1/16 it becomes -0.625, then
    // about -1.211.
    setVelOf(e, 0, velOf(e, 0) + (0.0f - velOf(e, 0)) * rate);
    setVelOf(e, 1, velOf(e, 1) + (targetY - velOf(e, 1)) * rate);
    setVelOf(e, 2, velOf(e, 2) + (0.0f - velOf(e, 2)) * rate);
}

// The colours of the drops' particle rings (a table of this unit alone).
const uint8_t watereffConcentCol[8][4] = {{0, 0, 0, 0},       {255, 255, 255, 255}, {64, 192, 255, 255},
                                  {192, 0, 0, 255},   {255, 192, 0, 255},   {255, 127, 0, 255},
                                  {255, 127, 63, 255}, {0, 0, 0, 0}};

// Shared tick of the drops and fragments. The sprite moves with the velocity left by the previous
// tick, and only then is that velocity eased towards word 4, here a whole y velocity. Word 0 must
// be 0 or point to a DOTS ring, since any other value would be followed as a pointer.
void weSpeedDownCore(EFF_WORK* e, float rate, bool shrinking) {
    move(e);
    // A shrinking sprite keeps its size up to age 16 and then loses 3 percent a tick; the other
    // kind grows by 2 percent a tick from the start.
    const float f = shrinking ? (e->age <= 16 ? 1.0f : 0.97f) : 1.02f;
    e->scaleX *= f;
    e->scaleY *= f;
    // The limit is a size of 0.1, not a raw scale: a fragment of size 0.2 gets there after 23
    // shrinking ticks.
    if (e->scaleY / kWatereffSpriteScale <= 0.1f) deleteDrawList(&e->head);
    // The spin is taken from the x velocity, so it dies away as that eases to 0, and its sign
    // gives the direction of turning.
    e->rot += velOf(e, 0);
    easeVelocity(e, float(intWord(e)), rate);
    // Up to age 24 the ring is moved to the sprite's new position. From age 25 it is made
    // one-shot, so its particles are no longer replaced and it runs out by itself. The pointer is
    // cleared at once because the pool may hand that record to another effect later.
    if (DOTS* ring = reinterpret_cast<DOTS*>(e->work[0])) {
        if (e->age < 25) {
            for (int k = 0; k < 3; ++k) ring->pos[k] = e->pos[k];
        } else {
            ring->state |= PARTICLE_ONE_SHOT;
            e->work[0] = 0;
        }
    }
}

void setSize(EFF_WORK* e, float sx, float sy) {
    e->scaleX = sx * kWatereffSpriteScale;
    e->scaleY = sy * kWatereffSpriteScale;
}

}  // namespace

// ---- water sprites ----------------------------------------------------------------------

const int16_t effSLonePat[76] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,  //
    12, 13, 14, 15, 8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,                  //
    12, 13, 14, 15, 8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,                  //
    12, 13, 14, 15, 8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,                  //
    20, 21, 22, 23, -1, -1, 0,  0,
};

// The matrix stack serves as a calculator: after the translation, elements 12 to 14 of the matrix
// are the offset carried into its space. The pop comes before the sprite is requested, so the
// early return for a full pool leaves the stack balanced.
EFF_WORK* setSplashEff(uint16_t slot, const EFFECT_INFO* row, const float* matrix, const float* position,
                       const float* baseVelocity, const float* offset, float sizeX, float sizeY, float targetSize) {
    float m[16];
    NgrPushMatrix();
    NgrLoadMatrixf(matrix);
    NgrTranslatef(offset[0], offset[1], offset[2]);
    NgrGetMatrixf(m);
    NgrPopMatrix();
    EFF_WORK* e = effectSet(nullptr, row, slot, 0);
    if (!e) return nullptr;
    for (int k = 0; k < 3; ++k) {
        e->pos[k] = position[k];
        // The way to the target is divided by 32, so a target 320 units away gives 10 units a tick
        // before baseVelocity is added. The callback eases this velocity, so it sets a direction
        // and a starting speed, not an arrival time.
        setVelOf(e, k, (m[12 + k] - position[k]) / 32.0f + baseVelocity[k]);
    }
    setSize(e, sizeX, sizeY);
    e->alpha = 224;
    // Word 4 holds an integer, so the size is kept in thousandths: 0.5 becomes 500, and
    // spSplashFin divides by 1000 again.
    setIntWord(e, int32_t(targetSize * 1000.0f));
    e->func = spSplashFin;
    return e;
}

void spSplashFin(EFF_WORK* e) {
    easeSize(e, float(intWord(e)) / 1000.0f, 1.0f / 16.0f);
    // From the starting 224 the alpha reaches 4 after 55 calls and stays there; this callback
    // never removes the sprite itself.
    if (e->alpha > 4) e->alpha = int16_t(e->alpha - 4);
    // The check works on a copy, and the sprite takes the corrected point only on a hit. The
    // return then also skips the easing, so the velocity is unchanged for the next tick.
    float p[3] = {e->pos[0], e->pos[1], e->pos[2]};
    if (gpKekkaiHitCheck(p)) {
        // Outside: set back onto the barrier, no move this frame.
        for (int k = 0; k < 3; ++k) e->pos[k] = p[k];
        return;
    }
    move(e);
    easeVelocity(e, -10.0f, 1.0f / 16.0f);
}

// Fades a sprite out while its size goes on easing, with word 4 read as size times 1000. The
// sprite goes only when alpha falls below 0: from 224, the 28th call reaches 0 and the 29th
// deletes it.
void spFinishFin(EFF_WORK* e) {
    e->alpha = int16_t(e->alpha - 8);
    easeSize(e, float(intWord(e)) / 1000.0f, 1.0f / 16.0f);
    if (e->alpha < 0) deleteDrawList(&e->head);
}

// Word 4 is read here as a plain y velocity, not in thousandths, so whoever installs this callback
// must store it that way.
void spTrunkFirstFin(EFF_WORK* e) {
    move(e);
    easeVelocity(e, float(intWord(e)), 1.0f / 32.0f);
}

void spWaterFirstFin(EFF_WORK* e) {
    // Word 4 is the age up to which the sprite waits. Holding the frame at 0 makes the animation
    // start from its first cell afterwards; with a value of 5, the sprite appears and starts
    // moving at age 6.
    if (e->age <= intWord(e)) {
        e->frame = 0;
        return;
    }
    e->flags &= ~EFF_HIDDEN;
    move(e);
    // The fade stops once alpha is 32 or less, so a brighter sprite ends between 25 and 32 and
    // stays visible.
    if (e->alpha > 32) e->alpha = int16_t(e->alpha - 8);
    // The target size is fixed here because word 4 is already taken by the starting age.
    easeSize(e, 0.5f, 1.0f / 32.0f);
    easeVelocity(e, -10.0f, 1.0f / 32.0f);
}

// The velocity is never eased, so the sprite flies straight on. The barrier check gets the
// sprite's own position, so a correction takes effect directly, after the move.
void spWaterTail(EFF_WORK* e) {
    move(e);
    gpKekkaiHitCheck(e->pos);
}

// A sprite callback receives nothing but the sprite, so each pair of rate and size behaviour needs
// its own function. The number is the divisor of the easing rate, and the D forms shrink while the
// others grow.
void weSpeedDown8(EFF_WORK* e) { weSpeedDownCore(e, 1.0f / 8.0f, false); }
void weSpeedDown16(EFF_WORK* e) { weSpeedDownCore(e, 1.0f / 16.0f, false); }
void weSpeedDown24(EFF_WORK* e) { weSpeedDownCore(e, 1.0f / 24.0f, false); }
void weSpeedDown32(EFF_WORK* e) { weSpeedDownCore(e, 1.0f / 32.0f, false); }
void weSpeedDown8D(EFF_WORK* e) { weSpeedDownCore(e, 1.0f / 8.0f, true); }
void weSpeedDown16D(EFF_WORK* e) { weSpeedDownCore(e, 1.0f / 16.0f, true); }
void weSpeedDown24D(EFF_WORK* e) { weSpeedDownCore(e, 1.0f / 24.0f, true); }
void weSpeedDown32D(EFF_WORK* e) { weSpeedDownCore(e, 1.0f / 32.0f, true); }

void setSLoneEff(EFF_WORK* e, float a1, float a2, float a3, float r1, float r2, float r3, int16_t frame,
                 int16_t alpha, float sizeX, float sizeY) {
    if (!e) return;
    // The second and third pairs are crossed: a3 and r3 give y, while a2 and r2 give z.
    const float local[3] = {std::sin(a1) * r1, std::cos(a3) * r3, std::cos(a2) * r2};
    float v[3];
    NgrTransToWorld(local, v);
    for (int k = 0; k < 3; ++k) {
        // The step must be taken before the position is overwritten, or the velocity would be 0.
        // On the first call it measures from wherever the sprite was before.
        setVelOf(e, k, v[k] - e->pos[k]);
        e->pos[k] = v[k];
    }
    // A negative frame, such as the -1 entries of effSLonePat, leaves the current cell alone.
    if (frame >= 0) e->frame = uint16_t(frame);
    e->alpha = alpha;
    setSize(e, sizeX, sizeY);
}

// A drop takes half of the given velocity, with 8 added to y so that it first tends upwards, and a
// whole-number scatter on x and z that keeps drops from one source apart.
EFF_WORK* setDropEffCore(uint16_t slot, const EFFECT_INFO* row, const float* position, const float* velocity,
                         int32_t targetVy, float sizeX, float sizeY) {
    EFF_WORK* e = effectSet(nullptr, row, slot, EFF_TOWARD);
    if (!e) return nullptr;
    for (int k = 0; k < 3; ++k) e->pos[k] = position[k];
    setSize(e, sizeX, sizeY);
    setVelOf(e, 0, velocity[0] / 2.0f + float(ksRand() % 8 - 4));
    setVelOf(e, 1, velocity[1] / 2.0f + 8.0f);
    setVelOf(e, 2, velocity[2] / 2.0f + float(ksRand() % 8 - 4));
    setIntWord(e, targetVy);
    // weSpeedDownCore takes a non-zero word 0 for a ring, so it must be cleared before the first
    // tick; setDropEff fills it in afterwards.
    e->work[0] = 0;
    // About one drop in four slows at the gentler rate of 1/16, which varies how far the drops
    // travel.
    e->func = ksRand() % 4 == 0 ? weSpeedDown16 : weSpeedDown8;
    e->alpha = 192;
    changeAnimPat(e, 8);
    return e;
}

EFF_WORK* setDropEff(uint16_t slot, const float* position, const float* velocity, int colour) {
    EFF_WORK* e = setDropEffCore(slot, &fenroEffectInfo[0], position, velocity, -8, 0.2f, 0.2f);
    // The colour indexes a table of eight rows, so the test also keeps the access in range; 0 and
    // values outside 1 to 7 give a plain drop.
    if (colour > 0 && colour < 8) {
        static const float turn[3] = {0, 0, -90};
        if (e) {
            DOTS* ring = setDots(position, nullptr, 200, 100, turn, 45, -12, watereffConcentCol[colour], 8);
            // When the cloud pool is full this stores 0, which the callback reads as no ring.
            e->work[0] = reinterpret_cast<uintptr_t>(ring);
        } else if (DOTS* ring = setDots(position, nullptr, 100, 350, turn, 30, -12, watereffConcentCol[colour], 8)) {
            // With no sprite to end the ring at age 25, it is made one-shot at once; otherwise its
            // particles would go on being replaced.
            ring->state |= PARTICLE_ONE_SHOT;
        }
    }
    return e;
}

void setAstDropEff(uint16_t slot, const EFFECT_INFO* row, const float* position, const float* velocity,
                   int16_t frame, float size, int kind, float targetVy) {
    EFF_WORK* e = effectSet(nullptr, row, slot, EFF_AWAY);
    if (!e) return;
    // Each axis gets its own whole-number offset of up to 100 units, so fragments made at one
    // point start scattered.
    for (int k = 0; k < 3; ++k) e->pos[k] = position[k] + float(ksRand() % 200 - 100);
    setSize(e, size, size);
    e->frame = uint16_t(frame);
    for (int k = 0; k < 3; ++k) setVelOf(e, k, velocity[k]);
    // The fraction is cut off towards 0, so a target of -7.9 is kept as -7.
    setIntWord(e, int32_t(targetVy));
    e->work[0] = 0;
    static void (*const kinds[4])(EFF_WORK*) = {weSpeedDown8D, weSpeedDown16D, weSpeedDown24D, weSpeedDown32D};
    // The index is clamped at both ends, so a negative kind counts as 0, the fastest slowing.
    e->func = kinds[kind < 0 ? 0 : kind > 3 ? 3 : kind];
    e->alpha = 255;
}

// ---- polygon shapes ------------------------------------------------------------------------

namespace {

const float kZero[3] = {0, 0, 0};
const float kOne[3] = {1, 1, 1};

// The texture of frame `frame` of a row in a scene slot, and its corners; -1 untextured.
int textureOf(int slot, const EFFECT_INFO* row, int frame, float* uv) {
    // Every failure gives -1 before uv is written, so callers may use uv only when the result is
    // not negative.
    if (!row || slot < 0 || slot > 3 || effectSceneID[slot] < 0) return -1;
    const float* t = effTexture(row, frame);
    const EFFECT_COORD* c = effTextureFrame(row, frame);
    if (!t || !c) return -1;
    std::memcpy(uv, t, 8 * sizeof(float));
    return effectSceneID[slot] | int(c->texture);
}

// Fills in a polygon just taken from the pool. corner holds 3 floats and colours 4 bytes for each
// corner. The vertices stay in local space, and translate, rotate and scale go into the polygon's
// matrix instead.
void watereffFinish(POLY_WORK* p, int corners, const float* corner, const uint8_t* colours, int16_t flags,
            const float* translate, const float* rotate, const float* scale) {
    p->bias = 0.0f;
    p->flags = flags;
    for (int i = 0; i < corners; ++i) {
        for (int k = 0; k < 3; ++k) p->vertex[i][k] = corner[i * 3 + k];
        for (int k = 0; k < 4; ++k) p->color[i][k] = colours ? colours[i * 4 + k] : 255;
    }
    setPolyMatrix(p, nullptr, translate ? translate : kZero, rotate ? rotate : kZero, scale ? scale : kOne);
    decideSortPos(p, translate ? translate : kZero, corner);
}

// The cross product of the sight lines to A and B is perpendicular to both the segment and the
// view, so widening along it turns the flat side to the camera. With the camera at the origin, A
// (0, 0, -10), B (0, 5, -10) and halfWidth 2, the product (50, 0, 0) becomes n = (2, 0, 0), and
// the square runs from x -2 to 2. This uses A and B as given, before translate, rotate and scale.
void facingQuad(bool rhombus, int slot, const EFFECT_INFO* row, const float* A, const float* B,
                const uint8_t* colours, int16_t alpha, int16_t frame, int16_t flags, float halfWidth,
                const float* translate, const float* rotate, const float* scale) {
    const float a[3] = {A[0] - cameraPosition[0], A[1] - cameraPosition[1], A[2] - cameraPosition[2]};
    const float b[3] = {B[0] - cameraPosition[0], B[1] - cameraPosition[1], B[2] - cameraPosition[2]};
    float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // If A, B and the camera lie on one line the product is 0; the quad then collapses to no width
    // instead of dividing by 0.
    for (float& c : n) c = len > 0.0f ? c / len * halfWidth : 0.0f;
    float q[12];
    for (int k = 0; k < 3; ++k) {
        const float m = (A[k] + B[k]) * 0.5f;
        // Both shapes start at or beside B and go around the outline, and this order decides which
        // colour and texture corner each point receives. The rhombus has its points at B and A and
        // is widest at the middle.
        if (rhombus) {
            q[k] = B[k];
            q[3 + k] = m + n[k];
            q[6 + k] = A[k];
            q[9 + k] = m - n[k];
        } else {
            q[k] = B[k] - n[k];
            q[3 + k] = A[k] - n[k];
            q[6 + k] = A[k] + n[k];
            q[9 + k] = B[k] + n[k];
        }
    }
    float uv[8];
    const int tex = textureOf(slot, row, frame, uv);
    POLY_WORK* p = SetPolyGT4(nullptr, tex >= 0 ? uv : nullptr, tex, alpha);
    if (!p) return;
    // The one-frame flag is added whatever the caller passes. The shape is requested again every
    // frame, so without it copies would pile up while time is stopped.
    watereffFinish(p, 4, q, colours, int16_t(flags | POLY_ONE_FRAME), translate, rotate, scale);
}

}  // namespace

void setRhombusPoly(int slot, const EFFECT_INFO* row, const float* A, const float* B, const uint8_t* colours,
                    int16_t alpha, int16_t frame, int16_t flags, float halfWidth, const float* translate,
                    const float* rotate, const float* scale) {
    facingQuad(true, slot, row, A, B, colours, alpha, frame, flags, halfWidth, translate, rotate, scale);
}

void setSquarePoly(int slot, const EFFECT_INFO* row, const float* A, const float* B, const uint8_t* colours,
                   int16_t alpha, int16_t frame, int16_t flags, float halfWidth, const float* translate,
                   const float* rotate, const float* scale) {
    facingQuad(false, slot, row, A, B, colours, alpha, frame, flags, halfWidth, translate, rotate, scale);
}

void setCircleBaseData(float rA, float rB, float angle, float* out) {
    const float c = std::cos(angle), s = std::sin(angle);
    out[0] = rA * c;
    out[1] = rA * s;
    out[2] = 0.0f;
    out[3] = rB * c;
    out[4] = rB * s;
    out[5] = 0.0f;
}

void setCirclePoly(const float* radii, int16_t alpha, const float* translate, const float* rotate, const float* scale,
                   const uint8_t* colours, int n) {
    // The start angle is mirrored: 0 degrees starts at 180, and 90 stays at 90.
    float a = (180.0f - radii[2]) * kWatereffDegToRad;
    // The guard only avoids a division by 0; with n of 0 or less the loop draws nothing.
    const float step = 6.28318f / float(n > 0 ? n : 1);
    float prev[6];
    setCircleBaseData(radii[1], radii[0], a, prev);
    // Each quad reuses the previous edge, so neighbours share exact corners. The four colours
    // repeat for every quad, corners 0 and 3 on radius R1 and 1 and 2 on R0. With n = 4 and start
    // 0, the first quad spans 180 to 270 degrees.
    for (int i = 0; i < n; ++i) {
        a += step;
        float next[6];
        setCircleBaseData(radii[1], radii[0], a, next);
        const float q[12] = {prev[0], prev[1], prev[2], prev[3], prev[4], prev[5],
                             next[3], next[4], next[5], next[0], next[1], next[2]};
        // A full pool leaves a gap in the ring; the edge still advances, so later quads keep their
        // places.
        if (POLY_WORK* p = SetPolyGT4(nullptr, nullptr, -1, alpha))
            watereffFinish(p, 4, q, colours, POLY_ONE_FRAME | POLY_DEPTH_LESS, translate, rotate, scale);
        std::memcpy(prev, next, sizeof prev);
    }
}

// Index 0 and 1 pick the two rings, each a circle around the x axis with its own x, radius, angle
// and half width. The angles must already be in radians.
void setEmissionBaseData(const float* radii, const float* positions, const float* halfWidths, const float* angles,
                         float* triangleA, float* triangleB) {
    auto at = [&](int j, float phi, float* out) {
        out[0] = positions[j];
        out[1] = radii[j] * std::cos(phi);
        out[2] = radii[j] * std::sin(phi);
    };
    float q[4][3];
    at(0, angles[0] - halfWidths[0], q[0]);
    at(1, angles[1] - halfWidths[1], q[1]);
    at(1, angles[1] + halfWidths[1], q[2]);
    at(0, angles[0] + halfWidths[0], q[3]);
    // The ray is cut along the diagonal from corner 0 to corner 2. setEmissionPoly repeats this
    // split for colours and texture coordinates, so the two must change together.
    const int a[3] = {0, 1, 2}, b[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            triangleA[i * 3 + k] = q[a[i]][k];
            triangleB[i * 3 + k] = q[b[i]][k];
        }
}

void setEmissionPoly(int slot, const EFFECT_INFO* row, const float* params, const float* translate,
                     const float* rotate, const float* scale, int16_t alpha, int16_t frame, const uint8_t* colours,
                     int n) {
    const float radii[2] = {params[0], params[4]}, positions[2] = {params[1], params[5]};
    // Both angles are taken from 180 degrees, and the two halves cancel out. With w = 60 and c =
    // 20, eta is 150 and theta 160, so the edges lie at 10 and 310 degrees: a ray 60 degrees wide
    // centred on -20.
    const float eta[2] = {(180.0f - params[2] / 2.0f) * kWatereffDegToRad,
                          (180.0f - params[6] / 2.0f) * kWatereffDegToRad};
    float theta[2] = {(180.0f - params[3]) * kWatereffDegToRad, (180.0f - params[7]) * kWatereffDegToRad};
    // With 6 rays the step is 60 degrees, so a width of 60 makes neighbours touch and a width of
    // 50 leaves gaps of 10.
    const float step = 6.28318f / float(n > 0 ? n : 1);
    float uv[8];
    const int tex = textureOf(slot, row, frame, uv);
    static const int cornersA[3] = {0, 1, 2}, cornersB[3] = {0, 2, 3};
    for (int i = 0; i < n; ++i) {
        float ta[9], tb[9];
        setEmissionBaseData(radii, positions, eta, theta, ta, tb);
        // Texture coordinates and colours are given for the ray's four corners and dealt out to
        // the two triangles, so both agree along the shared diagonal.
        for (int t = 0; t < 2; ++t) {
            const int* c = t == 0 ? cornersA : cornersB;
            float tuv[6];
            uint8_t col[12];
            for (int k = 0; k < 3; ++k) {
                tuv[2 * k] = uv[2 * c[k]];
                tuv[2 * k + 1] = uv[2 * c[k] + 1];
                for (int ch = 0; ch < 4; ++ch) col[k * 4 + ch] = colours ? colours[c[k] * 4 + ch] : 255;
            }
            if (POLY_WORK* p = SetPolyGT3(nullptr, tex >= 0 ? tuv : nullptr, tex, alpha))
                watereffFinish(p, 3, t == 0 ? ta : tb, col, POLY_ONE_FRAME | POLY_DEPTH_LESS, translate, rotate, scale);
        }
        // Both rings advance by the same step, which keeps any twist between c0 and c1 equal in
        // every ray.
        theta[0] += step;
        theta[1] += step;
    }
}

// ---- the emission thunder ------------------------------------------------------------------

// clang-format off
const float emissonInitData[5][8] = {
    {300, 0, 60, 0, 450, 200, 60, 0},   {350, 0, 60, 10, 500, 250, 60, 10}, {250, 0, 60, 20, 300, 200, 60, 20},
    {300, 0, 60, 30, 450, 180, 60, 30}, {350, 0, 60, 40, 600, 100, 60, 40},
};
// One row per mode, holding r, x and w of the first ring and then of the second. The angles are
// absent because the process spins them instead of easing them.
const float emissonMidData[5][6] = {
    {300, 0, 50, 450, 800, 50}, {350, 0, 50, 500, 850, 50}, {250, 0, 50, 400, 800, 50},
    {300, 0, 50, 550, 600, 50}, {450, 0, 50, 700, 400, 50},
};
// Same layout as the mid targets; these take over from tick 10.
const float emissonFinData[5][6] = {
    {900, 0, 40, 1350, 100, 60}, {950, 0, 40, 1400, 100, 60}, {750, 0, 40, 1200, 100, 60},
    {900, 0, 40, 1650, 40, 60},  {1350, 0, 40, 2100, 0, 60},
};
// clang-format on

namespace {

// The work area of an emission-thunder process (whole numbers, x 100).
struct EMISSON_WORK {
    int32_t pos[3];
    int32_t rot[3];
    int32_t scale[3];
    // Slot and mode are stored as they are, without the factor of 100.
    int32_t slot;
    int32_t mode;
};

}  // namespace

// Modes 0 and 1 start one process each, while mode 2 starts three, which run as modes 2, 3 and 4
// and overlap into one larger effect.
void initEmissonThunder(int slot, const float* position, const float* rotation, const float* scale, int mode) {
    if (mode < 0 || mode > 2) return;
    const int first = mode, count = mode == 2 ? 3 : 1;
    for (int i = 0; i < count; ++i) {
        void* work = TSCreateProcess2(PROC_FREE, doEmissonThunder, 8192, 41, nullptr);
        // A process that cannot be created is skipped, and the remaining ones are still tried.
        if (!work) continue;
        EMISSON_WORK* w = static_cast<EMISSON_WORK*>(work);
        for (int k = 0; k < 3; ++k) {
            w->pos[k] = int32_t(position[k] * 100.0f);
            w->rot[k] = int32_t(rotation[k] * 100.0f);
            // A null scale is stored as 100, which reads back as 1.0.
            w->scale[k] = scale ? int32_t(scale[k] * 100.0f) : 100;
        }
        w->slot = slot;
        w->mode = first + i;
    }
}

void doEmissonThunder(void* work) {
    TSTakeArgument();
    const EMISSON_WORK w = *static_cast<const EMISSON_WORK*>(work);
    // The clamp keeps the row index inside the five rows of each table.
    const int mode = w.mode < 0 ? 0 : w.mode > 4 ? 4 : w.mode;
    float t3[3], r3[3], s3[3];
    for (int k = 0; k < 3; ++k) {
        t3[k] = float(w.pos[k]) / 100.0f;
        r3[k] = float(w.rot[k]) / 100.0f;
        s3[k] = float(w.scale[k]) / 100.0f;
    }
    // Working copy of the start row, changed every tick; being local, it lets several processes
    // run at once without disturbing each other.
    float P[8];
    std::memcpy(P, emissonInitData[mode], sizeof P);
    int t = 0;
    // r, x and w of each ring in P, and their places in the targets.
    static const int place[6] = {0, 1, 2, 4, 5, 6};
    // Each pass draws first and then advances. The polygons last one frame, so they are made again
    // even while time is stopped or slow motion holds the frame; only the animation waits.
    for (;;) {
        setEmissionPoly(w.slot, &vorlashEffectInfo[12], P, t3, r3, s3, 255, int16_t(t), nullptr, 6);
        if (!timeStop && !(timeSlow & 1)) {
            // The cells 0 to 26 are drawn, and the process ends when the count reaches 27.
            if (++t > 26) return;
            const float spin = float(ksRand() % 90);
            // Ticks 1 to 9 ease towards the mid row by 1/8, ticks 10 to 26 towards the final row
            // by 1/16. In mode 0, x1 starts at 200 with target 800 and goes to 275, then 340.625.
            const float* target = t <= 9 ? emissonMidData[mode] : emissonFinData[mode];
            const float rate = t <= 9 ? 1.0f / 8.0f : 1.0f / 16.0f;
            for (int i = 0; i < 6; ++i) P[place[i]] += (target[i] - P[place[i]]) * rate;
            // One random turn is added to both ring angles, so the whole emission jumps around its
            // axis without twisting the rays.
            P[3] += spin;
            P[7] += spin;
        }
        TSNextProcess(1);
    }
}
