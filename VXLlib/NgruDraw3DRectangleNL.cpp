/*
 * Draws unlit triangles and quads given in model space. The two entry calls set vertex_num and
 * pass on to Draw3DPolygon, which computes w for each vertex, lets clip_z cut the polygon if some
 * of it is too near, then projects the vertices and records one fan. The count, the w values and
 * the cut polygon pass between these steps in static variables.
 */
#include "VXLlib/NgruDraw3DRectangleNL.h"

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "platform/device.h"

// The cut leaves its own count here: a triangle with one corner cut off ends with 4. Anyone
// calling Draw3DPolygon directly must set it before every call.
int32_t vertex_num = 0;

namespace {

constexpr int kMaxCut = 5;  // a triangle cuts into at most 4 vertices, a convex quad 5

plat::TLVertex rect_vtxlist[kMaxCut];
float z[6];                           // clip-space w per vertex
float stack_position[kMaxCut][3];     // the cut polygon, model coordinates
float stack_texture[kMaxCut][2];
uint8_t stack_color[6][4];
const float texture_dummy0[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};


// Sutherland-Hodgman against the plane w = 0.98 x the near threshold, in model
// space. The cut polygon goes to the stack arrays, its w values to z and its
// count to vertex_num; 1. A cut that would give more than five vertices (a
// twisted quad) or fewer than three drops the polygon: 0.
int clip_z(const float (*points)[3], const float (*uvs)[2], const uint8_t (*colours)[4]) {
    // Slightly nearer than the threshold Draw3DPolygon tests with. A vertex at 0.99 of the
    // threshold brings the polygon here but still counts as inside, so it is kept unchanged.
    const float t = 0.98f * _znear_thresh;
    const int n = vertex_num;
    // The new w values are collected apart because z is still read for the edges that follow; they
    // are copied over z only at the end.
    float w[kMaxCut];
    int out = 0;
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 < n ? i + 1 : 0;
        const bool inI = z[i] > t, inJ = z[j] > t;
        if (inI) {
            // Checked before every write, as the stack arrays hold five vertices. A quad whose
            // corners alternate between inside and outside would need two kept corners and four
            // crossings, six in all.
            if (out == kMaxCut) return 0;
            for (int c = 0; c < 3; ++c) stack_position[out][c] = points[i][c];
            for (int c = 0; c < 2; ++c) stack_texture[out][c] = uvs[i][c];
            for (int c = 0; c < 4; ++c) stack_color[out][c] = colours[i][c];
            w[out] = z[i];
            ++out;
        }
        if (inI != inJ) {
            if (out == kMaxCut) return 0;
            // For z[i] = 1, z[j] = 3 and t = 2 this is 0.5. One end is above t and the other is
            // not, so the divisor is never zero.
            const float s = (t - z[i]) / (z[j] - z[i]);
            for (int c = 0; c < 3; ++c)
                stack_position[out][c] = points[i][c] + (points[j][c] - points[i][c]) * s;
            for (int c = 0; c < 2; ++c)
                stack_texture[out][c] = uvs[i][c] + (uvs[j][c] - uvs[i][c]) * s;
            for (int c = 0; c < 4; ++c) {
                const float ci = colours[i][c], cj = colours[j][c];
                // The added 0.5 rounds to nearest: 10 to 20 at s = 0.25 gives 12.5, stored as 13.
                // The negated test in the next line also sends a value that is not a number to 0
                // before the cast.
                const float v = ci + (cj - ci) * s + 0.5f;
                stack_color[out][c] = !(v > 0.0f) ? 0 : v >= 255.0f ? 255 : static_cast<uint8_t>(v);
            }
            w[out] = z[i] + (z[j] - z[i]) * s;
            ++out;
        }
    }
    if (out < 3) return 0;
    for (int k = 0; k < out; ++k) z[k] = w[k];
    vertex_num = out;
    return 1;
}

}  // namespace

void Draw3DPolygon(const float (*points)[3], const uint8_t (*colours)[4], const float (*uvs)[2]) {
    NgrCalcIParm();
    if (vertex_num < 3 || vertex_num > 4) return;
    // Four zero pairs are enough because larger counts were turned away above. The cut and the
    // loop below can then read uvs without testing for null.
    if (uvs == nullptr || NgrGetTextureID() == -1) uvs = texture_dummy0;
    int behind = 0;
    for (int k = 0; k < vertex_num; ++k) {
        z[k] = ngrDot4(_ptrmtx3, points[k]);
        // Written as a negation so that a w that is not a number counts as behind.
        if (!(z[k] >= _znear_thresh)) ++behind;
    }
    if (behind == vertex_num) return;
    if (behind != 0) {
        if (clip_z(points, uvs, colours) == 0) return;
        // From here the loop must use the cut arrays, since vertex_num and z already describe the
        // cut polygon and no longer match the caller's vertices.
        points = stack_position;
        uvs = stack_texture;
        colours = stack_color;
    }
    for (int k = 0; k < vertex_num; ++k) {
        const float w = z[k];
        const float x = ngrDot4(_ptrmtx0, points[k]) / w;
        const float y = ngrDot4(_ptrmtx1, points[k]) / w;
        plat::TLVertex& v = rect_vtxlist[k];
        // The clip window starts at the screen's top-left corner.
        v.sx = (x + 1.0f) * _hx_clip_window;
        // y = 1 maps to 0, the top edge, and y = -1 to twice the half height, the bottom.
        v.sy = _hy_clip_window - y * _hy_clip_window;
        v.sz = static_cast<float>(w * _dev_maximum_z);
        v.rhw = _znear / w;
        v.tu = uvs[k][0] / 256.0f;
        v.tv = uvs[k][1] / 256.0f;
        uint32_t alpha = colours[k][3];
        if (_alpha_blending_mode != 0) {
            const float a = static_cast<float>(colours[k][3]) * _color_alpha / 256.0f;
            alpha = !(a > 0.0f) ? 0u : a >= 255.0f ? 255u : static_cast<uint32_t>(a);
        }
        v.color = (alpha << 24) | (uint32_t{colours[k][0]} << 16) | (uint32_t{colours[k][1]} << 8) |
                  colours[k][2];
        v.specular = kNgrSpecular;
    }
    // A fan suits the result because cutting a convex polygon by a plane leaves it convex.
    NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLEFAN, plat::VT_TLVERTEX, rect_vtxlist,
                             static_cast<uint32_t>(vertex_num), 0);
}

void NgruDraw3DTriangleNL(const float (*points)[3], const uint8_t (*colours)[4],
                          const float (*uvs)[2]) {
    vertex_num = 3;
    Draw3DPolygon(points, colours, uvs);
}

void NgruDraw3DRectangleNL(const float (*points)[3], const uint8_t (*colours)[4],
                           const float (*uvs)[2]) {
    vertex_num = 4;
    Draw3DPolygon(points, colours, uvs);
}
