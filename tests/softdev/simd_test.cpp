// The SSE2 code (groups of four) and its AVX2 build (groups of eight) against
// the scalar reference: the same random triangles in the same states must
// give the same colour and depth buffers bit for bit.
// (Where there is no SSE2 code both devices run the reference.)
#include <algorithm>
#include <cstring>

#include "softdev/soft_fixture.h"

namespace simd_test {

namespace {

using plat::TexFormat;
using plat::TLVertex;
using Path = plat::SoftDevice::Path;

using softtest::Rng;

struct Case {
    const char* name;
    uint32_t filter;     // 0: untextured, else FILTER_*
    uint32_t addrU, addrV;
    uint32_t texBlend;
    uint32_t blendOn, src, dst;
    uint32_t alphaTest, alphaFunc, alphaRef;
    uint32_t zEnable, zFunc;
    TexFormat fmt;
    int tw, th;
    bool perspective;    // rhw differing per vertex
    bool wideZ;          // z beyond 0..1 on some vertices
    bool flatZ = false;  // everything at depth 0.5 (equal depths)
    bool opaque = false; // every texel's alpha is full
    int colours = 0;     // 0: each vertex its own, 1: the three alike, 2: white (alpha as below)
};

constexpr int kAlike = 1, kWhite = 2;

constexpr uint32_t W = plat::TADDRESS_WRAP, C = plat::TADDRESS_CLAMP, M = plat::TADDRESS_MIRROR;
constexpr uint32_t MOD = plat::TBLEND_MODULATE, MODA = plat::TBLEND_MODULATEALPHA;
constexpr uint32_t SA = plat::BLEND_SRCALPHA, ISA = plat::BLEND_INVSRCALPHA, ONE = plat::BLEND_ONE;
constexpr uint32_t LIN = plat::FILTER_LINEAR, PT = plat::FILTER_NEAREST;
constexpr TexFormat F1555 = TexFormat::ARGB1555, F4444 = TexFormat::ARGB4444;

const Case kCases[] = {
    // name                      filter addrU addrV blend on src dst  atest func ref  z  zfunc fmt tw th persp wideZ
    {"fighter skin", LIN, W, W, MOD, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_LESSEQUAL, F1555, 32, 32, true, false},
    {"floor, blending off", LIN, W, W, MOD, 0, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESS, F1555, 64, 16, true, false},
    {"glow, alpha", LIN, C, C, MODA, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 1, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, false, false},
    {"glow, additive", LIN, C, C, MODA, 1, SA, ONE, 1, plat::CMP_GREATEREQUAL, 1, 1, plat::CMP_LESSEQUAL, F4444, 8, 32, true, false},
    {"glyphs, point clamp", PT, C, C, MOD, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_ALWAYS, F1555, 16, 8, false, false},
    {"point wrap", PT, W, W, MODA, 1, SA, ONE, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_GREATER, F4444, 4, 32, true, false},
    {"point wrap, opaque", PT, W, W, MOD, 0, SA, ISA, 1, plat::CMP_NOTEQUAL, 0, 1, plat::CMP_LESSEQUAL, F1555, 1, 8, true, false},
    // The in-match display's quads: a large texture, point sampled and wrapped, blended, no perspective.
    {"display quad, point wrap", PT, W, W, MOD, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_LESSEQUAL, F1555, 256, 64, false, false},
    // As the display draws them: depth always passing (and written), white.
    {"display quad, depth always", PT, W, W, MOD, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_ALWAYS, F1555, 256, 64, false, false, false, false, kWhite},
    {"additive, perspective, depth always", LIN, C, C, MODA, 1, SA, ONE, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_ALWAYS, F4444, 16, 16, true, false},
    {"alpha test, never", PT, W, W, MODA, 1, SA, ISA, 1, plat::CMP_NEVER, 0, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, false, false},
    {"alpha less than 0", PT, W, W, MODA, 1, SA, ISA, 1, plat::CMP_LESS, 0, 1, plat::CMP_ALWAYS, F4444, 16, 16, false, false},
    {"alpha greater than 255", LIN, C, C, MODA, 1, SA, ONE, 1, plat::CMP_GREATER, 255, 1, plat::CMP_ALWAYS, F4444, 16, 16, false, false},
    {"alpha less or equal", PT, C, C, MODA, 1, SA, ISA, 1, plat::CMP_LESSEQUAL, 136, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, false, false},
    {"untextured gauge", 0, W, W, MOD, 1, SA, ISA, 1, plat::CMP_GREATER, 64, 0, plat::CMP_ALWAYS, F1555, 8, 8, false, false},
    {"untextured additive", 0, W, W, MOD, 1, SA, ONE, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESSEQUAL, F1555, 8, 8, true, false},
    {"untextured opaque", 0, W, W, MOD, 0, SA, ISA, 1, plat::CMP_LESS, 200, 1, plat::CMP_GREATEREQUAL, F1555, 8, 8, true, false},
    {"equal depths", LIN, W, W, MOD, 1, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_EQUAL, F1555, 8, 8, false, false, true},
    // The wide rows test LESS and LESSEQUAL by unsigned minimum and maximum:
    // equal depths fail the one and pass the other.
    {"equal depths, less", LIN, W, W, MOD, 0, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESS, F1555, 16, 16, true, false, true},
    {"equal depths, less or equal", LIN, W, W, MOD, 0, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESSEQUAL, F1555, 16, 16, true, false, true},
    {"equal depths, less, no perspective", PT, W, W, MOD, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_LESS, F1555, 16, 16, false, false, true},
    {"equal depths, less or equal, no perspective", PT, W, W, MOD, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_LESSEQUAL, F1555, 16, 16, false, false, true},
    {"depth outside 0..1", LIN, W, W, MODA, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 1, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, true, true},
    {"depth outside, no test", PT, C, C, MOD, 1, SA, ONE, 0, plat::CMP_ALWAYS, 0, 0, plat::CMP_LESS, F1555, 16, 16, false, true},
    {"alpha equal 255", PT, C, C, MODA, 1, SA, ISA, 1, plat::CMP_EQUAL, 255, 1, plat::CMP_NOTEQUAL, F4444, 32, 4, true, false},
    {"alpha reference above 255", LIN, W, W, MODA, 1, SA, ISA, 1, plat::CMP_LESS, 300, 1, plat::CMP_GREATEREQUAL, F4444, 16, 16, false, false},
    {"never passes depth", LIN, W, W, MOD, 1, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_NEVER, F1555, 16, 16, true, false},
    // Opaque textures under MODULATE: alpha is 255 at every fragment.
    {"opaque skin", LIN, W, W, MOD, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_LESSEQUAL, F1555, 32, 16, true, false, false, true},
    {"opaque, point, additive", PT, C, C, MOD, 1, SA, ONE, 1, plat::CMP_GREATER, 254, 1, plat::CMP_LESS, F4444, 16, 16, false, false, false, true},
    {"opaque, alpha test failing", LIN, W, W, MOD, 1, SA, ISA, 1, plat::CMP_LESS, 200, 1, plat::CMP_LESSEQUAL, F1555, 16, 16, true, false, false, true},
    {"opaque under MODULATEALPHA", LIN, C, C, MODA, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, true, false, false, true},
    // A triangle's colours alike at its three vertices, white or not (the
    // rows take the colour as it stands, and a white one's texel as it stands).
    {"stage, white", LIN, W, W, MOD, 0, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESSEQUAL, F1555, 64, 64, true, false, false, true, kWhite},
    {"white, vertex alpha", PT, W, W, MODA, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, true, false, false, false, kWhite},
    {"white, additive, depth outside", LIN, C, C, MOD, 1, SA, ONE, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, true, true, false, false, kWhite},
    // The stage's kind with blending off in rows of more than eight pixels
    // (sixteen pixels a group with AVX-512): one colour, white or lit (each
    // vertex its own colour and alpha), wrapped or clamped, LESS or LESSEQUAL,
    // with and without the alpha test.
    {"stage, alike, clamped, less", LIN, C, C, MOD, 0, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESS, F1555, 32, 32, true, false, false, true, kAlike},
    {"stage, white, alpha test", LIN, W, W, MOD, 0, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_LESSEQUAL, F1555, 64, 32, true, false, false, false, kWhite},
    {"stage, alike, alpha not equal", LIN, C, C, MODA, 0, SA, ISA, 1, plat::CMP_NOTEQUAL, 255, 1, plat::CMP_LESS, F4444, 16, 16, true, false, false, false, kAlike},
    {"stage, lit, clamped, vertex alpha tested", LIN, C, C, MODA, 0, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_LESSEQUAL, F4444, 32, 32, true, false},
    {"stage, lit, opaque, less", LIN, W, W, MOD, 0, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESS, F1555, 64, 32, true, false, false, true},
    {"stage, white, equal depths, less", LIN, W, W, MOD, 0, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESS, F1555, 16, 16, true, false, true, true, kWhite},
    {"alike colours", LIN, W, W, MODA, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 1, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, true, false, false, false, kAlike},
    {"alike, untextured", 0, W, W, MOD, 1, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESSEQUAL, F1555, 8, 8, true, false, false, false, kAlike},
    {"white, untextured", 0, W, W, MOD, 0, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESS, F1555, 8, 8, true, false, false, false, kWhite},
    {"white quads, no perspective", PT, W, W, MOD, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_LESSEQUAL, F1555, 32, 32, false, false, false, false, kWhite},
    {"white, vertex alpha, no perspective", PT, C, C, MODA, 1, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, false, false, false, false, kWhite},
    {"alike, no perspective", LIN, C, C, MODA, 1, SA, ONE, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, false, true, false, false, kAlike},
    // Point-sampled and untextured rows without perspective go sixteen pixels
    // a group with AVX-512, under any depth comparison.
    {"point, equal depths, equal, no perspective", PT, W, W, MOD, 1, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_EQUAL, F1555, 16, 16, false, false, true},
    {"point, additive, greater, no perspective", PT, C, C, MODA, 1, SA, ONE, 1, plat::CMP_GREATEREQUAL, 129, 1, plat::CMP_GREATER, F4444, 32, 32, false, false},
    {"untextured, greater or equal, no perspective", 0, W, W, MOD, 1, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_GREATEREQUAL, F1555, 8, 8, false, false},
    {"untextured, alike, opaque, never, no perspective", 0, W, W, MOD, 0, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_NEVER, F1555, 8, 8, false, false, false, false, kAlike},
    // States only the scalar code handles (the SSE2 picker must fall back).
    {"mirror", LIN, M, M, MOD, 1, SA, ISA, 1, plat::CMP_GREATEREQUAL, 1, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, true, false},
    {"mixed addressing", PT, W, C, MODA, 1, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESSEQUAL, F1555, 16, 16, true, false},
    {"decal", LIN, W, W, plat::TBLEND_DECALALPHA, 1, SA, ISA, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, true, false},
    {"generic blend", LIN, C, C, MODA, 1, plat::BLEND_SRCCOLOR, ONE, 0, plat::CMP_ALWAYS, 0, 1, plat::CMP_LESSEQUAL, F4444, 16, 16, false, false},
};

// Frame sides that are not multiples of four (groups of four pixels run over
// row ends and the end of the buffers), and a wide frame whose rows take
// several words of pass bits.
struct FrameSize {
    int w, h;
};
constexpr FrameSize kFrames[] = {{61, 43}, {203, 37}};

void drawTriangles(plat::SoftDevice& dev, const Case& c, Rng& rng);

void drawCase(plat::SoftDevice& dev, const Case& c, uint32_t seed) {
    const int kW = dev.width(), kH = dev.height();
    Rng rng{seed};
    dev.setClearColor(0.2f, 0.3f, 0.4f);
    dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
    // A background of depths to test against: a few flat quads at random
    // depths, drawn opaque.
    const std::pair<uint32_t, uint32_t> plain[] = {
        {plat::RS_TEXTUREHANDLE, 0}, {plat::RS_ALPHATESTENABLE, 0}, {plat::RS_ALPHABLENDENABLE, 0},
        {plat::RS_ZENABLE, 1},       {plat::RS_ZFUNC, plat::CMP_ALWAYS},
    };
    for (auto [s, v] : plain) dev.setRenderState(s, v);
    for (int k = 0; k < 4; ++k) {
        float x0 = rng.uni(-10, kW), y0 = rng.uni(-10, kH), z = c.flatZ ? 0.5f : rng.uni(0.1f, 0.9f);
        plat::TLVertex q[4] = {softtest::vtx(x0, y0, z, 0xFF406080u), softtest::vtx(x0 + 40, y0, z, 0xFF804020u),
                               softtest::vtx(x0, y0 + 30, z, 0xFF208040u), softtest::vtx(x0 + 40, y0 + 30, z, 0xFF802080u)};
        dev.drawPrimitive(plat::PT_TRIANGLESTRIP, q, 4);
    }

    const std::pair<uint32_t, uint32_t> states[] = {
        {plat::RS_TEXTUREMAG, c.filter ? c.filter : LIN}, {plat::RS_TEXTUREMIN, c.filter ? c.filter : LIN},
        {plat::RS_TEXTUREADDRESSU, c.addrU},              {plat::RS_TEXTUREADDRESSV, c.addrV},
        {plat::RS_TEXTUREMAPBLEND, c.texBlend},           {plat::RS_ALPHABLENDENABLE, c.blendOn},
        {plat::RS_SRCBLEND, c.src},                       {plat::RS_DESTBLEND, c.dst},
        {plat::RS_ALPHATESTENABLE, c.alphaTest},          {plat::RS_ALPHAFUNC, c.alphaFunc},
        {plat::RS_ALPHAREF, c.alphaRef},                  {plat::RS_ZENABLE, c.zEnable},
        {plat::RS_ZFUNC, c.zFunc},
    };
    for (auto [s, v] : states) dev.setRenderState(s, v);

    std::vector<uint16_t> texels(static_cast<size_t>(c.tw) * c.th);
    for (auto& t : texels) t = static_cast<uint16_t>(rng.next() | (c.opaque ? (c.fmt == F1555 ? 0x8000u : 0xF000u) : 0u));
    if (c.filter) dev.setRenderState(plat::RS_TEXTUREHANDLE, dev.uploadTexture(3, c.tw, c.th, c.fmt, texels.data(), texels.size()));

    drawTriangles(dev, c, rng);
}

// Triangles of every size, some reaching off the frame, texture coordinates
// beyond 0..1 and negative, colours with any alpha, in the states set.
void drawTriangles(plat::SoftDevice& dev, const Case& c, Rng& rng) {
    const int kW = dev.width(), kH = dev.height();
    for (int k = 0; k < 60; ++k) {
        const float size = k % 3 == 0 ? std::max(40.f, 0.5f * kW) : (k % 3 == 1 ? 12.f : 3.f);
        const float cx = rng.uni(-8, kW + 8), cy = rng.uni(-8, kH + 8);
        const float u0 = rng.uni(-3, 3), v0 = rng.uni(-3, 3), uvScale = rng.uni(0.02f, 0.6f);
        TLVertex v[3];
        // (Drawn only for the cases that use it, so the others keep their triangles.)
        const uint32_t shared = c.colours ? (k % 2 ? 0xFF000000u : rng.next() << 24) | (rng.next() & 0xFFFFFFu) : 0u;
        for (auto& p : v) {
            const float ox = rng.uni(-size, size), oy = rng.uni(-size, size);
            const float z = c.flatZ ? 0.5f : c.wideZ ? rng.uni(-0.4f, 1.4f) : rng.uni(0.f, 1.f);
            const float rhw = c.perspective ? rng.uni(0.05f, 2.f) : 0.5f;
            const uint32_t alpha = k % 2 ? 255u : rng.below(256);
            uint32_t colour = (rng.next() & 0xFFFFFFu) | (alpha << 24);
            if (c.colours == kAlike) colour = shared;
            if (c.colours == kWhite) colour = (shared & 0xFF000000u) | 0xFFFFFFu;
            p = TLVertex{cx + ox, cy + oy, z, rhw, colour, 0, u0 + ox * uvScale, v0 + oy * uvScale};
        }
        dev.drawPrimitive(plat::PT_TRIANGLELIST, v, 3);
    }
}

TEST(SoftSimd, SameBuffersAsTheScalarReference) {
    for (const FrameSize f : kFrames)
        for (const Case& c : kCases) {
            for (uint32_t seed : {1u, 77u, 4242u}) {
                const int kW = f.w, kH = f.h;
                plat::SoftDevice scalar(kW, kH);
                scalar.setPath(Path::Scalar);
                drawCase(scalar, c, seed);
                // Groups of sixteen and eight (AVX-512 and AVX2, where the
                // machine has them) and of four (SSE2).
                for (Path p : {Path::Avx512, Path::Avx2, Path::Sse2}) {
                    plat::SoftDevice simd(kW, kH);
                    simd.setPath(p);
                    drawCase(simd, c, seed);
                    const char* path = plat::SoftDevice::pathName(simd.path());
                    int diff = 0, first = -1;
                    for (int i = 0; i < kW * kH; ++i)
                        if (simd.backBuffer()[i] != scalar.backBuffer()[i]) {
                            if (first < 0) first = i;
                            ++diff;
                        }
                    EXPECT_EQ(diff, 0) << path << ", " << c.name << ", " << kW << " wide, seed " << seed
                                       << ": first at " << first % kW << "," << first / kW;
                    EXPECT_EQ(0, std::memcmp(simd.depthBuffer(), scalar.depthBuffer(), kW * kH * 4))
                        << path << ", " << c.name << ", " << kW << " wide, seed " << seed;
                }
                // Something was drawn beyond the background (the case is not
                // vacuous), unless nothing can pass.
                plat::SoftDevice background(kW, kH);
                Case none = c;
                none.zFunc = plat::CMP_NEVER;
                none.zEnable = 1;
                drawCase(background, none, seed);
                const bool noAlphaPasses =
                    c.alphaTest && (c.alphaFunc == plat::CMP_NEVER || (c.alphaFunc == plat::CMP_LESS && c.alphaRef == 0) ||
                                    (c.alphaFunc == plat::CMP_GREATER && c.alphaRef >= 255));
                const bool drawsNothing = c.zFunc == plat::CMP_NEVER || noAlphaPasses ||
                                          (c.opaque && c.alphaTest && c.alphaFunc == plat::CMP_LESS);
                EXPECT_EQ(drawsNothing, 0 == std::memcmp(background.backBuffer(), scalar.backBuffer(), kW * kH * 2))
                    << c.name << ", " << kW << " wide";
            }
        }
}

// The wide rows pass a group untested where its depths lie below what every
// write to its cells left there; whole depth fills (nearer than much of what
// follows) and clears of part of the depth buffer move those bounds, and the
// buffers stay those of the scalar reference.
TEST(SoftSimd, SameBuffersAfterDepthFillsAndPartClears) {
    for (const char* name : {"stage, white", "stage, alike, clamped, less", "floor, blending off"}) {
        const Case& c = *std::find_if(std::begin(kCases), std::end(kCases),
                                      [&](const Case& k) { return std::strcmp(k.name, name) == 0; });
        for (const FrameSize f : kFrames) {
            auto draw = [&](plat::SoftDevice& dev) {
                drawCase(dev, c, 31);
                Rng rng{32};
                dev.depthFill(0.4f);
                drawTriangles(dev, c, rng);
                const plat::ClearRect part{f.w / 4, 3, f.w - 5, f.h / 2};
                dev.clear(&part, 1, plat::CLEAR_ZBUFFER);
                drawTriangles(dev, c, rng);
            };
            plat::SoftDevice scalar(f.w, f.h);
            scalar.setPath(Path::Scalar);
            draw(scalar);
            for (Path p : {Path::Avx512, Path::Avx2}) {
                plat::SoftDevice simd(f.w, f.h);
                simd.setPath(p);
                draw(simd);
                const size_t n = static_cast<size_t>(f.w) * f.h;
                EXPECT_EQ(0, std::memcmp(simd.backBuffer(), scalar.backBuffer(), n * 2)) << name << ", " << f.w << " wide";
                EXPECT_EQ(0, std::memcmp(simd.depthBuffer(), scalar.depthBuffer(), n * 4)) << name << ", " << f.w << " wide";
            }
        }
    }
}

// A texture overwritten from a system texture takes on that texture's alpha:
// an opaque slot given transparent texels draws them transparent on both paths.
TEST(SoftSimd, OverwrittenTexturesKeepTheirOwnAlpha) {
    std::vector<uint16_t> opaque(16 * 16, 0xFC00), clear(16 * 16, 0x7C00);  // red, alpha 1 | red, alpha 0
    for (bool simd : {true, false}) {
        plat::SoftDevice dev(16, 16);
        dev.setPath(simd ? Path::Avx512 : Path::Scalar);
        dev.setClearColor(0, 0, 0);
        dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        const uint32_t h = dev.uploadTexture(0, 16, 16, TexFormat::ARGB1555, opaque.data(), opaque.size());
        const plat::SysTexId sys = dev.createSystemTexture(16, 16, TexFormat::ARGB1555, clear.data(), clear.size());
        ASSERT_TRUE(dev.overwriteTexture(0, sys));
        dev.setRenderState(plat::RS_TEXTUREHANDLE, h);
        dev.setRenderState(plat::RS_TEXTUREMAPBLEND, MOD);
        dev.setRenderState(plat::RS_ALPHATESTENABLE, 0);  // alpha 0 blends to nothing
        plat::TLVertex q[4] = {softtest::vtx(0, 0, 0.5f, 0xFFFFFFFFu, 0, 0), softtest::vtx(16, 0, 0.5f, 0xFFFFFFFFu, 1, 0),
                               softtest::vtx(0, 16, 0.5f, 0xFFFFFFFFu, 0, 1), softtest::vtx(16, 16, 0.5f, 0xFFFFFFFFu, 1, 1)};
        dev.drawPrimitive(plat::PT_TRIANGLESTRIP, q, 4);
        EXPECT_EQ(dev.backBuffer()[8 * 16 + 8], 0) << (simd ? "simd" : "scalar");
    }
}

// A path asked for runs where the processor has it, else the widest below it.
TEST(SoftSimd, APathRunsWhereTheProcessorHasIt) {
    plat::SoftDevice dev(8, 8);
    dev.setPath(Path::Avx512);
    const Path widest = dev.path();
    for (Path p : {Path::Scalar, Path::Sse2, Path::Avx2, Path::Avx512}) {
        dev.setPath(p);
        EXPECT_EQ(dev.path(), std::min(p, widest)) << plat::SoftDevice::pathName(p);
    }
}

}  // namespace

}  // namespace simd_test
