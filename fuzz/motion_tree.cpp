// The motion-tree text reader (NgrReadMotionTree) on arbitrary files, with two
// good part files beside it (body.dtg, arm.dtg): a tree it accepts is freed whole.
#include <string>

#include "VXLlib/NgrMotionTreeGroup.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked({fuzzsupport::textBytes("{\ntx $0\ni body. a\n}\ni arm. B\n"),
                                    fuzzsupport::textBytes("i arm.\n{\nry 30\ni body. c\n}\n")});
    const std::vector<fuzzsupport::Bytes> parts = fuzzsupport::textParts();
    const std::string& dir = fuzzsupport::workDir("motion");
    const char* names[] = {"body.dtg", "arm.dtg"};
    for (int i = 0; i < 2; ++i) fuzzsupport::saveBytes(dir + "/" + names[i], parts[size_t(i)].data(), parts[size_t(i)].size());
    NgrD3DInitBuffer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = fuzzsupport::workDir("motion");
    const std::string path = dir + "/figure.txt";
    if (!fuzzsupport::saveBytes(path, data, size)) return 0;
    NgrFreeMotionTree(NgrReadMotionTree(path.c_str(), dir.c_str()));
    fuzzsupport::dropRecords();
    return 0;
}
