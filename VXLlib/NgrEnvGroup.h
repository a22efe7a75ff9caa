// Render state kept by the library: alpha blending, the constant alpha of 2D and
// effect primitives, the depth test, the clear colour and the frame clear, the
// scene brackets and the clip window. Setters record device render states into
// the command buffer only on a real change and return the old value.
#pragma once

#include <cstdint>

#include "VXLlib/NgrD3DBufferingMode.h"

extern int32_t _alpha_blending_mode;   // -1 at load, then 0 (off) or the caller's value (on)
extern int32_t alpha_blend_function;   // destination blend when on: 6 inverse source alpha, 2 one
extern float _color_alpha;             // 0..255; 255 whenever blending is off
extern int32_t DepthMode;              // 0 always, 1 less, 2 less-or-equal

// The clear (background) material and the blit effects of the depth fill.
extern NGR_MATERIAL _ngr_ClearMaterial;
extern NGR_BLTFX _ngr_DepthFillFx;

// Clip window in pixels (y down) and its derived values for the triangle pipeline.
extern int32_t clipping_minx, clipping_miny, clipping_maxx, clipping_maxy;
extern float _x_clip_window, _y_clip_window;      // width, height
extern float _x_window_center, _y_window_center;
extern float _hx_clip_window, _hy_clip_window;    // half width, half height
extern float _clip_x_high, _clip_x_low, _clip_y_high, _clip_y_low;
extern float _vertex_snapper_x, _vertex_snapper_y;  // centre + 2^19

// Clear colour: the clear material's red, green, blue become byte / 256 (the
// fourth argument is ignored); the colour in the material at replay time counts.
void NgrClearColor(int red, int green, int blue, int alpha);
// Records a clear of the whole screen, colour and depth.
int NgrClear();
int NgrD3DBeginScene();
int NgrD3DEndScene();

// Blending on (non-zero) or off: five render states on a change; off also sets
// the constant alpha to 255. Returns the old mode.
int NgrAlphaBlendingMode(int mode);
int NgrGetAlphaBlendingMode();
// 1 chooses additive blending (one), anything else inverse source alpha; takes
// effect the next time blending is switched on.
void NgrSetAlphaBlendFunction(int function);
int NgrGetAplaBlendFunction();
// Clamps to 0..255 and stores only while the blending mode is exactly 1; 1 if stored.
int NgrSetColorAlphaValue(float alpha);

// 0 always, 1 less, 2 less-or-equal; other values change nothing. Returns the old mode.
int NgrSetDepthMode(int mode);
int NgrGetDepthMode();

// A negative min x means the whole screen. Nothing is recorded.
void NgrClipWindow(int minx, int miny, int maxx, int maxy);
void NgrGetClipWindow(int* minx, int* miny, int* maxx, int* maxy);

// The screen rectangle a triangle must reach to cover a pixel: the frame
// (`_ngr_ScreenSize`, every pixel of which the device may draw, pixel centres at
// integer coordinates) together with the clip window, widened by one pixel on
// every side. A triangle whose three corners all lie beyond one of its sides
// covers no pixel. Read at each draw, so it follows the clip window and the
// display size the game sets.
struct NGR_SCREEN_BOUNDS {
    float minx, miny, maxx, maxy;
};
NGR_SCREEN_BOUNDS NgrScreenBounds();

// Which sides of the bounds a screen point lies beyond (an unordered value lies
// beyond none). A triangle whose corners' codes share a bit covers no pixel.
enum : uint8_t {
    NGR_SCREEN_LEFT = 1,
    NGR_SCREEN_RIGHT = 2,
    NGR_SCREEN_ABOVE = 4,
    NGR_SCREEN_BELOW = 8,
};
inline uint8_t ngrScreenOutcode(const NGR_SCREEN_BOUNDS& b, float sx, float sy) {
    return static_cast<uint8_t>((sx < b.minx ? NGR_SCREEN_LEFT : 0) | (sx > b.maxx ? NGR_SCREEN_RIGHT : 0) |
                                (sy < b.miny ? NGR_SCREEN_ABOVE : 0) | (sy > b.maxy ? NGR_SCREEN_BELOW : 0));
}
