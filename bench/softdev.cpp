// The software 3D device against Mesa's llvmpipe (OSMesa, one thread), on two
// cases:
//  - real frames: fight frames the game itself draws, captured from a headless
//    run of the game with a pad script (bench/game_capture.h), replayed call for
//    call (bench_game times the whole game's frames);
//  - the fill-bound frame: a made-up fight-like frame at 640 x 480 with 4,000
//    small textured depth-tested triangles (two fighters and a stage floor, with
//    perspective), 100 alpha-blended sprites from 16 x 16 to 128 x 128 pixels
//    (half additive) and a 2D overlay (gauges, a bar of text quads).
// Both devices get exactly the same work and the same shortcuts
// (bench/mesa_peer.h). The closing comparison alternates the two devices frame
// by frame in one run and prints medians, so that load from other programs
// falls on both alike.
// `--threads=N` (N > 1) gives both the same threads: the software device draws
// in N bands (SoftDevice::setThreads) and llvmpipe gets LP_NUM_THREADS=N (one
// process per thread count: llvmpipe reads the variable once). The device on
// one thread is then timed in the same rounds, and beside it what N threads of
// independent work gain on this machine as it is loaded.
// The software device draws with the widest path of its code this machine
// runs, or the one KS_SOFT_PATH names (scalar, sse2, avx2, avx512); the
// figures name the path, and the comparison times the other paths beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/frame_stream.h"
#include "bench/game_capture.h"
#include "bench/mesa_peer.h"
#include "platform/device.h"
#include "platform/soft/soft_device.h"

namespace {

constexpr int W = 640, H = 480;
int g_threads = 1;  // --threads: both devices' threads

// ---- the fill-bound frame --------------------------------------------------------------

// The parts of the made-up frame, in drawing order.
enum Part { PartFloor, PartFighters, PartEffects, PartOverlay, PartCount };
const char* const kPartNames[PartCount] = {"floor", "fighters", "effects", "overlay"};

using bench::FrameStream;
using bench::StreamCmd;
using Tex = bench::StreamTexture;

struct Rng {
    uint32_t s = 12345;
    uint32_t next() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    float uni(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() & 0xFFFF) / 65535.f; }
};

FrameStream buildFillFrame() {
    FrameStream f;
    f.width = W;
    f.height = H;
    // The device's start states, the clear colour of the old benchmark.
    {
        plat::SoftDevice fresh(1, 1);
        for (uint32_t s = 0; s < plat::RS_COUNT; ++s) f.states[s] = fresh.renderState(s);
    }
    f.clearColor[0] = 0.1f, f.clearColor[1] = 0.1f, f.clearColor[2] = 0.25f;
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
    auto state = [&](uint32_t s, uint32_t v) {
        StreamCmd c;
        c.kind = StreamCmd::State;
        c.a = s;
        c.b = v;
        f.cmds.push_back(std::move(c));
    };
    int part = PartFloor;
    auto draw = [&](uint32_t type, std::vector<plat::TLVertex> v) {
        StreamCmd c;
        c.kind = StreamCmd::Draw;
        c.a = type;
        c.verts = std::move(v);
        c.part = part;
        f.cmds.push_back(std::move(c));
    };

    {
        StreamCmd c;
        c.kind = StreamCmd::Clear;
        c.b = plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER;
        f.cmds.push_back(std::move(c));
    }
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
    }
    return f;
}

const FrameStream& fillFrame() {
    static const FrameStream f = buildFillFrame();
    return f;
}

// ---- the real frames ----------------------------------------------------------------------

// Frames of the scripted fight captured, and the frames the game runs.
const std::vector<int>& kCaptureAt = bench::kCaptureFrames;
constexpr int kGameFrames = bench::kCaptureGameFrames;

// KS_BENCH_DATA=<folder>: a data folder ks3030-mkdata wrote before (else one
// is generated for the run).
const bench::GameRun& game() {
    static const bench::GameRun g = [] {
        std::fprintf(stderr, "running the game headless for %d frames to capture its frames...\n", kGameFrames);
        const char* data = std::getenv("KS_BENCH_DATA");
        return bench::runGame(kCaptureAt, kGameFrames, data ? data : "");
    }();
    return g;
}

