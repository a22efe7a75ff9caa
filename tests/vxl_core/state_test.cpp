// Render state: cached setters record device states only on a change.
#include <cmath>
#include <tuple>

#include "vxl_fixture.h"

namespace state_test {

using kstest::DeviceCall;
using vxl_test::records;
using StateList = std::vector<std::pair<uint32_t, uint32_t>>;

namespace {

struct StateTest : vxl_test::VxlTest {
    // The render states recorded since the last call, replayed to the device.
    StateList recorded() {
        // Setters only record, so the device sees nothing until the replay. Tests also call this
        // as a bare statement to discard the states of their preparation.
        replay();
        return dev.states();
    }
};

// The lists are compared in order, so they fix the sequence of the five states as well as their
// values.
const StateList kBlendOn = {{plat::RS_SRCBLEND, plat::BLEND_SRCALPHA},
                            {plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA},
                            {plat::RS_ALPHAREF, 1},
                            {plat::RS_ALPHAFUNC, plat::CMP_GREATEREQUAL},
                            {plat::RS_TEXTUREMAPBLEND, plat::TBLEND_MODULATEALPHA}};
// Off differs from on in two entries, the alpha reference and the texture blend. With
// greater-or-equal, a reference of 129 drops every pixel of lower alpha, while 1 drops only alpha
// 0.
const StateList kBlendOff = {{plat::RS_SRCBLEND, plat::BLEND_SRCALPHA},
                             {plat::RS_DESTBLEND, plat::BLEND_INVSRCALPHA},
                             {plat::RS_ALPHAREF, 129},
                             {plat::RS_ALPHAFUNC, plat::CMP_GREATEREQUAL},
                             {plat::RS_TEXTUREMAPBLEND, plat::TBLEND_MODULATE}};

TEST_F(StateTest, DeviceStartStatesEndWithBlendingOff) {
    Init3DRenderStates();
    StateList want = {{plat::RS_ZENABLE, 1},
                      {plat::RS_ZWRITEENABLE, 1},
                      {plat::RS_ZFUNC, plat::CMP_LESSEQUAL},
                      {plat::RS_CULLMODE, plat::CULL_NONE},
                      {plat::RS_WRAPU, 0},
                      {plat::RS_WRAPV, 0},
                      {plat::RS_TEXTUREPERSPECTIVE, 1},
                      {plat::RS_TEXTUREMAG, plat::FILTER_LINEAR},
                      {plat::RS_ALPHATESTENABLE, 1},
                      {plat::RS_ALPHABLENDENABLE, 1}};
    // Blending off is not the same as disabling it: RS_ALPHABLENDENABLE stays 1, and the mode is
    // expressed through the five states added here.
    want.insert(want.end(), kBlendOff.begin(), kBlendOff.end());
    EXPECT_EQ(recorded(), want);
    EXPECT_EQ(NgrGetAlphaBlendingMode(), 0);
}

TEST_F(StateTest, BlendingRecordsFiveStatesOnlyOnAChange) {
    // The old mode is returned, and -1 means none was set yet. The first call therefore counts as
    // a change, while the repeat adds nothing to the five states checked below.
    EXPECT_EQ(NgrAlphaBlendingMode(1), -1);
    EXPECT_EQ(NgrAlphaBlendingMode(1), 1);
    EXPECT_EQ(recorded(), kBlendOn);

    // Switching blending off must also put the constant alpha back to 255, so it is moved away
    // from that value first.
    NgrSetColorAlphaValue(10);
    EXPECT_EQ(NgrAlphaBlendingMode(0), 1);
    EXPECT_EQ(_color_alpha, 255.0f);
    EXPECT_EQ(recorded(), kBlendOff);
    EXPECT_EQ(NgrAlphaBlendingMode(0), 0);
    EXPECT_TRUE(recorded().empty());
}

TEST_F(StateTest, AdditiveBlendWaitsForTheNextSwitchOn) {
    NgrAlphaBlendingMode(1);
    recorded();
    // This only stores the destination factor. Blending is already on, and calling
    // NgrAlphaBlendingMode(1) again would be no change, so the mode has to go off and on before
    // the factor is recorded.
    NgrSetAlphaBlendFunction(1);
    EXPECT_EQ(NgrGetAplaBlendFunction(), static_cast<int>(plat::BLEND_ONE));
    EXPECT_TRUE(recorded().empty());
    NgrAlphaBlendingMode(0);
    NgrAlphaBlendingMode(1);
    const StateList states = recorded();
    // Five states for off, then five for on. Entries 1 and 6 are the destination blend of each
    // group: off keeps inverse source alpha, and on uses the stored factor.
    ASSERT_EQ(states.size(), 10u);
    EXPECT_EQ(states[1], std::make_pair(uint32_t{plat::RS_DESTBLEND}, uint32_t{plat::BLEND_INVSRCALPHA}));
    EXPECT_EQ(states[6], std::make_pair(uint32_t{plat::RS_DESTBLEND}, uint32_t{plat::BLEND_ONE}));
    NgrSetAlphaBlendFunction(5);  // anything but 1 is inverse source alpha
    EXPECT_EQ(NgrGetAplaBlendFunction(), static_cast<int>(plat::BLEND_INVSRCALPHA));
}

// A value outside 0 to 255 is clamped and still reported as accepted with 1. In modes 0 and 2 the
// call returns 0 and the alpha stays at 255.
TEST_F(StateTest, ConstantAlphaIsClampedAndKeptOnlyWhileBlendingIsOne) {
    const struct {
        int mode;
        float value;
        int result;
        float stored;
    } cases[] = {
        {1, 300, 1, 255}, {1, 64, 1, 64}, {1, -5, 1, 0}, {0, 100, 0, 255}, {2, 100, 0, 255},
    };
    for (const auto& c : cases) {
        NgrAlphaBlendingMode(0);  // constant alpha back to 255
        NgrAlphaBlendingMode(c.mode);
        EXPECT_EQ(NgrSetColorAlphaValue(c.value), c.result) << c.mode << " " << c.value;
        EXPECT_EQ(_color_alpha, c.stored) << c.mode << " " << c.value;
    }
}

TEST_F(StateTest, DepthModeRecordsTheDepthFunctionOnAChange) {
    EXPECT_EQ(NgrSetDepthMode(0), 0);  // the load value: nothing
    EXPECT_TRUE(recorded().empty());
    // Each step gives the mode to set, the old mode expected back and the states recorded. Modes 5
    // and -1 are out of range: they return the current mode 2 and leave it in place, which the
    // last step confirms by getting 2 back.
    const std::tuple<int, int, StateList> steps[] = {
        {1, 0, {{plat::RS_ZFUNC, plat::CMP_LESS}}},
        {1, 1, {}},
        {2, 1, {{plat::RS_ZFUNC, plat::CMP_LESSEQUAL}}},
        {5, 2, {}},
        {-1, 2, {}},
        {0, 2, {{plat::RS_ZFUNC, plat::CMP_ALWAYS}}},
    };
    for (const auto& [mode, old, states] : steps) {
        EXPECT_EQ(NgrSetDepthMode(mode), old) << mode;
        EXPECT_EQ(recorded(), states) << mode;
    }
    EXPECT_EQ(NgrGetDepthMode(), 0);
}

TEST_F(StateTest, TextureSelectionRecordsFilteringAndAddressingAtTheNextSelection) {
    const std::vector<uint16_t> texels(64, 0);
    NgrD3DLoadTextureSurf_Buff(8, 8, 11, 0, 5, 5, texels.data(), 64);
    // The upload is replayed on its own so that its device calls do not mix with the selection
    // states checked next.
    replay();
    const uint32_t handle0 = kstest::RecordingDevice::handleFor(0);

    // The first selection records linear filtering and wrap addressing.
    NgrTextureID(0);
    EXPECT_EQ(recorded(), (StateList{{plat::RS_TEXTUREHANDLE, handle0},
                                     {plat::RS_TEXTUREMAG, plat::FILTER_LINEAR},
                                     {plat::RS_TEXTUREMIN, plat::FILTER_LINEAR},
                                     {plat::RS_TEXTUREADDRESSU, plat::TADDRESS_WRAP},
                                     {plat::RS_TEXTUREADDRESSV, plat::TADDRESS_WRAP}}));
    EXPECT_EQ(NgrGetTextureID(), 0);

    // The filter and clamp setters only note the new value; the next NgrTextureID records it,
    // after the handle. Addressing is missing from the list below because it did not change.
    EXPECT_EQ(NgrSetTexturePointSample(1), 0);
    EXPECT_TRUE(recorded().empty());
    NgrTextureID(0);
    EXPECT_EQ(recorded(), (StateList{{plat::RS_TEXTUREHANDLE, handle0},
                                     {plat::RS_TEXTUREMAG, plat::FILTER_NEAREST},
                                     {plat::RS_TEXTUREMIN, plat::FILTER_NEAREST}}));
    // Selecting the same texture again still records its handle, but the filter states are left
    // out because they are already in force.
    NgrTextureID(0);
    EXPECT_EQ(recorded(), (StateList{{plat::RS_TEXTUREHANDLE, handle0}}));

    NgrSetTextureClampMode(1);
    // A slot without a texture gives handle 0, yet the pending clamp mode is still recorded with
    // it.
    NgrTextureID(7);  // an empty slot
    EXPECT_EQ(recorded(), (StateList{{plat::RS_TEXTUREHANDLE, 0},
                                     {plat::RS_TEXTUREADDRESSU, plat::TADDRESS_CLAMP},
                                     {plat::RS_TEXTUREADDRESSV, plat::TADDRESS_CLAMP}}));
    // An index beyond the table also selects handle 0, and it is kept as the current ID all the
    // same.
    NgrTextureID(600);  // outside the table
    EXPECT_EQ(recorded(), (StateList{{plat::RS_TEXTUREHANDLE, 0}}));
    EXPECT_EQ(NgrGetTextureID(), 600);

    // Unlike a repeated real texture, a repeated -1 records nothing, so the two calls leave a
    // single handle state.
    NgrTextureID(-1);
    NgrTextureID(-1);
    EXPECT_EQ(recorded(), (StateList{{plat::RS_TEXTUREHANDLE, 0}}));
    EXPECT_EQ(NgrGetTextureID(), -1);

    EXPECT_EQ(NgrTexMipMapMode(0), 1);
    EXPECT_EQ(NgrGetTexMipMapMode(), 0);
    EXPECT_EQ(NgrTextureMemQeryAvail(), 0);
    EXPECT_TRUE(recorded().empty());
}

TEST_F(StateTest, ClearColourIsTheMaterialAtReplayAndTheClearCoversTheScreen) {
    // Channels are divided by 256, not 255: 128 gives exactly 0.5, and 255 stays just below 1. The
    // fourth argument does not show up in the material, whose diffuse alpha is 0.
    NgrClearColor(128, 64, 255, 99);
    EXPECT_EQ(NgrClear(), 0);
    EXPECT_EQ(NgrD3DBeginScene(), 1);
    replay();
    ASSERT_EQ(dev.calls.size(), 3u) << dev.summary();
    EXPECT_EQ(dev.calls[0].kind, DeviceCall::ClearColor);
    EXPECT_EQ(dev.calls[0].r, 0.5f);
    EXPECT_EQ(dev.calls[0].g, 0.25f);
    EXPECT_EQ(dev.calls[0].bl, 255.0f / 256.0f);
    EXPECT_EQ(dev.calls[1].kind, DeviceCall::Clear);
    ASSERT_EQ(dev.calls[1].rects.size(), 1u);
    EXPECT_EQ(dev.calls[1].rects[0].x2, 640);
    EXPECT_EQ(dev.calls[1].rects[0].y2, 480);
    // Colour and depth are cleared by one call over one rectangle.
    EXPECT_EQ(dev.calls[1].b, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
    EXPECT_EQ(_ngr_ClearMaterial.ambient[0], 0.5f);
    EXPECT_EQ(_ngr_ClearMaterial.diffuse[3], 0.0f);
    EXPECT_EQ(NgrD3DEndScene(), 1);
}

TEST_F(StateTest, ClipWindowDerivesThePipelineValues) {
    NgrClipWindow(100, 50, 300, 250);
    int a, b, c, d;
    NgrGetClipWindow(&a, &b, &c, &d);
    EXPECT_EQ(std::make_tuple(a, b, c, d), std::make_tuple(100, 50, 300, 250));
    // The window is 200 x 200 around the centre (200, 150). The clip limits are measured from that
    // centre, so x runs from -100 to 100.
    EXPECT_EQ(_x_clip_window, 200.0f);
    EXPECT_EQ(_y_clip_window, 200.0f);
    EXPECT_EQ(_x_window_center, 200.0f);
    EXPECT_EQ(_y_window_center, 150.0f);
    EXPECT_EQ(_hx_clip_window, 100.0f);
    EXPECT_EQ(_clip_x_low, -100.0f);
    EXPECT_EQ(_clip_y_high, 100.0f);
    // This is the window centre plus 524288 (2 to the 19th), a range where neighbouring floats are
    // 1/16 apart: 524288 + 200 for x and 524288 + 150 for y.
    EXPECT_EQ(_vertex_snapper_x, 524488.0f);
    EXPECT_EQ(_vertex_snapper_y, 524438.0f);
    // The left edge is negative and the height is zero; the full 640 x 480 screen is used instead.
    NgrClipWindow(-1, 7, 7, 7);
    NgrGetClipWindow(&a, &b, &c, &d);
    EXPECT_EQ(std::make_tuple(a, b, c, d), std::make_tuple(0, 0, 640, 480));
    EXPECT_EQ(_x_window_center, 320.0f);
    EXPECT_TRUE(records().empty());  // the clip window is never recorded
}

TEST_F(StateTest, FogTablesAndSettingsNeverReachTheDevice) {
    // The table has four entries per doubling of depth, so far 16 over near 1 ends the ramp at e =
    // 4 x log2(16) = 16. Below that, entry i is 255 x i / 16 rounded: entry 4 is 63.75, stored as
    // 64.
    uint8_t* t = NgrCreateFogTable(16.0f, 1.0f);  // znear 1: e = 16
    EXPECT_EQ(t[0], 0);
    for (int i = 1; i < 16; ++i) EXPECT_EQ(t[i], static_cast<int>(255.0 * i / 16 + 0.5)) << i;
    for (int i = 16; i < 64; ++i) EXPECT_EQ(t[i], 255) << i;
    NgrSetFogTable(t);
    NgrFreeFogTable(t);

    // The ramp starts at s = 4 x log2(4) and the third argument is its exponent. Entry 12 is
    // halfway, so it holds 255 x 0.5 squared = 63.75, rounded to 64.
    t = NgrCreateFogTable2(4.0f, 16.0f, 2.0f);  // s = 8, e = 16
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t[i], 0) << i;
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(t[i], static_cast<int>(255.0 * std::pow((i - 8) / 8.0, 2.0) + 0.5)) << i;
    EXPECT_EQ(t[16], 255);
    NgrFreeFogTable(t);

    // Distances beyond the table's reach and a far plane at or before znear stay defined.
    t = NgrCreateFogTable(1e30f, 1.0f);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[63], static_cast<int>(255.0 * 63 / (4 * std::log2(1e30)) + 0.5));
    NgrFreeFogTable(t);
    // The far distance lies before znear, so there is no ramp and even entry 0 is full fog.
    t = NgrCreateFogTable(0.5f, 1.0f);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(t[i], 255) << i;
    NgrFreeFogTable(t);
    t = NgrCreateFogTable2(-3.0f, -1.0f, -2.0f);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(t[i], 255) << i;
    NgrFreeFogTable(t);

