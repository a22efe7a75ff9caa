// The triangle rasterizer's small helpers, vertices and edge walk: the
// vertex snapping and the guard band (kSub, kGuardF, kClipMargin, snap), exact
// floors and divisions (floorSub, floorDivSmall, floorToInt), the vertices in
// double (RV; toRV and lerpRV for the clipper) and what the set-up reads of
// them (vz .. vc, coloursAlike, hasPerspective), and the edge walk giving each
// row's covered columns (EdgeDDA, coveredRows) with the dirty columns it
// widens (markRows). Only soft_raster.cpp includes it, and everything here is
// its own (an anonymous namespace): the functions are inlined into its
// triangle loops, and the few they call (the four-row walks) stay calls the
// compiler knows whole, keeping values in registers across them. A unit
// including it keeps floating-point contraction off, as soft_raster.cpp does
// for its set-up (soft_plane.h says why).
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/device.h"
#include "platform/soft/soft_raster.h"
#include "platform/soft/soft_span.h"

#if KS_SOFT_SSE2
#include <emmintrin.h>
#include <smmintrin.h>
#endif

namespace plat::soft {
namespace {

// ---- small helpers ------------------------------------------------------------------

constexpr int kSub = 16;                       // vertex snapping: 1/16 pixel
constexpr float kGuardF = 8192.0f;             // vertices within +-this draw unclipped
constexpr double kClipMargin = 2048.0;         // huge triangles are cut this far outside

// floor(a / kSub): an arithmetic shift (kSub is a power of two).
constexpr int kSubShift = 4;
static_assert(kSub == 1 << kSubShift);
inline int64_t floorSub(int64_t a) { return a >> kSubShift; }

// floor(a / b) and the remainder, for b > 0 below 2^53 and |a| below 2^51
// (edge set-up: below 2^38 within the guard band), given inv = 1.0 / b in
// double. a x inv is within |a| 2^-51 / b < 1 / b of a / b, so it falls in
// the same interval between two integers as a / b, or next to a / b where
// that is an integer: truncated, it is within one of the floor, and one
// correction each way makes it exact. One division serves both of an edge's
// quotients, and costs less than a 64-bit integer division.
// The corrections are sign masks, not conditions: the compiler turns a
// condition into a branch, and whether a quotient needs one is data.
KS_INLINE int64_t floorDivSmall(int64_t a, int64_t b, double inv, int64_t& rem) {
    int64_t q = static_cast<int64_t>(static_cast<double>(a) * inv);
    int64_t r = a - q * b;
    const int64_t under = r >> 63;  // all ones when r < 0
    q += under;
    r += b & under;
    const int64_t over = ~((r - b) >> 63);  // all ones when r >= b
    q -= over;
    r -= b & over;
    rem = r;
    return q;
}


// floor(v) for |v| below 2^52 (every caller bounds it), without a library call
// or a branch (the vertices' coordinates fall either side of zero).
KS_INLINE int64_t floorToInt(double v) {
    const int64_t t = static_cast<int64_t>(v);
    return t - (static_cast<double>(t) > v ? 1 : 0);
}
KS_INLINE double floorSmall(double v) { return static_cast<double>(floorToInt(v)); }

// The least and greatest of three values, as std::min / std::max of the
// list give them (the first of equal ones), in minimum and maximum
// instructions rather than branches.
template <class T>
KS_INLINE T min3(T a, T b, T c) {
    return std::min(std::min(a, b), c);
}
template <class T>
KS_INLINE T max3(T a, T b, T c) {
    return std::max(std::max(a, b), c);
}
#if KS_SOFT_SSE2
// In doubles the compiler branches; std::min(a, b) is b < a ? b : a, which
// minsd computes with b first (NaN and equal zeros included), and likewise
// std::max(a, b) with maxsd.
KS_INLINE double minSd(double a, double b) { return _mm_cvtsd_f64(_mm_min_sd(_mm_set_sd(b), _mm_set_sd(a))); }
KS_INLINE double maxSd(double a, double b) { return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(b), _mm_set_sd(a))); }
template <>
KS_INLINE double min3(double a, double b, double c) {
    return minSd(minSd(a, b), c);
}
template <>
KS_INLINE double max3(double a, double b, double c) {
    return maxSd(maxSd(a, b), c);
}
#endif