// ---- the devices -----------------------------------------------------------------------

// A software device with the frames' textures uploaded (each frame its own slots).
struct SoftRun {
    plat::SoftDevice dev{W, H};
    std::vector<std::unique_ptr<bench::DeviceReplay>> frames;
    explicit SoftRun(const std::vector<const FrameStream*>& fs) {
        dev.setThreads(g_threads);
        int slot = 0;
        for (const FrameStream* f : fs) {
            frames.push_back(std::make_unique<bench::DeviceReplay>(dev, *f, slot));
            slot += static_cast<int>(f->textures.size());
        }
        if (slot > plat::MAX_TEXTURE_SLOTS) std::fprintf(stderr, "too many textures for one device\n");
    }
    void draw(size_t i, int part = -1) { frames[i]->draw(part); }
    void drawAll() {
        for (auto& f : frames) f->draw();
    }
};

std::vector<const FrameStream*> realFrames() {
    std::vector<const FrameStream*> r;
    for (const FrameStream& f : game().frames) r.push_back(&f);
    return r;
}

#ifdef KS_HAVE_OSMESA
struct MesaRun {
    std::vector<std::unique_ptr<bench::MesaPeer::Replay>> frames;
    explicit MesaRun(const std::vector<const FrameStream*>& fs) {
        for (const FrameStream* f : fs) frames.push_back(std::make_unique<bench::MesaPeer::Replay>(*f));
    }
    static bool ok() { return bench::MesaPeer::get().ok(); }
    void draw(size_t i, int part = -1) { frames[i]->draw(part); }
    void drawAll() {
        for (auto& f : frames) f->draw();
    }
};
#endif

// ---- Google Benchmark cases -----------------------------------------------------------------

