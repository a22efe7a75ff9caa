// The fragment stage of the software device: depth passes over rows and span
// functions that shade runs of pixels. Only platform/soft uses this header.
//
// A row of a triangle reaches the frame in two steps:
//  1. depthPass computes the depth of every pixel of the row and tests it
//     against the depth buffer; it leaves the value to store for each passing
//     pixel, or kNoFragment, in a row buffer (SpanContext::zc, indexed by
//     column), sets one bit per passing pixel (SpanContext::bits, bit i for
//     the row's column x0 + i) and reports the first and last passing column;
//  2. span functions shade runs of pixels whose attributes step linearly,
//     taking the depth results from the row buffer.
// The rasterizer evaluates attributes only where some pixel of a run passed, so
// hidden pixels cost no perspective divides. The SSE2 code draws a
// triangle's rows itself (RowsFn): each group of four pixels is tested and
// shaded in the same sweep, which gives the same pixels since a pixel's test
// reads only its own depth.
//
// Fixed-point formats (shading is integer work, and the perspective divides
// are IEEE single operations in a fixed order, so every machine and compiler
// gives the same pixels):
//  - depth: z x 2^40 in an int64 (24.40), stepped per pixel; the stored value
//    is z >> 9, i.e. z x 2^31 with 1.0 = 0x80000000;
//  - texture coordinates s, t: 16.16 texels in 32 bits. The integer texel is
//    the high half (arithmetic shift, so negative coordinates floor), the
//    bilinear weight of the next texel is bits 8-15 (8-bit weights). Stepping
//    is modulo 2^32: wrapping only ever needs the low bits;
//  - colours: 8.16 per channel (r, g, b, a), stepped modulo 2^32; a channel's
//    value at a pixel is its integer part clamped to 0..255;
//  - channel arithmetic in 8 bits with 16-bit intermediates: bilinear lerps
//    (a (256 - f) + b f) >> 8, products and blends rounded by div255. Every
//    intermediate fits 16 bits unsigned, which is what lets the SSE2 code use
//    16-bit lanes and still match the scalar code bit for bit.
//
// The scalar span functions are the reference (and the code on machines
// without SSE2). The SSE2 ones cover the common state combinations and must
// produce the same bits; tests/softdev/simd_test.cpp compares them.
#pragma once

#include <cstdint>

#include "platform/device.h"
#include "platform/soft/soft_raster.h"

// KS_SOFT_NO_SSE2 builds the portable code only (to check it on x86-64).
#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64)) && !defined(KS_SOFT_NO_SSE2)
#define KS_SOFT_SSE2 1
#else
#define KS_SOFT_SSE2 0
#endif

#define KS_INLINE inline __attribute__((always_inline))

