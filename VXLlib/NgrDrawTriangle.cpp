#include "VXLlib/NgrDrawTriangle.h"

#include <cstring>

#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "platform/device.h"

namespace {

// Four floats worked on side by side; each lane is rounded as the same
// operation on one float would be.
typedef float Lanes __attribute__((vector_size(16)));

// The triangle batch. One call fills entry 0, and entry 1 when the near cut
// leaves two triangles; the other entries are never used.
constexpr int kBatch = 64;
float pointl[kBatch][3][4];    // clip-space x, y, z, w; after projection screen x, y, z / w, w
float texturel[kBatch][3][2];  // u, v in 1/256 of the texture
float colorl[kBatch][3][4];    // red, green, blue, alpha, 0..255
int32_t enable[kBatch];
int32_t list_count;
plat::TLVertex vtxlist[3];

const float kZeroUv[2] = {0.0f, 0.0f};
const float* const texture_dummy[3] = {kZeroUv, kZeroUv, kZeroUv};
// NgrDrawTriangle's own zero coordinate pair.
const float kZeroUvPlain[2] = {0.0f, 0.0f};
const float* const texture_dummy_plain[3] = {kZeroUvPlain, kZeroUvPlain, kZeroUvPlain};


// min(255, truncated v), and 0 for a negative value or NaN.
float truncTo255(float v) {
    return static_cast<float>(ngrChannel(v));
}

uint32_t packColor(const float* c) {
    return (ngrChannel(c[3]) << 24) | (ngrChannel(c[0]) << 16) | (ngrChannel(c[1]) << 8) | ngrChannel(c[2]);
}

// A lit channel: the ambient part stays white, only the diffuse part takes the
// light's colour in light colour mode.
float litChannel(float i, uint8_t byte, int ch) {
    if (_light_color_mode == 0) return i * static_cast<float>(byte);
    return (_lamb + (i - _lamb) * _flight_color[ch]) * static_cast<float>(byte);
}

// Clip-space w of the three vertices into the batch; the far test (when asked
// and a far plane is set); the near count; x and y; the view rejection on the
// uncut triangle. False when nothing is to be drawn; inFront counts the vertices
// beyond the near threshold.
//
// A vertex's x, y and w are taken side by side in four-float lanes: row i of
// the combined matrix (_prjmtx[i], whose lanes are the i-th elements of
// _ptrmtx0.._ptrmtx3) times the vertex's coordinate i, summed in the order of
// ngrDot4. Each lane is rounded as the same scalar operation would be, so the
// values are exactly ngrDot4's.
bool transformToBatch(const float* const* vertices, bool farTest, int* inFront) {
    const NGR_CLIP_ROWS rows = NgrClipRows();
    Lanes clip[3];
    float w[3];
    for (int k = 0; k < 3; ++k) {
        clip[k] = ngrClipOf(rows, vertices[k]);
        w[k] = clip[k][3];
    }
    if (farTest && _oow_zfar != 0xFFFF && w[0] >= _zfar && w[1] >= _zfar && w[2] >= _zfar)
        return false;
    int count = 0;
    for (int k = 0; k < 3; ++k)
        if (w[k] > _znear_thresh) ++count;
    if (count == 0) return false;
    for (int k = 0; k < 3; ++k) {
        float* p = pointl[0][k];
        p[0] = clip[k][0];
        p[1] = clip[k][1];
        p[2] = _znear;
        p[3] = w[k];
    }
    bool left = true, right = true, below = true, above = true;
    for (int k = 0; k < 3; ++k) {
        const float* p = pointl[0][k];
        left = left && p[0] <= -p[3];
        right = right && p[0] >= p[3];
        below = below && p[1] <= -p[3];
        above = above && p[1] >= p[3];
    }
    if (left || right || below || above) return false;
    *inFront = count;
    return true;
}

// Cuts the triangle of batch entry `tri` at the plane w = 0.98 x the near
// threshold. The first three output vertices replace it; a fourth makes the
// second triangle (o2, o3, o0) in entry `tri2`. Returns 0 (one triangle), 1 (two)
// or -1 (nothing left to draw).
int clip_z(int tri, int tri2) {
    const float t = 0.98f * _znear_thresh;
    float outP[5][4], outT[5][2], outC[5][4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const float wi = pointl[tri][i][3], wj = pointl[tri][j][3];
        const bool inI = wi > t, inJ = wj > t;
        if (inI) {
            for (int c = 0; c < 4; ++c) outP[n][c] = pointl[tri][i][c];
            for (int c = 0; c < 2; ++c) outT[n][c] = texturel[tri][i][c];
            for (int c = 0; c < 4; ++c) outC[n][c] = colorl[tri][i][c];
            ++n;
        }
        if (inI != inJ) {
            const float s = (t - wi) / (wj - wi);
            for (int c = 0; c < 4; ++c)
                outP[n][c] = pointl[tri][i][c] + (pointl[tri][j][c] - pointl[tri][i][c]) * s;
            for (int c = 0; c < 2; ++c)
                outT[n][c] = texturel[tri][i][c] + (texturel[tri][j][c] - texturel[tri][i][c]) * s;
            for (int c = 0; c < 4; ++c)
                outC[n][c] = colorl[tri][i][c] + (colorl[tri][j][c] - colorl[tri][i][c]) * s;
            ++n;
        }
        if (n > 4) return -1;
    }
    if (n < 3) return -1;
    auto put = [&](int entry, int k, int o) {
        for (int c = 0; c < 4; ++c) pointl[entry][k][c] = outP[o][c];
        for (int c = 0; c < 2; ++c) texturel[entry][k][c] = outT[o][c];
        for (int c = 0; c < 4; ++c) colorl[entry][k][c] = outC[o][c];
    };
    for (int k = 0; k < 3; ++k) put(tri, k, k);
    if (n == 3) return 0;
    put(tri2, 0, 2);
    put(tri2, 1, 3);
    put(tri2, 2, 0);
    return 1;
}

// Fills vertex k of vtxlist from batch entry e (projected values).
void fillVertex(int e, int k) {
    const float* p = pointl[e][k];
    plat::TLVertex& v = vtxlist[k];
    v.sx = p[0] + _x_window_center;
    v.sy = _y_window_center - p[1];
    v.sz = static_cast<float>(p[3] * _dev_maximum_z + kNgrDepthBias);
    v.rhw = p[2];
    v.color = packColor(colorl[e][k]);
    v.specular = kNgrSpecular;
    v.tu = texturel[e][k][0] / 256.0f;
    v.tv = texturel[e][k][1] / 256.0f;
}

// The flush: every enabled batch entry whose screen area is not within half a
// pixel of zero (doubled, either winding) is recorded as a triangle list.
void dpflattri() {
    const NGR_SCREEN_BOUNDS bounds = NgrScreenBounds();
    for (int e = 0; e < list_count; ++e) {
        if (enable[e] != 1) continue;
        for (int k = 0; k < 3; ++k) fillVertex(e, k);
        // A piece of the near cut may lie wholly off the screen: it covers no pixel.
        if (ngrScreenOutcode(bounds, vtxlist[0].sx, vtxlist[0].sy) &
            ngrScreenOutcode(bounds, vtxlist[1].sx, vtxlist[1].sy) &
            ngrScreenOutcode(bounds, vtxlist[2].sx, vtxlist[2].sy))
            continue;
        const float a = (vtxlist[1].sx - vtxlist[0].sx) * (vtxlist[2].sy - vtxlist[0].sy) -
                        (vtxlist[2].sx - vtxlist[0].sx) * (vtxlist[1].sy - vtxlist[0].sy);
        if (a > 0.5f || a < -0.5f)
            NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLELIST, plat::VT_TLVERTEX, vtxlist, 3, 0);
    }
}

