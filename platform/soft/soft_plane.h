// Attribute planes of the software device's triangles: the fixed-point scales
// and the rounding of plane values to them. Shared by the rasterizer and the
// SSE2 row code, which evaluate the same planes with the same operations (a
// unit including this header must keep floating-point contraction off, or the
// last bit of a plane value would depend on the machine). Only platform/soft
// uses this header.
#pragma once

#include <cstdint>

#include "platform/soft/soft_span.h"

#if KS_SOFT_SSE2
#include <emmintrin.h>
#endif

namespace plat::soft {

constexpr double kZScale = 1099511627776.0;  // 2^40: interpolated depth 1.0
constexpr double kFix = 65536.0;             // 16.16 texel coordinates and colours
constexpr int32_t kColMax = 255 << 16;
constexpr double kCoordLimit = 1073741824.0;  // texel coordinates are kept within +-2^30 (16.16)
constexpr double kZRowLimit = 4.0e18;         // row depths are kept within +-this (24.40)

// floor(v + 0.5) of v clamped to lo..hi (within +-2^62; NaN gives lo), without
// a library call or a branch.
KS_INLINE int64_t roundClamp(double v, double lo, double hi) {
#if KS_SOFT_SSE2
    // maxsd returns its second operand when either is NaN.
    const double t = _mm_cvtsd_f64(_mm_min_sd(_mm_max_sd(_mm_set_sd(v), _mm_set_sd(lo)), _mm_set_sd(hi))) + 0.5;
#else
    if (!(v >= lo)) v = lo;
    if (v > hi) v = hi;
    const double t = v + 0.5;
#endif
    const int64_t i = static_cast<int64_t>(t);
    return i - (static_cast<double>(i) > t ? 1 : 0);
}

#if KS_SOFT_SSE2
// roundClamp on a pair of doubles, as two int32 in the low lanes; lo and hi
// within +-2^30. max_pd / min_pd return their second operand for NaN, so NaN
// lands on lo as in roundClamp. With lo >= 0, v + 0.5 is positive and the
// truncation is already the floor.
template <bool kNonNegative = false>
KS_INLINE __m128i roundClamp2(__m128d v, double lo, double hi) {
    v = _mm_min_pd(_mm_max_pd(v, _mm_set1_pd(lo)), _mm_set1_pd(hi));
    const __m128d t = _mm_add_pd(v, _mm_set1_pd(0.5));
    const __m128i i = _mm_cvttpd_epi32(t);
    if constexpr (kNonNegative) return i;
    const __m128d above = _mm_cmpgt_pd(_mm_cvtepi32_pd(i), t);
    return _mm_add_epi32(i, _mm_shuffle_epi32(_mm_castpd_si128(above), _MM_SHUFFLE(3, 1, 2, 0)));
}

// Plane values q + gx ox + gy oy of attributes k and k + 1.
KS_INLINE __m128d planePair(const double* q, const double* gx, const double* gy, int k, __m128d ox, __m128d oy) {
    return _mm_add_pd(_mm_add_pd(_mm_loadu_pd(q + k), _mm_mul_pd(_mm_loadu_pd(gx + k), ox)),
                      _mm_mul_pd(_mm_loadu_pd(gy + k), oy));
}
#endif

// ---- perspective ------------------------------------------------------------------------

// Exact interpolant values at a pixel: s, t in 16.16, colours in 8.16.
struct Exact {
    int32_t s, t, c[4];
};

// The perspective planes (rhw, then s, t, r, g, b, a times rhw) at the pixel
// (ox, oy) from vertex 0.
KS_INLINE void perspRowPlanes(const double* q, const double* gx, const double* gy, double ox, double oy, bool simd,
                              double* rowQ) {
#if KS_SOFT_SSE2
    if (simd) {
        const __m128d oxv = _mm_set1_pd(ox), oyv = _mm_set1_pd(oy);
        for (int k = 0; k < 6; k += 2) _mm_storeu_pd(rowQ + k, planePair(q, gx, gy, k, oxv, oyv));
        rowQ[6] = q[6] + gx[6] * ox + gy[6] * oy;
        return;
    }
#endif
    (void)simd;
    for (int k = 0; k < 7; ++k) rowQ[k] = q[k] + gx[k] * ox + gy[k] * oy;
}

// The exact values dxp pixels along the row from the row planes rowQ: rhw
// clamped to wmin..wmax, then divided through. Without a texture s and t are 0.
KS_INLINE void perspExact(const double* rowQ, const double* gx, double dxp, double wmin, double wmax, bool textured,
                          bool simd, Exact& e) {
    double w = rowQ[0] + gx[0] * dxp;
    if (!(w >= wmin)) w = wmin;
    if (w > wmax) w = wmax;
    const double inv = 1.0 / w;
#if KS_SOFT_SSE2
    if (simd) {
        // The same operations on pairs of attributes (s t, r g, b a).
        const __m128d d = _mm_set1_pd(dxp), iv = _mm_set1_pd(inv), fix = _mm_set1_pd(kFix);
        auto at = [&](int k) {
            return _mm_mul_pd(_mm_mul_pd(_mm_add_pd(_mm_loadu_pd(rowQ + k), _mm_mul_pd(_mm_loadu_pd(gx + k), d)), iv), fix);
        };
        const __m128i st2 = roundClamp2(at(1), -kCoordLimit, kCoordLimit);
        const __m128i rg = roundClamp2<true>(at(3), 0.0, kColMax), ba = roundClamp2<true>(at(5), 0.0, kColMax);
        e.s = textured ? _mm_cvtsi128_si32(st2) : 0;
        e.t = textured ? _mm_cvtsi128_si32(_mm_srli_si128(st2, 4)) : 0;
        e.c[0] = _mm_cvtsi128_si32(rg);
        e.c[1] = _mm_cvtsi128_si32(_mm_srli_si128(rg, 4));
        e.c[2] = _mm_cvtsi128_si32(ba);
        e.c[3] = _mm_cvtsi128_si32(_mm_srli_si128(ba, 4));
        return;
    }
#endif
    (void)simd;
    if (textured) {
        e.s = static_cast<int32_t>(roundClamp((rowQ[1] + gx[1] * dxp) * inv * kFix, -kCoordLimit, kCoordLimit));
        e.t = static_cast<int32_t>(roundClamp((rowQ[2] + gx[2] * dxp) * inv * kFix, -kCoordLimit, kCoordLimit));
    } else {
        e.s = e.t = 0;
    }
    for (int k = 0; k < 4; ++k)
        e.c[k] = static_cast<int32_t>(roundClamp((rowQ[3 + k] + gx[3 + k] * dxp) * inv * kFix, 0.0, kColMax));
}

// (2^32 - 1) / d, from a table for the short segments of most rows.
struct Reciprocals {
    uint32_t r[1024];
    Reciprocals() {
        r[0] = 0;
        for (uint32_t d = 1; d < 1024; ++d) r[d] = 0xFFFFFFFFu / d;
    }
};
inline const Reciprocals kReciprocals;
KS_INLINE uint32_t reciprocal(int d) {  // d >= 1
    return d < 1024 ? kReciprocals.r[d] : 0xFFFFFFFFu / static_cast<uint32_t>(d);
}

// Steps over div pixels from one exact value to the next: texture steps round
// to nearest (halves away from zero), colour steps truncate towards zero;
// recip is reciprocal(div).
KS_INLINE uint32_t texStepOf(int32_t from, int32_t to, int div, uint32_t recip) {
    const int64_t d = static_cast<int64_t>(to) - from;
    const uint64_t num = static_cast<uint64_t>(d < 0 ? -d : d) + static_cast<uint64_t>(div / 2);  // < 2^32
    // num * recip / 2^32 falls short of num / div by less than one.
    uint64_t q = (num * recip) >> 32;
    if (num - q * static_cast<uint64_t>(div) >= static_cast<uint64_t>(div)) ++q;
    return static_cast<uint32_t>(d < 0 ? -static_cast<int64_t>(q) : static_cast<int64_t>(q));
}
KS_INLINE uint32_t stepOf(int32_t from, int32_t to, uint32_t recip) {
    int64_t d = static_cast<int64_t>(to) - from;
    uint64_t m = (static_cast<uint64_t>(d < 0 ? -d : d) * recip) >> 32;
    return static_cast<uint32_t>(d < 0 ? -static_cast<int64_t>(m) : static_cast<int64_t>(m));
}

// The attributes of a segment from the exact values at its ends, div pixels
// apart.
KS_INLINE SpanAttrs segmentAttrs(const Exact& e0, const Exact& e1, int div, bool textured) {
    const uint32_t recip = reciprocal(div);
    SpanAttrs at;
    at.s = static_cast<uint32_t>(e0.s);
    at.t = static_cast<uint32_t>(e0.t);
    if (textured) {
        at.ds = texStepOf(e0.s, e1.s, div, recip);
        at.dt = texStepOf(e0.t, e1.t, div, recip);
    }
    for (int k = 0; k < 4; ++k) {
        at.c[k] = static_cast<uint32_t>(e0.c[k]);
        at.dc[k] = stepOf(e0.c[k], e1.c[k], recip);
    }
    return at;
}

// The segments of a row from column x to xEnd: segment pixels each (the last
// one what is left). Each is [x, x + n - 1], its attributes stepping from the
// exact values at x to those at xNext over div pixels.
struct Segment {
    int n, div, xNext;
    bool last;
};
KS_INLINE Segment segmentAt(int x, int xEnd, int segment) {
    const int remain = xEnd - x + 1;
    if (remain > segment) return {segment, segment, x + segment, false};
    return {remain, remain > 1 ? remain - 1 : 1, remain > 1 ? xEnd : x, true};
}

}  // namespace plat::soft
