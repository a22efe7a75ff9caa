// Polygon, line and particle primitives: the pools, the makers and the drawers.
#include "effect/Poly.h"

#include <cmath>
#include <cstdlib>

#include "VXLlib/Ngr.h"
#include "effect/Effstage.h"
#include "runtime/krand.h"
#include "state/world.h"

// Hands out polygon, line, dot and particle records from fixed pools, and draws them. A record is
// free while its head is not in a draw list, so the makers look for an unlisted one, fill it and
// list it, and return null when none is left or listing fails. Bursts (LINES) and clouds (DOTS)
// also claim points from the shared posWork and work on them through a common Band view. Their
// drawers move the particles as well as draw them: a pass that draws nothing marks the record
// finished, and the next call takes it off the list.
POLY_WORK polyWork[POLY_WORK_MAX];
// Holds the polygon the last maker call returned, or null if that call failed.
POLY_WORK* tmpPolyP = nullptr;
LINE lineWork[LINE_WORK_MAX];
LINES linesWork[LINES_WORK_MAX];
DOT dotWork[DOT_WORK_MAX];
DOTS dotsWork[DOTS_WORK_MAX];
// Bursts and clouds name these points by an 8-bit index, so the pool cannot grow beyond 256
// entries without widening their point arrays.
POS_WORK posWork[POS_WORK_MAX];
ELECTRIC electricWork[ELECTRIC_WORK_MAX];
POWDER powderWork[POWDER_WORK_MAX];
RING ringWork[RING_WORK_MAX];
// effTexture returns this array and overwrites it on each successful call, so coordinates must be
// copied before the next one; makePoly does copy them.
float polyTexture[4][2];
// calcSpe returns this array, and its next call overwrites it.
float polySpe[4];

