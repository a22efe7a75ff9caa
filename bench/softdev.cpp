// The software 3D device on a fight-like frame at 640 x 480, one core:
// 4,000 small textured depth-tested triangles (two fighters and a stage floor,
// with perspective), 100 alpha-blended sprites from 16 x 16 to 128 x 128 pixels
// (half additive), and a 2D overlay (gauges, a bar of text quads).
//
// The same frame is also drawn with Mesa's llvmpipe through OSMesa, forced to
// one thread, when the benchmark was built with it (bench/extra.cmake), and the
// ratio of the two is printed at the end, with the parts of the frame drawn on
// their own and the device's scalar reference code for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/device.h"
#include "platform/soft/soft_device.h"

#ifdef KS_HAVE_OSMESA
#include <GL/gl.h>
#include <GL/osmesa.h>
#endif

namespace {

constexpr int W = 640, H = 480;

// ---- the frame as a list of commands ------------------------------------------------

// The parts of the frame, in drawing order.
enum Part { PartFloor, PartFighters, PartEffects, PartOverlay, PartCount };
const char* const kPartNames[PartCount] = {"floor", "fighters", "effects", "overlay"};

struct Cmd {
    enum Kind { State, Draw, Clear } kind;
    uint32_t a = 0, b = 0;                // state and value, or primitive type
    std::vector<plat::TLVertex> verts;    // for draws
    int part = -1;                        // for draws
};

struct Tex {
    int w, h;
    plat::TexFormat fmt;
    std::vector<uint16_t> texels;
};

struct Frame {
    std::vector<Tex> textures;  // uploaded into slots 0.. in order
    std::vector<Cmd> cmds;      // texture handles are slot numbers + 1 here
    double pixels = 0;          // covered area of all primitives
};

struct Rng {
    uint32_t s = 12345;
    uint32_t next() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    float uni(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() & 0xFFFF) / 65535.f; }
};

double triArea(const plat::TLVertex& a, const plat::TLVertex& b, const plat::TLVertex& c) {
    return std::fabs((b.sx - a.sx) * (c.sy - a.sy) - (c.sx - a.sx) * (b.sy - a.sy)) * 0.5;
}

