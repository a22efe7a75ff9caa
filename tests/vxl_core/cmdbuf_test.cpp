// The frame command buffer: record layout, list merging, the scene flag, texture
// uploads and numbering, the multi-texture set records, a full block, and
// triangles filled in place.
#include <cstdlib>
#include <cstring>
#include <string>

#include "vxl_fixture.h"

namespace cmdbuf_test {

using kstest::DeviceCall;
using vxl_test::records;

namespace {

// Records drawing, state and texture calls into a block of dwords and checks both the records and
// the device calls their replay produces. A test inspects records or raw words before the replay,
// because the replay empties the block, and device calls after it. Texture numbers are handed out
// while recording, but handles and system texture IDs appear at the replay, so variables passed by
// address have to live until then. Tests of a full block first fill it to an exact count of
// dwords.
struct CmdBufTest : vxl_test::VxlTest {};

// x doubles as a serial number: tests give successive vertices successive values and read them
// back as sx to check order and completeness. The other fields are fixed, so the same x gives the
// same dwords.
plat::TLVertex vtx(float x, uint32_t color = 0xFF000000u) {
    return plat::TLVertex{x, 0, 0.5f, 1, color, 0xFF000000u, 0, 0};
}

// `first` is the x of the first vertex, and the rest count up from it. A test that makes several
// calls continues the numbering by passing the next free value.
void prim(uint32_t type, int n, float first = 0, uint32_t flags = 0) {
    std::vector<plat::TLVertex> v;
    for (int i = 0; i < n; ++i) v.push_back(vtx(first + static_cast<float>(i)));
    NgrD3DDrawPrimitive_Buff(type, plat::VT_TLVERTEX, v.data(), static_cast<uint32_t>(n), flags);
}

// Some records hold a pointer, so their length depends on the platform: 2 dwords with 64-bit
// pointers, 1 with 32-bit ones.
constexpr uint32_t kPtrDwords = sizeof(void*) / 4;

TEST(Cmalloc, GivesUsableBlocks) {
    // Size 0 is a case of its own because malloc(0) may return null, which must not be taken for
    // running out of memory.
    for (size_t size : {size_t{0}, size_t{1}, size_t{4096}}) {
        void* p = NgruCmalloc(size);
        ASSERT_NE(p, nullptr);
        std::memset(p, 0xAB, size);
        NgruCfree(p);
    }
}

TEST(CmallocDeathTest, EndsTheProgramWhenMemoryRunsOut) {
    // In this style the child process runs the test afresh instead of continuing from a fork,
    // which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With a 64-bit size_t this is 2^62 - 1 bytes, more than an allocator can grant, so the
    // failure is certain without using up memory.
    const size_t huge = ~size_t{0} >> 2;
    EXPECT_EXIT(NgruCmalloc(huge), ::testing::ExitedWithCode(255),
                "Memorry allocation " + std::to_string(huge) + " bytes");
}

// One sequence of primitives per row: the records it leaves and the draws replayed.
struct MergeCase {
    const char* name;
    std::vector<std::pair<uint32_t, int>> prims;  // (type, vertex count); type 0 = a render state
    // A primitive's record is 6 dwords and 8 more per vertex; a state's is 4. Lists of 3 and 6
    // vertices that join leave one record of 6 + 8 x 9 = 78.
    std::vector<uint32_t> lengths;               // record lengths in dwords
};

// Neighbours of the same type share a record for types 1 to 4, and that includes the line strips
// of type 3: strips of 2 and 3 vertices leave one record of 6 + 8 x 5 = 46. Triangle strips (5)
// and fans (6) keep a record each, since joining them would add triangles between the shapes.
TEST_F(CmdBufTest, MergesPointLineAndTriangleListsButNeverStripsOrFans) {
    const MergeCase cases[] = {
        {"two triangle lists", {{4, 3}, {4, 6}}, {6 + 8 * 9}},
        {"a state between them", {{4, 3}, {0, 0}, {4, 3}}, {30, 4, 30}},
        {"two 2D rectangles", {{5, 4}, {5, 4}}, {38, 38}},
        {"two fans", {{6, 3}, {6, 5}}, {30, 46}},
        {"line lists", {{2, 2}, {2, 2}, {2, 2}}, {6 + 8 * 6}},
        {"points", {{1, 1}, {1, 1}}, {22}},
        {"line strips", {{3, 2}, {3, 3}}, {46}},
        {"different list types", {{4, 3}, {2, 2}, {4, 3}}, {30, 22, 30}},
        {"strip then list", {{5, 4}, {4, 3}, {4, 3}}, {38, 54}},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the row with an empty block, so its first primitive can't join the last one of
        // the row before.
        NgrD3DInitBuffer();
        size_t drawnVertices = 0;
        float x = 0;
        for (auto [type, n] : c.prims) {
            if (type == 0) {
                NgrD3DSetRenderState_Buff(plat::RS_ZFUNC, plat::CMP_LESS);
                continue;
            }
            prim(type, n, x);
            // The numbering runs on across primitives, so after the replay the x values must read
            // 0, 1, 2 and so on, however the records were joined.
            x += static_cast<float>(n);
            drawnVertices += static_cast<size_t>(n);
        }
        std::vector<uint32_t> lengths;
        for (auto [op, len] : records()) lengths.push_back(len);
        EXPECT_EQ(lengths, c.lengths);

        replay();
        // Every vertex reaches the device once, in recording order.
        std::vector<float> xs;
        for (const DeviceCall& d : dev.of(DeviceCall::Draw))
            for (const plat::TLVertex& v : d.vertices) xs.push_back(v.sx);
        ASSERT_EQ(xs.size(), drawnVertices);
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], static_cast<float>(i));
    }
}

