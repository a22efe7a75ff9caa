// Effect sprites: the pool and its private animation blocks, making sprites from
// effect-info rows, their animation, the camera-facing and flat drawers, the
// depth-to-scale curves and the spline routines behind them, and the loading
// of the effect scenes.
#include "effect/Effect.h"

#include <cmath>
#include <string>

#include "VXLlib/Ngr.h"
#include "effect/Emctrl.h"
#include "effect/ownRun.h"
#include "effect/Poly.h"
#include "effect/eraseeff.h"
#include "state/world.h"
#include "platform/files.h"
#include "platform/plat.h"
#include "player/player.h"
#include "runtime/Ascii.h"

// Plays textured sprites described by effect-info rows. effectSet checks a row, takes a pool
// record or the caller's own, links it into the draw list and binds the row through EffectChange.
// EffectDraw or EffectDraw3D then shows the current frame and steps the animation by one. Strings
// hold one frame number per tick, with 127 for a blank, and end in a byte of 0x80 or more that
// says what follows. effectReset clears the shared state, so it comes before readEffectTexture
// fills the scene ids. effectCurvesInit must run before depth scaling follows its smooth curves.
EFF_WORK effWork[EFF_WORK_MAX];
// Retimed copies of strings, four layers to a block. A block is free while the first byte of its
// layer 0 has bit 0x80 set, which no playable string starts with.
uint8_t otherAnim[OTHER_ANIM_MAX][4][OTHER_ANIM_LEN];
// Goes up only for records taken from effWork, not for records a caller hands to effectSet.
int32_t effWorkUseNum = 0;
// Non-zero turns depth scaling off for every sprite that goes through depthScale.
uint8_t effDefScaleFlag = 0;
// Indexed by a sprite's slot: 0 and 1 are the two players, 2 the common scene, 3 the stage. -1
// means not loaded, and such sprites draw no texture.
int32_t effectSceneID[4] = {-1, -1, -1, -1};
EFF_WORK* tmpEffectP = nullptr;

const char* const commonEffectFile = "p0effect.bin";

// Row is the fighter number, column the low two bits of the costume.
const char* const effectFile[13][4] = {
    {"p1effect.bin", "p1effect.bin", "p1effect.bin", "p1effect.bin"},
    {"p2effect.bin", "p2effect.bin", "p2effect.bin", "p2effect.bin"},
    {"p3effect.bin", "p3effect.bin", "p3effect.bin", "p3effect.bin"},
    {"p4effect.bin", "p4eff2.bin", "p4effect.bin", "p4eff2.bin"},
    {"p5effect.bin", "p5eff2.bin", "p5effect.bin", "p5eff2.bin"},
    {"p6effect.bin", "p6eff2.bin", "p6effect.bin", "p6eff2.bin"},
    {"p7effect.bin", "p7eff2.bin", "p7eff3.bin", "p7effect.bin"},
    {"p8effect.bin", "p8effect.bin", "p8effect.bin", "p8effect.bin"},
    {"p9effect.bin", "p9effect.bin", "p9effect.bin", "p9effect.bin"},
    {"paeffect.bin", "paeff2.bin", "paeffect.bin", "paeff2.bin"},
    {"pbeffect.bin", "pbeff2.bin", "pbeffect.bin", "pbeff2.bin"},
    {"pceffect.bin", "pceff2.bin", "pceffect.bin", "pceff2.bin"},
    {"pdeffect.bin", "pdeffect.bin", "pdeffect.bin", "pdeffect.bin"},
};

// Indexed by stage number; a null entry means the stage has no effect scene of its own.
const char* const stageEffectFile[16] = {
    nullptr,  "be2.bin", "be3.bin", "be2.bin", "be5.bin", "be6.bin", nullptr,   nullptr,
    "be9.bin", nullptr,  nullptr,   "bec.bin", "bed.bin", nullptr,   nullptr,   nullptr,
};

// ---- spline and interpolation ----------------------------------------------------------

namespace {

// Size of the local work arrays below; points past the sixteenth are ignored.
constexpr int kKnotMax = 16;

}  // namespace

// Prepares a natural cubic spline: table[i] receives a sixth of the second derivative at knot i,
// and both ends stay 0. Returns 0 when the input is unusable. Example: x = 0, 1, 2 and y = 0, 1, 0
// give diag[1] = 4 and rhs[1] = -2, so table[1] = -0.5.
int maketable(const float* x, const float* y, float* table, int n) {
    if (!x || !y || !table || n <= 0) return 0;
    if (n > kKnotMax) n = kKnotMax;
    for (int i = 0; i < n; ++i) table[i] = 0.0f;
    for (int i = 1; i < n; ++i)
        if (!(x[i] > x[i - 1])) return 0;  // knots must rise strictly
    // With one or two knots there is nothing to solve; the zero table makes spline draw a straight
    // line.
    if (n < 3) return 1;
    // h[i] = x[i+1] - x[i], d[i] = slope of interval i; the inner values solve
    // h[i-1] z[i-1] + 2 (h[i-1] + h[i]) z[i] + h[i] z[i+1] = d[i] - d[i-1].
    float h[kKnotMax], d[kKnotMax], diag[kKnotMax], rhs[kKnotMax];
    for (int i = 0; i < n - 1; ++i) {
        h[i] = x[i + 1] - x[i];
        d[i] = (y[i + 1] - y[i]) / h[i];
    }
    for (int i = 1; i < n - 1; ++i) {
        diag[i] = 2.0f * (h[i - 1] + h[i]);
        rhs[i] = d[i] - d[i - 1];
    }
    // Forward elimination.
    for (int i = 2; i < n - 1; ++i) {
        // Each row loses its term left of the diagonal here, so back substitution can run from the
        // last inner knot using only the value to its right.
        const float m = h[i - 1] / diag[i - 1];
        diag[i] -= m * h[i - 1];
        rhs[i] -= m * rhs[i - 1];
    }
    // Back substitution.
    for (int i = n - 2; i >= 1; --i) table[i] = (rhs[i] - h[i] * table[i + 1]) / diag[i];
    return 1;
}

