// The binary scene loader on arbitrary files.
#include "VXLlib/NgrScene.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked(fuzzsupport::sceneSeeds());
    NgrD3DInitBuffer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzzsupport::writeInput("scene", data, size)) return 0;
    int id = NgrReadSceneInfBin(fuzzsupport::inputPath("scene").c_str());
    if (id >= 0) {
        // Walk what was accepted the way drawing does: every index is in range.
        const int s = id >> 24;
        // Volatile keeps the compiler from dropping the reads, so an index out of range really
        // touches memory and a sanitizer can report it.
        volatile float sink = 0;
        for (int i = 1; i <= NgrScenePartNum(s); ++i) {
            const NGR_PART* p = NgrGetScenePart(id | i);
            for (int t = 0; t < p->triangle_num; ++t) {
                sink = sink + p->plane[t][3];
                // Drawing reads a colour only for a triangle without a texture.
                const bool env = (p->mapping & NGR_MAPPING_ENV) != 0;
                // A textured part may still hold plain triangles, marked by texture index -1;
                // those need a valid colour index.
                if (!env && (!p->textured || p->texture_index[t] == -1))
                    sink = sink + p->color[p->color_index[t]][0];
                for (int k = 0; k < 3; ++k) {
                    sink = sink + p->vertex[p->vertex_index[t][k]][0];
                    if (p->uv_index) sink = sink + p->uv[p->uv_index[t][k]][0];
                    // A negative first index means the triangle has no normals, as in the second
                    // triangle of the seed quad.
                    if (p->normal_index && p->normal_index[t][0] >= 0) sink = sink + p->normal[p->normal_index[t][k]][0];
                }
            }
        }
        for (int i = 1; i <= NgrSceneTreeNum(s); ++i) {
            // Trees share the id space with parts, from 1001 up: tree 1 of scene 1 is 0x01000000 |
            // 1001.
            const NGR_PART_TREE* t = NgrGetScenePartTree(id | (1000 + i));
            for (int k = 0; k < t->part_num; ++k) sink = sink + float(t->part[k]->vertex_num);
        }
    }
    // Also runs after a refused file, so each input starts with no scene loaded.
    NgrResetScene();
    fuzzsupport::dropRecords();
    return 0;
}
