// The scene database: slots and IDs, the loader's round trip of every record,
// texture index conversion, 4-bit textures, compressed blocks and reset.
#include <cstring>

#include "VXLlib/NgrBackGround.h"
#include "sample_scenes.h"
#include "scene_fixture.h"

namespace scene_db_test {

using content::Compression;
using kstest::DeviceCall;

using namespace scenetest;

namespace {

// Compares a loaded part with the part the writer was given, field by field. texIdx holds the
// texture numbers the loader should have put in place of the file's indices, and an empty texIdx
// means the part must have no texture index array. The ASSERT lines leave this function but not
// the calling test, so later checks in the caller still run.
void expectPart(const NGR_PART* got, const content::ScenePart& want, const std::vector<int16_t>& texIdx,
                const char* ctx) {
    SCOPED_TRACE(ctx);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->color_flag, want.colorFlag);
    EXPECT_EQ(got->shading, want.shading);
    EXPECT_EQ(got->textured, want.textured);
    EXPECT_EQ(got->mapping, want.mapping);
    for (int c = 0; c < 8; ++c)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(got->bbox[c][k], want.bbox[size_t(c)][size_t(k)]);
    const int T = int(want.vertexIndex.size());
    // The loaded counts are asserted before each loop, because the loops run over the expected
    // sizes and would read past the loaded arrays if the loader had kept fewer entries.
    ASSERT_EQ(got->triangle_num, T);
    EXPECT_EQ(got->edge_num, want.edgeCount);
    for (int t = 0; t < T; ++t) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(got->plane[t][k], want.planes[size_t(t)][size_t(k)]);
        EXPECT_EQ(got->color_index[t], want.colorIndex[size_t(t)]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(got->vertex_index[t][k], want.vertexIndex[size_t(t)][size_t(k)]);
            EXPECT_EQ(got->edge_index[t][k], want.edgeIndex[size_t(t)][size_t(k)]);
            // A part without normals has a null normal_index, checked after the loop, so the
            // triples may be compared only when the expected part has some. The uv triples follow
            // the same rule.
            if (!want.normalIndex.empty()) {
                EXPECT_EQ(got->normal_index[t][k], want.normalIndex[size_t(t)][size_t(k)]);
            }
            if (!want.uvIndex.empty()) {
                EXPECT_EQ(got->uv_index[t][k], want.uvIndex[size_t(t)][size_t(k)]);
            }
        }
    }
    if (want.normalIndex.empty()) {
        EXPECT_EQ(got->normal_index, nullptr);
    }
    if (want.uvIndex.empty()) {
        EXPECT_EQ(got->uv_index, nullptr);
    }
    if (texIdx.empty()) {
        EXPECT_EQ(got->texture_index, nullptr);
    } else {
        for (size_t t = 0; t < texIdx.size(); ++t) EXPECT_EQ(got->texture_index[t], texIdx[t]) << "triangle " << t;
    }
    ASSERT_EQ(got->vertex_num, int(want.vertices.size()));
    for (size_t v = 0; v < want.vertices.size(); ++v)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(got->vertex[v][k], want.vertices[v][size_t(k)]);
    ASSERT_EQ(got->color_num, int(want.colors.size()));
    for (size_t c = 0; c < want.colors.size(); ++c)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(got->color[c][k], want.colors[c][size_t(k)]);
    ASSERT_EQ(got->normal_num, int(want.normals.size()));
    for (size_t n = 0; n < want.normals.size(); ++n)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(got->normal[n][k], want.normals[n][size_t(k)]);
    ASSERT_EQ(got->uv_num, int(want.uvs.size()));
    for (size_t n = 0; n < want.uvs.size(); ++n)
        for (int k = 0; k < 2; ++k) EXPECT_EQ(got->uv[n][k], want.uvs[n][size_t(k)]);
}

// Gives a texture's stored bytes as 16-bit texels, to compare with recorded uploads. The copy
// avoids reading a byte buffer through a uint16_t pointer, and an odd last byte would be dropped
// by the division.
std::vector<uint16_t> texelsOf(const content::SceneTexture& t) {
    std::vector<uint16_t> v(t.texels.size() / 2);
    std::memcpy(v.data(), t.texels.data(), v.size() * 2);
    return v;
}