// The real frames, all captured frames in turn (the time is for all of them).
void BM_RealFrame(benchmark::State& state) {
    const auto fs = realFrames();
    if (fs.empty()) {
        state.SkipWithError("no frames captured");
        return;
    }
    SoftRun run(fs);
    if (state.range(0) == 0) run.dev.setPath(plat::SoftDevice::Path::Scalar);
    for (auto _ : state) {
        run.drawAll();
        benchmark::DoNotOptimize(run.dev.frontBuffer()[W * H / 2]);
    }
    state.counters["frames"] = static_cast<double>(fs.size());
    state.SetLabel(std::string("software device, ") + plat::SoftDevice::pathName(run.dev.path()) + " path");
}
BENCHMARK(BM_RealFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The real frames drawn in bands on 1, 2 and 4 threads: the wall time and the
// CPU time of the whole process (every thread), to weigh what the bands cost
// in all against what they save in waiting.
void BM_RealFrameThreads(benchmark::State& state) {
    const auto fs = realFrames();
    if (fs.empty()) {
        state.SkipWithError("no frames captured");
        return;
    }
    SoftRun run(fs);
    run.dev.setThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        run.drawAll();
        benchmark::DoNotOptimize(run.dev.frontBuffer()[W * H / 2]);
    }
    state.counters["frames"] = static_cast<double>(fs.size());
}
BENCHMARK(BM_RealFrameThreads)->Arg(1)->Arg(2)->Arg(4)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FillFrame(benchmark::State& state) {
    SoftRun run({&fillFrame()});
    if (state.range(0) == 0) run.dev.setPath(plat::SoftDevice::Path::Scalar);
    const double px = bench::figures(fillFrame()).pixels;
    for (auto _ : state) {
        run.draw(0);
        benchmark::DoNotOptimize(run.dev.frontBuffer()[W * H / 2]);
    }
    state.counters["Mpix/s"] =
        benchmark::Counter(px * 1e-6 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::string("software device, ") + plat::SoftDevice::pathName(run.dev.path()) + " path");
}
BENCHMARK(BM_FillFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Parts of the fill-bound frame on their own (over the cleared frame), to see
// where the time goes.
void BM_FillFramePart(benchmark::State& state) {
    SoftRun run({&fillFrame()});
    const int part = static_cast<int>(state.range(0));
    for (auto _ : state) {
        run.draw(0, part);
        benchmark::DoNotOptimize(run.dev.frontBuffer()[W * H / 2]);
    }
    state.SetLabel(kPartNames[part]);
}
BENCHMARK(BM_FillFramePart)->DenseRange(0, PartCount - 1)->Unit(benchmark::kMillisecond);

#ifdef KS_HAVE_OSMESA
void BM_RealFrameLlvmpipe(benchmark::State& state) {
    const auto fs = realFrames();
    if (fs.empty() || !MesaRun::ok()) {
        state.SkipWithError("no frames captured or OSMesa unavailable");
        return;
    }
    MesaRun run(fs);
    for (auto _ : state) run.drawAll();
    state.counters["frames"] = static_cast<double>(fs.size());
}
BENCHMARK(BM_RealFrameLlvmpipe)->Unit(benchmark::kMillisecond);

void BM_FillFrameLlvmpipe(benchmark::State& state) {
    if (!MesaRun::ok()) {
        state.SkipWithError("OSMesa unavailable");
        return;
    }
    MesaRun run({&fillFrame()});
    const double px = bench::figures(fillFrame()).pixels;
    for (auto _ : state) run.draw(0);
    state.counters["Mpix/s"] =
        benchmark::Counter(px * 1e-6 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillFrameLlvmpipe)->Unit(benchmark::kMillisecond);

void BM_FillFramePartLlvmpipe(benchmark::State& state) {
    if (!MesaRun::ok()) {
        state.SkipWithError("OSMesa unavailable");
        return;
    }
    MesaRun run({&fillFrame()});
    const int part = static_cast<int>(state.range(0));
    for (auto _ : state) run.draw(0, part);
    state.SetLabel(kPartNames[part]);
}
BENCHMARK(BM_FillFramePartLlvmpipe)->DenseRange(0, PartCount - 1)->Unit(benchmark::kMillisecond);
#endif

// ---- the closing comparison ----------------------------------------------------------------

double msOf(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}
template <typename F>
double timeMs(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return msOf(t0);
}

// The device's paths, narrowest first.
constexpr plat::SoftDevice::Path kPaths[] = {plat::SoftDevice::Path::Scalar, plat::SoftDevice::Path::Sse2,
                                             plat::SoftDevice::Path::Avx2, plat::SoftDevice::Path::Avx512};

// Frame i of both devices in turn, `rounds` times over all frames, the order
// of the two swapped every round; the median of each frame per device. The
// software device draws with its path as started (KS_SOFT_PATH, else the
// widest); every other path this machine runs is timed too, the wide ones in
// every other round, the scalar code in every fourth.
struct Comparison {
    std::vector<double> ours, peer;                        // per frame
    std::vector<std::vector<double>> paths;                // [path][frame]; empty: not timed
    std::vector<double> oneThread;                         // per frame, with --threads=N: the device on one thread
};
Comparison compare(const std::vector<const FrameStream*>& fs, int rounds) {
    Comparison c;
    SoftRun soft(fs);
    std::vector<std::unique_ptr<SoftRun>> others;  // [path], null: not timed
    for (plat::SoftDevice::Path p : kPaths) {
        std::unique_ptr<SoftRun> run = std::make_unique<SoftRun>(fs);
        run->dev.setPath(p);
        if (run->dev.path() != p || p == soft.dev.path()) run.reset();  // not here, or the device's own
        others.push_back(std::move(run));
    }
    SoftRun one(fs);
    one.dev.setThreads(1);
    std::vector<std::vector<double>> a(fs.size()), p(fs.size()), o(fs.size());
    std::vector<std::vector<std::vector<double>>> q(std::size(kPaths), std::vector<std::vector<double>>(fs.size()));
#ifdef KS_HAVE_OSMESA
    std::unique_ptr<MesaRun> mesa;
    if (MesaRun::ok()) mesa = std::make_unique<MesaRun>(fs);
#endif
    for (size_t i = 0; i < fs.size(); ++i) {  // warm up
        soft.draw(i);
#ifdef KS_HAVE_OSMESA
        if (mesa) mesa->draw(i);
#endif
    }
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < fs.size(); ++i) {
            double tp = -1;
            if (r & 1) {
#ifdef KS_HAVE_OSMESA
                if (mesa) tp = timeMs([&] { mesa->draw(i); });
#endif
                a[i].push_back(timeMs([&] { soft.draw(i); }));
            } else {
                a[i].push_back(timeMs([&] { soft.draw(i); }));
#ifdef KS_HAVE_OSMESA
                if (mesa) tp = timeMs([&] { mesa->draw(i); });
#endif
            }
            if (tp >= 0) p[i].push_back(tp);
            if (g_threads > 1) o[i].push_back(timeMs([&] { one.draw(i); }));
            for (size_t k = 0; k < others.size(); ++k) {
                const bool scalar = kPaths[k] == plat::SoftDevice::Path::Scalar;
                if (others[k] && (scalar ? r % 4 == 0 : r % 2 == static_cast<int>(k % 2)))
                    q[k][i].push_back(timeMs([&] { others[k]->draw(i); }));
            }
        }
    }
    c.paths.resize(std::size(kPaths));
    for (size_t i = 0; i < fs.size(); ++i) {
        c.ours.push_back(median(a[i]));
        for (size_t k = 0; k < others.size(); ++k)
            if (others[k]) c.paths[k].push_back(median(q[k][i]));
        if (!p[i].empty()) c.peer.push_back(median(p[i]));
        if (!o[i].empty()) c.oneThread.push_back(median(o[i]));
    }
    return c;
}