// Joining adds to the vertex count in dword 4 and leaves the rest of the header alone: the count
// becomes 6, the flags in dword 5 stay 7, and the 9 of the second call is dropped.
TEST_F(CmdBufTest, MergedRecordKeepsItsFirstFlagsAndCountsAllVertices) {
    prim(plat::PT_TRIANGLELIST, 3, 0, 7);
    prim(plat::PT_TRIANGLELIST, 3, 3, 9);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(buffer_base[2], plat::PT_TRIANGLELIST);
    EXPECT_EQ(buffer_base[3], plat::VT_TLVERTEX);
    EXPECT_EQ(buffer_base[4], 6u);
    EXPECT_EQ(buffer_base[5], 7u);
    // Reads 1 with a primitive recorded last and -1 after a replay, when there is no record left
    // to join.
    EXPECT_EQ(before_command, 1);
}

// If the state behind the joining outlived the replay, the second list would be added to a record
// that has already been consumed. A fresh record of two vertices has 6 + 16 = 22 dwords.
TEST_F(CmdBufTest, FirstPrimitiveAfterAReplayOpensANewRecord) {
    prim(plat::PT_LINELIST, 2);
    replay();
    EXPECT_EQ(before_command, -1);
    prim(plat::PT_LINELIST, 2, 10);
    ASSERT_EQ(records().size(), 1u);
    EXPECT_EQ(records()[0].second, 22u);
    replay();
    ASSERT_EQ(dev.count(DeviceCall::Draw), 1);
    EXPECT_EQ(dev.of(DeviceCall::Draw)[0].vertices[0].sx, 10.0f);
}

TEST_F(CmdBufTest, EmptyBufferReplaysNothing) {
    // Clears the calls made during set-up, which would otherwise be counted. The replay returns 1
    // even with nothing to do.
    dev.reset();
    EXPECT_EQ(NgrD3DDrawBufferedPrimitive(), 1);
    EXPECT_TRUE(dev.calls.empty());
}

TEST_F(CmdBufTest, SceneBracketsAreIssuedOnceAndTheFlagOutlivesAReplay) {
    NgrD3DBeginScene_Buff();
    NgrD3DBeginScene_Buff();
    replay();
    EXPECT_EQ(dev.count(DeviceCall::BeginScene), 1);
    // 1 while a scene is open and 0 once it is closed. The value carries over to the next frame,
    // so a begin recorded there adds nothing.
    EXPECT_EQ(BeginScene, 1);

    NgrD3DBeginScene_Buff();  // still open from the last replay
    NgrD3DEndScene_Buff();
    NgrD3DEndScene_Buff();
    replay();
    // The calls list starts afresh with a replay, so this covers the second replay alone.
    EXPECT_EQ(dev.count(DeviceCall::BeginScene), 0);
    EXPECT_EQ(dev.count(DeviceCall::EndScene), 1);
    EXPECT_EQ(BeginScene, 0);
}

