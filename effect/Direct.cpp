// Electric arcs, lightning ribbons, the hit flash, powder and rings.
#include "effect/Direct.h"

#include <cmath>

#include "VXLlib/Ngr.h"
#include "VXLlib/Ngru3Dfunction.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "stage/camera.h"
#include "state/records.h"
#include "state/world.h"

namespace {

// It lies above ELEC_UNPLACED (10000) too, so the same mark serves ribbon kinks, which elec tests
// with a greater-than, and arc points, which drawElectric tests for equality.
constexpr float kNotPlaced = 100000.0f;  // x of an arc point not placed yet

// The list bit doubles as the pool's "taken" mark: a record is free for reuse as soon as it leaves
// its draw list.
bool directListed(const DRAW_LIST& head) { return (head.kind & DRAW_IN_LIST) != 0; }

// The rotated +x axis times length: the offset of an arc's end from its start.
void arcSpan(const float* rot, float length, float* out) {
    NgrPushMatrix();
    // Starting from the identity keeps the caller's current matrix out of the result; with zero
    // angles and length 100 the span is (100, 0, 0).
    NgrLoadIdentity();
    NgrRotateXf(rot[0]);
    NgrRotateYf(rot[1]);
    NgrRotateZf(rot[2]);
    const float x[3] = {length, 0.0f, 0.0f};
    NgrTransToWorld(x, out);
    NgrPopMatrix();
}

// One axis of a jittered offset: j - (rand() AND (2 trunc(j) + 1)).
float jitterOf(float j) {
    // The mask is ANDed, not used as a modulus, so the values can have gaps: j = 3 gives mask 7
    // and offsets 3 down to -4, but j = 4 gives mask 9 and just 4, 3, -4 or -5. Even j = 0 yields
    // 0 or -1.
    const int mask = 2 * int(std::trunc(j)) + 1;
    return j - float(ksRand() & mask);
}

uint8_t darken(uint8_t c, uint8_t mask) {
    // With c = 200 and mask 63 the result is 137 to 200; a dark channel such as 10 stops at 0
    // instead of wrapping to a bright value.
    const int v = int(c) - (ksRand() & mask);
    return uint8_t(v < 0 ? 0 : v);
}

void sub3(const float* a, const float* b, float* out) {
    for (int k = 0; k < 3; ++k) out[k] = a[k] - b[k];
}
void cross3(const float* a, const float* b, float* out) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
void unit3(float* v) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays zero, which avoids a division by zero; callers then get no offset at
    // all.
    if (l > 0.0f)
        for (int k = 0; k < 3; ++k) v[k] /= l;
}
// The unit vector across the segment p0 -> p1 as the eye sees it.
void sideOf(const float* p1, const float* p0, float* out) {
    float a[3], b[3];
    sub3(p1, cameraPosition, a);
    sub3(p0, cameraPosition, b);
    // The cross product of the two eye-to-point vectors is perpendicular to the plane through the
    // eye and the segment, so widening along it faces the camera. When the eye is in line with the
    // segment it is zero and the ribbon has no width there.
    cross3(a, b, out);
    unit3(out);
}

// The ribbon row of a fighter, null for one without ribbons.
const EFFECT_INFO* ribbonRow(const PL_DATA* pl) {
    // elec uses the returned row for the inner segments and the row right after it for the last
    // one, so an index chosen here needs a valid next row.
    switch (pl->fighter) {
    case FT_DORAK: return &dorakEffectInfo[11];     // EF312
    case FT_VORLASH: return &vorlashEffectInfo[16]; // EF517
    case FT_IKARUMI: return &ikarumiEffectInfo[17]; // EFA18
    default: return nullptr;
    }
}

// Whether the ribbon's kinks and frame choices are drawn anew this frame.
bool ribbonRenews(const EFF_WORK* e) {
    // At normal speed the odd ages renew; on odd slow frames the ages 2, 3, 6, 7 and so on do, and
    // on even slow frames the old shape is kept.
    if (timeSlow == 0) return (e->age & 1) != 0;
    if (timeSlow & 1) return (e->age & 3) > 1;
    return false;
}

}  // namespace