// What this machine gives `threads` threads of independent work (no data
// shared, no waiting) against one thread doing it all: the ceiling of any
// split of a frame while other programs share the cores (the system shares
// the processor out by session, so a process may get little more than one
// core's time whatever its threads). Median of five alternated pairs.
double parallelCeiling(int threads) {
    auto spin = [](long n) {
        uint64_t x = 1;
        for (long i = 0; i < n; ++i) {
            x = x * 6364136223846793005u + 1442695040888963407u;
            benchmark::DoNotOptimize(x);
        }
    };
    constexpr long kWork = 10'000'000;  // a thread's share: about 10-40 ms
    std::vector<double> ratios;
    for (int r = 0; r < 5; ++r) {
        const double alone = timeMs([&] { spin(kWork * threads); });
        const double split = timeMs([&] {
            std::vector<std::thread> t;
            for (int i = 0; i < threads; ++i) t.emplace_back(spin, kWork);
            for (std::thread& x : t) x.join();
        });
        ratios.push_back(alone / split);
    }
    return median(ratios);
}

// The path a new device draws with.
const char* startPath() {
    static const plat::SoftDevice dev(1, 1);
    return plat::SoftDevice::pathName(dev.path());
}

double mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}

void report(const char* name, const std::vector<const FrameStream*>& fs, int rounds) {
    const Comparison c = compare(fs, rounds);
    bench::StreamFigures sum;
    for (const FrameStream* f : fs) {
        const bench::StreamFigures g = bench::figures(*f);
        sum.draws += g.draws, sum.triangles += g.triangles, sum.lines += g.lines, sum.points += g.points;
        sum.pixels += g.pixels;
    }
    const double n = static_cast<double>(fs.size());
    std::printf("\n%s: %zu frame(s) of %d x %d, per frame %.0f draws, %.0f triangles, %.0f lines, %.0f points, "
                "%.0f covered pixels\n",
                name, fs.size(), W, H, sum.draws / n, sum.triangles / n, sum.lines / n, sum.points / n, sum.pixels / n);
    if (g_threads > 1) std::printf("  (%d threads each: software device in %d bands, llvmpipe LP_NUM_THREADS=%d)\n", g_threads, g_threads, g_threads);
    std::printf("  software device, %s path: %8.3f ms/frame (median of %d, frames:", startPath(), mean(c.ours), rounds);
    for (double t : c.ours) std::printf(" %.3f", t);
    std::printf(")\n");
    for (size_t k = 0; k < c.paths.size(); ++k) {
        if (c.paths[k].empty()) continue;
        std::printf("    %-6s path  : %8.3f ms/frame", plat::SoftDevice::pathName(kPaths[k]), mean(c.paths[k]));
        if (c.peer.size() == fs.size()) std::printf(" (llvmpipe / this path: %.2fx)", mean(c.peer) / mean(c.paths[k]));
        std::printf("\n");
    }
    if (!c.oneThread.empty())
        std::printf("    on one thread : %8.3f ms/frame: %d threads draw %.2fx as fast (independent work on %d threads "
                    "here: %.2fx)\n",
                    mean(c.oneThread), g_threads, mean(c.oneThread) / mean(c.ours), g_threads,
                    parallelCeiling(g_threads));
    // What the opaque draws shade (texture and colour): fragments that pass
    // the depth test, against the pixels they fall on.
    {
        SoftRun counted(fs);
        double fragments = 0, pixels = 0;
        for (size_t i = 0; i < fs.size(); ++i) {
            counted.dev.countShading(true);
            counted.draw(i);
            const plat::SoftDevice::ShadingCount k = counted.dev.shadingCount();
            fragments += static_cast<double>(k.fragments);
            pixels += static_cast<double>(k.pixels);
        }
        std::printf("  opaque draws: %.0f fragments shaded on %.0f pixels a frame, %.2f a pixel\n", fragments / n,
                    pixels / n, pixels > 0 ? fragments / pixels : 0.0);
    }
    if (c.peer.size() == fs.size()) {
        std::printf("  llvmpipe (%d thr): %7.3f ms/frame (frames:", g_threads, mean(c.peer));
        for (double t : c.peer) std::printf(" %.3f", t);
        std::printf(")\n  ratio llvmpipe / software device (%s path): %.2fx\n", startPath(), mean(c.peer) / mean(c.ours));
    } else {
        std::printf("  llvmpipe: unavailable\n");
    }
}