// Evaluates the curve prepared by maketable, which must have had the same x, y and n. For x = 0,
// 1, 2, y = 0, 1, 0 and table 0, -0.5, 0, t = 0.5 gives 0.6875, where a straight line would give
// 0.5.
float spline(float t, const float* x, const float* y, const float* table, int n) {
    if (!x || !y || !table || n <= 0) return 0.0f;
    if (n > kKnotMax) n = kKnotMax;
    // Outside the knots the end values hold; the cubic is never extended beyond them.
    if (t <= x[0]) return y[0];
    if (t >= x[n - 1]) return y[n - 1];
    // x[k] < t <= x[k + 1]; the interval is never empty, so h > 0.
    int lo = 0, hi = n - 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (x[mid] < t)
            lo = mid;
        else
            hi = mid;
    }
    const int k = lo;
    const float h = x[k + 1] - x[k];
    if (!(h > 0.0f)) return y[k + 1];
    const float u = t - x[k];
    const float* z = table;
    // Cubic in u in Horner form. At u = 0 it gives y[k], at u = h it gives y[k + 1], so
    // neighbouring intervals join without a step.
    return y[k] + u * (u * (u * (z[k + 1] - z[k]) / h + 3.0f * z[k]) + (y[k + 1] - y[k]) / h -
                       h * (z[k + 1] + 2.0f * z[k]));
}

// Passes one polynomial through all the points and returns its value at t. Unlike spline it needs
// no table and no rising x, but it extrapolates freely outside the points. Example: (0,0), (1,1),
// (2,4) at t = 3 leaves w[0] at 0, then 3, then 9.
float EffectCalcScale(float t, const float* x, const float* y, int n) {
    if (!x || !y || n <= 0) return 0.0f;
    if (n > kKnotMax) n = kKnotMax;
    float xs[kKnotMax], w[kKnotMax];
    int m = 0;
    for (int i = 0; i < n; ++i) {
        // A second point with the same x would divide by zero in the step below, so the first one
        // wins and later ones are dropped.
        bool repeated = false;
        for (int j = 0; j < m && !repeated; ++j) repeated = xs[j] == x[i];
        if (repeated) continue;
        xs[m] = x[i];
        w[m] = y[i];
        // Neville: w[j] becomes the value at t of the polynomial through points j..m.
        for (int j = m - 1; j >= 0; --j) w[j] = w[j + 1] + (w[j + 1] - w[j]) * (t - xs[m]) / (xs[m] - xs[j]);
        ++m;
    }
    return w[0];
}

// ---- the depth-to-scale curves ----------------------------------------------------------

namespace {

// Each curve pairs depths with scales. The depths must rise strictly or maketable refuses them.
// Curves 1 to 3 shrink with depth, curve 4 grows from 1.0 to 1.5.
const float zBufData1[6] = {0.003f, 0.0074f, 0.012f, 0.017f, 0.026f, 0.045f};
const float scaleData1[6] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.4f};
const float zBufData2[6] = {0.003f, 0.008f, 0.012f, 0.017f, 0.026f, 0.045f};
const float scaleData2[6] = {1.4f, 0.9f, 0.8f, 0.7f, 0.6f, 0.4f};
const float zBufData3[6] = {0.0025f, 0.0075f, 0.01f, 0.018f, 0.026f, 0.045f};
const float scaleData3[6] = {3.0f, 1.0f, 0.9f, 0.7f, 0.6f, 0.4f};
const float zBufData4[6] = {0.0025f, 0.0035f, 0.006f, 0.0075f, 0.0085f, 0.01f};
const float scaleData4[6] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
const float* const kCurveZ[4] = {zBufData1, zBufData2, zBufData3, zBufData4};
const float* const kCurveS[4] = {scaleData1, scaleData2, scaleData3, scaleData4};
// Static zeros until effectCurvesInit runs; with zeros the curves are straight lines between their
// points.
float curveTable[4][6];

}  // namespace

void effectCurvesInit() {
    for (int c = 0; c < 4; ++c) maketable(kCurveZ[c], kCurveS[c], curveTable[c], 6);
}

// Curves count from 1, and any other number means no scaling. Depths beyond the ends are held:
// curve 3 gives 3.0 at depth 0.002 and 0.4 at 0.05.
float effectDepthScale(int curve, float depth) {
    if (curve < 1 || curve > 4) return 1.0f;
    return spline(depth, kCurveZ[curve - 1], kCurveS[curve - 1], curveTable[curve - 1], 6);
}

// ---- checking the rows -----------------------------------------------------------------

