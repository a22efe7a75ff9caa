// The accessory chase: one frame of Ikarumi's cape (8 base and 33 around
// vertices, 77 triangles re-planed) and of the legs' push on it, on the
// generated mesh held in memory. Goal: a frame of both fighters' accessories
// stays far below a millisecond (a few microseconds per piece).
#include <benchmark/benchmark.h>

#include <vector>

#include "VXLlib/NgrScene.h"
#include "content/AccessoryMesh.h"
#include "player/anim/standin/AccessoryRig.h"
#include "player/anim/Accmain.h"
#include "player/anim/Accroutine.h"

namespace {

// Times accChaseStep on a piece of cloth whose anchor moves before every step. The constructor
// points an NGR_PART at the mesh arrays and fills the work record with addresses of the object's
// own members, so a Cape must stay where it was built: a copy would still point into the first
// one. The second benchmark also hands the stepped part to copyVertSpe.
struct Cape {
    content::ScenePart mesh;
    std::vector<int16_t> tris;
    NGR_PART part{};
    MIME_WORK work{};
    MIME_BASE base[MIME_BASE_POOL];
    MIME_AROUND around[MIME_AROUND_POOL];
    float matrix[16] = {};
    float pos[3] = {};
    float depth = 0;

    Cape() {
        const standin::Rig g = standin::makeRig(9, 0);
        content::clothMesh(mesh, g, 53);
        content::finishPart(mesh);
        part.vertex_num = int16_t(mesh.vertices.size());
        part.vertex = reinterpret_cast<float(*)[3]>(mesh.vertices.data());
        part.triangle_num = int16_t(mesh.vertexIndex.size());
        part.vertex_index = reinterpret_cast<int16_t(*)[3]>(mesh.vertexIndex.data());
        part.plane = reinterpret_cast<float(*)[4]>(mesh.planes.data());
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 3; ++j) part.bbox[i][j] = mesh.bbox[size_t(i)][size_t(j)];
        const MIME_DATA& d = mimeIkarumi[0];
        // Keeps a triangle if at least one corner is a moved vertex; the break lists it once even
        // when several corners match.
        for (int t = 0; t < part.triangle_num; ++t)
            for (int i = 0; i < d.baseNum + d.aroundNum; ++i) {
                const int16_t* v = part.vertex_index[t];
                if (v[0] == d.move[i] || v[1] == d.move[i] || v[2] == d.move[i]) {
                    tris.push_back(int16_t(t));
                    break;
                }
            }
        // The list is passed as a bare pointer without a length, so -1, which is no triangle
        // number, ends it.
        tris.push_back(-1);
        for (int i = 0; i < 3; ++i) matrix[i * 5] = 32.0f;
        matrix[15] = 1.0f;
        work.part = &part;
        work.base = base;
        work.around = around;
        work.matrix = matrix;
        work.pos = pos;
        work.depth = &depth;
        work.triList = tris.data();
        accInitBasePoint(&part, &d, matrix, base);
        accInitAroundPoint(&part, &d, around);
        accInitFrontPoint(&part, work.front1, work.front2);
    }
    // Keeps the matrix translation and pos equal. Both coordinates wrap: i = 207 gives x = 7 * 24
    // = 168 and y = 29 * 10 = 290.
    void move(int i) {
        matrix[12] = pos[0] = float(i % 200) * 24.0f;
        matrix[13] = pos[1] = float((i / 7) % 50) * 10.0f;
    }
};

void BM_CapeChase(benchmark::State& state) {
    Cape c;
    const ACC_LIMIT limit = accLengthLimit(0.05f, 0.05f);
    int i = 0;
    for (auto _ : state) {
        c.move(i++);
        accChaseStep(&c.work, &mimeIkarumi[0], limit);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CapeChase);

void BM_CapeChaseWithLegs(benchmark::State& state) {
    Cape c, inner;
    float first[3] = {-30, 0, 10}, second[3] = {20, 0, -30};
    const ACC_LIMIT limit = accLegLimit(first, second, ikarumiMoveBelong, ikarumiMimeRate);
    int i = 0;
    for (auto _ : state) {
        c.move(i++);
        // move's argument has already advanced i, so the first pass gives -29; after 29 the value
        // restarts at -30.
        first[0] = float(i % 60) - 30.0f;
        accChaseStep(&c.work, &mimeIkarumi[0], limit);
        // The same constructor built both pieces, so the triangle numbers in c's list fit inner
        // too.
        copyVertSpe(&c.part, &inner.part, c.work.triList, &mimeIkarumi[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CapeChaseWithLegs);

}  // namespace

BENCHMARK_MAIN();