// ---- one frame's draws, each timed -----------------------------------------------------------

// What a frame's call draws with: its primitive, texture, filter and blend
// from the states set before it.
struct DrawLook {
    const char* prim = "?";
    int texW = 0, texH = 0;
    const char* filter = "-";
    const char* blend = "off";
};

DrawLook lookOf(const FrameStream& f, const uint32_t* states, const StreamCmd& c) {
    DrawLook l;
    static const char* const kPrims[] = {"?", "points", "lines", "lstrip", "list", "strip", "fan"};
    l.prim = c.a < std::size(kPrims) ? kPrims[c.a] : "?";
    const uint32_t tex = states[plat::RS_TEXTUREHANDLE];
    if (tex >= 1 && tex <= f.textures.size()) {
        l.texW = f.textures[tex - 1].w;
        l.texH = f.textures[tex - 1].h;
        l.filter = states[plat::RS_TEXTUREMAG] == plat::FILTER_NEAREST ? "nearest" : "linear";
    }
    const uint32_t src = states[plat::RS_SRCBLEND], dst = states[plat::RS_DESTBLEND];
    if (src == plat::BLEND_SRCALPHA && dst == plat::BLEND_INVSRCALPHA) l.blend = "alpha";
    else if (dst == plat::BLEND_ONE) l.blend = "add";
    else if (!(src == plat::BLEND_ONE && dst == plat::BLEND_ZERO)) l.blend = "other";
    return l;
}

