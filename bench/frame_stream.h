// A frame as the device sees it: the textures it samples, the render states it
// starts from and every call in order. Benchmarks replay one on the software
// device and on a peer rasterizer with exactly the same work.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/device.h"

namespace bench {

struct StreamTexture {
    int w = 0, h = 0;
    plat::TexFormat fmt = plat::TexFormat::ARGB1555;
    std::vector<uint16_t> texels;
    // Every texel has full alpha (the device's shortcut for opaque textures).
    bool opaque() const {
        for (uint16_t t : texels) {
            const bool full = fmt == plat::TexFormat::ARGB4444 ? (t >> 12) == 15u : (t & 0x8000u) != 0;
            if (!full) return false;
        }
        return true;
    }
};

struct StreamCmd {
    enum Kind { State, Draw, Clear, ClearColor, DepthFill } kind = State;
    // State: a = render state, b = value (RS_TEXTUREHANDLE: texture index + 1, 0
    // none). Draw: a = primitive type. Clear: b = flags.
    uint32_t a = 0, b = 0;
    std::vector<plat::TLVertex> verts;
    std::vector<plat::ClearRect> rects;  // Clear: empty means the whole frame
    float f[3] = {0, 0, 0};              // ClearColor: r, g, b; DepthFill: f[0]
    int part = -1;                       // Draw: the part of a made-up frame it belongs to
};

struct FrameStream {
    int width = 640, height = 480;
    std::vector<StreamTexture> textures;
    uint32_t states[plat::RS_COUNT] = {};  // set before the first call (RS_TEXTUREHANDLE as in State)
    float clearColor[3] = {0, 0, 0};
    std::vector<StreamCmd> cmds;
};

// ---- figures of a stream ----------------------------------------------------------------

struct StreamFigures {
    int draws = 0, triangles = 0, lines = 0, points = 0;
    double pixels = 0;  // covered area of the triangles within the frame
};

namespace detail {

// Area of triangle abc within the frame (polygon clipped to 0..w x 0..h).
inline double clippedArea(const plat::TLVertex& a, const plat::TLVertex& b, const plat::TLVertex& c, int w, int h) {
    struct P {
        double x, y;
    };
    std::vector<P> poly = {{a.sx, a.sy}, {b.sx, b.sy}, {c.sx, c.sy}}, out;
    auto clip = [&](auto inside, auto cut) {
        out.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const P p = poly[i], q = poly[(i + 1) % poly.size()];
            const bool pi = inside(p), qi = inside(q);
            if (pi) out.push_back(p);
            if (pi != qi) out.push_back(cut(p, q));
        }
        poly.swap(out);
    };
    auto atX = [](double x) {
        return [x](P p, P q) { return P{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto atY = [](double y) {
        return [y](P p, P q) { return P{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    clip([](P p) { return p.x >= 0; }, atX(0));
    clip([w](P p) { return p.x <= w; }, atX(w));
    clip([](P p) { return p.y >= 0; }, atY(0));
    clip([h](P p) { return p.y <= h; }, atY(h));
    double s = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const P p = poly[i], q = poly[(i + 1) % poly.size()];
        s += p.x * q.y - q.x * p.y;
    }
    return std::fabs(s) * 0.5;
}

}  // namespace detail

// Adds draw c's figures (c a call of frame f) to r.
inline void addFigures(const FrameStream& f, const StreamCmd& c, StreamFigures& r) {
    if (c.kind != StreamCmd::Draw) return;
    ++r.draws;
    const auto& v = c.verts;
    const size_t n = v.size();
    auto tri = [&](size_t i, size_t j, size_t k) {
        ++r.triangles;
        r.pixels += detail::clippedArea(v[i], v[j], v[k], f.width, f.height);
    };
    switch (c.a) {
        case plat::PT_TRIANGLELIST:
            for (size_t i = 0; i + 2 < n; i += 3) tri(i, i + 1, i + 2);
            break;
        case plat::PT_TRIANGLESTRIP:
            for (size_t i = 0; i + 2 < n; ++i) tri(i, i + 1, i + 2);
            break;
        case plat::PT_TRIANGLEFAN:
            for (size_t i = 1; i + 1 < n; ++i) tri(0, i, i + 1);
            break;
        case plat::PT_LINELIST: r.lines += static_cast<int>(n / 2); break;
        case plat::PT_LINESTRIP: r.lines += n > 1 ? static_cast<int>(n - 1) : 0; break;
        default: r.points += static_cast<int>(n); break;
    }
}

inline StreamFigures figures(const FrameStream& f) {
    StreamFigures r;
    for (const StreamCmd& c : f.cmds) addFigures(f, c, r);
    return r;
}

// ---- replay on a device ------------------------------------------------------------------

// A stream's textures uploaded into a device (slots from slotBase on), ready
// to replay the stream.
class DeviceReplay {
public:
    DeviceReplay(plat::Device3D& dev, const FrameStream& f, int slotBase = 0) : dev_(dev), f_(f) {
        handles_.assign(f.textures.size() + 1, 0);
        for (size_t i = 0; i < f.textures.size(); ++i) {
            const StreamTexture& t = f.textures[i];
            handles_[i + 1] = dev.uploadTexture(slotBase + static_cast<int>(i), t.w, t.h, t.fmt, t.texels.data(),
                                                t.texels.size());
        }
    }
    // The frame, or only the draws of one part (every state still set), ending
    // with a present.
    void draw(int onlyPart = -1) {
        drawEach([this, onlyPart](size_t, const StreamCmd& c) {
            if (c.kind != StreamCmd::Draw || onlyPart < 0 || c.part == onlyPart) call(c);
        });
    }

    // The whole frame, each call k of the stream made by each(k, c), which
    // calls call(c) itself (to time it, say).
    template <typename Each>
    void drawEach(Each&& each) {
        for (uint32_t s = 1; s < plat::RS_COUNT; ++s) state(s, f_.states[s]);
        dev_.setClearColor(f_.clearColor[0], f_.clearColor[1], f_.clearColor[2]);
        dev_.beginScene();
        for (size_t k = 0; k < f_.cmds.size(); ++k) each(k, f_.cmds[k]);
        dev_.endScene();
        dev_.present();
    }

    // Makes call c of the stream on the device.
    void call(const StreamCmd& c) {
        switch (c.kind) {
            case StreamCmd::State: state(c.a, c.b); break;
            case StreamCmd::Draw: dev_.drawPrimitive(c.a, c.verts.data(), static_cast<uint32_t>(c.verts.size())); break;
            case StreamCmd::Clear:
                dev_.clear(c.rects.empty() ? nullptr : c.rects.data(), static_cast<uint32_t>(c.rects.size()), c.b);
                break;
            case StreamCmd::ClearColor: dev_.setClearColor(c.f[0], c.f[1], c.f[2]); break;
            case StreamCmd::DepthFill: dev_.depthFill(c.f[0]); break;
        }
    }

private:
    void state(uint32_t s, uint32_t v) {
        dev_.setRenderState(s, s == plat::RS_TEXTUREHANDLE ? (v < handles_.size() ? handles_[v] : 0) : v);
    }
    plat::Device3D& dev_;
    const FrameStream& f_;
    std::vector<uint32_t> handles_;
};

}  // namespace bench