TEST_F(CmdBufTest, RecordsEveryFixedOperationWithItsLayout) {
    const plat::ClearRect rects[2] = {{0, 0, 640, 480}, {1, 2, 3, 4}};
    // The material's record is the length of a header and a pointer, so the object is referred to
    // and not copied. It has to stay alive, with its final values, until the replay.
    NGR_MATERIAL mat{};
    NGR_BLTFX fx{100, 0};
    NgrD3DSetRenderState_Buff(plat::RS_ALPHAREF, 129);
    NgrD3DViewPortClear_Buff(2, rects, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
    NgrD3DBackBufferSetMaterial_Buff(&mat);
    NgrSwapBuffers_Buff(1);
    NgrD3DReleaseTexture_Buff(5);
    NgrD3DZBufferClear(&fx);
    // Pairs of operation and length in dwords. A clear takes 4 and another 4 per rectangle, 12 for
    // the two here, so the rectangles themselves are in the record.
    const std::vector<std::pair<uint32_t, uint32_t>> want = {
        {2, 4}, {4, 4 + 8}, {5, 2 + kPtrDwords}, {8, 3}, {11, 3}, {14, 2 + kPtrDwords}};
    EXPECT_EQ(records(), want);

    mat.diffuse[0] = 0.5f;  // the colour in the material when replayed counts
    mat.diffuse[2] = 0.25f;
    replay();
    ASSERT_EQ(dev.calls.size(), 6u) << dev.summary();
    EXPECT_EQ(dev.calls[0].kind, DeviceCall::RenderState);
    EXPECT_EQ(dev.calls[0].b, 129u);
    EXPECT_EQ(dev.calls[1].kind, DeviceCall::Clear);
    ASSERT_EQ(dev.calls[1].rects.size(), 2u);
    EXPECT_EQ(dev.calls[1].rects[1].y2, 4);
    EXPECT_EQ(dev.calls[1].b, 3u);
    EXPECT_EQ(dev.calls[2].kind, DeviceCall::ClearColor);
    EXPECT_EQ(dev.calls[2].r, 0.5f);
    EXPECT_EQ(dev.calls[2].bl, 0.25f);
    EXPECT_EQ(dev.calls[3].kind, DeviceCall::Present);
    EXPECT_EQ(dev.calls[4].kind, DeviceCall::Release);
    EXPECT_EQ(dev.calls[4].slot, 5);
    EXPECT_EQ(dev.calls[5].kind, DeviceCall::DepthFill);
    EXPECT_EQ(dev.calls[5].depth, 0.0f);
}

TEST_F(CmdBufTest, UploadOpensASceneWhenNoneIsOpen) {
    const std::vector<uint16_t> texels(64, 0x8000);
    EXPECT_EQ(NgrD3DLoadTextureSurf_Buff(8, 8, 11, 0, 5, 5, texels.data(), texels.size()), 0);
    // Adds nothing, because recording the upload has already opened the scene; the replay
    // therefore makes two calls and not three.
    NgrD3DBeginScene_Buff();
    replay();
    ASSERT_EQ(dev.calls.size(), 2u) << dev.summary();
    EXPECT_EQ(dev.calls[0].kind, DeviceCall::BeginScene);
    EXPECT_EQ(dev.calls[1].kind, DeviceCall::Upload);
    EXPECT_EQ(BeginScene, 1);

    // A system-memory upload does not open one.
    NgrD3DEndScene_Buff();
    // Both are filled in by the replay through the addresses passed below, so they must stay in
    // scope until then.
    plat::SysTexId surf = 0, tex = 0;
    // This function returns 1 when the upload is recorded, unlike NgrD3DLoadTextureSurf_Buff,
    // whose result is the texture number.
    EXPECT_EQ(NgrD3DLoadTextureSurfToSystem_Buff(8, 8, 12, 0, 5, 5, texels.data(), texels.size(),
                                                 &surf, &tex),
              1);
    replay();
    EXPECT_EQ(dev.count(DeviceCall::BeginScene), 0);
    EXPECT_EQ(dev.count(DeviceCall::CreateSystem), 1);
    EXPECT_NE(surf, 0u);
    EXPECT_EQ(surf, tex);
    EXPECT_EQ(dev.of(DeviceCall::CreateSystem)[0].format, plat::TexFormat::ARGB4444);
}

TEST_F(CmdBufTest, UploadCopiesTheTexelsWhenRecorded) {
    std::vector<uint16_t> texels(16 * 16 * 2, 0x1234);  // two levels' worth: only the top is read
    EXPECT_EQ(NgrD3DLoadTextureSurf_Buff(16, 16, 11, 2, 4, 3, texels.data(), texels.size()), 0);
    // The caller's texels are overwritten and then released before the replay, so the device can
    // get the right ones only from a copy made while recording. 256 of the 512 are copied, 16 x
    // 16.
    std::fill(texels.begin(), texels.end(), 0);
    texels.clear();
    texels.shrink_to_fit();
    replay();
    ASSERT_EQ(dev.count(DeviceCall::Upload), 1);
    const DeviceCall up = dev.of(DeviceCall::Upload)[0];
    EXPECT_EQ(up.texelCount, 256u);
    EXPECT_EQ(up.texels, std::vector<uint16_t>(256, 0x1234));
    EXPECT_EQ(_ngr_Texture.tex[0].handle, kstest::RecordingDevice::handleFor(0));
    EXPECT_EQ(_ngr_Texture.count, 1);
}

// A number is the index of a device slot. A failed upload still uses up its number, or the numbers
// handed out after it would point at the wrong slots: the fourth load gets 3 although two before
// it failed.
TEST_F(CmdBufTest, NumbersFollowTheSlotsThroughFailuresAndReleaseAll) {
    const std::vector<uint16_t> texels(64, 0xFFFF);
    EXPECT_EQ(NgrD3DLoadTextureSurf_Buff(8, 8, 11, 0, 5, 5, texels.data(), 64), 0);
    EXPECT_EQ(NgrD3DLoadTextureSurf_Buff(8, 8, 11, 0, 5, 5, texels.data(), 63), 1);  // short
    EXPECT_EQ(NgrD3DLoadTextureSurf_Buff(8, 8, 13, 0, 5, 5, texels.data(), 64), 2);  // format
    EXPECT_EQ(NgrD3DLoadTextureSurf_Buff(8, 8, 12, 0, 5, 5, texels.data(), 64), 3);
    replay();
    // Counts the two failed uploads as well; their slots exist with handle 0.
    EXPECT_EQ(_ngr_Texture.count, 4);
    EXPECT_NE(NgrTextureHandle(0), 0u);
    EXPECT_EQ(NgrTextureHandle(1), 0u);
    EXPECT_EQ(NgrTextureHandle(2), 0u);
    EXPECT_EQ(NgrTextureHandle(3), kstest::RecordingDevice::handleFor(3));
    // The short block never reached the device; the bad format was refused first.
    for (const DeviceCall& c : dev.of(DeviceCall::Upload)) EXPECT_NE(c.slot, 1);
    for (const DeviceCall& c : dev.of(DeviceCall::Upload)) EXPECT_NE(c.slot, 2);

    NgrD3DReleaseAllTextures_Buff();
    // The numbering restarts as soon as the release is recorded, ahead of the replay, so the next
    // upload gets number 0. The replay keeps the order, releasing the old textures before it fills
    // slot 0 again.
    EXPECT_EQ(texture_num, 0);
    EXPECT_EQ(NgrD3DLoadTextureSurf_Buff(8, 8, 11, 0, 5, 5, texels.data(), 64), 0);
    replay();
    EXPECT_EQ(dev.count(DeviceCall::ReleaseAll), 1);
    EXPECT_EQ(_ngr_Texture.count, 1);
    EXPECT_EQ(NgrTextureHandle(0), kstest::RecordingDevice::handleFor(0));
    EXPECT_EQ(NgrTextureHandle(3), 0u);
}

// A multi-texture set of `frames` frames loaded through the recorders, as the
// texture loader does: the set owns arrays allocated here.
void loadSet(TEXTURE_ANIM_INFO* set, int frames, uint16_t colour) {
    set->count = frames;
    // Taken from NgruCmalloc because the set owns the arrays, and they are given back with
    // NgruCfree.
    set->surface = static_cast<plat::SysTexId*>(NgruCmalloc(sizeof(plat::SysTexId) * frames));
    set->texture = static_cast<plat::SysTexId*>(NgruCmalloc(sizeof(plat::SysTexId) * frames));
    const std::vector<uint16_t> texels(16, colour);
    for (int i = 0; i < frames; ++i) {
        // The IDs stay 0 until the replay writes them through the addresses recorded below, so the
        // arrays must not be freed or moved in between.
        set->surface[i] = set->texture[i] = 0;
        NgrD3DLoadTextureSurfToSystem_Buff(4, 4, 11, 0, 6, 6, texels.data(), texels.size(),
                                           &set->surface[i], &set->texture[i]);
    }
}

// The same set is shown, freed, loaded and shown again without a replay between. Recorded releases
// have to hit the old IDs and not whatever the set contains when the replay reaches them.
TEST_F(CmdBufTest, ASetFreedAndReloadedInOneFrameFreesOnlyTheOldFrames) {
    const std::vector<uint16_t> texels(16, 0);
    ASSERT_EQ(NgrD3DLoadTextureSurf_Buff(4, 4, 11, 0, 6, 6, texels.data(), 16), 0);
    TEXTURE_ANIM_INFO set{};
    loadSet(&set, 2, 0x1111);
    replay();
    // Saved here because freeing the set clears its array pointers at once.
    const plat::SysTexId old0 = set.texture[0], old1 = set.texture[1];
    ASSERT_NE(old0, 0u);
    ASSERT_NE(old1, 0u);

    // One frame: show frame 2002 of the old set, free it, reload the same record,
    // show frame 2001 of the new set.
    EXPECT_EQ(NgrOverWriteMultiTexture_Buff((0xFE << 24) | 0, &set, 2002), 1);
    // The set is emptied while recording, which is what lets loadSet fill the same object again
    // straight away. The device textures go at the replay.
    EXPECT_EQ(NgrFreeMulti3dfTexture_Buff(&set), 1);
    EXPECT_EQ(set.count, 0);
    EXPECT_EQ(set.surface, nullptr);
    EXPECT_EQ(set.texture, nullptr);
    // Returns 1 as well, but an empty set leaves no record: just two overwrites turn up below.
    EXPECT_EQ(NgrOverWriteMultiTexture_Buff((0xFE << 24) | 0, &set, 2001), 1);  // nothing to show
    loadSet(&set, 3, 0x2222);
    EXPECT_EQ(NgrOverWriteMultiTexture_Buff((0xFE << 24) | 0, &set, 2001), 1);
    replay();

    const std::vector<DeviceCall> released = dev.of(DeviceCall::ReleaseSystem);
    ASSERT_EQ(released.size(), 2u) << dev.summary();
    EXPECT_EQ(released[0].a, old0);
    EXPECT_EQ(released[1].a, old1);
    ASSERT_EQ(set.count, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(set.texture[i], 0u);
        EXPECT_TRUE(dev.systemTextureLive(set.texture[i]));
    }
    EXPECT_EQ(dev.liveSystemTextures(), 3u);
    const std::vector<DeviceCall> over = dev.of(DeviceCall::Overwrite);
    ASSERT_EQ(over.size(), 2u) << dev.summary();
    // The old frame could still be shown because its release comes later in the recording.
    EXPECT_EQ(over[0].b, old1);
    EXPECT_EQ(over[0].result, 1u);
    // This ID was still 0 when the overwrite was recorded, so the replay has to look it up, after
    // the uploads that fill it in.
    EXPECT_EQ(over[1].b, set.texture[0]);
    EXPECT_EQ(over[1].result, 1u);

    EXPECT_EQ(NgrFreeMulti3dfTexture_Buff(&set), 1);
    replay();
    EXPECT_EQ(dev.liveSystemTextures(), 0u);
}

TEST_F(CmdBufTest, AFullBlockDropsRecordsButReplaysWhatItHolds) {
    // 32 strips of 8190 vertices take 32 x 65526 dwords; 80 states fill the rest.
    std::vector<plat::TLVertex> v(8190, vtx(1));
    for (int i = 0; i < 32; ++i)
        NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLESTRIP, plat::VT_TLVERTEX, v.data(), 8190, 0);
    for (int i = 0; i < 80; ++i) NgrD3DSetRenderState_Buff(plat::RS_ALPHAREF, i);
    // A strip takes 6 + 8 x 8190 = 65526 dwords. 32 of them and 80 states of 4 make 2096832 + 320
    // = 2097152, so not one dword is free.
    ASSERT_EQ(static_cast<size_t>(buffer_stack - buffer_base), size_t{NGR_BUFFER_DWORDS});

    ::testing::internal::CaptureStderr();
    const std::vector<uint16_t> texels(64, 0);
    NgrD3DSetRenderState_Buff(plat::RS_ALPHAREF, 999);
    // A dropped upload returns -1 and uses no number, unlike one that fails for its format or
    // size. The device will not see it, so counting it would shift the later numbers against the
    // slots.
    EXPECT_EQ(NgrD3DLoadTextureSurf_Buff(8, 8, 11, 0, 5, 5, texels.data(), 64), -1);
    EXPECT_EQ(texture_num, 0);
    NgrD3DReleaseAllTextures_Buff();
    prim(plat::PT_TRIANGLELIST, 3);
    prim(plat::PT_TRIANGLELIST, 3);
    TEXTURE_ANIM_INFO set{};
    loadSet(&set, 1, 0);  // the system upload is dropped too
    // The release can't be recorded, so the call returns 0 and leaves the set as it was. Clearing
    // it would lose the IDs of textures that still exist.
    EXPECT_EQ(NgrFreeMulti3dfTexture_Buff(&set), 0);
    EXPECT_EQ(set.count, 1);  // the set stays with its owner
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(static_cast<size_t>(buffer_stack - buffer_base), size_t{NGR_BUFFER_DWORDS});
    // These variables can silence the log, so the count is checked just when neither is set.
    if (std::getenv("KS_QUIET") == nullptr && std::getenv("KS_DEBUG_LOG") == nullptr) {
        size_t warnings = 0;
        for (size_t at = err.find("command buffer full"); at != std::string::npos;
             at = err.find("command buffer full", at + 1))
            ++warnings;
        // Several records were dropped, but the message appears once per frame and not once per
        // drop.
        EXPECT_EQ(warnings, 1u) << err;
    }

    replay();
    EXPECT_EQ(dev.count(DeviceCall::Draw), 32);
    const auto states = dev.states();
    ASSERT_EQ(states.size(), 80u);
    // The states run from 0 to 79; the 999 recorded after the block was full is absent.
    EXPECT_EQ(states.back().second, 79u);
    EXPECT_EQ(dev.count(DeviceCall::ReleaseAll), 0);
    // The refused free left the arrays with the set, so the test has to give them back itself.
    NgruCfree(set.surface);
    NgruCfree(set.texture);

    // After the replay there is room again, and a new frame warns anew.
    prim(plat::PT_TRIANGLELIST, 3);
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(CmdBufTest, NothingJoinsAListAcrossADroppedPrimitive) {
    std::vector<plat::TLVertex> v(8190, vtx(1));
    for (int i = 0; i < 32; ++i)  // 320 dwords stay free
        NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLESTRIP, plat::VT_TLVERTEX, v.data(), 8190, 0);
    ::testing::internal::CaptureStderr();
    prim(plat::PT_TRIANGLELIST, 3, 0);    // 30 dwords
    // 290 dwords are left after the first list, and joining it would take 8 x 40 = 320.
    prim(plat::PT_TRIANGLELIST, 40, 3);   // 320 more: dropped
    // Joining the first list would need just 24 dwords and would fit, yet this opens a record of
    // 30: the drop has ended the list, so vertices from either side of the gap don't end up in one
    // draw.
    prim(plat::PT_TRIANGLELIST, 3, 43);   // a record of its own after the gap
    ::testing::internal::GetCapturedStderr();
    const auto recs = records();
    ASSERT_EQ(recs.size(), 34u);
    EXPECT_EQ(recs[32].second, 30u);
    EXPECT_EQ(recs[33].second, 30u);
    replay();
    const auto draws = dev.of(DeviceCall::Draw);
    ASSERT_EQ(draws.size(), 34u);
    EXPECT_EQ(draws[33].vertices[0].sx, 43.0f);
}

