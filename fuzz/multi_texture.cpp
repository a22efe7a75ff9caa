// The multi-texture reader on arbitrary files, and the in-memory texture block
// reader on the same bytes.
#include "VXLlib/NgrMulti3dftextureManager.h"
#include "VXLlib/NgrSetMemTexture.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked(fuzzsupport::multiSeeds());
    NgrD3DInitBuffer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (fuzzsupport::writeInput("multi", data, size)) {
        TEXTURE_ANIM_INFO set{};
        NgrReadMulti3dfTexture(fuzzsupport::inputPath("multi").c_str(), &set);
        NgrFreeMulti3dfTexture_Buff(&set);
        fuzzsupport::dropRecords();
    }
    NgrSetMemTexture(data, int(size));
    NgrD3DReleaseAllTextures_Buff();
    fuzzsupport::dropRecords();
    return 0;
}