// Loads the same scene from a plain file, one compressed by section and one compressed whole, and
// expects identical records. Each pass resets first, so the load gets slot 0 and ID 0 again.
TEST_F(SceneTest, EveryRecordRoundTripsThroughTheWriter) {
    const content::Scene scene = sampleScene();
    for (Compression c : {Compression::None, Compression::PerSection, Compression::Whole}) {
        SCOPED_TRACE(int(c));
        NgrResetScene();
        // Plays back the commands recorded up to here, the reset's release among them, so that the
        // uploads examined below belong to this pass's load.
        replay();
        // Taken after the reset and before the load, because the numbers expected for the scene's
        // textures are counted from this value.
        const int before = texture_num;
        const int id = load(content::writeScene(scene, c));
        ASSERT_EQ(id, 0);
        ASSERT_EQ(NgrScenePartNum(0), 2);
        ASSERT_EQ(NgrSceneTreeNum(0), 1);
        ASSERT_EQ(NgrSceneTextureNum(0), 2);

        // Texture numbers are handed out in file order; index 2 is the second
        // texture, index 0 none.
        const int t1 = NgrGetSceneTextureID(id | 2001), t2 = NgrGetSceneTextureID(id | 2002);
        EXPECT_EQ(t1, before);
        EXPECT_EQ(t2, before + 1);
        expectPart(NgrGetScenePart(id | 1), scene.parts[0], {}, "part 1");
        // The quad stores texture indices {2, 0}. Index 2 becomes the global number of the scene's
        // second texture, and index 0 becomes -1, meaning the triangle has no texture.
        expectPart(NgrGetScenePart(id | 2), scene.parts[1], {int16_t(t2), -1}, "part 2");

        // Within a scene, part IDs start at 1, tree IDs at 1001 and texture IDs at 2001. The slot
        // number sits above them in the top byte.
        const NGR_PART_TREE* tree = NgrGetScenePartTree(id | 1001);
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->command_num, 5);
        EXPECT_EQ(tree->command[2].op, 9);
        EXPECT_EQ(tree->command[3].arg, 1);
        ASSERT_EQ(tree->part_num, 2);
        // The tree's part list {2, 1} is resolved to pointers. The reversed order in the sample
        // shows that the list is followed, not the order in which the parts were loaded.
        EXPECT_EQ(tree->part[0], NgrGetScenePart(id | 2));
        EXPECT_EQ(tree->part[1], NgrGetScenePart(id | 1));
        ASSERT_EQ(tree->const_num, 1);
        EXPECT_EQ(tree->constant[0], 1.5f);
        EXPECT_EQ(tree->param_num, 2);

        // The uploads carry each texture's size, format and texels, in order.
        auto ups = recordedUploads();
        ASSERT_EQ(ups.size(), 2u);
        EXPECT_EQ(ups[0].w, 8u);
        EXPECT_EQ(ups[0].format, 11u);
        EXPECT_EQ(ups[0].mipmapMode, 0u);
        EXPECT_EQ(ups[0].texels, texelsOf(scene.textures[0]));
        EXPECT_EQ(ups[1].w, 16u);
        EXPECT_EQ(ups[1].h, 4u);
        EXPECT_EQ(ups[1].format, 12u);
        EXPECT_EQ(ups[1].texels, texelsOf(scene.textures[1]));

        // The uploads were checked above as recorded commands. After playback the device's own
        // calls are checked, where file format 11 has turned into ARGB1555 and 12 into ARGB4444,
        // and the slot equals the texture number.
        replay();
        auto dup = dev.of(DeviceCall::Upload);
        ASSERT_EQ(dup.size(), 2u);
        EXPECT_EQ(dup[0].slot, t1);
        EXPECT_EQ(dup[0].format, plat::TexFormat::ARGB1555);
        EXPECT_EQ(dup[1].slot, t2);
        EXPECT_EQ(dup[1].format, plat::TexFormat::ARGB4444);
        EXPECT_EQ(dup[1].texels, texelsOf(scene.textures[1]));
    }
}

// A load returns its slot shifted into the top byte, so the sixteen loads give 0, 1 << 24 and so
// on up to 15 << 24. A scene without parts uses up a slot like any other.
TEST_F(SceneTest, ScenesWithoutPartsTakeSlotsAndTheSeventeenthLoadFails) {
    for (int s = 0; s < NGR_MAX_SCENE; ++s) ASSERT_EQ(load(noScene()), s << 24) << s;
    EXPECT_EQ(NgrSceneCount(), 16);
    EXPECT_EQ(NgrScenePartNum(3), 0);
    std::string err;
    EXPECT_EQ(loadCapturing(noScene(), &err), -1);
    EXPECT_EQ(err, "Error : Over the capacity of scene database!!\n");

    // A reset empties the full table, and the next load starts again at slot 0.
    NgrResetScene();
    EXPECT_EQ(NgrSceneCount(), 0);
    EXPECT_EQ(load(noScene()), 0);
    replay();
    EXPECT_EQ(dev.count(DeviceCall::ReleaseAll), 1);
}

