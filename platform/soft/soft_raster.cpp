// The rasterizers of the software device.
//
// Triangles: vertices snapped to 1/16 pixel; exact integer edge functions walked
// row by row (a floor-division DDA per edge gives each row's first and last
// covered pixel centre, top-left rule included), so the coverage does not depend
// on floating-point rounding. Attributes are planes set up in IEEE double and
// evaluated at each row's first covered pixel. Without perspective they step
// along the row in integers; with perspective the planes of rhw and of the
// attributes times rhw are rounded to float at the row's start and divided
// through at every pixel in single precision (soft_plane.h). Depth is stepped
// in 24.40 fixed point across the row.
//
// Rows: the depth of every pixel is tested first (soft_span.h); attributes are
// evaluated only for pixels that pass, and shaded by span functions. The SSE2
// code takes all rows of a triangle in one call instead (TriangleRows), testing
// and shading each group of pixels in one sweep, with the same pixels. Shading
// is integer arithmetic.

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
#include "platform/soft/soft_edges.h"
#include "platform/soft/soft_plane.h"
#include "platform/soft/soft_span.h"

#if KS_SOFT_SSE2
#include <emmintrin.h>
#include <smmintrin.h>
#endif

namespace plat::soft {

namespace {


// A triangle's corners snapped to 1/16 pixel, turned so that its area is
// positive, and the rows whose pixel centres can lie in it within the frame
// and the band.
template <class Vtx>
struct Corners {
    const Vtx* V[3];
    int64_t X[3], Y[3];
    int64_t area;
    int64_t py0, py1;
};

// Snaps the corners and bounds the rows; false when the triangle covers no
// row or no column of the frame (a sliver between two columns' centres covers
// no pixel, and the edge walk would find every row empty).
template <class Vtx>
KS_INLINE bool snapCorners(const DrawState& st, const Vtx& v0, const Vtx& v1, const Vtx& v2, Corners<Vtx>& c) {
    int64_t* const X = c.X;
    int64_t* const Y = c.Y;
    c.V[0] = &v0, c.V[1] = &v1, c.V[2] = &v2;
    for (int i = 0; i < 3; ++i) snap(*c.V[i], X[i], Y[i]);
    c.area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (c.area == 0) return false;
    if (c.area < 0) {
        std::swap(c.V[1], c.V[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        c.area = -c.area;
    }

    // Rows whose pixel centres can lie in the triangle, within the frame.
    const int64_t ymin = min3(Y[0], Y[1], Y[2]), ymax = max3(Y[0], Y[1], Y[2]);
    const int64_t xmin = min3(X[0], X[1], X[2]), xmax = max3(X[0], X[1], X[2]);
    int64_t py0 = floorSub(ymin + kSub - 1), py1 = floorSub(ymax);
    if (py0 < 0) py0 = 0;
    if (py1 > st.height - 1) py1 = st.height - 1;
    py0 = std::max<int64_t>(py0, st.rowLo);
    py1 = std::min<int64_t>(py1, st.rowHi);
    if (py0 > py1) return false;
    // Likewise the columns: none within the frame, or none at all.
    const int64_t px0 = floorSub(xmin + kSub - 1), px1 = floorSub(xmax);
    if (px1 < 0 || px0 > st.width - 1 || px0 > px1) return false;

    // Edges i -> j; inside is E >= bias with E = dx (16 py - Yi) - dy (16 px - Xi).
    // A horizontal edge (dy = 0) bounds the rows: dx (16 py - Yi) >= bias.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int64_t dx = X[j] - X[i];
        if (Y[j] != Y[i]) continue;
        const int64_t bias = dx > 0 ? 0 : 1;  // top-left: a top edge runs to the right
        if (dx > 0)
            py0 = std::max(py0, floorSub(Y[i] + bias + kSub - 1));
        else
            py1 = std::min(py1, floorSub(Y[i] - bias));
    }
    c.py0 = py0;
    c.py1 = py1;
    return py0 <= py1;
}

// The edges that are not horizontal, each bounding one side from row py0 on:
// edges[0..1] the left ones, [2..3] the right ones (at most two bound a side:
// the heights of the three edges sum to zero).
KS_INLINE void sideEdges(const int64_t* X, const int64_t* Y, int64_t py0, EdgeDDA* edges, int& nLeft, int& nRight) {
    nLeft = nRight = 0;
    // Which side an edge bounds is data: the side is chosen by masks and the
    // edge stored through a chosen pointer, without a branch.
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        if (dy == 0) continue;
        // A left edge (dy < 0, a top-left edge: bias 0) bounds px >= ceil((bias
        // - B py - C) / A) with A = -16 dy > 0; a right edge (bias 1) px <=
        // floor((B py + C - bias) / -A). With T = B py0 + C and d = |A|, the
        // first column of row py0 is floor(P / d): P = d - 1 - T on the left,
        // T - 1 on the right; the step floor(S / d): S = -B on the left, B on
        // the right.
        const int64_t B = kSub * dx, C = dy * X[i] - dx * Y[i];
        const int64_t leftMask = dy >> 63;  // all ones for a left edge
        const int64_t T = B * py0 + C;
        EdgeDDA e;
        e.d = kSub * ((dy ^ leftMask) - leftMask);
        const int64_t P = ((T ^ leftMask) - leftMask) + (e.d & leftMask) - 1;
        const int64_t S = (B ^ leftMask) - leftMask;
        const double inv = 1.0 / static_cast<double>(e.d);
        e.q = floorDivSmall(P, e.d, inv, e.r);
        e.sq = floorDivSmall(S, e.d, inv, e.sr);
        // The slot's index is arithmetic (a pointer chosen by a condition was
        // a branch).
        const int isLeft = static_cast<int>(leftMask & 1);
        const int rightSlot = 2 + nRight;
        edges[rightSlot + isLeft * (nLeft - rightSlot)] = e;
        nLeft += isLeft;
        nRight += 1 - isLeft;
    }
}

// The texture's filter for the triangle (TK_NONE untextured) and its
// coordinates at the corners in texel units, shifted by whole periods in
// wrap and mirror modes so that they stay small.
template <class Vtx>
KS_INLINE int cornerTexels(const DrawState& st, const Vtx* const* V, int64_t area, double* tu, double* tv) {
    if (st.tex == nullptr) return TK_NONE;
    uint32_t filter = st.magFilter;
    if (st.magFilter != st.minFilter) {
        // Minified when a texel is smaller than a pixel.
        double uvArea = std::fabs((vu(*V[1]) - vu(*V[0])) * (vv(*V[2]) - vv(*V[0])) -
                                  (vu(*V[2]) - vu(*V[0])) * (vv(*V[1]) - vv(*V[0]))) *
                        st.tex->w * st.tex->h;
        double pxArea = static_cast<double>(area) / (kSub * kSub);
        if (uvArea > pxArea) filter = st.minFilter;
    }
    const int texKind = filterKind(filter);
    const double half = texKind == TK_BILINEAR ? 0.5 : 0.0;
    auto shiftOf = [](const double* c, uint32_t mode) {
        if (mode == TADDRESS_CLAMP) return 0.0;
        double m = min3(c[0], c[1], c[2]);
        if (!(std::fabs(m) < 1048576.0)) return 0.0;
        double f = floorSmall(m);
        if (mode == TADDRESS_MIRROR) f = 2.0 * floorSmall(m * 0.5);
        return f;
    };
    double us[3] = {vu(*V[0]), vu(*V[1]), vu(*V[2])}, vs2[3] = {vv(*V[0]), vv(*V[1]), vv(*V[2])};
    double su = shiftOf(us, st.addrU), sv = shiftOf(vs2, st.addrV);
    for (int i = 0; i < 3; ++i) {
        tu[i] = (us[i] - su) * st.tex->w - half;
        tv[i] = (vs2[i] - sv) * st.tex->h - half;
    }
    return texKind;
}

// A triangle's attribute planes: 0 rhw (perspective only), 1 u, 2 v, 3..6
// r, g, b, a, the eighth 0 (the rows read the planes four at a time); gf the
// float x steps and vertex 0's values the perspective rows start from.
struct Planes {
    double q0[8], gx[8], gy[8];
    float gf[2 * kPerspBase] = {};
    double c0[4];
    float wmin = 0, wmax = 0;
};

// The corners' offsets from vertex 0 in pixels and the inverse of the area,
// from the snapped positions.
struct PlaneFrame {
    double xs0, ys0, ex1, ey1, ex2, ey2, invArea;
};

#if KS_SOFT_SSE2
// The planes by pairs (rhw u, v r, g b, a and the eighth), kept in registers
// from the vertices' values to the planes: a pair stored as two halves and
// read back whole waits on both stores.
template <class Vtx>
KS_INLINE void planesSse2(const Vtx* const* V, bool persp, bool alike, const PlaneFrame& f, const double* tu,
                          const double* tv, Planes& p) {
    const double* const c0 = p.c0;
    const __m128d ex1v = _mm_set1_pd(f.ex1), ey1v = _mm_set1_pd(f.ey1), ex2v = _mm_set1_pd(f.ex2),
                  ey2v = _mm_set1_pd(f.ey2), inv = _mm_set1_pd(f.invArea);
    auto plane = [&](__m128d a0, __m128d a1, __m128d a2, __m128d& gxv, __m128d& gyv) {
        const __m128d d1 = _mm_sub_pd(a1, a0), d2 = _mm_sub_pd(a2, a0);
        gxv = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(d1, ey2v), _mm_mul_pd(d2, ey1v)), inv);
        gyv = _mm_mul_pd(_mm_sub_pd(_mm_mul_pd(d2, ex1v), _mm_mul_pd(d1, ex2v)), inv);
    };
    const __m128d zero = _mm_setzero_pd();
    __m128d p01[3], p23[3], rg[3], ba[3];
    const __m128d rg0 = _mm_set_pd(c0[1], c0[0]), ba0 = _mm_set_pd(c0[3], c0[2]);
    const __m128d tuv0 = _mm_set_pd(tv[0], tu[0]);
    for (int i = 0; i < 3; ++i) {
        const __m128d w = _mm_set1_pd(persp ? vw(*V[i]) : 1.0);
        __m128d tuv = _mm_set_pd(tv[i], tu[i]);
        rg[i] = alike ? rg0 : _mm_set_pd(vc(*V[i], 1), vc(*V[i], 0));
        ba[i] = alike ? ba0 : _mm_set_pd(vc(*V[i], 3), vc(*V[i], 2));
        if (persp) {
            tuv = _mm_mul_pd(_mm_sub_pd(tuv, tuv0), w);
            rg[i] = _mm_mul_pd(_mm_sub_pd(rg[i], rg0), w);
            ba[i] = _mm_mul_pd(_mm_sub_pd(ba[i], ba0), w);
        }
        p01[i] = _mm_unpacklo_pd(w, tuv);         // rhw, u
        p23[i] = _mm_shuffle_pd(tuv, rg[i], 1);  // v, r
    }
    __m128d gx01, gy01, gx23, gy23, gx45, gy45, gx67, gy67;
    plane(p01[0], p01[1], p01[2], gx01, gy01);
    plane(p23[0], p23[1], p23[2], gx23, gy23);
    __m128d q01 = p01[0], q23 = p23[0];
    const __m128d q45 = _mm_shuffle_pd(rg[0], ba[0], 1), q67 = _mm_unpackhi_pd(ba[0], zero);
    if (alike) {
        gx45 = gx67 = _mm_unpackhi_pd(gx23, gx23);
        gy45 = gy67 = _mm_unpackhi_pd(gy23, gy23);
    } else {
        __m128d p45[3], p67[3];
        for (int i = 0; i < 3; ++i) {
            p45[i] = _mm_shuffle_pd(rg[i], ba[i], 1);  // g, b
            p67[i] = _mm_unpackhi_pd(ba[i], zero);     // a, 0
        }
        plane(p45[0], p45[1], p45[2], gx45, gy45);
        plane(p67[0], p67[1], p67[2], gx67, gy67);
    }
    if (persp) {
        const __m128d s01 = _mm_set_pd(kFix, 1.0), s23 = _mm_set_pd(1.0, kFix);  // x 1 is exact
        q01 = _mm_mul_pd(q01, s01);
        gx01 = _mm_mul_pd(gx01, s01);
        gy01 = _mm_mul_pd(gy01, s01);
        q23 = _mm_mul_pd(q23, s23);
        gx23 = _mm_mul_pd(gx23, s23);
        gy23 = _mm_mul_pd(gy23, s23);
        _mm_storeu_ps(p.gf, _mm_movelh_ps(_mm_cvtpd_ps(gx01), _mm_cvtpd_ps(gx23)));
        // gf[7] stays 0
        _mm_storeu_ps(p.gf + 4, _mm_movelh_ps(_mm_cvtpd_ps(gx45), _mm_move_ss(_mm_setzero_ps(), _mm_cvtpd_ps(gx67))));
    }
    _mm_storeu_pd(p.q0, q01);
    _mm_storeu_pd(p.q0 + 2, q23);
    _mm_storeu_pd(p.q0 + 4, q45);
    _mm_storeu_pd(p.q0 + 6, q67);
    _mm_storeu_pd(p.gx, gx01);
    _mm_storeu_pd(p.gx + 2, gx23);
    _mm_storeu_pd(p.gx + 4, gx45);
    _mm_storeu_pd(p.gx + 6, gx67);
    _mm_storeu_pd(p.gy, gy01);
    _mm_storeu_pd(p.gy + 2, gy23);
    _mm_storeu_pd(p.gy + 4, gy45);
    _mm_storeu_pd(p.gy + 6, gy67);
}
#endif

