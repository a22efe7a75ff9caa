// The region 'A' signature screens' built-in pictures: a law-notice seal (fbi)
// and two packaging marks, a leaf (eco0) and a globe (eco1), each one 128 x 128
// ARGB 1555 texture in the tagged texture-block format, painted from shapes when
// the program starts (the same bytes every time).
#include <algorithm>
#include <cmath>

#include "game/demo.h"

namespace {

constexpr int kSide = 128;
constexpr int kInfoBytes = 1056;
constexpr int kTexelBytes = kSide * kSide * 2;

struct Colour {
    float r, g, b;
};

Colour mixc(Colour a, Colour b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// One texel: opaque colour (0..255 channels) or clear.
uint16_t texel(Colour c, bool opaque) {
    if (!opaque) return 0;
    auto five = [](float v) { return uint16_t(std::clamp(int(v + 0.5f), 0, 255) >> 3); };
    return uint16_t(0x8000 | five(c.r) << 10 | five(c.g) << 5 | five(c.b));
}

// Whether (x, y) lies inside a five-pointed star of outer radius r centred on
// (cx, cy), its top point up.
bool inStar(float x, float y, float cx, float cy, float r) {
    constexpr float kPi = 3.14159265f;
    const float inner = r * 0.4f;
    float px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2 + float(i) * kPi / 5;
        const float rr = i % 2 ? inner : r;
        px[i] = cx + rr * std::cos(a);
        py[i] = cy + rr * std::sin(a);
    }
    bool in = false;
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) in = !in;
    return in;
}

// The seal: a navy disc in a gold ring with a ring of studs, a star in the middle
// and a band across it.
uint16_t paintSeal(int x, int y) {
    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
    const float dx = fx - 64, dy = fy - 64, d = std::hypot(dx, dy);
    if (d > 62) return texel({}, false);
    const Colour gold{250, 210, 90}, deepGold{150, 95, 20}, navy{20, 30, 90}, night{5, 8, 30};
    if (d > 60) return texel({40, 25, 5}, true);
    if (d > 50) {
        // The ring, lit from the top left, with 16 dark studs.
        const float lit = 0.5f - (dx + dy) / 240.0f;
        const float a = std::atan2(dy, dx) * 16.0f / 6.2831853f;
        const bool stud = std::fabs(a - std::round(a)) < 0.18f && std::fabs(d - 55) < 2.6f;
        return texel(stud ? deepGold : mixc(deepGold, gold, lit + 0.3f), true);
    }
    if (d > 48) return texel({40, 25, 5}, true);
    Colour c = mixc(navy, night, d / 48.0f);
    if (std::fabs(fy - 64) < 7 && std::fabs(dx) < 46) c = mixc(c, {230, 230, 240}, 0.85f);  // the band
    if (inStar(fx, fy, 64, 62, 34)) c = mixc(gold, {255, 250, 220}, (64 - fy) / 30.0f);
    if (inStar(fx, fy, 64, 62, 37) && !inStar(fx, fy, 64, 62, 34)) c = {40, 25, 5};
    return texel(c, true);
}

// The leaf mark: a white ring round a green disc, a leaf across it with its rib.
uint16_t paintLeaf(int x, int y) {
    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
    const float dx = fx - 64, dy = fy - 64, d = std::hypot(dx, dy);
    if (d > 62) return texel({}, false);
    if (d > 56) return texel(mixc({255, 255, 255}, {180, 200, 190}, (dx + dy + 80) / 160.0f), true);
    if (d > 54) return texel({20, 70, 30}, true);
    Colour c = mixc({60, 150, 70}, {15, 70, 35}, d / 54.0f);
    // The leaf: the lens between two circles, tilted 45 degrees.
    const float u = (dx + dy) * 0.7071f, v = (dx - dy) * 0.7071f;
    const float r = 44, off = 30;
    const bool leaf = std::hypot(u, v - off) < r && std::hypot(u, v + off) < r;
    if (leaf) {
        c = mixc({200, 240, 120}, {70, 170, 50}, (v + 14) / 28.0f);
        if (std::fabs(v) < 1.3f && std::fabs(u) < 30) c = {40, 110, 30};                            // the rib
        if (std::fabs(v - std::fabs(u - 4) * 0.45f + 1) < 1.0f && u > -22 && u < 24) c = {70, 140, 40};  // veins
    }
    return texel(c, true);
}