    // The colour is packed as 0xAARRGGBB with the alpha filled in as 0xFF.
    NgrSetFogColor(0x12, 0x34, 0x56);
    EXPECT_EQ(NgrGetFogColor(), 0xFF123456u);
    // Mode 3 is not taken up: the mode still reads 0 afterwards.
    EXPECT_EQ(NgrSetFogMode(3), 0);
    EXPECT_EQ(NgrGetFogMode(), 0);
    EXPECT_TRUE(records().empty());
}

TEST_F(StateTest, DepthScaleFillsTheRangeUpToZmax) {
    NgrD3DSetZMax(65000.0f);
    // A depth equal to zmax maps to 0.99609, just under 1. _rev_maximum_z is the reciprocal, which
    // leads from a device depth back to the eye depth.
    EXPECT_EQ(_dev_maximum_z, 0.99609 / 65000.0);
    EXPECT_DOUBLE_EQ(_rev_maximum_z, 65000.0 / 0.99609);
    NgrD3DSetZMax(1000.5f);  // computed from the single-precision argument
    EXPECT_EQ(_dev_maximum_z, 0.99609 / static_cast<double>(1000.5f));
    // The scale is global and outlives this test, so it is set to 65000 again.
    NgrD3DSetZMax(65000.0f);
}

TEST_F(StateTest, BackgroundCoversTheClipWindowWithoutADepthTest) {
    const std::vector<uint16_t> texels(256 * 256, 0);
    ASSERT_EQ(NgrD3DLoadTextureSurf_Buff(256, 256, 11, 0, 0, 0, texels.data(), texels.size()), 0);
    replay();
    NgrD3DSetZMax(65000.0f);
    _znear = 2.0f;
    EXPECT_EQ(NgrBackgroundInit(0, 50000.0f), -1);
    // A depth mode other than 0 gives the background something to change and then restore.
    NgrSetDepthMode(2);
    NgrClipWindow(10, 20, 330, 260);
    recorded();

    // The arguments after the texture are the top texel row, width and height. On a 256-texel
    // texture, v runs from 64 / 256 = 0.25 to (64 + 128) / 256 = 0.75.
    NgrBackgroundDisplay(0, 64, 256, 128);
    replay();
    const StateList states = dev.states();
    ASSERT_GE(states.size(), 3u);
    // The draw is bracketed by two depth functions: always on entry, then the one of mode 2 again
    // on exit.
    EXPECT_EQ(states.front(), std::make_pair(uint32_t{plat::RS_ZFUNC}, uint32_t{plat::CMP_ALWAYS}));
    EXPECT_EQ(states[1].first, uint32_t{plat::RS_TEXTUREHANDLE});
    EXPECT_EQ(states[1].second, kstest::RecordingDevice::handleFor(0));
    EXPECT_EQ(states.back(), std::make_pair(uint32_t{plat::RS_ZFUNC}, uint32_t{plat::CMP_LESSEQUAL}));
    EXPECT_EQ(NgrGetDepthMode(), 2);
    ASSERT_EQ(dev.count(DeviceCall::Draw), 1);
    const DeviceCall draw = dev.of(DeviceCall::Draw)[0];
    EXPECT_EQ(draw.a, plat::PT_TRIANGLESTRIP);
    ASSERT_EQ(draw.vertices.size(), 4u);
    // Screen x and y, then u and v, in strip order: top left, top right, bottom left, bottom
    // right. The corners are those of the clip window.
    const float want[4][4] = {{10, 20, 0, 0.25f}, {330, 20, 1, 0.25f}, {10, 260, 0, 0.75f},
                              {330, 260, 1, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        const plat::TLVertex& v = draw.vertices[i];
        EXPECT_EQ(v.sx, want[i][0]) << i;
        EXPECT_EQ(v.sy, want[i][1]) << i;
        EXPECT_EQ(v.tu, want[i][2]) << i;
        EXPECT_EQ(v.tv, want[i][3]) << i;
        EXPECT_EQ(v.color, 0xFFFFFFFFu);
        // All corners share the depth given to NgrBackgroundInit, scaled by 0.99609 / 65000 to
        // about 0.766; rhw is znear over that depth, 2 / 50000.
        EXPECT_FLOAT_EQ(v.sz, static_cast<float>(50000.0 * 0.99609 / 65000.0));
        EXPECT_EQ(v.rhw, 2.0f / 50000.0f);
    }

    // In mirror mode the picture is flipped: u = 0, width 256 runs from 1 to 0.
    NgrSetMillerMode(1);
    // Mode 0 already means an always-passing depth test, so this time the background has nothing
    // to switch and no depth function may appear.
    NgrSetDepthMode(0);
    recorded();
    NgrBackgroundDisplay(0, 0, 256, 256);
    replay();
    const DeviceCall mirrored = dev.of(DeviceCall::Draw)[0];
    EXPECT_EQ(mirrored.vertices[0].tu, 1.0f);
    EXPECT_EQ(mirrored.vertices[1].tu, 0.0f);
    for (auto [state, value] : dev.states()) EXPECT_NE(state, uint32_t{plat::RS_ZFUNC});
}

}  // namespace

}  // namespace state_test
