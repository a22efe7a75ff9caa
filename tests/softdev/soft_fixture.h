// Helpers for the software device tests: vertices, small frames, pixel reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/device.h"
#include "platform/soft/soft_device.h"

namespace softtest {

inline plat::TLVertex vtx(float x, float y, float z = 0.5f, uint32_t color = 0xFFFFFFFFu,
                          float u = 0.f, float v = 0.f, float rhw = 1.f) {
    return plat::TLVertex{x, y, z, rhw, color, 0xFF000000u, u, v};
}

// A small deterministic generator for random test scenes (a linear
// congruential step, the top 24 bits).
struct Rng {
    uint32_t s;
    uint32_t next() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    float uni(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() & 0xFFFF) / 65535.f; }
    uint32_t below(uint32_t n) { return next() % n; }
};

struct Rgb {
    int r, g, b;  // 8-bit, expanded from RGB565
    bool operator==(const Rgb&) const = default;
};

inline Rgb expand565(uint16_t p) {
    int r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
    return {(r5 << 3) | (r5 >> 2), (g6 << 2) | (g6 >> 4), (b5 << 3) | (b5 >> 2)};
}

inline uint16_t to565(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

inline void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// A small device with black clear colour, cleared, and the game's usual states.
class SoftFixture : public ::testing::Test {
protected:
    explicit SoftFixture(int w = 32, int h = 32) : dev(w, h) {
        dev.setClearColor(0, 0, 0);
        dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
    }

    uint16_t px(int x, int y) const { return dev.backBuffer()[y * dev.width() + x]; }
    Rgb rgb(int x, int y) const { return expand565(px(x, y)); }
    uint32_t depth(int x, int y) const { return dev.depthBuffer()[y * dev.width() + x]; }

    void rs(uint32_t s, uint32_t v) { dev.setRenderState(s, v); }

    // Axis-aligned quad as a 4-vertex strip, texture 0..u1 x 0..v1.
    void quad(float x0, float y0, float x1, float y1, float z, uint32_t color, float u0 = 0.f,
              float v0 = 0.f, float u1 = 1.f, float v1 = 1.f) {
        plat::TLVertex q[4] = {vtx(x0, y0, z, color, u0, v0), vtx(x1, y0, z, color, u1, v0),
                               vtx(x0, y1, z, color, u0, v1), vtx(x1, y1, z, color, u1, v1)};
        dev.drawPrimitive(plat::PT_TRIANGLESTRIP, q, 4);
    }

    // Uploads 16-bit texels into a slot and binds it.
    uint32_t bindTexture(int slot, int w, int h, plat::TexFormat fmt, const std::vector<uint16_t>& t) {
        uint32_t hnd = dev.uploadTexture(slot, w, h, fmt, t.data(), t.size());
        dev.setRenderState(plat::RS_TEXTUREHANDLE, hnd);
        return hnd;
    }

    // Additive blending of untextured colour: each draw adds its colour once, so
    // the red channel counts how often a pixel was drawn.
    void additiveCounting() {
        rs(plat::RS_SRCBLEND, plat::BLEND_SRCALPHA);
        rs(plat::RS_DESTBLEND, plat::BLEND_ONE);
        rs(plat::RS_ZFUNC, plat::CMP_ALWAYS);
        rs(plat::RS_ALPHATESTENABLE, 0);
    }
    int hits(int x, int y) const { return (px(x, y) >> 11) & 31; }

    plat::SoftDevice dev;
};

// One hit of additiveCounting: red 8 adds one step of the 5-bit red channel.
constexpr uint32_t kCountColor = 0xFF080000u;

}  // namespace softtest
