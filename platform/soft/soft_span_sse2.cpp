// SSE2 span functions and depth pass: four pixels at a time, the same bits as
// the scalar reference in soft_span.cpp.
//
// Layout: a group is four neighbouring pixels. Per-pixel words (depth, texture
// coordinates, pass masks) sit in the four 32-bit lanes of one register. Colour
// work happens on pairs of pixels in 16-bit lanes, B G R A of the first pixel
// then B G R A of the second (the byte order of an ARGB8888 word in memory), so
// a group is two such registers. Every channel intermediate stays within 16
// bits unsigned (see soft_span.h), so 16-bit lanes compute exactly what the
// scalar code computes in 32-bit integers.
//
// Pixels of a group outside the span or without a fragment are masked: the
// group reads and writes whole groups of the frame and depth rows, putting back
// the old value where the mask is clear. The device pads its buffers so that a
// group starting at the last pixel stays inside them.
// Row start values are plane evaluations that must not be contracted into
// fused multiply-adds (see soft_raster.cpp).
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

#include "platform/soft/soft_span.h"

// soft_span_avx2.cpp builds this file a second time for AVX2 (with
// KS_SOFT_AVX2_PASS set): the same code, rows in groups of eight pixels.
// soft_span_avx512.cpp builds it a third time for AVX-512 (both set): the
// same eight-pixel groups with their pass masks in mask registers and
// masked stores.
#ifndef KS_SOFT_AVX2_PASS
#define KS_SOFT_AVX2_PASS 0
#endif
#ifndef KS_SOFT_AVX512_PASS
#define KS_SOFT_AVX512_PASS 0
#endif

#if KS_SOFT_SSE2

#include <emmintrin.h>

#include <algorithm>

#include "platform/soft/soft_plane.h"

namespace plat::soft {

namespace {

using V = __m128i;

KS_INLINE V zero() { return _mm_setzero_si128(); }
KS_INLINE V set32(uint32_t v) { return _mm_set1_epi32(static_cast<int>(v)); }
KS_INLINE V set16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
KS_INLINE V loadu(const void* p) { return _mm_loadu_si128(static_cast<const V*>(p)); }
KS_INLINE void storeu(void* p, V v) { _mm_storeu_si128(static_cast<V*>(p), v); }
KS_INLINE V load64(const void* p) { return _mm_loadl_epi64(static_cast<const V*>(p)); }
KS_INLINE void store64(void* p, V v) { _mm_storel_epi64(static_cast<V*>(p), v); }
KS_INLINE V select(V mask, V a, V b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
KS_INLINE int bitsOf(V mask32) { return _mm_movemask_ps(_mm_castsi128_ps(mask32)); }
// Lanes 0 and 2 of a and lanes 0 and 2 of b: the low words of four 64-bit lanes.
KS_INLINE V evens(V a, V b) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}
KS_INLINE V odds(V a, V b) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// round(x / 255) in 16-bit lanes, x <= 255 * 255 (as the scalar div255).
KS_INLINE V div255x(V x) {
    x = _mm_add_epi16(x, set16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// (a (256 - f) + b f) >> 8 in 16-bit lanes for a, b in 0..255, f in 0..255,
// given f7 = f << 7: that is a + floor((b - a) f / 256), and the high half of
// 2 (b - a) * 128 f is that floor exactly (both factors fit signed 16 bits).
KS_INLINE V lerp16(V a, V b, V f7) {
    const V d = _mm_sub_epi16(b, a);
    return _mm_add_epi16(a, _mm_mulhi_epi16(_mm_add_epi16(d, d), f7));
}

// Per-pixel 32-bit words (values below 2^15) widened to the four 16-bit lanes
// of their pixel: lo for pixels 0 and 1, hi for 2 and 3.
KS_INLINE void widen(V w, V& lo, V& hi) {
    const V both = _mm_or_si128(w, _mm_slli_epi32(w, 16));
    lo = _mm_unpacklo_epi32(both, both);
    hi = _mm_unpackhi_epi32(both, both);
}

// Four RGB565 words (low half of d) as two pixel pairs of 8-bit channels.
KS_INLINE V expandPair(V p) {
    const V m = _mm_and_si128(p, _mm_setr_epi16(0x001F, 0x07E0, static_cast<short>(0xF800), 0, 0x001F, 0x07E0,
                                                static_cast<short>(0xF800), 0));
    // Each channel moved to the top of its lane: b5 << 11, g6 << 10, r5 << 11.
    const V e = _mm_mullo_epi16(m, _mm_setr_epi16(2048, 32, 1, 0, 2048, 32, 1, 0));
    // (c << 3) | (c >> 2) for 5 bits, (c << 2) | (c >> 4) for 6 bits.
    return _mm_or_si128(_mm_srli_epi16(e, 8), _mm_mulhi_epu16(e, _mm_setr_epi16(8, 4, 8, 0, 8, 4, 8, 0)));
}
KS_INLINE void expand565(V d, V& p01, V& p23) {
    const V dd = _mm_unpacklo_epi16(d, d);
    p01 = expandPair(_mm_unpacklo_epi32(dd, dd));
    p23 = expandPair(_mm_unpackhi_epi32(dd, dd));
}

// Two pixel pairs of 8-bit channels to four RGB565 words (low half).
KS_INLINE V pack565x(V p01, V p23) {
    const V shift = _mm_setr_epi16(8192, 16384, 8192, 0, 8192, 16384, 8192, 0);  // >> 3, >> 2, >> 3
    const V place = _mm_setr_epi16(1, 32, 2048, 0, 1, 32, 2048, 0);
    const V q01 = _mm_madd_epi16(_mm_mulhi_epu16(p01, shift), place);  // per pixel: b | g << 5, r << 11
    const V q23 = _mm_madd_epi16(_mm_mulhi_epu16(p23, shift), place);
    const V words = _mm_add_epi32(evens(q01, q23), odds(q01, q23));    // four words below 2^16
    // Narrow to 16 bits without saturating: bias into the signed range and back.
    const V bias = set32(0x8000);
    const V packed = _mm_packs_epi32(_mm_sub_epi32(words, bias), _mm_sub_epi32(words, bias));
    return _mm_xor_si128(packed, set16(static_cast<short>(0x8000)));
}

// The alpha lane of each pixel of two pairs as four 32-bit words.
KS_INLINE V alphaOf(V p01, V p23) { return evens(_mm_srli_epi64(p01, 48), _mm_srli_epi64(p23, 48)); }

// Alpha broadcast to the four lanes of its pixel.
KS_INLINE V alphaLanes(V p) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF); }

// An 8.16 colour of two pixels (32-bit lanes B G R A each) as 0..255 in a pair.
KS_INLINE V colourPair(V c0, V c1) {
    const V v = _mm_packs_epi32(_mm_srai_epi32(c0, 16), _mm_srai_epi32(c1, 16));
    return _mm_min_epi16(_mm_max_epi16(v, zero()), set16(255));
}

// Signed 32-bit lanes clamped to lo..hi (lo <= hi).
KS_INLINE V clamp32(V v, V lo, V hi) {
    v = select(_mm_cmplt_epi32(v, lo), lo, v);
    return select(_mm_cmpgt_epi32(v, hi), hi, v);
}

// Lanes whose depth passes the comparison (a the new depths, b the stored
// ones, both with the sign bit flipped: unsigned words compared as signed):
// the outcome of equal depths, turned over where a is less or greater and
// that outcome differs.
KS_INLINE V depthPasses(const SpanConstants& k, V a, V b) {
    auto K = [](const uint32_t* w) { return _mm_load_si128(reinterpret_cast<const V*>(w)); };
    const V lt = _mm_and_si128(_mm_cmplt_epi32(a, b), K(k.zLtDiff));
    const V gt = _mm_and_si128(_mm_cmpgt_epi32(a, b), K(k.zGtDiff));
    return _mm_xor_si128(K(k.zEq), _mm_or_si128(lt, gt));
}

// The shading of the group of four pixels at column x of a row: texture
// sample, colour and texture blend, alpha test, frame-buffer blend and the
// writes, for the pixels of mask (32-bit lanes), zv holding their depth
// values. s, t and the colours are the attributes of the group's pixels, the
// colours as two pixel pairs of 0..255 channels (colourPair). kPlainTexel:
// every colour is white (with the alpha the blend makes 255), so the texture
// blend gives the texel itself (t * 255 / 255) and is left out.
template <int TK, int AK, int BK, bool kPlainTexel = false>
KS_INLINE void shadeGroup(const SpanContext& c, uint16_t* crow, uint32_t* zrow, int x, V mask, V zv, V s, V t,
                          V v01, V v23) {
    // Per-primitive constants are read from the context where they are used
    // (they cost a load, not a register).
    const SpanConstants& k = c.k;
    auto K = [](const uint32_t* w) { return _mm_load_si128(reinterpret_cast<const V*>(w)); };
    const TexInfo& tx = c.tex;
    const bool textured = TK != TK_NONE;
    const bool alphaTest = c.simdAlphaTest;
    [[maybe_unused]] const __m128i wShift = _mm_cvtsi32_si128(tx.wShift);
    const V k255 = set16(255), byte = set32(255);
    [[maybe_unused]] const uint32_t* texels = tx.texels;

    // ---- texture sample, two pixel pairs of 8-bit channels ----
    V tex01 = zero(), tex23 = zero();
    if constexpr (TK == TK_BILINEAR) {
        V ss = s, tt = t;
        if constexpr (AK == AK_CLAMP) {
            ss = clamp32(ss, zero(), K(k.sMax));
            tt = clamp32(tt, zero(), K(k.tMax));
        }
        // The fractions' eight bits, at bits 7..14 (see lerp16).
        const V frac7 = set32(0xFFu << 7);
        const V fx = _mm_and_si128(_mm_srli_epi32(ss, 1), frac7), fy = _mm_and_si128(_mm_srli_epi32(tt, 1), frac7);
        V xi = _mm_srai_epi32(ss, 16), yi = _mm_srai_epi32(tt, 16);
        if constexpr (AK == AK_WRAP) {
            xi = _mm_and_si128(xi, K(k.wMask));
            yi = _mm_and_si128(yi, K(k.hMask));
        }
        alignas(16) uint32_t o0[4];  // never negative: unsigned, no sign extension
        _mm_store_si128(reinterpret_cast<V*>(o0), _mm_add_epi32(_mm_add_epi32(_mm_sll_epi32(yi, wShift), yi), xi));
        // Texel pairs (x0, x0 + 1) are neighbouring words: the row's extra word
        // covers the edge, and the texture's extra row the one below the last
        // (wrapped, or under clamping weighted 0).
        const uint32_t* below = texels + tx.stride;
        const V top01 = _mm_unpacklo_epi32(load64(texels + o0[0]), load64(texels + o0[1]));
        const V top23 = _mm_unpacklo_epi32(load64(texels + o0[2]), load64(texels + o0[3]));
        const V bot01 = _mm_unpacklo_epi32(load64(below + o0[0]), load64(below + o0[1]));
        const V bot23 = _mm_unpacklo_epi32(load64(below + o0[2]), load64(below + o0[3]));
        V fx01, fx23, fy01, fy23;
        widen(fx, fx01, fx23);
        widen(fy, fy01, fy23);
        const V z = zero();
        const V h0 = lerp16(_mm_unpacklo_epi8(top01, z), _mm_unpackhi_epi8(top01, z), fx01);
        const V h1 = lerp16(_mm_unpacklo_epi8(bot01, z), _mm_unpackhi_epi8(bot01, z), fx01);
        tex01 = lerp16(h0, h1, fy01);
        const V h2 = lerp16(_mm_unpacklo_epi8(top23, z), _mm_unpackhi_epi8(top23, z), fx23);
        const V h3 = lerp16(_mm_unpacklo_epi8(bot23, z), _mm_unpackhi_epi8(bot23, z), fx23);
        tex23 = lerp16(h2, h3, fy23);
    } else if constexpr (TK == TK_POINT) {
        V xi = _mm_srai_epi32(s, 16), yi = _mm_srai_epi32(t, 16);
        if constexpr (AK == AK_WRAP) {
            xi = _mm_and_si128(xi, K(k.wMask));
            yi = _mm_and_si128(yi, K(k.hMask));
        } else {
            xi = clamp32(xi, zero(), K(k.wMask));
            yi = clamp32(yi, zero(), K(k.hMask));
        }
        alignas(16) uint32_t o0[4];  // never negative (masked or clamped): no sign extension
        _mm_store_si128(reinterpret_cast<V*>(o0), _mm_add_epi32(_mm_add_epi32(_mm_sll_epi32(yi, wShift), yi), xi));
        const V p01 = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(texels[o0[0]])),
                                         _mm_cvtsi32_si128(static_cast<int>(texels[o0[1]])));
        const V p23 = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(texels[o0[2]])),
                                         _mm_cvtsi32_si128(static_cast<int>(texels[o0[3]])));
        tex01 = _mm_unpacklo_epi8(p01, zero());
        tex23 = _mm_unpacklo_epi8(p23, zero());
    }

    // ---- colour and texture blend ----
    if constexpr (textured && kPlainTexel) {
        v01 = tex01;
        v23 = tex23;
    } else if constexpr (textured) {
        v01 = div255x(_mm_mullo_epi16(tex01, _mm_or_si128(v01, K(k.alphaOne))));
        v23 = div255x(_mm_mullo_epi16(tex23, _mm_or_si128(v23, K(k.alphaOne))));
    }

    // ---- alpha test ----
    const V alpha = alphaOf(v01, v23);
    if (alphaTest) {
        // Outside alphaLo .. alphaHi fails (inside, under alphaFlip).
        const V outside = _mm_or_si128(_mm_cmplt_epi32(alpha, K(k.alphaLo)), _mm_cmpgt_epi32(alpha, K(k.alphaHi)));
        mask = _mm_andnot_si128(_mm_xor_si128(outside, K(k.alphaFlip)), mask);
    }
    const int drawn = bitsOf(mask);
    if (BK == BK_OFF && drawn == 15) {
        // Every pixel written: nothing of the frame or depth rows is read.
        store64(crow + x, pack565x(v01, v23));
        if (c.zWrite) storeu(zrow + x, zv);
    } else if (drawn != 0) {
        // ---- frame-buffer blend and writes ----
        const V dst = load64(crow + x);
        V out;
        if constexpr (BK == BK_OFF) {
            out = pack565x(v01, v23);
        } else if constexpr (BK == BK_ALPHA) {
            if (bitsOf(_mm_or_si128(_mm_cmpeq_epi32(alpha, byte), _mm_andnot_si128(mask, set32(~0u)))) == 15) {
                out = pack565x(v01, v23);  // opaque where drawn
            } else {
                V d01, d23;
                expand565(dst, d01, d23);
                const V a01 = alphaLanes(v01), a23 = alphaLanes(v23);
                const V b01 = div255x(_mm_add_epi16(_mm_mullo_epi16(v01, a01), _mm_mullo_epi16(d01, _mm_sub_epi16(k255, a01))));
                const V b23 = div255x(_mm_add_epi16(_mm_mullo_epi16(v23, a23), _mm_mullo_epi16(d23, _mm_sub_epi16(k255, a23))));
                out = pack565x(b01, b23);
            }
        } else {  // BK_ADD
            V d01, d23;
            expand565(dst, d01, d23);
            const V b01 = _mm_min_epi16(_mm_add_epi16(d01, div255x(_mm_mullo_epi16(v01, alphaLanes(v01)))), k255);
            const V b23 = _mm_min_epi16(_mm_add_epi16(d23, div255x(_mm_mullo_epi16(v23, alphaLanes(v23)))), k255);
            out = pack565x(b01, b23);
        }
        store64(crow + x, select(_mm_packs_epi32(mask, mask), out, dst));
        if (c.zWrite) storeu(zrow + x, select(mask, zv, loadu(zrow + x)));
    }
}