// KS_BENCH_DRAWS=<i>: real frame i drawn on one thread, each call timed on
// its own (the median of kDrawRounds rounds): a line a draw, in the frame's
// order, then the sum beside the frame's own time (the sum holds the clock's
// two reads a call).
void reportDraws(const FrameStream& f, int index) {
    constexpr int kDrawRounds = 301;
    plat::SoftDevice dev{W, H};
    dev.setThreads(1);
    bench::DeviceReplay replay(dev, f);
    std::vector<std::vector<double>> t(f.cmds.size());
    std::vector<double> whole;
    for (int r = 0; r < kDrawRounds; ++r) {
        replay.drawEach([&](size_t k, const StreamCmd& c) {
            if (c.kind == StreamCmd::State || c.kind == StreamCmd::ClearColor)
                replay.call(c);
            else
                t[k].push_back(timeMs([&] { replay.call(c); }));
        });
        whole.push_back(timeMs([&] { replay.draw(); }));
    }
    std::printf("real frame %d (fight frame %d) drawn call by call, %s path, one thread, median of %d:\n", index,
                kCaptureAt[static_cast<size_t>(index)], startPath(), kDrawRounds);
    std::printf("  call  draw    tris   pixels  texture  filter   blend      us\n");
    uint32_t states[plat::RS_COUNT];
    std::copy(std::begin(f.states), std::end(f.states), std::begin(states));
    double sum = 0;
    for (size_t k = 0; k < f.cmds.size(); ++k) {
        const StreamCmd& c = f.cmds[k];
        if (c.kind == StreamCmd::State && c.a < plat::RS_COUNT) states[c.a] = c.b;
        if (c.kind == StreamCmd::State || c.kind == StreamCmd::ClearColor) continue;
        const double us = 1000.0 * median(t[k]);
        sum += us;
        if (c.kind != StreamCmd::Draw) {
            std::printf("  %4zu  %-6s %5s %8s %8s  %-7s  %-5s %8.2f\n", k, c.kind == StreamCmd::Clear ? "clear" : "fill",
                        "", "", "", "", "", us);
            continue;
        }
        bench::StreamFigures g;
        bench::addFigures(f, c, g);
        const DrawLook l = lookOf(f, states, c);
        char tex[16] = "-";
        if (l.texW > 0) std::snprintf(tex, sizeof tex, "%dx%d", l.texW, l.texH);
        std::printf("  %4zu  %-6s %5d %8.0f %8s  %-7s  %-5s %8.2f\n", k, l.prim, g.triangles, g.pixels, tex, l.filter,
                    l.blend, us);
    }
    std::printf("  the calls: %.3f ms; the frame drawn whole: %.3f ms\n", sum / 1000.0, median(whole));
}

}  // namespace

int main(int argc, char** argv) {
    // --threads=N is ours; the rest is Google Benchmark's.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--threads=", 10) == 0) {
            g_threads = std::clamp(std::atoi(argv[i] + 10), 1, 16);
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
#ifdef KS_HAVE_OSMESA
    bench::MesaPeer::threads() = g_threads;
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bench::GameRun& g = game();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (const char* draws = std::getenv("KS_BENCH_DRAWS")) {
        const int i = std::atoi(draws);
        if (!g.ok || i < 0 || i >= static_cast<int>(g.frames.size())) {
            std::fprintf(stderr, "KS_BENCH_DRAWS=%s: no such real frame (%zu captured)\n", draws, g.frames.size());
            return 1;
        }
        reportDraws(g.frames[static_cast<size_t>(i)], i);
        return 0;
    }
    // KS_BENCH_ROUNDS=<n>: the comparison's rounds of the real frames (the
    // fill-bound frame's a fifth of them); 0 leaves it out.
    const char* roundsAsked = std::getenv("KS_BENCH_ROUNDS");
    const int rounds = roundsAsked ? std::max(0, std::atoi(roundsAsked)) : 201;
    if (rounds == 0) return 0;
    if (g.ok) {
        report("real fight frames", realFrames(), rounds);
    } else {
        std::printf("\nreal frames: the game could not be run, nothing captured\n");
    }
    report("fill-bound frame", {&fillFrame()}, std::max(1, rounds / 5));
#ifdef KS_HAVE_OSMESA
    if (MesaRun::ok())
        std::printf("\n(llvmpipe draws into a%s frame buffer)\n", bench::MesaPeer::get().rgb565() ? "n RGB565" : " RGBA8888");
#else
    std::printf("\nllvmpipe: not built (OSMesa was not found when the build was configured), so nothing above is "
                "compared with it; install Debian's libosmesa6-dev and build again (bench/README.md)\n");
#endif
    return 0;
}