namespace {

constexpr int kStringMax = 255;  // bytes before the terminator at most

// 0x80 restarts the string, 0x81 removes the sprite, and 0x82 to 0xff are signed jumps of -126 to
// -1 counted from the terminator.
bool isTerminator(uint8_t b) { return b >= 0x80; }

// Length of a string (index of its terminator), -1 when none comes in time.
int stringLength(const uint8_t* s) {
    // Reads up to 256 bytes, so the terminator may sit at index 255 at the latest.
    for (int i = 0; i <= kStringMax; ++i)
        if (isTerminator(s[i])) return i;
    return -1;
}

// Whether index i of a string lies before its terminator.
bool indexOk(const uint8_t* s, int i) {
    if (!s || i < 0 || i >= kStringMax) return false;
    // Scans from the start rather than testing byte i alone: a second run may lie behind the
    // terminator, and its bytes would look like valid frames.
    for (int k = 0; k <= i; ++k)
        if (isTerminator(s[k])) return false;
    return true;
}

// Number of strings a layout needs. 0 marks a combination the drawers do not know, which the check
// refuses and the draw functions skip.
int layersOf(uint32_t flags) {
    switch (flags & EFF_LAYOUT) {
    case 0: return 1;
    case EFF_LAYOUT_WIDE:
    case EFF_LAYOUT_TALL: return 2;
    case EFF_LAYOUT_FOUR: return 4;
    default: return 0;
    }
}

// Lets a check report its reason and return false in one statement; why may be null.
bool fail(const char** why, const char* text) {
    if (why) *why = text;
    return false;
}

// Writes length and terminator only on success. A negative frames means the table size is unknown,
// so the frame range is not tested.
bool checkString(const uint8_t* s, int frames, int* length, uint8_t* terminator, const char** why) {
    const int n = stringLength(s);
    if (n < 0) return fail(why, "an animation has no terminator");
    if (n == 0) return fail(why, "an animation has no frame before its terminator");
    for (int i = 0; i < n; ++i)
        if (s[i] != 127 && frames >= 0 && s[i] >= frames) return fail(why, "an animation names a frame the table lacks");
    const uint8_t t = s[n];
    // A jump is added to the terminator's index. With n = 4, 0xfe (-2) lands on index 2 and
    // repeats the last two frames, while 0xfa (-6) would land at -2 and is refused.
    if (t >= 0x82 && n + (int(t) - 256) < 0) return fail(why, "an animation jumps before its start");
    *length = n;
    *terminator = t;
    return true;
}

// Layer 0 alone drives the frame counter in advance, so every other string present must match its
// length and terminator or it would run out of step.
bool checkLayers(const uint8_t* const* anim, int layers, int frames, const char** why) {
    if (!anim[0]) return fail(why, "layer 0 has no animation");
    int len0 = 0;
    uint8_t term0 = 0;
    if (!checkString(anim[0], frames, &len0, &term0, why)) return false;
    // Runs over all four strings, so one the layout does not use must still be well formed.
    for (int l = 1; l < 4; ++l) {
        if (!anim[l]) {
            if (l < layers) return fail(why, "a layer of the layout has no animation");
            continue;
        }
        int len = 0;
        uint8_t term = 0;
        if (!checkString(anim[l], frames, &len, &term, why)) return false;
        if (len != len0 || term != term0) return fail(why, "the layers differ in length or terminator");
        // drawFacing takes position and size from layer 0's frame, so a layer drawn while layer 0
        // is blank would be placed with the wrong frame's measures.
        if (l < layers && layers > 1)
            for (int i = 0; i < len0; ++i)
                if (anim[0][i] == 127 && anim[l][i] != 127) return fail(why, "a layer draws where layer 0 is blank");
    }
    return true;
}

}  // namespace

bool effectInfoCheck(const EFFECT_INFO* row, int frames, const char** why) {
    if (!row) return fail(why, "no row");
    // A row without frames counts as well formed here; rowUsable is what keeps it from being
    // played.
    if (!row->coord) return true;
    const int layers = layersOf(row->flags);
    if (layers == 0) return fail(why, "an unknown layer layout");
    if (!checkLayers(row->anim, layers, frames, why)) return false;
    return checkLayers(row->animEnd, layers, frames, why);
}

