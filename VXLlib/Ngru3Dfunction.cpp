/*
 * Projects lines and points from model space to the screen and records them unlit. A line is
 * transformed to clip space, cut at the near threshold, divided by w and handed to
 * NgrDrawLineWithClip, which rejects it or builds the device vertices. A point takes a shorter
 * path in one function. Both fill the same static vertex array.
 */
#include "VXLlib/Ngru3Dfunction.h"

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "platform/device.h"

namespace {

// The line uses the first two vertices, the point the first.
plat::TLVertex line_vtxlist[4];


// The vertex alpha of lines and points: the alpha scaled by the constant alpha
// while blending is on, opaque while it is off.
uint32_t vertexAlpha(float alpha) {
    // With blending on, an alpha of 128 under a constant alpha of 128 gives 64.
    return _alpha_blending_mode != 0 ? ngrChannel(alpha * (1.0f / 256.0f) * _color_alpha) : 255u;
}

}  // namespace

void NgruDraw3DLine(const float (*points)[3], const uint8_t (*colours)[4], const float (*uvs)[2]) {
    NgrCalcIParm();
    const bool textured = uvs != nullptr && NgrGetTextureID() != -1;
    float p[2][4];  // x, y, z, w (clip space)
    float uv[2][2];
    float col[2][4];
    for (int e = 0; e < 2; ++e) {
        p[e][0] = ngrDot4(_ptrmtx0, points[e]);
        p[e][1] = ngrDot4(_ptrmtx1, points[e]);
        p[e][2] = _znear;
        p[e][3] = ngrDot4(_ptrmtx3, points[e]);
        uv[e][0] = textured ? uvs[e][0] : 0.0f;
        uv[e][1] = textured ? uvs[e][1] : 0.0f;
        for (int c = 0; c < 4; ++c) col[e][c] = static_cast<float>(colours[e][c]);
    }
    // Near cut: an end behind the threshold moves onto it.
    const float t = _znear_thresh;
    // The comparison is strict, so an end exactly on the threshold counts as in front and is not
    // moved.
    const bool behind0 = p[0][3] < t, behind1 = p[1][3] < t;
    if (behind0 && behind1) return;
    if (behind0 != behind1) {
        const int m = behind0 ? 0 : 1;  // the end that moves
        const int o = 1 - m;
        // The fraction of the way from the kept end to the moving one: w = 5 kept, w = 1 moving
        // and t = 2 give s = 0.75. One end is below t and the other is not, so the divisor cannot
        // be zero. The cut comes before the division by w because x, y and w vary linearly along
        // the line only in clip space.
        const float s = (t - p[o][3]) / (p[m][3] - p[o][3]);
        p[m][0] = p[o][0] + (p[m][0] - p[o][0]) * s;
        p[m][1] = p[o][1] + (p[m][1] - p[o][1]) * s;
        for (int c = 0; c < 2; ++c) uv[m][c] = uv[o][c] + (uv[m][c] - uv[o][c]) * s;
        for (int c = 0; c < 4; ++c) col[m][c] = col[o][c] + (col[m][c] - col[o][c]) * s;
        // Set directly instead of interpolated, so rounding cannot leave the moved end short of
        // the threshold.
        p[m][3] = t;
    }
    float out[2][4];
    for (int e = 0; e < 2; ++e) {
        const float w = p[e][3];
        // Pixels from the window centre: x / w = 0.5 with a half width of 320 gives 160.
        out[e][0] = p[e][0] / w * _hx_clip_window;
        out[e][1] = p[e][1] / w * _hy_clip_window;
        out[e][2] = static_cast<float>(_znear / w + kNgrDepthBias * _rev_maximum_z);
        out[e][3] = w;
    }
    NgrDrawLineWithClip(out, col, uv);
}

void NgrDrawLineWithClip(const float (*points)[4], const float (*colours)[4], const float (*uvs)[2]) {
    const float* a = points[0];
    const float* b = points[1];
    // Only lines wholly beyond one side are rejected. A line passing outside a corner can escape
    // all four tests, and it is then recorded at full length.
    if ((a[0] < _clip_x_low && b[0] < _clip_x_low) || (a[0] > _clip_x_high && b[0] > _clip_x_high) ||
        (a[1] < _clip_y_low && b[1] < _clip_y_low) || (a[1] > _clip_y_high && b[1] > _clip_y_high))
        return;
    for (int e = 0; e < 2; ++e) {
        plat::TLVertex& v = line_vtxlist[e];
        v.sx = points[e][0] + _x_window_center;
        v.sy = _y_window_center - points[e][1];
        // Slot 3 holds w and becomes the depth, growing linearly with distance, while slot 2 goes
        // to the device as the reciprocal w.
        v.sz = static_cast<float>(points[e][3] * _dev_maximum_z);
        v.rhw = points[e][2];
        v.color = (vertexAlpha(colours[e][3]) << 24) | (ngrChannel(colours[e][0]) << 16) |
                  (ngrChannel(colours[e][1]) << 8) | ngrChannel(colours[e][2]);
        v.specular = kNgrSpecular;
        v.tu = uvs[e][0];
        v.tv = uvs[e][1];
    }
    NgrD3DDrawPrimitive_Buff(plat::PT_LINELIST, plat::VT_TLVERTEX, line_vtxlist, 2, 0);
}

void NgruDraw3DPoint(const float* point, const uint8_t* colour, const float* uv) {
    NgrCalcIParm();
    const float w = ngrDot4(_ptrmtx3, point);
    if (!(w >= _znear_thresh)) return;  // nearer than the threshold (or not a number)
    const float x = ngrDot4(_ptrmtx0, point);
    const float y = ngrDot4(_ptrmtx1, point);
    plat::TLVertex& v = line_vtxlist[0];
    v.tu = uv != nullptr ? uv[0] / 256.0f : 0.0f;
    v.tv = uv != nullptr ? uv[1] / 256.0f : 0.0f;
    v.color = (vertexAlpha(colour[3]) << 24) | (uint32_t{colour[0]} << 16) |
              (uint32_t{colour[1]} << 8) | colour[2];
    v.specular = kNgrSpecular;
    // Comparing with w is the same test as x / w and y / w lying within -1..1, made before any
    // division.
    if (x > w || x < -w || y > w || y < -w) return;
    v.sx = x / w * _hx_clip_window + _x_window_center;
    v.sy = _y_window_center - y / w * _hy_clip_window;
    v.sz = static_cast<float>(w * _dev_maximum_z + kNgrDepthBias);
    v.rhw = _znear / w;
    NgrD3DDrawPrimitive_Buff(plat::PT_POINTLIST, plat::VT_TLVERTEX, line_vtxlist, 1, 0);
}
