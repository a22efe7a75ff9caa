// Part display throughput: a lit, textured part of 1,000 triangles (a curved sheet
// of 25 x 20 quads about half the screen wide, with smooth normals, every triangle
// facing the camera), drawn on the fast path (wholly in front of the near plane)
// and on the clip path (the same part with a bounding box that reaches behind the
// near plane, so every triangle goes through the triangle pipeline). Each is
// measured recording only, recording and replaying to a device that does nothing,
// and recording and replaying to the software device (640 x 480).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "VXLlib/Ngr.h"
#include "null_device.h"
#include "platform/soft/soft_device.h"

namespace {

using bench::NullDevice;

constexpr int kCols = 25, kRows = 20;  // 500 quads, 1,000 triangles

// The part's arrays, kept for the whole run.
struct Mesh {
    std::vector<float> plane, vertex, normal, uv;
    std::vector<int16_t> colorIndex, textureIndex, vertexIndex, normalIndex, uvIndex;
    uint8_t color[1][3] = {{220, 200, 180}};
    NGR_PART part{};

    // clip: a bounding box reaching behind the near plane.
    explicit Mesh(bool clip) {
        const float radius = 6.0f;
        for (int r = 0; r <= kRows; ++r)
            for (int c = 0; c <= kCols; ++c) {
                const float a = (float(c) / kCols - 0.5f) * 0.9f;  // yaw, radians
                const float b = (float(r) / kRows - 0.5f) * 0.7f;  // pitch
                const float n[3] = {std::sin(a) * std::cos(b), std::sin(b), std::cos(a) * std::cos(b)};
                for (int k = 0; k < 3; ++k) {
                    vertex.push_back(radius * n[k] - (k == 2 ? radius + 10.0f : 0.0f));
                    normal.push_back(n[k]);
                }
                uv.push_back(float(c) * 256.0f / kCols);
                uv.push_back(float(r) * 256.0f / kRows);
            }
        auto at = [](int r, int c) { return int16_t(r * (kCols + 1) + c); };
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const int16_t q[4] = {at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c)};
                addTriangle(q[0], q[1], q[2]);
                addTriangle(q[0], q[2], q[3]);
            }
        float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
        for (size_t i = 0; i < vertex.size(); ++i) {
            lo[i % 3] = std::min(lo[i % 3], vertex[i]);
            hi[i % 3] = std::max(hi[i % 3], vertex[i]);
        }
        if (clip) hi[2] = -0.5f;  // the box reaches behind the near threshold
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 3; ++k) part.bbox[i][k] = (i >> k) & 1 ? hi[k] : lo[k];
        const int tris = int(colorIndex.size());
        part.color_flag = 1;
        part.shading = 1;
        part.textured = 1;
        part.triangle_num = int16_t(tris);
        part.plane = reinterpret_cast<float(*)[4]>(plane.data());
        part.color_index = colorIndex.data();
        part.texture_index = textureIndex.data();
        part.vertex_index = reinterpret_cast<int16_t(*)[3]>(vertexIndex.data());
        part.normal_index = reinterpret_cast<int16_t(*)[3]>(normalIndex.data());
        part.uv_index = reinterpret_cast<int16_t(*)[3]>(uvIndex.data());
        part.vertex_num = int16_t(vertex.size() / 3);
        part.vertex = reinterpret_cast<float(*)[3]>(vertex.data());
        part.color_num = 1;
        part.color = color;
        part.normal_num = int16_t(normal.size() / 3);
        part.normal = reinterpret_cast<float(*)[3]>(normal.data());
        part.uv_num = int16_t(uv.size() / 2);
        part.uv = reinterpret_cast<float(*)[2]>(uv.data());
    }

    void addTriangle(int16_t a, int16_t b, int16_t c) {
        const float* p = &vertex[size_t(3 * a)];
        const float* q = &vertex[size_t(3 * b)];
        const float* s = &vertex[size_t(3 * c)];
        const float u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
        const float v[3] = {s[0] - p[0], s[1] - p[1], s[2] - p[2]};
        float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& x : n) x /= len;
        plane.insert(plane.end(), {n[0], n[1], n[2], -(n[0] * p[0] + n[1] * p[1] + n[2] * p[2])});
        colorIndex.push_back(0);
        textureIndex.push_back(0);
        for (int16_t i : {a, b, c}) {
            vertexIndex.push_back(i);
            normalIndex.push_back(i);
            uvIndex.push_back(i);
        }
    }
};

void setUp(plat::Device3D* dev) {
    NgrSetD3DDevice(dev);
    NgrD3DInitBuffer();
    NgrClipWindow(-1, 0, 0, 0);
    NgrAlphaBlendingMode(0);
    NgrPerspective(60.0f, 4.0f / 3.0f, 1.0f);
    const float eye[3] = {0, 0, 0}, dir[3] = {0, 0, -1}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    NgrLoadIdentity();
    const float light[3] = {0.36f, 0.48f, 0.8f};
    NgrLightDirect(light);
    NgrLightDiffusef(200.0f);
    NgrLightAmbientf(60.0f);
    std::vector<uint16_t> texels(64 * 64);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = ((i / 8 + i / 512) & 1) ? 0xFE60 : 0xEF7B;
    NgrD3DLoadTextureSurf_Buff(64, 64, 11, 0, 2, 2, texels.data(), texels.size());
    NgrD3DDrawBufferedPrimitive();  // the texture gets its handle
}

void tearDown() {
    NgrD3DDrawBufferedPrimitive();
    NgrD3DFreeBuffer();
    NgrFreeDispPartArea();
    NgrSetD3DDevice(nullptr);
}

void counters(benchmark::State& state, const Mesh& mesh) {
    state.counters["parts/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles/s"] =
        benchmark::Counter(double(state.iterations()) * mesh.part.triangle_num, benchmark::Counter::kIsRate);
}

// Recording only; the buffer is emptied (untimed) before it fills.
void BM_Record(benchmark::State& state) {
    const bool clip = state.range(0) != 0;
    NullDevice dev;
    setUp(&dev);
    Mesh mesh(clip);
    int n = 0;
    for (auto _ : state) {
        NgrDispPart(&mesh.part);
        if (++n == 64) {
            state.PauseTiming();
            NgrD3DDrawBufferedPrimitive();
            n = 0;
            state.ResumeTiming();
        }
    }
    counters(state, mesh);
    tearDown();
}

// Recording and replaying every part to a device that does nothing.
void BM_RecordReplayNull(benchmark::State& state) {
    const bool clip = state.range(0) != 0;
    NullDevice dev;
    setUp(&dev);
    Mesh mesh(clip);
    for (auto _ : state) {
        NgrDispPart(&mesh.part);
        NgrD3DDrawBufferedPrimitive();
    }
    counters(state, mesh);
    tearDown();
}

// Recording and replaying every part into the software device.
void BM_RecordReplaySoft(benchmark::State& state) {
    const bool clip = state.range(0) != 0;
    plat::SoftDevice dev(640, 480);
    setUp(&dev);
    Mesh mesh(clip);
    for (auto _ : state) {
        NgrClear();
        NgrDispPart(&mesh.part);
        NgrD3DDrawBufferedPrimitive();
    }
    counters(state, mesh);
    tearDown();
}

}  // namespace

BENCHMARK(BM_Record)->Arg(0)->Arg(1)->ArgName("clip");
BENCHMARK(BM_RecordReplayNull)->Arg(0)->Arg(1)->ArgName("clip");
BENCHMARK(BM_RecordReplaySoft)->Arg(0)->Arg(1)->ArgName("clip")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
