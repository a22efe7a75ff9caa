// The fragment stage: the scalar reference span functions, the depth pass and
// the choice between scalar and SSE2 code.
//
// Per fragment, in this order: depth test (done beforehand by the depth pass),
// texture sample (point, or bilinear with 8-bit weights), texture blend, alpha
// test, frame-buffer blend, RGB565 write, depth write.
#include "platform/soft/soft_span.h"

#include <algorithm>

namespace plat::soft {

namespace {

// ---- channel helpers -------------------------------------------------------------

KS_INLINE uint16_t pack565(uint32_t r, uint32_t g, uint32_t b) {
    // The low bits are cut off, not rounded. Each channel must already be within 0..255: a green
    // of 256 would give 64 << 5 = 2048, which is red's lowest bit, so callers clamp their sums
    // first.
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

KS_INLINE void unpack565(uint16_t p, uint32_t& r, uint32_t& g, uint32_t& b) {
    // The top bits of each field are repeated below it, so the full range is reached: 31 becomes
    // 248 | 7 = 255 and 16 becomes 128 | 4 = 132. Shifting back down returns the original field.
    uint32_t r5 = (p >> 11) & 31u, g6 = (p >> 5) & 63u, b5 = p & 31u;
    r = (r5 << 3) | (r5 >> 2);
    g = (g6 << 2) | (g6 >> 4);
    b = (b5 << 3) | (b5 >> 2);
}

// A colour channel's 8.16 value as 0..255.
KS_INLINE uint32_t channel(uint32_t v) {
    // The stepped value is taken as signed, so a channel that interpolation carried just below
    // zero (0xFFFFFFFF is -1) clamps to 0 and does not become a huge number.
    const int32_t i = static_cast<int32_t>(v) >> 16;
    return static_cast<uint32_t>(i < 0 ? 0 : (i > 255 ? 255 : i));
}

// ---- texture sampling ---------------------------------------------------------------

inline int mirrorIndex(int i, int n) {
    // The pattern repeats every 2n texels, its second half running backwards. With n = 4, index 5
    // gives 7 - 5 = 2 and index -1 masks to 7, giving 0. The mask needs n to be a power of two.
    int m = i & (2 * n - 1);
    return m < n ? m : 2 * n - 1 - m;
}

KS_INLINE int pointIndex(int i, int n, uint32_t mode) {
    switch (mode) {
        case TADDRESS_CLAMP: return i < 0 ? 0 : (i >= n ? n - 1 : i);
        case TADDRESS_MIRROR: return mirrorIndex(i, n);
        // Masking wraps negative indices too (-1 & 7 is 7), but only for a side that is a power of
        // two. Unknown modes also end here.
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
// Undoes spread; each lane must hold at most 255, which the mask in lerpLanes ensures.
KS_INLINE uint32_t gather(uint64_t e) {
    return static_cast<uint32_t>(e & 0x00FF00FFu) | static_cast<uint32_t>((e >> 24) & 0xFF00FF00u);
}
// (a (256 - f) + b f) >> 8 per lane; f in 0..255 (of 256). No lane exceeds 16 bits.
KS_INLINE uint64_t lerpLanes(uint64_t a, uint64_t b, uint32_t f) {
    // One 64-bit multiplication serves all four lanes, since a lane reaches at most 255 x 256 =
    // 65280 and carries nothing into the next. The shift moves each lane's low byte into the lane
    // below, and the mask removes it. For a = 100, b = 200, f = 128 the result is 150.
    return ((a * (256 - f) + b * f) >> 8) & 0x00FF00FF00FF00FFull;
}

// Neighbouring texel pair along one axis: first index and weight of the second.
KS_INLINE void bilinearAxis(int32_t c, int n, uint32_t mode, int& i0, int& i1, uint32_t& f) {
    int i = c >> 16;
    // The weight agrees with the floored index for negative coordinates as well: -0.5 is
    // 0xFFFF8000, giving index -1 and weight 128.
    f = (static_cast<uint32_t>(c) >> 8) & 255u;
    switch (mode) {
        case TADDRESS_CLAMP:
            if (i < 0) {
                i0 = 0;
                // Past either edge the weight is 0, so the edge texel comes out unmixed whatever
                // the second index is.
                f = 0;
            } else if (i >= n - 1) {
                i0 = n - 1;
                f = 0;
            } else {
                i0 = i;
            }
            // The second index still has to be readable although its weight may be 0, so it stays
            // inside the texture, also when n is 1.
            i1 = i0 + 1 < n ? i0 + 1 : i0;
            break;
        case TADDRESS_MIRROR:
            i0 = mirrorIndex(i, n);
            // The neighbour is mirrored on its own because it may lie on either side of the first:
            // with n = 4, index 3 pairs texels 3 and 3, and index 4 pairs 3 and 2.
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
    // Lerp along s first, then along t. Every lerp drops its fraction, so the other order could
    // change low bits; fetchBilinear keeps the same order in its specialised paths.
    uint64_t top = lerpLanes(spread(r0[x0]), spread(r0[x1]), fx);
    uint64_t bot = lerpLanes(spread(r1[x0]), spread(r1[x1]), fx);
    return gather(lerpLanes(top, bot, fy));
}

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
        // Clamping the whole coordinate to the last texel also clears its weight. With w = 8, s =
        // 7.5 becomes 0x70000: texel 7, weight 0, the same as bilinearAxis gives.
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

// ---- frame-buffer blending ---------------------------------------------------------------

inline uint32_t blendFactor(uint32_t f, uint32_t srcChan, uint32_t a, bool& known) {
    // The caller picks the fallback through known, because an unknown factor means one for the
    // source but zero for the destination.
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

// Both factors derive from the source colour or alpha; the destination colour only enters as d.
// The two products can sum to 510, hence the clamp: s = 200 and d = 100 with both factors ONE give
// 300, stored as 255.
inline uint32_t blendGenericChannel(const SpanContext& c, uint32_t s, uint32_t d, uint32_t a) {
    bool ks, kd;
    uint32_t fs = blendFactor(c.srcBlend, s, a, ks);
    uint32_t fd = blendFactor(c.dstBlend, s, a, kd);
    if (!ks) fs = 255;  // unknown source factor: one
    if (!kd) fd = 0;    // unknown destination factor: zero
    uint32_t v = div255(s * fs) + div255(d * fd);
    return v > 255 ? 255 : v;
}

// The shortcuts for alpha 0 and 255 give what the full formulas give (div255
// of 255 x d is d, and repacking an expanded RGB565 value gives it back), so
// the SSE2 code may use the formulas throughout.
template <int BK>
KS_INLINE void writeColor(const SpanContext& c, uint16_t* cp, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if constexpr (BK == BK_OFF) {
        *cp = pack565(r, g, b);
    } else if constexpr (BK == BK_ALPHA) {
        if (a == 255) {
            *cp = pack565(r, g, b);
        } else if (a != 0) {
            uint32_t dr, dg, db;
            unpack565(*cp, dr, dg, db);
            // The two weights add up to 255, so each sum stays within 255 x 255, the range div255
            // is exact for, and needs no clamp. Red 255 over 0 at alpha 128 gives 32640 / 255 =
            // 128.
            uint32_t ia = 255 - a;
            *cp = pack565(div255(r * a + dr * ia), div255(g * a + dg * ia), div255(b * a + db * ia));
        }
    } else if constexpr (BK == BK_ADD) {
        if (a != 0) {
            uint32_t dr, dg, db;
            unpack565(*cp, dr, dg, db);
            // The destination is added at full weight, so a sum can reach 510 and must be clamped
            // before packing.
            uint32_t nr = dr + div255(r * a), ng = dg + div255(g * a), nb = db + div255(b * a);
            *cp = pack565(nr > 255 ? 255 : nr, ng > 255 ? 255 : ng, nb > 255 ? 255 : nb);
        }
    } else {
        uint32_t dr, dg, db;
        // No shortcut for alpha 0 here: the factors need not depend on alpha, and with ONE / ONE
        // such a fragment still adds its colour.
        unpack565(*cp, dr, dg, db);
        *cp = pack565(blendGenericChannel(c, r, dr, a), blendGenericChannel(c, g, dg, a),
                      blendGenericChannel(c, b, db, a));
    }
}

// ---- the scalar span function ----------------------------------------------------------

template <int TK, int AK, int CK, int BK>
void spanScalar(const SpanContext& c, int y, int x, int n, const SpanAttrs& at) {
    // Widening y before the multiplication keeps the offset from overflowing int on large frames.
    uint16_t* crow = c.color + static_cast<size_t>(y) * c.width;
    uint32_t* zrow = c.depth + static_cast<size_t>(y) * c.width;
    const uint32_t* zc = c.zc;
    const TexInfo& tx = c.tex;
    const uint32_t alphaMask = c.alphaMask, alphaRef = c.alphaRef, texBlend = c.texBlend;
    const bool modAlpha = texBlend == TBLEND_MODULATEALPHA, zWrite = c.zWrite;
    // The attributes step as unsigned words, so wrapping modulo 2^32 is well defined and a
    // negative step is simply its two's complement. They are read as signed only where a pixel
    // uses them.
    uint32_t s = at.s, t = at.t, cr = at.c[0], cg = at.c[1], cb = at.c[2], ca = at.c[3];
    const uint32_t ds = at.ds, dt = at.dt, dr = at.dc[0], dg = at.dc[1], db = at.dc[2], da = at.dc[3];
    // The stepping sits in the loop header so that a pixel skipped by continue still advances the
    // attributes for the pixels after it.
    for (int i = 0; i < n; ++i, ++x, s += ds, t += dt, cr += dr, cg += dg, cb += db, ca += da) {
        const uint32_t zv = zc[x];
        if (zv == kNoFragment) continue;
        uint32_t r = channel(cr), g = channel(cg), b = channel(cb), a = channel(ca);
        if constexpr (TK != TK_NONE) {
            const int32_t si = static_cast<int32_t>(s), ti = static_cast<int32_t>(t);
            const uint32_t tex = TK == TK_POINT ? fetchPoint<AK>(tx, si, ti) : fetchBilinear<AK>(tx, si, ti);
            const uint32_t ta = tex >> 24;
            if constexpr (CK == CK_MODULATE) {
                a = div255(ta * (modAlpha ? a : 255u));
                // Testing alpha before the colour products saves work on rejected pixels. The
                // continue also passes over the depth write, so a rejected fragment changes
                // neither buffer.
                if (!passes(alphaMask, a, alphaRef)) continue;
                r = div255(((tex >> 16) & 255u) * r);
                g = div255(((tex >> 8) & 255u) * g);
                b = div255((tex & 255u) * b);
            } else {
                const uint32_t tr = (tex >> 16) & 255u, tg = (tex >> 8) & 255u, tb = tex & 255u;
                switch (texBlend) {
                    case TBLEND_DECAL: r = tr, g = tg, b = tb, a = ta; break;
                    case TBLEND_DECALALPHA:
                        // Texture alpha mixes texture colour over vertex colour, with weights
                        // summing to 255. The fragment's alpha stays the vertex alpha, which the
                        // alpha test and blend then use.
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
        writeColor<BK>(c, crow + x, r, g, b, a);
        // Stores the value the depth pass computed, clamping included, so the tested and the
        // stored depth cannot differ.
        if (zWrite) zrow[x] = zv;
    }
}

template <int TK, int AK, int CK>
SpanFn pickBlend(int bk) {
    switch (bk) {
        case BK_OFF: return spanScalar<TK, AK, CK, BK_OFF>;
        case BK_ALPHA: return spanScalar<TK, AK, CK, BK_ALPHA>;
        case BK_ADD: return spanScalar<TK, AK, CK, BK_ADD>;
        default: return spanScalar<TK, AK, CK, BK_GENERIC>;
    }
}

template <int TK>
SpanFn pickTextured(const SpanKinds& k) {
    // The rarer combine modes share the run-time addressing code, which handles wrap and clamp as
    // well. This keeps the instantiations to four address and combine pairs times four blends per
    // filter, 36 functions with the untextured ones.
    if (k.ck != CK_MODULATE) return pickBlend<TK, AK_GENERIC, CK_GENERIC>(k.bk);
    switch (k.ak) {
        case AK_WRAP: return pickBlend<TK, AK_WRAP, CK_MODULATE>(k.bk);
        case AK_CLAMP: return pickBlend<TK, AK_CLAMP, CK_MODULATE>(k.bk);
        default: return pickBlend<TK, AK_GENERIC, CK_MODULATE>(k.bk);
    }
}

SpanFn pickScalar(const SpanKinds& k) {
    switch (k.tk) {
        case TK_POINT: return pickTextured<TK_POINT>(k);
        case TK_BILINEAR: return pickTextured<TK_BILINEAR>(k);
        // Without a texture the address and combine arguments select no code; fixed values, the
        // same that spanKinds reports, avoid duplicate instantiations.
        default: return pickBlend<TK_NONE, AK_WRAP, CK_MODULATE>(k.bk);
    }
}

#if KS_SOFT_SSE2
// Gives the context a callable span function when the alpha test rejects the whole primitive, so
// callers need no null check.
void spanNothing(const SpanContext&, int, int, int, const SpanAttrs&) {}
#endif

// Exact for powers of two (256 gives 8, 1 gives 0); any other side would round up.
int log2Of(int v) {
    int s = 0;
    while ((1 << s) < v) ++s;
    return s;
}

}  // namespace

bool haveAvx2() {
#if KS_SOFT_SSE2
    // A function-local static is initialised once, even with several threads calling.
    static const bool have = __builtin_cpu_supports("avx2") != 0;
    return have;
#else
    return false;
#endif
}

bool haveAvx512() {
#if KS_SOFT_SSE2
    static const bool have = haveAvx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                             __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq");
    return have;
#else
    return false;
#endif
}

SpanContext makeSpanContext(const DrawState& st, int texKind, bool zDiscard, bool simd, bool wide, bool avx512) {
    SpanContext c;
    c.color = st.color;
    c.depth = st.depth;
    c.width = st.width;
    c.zc = st.row->depth.data();
    c.bits = st.row->bits.data();
    // With no texture bound the context stays TK_NONE whatever filter was asked for, and the 1 x 1
    // defaults make the masks and limits below 0.
    if (st.tex && texKind != TK_NONE) {
        c.tex.texels = st.tex->texels();
        c.tex.w = st.tex->w;
        c.tex.h = st.tex->h;
        c.tex.stride = st.tex->stride();
        c.tex.wShift = log2Of(st.tex->w);
        c.tex.addrU = st.addrU;
        c.tex.addrV = st.addrV;
        c.texKind = texKind;
    }
    // Mask 7 accepts all three outcomes, so a disabled depth test still runs the depth pass, which
    // fills the row buffer the span functions read. Depth writes are then off too, whatever zWrite
    // says.
    c.zMask = st.zEnable ? compareMask(st.zFunc) : 7u;
    c.zWrite = st.zWrite && st.zEnable;
    c.zDiscard = zDiscard;
    c.alphaMask = st.alphaTest ? compareMask(st.alphaFunc) : 7u;
    c.alphaRef = st.alphaRef;
    c.texBlend = st.texBlend;
    c.blend = st.blend;
    c.srcBlend = st.srcBlend;
    c.dstBlend = st.dstBlend;
    c.simd = simd && KS_SOFT_SSE2;
    auto fill = [](uint32_t* w, uint32_t v) { w[0] = w[1] = w[2] = w[3] = v; };
    fill(c.k.wMask, static_cast<uint32_t>(c.tex.w - 1));
    fill(c.k.hMask, static_cast<uint32_t>(c.tex.h - 1));
    fill(c.k.sMax, static_cast<uint32_t>(c.tex.w - 1) << 16);
    fill(c.k.tMax, static_cast<uint32_t>(c.tex.h - 1) << 16);
    const bool alphaOne = c.texKind != TK_NONE && c.texBlend != TBLEND_MODULATEALPHA;
    c.k.alphaOne[0] = c.k.alphaOne[2] = 0;
    // Shifting by 16 puts 255 in the upper half of words 1 and 3, one alpha lane for each of the
    // two pixels in a register.
    c.k.alphaOne[1] = c.k.alphaOne[3] = alphaOne ? 255u << 16 : 0u;  // 16-bit lanes 3 and 7
    c.vertexAlpha = !alphaOne;  // else the alpha lane is 255 whatever the vertex alpha
    {
        // Alphas are 0..255, so a reference above 256 tests as 256 does.
        const int32_t ref = static_cast<int32_t>(std::min(c.alphaRef, 256u));
        constexpr int32_t kLowest = INT32_MIN, kHighest = INT32_MAX;
        int32_t lo = kLowest, hi = kHighest;
        bool flip = false;
        // Each comparison becomes one inclusive range, so the SIMD code needs no branch on the
        // function. GREATEREQUAL with reference 129 gives 129 .. INT32_MAX, passing alphas 129 to
        // 255. LESS with reference 0 gives 0 .. -1, an empty range.
        switch (c.alphaMask) {
            case 0: lo = 1, hi = 0; break;           // NEVER: no alpha
            case 1: lo = 0, hi = ref - 1; break;     // LESS
            case 2: lo = hi = ref; break;            // EQUAL
            case 3: lo = 0, hi = ref; break;         // LESSEQUAL
            case 4: lo = ref + 1; break;             // GREATER
            // The passing alphas form two ranges here, so the range holds the single failing value
            // and the result is inverted.
            case 5: lo = hi = ref, flip = true; break;  // NOTEQUAL: not EQUAL
            case 6: lo = ref; break;                 // GREATEREQUAL
            default: break;                          // ALWAYS
        }
        fill(c.k.alphaLo, static_cast<uint32_t>(lo));
        fill(c.k.alphaHi, static_cast<uint32_t>(hi));
        fill(c.k.alphaFlip, flip ? ~0u : 0u);
    }
    // The outcome for equal depths is the base, inverted for a lesser or greater depth where that
    // one differs. LESSEQUAL (mask 3) sets zEq, clears zLtDiff and sets zGtDiff: equal and lesser
    // pass, greater fails.
    fill(c.k.zEq, (c.zMask & 2) ? ~0u : 0u);
    fill(c.k.zLtDiff, ((c.zMask & 1) != 0) != ((c.zMask & 2) != 0) ? ~0u : 0u);
    fill(c.k.zGtDiff, ((c.zMask & 4) != 0) != ((c.zMask & 2) != 0) ? ~0u : 0u);
    // spanKinds reads the context, so the texture, combine and blend fields must be filled in
    // before this.
    const SpanKinds k = spanKinds(c);
    // The scalar function goes in first and remains wherever no SIMD function replaces it, so span
    // is set for every state.
    c.span = pickScalar(k);
#if KS_SOFT_SSE2
    if (c.simd) {
        // The AVX-512 code also needs wide: switching wide off leaves SSE2 only.
        const bool avx2 = wide && haveAvx2(), avx512Code = avx2 && avx512 && haveAvx512();
        c.depthRun = avx512Code ? pickDepthAvx512(c.zMask) : avx2 ? pickDepthAvx2(c.zMask) : pickDepthSse2(c.zMask);
        SpanKinds ks = k;
        c.simdAlphaTest = c.alphaMask != 7;
        // An opaque texture under MODULATE gives every fragment alpha 255
        // (bilinear weights of 255s give 255): the alpha test has one outcome
        // for the whole primitive, and SRCALPHA / INVSRCALPHA writes the colour
        // as it is. Only the SSE2 side takes this shortcut, so the tests
        // compare it with the scalar reference.
        if (c.texKind != TK_NONE && c.texBlend == TBLEND_MODULATE && st.tex->opaque) {
            // For example, LESS with reference 129 rejects alpha 255 and with it the whole
            // primitive, depth writes included.
            if (!passes(c.alphaMask, 255, c.alphaRef)) {
                c.span = spanNothing;
                c.rows = c.perspRows = rowsNothing;
                return c;
            }
            c.simdAlphaTest = false;
            // Only this blend reduces to a plain write at alpha 255. BK_ADD still has to add the
            // destination.
            if (ks.bk == BK_ALPHA) ks.bk = BK_OFF;
        }
        if (SpanFn f = avx512Code ? pickSpanAvx512(ks) : avx2 ? pickSpanAvx2(ks) : pickSpanSse2(ks)) {
            c.span = f;
            c.rows = avx512Code ? pickRowsAvx512(ks, false) : avx2 ? pickRowsAvx2(ks, false) : pickRowsSse2(ks, false);
            c.perspRows = avx512Code ? pickRowsAvx512(ks, true) : avx2 ? pickRowsAvx2(ks, true) : pickRowsSse2(ks, true);
        } else {
            // No SIMD function fits: the scalar span stays, rows and perspRows stay null, and the
            // flag that the opaque shortcut may have cleared is restored.
            c.simdAlphaTest = c.alphaMask != 7;
        }
    }
#endif
    return c;
}

SpanKinds spanKinds(const SpanContext& c) {
    SpanKinds k;
    k.tk = c.texKind;
    const bool mod = c.texBlend == TBLEND_MODULATE || c.texBlend == TBLEND_MODULATEALPHA;
    k.ck = k.tk == TK_NONE || mod ? CK_MODULATE : CK_GENERIC;
    // Both axes must use the same mode to get a specialised path; wrap on one and clamp on the
    // other goes to the generic code.
    k.ak = c.tex.addrU == TADDRESS_WRAP && c.tex.addrV == TADDRESS_WRAP     ? AK_WRAP
           : c.tex.addrU == TADDRESS_CLAMP && c.tex.addrV == TADDRESS_CLAMP ? AK_CLAMP
                                                                           : AK_GENERIC;
    // The addressing fields mean nothing without a texture, so one fixed kind stands for them all.
    if (k.tk == TK_NONE) k.ak = AK_WRAP;
    if (!c.blend)
        k.bk = BK_OFF;
    else if (c.srcBlend == BLEND_SRCALPHA && c.dstBlend == BLEND_INVSRCALPHA)
        k.bk = BK_ALPHA;
    else if (c.srcBlend == BLEND_SRCALPHA && c.dstBlend == BLEND_ONE)
        k.bk = BK_ADD;
    else
        k.bk = BK_GENERIC;
    return k;
}

// Only the filter and depth-range handling select an entry; the rest of st is not compared. The
// cache must therefore be reset when the state changes, or a context of the old state is returned.
// The reference points into the cache.
const SpanContext& spanContext(const DrawState& st, int texKind, bool zDiscard) {
    SpanCache& cache = *st.spanCache;
    if (!cache.made[texKind][zDiscard]) {
        cache.ctx[texKind][zDiscard] = makeSpanContext(st, texKind, zDiscard, st.simd, st.wide, st.avx512);
        cache.made[texKind][zDiscard] = true;
    }
    return cache.ctx[texKind][zDiscard];
}

const SpanContext& fragmentContext(const DrawState& st, int texKind) {
    SpanCache& cache = *st.spanCache;
    if (!cache.fragmentMade[texKind]) {
        // The first false clamps depths outside 0..1 instead of dropping the fragment, the second
        // asks for scalar code.
        cache.fragment[texKind] = makeSpanContext(st, texKind, false, false);
        cache.fragmentMade[texKind] = true;
    }
    return cache.fragment[texKind];
}

bool depthPassScalar(const SpanContext& c, int y, int x0, int x1, int64_t z0, int64_t dz, int& first, int& last) {
    const uint32_t* zrow = c.depth + static_cast<size_t>(y) * c.width;
    const int n = x1 - x0 + 1;
    // Clears just the words this row uses (65 pixels take 2), since bits left by an earlier row
    // would count as passing pixels.
    std::fill(c.bits, c.bits + ((n + 63) >> 6), 0);
    int64_t z = z0;
    for (int i = 0; i < n; ++i, z += dz) {
        const uint32_t v = depthOf(c, z, zrow[x0 + i]);
        // Failing pixels are written too: kNoFragment replaces whatever an earlier row left in
        // this column.
        c.zc[x0 + i] = v;
        // The largest storable depth is 2^40 >> 9 = 0x80000000, so no real depth can be mistaken
        // for kNoFragment.
        if (v != kNoFragment) c.bits[i >> 6] |= 1ull << (i & 63);
    }
    if (!bitRange(c.bits, n, first, last)) return false;
    // bitRange counts from the row's first column, while callers expect frame columns. When
    // nothing passed, first and last are left as they were.
    first += x0;
    last += x0;
    return true;
}

}  // namespace plat::soft