// The planes in plain loops (the scalar reference): the same operations as
// planesSse2.
template <class Vtx>
KS_INLINE void planesScalar(const Vtx* const* V, bool persp, bool alike, const PlaneFrame& f, const double* tu,
                            const double* tv, Planes& p) {
    const double* const c0 = p.c0;
    auto planes = [&](const double (*v)[4], int k0) {
        for (int k = 0; k < 4; ++k) {
            const double d1 = v[1][k] - v[0][k], d2 = v[2][k] - v[0][k];
            p.q0[k0 + k] = v[0][k];
            p.gx[k0 + k] = (d1 * f.ey2 - d2 * f.ey1) * f.invArea;
            p.gy[k0 + k] = (d2 * f.ex1 - d1 * f.ex2) * f.invArea;
        }
    };
    // Planes 0..3 (rhw, u, v, r), then 4..7 (g, b, a, the eighth).
    double a[3][4];
    for (int i = 0; i < 3; ++i) {
        const double w = persp ? vw(*V[i]) : 1.0;
        a[i][0] = w;
        a[i][1] = persp ? (tu[i] - tu[0]) * w : tu[i];
        a[i][2] = persp ? (tv[i] - tv[0]) * w : tv[i];
        const double r = alike ? c0[0] : vc(*V[i], 0);
        a[i][3] = persp ? (r - c0[0]) * w : r;
    }
    planes(a, 0);
    if (alike) {
        for (int k = 4; k < 8; ++k) {
            p.q0[k] = k == 7 ? 0.0 : (persp ? 0.0 : c0[k - 3]);
            p.gx[k] = p.gx[3];
            p.gy[k] = p.gy[3];
        }
    } else {
        double b[3][4];
        for (int i = 0; i < 3; ++i) {
            const double w = persp ? vw(*V[i]) : 1.0;
            for (int k = 1; k < 4; ++k) {
                const double c = vc(*V[i], k);
                b[i][k - 1] = persp ? (c - c0[k]) * w : c;
            }
            b[i][3] = 0.0;
        }
        planes(b, 4);
    }
    if (persp) {
        for (int k = 1; k < 3; ++k) {
            p.q0[k] *= kFix;
            p.gx[k] *= kFix;
            p.gy[k] *= kFix;
        }
        for (int k = 0; k < 7; ++k) p.gf[k] = static_cast<float>(p.gx[k]);
    }
}

