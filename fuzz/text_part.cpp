// The part text reader (NgrReadPart) on arbitrary files: a part it accepts is
// walked the way drawing reads it.
#include "VXLlib/NgrSetPartGroup.h"
#include "fuzz_support.h"

// Each run saves the input as a file and reads a part from it. When the part loads, its planes,
// colours, vertices and normals are summed through the part's own indices, so an index out of
// range is really used.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked(fuzzsupport::textParts());
    NgrD3DInitBuffer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzzsupport::writeInput("part", data, size)) return 0;
    NGR_PART part{};
    if (NgrReadPart(fuzzsupport::inputPath("part").c_str(), &part) == 0) {
        // Volatile, so the optimiser cannot drop the reads.
        volatile float sink = 0;
        for (int t = 0; t < part.triangle_num; ++t) {
            sink = sink + part.plane[t][3];
            const bool textured = part.textured && part.texture_index && !(part.mapping & NGR_MAPPING_ENV);
            if (!textured || part.texture_index[t] <= 0) sink = sink + part.color[part.color_index[t]][0];
            for (int k = 0; k < 3; ++k) {
                sink = sink + part.vertex[part.vertex_index[t][k]][0];
                // Only the first corner's normal index is tested; a negative one skips the normals
                // of all three corners.
                if (part.shading == 1 && part.normal_index && part.normal_index[t][0] >= 0)
                    sink = sink + part.normal[part.normal_index[t][k]][0];
            }
        }
        NgrFreePart(&part);
    }
    fuzzsupport::dropRecords();
    return 0;
}
