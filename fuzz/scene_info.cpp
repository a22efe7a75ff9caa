// The text scene description reader (NgrReadSceneInf) on arbitrary files, with
// good part, tree and texture files beside it: part\plate.dtg, part\back.dtg,
// tree\stand.mod, texture\red.3df and texture\blue.3df.
#include <sys/stat.h>

#include <string>

#include "VXLlib/NgrSetPartGroup.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The second seed puts the textures before the parts and has no tree, so the reader also meets
    // another section order.
    fuzzsupport::writeSeedsIfAsked(
        {fuzzsupport::textBytes("# the scene\n$PARTS\n2\nplate 1\nback 2\n$TREE\n1\nstand\n$TEXTURE\n2 2\nblue 2 0\nred 1 0\n"),
         fuzzsupport::textBytes("$TEXTURE\n1 1\nred 1 0\n$PARTS\n1\nback 1\n")});
    // Runs before the mkdir calls and also creates the work folder, which the next line then
    // returns.
    const std::vector<fuzzsupport::Bytes> parts = fuzzsupport::textParts();
    const std::string& dir = fuzzsupport::workDir("sceneinf");
    for (const char* sub : {"/part", "/tree", "/texture"}) ::mkdir((dir + sub).c_str(), 0700);
    // Entry 0 is the untextured quad, entry 1 the textured one with normals.
    fuzzsupport::saveBytes(dir + "/part/back.dtg", parts[0].data(), parts[0].size());
    fuzzsupport::saveBytes(dir + "/part/plate.dtg", parts[1].data(), parts[1].size());
    // The tree names parts 1 and 2, the numbers the first seed gives to plate and back.
    const fuzzsupport::Bytes tree = fuzzsupport::textBytes("{\ntz -1\ni p2\n}\ni p1\n");
    fuzzsupport::saveBytes(dir + "/tree/stand.mod", tree.data(), tree.size());
    const std::vector<fuzzsupport::Bytes> textures = fuzzsupport::tex3dfSeeds();
    fuzzsupport::saveBytes(dir + "/texture/red.3df", textures[0].data(), textures[0].size());
    fuzzsupport::saveBytes(dir + "/texture/blue.3df", textures[1].data(), textures[1].size());
    NgrD3DInitBuffer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The description lies beside the part, tree and texture folders, as the reader is given no
    // other path.
    const std::string path = fuzzsupport::workDir("sceneinf") + "/scene.txt";
    if (!fuzzsupport::saveBytes(path, data, size)) return 0;
    NgrReadSceneInf(path.c_str());
    // Runs whether or not the description was accepted, so no scene carries over to the next
    // input.
    NgrResetScene();
    fuzzsupport::dropRecords();
    return 0;
}