void dptriangle() {
    dpflattri();
}

// The end of every cutting member: cut when a vertex was behind the threshold,
// project the one or two triangles and flush them.
void cutProjectFlush(int inFront) {
    int used = 1;
    if (inFront != 3) {
        const int r = clip_z(0, 1);
        if (r < 0) return;
        used = r == 1 ? 2 : 1;
    }
    // x / w x half width, y / w x half height and z / w, the three quotients in
    // lanes (the third scaled by 1, which leaves it exact).
    const Lanes half = {_hx_clip_window, _hy_clip_window, 1.0f, 1.0f};
    for (int e = 0; e < used; ++e) {
        for (int k = 0; k < 3; ++k) {
            float* p = pointl[e][k];
            const float w = p[3];
            const Lanes q = Lanes{p[0], p[1], p[2], 1.0f} / Lanes{w, w, w, 1.0f} * half;
            p[0] = q[0];
            p[1] = q[1];
            p[2] = q[2];
        }
        enable[e] = 1;
    }
    list_count = used;
    dptriangle();
}

// Colours of the lit members (types 0, 1, 2) into batch entry 0; false for a type
// the pipeline does not know.
bool shade(int type, const float* plane, const uint8_t* const* colours,
           const float* const* normals) {
    float i[3] = {0, 0, 0};
    switch (type) {
    case NGR_SHADE_FLAT:
        i[0] = i[1] = i[2] = ngrIntensity(plane);
        break;
    case NGR_SHADE_SMOOTH:
        for (int k = 0; k < 3; ++k) i[k] = ngrIntensity(normals[k]);
        break;
    case NGR_SHADE_NONE:
        break;
    default:
        return false;
    }
    for (int k = 0; k < 3; ++k)
        for (int ch = 0; ch < 3; ++ch)
            colorl[0][k][ch] = type == NGR_SHADE_NONE ? static_cast<float>(colours[k][ch])
                                                      : litChannel(i[k], colours[k][ch], ch);
    return true;
}