namespace {

// A row effectSet or EffectChange may take: non-empty and checked.
bool rowUsable(const EFFECT_INFO* row) {
    if (!row || !row->coord) return false;
    const char* why = nullptr;
    if (effectInfoCheck(row, effectInfoFrames(row), &why)) return true;
    plat::debugf("effect row %s refused: %s\n", row->name ? row->name : "?", why ? why : "");
    return false;
}

// ---- private animation blocks ------------------------------------------------------------

int blockOf(const uint8_t* s) {
    // Any address inside a block gives that block's number, whichever layer it belongs to. Strings
    // that live elsewhere, such as those of a row, give -1.
    const auto* base = &otherAnim[0][0][0];
    if (s < base || s >= base + sizeof otherAnim) return -1;
    return int((s - base) / (4 * OTHER_ANIM_LEN));
}

// Gives the block back by marking its first byte. It finds the block through anim[0], so it must
// run before anim[0] is replaced, and the caller must then point the sprite at other strings.
void releasePrivate(EFF_WORK* e) {
    if (!(e->flags & EFF_PRIVATE_ANIM)) return;
    const int b = e->anim[0] ? blockOf(e->anim[0]) : -1;
    if (b >= 0) otherAnim[b][0][0] = 0xff;
    e->flags &= ~EFF_PRIVATE_ANIM;
}

void effectEndAnimation(EFF_WORK* e) {
    // EffectDraw calls this on every draw while EFF_END_ANIM is set; without this test the end
    // animation would restart each time and never pass its first frame.
    if (e->anim[0] == e->animEnd[0]) return;
    releasePrivate(e);
    for (int l = 0; l < 4; ++l) e->anim[l] = e->animEnd[l];
    e->frame = 0;
}

// Re-times one string into dst (OTHER_ANIM_LEN bytes).
void retime(const uint8_t* src, uint8_t* dst, int n) {
    // Blanks fill the whole copy, so bytes behind the new terminator name no frame.
    for (int i = 0; i < OTHER_ANIM_LEN; ++i) dst[i] = 127;
    const int len = stringLength(src);
    if (len <= 0) {
        dst[0] = 0x81;  // nothing to play: the copy ends the sprite
        return;
    }
    // Keeps the last byte free for the terminator; longer results are cut short.
    const int limit = OTHER_ANIM_LEN - 1;
    const uint8_t term = src[len];
    int out = 0;
    // n = 0 plays the string backwards at its old timing.
    if (n == 0) {
        for (int i = len - 1; i >= 0 && out < limit; --i) dst[out++] = src[i];
    } else {
        // Otherwise each run of equal bytes becomes n copies, whatever its old length: 3 3 3 5 5
        // with n = 2 becomes 3 3 5 5.
        for (int i = 0; i < len && out < limit;) {
            int run = 1;
            while (i + run < len && src[i + run] == src[i]) ++run;
            for (int k = 0; k < n && out < limit; ++k) dst[out++] = src[i];
            i += run;
        }
    }
    uint8_t t = term;
    // 0x80, 0x81 and 0xff do not depend on length, so they are copied unchanged; 0xff still holds
    // the last frame.
    if (term >= 0x82 && term != 0xff) {
        int jump = int(int8_t(term));
        if (n > 0) {
            // The jump is rescaled by the length of the first run, taken as typical for the
            // string. With a first run of 3, a jump of -6 and n = 2, the result is -6 / 3 * 2 =
            // -4.
            int first = 1;
            while (first < len && src[first] == src[0]) ++first;
            jump = jump / first * n;
        }
        // A jump stays a jump (-126..-1) and lands inside the copy.
        if (jump > -1) jump = -1;
        // Below -126 the byte would turn into 0x81 or 0x80 and mean something else.
        if (jump < -126) jump = -126;
        if (jump < -out) jump = -out;
        t = uint8_t(jump & 0xff);
    }
    dst[out] = t;
}

// ---- drawing --------------------------------------------------------------------------

float depthScale(const EFF_WORK* e) {
    const uint32_t f = e->flags;
    // Either switch leaves the sprite at its own scaleX and scaleY.
    if ((f & EFF_NO_SCALE) || effDefScaleFlag) return 1.0f;
    const float z = e->head.depth;
    // This flag wins over EFF_DEPTH_BIG, and without a direction flag it means no scaling at all.
    if (f & EFF_DEPTH_CURVE) {
        if (f & EFF_TOWARD) return effectDepthScale(1, z);
        if (f & EFF_AWAY) return effectDepthScale(4, z);
        return 1.0f;
    }
    if (f & EFF_DEPTH_BIG) return effectDepthScale(3, z);
    return effectDepthScale(2, z);
}

// Decides about drawing only; a sprite that fails here still animates.
bool visible(const EFF_WORK* e) {
    if ((e->flags & EFF_HIDDEN) || e->alpha == 0) return false;
    const float z = e->head.depth;
    // Written as a negated range so that a NaN depth fails too. The -1 set by effectSet also
    // fails, which hides a new sprite until it gets a depth.
    if (!(z >= 0.0f && z <= 1.0f)) return false;
    // EFF_NO_CULL lifts only the tighter depth and screen limits below, not the tests above.
    if (e->flags & EFF_NO_CULL) return true;
    return z <= 0.05f && std::fabs(e->screenX) <= 1.4f && std::fabs(e->screenY) <= 1.6f;
}

// The blend function takes effect when blending is switched on again.
void blendFunction(int f) {
    NgrSetAlphaBlendFunction(f);
    const int mode = NgrGetAlphaBlendingMode();
    // When blending is off it stays off; otherwise the mode read before is put back.
    if (mode != 0) {
        NgrAlphaBlendingMode(0);
        NgrAlphaBlendingMode(mode);
    }
}

// Pairs with endBlend: sprites without EFF_BLEND draw with function 1 and set 0 again afterwards,
// while EFF_BLEND sprites use whatever function is current.
void beginBlend(const EFF_WORK* e) {
    if (!(e->flags & EFF_BLEND)) blendFunction(1);
    int a = e->alpha;
    if (a < 0) a = 0;
    NgrSetColorAlphaValue(float(a));
}

void endBlend(const EFF_WORK* e) {
    if (!(e->flags & EFF_BLEND)) blendFunction(0);
    NgrSetColorAlphaValue(float(e->alpha < 0 ? 0 : e->alpha));
}

// The scene texture of a frame, -1 when the sprite's scene is not loaded.
int frameTexture(const EFF_WORK* e, const EFFECT_COORD& c) {
    // Slot -1, used for ray triangles, also ends here, since it has no scene.
    if (e->slot < 0 || e->slot > 3 || effectSceneID[e->slot] < 0) return -1;
    return effectSceneID[e->slot] | int(c.texture);
}

// Corner texture coordinates of a frame: lower-left, lower-right, upper-right,
// upper-left, mirrored across x and/or y.
void frameUv(const EFFECT_COORD& c, bool mirrorX, bool mirrorY, float (*uv)[2]) {
    // The signs of width and height are kept here, so a negative width reads the texture in the
    // opposite direction.
    const float u0 = c.u, u1 = float(c.u + c.width);
    const float v0 = c.v, v1 = float(c.v + c.height);
    const float ua = mirrorX ? u1 : u0, ub = mirrorX ? u0 : u1;
    const float va = mirrorY ? v1 : v0, vb = mirrorY ? v0 : v1;
    uv[0][0] = ua, uv[0][1] = va;
    uv[1][0] = ub, uv[1][1] = va;
    uv[2][0] = ub, uv[2][1] = vb;
    uv[3][0] = ua, uv[3][1] = vb;
}

// Half the drawn size. The absolute value keeps a negative width from turning the quad over, and a
// zero divisor gives a quad of no size instead of a division by zero.
float halfWidth(const EFFECT_COORD& c) { return c.divisor ? std::fabs(float(c.width)) / float(c.divisor) : 0.0f; }
float halfHeight(const EFFECT_COORD& c) { return c.divisor ? std::fabs(float(c.height)) / float(c.divisor) : 0.0f; }

// Stops a sprite whose animation reached a bad byte.
void stop(EFF_WORK* e) { deleteDrawList(&e->head); }

// Whether the frame index names frames on the layers in use; the byte of each
// layer into b (127 for a blank one). False stops the sprite.
bool readLayers(EFF_WORK* e, int layers, uint8_t* b) {
    // A negative count means the table size is unknown, and then only the index itself is tested.
    const int frames = effectInfoCoordFrames(e->coord);
    for (int l = 0; l < layers; ++l) {
        if (!indexOk(e->anim[l], e->frame)) return false;
        b[l] = e->anim[l][e->frame];
        if (b[l] != 127 && frames >= 0 && b[l] >= frames) return false;
    }
    return true;
}

// Draws one untextured ray. work[0] must hold the address of the owning sprite, whose floats 1 to
// 3 give start radius, length and angle; the ray's own floats 2 and 3 scale the length and add to
// the angle.
void drawRayTriangle(EFF_WORK* e, float s) {
    const auto* owner = reinterpret_cast<const EFF_WORK*>(e->work[0]);
    if (!owner) return;
    const float radius = effWorkF(owner, 1), length = effWorkF(owner, 2), angle = effWorkF(owner, 3);
    // Degrees to radians, measured back from 180. Angles summing to 150 give a = 30 degrees;
    // radius 1 and l = 2 then put the tip at about (0.87, 0.5) and the far corners at (2.6, 1.5)
    // and (2.6, -0.5).
    const float a = -(angle + effWorkF(e, 3) - 180.0f) * 0.01745328f;
    const float l = length * effWorkF(e, 2);
    const float c = std::cos(a), sn = std::sin(a);
    const float p0[2] = {radius * c, radius * sn};
    const float corners[3][2] = {{p0[0], p0[1]}, {p0[0] + l * c, p0[1] + l * sn}, {p0[0] + l * c, p0[1] - l * sn}};
    uint8_t colours[3][4];
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 4; ++i) colours[k][i] = e->color[k][i];
    colours[1][3] = colours[2][3] = 0;  // the far corners fade out
    NgrTextureID(-1);
    NgruEffect3DTriangle(e->viewPos, corners, colours, nullptr, s, s, owner->rot + e->rot);
}