namespace plat::soft {

constexpr int64_t kZOne = int64_t(1) << 40;  // interpolated depth 1.0
constexpr int kZShift = 9;                   // 2^40 -> 2^31 stored
constexpr uint32_t kNoFragment = 0xFFFFFFFFu;  // row buffer: no fragment at this pixel

// round(x / 255) for 0 <= x <= 255 * 255.
KS_INLINE uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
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

// How a primitive is shaded; the span functions are specialised on these.
enum TexKind { TK_NONE = 0, TK_POINT = 1, TK_BILINEAR = 2 };
// Addressing of both axes together: the common cases get their own code.
enum AddrKind { AK_WRAP = 0, AK_CLAMP = 1, AK_GENERIC = 2 };
// Texture combine: MODULATE is MODULATEALPHA with the vertex alpha taken as
// 255 (texture alpha x 255 / 255 is the texture alpha exactly).
enum CombineKind { CK_MODULATE = 0, CK_GENERIC = 1 };
// Frame-buffer blend: off, SRCALPHA / INVSRCALPHA, SRCALPHA / ONE, any other.
enum BlendKind { BK_OFF = 0, BK_ALPHA = 1, BK_ADD = 2, BK_GENERIC = 3 };

struct TexInfo {
    const uint32_t* texels = nullptr;  // ARGB8888 rows of w + 1 words (see Texture)
    int w = 1, h = 1, stride = 2;
    int wShift = 0;  // log2 w: row offsets are (y << wShift) + y
    uint32_t addrU = TADDRESS_WRAP, addrV = TADDRESS_WRAP;
};

// The attributes of a span at its first pixel and their steps to the next.
struct SpanAttrs {
    uint32_t s = 0, t = 0, ds = 0, dt = 0;  // 16.16 texels
    uint32_t c[4] = {}, dc[4] = {};         // r, g, b, a in 8.16
};

// Advances the attributes by k pixels (the same as k single steps).
KS_INLINE void advance(SpanAttrs& a, int k) {
    const uint32_t u = static_cast<uint32_t>(k);
    a.s += u * a.ds;
    a.t += u * a.dt;
    for (int i = 0; i < 4; ++i) a.c[i] += u * a.dc[i];
}

struct SpanContext;

// Shades n pixels of row y from column x; the first pixel has the attributes
// of a. Pixels whose zc entry is kNoFragment are left alone.
using SpanFn = void (*)(const SpanContext&, int y, int x, int n, const SpanAttrs& a);

// Depth pass over columns x0..x1 of row y (0 <= x0 <= x1 < width): depth z0 at
// x0 stepping by dz. Fills zc[x0..x1] and the pass bits; returns false when
// nothing passed, else sets first and last to the outermost passing columns.
using DepthFn = bool (*)(const SpanContext&, int y, int x0, int x1, int64_t z0, int64_t dz, int& first, int& last);

// The rows of a triangle, set up once per triangle: each row's covered
// columns, the depth plane and its step along a row, and the attribute planes
// relative to vertex 0. A row's start values are the planes evaluated at its
// first covered pixel with the rasterizer's own operations (soft_plane.h).
// Without perspective the planes are the attributes themselves and step along
// the row in fixed point by `steps`; with perspective they are rhw and the
// attributes times rhw, rounded to float at the row's start and divided
// through at every pixel (perspPixel).
struct TriangleRows {
    int y0 = 0, y1 = -1;
    const int32_t* first = nullptr;   // covered columns of row y at [y - y0]; first > last: none
    const int32_t* last = nullptr;
    double xs0 = 0, ys0 = 0;          // vertex 0, the planes' origin
    double z0 = 0, gzx = 0, gzy = 0;  // depth (1.0 far)
    int64_t dz = 0;                   // depth step along a row, 24.40
    const double* q = nullptr;        // planes [0..6]: rhw, s, t (texels; 16.16 with perspective), r, g, b, a (0..255); [7] 0
    const double* gx = nullptr;
    const double* gy = nullptr;
    SpanAttrs steps;                  // without perspective: ds, dt, dc
    const float* g = nullptr;         // with perspective: the x steps of the float planes [0..6], and
                                      // vertex 0's values at [kPerspBase + k] (soft_plane.h)
    float wmin = 0, wmax = 0;         // ... and the range of rhw
    // Scratch for every row's start values, at [y - y0]: depth, and eight
    // words (without perspective) or floats (with) of attributes.
    int64_t* zStart = nullptr;
    uint32_t* start = nullptr;
    float* planes = nullptr;
};

// Draws all rows of a triangle: depth test and shading in one sweep per row.
using RowsFn = void (*)(const SpanContext&, const TriangleRows&);

// Constants of the SSE2 span functions, prepared once per primitive: each
// word four times, for whole registers (plain words keep this header portable).
struct alignas(16) SpanConstants {
    uint32_t wMask[4], hMask[4];  // texture sides - 1
    uint32_t sMax[4], tMax[4];    // largest clamped coordinates: (side - 1) << 16
    uint32_t alphaOne[4];         // MODULATE: 255 in the alpha lane of each pixel of a pair, else 0
    // The alpha test as a range of alphas (0..255): those within alphaLo ..
    // alphaHi (signed words) pass, or with alphaFlip all ones (NOTEQUAL) fail.
    uint32_t alphaLo[4], alphaHi[4], alphaFlip[4];
    // The depth comparison: all ones where equal depths pass, and where a
    // lesser (greater) depth's outcome differs from that of an equal one.
    uint32_t zEq[4], zLtDiff[4], zGtDiff[4];
};

// What the fragment stage needs of one primitive, prepared once per primitive.
struct SpanContext {
    uint16_t* color = nullptr;  // RGB565 frame
    uint32_t* depth = nullptr;
    int width = 0;
    uint32_t* zc = nullptr;     // one row of depth-pass results, indexed by column
    uint64_t* bits = nullptr;   // pass bits of the row, from its first column
    TexInfo tex;
    int texKind = TK_NONE;
    uint32_t zMask = 7;         // depth comparison outcomes that pass
    bool zWrite = false;
    bool zDiscard = false;      // fragments with z outside 0..1 are dropped (else clamped)
    uint32_t alphaMask = 7;     // alpha test outcomes that pass (7: no test)
    uint32_t alphaRef = 0;
    uint32_t texBlend = TBLEND_MODULATE;
    bool blend = true;
    uint32_t srcBlend = BLEND_SRCALPHA, dstBlend = BLEND_INVSRCALPHA;
    bool simd = false;          // SSE2 code where there is one
    bool simdAlphaTest = true;  // the SSE2 span function tests alpha (see makeSpanContext)
    bool vertexAlpha = true;    // the SSE2 code uses the vertex alpha (not under MODULATE with a texture)
    SpanFn span = nullptr;      // the span function for the state
    DepthFn depthRun = nullptr; // SSE2 depth pass for rows whose depth stays within 0..1
    RowsFn rows = nullptr;      // SSE2 rows of triangles without perspective, where there is one
    RowsFn perspRows = nullptr; // ... and with perspective
    SpanConstants k;
};

// Prepares the context of a primitive (span function included); simd asks for
// the SSE2 code where there is one (ignored on other machines).
SpanContext makeSpanContext(const DrawState& st, int texKind, bool zDiscard, bool simd, bool wide = false,
                            bool avx512 = false);

// The contexts of one draw call's primitives, made on first use: the state
// cannot change within a call, only the filter and depth-range handling vary
// per triangle. Lines and points shade single fragments through the scalar
// code, in contexts of their own.
struct SpanCache {
    SpanContext ctx[3][2];  // [texKind][zDiscard]
    bool made[3][2] = {};
    SpanContext fragment[3];  // [texKind], scalar, no discarding
    bool fragmentMade[3] = {};
    void reset() {
        for (auto& m : made) m[0] = m[1] = false;
        fragmentMade[0] = fragmentMade[1] = fragmentMade[2] = false;
    }
};

// The cached context of st's draw for a triangle (st.spanCache must be set).
const SpanContext& spanContext(const DrawState& st, int texKind, bool zDiscard);
// The cached scalar context of st's draw for single fragments (lines, points).
const SpanContext& fragmentContext(const DrawState& st, int texKind);

// The scalar depth pass (any row).
bool depthPassScalar(const SpanContext& c, int y, int x0, int x1, int64_t z0, int64_t dz, int& first, int& last);

KS_INLINE bool depthPass(const SpanContext& c, int y, int x0, int x1, int64_t z0, int64_t dz, int& first, int& last) {
    if (c.depthRun) {
        // Depth is linear along the row: within 0..1 at both ends, within it
        // everywhere, and neither clamped nor discarded.
        const int64_t zEnd = z0 + static_cast<int64_t>(x1 - x0) * dz;
        if (z0 >= 0 && z0 <= kZOne && zEnd >= 0 && zEnd <= kZOne) return c.depthRun(c, y, x0, x1, z0, dz, first, last);
    }
    return depthPassScalar(c, y, x0, x1, z0, dz, first, last);
}

// The first and last set bit among bits 0 .. n - 1; false when none.
KS_INLINE bool bitRange(const uint64_t* bits, int n, int& first, int& last) {
    const int words = (n + 63) >> 6;
    int w = 0;
    while (w < words && bits[w] == 0) ++w;
    if (w == words) return false;
    first = (w << 6) + __builtin_ctzll(bits[w]);
    w = words - 1;
    while (bits[w] == 0) --w;
    last = (w << 6) + 63 - __builtin_clzll(bits[w]);
    return true;
}

// ---- internals shared by the scalar and SSE2 code ------------------------------------

// Depth of one pixel: the value to store, or kNoFragment (outside 0..1 when
// discarding, or failing the comparison).
KS_INLINE uint32_t depthOf(const SpanContext& c, int64_t z, uint32_t stored) {
    if (c.zDiscard) {
        if (z < 0 || z > kZOne) return kNoFragment;
    } else {
        z = z < 0 ? 0 : (z > kZOne ? kZOne : z);
    }
    const uint32_t v = static_cast<uint32_t>(z >> kZShift);
    return passes(c.zMask, v, stored) ? v : kNoFragment;
}

// Kinds of the context's state.
struct SpanKinds {
    int tk, ak, ck, bk;
};
SpanKinds spanKinds(const SpanContext& c);

#if KS_SOFT_SSE2
// SSE2 span function for the kinds, or null when there is none.
SpanFn pickSpanSse2(const SpanKinds& k);
// SSE2 depth pass for the comparison mask, for rows whose depth stays within
// 0..1; it writes up to 3 words of zc after x1.
DepthFn pickDepthSse2(uint32_t zMask);
// SSE2 rows of triangles without (persp false) or with perspective for the
// kinds (those that have an SSE2 span function), or null.
RowsFn pickRowsSse2(const SpanKinds& k, bool persp);
// The rows of a primitive whose every fragment fails the alpha test.
void rowsNothing(const SpanContext&, const TriangleRows&);
// The same code built for AVX2 (soft_span_avx2.cpp): triangles' rows in
// groups of eight pixels, the rest as the SSE2 code. Only for processors with
// AVX2 (haveAvx2).
SpanFn pickSpanAvx2(const SpanKinds& k);
DepthFn pickDepthAvx2(uint32_t zMask);
RowsFn pickRowsAvx2(const SpanKinds& k, bool persp);
// ... and built for AVX-512 (soft_span_avx512.cpp): the same groups of
// eight with mask registers and masked stores. Only for processors with
// AVX-512 F, VL, BW and DQ (haveAvx512).
SpanFn pickSpanAvx512(const SpanKinds& k);
DepthFn pickDepthAvx512(uint32_t zMask);
RowsFn pickRowsAvx512(const SpanKinds& k, bool persp);
#endif

}  // namespace plat::soft
