// The blade ribbons (airBlade.h).
#include "moves/lirel/airBlade.h"

#include <cstring>

#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Poly.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "moves/lirel/lirelMoves.h"
#include "state/records.h"
#include "state/world.h"

// Turns the two rail histories a caller owns into additive polygons, and starts the spark effects
// that go with the blades. airBladeInit must fill both histories before the first airBladeSet,
// which then ages them in place and draws one quad per pair of neighbouring points. airBladeHead
// keeps nothing between calls. Ribbon and head both end in airBladeFinish, which copies corners
// and colours into the polygon, so a caller may reuse its buffers at once.
const float noSpeed[3] = {0.0f, 0.0f, 0.0f};

namespace {

// The zero translation and rotation and the unit scale the flat drawers share
// (nothing changes them): the identity model matrix.
constexpr float flushTrans[3] = {0.0f, 0.0f, 0.0f};
constexpr float flushRotate[3] = {0.0f, 0.0f, 0.0f};
constexpr float flushScale[3] = {1.0f, 1.0f, 1.0f};

// Additive, depth test "less", gone after one drawing even in time stop.
constexpr int16_t kRibbonFlags = POLY_ONE_FRAME | POLY_DEPTH_LESS;

void copy3(float* to, const float* from) { std::memcpy(to, from, 3 * sizeof(float)); }

// Needs a non-null p, with 3 floats in q and 4 colour bytes per corner. The vertices are already
// in world space, which is why the matrix set here is the identity.
void airBladeFinish(POLY_WORK* p, const float* q, int corners, const uint8_t* colour) {
    p->bias = 0.0f;
    p->flags = kRibbonFlags;
    for (int c = 0; c < corners; ++c) {
        std::memcpy(p->vertex[c], q + 3 * c, 3 * sizeof(float));
        std::memcpy(p->color[c], colour + 4 * c, 4);
    }
    setPolyMatrix(p, nullptr, flushTrans, flushRotate, flushScale);
    decideSortPos(p, flushTrans, q);
}

}  // namespace

// Green for costume 0, turquoise for costume 1; the alphas per vertex.
#define KS_GREEN(a0, a1, a2, a3) 0x80, 0xff, 0x80, a0, 0x80, 0xff, 0x80, a1, 0x80, 0xff, 0x80, a2, 0x80, 0xff, 0x80, a3
#define KS_TURQUOISE(a0, a1, a2, a3) \
    0x31, 0xe7, 0xc9, a0, 0x31, 0xe7, 0xc9, a1, 0x31, 0xe7, 0xc9, a2, 0x31, 0xe7, 0xc9, a3
// airBladeSet overwrites these alphas for each segment, so only the red, green and blue given here
// last.
uint8_t airColor2[2][16] = {{KS_GREEN(0xff, 0xff, 0xff, 0xff)}, {KS_TURQUOISE(0xff, 0xff, 0xff, 0xff)}};
uint8_t airColor3[2][16] = {{KS_GREEN(0xe0, 0xe0, 0xe0, 0xe0)}, {KS_TURQUOISE(0xe0, 0xe0, 0xe0, 0xe0)}};
// A head triangle reads its entries as A, B, tip, so here B is the transparent corner; the fourth
// entry is not read.
uint8_t airColor4[2][16] = {{KS_GREEN(0xe0, 0x00, 0xe0, 0xe0)}, {KS_TURQUOISE(0xe0, 0x00, 0xe0, 0xe0)}};
uint8_t airColor4A[2][16] = {{KS_GREEN(0x00, 0xff, 0x00, 0xff)}, {KS_TURQUOISE(0x00, 0xe0, 0x00, 0xe0)}};
#undef KS_GREEN
#undef KS_TURQUOISE
uint8_t airColor5[16] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                         0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

void airBladeInit(const float* A, const float* B, int n, float* railA, float* railB) {
    for (int i = 0; i < n; ++i) {
        copy3(railA + 3 * i, A);
        copy3(railB + 3 * i, B);
    }
}