// The shared body of NgrDrawTriangleN and NgrDrawTriangle.
int drawLit(int type, const float* const* vertices, const float* plane,
            const uint8_t* const* colours, const float* const* uvs,
            const float* const* normals, const float* const* dummy) {
    NgrCalcIParm();
    if (!ngrFacesCamera(plane)) return 0;
    if (uvs == nullptr || NgrGetTextureID() == -1) uvs = dummy;
    int inFront = 0;
    if (!transformToBatch(vertices, true, &inFront)) return 0;
    if (!shade(type, plane, colours, normals)) return 0;
    for (int k = 0; k < 3; ++k) {
        texturel[0][k][0] = uvs[k][0];
        texturel[0][k][1] = uvs[k][1];
        colorl[0][k][3] = _alpha_blending_mode != 0
                              ? static_cast<float>(colours[k][3]) * (1.0f / 256.0f) * _color_alpha
                              : 255.0f;
    }
    cutProjectFlush(inFront);
    return 0;
}

// The shared body of the no-clip members; lightColourBytes selects NNC's rule.
int drawNoClip(int type, const float* const* vertices, const float* plane,
               const uint8_t* const* colours, const float* const* uvs,
               const float* const* normals, bool lightColourBytes) {
    NgrCalcIParm();
    if (!ngrFacesCamera(plane)) return 0;
    if (uvs == nullptr || NgrGetTextureID() == -1) uvs = texture_dummy;
    const bool lit = type == NGR_SHADE_FLAT || type == NGR_SHADE_SMOOTH;
    const float flat = type == NGR_SHADE_FLAT ? ngrIntensity(plane) : 0.0f;
    for (int k = 0; k < 3; ++k) {
        const float* v = vertices[k];
        const float w = ngrDot4(_ptrmtx3, v);
        const float x = ngrDot4(_ptrmtx0, v) / w * _hx_clip_window;
        const float y = ngrDot4(_ptrmtx1, v) / w * _hy_clip_window;
        float c[4];
        const float i = type == NGR_SHADE_SMOOTH ? ngrIntensity(normals[k]) : flat;
        for (int ch = 0; ch < 3; ++ch) {
            const uint8_t b = colours[k][ch];
            if (!lit)
                c[ch] = static_cast<float>(b);
            else if (lightColourBytes && _light_color_mode != 0)
                c[ch] = static_cast<float>((b * _light_color[ch]) >> 8) * i;
            else
                c[ch] = litChannel(i, b, ch);
        }
        c[3] = _alpha_blending_mode != 0
                   ? truncTo255(static_cast<float>(colours[k][3]) * (1.0f / 256.0f) * _color_alpha)
                   : 255.0f;
        plat::TLVertex& out = vtxlist[k];
        out.sx = x + _x_window_center;
        out.sy = _y_window_center - y;
        out.sz = static_cast<float>(w * _dev_maximum_z + kNgrDepthBias);
        out.rhw = _znear / w;
        out.color = packColor(c);
        out.specular = kNgrSpecular;
        out.tu = uvs[k][0] / 256.0f;
        out.tv = uvs[k][1] / 256.0f;
    }
    NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLELIST, plat::VT_TLVERTEX, vtxlist, 3, 0);
    return 0;
}

}  // namespace