inline int filterKind(uint32_t filter) { return filter == FILTER_NEAREST ? TK_POINT : TK_BILINEAR; }

// ---- vertices -------------------------------------------------------------------------------

// A vertex in double precision; w is the reciprocal w used for perspective.
struct RV {
    double x, y, z, w, u, v;
    double c[4];  // r, g, b, a in 0..255
};

// toRV, lerpRV and hasPerspective of RV serve the clipper; a unit with none
// (the check that this header compiles alone) leaves them unused.
[[maybe_unused]] RV toRV(const TLVertex& t) {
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
[[maybe_unused]] RV lerpRV(const RV& a, const RV& b, double t, bool persp) {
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
[[maybe_unused]] bool hasPerspective(const RV* v, int n) {
    bool allEqual = true;
    for (int i = 0; i < n; ++i) {
        if (!(v[i].w > 0.0)) return false;
        if (v[i].w != v[0].w) allEqual = false;
    }
    return !allEqual;
}

// The triangle set-up reads its vertices' values through these (positions
// through snap, below): the device's vertices as they come (each float
// widened to double, which is exact, so the values are those of toRV) or the
// clipper's vertices in double.
KS_INLINE double vz(const TLVertex& t) { return t.sz; }
KS_INLINE double vw(const TLVertex& t) { return t.rhw; }
KS_INLINE double vu(const TLVertex& t) { return t.tu; }
KS_INLINE double vv(const TLVertex& t) { return t.tv; }
KS_INLINE double vc(const TLVertex& t, int k) {  // r, g, b, a as in RV::c
    return static_cast<double>((t.color >> (k == 3 ? 24 : 16 - 8 * k)) & 255u);
}
KS_INLINE bool coloursAlike(const TLVertex& a, const TLVertex& b, const TLVertex& c) {
    return ((a.color ^ b.color) | (a.color ^ c.color)) == 0;  // one test, not two branches
}
KS_INLINE double vz(const RV& r) { return r.z; }
KS_INLINE double vw(const RV& r) { return r.w; }
KS_INLINE double vu(const RV& r) { return r.u; }
KS_INLINE double vv(const RV& r) { return r.v; }
KS_INLINE double vc(const RV& r, int k) { return r.c[k]; }
KS_INLINE bool coloursAlike(const RV& a, const RV& b, const RV& c) {
    for (int k = 0; k < 4; ++k)
        if (a.c[k] != b.c[k] || a.c[k] != c.c[k]) return false;
    return true;
}

// hasPerspective of the device's vertices (the same comparisons on the exact
// widened values).
KS_INLINE bool hasPerspective(const TLVertex& a, const TLVertex& b, const TLVertex& c) {
    if (!(a.rhw > 0.0f && b.rhw > 0.0f && c.rhw > 0.0f)) return false;
    return a.rhw != b.rhw || a.rhw != c.rhw;
}

// ---- triangles -------------------------------------------------------------------------------

// A vertex's position snapped to 1/16 pixel: floor(v x 16 + 0.5) in double.
KS_INLINE void snap(const RV& r, int64_t& x, int64_t& y) {
    x = floorToInt(r.x * kSub + 0.5);  // within the guard band
    y = floorToInt(r.y * kSub + 0.5);
}
KS_INLINE void snap(const TLVertex& t, int64_t& x, int64_t& y) {
#if KS_SOFT_SSE2
    // x and y in one register, the same operations: within the guard band
    // the values fit in 32 bits, and the floor is the truncation less one
    // where that lies above.
    const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&t.sx)));
    const __m128d v = _mm_add_pd(_mm_mul_pd(_mm_cvtps_pd(xy), _mm_set1_pd(kSub)), _mm_set1_pd(0.5));
    const __m128i i = _mm_cvttpd_epi32(v);
    const __m128d above = _mm_cmpgt_pd(_mm_cvtepi32_pd(i), v);
    const __m128i f = _mm_add_epi32(i, _mm_shuffle_epi32(_mm_castpd_si128(above), _MM_SHUFFLE(3, 1, 2, 0)));
    x = _mm_cvtsi128_si32(f);
    y = _mm_cvtsi128_si32(_mm_srli_si128(f, 4));
#else
    x = floorToInt(static_cast<double>(t.sx) * kSub + 0.5);
    y = floorToInt(static_cast<double>(t.sy) * kSub + 0.5);
#endif
}

