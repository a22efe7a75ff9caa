// The frame command buffer: recording and replaying a busy frame to a device that
// does nothing. A frame is 5,000 one-triangle lists (the triangle pipeline's
// output, which merges into one record) and 200 four-vertex strips (2D rectangles
// and effect quads, which never merge).
#include <benchmark/benchmark.h>

#include <vector>

#include "VXLlib/Ngr.h"
#include "null_device.h"

namespace {

using bench::NullDevice;

// Measures the cost of filling the global command buffer, with and without playing it back.
// recordFrame fills the buffer, recordCount walks it, and NgrD3DDrawBufferedPrimitive replays it,
// so the count has to be taken between the other two. Each benchmark sets the buffer up before its
// loop and frees it afterwards.
constexpr int kTriangles = 5000;
constexpr int kStrips = 200;

void recordFrame(const plat::TLVertex* tri, const plat::TLVertex* quad) {
    for (int i = 0; i < kTriangles; ++i)
        NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLELIST, plat::VT_TLVERTEX, tri, 3, 0);
    for (int i = 0; i < kStrips; ++i)
        NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLESTRIP, plat::VT_TLVERTEX, quad, 4, 0);
}

// Word 1 of a record is its length in 32-bit words, so adding it steps to the next record: lengths
// 10 and 6 put records at words 0 and 10 and end at 16. A length below 2 stops the walk, since a
// zero would never advance.
size_t recordCount() {
    size_t n = 0;
    for (const uint32_t* p = buffer_base; p < buffer_stack && p[1] >= 2; p += p[1]) ++n;
    return n;
}

void BM_RecordAndReplayFrame(benchmark::State& state) {
    NullDevice dev;
    NgrSetD3DDevice(&dev);
    NgrD3DInitBuffer();
    std::vector<plat::TLVertex> tri(3, plat::TLVertex{1, 2, 0.5f, 1, 0xFFFFFFFFu, 0xFF000000u, 0, 0});
    std::vector<plat::TLVertex> quad(4, tri[0]);

    size_t records = 0;
    for (auto _ : state) {
        recordFrame(tri.data(), quad.data());
        records = recordCount();
        NgrD3DDrawBufferedPrimitive();
    }
    // kIsRate divides by the measured time; 10 iterations count as 52,000 calls.
    state.counters["recorder_calls_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * (kTriangles + kStrips), benchmark::Counter::kIsRate);
    state.counters["records_per_frame"] = static_cast<double>(records);
    NgrD3DFreeBuffer();
    // dev is a local, so the global device pointer is cleared before it goes out of scope.
    NgrSetD3DDevice(nullptr);
}
BENCHMARK(BM_RecordAndReplayFrame)->Unit(benchmark::kMicrosecond);

void BM_RecordOnly(benchmark::State& state) {
    NgrD3DInitBuffer();
    std::vector<plat::TLVertex> tri(3, plat::TLVertex{1, 2, 0.5f, 1, 0xFFFFFFFFu, 0xFF000000u, 0, 0});
    std::vector<plat::TLVertex> quad(4, tri[0]);
    for (auto _ : state) {
        recordFrame(tri.data(), quad.data());
        // The replay still runs on every pass, but outside the clock, so the rate covers recording
        // alone.
        state.PauseTiming();
        NgrSetD3DDevice(nullptr);
        NgrD3DDrawBufferedPrimitive();
        state.ResumeTiming();
    }
    state.counters["recorder_calls_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * (kTriangles + kStrips), benchmark::Counter::kIsRate);
    NgrD3DFreeBuffer();
}
BENCHMARK(BM_RecordOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