NGR_CLIP_ROWS NgrClipRows() {
    NGR_CLIP_ROWS r;
    for (int i = 0; i < 4; ++i) std::memcpy(&r.row[i], _prjmtx[i], sizeof r.row[i]);
    return r;
}

int NgrDrawTriangleN(int type, const float* const* vertices, const float* plane,
                     const uint8_t* const* colours, const float* const* uvs,
                     const float* const* normals) {
    return drawLit(type, vertices, plane, colours, uvs, normals, texture_dummy);
}

int NgrDrawTriangle(int type, const float* const* vertices, const float* plane,
                    const uint8_t* const* colours, const float* const* uvs,
                    const float* const* normals) {
    return drawLit(type, vertices, plane, colours, uvs, normals, texture_dummy_plain);
}

int NgrDrawTriangleNC(int type, const float* const* vertices, const float* plane,
                      const uint8_t* const* colours, const float* const* uvs,
                      const float* const* normals) {
    return drawNoClip(type, vertices, plane, colours, uvs, normals, false);
}

int NgrDrawTriangleNNC(int type, const float* const* vertices, const float* plane,
                       const uint8_t* const* colours, const float* const* uvs,
                       const float* const* normals) {
    return drawNoClip(type, vertices, plane, colours, uvs, normals, true);
}

int NgrDrawTriangleEM(const float* const* vertices, const float* plane, const float* const* uvs) {
    (void)plane;
    NgrCalcIParm();
    if (uvs == nullptr) uvs = texture_dummy;
    int inFront = 0;
    if (!transformToBatch(vertices, false, &inFront)) return 0;
    const float alpha = _alpha_blending_mode != 0 ? truncTo255(_color_alpha) : 255.0f;
    for (int k = 0; k < 3; ++k) {
        texturel[0][k][0] = uvs[k][0];
        texturel[0][k][1] = uvs[k][1];
        colorl[0][k][0] = colorl[0][k][1] = colorl[0][k][2] = 255.0f;
        colorl[0][k][3] = alpha;
    }
    // The environment map's u wraps around at 256: keep the triangle on one side.
    const float u0 = texturel[0][0][0];
    for (int k = 1; k < 3; ++k) {
        float& u = texturel[0][k][0];
        if (u - u0 > 128.0f)
            u -= 256.0f;
        else if (u - u0 < -128.0f)
            u += 256.0f;
    }
    cutProjectFlush(inFront);
    return 0;
}