// A triangle filled in place is recorded as NgrD3DDrawPrimitive_Buff records
// three vertices of a list: joined to a list before it, opening a record after
// a state, a strip or a replay, and dropped when the block is full (nothing
// joining across the gap). The same script recorded both ways leaves the same
// dwords, and the same draws.
TEST_F(CmdBufTest, ATriangleFilledInPlaceIsRecordedAsThreeListVertices) {
    enum Step { Tri, List, State, Strip, Fill };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"triangles join each other", {Tri, Tri, Tri}},
        {"and a list before them", {List, Tri, Tri}},
        {"a state or a strip ends the list", {Tri, State, Tri, Strip, Tri, List}},
        {"a full block drops them", {Fill, Tri, Tri, Tri}},
    };
    std::vector<plat::TLVertex> strip(8190, vtx(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 holds what the ordinary call leaves and index 1 what the in-place call leaves.
        // The first is the reference for the second.
        std::vector<uint32_t> words[2];
        std::vector<float> drawn[2];
        for (int inPlace = 0; inPlace < 2; ++inPlace) {
            NgrD3DInitBuffer();
            ::testing::internal::CaptureStderr();
            float x = 0;
            for (Step s : c.steps) {
                switch (s) {
                case Tri:
                    if (inPlace) {
                        // The call returns space for three vertices inside the block, or null when
                        // the block is full. The record already counts them, so all three must be
                        // filled before the replay.
                        if (plat::TLVertex* room = NgrD3DTriangle_Buff())
                            for (int k = 0; k < 3; ++k) room[k] = vtx(x + static_cast<float>(k));
                    } else {
                        prim(plat::PT_TRIANGLELIST, 3, x);
                    }
                    // Advances even when the triangle was dropped, so both runs give the same x to
                    // the same step.
                    x += 3;
                    break;
                case List:
                    prim(plat::PT_TRIANGLELIST, 6, x);
                    x += 6;
                    break;
                case State: NgrD3DSetRenderState_Buff(plat::RS_ZFUNC, plat::CMP_LESS); break;
                case Strip: prim(plat::PT_TRIANGLESTRIP, 4, x); x += 4; break;
                case Fill:
                    // 30 dwords stay free: room for one record of one triangle.
                    for (int i = 0; i < 32; ++i)
                        NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLESTRIP, plat::VT_TLVERTEX, strip.data(), 8190, 0);
                    // 32 x 65526 dwords are taken by now. This strip adds 6 + 8 x 34 = 278 and the
                    // three states 12, which comes to 2097122 of 2097152.
                    NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLESTRIP, plat::VT_TLVERTEX, strip.data(), 34, 0);
                    for (int i = 0; i < 3; ++i) NgrD3DSetRenderState_Buff(plat::RS_ZFUNC, plat::CMP_LESS);
                    break;
                }
            }
            ::testing::internal::GetCapturedStderr();
            // Copied before the replay, which empties the block.
            words[inPlace].assign(buffer_base, buffer_stack);
            replay();
            for (const DeviceCall& d : dev.of(DeviceCall::Draw))
                for (const plat::TLVertex& v : d.vertices) drawn[inPlace].push_back(v.sx);
        }
        EXPECT_EQ(words[1], words[0]);
        EXPECT_EQ(drawn[1], drawn[0]);
        if (c.steps[0] == Fill) {  // the strips and the first triangle only
            EXPECT_EQ(drawn[1].size(), 32u * 8190u + 34u + 3u);
        }
    }
}