// The globe mark: an ocean disc with land drawn from a few waves, the lines of
// latitude and longitude, and a white ring broken by two arrow heads.
uint16_t paintGlobe(int x, int y) {
    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
    const float dx = fx - 64, dy = fy - 64, d = std::hypot(dx, dy);
    if (d > 62) return texel({}, false);
    const float a = std::atan2(dy, dx);
    if (d > 54) {
        // The ring with two gaps, each ending in an arrow head.
        const float turn = std::fmod(a + 6.2831853f, 3.14159265f);
        if (turn < 0.35f) {
            const float spread = (0.35f - turn) * 24.0f;
            return texel({255, 255, 255}, std::fabs(d - 58) < spread * 0.5f + 0.5f);
        }
        if (turn < 0.5f) return texel({}, false);
        return texel(mixc({255, 255, 255}, {170, 200, 220}, (dx + dy + 80) / 160.0f), true);
    }
    if (d > 52) return texel({10, 30, 60}, true);
    const float nx = dx / 52, ny = dy / 52;
    const float z = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    Colour c = mixc({40, 110, 210}, {10, 30, 90}, 1 - z);
    const float land = std::sin(nx * 5.1f + 0.7f) + std::sin(ny * 4.3f - nx * 2.0f) + std::cos(nx * ny * 6.0f + 1.3f);
    if (land > 1.1f) c = mixc({120, 190, 80}, {30, 80, 30}, 1 - z);
    // Lines of latitude and longitude on the sphere.
    const float lat = std::asin(std::clamp(ny, -1.0f, 1.0f)) * 6 / 3.14159265f;
    const float lon = z > 0.05f ? std::atan2(nx, z) * 6 / 3.14159265f : 0;
    if (std::fabs(lat - std::round(lat)) < 0.06f || std::fabs(lon - std::round(lon)) < 0.06f * (z + 0.3f))
        c = mixc(c, {230, 240, 255}, 0.55f);
    c = mixc(c, {255, 255, 255}, std::max(0.0f, 0.35f - std::hypot(nx + 0.35f, ny + 0.4f)));  // a highlight
    return texel(c, true);
}

void put32(std::array<uint8_t, SIGN_BLOCK_BYTES>& b, int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[size_t(at + i)] = uint8_t(v >> (8 * i));
}

std::array<uint8_t, SIGN_BLOCK_BYTES> makeBlock(uint16_t (*paint)(int x, int y)) {
    std::array<uint8_t, SIGN_BLOCK_BYTES> b{};
    int at = 0;
    b[size_t(at++)] = 0x40;  // the texture section
    put32(b, at, 1);
    at += 4;
    b[size_t(at++)] = 0x41;  // the information record
    put32(b, at, kInfoBytes);
    at += 4;
    const int info = at;
    put32(b, info + 0, kSide);       // width
    put32(b, info + 4, kSide);       // height
    put32(b, info + 8, 1);           // smallest level: 128 texels
    put32(b, info + 12, 1);          // largest level
    put32(b, info + 16, 3);          // aspect 1:1
    put32(b, info + 20, 11);         // ARGB 1555
    put32(b, info + kInfoBytes - 4, kTexelBytes);  // after the palette: the address (0) and the size
    at += kInfoBytes;
    b[size_t(at++)] = 0x42;  // the texels, the picture's bottom row first
    put32(b, at, kTexelBytes);
    at += 4;
    for (int row = 0; row < kSide; ++row)
        for (int x = 0; x < kSide; ++x) {
            const uint16_t t = paint(x, kSide - 1 - row);
            b[size_t(at++)] = uint8_t(t);
            b[size_t(at++)] = uint8_t(t >> 8);
        }
    b[size_t(at)] = 0xFF;
    return b;
}

}  // namespace

extern const std::array<uint8_t, SIGN_BLOCK_BYTES> fbi = makeBlock(paintSeal);
extern const std::array<uint8_t, SIGN_BLOCK_BYTES> eco0 = makeBlock(paintLeaf);
extern const std::array<uint8_t, SIGN_BLOCK_BYTES> eco1 = makeBlock(paintGlobe);
extern const int32_t fbi_len = SIGN_BLOCK_BYTES;
extern const int32_t eco0_len = SIGN_BLOCK_BYTES;
extern const int32_t eco1_len = SIGN_BLOCK_BYTES;