// Colours of four neighbouring pixels, lanes B G R A in 8.16, from the first
// pixel's and the step.
struct Colours {
    V c0, c1, c2, c3;
    KS_INLINE Colours(V first, V step) {
        c0 = first;
        c1 = _mm_add_epi32(c0, step);
        c2 = _mm_add_epi32(c1, step);
        c3 = _mm_add_epi32(c2, step);
    }
    KS_INLINE void advance(V step4) {
        c0 = _mm_add_epi32(c0, step4);
        c1 = _mm_add_epi32(c1, step4);
        c2 = _mm_add_epi32(c2, step4);
        c3 = _mm_add_epi32(c3, step4);
    }
};

template <int TK, int AK, int BK>
void spanSse2(const SpanContext& c, int y, int x, int n, const SpanAttrs& at) {
    uint16_t* crow = c.color + static_cast<size_t>(y) * c.width;
    uint32_t* zrow = c.depth + static_cast<size_t>(y) * c.width;
    const uint32_t* zc = c.zc;
    const V lanes = _mm_setr_epi32(0, 1, 2, 3);
    const V none = set32(kNoFragment);

    // Texture coordinates of the group's pixels, and their step per group.
    V s = _mm_setr_epi32(static_cast<int>(at.s), static_cast<int>(at.s + at.ds), static_cast<int>(at.s + 2 * at.ds),
                         static_cast<int>(at.s + 3 * at.ds));
    V t = _mm_setr_epi32(static_cast<int>(at.t), static_cast<int>(at.t + at.dt), static_cast<int>(at.t + 2 * at.dt),
                         static_cast<int>(at.t + 3 * at.dt));
    const V ds4 = set32(4 * at.ds), dt4 = set32(4 * at.dt);
    // Colours: one register per pixel, lanes B G R A in 8.16.
    const V dcol = _mm_setr_epi32(static_cast<int>(at.dc[2]), static_cast<int>(at.dc[1]), static_cast<int>(at.dc[0]),
                                  static_cast<int>(at.dc[3]));
    Colours col(_mm_setr_epi32(static_cast<int>(at.c[2]), static_cast<int>(at.c[1]), static_cast<int>(at.c[0]),
                               static_cast<int>(at.c[3])),
                dcol);
    const V dcol4 = _mm_slli_epi32(dcol, 2);

    for (int i = 0; i < n; i += 4, x += 4) {
        const V zv = loadu(zc + x);
        const V mask = _mm_andnot_si128(_mm_cmpeq_epi32(zv, none), _mm_cmplt_epi32(lanes, set32(n - i)));
        if (bitsOf(mask) != 0) shadeGroup<TK, AK, BK>(c, crow, zrow, x, mask, zv, s, t, colourPair(col.c0, col.c1), colourPair(col.c2, col.c3));
        s = _mm_add_epi32(s, ds4);
        t = _mm_add_epi32(t, dt4);
        col.advance(dcol4);
    }
}

// The colour of a triangle's pixels with perspective (see perspRowsSse2).
enum : int {
    kColVarying = 0,  // each group's colours from the planes
    kColConstant = 1, // every pixel vertex 0's colour
    kColWhite = 2,    // every pixel white under a textured blend: the texel as it stands
};

// A triangle's one colour (r, g, b, a; a is the pair's alpha lane) as the
// pixel pair the rows take, and its mode: white, with the alpha the texture
// blend makes 255, under a textured blend is kColWhite (the blend gives the
// texel itself), else kColConstant.
KS_INLINE int oneColour(const SpanContext& c, bool textured, int r, int g, int b, int a, V& pair) {
    pair = _mm_setr_epi16(static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), static_cast<short>(a),
                          static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), static_cast<short>(a));
    const bool white = textured && r == 255 && g == 255 && b == 255 && (a == 255 || c.k.alphaOne[1] != 0);
    return white ? kColWhite : kColConstant;
}

// perspGroup's operations on four lanes; Lanes8 (AVX2) has the same on eight,
// so both widths run one source.
struct Lanes4 {
    using F = __m128;
    using I = V;
    static KS_INLINE F set(float v) { return _mm_set1_ps(v); }
    static KS_INLINE F add(F a, F b) { return _mm_add_ps(a, b); }
    static KS_INLINE F mul(F a, F b) { return _mm_mul_ps(a, b); }
    static KS_INLINE F div(F a, F b) { return _mm_div_ps(a, b); }
    static KS_INLINE F max(F a, F b) { return _mm_max_ps(a, b); }
    static KS_INLINE F min(F a, F b) { return _mm_min_ps(a, b); }
    static KS_INLINE I trunc(F a) { return _mm_cvttps_epi32(a); }
    static KS_INLINE I zero() { return _mm_setzero_si128(); }
    static KS_INLINE I orShifted(I lo, I hi) { return _mm_or_si128(lo, _mm_slli_epi32(hi, 16)); }
    static KS_INLINE I unpackLo(I a, I b) { return _mm_unpacklo_epi32(a, b); }
    static KS_INLINE I unpackHi(I a, I b) { return _mm_unpackhi_epi32(a, b); }
};

// The perspective attributes of the pixels of a group at row offsets d (see
// perspPixel): texture coordinates in 16.16, colours as two pixel pairs (as
// colourPair gives them: pixels 0 1 and 2 3, on eight lanes 0 1 | 4 5 and
// 2 3 | 6 7). Without vertexAlpha the alpha lane is left 0 (a textured
// MODULATE sets it to 255). Without kColours only s and t are computed.
template <class L, bool kTextured, bool kColours = true>
KS_INLINE void perspGroup(const float* rq, const float* g, typename L::F wlo, typename L::F whi, typename L::F d,
                          bool vertexAlpha, typename L::I& s, typename L::I& t, typename L::I& v01,
                          typename L::I& v23) {
    using F = typename L::F;
    using I = typename L::I;
    auto plane = [&](int k) { return L::add(L::set(rq[k]), L::mul(L::set(g[k]), d)); };
    const F w = L::min(L::max(plane(0), wlo), whi);
    const F inv = L::div(L::set(1.0f), w);
    auto fix = [&](int k, float lo, float hi) {
        const F v = L::add(L::set(g[kPerspBase + k]), L::mul(plane(k), inv));
        return L::trunc(L::min(L::max(v, L::set(lo)), L::set(hi)));
    };
    if constexpr (kTextured) {
        s = fix(1, -kCoordLimitF, kCoordLimitF);
        t = fix(2, -kCoordLimitF, kCoordLimitF);
    }
    if constexpr (!kColours) return;
    const I r = fix(3, 0.0f, 255.0f), gg = fix(4, 0.0f, 255.0f), b = fix(5, 0.0f, 255.0f);
    const I a = vertexAlpha ? fix(6, 0.0f, 255.0f) : L::zero();
    const I bg = L::orShifted(b, gg), ra = L::orShifted(r, a);
    v01 = L::unpackLo(bg, ra);
    v23 = L::unpackHi(bg, ra);
}

#if KS_SOFT_AVX2_PASS
// ---- eight pixels a group (AVX2) ------------------------------------------------------
//
// A wide group is two groups of four side by side: the low 128 bits of a
// register hold what the SSE2 code holds for pixels 0-3, the high 128 bits the
// same for pixels 4-7. Every operation below works within 128-bit halves, so
// each half computes exactly what the SSE2 code computes for its four pixels.

using W = __m256i;

KS_INLINE W wzero() { return _mm256_setzero_si256(); }
KS_INLINE W wset32(uint32_t v) { return _mm256_set1_epi32(static_cast<int>(v)); }
KS_INLINE W wset16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
KS_INLINE W wloadu(const void* p) { return _mm256_loadu_si256(static_cast<const W*>(p)); }
KS_INLINE void wstoreu(void* p, W v) { _mm256_storeu_si256(static_cast<W*>(p), v); }
KS_INLINE W wboth(V lo, V hi) { return _mm256_set_m128i(hi, lo); }
KS_INLINE W wbroadcast(V v) { return _mm256_broadcastsi128_si256(v); }
KS_INLINE W wselect(W mask, W a, W b) { return _mm256_blendv_epi8(b, a, mask); }
KS_INLINE int wbits(W mask32) { return _mm256_movemask_ps(_mm256_castsi256_ps(mask32)); }
KS_INLINE W wlt32(W a, W b) { return _mm256_cmpgt_epi32(b, a); }
KS_INLINE W wevens(W a, W b) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}
KS_INLINE W wodds(W a, W b) {
    return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}
KS_INLINE W wdiv255(W x) {
    x = _mm256_add_epi16(x, wset16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}
KS_INLINE W wlerp16(W a, W b, W f7) {
    const W d = _mm256_sub_epi16(b, a);
    return _mm256_add_epi16(a, _mm256_mulhi_epi16(_mm256_add_epi16(d, d), f7));
}
KS_INLINE void wwiden(W w, W& lo, W& hi) {
    const W both = _mm256_or_si256(w, _mm256_slli_epi32(w, 16));
    lo = _mm256_unpacklo_epi32(both, both);
    hi = _mm256_unpackhi_epi32(both, both);
}
KS_INLINE W wexpandPair(W p) {
    const W m = _mm256_and_si256(p, wbroadcast(_mm_setr_epi16(0x001F, 0x07E0, static_cast<short>(0xF800), 0, 0x001F,
                                                               0x07E0, static_cast<short>(0xF800), 0)));
    const W e = _mm256_mullo_epi16(m, wbroadcast(_mm_setr_epi16(2048, 32, 1, 0, 2048, 32, 1, 0)));
    return _mm256_or_si256(_mm256_srli_epi16(e, 8), _mm256_mulhi_epu16(e, wbroadcast(_mm_setr_epi16(8, 4, 8, 0, 8, 4, 8, 0))));
}
// Eight RGB565 words (pixels 0-3 in the low 64 bits of the low half, 4-7 in
// those of the high half) as two registers of pixel pairs.
KS_INLINE void wexpand565(W d, W& p01, W& p23) {
    const W dd = _mm256_unpacklo_epi16(d, d);
    p01 = wexpandPair(_mm256_unpacklo_epi32(dd, dd));
    p23 = wexpandPair(_mm256_unpackhi_epi32(dd, dd));
}
// Two registers of pixel pairs to eight RGB565 words, in pixel order. The
// channels (0..255) as bytes first, then each pixel's word from its 32 bits
// B G R A: the same bits as pack565x.
KS_INLINE V wpack565x(W p01, W p23) {
    const W p = _mm256_packus_epi16(p01, p23);  // pixels 0-3 | 4-7
    const W w = _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(p, 3), wset32(0x001Fu)),
                                                _mm256_and_si256(_mm256_srli_epi32(p, 5), wset32(0x07E0u))),
                                _mm256_and_si256(_mm256_srli_epi32(p, 8), wset32(0xF800u)));
    const W packed = _mm256_packus_epi32(w, w);
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0)));
}
KS_INLINE W walphaOf(W p01, W p23) { return wevens(_mm256_srli_epi64(p01, 48), _mm256_srli_epi64(p23, 48)); }
KS_INLINE W walphaLanes(W p) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xFF), 0xFF); }
KS_INLINE W wcolourPair(W c0, W c1) {
    const W v = _mm256_packs_epi32(_mm256_srai_epi32(c0, 16), _mm256_srai_epi32(c1, 16));
    return _mm256_min_epi16(_mm256_max_epi16(v, wzero()), wset16(255));
}
KS_INLINE W wclamp32(W v, W lo, W hi) {
    v = wselect(wlt32(v, lo), lo, v);
    return wselect(_mm256_cmpgt_epi32(v, hi), hi, v);
}
// A constant of the context (four words) in both halves.
KS_INLINE W wk(const uint32_t* w) { return wbroadcast(_mm_load_si128(reinterpret_cast<const V*>(w))); }

// The pixels of a wide group that pass: a mask register with AVX-512, else
// all ones in the lanes of the pixels that pass. tailMask(left) is the first
// min(left, 8) pixels.
#if KS_SOFT_AVX512_PASS
using M8 = __mmask8;
KS_INLINE M8 tailMask(int left) { return static_cast<M8>((1u << std::min(left, 8)) - 1u); }
KS_INLINE bool anyOf(M8 m) { return m != 0; }
KS_INLINE W lanesOf(M8 m) { return _mm256_movm_epi32(m); }
// The pixels of tail whose row buffer word v holds a fragment.
KS_INLINE M8 fragmentsOf(W v, M8 tail) { return _mm256_mask_cmpneq_epu32_mask(tail, v, wset32(kNoFragment)); }
#else
using M8 = W;
KS_INLINE M8 tailMask(int left) {
    return wlt32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), wset32(static_cast<uint32_t>(left)));
}
KS_INLINE bool anyOf(M8 m) { return wbits(m) != 0; }
KS_INLINE W lanesOf(M8 m) { return m; }
KS_INLINE M8 fragmentsOf(W v, M8 tail) { return _mm256_andnot_si256(_mm256_cmpeq_epi32(v, wset32(kNoFragment)), tail); }
#endif

