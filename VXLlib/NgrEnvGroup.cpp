/*
 * Keeps the library's own copy of blending, depth-test, clear and clip-window state, and passes
 * device changes on through the buffered calls. Blending ties three values together: the
 * destination blend is read only when the mode changes, and the constant alpha can be set only in
 * mode 1. The clip window setter works out centre, half sizes and limits together, so code that
 * projects or culls reads one consistent set.
 */
#include "VXLlib/NgrEnvGroup.h"

#include "VXLlib/NgrAppWindow.h"

// Starting at -1 makes the first request for 0 or 1 count as a change, so the device states get
// recorded. Until then, tests for non-zero see blending as on.
int32_t _alpha_blending_mode = -1;
int32_t alpha_blend_function = plat::BLEND_INVSRCALPHA;
float _color_alpha = 255.0f;
int32_t DepthMode = 0;

NGR_MATERIAL _ngr_ClearMaterial = {{0, 0, 0, 0}, {0, 0, 0, 0}, 1};
NGR_BLTFX _ngr_DepthFillFx = {100, 0};

int32_t clipping_minx = 0, clipping_miny = 0, clipping_maxx = 640, clipping_maxy = 480;
float _x_clip_window = 640.0f, _y_clip_window = 480.0f;
float _x_window_center = 320.0f, _y_window_center = 240.0f;
float _hx_clip_window = 320.0f, _hy_clip_window = 240.0f;
float _clip_x_high = 320.0f, _clip_x_low = -320.0f, _clip_y_high = 240.0f, _clip_y_low = -240.0f;
float _vertex_snapper_x = 320.0f + 524288.0f, _vertex_snapper_y = 240.0f + 524288.0f;

void NgrClearColor(int red, int green, int blue, int alpha) {
    (void)alpha;
    // Only the low byte counts, so 256 wraps to 0, and 255 becomes 0.99609375 rather than 1.
    const float rgb[3] = {static_cast<float>(red & 0xFF) / 256.0f,
                          static_cast<float>(green & 0xFF) / 256.0f,
                          static_cast<float>(blue & 0xFF) / 256.0f};
    for (int i = 0; i < 3; ++i) {
        _ngr_ClearMaterial.diffuse[i] = rgb[i];
        _ngr_ClearMaterial.ambient[i] = rgb[i];
    }
    _ngr_ClearMaterial.diffuse[3] = 0.0f;
    _ngr_ClearMaterial.ambient[3] = 0.0f;
    _ngr_ClearMaterial.rampSize = 1;
    NgrD3DBackBufferSetMaterial_Buff(&_ngr_ClearMaterial);
}

int NgrClear() {
    // The rectangle comes from the screen size, so the clip window does not limit the clear.
    const plat::ClearRect whole = {0, 0, _ngr_ScreenSize[0], _ngr_ScreenSize[1]};
    return NgrD3DViewPortClear_Buff(1, &whole, plat::CLEAR_TARGET | plat::CLEAR_ZBUFFER);
}

int NgrD3DBeginScene() {
    NgrD3DBeginScene_Buff();
    return 1;
}

int NgrD3DEndScene() {
    NgrD3DEndScene_Buff();
    return 1;
}

// "Off" keeps blending enabled on the device with opaque vertex alpha and an alpha
// test that drops texels below 129, so 1-bit-alpha textures cut out cleanly; "on"
// drops only fully transparent texels and multiplies texture by vertex alpha.
int NgrAlphaBlendingMode(int mode) {
    const int old = _alpha_blending_mode;
    // Repeating the current mode does not pick up a new blend function; a change to another
    // non-zero mode, such as 1 to 2, does.
    if (mode == old) return old;
    _alpha_blending_mode = mode;
    const bool on = mode != 0;
    NgrD3DSetRenderState_Buff(plat::RS_SRCBLEND, plat::BLEND_SRCALPHA);
    NgrD3DSetRenderState_Buff(plat::RS_DESTBLEND, on ? static_cast<uint32_t>(alpha_blend_function)
                                                     : plat::BLEND_INVSRCALPHA);
    NgrD3DSetRenderState_Buff(plat::RS_ALPHAREF, on ? 1u : 129u);
    NgrD3DSetRenderState_Buff(plat::RS_ALPHAFUNC, plat::CMP_GREATEREQUAL);
    NgrD3DSetRenderState_Buff(plat::RS_TEXTUREMAPBLEND,
                              on ? plat::TBLEND_MODULATEALPHA : plat::TBLEND_MODULATE);
    // Resetting here means a fade set earlier does not carry over when blending is switched on
    // again.
    if (!on) _color_alpha = 255.0f;
    return old;
}