// ---- arcs -------------------------------------------------------------------------------

ELECTRIC* setElectric(const float* start, const float* rot, const uint8_t* colour, const uint8_t* colourMask,
                      float length, int middle, float jitter, float jitterGrowth) {
    // drawAlpha keeps listed arcs through odd slow frames, so refusing new ones here stops a
    // caller that asks every frame from piling them up. Callers must accept null.
    if (timeSlow & 1) return nullptr;
    if (!start || !rot) return nullptr;
    ELECTRIC* a = nullptr;
    for (ELECTRIC& r : electricWork) {
        if (directListed(r.head)) continue;
        a = &r;
        break;
    }
    if (!a) return nullptr;
    float span[3];
    arcSpan(rot, length, span);
    for (int k = 0; k < 3; ++k) {
        a->start[k] = start[k];
        a->rot[k] = rot[k];
        // The middle of the arc is the point zBufferCalculate projects to sort the whole arc by
        // depth.
        a->pos[k] = start[k] + span[k] * 0.5f;
        a->color[k] = colour ? colour[k] : 255;
        a->colorMask[k] = colourMask ? colourMask[k] : 0;
    }
    a->length = length;
    a->middle = middle;
    a->jitter = jitter;
    a->jitterGrowth = jitterGrowth;
    // A provisional depth until zBufferCalculate sets the real one; it has to be written before
    // the insertion, which sorts by it.
    a->head.depth = -1.0f;
    // No points are held until they are taken: a refused or short arc frees none.
    for (uint8_t& p : a->point) p = 0xff;
    // The release code frees middle + 2 points, so -2 stands for none. The real value is set once
    // the points are taken.
    a->middle = -2;
    if (!insertDrawList(&a->head, DRAW_KIND_ELECTRIC, 1)) return nullptr;
    // Two end points are added to the middle ones and the total is kept to the 32 entries of the
    // index array: middle 5 wants 7 points, middle 40 gets 32.
    const int want = middle + 2 < 0 ? 0 : (middle + 2 > 32 ? 32 : middle + 2);
    int taken = 0, next = 0;
    for (; taken < want; ++taken) {
        while (next < POS_WORK_MAX && posWork[next].use) ++next;
        // A drained point pool shortens the arc instead of refusing it.
        if (next == POS_WORK_MAX) break;
        posWork[next].use = 1;
        posWork[next].x = kNotPlaced;
        a->point[taken] = uint8_t(next);
    }
    // Drawing and release both derive the point count from this field, so it must match what was
    // really taken: 7 wanted but 4 found gives middle 2.
    a->middle = taken - 2;
    if (taken < 2) {
        // Too few points for a line: the removal frees what was taken.
        for (int i = 0; i < taken; ++i) freePosWork(a->point[i]);
        // The loop above has already returned the points; -2 keeps the release inside
        // deleteDrawList from freeing them a second time, when another effect might own them.
        a->middle = -2;
        deleteDrawList(&a->head);
        return nullptr;
    }
    return a;
}

