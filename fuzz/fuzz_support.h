// Shared by the file-reader fuzz targets: seed corpora made by our own writers
// (written when KS_FUZZ_SEEDS names a folder, then the program ends), and the
// temporary file the readers that take a path are given.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrScene.h"
#include "VXLlib/NgrSetPartGroup.h"
#include "content/MrEncode.h"
#include "content/SceneWriter.h"
#include "content/Tex3dfWriter.h"

namespace fuzzsupport {

using Bytes = std::vector<uint8_t>;

// Builds a unit square in the z = 0 plane from two triangles that share the diagonal 0-2. Colour,
// normal and texture indices hold one entry per triangle, so another triangle needs an entry in
// each of them.
inline content::ScenePart quad(bool textured, bool normals) {
    content::ScenePart p;
    p.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    p.vertexIndex = {{0, 1, 2}, {0, 2, 3}};
    p.colors = {{255, 0, 0}, {0, 255, 0}};
    p.colorIndex = {0, 1};
    if (normals) {
        p.shading = 1;
        p.normals = {{0, 0, 1}};
        // The -1 gives the second triangle no normals. Readers must test the first index before
        // using the row, as the walk in the scene loader target does.
        p.normalIndex = {{0, 0, 0}, {-1, 0, 0}};
    }
    if (textured) {
        p.textured = 1;
        p.uvs = {{0, 0}, {256, 0}, {256, 256}, {0, 256}};
        p.uvIndex = {{0, 1, 2}, {0, 2, 3}};
        p.textureIndex = {1, 2};
    }
    content::finishPart(p);
    return p;
}

// Makes one ARGB texture and two 4-bit ones from fixed arithmetic, so the seeds come out the same
// on each run. The 32 packed bytes are 8 x 8 texels at two to a byte; the byte pattern wraps at
// 256, so entry 9 is 261 - 256 = 5.
inline std::vector<content::SceneTexture> textures() {
    std::vector<uint16_t> t(16 * 8);
    for (size_t i = 0; i < t.size(); ++i) t[i] = uint16_t(i * 0x123);
    std::array<uint16_t, 16> colors{};
    for (int i = 0; i < 16; ++i) colors[size_t(i)] = uint16_t(i * 0x1111);
    Bytes packed(32);
    for (size_t i = 0; i < packed.size(); ++i) packed[i] = uint8_t(i * 29);
    return {content::SceneTexture::argb(16, 8, 11, t), content::SceneTexture::fourBit(8, 8, 240, colors, packed),
            content::SceneTexture::fourBit(8, 4, 241, colors, packed)};
}

// Joins both kinds of quad, a tree that uses them and the three textures in one scene. The order
// of the parts matters: textParts hands them on by position, and the scene description target
// picks them by index.
inline content::Scene scene() {
    content::Scene s;
    s.parts = {quad(false, false), quad(true, true)};
    content::SceneTree t;
    t.commands = {{1, 0}, {6, 0}, {9, 0}, {9, 1}, {2, 0}};
    t.parts = {1, 2};
    t.constants = {30.0f};
    s.trees.push_back(t);
    s.textures = textures();
    return s;
}

// Gives the same scene in each storage form, so the fuzzer starts with an input for every
// unpacking path, and adds an empty file for the shortest input.
inline std::vector<Bytes> sceneSeeds() {
    const content::Scene s = scene();
    return {content::writeScene(s), content::writeScene(s, content::Compression::PerSection),
            content::writeScene(s, content::Compression::Whole), Bytes{}};
}

// The last seed is the in-memory block, not a file: the multi-texture target passes the same bytes
// to both of its readers, so each finds a seed in its own form.
inline std::vector<Bytes> multiSeeds() {
    const auto t = textures();
    return {content::writeMultiTexture(t), content::writeMultiTexture(t, content::Compression::Whole),
            content::writeMemTextureBlock(t)};
}

// Covers an empty input, text full of repeats, bytes with hardly any repeats and a real scene.
inline std::vector<Bytes> mrSeeds() {
    std::string text = "scene part texture scene part texture vertex normal";
    Bytes random(600);
    uint32_t x = 1;
    // Takes bits 16 to 23, because the low bits of such a generator repeat after a few steps. From
    // x = 1 the first state is 0x41C67EA6, which gives the byte 0xC6.
    for (auto& b : random) b = uint8_t((x = x * 1103515245u + 12345u) >> 16);
    return {content::mrEncode(Bytes{}), content::mrEncode(Bytes(text.begin(), text.end())),
            content::mrEncode(random), content::mrEncode(content::writeScene(scene()))};
}

// The order is relied on: the scene description target stores entry 0 as red.3df and entry 1 as
// blue.3df.
inline std::vector<Bytes> tex3dfSeeds() {
    std::vector<Bytes> out;
    content::Texture3df a;
    a.formatName = "argb1555";
    a.largeSide = 16;
    a.smallSide = 1;
    a.aspectW = 2;
    // The arguments repeat the sides and aspect set in the fields, with 1 for an aspect left
    // unset. Change both together, or the texel count no longer fits the header.
    a.texels.assign(content::texelCount3df(16, 1, 2, 1), 0x7C1F);
    out.push_back(content::write3df(a));
    content::Texture3df p;
    p.format = 5;
    p.largeSide = p.smallSide = 4;
    p.aspectH = 4;
    p.texels.assign(content::texelCount3df(4, 4, 1, 4), 3);
    out.push_back(content::write3df(p));
    content::Texture3df y;
    y.format = 9;
    y.largeSide = 2;
    y.smallSide = 1;
    y.texels.assign(content::texelCount3df(2, 1, 1, 1), 0x1234);
    out.push_back(content::write3df(y));
    return out;
}

// With KS_FUZZ_SEEDS set: writes the seeds into that folder and ends the program.
inline void writeSeedsIfAsked(const std::vector<Bytes>& seeds) {
    // An unset or empty variable lets the target go on to fuzz. Otherwise the call doesn't return,
    // so targets make it before they set anything up.
    const char* dir = std::getenv("KS_FUZZ_SEEDS");
    if (!dir || !*dir) return;
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::string path = std::string(dir) + "/seed-" + std::to_string(i);
        if (!content::saveFile(path, seeds[i])) std::exit(1);
    }
    std::exit(0);
}

