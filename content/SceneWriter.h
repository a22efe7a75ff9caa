// Writers of the binary scene format and of the files built on it: scene files
// (parts, part trees, textures; read by NgrReadSceneInfBin), multi-texture
// files (a texture section only, read by NgrReadMulti3dfTexture) and in-memory
// texture blocks (NgrSetMemTexture).
//
// All numbers are little-endian. The file is a sequence of 5-byte records
// {u8 tag, u32 value}; tag 0 opens a parts section, 32 a part tree section,
// 64 a texture section (value: the count), 240 an MR block (value: packed
// size) and 241 ends it. Section items are {u8 tag, u32 size, data}, and the
// item tag 255 (no size) ends one part, tree or texture.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "content/MrEncode.h"

namespace content {

using Vec2 = std::array<float, 2>;
using Vec3 = std::array<float, 3>;
using Plane = std::array<float, 4>;
using Index3 = std::array<int16_t, 3>;
using Rgb = std::array<uint8_t, 3>;

// One mesh, as the parts section stores it. Counts are the array sizes; an
// empty array is not written (the reader then has none).
struct ScenePart {
    uint8_t colorFlag = 0;  // 1: per-triangle colour indices came with the part
    uint8_t shading = 0;    // bit 0 smooth shading with vertex normals
    uint8_t textured = 0;   // non-zero: texture indices, uv triples and uvs
    uint8_t mapping = 0;    // bit 0 antialiasing mark, bit 1 environment-mapped
    std::array<Vec3, 8> bbox{};
    int16_t edgeCount = 0;

    std::vector<Plane> planes;         // item 2, per triangle
    std::vector<int16_t> colorIndex;   // item 3, per triangle
    std::vector<int16_t> textureIndex; // item 4, per triangle (1-based, 0 none), one if env-mapped
    std::vector<Index3> vertexIndex;   // item 5, per triangle; its size is the triangle count
    std::vector<Index3> edgeIndex;     // item 6
    std::vector<Index3> normalIndex;   // item 7 (first entry -1: no vertex normals)
    std::vector<Index3> uvIndex;       // item 8
    std::vector<Vec3> vertices;        // item 9
    std::vector<Rgb> colors;           // item 10
    std::vector<Vec3> normals;         // item 11
    std::vector<Vec2> uvs;             // item 12, in 1/256 of the texture
};

// Fills in what follows from the vertices and triangles: the face planes (the
// normal of corners a, b, c is (b - a) x (c - a), normalised; the front side is
// where a.x + b.y + c.z + d > 0), the bounding box and the edge list.
void finishPart(ScenePart& part);

struct SceneTree {
    std::vector<std::array<uint16_t, 2>> commands;  // operation, argument
    std::vector<int32_t> parts;                     // 1-based part numbers of the scene
    std::vector<float> constants;
    int16_t paramCount = 0;
};

// One texture: either a full description with its texels (items 65 and 66) or
// a 4-bit packed texture (items 67 and 68, when packing is 240 or 241).
struct SceneTexture {
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t smallLod = 0;  // LOD codes: 0 for a 256-texel side ... 8 for 1
    int32_t largeLod = 0;
    int32_t aspect = 3;    // 3 is 1:1
    int32_t format = 11;   // ARGB 1555
    std::array<uint8_t, 1024> table{};
    std::vector<uint8_t> texels;  // item 66 bytes (16-bit texels little-endian)

    int32_t packing = 0;  // 240: ARGB 1555, two texels a byte; 241: ARGB 4444, one a byte
    std::array<uint16_t, 16> colors{};
    std::vector<uint8_t> packed;

    // A single-level 16-bit texture of w x h texels (both powers of two up to 256).
    static SceneTexture argb(uint32_t w, uint32_t h, int32_t format, std::span<const uint16_t> texels);
    // A 4-bit texture of w x h texels from its packed bytes.
    static SceneTexture fourBit(uint32_t w, uint32_t h, int32_t packing, const std::array<uint16_t, 16>& colors,
                                std::span<const uint8_t> packed);
};

struct Scene {
    std::vector<ScenePart> parts;
    std::vector<SceneTree> trees;
    std::vector<SceneTexture> textures;
};

enum class Compression {
    None,        // plain records
    PerSection,  // every section in an MR block of its own
    Whole,       // all sections in one MR block
};

// The low-level record writer, for composing files by hand (and for building
// deliberately broken ones in tests).
class SceneStream {
public:
    void record(uint8_t tag, uint32_t value);
    void item(uint8_t tag, std::span<const uint8_t> data);
    void itemWithSize(uint8_t tag, uint32_t size, std::span<const uint8_t> data);  // size as given
    void end();  // item 255
    void raw(std::span<const uint8_t> bytes);
    // Everything written between the two goes into one MR block, with the
    // closing record 241 as its last five decoded bytes.
    void beginBlock();
    void endBlock(const MrOptions& opt = {});
    // Same, but the block's decoded bytes are left without the closing record.
    void endBlockWithoutClose(const MrOptions& opt = {});

    void parts(std::span<const ScenePart> parts);
    void trees(std::span<const SceneTree> trees);
    void textures(std::span<const SceneTexture> textures);

    const std::vector<uint8_t>& bytes() const { return out_; }
    std::vector<uint8_t> take() { return std::move(out_); }

private:
    std::vector<uint8_t>& cur() { return inBlock_ ? block_ : out_; }
    std::vector<uint8_t> out_;
    std::vector<uint8_t> block_;
    bool inBlock_ = false;
};

// Item payloads, as the sections store them.
std::vector<uint8_t> partHeaderBytes(const ScenePart& part);       // item 1, 164 bytes
std::vector<uint8_t> treeHeaderBytes(const SceneTree& tree);       // item 33, 28 bytes
std::vector<uint8_t> textureInfoBytes(const SceneTexture& tex);    // item 65, 1056 bytes
std::vector<uint8_t> fourBitInfoBytes(const SceneTexture& tex);    // item 67, 64 bytes

// A whole scene file.
std::vector<uint8_t> writeScene(const Scene& scene, Compression c = Compression::None);
// A multi-texture file: the frames as one texture section (frame ids 2001...).
std::vector<uint8_t> writeMultiTexture(std::span<const SceneTexture> frames, Compression c = Compression::None);
// An in-memory texture block: one uncompressed texture section.
std::vector<uint8_t> writeMemTextureBlock(std::span<const SceneTexture> textures);

// Writes bytes to a file; false (with a message on stderr) when it cannot.
bool saveFile(const std::string& path, std::span<const uint8_t> bytes);

// The data folder's BIN directory, as each family of files writes into it:
// made when missing, and every failure put into `err` naming the path.
class BinFolder {
public:
    explicit BinFolder(const std::string& dataDir);
    // Creates the directory; false (with `err`) when it cannot.
    bool make(std::string& err) const;
    // Writes one file of it; false (with `err`) when it cannot.
    bool save(const std::string& name, std::span<const uint8_t> bytes, std::string& err) const;
    const std::filesystem::path& path() const { return bin_; }

private:
    std::filesystem::path bin_;
};

}  // namespace content