// One edge's bound on the columns of successive rows: q + r / d, stepping by
// sq + sr / d per row (0 <= r, sr < d). Branch-free: the carry is data, a
// sign mask.
struct EdgeDDA {
    int64_t q, r, sq, sr, d;
    KS_INLINE void step() {
        q += sq;
        r += sr;
        const int64_t carry = ~((r - d) >> 63);  // all ones when r >= d
        q -= carry;
        r -= d & carry;
    }
};

// The covered columns of rows py0..py1 (at [py - py0]) within 0..wLast from
// the edges bounding each side (NL on the left, NR on the right).
template <int NL, int NR>
KS_INLINE bool walkRows(const EdgeDDA* left, const EdgeDDA* right, int64_t py0, int64_t py1, int64_t wLast,
                        int32_t* first, int32_t* last) {
    EdgeDDA l0 = left[0], l1 = left[1], r0 = right[0], r1 = right[1];
    int64_t widest = -1;  // the largest last - first: below 0 when no row covers a pixel
    for (int64_t py = py0; py <= py1; ++py) {
        int64_t xl = NL == 2 ? std::max(l0.q, l1.q) : l0.q;
        int64_t xr = NR == 2 ? std::min(r0.q, r1.q) : r0.q;
        l0.step();
        if constexpr (NL == 2) l1.step();
        r0.step();
        if constexpr (NR == 2) r1.step();
        xl = std::min(std::max(xl, int64_t(0)), wLast + 1);
        xr = std::max(std::min(xr, wLast), int64_t(-1));
        first[py - py0] = static_cast<int32_t>(xl);
        last[py - py0] = static_cast<int32_t>(xr);
        widest = std::max(widest, xr - xl);
    }
    return widest >= 0;
}

#if KS_SOFT_SSE2
// walkRows four rows a step, in 32-bit lanes (rows py .. py + 3 of an edge in
// the four lanes of q and r). An edge steps four rows by 4 sq + floor(4 sr / d)
// with remainder 4 sr mod d, and carries as one row does: the same columns as
// walkRows. The first four rows are stepped one by one from the edge. Usable
// when every value stays within 32 bits (fits32) and the processor has SSE4.1
// (signed 32-bit minimum and maximum; haveSse41).
#define KS_SSE41 __attribute__((target("sse4.1")))

bool haveSse41() {
    static const bool have = __builtin_cpu_supports("sse4.1") != 0;
    return have;
}

struct EdgeLanes {
    __m128i q, r, sq4, sr4, d, dLess1;
};

KS_SSE41 KS_INLINE EdgeLanes edgeLanes(EdgeDDA e) {
    EdgeLanes l;
    const int32_t q0 = static_cast<int32_t>(e.q), r0 = static_cast<int32_t>(e.r);
    e.step();
    const int32_t q1 = static_cast<int32_t>(e.q), r1 = static_cast<int32_t>(e.r);
    e.step();
    const int32_t q2 = static_cast<int32_t>(e.q), r2 = static_cast<int32_t>(e.r);
    e.step();
    l.q = _mm_setr_epi32(q0, q1, q2, static_cast<int32_t>(e.q));
    l.r = _mm_setr_epi32(r0, r1, r2, static_cast<int32_t>(e.r));
    // r4 < 4 d: at most three carries, counted without a loop (whose trips
    // the branch predictor cannot know).
    int64_t r4 = 4 * e.sr;
    const int64_t carries = (r4 >= e.d ? 1 : 0) + (r4 >= 2 * e.d ? 1 : 0) + (r4 >= 3 * e.d ? 1 : 0);
    const int64_t q4 = 4 * e.sq + carries;
    r4 -= carries * e.d;
    l.sq4 = _mm_set1_epi32(static_cast<int32_t>(q4));
    l.sr4 = _mm_set1_epi32(static_cast<int32_t>(r4));
    l.d = _mm_set1_epi32(static_cast<int32_t>(e.d));
    l.dLess1 = _mm_set1_epi32(static_cast<int32_t>(e.d - 1));
    return l;
}

KS_SSE41 KS_INLINE void stepLanes(EdgeLanes& l) {
    l.q = _mm_add_epi32(l.q, l.sq4);
    l.r = _mm_add_epi32(l.r, l.sr4);
    const __m128i carry = _mm_cmpgt_epi32(l.r, l.dLess1);  // all ones: one more column
    l.q = _mm_sub_epi32(l.q, carry);
    l.r = _mm_sub_epi32(l.r, _mm_and_si128(carry, l.d));
}