void drawElectric(ELECTRIC* a) {
    // Middle 0 is still valid: it draws one line from the start point to the end point.
    if (!a || a->middle < 0) return;
    const int n = a->middle;
    // While time is stopped, or on an even slow frame, an arc kept from an earlier frame is drawn
    // with its stored points, so its shape holds still.
    const bool renew = !timeStop && (timeSlow == 0 || (timeSlow & 1));
    const float j = a->jitter, g = a->jitterGrowth;
    float span[3];
    arcSpan(a->rot, a->length, span);

    // Points are stored relative to the arc's start, which the matrix below adds. The offset
    // function, and with it the random draws, runs just when a point is renewed or has never been
    // placed.
    auto place = [&](int i, auto&& offset) {
        POS_WORK& p = posWork[a->point[i]];
        if (renew || p.x == kNotPlaced) {
            float o[3];
            offset(o);
            p.x = o[0], p.y = o[1], p.z = o[2];
        }
        return &p;
    };

    NgrPushMatrix();
    NgrLoadIdentity();
    NgrTranslatef(a->start[0], a->start[1], a->start[2]);
    const int oldTex = NgrGetTextureID();
    NgrTextureID(-1);
    NgrSetColorAlphaValue(255.0f);
    const POS_WORK* prev = place(0, [&](float* o) {
        for (int k = 0; k < 3; ++k) o[k] = jitterOf(j);
    });
    uint8_t prevColour[4] = {a->color[0], a->color[1], a->color[2], 255};
    for (int k = 1; k <= n; ++k) {
        // The jitter moves linearly from j at the start towards j * g at the end: j = 10, g = 3, n
        // = 3 and k = 2 give 10 + 20 * 2 / 4 = 20.
        const float jk = j + (j * g - j) * float(k) / float(n + 1);
        const POS_WORK* p = place(k, [&](float* o) {
            for (int c = 0; c < 3; ++c) o[c] = span[c] * float(k) / float(n + 1) + jitterOf(jk);
        });
        // Colours are drawn anew on each call, even when the shape is held. Each line starts in
        // the colour the one before ended in, so the joints show no step.
        const uint8_t colour[4] = {darken(a->color[0], a->colorMask[0]), darken(a->color[1], a->colorMask[1]),
                                   darken(a->color[2], a->colorMask[2]), 255};
        const float ends[2][3] = {{prev->x, prev->y, prev->z}, {p->x, p->y, p->z}};
        const uint8_t colours[2][4] = {{prevColour[0], prevColour[1], prevColour[2], 255},
                                       {colour[0], colour[1], colour[2], 255}};
        NgruDraw3DLine(ends, colours, nullptr);
        for (int c = 0; c < 4; ++c) prevColour[c] = colour[c];
        prev = p;
    }
    const POS_WORK* end = place(n + 1, [&](float* o) {
        for (int c = 0; c < 3; ++c) o[c] = span[c] + jitterOf(j * g - j);
    });
    const float ends[2][3] = {{prev->x, prev->y, prev->z}, {end->x, end->y, end->z}};
    const uint8_t colours[2][4] = {{prevColour[0], prevColour[1], prevColour[2], 255},
                                   {a->color[0], a->color[1], a->color[2], 255}};
    NgruDraw3DLine(ends, colours, nullptr);
    NgrTextureID(oldTex);
    NgrPopMatrix();
}

// ---- lightning ribbons ------------------------------------------------------------------

EFF_WORK* setElectric2(PL_DATA* owner, const float* position, const float* direction, const float* size,
                       int points) {
    if (points < 1 || !owner || !position || !size) return nullptr;
    const EFFECT_INFO* row = ribbonRow(owner);
    if (!row) return nullptr;
    // The sprite itself is a hidden carrier for elec. EFF_LIGHTNING makes its release free the
    // points indexed in colours 2 and 3, so those bytes must hold 0xFF or a point this ribbon
    // owns.
    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[0], 2, EFF_LIGHTNING | EFF_TIME_SLOW | EFF_HIDDEN);
    if (!e) return nullptr;
    for (int k = 0; k < 3; ++k) e->pos[k] = position[k];
    e->scaleX = e->scaleY = 0.0f;
    // effectSet left every colour byte 0xFF: no points, no frame choices yet.
    const int want = points > ELEC_POINT_MAX ? ELEC_POINT_MAX : points;
    int taken = 0, next = 0;
    for (; taken < want; ++taken) {
        while (next < 255 && posWork[next].use) ++next;
        // Index 255 is left out because its byte value, 0xFF, means "no point".
        if (next >= 255) break;
        posWork[next].use = 1;
        posWork[next].x = posWork[next].y = posWork[next].z = kNotPlaced;
        elecPoint(e, taken) = uint8_t(next);
    }
    // A shorter ribbon is accepted, an empty one is not; its index bytes are all still 0xFF, so
    // the removal frees nothing.
    if (taken == 0) {
        deleteDrawList(&e->head);
        return nullptr;
    }
    e->func = elec;
    // Without this flag the callback is skipped while time is stopped; the triangles already
    // listed stay on screen instead.
    e->flags &= ~EFF_TIME_STOP;
    e->work[0] = reinterpret_cast<uintptr_t>(row);
    e->slot = owner->side;
    float dir[3] = {1.0f, 0.0f, 0.0f};
    if (direction) {
        for (int k = 0; k < 3; ++k) dir[k] = direction[k];
    } else {
        const float rx = float(ksRand() % 360), ry = float(ksRand() % 360), rz = float(ksRand() % 360);
        const float r[3] = {rx, ry, rz};
        // Without a direction the ribbon gets a random one: the x axis turned by three whole
        // angles from 0 to 359, at length 1.
        arcSpan(r, 1.0f, dir);
    }
    for (int k = 0; k < 3; ++k) effSetWorkF(e, 1 + k, dir[k]);
    e->work[4] = uint32_t(taken);
    e->scaleX = size[0];
    e->scaleY = size[1];
    e->alpha = 256;
    // The ribbon lives until an end age is written into this field or the sprite is deleted.
    e->frame = ELEC_NO_END;
    return e;
}