// Texel pairs (x, x + 1) at the offsets of pixels a, b (low half) and c, d
// (high half), laid out as the SSE2 code's unpacklo_epi32 of two load64.
KS_INLINE W wpairs(const uint32_t* texels, const uint32_t* o, int a, int b, int c, int d) {
    return wboth(_mm_unpacklo_epi32(load64(texels + o[a]), load64(texels + o[b])),
                 _mm_unpacklo_epi32(load64(texels + o[c]), load64(texels + o[d])));
}

// Where eight pixels' bilinear texels lie: each pixel's offset of its top
// left texel, and the weights (fx, fy) of the texels to its right and below.
struct Bilinear8 {
    alignas(32) uint32_t o[8];  // never negative: unsigned, they index without a sign extension
    W fx, fy;
};

template <int AK>
KS_INLINE void bilinearAt8(const SpanContext& c, W s, W t, Bilinear8& at) {
    const SpanConstants& k = c.k;
    const __m128i wShift = _mm_cvtsi32_si128(c.tex.wShift);
    if constexpr (AK == AK_CLAMP) {
        s = wclamp32(s, wzero(), wk(k.sMax));
        t = wclamp32(t, wzero(), wk(k.tMax));
    }
    const W frac7 = wset32(0xFFu << 7);  // see shadeGroup
    at.fx = _mm256_and_si256(_mm256_srli_epi32(s, 1), frac7);
    at.fy = _mm256_and_si256(_mm256_srli_epi32(t, 1), frac7);
    W xi = _mm256_srai_epi32(s, 16), yi = _mm256_srai_epi32(t, 16);
    if constexpr (AK == AK_WRAP) {
        xi = _mm256_and_si256(xi, wk(k.wMask));
        yi = _mm256_and_si256(yi, wk(k.hMask));
    }
    _mm256_store_si256(reinterpret_cast<W*>(at.o), _mm256_add_epi32(_mm256_add_epi32(_mm256_sll_epi32(yi, wShift), yi), xi));
}

// The eight pixels' filtered texels as two registers of pixel pairs.
KS_INLINE void bilinearTexels8(const SpanContext& c, const Bilinear8& at, W& tex01, W& tex23) {
    const uint32_t* texels = c.tex.texels;
    const uint32_t* below = texels + c.tex.stride;
    const W top01 = wpairs(texels, at.o, 0, 1, 4, 5), top23 = wpairs(texels, at.o, 2, 3, 6, 7);
    const W bot01 = wpairs(below, at.o, 0, 1, 4, 5), bot23 = wpairs(below, at.o, 2, 3, 6, 7);
    W fx01, fx23, fy01, fy23;
    wwiden(at.fx, fx01, fx23);
    wwiden(at.fy, fy01, fy23);
    const W z = wzero();
    const W h0 = wlerp16(_mm256_unpacklo_epi8(top01, z), _mm256_unpackhi_epi8(top01, z), fx01);
    const W h1 = wlerp16(_mm256_unpacklo_epi8(bot01, z), _mm256_unpackhi_epi8(bot01, z), fx01);
    tex01 = wlerp16(h0, h1, fy01);
    const W h2 = wlerp16(_mm256_unpacklo_epi8(top23, z), _mm256_unpackhi_epi8(top23, z), fx23);
    const W h3 = wlerp16(_mm256_unpacklo_epi8(bot23, z), _mm256_unpackhi_epi8(bot23, z), fx23);
    tex23 = wlerp16(h2, h3, fy23);
}

template <int TK, int AK, int BK, bool kPlainTexel = false>
KS_INLINE void shadeTexels8(const SpanContext& c, uint16_t* crow, uint32_t* zrow, int x, W mask, W zv, W tex01,
                            W tex23, W v01, W v23);

// shadeGroup for the eight pixels at column x (see there).
template <int TK, int AK, int BK, bool kPlainTexel = false>
KS_INLINE void shadeGroup8(const SpanContext& c, uint16_t* crow, uint32_t* zrow, int x, W mask, W zv, W s, W t,
                           W v01, W v23) {
    [[maybe_unused]] const SpanConstants& k = c.k;
    const TexInfo& tx = c.tex;
    [[maybe_unused]] const __m128i wShift = _mm_cvtsi32_si128(tx.wShift);
    [[maybe_unused]] const uint32_t* texels = tx.texels;

    W tex01 = wzero(), tex23 = wzero();
    if constexpr (TK == TK_BILINEAR) {
        Bilinear8 at;
        bilinearAt8<AK>(c, s, t, at);
        bilinearTexels8(c, at, tex01, tex23);
    } else if constexpr (TK == TK_POINT) {
        W xi = _mm256_srai_epi32(s, 16), yi = _mm256_srai_epi32(t, 16);
        if constexpr (AK == AK_WRAP) {
            xi = _mm256_and_si256(xi, wk(k.wMask));
            yi = _mm256_and_si256(yi, wk(k.hMask));
        } else {
            xi = wclamp32(xi, wzero(), wk(k.wMask));
            yi = wclamp32(yi, wzero(), wk(k.hMask));
        }
        // Eight plain loads, not the AVX2 gather: where the texels have left
        // the caches since the texture's last use (the in-match display's
        // large texture, after the stage's drawing), the processor waits on
        // the gather as a whole and the loads after it, while single loads
        // overlap with the shading of the groups around them (about a tenth
        // less time on the display's quads; the same where the texels are
        // cached).
        alignas(32) uint32_t o0[8];  // never negative (masked or clamped): no sign extension
        _mm256_store_si256(reinterpret_cast<W*>(o0), _mm256_add_epi32(_mm256_add_epi32(_mm256_sll_epi32(yi, wShift), yi), xi));
        const auto texel = [&](int i) { return static_cast<int>(texels[o0[i]]); };
        const W p = wboth(_mm_setr_epi32(texel(0), texel(1), texel(2), texel(3)),
                          _mm_setr_epi32(texel(4), texel(5), texel(6), texel(7)));
        tex01 = _mm256_unpacklo_epi8(p, wzero());
        tex23 = _mm256_unpackhi_epi8(p, wzero());
    }

    shadeTexels8<TK, AK, BK, kPlainTexel>(c, crow, zrow, x, mask, zv, tex01, tex23, v01, v23);
}

// The rest of shadeGroup8 from the pixels' texels (tex01, tex23; unused
// untextured): the texture blend, the alpha test, the frame blend and the
// stores.
template <int TK, int AK, int BK, bool kPlainTexel>
KS_INLINE void shadeTexels8(const SpanContext& c, uint16_t* crow, uint32_t* zrow, int x, W mask, W zv, W tex01,
                            W tex23, W v01, W v23) {
    const SpanConstants& k = c.k;
    constexpr bool textured = TK != TK_NONE;
    const bool alphaTest = c.simdAlphaTest;
    const W k255 = wset16(255), byte = wset32(255);
    if constexpr (textured && kPlainTexel) {
        v01 = tex01;
        v23 = tex23;
    } else if constexpr (textured) {
        v01 = wdiv255(_mm256_mullo_epi16(tex01, _mm256_or_si256(v01, wk(k.alphaOne))));
        v23 = wdiv255(_mm256_mullo_epi16(tex23, _mm256_or_si256(v23, wk(k.alphaOne))));
    }

    const W alpha = walphaOf(v01, v23);
    if (alphaTest) {
        const W outside = _mm256_or_si256(wlt32(alpha, wk(k.alphaLo)), _mm256_cmpgt_epi32(alpha, wk(k.alphaHi)));
        mask = _mm256_andnot_si256(_mm256_xor_si256(outside, wk(k.alphaFlip)), mask);
    }
#if KS_SOFT_AVX512_PASS
    // Masked stores write the passing pixels alone: nothing of the frame or
    // depth rows is read unless the group blends.
    const __mmask8 km = _mm256_movepi32_mask(mask);
    if constexpr (BK == BK_OFF) {
        _mm_mask_storeu_epi16(crow + x, km, wpack565x(v01, v23));
        if (c.zWrite) _mm256_mask_storeu_epi32(zrow + x, km, zv);
        return;
    }
    if (km == 0) return;
#else
    const int drawn = wbits(mask);
    if (BK == BK_OFF && drawn == 255) {
        // Every pixel written: nothing of the frame or depth rows is read.
        storeu(crow + x, wpack565x(v01, v23));
        if (c.zWrite) wstoreu(zrow + x, zv);
    } else if (drawn != 0)
#endif
    {
        const V dst = loadu(crow + x);
        V out;
        if constexpr (BK == BK_OFF) {
            out = wpack565x(v01, v23);
        } else {
            // The frame's pixels as channels, where they are blended.
            auto expandDst = [&](W& d01, W& d23) {
                wexpand565(_mm256_permute4x64_epi64(_mm256_castsi128_si256(dst), _MM_SHUFFLE(1, 1, 0, 0)), d01, d23);
            };
            W d01, d23;
            if constexpr (BK == BK_ALPHA) {
                if (wbits(_mm256_or_si256(_mm256_cmpeq_epi32(alpha, byte), _mm256_andnot_si256(mask, wset32(~0u)))) == 255) {
                    out = wpack565x(v01, v23);
                } else {
                    expandDst(d01, d23);
                    const W a01 = walphaLanes(v01), a23 = walphaLanes(v23);
                    const W b01 = wdiv255(_mm256_add_epi16(_mm256_mullo_epi16(v01, a01),
                                                           _mm256_mullo_epi16(d01, _mm256_sub_epi16(k255, a01))));
                    const W b23 = wdiv255(_mm256_add_epi16(_mm256_mullo_epi16(v23, a23),
                                                           _mm256_mullo_epi16(d23, _mm256_sub_epi16(k255, a23))));
                    out = wpack565x(b01, b23);
                }
            } else {  // BK_ADD
                expandDst(d01, d23);
                const W b01 = _mm256_min_epi16(_mm256_add_epi16(d01, wdiv255(_mm256_mullo_epi16(v01, walphaLanes(v01)))), k255);
                const W b23 = _mm256_min_epi16(_mm256_add_epi16(d23, wdiv255(_mm256_mullo_epi16(v23, walphaLanes(v23)))), k255);
                out = wpack565x(b01, b23);
            }
        }
#if KS_SOFT_AVX512_PASS
        _mm_mask_storeu_epi16(crow + x, km, out);
        if (c.zWrite) _mm256_mask_storeu_epi32(zrow + x, km, zv);
#else
        // The pass mask as eight 16-bit words in pixel order.
        const V mask16 = _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packs_epi32(mask, mask), _MM_SHUFFLE(3, 1, 2, 0)));
        storeu(crow + x, select(mask16, out, dst));
        if (c.zWrite) wstoreu(zrow + x, wselect(mask, zv, wloadu(zrow + x)));
#endif
    }
}

// The depth test of the wide rows: any comparison (from the context's
// masks zEq, zLtDiff, zGtDiff), or the two the game's opaque drawing uses,
// CMP_LESS and CMP_LESSEQUAL, by the unsigned maximum or minimum.
enum { kZAny = 0, kZLess = 1, kZLessEqual = 2 };

KS_INLINE int depthKind(const SpanContext& c) {
    return c.zMask == compareMask(CMP_LESS) ? kZLess : c.zMask == compareMask(CMP_LESSEQUAL) ? kZLessEqual : kZAny;
}

// The pixels of tail whose depth v passes against the row's words at old.
template <int kZ>
KS_INLINE M8 wdepthPass(W v, const uint32_t* old, M8 tail, W zEq, W zLtDiff, W zGtDiff) {
#if KS_SOFT_AVX512_PASS
    if constexpr (kZ == kZLess) {
        return _mm256_mask_cmplt_epu32_mask(tail, v, wloadu(old));
    } else if constexpr (kZ == kZLessEqual) {
        return _mm256_mask_cmple_epu32_mask(tail, v, wloadu(old));
    } else {
        const W flip = wset32(0x80000000u);
        const W a = _mm256_xor_si256(v, flip), b = _mm256_xor_si256(wloadu(old), flip);
        const W pass = _mm256_xor_si256(zEq, _mm256_or_si256(_mm256_and_si256(wlt32(a, b), zLtDiff),
                                                              _mm256_and_si256(_mm256_cmpgt_epi32(a, b), zGtDiff)));
        return static_cast<M8>(_mm256_movepi32_mask(pass) & tail);
    }
#else
    if constexpr (kZ == kZLess) {  // v < old: not max(v, old) == v
        return _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_max_epu32(v, wloadu(old)), v), tail);
    } else if constexpr (kZ == kZLessEqual) {  // v <= old: min(v, old) == v
        return _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(v, wloadu(old)), v), tail);
    } else {  // unsigned words compared as signed with the sign bit flipped
        const W flip = wset32(0x80000000u);
        const W a = _mm256_xor_si256(v, flip), b = _mm256_xor_si256(wloadu(old), flip);
        const W pass = _mm256_xor_si256(zEq, _mm256_or_si256(_mm256_and_si256(wlt32(a, b), zLtDiff),
                                                              _mm256_and_si256(_mm256_cmpgt_epi32(a, b), zGtDiff)));
        return _mm256_and_si256(pass, tail);
    }
#endif
}