namespace {

constexpr float kPolyDegToRad = 3.14159265358979f / 180.0f;

bool polyListed(const DRAW_LIST& head) { return (head.kind & DRAW_IN_LIST) != 0; }

// The kind word also carries list bits, which have to be masked off before it is compared with a
// DRAW_KIND value.
uint32_t polyKindOf(const POLY_WORK* p) { return p->head.kind & ~DRAW_LIST_BITS; }
bool triangleKind(uint32_t kind) { return kind == DRAW_KIND_POLY3 || kind == DRAW_KIND_POLY_GT3; }

// Takes the first unlisted record and fills it before listing it. Vertices, colours and matrix are
// not set here and are the caller's to fill before the polygon is drawn. A null plane leaves the
// record's earlier plane numbers in place.
POLY_WORK* makePoly(uint32_t kind, const float* plane, const float* uvs, int texture, int alpha) {
    tmpPolyP = nullptr;
    const int corners = triangleKind(kind) ? 3 : 4;
    for (POLY_WORK& p : polyWork) {
        if (polyListed(p.head)) continue;
        if (plane)
            for (int k = 0; k < 4; ++k) p.plane[k] = plane[k];
        if (uvs) {
            for (int i = 0; i < corners; ++i) {
                p.uv[i][0] = uvs[2 * i];
                p.uv[i][1] = uvs[2 * i + 1];
            }
            p.texture = texture;
        } else {
            // A texture of -1 makes drawPoly draw without texture coordinates.
            p.texture = -1;
        }
        p.alpha = int16_t(alpha & 0xffff);
        p.head.depth = 1.0f;
        // An alpha of exactly 255 is listed with 0, any other value with 1. The choice rests on
        // the alpha at creation.
        if (!insertDrawList(&p.head, kind, p.alpha == 255 ? 0 : 1)) return nullptr;
        tmpPolyP = &p;
        return &p;
    }
    return nullptr;
}

// The shared leading fields of a burst and a cloud.
struct Band {
    // These pointers and references lead into the LINES or DOTS record itself, so a write through
    // a Band changes that record.
    float* pos;
    uint8_t* point;
    // Particles are placed between speedAbs and roughly this distance from the origin.
    float& spawnRadius;
    // A particle further out than this has left the band.
    float& keepRadius;
    // The size of the speed is also the inner edge of the band, so a step towards the origin
    // cannot carry a particle past it.
    float& speedAbs;
    float* rot;
    // Holds 180 degrees less the angle given to the maker, in radians.
    float& cone;
    // The sign gives the direction: positive pulls particles towards the origin, negative drives
    // them away.
    float& speed;
    int16_t& state;
    uint16_t& count;
};
Band bandOf(LINES* l) {
    return {l->pos, l->point, l->spawnRadius, l->keepRadius, l->speedAbs, l->rot, l->cone, l->speed, l->state,
            l->count};
}
Band bandOf(DOTS* d) {
    return {d->pos, d->point, d->spawnRadius, d->keepRadius, d->speedAbs, d->rot, d->cone, d->speed, d->state,
            d->count};
}

// rand() modulo n, with n held at 1 or more.
int randMod(int n) { return ksRand() % (n > 0 ? n : 1); }

// Draws random points in frame coordinates until one is usable and writes it to the particle's
// posWork entry. Set-up uses it for the first placement and stepParticle for renewals. An index
// outside the arrays is ignored.
void placeParticle(Band b, int index) {
    if (index < 0 || index >= PARTICLE_MAX || b.point[index] >= POS_WORK_MAX) return;
    POS_WORK& p = posWork[b.point[index]];
    // The band's width in whole units: a spawn radius of 500 and a speed of 50 leave 450, so
    // distances start from 50 to 499.
    const int reach = int(b.spawnRadius - b.speedAbs);
    for (int tries = 0;; ++tries) {
        float x, y, z;
        // The limit lies just under half pi, so a cone angle of exactly 90 still counts as a cone
        // in spite of rounding; 91 gives 89 degrees and takes the other branch.
        if (b.cone >= 1.570795f) {
            // Within the cone around +x.
            x = b.speedAbs + float(randMod(reach));
            // Up to x = c the cone's side bounds the spread, beyond it the sphere does. With angle
            // 60 and radius 100, c is 50: x = 30 gives h of about 52, x = 80 gives h = 60.
            const float c = std::fabs(std::cos(b.cone) * b.spawnRadius);
            const float h = x > c ? std::sqrt(std::fabs(b.spawnRadius * b.spawnRadius - x * x))
                                  : std::fabs(std::tan(b.cone) * x);
            // y and z are drawn separately, each from about -h to h, so the cross-section is a
            // square and not a circle.
            y = h - float(randMod(2 * int(h) + 1));
            z = h - float(randMod(2 * int(h) + 1));
        } else {
            // Every direction.
            const float a = (180.0f - float(ksRand() & 0xfff) * 0.087890625f) * kPolyDegToRad;
            const float r = float(int(b.speedAbs) + randMod(reach));
            x = r * std::cos(a);
            y = r * std::sin(a);
            // z may only use what the sphere leaves over: with radius 500 and r = 300, g is 400
            // and z lies between -400 and 400.
            const float g = std::sqrt(std::fabs(b.spawnRadius * b.spawnRadius - x * x - y * y));
            z = g - float(randMod(2 * int(g) + 1));
        }
        // A particle at the origin has no direction; an endless run of them
        // (a band of width 0) gives up with one along +x.
        if (x + y + z != 0.0f || tries == 64) {
            if (x + y + z == 0.0f) x = b.spawnRadius;
            p.x = x;
            p.y = y;
            p.z = z;
            return;
        }
    }
}

// The common set-up of a burst or cloud: fields, listing, particle points.
bool setUpBand(Band b, DRAW_LIST* head, uint32_t kind, const float* origin, float spawn, float keep,
               const float* rot, float coneAngle, float speed, int count) {
    for (int k = 0; k < 3; ++k) {
        b.pos[k] = origin ? origin[k] : 0.0f;
        b.rot[k] = rot ? rot[k] : 0.0f;
    }
    const float s = std::fabs(speed);
    // If the outer limit lay below the inner one, every particle would be outside the band.
    b.keepRadius = keep > s ? keep : s;
    b.speedAbs = s;
    // Two units of width at the least keep reach above zero, so placement has distances to choose
    // from: spawn 0 with speed 50 becomes 52.
    b.spawnRadius = spawn > s + 2.0f ? spawn : s + 2.0f;
    b.cone = (180.0f - coneAngle) * kPolyDegToRad;
    b.speed = speed;
    // The state starts at zero, so a caller sets PARTICLE flags after the maker has returned.
    b.state = 0;
    b.count = 0;
    // Listing comes before any point is claimed, so a failure here leaves no posWork entries
    // marked as used.
    if (!insertDrawList(head, kind, 1)) return false;
    const int want = count < 0 ? 0 : (count > PARTICLE_MAX ? PARTICLE_MAX : count);
    int next = 0;
    for (int i = 0; i < want; ++i) {
        while (next < POS_WORK_MAX && posWork[next].use) ++next;
        // When the pool runs out the record goes on with fewer particles; count holds the number
        // really claimed, which may be 0.
        if (next == POS_WORK_MAX) break;
        posWork[next].use = 1;
        b.point[b.count++] = uint8_t(next);
    }
    for (int i = 0; i < b.count; ++i) placeParticle(b, i);
    return true;
}

// Whether a burst (slowParity 1) or cloud (0) moves on this frame.
bool moves(int16_t state, int slowParity) {
    // A standing clock is tested first, so PARTICLE_TIME_SLOW alone does not keep a record moving
    // through a time stop.
    if (timeStop && !(state & PARTICLE_TIME_STOP)) return false;
    if (state & PARTICLE_TIME_SLOW) return true;
    // In slow motion the two kinds take turns: bursts move while timeSlow is odd, clouds while it
    // is even. At 0 both move.
    if (slowParity) return timeSlow == 0 || (timeSlow & 1);
    return (timeSlow & 1) == 0;
}

float length3(const POS_WORK& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

// One particle's band test and step: a particle outside its band is skipped
// (one-shot) or placed anew (when moving); one inside steps towards the origin
// (when moving) and then by `rise` (frame coordinates).
enum class Step { InBand, Renewed, Skipped };
// The band is tested before the step, so a particle that leaves it is still drawn on that frame.
// With speed -50 and limit 1000, one at 980 goes to 1030 and is found outside on the next call. A
// skipped one-shot particle is not moved again, so it stays out.
Step stepParticle(Band b, int i, bool moving, const float* rise) {
    POS_WORK& p = posWork[b.point[i]];
    const float d2 = p.x * p.x + p.y * p.y + p.z * p.z;
    if (d2 > b.keepRadius * b.keepRadius || d2 < b.speedAbs * b.speedAbs) {
        if (b.state & PARTICLE_ONE_SHOT) return Step::Skipped;
        if (moving) placeParticle(b, i);
        return Step::Renewed;
    }
    if (moving) {
        const float len = length3(p);
        // With speed 0 the inner edge is 0 as well, and a particle on the origin would otherwise
        // divide by zero.
        if (len > 0.0f) {
            const float k = b.speed / len;
            p.x -= p.x * k;
            p.y -= p.y * k;
            p.z -= p.z * k;
        }
        if (rise) {
            p.x += rise[0];
            p.y += rise[1];
            p.z += rise[2];
        }
    }
    return Step::InBand;
}

// The burst's frame as the current model matrix (translate, rotate x, y, z).
void bandFrame(Band b) {
    // This replaces the current matrix, so callers push before it and pop after drawing.
    NgrLoadIdentity();
    NgrTranslatef(b.pos[0], b.pos[1], b.pos[2]);
    NgrRotateXf(b.rot[0]);
    NgrRotateYf(b.rot[1]);
    NgrRotateZf(b.rot[2]);
}

}  // namespace

// Only the use mark is cleared; a record whose point array still names the index would go on
// reading it, so free it once that record is done. An index beyond the pool is ignored.
void freePosWork(uint8_t index) {
    if (index < POS_WORK_MAX) posWork[index].use = 0;
}

// ---- polygons -----------------------------------------------------------------------

POLY_WORK* SetPolyFT3(const float* plane, const float* uvs, int texture, int alpha) {
    return makePoly(DRAW_KIND_POLY3, plane, uvs, texture, alpha);
}
POLY_WORK* SetPolyFT4(const float* plane, const float* uvs, int texture, int alpha) {
    return makePoly(DRAW_KIND_POLY4, plane, uvs, texture, alpha);
}
POLY_WORK* SetPolyGT3(const float* plane, const float* uvs, int texture, int alpha) {
    return makePoly(DRAW_KIND_POLY_GT3, plane, uvs, texture, alpha);
}
POLY_WORK* SetPolyGT4(const float* plane, const float* uvs, int texture, int alpha) {
    return makePoly(DRAW_KIND_POLY_GT4, plane, uvs, texture, alpha);
}

// Builds the matrix on top of the stack, copies it into the polygon and pops, so the caller's
// current matrix is unchanged. A null base starts from identity, and other null arguments skip
// their step.
void setPolyMatrix(POLY_WORK* poly, const float* base, const float* trans, const float* rot, const float* scale) {
    if (!poly) return;
    NgrPushMatrix();
    if (base)
        NgrLoadMatrixf(base);
    else
        NgrLoadIdentity();
    if (trans) NgrTranslatef(trans[0], trans[1], trans[2]);
    if (rot) {
        NgrRotateXf(rot[0]);
        NgrRotateYf(rot[1]);
        NgrRotateZf(rot[2]);
    }
    // Scaling is uniform: only scale[0] is read, and a value of 1 needs no call.
    if (scale && scale[0] != 1.0f) NgrScalef(scale[0]);
    NgrGetMatrixf(poly->matrix);
    NgrPopMatrix();
}

void decideSortPos(POLY_WORK* poly, const float* /*trans*/, const float* /*vertices*/) {
    if (!poly) return;
    const int corners = triangleKind(polyKindOf(poly)) ? 3 : 4;
    // The nearest corner decides: 0.6, 0.4 and 0.5 give 0.4. Corners that cannot be projected are
    // passed over, and if none can be, the depth stays 1. Matrix and vertices must be filled in
    // beforehand.
    float depth = 1.0f;
    NgrPushMatrix();
    NgrLoadMatrixf(poly->matrix);
    for (int i = corners - 1; i >= 0; --i) {
        float out[3];
        if (NgrProjectToScreen(poly->vertex[i], out) && out[2] < depth) depth = out[2];
    }
    NgrPopMatrix();
    poly->head.depth = depth;
}

// Builds the plane through three points packed as nine floats, from the cross product of two
// edges. For (0,0,5), (1,0,5), (0,1,5) it gives normal (0,0,1) and last term -5; flip turns them
// into (0,0,-1) and 5.
const float* calcSpe(const float* v, int flip) {
    const float u[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
    const float w[3] = {v[6] - v[0], v[7] - v[1], v[8] - v[2]};
    float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const float len2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    // Three points on one line have no normal; the division is skipped and the normal stays zero.
    if (len2 > 0.0f) {
        const float len = std::sqrt(len2);
        for (float& c : n) c /= len;
    }
    if (flip)
        for (float& c : n) c = -c;
    polySpe[0] = n[0];
    polySpe[1] = n[1];
    polySpe[2] = n[2];
    // Worked out after the flip, so the last term matches the final direction of the normal.
    polySpe[3] = -(n[0] * v[0] + n[1] * v[1] + n[2] * v[2]);
    return polySpe;
}

const EFFECT_COORD* effTextureFrame(const EFFECT_INFO* row, int index) {
    if (!row || !row->coord || !row->anim[0]) return nullptr;
    // The sign only selects the corner order in effTexture, so -3 and 3 name the same entry.
    const int at = std::abs(index);
    // The index must lie before the string's terminator and name a frame.
    for (int i = 0; i <= at; ++i)
        if (row->anim[0][i] >= 0x7f) return nullptr;
    const int frame = row->anim[0][at];
    // A negative count from the first lookup hands the question to the stage lookup. If that is
    // negative as well, no upper limit is applied to the frame.
    const int frames = effectInfoFrames(row) >= 0 ? effectInfoFrames(row) : stageEffectInfoFrames(row);
    if (frames >= 0 && frame >= frames) return nullptr;
    return &row->coord[frame];
}

const float* effTexture(const EFFECT_INFO* row, int index) {
    const EFFECT_COORD* c = effTextureFrame(row, index);
    if (!c) return nullptr;
    const float u = c->u, v = c->v, w = c->width, h = c->height;
    // A negative index swaps the second and fourth corners, which mirrors the picture across its
    // diagonal. Index 0 has no negative form and so always takes this first order.
    if (index >= 0) {
        polyTexture[0][0] = u, polyTexture[0][1] = v;
        polyTexture[1][0] = u + w, polyTexture[1][1] = v;
        polyTexture[2][0] = u + w, polyTexture[2][1] = v + h;
        polyTexture[3][0] = u, polyTexture[3][1] = v + h;
    } else {
        polyTexture[0][0] = u, polyTexture[0][1] = v;
        polyTexture[1][0] = u, polyTexture[1][1] = v + h;
        polyTexture[2][0] = u + w, polyTexture[2][1] = v + h;
        polyTexture[3][0] = u + w, polyTexture[3][1] = v;
    }
    return &polyTexture[0][0];
}

void drawPoly(POLY_WORK* poly) {
    if (!poly || poly->alpha == 0) return;
    NgrPushMatrix();
    NgrLoadMatrixf(poly->matrix);
    const int oldTex = NgrGetTextureID();
    NgrSceneTextureID(poly->texture);
    // The blend function takes effect when blending is switched on again, which
    // also puts the constant alpha back to 255: the alpha comes after it.
    const bool blending = NgrGetAlphaBlendingMode() != 0;
    const bool additive = !(poly->flags & POLY_BLEND);
    // Without POLY_BLEND the polygon is drawn with blend function 1, which is set back to 0 after
    // drawing so that later primitives are not affected.
    if (additive) {
        NgrSetAlphaBlendFunction(1);
        if (blending) {
            NgrAlphaBlendingMode(0);
            NgrAlphaBlendingMode(1);
        }
    }
    // Alphas above 255 are cut only here; the record keeps the larger value.
    NgrSetColorAlphaValue(float(poly->alpha > 255 ? 255 : poly->alpha));
    const float(*uv)[2] = poly->texture != -1 ? poly->uv : nullptr;
    const bool lit = (poly->flags & POLY_LIT) != 0;
    if (triangleKind(polyKindOf(poly))) {
        if (lit)
            NgruDraw3DTriangle(poly->vertex, poly->plane, poly->color, uv);
        else
            NgruDraw3DTriangleNL(poly->vertex, poly->color, uv);
    } else {
        if (lit)
            NgruDraw3DRectangle(poly->vertex, poly->plane, poly->color, uv);
        else
            NgruDraw3DRectangleNL(poly->vertex, poly->color, uv);
    }
    if (additive) {
        NgrSetAlphaBlendFunction(0);
        if (blending) {
            NgrAlphaBlendingMode(0);
            NgrAlphaBlendingMode(1);
        }
    }
    NgrTextureID(oldTex);
    NgrPopMatrix();
}

// ---- lines and dots ----------------------------------------------------------------------

int decideAlpha(float depth) {
    // Maps a narrow range of depth to alpha: 0.0014 is the midpoint, about 128, 0.00392 gives 50 +
    // 128 = 178, and from roughly 0.00775 on the result is 255. Results below zero become 127, not
    // 0.
    const double d = (double(depth) - 0.0014) * 2.0 * 10000.0;
    // Huge values are caught before the conversion to int, which could not hold them. NaN fails
    // both comparisons and ends up as 127.
    if (!(d > -1.0e9 && d < 1.0e9)) return depth > 0.0f ? 255 : 127;
    const int a = int(std::trunc(d)) + 128;
    if (a >= 255) return 255;
    if (a < 0) return 127;
    return a;
}

// points holds both ends one after the other as six floats, and pos becomes their midpoint. A
// missing argument, a full pool or a failed listing gives null.
LINE* setLine(const float* points, const uint8_t* colour0, const uint8_t* colour1) {
    if (!points || !colour0 || !colour1) return nullptr;
    for (LINE& l : lineWork) {
        if (polyListed(l.head)) continue;
        for (int k = 0; k < 3; ++k) {
            l.point[0][k] = points[k];
            l.point[1][k] = points[3 + k];
            l.pos[k] = (points[k] + points[3 + k]) / 2.0f;
        }
        for (int c = 0; c < 4; ++c) {
            l.color[0][c] = colour0[c];
            l.color[1][c] = colour1[c];
        }
        if (!insertDrawList(&l.head, DRAW_KIND_LINE, 1)) return nullptr;
        l.flags = 0;
        return &l;
    }
    return nullptr;
}

DOT* setDot(const float* point, const uint8_t* colour) {
    if (!point || !colour) return nullptr;
    for (DOT& d : dotWork) {
        if (polyListed(d.head)) continue;
        for (int k = 0; k < 3; ++k) d.pos[k] = point[k];
        for (int c = 0; c < 4; ++c) d.color[c] = colour[c];
        if (!insertDrawList(&d.head, DRAW_KIND_DOT, 1)) return nullptr;
        d.flags = 0;
        return &d;
    }
    return nullptr;
}

void drawLine(LINE* line) {
    if (!line) return;
    NgrPushMatrix();
    // The identity matrix means the stored end points are used as world coordinates.
    NgrLoadIdentity();
    const int oldTex = NgrGetTextureID();
    NgrTextureID(-1);
    NgrSetColorAlphaValue(float(decideAlpha(line->head.depth)));
    NgruDraw3DLine(line->point, line->color, nullptr);
    NgrTextureID(oldTex);
    NgrPopMatrix();
}

void drawDot(DOT* dot) {
    if (!dot) return;
    NgrPushMatrix();
    NgrLoadIdentity();
    const int oldTex = NgrGetTextureID();
    NgrTextureID(-1);
    NgrSetColorAlphaValue(float(decideAlpha(dot->head.depth)));
    NgruDraw3DPoint(dot->pos, dot->color, nullptr);
    NgrTextureID(oldTex);
    NgrPopMatrix();
}

// ---- bursts and clouds ------------------------------------------------------------------

void setRandomAppearPos(LINES* burst, int index) {
    if (burst) placeParticle(bandOf(burst), index);
}
void setRandomAppearPos(DOTS* cloud, int index) {
    if (cloud) placeParticle(bandOf(cloud), index);
}

// Missing colours become 255 in all four components. The second parameter is unnamed and has no
// effect.
LINES* setLines(const float* origin, const void*, float spawnRadius, float keepRadius, const float* rot,
                float coneAngle, float speed, float length, const uint8_t* colour0, const uint8_t* colour1,
                int count) {
    for (LINES& l : linesWork) {
        if (polyListed(l.head)) continue;
        l.length = length;
        for (int c = 0; c < 4; ++c) {
            l.color[0][c] = colour0 ? colour0[c] : 255;
            l.color[1][c] = colour1 ? colour1[c] : 255;
        }
        if (!setUpBand(bandOf(&l), &l.head, DRAW_KIND_LINES, origin, spawnRadius, keepRadius, rot, coneAngle, speed,
                       count))
            return nullptr;
        return &l;
    }
    return nullptr;
}

// Finding a record does not reserve it: it counts as taken only once it is listed, so a second
// search before that returns the same one.
DOTS* searchDots() {
    for (DOTS& d : dotsWork)
        if (!polyListed(d.head)) return &d;
    return nullptr;
}

DOTS* setDots(const float* origin, const void*, float spawnRadius, float keepRadius, const float* rot,
              float coneAngle, float speed, const uint8_t* colour, int count) {
    DOTS* d = searchDots();
    if (!d) return nullptr;
    for (int c = 0; c < 4; ++c) d->color[c] = colour ? colour[c] : 255;
    // The record may still hold sprite pointers from an earlier cloud, so they are cleared before
    // it is listed again.
    for (EFF_WORK*& s : d->sprite) s = nullptr;
    d->head.depth = -1.0f;
    if (!setUpBand(bandOf(d), &d->head, DRAW_KIND_DOTS, origin, spawnRadius, keepRadius, rot, coneAngle, speed,
                   count))
        return nullptr;
    // One hidden sprite per particle, shown by the drawer where its particle is.
    NgrPushMatrix();
    // NgrTransToWorld works with the current matrix, so the cloud's frame has to be set before the
    // sprites are placed.
    bandFrame(bandOf(d));
    for (int i = 0; i < d->count; ++i) {
        EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[16], 2, EFF_DEPTH_BIG | EFF_HIDDEN);
        d->sprite[i] = e;
        // A particle without a sprite still moves and counts as drawn, but shows only in
        // PARTICLE_POINTS mode.
        if (!e) continue;
        const POS_WORK& p = posWork[d->point[i]];
        const float local[3] = {p.x, p.y, p.z};
        NgrTransToWorld(local, e->pos);
        e->scaleX = e->scaleY = 0.96f;
        for (auto& c : e->color)
            for (int k = 0; k < 4; ++k) c[k] = d->color[k];
        e->alpha = d->color[3];
    }
    NgrPopMatrix();
    return d;
}

void drawLines(LINES* burst) {
    if (!burst) return;
    if (burst->state & PARTICLE_FINISHED) {
        deleteDrawList(&burst->head);
        return;
    }
    Band b = bandOf(burst);
    // Keeps the two units of width that placeParticle relies on, even if the record's fields were
    // changed after set-up.
    if (burst->spawnRadius < burst->speedAbs + 2.0f) burst->spawnRadius = burst->speedAbs + 2.0f;
    NgrSetColorAlphaValue(float(decideAlpha(burst->head.depth)));
    const bool moving = moves(burst->state, 1);
    NgrPushMatrix();
    bandFrame(b);
    const int oldTex = NgrGetTextureID();
    NgrTextureID(-1);
    int drawn = 0;
    for (int i = burst->count - 1; i >= 0; --i) {
        if (stepParticle(b, i, moving, nullptr) == Step::Skipped) continue;
        const POS_WORK& p = posWork[burst->point[i]];
        const float len = length3(p);
        // The line runs outwards from the particle along its own direction: at (30, 40, 0) with
        // length 10, k is 0.2 and the far end is (36, 48, 0).
        const float k = len > 0.0f ? burst->length / len : 0.0f;
        const float ends[2][3] = {{p.x, p.y, p.z}, {p.x + p.x * k, p.y + p.y * k, p.z + p.z * k}};
        NgruDraw3DLine(ends, burst->color, nullptr);
        ++drawn;
    }
    NgrTextureID(oldTex);
    NgrPopMatrix();
    // Also true for a burst that got no points at all, which is thus marked on its first drawing.
    if (drawn == 0) burst->state |= PARTICLE_FINISHED;
}

void drawDots(DOTS* cloud) {
    if (!cloud) return;
    // The mark stays visible for one drawing before the record leaves the list; bombRun accepts
    // either sign as the end of its cloud.
    if (cloud->state & PARTICLE_FINISHED) {
        deleteDrawList(&cloud->head);
        return;
    }
    Band b = bandOf(cloud);
    if (cloud->spawnRadius < cloud->speedAbs + 2.0f) cloud->spawnRadius = cloud->speedAbs + 2.0f;
    const bool points = (cloud->state & PARTICLE_POINTS) != 0;
    const bool moving = moves(cloud->state, 0);
    NgrPushMatrix();
    bandFrame(b);
    // Rising and sinking go along the world's y axis, turned into the frame.
    float m[16];
    NgrGetMatrixf(m);
    float rise[3] = {0, 0, 0};
    // If both flags are set, rising wins.
    const float up = (cloud->state & PARTICLE_RISE) ? 3.0f : ((cloud->state & PARTICLE_SINK) ? -3.0f : 0.0f);
    // Picks the world y part of each frame axis, which turns the vertical step into frame
    // coordinates; without rotation the result is (0, 3, 0) for a rising cloud.
    for (int k = 0; k < 3; ++k) rise[k] = up * m[k * 4 + 1];
    const int oldTex = NgrGetTextureID();
    if (points) {
        NgrTextureID(-1);
        NgrSetColorAlphaValue(float(decideAlpha(cloud->head.depth)));
    }
    int drawn = 0;
    for (int i = cloud->count - 1; i >= 0; --i) {
        EFF_WORK* e = cloud->sprite[i];
        POS_WORK& p = posWork[cloud->point[i]];
        if (stepParticle(b, i, moving, up != 0.0f ? rise : nullptr) == Step::Skipped) {
            // Without this the sprite would remain visible where the particle was last shown.
            if (e) e->flags |= EFF_HIDDEN;
            continue;
        }
        ++drawn;
        const float local[3] = {p.x, p.y, p.z};
        if (points) {
            if (e) e->flags |= EFF_HIDDEN;
            NgruDraw3DPoint(local, cloud->color, nullptr);
        } else if (e) {
            NgrTransToWorld(local, e->pos);
            // Copying the colour on every drawing lets a change to the cloud's colour reach its
            // sprites.
            for (auto& c : e->color)
                for (int k = 0; k < 4; ++k) c[k] = cloud->color[k];
            e->alpha = cloud->color[3];
            e->flags &= ~EFF_HIDDEN;
        }
    }
    NgrTextureID(oldTex);
    NgrPopMatrix();
    if (drawn == 0) cloud->state |= PARTICLE_FINISHED;
}