// The attribute planes of a triangle. With perspective each attribute's
// plane is its difference from vertex 0's value, multiplied by rhw: an
// attribute the same at every vertex is then that value exactly at every
// pixel (its plane is 0), and the others keep their precision near vertex 0.
// With perspective the texture planes are then scaled to 16.16 (exactly: a
// power of two), and the x steps of the float planes each row starts from
// and vertex 0's values are rounded once (perspPixel).
//
// Most triangles have one colour at their three vertices: every colour
// plane's value is then the same at the three (the colour, or +0 with
// perspective), as the eighth's is (+0), so the gradients the red plane gets
// are bit for bit those the green, blue, alpha and eighth would get, and are
// copied to them instead of computed four more times.
template <class Vtx>
KS_INLINE void attributePlanes(const DrawState& st, const Vtx* const* V, bool persp, const PlaneFrame& f,
                               const double* tu, const double* tv, Planes& p) {
    for (int k = 0; k < 4; ++k) p.c0[k] = vc(*V[0], k);
    const bool alike = coloursAlike(*V[0], *V[1], *V[2]);
#if KS_SOFT_SSE2
    if (st.simd)
        planesSse2(V, persp, alike, f, tu, tv, p);
    else
#endif
        planesScalar(V, persp, alike, f, tu, tv, p);
    (void)st;
    if (persp) {
        p.wmin = static_cast<float>(min3(vw(*V[0]), vw(*V[1]), vw(*V[2])));
        p.wmax = static_cast<float>(max3(vw(*V[0]), vw(*V[1]), vw(*V[2])));
        p.gf[kPerspBase + 1] = static_cast<float>(tu[0] * kFix);
        p.gf[kPerspBase + 2] = static_cast<float>(tv[0] * kFix);
        for (int k = 0; k < 4; ++k) p.gf[kPerspBase + 3 + k] = static_cast<float>(p.c0[k]);
    }
}

