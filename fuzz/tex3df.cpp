// The .3df reader on arbitrary files.
#include "VXLlib/NgrSet3DfTexture.h"
#include "fuzz_support.h"

// Each run saves its input as a file, passes it to the texture reader, then releases the textures
// and drops the records before the next run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked(fuzzsupport::tex3dfSeeds());
    NgrD3DInitBuffer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzzsupport::writeInput("3df", data, size)) return 0;
    NgrSet3DfTexture(fuzzsupport::inputPath("3df").c_str());
    NgrD3DReleaseAllTextures_Buff();
    fuzzsupport::dropRecords();
    return 0;
}
