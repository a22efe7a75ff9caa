// The rasterizers of the software device.
//
// Triangles: vertices snapped to 1/16 pixel; exact integer edge functions walked
// row by row (a floor-division DDA per edge gives each row's first and last
// covered pixel centre, top-left rule included), so the coverage does not depend
// on floating-point rounding. Attributes are planes set up in IEEE double;
// along a row they are evaluated exactly at segment ends and stepped in
// integers in between. A triangle without perspective has one segment per row;
// one with perspective has segments as long as keeps the error of stepping
// linearly below an eighth of a texel and half a colour level. Depth is stepped
// in 24.40 fixed point across the row.
//
// Fragments: early depth test, texture sample (point or bilinear with 8-bit
// weights), texture blend, alpha test, frame-buffer blend, RGB565 write.
// Everything per pixel is integer arithmetic.

// Set-up arithmetic must not be contracted into fused multiply-adds, or machines
// with and without them would disagree on the last bit of a plane.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off", "O3")
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/soft/soft_raster.h"

namespace plat::soft {

// ---- textures -----------------------------------------------------------------

uint32_t decodeTexel(TexFormat fmt, uint16_t t) {
    uint32_t a, r, g, b;
    if (fmt == TexFormat::ARGB4444) {
        a = ((t >> 12) & 15u) * 17u;
        r = ((t >> 8) & 15u) * 17u;
        g = ((t >> 4) & 15u) * 17u;
        b = (t & 15u) * 17u;
    } else {
        a = (t & 0x8000u) ? 255u : 0u;
        r = (t >> 10) & 31u;
        g = (t >> 5) & 31u;
        b = t & 31u;
        r = (r << 3) | (r >> 2);
        g = (g << 3) | (g >> 2);
        b = (b << 3) | (b >> 2);
    }
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void decodeTexture(Texture& t, int w, int h, TexFormat fmt, const uint16_t* src) {
    t.w = w;
    t.h = h;
    t.fmt = fmt;
    const int stride = w + 1;
    t.texels.assign(static_cast<size_t>(stride) * h, 0);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = t.texels.data() + static_cast<size_t>(y) * stride;
        const uint16_t* in = src + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) row[x] = decodeTexel(fmt, in[x]);
        row[w] = row[0];
    }
}