// An edge walked over `rows` rows (and a step beyond) stays within 32 bits:
// its column moves by at most |sq| + 1 a row, and its remainder stays below d
// (below 2^22 within the guard band).
// The magnitudes are taken in unsigned arithmetic (an absent edge's INT64_MIN
// has none in signed, and fails as INT64_MAX does), and the tests are combined
// without a branch apiece.
KS_INLINE int fits32(const EdgeDDA& e, int64_t rows) {
    constexpr uint64_t kLim = uint64_t(1) << 30;
    const uint64_t q = e.q < 0 ? 0 - static_cast<uint64_t>(e.q) : static_cast<uint64_t>(e.q);
    const uint64_t sq = e.sq < 0 ? 0 - static_cast<uint64_t>(e.sq) : static_cast<uint64_t>(e.sq);
    const uint64_t n = static_cast<uint64_t>(rows);
    // Bounded first, so that the product cannot wrap where the other tests fail.
    const uint64_t reach = (std::min(sq, kLim) + 1) * (std::min(n, kLim) + 8);
    return (static_cast<uint64_t>(e.d) < kLim) & (q < kLim) & (sq < kLim) & (n < kLim) & (q + reach < kLim);
}

template <int NL, int NR>
KS_SSE41 bool walkRows4(const EdgeDDA* left, const EdgeDDA* right, int64_t py0, int64_t py1, int64_t wLast,
                        int32_t* first, int32_t* last) {
    EdgeLanes l0 = edgeLanes(left[0]), r0 = edgeLanes(right[0]);
    EdgeLanes l1 = NL == 2 ? edgeLanes(left[1]) : l0, r1 = NR == 2 ? edgeLanes(right[1]) : r0;
    const __m128i lo = _mm_setzero_si128(), hiFirst = _mm_set1_epi32(static_cast<int32_t>(wLast + 1));
    const __m128i loLast = _mm_set1_epi32(-1), hiLast = _mm_set1_epi32(static_cast<int32_t>(wLast));
    const int n = static_cast<int>(py1 - py0 + 1);
    __m128i empty = _mm_set1_epi32(-1);  // lanes of rows that cover nothing, so far
    int i = 0;
    for (;; i += 4) {
        __m128i xl = NL == 2 ? _mm_max_epi32(l0.q, l1.q) : l0.q;
        __m128i xr = NR == 2 ? _mm_min_epi32(r0.q, r1.q) : r0.q;
        xl = _mm_min_epi32(_mm_max_epi32(xl, lo), hiFirst);
        xr = _mm_max_epi32(_mm_min_epi32(xr, hiLast), loLast);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(first + i), xl);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(last + i), xr);
        if (i + 4 >= n) {
            // The last step's lanes past py1 do not count.
            const __m128i spare = _mm_cmpgt_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(n - i - 1));
            empty = _mm_and_si128(empty, _mm_or_si128(_mm_cmpgt_epi32(xl, xr), spare));
            break;
        }
        empty = _mm_and_si128(empty, _mm_cmpgt_epi32(xl, xr));
        stepLanes(l0);
        if constexpr (NL == 2) stepLanes(l1);
        stepLanes(r0);
        if constexpr (NR == 2) stepLanes(r1);
    }
    return _mm_movemask_ps(_mm_castsi128_ps(empty)) != 15;
}

// Four rows' dirty columns lo, hi widened to first columns f and last l.
KS_SSE41 KS_INLINE void widenRows4(int32_t* lo, int32_t* hi, __m128i f, __m128i l) {
    __m128i* const vlo = reinterpret_cast<__m128i*>(lo);
    __m128i* const vhi = reinterpret_cast<__m128i*>(hi);
    _mm_storeu_si128(vlo, _mm_min_epi32(_mm_loadu_si128(vlo), f));
    _mm_storeu_si128(vhi, _mm_max_epi32(_mm_loadu_si128(vhi), l));
}

