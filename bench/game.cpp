// The whole game, headless, every frame drawn by the software device at
// 640 x 480, on one thread: the frame cost a player's machine pays.
//
// The game runs on the generated stand-in data from boot: the attract pass,
// player 1 (Ravo) joining at frame 200, the select screen, then a match against
// the CPU (Fenro; two rounds of 60 s to win, the barrier's build first) and
// whatever the match flow brings after it, 6,000 frames in all. Once the first
// round is under way a pad script plays a loop of 300 frames: walking in,
// guarding, strikes, a catch, a dash, a jump, the basic fire shot (66 + strong),
// the triangle heat (a half turn + strong) and the burning trail (66 + weak),
// so that the special moves' effects and the throw and move cameras come up
// again and again.
//
// Every frame's processor time (the main thread's) and wall time are taken;
// the report gives the median, 95th and 99th percentiles and the worst frame,
// for every frame and for the fighting frames alone. The goal: a median of at
// most 2.5 ms and a 99th percentile of at most 5 ms of processor time, on one
// core (`taskset -c N`).
//
// A second case runs the attract sequence alone for 3,600 frames from boot,
// nobody at the pads: what a window left alone costs at 60 frames a second
// (cores_at_60hz), presentation aside (bench_window measures that).
//
// On a machine other programs share, a frame's processor time grows with
// their load (caches and the memory bus shared, the core's clock). The game
// plays the same frames in every run, so KS_BENCH_RUNS=<n> plays the whole
// game n times and takes each frame's least processor time over the runs
// ("least of n"): a frame slowed by the neighbours in one run is quick in
// another, and the figures move little with the load. The first run's own
// figures are reported beside them (what one run would have reported).
//
// The least of n hides what only the first start pays: the process's memory
// touched for the first time, the loaders' and the device's blocks made. The
// report lists the first run's costliest frames and every frame of it over
// 50 ms, each with its frame number, where the game is, and the system's time
// and page faults in it. The allocator is set up as the game's own main sets
// it up (plat::setUpHeap).
//
// KS_BENCH_DATA=<folder> uses a data folder generated before (ks3030-mkdata)
// instead of generating one for the run (whose memory the first run would
// find there); KS_BENCH_FRAMES=<n> runs n frames; KS_BENCH_PERF (below)
// profiles chosen frames; KS_BENCH_SHOTS=<folder>[,<ms>] writes the picture the
// first run presents at each frame costing more than <ms> (30) of processor
// time, and at the frame before it, so a reader sees what was on the screen
// while a load ran (shot_<frame>.bmp, the game's frame number).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/generate.h"
#include "game/Plsel.h"
#include "game/mother.h"
#include "platform/instance.h"
#include "platform/memory.h"
#include "platform/plat.h"
#include "platform/soft/soft_device.h"
#include "platform/store.h"
#include "program/mainx.h"
#include "VXLlib/NgrD3DSnapShot.h"
#include "VXLlib/NgrAppWindow.h"
#include "runtime/PadScript.h"
#include "state/records.h"
#include "state/world.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultFrames = 6000;
constexpr int kJoinFrame = 200;   // player 1 presses start in the attract pass
constexpr int kLoopFrames = 300;  // the fight script's loop

enum Phase : uint8_t { PhaseAttract, PhaseFight, PhaseOther, PhaseCount };
const char* const kPhaseNames[PhaseCount] = {"attract and demo", "fighting", "select, intros, round ends"};

// The main thread's system time (ms) and minor page faults so far.
struct ThreadUsage {
    double sysMs = 0;
    long faults = 0;
};
ThreadUsage threadUsage() {
    rusage ru{};
    getrusage(RUSAGE_THREAD, &ru);
    return {static_cast<double>(ru.ru_stime.tv_sec) * 1e3 + static_cast<double>(ru.ru_stime.tv_usec) * 1e-3,
            ru.ru_minflt + ru.ru_majflt};
}

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// One pad word from `at` on (and nothing the frame after `at + len - 1`).
void press(std::string& out, long at, unsigned word, int len = 1) {
    char line[80];
    std::snprintf(line, sizeof line, "%ld %04x 0\n%ld 0 0\n", at, word, at + len);
    out += line;
}