void elec(EFF_WORK* e) {
    if (e->frame != ELEC_NO_END && e->age > int32_t(e->frame)) {
        // From 256 the fade shows 192, 128 and 64, and the fourth step reaches 0 and removes the
        // sprite, which also returns its points. With an end of 10 it starts at age 11.
        e->alpha = int16_t(e->alpha - 64);
        if (e->alpha <= 0) {
            deleteDrawList(&e->head);
            return;
        }
    }
    const auto* row = reinterpret_cast<const EFFECT_INFO*>(e->work[0]);
    if (!row) return;
    float dir[3] = {effWorkF(e, 1), effWorkF(e, 2), effWorkF(e, 3)};
    // Normalising and storing the direction on each run lets a new one be written into the words
    // at any nonzero length.
    unit3(dir);
    for (int k = 0; k < 3; ++k) effSetWorkF(e, 1 + k, dir[k]);
    const float L = e->scaleX;
    int count = int(e->work[4] & ELEC_COUNT_MASK);
    if (count > ELEC_POINT_MAX) count = ELEC_POINT_MAX;
    const bool renew = ribbonRenews(e);

    // The chain: each point one segment on from the last, pushed across by its kink.
    float p[ELEC_POINT_MAX + 1][3];
    for (int k = 0; k < 3; ++k) p[0][k] = e->pos[k];
    bool havePrev = false;
    float prevKink = 0.0f;
    for (int k = 1; k <= count; ++k) {
        const uint8_t index = elecPoint(e, k - 1);
        if (index == 0xff || index >= POS_WORK_MAX) return;
        // The point is first put straight ahead; that trial segment gives the sideways axis for
        // the kink. The direction then bends with each kink, so later points follow the turn.
        for (int c = 0; c < 3; ++c) p[k][c] = p[k - 1][c] + L * dir[c];
        float side[3];
        sideOf(p[k], p[k - 1], side);
        POS_WORK& kp = posWork[index];
        if (kp.x > ELEC_UNPLACED || renew) {
            // For L = 20 the base is 4 and the spread 8, so a fresh kink is 4 down to -3; the
            // minimums of 1 and 3 keep short segments moving. Adding the previous kink lets bends
            // build up, and the clamp holds them within 0.7 L, here 14.
            const float base = L * 0.2f > 1.0f ? L * 0.2f : 1.0f;
            const float spread = L * 0.4f > 3.0f ? L * 0.4f : 3.0f;
            const int m = int(std::trunc(spread));
            float o = base - float(m > 0 ? ksRand() % m : 0);
            if (havePrev) o += prevKink;
            if (o < -0.7f * L) o = -0.7f * L;
            if (o > 0.7f * L) o = 0.7f * L;
            kp.x = kp.y = kp.z = o;
        }
        // A kink that is not renewed is applied again as stored, so a held ribbon keeps its bends
        // while its origin moves.
        const float o = kp.x;
        prevKink = o;
        havePrev = true;
        for (int c = 0; c < 3; ++c) p[k][c] += o * side[c];
        sub3(p[k], p[k - 1], dir);
        unit3(dir);
        // The sideways push lengthens the segment, so the point is pulled back to distance L: with
        // L = 10 and kink 5 it lay about 11.2 away.
        for (int c = 0; c < 3; ++c) p[k][c] = p[k - 1][c] + L * dir[c];
    }

    // Flicker: one frame in sixteen the ribbon turns black.
    if (timeSlow == 0 || (timeSlow & 1)) {
        // The result is kept in the top bit of work[4], beside the point count, so even slow
        // frames repeat the last choice.
        if ((ksRand() & 15) == 0)
            e->work[4] |= ELEC_FLICKER;
        else
            e->work[4] &= ~uintptr_t(ELEC_FLICKER);
    }
    const uint8_t shade = (e->work[4] & ELEC_FLICKER) ? 0 : 255;

    // The ribbon: two triangles a segment between the edge points of its ends.
    const float W = e->scaleY;
    float edge[ELEC_POINT_MAX + 1][2][3];
    for (int k = 0; k <= count; ++k) {
        // The first point has no segment behind it and borrows the side of segment 1. Neighbouring
        // segments share their edge points, so the strip has no gaps.
        const int s = k == 0 ? 1 : k;  // the segment whose side this point takes
        float side[3];
        sideOf(p[s], p[s - 1], side);
        for (int c = 0; c < 3; ++c) {
            edge[k][0][c] = p[k][c] + W * side[c];
            edge[k][1][c] = p[k][c] - W * side[c];
        }
    }
    for (int k = 1; k <= count; ++k) {
        const bool last = k == count;
        uint8_t& choice = elecChoice(e, k - 1);
        // Inner segments have 16 frames and the last one 4. The initial 0xFF fails the range test
        // and forces a first draw, as does a value above 3 on the last segment.
        if (choice > 15 || renew || (last && choice > 3)) choice = uint8_t(last ? ksRand() % 4 : ksRand() % 16);
        const EFFECT_INFO* r = last ? row + 1 : row;
        const EFFECT_COORD* frame = effTextureFrame(r, choice);
        const float* uv = effTexture(r, choice);
        if (!frame || !uv) continue;
        // The slot indexes effectSceneID, so it is checked first; a negative scene id means the
        // segment is skipped.
        if (e->slot < 0 || e->slot > 3 || effectSceneID[e->slot] < 0) continue;
        const int texture = int(frame->texture) | effectSceneID[e->slot];
        float t[4][2];
        for (int i = 0; i < 4; ++i) t[i][0] = uv[2 * i], t[i][1] = uv[2 * i + 1];
        const float* A = edge[k - 1][0];
        const float* B = edge[k - 1][1];
        const float* C = edge[k][0];
        const float* D = edge[k][1];
        // The two triangles share the diagonal A to D, and the texture corners 0 to 3 go to A, C,
        // D and B in that order, matching the coordinate table below.
        const float* tri[2][3] = {{A, C, D}, {D, B, A}};
        const float tuv[2][6] = {{t[0][0], t[0][1], t[1][0], t[1][1], t[2][0], t[2][1]},
                                 {t[2][0], t[2][1], t[3][0], t[3][1], t[0][0], t[0][1]}};
        for (int h = 0; h < 2; ++h) {
            POLY_WORK* poly = SetPolyFT3(nullptr, tuv[h], texture, e->alpha);
            if (!poly) return;
            poly->bias = 0.0f;
            // With POLY_ONE_FRAME clear, the draw passes keep these triangles while time is
            // stopped, when elec does not run to replace them.
            poly->flags = 0;
            for (int v = 0; v < 3; ++v)
                for (int c = 0; c < 3; ++c) poly->vertex[v][c] = tri[h][v][c];
            for (auto& col : poly->color) col[0] = col[1] = col[2] = shade, col[3] = 255;
            setPolyMatrix(poly, nullptr, nullptr, nullptr, nullptr);
            decideSortPos(poly, nullptr, &poly->vertex[0][0]);
        }
    }
}