Frame buildFrame() {
    Frame f;
    Rng rng;
    // Textures: fighters' skins (1555, 128 x 128 and 64 x 64), the floor (256 x 256),
    // glows (4444, 64 x 64), the font (1555, 128 x 64).
    auto checker = [&](int w, int h, plat::TexFormat fmt, uint16_t c0, uint16_t c1, int cell) {
        Tex t{w, h, fmt, std::vector<uint16_t>(static_cast<size_t>(w) * h)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t.texels[y * w + x] = (((x / cell) ^ (y / cell)) & 1) ? c0 : c1;
        return t;
    };
    f.textures.push_back(checker(128, 128, plat::TexFormat::ARGB1555, 0xFE10, 0xC631, 8));
    f.textures.push_back(checker(64, 64, plat::TexFormat::ARGB1555, 0x83FF, 0xA108, 4));
    f.textures.push_back(checker(256, 256, plat::TexFormat::ARGB1555, 0xAD6B, 0x94A5, 32));
    {
        Tex g{64, 64, plat::TexFormat::ARGB4444, std::vector<uint16_t>(64 * 64)};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                double r = std::hypot(x - 31.5, y - 31.5) / 32.0;
                int a = std::clamp(static_cast<int>(15.0 * (1.0 - r)), 0, 15);
                g.texels[y * 64 + x] = static_cast<uint16_t>((a << 12) | 0x0FA6);
            }
        f.textures.push_back(g);
    }
    {
        Tex font = checker(128, 64, plat::TexFormat::ARGB1555, 0xFFFF, 0x0000, 2);  // 1-bit alpha glyphs
        f.textures.push_back(font);
    }
    auto state = [&](uint32_t s, uint32_t v) { f.cmds.push_back({Cmd::State, s, v, {}}); };
    int part = PartFloor;
    auto draw = [&](uint32_t type, std::vector<plat::TLVertex> v) {
        f.cmds.push_back({Cmd::Draw, type, 0, std::move(v), part});
    };

    f.cmds.push_back({Cmd::Clear, 0, 0, {}});
    // Blending "off" states, as the game runs its models.
    state(plat::RS_SRCBLEND, plat::BLEND_SRCALPHA);
    state(plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA);
    state(plat::RS_ALPHAREF, 129);
    state(plat::RS_ALPHAFUNC, plat::CMP_GREATEREQUAL);
    state(plat::RS_TEXTUREMAPBLEND, plat::TBLEND_MODULATE);
    state(plat::RS_TEXTUREMAG, plat::FILTER_LINEAR);
    state(plat::RS_TEXTUREMIN, plat::FILTER_LINEAR);
    state(plat::RS_TEXTUREADDRESSU, plat::TADDRESS_WRAP);
    state(plat::RS_TEXTUREADDRESSV, plat::TADDRESS_WRAP);
    state(plat::RS_ZFUNC, plat::CMP_LESSEQUAL);

    // Stage floor: 400 triangles of a 20 x 10 grid receding into the distance.
    state(plat::RS_TEXTUREHANDLE, 3);
    {
        std::vector<plat::TLVertex> list;
        auto at = [&](int i, int j) {
            // Grid point (i across, j into the screen): eye depth grows with j.
            double depth = 300.0 + j * 120.0;
            double rhw = 300.0 / depth;
            double x = 320.0 + (i - 10) * 90.0 * rhw;
            double y = 200.0 + 280.0 * rhw;
            return plat::TLVertex{static_cast<float>(x), static_cast<float>(y),
                                  static_cast<float>(depth / 2000.0), static_cast<float>(rhw),
                                  0xFFE0E0E0u, 0xFF000000u, i * 0.25f, j * 0.25f};
        };
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 20; ++i) {
                plat::TLVertex a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
                list.insert(list.end(), {a, b, c, b, d, c});
                f.pixels += triArea(a, b, c) + triArea(b, d, c);
            }
        draw(plat::PT_TRIANGLELIST, std::move(list));
    }
    part = PartFighters;
    // Two fighters: 1,800 small triangles each, around their centres, with
    // slightly varying depth and rhw.
    for (int side = 0; side < 2; ++side) {
        state(plat::RS_TEXTUREHANDLE, 1 + side);
        std::vector<plat::TLVertex> list;
        const float cx = side ? 430.f : 210.f, cy = 250.f;
        for (int k = 0; k < 1800; ++k) {
            float x = cx + rng.uni(-70, 70), y = cy + rng.uni(-150, 150);
            float z = 0.3f + rng.uni(0, 0.05f);
            float s = rng.uni(6, 18);
            // About a texel a pixel, as a skin maps onto a model.
            const float texSize = side ? 64.f : 128.f, u0 = rng.uni(0, 1), v0 = rng.uni(0, 1);
            plat::TLVertex v[3];
            for (int i = 0; i < 3; ++i) {
                float ang = static_cast<float>(i) * 2.094f + rng.uni(-0.4f, 0.4f);
                float dz = rng.uni(-0.01f, 0.01f);
                float ox = s * std::cos(ang), oy = s * std::sin(ang);
                v[i] = {x + ox, y + oy, z + dz, 1.0f / (600.f * (z + dz)), 0xFFFFFFFFu - (rng.next() & 0x3F3F3F),
                        0xFF000000u, u0 + ox / texSize, v0 + oy / texSize};
            }
            list.insert(list.end(), v, v + 3);
            f.pixels += triArea(v[0], v[1], v[2]);
        }
        draw(plat::PT_TRIANGLELIST, std::move(list));
    }
    part = PartEffects;
    // Effects: 100 sprites, blending "on", half of them additive.
    state(plat::RS_ALPHAREF, 1);
    state(plat::RS_TEXTUREMAPBLEND, plat::TBLEND_MODULATEALPHA);
    state(plat::RS_TEXTUREHANDLE, 4);
    state(plat::RS_TEXTUREADDRESSU, plat::TADDRESS_CLAMP);
    state(plat::RS_TEXTUREADDRESSV, plat::TADDRESS_CLAMP);
    for (int k = 0; k < 100; ++k) {
        state(plat::RS_DESTBLEND, (k & 1) ? plat::BLEND_ONE : plat::BLEND_INVSRCALPHA);
        float size = 16.f + static_cast<float>(k % 8) * 16.f;
        float x = rng.uni(size, W - size), y = rng.uni(size, H - size);
        float ang = rng.uni(0, 6.28f), r = size * 0.5f;
        float z = rng.uni(0.2f, 0.5f), rhw = 0.5f;
        uint32_t col = 0xC0000000u | (rng.next() & 0xFFFFFF) | 0x808080u;
        std::vector<plat::TLVertex> q(4);
        static const int order[4] = {0, 1, 3, 2};
        for (int i = 0; i < 4; ++i) {
            float a = ang + static_cast<float>(order[i]) * 1.5708f;
            // Corners on a circle of radius r * sqrt 2: a size x size square.
            q[i] = {x + r * 1.4142f * std::cos(a), y + r * 1.4142f * std::sin(a), z, rhw, col, 0xFF000000u,
                    (i & 1) ? 1.f : 0.f, (i & 2) ? 1.f : 0.f};
        }
        draw(plat::PT_TRIANGLESTRIP, std::move(q));
        f.pixels += size * size;
    }
    part = PartOverlay;
    // 2D overlay: depth always, gauges (untextured gradients) and 160 glyphs.
    state(plat::RS_ZFUNC, plat::CMP_ALWAYS);
    state(plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA);
    state(plat::RS_TEXTUREHANDLE, 0);
    for (int g = 0; g < 8; ++g) {
        float x0 = (g & 1) ? 360.f : 20.f, y0 = 20.f + (g >> 1) * 14.f, x1 = x0 + 260.f, y1 = y0 + 10.f;
        uint32_t c0 = 0xC0FF2000u, c1 = 0xC0FFE000u;
        draw(plat::PT_TRIANGLESTRIP, {{x0, y0, 0, 0, c0, 0, 0, 0}, {x1, y0, 0, 0, c1, 0, 0, 0},
                                      {x0, y1, 0, 0, c0, 0, 0, 0}, {x1, y1, 0, 0, c1, 0, 0, 0}});
        f.pixels += 2600;
    }
    state(plat::RS_TEXTUREHANDLE, 5);
    state(plat::RS_ALPHAREF, 129);
    state(plat::RS_TEXTUREMAPBLEND, plat::TBLEND_MODULATE);
    state(plat::RS_TEXTUREMAG, plat::FILTER_NEAREST);
    state(plat::RS_TEXTUREMIN, plat::FILTER_NEAREST);
    for (int k = 0; k < 160; ++k) {
        float x0 = 16.f + (k % 40) * 15.f, y0 = 400.f + (k / 40) * 18.f, x1 = x0 + 14.f, y1 = y0 + 16.f;
        float u0 = (k % 8) / 8.f, v0 = ((k / 8) % 4) / 4.f, u1 = u0 + 0.125f, v1 = v0 + 0.25f;
        draw(plat::PT_TRIANGLESTRIP, {{x0, y0, 0, 0, 0xFFFFFFFFu, 0, u0, v0}, {x1, y0, 0, 0, 0xFFFFFFFFu, 0, u1, v0},
                                      {x0, y1, 0, 0, 0xFFFFFFFFu, 0, u0, v1}, {x1, y1, 0, 0, 0xFFFFFFFFu, 0, u1, v1}});
        f.pixels += 14 * 16;
    }
    return f;
}