// The message is the path as it was passed, followed by the system's error text. The load
// afterwards gets ID 0, which shows that the failed open used no slot.
TEST_F(SceneTest, MissingFileNamesItAndTakesNoSlot) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(NgrReadSceneInfBin("/nonexistent/dir/p1.bin"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "/nonexistent/dir/p1.bin : No such file or directory\n");
    EXPECT_EQ(load(noScene()), 0);
}

TEST_F(SceneTest, GamePathsFindTheirFilesWhateverTheCase) {
    std::string dir = tmpPath("BIN");
    std::filesystem::create_directories(dir);
    content::saveFile(dir + "/p1scn.bin", content::writeScene(sampleScene()));
    // The requested path differs from the one on disk in the case of both the directory and the
    // file name, and it uses a backslash as separator, so the lookup has to handle all three.
    std::string game = tmpPath("") + "bin\\P1SCN.BIN";
    EXPECT_EQ(NgrReadSceneInfBin(game.c_str()), 0);
    EXPECT_EQ(NgrScenePartNum(0), 2);
}

TEST_F(SceneTest, IdsCountFromOneWithinEachScene) {
    content::Scene five;
    // Each quad lies at its own height z = i, so a vertex tells which part an ID returned: part 5
    // is the one made with i = 4.
    for (int i = 0; i < 5; ++i) five.parts.push_back(quad(false, false, float(i)));
    // Two scenes without parts fill slots 0 and 1, so the scene under test sits in slot 2 and its
    // IDs need the slot bits.
    ASSERT_EQ(load(noScene()), 0);
    ASSERT_EQ(load(noScene()), 1 << 24);
    ASSERT_EQ(load(content::writeScene(five)), 2 << 24);
    NGR_PART* p5 = NgrGetScenePart((2 << 24) | 5);
    ASSERT_NE(p5, nullptr);
    EXPECT_EQ(p5->vertex[0][2], 4.0f);
    // IDs outside the loaded tables give nothing rather than a stray record.
    EXPECT_EQ(NgrGetScenePart((2 << 24) | 6), nullptr);
    // Local number 0 is refused because parts count from 1. The lines below ask for a slot with
    // nothing loaded, for a tree and a texture in a scene that has none, and for an ID with every
    // bit set.
    EXPECT_EQ(NgrGetScenePart((2 << 24) | 0), nullptr);
    EXPECT_EQ(NgrGetScenePart((3 << 24) | 1), nullptr);
    EXPECT_EQ(NgrGetScenePartTree((2 << 24) | 1001), nullptr);
    EXPECT_EQ(NgrGetSceneTextureID(-1), -1);
    EXPECT_EQ(NgrGetSceneTextureID((2 << 24) | 2001), -1);
}

// A positive index n in the file becomes the first number free at load time plus n - 1, while zero
// and negative indices become -1. With 10 numbers already handed out, index 2 gives 11 and index 1
// gives 10.
TEST_F(SceneTest, TextureIndicesBecomeTextureNumbers) {
    content::Scene s;
    content::ScenePart p = quad(true);
    p.vertices.push_back({0, 0, 1});
    p.vertexIndex = {{0, 1, 2}, {0, 2, 3}, {0, 1, 4}, {1, 2, 4}};
    p.colorIndex = {0, 0, 0, 0};
    p.uvIndex = {{0, 1, 2}, {0, 2, 3}, {0, 1, 2}, {0, 1, 2}};
    p.textureIndex = {0, -3, 2, 1};
    // quad() already finished the part for two triangles. After the edit to four triangles and a
    // fifth vertex it must be finished again, so that the derived data matches the new geometry.
    content::finishPart(p);
    s.parts.push_back(p);
    // An environment-mapped part keeps its one stored index as it is.
    content::ScenePart env = quad(true);
    env.mapping = NGR_MAPPING_ENV;
    // The scene has three textures, so 77 would be out of range as an ordinary index. It survives
    // because the conversion and its range check do not apply to an environment-mapped part.
    env.textureIndex = {77};
    s.parts.push_back(env);
    s.textures = {texture(8, 8), texture(8, 8), texture(8, 8)};
    texture_num = 10;  // numbers handed out earlier
    ASSERT_EQ(load(content::writeScene(s)), 0);
    const NGR_PART* got = NgrGetScenePart(1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->texture_index[0], -1);
    EXPECT_EQ(got->texture_index[1], -1);
    EXPECT_EQ(got->texture_index[2], 11);
    EXPECT_EQ(got->texture_index[3], 10);
    EXPECT_EQ(NgrGetScenePart(2)->texture_index[0], 77);
}