// What the rows of a triangle are drawn from: its rows' covered columns, the
// planes and the depth plane.
struct TriangleShade {
    int64_t py0, py1;
    int32_t *rowFirst, *rowLast;
    PlaneFrame f;
    const Planes* p;
    double z0, gzx, gzy;
    int64_t dz;
    int texKind;
    bool zDiscard, persp;
};

// The steps along a row without perspective: the planes' x gradients,
// texture steps rounded (mappings exact in 16.16 stay exact), colour steps
// truncated towards zero (a run never leaves the range of the vertices).
KS_INLINE SpanAttrs affineSteps(const TriangleShade& t) {
    constexpr double kLim = kCoordLimit;
    const double* const gx = t.p->gx;
    SpanAttrs steps;
    if (t.persp) return steps;
    if (t.texKind != TK_NONE) {
        steps.ds = static_cast<uint32_t>(roundClamp(gx[1] * kFix, -kLim, kLim));
        steps.dt = static_cast<uint32_t>(roundClamp(gx[2] * kFix, -kLim, kLim));
    }
    for (int k = 0; k < 4; ++k) {
        double g = gx[3 + k] * kFix;
        g = g < -kLim ? -kLim : (g > kLim ? kLim : g);
        steps.dc[k] = static_cast<uint32_t>(static_cast<int32_t>(g));  // truncation towards zero
    }
    return steps;
}