const Frame& frame() {
    static const Frame f = buildFrame();
    return f;
}

// ---- our device -----------------------------------------------------------------------

struct SoftRun {
    plat::SoftDevice dev{W, H};
    uint32_t handles[8] = {};
    SoftRun() {
        const Frame& f = frame();
        for (size_t i = 0; i < f.textures.size(); ++i) {
            const Tex& t = f.textures[i];
            handles[i + 1] = dev.uploadTexture(static_cast<int>(i), t.w, t.h, t.fmt, t.texels.data(), t.texels.size());
        }
        dev.setClearColor(0.1f, 0.1f, 0.25f);
    }
    // The frame, or only the draws of one part (every state still set).
    void draw(int onlyPart = -1) {
        plat::ClearRect all{0, 0, W, H};
        dev.beginScene();
        for (const Cmd& c : frame().cmds) {
            switch (c.kind) {
                case Cmd::Clear: dev.clear(&all, 1, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER); break;
                case Cmd::State:
                    dev.setRenderState(c.a, c.a == plat::RS_TEXTUREHANDLE ? handles[c.b] : c.b);
                    break;
                case Cmd::Draw:
                    if (onlyPart < 0 || c.part == onlyPart)
                        dev.drawPrimitive(c.a, c.verts.data(), static_cast<uint32_t>(c.verts.size()));
                    break;
            }
        }
        dev.endScene();
        dev.present();
    }
};

