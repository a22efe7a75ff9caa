/*
 * Draws a flat four-cornered effect at one depth, split into two or four tiles that can each carry
 * their own texture. NgruEffect3DMultiTexture has NgrEffect3DPlace position the corners, derives
 * the edge midpoints and the centre, and selects each tile's texture before calling DrawRectangle.
 * That order matters, because DrawRectangle asks for the current texture to decide whether to use
 * the coordinates. The static vertex array is refilled for each rectangle, so the code is not
 * reentrant.
 */
#include "VXLlib/NgrEffect3DMultitexture.h"

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrEffect3Dgroup.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPartCntl.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "platform/device.h"

namespace {

plat::TLVertex multi_vtxlist[4];


struct TilePoint {
    float p[2];
    uint8_t c[4];
};

// Colour bytes are summed as int before the shift, so nothing overflows and halves round down: 255
// and 0 give 127.
TilePoint midpoint(const TilePoint& a, const TilePoint& b) {
    TilePoint m;
    for (int i = 0; i < 2; ++i) m.p[i] = (a.p[i] + b.p[i]) / 2.0f;
    for (int i = 0; i < 4; ++i) m.c[i] = static_cast<uint8_t>((a.c[i] + b.c[i]) >> 1);
    return m;
}

}  // namespace

// A top byte of 0xFE sends the low 24 bits to NgrTextureID, so 0xFE000005 selects 5 there; other
// references go whole to NgrSceneTextureID.
void NgrSelectTextureReference(uint32_t reference) {
    if ((reference >> 24) == 0xFEu)
        NgrTextureID(static_cast<int>(reference & 0xFFFFFFu));
    else
        NgrSceneTextureID(static_cast<int>(reference));
}

void DrawRectangle(const float* placement, const float (*points)[2], const uint8_t (*colours)[4],
                   const float (*uvs)[2]) {
    const bool textured = uvs != nullptr && NgrGetTextureID() != -1;
    const bool blending = _alpha_blending_mode != 0;
    for (int k = 0; k < 4; ++k) {
        // Corners arrive in order around the outline; the table moves them to the zigzag order a
        // strip needs.
        plat::TLVertex& v = multi_vtxlist[kNgrStripOrder[k]];
        v.sx = points[k][0] + _x_window_center;
        v.sy = _y_window_center - points[k][1];
        v.sz = placement[3];
        v.rhw = placement[2] + kNgrDepthBias;
        v.tu = textured ? uvs[k][0] / 256.0f : 0.0f;
        v.tv = textured ? uvs[k][1] / 256.0f : 0.0f;
        // While blending, byte 255 with a constant alpha of 255 gives 254, as the byte is divided
        // by 256.
        const uint32_t alpha =
            blending ? ngrChannel(static_cast<float>(colours[k][3]) * (1.0f / 256.0f) * _color_alpha)
                     : 255u;
        v.color = (alpha << 24) | (uint32_t{colours[k][0]} << 16) | (uint32_t{colours[k][1]} << 8) |
                  colours[k][2];
        v.specular = kNgrSpecular;
    }
    NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLESTRIP, plat::VT_TLVERTEX, multi_vtxlist, 4, 0);
}

void NgruEffect3DMultiTexture(int layout, const float* position, const float (*corners)[2],
                              const uint8_t (*colours)[4], const float (*uvs)[2],
                              const uint32_t* textures, float xscale, float yscale, float angle) {
    float centre[2], w, oow, placed[4][2];
    if (!NgrEffect3DPlace(position, corners, 4, xscale, yscale, angle, centre, &w, &oow, placed))
        return;
    // An unknown layout draws nothing, yet still leaves texturing off when textures or uvs are
    // missing.
    if (layout < 0 || layout > 2) {
        if (textures == nullptr || uvs == nullptr) NgrTextureID(-1);
        return;
    }
    const bool textured = textures != nullptr && uvs != nullptr;
    if (!textured) NgrTextureID(-1);

    TilePoint l[4];
    for (int k = 0; k < 4; ++k) {
        l[k].p[0] = placed[k][0];
        l[k].p[1] = placed[k][1];
        for (int i = 0; i < 4; ++i) l[k].c[i] = colours[k][i];
    }
    const TilePoint m01 = midpoint(l[0], l[1]), m12 = midpoint(l[1], l[2]);
    const TilePoint m23 = midpoint(l[2], l[3]), m30 = midpoint(l[3], l[0]);
    TilePoint c;
    for (int i = 0; i < 2; ++i) c.p[i] = (l[0].p[i] + l[1].p[i] + l[2].p[i] + l[3].p[i]) / 4.0f;
    for (int i = 0; i < 4; ++i) c.c[i] = static_cast<uint8_t>((l[0].c[i] + l[1].c[i] + l[2].c[i] + l[3].c[i]) >> 2);

    const TilePoint* tiles[4][4];
    int count = 0;
    // Neighbouring tiles point at the same midpoints, so their shared edges match in position and
    // colour.
    auto tile = [&](const TilePoint& a, const TilePoint& b, const TilePoint& d, const TilePoint& e) {
        tiles[count][0] = &a;
        tiles[count][1] = &b;
        tiles[count][2] = &d;
        tiles[count][3] = &e;
        ++count;
    };
    switch (layout) {
    case 0:
        tile(l[0], m01, m23, l[3]);
        tile(m01, l[1], l[2], m23);
        break;
    case 1:
        tile(l[0], l[1], m12, m30);
        tile(m30, m12, l[2], l[3]);
        break;
    default:
        tile(l[0], m01, c, m30);
        tile(m01, l[1], m12, c);
        tile(c, m12, l[2], m23);
        tile(m30, c, m23, l[3]);
        break;
    }
    const float placement[4] = {centre[0], centre[1], oow,
                                static_cast<float>(w * _dev_maximum_z)};
    for (int t = 0; t < count; ++t) {
        float points[4][2];
        uint8_t cols[4][4];
        for (int k = 0; k < 4; ++k) {
            points[k][0] = tiles[t][k]->p[0];
            points[k][1] = tiles[t][k]->p[1];
            for (int i = 0; i < 4; ++i) cols[k][i] = tiles[t][k]->c[i];
        }
        if (textured) NgrSelectTextureReference(textures[t]);
        // Each tile takes its own four uv pairs: tile 2 starts at uvs[8], so layout 2 needs 16
        // pairs and four textures, the others 8 and two.
        DrawRectangle(placement, points, cols, textured ? uvs + 4 * t : nullptr);
    }
}
