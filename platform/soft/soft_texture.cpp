// The software device's textures: 16-bit texels decoded into the 32-bit words
// the rasterizer samples, a column and a row repeated past the edge for the
// bilinear filter.
#include <algorithm>
#include <memory>

#include "platform/soft/soft_raster.h"
#include "platform/soft/soft_span.h"

#if KS_SOFT_SSE2
#include <emmintrin.h>
#include <smmintrin.h>
#endif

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

namespace {

#if KS_SOFT_SSE2
// Four texels (one a 32-bit lane, the high halves clear) as decodeTexel gives
// them: each channel's bits moved to the top of its byte, then its top bits
// repeated below them.
template <TexFormat kFmt>
KS_INLINE __m128i decodeTexels4(__m128i x) {
    const auto bits = [&x](int mask, int shift) {
        return _mm_slli_epi32(_mm_and_si128(x, _mm_set1_epi32(mask)), shift);
    };
    if constexpr (kFmt == TexFormat::ARGB4444) {
        const __m128i c = _mm_or_si128(_mm_or_si128(bits(0xF000, 12), bits(0x0F00, 8)),
                                       _mm_or_si128(bits(0x00F0, 4), bits(0x000F, 0)));
        return _mm_or_si128(c, _mm_slli_epi32(c, 4));
    } else {
        const __m128i a = _mm_and_si128(_mm_srai_epi32(_mm_slli_epi32(x, 16), 31),
                                        _mm_set1_epi32(static_cast<int>(0xFF000000u)));
        const __m128i c = _mm_or_si128(_mm_or_si128(bits(0x7C00, 9), bits(0x03E0, 6)), bits(0x001F, 3));
        return _mm_or_si128(a, _mm_or_si128(c, _mm_and_si128(_mm_srli_epi32(c, 5), _mm_set1_epi32(0x070707))));
    }
}
#endif

// One row of w texels into `row`; returns the AND of the words written (and `alpha`).
template <TexFormat kFmt>
KS_INLINE uint32_t decodeTexelRow(uint32_t* row, const uint16_t* in, int w, uint32_t alpha) {
    int x = 0;
#if KS_SOFT_SSE2
    __m128i all = _mm_set1_epi32(-1);
    const __m128i zero = _mm_setzero_si128();
    for (; x + 8 <= w; x += 8) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i lo = decodeTexels4<kFmt>(_mm_unpacklo_epi16(t, zero));
        const __m128i hi = decodeTexels4<kFmt>(_mm_unpackhi_epi16(t, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x + 4), hi);
        all = _mm_and_si128(all, _mm_and_si128(lo, hi));
    }
    all = _mm_and_si128(all, _mm_shuffle_epi32(all, _MM_SHUFFLE(1, 0, 3, 2)));
    all = _mm_and_si128(all, _mm_shuffle_epi32(all, _MM_SHUFFLE(2, 3, 0, 1)));
    alpha &= static_cast<uint32_t>(_mm_cvtsi128_si32(all));
#endif
    for (; x < w; ++x) {
        const uint32_t p = decodeTexel(kFmt, in[x]);
        alpha &= p;
        row[x] = p;
    }
    return alpha;
}

template <TexFormat kFmt>
uint32_t decodeTexelRows(uint32_t* texels, int w, int h, const uint16_t* src) {
    const int stride = w + 1;
    uint32_t alpha = 0xFF000000u;  // the alpha bits every texel has
    for (int y = 0; y < h; ++y) {
        uint32_t* row = texels + static_cast<size_t>(y) * stride;
        alpha = decodeTexelRow<kFmt>(row, src + static_cast<size_t>(y) * w, w, alpha);
        row[w] = row[0];
    }
    return alpha;
}

}  // namespace

void decodeTexture(Texture& t, int w, int h, TexFormat fmt, const uint16_t* src, std::shared_ptr<uint32_t[]> into) {
    t.w = w;
    t.h = h;
    t.fmt = fmt;
    const int stride = w + 1;
    std::shared_ptr<uint32_t[]> texels =
        into ? std::move(into) : std::make_shared_for_overwrite<uint32_t[]>(textureWords(w, h));
    const uint32_t alpha = fmt == TexFormat::ARGB4444 ? decodeTexelRows<TexFormat::ARGB4444>(texels.get(), w, h, src)
                                                      : decodeTexelRows<TexFormat::ARGB1555>(texels.get(), w, h, src);
    std::copy_n(texels.get(), stride, texels.get() + static_cast<size_t>(stride) * h);
    t.opaque = alpha == 0xFF000000u;
    t.store = std::move(texels);
}

}  // namespace plat::soft