// ---- the hit flash ----------------------------------------------------------------------

EFF_WORK* setFlash(const float* position, int size, const uint8_t* colour, int hold, int alphaStep) {
    if (!position) return nullptr;
    EFF_WORK* m = effectSet(nullptr, &tamuronEffectInfo[21], 0, EFF_TIME_STOP | EFF_TIME_SLOW | EFF_HIDDEN);
    if (!m) return nullptr;
    for (int k = 0; k < 3; ++k) m->pos[k] = position[k];
    m->scaleX = 0.0f;
    m->alpha = 0;
    // The hidden manager has no use for a size, so scaleY carries the alpha step per run; its sign
    // does not matter.
    m->scaleY = float(alphaStep < 0 ? -alphaStep : alphaStep);
    m->func = manageEffFunc;
    effSetWorkF(m, 1, 0.0f);
    effSetWorkF(m, 2, float(size));
    effSetWorkF(m, 3, 5.0f);
    // A negative hold never runs out: manageEffFunc reads the word back as signed and then never
    // starts the fade.
    m->work[4] = uint32_t(hold);
    for (int i = 0; i < 5; ++i) {
        EFF_WORK* s = effectSet(nullptr, &commonEffectInfo[1], 2, EFF_NO_CULL | EFF_TIME_SLOW | EFF_TIME_STOP);
        // When no sprite can be made the flash has fewer spikes; the manager works without them.
        if (!s) continue;
        for (int k = 0; k < 3; ++k) s->pos[k] = position[k];
        s->scaleX = s->scaleY = 0.0f;
        s->flags &= ~EFF_TOWARD;
        s->slot = -1;
        for (auto& c : s->color) {
            for (int k = 0; k < 3; ++k) c[k] = colour ? colour[k] : 255;
            c[3] = 255;
        }
        // Spikes stand 72 apart with a random 0 to 15 added, so the third one lies between 144 and
        // 159.
        s->rot = float(72 * i + (ksRand() & 15));
        s->alpha = 0;
        s->func = flashEffFunc;
        effSetWorkF(s, 2, 1.0f - float(15 - (ksRand() & 31)) * 0.01f);
        effSetWorkF(s, 3, float(ksRand() & 3));
        s->work[0] = reinterpret_cast<uintptr_t>(m);
    }
    return m;
}