void BM_SoftDeviceFrame(benchmark::State& state) {
    SoftRun run;
    for (auto _ : state) {
        run.draw();
        benchmark::DoNotOptimize(run.dev.frontBuffer()[W * H / 2]);
    }
    state.counters["Mpix/s"] = benchmark::Counter(frame().pixels * 1e-6 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.counters["px/frame"] = frame().pixels;
}
BENCHMARK(BM_SoftDeviceFrame)->Unit(benchmark::kMillisecond);

// The same frame through the device's scalar reference code (what other
// machines than x86-64 run).
void BM_SoftDeviceFrameScalar(benchmark::State& state) {
    SoftRun run;
    run.dev.setSimd(false);
    for (auto _ : state) {
        run.draw();
        benchmark::DoNotOptimize(run.dev.frontBuffer()[W * H / 2]);
    }
}
BENCHMARK(BM_SoftDeviceFrameScalar)->Unit(benchmark::kMillisecond);

// Parts of the frame on their own (over the cleared frame), to see where the
// time goes.
void BM_SoftDevicePart(benchmark::State& state) {
    SoftRun run;
    const int part = static_cast<int>(state.range(0));
    for (auto _ : state) {
        run.draw(part);
        benchmark::DoNotOptimize(run.dev.frontBuffer()[W * H / 2]);
    }
    state.SetLabel(kPartNames[part]);
}
BENCHMARK(BM_SoftDevicePart)->DenseRange(0, PartCount - 1)->Unit(benchmark::kMillisecond);

void BM_SoftDeviceClearOnly(benchmark::State& state) {
    SoftRun run;
    plat::ClearRect all{0, 0, W, H};
    for (auto _ : state) run.dev.clear(&all, 1, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
}
BENCHMARK(BM_SoftDeviceClearOnly)->Unit(benchmark::kMicrosecond);

// ---- the peer: llvmpipe through OSMesa --------------------------------------------------

#ifdef KS_HAVE_OSMESA
struct MesaRun {
    OSMesaContext ctx = nullptr;
    std::vector<uint16_t> buffer = std::vector<uint16_t>(W * H);
    std::vector<uint32_t> buffer32 = std::vector<uint32_t>(W * H);
    GLuint tex[8] = {};
    bool ok = false, rgb565 = false;

    MesaRun() {
        // One thread, no SIMD downgrade: llvmpipe as it runs on one core.
        setenv("LP_NUM_THREADS", "0", 1);
        ctx = OSMesaCreateContextExt(OSMESA_RGB_565, 24, 0, 0, nullptr);
        if (ctx && OSMesaMakeCurrent(ctx, buffer.data(), GL_UNSIGNED_SHORT_5_6_5, W, H)) {
            rgb565 = true;
        } else {
            if (ctx) OSMesaDestroyContext(ctx);
            ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
            if (!ctx || !OSMesaMakeCurrent(ctx, buffer32.data(), GL_UNSIGNED_BYTE, W, H)) return;
        }
        OSMesaPixelStore(OSMESA_Y_UP, 0);
        glViewport(0, 0, W, H);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, W, H, 0, 0, -1);  // screen pixels, y down; z 0..1 to depth 0..1
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glShadeModel(GL_SMOOTH);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glDisable(GL_CULL_FACE);
        glClearColor(0.1f, 0.1f, 0.25f, 0);
        glClearDepth(1.0);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        const Frame& f = frame();
        glGenTextures(static_cast<GLsizei>(f.textures.size()), tex + 1);
        for (size_t i = 0; i < f.textures.size(); ++i) {
            const Tex& t = f.textures[i];
            glBindTexture(GL_TEXTURE_2D, tex[i + 1]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.w, t.h, 0, GL_BGRA,
                         t.fmt == plat::TexFormat::ARGB1555 ? GL_UNSIGNED_SHORT_1_5_5_5_REV
                                                            : GL_UNSIGNED_SHORT_4_4_4_4_REV,
                         t.texels.data());
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        ok = glGetError() == GL_NO_ERROR;
    }
    ~MesaRun() {
        if (ctx) OSMesaDestroyContext(ctx);
    }

    static GLenum cmp(uint32_t f) {
        switch (f) {
            case plat::CMP_NEVER: return GL_NEVER;
            case plat::CMP_LESS: return GL_LESS;
            case plat::CMP_EQUAL: return GL_EQUAL;
            case plat::CMP_LESSEQUAL: return GL_LEQUAL;
            case plat::CMP_GREATER: return GL_GREATER;
            case plat::CMP_NOTEQUAL: return GL_NOTEQUAL;
            case plat::CMP_GREATEREQUAL: return GL_GEQUAL;
            default: return GL_ALWAYS;
        }
    }

    // The device's state, applied to GL at each draw.
    uint32_t rs[plat::RS_COUNT] = {};
    std::vector<float> pos, uv;
    std::vector<uint8_t> col;

    void apply() {
        glDepthFunc(cmp(rs[plat::RS_ZFUNC]));
        glAlphaFunc(cmp(rs[plat::RS_ALPHAFUNC]), static_cast<float>(rs[plat::RS_ALPHAREF]) / 255.f);
        glBlendFunc(GL_SRC_ALPHA, rs[plat::RS_DESTBLEND] == plat::BLEND_ONE ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        if (rs[plat::RS_TEXTUREHANDLE]) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, tex[rs[plat::RS_TEXTUREHANDLE]]);
            GLint filt = rs[plat::RS_TEXTUREMAG] == plat::FILTER_NEAREST ? GL_NEAREST : GL_LINEAR;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filt);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filt);
            GLint wrap = rs[plat::RS_TEXTUREADDRESSU] == plat::TADDRESS_CLAMP ? GL_CLAMP_TO_EDGE : GL_REPEAT;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
    }

    void drawCmd(const Cmd& c) {
        const size_t n = c.verts.size();
        pos.resize(n * 4);
        uv.resize(n * 2);
        col.resize(n * 4);
        for (size_t i = 0; i < n; ++i) {
            const plat::TLVertex& v = c.verts[i];
            // Homogeneous position with w = 1 / rhw: perspective-correct attributes.
            float w = v.rhw > 0 ? 1.0f / v.rhw : 1.0f;
            pos[i * 4 + 0] = v.sx * w;
            pos[i * 4 + 1] = v.sy * w;
            pos[i * 4 + 2] = v.sz * w;
            pos[i * 4 + 3] = w;
            uv[i * 2 + 0] = v.tu;
            uv[i * 2 + 1] = v.tv;
            col[i * 4 + 0] = static_cast<uint8_t>(v.color >> 16);
            col[i * 4 + 1] = static_cast<uint8_t>(v.color >> 8);
            col[i * 4 + 2] = static_cast<uint8_t>(v.color);
            col[i * 4 + 3] = static_cast<uint8_t>(v.color >> 24);
        }
        glVertexPointer(4, GL_FLOAT, 0, pos.data());
        glTexCoordPointer(2, GL_FLOAT, 0, uv.data());
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, col.data());
        GLenum mode = c.a == plat::PT_TRIANGLELIST ? GL_TRIANGLES
                      : c.a == plat::PT_TRIANGLESTRIP ? GL_TRIANGLE_STRIP
                                                      : GL_TRIANGLE_FAN;
        glDrawArrays(mode, 0, static_cast<GLsizei>(n));
    }

    void draw() {
        for (const Cmd& c : frame().cmds) {
            switch (c.kind) {
                case Cmd::Clear: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
                case Cmd::State: rs[c.a] = c.b; break;
                case Cmd::Draw:
                    apply();
                    drawCmd(c);
                    break;
            }
        }
        glFinish();
    }
};

