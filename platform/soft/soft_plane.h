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

// Perspective per pixel, in single precision. A row's planes (rhw, then for s,
// t, r, g, b, a their differences from vertex 0's values times rhw; the set-up
// scales the s and t planes to 16.16 texels, the colour planes stay in
// 0..255) are evaluated in double at the row's first covered pixel and rounded
// to float (perspRowFloats); along the row, the pixel d columns on has
//   w = clamp(q[0] + g[0] d, wmin, wmax),  a = a0 + (q[k] + g[k] d) * (1 / w)
// with a0 = g[kPerspBase + k], vertex 0's value, clamped to its range and
// truncated to an integer. An attribute equal at the three vertices is thus
// exactly that value at every pixel. The scalar code and the
// SIMD code (four or eight pixels a register) run exactly these IEEE single
// operations in this order, without contraction, so they give the same bits on
// every machine. Clamping keeps NaN on the low bound (as the SIMD max does).
constexpr float kCoordLimitF = 1073741824.0f;  // texel coordinates within +-2^30 (16.16)
constexpr int kPerspBase = 8;  // the steps array g holds vertex 0's values from here

// v clamped to lo..hi, NaN to lo: max(v, lo) then min(., hi) as the SIMD
// instructions compute them.
KS_INLINE float clampF(float v, float lo, float hi) {
    v = v > lo ? v : lo;
    return v < hi ? v : hi;
}

// The row's float planes from its double planes rowQ (see above).
KS_INLINE void perspRowFloats(const double* rowQ, float* rq) {
#if KS_SOFT_SSE2
    _mm_storeu_ps(rq, _mm_movelh_ps(_mm_cvtpd_ps(_mm_loadu_pd(rowQ)), _mm_cvtpd_ps(_mm_loadu_pd(rowQ + 2))));
    _mm_storeu_ps(rq + 4, _mm_movelh_ps(_mm_cvtpd_ps(_mm_loadu_pd(rowQ + 4)), _mm_cvtpd_ps(_mm_set_sd(rowQ[6]))));
#else
    for (int k = 0; k < 7; ++k) rq[k] = static_cast<float>(rowQ[k]);
    rq[7] = 0.0f;
#endif
}

// The attributes of the pixel d columns along a row with float planes rq, x
// steps g and vertex 0's values g[kPerspBase + k], for a span of one pixel
// (steps zero; colours in 8.16).
KS_INLINE void perspPixel(const float* rq, const float* g, float wmin, float wmax, float d, bool textured,
                          SpanAttrs& at) {
    const float w = clampF(rq[0] + g[0] * d, wmin, wmax);
    const float inv = 1.0f / w;
    at = SpanAttrs{};
    if (textured) {
        at.s = static_cast<uint32_t>(static_cast<int32_t>(
            clampF(g[kPerspBase + 1] + (rq[1] + g[1] * d) * inv, -kCoordLimitF, kCoordLimitF)));
        at.t = static_cast<uint32_t>(static_cast<int32_t>(
            clampF(g[kPerspBase + 2] + (rq[2] + g[2] * d) * inv, -kCoordLimitF, kCoordLimitF)));
    }
    for (int k = 0; k < 4; ++k)
        at.c[k] = static_cast<uint32_t>(static_cast<int32_t>(
                      clampF(g[kPerspBase + 3 + k] + (rq[3 + k] + g[3 + k] * d) * inv, 0.0f, 255.0f)))
                  << 16;
}

}  // namespace plat::soft
