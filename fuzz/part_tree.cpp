// The part-tree text reader (NgrReadPartTree) on arbitrary files: a tree it
// accepts runs its commands through the interpreter. The caller's parameter array
// must hold every parameter a "$k" line names (the tree's parameter count counts
// the lines, not the largest k): here one for every number a source can hold.
#include <vector>

#include "VXLlib/NgrPartTreeGroup.h"
#include "fuzz_support.h"

namespace {
void noDraw(int, void*) {}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked({fuzzsupport::textBytes("# a tree\n{\ntx 1.5\nry $1\nsx 2\ni p2\ntq 9\n}\nrz -45 x\ni p1\n"),
                                    fuzzsupport::textBytes("{\n{\ntz $0\ni p3\n}\n}\n"),
                                    // A rotation too large for a float: refused, never turned into an angle.
                                    fuzzsupport::textBytes("{\nrx 1e39\ni p1\n}\nry -inf\ni p2\n")});
    NgrD3DInitBuffer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzzsupport::writeInput("tree", data, size)) return 0;
    if (NGR_PART_TREE* t = NgrReadPartTree(fuzzsupport::inputPath("tree").c_str())) {
        static const std::vector<float> params(65536, 0.5f);
        NgrRunTreeCommands(t->command, t->command_num, t->constant, t->const_num, params.data(), noDraw, nullptr);
        NgrFreePartTree(t);
    }
    fuzzsupport::dropRecords();
    return 0;
}