// A folder of the target's own, made once per process (removed by nobody: the
// temporary folder's).
inline const std::string& workDir(const char* target) {
    // The first call fixes the folder for the whole process, and a later call with another name
    // gets the same one. A target that calls textParts first therefore works in the folder named
    // for "parts".
    static const std::string dir = [target] {
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/ks-fuzz-" + target + "-XXXXXX";
        // mkdtemp writes the final name over the X's, so it needs the string's own writable
        // buffer.
        if (!::mkdtemp(tmpl.data())) std::abort();
        return tmpl;
    }();
    return dir;
}

// Replaces the whole file, so a short input leaves no tail of a longer one. The file is closed
// even after a short write, and a failed close counts as failure because buffered bytes may be
// lost there.
inline bool saveBytes(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return (std::fclose(f) == 0) && ok;
}

inline Bytes textBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The file a path-taking reader is given: one per process.
inline const std::string& inputPath(const char* target) {
    static const std::string path = [target] {
        const char* tmp = std::getenv("TMPDIR");
        // The process id keeps parallel fuzzing processes from overwriting each other's input.
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/ks-fuzz-" + target + "-" + std::to_string(getpid());
    }();
    return path;
}

// On false the targets skip the reader for this input, since the file may be absent or incomplete.
inline bool writeInput(const char* target, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(inputPath(target).c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return (std::fclose(f) == 0) && ok;
}

// Replays what the readers recorded without a device: frees the texel copies.
inline void dropRecords() {
    // The device has to go first, or the replay would draw to it. It stays unset afterwards.
    NgrSetD3DDevice(nullptr);
    NgrD3DDrawBufferedPrimitive();
}

// The parts of scene() in the part text format (NgrWritePart), read back as bytes:
// the untextured quad, then the textured one with normals.
inline std::vector<Bytes> textParts() {
    if (!buffer_base) NgrD3DInitBuffer();
    const std::string& dir = workDir("parts");
    const std::string scenePath = dir + "/seed-scene.bin";
    const Bytes sceneBytes = content::writeScene(scene());
    if (!content::saveFile(scenePath, sceneBytes)) std::abort();
    const int id = NgrReadSceneInfBin(scenePath.c_str());
    if (id < 0) std::abort();
    std::vector<Bytes> out;
    // Parts count from 1, and the scene number sits above bit 24: part 2 of scene 1 is 0x01000002.
    for (int i = 1; i <= NgrScenePartNum(id >> 24); ++i) {
        const std::string path = dir + "/part" + std::to_string(i) + ".dtg";
        if (NgrWritePart(path.c_str(), NgrGetScenePart(id | i)) != 0) std::abort();
        Bytes b;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            // An int, so that a 0xFF byte stays distinct from EOF.
            int c;
            while ((c = std::fgetc(f)) != EOF) b.push_back(uint8_t(c));
            std::fclose(f);
        }
        out.push_back(std::move(b));
    }
    // Comes after the loop, because the parts written there belong to the scene.
    NgrResetScene();
    dropRecords();
    return out;
}

}  // namespace fuzzsupport
