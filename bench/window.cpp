// The cost of showing a frame in the SDL window: a 640 x 480 RGB565 frame
// presented 240 times through the window service, as the frame loop does after
// each frame. Three cases: every row changed (a 3D picture moving), a band of
// 48 rows changed (a menu's cursor, a counter), nothing changed (a still
// screen). cpu_us_per_frame is the process's processor time for one present,
// all of SDL's and the display driver's threads included; cores_at_60hz what
// that costs a window running at 60 frames a second.
//
// It needs a display: run it under Xvfb (`xvfb-run -a bench/bench_window`) to
// see what a machine without a graphics card pays. Without one it reports an
// error and measures nothing.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_video.h"
#include "platform/video.h"

namespace {

constexpr int W = 640, H = 480;

double processCpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) * 1e-3;
}

plat::Video* window() {
    static std::unique_ptr<plat::Video> video = [] {
        std::unique_ptr<plat::Video> v = plat::sdl::makeVideo();
        if (v && !v->openWindow("bench_window", W, H, false)) v.reset();
        return v;
    }();
    return video.get();
}

// Rows [0, changedRows) of frame n differ from frame n - 1; the rest stay.
void presentFrames(benchmark::State& state) {
    plat::Video* v = window();
    if (!v) {
        state.SkipWithError("no display (run under Xvfb: xvfb-run -a bench_window)");
        return;
    }
    const int changedRows = static_cast<int>(state.range(0));
    std::vector<uint16_t> frame(static_cast<size_t>(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) frame[static_cast<size_t>(y) * W + x] = static_cast<uint16_t>((x * 31 / W) << 11 | (y * 63 / H) << 5);
    v->present(frame.data(), W, H);
    plat::Event ev;
    uint32_t n = 0;
    int64_t frames = 0;
    const double cpu0 = processCpuUs();
    for (auto _ : state) {
        for (int i = 0; i < 240; ++i) {
            ++n;
            for (int y = 0; y < changedRows; ++y)
                for (int x = 0; x < W; x += 7) frame[static_cast<size_t>(y) * W + x] = static_cast<uint16_t>(n * 2654435761u >> 16);
            v->present(frame.data(), W, H);
            while (v->pollEvent(ev)) {
            }
        }
        frames += 240;
    }
    const double us = (processCpuUs() - cpu0) / static_cast<double>(frames);
    state.counters["cpu_us_per_frame"] = us;
    state.counters["cores_at_60hz"] = us * 60.0 / 1e6;
}
BENCHMARK(presentFrames)->Name("Present/changed_rows")->Arg(H)->Arg(48)->Arg(0)->Iterations(2)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