// The alpha climbs by the step until the hold is over, then falls by it. With step 64 and hold 5,
// ages 0 to 4 give 64, 128, 192, 255, 255; then come 191, 127, 63, and the next step goes below 0
// and removes the manager.
void manageEffFunc(EFF_WORK* m) {
    const int duration = int32_t(uint32_t(m->work[4]));
    const int step = int(std::trunc(m->scaleY));
    if (duration < 0 || m->age < duration) {
        const int a = m->alpha + step;
        m->alpha = int16_t(a > 255 ? 255 : a);
        return;
    }
    m->alpha = int16_t(m->alpha - step);
    if (m->alpha <= 0) deleteDrawList(&m->head);
}

void flashEffFunc(EFF_WORK* s) {
    const auto* m = reinterpret_cast<const EFF_WORK*>(s->work[0]);
    // A released manager stays in the freeing state for a few passes before its record can be
    // reused, and in that time its spikes must notice and leave; a later look could find another
    // effect there.
    if (!m || !(m->flags & EFF_IN_USE)) {
        deleteDrawList(&s->head);
        return;
    }
    // Copying the manager's time flags makes the spikes freeze and run together with it.
    s->flags = (s->flags & ~(EFF_TIME_STOP | EFF_TIME_SLOW)) | (m->flags & (EFF_TIME_STOP | EFF_TIME_SLOW));
    for (int k = 0; k < 3; ++k) s->pos[k] = m->pos[k];
    s->alpha = m->alpha;
    // The manager starts at alpha 0, so it has to run once before its spikes do; a spike that
    // copied 0 would remove itself at once.
    if (s->alpha < 1) deleteDrawList(&s->head);
}

// ---- powder and rings -------------------------------------------------------------------

