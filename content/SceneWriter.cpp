// Binary scene format writers.
#include "content/SceneWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

namespace content {

namespace {

void put8(std::vector<uint8_t>& o, uint8_t v) { o.push_back(v); }
// Shifting the bytes out, lowest first, keeps the file the same whatever the byte order of the
// machine.
void put16(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(uint8_t(v >> (8 * i)));
}
// Copies the bit pattern instead of converting the value: 1.0f is 0x3F800000 and is written as 00
// 00 80 3F.
void putf(std::vector<uint8_t>& o, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(o, v);
}

// Lays the elements end to end with no count or padding; the reader gets the count from the part
// header. N is 4 for planes, 3 for vertices and normals, and 2 for uvs.
template <typename T, size_t N>
std::vector<uint8_t> floatsOf(const std::vector<std::array<T, N>>& a) {
    std::vector<uint8_t> o;
    o.reserve(a.size() * N * 4);
    for (const auto& e : a)
        for (T f : e) putf(o, f);
    return o;
}

// Negative indices keep their two's complement bits, so -1 is written as FF FF.
std::vector<uint8_t> shortsOf(const std::vector<Index3>& a) {
    std::vector<uint8_t> o;
    o.reserve(a.size() * 6);
    for (const auto& e : a)
        for (int16_t v : e) put16(o, uint16_t(v));
    return o;
}

std::vector<uint8_t> shortsOf(const std::vector<int16_t>& a) {
    std::vector<uint8_t> o;
    o.reserve(a.size() * 2);
    for (int16_t v : a) put16(o, uint16_t(v));
    return o;
}

}  // namespace

// Call this once vertices and vertexIndex are final and before the part is written, since the
// header takes its box and edge count from here. Earlier planes, box and edges are replaced.
// Vertex indices count from 0; one that is negative or too large makes at() throw
// std::out_of_range.
void finishPart(ScenePart& part) {
    const size_t tris = part.vertexIndex.size();
    part.planes.resize(tris);
    for (size_t t = 0; t < tris; ++t) {
        const Vec3& a = part.vertices.at(size_t(part.vertexIndex[t][0]));
        const Vec3& b = part.vertices.at(size_t(part.vertexIndex[t][1]));
        const Vec3& c = part.vertices.at(size_t(part.vertexIndex[t][2]));
        float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The corner order decides which side is the front: (0,0,5), (1,0,5), (0,1,5) gives the
        // normal (0,0,1) and d = -5, and swapping two corners reverses both signs.
        float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A triangle without area has a zero normal; skipping the division leaves its plane all
        // zeros instead of NaN.
        if (len > 0) {
            for (float& x : n) x /= len;
        }
        part.planes[t] = {n[0], n[1], n[2], -(n[0] * a[0] + n[1] * a[1] + n[2] * a[2])};
    }

    // A part without vertices gets a box collapsed at the origin. Otherwise the box starts from
    // the first vertex, so that the origin is not drawn into it by mistake.
    Vec3 lo{0, 0, 0}, hi{0, 0, 0};
    if (!part.vertices.empty()) {
        lo = hi = part.vertices[0];
        for (const Vec3& p : part.vertices)
            for (int k = 0; k < 3; ++k) {
                lo[size_t(k)] = std::min(lo[size_t(k)], p[size_t(k)]);
                hi[size_t(k)] = std::max(hi[size_t(k)], p[size_t(k)]);
            }
    }
    // Bits 0, 1 and 2 of the corner number pick the high x, y and z; corner 5 is (high x, low y,
    // high z).
    for (int i = 0; i < 8; ++i)
        part.bbox[size_t(i)] = {(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};

    // Edges are numbered from 0 in the order they are first met. Triangles (0,1,2) and (2,1,3)
    // give the edge numbers 0, 1, 2 and 1, 3, 4, so edgeCount becomes 5.
    std::map<std::pair<int, int>, int16_t> edges;
    part.edgeIndex.resize(tris);
    for (size_t t = 0; t < tris; ++t) {
        for (int k = 0; k < 3; ++k) {
            int p = part.vertexIndex[t][size_t(k)];
            int q = part.vertexIndex[t][size_t((k + 1) % 3)];
            // Sorting the two ends makes an edge the same key in both directions, which is how
            // neighbouring triangles usually run along it.
            auto key = std::make_pair(std::min(p, q), std::max(p, q));
            auto it = edges.find(key);
            // The size is read before the insertion, so the new edge gets the next free number.
            if (it == edges.end()) it = edges.emplace(key, int16_t(edges.size())).first;
            part.edgeIndex[t][size_t(k)] = it->second;
        }
    }
    part.edgeCount = int16_t(edges.size());
}

SceneTexture SceneTexture::argb(uint32_t w, uint32_t h, int32_t format, std::span<const uint16_t> texels) {
    SceneTexture t;
    t.width = w;
    t.height = h;
    t.format = format;
    // Only the longer side sets the level of detail: 256 gives 0, 64 gives 2 and 1 gives 8. The
    // lower bound of 1 on the shorter side prevents a division by zero.
    uint32_t longer = std::max(w, h), shorter = std::max(1u, std::min(w, h));
    int lod = 0;
    while (lod < 8 && (256u >> lod) != longer) ++lod;
    t.smallLod = t.largeLod = lod;
    uint32_t ratio = longer / shorter;
    // One step per doubling of the ratio, three at most. Wide textures go below 3 and tall ones
    // above it: 256 x 64 gives 1, 64 x 256 gives 5.
    int steps = ratio >= 8 ? 3 : ratio >= 4 ? 2 : ratio >= 2 ? 1 : 0;
    t.aspect = w >= h ? 3 - steps : 3 + steps;
    t.texels.resize(texels.size() * 2);
    uint8_t* out = t.texels.data();
    for (uint16_t v : texels) {
        *out++ = uint8_t(v);
        *out++ = uint8_t(v >> 8);
    }
    return t;
}

// Borrows argb with no texels just for the size, level and aspect fields. The format set here does
// not reach the file, because fourBitInfoBytes writes packing in its place.
SceneTexture SceneTexture::fourBit(uint32_t w, uint32_t h, int32_t packing, const std::array<uint16_t, 16>& colors,
                                   std::span<const uint8_t> packed) {
    SceneTexture t = argb(w, h, packing == 241 ? 12 : 11, {});
    t.packing = packing;
    t.colors = colors;
    t.packed.assign(packed.begin(), packed.end());
    return t;
}

// The layout is fixed: 4 flag bytes, 96 for the box, 4 for two counts, 28 for the slots and four
// 8-byte groups make 164. The triangle count comes from vertexIndex, so the other per-triangle
// arrays must agree with it. Counts are cut to 16 bits.
std::vector<uint8_t> partHeaderBytes(const ScenePart& p) {
    std::vector<uint8_t> o;
    o.reserve(164);
    put8(o, p.colorFlag);
    put8(o, p.shading);
    put8(o, p.textured);
    put8(o, p.mapping);
    for (const Vec3& c : p.bbox)
        for (float f : c) putf(o, f);
    put16(o, uint16_t(p.vertexIndex.size()));
    put16(o, uint16_t(p.edgeCount));
    for (int i = 0; i < 7; ++i) put32(o, 0);  // array slots of items 2..8
    put16(o, uint16_t(p.vertices.size()));
    put16(o, 0);
    put32(o, 0);
    put16(o, uint16_t(p.colors.size()));
    put16(o, 0);
    put32(o, 0);
    put16(o, uint16_t(p.normals.size()));
    put16(o, 0);
    put32(o, 0);
    put16(o, uint16_t(p.uvs.size()));
    put16(o, 0);
    put32(o, 0);
    return o;
}

// Three 8-byte groups of count, padding and an empty slot, then the parameter count with its
// padding, make 28 bytes. The parameter count has no array of its own, so this is the only place
// it is stored.
std::vector<uint8_t> treeHeaderBytes(const SceneTree& t) {
    std::vector<uint8_t> o;
    o.reserve(28);
    put16(o, uint16_t(t.commands.size()));
    put16(o, 0);
    put32(o, 0);
    put16(o, uint16_t(t.parts.size()));
    put16(o, 0);
    put32(o, 0);
    put16(o, uint16_t(t.constants.size()));
    put16(o, 0);
    put32(o, 0);
    put16(o, uint16_t(t.paramCount));
    put16(o, 0);
    return o;
}

namespace {

// Width, height, level-of-detail range and aspect: the head of both texture descriptions.
void putTextureSize(std::vector<uint8_t>& o, const SceneTexture& t) {
    put32(o, t.width);
    put32(o, t.height);
    put32(o, uint32_t(t.smallLod));
    put32(o, uint32_t(t.largeLod));
    put32(o, uint32_t(t.aspect));
}

}  // namespace

// 20 bytes of size fields, 4 of format, the 1024-byte table and two closing words make 1056. The
// last word is the byte length of the texels, not their number.
std::vector<uint8_t> textureInfoBytes(const SceneTexture& t) {
    std::vector<uint8_t> o;
    o.reserve(1056);
    putTextureSize(o, t);
    put32(o, uint32_t(t.format));
    o.insert(o.end(), t.table.begin(), t.table.end());
    put32(o, 0);
    put32(o, uint32_t(t.texels.size()));
    return o;
}

// 20 bytes of size fields, 4 of packing, 32 for the sixteen colours and two closing words make 64.
std::vector<uint8_t> fourBitInfoBytes(const SceneTexture& t) {
    std::vector<uint8_t> o;
    o.reserve(64);
    putTextureSize(o, t);
    put32(o, uint32_t(t.packing));
    for (uint16_t c : t.colors) put16(o, c);
    put32(o, 0);
    put32(o, uint32_t(t.packed.size()));
    return o;
}

// Like the other writers here, this goes through cur(), so the same call lands in the open block
// or directly in the output.
void SceneStream::record(uint8_t tag, uint32_t value) {
    put8(cur(), tag);
    put32(cur(), value);
}

void SceneStream::item(uint8_t tag, std::span<const uint8_t> data) { itemWithSize(tag, uint32_t(data.size()), data); }

void SceneStream::itemWithSize(uint8_t tag, uint32_t size, std::span<const uint8_t> data) {
    put8(cur(), tag);
    put32(cur(), size);
    cur().insert(cur().end(), data.begin(), data.end());
}

void SceneStream::end() { put8(cur(), 255); }

void SceneStream::raw(std::span<const uint8_t> bytes) { cur().insert(cur().end(), bytes.begin(), bytes.end()); }

// Blocks do not nest: a second call before the block is ended throws away what the first had
// collected.
void SceneStream::beginBlock() {
    inBlock_ = true;
    block_.clear();
}

void SceneStream::endBlock(const MrOptions& opt) {
    // Has to come while the block is still open, so that the closing record is compressed along
    // with the sections.
    record(241, 0);
    endBlockWithoutClose(opt);
}

void SceneStream::endBlockWithoutClose(const MrOptions& opt) {
    // Switching back first makes cur() mean the output again; otherwise the 240 record and the
    // packed bytes would be added to the block itself.
    inBlock_ = false;
    std::vector<uint8_t> packed = mrEncode(block_, opt);
    block_.clear();
    record(240, uint32_t(packed.size()));
    raw(packed);
}

// Items go out in rising tag order, and the 255 after each part separates it from the next. An
// empty list writes nothing at all, not even a section record with count 0.
void SceneStream::parts(std::span<const ScenePart> parts) {
    if (parts.empty()) return;
    record(0, uint32_t(parts.size()));
    for (const ScenePart& p : parts) {
        item(1, partHeaderBytes(p));
        auto opt = [&](uint8_t tag, const std::vector<uint8_t>& data, bool present) {
            if (present) item(tag, data);
        };
        opt(2, floatsOf(p.planes), !p.planes.empty());
        opt(3, shortsOf(p.colorIndex), !p.colorIndex.empty());
        opt(4, shortsOf(p.textureIndex), !p.textureIndex.empty());
        opt(5, shortsOf(p.vertexIndex), !p.vertexIndex.empty());
        opt(6, shortsOf(p.edgeIndex), !p.edgeIndex.empty());
        opt(7, shortsOf(p.normalIndex), !p.normalIndex.empty());
        opt(8, shortsOf(p.uvIndex), !p.uvIndex.empty());
        opt(9, floatsOf(p.vertices), !p.vertices.empty());
        if (!p.colors.empty()) {
            std::vector<uint8_t> c;
            // Colours are already single bytes, so they are joined as they are, three per colour
            // with no padding.
            for (const Rgb& e : p.colors) c.insert(c.end(), e.begin(), e.end());
            item(10, c);
        }
        opt(11, floatsOf(p.normals), !p.normals.empty());
        opt(12, floatsOf(p.uvs), !p.uvs.empty());
        end();
    }
}

// Follows the same pattern as parts: a count record, then for each tree its header, the arrays
// that are not empty, and the end mark. A command takes 4 bytes, operation first.
void SceneStream::trees(std::span<const SceneTree> trees) {
    if (trees.empty()) return;
    record(32, uint32_t(trees.size()));
    for (const SceneTree& t : trees) {
        item(33, treeHeaderBytes(t));
        if (!t.commands.empty()) {
            std::vector<uint8_t> c;
            for (const auto& cmd : t.commands) {
                put16(c, cmd[0]);
                put16(c, cmd[1]);
            }
            item(34, c);
        }
        if (!t.parts.empty()) {
            std::vector<uint8_t> c;
            for (int32_t p : t.parts) put32(c, uint32_t(p));
            item(35, c);
        }
        if (!t.constants.empty()) {
            std::vector<uint8_t> c;
            for (float f : t.constants) putf(c, f);
            item(36, c);
        }
        end();
    }
}

void SceneStream::textures(std::span<const SceneTexture> textures) {
    if (textures.empty()) return;
    // Room for every texture's bytes at once (grown a texture at a time, the
    // stream was copied over and over).
    size_t bytes = 16;
    for (const SceneTexture& t : textures) bytes += t.texels.size() + t.packed.size() + 128;
    // Affects speed only; the vector still grows if more is needed.
    cur().reserve(cur().size() + bytes);
    record(64, uint32_t(textures.size()));
    for (const SceneTexture& t : textures) {
        // packing alone chooses the form. With any other value the texture is written as a full
        // description, and its packed bytes and colours are left out.
        if (t.packing == 240 || t.packing == 241) {
            item(67, fourBitInfoBytes(t));
            item(68, t.packed);
        } else {
            item(65, textureInfoBytes(t));
            item(66, t.texels);
        }
        end();
    }
}

// For a scene with parts and textures but no trees, None writes two bare sections, PerSection two
// blocks that each end with their own 241, and Whole a single block holding both. An empty scene
// gives no bytes, except under Whole, which still writes a block holding just the closing record.
std::vector<uint8_t> writeScene(const Scene& scene, Compression c) {
    SceneStream s;
    if (c == Compression::Whole) s.beginBlock();
    auto section = [&](auto write, bool present) {
        // Tested before the block is opened, so that an absent section does not leave an empty
        // block behind.
        if (!present) return;
        if (c == Compression::PerSection) s.beginBlock();
        write();
        if (c == Compression::PerSection) s.endBlock();
    };
    section([&] { s.parts(scene.parts); }, !scene.parts.empty());
    section([&] { s.trees(scene.trees); }, !scene.trees.empty());
    section([&] { s.textures(scene.textures); }, !scene.textures.empty());
    if (c == Compression::Whole) s.endBlock();
    return s.take();
}

// With a single section, PerSection and Whole come to the same thing, so any value but None gives
// one block.
std::vector<uint8_t> writeMultiTexture(std::span<const SceneTexture> frames, Compression c) {
    SceneStream s;
    if (c != Compression::None) s.beginBlock();
    s.textures(frames);
    if (c != Compression::None) s.endBlock();
    return s.take();
}

// No block is opened, so the bytes contain neither a 240 nor a 241 record.
std::vector<uint8_t> writeMemTextureBlock(std::span<const SceneTexture> textures) {
    SceneStream s;
    s.textures(textures);
    return s.take();
}

// Replaces an existing file. When a write fails part way, whatever reached the disk is left there.
bool saveFile(const std::string& path, std::span<const uint8_t> bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    // Empty input skips fwrite, as data() may then be null; the result is an empty file and counts
    // as success.
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may only reach the disk at the close, so its result counts too. fclose stands
    // on the left of && so that it runs even after a failed write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::fprintf(stderr, "%s : write failed\n", path.c_str());
    return ok;
}

// Only builds the path; the disk is not touched until make or save.
BinFolder::BinFolder(const std::string& dataDir) : bin_(std::filesystem::path(dataDir) / "BIN") {}

bool BinFolder::make(std::string& err) const {
    std::error_code ec;
    std::filesystem::create_directories(bin_, ec);
    // Tests the error code and not the return value, because create_directories also returns false
    // when the directory already exists, which is no failure here.
    if (ec) {
        err = "cannot create " + bin_.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Does not create the directory, so call make first when it may be missing. err names the path
// only; the system's reason for a failed open goes to stderr from saveFile.
bool BinFolder::save(const std::string& name, std::span<const uint8_t> bytes, std::string& err) const {
    const std::filesystem::path file = bin_ / name;
    if (saveFile(file.string(), bytes)) return true;
    err = "cannot write " + file.string();
    return false;
}

}  // namespace content