// The lever's steps from `at` on, one frame each, the last with `button`.
void motion(std::string& out, long at, std::initializer_list<unsigned> steps, unsigned button) {
    long f = at;
    size_t i = 0;
    char line[80];
    for (unsigned s : steps) {
        const bool last = ++i == steps.size();
        std::snprintf(line, sizeof line, "%ld %04x 0\n", f++, s | (last ? button : 0u));
        out += line;
    }
    std::snprintf(line, sizeof line, "%ld 0 0\n", f);
    out += line;
}

// The fight loop from frame `from` until `to` (forward is right while Ravo
// stands on the left, as he starts).
std::string fightScript(long from, long to) {
    constexpr unsigned kUp = 0x1000, kRight = 0x2000, kDown = 0x4000, kLeft = 0x8000;
    constexpr unsigned kWeak = 0x10, kStrong = 0x20, kGuard = 0x80;
    std::string s = "0 0 0\n";
    for (long at = from; at + kLoopFrames <= to; at += kLoopFrames) {
        char line[80];
        std::snprintf(line, sizeof line, "%ld %04x 0\n", at, kRight);  // walk in
        s += line;
        press(s, at + 30, kWeak);
        press(s, at + 38, kWeak);
        press(s, at + 46, kStrong);
        press(s, at + 60, kGuard, 20);                                            // guard
        motion(s, at + 90, {kRight, 0, kRight}, kWeak);                           // the burning trail
        motion(s, at + 150, {kRight, 0, kRight}, kStrong);                        // the fire shot
        motion(s, at + 190, {kDown, kDown | kRight, kRight, kUp | kRight, kUp}, kStrong);  // triangle heat
        motion(s, at + 230, {kDown, kDown | kRight, kRight, kUp | kRight, kUp}, kStrong);  // its blow
        press(s, at + 250, kUp | kRight, 2);                                      // a jump in
        press(s, at + 262, kStrong);
        press(s, at + 275, kRight | kStrong);                                     // a catch
        press(s, at + 285, kLeft, 10);
    }
    return s;
}

// KS_BENCH_PERF=<from>,<to>,<control fifo>[,<ack fifo>]: a `perf record
// --delay=-1 --control=fifo:<control fifo>[,<ack fifo>]` of the benchmark
// records the frames from..to of each run only (the loop's frame numbers).
class PerfWindow {
public:
    PerfWindow() {
        const char* s = std::getenv("KS_BENCH_PERF");
        char ctl[256] = {}, ack[256] = {};
        const int n = s ? std::sscanf(s, "%d,%d,%255[^,],%255s", &from_, &to_, ctl, ack) : 0;
        if (n >= 3) ctl_ = std::fopen(ctl, "w");
        if (n == 4 && ctl_) ack_ = std::fopen(ack, "r");
    }
    ~PerfWindow() {
        if (ack_) std::fclose(ack_);
        if (ctl_) std::fclose(ctl_);
    }
    PerfWindow(const PerfWindow&) = delete;
    PerfWindow& operator=(const PerfWindow&) = delete;

    // Before frame `frame` runs.
    void at(int frame) {
        if (frame == from_) say("enable");
        if (frame == to_ + 1) say("disable");
    }

private:
    void say(const char* what) {
        if (!ctl_) return;
        std::fprintf(ctl_, "%s\n", what);
        std::fflush(ctl_);
        char line[16];
        if (ack_ && !std::fgets(line, sizeof line, ack_)) {
            std::fclose(ack_);
            ack_ = nullptr;
        }
    }
    int from_ = -1, to_ = -1;
    FILE* ctl_ = nullptr;
    FILE* ack_ = nullptr;
};

struct Stats {
    double median = 0, p95 = 0, p99 = 0, worst = 0, mean = 0;
    size_t n = 0;
};

Stats statsOf(std::vector<double> v) {
    Stats s;
    s.n = v.size();
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))]; };
    s.median = at(0.5);
    s.p95 = at(0.95);
    s.p99 = at(0.99);
    s.worst = v.back();
    double sum = 0;
    for (double x : v) sum += x;
    s.mean = sum / static_cast<double>(v.size());
    return s;
}

struct GameRun {
    std::vector<double> cpuMs, wallMs;
    std::vector<double> firstCpuMs;  // least of several runs: the first run's own times
    std::vector<uint8_t> phase;
    std::vector<uint32_t> frameNo;  // the game's frame number at each frame's end
    std::vector<uint8_t> selecting; // the select screen running at the frame's end
    std::vector<int8_t> playPhase;  // playFlag at the frame's end
    std::vector<uint8_t> episodes;  // the opponent's number on the route
    // The first run's own, whatever the runs: of its processor time a frame the
    // system's share (page faults, file reads), and the page faults.
    std::vector<double> sysMs;
    std::vector<long> faults;
    long fightFrom = -1;
    int moveFrames = 0;  // frames with one of player 1's special-move slots in play
    bool ok = false;
};