void drawFacing(EFF_WORK* e, const uint8_t* b, float s) {
    // A blank layer 0 has no frame of its own, so frame 0 stands in to keep the lookup inside the
    // table.
    const EFFECT_COORD& c0 = e->coord[b[0] == 127 ? 0 : b[0]];
    const float cx = c0.x + e->offsetX, cy = c0.y + e->offsetY;
    const float w = halfWidth(c0), h = halfHeight(c0);
    const uint32_t layout = e->flags & EFF_LAYOUT;
    if (layout == 0) {
        if (b[0] == 127) return;
        if (e->slot == -1) {
            drawRayTriangle(e, s);
            return;
        }
        const int tex = frameTexture(e, c0);
        if (tex < 0) return;
        const float corners[4][2] = {{cx - w, cy - h}, {cx + w, cy - h}, {cx + w, cy + h}, {cx - w, cy + h}};
        float uv[4][2];
        frameUv(c0, false, false, uv);
        NgrSceneTextureID(tex);
        NgruEffect3DRectangle(e->viewPos, corners, e->color, uv, e->scaleX * s, e->scaleY * s, e->rot);
        return;
    }
    // One call draws all tiles of a combined layout, so the quad grows to cover them: doubled in
    // width, in height or in both.
    int layers = 2, mode = 0;
    float ww = w, hh = h;
    // Which mirroring each tile's layer gets (x, y).
    bool mirror[4][2] = {};
    if (layout == EFF_LAYOUT_WIDE) {
        ww = 2.0f * w;
        mirror[1][0] = true;
    } else if (layout == EFF_LAYOUT_TALL) {
        hh = 2.0f * h;
        mode = 1;
        mirror[1][1] = true;
    } else {
        layers = 4;
        ww = 2.0f * w;
        hh = 2.0f * h;
        mode = 2;
        mirror[1][0] = true;
        mirror[2][0] = mirror[2][1] = true;
        mirror[3][1] = true;
    }
    bool any = false;
    for (int l = 0; l < layers; ++l) any = any || b[l] != 127;
    if (!any) return;
    // Tested before the loop because a -1 from frameTexture would turn into 0xffffffff, the mark
    // used for a blank layer.
    if (e->slot < 0 || e->slot > 3 || effectSceneID[e->slot] < 0) return;
    const float corners[4][2] = {{cx - ww, cy - hh}, {cx + ww, cy - hh}, {cx + ww, cy + hh}, {cx - ww, cy + hh}};
    float uv[16][2];
    uint32_t tex[4];
    for (int l = 0; l < layers; ++l) {
        if (b[l] == 127) {
            tex[l] = 0xffffffffu;
            // Blank layers still fill their four entries, since layer l's coordinates start at
            // uv[4 * l].
            frameUv(c0, false, false, &uv[4 * l]);
            continue;
        }
        const EFFECT_COORD& c = e->coord[b[l]];
        tex[l] = uint32_t(frameTexture(e, c));
        frameUv(c, mirror[l][0], mirror[l][1], &uv[4 * l]);
    }
    NgruEffect3DMultiTexture(mode, e->viewPos, corners, e->color, uv, tex, e->scaleX * s, e->scaleY * s, e->rot);
}

