// The story's later pages as the story screen reads and shows them: the input is
// read as a page set into the next replacement-texture slot (readReplaceTexture2,
// after the reader's own check, since a set it refuses ends the program with READ
// ERROR), and each page's six frames are copied over the page scene's six
// textures as the dialogue turns its pages, replayed into the software device;
// then every set is freed as the screen does when it ends.
#include <string>
#include <vector>

#include "VXLlib/NgrMulti3dftextureManager.h"
#include "VXLlib/NgrScene.h"
#include "fuzz_support.h"
#include "platform/soft/soft_device.h"
#include "runtime/Texanim.h"

namespace {

constexpr int kPageTextures = 6;  // a page scene's textures, 2001..2006
plat::SoftDevice* g_dev = nullptr;
int g_scene = -1;

std::vector<content::SceneTexture> pageTextures(int n) {
    const auto t = fuzzsupport::textures();
    std::vector<content::SceneTexture> out;
    for (int i = 0; i < n; ++i) out.push_back(t[size_t(i) % t.size()]);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Seeds: sets of one and two pages, and one a page and a half long.
    fuzzsupport::writeSeedsIfAsked({content::writeMultiTexture(pageTextures(kPageTextures)),
                                    content::writeMultiTexture(pageTextures(2 * kPageTextures)),
                                    content::writeMultiTexture(pageTextures(9), content::Compression::Whole)});
    NgrD3DInitBuffer();
    g_dev = new plat::SoftDevice(64, 48);
    NgrSetD3DDevice(g_dev);
    content::Scene page = fuzzsupport::scene();
    page.textures = pageTextures(kPageTextures);
    const std::string path = fuzzsupport::workDir("pages") + "/page.bin";
    content::saveFile(path, content::writeScene(page));
    g_scene = NgrReadSceneInfBin(path.c_str());
    NgrD3DDrawBufferedPrimitive();  // the uploads reach the device
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_scene < 0 || !fuzzsupport::writeInput("pages", data, size)) return 0;
    const std::string& path = fuzzsupport::inputPath("pages");
    TEXTURE_ANIM_INFO check{};
    const bool readable = NgrReadMulti3dfTexture(path.c_str(), &check) >= 0;
    NgrFreeMulti3dfTexture_Buff(&check);
    NgrD3DDrawBufferedPrimitive();
    if (!readable) return 0;
    const int set = readReplaceTexture2(path.c_str());
    if (set >= 1) {
        NgrD3DDrawBufferedPrimitive();  // the set's uploads
        const TEXTURE_ANIM_INFO* pages = &textureAnimInfo[set - 1];
        // Page 1 up, six frames each; a frame past the set is never copied from.
        for (int page = 1; kPageTextures * (page - 1) < pages->count + kPageTextures; ++page) {
            for (int k = 0; k < kPageTextures; ++k) {
                const int frame = 2001 + kPageTextures * (page - 1) + k;
                if (frame - 2001 >= pages->count) break;
                NgrOverWriteMultiTexture_Buff(g_scene | (2001 + k), pages, frame);
            }
            NgrD3DDrawBufferedPrimitive();  // the copies of one page
        }
    }
    initReplaceTexture2();
    NgrD3DDrawBufferedPrimitive();
    return 0;
}