// `join`: player 1 joins and the fight script plays; otherwise nobody touches
// a pad and the attract sequence runs on, as in a window left alone.
// KS_BENCH_SHOTS: where the pictures go and from what cost a frame's is kept.
struct Shots {
    std::string dir;
    double ms = 30.0;
};

Shots shotsAsked() {
    Shots shots;
    const char* s = std::getenv("KS_BENCH_SHOTS");
    if (!s || !*s) return shots;
    std::string v = s;
    if (const size_t comma = v.find(','); comma != std::string::npos) {
        shots.ms = std::atof(v.c_str() + comma + 1);
        v.resize(comma);
    }
    shots.dir = v;
    std::error_code ec;
    fs::create_directories(v, ec);
    return shots;
}

// Every frame's picture goes to `last.bmp`; a costly frame keeps the one
// before it and its own.
void keepShots(const Shots& shots, double cpuMs) {
    if (shots.dir.empty()) return;
    const std::string last = shots.dir + "/last.bmp";
    auto named = [&](uint32_t frame) { return shots.dir + "/shot_" + std::to_string(frame) + ".bmp"; };
    if (cpuMs > shots.ms) {
        std::error_code ec;
        fs::rename(last, named(ksFrameNo - 1), ec);
        NgrD3DSnapShot(_ngr_d3dDevice, named(ksFrameNo).c_str());
    }
    NgrD3DSnapShot(_ngr_d3dDevice, last.c_str());
}

GameRun playGame(int frames, bool joins, const Shots& shots = {}) {
    GameRun out;
    const std::string tmp = (fs::temp_directory_path() / ("ks-bench-game-" + std::to_string(::getpid()))).string();
    std::error_code ec;
    fs::remove_all(tmp, ec);
    fs::create_directories(tmp + "/config", ec);
    std::string dataDir = tmp;
    if (const char* given = std::getenv("KS_BENCH_DATA"); given && *given) {
        dataDir = given;
    } else {
        std::string err;
        if (!content::generateAll(tmp, err)) {
            std::fprintf(stderr, "game: no stand-in data: %s\n", err.c_str());
            return out;
        }
    }
    // The join, then the weak button now and then until the fight: the choice
    // on the select screen and whatever comes before the first round.
    {
        std::string join = "0 0 0\n";
        if (joins) {
            press(join, kJoinFrame, 0x40);
            for (int at = kJoinFrame + 60; at < kJoinFrame + 600; at += 40) press(join, at, 0x10);
        }
        std::ofstream(tmp + "/pads.txt") << join;
    }
    ::setenv("KS_INSTANCE_LOCK", (tmp + "/instance.lock").c_str(), 1);
    ::setenv("KS_CONFIG_DIR", (tmp + "/config").c_str(), 1);
    ::setenv("KS_QUIET", "1", 1);
    plat::storeSetDirectory(tmp + "/config");

    motherTest.enemy = FT_FENRO;
    motherTest.roundsToWin = 2;
    motherTest.roundFrames = 60 * 60;
    motherTest.barrierShow = 1;

    if (plat::init({plat::Backend::Headless, dataDir})) {
        KS_OPTIONS opt;
        opt.headless = true;
        opt.platformReady = true;
        opt.dataDir = dataDir;
        opt.configDir = tmp + "/config";
        opt.frames = -1;
        opt.fighters[0] = FT_RAVO;
        opt.fighters[1] = FT_FENRO;
        opt.padScript = tmp + "/pads.txt";
        opt.drawnFrames = [](uint32_t) { return true; };
        int exitCode = 0;
        if (ksStartup(opt, &exitCode)) {
            out.ok = true;
            PerfWindow perf;
            for (int f = 0; f < frames; ++f) {
                perf.at(f);
                if (out.fightFrom < 0 && gameFlag == -1 && playFlag == 1) {
                    out.fightFrom = f;
                    std::string err;
                    if (!padScriptParse(fightScript(long(ksFrameNo), long(ksFrameNo) + frames), "fight", &err)) {
                        std::fprintf(stderr, "game: the fight script is refused: %s\n", err.c_str());
                        out.ok = false;
                        break;
                    }
                }
                const uint32_t first = ksFrameNo;
                const ThreadUsage u0 = threadUsage();
                const double c0 = threadCpuMs();
                const auto t0 = std::chrono::steady_clock::now();
                for (int pass = 0; pass < 64 && ksFrameNo == first; ++pass)
                    if (!ksFrameLoopStep()) break;
                const auto t1 = std::chrono::steady_clock::now();
                const double c1 = threadCpuMs();
                const ThreadUsage u1 = threadUsage();
                if (ksFrameNo == first) {
                    std::fprintf(stderr, "game: the game stopped at frame %d\n", f);
                    out.ok = false;
                    break;
                }
                keepShots(shots, c1 - c0);
                out.cpuMs.push_back(c1 - c0);
                out.wallMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                for (const FA_DATA& fa : fa1data)
                    if (fa.status) {
                        ++out.moveFrames;
                        break;
                    }
                out.phase.push_back(gameFlag == 1 ? PhaseAttract : (playFlag == 1 ? PhaseFight : PhaseOther));
                out.frameNo.push_back(ksFrameNo);
                out.sysMs.push_back(u1.sysMs - u0.sysMs);
                out.faults.push_back(u1.faults - u0.faults);
                out.selecting.push_back(playerSelectFlag);
                out.playPhase.push_back(playFlag);
                out.episodes.push_back(episode);
            }
            ksShutdown();
            if (!shots.dir.empty()) fs::remove(shots.dir + "/last.bmp", ec);
        } else {
            std::fprintf(stderr, "game: the game did not start (%d)\n", exitCode);
        }
        plat::shutdown();
    } else {
        std::fprintf(stderr, "game: the headless platform did not start\n");
    }
    plat::releaseSingleInstance();
    ::unsetenv("KS_INSTANCE_LOCK");
    ::unsetenv("KS_CONFIG_DIR");
    fs::remove_all(tmp, ec);
    return out;
}