void flatQuad(const EFF_WORK* e, const EFFECT_COORD& c, float x0, float x1, float y0, float y1, const float (*uv)[2]) {
    const int tex = frameTexture(e, c);
    if (tex < 0) return;
    const float pts[4][3] = {{x0, y0, 0.0f}, {x1, y0, 0.0f}, {x1, y1, 0.0f}, {x0, y1, 0.0f}};
    NgrSceneTextureID(tex);
    NgruDraw3DRectangleNL(pts, e->color, uv);
}

// Draws in the sprite's own plane, without the depth curves. Unlike drawFacing, each layer is
// sized and placed by its own frame.
void drawFlat(EFF_WORK* e, const uint8_t* b) {
    NgrPushMatrix();
    // The current matrix is dropped, so viewPos alone places the sprite. Every path must reach
    // NgrPopMatrix, so no return may be added in between.
    NgrLoadIdentity();
    NgrTranslatef(e->viewPos[0], e->viewPos[1], e->viewPos[2]);
    NgrRotateZf(180.0f - e->rot);
    // Only scaleX counts here; scaleY has no effect on a flat sprite.
    NgrScalef(e->scaleX);
    const uint32_t layout = e->flags & EFF_LAYOUT;
    // Only for layers that are not blank: 127 would be used as a table index.
    auto frame = [&](int l) -> const EFFECT_COORD& { return e->coord[b[l]]; };
    auto uvOf = [](const EFFECT_COORD& c, float ul, float ur, float vb, float vt, float (*uv)[2]) {
        // ul/ur: u at the left and right edge; vb/vt: v at the bottom and top edge,
        // as fractions 0 (u, v) or 1 (u + width, v + height).
        uv[0][0] = c.u + ul * c.width, uv[0][1] = c.v + vb * c.height;
        uv[1][0] = c.u + ur * c.width, uv[1][1] = c.v + vb * c.height;
        uv[2][0] = c.u + ur * c.width, uv[2][1] = c.v + vt * c.height;
        uv[3][0] = c.u + ul * c.width, uv[3][1] = c.v + vt * c.height;
    };
    float uv[4][2];
    if (layout == 0) {
        if (b[0] != 127) {
            const EFFECT_COORD& c = frame(0);
            const float cx = c.x + e->offsetX, cy = c.y + e->offsetY, w = halfWidth(c), h = halfHeight(c);
            uvOf(c, 0, 1, 0, 1, uv);
            flatQuad(e, c, cx - w, cx + w, cy - h, cy + h, uv);
        }
    } else if (layout == EFF_LAYOUT_WIDE) {
        // Each tile is 2 * w wide and they meet at cx: with cx = 0 and w = 1, layer 0 covers -2 to
        // 0 and layer 1 covers 0 to 2. Both have u at the seam, so the halves mirror each other.
        for (int l = 0; l < 2; ++l) {
            if (b[l] == 127) continue;
            const EFFECT_COORD& c = frame(l);
            const float cx = c.x + e->offsetX, cy = c.y + e->offsetY, w = halfWidth(c), h = halfHeight(c);
            if (l == 0) {
                uvOf(c, 1, 0, 0, 1, uv);
                flatQuad(e, c, cx - 2 * w, cx, cy - h, cy + h, uv);
            } else {
                uvOf(c, 0, 1, 0, 1, uv);
                flatQuad(e, c, cx, cx + 2 * w, cy - h, cy + h, uv);
            }
        }
    } else if (layout == EFF_LAYOUT_TALL) {
        // Stacked the same way around cy, but here both tiles have v + height at the seam.
        for (int l = 0; l < 2; ++l) {
            if (b[l] == 127) continue;
            const EFFECT_COORD& c = frame(l);
            const float cx = c.x + e->offsetX, cy = c.y + e->offsetY, w = halfWidth(c), h = halfHeight(c);
            if (l == 0) {
                uvOf(c, 0, 1, 0, 1, uv);
                flatQuad(e, c, cx - w, cx + w, cy - 2 * h, cy, uv);
            } else {
                uvOf(c, 0, 1, 1, 0, uv);
                flatQuad(e, c, cx - w, cx + w, cy, cy + 2 * h, uv);
            }
        }
    } else if (layout == EFF_LAYOUT_FOUR) {
        // Layer 0 lower-left, 1 upper-left, 2 lower-right, 3 upper-right; (u, v) at
        // each quarter's outer corner, (u + width, v + height) at the centre.
        for (int l = 0; l < 4; ++l) {
            if (b[l] == 127) continue;
            const EFFECT_COORD& c = frame(l);
            const float cx = c.x + e->offsetX, cy = c.y + e->offsetY, w = halfWidth(c), h = halfHeight(c);
            const bool right = l >= 2, upper = (l & 1) != 0;
            const float x0 = right ? cx : cx - 2 * w, x1 = right ? cx + 2 * w : cx;
            const float y0 = upper ? cy : cy - 2 * h, y1 = upper ? cy + 2 * h : cy;
            uvOf(c, right ? 1.0f : 0.0f, right ? 0.0f : 1.0f, upper ? 1.0f : 0.0f, upper ? 0.0f : 1.0f, uv);
            flatQuad(e, c, x0, x1, y0, y1, uv);
        }
    }
    NgrPopMatrix();
}