// Rows py0..py1 of the triangle (of those t has) row by row with the fragment
// code of cx, each from column xFrom on (its attributes still taken from its
// first column, so the pixels are those of the whole row): the scalar
// reference, and the code for the states the SIMD code leaves to it. Out of
// line: the SIMD code draws nearly every triangle.
[[gnu::noinline]] void drawRows(const DrawState& st, const TriangleShade& t, const SpanContext& cx,
                                const SpanAttrs& steps, int64_t py0, int64_t py1, int xFrom) {
    int32_t* const rowFirst = t.rowFirst;
    int32_t* const rowLast = t.rowLast;
    const double xs0 = t.f.xs0, ys0 = t.f.ys0;
    const double* const q0 = t.p->q0;
    const double* const gx = t.p->gx;
    const double* const gy = t.p->gy;
    const bool persp = t.persp, textured = t.texKind != TK_NONE;
    constexpr double kLim = kCoordLimit;

    // Without perspective: the attributes at the pixel (ox, oy) from vertex 0
    // (s, t in 16.16, colours in 8.16).
    auto affineAt = [&](double ox, double oy, SpanAttrs& at) {
#if KS_SOFT_SSE2
        if (cx.simd) {
            // The same operations on pairs of attributes (s t, r g, b a).
            const __m128d oxv = _mm_set1_pd(ox), oyv = _mm_set1_pd(oy), fix = _mm_set1_pd(kFix);
            if (textured) {
                const __m128i st2 = roundClamp2(_mm_mul_pd(planePair(q0, gx, gy, 1, oxv, oyv), fix), -kLim, kLim);
                at.s = static_cast<uint32_t>(_mm_cvtsi128_si32(st2));
                at.t = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(st2, 4)));
            }
            const __m128i rg = roundClamp2<true>(_mm_mul_pd(planePair(q0, gx, gy, 3, oxv, oyv), fix), 0.0, kColMax);
            const __m128i ba = roundClamp2<true>(_mm_mul_pd(planePair(q0, gx, gy, 5, oxv, oyv), fix), 0.0, kColMax);
            at.c[0] = static_cast<uint32_t>(_mm_cvtsi128_si32(rg));
            at.c[1] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(rg, 4)));
            at.c[2] = static_cast<uint32_t>(_mm_cvtsi128_si32(ba));
            at.c[3] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(ba, 4)));
            return;
        }