POWDER* setPowder(const float*, float, const uint8_t*, int) {
    for (POWDER& p : powderWork)
        if (!directListed(p.head)) return nullptr;  // found, but never filled nor listed
    return nullptr;
}

RING* setRing(const float*, float, float, const uint8_t*, const uint8_t*, int) {
    if (timeSlow != 0 && (tsSysTime & 1)) return nullptr;
    for (RING& r : ringWork)
        if (!directListed(r.head)) return nullptr;  // found, but never listed
    return nullptr;
}

void drawPowder(POWDER* p) {
    if (!p) return;
    const int alpha = decideAlpha(p->head.depth);
    // The radius sets the number of points and certain alpha levels thin them out: radius 80 gives
    // 24, or 6 at alpha 0x3f.
    int count = p->radius <= 50.0f ? 16 : (p->radius <= 100.0f ? 24 : 32);
    if (alpha == 0xbf || alpha == 0x7f) count /= 2;
    if (alpha == 0x3f) count /= 4;
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrTranslatef(p->pos[0], p->pos[1], p->pos[2]);
    const int oldTex = NgrGetTextureID();
    NgrTextureID(-1);
    NgrSetColorAlphaValue(float(alpha));
    // At least 1, because the radius is used as a modulus below.
    const int r = int(p->radius) > 0 ? int(p->radius) : 1;
    for (int i = 0; i < count; ++i) {
        const float a = float(ksRand() % 360) * 0.01745328f;
        const float d = float(ksRand() % r);
        const float at[3] = {d * std::cos(a), d * std::sin(a), 0.0f};
        uint8_t c[4];
        for (int k = 0; k < 3; ++k) {
            // Each channel shifts by -32 to +31 and is clamped, so 240 ranges from 208 to 255.
            const int v = int(p->color[k]) + 31 - (ksRand() & 63);
            c[k] = uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
        c[3] = p->color[3];
        NgruDraw3DPoint(at, c, nullptr);
    }
    NgrTextureID(oldTex);
    NgrPopMatrix();
    if (!timeStop) --p->life;
}

void drawRing(RING* ring) {
    if (!ring) return;
    NgrPushMatrix();
    NgrLoadMatrixf(ring->matrix);
    // The height is applied after the ring's own matrix, so it moves the ring along its local y
    // axis.
    NgrTranslateYf(ring->height);
    const int oldTex = NgrGetTextureID();
    NgrTextureID(-1);
    NgrSetColorAlphaValue(float(decideAlpha(ring->head.depth)));
    float pts[6][3];
    for (int i = 0; i < 6; ++i) {
        const float a = float(60 * i) * 0.01745328f;
        const int r = int(ring->radius) > 0 ? int(ring->radius) : 1;
        // Each of the six corners, 60 degrees apart, gets its own random distance below the radius
        // on every draw, so the outline is a jagged, changing loop rather than a circle.
        const float d = float(ksRand() % r);
        pts[i][0] = d * std::cos(a);
        pts[i][1] = 0.0f;
        pts[i][2] = d * std::sin(a);
    }
    for (int i = 0; i < 6; ++i) {
        uint8_t c[4];
        for (int k = 0; k < 3; ++k) c[k] = darken(ring->color[k], ring->mask[k]);
        c[3] = 255;
        // The index wraps from 5 to 0 to close the loop.
        const float ends[2][3] = {{pts[i][0], pts[i][1], pts[i][2]},
                                  {pts[(i + 1) % 6][0], pts[(i + 1) % 6][1], pts[(i + 1) % 6][2]}};
        const uint8_t colours[2][4] = {{c[0], c[1], c[2], 255}, {c[0], c[1], c[2], 255}};
        NgruDraw3DLine(ends, colours, nullptr);
    }
    NgrTextureID(oldTex);
    NgrPopMatrix();
    // Slow motion counts just the odd system ticks, so the ring lasts longer, and stopped time
    // counts none. Since removal needs a life below 0, a life of 1 is drawn twice at normal speed.
    if (!timeStop && (timeSlow == 0 || (tsSysTime & 1))) --ring->life;
}