TEST_F(SceneTest, RecordsAndItemsTheLoaderDoesNotKnowArePassedOver) {
    content::SceneStream w;
    w.record(7, 0xDEADBEEF);  // unknown top-level tag: its 4-byte value only
    w.record(241, 0);         // end of a block outside any block: nothing
    // Opens a parts section that promises one part. The stream is written by hand from here,
    // because writeScene has no place for foreign items.
    w.record(0, 1);
    const content::ScenePart q = quad();
    w.item(1, content::partHeaderBytes(q));
    // An unknown item with data inside the section: its data is skipped.
    const std::vector<uint8_t> junk = {255, 255, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0};
    w.item(99, junk);
    // At the top level tag 0 opens a parts section, but inside one it is just another unknown
    // item, here with no data to skip.
    w.item(0, {});
    content::Scene only;
    only.parts.push_back(q);
    // The rest of the part's items as the writer makes them.
    std::vector<uint8_t> full = content::writeScene(only);
    const std::vector<uint8_t> head = content::partHeaderBytes(q);
    // Finds where the header's bytes end in a normal file of the same part. What follows is
    // appended after the foreign items, so the part is completed as usual and must load unchanged.
    size_t at = find(full, head) + head.size();
    w.raw(std::span<const uint8_t>(full).subspan(at));
    ASSERT_EQ(load(w.bytes()), 0);
    expectPart(NgrGetScenePart(1), q, {}, "after unknown items");
}

TEST_F(SceneTest, FourBitTexturesExpandBothPackings) {
    std::array<uint16_t, 16> colors{};
    // Colour i repeats i in its three low nibbles under a full top nibble, for example 0xF555 for
    // 5, so a wrongly picked colour shows at once.
    for (int i = 0; i < 16; ++i) colors[size_t(i)] = uint16_t(0xF000 | (i * 0x111));
    std::vector<uint8_t> packed(512);
    // 37 is odd, so i * 37 modulo 256 passes through all byte values, twice over the 512 bytes,
    // and each pair of nibbles is tested.
    for (size_t i = 0; i < packed.size(); ++i) packed[i] = uint8_t(i * 37);
    content::Scene s;
    s.textures.push_back(content::SceneTexture::fourBit(32, 16, 241, colors, packed));  // one texel a byte
    s.textures.push_back(content::SceneTexture::fourBit(32, 32, 240, colors, packed));  // two a byte
    ASSERT_EQ(load(content::writeScene(s)), 0);
    auto ups = recordedUploads();
    ASSERT_EQ(ups.size(), 2u);

    EXPECT_EQ(ups[0].format, 12u);  // ARGB 4444, 1024 bytes
    ASSERT_EQ(ups[0].texels.size(), 512u);
    for (size_t i = 0; i < 512; ++i) {
        uint8_t b = packed[i];
        // With one texel a byte, the high nibble becomes alpha and the low nibble picks the
        // colour. Byte 3 is 0x6F: alpha 6 and colour 15, which gives 0x6FFF.
        ASSERT_EQ(ups[0].texels[i], uint16_t(((b >> 4) << 12) | (colors[b & 15] & 0x0FFF))) << i;
    }
    EXPECT_EQ(ups[1].format, 11u);  // ARGB 1555, 2048 bytes, low nibble first
    ASSERT_EQ(ups[1].texels.size(), 1024u);
    for (size_t i = 0; i < 512; ++i) {
        // With two texels a byte, the colour is used with its own top nibble. Byte 3, 0x6F, gives
        // texel 6 as colour 15 (0xFFFF) and texel 7 as colour 6 (0xF666).
        ASSERT_EQ(ups[1].texels[2 * i], colors[packed[i] & 15]) << i;
        ASSERT_EQ(ups[1].texels[2 * i + 1], colors[packed[i] >> 4]) << i;
    }
}

// The two textures differ only in smallLod, so the change of mode from 0 to 2 comes from the LOD
// codes and not from size, format or texels.
TEST_F(SceneTest, MipmapModeFollowsTheLodCodes) {
    content::Scene s;
    s.textures.push_back(texture(8, 8));
    content::SceneTexture mip = texture(8, 8);
    mip.smallLod = 8;  // levels from 8x8 down to 1x1
    s.textures.push_back(mip);
    ASSERT_EQ(load(content::writeScene(s)), 0);
    auto ups = recordedUploads();
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[0].mipmapMode, 0u);
    EXPECT_EQ(ups[1].mipmapMode, 2u);
}

