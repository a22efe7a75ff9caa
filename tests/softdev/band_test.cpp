// Drawing in bands on several threads against one thread: the same calls must
// leave the same colour and depth buffers bit for bit, whatever the number of
// bands, including what the queue must flush for (textures changed between
// draws, buffers read, a full queue). And the pool of band threads wakes every
// thread it has for a run.
#include <atomic>
#include <cmath>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/soft/soft_bands.h"
#include "softdev/soft_fixture.h"

namespace band_test {

namespace {

using plat::TexFormat;
using plat::TLVertex;

using softtest::Rng;

std::vector<uint16_t> texels(Rng& rng, int n, uint16_t orMask = 0) {
    std::vector<uint16_t> t(static_cast<size_t>(n));
    for (auto& v : t) v = static_cast<uint16_t>(rng.next() | orMask);
    return t;
}

// Random triangles over the whole frame (big ones cross every band edge), with
// perspective when asked.
void triangles(plat::SoftDevice& dev, Rng& rng, int n, bool perspective) {
    const int w = dev.width(), h = dev.height();
    for (int k = 0; k < n; ++k) {
        const float size = k % 3 == 0 ? 0.8f * h : (k % 3 == 1 ? 9.f : 2.5f);
        const float cx = rng.uni(-6, w + 6), cy = rng.uni(-6, h + 6);
        TLVertex v[3];
        for (auto& p : v) {
            const float ox = rng.uni(-size, size), oy = rng.uni(-size, size);
            const uint32_t alpha = k % 2 ? 255u : rng.next() & 255u;
            p = TLVertex{cx + ox, cy + oy, rng.uni(0.f, 1.f), perspective ? rng.uni(0.05f, 2.f) : 0.5f,
                         (rng.next() & 0xFFFFFFu) | (alpha << 24), 0, rng.uni(-2, 2), rng.uni(-2, 2)};
        }
        dev.drawPrimitive(plat::PT_TRIANGLELIST, v, 3);
    }
}

// Two frames of a scene that uses what the game uses: clears whole and in
// part, depth fills, opaque and blended textured triangles with and without
// perspective, alpha tests, additive glows, textures uploaded, overwritten
// and released between draws, lines and points. The second frame starts with
// a clear of part of the frame after a present.
void scene(plat::SoftDevice& dev, uint32_t seed) {
    const int w = dev.width(), h = dev.height();
    Rng rng{seed};
    auto rs = [&](uint32_t s, uint32_t v) { dev.setRenderState(s, v); };
    dev.setClearColor(0.1f, 0.2f, 0.3f);
    for (int frame = 0; frame < 2; ++frame) {
        const plat::ClearRect part{w / 5, h / 3, w - 3, h - 2};
        if (frame == 0)
            dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        else
            dev.clear(&part, 1, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        dev.beginScene();

        // Opaque background with bilinear perspective texturing.
        rs(plat::RS_ALPHABLENDENABLE, 0);
        rs(plat::RS_ALPHATESTENABLE, 0);
        rs(plat::RS_TEXTUREMAG, plat::FILTER_LINEAR);
        rs(plat::RS_TEXTUREMIN, plat::FILTER_LINEAR);
        const auto t1 = texels(rng, 32 * 32, 0x8000);
        rs(plat::RS_TEXTUREHANDLE, dev.uploadTexture(1, 32, 32, TexFormat::ARGB1555, t1.data(), t1.size()));
        triangles(dev, rng, 12, true);

        // The same slot uploaded again while draws with it are queued, then
        // alpha-tested, blended cut-outs with point sampling.
        const auto t2 = texels(rng, 16 * 16);
        rs(plat::RS_TEXTUREHANDLE, dev.uploadTexture(1, 16, 16, TexFormat::ARGB4444, t2.data(), t2.size()));
        rs(plat::RS_ALPHABLENDENABLE, 1);
        rs(plat::RS_ALPHATESTENABLE, 1);
        rs(plat::RS_TEXTUREMAG, plat::FILTER_NEAREST);
        triangles(dev, rng, 12, true);

        // A mid-frame clear of part of the frame, and a whole clear of the
        // depth buffer only.
        const plat::ClearRect mid{3, h / 4, w / 2, h / 2 + 3};
        dev.clear(&mid, 1, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        dev.clear(nullptr, 0, plat::CLEAR_ZBUFFER);

        // A texture overwritten from a system texture, then additive glows
        // without perspective, clamped.
        const auto t3 = texels(rng, 16 * 16);
        const plat::SysTexId sys = dev.createSystemTexture(16, 16, TexFormat::ARGB4444, t3.data(), t3.size());
        dev.overwriteTexture(1, sys);
        dev.releaseSystemTexture(sys);
        rs(plat::RS_DESTBLEND, plat::BLEND_ONE);
        rs(plat::RS_TEXTUREADDRESSU, plat::TADDRESS_CLAMP);
        rs(plat::RS_TEXTUREADDRESSV, plat::TADDRESS_CLAMP);
        rs(plat::RS_TEXTUREMAPBLEND, plat::TBLEND_MODULATEALPHA);
        triangles(dev, rng, 9, false);

        // A depth fill, then untextured lines and points in front.
        dev.depthFill(0.75f);
        dev.releaseTexture(1);  // the bound handle now selects nothing
        rs(plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA);
        rs(plat::RS_ALPHATESTENABLE, 0);
        TLVertex lines[24];
        for (auto& v : lines)
            v = TLVertex{rng.uni(-4, w + 4), rng.uni(-4, h + 4), rng.uni(0.f, 0.7f), 1.f, rng.next() | 0x80000000u, 0, 0, 0};
        dev.drawPrimitive(plat::PT_LINELIST, lines, 12);
        dev.drawPrimitive(plat::PT_LINESTRIP, lines + 12, 12);
        dev.drawPrimitive(plat::PT_POINTLIST, lines, 24);

        // Restore the states the next frame starts from.
        rs(plat::RS_TEXTUREADDRESSU, plat::TADDRESS_WRAP);
        rs(plat::RS_TEXTUREADDRESSV, plat::TADDRESS_WRAP);
        rs(plat::RS_TEXTUREMAPBLEND, plat::TBLEND_MODULATE);
        dev.endScene();
        dev.present();
    }
}

struct Frame {
    std::vector<uint16_t> front, back;
    std::vector<uint32_t> depth;
};

Frame buffers(const plat::SoftDevice& dev) {
    const size_t n = static_cast<size_t>(dev.width()) * dev.height();
    Frame f;
    f.front.assign(dev.frontBuffer(), dev.frontBuffer() + n);
    f.back.assign(dev.backBuffer(), dev.backBuffer() + n);
    f.depth.assign(dev.depthBuffer(), dev.depthBuffer() + n);
    return f;
}

// `draw` on a w x h device with two and with four threads leaves the buffers
// it leaves with one.
template <class Draw>
void expectDrawnAsOneThread(int w, int h, Draw draw) {
    plat::SoftDevice one(w, h);
    draw(one);
    const Frame want = buffers(one);
    for (int threads : {2, 4}) {
        plat::SoftDevice dev(w, h);
        dev.setThreads(threads);
        draw(dev);
        const Frame got = buffers(dev);
        EXPECT_TRUE(got.front == want.front) << threads << " threads";
        EXPECT_TRUE(got.back == want.back) << threads << " threads";
        EXPECT_TRUE(got.depth == want.depth) << threads << " threads";
    }
}

// Widths that are not multiples of four or eight (groups of pixels run past
// the ends of rows into the next band), a frame of two-row bands, a wider
// one, and a taller one whose bands are split while they are drawn.
struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{61, 43}, {37, 9}, {130, 27}, {45, 150}};

TEST(SoftBands, SameBuffersAsOneThread) {
    for (const Size s : kSizes)
        for (uint32_t seed : {5u, 901u}) {
            plat::SoftDevice one(s.w, s.h);
            scene(one, seed);
            const Frame want = buffers(one);
            for (int threads : {2, 3, 4}) {
                plat::SoftDevice dev(s.w, s.h);
                dev.setThreads(threads);
                scene(dev, seed);
                const Frame got = buffers(dev);
                EXPECT_TRUE(got.front == want.front) << threads << " threads, " << s.w << "x" << s.h << ", seed " << seed;
                EXPECT_TRUE(got.back == want.back) << threads << " threads, " << s.w << "x" << s.h << ", seed " << seed;
                EXPECT_TRUE(got.depth == want.depth) << threads << " threads, " << s.w << "x" << s.h << ", seed " << seed;
            }
        }
}

// The scene is not vacuous: the second frame differs from a plain clear.
TEST(SoftBands, TheSceneDraws) {
    plat::SoftDevice dev(61, 43);
    scene(dev, 5);
    std::vector<uint16_t> differ(dev.frontBuffer(), dev.frontBuffer() + 61 * 43);
    size_t cleared = 0;
    for (uint16_t p : differ) cleared += p == dev.clearColor565() ? 1 : 0;
    EXPECT_LT(cleared, differ.size() / 2);
}

// More draws, and a single draw with more vertices, than the queue holds: the
// queue is flushed when full and the frame is the same.
TEST(SoftBands, AFullQueueIsFlushed) {
    auto draw = [](plat::SoftDevice& dev) {
        Rng rng{33};
        dev.setClearColor(0, 0, 0);
        dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        dev.setRenderState(plat::RS_ALPHATESTENABLE, 0);
        dev.setRenderState(plat::RS_DESTBLEND, plat::BLEND_ONE);
        dev.setRenderState(plat::RS_ZFUNC, plat::CMP_ALWAYS);
        triangles(dev, rng, 5000, false);
        std::vector<TLVertex> points(70000);
        for (auto& v : points) v = TLVertex{rng.uni(0, 24), rng.uni(0, 20), 0.5f, 1.f, 0xFF020100u, 0, 0, 0};
        dev.drawPrimitive(plat::PT_POINTLIST, points.data(), static_cast<uint32_t>(points.size()));
        triangles(dev, rng, 20, true);
    };
    plat::SoftDevice one(24, 20);
    draw(one);
    plat::SoftDevice four(24, 20);
    four.setThreads(4);
    draw(four);
    EXPECT_EQ(0, std::memcmp(one.backBuffer(), four.backBuffer(), 24 * 20 * 2));
    EXPECT_EQ(0, std::memcmp(one.depthBuffer(), four.depthBuffer(), 24 * 20 * 4));
}

// Runs of hundreds of draws with one state (queued with one copy of it, each
// band keeping its span set-ups from draw to draw), broken by a texture
// uploaded over the one they use, a buffer read mid-frame and changed
// render states.
TEST(SoftBands, DrawsSharingAState) {
    auto draw = [](plat::SoftDevice& dev) {
        Rng rng{57};
        const int w = dev.width(), h = dev.height();
        dev.setClearColor(0.2f, 0.1f, 0);
        for (int frame = 0; frame < 2; ++frame) {
            dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
            dev.setRenderState(plat::RS_ALPHABLENDENABLE, 0);
            dev.setRenderState(plat::RS_ALPHATESTENABLE, 0);
            const auto t1 = texels(rng, 32 * 32, 0x8000);
            dev.setRenderState(plat::RS_TEXTUREHANDLE, dev.uploadTexture(2, 32, 32, TexFormat::ARGB1555, t1.data(), t1.size()));
            triangles(dev, rng, 300, true);
            // Uploaded again over the texture the draws above use.
            const auto t2 = texels(rng, 16 * 16);
            dev.setRenderState(plat::RS_TEXTUREHANDLE, dev.uploadTexture(2, 16, 16, TexFormat::ARGB4444, t2.data(), t2.size()));
            dev.setRenderState(plat::RS_ALPHABLENDENABLE, 1);
            triangles(dev, rng, 250, false);
            // Render states changed between queued draws and nothing else.
            dev.setRenderState(plat::RS_DESTBLEND, plat::BLEND_ONE);
            triangles(dev, rng, 200, true);
            (void)dev.depthBuffer()[static_cast<size_t>(w) * h / 2];  // read mid-frame
            dev.setRenderState(plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA);
            triangles(dev, rng, 100, true);
            dev.setRenderState(plat::RS_TEXTUREMAG, plat::FILTER_NEAREST);
            dev.setRenderState(plat::RS_ZFUNC, plat::CMP_GREATER);
            triangles(dev, rng, 100, true);
            dev.setRenderState(plat::RS_TEXTUREMAG, plat::FILTER_LINEAR);
            dev.setRenderState(plat::RS_ZFUNC, plat::CMP_LESSEQUAL);
            dev.present();
        }
    };
    expectDrawnAsOneThread(90, 70, draw);
}

// Long lists and strips, queued in runs of triangles, come out as one thread
// draws them whole: lengths either side of a run's end, a strip's runs
// sharing their edge vertices, a vertex that is not finite in the middle,
// and a fan (queued whole) beside them.
TEST(SoftBands, LongDrawsAsOneThread) {
    struct Draw {
        uint32_t type, count;
    };
    constexpr Draw kDraws[] = {{plat::PT_TRIANGLELIST, 96},  {plat::PT_TRIANGLELIST, 97},
                               {plat::PT_TRIANGLELIST, 99},  {plat::PT_TRIANGLELIST, 101},
                               {plat::PT_TRIANGLELIST, 600}, {plat::PT_TRIANGLESTRIP, 34},
                               {plat::PT_TRIANGLESTRIP, 35}, {plat::PT_TRIANGLESTRIP, 67},
                               {plat::PT_TRIANGLESTRIP, 300}, {plat::PT_TRIANGLEFAN, 200}};
    auto draw = [&](plat::SoftDevice& dev) {
        Rng rng{91};
        const int w = dev.width(), h = dev.height();
        dev.setClearColor(0.1f, 0.1f, 0.1f);
        dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        dev.beginScene();
        for (const Draw d : kDraws) {
            // A walk down and up the frame, so that runs lie in some bands only.
            std::vector<TLVertex> v(d.count);
            for (uint32_t i = 0; i < d.count; ++i) {
                const float y = static_cast<float>(i % 40) / 40.f * (h + 8) - 4 + rng.uni(-6, 6);
                v[i] = TLVertex{rng.uni(-4, w + 4), y, rng.uni(0.f, 1.f), 1.f,
                                (rng.next() & 0xFFFFFFu) | ((rng.next() & 255u) << 24), 0, 0, 0};
            }
            if (d.count > 50) v[d.count / 2].sx = NAN;
            dev.drawPrimitive(d.type, v.data(), d.count);
        }
        dev.endScene();
        dev.present();
    };
    expectDrawnAsOneThread(70, 90, draw);
}

// Changing the thread count mid-frame draws what was queued first; a device
// destroyed with draws queued stops its threads cleanly.
TEST(SoftBands, ThreadCountChangedMidFrame) {
    auto draw = [](plat::SoftDevice& dev, int a, int b) {
        Rng rng{71};
        dev.setThreads(a);
        dev.setClearColor(0.5f, 0, 0);
        dev.clear(nullptr, 0, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
        triangles(dev, rng, 30, true);
        dev.setThreads(b);
        triangles(dev, rng, 30, false);
    };
    plat::SoftDevice one(40, 30);
    draw(one, 1, 1);
    for (auto [a, b] : {std::pair{4, 2}, std::pair{1, 3}, std::pair{3, 1}}) {
        plat::SoftDevice dev(40, 30);
        draw(dev, a, b);
        EXPECT_EQ(0, std::memcmp(one.backBuffer(), dev.backBuffer(), 40 * 30 * 2)) << a << " then " << b;
        EXPECT_EQ(0, std::memcmp(one.depthBuffer(), dev.depthBuffer(), 40 * 30 * 4)) << a << " then " << b;
    }
    plat::SoftDevice dropped(40, 30);
    draw(dropped, 2, 4);
}

// Bands keep at least two rows: small frames get fewer; one thread is the
// default and anything below it means one.
TEST(SoftBands, BandsInUse) {
    struct Row {
        int h, asked, bands;
    };
    constexpr Row kRows[] = {{480, 4, 4}, {480, 1, 1}, {480, 0, 1}, {480, 99, 16}, {5, 4, 2}, {1, 3, 1}};
    for (const Row r : kRows) {
        plat::SoftDevice dev(8, r.h);
        EXPECT_EQ(1, dev.threads());
        dev.setThreads(r.asked);
        EXPECT_EQ(r.bands, dev.threads()) << r.h << " rows, " << r.asked << " asked";
    }
}

// The pool's threads, asleep, are woken for a run (or ahead of one, by
// prepare): each of as many jobs as threads holds its thread until every
// thread has taken one, so a worker the wake never reached leaves the others
// waiting until the time limit and the run short of its threads.
TEST(SoftBands, EveryWorkerWakesForARun) {
    using namespace std::chrono_literals;
    struct Arrivals {
        std::atomic<int> jobs{0};
        std::atomic<uint32_t> threads{0};  // bit t: thread t took a job
        int all = 0;
    };
    for (const int threads : {2, 4, plat::soft::BandPool::kMaxThreads}) {
        for (const bool prepared : {false, true}) {
            plat::soft::BandPool pool(threads);
            for (int round = 0; round < 2; ++round) {
                std::this_thread::sleep_for(20ms);  // longer than any thread spins: all asleep
                if (prepared) pool.prepare();
                Arrivals a;
                a.all = threads;
                pool.run(
                    threads,
                    [](void* arg, int, int thread) {
                        Arrivals& a = *static_cast<Arrivals*>(arg);
                        a.threads.fetch_or(1u << thread);
                        a.jobs.fetch_add(1);
                        const auto limit = std::chrono::steady_clock::now() + 10s;
                        while (a.jobs.load() < a.all && std::chrono::steady_clock::now() < limit)
                            std::this_thread::yield();
                    },
                    &a);
                EXPECT_EQ(threads, a.jobs.load()) << threads << " threads";
                EXPECT_EQ((uint32_t{1} << threads) - 1, a.threads.load())
                    << threads << " threads" << (prepared ? ", prepared" : "") << ", round " << round;
            }
        }
    }
    // A pool woken ahead of a run that never comes stops cleanly.
    plat::soft::BandPool idle(4);
    idle.prepare();
}

}  // namespace

}  // namespace band_test