#endif
        if (textured) {
            at.s = static_cast<uint32_t>(roundClamp((q0[1] + gx[1] * ox + gy[1] * oy) * kFix, -kLim, kLim));
            at.t = static_cast<uint32_t>(roundClamp((q0[2] + gx[2] * ox + gy[2] * oy) * kFix, -kLim, kLim));
        }
        for (int k = 0; k < 4; ++k)
            at.c[k] = static_cast<uint32_t>(roundClamp((q0[3 + k] + gx[3 + k] * ox + gy[3 + k] * oy) * kFix, 0.0, kColMax));
    };

    for (int64_t py = py0; py <= py1; ++py) {
        const int y = static_cast<int>(py);
        const int rowX = rowFirst[py - t.py0];
        const int xEnd = rowLast[py - t.py0];
        const int xs = std::max(rowX, xFrom);
        if (xs > xEnd) continue;
        const double ox = static_cast<double>(rowX) - xs0, oy = static_cast<double>(y) - ys0;
        const int64_t zRow = roundClamp((t.z0 + t.gzx * ox + t.gzy * oy) * kZScale, -kZRowLimit, kZRowLimit);
        // Depth first: the columns first..last hold every fragment of the row.
        int first, last;
        if (!depthPass(cx, y, xs, xEnd, zRow + static_cast<int64_t>(xs - rowX) * t.dz, t.dz, first, last)) continue;
        if (st.shadeCount) {
            for (int x = first; x <= last; ++x)
                if (cx.zc[x] != kNoFragment) {
                    ++st.shadeCount->fragments;
                    st.shadeCount->touched[static_cast<size_t>(y) * st.width + x] = 1;
                }
        }

        if (!persp) {
            SpanAttrs at = steps;
            affineAt(ox, oy, at);
            advance(at, first - rowX);
            cx.span(cx, y, first, last - first + 1, at);
            continue;
        }

        double rowQ[7];
        perspRowPlanes(q0, gx, gy, ox, oy, cx.simd, rowQ);
        float rq[8];
        perspRowFloats(rowQ, rq);
        // Only pixels that passed the depth test are evaluated, one span each.
        for (int x = first; x <= last; ++x) {
            if (cx.zc[x] == kNoFragment) continue;
            SpanAttrs at;
            perspPixel(rq, t.p->gf, t.p->wmin, t.p->wmax, static_cast<float>(x - rowX), textured, at);
            cx.span(cx, y, x, 1, at);
        }
    }
}