TEST_F(CmdBufTest, ReplayWithoutADeviceStillEmptiesTheBufferAndFreesCopies) {
    NgrSetD3DDevice(nullptr);
    const std::vector<uint16_t> texels(64, 0);
    NgrD3DLoadTextureSurf_Buff(8, 8, 11, 0, 5, 5, texels.data(), 64);
    prim(plat::PT_TRIANGLELIST, 3);
    // Returns 1 without a device too. The records are still walked, because the upload among them
    // owns a copy of the texels that has to be freed.
    EXPECT_EQ(NgrD3DDrawBufferedPrimitive(), 1);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(_ngr_Texture.count, 1);  // the number was used; the slot stays empty
    EXPECT_EQ(NgrTextureHandle(0), 0u);
}

TEST_F(CmdBufTest, PendingTexelCopiesAreFreedWithTheBuffer) {
    const std::vector<uint16_t> texels(64, 0);
    NgrD3DLoadTextureSurf_Buff(8, 8, 11, 0, 5, 5, texels.data(), 64);
    // Left unset because no replay follows that would write them.
    plat::SysTexId s, t;
    NgrD3DLoadTextureSurfToSystem_Buff(8, 8, 11, 0, 5, 5, texels.data(), 64, &s, &t);
    // Resetting has to go through the waiting records first, since they hold the sole pointers to
    // the texel copies.
    NgrD3DInitBuffer();  // LeakSanitizer reports the copies if they are lost
    EXPECT_TRUE(records().empty());
}

}  // namespace

}  // namespace cmdbuf_test