namespace {

// ---- small helpers ------------------------------------------------------------------

constexpr int kSub = 16;                       // vertex snapping: 1/16 pixel
constexpr double kZScale = 1099511627776.0;    // 2^40: interpolated depth 1.0
constexpr int64_t kZOne = int64_t(1) << 40;
constexpr int kZShift = 9;                     // 2^40 -> 2^31 stored
constexpr double kFix = 65536.0;               // 16.16 texel coordinates and colours
constexpr int32_t kColMax = 255 << 16;
constexpr double kTexError = 0.125;            // texels: bound of the linear steps between
constexpr double kColError = 0.5;              // colour levels: exact perspective divides
constexpr double kGuard = 8192.0;              // vertices within +-this draw unclipped
constexpr double kClipMargin = 2048.0;         // huge triangles are cut this far outside

#define KS_INLINE inline __attribute__((always_inline))

// floor(v + 0.5) of a value within +-2^62, without a library call.
KS_INLINE int64_t roundClamp(double v, double lo, double hi) {
    if (!(v >= lo)) v = lo;  // NaN lands here too
    if (v > hi) v = hi;
    const double t = v + 0.5;
    int64_t i = static_cast<int64_t>(t);
    if (static_cast<double>(i) > t) --i;
    return i;
}

inline int64_t floorDiv(int64_t a, int64_t b) {  // b > 0
    int64_t q = a / b;
    if ((a % b) != 0 && a < 0) --q;
    return q;
}

// round(x / 255) for 0 <= x <= 255 * 255.
KS_INLINE uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

KS_INLINE uint16_t pack565(uint32_t r, uint32_t g, uint32_t b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

KS_INLINE void unpack565(uint16_t p, uint32_t& r, uint32_t& g, uint32_t& b) {
    uint32_t r5 = (p >> 11) & 31u, g6 = (p >> 5) & 63u, b5 = p & 31u;
    r = (r5 << 3) | (r5 >> 2);
    g = (g6 << 2) | (g6 >> 4);
    b = (b5 << 3) | (b5 >> 2);
}

// ---- texture sampling ---------------------------------------------------------------

struct TexInfo {
    const uint32_t* texels = nullptr;
    int w = 1, h = 1, stride = 2;
    uint32_t addrU = TADDRESS_WRAP, addrV = TADDRESS_WRAP;
};

inline int mirrorIndex(int i, int n) {
    int m = i & (2 * n - 1);
    return m < n ? m : 2 * n - 1 - m;
}

KS_INLINE int pointIndex(int i, int n, uint32_t mode) {
    switch (mode) {
        case TADDRESS_CLAMP: return i < 0 ? 0 : (i >= n ? n - 1 : i);
        case TADDRESS_MIRROR: return mirrorIndex(i, n);
        default: return i & (n - 1);
    }
}

KS_INLINE uint32_t samplePoint(const TexInfo& t, int32_t s, int32_t v) {
    int x = pointIndex(s >> 16, t.w, t.addrU);
    int y = pointIndex(v >> 16, t.h, t.addrV);
    return t.texels[y * t.stride + x];
}

// Channels spread to 16-bit lanes: B, R, G, A from the low end.
KS_INLINE uint64_t spread(uint32_t p) {
    return (p & 0x00FF00FFu) | (static_cast<uint64_t>(p & 0xFF00FF00u) << 24);
}
KS_INLINE uint32_t gather(uint64_t e) {
    return static_cast<uint32_t>(e & 0x00FF00FFu) | static_cast<uint32_t>((e >> 24) & 0xFF00FF00u);
}
KS_INLINE uint64_t lerpLanes(uint64_t a, uint64_t b, uint32_t f) {  // f in 0..255 (of 256)
    return ((a * (256 - f) + b * f) >> 8) & 0x00FF00FF00FF00FFull;
}

// Neighbouring texel pair along one axis: first index and weight of the second.
KS_INLINE void bilinearAxis(int32_t c, int n, uint32_t mode, int& i0, int& i1, uint32_t& f) {
    int i = c >> 16;
    f = (static_cast<uint32_t>(c) >> 8) & 255u;
    switch (mode) {
        case TADDRESS_CLAMP:
            if (i < 0) {
                i0 = 0;
                f = 0;
            } else if (i >= n - 1) {
                i0 = n - 1;
                f = 0;
            } else {
                i0 = i;
            }
            i1 = i0 + 1 < n ? i0 + 1 : i0;
            break;
        case TADDRESS_MIRROR:
            i0 = mirrorIndex(i, n);
            i1 = mirrorIndex(i + 1, n);
            break;
        default:
            i0 = i & (n - 1);
            i1 = (i0 + 1) & (n - 1);
            break;
    }
}

KS_INLINE uint32_t sampleBilinear(const TexInfo& t, int32_t s, int32_t v) {
    int x0, x1, y0, y1;
    uint32_t fx, fy;
    bilinearAxis(s, t.w, t.addrU, x0, x1, fx);
    bilinearAxis(v, t.h, t.addrV, y0, y1, fy);
    const uint32_t* r0 = t.texels + y0 * t.stride;
    const uint32_t* r1 = t.texels + y1 * t.stride;
    uint64_t top = lerpLanes(spread(r0[x0]), spread(r0[x1]), fx);
    uint64_t bot = lerpLanes(spread(r1[x0]), spread(r1[x1]), fx);
    return gather(lerpLanes(top, bot, fy));
}

// ---- fragments ------------------------------------------------------------------------

// Interpolants at the current pixel and their steps to the next one.
struct Interp {
    int64_t z = 0, dz = 0;
    int32_t s = 0, ds = 0, t = 0, dt = 0;
    int32_t c[4] = {}, dc[4] = {};  // r, g, b, a in 8.16
};

enum TexKind { TK_NONE = 0, TK_POINT = 1, TK_BILINEAR = 2 };
enum BlendKind { BK_OFF = 0, BK_ALPHA = 1, BK_ADD = 2, BK_GENERIC = 3 };

inline uint32_t blendFactor(uint32_t f, uint32_t srcChan, uint32_t a, bool& known) {
    known = true;
    switch (f) {
        case BLEND_ZERO: return 0;
        case BLEND_ONE: return 255;
        case BLEND_SRCCOLOR: return srcChan;
        case BLEND_INVSRCCOLOR: return 255 - srcChan;
        case BLEND_SRCALPHA: return a;
        case BLEND_INVSRCALPHA: return 255 - a;
        default: known = false; return 0;
    }
}

inline uint32_t blendGenericChannel(const DrawState& st, uint32_t s, uint32_t d, uint32_t a) {
    bool ks, kd;
    uint32_t fs = blendFactor(st.srcBlend, s, a, ks);
    uint32_t fd = blendFactor(st.dstBlend, s, a, kd);
    if (!ks) fs = 255;  // unknown source factor: one
    if (!kd) fd = 0;    // unknown destination factor: zero
    uint32_t v = div255(s * fs) + div255(d * fd);
    return v > 255 ? 255 : v;
}

template <int BK>
KS_INLINE void writeColor(const DrawState& st, uint16_t* cp, uint32_t r, uint32_t g, uint32_t b,
                       uint32_t a) {
    if constexpr (BK == BK_OFF) {
        *cp = pack565(r, g, b);
    } else if constexpr (BK == BK_ALPHA) {
        if (a == 255) {
            *cp = pack565(r, g, b);
        } else if (a != 0) {
            uint32_t dr, dg, db;
            unpack565(*cp, dr, dg, db);
            uint32_t ia = 255 - a;
            *cp = pack565(div255(r * a + dr * ia), div255(g * a + dg * ia), div255(b * a + db * ia));
        }
    } else if constexpr (BK == BK_ADD) {
        if (a != 0) {
            uint32_t dr, dg, db;
            unpack565(*cp, dr, dg, db);
            uint32_t nr = dr + div255(r * a), ng = dg + div255(g * a), nb = db + div255(b * a);
            *cp = pack565(nr > 255 ? 255 : nr, ng > 255 ? 255 : ng, nb > 255 ? 255 : nb);
        }
    } else {
        uint32_t dr, dg, db;
        unpack565(*cp, dr, dg, db);
        *cp = pack565(blendGenericChannel(st, r, dr, a), blendGenericChannel(st, g, dg, a),
                      blendGenericChannel(st, b, db, a));
    }
}

// Comparison functions as a mask of the outcomes that pass: 1 less, 2 equal,
// 4 greater (CMP_LESS is 1, CMP_LESSEQUAL 3, ..., CMP_ALWAYS 7).
KS_INLINE uint32_t compareMask(uint32_t func) {
    switch (func) {
        case CMP_NEVER: return 0;
        case CMP_LESS: return 1;
        case CMP_EQUAL: return 2;
        case CMP_LESSEQUAL: return 3;
        case CMP_GREATER: return 4;
        case CMP_NOTEQUAL: return 5;
        case CMP_GREATEREQUAL: return 6;
        default: return 7;
    }
}
KS_INLINE bool passes(uint32_t mask, uint32_t a, uint32_t b) {
    const uint32_t outcome = a < b ? 1u : (a == b ? 2u : 4u);
    return (mask & outcome) != 0;
}

// Addressing of both axes together: the common cases get their own code.
enum AddrKind { AK_WRAP = 0, AK_CLAMP = 1, AK_GENERIC = 2 };
// Texture combine: MODULATE is MODULATEALPHA with the vertex alpha taken as
// 255 (texture alpha x 255 / 255 is the texture alpha exactly).
enum CombineKind { CK_MODULATE = 0, CK_GENERIC = 1 };

template <int AK>
KS_INLINE uint32_t fetchBilinear(const TexInfo& t, int32_t s, int32_t v) {
    if constexpr (AK == AK_WRAP) {
        const uint32_t fx = (static_cast<uint32_t>(s) >> 8) & 255u, fy = (static_cast<uint32_t>(v) >> 8) & 255u;
        const int x0 = (s >> 16) & (t.w - 1), y0 = (v >> 16) & (t.h - 1), y1 = (y0 + 1) & (t.h - 1);
        const uint32_t* r0 = t.texels + y0 * t.stride + x0;  // the row's extra word wraps x0 + 1
        const uint32_t* r1 = t.texels + y1 * t.stride + x0;
        const uint64_t top = lerpLanes(spread(r0[0]), spread(r0[1]), fx);
        const uint64_t bot = lerpLanes(spread(r1[0]), spread(r1[1]), fx);
        return gather(lerpLanes(top, bot, fy));
    } else if constexpr (AK == AK_CLAMP) {
        const int32_t sm = (t.w - 1) << 16, vm = (t.h - 1) << 16;
        s = s < 0 ? 0 : (s > sm ? sm : s);
        v = v < 0 ? 0 : (v > vm ? vm : v);
        const uint32_t fx = (static_cast<uint32_t>(s) >> 8) & 255u, fy = (static_cast<uint32_t>(v) >> 8) & 255u;
        const int x0 = s >> 16, y0 = v >> 16;
        const int y1 = y0 + (fy ? 1 : 0);  // fy is 0 on the last row
        const uint32_t* r0 = t.texels + y0 * t.stride + x0;  // x0 + 1 exists: the extra word
        const uint32_t* r1 = t.texels + y1 * t.stride + x0;
        const uint64_t top = lerpLanes(spread(r0[0]), spread(r0[1]), fx);
        const uint64_t bot = lerpLanes(spread(r1[0]), spread(r1[1]), fx);
        return gather(lerpLanes(top, bot, fy));
    } else {
        return sampleBilinear(t, s, v);
    }
}

template <int AK>
KS_INLINE uint32_t fetchPoint(const TexInfo& t, int32_t s, int32_t v) {
    if constexpr (AK == AK_WRAP) {
        return t.texels[((v >> 16) & (t.h - 1)) * t.stride + ((s >> 16) & (t.w - 1))];
    } else if constexpr (AK == AK_CLAMP) {
        int x = s >> 16, y = v >> 16;
        x = x < 0 ? 0 : (x >= t.w ? t.w - 1 : x);
        y = y < 0 ? 0 : (y >= t.h ? t.h - 1 : y);
        return t.texels[y * t.stride + x];
    } else {
        return samplePoint(t, s, v);
    }
}

// Shades n pixels of one row starting at column x, stepping the interpolants.
template <int TK, int AK, int CK, int BK>
void shadeRun(const DrawState& st, const TexInfo& tx, int y, int x, int n, Interp& io, bool zDiscard) {
    uint16_t* crow = st.color + static_cast<size_t>(y) * st.width;
    uint32_t* zrow = st.depth + static_cast<size_t>(y) * st.width;
    const uint32_t zMask = st.zEnable ? compareMask(st.zFunc) : 7u;
    const bool zWrite = st.zWrite && st.zEnable;
    const uint32_t alphaMask = st.alphaTest ? compareMask(st.alphaFunc) : 7u;
    const uint32_t alphaRef = st.alphaRef;
    const uint32_t texBlend = st.texBlend;
    const bool modAlpha = texBlend == TBLEND_MODULATEALPHA;
    // Local copies: stores to the frame and depth rows must not be taken to
    // touch them.
    int64_t z = io.z;
    const int64_t dz = io.dz;
    int32_t s = io.s, t = io.t, cr = io.c[0], cg = io.c[1], cb = io.c[2], ca = io.c[3];
    const int32_t ds = io.ds, dt = io.dt, dr = io.dc[0], dg = io.dc[1], db = io.dc[2], da = io.dc[3];
    for (int i = 0; i < n; ++i, ++x, z += dz, s += ds, t += dt, cr += dr, cg += dg, cb += db, ca += da) {
        int64_t zz = z;
        if (zDiscard) {
            if (zz < 0 || zz > kZOne) continue;
        } else {
            zz = zz < 0 ? 0 : (zz > kZOne ? kZOne : zz);
        }
        const uint32_t zc = static_cast<uint32_t>(zz >> kZShift);
        if (!passes(zMask, zc, zrow[x])) continue;

        uint32_t r = static_cast<uint32_t>(cr) >> 16, g = static_cast<uint32_t>(cg) >> 16;
        uint32_t b = static_cast<uint32_t>(cb) >> 16, a = static_cast<uint32_t>(ca) >> 16;
        if constexpr (TK != TK_NONE) {
            const uint32_t tex = TK == TK_POINT ? fetchPoint<AK>(tx, s, t) : fetchBilinear<AK>(tx, s, t);
            const uint32_t ta = tex >> 24;
            if constexpr (CK == CK_MODULATE) {
                a = div255(ta * (modAlpha ? a : 255u));
                if (!passes(alphaMask, a, alphaRef)) continue;
                r = div255(((tex >> 16) & 255u) * r);
                g = div255(((tex >> 8) & 255u) * g);
                b = div255((tex & 255u) * b);
            } else {
                const uint32_t tr = (tex >> 16) & 255u, tg = (tex >> 8) & 255u, tb = tex & 255u;
                switch (texBlend) {
                    case TBLEND_DECAL: r = tr, g = tg, b = tb, a = ta; break;
                    case TBLEND_DECALALPHA:
                        r = div255(tr * ta + r * (255 - ta));
                        g = div255(tg * ta + g * (255 - ta));
                        b = div255(tb * ta + b * (255 - ta));
                        break;
                    default:
                        r = div255(tr * r), g = div255(tg * g), b = div255(tb * b);
                        a = modAlpha ? div255(ta * a) : ta;
                        break;
                }
                if (!passes(alphaMask, a, alphaRef)) continue;
            }
        } else {
            if (!passes(alphaMask, a, alphaRef)) continue;
        }
        writeColor<BK>(st, crow + x, r, g, b, a);
        if (zWrite) zrow[x] = zc;
    }
    io.z = z;
    io.s = s, io.t = t;
    io.c[0] = cr, io.c[1] = cg, io.c[2] = cb, io.c[3] = ca;
}

using RunFn = void (*)(const DrawState&, const TexInfo&, int, int, int, Interp&, bool);

template <int TK, int AK, int CK>
RunFn pickBlend(const DrawState& st) {
    if (!st.blend) return shadeRun<TK, AK, CK, BK_OFF>;
    if (st.srcBlend == BLEND_SRCALPHA && st.dstBlend == BLEND_INVSRCALPHA) return shadeRun<TK, AK, CK, BK_ALPHA>;
    if (st.srcBlend == BLEND_SRCALPHA && st.dstBlend == BLEND_ONE) return shadeRun<TK, AK, CK, BK_ADD>;
    return shadeRun<TK, AK, CK, BK_GENERIC>;
}

template <int TK>
RunFn pickTextured(const DrawState& st) {
    const bool mod = st.texBlend == TBLEND_MODULATE || st.texBlend == TBLEND_MODULATEALPHA;
    const int ak = st.addrU == TADDRESS_WRAP && st.addrV == TADDRESS_WRAP     ? AK_WRAP
                   : st.addrU == TADDRESS_CLAMP && st.addrV == TADDRESS_CLAMP ? AK_CLAMP
                                                                              : AK_GENERIC;
    if (!mod) return pickBlend<TK, AK_GENERIC, CK_GENERIC>(st);
    switch (ak) {
        case AK_WRAP: return pickBlend<TK, AK_WRAP, CK_MODULATE>(st);
        case AK_CLAMP: return pickBlend<TK, AK_CLAMP, CK_MODULATE>(st);
        default: return pickBlend<TK, AK_GENERIC, CK_MODULATE>(st);
    }
}

RunFn pickRun(const DrawState& st, int texKind) {
    switch (texKind) {
        case TK_POINT: return pickTextured<TK_POINT>(st);
        case TK_BILINEAR: return pickTextured<TK_BILINEAR>(st);
        default: return pickBlend<TK_NONE, AK_WRAP, CK_MODULATE>(st);
    }
}

inline int filterKind(uint32_t filter) { return filter == FILTER_NEAREST ? TK_POINT : TK_BILINEAR; }

TexInfo texInfo(const DrawState& st) {
    TexInfo t;
    if (st.tex) {
        t.texels = st.tex->texels.data();
        t.w = st.tex->w;
        t.h = st.tex->h;
        t.stride = st.tex->stride();
        t.addrU = st.addrU;
        t.addrV = st.addrV;
    }
    return t;
}

// ---- vertices -------------------------------------------------------------------------------

// A vertex in double precision; w is the reciprocal w used for perspective.
struct RV {
    double x, y, z, w, u, v;
    double c[4];  // r, g, b, a in 0..255
};

RV toRV(const TLVertex& t) {
    RV r;
    r.x = t.sx;
    r.y = t.sy;
    r.z = t.sz;
    r.w = t.rhw;
    r.u = t.tu;
    r.v = t.tv;
    r.c[0] = static_cast<double>((t.color >> 16) & 255u);
    r.c[1] = static_cast<double>((t.color >> 8) & 255u);
    r.c[2] = static_cast<double>(t.color & 255u);
    r.c[3] = static_cast<double>(t.color >> 24);
    return r;
}

// Interpolation with perspective: rhw is linear in screen space, attributes
// are linear once multiplied by it.
RV lerpRV(const RV& a, const RV& b, double t, bool persp) {
    RV r;
    r.x = a.x + (b.x - a.x) * t;
    r.y = a.y + (b.y - a.y) * t;
    r.z = a.z + (b.z - a.z) * t;
    if (persp) {
        r.w = a.w + (b.w - a.w) * t;
        double inv = 1.0 / r.w;
        r.u = (a.u * a.w + (b.u * b.w - a.u * a.w) * t) * inv;
        r.v = (a.v * a.w + (b.v * b.w - a.v * a.w) * t) * inv;
        for (int k = 0; k < 4; ++k) r.c[k] = (a.c[k] * a.w + (b.c[k] * b.w - a.c[k] * a.w) * t) * inv;
    } else {
        r.w = a.w;
        r.u = a.u + (b.u - a.u) * t;
        r.v = a.v + (b.v - a.v) * t;
        for (int k = 0; k < 4; ++k) r.c[k] = a.c[k] + (b.c[k] - a.c[k]) * t;
    }
    return r;
}

// Perspective applies when the three rhw differ and are all positive; equal rhw
// (2D, sprites, backgrounds) interpolate linearly, and so do triangles whose
// rhw is not positive, which cannot be divided through.
bool hasPerspective(const RV* v, int n) {
    bool allEqual = true;
    for (int i = 0; i < n; ++i) {
        if (!(v[i].w > 0.0)) return false;
        if (v[i].w != v[0].w) allEqual = false;
    }
    return !allEqual;
}

// ---- triangles -------------------------------------------------------------------------------

struct EdgeDDA {
    int64_t q, r, sq, sr, d;
    void step() {
        q += sq;
        r += sr;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

// Rasterizes one triangle whose vertices lie within the guard band.
void rasterTriangle(const DrawState& st, RV v0, RV v1, RV v2, bool perspIn) {
    int64_t X[3], Y[3];
    RV* vs[3] = {&v0, &v1, &v2};
    for (int i = 0; i < 3; ++i) {
        X[i] = static_cast<int64_t>(std::floor(vs[i]->x * kSub + 0.5));
        Y[i] = static_cast<int64_t>(std::floor(vs[i]->y * kSub + 0.5));
    }
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(v1, v2);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        area = -area;
    }
    const RV* V[3] = {&v0, &v1, &v2};
    bool persp = perspIn;

    // Rows whose pixel centres can lie in the triangle, within the frame.
    const int64_t ymin = std::min({Y[0], Y[1], Y[2]}), ymax = std::max({Y[0], Y[1], Y[2]});
    const int64_t xmin = std::min({X[0], X[1], X[2]}), xmax = std::max({X[0], X[1], X[2]});
    int64_t py0 = floorDiv(ymin + kSub - 1, kSub), py1 = floorDiv(ymax, kSub);
    if (py0 < 0) py0 = 0;
    if (py1 > st.height - 1) py1 = st.height - 1;
    if (py0 > py1) return;
    if (floorDiv(xmax, kSub) < 0 || floorDiv(xmin + kSub - 1, kSub) > st.width - 1) return;

    // Edges i -> j; inside is E >= bias with E = dx (16 py - Yi) - dy (16 px - Xi).
    EdgeDDA left[3], right[3];
    int nLeft = 0, nRight = 0;
    struct Horizontal {
        int64_t dx, yi, bias;
    } horiz[3];
    int nHoriz = 0;
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        int64_t bias = topLeft ? 0 : 1;
        if (dy == 0) {
            horiz[nHoriz++] = {dx, Y[i], bias};
            continue;
        }
        int64_t A = -kSub * dy, B = kSub * dx, C = dy * X[i] - dx * Y[i];
        EdgeDDA e;
        int64_t P, S;
        if (A > 0) {  // left edge: px >= ceil((bias - B py - C) / A)
            e.d = A;
            P = bias - B * py0 - C + A - 1;
            S = -B;
        } else {  // right edge: px <= floor((B py + C - bias) / -A)
            e.d = -A;
            P = B * py0 + C - bias;
            S = B;
        }
        e.q = floorDiv(P, e.d);
        e.r = P - e.q * e.d;
        e.sq = floorDiv(S, e.d);
        e.sr = S - e.sq * e.d;
        if (A > 0)
            left[nLeft++] = e;
        else
            right[nRight++] = e;
    }

    // Attribute planes relative to vertex 0, from the snapped positions.
    const double xs0 = static_cast<double>(X[0]) / kSub, ys0 = static_cast<double>(Y[0]) / kSub;
    const double ex1 = static_cast<double>(X[1] - X[0]) / kSub, ey1 = static_cast<double>(Y[1] - Y[0]) / kSub;
    const double ex2 = static_cast<double>(X[2] - X[0]) / kSub, ey2 = static_cast<double>(Y[2] - Y[0]) / kSub;
    const double invArea = 1.0 / (static_cast<double>(area) / (kSub * kSub));
    auto gradient = [&](double q0, double q1, double q2, double& gx, double& gy) {
        double d1 = q1 - q0, d2 = q2 - q0;
        gx = (d1 * ey2 - d2 * ey1) * invArea;
        gy = (d2 * ex1 - d1 * ex2) * invArea;
    };

    // Texture: texel units, shifted by whole periods in wrap and mirror modes so
    // that coordinates stay small.
    const bool textured = st.tex != nullptr;
    TexInfo tx = texInfo(st);
    int texKind = TK_NONE;
    double tu[3] = {0, 0, 0}, tv[3] = {0, 0, 0};
    if (textured) {
        uint32_t filter = st.magFilter;
        if (st.magFilter != st.minFilter) {
            // Minified when a texel is smaller than a pixel.
            double uvArea = std::fabs((V[1]->u - V[0]->u) * (V[2]->v - V[0]->v) -
                                      (V[2]->u - V[0]->u) * (V[1]->v - V[0]->v)) *
                            tx.w * tx.h;
            double pxArea = static_cast<double>(area) / (kSub * kSub);
            if (uvArea > pxArea) filter = st.minFilter;
        }
        texKind = filterKind(filter);
        const double half = texKind == TK_BILINEAR ? 0.5 : 0.0;
        auto shiftOf = [](const double* c, uint32_t mode) {
            if (mode == TADDRESS_CLAMP) return 0.0;
            double m = std::min({c[0], c[1], c[2]});
            if (!(std::fabs(m) < 1048576.0)) return 0.0;
            double f = std::floor(m);
            if (mode == TADDRESS_MIRROR) f = 2.0 * std::floor(m * 0.5);
            return f;
        };
        double us[3] = {V[0]->u, V[1]->u, V[2]->u}, vs2[3] = {V[0]->v, V[1]->v, V[2]->v};
        double su = shiftOf(us, st.addrU), sv = shiftOf(vs2, st.addrV);
        for (int i = 0; i < 3; ++i) {
            tu[i] = (V[i]->u - su) * tx.w - half;
            tv[i] = (V[i]->v - sv) * tx.h - half;
        }
    }

    // Planes: 0 rhw (perspective only), 1 u, 2 v, 3..6 r, g, b, a; with
    // perspective each is multiplied by rhw.
    double q0[7], gx[7], gy[7];
    auto makePlanes = [&](bool withW) {
        for (int k = 0; k < 7; ++k) {
            double a[3];
            for (int i = 0; i < 3; ++i) {
                double val = k == 0 ? 1.0 : k == 1 ? tu[i] : k == 2 ? tv[i] : V[i]->c[k - 3];
                a[i] = withW ? (k == 0 ? V[i]->w : val * V[i]->w) : val;
            }
            q0[k] = a[0];
            gradient(a[0], a[1], a[2], gx[k], gy[k]);
        }
    };
    makePlanes(persp);

    // Stepping an attribute linearly where it is u = p / q with q (rhw) and p
    // linear deviates from it by at most h^2 / 4 * |q' / q| * |u'| over h pixels
    // along a line. Rows are cut into segments short enough to keep that below
    // an eighth of a texel and half a colour level, with exact divides at their
    // ends; a triangle small enough to stay below it as a whole is interpolated
    // linearly from its vertices' own values (no divide at all).
    int segment = 1 << 30;
    double wmin = 0, wmax = 0;
    if (persp) {
        wmin = std::min({V[0]->w, V[1]->w, V[2]->w});
        wmax = std::max({V[0]->w, V[1]->w, V[2]->w});
        // |u'| is at most the slope of u between the vertices times wmax / wmin;
        // the slopes come from the planes of the vertices' own values.
        const double ratio = wmax / wmin;
        auto norm = [](double x, double y) { return std::sqrt(x * x + y * y); };
        double ux = 0, uy = 0, vx = 0, vy = 0, cx = 0, cy = 0;
        if (textured) {
            gradient(tu[0], tu[1], tu[2], ux, uy);
            gradient(tv[0], tv[1], tv[2], vx, vy);
        }
        double colSlope = 0, colSlopeX = 0;
        for (int k = 0; k < 4; ++k) {
            gradient(V[0]->c[k], V[1]->c[k], V[2]->c[k], cx, cy);
            colSlope = std::max(colSlope, norm(cx, cy));
            colSlopeX = std::max(colSlopeX, std::fabs(cx));
        }
        auto bound = [&](double gq, double texSlope, double cSlope) {
            double h2 = 1.0e12;
            if (textured && gq * texSlope > 0) h2 = std::min(h2, 4.0 * kTexError / (gq * texSlope * ratio));
            if (gq * cSlope > 0) h2 = std::min(h2, 4.0 * kColError / (gq * cSlope * ratio));
            return h2;
        };
        // Whole triangle: any chord is at most its bounding box's diagonal.
        const double bw = static_cast<double>(xmax - xmin) / kSub + 1.0;
        const double bh = static_cast<double>(ymax - ymin) / kSub + 1.0;
        const double whole = bound(norm(gx[0], gy[0]) / wmin, std::max(norm(ux, uy), norm(vx, vy)), colSlope);
        if (whole >= bw * bw + bh * bh) {
            persp = false;
            makePlanes(false);
        } else {
            const double h2 = bound(std::fabs(gx[0]) / wmin, std::max(std::fabs(ux), std::fabs(vx)), colSlopeX);
            if (h2 < 1.0e8) segment = std::max(1, static_cast<int>(std::sqrt(h2)));
        }
    }

    double gzx, gzy;
    gradient(V[0]->z, V[1]->z, V[2]->z, gzx, gzy);
    bool zDiscard = false;
    for (int i = 0; i < 3; ++i)
        if (!(V[i]->z >= 0.0 && V[i]->z <= 1.0)) zDiscard = true;
    const int64_t dz = roundClamp(gzx * kZScale, -1125899906842624.0, 1125899906842624.0);

    const RunFn run = pickRun(st, texKind);
    constexpr double kLim = 1073741824.0;

    // Without perspective the steps along a row are the planes' x gradients:
    // texture steps rounded (mappings exact in 16.16 stay exact), colour steps
    // truncated towards zero (a run never leaves the range of the vertices).
    Interp affineSteps;
    if (!persp) {
        if (textured) {
            affineSteps.ds = static_cast<int32_t>(roundClamp(gx[1] * kFix, -kLim, kLim));
            affineSteps.dt = static_cast<int32_t>(roundClamp(gx[2] * kFix, -kLim, kLim));
        }
        for (int k = 0; k < 4; ++k) {
            double g = gx[3 + k] * kFix;
            g = g < -kLim ? -kLim : (g > kLim ? kLim : g);
            affineSteps.dc[k] = static_cast<int32_t>(g);  // truncation towards zero
        }
    }

    // Exact interpolant values at pixel column x of the current row.
    double rowQ[7];
    int rowX = 0;
    auto evalAt = [&](int x, int32_t& s, int32_t& t, int32_t* c) {
        const double dxp = static_cast<double>(x - rowX);
        double w = rowQ[0] + gx[0] * dxp;
        if (!(w >= wmin)) w = wmin;
        if (w > wmax) w = wmax;
        const double inv = 1.0 / w;
        if (textured) {
            s = static_cast<int32_t>(roundClamp((rowQ[1] + gx[1] * dxp) * inv * kFix, -kLim, kLim));
            t = static_cast<int32_t>(roundClamp((rowQ[2] + gx[2] * dxp) * inv * kFix, -kLim, kLim));
        } else {
            s = t = 0;
        }
        for (int k = 0; k < 4; ++k)
            c[k] = static_cast<int32_t>(roundClamp((rowQ[3 + k] + gx[3 + k] * dxp) * inv * kFix, 0.0, kColMax));
    };
    // Texture steps round to nearest, colour steps truncate towards zero.
    auto texStepOf = [](int32_t from, int32_t to, int div) -> int32_t {
        int64_t d = static_cast<int64_t>(to) - from;
        int64_t h = div / 2;
        return static_cast<int32_t>(d >= 0 ? (d + h) / div : -((-d + h) / div));
    };
    auto stepOf = [](int32_t from, int32_t to, uint32_t recip) -> int32_t {
        int64_t d = static_cast<int64_t>(to) - from;
        uint64_t m = (static_cast<uint64_t>(d < 0 ? -d : d) * recip) >> 32;
        return static_cast<int32_t>(d < 0 ? -static_cast<int64_t>(m) : static_cast<int64_t>(m));
    };

    Interp it;
    for (int64_t py = py0; py <= py1; ++py) {
        int64_t xl = INT64_MIN, xr = INT64_MAX;
        for (int e = 0; e < nLeft; ++e) xl = std::max(xl, left[e].q);
        for (int e = 0; e < nRight; ++e) xr = std::min(xr, right[e].q);
        for (int e = 0; e < nLeft; ++e) left[e].step();
        for (int e = 0; e < nRight; ++e) right[e].step();
        bool rowIn = true;
        for (int h = 0; h < nHoriz; ++h)
            if (horiz[h].dx * (kSub * py - horiz[h].yi) < horiz[h].bias) rowIn = false;
        if (!rowIn) continue;
        if (xl < 0) xl = 0;
        if (xr > st.width - 1) xr = st.width - 1;
        if (xl > xr) continue;

        const int y = static_cast<int>(py);
        rowX = static_cast<int>(xl);
        const double ox = static_cast<double>(rowX) - xs0, oy = static_cast<double>(y) - ys0;
        it.z = roundClamp((V[0]->z + gzx * ox + gzy * oy) * kZScale, -4.0e18, 4.0e18);
        it.dz = dz;
        const int xEnd = static_cast<int>(xr);

        if (!persp) {
            if (textured) {
                it.s = static_cast<int32_t>(roundClamp((q0[1] + gx[1] * ox + gy[1] * oy) * kFix, -kLim, kLim));
                it.t = static_cast<int32_t>(roundClamp((q0[2] + gx[2] * ox + gy[2] * oy) * kFix, -kLim, kLim));
                it.ds = affineSteps.ds;
                it.dt = affineSteps.dt;
            }
            for (int k = 0; k < 4; ++k) {
                it.c[k] = static_cast<int32_t>(
                    roundClamp((q0[3 + k] + gx[3 + k] * ox + gy[3 + k] * oy) * kFix, 0.0, kColMax));
                it.dc[k] = affineSteps.dc[k];
            }
            run(st, tx, y, rowX, xEnd - rowX + 1, it, zDiscard);
            continue;
        }

        for (int k = 0; k < 7; ++k) rowQ[k] = q0[k] + gx[k] * ox + gy[k] * oy;
        int x = rowX;
        int32_t s0, t0, c0[4];
        evalAt(x, s0, t0, c0);
        for (;;) {
            const int remain = xEnd - x + 1;
            int n, div, xNext;
            if (remain > segment) {
                n = segment;
                div = segment;
                xNext = x + segment;
            } else {
                n = remain;
                div = n > 1 ? n - 1 : 1;
                xNext = n > 1 ? xEnd : x;
            }
            int32_t s1, t1, c1[4];
            evalAt(xNext, s1, t1, c1);
            const uint32_t recip = 0xFFFFFFFFu / static_cast<uint32_t>(div);
            it.s = s0;
            it.t = t0;
            if (textured) {
                it.ds = texStepOf(s0, s1, div);
                it.dt = texStepOf(t0, t1, div);
            }
            for (int k = 0; k < 4; ++k) {
                it.c[k] = c0[k];
                it.dc[k] = stepOf(c0[k], c1[k], recip);
            }
            run(st, tx, y, x, n, it, zDiscard);
            if (remain <= segment) break;
            x = xNext;
            s0 = s1;
            t0 = t1;
            std::memcpy(c0, c1, sizeof c0);
        }
    }
}

// Sutherland-Hodgman against one axis-aligned bound; keep side: sign * coord <= sign * bound.
int clipPolygon(const RV* in, int n, RV* out, bool xAxis, double bound, double sign, bool persp) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const RV& a = in[i];
        const RV& b = in[(i + 1) % n];
        double ca = (xAxis ? a.x : a.y) - bound, cb = (xAxis ? b.x : b.y) - bound;
        bool ina = sign * ca <= 0, inb = sign * cb <= 0;
        if (ina) out[m++] = a;
        if (ina != inb) out[m++] = lerpRV(a, b, ca / (ca - cb), persp);
    }
    return m;
}

}  // namespace