// Draws a triangle's rows: the SSE2 code all rows in one go, else row by row
// (the scalar reference), the band's last row's last columns by the scalar
// code.
KS_INLINE void shadeRows(const DrawState& st, const TriangleShade& t) {
    const int64_t py0 = t.py0, py1 = t.py1;
    int32_t* const rowFirst = t.rowFirst;
    int32_t* const rowLast = t.rowLast;
    const SpanContext& ctx = spanContext(st, t.texKind, t.zDiscard);

    // Marks past the frame's last row fall on DirtyRows' spare rows; past a
    // band's, on the next band's rows.
    markRows(st.colorDirty, ctx.zWrite ? st.depthDirty : nullptr, static_cast<int>(py0), static_cast<int>(py1), rowFirst,
             rowLast, st.simd, st.rowHi < st.height - 1 ? st.rowHi : INT32_MAX);

    // Drawing a band of the frame (with other bands drawn beside it), the
    // SIMD code must not reach past the band's last row: its groups may run
    // up to fifteen pixels past a row's end into the next row's first pixels
    // (putting back what they read), which another thread may be drawing. So
    // that row's last sixteen columns go to the scalar code, which touches
    // only its own pixels.
    const int64_t bandLast = st.rowHi < st.height - 1 ? st.rowHi : -1;
    int edgeFrom = INT32_MAX;  // the band's last row from this column on: scalar
    if (ctx.simd && py1 == bandLast && rowLast[py1 - py0] > st.width - 1 - kBufferPad)
        edgeFrom = st.width - kBufferPad;
    const int32_t edgeLast = rowLast[py1 - py0];
    if (edgeFrom != INT32_MAX) rowLast[py1 - py0] = std::min(edgeLast, edgeFrom - 1);  // the SIMD code's part

    const SpanAttrs steps = affineSteps(t);
    // The SSE2 code draws all rows in one go.
    if (RowsFn rowsFn = t.persp ? ctx.perspRows : ctx.rows) {
        // Every field named (the record is not cleared first, which took a
        // string store).
        TriangleRows rows{.y0 = static_cast<int>(py0),
                          .y1 = static_cast<int>(py1),
                          .first = rowFirst,
                          .last = rowLast,
                          .xs0 = t.f.xs0,
                          .ys0 = t.f.ys0,
                          .z0 = t.z0,
                          .gzx = t.gzx,
                          .gzy = t.gzy,
                          .dz = t.dz,
                          .q = t.p->q0,
                          .gx = t.p->gx,
                          .gy = t.p->gy,
                          .steps = steps,
                          .g = t.p->gf,
                          .wmin = t.p->wmin,
                          .wmax = t.p->wmax,
                          .zStart = st.row->z.data(),
                          .start = st.row->start.data(),
                          .planes = st.row->planes.data()};
        rowsFn(ctx, rows);
    } else {
        drawRows(st, t, ctx, steps, py0, py1, INT32_MIN);
    }
    if (edgeFrom != INT32_MAX) {
        rowLast[py1 - py0] = edgeLast;
        drawRows(st, t, makeSpanContext(st, t.texKind, t.zDiscard, false), steps, py1, py1, edgeFrom);
    }
}

// Rasterizes one triangle whose vertices lie within the guard band (Vtx:
// TLVertex or RV): its corners and rows, its edges, each row's covered
// columns, its planes, then its rows' pixels.
template <class Vtx>
void rasterTriangle(const DrawState& st, const Vtx& v0, const Vtx& v1, const Vtx& v2, bool persp) {
    Corners<Vtx> c;
    if (!snapCorners(st, v0, v1, v2, c)) return;
    const int64_t* const X = c.X;
    const int64_t* const Y = c.Y;
    EdgeDDA edges[4] = {{INT64_MIN, 0, 0, 0, 1}, {INT64_MIN, 0, 0, 0, 1}, {INT64_MAX, 0, 0, 0, 1}, {INT64_MAX, 0, 0, 0, 1}};
    int nLeft, nRight;
    sideEdges(X, Y, c.py0, edges, nLeft, nRight);

    // Each row's covered columns within the frame, first, in a loop of their
    // own: the edge walkers stay in registers. A row clipped away is left
    // empty (first > last). A triangle that covers no pixel centre (a thin
    // sliver, one that only crosses the frame's corner) ends here, before its
    // planes are set up.
    int32_t* const rowFirst = st.row->first.data();
    int32_t* const rowLast = st.row->last.data();
    if (!coveredRows(edges, nLeft, edges + 2, nRight, c.py0, c.py1, st.width - 1, st.simd, rowFirst, rowLast)) return;

    // Attribute planes relative to vertex 0, from the snapped positions.
    PlaneFrame f;
    f.xs0 = static_cast<double>(X[0]) / kSub, f.ys0 = static_cast<double>(Y[0]) / kSub;
    f.ex1 = static_cast<double>(X[1] - X[0]) / kSub, f.ey1 = static_cast<double>(Y[1] - Y[0]) / kSub;
    f.ex2 = static_cast<double>(X[2] - X[0]) / kSub, f.ey2 = static_cast<double>(Y[2] - Y[0]) / kSub;
    f.invArea = 1.0 / (static_cast<double>(c.area) / (kSub * kSub));

    double tu[3] = {0, 0, 0}, tv[3] = {0, 0, 0};
    const int texKind = cornerTexels(st, c.V, c.area, tu, tv);
    Planes p;
    attributePlanes(st, c.V, persp, f, tu, tv, p);

    TriangleShade t{.py0 = c.py0,
                    .py1 = c.py1,
                    .rowFirst = rowFirst,
                    .rowLast = rowLast,
                    .f = f,
                    .p = &p,
                    .z0 = vz(*c.V[0]),
                    .gzx = 0,
                    .gzy = 0,
                    .dz = 0,
                    .texKind = texKind,
                    .zDiscard = false,
                    .persp = persp};
    const double d1 = vz(*c.V[1]) - t.z0, d2 = vz(*c.V[2]) - t.z0;
    t.gzx = (d1 * f.ey2 - d2 * f.ey1) * f.invArea;
    t.gzy = (d2 * f.ex1 - d1 * f.ex2) * f.invArea;
    for (int i = 0; i < 3; ++i)
        if (!(vz(*c.V[i]) >= 0.0 && vz(*c.V[i]) <= 1.0)) t.zDiscard = true;
    t.dz = roundClamp(t.gzx * kZScale, -1125899906842624.0, 1125899906842624.0);
    shadeRows(st, t);
}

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
    const bool persp = hasPerspective(a, b, c);
    auto inside = [](const TLVertex& t) { return std::fabs(t.sx) <= kGuardF && std::fabs(t.sy) <= kGuardF; };
    if (inside(a) && inside(b) && inside(c)) {
        rasterTriangle(st, a, b, c, persp);
        return;
    }
    // Far outside the frame: cut the triangle to a band around it first.
    RV bufA[16], bufB[16];
    int n = 3;
    bufA[0] = toRV(a);
    bufA[1] = toRV(b);
    bufA[2] = toRV(c);
    const double lo = -kClipMargin, hiX = st.width + kClipMargin, hiY = st.height + kClipMargin;
    n = clipPolygon(bufA, n, bufB, true, lo, -1.0, persp);
    n = clipPolygon(bufB, n, bufA, true, hiX, 1.0, persp);
    n = clipPolygon(bufA, n, bufB, false, lo, -1.0, persp);
    n = clipPolygon(bufB, n, bufA, false, hiY, 1.0, persp);
    for (int i = 1; i + 1 < n; ++i) rasterTriangle(st, bufA[0], bufA[i], bufA[i + 1], persp);
}

