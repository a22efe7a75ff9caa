// Broken scene files: each one is a good file from the writer with one thing
// spoiled. The loader must refuse it with a message naming the file, take no
// slot, and never read or write outside what it allocated.
#include <cstdio>
#include <functional>

#include "sample_scenes.h"
#include "scene_fixture.h"

namespace scene_faults_test {
using namespace scenetest;
namespace {

using content::Compression;

// One row of the table that faults() builds and BrokenFilesAreRefusedAndTakeNoSlot runs through.
// make produces the spoiled file when its row is reached, name labels a failed check, and message
// need only occur somewhere in the loader's output, because the file's path is checked separately.
struct Fault {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    const char* message;  // a part of what the loader must print
};

// A scene with one modified part.
std::vector<uint8_t> withPart(const std::function<void(content::ScenePart&)>& edit, bool textured = true,
                              bool normals = true) {
    // The edit is applied after quad() has finished the part, and nothing is recomputed
    // afterwards, so the file carries exactly the spoiled array. The first part stays good, and
    // the scene keeps its two textures even when the part is untextured.
    content::Scene s = sampleScene();
    s.parts[1] = quad(textured, normals, 2);
    edit(s.parts[1]);
    return content::writeScene(s);
}

// The sample scene with its items written by hand around one change.
std::vector<uint8_t> handScene(const std::function<void(content::SceneStream&)>& body) {
    // The body writes the records itself, which allows orders and sizes that writeScene would not
    // produce.
    content::SceneStream w;
    body(w);
    return w.take();
}

// A plain quad without texture or normals, used by the cases that write a part by hand or patch
// bytes at fixed offsets.
const content::ScenePart kQuad = quad();

// Appends the items of a part to a section the caller has already opened. They are cut out of a
// complete one-part file, so they have the writer's own form and order.
void partItems(content::SceneStream& w, const content::ScenePart& p, bool header = true) {
    content::Scene one;
    one.parts.push_back(p);
    std::vector<uint8_t> full = content::writeScene(one);
    // Drop the section record (5 bytes) and, without a header, item 1.
    size_t from = 5 + (header ? 0 : 5 + 164);
    // An item starts with a tag byte and a 4-byte size, and the part header has 164 bytes, so
    // copying starts at byte 5 or at byte 174. These offsets rely on writeScene giving
    // uncompressed bytes when no Compression is named.
    w.raw(std::span<const uint8_t>(full).subspan(from));
}

// Tag 64 opens the texture section. count must equal the number of textures that items writes,
// unless a wrong count is the fault being tested.
std::vector<uint8_t> textureScene(const std::function<void(content::SceneStream&)>& items, uint32_t count = 1) {
    content::SceneStream w;
    w.record(64, count);
    items(w);
    return w.take();
}

// Each row builds its file from scratch, so the cases share no state and can be added or reordered
// freely. Where several checks could catch a fault, the message pins down which one has to.
std::vector<Fault> faults() {
    std::vector<Fault> f;
    // Indices out of range.
    f.push_back({"vertex index", [] { return withPart([](auto& p) { p.vertexIndex[1][2] = 4; }); },
                 "vertex index out of range"});
    f.push_back({"negative vertex index", [] { return withPart([](auto& p) { p.vertexIndex[0][0] = -1; }); },
                 "vertex index out of range"});
    // The part has two normals, so 2 is one past the end. The good quad already holds a -1 among
    // its normal indices, which the loader accepts.
    f.push_back({"normal index", [] { return withPart([](auto& p) { p.normalIndex[0][1] = 2; }); },
                 "normal index out of range"});
    f.push_back({"uv index", [] { return withPart([](auto& p) { p.uvIndex[1][0] = 9; }); }, "uv index out of range"});
    // Colour indices are read only for triangles drawn without a texture.
    f.push_back({"colour index", [] { return withPart([](auto& p) { p.colorIndex[0] = 2; }, false); },
                 "colour index out of range"});
    // The textured quad's second triangle has texture index 0, so it is drawn in its colour and
    // its colour index must be valid even though the part as a whole is textured.
    f.push_back({"colour index of a triangle without its texture",
                 [] { return withPart([](auto& p) { p.colorIndex[1] = 2; }); }, "colour index out of range"});
    f.push_back({"texture index", [] { return withPart([](auto& p) { p.textureIndex[0] = 3; }); },
                 "names texture 3 of 2"});
    f.push_back({"tree part number", [] {
                     content::Scene s = sampleScene();
                     s.trees[0].parts = {1, 3};
                     return content::writeScene(s);
                 },
                 "names part 3 of 2"});
    // Parts are numbered from 1 in a tree's list, so 0 names nothing and is refused just like a
    // number past the last part.
    f.push_back({"tree part number 0", [] {
                     content::Scene s = sampleScene();
                     s.trees[0].parts = {0};
                     return content::writeScene(s);
                 },
                 "names part 0 of 2"});
    // Arrays shorter than their counts, or missing where drawing reads them.
    f.push_back({"few vertices", [] { return withPart([](auto& p) { p.vertices.pop_back(); }); },
                 "vertex index out of range"});
    f.push_back({"no colour indices", [] { return withPart([](auto& p) { p.colorIndex.clear(); }); },
                 "too few colour indices"});
    f.push_back({"no uv triples on a textured part", [] { return withPart([](auto& p) { p.uvIndex.clear(); }); },
                 "too few uv index triples"});
    f.push_back({"no normal triples on a smooth part", [] { return withPart([](auto& p) { p.normalIndex.clear(); }); },
                 "too few normal index triples"});
    f.push_back({"short planes", [] { return withPart([](auto& p) { p.planes.pop_back(); }); },
                 "too few face planes"});
    f.push_back({"vertex item shorter than its count", [] {
                     auto b = content::writeScene(content::Scene{{kQuad}, {}, {}});
                     // item 9 of 4 vertices: claim 48 bytes but cut the header count up to 5
                     b[5 + 5 + 132] = 5;
                     return b;
                 },
                 "too few vertices"});
    f.push_back({"negative count", [] {
                     auto b = content::writeScene(content::Scene{{kQuad}, {}, {}});
                     // This is the top byte of a little-endian count, so 2 becomes 0xFF000002,
                     // which is -16777214 as a signed number.
                     b[5 + 5 + 101] = 0xFF;  // triangle count -> negative
                     return b;
                 },
                 "negative count"});
    f.push_back({"tree constants short", [] {
                     content::Scene s = sampleScene();
                     s.trees[0].constants.clear();
                     auto b = content::writeScene(s);
                     // keep the header's constant count at 1
                     content::SceneTree t = s.trees[0];
                     t.constants = {1.5f};
                     auto goodHead = content::treeHeaderBytes(t);
                     auto badHead = content::treeHeaderBytes(s.trees[0]);
                     // The file was written with no constants and a header saying so. That header
                     // is found by its bytes and overwritten with one of the same length that
                     // claims one constant, so the rest of the file does not move.
                     size_t at = find(b, badHead);
                     std::copy(goodHead.begin(), goodHead.end(), b.begin() + long(at));
                     return b;
                 },
                 "too few constants"});
    // Structure.
    f.push_back({"item before the header", [] {
                     return handScene([](auto& w) {
                         w.record(0, 1);
                         // Twelve bytes are one well-formed vertex, so the item is wrong only in
                         // coming before item 1. The complete part behind it does not make up for
                         // that.
                         w.item(9, std::vector<uint8_t>(12, 0));
                         partItems(w, kQuad);
                     });
                 },
                 "item 9 comes before its header"});
    f.push_back({"part without header", [] {
                     return handScene([](auto& w) {
                         w.record(0, 1);
                         w.end();
                     });
                 },
                 "has no header"});
    f.push_back({"short header", [] {
                     return handScene([](auto& w) {
                         w.record(0, 1);
                         auto h = content::partHeaderBytes(kQuad);
                         // A whole header has 164 bytes, so the fields after byte 100 would
                         // otherwise be read from whatever follows.
                         h.resize(100);
                         w.item(1, h);
                         w.end();
                     });
                 },
                 "header of 100 bytes"});
    f.push_back({"stream ends inside the section", [] {
                     content::Scene s = sampleScene();
                     s.parts.resize(1);
                     auto b = content::writeScene(s);
                     // Byte 0 is the section's tag and byte 1 the low byte of its count.
                     b[1] = 3;  // three parts promised, one given
                     // drop everything after the parts section
                     size_t end = find(b, {32, 1, 0, 0, 0});
                     b.resize(end);
                     return b;
                 },
                 "ends inside the parts section"});
    f.push_back({"huge part count", [] {
                     // No part follows the record, so the count has to be held against the bytes
                     // that are left before it is used as a size.
                     return handScene([](auto& w) { w.record(0, 0xFFFFFFFFu); });
                 },
                 "parts cannot fit"});
    f.push_back({"item larger than the file", [] {
                     return handScene([](auto& w) {
                         w.record(0, 1);
                         // The claimed size is close to the 32-bit limit and would be -256 as a
                         // signed number, so a signed comparison with the bytes left would let it
                         // through.
                         w.itemWithSize(1, 0xFFFFFF00u, content::partHeaderBytes(kQuad));
                     });
                 },
                 "runs past the end"});
    // A record is a tag byte and a 4-byte value. Here the tag is followed by two bytes of the
    // value.
    f.push_back({"record cut short", [] { return std::vector<uint8_t>{7, 1, 2}; }, "ends inside a record"});
    // Textures.
    f.push_back({"texels shorter than the size", [] {
                     return textureScene([](auto& w) {
                         content::SceneTexture t = texture(8, 8);
                         // An 8 x 8 texture of 16-bit texels needs 128 bytes. The item is one
                         // texel short at 126, while the info item still gives the full size.
                         t.texels.resize(8 * 8 * 2 - 2);
                         w.item(65, content::textureInfoBytes(t));
                         w.item(66, t.texels);
                         w.end();
                     });
                 },
                 "texture 1 has 126 bytes of texels for 8 x 8"});
    f.push_back({"no texels at all", [] {
                     return textureScene([](auto& w) {
                         w.item(65, content::textureInfoBytes(texture(8, 8)));
                         w.end();
                     });
                 },
                 "texture 1 has 0 bytes of texels"});
    f.push_back({"packed length from the header beyond the item", [] {
                     return textureScene([](auto& w) {
                         // At two texels a byte, 32 bytes are exactly enough for 8 x 8, so the
                         // length claimed in the header is the only thing wrong.
                         std::vector<uint8_t> packed(32, 0x11);
                         content::SceneTexture t = content::SceneTexture::fourBit(8, 8, 240, {}, packed);
                         auto head = content::fourBitInfoBytes(t);
                         putLE32(head, 60, 4096);  // header claims 4096 packed bytes
                         w.item(67, head);
                         w.item(68, packed);
                         w.end();
                     });
                 },
                 "4096 packed bytes in an item of 32"});
    f.push_back({"packed texels too few for the size", [] {
                     return textureScene([](auto& w) {
                         // Header and item agree on 16 bytes here, so the shortage shows only
                         // against the size: 32 texels expand to 64 bytes where 128 are needed.
                         std::vector<uint8_t> packed(16, 0x11);  // 32 texels for 8 x 8
                         w.item(67, content::fourBitInfoBytes(content::SceneTexture::fourBit(8, 8, 240, {}, packed)));
                         w.item(68, packed);
                         w.end();
                     });
                 },
                 "texture 1 has 64 bytes of texels for 8 x 8"});
    // The wording, including its spelling, is matched literally. The number is padded to three
    // columns, which is why the next case has two spaces before 65.
    f.push_back({"texture info too long", [] {
                     return textureScene([](auto& w) {
                         auto info = content::textureInfoBytes(texture(8, 8));
                         info.resize(1057);
                         w.item(65, info);
                     });
                 },
                 "Error illigal texture info length : 1057 - "});
    f.push_back({"4-bit info too long", [] {
                     return textureScene([](auto& w) { w.item(67, std::vector<uint8_t>(65, 0)); });
                 },
                 "Error illigal texture info length :  65 - "});
    // Compression.
    f.push_back({"broken block", [] {
                     auto b = content::writeScene(sampleScene(), Compression::Whole);
                     // Bytes 5 to 8, just behind the 5-byte block record, become two little-endian
                     // 16-bit values of 0x0258, which is 600.
                     b[5] = 0x58;  // first tree entry -> 600
                     b[6] = 0x02;
                     b[7] = 0x58;
                     b[8] = 0x02;
                     return b;
                 },
                 "compressed block of"});
    f.push_back({"block cut short", [] {
                     auto b = content::writeScene(sampleScene(), Compression::Whole);
                     // The block record at the start is untouched, but the last 40 bytes of the
                     // file are gone.
                     b.resize(b.size() - 40);
                     return b;
                 },
                 "is unreadable"});
    // An empty file is one cut short before its first record, not an empty scene.
    f.push_back({"empty file", [] { return std::vector<uint8_t>(); }, "is empty (0 bytes): the file is cut short"});
    return f;
}

// One good scene is loaded first, so a failure that took a slot or disturbed the table would show
// in the scene count. EXPECT is used inside the loop so that one failing case does not hide the
// rest.
TEST_F(SceneTest, BrokenFilesAreRefusedAndTakeNoSlot) {
    ASSERT_EQ(load(noScene()), 0);  // slot 0 taken by a good file
    const std::vector<Fault> all = faults();
    for (size_t i = 0; i < all.size(); ++i) {
        const Fault& f = all[i];
        std::string err;
        // The index makes each file name unique, so the check for the path below cannot be met by
        // the name of an earlier case.
        const std::string name = "broken-" + std::to_string(i) + ".bin";
        EXPECT_EQ(loadCapturing(f.make(), &err, name), -1) << f.name;
        EXPECT_NE(err.find(f.message), std::string::npos) << f.name << ": " << err;
        EXPECT_NE(err.find(path), std::string::npos) << f.name << " does not name the file: " << err;
        EXPECT_EQ(NgrSceneCount(), 1) << f.name;
    }
    // The slot the failures did not take is still the next one.
    EXPECT_EQ(load(content::writeScene(sampleScene())), 1 << 24);
}

// An ID no loaded scene holds is said once (a screen asks for it every frame),
// naming the file of its slot when the slot is loaded; a reset lets it be said again.
TEST_F(SceneTest, MissingIdIsSaidOnceWithItsFile) {
    const int base = load(content::writeScene(sampleScene()));
    ASSERT_EQ(base, 0);
    const int textures = NgrSceneTextureNum(0);
    ::testing::internal::CaptureStderr();
    // Three rounds stand for three frames. The return values must be right each time, while the
    // captured output may hold each message once.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(NgrGetSceneTextureID(base | (2000 + textures + 1)), -1);
        EXPECT_EQ(NgrGetScenePart((5 << 24) | 1), nullptr);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    char id[16];
    // With two textures in slot 0, the missing ID is 2003, printed as 000007D3. The other ID
    // points at slot 5, which is not loaded, so its message has no file to name.
    std::snprintf(id, sizeof id, "%08X", unsigned(base | (2000 + textures + 1)));
    EXPECT_EQ(err, "no texture with the id " + std::string(id) + ": " + path + " holds " + std::to_string(textures) +
                       "\nno part with the id 05000001: no scene is loaded in its slot\n");
}

TEST_F(SceneTest, ShortTextureDescriptionDoesNotInheritThePreviousTexture) {
    // The first texture is ARGB 4444 with a palette table; the second's item 65
    // holds only width, height, LOD and aspect codes (20 bytes). Its format
    // must not be the first texture's.
    auto bytes = textureScene(
        [](auto& w) {
            content::SceneTexture a = texture(8, 8, 0, 12);
            // The first texture gets a distinctive table and format 12, so values left over from
            // it would be visible in the second.
            a.table.fill(0xAA);
            w.item(65, content::textureInfoBytes(a));
            w.item(66, a.texels);
            w.end();
            content::SceneTexture b = texture(4, 4, 0, 12);
            auto info = content::textureInfoBytes(b);
            // The second texture is also made with format 12, but the cut removes that field from
            // its info item. The upload must then show format 0, while width 4 still comes from
            // the 20 bytes that remain.
            info.resize(20);
            w.item(65, info);
            w.item(66, b.texels);
            w.end();
        },
        2);
    ASSERT_EQ(load(bytes), 0);
    auto ups = recordedUploads();
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0].format, 12u);
    EXPECT_EQ(ups[1].w, 4u);
    EXPECT_EQ(ups[1].format, 0u);
}

TEST_F(SceneTest, FailedTextureCreationFailsTheLoadQuietly) {
    // A full command buffer drops the upload: no number, no texture.
    ::testing::internal::CaptureStderr();
    while (buffer_stack + 4 <= buffer_base + NGR_BUFFER_DWORDS) NgrD3DSetRenderState_Buff(1, 1);
    // Fewer than four dwords are left in the command buffer at this point. The scene itself is
    // valid, so the load can fail only because its texture cannot be created.
    content::Scene s;
    s.textures.push_back(texture(8, 8));
    EXPECT_EQ(load(content::writeScene(s)), -1);
    ::testing::internal::GetCapturedStderr();
    // A texture that fails late in the load must leave no half-loaded scene behind, so the slot is
    // still free.
    EXPECT_EQ(NgrSceneCount(), 0);
}

}  // namespace
}  // namespace scene_faults_test
