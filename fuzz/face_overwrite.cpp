// The copy of a face set's frames onto a loaded texture, as a fighter's faces are
// shown: the input is read as a multi-texture set, and each of its frames (and
// frame numbers beside them) is written over each texture of a loaded scene and
// replayed into the software device, whatever the sizes and formats.
#include <string>

#include "VXLlib/NgrMulti3dftextureManager.h"
#include "VXLlib/NgrScene.h"
#include "fuzz_support.h"
#include "platform/soft/soft_device.h"

namespace {
plat::SoftDevice* g_dev = nullptr;
int g_scene = -1;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::writeSeedsIfAsked(fuzzsupport::multiSeeds());
    NgrD3DInitBuffer();
    g_dev = new plat::SoftDevice(64, 48);
    NgrSetD3DDevice(g_dev);
    // The target: the sample scene's three textures (16 x 8 ARGB1555 and two 4-bit ones).
    const std::string path = fuzzsupport::workDir("face") + "/target.bin";
    content::saveFile(path, content::writeScene(fuzzsupport::scene()));
    g_scene = NgrReadSceneInfBin(path.c_str());
    NgrD3DDrawBufferedPrimitive();  // the uploads reach the device
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_scene < 0 || !fuzzsupport::writeInput("face", data, size)) return 0;
    TEXTURE_ANIM_INFO set{};
    if (NgrReadMulti3dfTexture(fuzzsupport::inputPath("face").c_str(), &set) >= 0) {
        NgrD3DDrawBufferedPrimitive();  // the set's uploads
        for (int target = 2001; target <= 2003; ++target)
            for (int frame = 2000; frame <= 2001 + set.count; ++frame)
                NgrOverWriteMultiTexture_Buff(g_scene | target, &set, frame);
        NgrD3DDrawBufferedPrimitive();  // the copies
    }
    NgrFreeMulti3dfTexture_Buff(&set);
    NgrD3DDrawBufferedPrimitive();
    return 0;
}