// One tick of the animation (also when nothing was drawn).
void advance(EFF_WORK* e) {
    // Sprites without the matching flag wait while time is stopped, and on calls where timeSlow is
    // odd. Their age waits as well.
    if (timeStop && !(e->flags & EFF_TIME_STOP)) return;
    if ((timeSlow & 1) && !(e->flags & EFF_TIME_SLOW)) return;
    ++e->age;
    // Lightning sprites only age here; their frame is left alone.
    if (e->flags & EFF_LIGHTNING) return;
    const uint8_t* s = e->anim[0];
    if (!indexOk(s, e->frame)) {
        stop(e);
        return;
    }
    // Looks one byte ahead, so a terminator acts on the same tick as the last frame and takes no
    // tick of its own. indexOk has shown that this byte still belongs to the string.
    const uint8_t next = s[e->frame + 1];
    if (next == 0x80) {
        e->frame = 0;
    } else if (next == 0x81) {
        deleteDrawList(&e->head);
    } else {
        // The jump counts from the terminator: in 4 5 6 0xfe, index 2 goes to 3 - 2 = 1, so 5 6
        // repeats. 0xff gives the same index again and holds the frame.
        int f = e->frame + 1;
        if (next >= 0x80) f += int(int8_t(next));
        if (!indexOk(s, f)) {
            stop(e);
            return;
        }
        e->frame = uint16_t(f);
    }
}

void drawDebugLabels(EFF_WORK* e) {
    if (drawPosFlag) dispDrawListInfo(&e->head, 0);
    if (drawzBufferFlag) dispDrawListInfo(&e->head, 1);
    if (drawWorkFlag) dispDrawListInfo(&e->head, 2);
}

}  // namespace

// ---- making and changing sprites ----------------------------------------------------------

EFF_WORK* effectSet(EFF_WORK* work, const EFFECT_INFO* row, int slot, uint32_t flags) {
    // Returns null for a row that cannot be played, a full pool, a record still listed or a failed
    // insert, so callers must test the result.
    if (!rowUsable(row)) return nullptr;
    EFF_WORK* e = work;
    bool pooled = false;
    if (!e) {
        for (EFF_WORK& r : effWork) {
            // A record being freed is passed over too, not only one in use.
            if (r.flags & (EFF_IN_USE | EFF_FREEING)) continue;
            e = &r;
            break;
        }
        if (!e) return nullptr;
        pooled = true;
    } else if ((e->head.kind & DRAW_IN_LIST) && isDrawListed(&e->head)) {
        return nullptr;  // a record is made anew only once it has left its list
    }
    // Cleared before the insert, so a failed insert leaves the record free, and before
    // EffectChange, so releasePrivate does not act on flags from the record's former use.
    e->flags = 0;
    e->head.depth = -1.0f;
    if (!insertDrawList(&e->head, DRAW_KIND_EFFECT, (row->flags & EFF_TRANSLUCENT) ? 1 : 0)) return nullptr;
    if (pooled) ++effWorkUseNum;
    ++e->serial;
    EffectChange(e, row, slot);
    e->depthBias = 0.0f;
    for (auto& c : e->color) c[0] = c[1] = c[2] = c[3] = 255;
    e->rot = e->offsetX = e->offsetY = e->rayOffset = 0.0f;
    e->alpha = 255;
    e->func = nullptr;
    e->age = 0;
    // EffectChange took only the layout bits; the row's other flags and the caller's are added
    // here.
    e->flags |= row->flags | flags | EFF_IN_USE;
    // A direction given by the caller replaces the row's, as both bits could otherwise end up set
    // together.
    if (flags & EFF_TOWARD) e->flags &= ~EFF_AWAY;
    if (flags & EFF_AWAY) e->flags &= ~EFF_TOWARD;
    if (e->flags & EFF_END_ANIM) effectEndAnimation(e);
    return e;
}

// Swaps the picture and animation of a live sprite. Colour, rotation, alpha and age stay, and of
// the row's flags only the layout is taken.
void EffectChange(EFF_WORK* e, const EFFECT_INFO* row, int slot) {
    if (!e || !row) return;
    // Must come before the new strings are stored, since the block is found through the old
    // anim[0].
    releasePrivate(e);
    e->slot = slot;
    e->coord = row->coord;
    e->flags = (e->flags & ~EFF_LAYOUT) | (row->flags & EFF_LAYOUT);
    for (int l = 0; l < 4; ++l) {
        e->anim[l] = row->anim[l];
        e->animEnd[l] = row->animEnd[l];
    }
    e->frame = 0;
    // A row without frames, or one the check refuses, cannot be played.
    if (!rowUsable(row)) stop(e);
}