// rowSse2 eight pixels at a time; the arguments are those of rowSse2 (the
// first four pixels' values and the steps over four).
template <int TK, int AK, int BK, int kCol = kColVarying, int kZ = kZAny>
KS_INLINE void rowAvx2(const SpanContext& c, int y, int x, int n, int64_t z0, int64_t dz, V s4, V t4, V ds4, V dt4,
                       V col0, V dcol, V dcol4, V colour) {
    uint16_t* crow = c.color + static_cast<size_t>(y) * c.width;
    uint32_t* zrow = c.depth + static_cast<size_t>(y) * c.width;
    const SpanConstants& k = c.k;
    // 64-bit depths: pixels 0 1 | 4 5 and 2 3 | 6 7.
    // The offsets depend on dz alone: a triangle's rows share them.
    W za = _mm256_add_epi64(_mm256_set1_epi64x(z0), _mm256_setr_epi64x(0, dz, 4 * dz, 5 * dz));
    W zb = _mm256_add_epi64(_mm256_set1_epi64x(z0), _mm256_setr_epi64x(2 * dz, 3 * dz, 6 * dz, 7 * dz));
    const W dz8 = _mm256_set1_epi64x(8 * dz);
    W s = wboth(s4, _mm_add_epi32(s4, ds4)), t = wboth(t4, _mm_add_epi32(t4, dt4));
    const W ds8 = wbroadcast(_mm_add_epi32(ds4, ds4)), dt8 = wbroadcast(_mm_add_epi32(dt4, dt4));
    // Colours: c0 holds pixels 0 and 4, c1 pixels 1 and 5, ...
    const V dcolv = dcol;
    W c0 = wboth(col0, _mm_add_epi32(col0, dcol4));
    const W dc = wbroadcast(dcolv);
    W c1 = _mm256_add_epi32(c0, dc), c2 = _mm256_add_epi32(c1, dc), c3 = _mm256_add_epi32(c2, dc);
    const W dc8 = wbroadcast(_mm_add_epi32(dcol4, dcol4));
    const W zEq = wk(k.zEq), zLtDiff = wk(k.zLtDiff), zGtDiff = wk(k.zGtDiff);
    for (int i = 0; i < n; i += 8, x += 8) {
        const W v = wevens(_mm256_srli_epi64(za, kZShift), _mm256_srli_epi64(zb, kZShift));
        const M8 mask = wdepthPass<kZ>(v, zrow + x, tailMask(n - i), zEq, zLtDiff, zGtDiff);
        if (anyOf(mask)) {
            if constexpr (kCol == kColVarying)
                shadeGroup8<TK, AK, BK>(c, crow, zrow, x, lanesOf(mask), v, s, t, wcolourPair(c0, c1),
                                        wcolourPair(c2, c3));
            else
                shadeGroup8<TK, AK, BK, kCol == kColWhite>(c, crow, zrow, x, lanesOf(mask), v, s, t,
                                                           wbroadcast(colour), wbroadcast(colour));
        }
        za = _mm256_add_epi64(za, dz8);
        zb = _mm256_add_epi64(zb, dz8);
        s = _mm256_add_epi32(s, ds8);
        t = _mm256_add_epi32(t, dt8);
        c0 = _mm256_add_epi32(c0, dc8);
        c1 = _mm256_add_epi32(c1, dc8);
        c2 = _mm256_add_epi32(c2, dc8);
        c3 = _mm256_add_epi32(c3, dc8);
    }
}

// perspGroup's operations on eight lanes (see Lanes4).
struct Lanes8 {
    using F = __m256;
    using I = W;
    static KS_INLINE F set(float v) { return _mm256_set1_ps(v); }
    static KS_INLINE F add(F a, F b) { return _mm256_add_ps(a, b); }
    static KS_INLINE F mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static KS_INLINE F div(F a, F b) { return _mm256_div_ps(a, b); }
    static KS_INLINE F max(F a, F b) { return _mm256_max_ps(a, b); }
    static KS_INLINE F min(F a, F b) { return _mm256_min_ps(a, b); }
    static KS_INLINE I trunc(F a) { return _mm256_cvttps_epi32(a); }
    static KS_INLINE I zero() { return wzero(); }
    static KS_INLINE I orShifted(I lo, I hi) { return _mm256_or_si256(lo, _mm256_slli_epi32(hi, 16)); }
    static KS_INLINE I unpackLo(I a, I b) { return _mm256_unpacklo_epi32(a, b); }
    static KS_INLINE I unpackHi(I a, I b) { return _mm256_unpackhi_epi32(a, b); }
};

// What the rows of one triangle share in perspRowAvx2, set once a triangle
// and kept in memory (a group's work takes every register, so values kept
// per row were spilled and reloaded anyway, and set again at every row).
struct PerspRows8 {
    W zOffA, zOffB, dz8;  // depth offsets of pixels 0 1 4 5 and 2 3 6 7 from the first, and over eight
    W zEq, zLtDiff, zGtDiff;
    __m256 wlo, whi;
    W colour;
};

KS_INLINE void perspRows8(PerspRows8& p, const SpanContext& c, int64_t dz, float wmin, float wmax, V colour) {
    p.zOffA = _mm256_setr_epi64x(0, dz, 4 * dz, 5 * dz);
    p.zOffB = _mm256_setr_epi64x(2 * dz, 3 * dz, 6 * dz, 7 * dz);
    p.dz8 = _mm256_set1_epi64x(8 * dz);
    p.zEq = wk(c.k.zEq);
    p.zLtDiff = wk(c.k.zLtDiff);
    p.zGtDiff = wk(c.k.zGtDiff);
    p.wlo = _mm256_set1_ps(wmin);
    p.whi = _mm256_set1_ps(wmax);
    p.colour = wbroadcast(colour);
}

// The bilinear rows with perspective go in runs of up to kSplitPixels pixels
// taken in two sweeps: the first tests each group's depth and works out its
// texel offsets and weights (arithmetic only), the second fetches the texels
// and shades. A group's texel loads then depend on nothing but a store of
// the first sweep, so the processor issues the loads of several groups ahead
// instead of waiting, group after group, on the chain of the divide, the
// offsets and the fetch. The same operations on each pixel as in one sweep,
// so the same pixels.
constexpr int kSplitPixels = 128;