namespace {

// One fragment at pixel (x, y) with the attributes of r (texture coordinates
// in 0..1 units), through the scalar code (its context made once per draw).
void shadeFragment(const DrawState& st, int x, int y, const RV& r) {
    if (x < 0 || y < 0 || x >= st.width || y >= st.height || y < st.rowLo || y > st.rowHi) return;
    if (!(r.z >= 0.0 && r.z <= 1.0)) return;
    const int texKind = st.tex ? filterKind(st.magFilter) : TK_NONE;
    const SpanContext& ctx = fragmentContext(st, texKind);
    // The depth pass of a one-pixel row.
    const uint32_t z = depthOf(ctx, roundClamp(r.z * kZScale, 0.0, static_cast<double>(kZOne)),
                               ctx.depth[static_cast<size_t>(y) * ctx.width + x]);
    if (z == kNoFragment) return;
    ctx.zc[x] = z;
    if (st.colorDirty) st.colorDirty->mark(y, x, x);
    if (ctx.zWrite && st.depthDirty) st.depthDirty->mark(y, x, x);
    SpanAttrs at;
    if (texKind != TK_NONE) {
        double half = texKind == TK_BILINEAR ? 0.5 : 0.0;
        double su = st.addrU == TADDRESS_CLAMP || !(std::fabs(r.u) < 1048576.0) ? 0.0 : std::floor(r.u);
        double sv = st.addrV == TADDRESS_CLAMP || !(std::fabs(r.v) < 1048576.0) ? 0.0 : std::floor(r.v);
        if (st.addrU == TADDRESS_MIRROR) su = 2.0 * std::floor(su * 0.5);
        if (st.addrV == TADDRESS_MIRROR) sv = 2.0 * std::floor(sv * 0.5);
        at.s = static_cast<uint32_t>(roundClamp(((r.u - su) * ctx.tex.w - half) * kFix, -1073741824.0, 1073741824.0));
        at.t = static_cast<uint32_t>(roundClamp(((r.v - sv) * ctx.tex.h - half) * kFix, -1073741824.0, 1073741824.0));
    }
    for (int k = 0; k < 4; ++k) at.c[k] = static_cast<uint32_t>(roundClamp(r.c[k] * kFix, 0.0, kColMax));
    ctx.span(ctx, y, x, 1, at);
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