int framesAsked() {
    const char* s = std::getenv("KS_BENCH_FRAMES");
    const int n = s ? std::atoi(s) : 0;
    return n > 0 ? n : kDefaultFrames;
}

int runsAsked() {
    const char* s = std::getenv("KS_BENCH_RUNS");
    const int n = s ? std::atoi(s) : 0;
    return std::clamp(n, 1, 50);
}

// n runs of the game, each frame's least processor time and wall time over
// them (the runs play the same frames: the game is deterministic).
GameRun leastOf(int n, int frames, bool joins) {
    GameRun least = playGame(frames, joins, shotsAsked());
    if (n > 1) least.firstCpuMs = least.cpuMs;
    for (int r = 1; r < n && least.ok; ++r) {
        const GameRun g = playGame(frames, joins);
        if (!g.ok || g.cpuMs.size() != least.cpuMs.size() || g.phase != least.phase) {
            std::fprintf(stderr, "game: run %d played other frames\n", r + 1);
            least.ok = false;
            break;
        }
        for (size_t i = 0; i < g.cpuMs.size(); ++i) {
            least.cpuMs[i] = std::min(least.cpuMs[i], g.cpuMs[i]);
            least.wallMs[i] = std::min(least.wallMs[i], g.wallMs[i]);
        }
    }
    return least;
}

GameRun& lastRun(bool joins) {
    static GameRun runs[2];
    return runs[joins ? 1 : 0];
}

