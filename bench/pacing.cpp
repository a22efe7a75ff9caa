// Frame pacing in a window: the processor an idle window costs at 60 frames a
// second while it waits for each frame's time, beside the work of a frame of the
// game (headless, the same frame without the wait).
//
// Idle: 120 frames of nothing but the wait, on the real clock, as plat::waitUntil
// waits (a sleep to shortly before the deadline, then short sleeps); the goal is a
// few per cent of a core. IdleSpinning: the same with the last two milliseconds
// spun out with yields, as pacing once did, for comparison. cpu_percent is the
// process's processor time over the wall time; late_us how far past its deadline a
// wait ended on average.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "content/generate.h"
#include "platform/detail.h"
#include "platform/plat.h"
#include "program/mainx.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void spinUntil(Clock::time_point deadline) {
    for (;;) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) return;
        if (left > std::chrono::milliseconds(2)) {
            std::this_thread::sleep_for(left - std::chrono::milliseconds(2));
        } else {
            std::this_thread::yield();
        }
    }
}

template <void (*Wait)(Clock::time_point)>
void idleFrames(benchmark::State& state) {
    const auto frame = std::chrono::microseconds(16667);
    double cpu = 0, wall = 0, late = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const double cpu0 = cpuSeconds();
        const auto t0 = Clock::now();
        auto deadline = t0;
        for (int i = 0; i < 120; ++i) {
            deadline += frame;
            Wait(deadline);
            late += std::chrono::duration<double, std::micro>(Clock::now() - deadline).count();
        }
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        cpu += cpuSeconds() - cpu0;
        frames += 120;
    }
    state.counters["cpu_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
    state.counters["cpu_us_per_frame"] = frames ? 1e6 * cpu / static_cast<double>(frames) : 0;
    state.counters["late_us"] = frames ? late / static_cast<double>(frames) : 0;
}

void BM_IdleWindow60Hz(benchmark::State& state) { idleFrames<plat::detail::sleepUntil>(state); }
BENCHMARK(BM_IdleWindow60Hz)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleWindow60HzSpinning(benchmark::State& state) { idleFrames<spinUntil>(state); }
BENCHMARK(BM_IdleWindow60HzSpinning)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the game (the match playing) on the headless backend.
void BM_HeadlessGameFrame(benchmark::State& state) {
    const std::string dir = (fs::temp_directory_path() / ("ks-bench-pacing-" + std::to_string(::getpid()))).string();
    std::string err;
    if (!content::generateAll(dir, err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    ::setenv("KS_QUIET", "1", 1);
    KS_OPTIONS opt;
    opt.headless = true;
    opt.frames = 1;
    opt.dataDir = dir;
    opt.configDir = dir + "/config";
    int code = 0;
    if (!ksStartup(opt, &code)) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (int i = 0; i < 60; ++i) ksRunFrame();  // the match is on
    const double cpu0 = cpuSeconds();
    for (auto _ : state) ksRunFrame();
    state.counters["cpu_us_per_frame"] =
        1e6 * (cpuSeconds() - cpu0) / static_cast<double>(state.iterations());
    ksShutdown();
    fs::remove_all(dir);
}
BENCHMARK(BM_HeadlessGameFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
