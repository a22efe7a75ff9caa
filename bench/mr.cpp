// MR compression: decode and encode throughput on a 4 MiB scene-like buffer
// (mesh floats, index triples, 16-bit texels), with zlib's inflate and deflate
// (level 6) on the same bytes as the peer. Each benchmark reports its
// compression ratio (input bytes / packed bytes) as the counter "ratio".
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "VXLlib/NgrMRDecode.h"
#include "content/MrEncode.h"

#if defined(KS_HAVE_ZLIB)
#include <zlib.h>
#endif

namespace {

using Bytes = std::vector<uint8_t>;

// Builds one deterministic buffer, packs it with the codecs and times each direction over it.
// put() appends the raw bytes of a value, and sceneLike() uses it to lay out the parts. The buffer
// and its packed forms are function-local statics, made on first use and kept for the run, so each
// benchmark works on identical input. Throughput counts unpacked bytes in both directions, which
// makes decode and encode figures comparable.
template <typename T>
void put(Bytes& b, T v) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}

// What scene files hold: per part a header, vertices and normals of a bumpy
// surface, face planes, index triples and uvs; then textures with gradients,
// flat areas and a little noise.
const Bytes& sceneLike() {
    static const Bytes data = [] {
        constexpr size_t kSize = 4u << 20;
        Bytes b;
        b.reserve(kSize + 65536);
        // The fixed seed gives the same bytes in each run, so ratios can be compared. noise()
        // returns the upper 16 bits because the low bits of such a generator repeat after short
        // periods.
        uint32_t rng = 12345;
        auto noise = [&rng] {
            rng = rng * 1664525u + 1013904223u;
            return rng >> 16;
        };
        int part = 0;
        while (b.size() < kSize) {
            // The side runs from 16 to 32 and starts over: part 20 gives 16 + 3 = 19, so 361
            // vertices and 324 quads. Even 32 x 32 = 1024 vertices fit the 16-bit indices.
            const int n = 16 + part % 17;  // grid of n x n vertices
            for (int i = 0; i < 164; ++i) b.push_back(i < 4 ? uint8_t(part & 1) : 0);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    float fx = float(x) * 8.0f, fy = float(y) * 8.0f;
                    put(b, fx);
                    put(b, fy);
                    put(b, 20.0f * std::sin(fx * 0.05f + float(part)) * std::cos(fy * 0.07f));
                }
            for (int i = 0; i < n * n; ++i) {
                float a = float(i) * 0.1f;
                put(b, std::cos(a));
                put(b, std::sin(a));
                put(b, 0.0f);
            }
            for (int y = 0; y + 1 < n; ++y)
                for (int x = 0; x + 1 < n; ++x) {
                    int16_t v0 = int16_t(y * n + x), v1 = int16_t(v0 + 1), v2 = int16_t(v0 + n), v3 = int16_t(v2 + 1);
                    // The two triangles share the edge v1-v2: with n = 16, x = 1, y = 1 they are
                    // 17, 18, 33 and 18, 34, 33. The loop variable's type matters, as put() writes
                    // sizeof its argument, here 2 bytes.
                    for (int16_t v : {v0, v1, v2, v1, v3, v2}) put(b, v);
                    put(b, 0.0f);
                    put(b, 0.0f);
                    put(b, 1.0f);
                    put(b, float(-part));
                }
            for (int i = 0; i < n * n; ++i) {
                put(b, float(i % n) * 16.0f);
                put(b, float(i / n) * 16.0f);
            }
            // One 128 x 128 ARGB 1555 texture every few parts.
            if (part % 4 == 0) {
                for (int y = 0; y < 128; ++y)
                    for (int x = 0; x < 128; ++x) {
                        uint16_t r = uint16_t((x / 4) & 31), g = uint16_t((y / 4) & 31);
                        // About one texel in eight gets blue raised by 1; the sum stays at 254 /
                        // 16 + 1 = 16 or below.
                        uint16_t bl = uint16_t(((x + y) / 16 + ((noise() & 7) == 0 ? 1 : 0)) & 31);
                        // Blackens whole 32 x 32 tiles, 6 of the 16, leaving only the alpha bit:
                        // 0x8000.
                        if ((x / 32 + y / 32) % 3 == 0) r = g = bl = 0;
                        put(b, uint16_t(0x8000 | (r << 10) | (g << 5) | bl));
                    }
            }
            ++part;
        }
        // The loop ends at or past the target, so this never pads; it may cut in the middle of a
        // part.
        b.resize(kSize);
        return b;
    }();
    return data;
}

const Bytes& mrPacked() {
    static const Bytes p = content::mrEncode(sceneLike());
    return p;
}

void BM_MrDecode(benchmark::State& state) {
    const Bytes& packed = mrPacked();
    for (auto _ : state) {
        int len = 0;
        unsigned char* out = NgrMRDecodeBlock(packed.data(), uint32_t(packed.size()), &len);
        if (!out || size_t(len) != sceneLike().size()) state.SkipWithError("MR block did not decode");
        benchmark::DoNotOptimize(out);
        // The decoded block belongs to the caller and is released on each pass; freeing a null
        // result does nothing.
        std::free(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sceneLike().size()));
    state.counters["ratio"] = double(sceneLike().size()) / double(packed.size());
}
BENCHMARK(BM_MrDecode)->Unit(benchmark::kMillisecond);

void BM_MrEncode(benchmark::State& state) {
    content::MrOptions opt;
    opt.chainLimit = int(state.range(0));
    size_t packed = 0;
    for (auto _ : state) {
        Bytes p = content::mrEncode(sceneLike(), opt);
        // The size is kept for the ratio, as p is gone after the loop.
        packed = p.size();
        benchmark::DoNotOptimize(p.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sceneLike().size()));
    state.counters["ratio"] = double(sceneLike().size()) / double(packed);
}
BENCHMARK(BM_MrEncode)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond);

#if defined(KS_HAVE_ZLIB)
const Bytes& zlibPacked() {
    static const Bytes p = [] {
        const Bytes& in = sceneLike();
        uLongf n = compressBound(uLong(in.size()));
        Bytes out(n);
        compress2(out.data(), &n, in.data(), uLong(in.size()), 6);
        // compress2 changed n from the room available to the bytes written.
        out.resize(n);
        return out;
    }();
    return p;
}

void BM_ZlibInflate(benchmark::State& state) {
    const Bytes& packed = zlibPacked();
    Bytes out(sceneLike().size());
    for (auto _ : state) {
        // n is the room on entry and the bytes written on return, so it is set again for each
        // pass.
        uLongf n = uLongf(out.size());
        if (uncompress(out.data(), &n, packed.data(), uLong(packed.size())) != Z_OK) state.SkipWithError("inflate");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sceneLike().size()));
    state.counters["ratio"] = double(sceneLike().size()) / double(packed.size());
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

void BM_ZlibDeflate(benchmark::State& state) {
    const Bytes& in = sceneLike();
    Bytes out(compressBound(uLong(in.size())));
    uLongf n = 0;
    for (auto _ : state) {
        n = uLongf(out.size());
        compress2(out.data(), &n, in.data(), uLong(in.size()), 6);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
    state.counters["ratio"] = double(in.size()) / double(n);
}
BENCHMARK(BM_ZlibDeflate)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