TEST_F(SceneTest, CompressedBlocks) {
    content::Scene s = sampleScene();
    // If the part kept its texture index 2, the first load below would be refused, since it ends
    // with no textures for that index to name.
    s.parts[1] = quad(false, true, 2);  // no texture indices: the textures may go unread
    // A block whose decoded bytes end without the closing record ends the
    // stream: the texture section after it in the file is not read.
    {
        content::SceneStream w;
        w.beginBlock();
        w.parts(s.parts);
        w.endBlockWithoutClose();
        w.textures(s.textures);
        // Ending the stream this way is not an error. The load succeeds with both parts and simply
        // has no textures.
        ASSERT_EQ(load(w.bytes()), 0);
        EXPECT_EQ(NgrScenePartNum(0), 2);
        EXPECT_EQ(NgrSceneTextureNum(0), 0);
    }
    // With the closing record, reading goes on in the file after the block.
    {
        content::SceneStream w;
        w.beginBlock();
        w.parts(s.parts);
        w.endBlock();
        // An unknown record between the block and the textures shows that reading resumes exactly
        // after the block's compressed bytes. An offset wrong by even one byte would misread it.
        w.record(7, 1);
        w.textures(s.textures);
        // The scene of the first half still holds slot 0, so this one gets slot 1 and is queried
        // with that number.
        ASSERT_EQ(load(w.bytes()), 1 << 24);
        EXPECT_EQ(NgrScenePartNum(1), 2);
        EXPECT_EQ(NgrSceneTextureNum(1), 2);
    }
}

TEST_F(SceneTest, ResetFreesEverythingAndRestartsNumbering) {
    ASSERT_EQ(load(content::writeScene(sampleScene())), 0);
    // These are the largest counts found in a single part, not sums: two quads of 4 vertices give
    // 4, and parts with 0 and 2 normals give 2.
    EXPECT_EQ(_ngr_max_vertex, 4);
    EXPECT_EQ(_ngr_max_normal, 2);
    EXPECT_EQ(texture_num, 2);
    NgrResetScene();
    EXPECT_EQ(_ngr_max_vertex, 0);
    EXPECT_EQ(_ngr_max_normal, 0);
    EXPECT_EQ(texture_num, 0);
    EXPECT_EQ(NgrGetScenePart(1), nullptr);
    ASSERT_EQ(load(content::writeScene(sampleScene())), 0);
    EXPECT_EQ(NgrGetSceneTextureID(2001), 0);
    // Nothing was played back since the test began, so this covers both loads and the reset
    // between them. Entries 0 and 1 are the first load's uploads, 2 and 3 the second's.
    replay();
    // Release of all textures, then the two uploads into slots 0 and 1 again.
    auto ups = dev.of(DeviceCall::Upload);
    ASSERT_EQ(ups.size(), 4u);
    EXPECT_EQ(ups[2].slot, 0);
    EXPECT_EQ(ups[3].slot, 1);
    // A reset with nothing loaded still records the release.
    NgrResetScene();
    NgrResetScene();
    replay();
    EXPECT_EQ(dev.count(DeviceCall::ReleaseAll), 2);
}

TEST_F(SceneTest, BackgroundTakesTheSceneTexturesNumber) {
    // Both counters are moved on together, as if six textures existed before the load, so the
    // scene's first texture gets number 6.
    texture_num = _ngr_Texture.count = 6;
    ASSERT_EQ(load(content::writeScene(sampleScene())), 0);
    NgrSceneBackgroundInit(2001, 100.0f);
    // The background keeps the global texture number, not the scene ID 2001 it was given.
    EXPECT_EQ(back_texture_ID, 6);
}

// Turning shading off adds 2 to the stored mode (1 becomes 3) and leaves the mode itself intact,
// so turning it back on restores 1. The first setter takes a part ID, the second a pointer to the
// part.
TEST_F(SceneTest, PartSetters) {
    ASSERT_EQ(load(content::writeScene(sampleScene())), 0);
    NGR_PART* p = NgrGetScenePart(2);
    ASSERT_EQ(p->shading, 1);
    NgrSetNoShadingToScenePart(2, 1);
    EXPECT_EQ(p->shading, 3);
    NgrSetNoShadingToScenePart(2, 0);
    EXPECT_EQ(p->shading, 1);
    NgrSetAAtoPart(p, 1);
    EXPECT_EQ(p->mapping, NGR_MAPPING_AA);
    NgrSetAAtoPart(p, 0);
    EXPECT_EQ(p->mapping, 0);
}

}  // namespace

}  // namespace scene_db_test