void drawTriangle(const DrawState& st, const TLVertex& a, const TLVertex& b, const TLVertex& c) {
    RV v[3] = {toRV(a), toRV(b), toRV(c)};
    const bool persp = hasPerspective(v, 3);
    bool inside = true;
    for (const RV& r : v)
        if (!(std::fabs(r.x) <= kGuard && std::fabs(r.y) <= kGuard)) inside = false;
    if (inside) {
        rasterTriangle(st, v[0], v[1], v[2], persp);
        return;
    }
    // Far outside the frame: cut the triangle to a band around it first.
    RV bufA[16], bufB[16];
    int n = 3;
    std::copy(v, v + 3, bufA);
    const double lo = -kClipMargin, hiX = st.width + kClipMargin, hiY = st.height + kClipMargin;
    n = clipPolygon(bufA, n, bufB, true, lo, -1.0, persp);
    n = clipPolygon(bufB, n, bufA, true, hiX, 1.0, persp);
    n = clipPolygon(bufA, n, bufB, false, lo, -1.0, persp);
    n = clipPolygon(bufB, n, bufA, false, hiY, 1.0, persp);
    for (int i = 1; i + 1 < n; ++i) rasterTriangle(st, bufA[0], bufA[i], bufA[i + 1], persp);
}

namespace {

// One fragment at pixel (x, y) with the attributes of r (texture coordinates
// in 0..1 units).
void shadeFragment(const DrawState& st, int x, int y, const RV& r) {
    if (x < 0 || y < 0 || x >= st.width || y >= st.height) return;
    if (!(r.z >= 0.0 && r.z <= 1.0)) return;
    TexInfo tx = texInfo(st);
    int texKind = st.tex ? filterKind(st.magFilter) : TK_NONE;
    Interp it;
    it.z = roundClamp(r.z * kZScale, 0.0, static_cast<double>(kZOne));
    if (texKind != TK_NONE) {
        double half = texKind == TK_BILINEAR ? 0.5 : 0.0;
        double su = st.addrU == TADDRESS_CLAMP || !(std::fabs(r.u) < 1048576.0) ? 0.0 : std::floor(r.u);
        double sv = st.addrV == TADDRESS_CLAMP || !(std::fabs(r.v) < 1048576.0) ? 0.0 : std::floor(r.v);
        if (st.addrU == TADDRESS_MIRROR) su = 2.0 * std::floor(su * 0.5);
        if (st.addrV == TADDRESS_MIRROR) sv = 2.0 * std::floor(sv * 0.5);
        it.s = static_cast<int32_t>(roundClamp(((r.u - su) * tx.w - half) * kFix, -1073741824.0, 1073741824.0));
        it.t = static_cast<int32_t>(roundClamp(((r.v - sv) * tx.h - half) * kFix, -1073741824.0, 1073741824.0));
    }
    for (int k = 0; k < 4; ++k) it.c[k] = static_cast<int32_t>(roundClamp(r.c[k] * kFix, 0.0, kColMax));
    pickRun(st, texKind)(st, tx, y, x, 1, it, false);
}

}  // namespace