// DirtyRows::mark of rows y0..y1 on one or two buffers at once, four rows a
// step (minimum and maximum are exact, so the columns are those of the plain
// loop). The last step's rows past y1 take columns that widen nothing: the
// rows beyond the frame's last are DirtyRows' spare ones, and first and last
// have room for a whole step (a loop over the one to three rows left cost its
// branches).
KS_SSE41 void markRows4(DirtyRows* a, DirtyRows* b, int y0, int y1, const int32_t* first, const int32_t* last,
                        int rowLimit) {
    const int n = y1 - y0 + 1;
    // Both buffers' rows, the one not marked standing in for the other (marked twice, the same columns).
    DirtyRows* const one = a ? a : b;
    if (!one) return;
    DirtyRows* const two = b ? b : a;
    int32_t* const lo1 = one->lo.data() + y0;
    int32_t* const hi1 = one->hi.data() + y0;
    int32_t* const lo2 = two->lo.data() + y0;
    int32_t* const hi2 = two->hi.data() + y0;
    const __m128i lane = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i noFirst = _mm_set1_epi32(INT32_MAX), noLast = _mm_set1_epi32(INT32_MIN);
    int i = 0;
    for (; i + 4 < n; i += 4) {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + i));
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last + i));
        widenRows4(lo1 + i, hi1 + i, f, l);
        widenRows4(lo2 + i, hi2 + i, f, l);
    }
    // The last one to four rows: row by row where the group would reach past
    // rowLimit, into rows another band's thread marks.
    if (y0 + i + 3 > rowLimit) {
        for (; i < n; ++i) {
            if (a) a->mark(y0 + i, first[i], last[i]);
            if (b) b->mark(y0 + i, first[i], last[i]);
        }
        return;
    }
    const __m128i spare = _mm_cmpgt_epi32(lane, _mm_set1_epi32(n - 1 - i));  // rows past y1
    const __m128i f = _mm_blendv_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first + i)), noFirst, spare);
    const __m128i l = _mm_blendv_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(last + i)), noLast, spare);
    widenRows4(lo1 + i, hi1 + i, f, l);
    widenRows4(lo2 + i, hi2 + i, f, l);
}
#endif

// The covered columns of rows y0..y1 (first, last from [0]) widen the dirty
// columns of the colour buffer (a) and the depth buffer (b), either may be
// null. simd: four rows a step where it can (the scalar reference marks row
// by row), touching no row past rowLimit (another band's).
KS_INLINE void markRows(DirtyRows* a, DirtyRows* b, int y0, int y1, const int32_t* first, const int32_t* last,
                        bool simd, int rowLimit) {
    (void)simd;
    (void)rowLimit;
#if KS_SOFT_SSE2
    if (simd && haveSse41()) return markRows4(a, b, y0, y1, first, last, rowLimit);
#endif
    if (a) a->mark(y0, y1, first, last);
    if (b) b->mark(y0, y1, first, last);
}

// The covered columns of rows py0..py1 (see walkRows) from the edges found;
// false when no row covers a pixel.
// simd: four rows a step where it can (the scalar reference walks row by row).
KS_INLINE bool coveredRows(const EdgeDDA* left, int nLeft, const EdgeDDA* right, int nRight, int64_t py0,
                           int64_t py1, int64_t wLast, bool simd, int32_t* first, int32_t* last) {
    (void)simd;
#if KS_SOFT_SSE2
    const int64_t rows = py1 - py0 + 1;
    // One branch on all four tests (each a branch of its own mispredicted
    // as often as it was taken).
    if (simd && rows >= 4 && haveSse41() &&
        (fits32(left[0], rows) & fits32(right[0], rows) & ((nLeft == 1) | fits32(left[1], rows)) &
         ((nRight == 1) | fits32(right[1], rows)))) {
        if (nLeft == 1 && nRight == 1) return walkRows4<1, 1>(left, right, py0, py1, wLast, first, last);
        if (nLeft == 1) return walkRows4<1, 2>(left, right, py0, py1, wLast, first, last);
        if (nRight == 1) return walkRows4<2, 1>(left, right, py0, py1, wLast, first, last);
        return walkRows4<2, 2>(left, right, py0, py1, wLast, first, last);
    }
#endif
    if (nLeft == 1 && nRight == 1) return walkRows<1, 1>(left, right, py0, py1, wLast, first, last);
    if (nLeft == 1) return walkRows<1, 2>(left, right, py0, py1, wLast, first, last);
    if (nRight == 1) return walkRows<2, 1>(left, right, py0, py1, wLast, first, last);
    return walkRows<2, 2>(left, right, py0, py1, wLast, first, last);
}

}  // namespace
}  // namespace plat::soft
