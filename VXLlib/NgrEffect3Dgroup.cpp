/*
 * Draws camera-facing sprites by projecting one world point, laying flat corner offsets around it
 * in pixels and recording the result as screen-space vertices. The quad and triangle calls share
 * one path: placement, which can refuse the sprite, then emission, which moves the points to
 * window coordinates and packs colour and texture coordinates. Blending mode, constant alpha, clip
 * window and selected texture are read during the call, so they must be set beforehand.
 */
#include "VXLlib/NgrEffect3Dgroup.h"

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrMathFuncs.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "platform/device.h"

float _pixel_aspect = 1.0f;

namespace {

plat::TLVertex sprite_vtxlist[4];

constexpr float kSpriteDegToRad = 0.0174533f;

// Writes the n corners of a placed sprite into sprite_vtxlist (strip order for a
// quad, corner order for a triangle) and records them.
void emit(int n, float w, float oow, const float (*points)[2],
          const uint8_t (*colours)[4], const float (*uvs)[2], uint32_t type) {
    const bool textured = uvs != nullptr && NgrGetTextureID() != -1;
    const bool blending = _alpha_blending_mode != 0;
    for (int k = 0; k < n; ++k) {
        // Swapping the last two corners is its own inverse, so choosing the destination slot this
        // way gives strip order 0, 1, 3, 2.
        plat::TLVertex& v = sprite_vtxlist[n == 4 ? kNgrStripOrder[k] : k];
        v.sx = points[k][0] + _x_window_center;
        v.sy = _y_window_center - points[k][1];
        // All corners take the centre's depth, so the depth test sees the sprite as a flat card.
        v.sz = static_cast<float>(w * _dev_maximum_z + kNgrDepthBias);
        v.rhw = oow;
        v.tu = textured ? uvs[k][0] / 256.0f : 0.0f;
        v.tv = textured ? uvs[k][1] / 256.0f : 0.0f;
        // With _color_alpha at 255, a corner alpha of 128 gives 127.5 before ngrChannel. With
        // blending off the corner alpha is ignored.
        const uint32_t alpha =
            blending ? ngrChannel(static_cast<float>(colours[k][3]) * (1.0f / 256.0f) * _color_alpha)
                     : 255u;
        v.color = (alpha << 24) | (uint32_t{colours[k][0]} << 16) | (uint32_t{colours[k][1]} << 8) |
                  colours[k][2];
        v.specular = kNgrSpecular;
    }
    NgrD3DDrawPrimitive_Buff(type, plat::VT_TLVERTEX, sprite_vtxlist, static_cast<uint32_t>(n), 0);
}

void drawSprite(int n, const float* position, const float (*corners)[2],
                const uint8_t (*colours)[4], const float (*uvs)[2], float xscale, float yscale,
                float angle, uint32_t type) {
    float centre[2], w, oow, points[4][2];
    if (!NgrEffect3DPlace(position, corners, n, xscale, yscale, angle, centre, &w, &oow, points))
        return;
    emit(n, w, oow, points, colours, uvs, type);
}

}  // namespace

bool NgrEffect3DPlace(const float* position, const float (*corners)[2], int n, float xscale,
                      float yscale, float angle, float* centre, float* w, float* oow,
                      float (*points)[2]) {
    NgrCalcIParm();
    const float x = position[0], y = position[1], zz = position[2];
    const float cw = x * _project_mtx[0][3] + y * _project_mtx[1][3] + zz * _project_mtx[2][3] +
                     _project_mtx[3][3];
    // Written as a negated comparison so that a NaN w is refused too. The outputs are still
    // untouched at this point, so callers must not read them after false.
    if (!(cw > _znear_thresh)) return false;
    const float cx = x * _project_mtx[0][0] + y * _project_mtx[1][0] + zz * _project_mtx[2][0] +
                     _project_mtx[3][0];
    const float cy = x * _project_mtx[0][1] + y * _project_mtx[1][1] + zz * _project_mtx[2][1] +
                     _project_mtx[3][1];
    // The divide gives -1..1 across the window: 0.5 with a half width of 320 lands 160 pixels
    // right of the centre.
    centre[0] = cx / cw * _hx_clip_window;
    centre[1] = cy / cw * _hy_clip_window;
    *w = cw;
    *oow = _znear / cw;
    float cosA = 1.0f, sinA = 0.0f;
    const bool rotate = angle != 0.0f;
    if (rotate) {
        const float a = angle * kSpriteDegToRad;
        cosA = NgrCosf(a);
        sinA = NgrSinf(a);
    }
    // Pixels per world unit at the centre's depth: half width 320, _fov_parm 1 and w 10 give 32,
    // and doubling w halves it.
    const float k = _hx_clip_window * _fov_parm / cw;
    for (int i = 0; i < n; ++i) {
        // Scaling comes before rotation, so the scales act along the sprite's own axes.
        float ox = corners[i][0] * xscale;
        float oy = corners[i][1] * yscale;
        if (rotate) {
            const float rx = ox * cosA - oy * sinA;
            const float ry = ox * sinA + oy * cosA;
            ox = rx;
            oy = ry;
        }
        points[i][0] = centre[0] + ox * k;
        // The aspect is applied after rotation, so turning a sprite does not shear it.
        points[i][1] = centre[1] + oy * k * _pixel_aspect;
    }
    return true;
}

void NgruEffect3DRectangle(const float* position, const float (*corners)[2],
                           const uint8_t (*colours)[4], const float (*uvs)[2], float xscale,
                           float yscale, float angle) {
    drawSprite(4, position, corners, colours, uvs, xscale, yscale, angle, plat::PT_TRIANGLESTRIP);
}

void NgruEffect3DTriangle(const float* position, const float (*corners)[2],
                          const uint8_t (*colours)[4], const float (*uvs)[2], float xscale,
                          float yscale, float angle) {
    drawSprite(3, position, corners, colours, uvs, xscale, yscale, angle, plat::PT_TRIANGLELIST);
}