void airBladeSet(const float* A, const float* B, int n, int fade, const int16_t* cut, uint8_t* colour, float* railA,
                 float* railB, int shiftA, int shiftB, const float* drift, int scene, const EFFECT_INFO* info) {
    // Returning here leaves the histories as they were; fewer than two points make no segment.
    if (n < 2 || !colour || !railA || !railB) return;
    if (!drift) drift = noSpeed;
    // Without a cut, -1 matches no segment index, so the whole ribbon shows.
    const int cutAt = cut ? *cut : -1;
    int alpha = fade ? 0 : 255;
    // With fade 13 the step is 19: segment 0 runs from alpha 0 to 19, segment 11 from 209 to 228.
    const int step = fade ? 255 / fade : 0;
    const bool running = !timeStop && !(timeSlow & 1);
    // The slot's range is tested before it indexes effectSceneID; if any condition fails, the
    // newest segment is drawn plain.
    const bool textured = scene >= 0 && scene < 4 && info && effectSceneID[scene] >= 0 && effTextureFrame(info, 0);
    shiftA = shiftA < 0 ? 0 : shiftA > 8 ? 8 : shiftA;
    shiftB = shiftB < 0 ? 0 : shiftB > 8 ? 8 : shiftB;

    // Runs from oldest to newest because the shift is in place: entry i takes entry i + 1 before
    // that one is overwritten. Segment i ends where segment i + 1 begins, so the band has no gaps.
    for (int i = 0; i <= n - 2; ++i) {
        float q[12];  // vertices 0 (A older), 1 (A newer), 2 (B newer), 3 (B older)
        float* a = railA + 3 * i;
        float* b = railB + 3 * i;
        for (int k = 0; k < 3; ++k) {
            q[0 + k] = a[k] + (running ? drift[k] : 0.0f);
            q[9 + k] = b[k] + (running ? drift[k] : 0.0f);
        }
        // The newest segment joins the stored head to the live A and B, then stores them, even on
        // a held frame. If the blade has not moved since, the segment has zero length.
        if (i == n - 2) {
            copy3(q + 3, A);
            copy3(q + 6, B);
            copy3(a, A);
            copy3(b, B);
        } else if (!running) {
            copy3(q + 3, a + 3);
            copy3(q + 6, b + 3);
        } else {
            for (int k = 0; k < 3; ++k) {
                a[k] = a[3 + k] + drift[k];
                b[k] = b[3 + k] + drift[k];
            }
            copy3(q + 3, a);
            copy3(q + 6, b);
        }

        const bool head = textured && i == n - 2;
        uint8_t* block = head ? airColor5 : colour;
        const int older = alpha & 0xff, newer = (alpha + step) & 0xff;
        block[0 * 4 + 3] = uint8_t(older >> shiftA);
        block[1 * 4 + 3] = uint8_t(newer >> shiftA);
        block[2 * 4 + 3] = uint8_t(newer >> shiftB);
        block[3 * 4 + 3] = uint8_t(older >> shiftB);
        // With 13 points and the cut lowered from 12 to 11 before the first drawing, only segment
        // 11 shows, fading in from its older end; each lower cut uncovers one more.
        if (i == cutAt) {
            colour[0 * 4 + 3] = 0;
            colour[3 * 4 + 3] = 0;
        } else if (i < cutAt) {
            for (int v = 0; v < 4; ++v) colour[v * 4 + 3] = 0;
        }
        alpha += step;

        POLY_WORK* p;
        if (head) {
            // Extends the newer end to older + 2 * (newer - older): from 10 and 14 it becomes 18.
            // Only the drawn quad changes, as the history is already stored.
            for (int k = 0; k < 3; ++k) {
                q[3 + k] = 2.0f * q[3 + k] - q[0 + k];
                q[6 + k] = 2.0f * q[6 + k] - q[9 + k];
            }
            const float* uv = effTexture(info, 0);
            const EFFECT_COORD* f = effTextureFrame(info, 0);
            p = SetPolyGT4(nullptr, uv, int(uint32_t(effectSceneID[scene]) | f->texture), 256);
        } else {
            p = SetPolyGT4(nullptr, nullptr, -1, 256);
        }
        // A missing polygon costs only this segment's picture; its points have already been
        // shifted.
        if (p) airBladeFinish(p, q, 4, block);
    }
    // Entries n - 2 and n - 1 now both hold the newest point. The loop reads no further than n -
    // 2, so this only keeps the last entry current.
    copy3(railA + 3 * (n - 1), A);
    copy3(railB + 3 * (n - 1), B);
}

void airBladeHead(const float* A, const float* B, const float* tip, int alpha, const uint8_t* colour) {
    if (!colour) return;
    float q[9];
    copy3(q, A);
    copy3(q + 3, B);
    copy3(q + 6, tip);
    POLY_WORK* p = SetPolyGT3(calcSpe(q, 0), nullptr, -1, alpha);
    if (p) airBladeFinish(p, q, 3, colour);
}

EFF_WORK* crescentHitEffect(FA_DATA* fa) {
    const PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return nullptr;
    EFF_WORK* e = effectSet(nullptr, &lirelEffectInfo[6], pl->side & 1, 0);
    if (!e) return nullptr;
    e->pos[0] = fa->posX;
    e->pos[1] = fa->posY;
    e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = 2.56f;
    e->func = timeFadeEffect;
    effSetWorkF(e, 1, 0.0f);
    effSetWorkF(e, 3, 5.0f);
    // The cast keeps the 16-bit pattern of -16, stored as 65520, so it must be read back as a
    // signed 16-bit value.
    e->work[4] = uint16_t(int16_t(-16));
    return e;
}

// Needs a non-null fa. Callers add the result to their count of live sparks, so a spark that could
// not start must not be counted, or they would wait for it.
int airWindUpSparks(FA_DATA* fa, int side, int& base) {
    int started = 0;
    for (int k = 0; k < 3; ++k) {
        EFF_WORK* e = effectSet(nullptr, &lirelEffectInfo[15], side, 0);
        if (!e) continue;
        e->pos[0] = fa->posX, e->pos[1] = fa->posY, e->pos[2] = fa->posZ;
        e->scaleX = e->scaleY = 0.96f;
        e->flags = (e->flags & ~EFF_TOWARD) | EFF_AWAY | EFF_HIDDEN;
        e->func = chargeEnergyEffect;
        chargeEnergySlot(e, fa);
        effSetWorkF(e, 1, 200.0f);
        effSetWorkF(e, 2, 18.0f);
        // 1365 is a third of the 4096-step turn: base 0 gives 0, 1365 and 2730. The mask wraps
        // larger sums.
        e->work[4] = uintptr_t((base + k * 1365) & 4095);
        ++started;
    }
    // Turns the next trio by 33.75 degrees, even if no spark started; the mask also wraps
    // negatives, so 0 becomes 3712.
    base = (base - 384) & 4095;
    return started;
}
