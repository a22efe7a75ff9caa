// What Dorak's moves share (dorakSub.h).
#include "moves/dorak/dorakSub.h"

#include <cmath>

#include "effect/Draw.h"
#include "effect/Poly.h"
#include "player/anim/mtctrl.h"
#include "state/records.h"

namespace dorak {

// Returns a pointer into live data, not a copy, so callers see later movement. The fallback hands
// out posX as the start of three floats, which needs posX, posY and posZ to be adjacent. pl must
// not be null.
const float* partPos(const PL_DATA* pl, int part) {
    const MT_DATA* mt = pl->motion;
    if (!mt || part < 0 || part >= MT_PART_MAX) return &pl->posX;
    return mt->pos[part];
}

const float* handPos(const PL_DATA* pl) { return partPos(pl, pl->attackPart); }

void dirOfDeg(float w, float* x, float* y) {
    // Mirrors the angle: w = 0 gives about (-1, 0), 90 gives (0, 1) and 180 gives (1, 0).
    const float t = (180.0f - w) * kRadPerDeg;
    *x = std::cos(t);
    *y = std::sin(t);
}

void setRgb(EFF_WORK* e, uint8_t v) {
    for (auto& c : e->color) c[0] = c[1] = c[2] = v;
}

void setCornerAlpha(EFF_WORK* e, int corner, uint8_t a) { e->color[corner & 3][3] = a; }

bool twoTicksBeforeEnd(const EFF_WORK* e) {
    const uint8_t* a = e->anim[0];
    if (!a) return false;
    // The current byte and the next must be frames; the one after, the delete code.
    for (int i = 0; i < 2; ++i)
        if (a[e->frame + i] >= 0x80) return false;
    return a[e->frame + 2] == 0x81;
}

EFF_WORK* spriteAt(int row, int side, uint32_t flags, float x, float y, float z, float scale) {
    EFF_WORK* e = effectSet(nullptr, &dorakEffectInfo[row], side, flags);
    if (!e) return nullptr;
    e->pos[0] = x;
    e->pos[1] = y;
    e->pos[2] = z;
    e->scaleX = e->scaleY = scale;
    return e;
}

void placeQuad(POLY_WORK* p, const float (*v)[3], const uint8_t (*c)[4], int16_t flags) {
    static const float kZero[3] = {0.0f, 0.0f, 0.0f};
    static const float kOne[3] = {1.0f, 1.0f, 1.0f};
    p->bias = 0.0f;
    // Zero position and rotation with unit scale leave the corners as the world coordinates passed
    // in.
    setPolyMatrix(p, nullptr, kZero, kZero, kOne);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) p->vertex[i][k] = v[i][k];
    decideSortPos(p, kZero, &v[0][0]);
    p->flags = flags;
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) p->color[i][k] = c[i][k];
}

POLY_WORK* boltQuad(int side, int choice, const float (*v)[3], const uint8_t (*c)[4], int16_t flags) {
    const EFFECT_INFO* row = &dorakEffectInfo[3];
    // A negative scene ID must be turned away here, since converting it to unsigned below would
    // fill the high bits and swamp the texture bits joined to it.
    if (side < 0 || side > 3 || effectSceneID[side] < 0) return nullptr;
    const float* uv = effTexture(row, choice);
    const EFFECT_COORD* frame = effTextureFrame(row, choice);
    if (!uv || !frame) return nullptr;
    POLY_WORK* p = SetPolyGT4(nullptr, uv, int(uint32_t(effectSceneID[side]) | frame->texture), 256);
    if (p) placeQuad(p, v, c, flags);
    return p;
}

// Nothing is reserved: the caller must put the returned record on the draw list before asking
// again, or the same one can come back.
EFF_WORK* freeRingRecord(EFF_WORK* ring, int n, void (*reader)(EFF_WORK*)) {
    for (int i = 0; i < n; ++i) {
        EFF_WORK* r = &ring[i];
        if (isDrawListed(&r->head)) continue;
        bool read = false;
        // A record off the draw list may still be read by sprites that outlive it, so the whole
        // pool is searched. If ring[0] is unlisted but one live reader still has its address in
        // work[0], the search moves on to ring[1].
        for (const EFF_WORK& e : effWork)
            if ((e.flags & EFF_IN_USE) && e.func == reader && e.work[0] == reinterpret_cast<uintptr_t>(r)) read = true;
        if (!read) return r;
    }
    return nullptr;
}

}  // namespace dorak