// perspRowSse2 eight pixels at a time (see there), with the triangle's shared
// values p; kZ the depth test (kZAny unless c.zMask is that of CMP_LESS or
// CMP_LESSEQUAL).
template <int TK, int AK, int BK, bool kZc, int kCol, int kZ = kZAny>
KS_INLINE void perspRowAvx2(const SpanContext& c, const PerspRows8& p, int y, int x, int n, int64_t z0,
                            const float* rq, const float* g, float d0) {
    uint16_t* crow = c.color + static_cast<size_t>(y) * c.width;
    uint32_t* zrow = c.depth + static_cast<size_t>(y) * c.width;
    const bool vertexAlpha = c.vertexAlpha;
    W za = _mm256_add_epi64(_mm256_set1_epi64x(z0), p.zOffA);
    W zb = _mm256_add_epi64(_mm256_set1_epi64x(z0), p.zOffB);
    __m256 d = _mm256_add_ps(_mm256_set1_ps(d0), _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256 eight = _mm256_set1_ps(8.0f);
    // The depth words of group i (and their pass mask), stepping on.
    auto depthOf = [&](int i, M8& mask) {
        W v;
        if constexpr (kZc) {
            v = wloadu(c.zc + x + i);
            mask = fragmentsOf(v, tailMask(n - i));
        } else {
            v = wevens(_mm256_srli_epi64(za, kZShift), _mm256_srli_epi64(zb, kZShift));
            mask = wdepthPass<kZ>(v, zrow + x + i, tailMask(n - i), p.zEq, p.zLtDiff, p.zGtDiff);
            za = _mm256_add_epi64(za, p.dz8);
            zb = _mm256_add_epi64(zb, p.dz8);
        }
        return v;
    };
    if constexpr (TK == TK_BILINEAR) {
        constexpr int kGroups = kSplitPixels / 8;
        constexpr bool kVarying = kCol == kColVarying;
        // What the first sweep leaves for the second, a group a row.
        Bilinear8 at[kGroups];
        alignas(32) W depths[kGroups];
        alignas(32) W cols[kVarying ? kGroups : 1][2];
        M8 masks[kGroups];
        for (int i = 0; i < n;) {
            const int groups = std::min(kGroups, (n - i + 7) >> 3);
            for (int j = 0; j < groups; ++j) {
                const W v = depthOf(i + 8 * j, masks[j]);
                if (anyOf(masks[j])) {
                    W s = wzero(), t = wzero(), v01 = p.colour, v23 = p.colour;
                    perspGroup<Lanes8, true, kVarying>(rq, g, p.wlo, p.whi, d, vertexAlpha, s, t, v01, v23);
                    bilinearAt8<AK>(c, s, t, at[j]);
                    depths[j] = v;
                    if constexpr (kVarying) {
                        cols[j][0] = v01;
                        cols[j][1] = v23;
                    }
                }
                d = _mm256_add_ps(d, eight);
            }
            for (int j = 0; j < groups; ++j) {
                if (!anyOf(masks[j])) continue;
                W tex01, tex23;
                bilinearTexels8(c, at[j], tex01, tex23);
                const W v01 = kVarying ? cols[j][0] : p.colour, v23 = kVarying ? cols[j][1] : p.colour;
                shadeTexels8<TK, AK, BK, kCol == kColWhite>(c, crow, zrow, x + i + 8 * j, lanesOf(masks[j]), depths[j],
                                                            tex01, tex23, v01, v23);
            }
            i += 8 * groups;
        }
        return;
    }
    for (int i = 0; i < n; i += 8) {
        M8 mask;
        const W v = depthOf(i, mask);
        if (anyOf(mask)) {
            W s = wzero(), t = wzero(), v01 = p.colour, v23 = p.colour;
            perspGroup<Lanes8, TK != TK_NONE, kCol == kColVarying>(rq, g, p.wlo, p.whi, d, vertexAlpha, s, t, v01, v23);
            shadeGroup8<TK, AK, BK, kCol == kColWhite>(c, crow, zrow, x + i, lanesOf(mask), v, s, t, v01, v23);
        }
        d = _mm256_add_ps(d, eight);
    }
}

// ---- a triangle's bilinear rows in batches ---------------------------------------------
//
// The bilinear rows with perspective whose depth test is CMP_LESS or
// CMP_LESSEQUAL (the stage's, the fighters') are drawn a triangle at a time
// in two sweeps over batches of groups that cross its rows: the first sweep
// of a row tests each group's depth and, for a group with a passing pixel,
// works out its texel offsets and weights (arithmetic only) and adds it to
// the batch; the second sweep fetches the batch's texels and shades its
// groups once the rows have left kBatchFlush of them (or the batch is full,
// or the triangle done). A group's texel loads then depend on nothing but a
// store of the first sweep, so the processor issues the loads of several
// groups ahead, and a triangle of short rows shares one second sweep among
// them instead of a sweep of a group or two at every row. A pixel belongs to
// one group of a triangle, and each group is tested and shaded with the
// operations of one sweep, so the pixels are the same.
constexpr int kBatchGroups = 32;  // room in a batch
constexpr int kBatchFlush = 16;   // a batch holding this many after a row is shaded

// What the first sweep leaves for the second: the groups of eight pixels
// with a passing pixel, each with its texel offsets and weights, depths,
// pass mask, colours (kVarying) and the index of its first pixel in the
// frame.
template <bool kVarying>
struct Batch8 {
    Bilinear8 texels[kBatchGroups];
    alignas(32) W depths[kBatchGroups];
    alignas(32) W cols[kVarying ? kBatchGroups : 1][2];
    M8 masks[kBatchGroups];
    int pixel[kBatchGroups];
    int n = 0;
};

// The second sweep over batch b's groups, which it empties.
template <int TK, int AK, int BK, int kCol>
KS_INLINE void shadeBatch8(const SpanContext& c, const PerspRows8& p, Batch8<kCol == kColVarying>& b) {
    for (int j = 0; j < b.n; ++j) {
        W tex01, tex23;
        bilinearTexels8(c, b.texels[j], tex01, tex23);
        const W v01 = kCol == kColVarying ? b.cols[j][0] : p.colour, v23 = kCol == kColVarying ? b.cols[j][1] : p.colour;
        shadeTexels8<TK, AK, BK, kCol == kColWhite>(c, c.color, c.depth, b.pixel[j], lanesOf(b.masks[j]), b.depths[j],
                                                    tex01, tex23, v01, v23);
    }
    b.n = 0;
}

// The first sweep over pixels x .. x + n - 1 of row y (its depth z0 at x,
// within 0..1; rq its float planes, g their steps), adding to batch b and
// shading it whenever it fills.
template <int TK, int AK, int BK, int kCol, int kZ>
KS_INLINE void batchRow8(const SpanContext& c, const PerspRows8& p, Batch8<kCol == kColVarying>& b, int y, int x, int n,
                         int64_t z0, const float* rq, const float* g) {
    constexpr bool kVarying = kCol == kColVarying;
    const int first = y * c.width + x;
    const uint32_t* zrow = c.depth + first;
    W za = _mm256_add_epi64(_mm256_set1_epi64x(z0), p.zOffA);
    W zb = _mm256_add_epi64(_mm256_set1_epi64x(z0), p.zOffB);
    __m256 d = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 eight = _mm256_set1_ps(8.0f);
    int k = b.n;
    for (int i = 0; i < n; i += 8) {
        const W v = wevens(_mm256_srli_epi64(za, kZShift), _mm256_srli_epi64(zb, kZShift));
        const M8 mask = wdepthPass<kZ>(v, zrow + i, tailMask(n - i), p.zEq, p.zLtDiff, p.zGtDiff);
        if (anyOf(mask)) {
            W s = wzero(), t = wzero(), v01 = p.colour, v23 = p.colour;
            perspGroup<Lanes8, true, kVarying>(rq, g, p.wlo, p.whi, d, c.vertexAlpha, s, t, v01, v23);
            bilinearAt8<AK>(c, s, t, b.texels[k]);
            b.depths[k] = v;
            b.masks[k] = mask;
            b.pixel[k] = first + i;
            if constexpr (kVarying) {
                b.cols[k][0] = v01;
                b.cols[k][1] = v23;
            }
            if (++k == kBatchGroups) {
                b.n = k;
                shadeBatch8<TK, AK, BK, kCol>(c, p, b);
                k = 0;
            }
        }
        za = _mm256_add_epi64(za, p.dz8);
        zb = _mm256_add_epi64(zb, p.dz8);
        d = _mm256_add_ps(d, eight);
    }
    b.n = k;
    if (k >= kBatchFlush) shadeBatch8<TK, AK, BK, kCol>(c, p, b);
}

#if KS_SOFT_AVX512_PASS
// ---- sixteen pixels a group (AVX-512) --------------------------------------------------
//
// The stage's kind of triangle (perspective, bilinear, depth CMP_LESS or
// CMP_LESSEQUAL; one colour or lit; blending off, or the glows' blends) and
// the display's rows without perspective in groups of sixteen pixels: four
// groups of four side by side in the 128-bit lanes of a register, each lane
// computing what the SSE2 code computes for its four pixels (as the wide
// groups do in their two halves), so the pixels are the same bit for bit.

using Z = __m512i;

KS_INLINE Z zset32(uint32_t v) { return _mm512_set1_epi32(static_cast<int>(v)); }
KS_INLINE Z zk(const uint32_t* w) { return _mm512_broadcast_i32x4(_mm_load_si128(reinterpret_cast<const V*>(w))); }
KS_INLINE Z zevens(Z a, Z b) {
    return _mm512_castps_si512(_mm512_shuffle_ps(_mm512_castsi512_ps(a), _mm512_castsi512_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}
KS_INLINE Z zdiv255(Z x) {
    x = _mm512_add_epi16(x, _mm512_set1_epi16(128));
    return _mm512_srli_epi16(_mm512_add_epi16(x, _mm512_srli_epi16(x, 8)), 8);
}
KS_INLINE Z zlerp16(Z a, Z b, Z f7) {
    const Z d = _mm512_sub_epi16(b, a);
    return _mm512_add_epi16(a, _mm512_mulhi_epi16(_mm512_add_epi16(d, d), f7));
}
KS_INLINE void zwiden(Z w, Z& lo, Z& hi) {
    const Z both = _mm512_or_si512(w, _mm512_slli_epi32(w, 16));
    lo = _mm512_unpacklo_epi32(both, both);
    hi = _mm512_unpackhi_epi32(both, both);
}
// Two registers of pixel pairs to sixteen RGB565 words in pixel order (see
// wpack565x): every pixel's word is below 2^16, so narrowing is exact.
KS_INLINE W zpack565x(Z p01, Z p23) {
    const Z p = _mm512_packus_epi16(p01, p23);  // lane L: pixels 4L .. 4L + 3
    const Z w = _mm512_or_si512(_mm512_or_si512(_mm512_and_si512(_mm512_srli_epi32(p, 3), zset32(0x001Fu)),
                                                _mm512_and_si512(_mm512_srli_epi32(p, 5), zset32(0x07E0u))),
                                _mm512_and_si512(_mm512_srli_epi32(p, 8), zset32(0xF800u)));
    return _mm512_cvtepi32_epi16(w);
}
// Four 128-bit lanes a, b, c, d (low to high).
KS_INLINE Z zfour(V a, V b, V c, V d) {
    return _mm512_inserti64x4(_mm512_castsi256_si512(wboth(a, b)), wboth(c, d), 1);
}
// Texel pairs (x, x + 1) at the offsets of pixels a and b, as wpairs lays
// them out in each lane.
KS_INLINE V pairsOf(const uint32_t* texels, const uint32_t* o, int a, int b) {
    return _mm_unpacklo_epi32(load64(texels + o[a]), load64(texels + o[b]));
}

KS_INLINE Z zexpandPair(Z p) {
    const Z m = _mm512_and_si512(p, _mm512_broadcast_i32x4(_mm_setr_epi16(0x001F, 0x07E0, static_cast<short>(0xF800), 0,
                                                                          0x001F, 0x07E0, static_cast<short>(0xF800), 0)));
    const Z e = _mm512_mullo_epi16(m, _mm512_broadcast_i32x4(_mm_setr_epi16(2048, 32, 1, 0, 2048, 32, 1, 0)));
    return _mm512_or_si512(_mm512_srli_epi16(e, 8),
                           _mm512_mulhi_epu16(e, _mm512_broadcast_i32x4(_mm_setr_epi16(8, 4, 8, 0, 8, 4, 8, 0))));
}
// Sixteen RGB565 words in pixel order as two registers of pixel pairs
// (pixels 0 1 | 4 5 | 8 9 | 12 13 and 2 3 | 6 7 | ...), as wexpand565.
KS_INLINE void zexpand565(W d, Z& p01, Z& p23) {
    // Lane L: pixels 4L .. 4L + 3 in its low 64 bits.
    const Z q = _mm512_permutexvar_epi64(_mm512_setr_epi64(0, 0, 1, 1, 2, 2, 3, 3), _mm512_castsi256_si512(d));
    const Z dd = _mm512_unpacklo_epi16(q, q);
    p01 = zexpandPair(_mm512_unpacklo_epi32(dd, dd));
    p23 = zexpandPair(_mm512_unpackhi_epi32(dd, dd));
}
KS_INLINE Z zalphaLanes(Z p) { return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(p, 0xFF), 0xFF); }

// The texture blend of a sixteen-pixel group: the texels' channels (pixel
// pairs tex01, tex23) times the colours v01, v23 (with alpha 255 under
// MODULATE) / 255 into v01, v23, or the texels as they stand where the
// colour is white.
template <int kCol>
KS_INLINE void textured16(const SpanConstants& k, Z tex01, Z tex23, Z& v01, Z& v23) {
    if constexpr (kCol == kColWhite) {
        v01 = tex01;
        v23 = tex23;
    } else {
        const Z one = zk(k.alphaOne);
        v01 = zdiv255(_mm512_mullo_epi16(tex01, _mm512_or_si512(v01, one)));
        v23 = zdiv255(_mm512_mullo_epi16(tex23, _mm512_or_si512(v23, one)));
    }
}

// The alphas of a shaded sixteen-pixel group in pixel order; with the alpha
// test on, the pixels outside its range leave mask.
KS_INLINE Z alphaTested16(const SpanConstants& k, bool alphaTest, Z v01, Z v23, __mmask16& mask) {
    const Z alpha = zevens(_mm512_srli_epi64(v01, 48), _mm512_srli_epi64(v23, 48));
    if (alphaTest) {
        const __mmask16 outside =
            _mm512_cmplt_epi32_mask(alpha, zk(k.alphaLo)) | _mm512_cmpgt_epi32_mask(alpha, zk(k.alphaHi));
        mask &= static_cast<__mmask16>(k.alphaFlip[0] ? outside : ~outside);
    }
    return alpha;
}

// The frame blend and the stores of a sixteen-pixel group: the pixels of
// mask, shaded v01 and v23 (pixel pairs) with alphas alpha (in pixel order),
// as shadeTexels8 blends and stores each half.
template <int BK>
KS_INLINE void blendStore16(uint16_t* crow, uint32_t* zrow, int x, __mmask16 mask, Z zv, Z v01, Z v23, Z alpha,
                            bool zWrite) {
    W out;
    if constexpr (BK == BK_OFF) {
        out = zpack565x(v01, v23);
    } else {
        const Z k255 = _mm512_set1_epi16(255);
        const __mmask16 whole = _mm512_cmpeq_epi32_mask(alpha, zset32(255));
        if (BK == BK_ALPHA && (whole | static_cast<__mmask16>(~mask)) == 0xFFFF) {
            out = zpack565x(v01, v23);
        } else {
            Z d01, d23;
            zexpand565(_mm256_loadu_si256(reinterpret_cast<const W*>(crow + x)), d01, d23);
            const Z a01 = zalphaLanes(v01), a23 = zalphaLanes(v23);
            if constexpr (BK == BK_ALPHA) {
                const Z b01 = zdiv255(_mm512_add_epi16(_mm512_mullo_epi16(v01, a01),
                                                       _mm512_mullo_epi16(d01, _mm512_sub_epi16(k255, a01))));
                const Z b23 = zdiv255(_mm512_add_epi16(_mm512_mullo_epi16(v23, a23),
                                                       _mm512_mullo_epi16(d23, _mm512_sub_epi16(k255, a23))));
                out = zpack565x(b01, b23);
            } else {  // BK_ADD
                const Z b01 = _mm512_min_epi16(_mm512_add_epi16(d01, zdiv255(_mm512_mullo_epi16(v01, a01))), k255);
                const Z b23 = _mm512_min_epi16(_mm512_add_epi16(d23, zdiv255(_mm512_mullo_epi16(v23, a23))), k255);
                out = zpack565x(b01, b23);
            }
        }
    }
    _mm256_mask_storeu_epi16(crow + x, mask, out);
    if (zWrite) _mm512_mask_storeu_epi32(zrow + x, mask, zv);
}

// perspGroup's operations on sixteen lanes (see Lanes4).
struct Lanes16 {
    using F = __m512;
    using I = Z;
    static KS_INLINE F set(float v) { return _mm512_set1_ps(v); }
    static KS_INLINE F add(F a, F b) { return _mm512_add_ps(a, b); }
    static KS_INLINE F mul(F a, F b) { return _mm512_mul_ps(a, b); }
    static KS_INLINE F div(F a, F b) { return _mm512_div_ps(a, b); }
    static KS_INLINE F max(F a, F b) { return _mm512_max_ps(a, b); }
    static KS_INLINE F min(F a, F b) { return _mm512_min_ps(a, b); }
    static KS_INLINE I trunc(F a) { return _mm512_cvttps_epi32(a); }
    static KS_INLINE I zero() { return _mm512_setzero_si512(); }
    static KS_INLINE I orShifted(I lo, I hi) { return _mm512_or_si512(lo, _mm512_slli_epi32(hi, 16)); }
    static KS_INLINE I unpackLo(I a, I b) { return _mm512_unpacklo_epi32(a, b); }
    static KS_INLINE I unpackHi(I a, I b) { return _mm512_unpackhi_epi32(a, b); }
};

// The 64-bit depth offsets of a sixteen-pixel group's pixels from its first
// (pixels 0 1 | 4 5 | 8 9 | 12 13 in a, 2 3 | 6 7 | ... in b) and the step
// over sixteen, for a step dz a pixel.
KS_INLINE void depthOffsets16(int64_t dz, Z& a, Z& b, Z& step) {
    a = _mm512_setr_epi64(0, dz, 4 * dz, 5 * dz, 8 * dz, 9 * dz, 12 * dz, 13 * dz);
    b = _mm512_setr_epi64(2 * dz, 3 * dz, 6 * dz, 7 * dz, 10 * dz, 11 * dz, 14 * dz, 15 * dz);
    step = _mm512_set1_epi64(16 * dz);
}

// What a triangle's rows share in batchRow16 (see PerspRows8).
struct PerspRows16 {
    Z zOffA, zOffB, dz16;  // depth offsets of pixels 0 1 | 4 5 | 8 9 | 12 13 and 2 3 | 6 7 | ... , and over sixteen
    __m512 wlo, whi;
    Z colour;
};

KS_INLINE void perspRows16(PerspRows16& p, int64_t dz, float wmin, float wmax, V colour) {
    depthOffsets16(dz, p.zOffA, p.zOffB, p.dz16);
    p.wlo = _mm512_set1_ps(wmin);
    p.whi = _mm512_set1_ps(wmax);
    p.colour = _mm512_broadcast_i32x4(colour);
}

// The rows drawn sixteen pixels a group (in batches, as the wide groups'
// rows): bilinear, any blend the SIMD code draws; depth CMP_LESS or
// CMP_LESSEQUAL, wrapped or clamped (as every SIMD kind).
template <int TK>
constexpr bool kSixteen = TK == TK_BILINEAR;

// Batch8's record for groups of sixteen pixels.
template <bool kVarying>
struct Batch16 {
    alignas(64) uint32_t offsets[kBatchGroups][16];
    alignas(64) Z fxs[kBatchGroups], fys[kBatchGroups], depths[kBatchGroups];
    alignas(64) Z cols[kVarying ? kBatchGroups : 1][2];
    __mmask16 masks[kBatchGroups];
    int pixel[kBatchGroups];
    int n = 0;
};

// shadeBatch8 for groups of sixteen pixels.
template <int TK, int AK, int BK, int kCol>
KS_INLINE void shadeBatch16(const SpanContext& c, const PerspRows16& p, Batch16<kCol == kColVarying>& b) {
    const SpanConstants& k = c.k;
    const uint32_t* texels = c.tex.texels;
    const uint32_t* below = texels + c.tex.stride;
    const bool alphaTest = c.simdAlphaTest, zWrite = c.zWrite;
    constexpr bool kVarying = kCol == kColVarying;
    for (int j = 0; j < b.n; ++j) {
        __mmask16 mask = b.masks[j];
        const uint32_t* o = b.offsets[j];
        const Z top01 = zfour(pairsOf(texels, o, 0, 1), pairsOf(texels, o, 4, 5), pairsOf(texels, o, 8, 9),
                              pairsOf(texels, o, 12, 13));
        const Z top23 = zfour(pairsOf(texels, o, 2, 3), pairsOf(texels, o, 6, 7), pairsOf(texels, o, 10, 11),
                              pairsOf(texels, o, 14, 15));
        const Z bot01 = zfour(pairsOf(below, o, 0, 1), pairsOf(below, o, 4, 5), pairsOf(below, o, 8, 9),
                              pairsOf(below, o, 12, 13));
        const Z bot23 = zfour(pairsOf(below, o, 2, 3), pairsOf(below, o, 6, 7), pairsOf(below, o, 10, 11),
                              pairsOf(below, o, 14, 15));
        Z fx01, fx23, fy01, fy23;
        zwiden(b.fxs[j], fx01, fx23);
        zwiden(b.fys[j], fy01, fy23);
        const Z zero = _mm512_setzero_si512();
        const Z h0 = zlerp16(_mm512_unpacklo_epi8(top01, zero), _mm512_unpackhi_epi8(top01, zero), fx01);
        const Z h1 = zlerp16(_mm512_unpacklo_epi8(bot01, zero), _mm512_unpackhi_epi8(bot01, zero), fx01);
        const Z tex01 = zlerp16(h0, h1, fy01);
        const Z h2 = zlerp16(_mm512_unpacklo_epi8(top23, zero), _mm512_unpackhi_epi8(top23, zero), fx23);
        const Z h3 = zlerp16(_mm512_unpacklo_epi8(bot23, zero), _mm512_unpackhi_epi8(bot23, zero), fx23);
        const Z tex23 = zlerp16(h2, h3, fy23);
        Z v01 = kVarying ? b.cols[j][0] : p.colour, v23 = kVarying ? b.cols[j][1] : p.colour;
        textured16<kCol>(k, tex01, tex23, v01, v23);
        const Z alpha = alphaTested16(k, alphaTest, v01, v23, mask);
        if (BK == BK_OFF || mask != 0)
            blendStore16<BK>(c.color, c.depth, b.pixel[j], mask, b.depths[j], v01, v23, alpha, zWrite);
    }
    b.n = 0;
}

// batchRow8 sixteen pixels a group.
template <int TK, int AK, int BK, int kCol, int kZ>
KS_INLINE void batchRow16(const SpanContext& c, const PerspRows16& p, Batch16<kCol == kColVarying>& b, int y, int x,
                          int n, int64_t z0, const float* rq, const float* g) {
    static_assert(kSixteen<TK> && kZ != kZAny);
    constexpr bool kVarying = kCol == kColVarying;
    const SpanConstants& k = c.k;
    const __m128i wShift = _mm_cvtsi32_si128(c.tex.wShift);
    const int first = y * c.width + x;
    const uint32_t* zrow = c.depth + first;
    Z za = _mm512_add_epi64(_mm512_set1_epi64(z0), p.zOffA);
    Z zb = _mm512_add_epi64(_mm512_set1_epi64(z0), p.zOffB);
    __m512 d = _mm512_setr_ps(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    int m = b.n;
    for (int i = 0; i < n; i += 16) {
        const Z v = zevens(_mm512_srli_epi64(za, kZShift), _mm512_srli_epi64(zb, kZShift));
        const __mmask16 tail = static_cast<__mmask16>((1u << std::min(n - i, 16)) - 1u);
        const Z old = _mm512_loadu_si512(zrow + i);
        const __mmask16 mask = kZ == kZLess ? _mm512_mask_cmplt_epu32_mask(tail, v, old)
                                            : _mm512_mask_cmple_epu32_mask(tail, v, old);
        za = _mm512_add_epi64(za, p.dz16);
        zb = _mm512_add_epi64(zb, p.dz16);
        if (mask != 0) {
            Z s, t, v01 = p.colour, v23 = p.colour;
            perspGroup<Lanes16, true, kVarying>(rq, g, p.wlo, p.whi, d, c.vertexAlpha, s, t, v01, v23);
            if constexpr (AK == AK_CLAMP) {
                s = _mm512_min_epi32(_mm512_max_epi32(s, _mm512_setzero_si512()), zk(k.sMax));
                t = _mm512_min_epi32(_mm512_max_epi32(t, _mm512_setzero_si512()), zk(k.tMax));
            }
            const Z frac7 = zset32(0xFFu << 7);  // see shadeGroup
            b.fxs[m] = _mm512_and_si512(_mm512_srli_epi32(s, 1), frac7);
            b.fys[m] = _mm512_and_si512(_mm512_srli_epi32(t, 1), frac7);
            Z xi = _mm512_srai_epi32(s, 16), yi = _mm512_srai_epi32(t, 16);
            if constexpr (AK == AK_WRAP) {
                xi = _mm512_and_si512(xi, zk(k.wMask));
                yi = _mm512_and_si512(yi, zk(k.hMask));
            }
            // never negative: no sign extension
            _mm512_store_si512(b.offsets[m], _mm512_add_epi32(_mm512_add_epi32(_mm512_sll_epi32(yi, wShift), yi), xi));
            b.depths[m] = v;
            b.masks[m] = mask;
            b.pixel[m] = first + i;
            if constexpr (kVarying) {
                b.cols[m][0] = v01;
                b.cols[m][1] = v23;
            }
            if (++m == kBatchGroups) {
                b.n = m;
                shadeBatch16<TK, AK, BK, kCol>(c, p, b);
                m = 0;
            }
        }
        d = _mm512_add_ps(d, _mm512_set1_ps(16.0f));
    }
    b.n = m;
    if (m >= kBatchFlush) shadeBatch16<TK, AK, BK, kCol>(c, p, b);
}

// ---- rows without perspective, sixteen pixels a group -------------------------------
//
// The point-sampled and untextured rows without perspective (the in-match
// display's quads and bars): rowAvx2 sixteen pixels at a time, four groups
// of four in the 128-bit lanes, each lane computing what the SSE2 code
// computes for its four pixels.
template <int TK>
constexpr bool kSixteenFlat = TK == TK_POINT || TK == TK_NONE;

KS_INLINE Z zcolourPair(Z c0, Z c1) {
    const Z v = _mm512_packs_epi32(_mm512_srai_epi32(c0, 16), _mm512_srai_epi32(c1, 16));
    return _mm512_min_epi16(_mm512_max_epi16(v, _mm512_setzero_si512()), _mm512_set1_epi16(255));
}

// What a triangle's rows share in row16 (see PerspRows8): the offsets of
// the sixteen pixels' depths, coordinates and colours from the first pixel's
// and their steps over sixteen. The words step modulo 2^32 as the narrower
// groups' do, so each pixel's values are theirs.
struct FlatRows16 {
    Z zOffA, zOffB, dz16;  // pixels 0 1 | 4 5 | 8 9 | 12 13 and 2 3 | 6 7 | ...
    Z sOff, tOff, ds16, dt16;
    Z cOff[4], dc16;       // cOff[j]: pixels j, j + 4, j + 8, j + 12
    Z fixed;               // one colour: a pixel pair
};

KS_INLINE void flatRows16(FlatRows16& p, int64_t dz, const SpanAttrs& st, V dcol, V colour) {
    depthOffsets16(dz, p.zOffA, p.zOffB, p.dz16);
    const Z lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    p.sOff = _mm512_mullo_epi32(lanes, zset32(st.ds));
    p.tOff = _mm512_mullo_epi32(lanes, zset32(st.dt));
    p.ds16 = zset32(16 * st.ds);
    p.dt16 = zset32(16 * st.dt);
    const Z dc = _mm512_broadcast_i32x4(dcol);
    for (int j = 0; j < 4; ++j)
        p.cOff[j] = _mm512_mullo_epi32(dc, _mm512_setr_epi32(j, j, j, j, j + 4, j + 4, j + 4, j + 4, j + 8, j + 8, j + 8,
                                                             j + 8, j + 12, j + 12, j + 12, j + 12));
    p.dc16 = _mm512_slli_epi32(dc, 4);
    p.fixed = _mm512_broadcast_i32x4(colour);
}

// rowAvx2 for the kinds kSixteenFlat admits, with the triangle's shared
// values p: st the row's first s and t (the low two words), col0 its first
// colour (b g r a); kZ as for rowAvx2.
template <int TK, int AK, int BK, int kCol, int kZ>
KS_INLINE void row16(const SpanContext& c, const FlatRows16& p, int y, int x, int n, int64_t z0, V st, V col0) {
    static_assert(kSixteenFlat<TK>);
    uint16_t* crow = c.color + static_cast<size_t>(y) * c.width;
    uint32_t* zrow = c.depth + static_cast<size_t>(y) * c.width;
    const SpanConstants& k = c.k;
    const bool alphaTest = c.simdAlphaTest, zWrite = c.zWrite;
    constexpr bool kTextured = TK != TK_NONE, kVarying = kCol == kColVarying;
    Z za = _mm512_add_epi64(_mm512_set1_epi64(z0), p.zOffA);
    Z zb = _mm512_add_epi64(_mm512_set1_epi64(z0), p.zOffB);
    Z s = _mm512_add_epi32(_mm512_broadcastd_epi32(st), p.sOff);
    Z t = _mm512_add_epi32(_mm512_broadcastd_epi32(_mm_shuffle_epi32(st, _MM_SHUFFLE(1, 1, 1, 1))), p.tOff);
    const Z col = _mm512_broadcast_i32x4(col0);
    Z c0 = _mm512_add_epi32(col, p.cOff[0]), c1 = _mm512_add_epi32(col, p.cOff[1]);
    Z c2 = _mm512_add_epi32(col, p.cOff[2]), c3 = _mm512_add_epi32(col, p.cOff[3]);
    const Z dz16 = p.dz16, ds16 = p.ds16, dt16 = p.dt16, dc16 = p.dc16, fixed = p.fixed;
    // The depth comparison of kZAny as masks (the context's words are alike
    // in every lane); unsigned comparisons, as the signed ones of the flipped words.
    const __mmask16 zEq = k.zEq[0] ? 0xFFFF : 0, zLt = k.zLtDiff[0] ? 0xFFFF : 0, zGt = k.zGtDiff[0] ? 0xFFFF : 0;
    const __m128i wShift = _mm_cvtsi32_si128(c.tex.wShift);
    const uint32_t* texels = c.tex.texels;
    for (int i = 0; i < n; i += 16, x += 16) {
        const __mmask16 tail = static_cast<__mmask16>((1u << std::min(n - i, 16)) - 1u);
        const Z zv = zevens(_mm512_srli_epi64(za, kZShift), _mm512_srli_epi64(zb, kZShift));
        __mmask16 mask;
        if constexpr (kZ == kZLess) {
            mask = _mm512_mask_cmplt_epu32_mask(tail, zv, _mm512_loadu_si512(zrow + x));
        } else if constexpr (kZ == kZLessEqual) {
            mask = _mm512_mask_cmple_epu32_mask(tail, zv, _mm512_loadu_si512(zrow + x));
        } else if ((zLt | zGt) == 0) {  // ALWAYS or NEVER: the old depths do not matter
            mask = zEq & tail;
        } else {
            const Z old = _mm512_loadu_si512(zrow + x);
            mask = (zEq ^ ((_mm512_cmplt_epu32_mask(zv, old) & zLt) | (_mm512_cmpgt_epu32_mask(zv, old) & zGt))) & tail;
        }
        if (mask != 0) {
            Z v01 = fixed, v23 = fixed;
            if constexpr (kVarying) {
                v01 = zcolourPair(c0, c1);
                v23 = zcolourPair(c2, c3);
            }
            if constexpr (kTextured) {
                Z xi = _mm512_srai_epi32(s, 16), yi = _mm512_srai_epi32(t, 16);
                if constexpr (AK == AK_WRAP) {
                    xi = _mm512_and_si512(xi, zk(k.wMask));
                    yi = _mm512_and_si512(yi, zk(k.hMask));
                } else {
                    xi = _mm512_min_epi32(_mm512_max_epi32(xi, _mm512_setzero_si512()), zk(k.wMask));
                    yi = _mm512_min_epi32(_mm512_max_epi32(yi, _mm512_setzero_si512()), zk(k.hMask));
                }
                // Plain loads, not a gather (see shadeGroup8).
                alignas(64) uint32_t o[16];  // never negative (masked or clamped): no sign extension
                _mm512_store_si512(o, _mm512_add_epi32(_mm512_add_epi32(_mm512_sll_epi32(yi, wShift), yi), xi));
                const auto texel = [&](int j) { return static_cast<int>(texels[o[j]]); };
                const Z p = zfour(_mm_setr_epi32(texel(0), texel(1), texel(2), texel(3)),
                                  _mm_setr_epi32(texel(4), texel(5), texel(6), texel(7)),
                                  _mm_setr_epi32(texel(8), texel(9), texel(10), texel(11)),
                                  _mm_setr_epi32(texel(12), texel(13), texel(14), texel(15)));
                textured16<kCol>(k, _mm512_unpacklo_epi8(p, _mm512_setzero_si512()),
                                 _mm512_unpackhi_epi8(p, _mm512_setzero_si512()), v01, v23);
            }
            const Z alpha = alphaTested16(k, alphaTest, v01, v23, mask);
            if (mask != 0) blendStore16<BK>(crow, zrow, x, mask, zv, v01, v23, alpha, zWrite);
        }
        za = _mm512_add_epi64(za, dz16);
        zb = _mm512_add_epi64(zb, dz16);
        if constexpr (kTextured) {
            s = _mm512_add_epi32(s, ds16);
            t = _mm512_add_epi32(t, dt16);
        }
        if constexpr (kVarying) {
            c0 = _mm512_add_epi32(c0, dc16);
            c1 = _mm512_add_epi32(c1, dc16);
            c2 = _mm512_add_epi32(c2, dc16);
            c3 = _mm512_add_epi32(c3, dc16);
        }
    }
}
#endif  // KS_SOFT_AVX512_PASS
#endif  // KS_SOFT_AVX2_PASS

// One row of a triangle without perspective in one sweep: the depth test of
// each group (the row's depth stays within 0..1, as for depthRowSse2), then its
// shading. The same pixels as the depth pass and span function one after the
// other: a pixel's test reads only its own depth, which no other pixel of the
// row writes.
// kCol (kColVarying by default): with one colour, every pixel takes colour
// (a pixel pair as colourPair gives it) and the colours do not step.
template <int TK, int AK, int BK, int kCol = kColVarying>
KS_INLINE void rowSse2(const SpanContext& c, int y, int x, int n, int64_t z0, int64_t dz, V s, V t, V ds4, V dt4,
                       V col0, V dcol, V dcol4, V colour = V{}) {
#if KS_SOFT_AVX2_PASS
    if (n > 4) {
        switch (depthKind(c)) {
            case kZLess: return rowAvx2<TK, AK, BK, kCol, kZLess>(c, y, x, n, z0, dz, s, t, ds4, dt4, col0, dcol, dcol4, colour);
            case kZLessEqual:
                return rowAvx2<TK, AK, BK, kCol, kZLessEqual>(c, y, x, n, z0, dz, s, t, ds4, dt4, col0, dcol, dcol4, colour);
            default: return rowAvx2<TK, AK, BK, kCol>(c, y, x, n, z0, dz, s, t, ds4, dt4, col0, dcol, dcol4, colour);
        }
    }
#endif
    uint16_t* crow = c.color + static_cast<size_t>(y) * c.width;
    uint32_t* zrow = c.depth + static_cast<size_t>(y) * c.width;
    const V lanes = _mm_setr_epi32(0, 1, 2, 3);
    const V flip = set32(0x80000000u);
    const SpanConstants& k = c.k;
    // pixels 0 1, 2 3
    V za = _mm_add_epi64(_mm_set1_epi64x(z0), _mm_set_epi64x(dz, 0));
    V zb = _mm_add_epi64(_mm_set1_epi64x(z0), _mm_set_epi64x(3 * dz, 2 * dz));
    const V dz4 = _mm_set1_epi64x(4 * dz);
    Colours col(col0, dcol);
    for (int i = 0; i < n; i += 4, x += 4) {
        const V v = evens(_mm_srli_epi64(za, kZShift), _mm_srli_epi64(zb, kZShift));
        // Unsigned words compared as signed with the sign bit flipped.
        const V a = _mm_xor_si128(v, flip), b = _mm_xor_si128(loadu(zrow + x), flip);
        const V pass = depthPasses(k, a, b);
        const V mask = _mm_and_si128(pass, _mm_cmplt_epi32(lanes, set32(n - i)));
        if (bitsOf(mask) != 0) {
            if constexpr (kCol == kColVarying)
                shadeGroup<TK, AK, BK>(c, crow, zrow, x, mask, v, s, t, colourPair(col.c0, col.c1),
                                       colourPair(col.c2, col.c3));
            else
                shadeGroup<TK, AK, BK, kCol == kColWhite>(c, crow, zrow, x, mask, v, s, t, colour, colour);
        }
        za = _mm_add_epi64(za, dz4);
        zb = _mm_add_epi64(zb, dz4);
        s = _mm_add_epi32(s, ds4);
        t = _mm_add_epi32(t, dt4);
        col.advance(dcol4);
    }
}

// rowSse2 from a span's attributes.
template <int TK, int AK, int BK>
KS_INLINE void rowSse2(const SpanContext& c, int y, int x, int n, int64_t z0, int64_t dz, const SpanAttrs& at) {
    const V s = _mm_setr_epi32(static_cast<int>(at.s), static_cast<int>(at.s + at.ds),
                               static_cast<int>(at.s + 2 * at.ds), static_cast<int>(at.s + 3 * at.ds));
    const V t = _mm_setr_epi32(static_cast<int>(at.t), static_cast<int>(at.t + at.dt),
                               static_cast<int>(at.t + 2 * at.dt), static_cast<int>(at.t + 3 * at.dt));
    const V dcol = _mm_setr_epi32(static_cast<int>(at.dc[2]), static_cast<int>(at.dc[1]), static_cast<int>(at.dc[0]),
                                  static_cast<int>(at.dc[3]));
    const V col0 = _mm_setr_epi32(static_cast<int>(at.c[2]), static_cast<int>(at.c[1]), static_cast<int>(at.c[0]),
                                  static_cast<int>(at.c[3]));
    rowSse2<TK, AK, BK>(c, y, x, n, z0, dz, s, t, set32(4 * at.ds), set32(4 * at.dt), col0, dcol,
                        _mm_slli_epi32(dcol, 2));
}

// Asks for the depth and frame words at both ends of columns x0..x1 of row y
// ahead of their use: the rows' start values are evaluated first (see
// rowsSse2), so the first reads of a row, which miss the caches when a
// triangle starts, overlap with that work instead of waiting on it (the
// processor follows a row from there on by itself).
KS_INLINE void prefetchRow(const SpanContext& c, int y, int x0, int x1) {
    const size_t row = static_cast<size_t>(y) * c.width;
    _mm_prefetch(reinterpret_cast<const char*>(c.depth + row + x0), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(c.color + row + x0), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(c.depth + row + x1), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(c.color + row + x1), _MM_HINT_T0);
}

// What the rows of one triangle share in perspRowSse2, set once a triangle
// (see PerspRows8).
struct PerspRows4 {
    V zOffA, zOffB, dz4;  // depth offsets of pixels 0 1 and 2 3 from the first, and over four
    __m128 wlo, whi;
    V colour;
};

KS_INLINE void perspRows4(PerspRows4& p, int64_t dz, float wmin, float wmax, V colour) {
    p.zOffA = _mm_set_epi64x(dz, 0);
    p.zOffB = _mm_set_epi64x(3 * dz, 2 * dz);
    p.dz4 = _mm_set1_epi64x(4 * dz);
    p.wlo = _mm_set1_ps(wmin);
    p.whi = _mm_set1_ps(wmax);
    p.colour = colour;
}

// Pixels x .. x + n - 1 of row y of a triangle with perspective, d0 columns
// from the row's first covered pixel, in one sweep: each group's depth test
// (kZc: the results of the scalar depth pass in c.zc; else the depth z0 at x
// stepping by the triangle's dz, within 0..1 as for rowSse2), then the
// attributes of a group with a passing pixel from the row's float planes rq
// and steps g, and its shading; p holds what the triangle's rows share.
template <int TK, int AK, int BK, bool kZc, int kCol>
KS_INLINE void perspRowSse2(const SpanContext& c, const PerspRows4& p, int y, int x, int n, int64_t z0,
                            const float* rq, const float* g, float d0) {
    uint16_t* crow = c.color + static_cast<size_t>(y) * c.width;
    uint32_t* zrow = c.depth + static_cast<size_t>(y) * c.width;
    const V lanes = _mm_setr_epi32(0, 1, 2, 3);
    const V flip = set32(0x80000000u), none = set32(kNoFragment);
    const bool vertexAlpha = c.vertexAlpha;
    const SpanConstants& k = c.k;
    V za = _mm_add_epi64(_mm_set1_epi64x(z0), p.zOffA);
    V zb = _mm_add_epi64(_mm_set1_epi64x(z0), p.zOffB);
    __m128 d = _mm_add_ps(_mm_set1_ps(d0), _mm_setr_ps(0, 1, 2, 3));
    const __m128 four = _mm_set1_ps(4.0f);
    for (int i = 0; i < n; i += 4, x += 4) {
        V v, mask;
        if constexpr (kZc) {
            v = loadu(c.zc + x);
            mask = _mm_andnot_si128(_mm_cmpeq_epi32(v, none), _mm_cmplt_epi32(lanes, set32(n - i)));
        } else {
            v = evens(_mm_srli_epi64(za, kZShift), _mm_srli_epi64(zb, kZShift));
            // Unsigned words compared as signed with the sign bit flipped.
            const V a = _mm_xor_si128(v, flip), b = _mm_xor_si128(loadu(zrow + x), flip);
            const V pass = depthPasses(k, a, b);
            mask = _mm_and_si128(pass, _mm_cmplt_epi32(lanes, set32(n - i)));
            za = _mm_add_epi64(za, p.dz4);
            zb = _mm_add_epi64(zb, p.dz4);
        }
        if (bitsOf(mask) != 0) {
            V s = zero(), t = zero(), v01 = p.colour, v23 = p.colour;
            perspGroup<Lanes4, TK != TK_NONE, kCol == kColVarying>(rq, g, p.wlo, p.whi, d, vertexAlpha, s, t, v01, v23);
            shadeGroup<TK, AK, BK, kCol == kColWhite>(c, crow, zrow, x, mask, v, s, t, v01, v23);
        }
        d = _mm_add_ps(d, four);
    }
}

#if KS_SOFT_AVX2_PASS
// perspRowsWith's rows in batches (see Batch8): bilinear, depth CMP_LESS or
// CMP_LESSEQUAL (kZ), eight pixels a group or, with AVX-512, sixteen. A row
// whose depth leaves 0..1 takes the scalar depth pass and is shaded from its
// results after the batch so far.
template <int TK, int AK, int BK, int kCol, int kZ>
void perspRowsBatched(const SpanContext& c, const TriangleRows& r, const PerspRows8& p8, V colour) {
#if KS_SOFT_AVX512_PASS
    // Rows of up to eight pixels in groups of eight, longer ones in groups of sixteen.
    alignas(64) PerspRows16 p;
    perspRows16(p, r.dz, r.wmin, r.wmax, colour);
    Batch16<kCol == kColVarying> b;
    Batch8<kCol == kColVarying> b8;
    auto row = [&](int y, int x, int n, int64_t z0, const float* rq) {
        if (n > 8)
            batchRow16<TK, AK, BK, kCol, kZ>(c, p, b, y, x, n, z0, rq, r.g);
        else
            batchRow8<TK, AK, BK, kCol, kZ>(c, p8, b8, y, x, n, z0, rq, r.g);
    };
    auto shade = [&] {
        shadeBatch16<TK, AK, BK, kCol>(c, p, b);
        shadeBatch8<TK, AK, BK, kCol>(c, p8, b8);
    };
#else
    (void)colour;
    Batch8<kCol == kColVarying> b;
    auto row = [&](int y, int x, int n, int64_t z0, const float* rq) {
        batchRow8<TK, AK, BK, kCol, kZ>(c, p8, b, y, x, n, z0, rq, r.g);
    };
    auto shade = [&] { shadeBatch8<TK, AK, BK, kCol>(c, p8, b); };
#endif
    const int rows = r.y1 - r.y0 + 1;
    for (int i = 0; i < rows; ++i) {
        const int rowX = r.first[i], xEnd = r.last[i];
        if (rowX > xEnd) continue;
        const int y = r.y0 + i;
        const int64_t zRow = r.zStart[i];
        const float* rq = r.planes + 8 * i;
        const int64_t zEnd = zRow + static_cast<int64_t>(xEnd - rowX) * r.dz;
        if (zRow >= 0 && zRow <= kZOne && zEnd >= 0 && zEnd <= kZOne) {
            row(y, rowX, xEnd - rowX + 1, zRow, rq);
            continue;
        }
        int first, last;
        if (!depthPassScalar(c, y, rowX, xEnd, zRow, r.dz, first, last)) continue;
        shade();
        perspRowAvx2<TK, AK, BK, true, kCol>(c, p8, y, first, last - first + 1, 0, rq, r.g, static_cast<float>(first - rowX));
    }
    shade();
}
#endif

// All rows of a triangle with perspective. Every row's depth and float planes
// at its first covered pixel first (see rowsSse2), then each row in one sweep.
// Rows whose depth leaves 0..1 take the scalar depth pass first, as the
// rasterizer's own loop does, and are shaded from its results.
template <int TK, int AK, int BK, int kCol>
void perspRowsWith(const SpanContext& c, const TriangleRows& r, V colour) {
    const int rows = r.y1 - r.y0 + 1;
#if KS_SOFT_AVX2_PASS
    // The planes in registers: the rows' stores below may alias anything,
    // and would have them read again at every row.
    const __m256d q0 = _mm256_loadu_pd(r.q), gx0 = _mm256_loadu_pd(r.gx), gy0 = _mm256_loadu_pd(r.gy);
    float* const planes = r.planes;
#endif
    for (int i = 0; i < rows; ++i) {
        const int x0 = r.first[i];
        if (x0 > r.last[i]) continue;
        prefetchRow(c, r.y0 + i, x0, r.last[i]);
        const double ox = static_cast<double>(x0) - r.xs0, oy = static_cast<double>(r.y0 + i) - r.ys0;
        r.zStart[i] = roundClamp((r.z0 + r.gzx * ox + r.gzy * oy) * kZScale, -kZRowLimit, kZRowLimit);
#if KS_SOFT_AVX2_PASS
        // perspRowPlanes and perspRowFloats four planes a register (the same
        // operations on each lane); with one colour (kCol) the colour planes
        // are not read.
        const __m256d oxv = _mm256_set1_pd(ox), oyv = _mm256_set1_pd(oy);
        auto planes4 = [&](__m256d q, __m256d gx, __m256d gy, int k) {
            const __m256d v = _mm256_add_pd(_mm256_add_pd(q, _mm256_mul_pd(gx, oxv)), _mm256_mul_pd(gy, oyv));
            _mm_storeu_ps(planes + 8 * i + k, _mm256_cvtpd_ps(v));
        };
        planes4(q0, gx0, gy0, 0);
        if constexpr (kCol == kColVarying)
            planes4(_mm256_loadu_pd(r.q + 4), _mm256_loadu_pd(r.gx + 4), _mm256_loadu_pd(r.gy + 4), 4);
#else
        double rowQ[7];
        perspRowPlanes(r.q, r.gx, r.gy, ox, oy, true, rowQ);
        perspRowFloats(rowQ, r.planes + 8 * i);
#endif
    }
    alignas(16) PerspRows4 p4;
    perspRows4(p4, r.dz, r.wmin, r.wmax, colour);
#if KS_SOFT_AVX2_PASS
    alignas(32) PerspRows8 p8;
    perspRows8(p8, c, r.dz, r.wmin, r.wmax, colour);
    if constexpr (TK == TK_BILINEAR) {
        switch (depthKind(c)) {
            case kZLess: return perspRowsBatched<TK, AK, BK, kCol, kZLess>(c, r, p8, colour);
            case kZLessEqual: return perspRowsBatched<TK, AK, BK, kCol, kZLessEqual>(c, r, p8, colour);
            default: break;
        }
    }
#endif
    for (int i = 0; i < rows; ++i) {
        const int rowX = r.first[i], xEnd = r.last[i];
        if (rowX > xEnd) continue;
        const int y = r.y0 + i;
        const int64_t zRow = r.zStart[i];
        const float* rq = r.planes + 8 * i;
        const int64_t zEnd = zRow + static_cast<int64_t>(xEnd - rowX) * r.dz;
        if (zRow >= 0 && zRow <= kZOne && zEnd >= 0 && zEnd <= kZOne) {
#if KS_SOFT_AVX2_PASS
            if (xEnd - rowX >= 4) {
                const int n = xEnd - rowX + 1;
                switch (depthKind(c)) {
                    case kZLess: perspRowAvx2<TK, AK, BK, false, kCol, kZLess>(c, p8, y, rowX, n, zRow, rq, r.g, 0.0f); break;
                    case kZLessEqual:
                        perspRowAvx2<TK, AK, BK, false, kCol, kZLessEqual>(c, p8, y, rowX, n, zRow, rq, r.g, 0.0f);
                        break;
                    default: perspRowAvx2<TK, AK, BK, false, kCol>(c, p8, y, rowX, n, zRow, rq, r.g, 0.0f);
                }
                continue;
            }
#endif
            perspRowSse2<TK, AK, BK, false, kCol>(c, p4, y, rowX, xEnd - rowX + 1, zRow, rq, r.g, 0.0f);
            continue;
        }
        int first, last;
        if (!depthPassScalar(c, y, rowX, xEnd, zRow, r.dz, first, last)) continue;
#if KS_SOFT_AVX2_PASS
        if (last - first >= 4) {
            perspRowAvx2<TK, AK, BK, true, kCol>(c, p8, y, first, last - first + 1, 0, rq, r.g,
                                                 static_cast<float>(first - rowX));
            continue;
        }
#endif
        perspRowSse2<TK, AK, BK, true, kCol>(c, p4, y, first, last - first + 1, 0, rq, r.g,
                                             static_cast<float>(first - rowX));
    }
}

// A triangle whose vertices' colours are alike has colour planes of zero, and
// with 1 / w finite (w at least wmin) every pixel's colour is vertex 0's
// exactly, as perspGroup would compute it: the rows take that colour as it
// stands, and where it is white under a textured blend (tex * 255 / 255), the
// texel itself.
template <int TK, int AK, int BK>
void perspRowsSse2(const SpanContext& c, const TriangleRows& r) {
    bool alike = r.wmin >= 1e-30f;
    for (int k = 3; k < 7; ++k)
        if (r.q[k] != 0.0 || r.gx[k] != 0.0 || r.gy[k] != 0.0) alike = false;
    if (!alike) return perspRowsWith<TK, AK, BK, kColVarying>(c, r, zero());
    int ch[4];
    for (int k = 0; k < 4; ++k) ch[k] = static_cast<int>(clampF(r.g[kPerspBase + 3 + k], 0.0f, 255.0f));
    V colour;
    const int mode = oneColour(c, TK != TK_NONE, ch[0], ch[1], ch[2], c.vertexAlpha ? ch[3] : 0, colour);
    if constexpr (TK != TK_NONE)
        if (mode == kColWhite) return perspRowsWith<TK, AK, BK, kColWhite>(c, r, colour);
    perspRowsWith<TK, AK, BK, kColConstant>(c, r, colour);
}

// The lines of texels row i of a point-sampled triangle without perspective
// reads, asked for ahead (kTexelRowsAhead rows before it is drawn) where the
// row keeps to one row of texels (the display's quads): a texture the stage's
// drawing pushed out of the caches is otherwise waited on line after line.
constexpr int kTexelRowsAhead = 2;
constexpr int kTexelLinesAhead = 16;  // at most, a row

KS_INLINE void prefetchTexelRow(const SpanContext& c, const TriangleRows& r, int i) {
    const int rows = r.y1 - r.y0 + 1;
    if (i >= rows || r.steps.dt != 0) return;
    const int x0 = r.first[i], x1 = r.last[i];
    if (x0 > x1) return;
    const TexInfo& tx = c.tex;
    const int32_t s = static_cast<int32_t>(r.start[8 * i]), t = static_cast<int32_t>(r.start[8 * i + 1]);
    const int yi = std::clamp(t >> 16, 0, tx.h - 1);
    const int64_t sEnd = static_cast<int64_t>(s) + static_cast<int64_t>(static_cast<int32_t>(r.steps.ds)) * (x1 - x0);
    const int lo = static_cast<int>(std::clamp<int64_t>(std::min<int64_t>(s, sEnd) >> 16, 0, tx.w - 1));
    const int hi = static_cast<int>(std::clamp<int64_t>(std::max<int64_t>(s, sEnd) >> 16, 0, tx.w - 1));
    const uint32_t* row = tx.texels + static_cast<size_t>(yi) * tx.stride;
    const int last = std::min(hi, lo + 16 * (kTexelLinesAhead - 1));
    for (int x = lo; x <= last; x += 16) _mm_prefetch(reinterpret_cast<const char*>(row + x), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(row + hi), _MM_HINT_T0);
}

// All rows of a triangle without perspective. Each row's start values are the
// planes at its first covered pixel, evaluated as the rasterizer evaluates them
// (pairs of attributes in SSE2, the depth in scalar double), and go straight
// into registers. kCol and colour as for rowSse2.
template <int TK, int AK, int BK, int kCol>
void rowsWith(const SpanContext& c, const TriangleRows& r, V colour) {
    constexpr bool textured = TK != TK_NONE;
    const int rows = r.y1 - r.y0 + 1;
    // The start values of every row first, in a loop of their own: the rows'
    // evaluations do not depend on each other and overlap.
    const __m128d fix = _mm_set1_pd(kFix);
    for (int i = 0; i < rows; ++i) {
        const int x0 = r.first[i];
        if (x0 > r.last[i]) continue;
        prefetchRow(c, r.y0 + i, x0, r.last[i]);
        const double ox = static_cast<double>(x0) - r.xs0, oy = static_cast<double>(r.y0 + i) - r.ys0;
        r.zStart[i] = roundClamp((r.z0 + r.gzx * ox + r.gzy * oy) * kZScale, -kZRowLimit, kZRowLimit);
        const __m128d oxv = _mm_set1_pd(ox), oyv = _mm_set1_pd(oy);
        V st2 = zero();
        if constexpr (textured)
            st2 = roundClamp2(_mm_mul_pd(planePair(r.q, r.gx, r.gy, 1, oxv, oyv), fix), -kCoordLimit, kCoordLimit);
        const V rg = roundClamp2<true>(_mm_mul_pd(planePair(r.q, r.gx, r.gy, 3, oxv, oyv), fix), 0.0, kColMax);
        const V ba = roundClamp2<true>(_mm_mul_pd(planePair(r.q, r.gx, r.gy, 5, oxv, oyv), fix), 0.0, kColMax);
        storeu(r.start + 8 * i, st2);
        // b r a g -> b g r a
        storeu(r.start + 8 * i + 4, _mm_shuffle_epi32(_mm_unpacklo_epi32(ba, rg), _MM_SHUFFLE(2, 1, 3, 0)));
    }

    const SpanAttrs& st = r.steps;
    const V sOff = _mm_setr_epi32(0, static_cast<int>(st.ds), static_cast<int>(2 * st.ds), static_cast<int>(3 * st.ds));
    const V tOff = _mm_setr_epi32(0, static_cast<int>(st.dt), static_cast<int>(2 * st.dt), static_cast<int>(3 * st.dt));
    const V ds4 = set32(4 * st.ds), dt4 = set32(4 * st.dt);
    const V dcol = _mm_setr_epi32(static_cast<int>(st.dc[2]), static_cast<int>(st.dc[1]), static_cast<int>(st.dc[0]),
                                  static_cast<int>(st.dc[3]));
    const V dcol4 = _mm_slli_epi32(dcol, 2);
#if KS_SOFT_AVX512_PASS
    alignas(64) FlatRows16 p16;
    if constexpr (kSixteenFlat<TK>) flatRows16(p16, r.dz, st, dcol, colour);
#endif
    for (int i = 0; i < rows; ++i) {
        if constexpr (TK == TK_POINT) prefetchTexelRow(c, r, i + kTexelRowsAhead);
        const int x0 = r.first[i], x1 = r.last[i];
        if (x0 > x1) continue;
        const int y = r.y0 + i;
        const int64_t z0 = r.zStart[i];
        const V st2 = loadu(r.start + 8 * i), col0 = loadu(r.start + 8 * i + 4);
        const V s = _mm_add_epi32(_mm_shuffle_epi32(st2, _MM_SHUFFLE(0, 0, 0, 0)), sOff);
        const V t = _mm_add_epi32(_mm_shuffle_epi32(st2, _MM_SHUFFLE(1, 1, 1, 1)), tOff);
        const int64_t zEnd = z0 + static_cast<int64_t>(x1 - x0) * r.dz;
        if (z0 >= 0 && z0 <= kZOne && zEnd >= 0 && zEnd <= kZOne) {
#if KS_SOFT_AVX512_PASS
            // Rows of more than eight pixels go sixteen at a time.
            if constexpr (kSixteenFlat<TK>) {
                const int n = x1 - x0 + 1;
                if (n > 8) {
                    switch (depthKind(c)) {
                        case kZLess: row16<TK, AK, BK, kCol, kZLess>(c, p16, y, x0, n, z0, st2, col0); break;
                        case kZLessEqual: row16<TK, AK, BK, kCol, kZLessEqual>(c, p16, y, x0, n, z0, st2, col0); break;
                        default: row16<TK, AK, BK, kCol, kZAny>(c, p16, y, x0, n, z0, st2, col0);
                    }
                    continue;
                }
            }
#endif
            rowSse2<TK, AK, BK, kCol>(c, y, x0, x1 - x0 + 1, z0, r.dz, s, t, ds4, dt4, col0, dcol, dcol4, colour);
            continue;
        }
        // Depth clamped or discarded somewhere along the row: the scalar depth
        // pass, then the span from the first fragment.
        int first, last;
        if (!depthPassScalar(c, y, x0, x1, z0, r.dz, first, last)) continue;
        SpanAttrs at = st;
        at.s = r.start[8 * i];
        at.t = r.start[8 * i + 1];
        at.c[2] = r.start[8 * i + 4];
        at.c[1] = r.start[8 * i + 5];
        at.c[0] = r.start[8 * i + 6];
        at.c[3] = r.start[8 * i + 7];
        advance(at, first - x0);
        spanSse2<TK, AK, BK>(c, y, first, last - first + 1, at);
    }
}

// A triangle whose vertices' colours are alike has colour gradients of zero:
// every row starts at vertex 0's colour exactly and steps by zero, so the
// rows take that colour as it stands, and where it is white under a textured
// blend, the texel itself (see perspRowsSse2).
template <int TK, int AK, int BK>
void rowsSse2(const SpanContext& c, const TriangleRows& r) {
    bool alike = true;
    for (int k = 3; k < 7; ++k)
        if (r.gx[k] != 0.0 || r.gy[k] != 0.0) alike = false;
    if (!alike) return rowsWith<TK, AK, BK, kColVarying>(c, r, zero());
    int ch[4];
    for (int k = 0; k < 4; ++k) ch[k] = static_cast<int>(roundClamp(r.q[3 + k] * kFix, 0.0, kColMax) >> 16);
    V colour;
    const int mode = oneColour(c, TK != TK_NONE, ch[0], ch[1], ch[2], ch[3], colour);
    if constexpr (TK != TK_NONE)
        if (mode == kColWhite) return rowsWith<TK, AK, BK, kColWhite>(c, r, colour);
    rowsWith<TK, AK, BK, kColConstant>(c, r, colour);
}

template <int TK, int AK>
SpanFn pickBlendSse2(int bk) {
    switch (bk) {
        case BK_OFF: return spanSse2<TK, AK, BK_OFF>;
        case BK_ALPHA: return spanSse2<TK, AK, BK_ALPHA>;
        case BK_ADD: return spanSse2<TK, AK, BK_ADD>;
        default: return nullptr;
    }
}

template <int TK, int AK>
RowsFn pickRowsBlendSse2(int bk, bool persp) {
    switch (bk) {
        case BK_OFF: return persp ? perspRowsSse2<TK, AK, BK_OFF> : rowsSse2<TK, AK, BK_OFF>;
        case BK_ALPHA: return persp ? perspRowsSse2<TK, AK, BK_ALPHA> : rowsSse2<TK, AK, BK_ALPHA>;
        case BK_ADD: return persp ? perspRowsSse2<TK, AK, BK_ADD> : rowsSse2<TK, AK, BK_ADD>;
        default: return nullptr;
    }
}

template <int TK>
RowsFn pickRowsAddrSse2(const SpanKinds& k, bool persp) {
    switch (k.ak) {
        case AK_WRAP: return pickRowsBlendSse2<TK, AK_WRAP>(k.bk, persp);
        case AK_CLAMP: return pickRowsBlendSse2<TK, AK_CLAMP>(k.bk, persp);
        default: return nullptr;
    }
}

template <int TK>
SpanFn pickAddrSse2(const SpanKinds& k) {
    switch (k.ak) {
        case AK_WRAP: return pickBlendSse2<TK, AK_WRAP>(k.bk);
        case AK_CLAMP: return pickBlendSse2<TK, AK_CLAMP>(k.bk);
        default: return nullptr;
    }
}

// Lanes where the depth comparison with mask ZM fails (a, b with the sign bit
// flipped: unsigned words compared as signed).
template <uint32_t ZM>
KS_INLINE V depthFails(V a, V b) {
    const V ones = set32(~0u);
    if constexpr (ZM == 1) return _mm_xor_si128(_mm_cmplt_epi32(a, b), ones);   // LESS
    if constexpr (ZM == 2) return _mm_xor_si128(_mm_cmpeq_epi32(a, b), ones);   // EQUAL
    if constexpr (ZM == 3) return _mm_cmpgt_epi32(a, b);                         // LESSEQUAL
    if constexpr (ZM == 4) return _mm_xor_si128(_mm_cmpgt_epi32(a, b), ones);   // GREATER
    if constexpr (ZM == 5) return _mm_cmpeq_epi32(a, b);                         // NOTEQUAL
    if constexpr (ZM == 6) return _mm_cmplt_epi32(a, b);                         // GREATEREQUAL
    return zero();                                                               // ALWAYS
}

// The depth pass of a row whose depth stays within 0..2^40: z >> 9 is then the
// low word of each 64-bit lane, and no pixel is clamped or discarded.
template <uint32_t ZM>
bool depthRowSse2(const SpanContext& c, int y, int x0, int x1, int64_t z0, int64_t dz, int& first, int& last) {
    if constexpr (ZM == 0) {
        return false;  // NEVER
    } else {
        const uint32_t* zrow = c.depth + static_cast<size_t>(y) * c.width + x0;
        uint32_t* zc = c.zc + x0;
        const V flip = set32(0x80000000u);
        // pixels 0 1, 2 3
        V za = _mm_add_epi64(_mm_set1_epi64x(z0), _mm_set_epi64x(dz, 0));
        V zb = _mm_add_epi64(_mm_set1_epi64x(z0), _mm_set_epi64x(3 * dz, 2 * dz));
        const V dz4 = _mm_set1_epi64x(4 * dz);
        const int n = x1 - x0 + 1;
        first = -1;
        for (int base = 0; base < n; base += 64) {
            // The pass bits of 64 pixels (16 groups) gather in a register.
            const int end = std::min(n, base + 64);
            uint64_t word = 0;
            for (int i = base; i < end; i += 4) {
                const V v = evens(_mm_srli_epi64(za, kZShift), _mm_srli_epi64(zb, kZShift));
                V fail = zero();
                if constexpr (ZM != 7) fail = depthFails<ZM>(_mm_xor_si128(v, flip), _mm_xor_si128(loadu(zrow + i), flip));
                storeu(zc + i, _mm_or_si128(v, fail));  // kNoFragment is all ones
                word |= static_cast<uint64_t>(bitsOf(fail) ^ 15) << (i - base);
                za = _mm_add_epi64(za, dz4);
                zb = _mm_add_epi64(zb, dz4);
            }
            if (end - base < 64) word &= ~0ull >> (64 - (end - base));  // lanes past x1
            c.bits[base >> 6] = word;
            if (word) {
                if (first < 0) first = base + __builtin_ctzll(word);
                last = base + 63 - __builtin_clzll(word);
            }
        }
        if (first < 0) return false;
        first += x0;
        last += x0;
        return true;
    }
}

}  // namespace

SpanFn pickSpanSse2(const SpanKinds& k) {
    if (k.ck != CK_MODULATE) return nullptr;
    switch (k.tk) {
        case TK_NONE: return pickBlendSse2<TK_NONE, AK_WRAP>(k.bk);
        case TK_POINT: return pickAddrSse2<TK_POINT>(k);
        case TK_BILINEAR: return pickAddrSse2<TK_BILINEAR>(k);
        default: return nullptr;
    }
}

RowsFn pickRowsSse2(const SpanKinds& k, bool persp) {
    if (k.ck != CK_MODULATE) return nullptr;
    switch (k.tk) {
        case TK_NONE: return pickRowsBlendSse2<TK_NONE, AK_WRAP>(k.bk, persp);
        case TK_POINT: return pickRowsAddrSse2<TK_POINT>(k, persp);
        case TK_BILINEAR: return pickRowsAddrSse2<TK_BILINEAR>(k, persp);
        default: return nullptr;
    }
}

#if !KS_SOFT_AVX2_PASS
void rowsNothing(const SpanContext&, const TriangleRows&) {}
#endif

DepthFn pickDepthSse2(uint32_t zMask) {
    switch (zMask & 7) {
        case 0: return depthRowSse2<0>;
        case 1: return depthRowSse2<1>;
        case 2: return depthRowSse2<2>;
        case 3: return depthRowSse2<3>;
        case 4: return depthRowSse2<4>;
        case 5: return depthRowSse2<5>;
        case 6: return depthRowSse2<6>;
        default: return depthRowSse2<7>;
    }
}

}  // namespace plat::soft

#endif  // KS_SOFT_SSE2