MesaRun* mesa() {
    static MesaRun* m = [] {
        auto* r = new MesaRun();
        if (!r->ok) std::fprintf(stderr, "OSMesa could not start: the llvmpipe peer is skipped\n");
        return r;
    }();
    return m;
}

void BM_LlvmpipeFrame(benchmark::State& state) {
    MesaRun* m = mesa();
    if (!m->ok) {
        state.SkipWithError("OSMesa context unavailable");
        return;
    }
    for (auto _ : state) m->draw();
    state.counters["Mpix/s"] = benchmark::Counter(frame().pixels * 1e-6 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LlvmpipeFrame)->Unit(benchmark::kMillisecond);
#endif

// Median milliseconds of a frame, measured outside Google Benchmark for the
// closing comparison.
template <typename F>
double medianMs(F&& drawFrame, int frames) {
    std::vector<double> t;
    drawFrame();  // warm up
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        drawFrame();
        t.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    SoftRun soft;
    const double ours = medianMs([&] { soft.draw(); }, 60);
    std::printf("\nfight-like frame, %d x %d, %.0f covered pixels:\n", W, H, frame().pixels);
    std::printf("  software device : %7.3f ms/frame  %8.1f Mpix/s\n", ours, frame().pixels / ours * 1e-3);
    std::printf("    parts alone   :");
    for (int p = 0; p < PartCount; ++p) std::printf(" %s %.3f", kPartNames[p], medianMs([&] { soft.draw(p); }, 30));
    std::printf(" ms\n");
    soft.dev.setSimd(false);
    const double scalar = medianMs([&] { soft.draw(); }, 20);
    soft.dev.setSimd(true);
    std::printf("    scalar code   : %7.3f ms/frame\n", scalar);
#ifdef KS_HAVE_OSMESA
    MesaRun* m = mesa();
    if (m->ok) {
        const double peer = medianMs([&] { m->draw(); }, 60);
        std::printf("  llvmpipe (1 thr): %7.3f ms/frame  %8.1f Mpix/s (%s frame buffer)\n", peer,
                    frame().pixels / peer * 1e-3, m->rgb565 ? "RGB565" : "RGBA8888");
        std::printf("  ratio llvmpipe / software device: %.2fx\n", peer / ours);
    } else {
        std::printf("  llvmpipe: unavailable (OSMesa context failed)\n");
    }
#else
    std::printf("  llvmpipe: not built (OSMesa not found)\n");
#endif
    return 0;
}