// Moves to a second run stored right behind the terminator: from 1 2 0xff 7 8 0x80 it goes on with
// 7 8. A string not ending in 0x81 must therefore have readable bytes behind its end.
bool effectOwnRun(EFF_WORK* e) {
    if (!e || !e->anim[0]) return false;
    // The new starts are gathered first, so a layer that fails leaves the sprite unchanged.
    const uint8_t* run[4] = {};
    for (int l = 0; l < 4; ++l) {
        if (!e->anim[l]) continue;
        const int n = stringLength(e->anim[l]);
        if (n < 0 || e->anim[l][n] == 0x81 || !indexOk(e->anim[l] + n + 1, 0)) return false;
        run[l] = e->anim[l] + n + 1;
    }
    releasePrivate(e);
    for (int l = 0; l < 4; ++l)
        if (run[l]) e->anim[l] = run[l];
    e->frame = 0;
    return true;
}

// Gives the sprite its own retimed strings: n = 0 reverses them, a larger n holds each frame for n
// ticks. Returns 0 and changes nothing when no block is free.
int changeAnimPat(EFF_WORK* e, int n) {
    if (!e || n < 0 || !e->anim[0]) return 0;
    int block = -1;
    for (int b = 0; b < OTHER_ANIM_MAX && block < 0; ++b)
        if (otherAnim[b][0][0] & 0x80) block = b;
    if (block < 0) return 0;
    const uint8_t* src[4] = {e->anim[0], e->anim[1], e->anim[2], e->anim[3]};
    for (int l = 0; l < 4; ++l) {
        if (!src[l]) continue;
        retime(src[l], otherAnim[block][l], n);
        // The old block may be the source, so it is freed only after layer 0 has been copied;
        // freeing overwrites its first byte, and the string would then read as empty. Layers 1 to
        // 3 are untouched by that mark and can still be copied.
        if (l == 0) releasePrivate(e);
        e->anim[l] = otherAnim[block][l];
    }
    e->flags |= EFF_PRIVATE_ANIM;
    // The copy may be shorter than the old string; a position beyond its end starts over.
    if (!indexOk(e->anim[0], e->frame)) e->frame = 0;
    return 1;
}

void effectToEndAnimation(EFF_WORK* e) { effectEndAnimation(e); }

// ---- drawing ----------------------------------------------------------------------------

void EffectDraw(EFF_WORK* e) {
    if (!e || !e->coord) return;
    // Switches here so that setting the flag on a live sprite is enough; EffectDraw3D does not do
    // this.
    if (e->flags & EFF_END_ANIM) effectEndAnimation(e);
    const int layers = layersOf(e->flags);
    if (visible(e) && layers > 0) {
        uint8_t b[4] = {127, 127, 127, 127};
        // A bad index or frame takes the sprite off the list, so it is neither drawn nor advanced.
        if (!readLayers(e, layers, b)) {
            stop(e);
            return;
        }
        drawDebugLabels(e);
        const float s = depthScale(e);
        beginBlend(e);
        drawFacing(e, b, s);
        endBlend(e);
    }
    // Runs for hidden sprites too, so they keep time and can reach their end unseen.
    advance(e);
}

void EffectDraw3D(EFF_WORK* e) {
    if (!e || !e->coord) return;
    const int layers = layersOf(e->flags);
    if (visible(e) && layers > 0) {
        uint8_t b[4] = {127, 127, 127, 127};
        if (!readLayers(e, layers, b)) {
            stop(e);
            return;
        }
        drawDebugLabels(e);
        beginBlend(e);
        drawFlat(e, b);
        endBlend(e);
    }
    advance(e);
}

// ---- effect scenes -----------------------------------------------------------------

namespace {

int loadEffectScene(const char* name) {
    const std::string path = std::string(".\\BIN\\") + name;
    const int id = NgrReadSceneInfBin(plat::resolvePath(path.c_str()).c_str());
    // The failure is reported and the negative id passed on, which keeps sprites of that slot from
    // drawing a texture.
    if (id < 0) readErrorReport(path.c_str());
    return id;
}

const char* fighterEffectFile(const PL_DATA& pl) {
    // Fighter numbers from 13 up fall back to row 0; costumes wrap, so costume 5 uses column 1.
    const int f = pl.fighter < 13 ? pl.fighter : 0;
    return effectFile[f][pl.costume & 3];
}

}  // namespace

// Slot 3 is written only when the stage has a file; otherwise it keeps its value, which is -1
// after effectReset.
void readEffectTexture() {
    effectSceneID[2] = loadEffectScene(commonEffectFile);
    effectSceneID[0] = loadEffectScene(fighterEffectFile(pl1data));
    effectSceneID[1] = loadEffectScene(fighterEffectFile(pl2data));
    if (stageNumber >= 0 && stageNumber < 16 && stageEffectFile[stageNumber])
        effectSceneID[3] = loadEffectScene(stageEffectFile[stageNumber]);
}

void effectReset() {
    // The list is emptied before the records are wiped, because the list works on the head stored
    // inside each record.
    initDrawList();
    for (EFF_WORK& e : effWork) e = EFF_WORK{};
    for (POLY_WORK& p : polyWork) p = POLY_WORK{};
    tmpPolyP = nullptr;
    tmpEffectP = nullptr;
    for (int32_t& id : effectSceneID) id = -1;
    drawPosFlag = drawzBufferFlag = drawWorkFlag = 0;
    drawNodeWatch = nullptr;
    for (auto& uv : polyTexture) uv[0] = uv[1] = 0.0f;
    for (float& c : polySpe) c = 0.0f;
    emReset();
    eraseEffReset();
}