void BM_WholeGameHeadless(benchmark::State& state) {
    for (auto _ : state) lastRun(true) = leastOf(runsAsked(), framesAsked(), true);
    const GameRun& g = lastRun(true);
    if (!g.ok) {
        state.SkipWithError("the game did not run");
        return;
    }
    const Stats all = statsOf(g.cpuMs);
    state.counters["frames"] = static_cast<double>(all.n);
    state.counters["median_ms"] = all.median;
    state.counters["p99_ms"] = all.p99;
    state.counters["mean_ms"] = all.mean;
}
BENCHMARK(BM_WholeGameHeadless)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The attract sequence alone for a minute (3,600 frames from boot, no pad
// touched): what a window left alone costs the processor at 60 frames a
// second, presentation aside (bench_window measures that).
void BM_AttractLoopHeadless(benchmark::State& state) {
    for (auto _ : state) lastRun(false) = playGame(3600, false);
    const GameRun& g = lastRun(false);
    if (!g.ok) {
        state.SkipWithError("the game did not run");
        return;
    }
    const Stats all = statsOf(g.cpuMs);
    state.counters["median_ms"] = all.median;
    state.counters["mean_ms"] = all.mean;
    state.counters["cores_at_60hz"] = all.mean * 60.0 / 1000.0;
}
BENCHMARK(BM_AttractLoopHeadless)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void printStats(const char* what, const Stats& s) {
    std::printf("  %-28s %5zu frames: median %6.3f, p95 %6.3f, p99 %6.3f, worst %7.3f, mean %6.3f ms\n", what, s.n,
                s.median, s.p95, s.p99, s.worst, s.mean);
}

// The first run's costliest frames and every frame of it over kSlowFrameMs,
// with where they fall: the first run starts the process cold (the heap, the
// device's stores and the loaders' blocks fresh), which the least of several
// runs hides. The system's time and the page faults tell memory touched for
// the first time from the frame's own work.
constexpr double kSlowFrameMs = 50.0;
constexpr size_t kCostliestShown = 8;

void printSlowFrames(const GameRun& g) {
    const std::vector<double>& ms = g.firstCpuMs.empty() ? g.cpuMs : g.firstCpuMs;
    if (ms.empty()) return;
    auto where = [&](size_t i) {
        std::printf("  frame %zu (game frame %u): %.1f ms (the system's %.1f ms, %ld page faults), ", i, g.frameNo[i],
                    ms[i], g.sysMs[i], g.faults[i]);
        if (g.phase[i] == PhaseAttract)
            std::printf("attract and demo\n");
        else if (g.selecting[i])
            std::printf("the select screen\n");
        else
            std::printf("episode %d, round phase %d\n", g.episodes[i], g.playPhase[i]);
    };
    std::vector<size_t> order(ms.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const size_t shown = std::min(kCostliestShown, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<ptrdiff_t>(shown), order.end(),
                      [&](size_t a, size_t b) { return ms[a] > ms[b]; });
    order.resize(shown);
    std::sort(order.begin(), order.end());
    std::printf("the first run's %zu costliest frames:\n", shown);
    for (size_t i : order) where(i);
    size_t slow = 0;
    for (size_t i = 0; i < ms.size(); ++i)
        if (ms[i] > kSlowFrameMs) {
            if (slow++ == 0) std::printf("the first run's frames over %.0f ms:\n", kSlowFrameMs);
            where(i);
        }
    if (slow == 0) std::printf("no frame of the first run over %.0f ms\n", kSlowFrameMs);
}

void printRun(const GameRun& g, const char* title) {
    if (!g.ok) return;
    const plat::SoftDevice probe(1, 1);  // a new device's path, as the game's
    std::printf("\n%s, every frame drawn (640 x 480, the software device's %s path)", title,
                plat::SoftDevice::pathName(probe.path()));
    if (g.fightFrom >= 0) std::printf(", fight script from frame %ld", g.fightFrom);
    std::printf("\nframes with a special move of player 1 in play: %d\n", g.moveFrames);
    if (runsAsked() > 1)
        std::printf("processor time of the main thread a frame, each frame's least of %d runs:\n", runsAsked());
    else
        std::printf("processor time of the main thread a frame:\n");
    auto byPhase = [&](const std::vector<double>& ms) {
        printStats("every frame", statsOf(ms));
        for (int p = 0; p < PhaseCount; ++p) {
            std::vector<double> v;
            for (size_t i = 0; i < ms.size(); ++i)
                if (g.phase[i] == p) v.push_back(ms[i]);
            if (!v.empty()) printStats(kPhaseNames[p], statsOf(v));
        }
    };
    byPhase(g.cpuMs);
    if (!g.firstCpuMs.empty()) {
        std::printf("the first run's own processor time a frame (what one run would report):\n");
        byPhase(g.firstCpuMs);
    }
    std::printf("wall time a frame:\n");
    printStats("every frame", statsOf(g.wallMs));
    printSlowFrames(g);
}

}  // namespace

int main(int argc, char** argv) {
    plat::setUpHeap();  // the allocator as the game's own main sets it up
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRun(lastRun(true), "the whole game headless");
    printRun(lastRun(false), "the attract sequence headless, nobody at the pads");
    return 0;
}