int NgrGetAlphaBlendingMode() {
    return _alpha_blending_mode;
}

void NgrSetAlphaBlendFunction(int function) {
    // The argument is a selector, while the stored value, which the getter returns, is a device
    // blend constant.
    alpha_blend_function = function == 1 ? plat::BLEND_ONE : plat::BLEND_INVSRCALPHA;
}

int NgrGetAplaBlendFunction() {
    return alpha_blend_function;
}

int NgrSetColorAlphaValue(float alpha) {
    // The negated test also turns NaN into 0, which a plain "less than 0" would let through.
    if (!(alpha >= 0.0f)) alpha = 0.0f;
    if (alpha > 255.0f) alpha = 255.0f;
    // Mode 1 must be set first: in any other mode, even a non-zero one, the value is dropped and 0
    // returned.
    if (_alpha_blending_mode != 1) return 0;
    _color_alpha = alpha;
    return 1;
}

int NgrSetDepthMode(int mode) {
    const int old = DepthMode;
    uint32_t func;
    switch (mode) {
    case 0: func = plat::CMP_ALWAYS; break;
    case 1: func = plat::CMP_LESS; break;
    case 2: func = plat::CMP_LESSEQUAL; break;
    // Leaving here keeps an unknown mode from being stored or recorded with func unset.
    default: return old;
    }
    if (mode == old) return old;
    DepthMode = mode;
    NgrD3DSetRenderState_Buff(plat::RS_ZFUNC, func);
    return old;
}

int NgrGetDepthMode() {
    return DepthMode;
}

void NgrClipWindow(int minx, int miny, int maxx, int maxy) {
    // Only minx selects the whole screen; a negative miny alone is used as given.
    if (minx < 0) {
        minx = 0;
        miny = 0;
        maxx = _ngr_ScreenSize[0];
        maxy = _ngr_ScreenSize[1];
    }
    clipping_minx = minx;
    clipping_miny = miny;
    clipping_maxx = maxx;
    clipping_maxy = maxy;
    _x_clip_window = static_cast<float>(maxx - minx);
    _y_clip_window = static_cast<float>(maxy - miny);
    // For x from 100 to 300 the width is 200, the centre 200 and the half width 100.
    _x_window_center = static_cast<float>(minx + maxx) / 2.0f;
    _y_window_center = static_cast<float>(miny + maxy) / 2.0f;
    _hx_clip_window = _x_clip_window / 2.0f;
    _hy_clip_window = _y_clip_window / 2.0f;
    // These limits are relative to the window centre, so they apply to coordinates before the
    // centre is added.
    _clip_x_high = _hx_clip_window;
    _clip_x_low = -_hx_clip_window;
    _clip_y_high = _hy_clip_window;
    _clip_y_low = -_hy_clip_window;
    // Adding 2^19 to a screen coordinate in single precision snaps it to 1/16 pixel.
    _vertex_snapper_x = _x_window_center + 524288.0f;
    // The 1/16 step holds while the sum stays from 2^19 up to 2^20, where neighbouring floats lie
    // 2^-4 apart.
    _vertex_snapper_y = _y_window_center + 524288.0f;
}

void NgrGetClipWindow(int* minx, int* miny, int* maxx, int* maxy) {
    // Callers may pass null for an edge they do not need.
    if (minx != nullptr) *minx = clipping_minx;
    if (miny != nullptr) *miny = clipping_miny;
    if (maxx != nullptr) *maxx = clipping_maxx;
    if (maxy != nullptr) *maxy = clipping_maxy;
}

NGR_SCREEN_BOUNDS NgrScreenBounds() {
    // Takes the union of window and screen: on a 640-wide screen, a window from 100 to 700 gives
    // bounds of -1 and 701 after widening.
    const int32_t minx = clipping_minx < 0 ? clipping_minx : 0;
    const int32_t miny = clipping_miny < 0 ? clipping_miny : 0;
    const int32_t maxx = clipping_maxx > _ngr_ScreenSize[0] ? clipping_maxx : _ngr_ScreenSize[0];
    const int32_t maxy = clipping_maxy > _ngr_ScreenSize[1] ? clipping_maxy : _ngr_ScreenSize[1];
    return {static_cast<float>(minx) - 1.0f, static_cast<float>(miny) - 1.0f, static_cast<float>(maxx) + 1.0f,
            static_cast<float>(maxy) + 1.0f};
}