void drawLine(const DrawState& st, const TLVertex& a, const TLVertex& b) {
    RV p = toRV(a), q = toRV(b);
    RV pq[2] = {p, q};
    const bool persp = hasPerspective(pq, 2);
    const double dx = q.x - p.x, dy = q.y - p.y;
    if (dx == 0.0 && dy == 0.0) return;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const double m0 = xMajor ? p.x : p.y, m1 = xMajor ? q.x : q.y;
    const double n0 = xMajor ? p.y : p.x, n1 = xMajor ? q.y : q.x;
    const int majorSize = xMajor ? st.width : st.height;
    // Pixels whose centre the line leaves through (diamond exit): the first
    // pixel is drawn, the last is not.
    double cs, ce;
    if (m1 > m0) {
        cs = std::floor(m0 - 0.5) + 1.0;
        ce = std::floor(m1 - 0.5);
    } else {
        cs = std::ceil(m1 + 0.5);
        ce = std::ceil(m0 + 0.5) - 1.0;
    }
    cs = std::max(cs, 0.0);
    ce = std::min(ce, static_cast<double>(majorSize - 1));
    if (cs > ce) return;
    const double len = m1 - m0;
    for (int c = static_cast<int>(cs); c <= static_cast<int>(ce); ++c) {
        const double t = (static_cast<double>(c) - m0) / len;
        const double minor = n0 + (n1 - n0) * t;
        const double pm = std::floor(minor + 0.5);
        if (!(pm >= 0.0 && pm < static_cast<double>(xMajor ? st.height : st.width))) continue;
        RV r = lerpRV(p, q, t, persp);
        const int mi = static_cast<int>(pm);
        if (xMajor)
            shadeFragment(st, c, mi, r);
        else
            shadeFragment(st, mi, c, r);
    }
}

void drawPoint(const DrawState& st, const TLVertex& a) {
    RV r = toRV(a);
    const double px = std::ceil(r.x - 0.5), py = std::ceil(r.y - 0.5);
    if (!(px >= 0.0 && py >= 0.0 && px < st.width && py < st.height)) return;
    shadeFragment(st, static_cast<int>(px), static_cast<int>(py), r);
}

}  // namespace plat::soft
