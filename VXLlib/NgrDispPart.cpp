#include "VXLlib/NgrDispPart.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrDrawTriangle.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrTexGroup.h"
#include "platform/device.h"
#include "platform/plat.h"

float ptrmtx0_0, ptrmtx0_1, ptrmtx0_2, ptrmtx0_3;
float ptrmtx1_0, ptrmtx1_1, ptrmtx1_2, ptrmtx1_3;
float ptrmtx3_0, ptrmtx3_1, ptrmtx3_2, ptrmtx3_3;
float trans_mtx0[3], trans_mtx1[3], trans_mtx2[3];

namespace {

NGR_DISP_PART_AREA area;
bool areaAllocated = false;
void* areaBlock = nullptr;

// The three output vertices of the fast path.
plat::TLVertex vtx[3];

constexpr int kNoTextureYet = -100;

uint32_t rgb(float r, float g, float b) {
    return (ngrChannel(r) << 16) | (ngrChannel(g) << 8) | ngrChannel(b);
}

// Allocates the area for v vertices and n normals in one block:
// 4 v + ceil(v / 4) words, then n + ceil(n / 4) words, then n words.
void allocArea(int32_t v, int32_t n) {
    if (v < 1) v = 1;  // the area always holds at least one vertex
    if (n < 0) n = 0;
    const size_t vWords = 4 * size_t(v) + (size_t(v) + 3) / 4;
    const size_t nWords = n > 0 ? size_t(n) + (size_t(n) + 3) / 4 : 0;
    areaBlock = NgruCmalloc((vWords + nWords + size_t(n)) * 4);
    uint8_t* b = static_cast<uint8_t*>(areaBlock);
    area.vertex_cap = v;
    area.normal_cap = n;
    area.screen = reinterpret_cast<float(*)[4]>(b);
    area.vertex_done = b + 16 * size_t(v);
    area.intensity = reinterpret_cast<float*>(b + 4 * vWords);
    area.normal_done = b + 4 * vWords + 4 * size_t(n);
    area.white_colour = reinterpret_cast<uint32_t*>(b + 4 * (vWords + nWords));
    areaAllocated = true;
}

// The area, grown when the part needs more room than it was sized for (a part
// made or read outside the scene loader since the last reset).
NGR_DISP_PART_AREA* areaFor(const NGR_PART* p) {
    NGR_DISP_PART_AREA* a = NgrAllocDispPartArea();
    if (p->vertex_num > a->vertex_cap || p->normal_num > a->normal_cap) {
        const int32_t v = p->vertex_num > a->vertex_cap ? p->vertex_num : a->vertex_cap;
        const int32_t n = p->normal_num > a->normal_cap ? p->normal_num : a->normal_cap;
        NgrFreeDispPartArea();
        allocArea(v, n);
    }
    return &area;
}

// The normal's intensity, computed once per draw.
float normalIntensity(const NGR_PART* p, int n) {
    if (!area.normal_done[n]) {
        area.intensity[n] = ngrIntensity(p->normal[n]);
        area.normal_done[n] = 1;
    }
    return area.intensity[n];
}

uint32_t litColour(float i, const uint8_t* c, bool withTexture);
const uint8_t kWhiteRgb[3] = {255, 255, 255};

// The lit colour of a textured corner with the normal (white under the light:
// it depends on the normal alone), computed once per draw.
uint32_t normalWhiteColour(const NGR_PART* p, int n) {
    if (!(area.normal_done[n] & NGR_DISP_NORMAL_WHITE)) {
        area.white_colour[n] = litColour(normalIntensity(p, n), kWhiteRgb, true);
        area.normal_done[n] |= NGR_DISP_NORMAL_WHITE;
    }
    return area.white_colour[n];
}

// Four floats worked on side by side. Each lane is rounded as the same
// operation on one float would be, so the lanes hold exactly what the scalar
// sums and quotients would.
typedef float Lanes __attribute__((vector_size(16)));
// Lanes of four vertices: their comparisons' masks, two of their values in
// double precision.
typedef int32_t LaneMask __attribute__((vector_size(16)));
typedef double DoubleLanes __attribute__((vector_size(16)));

Lanes allLanes(float f) {
    return Lanes{f, f, f, f};
}
LaneMask allBits(int32_t b) {
    return LaneMask{b, b, b, b};
}

// The x, y and w rows of a 4 x 4 transform, each coefficient in every lane.
struct TransformLanes {
    Lanes x0, x1, x2, x3, y0, y1, y2, y3, w0, w1, w2, w3;
};

// Vertices i..i + 3 of v through t, lane j vertex i + j's, each sum in the
// order of the scalar transforms (v0 m0 + v1 m1 + v2 m2 + m3). Inlined into
// both batches' loops, which then keep t's lanes at hand instead of reading
// them again at each call.
__attribute__((always_inline)) inline void transform4(const float (*v)[3], int i, const TransformLanes& t, Lanes& x,
                                                      Lanes& y, Lanes& w) {
    const Lanes a = {v[i][0], v[i + 1][0], v[i + 2][0], v[i + 3][0]};
    const Lanes b = {v[i][1], v[i + 1][1], v[i + 2][1], v[i + 3][1]};
    const Lanes c = {v[i][2], v[i + 1][2], v[i + 2][2], v[i + 3][2]};
    x = a * t.x0 + b * t.x1 + c * t.x2 + t.x3;
    y = a * t.y0 + b * t.y1 + c * t.y2 + t.y3;
    w = a * t.w0 + b * t.w1 + c * t.w2 + t.w3;
}

// Stores four lanes of 0..255 as the four bytes at `to`, lane 0 first.
void storeBytes(uint8_t* to, LaneMask v) {
#if defined(__SSE2__)
    const __m128i words = _mm_packs_epi32(reinterpret_cast<__m128i>(v), reinterpret_cast<__m128i>(v));
    const int32_t bytes = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
    std::memcpy(to, &bytes, sizeof bytes);
#else
    for (int j = 0; j < 4; ++j) to[j] = static_cast<uint8_t>(v[j]);
#endif
}

// The screen rows as lanes (x row, y row, w row, unused), set for each part.
Lanes rowX, rowY, rowZ, rowC;
// The screen rectangle of the part being drawn (NgrScreenBounds), and the rows
// of its clip-space values (NgrClipRows), read at each draw.
NGR_SCREEN_BOUNDS screenBounds;
NGR_CLIP_ROWS clipRows;

void setScreenRows() {
    rowX = Lanes{ptrmtx0_0, ptrmtx1_0, ptrmtx3_0, 0.0f};
    rowY = Lanes{ptrmtx0_1, ptrmtx1_1, ptrmtx3_1, 0.0f};
    rowZ = Lanes{ptrmtx0_2, ptrmtx1_2, ptrmtx3_2, 0.0f};
    rowC = Lanes{ptrmtx0_3, ptrmtx1_3, ptrmtx3_3, 0.0f};
}

// A vertex's screen values:
// x' = (x row . v) / w + centre, y' = centre - (y row . v) / w, rhw = znear / w,
// the three sums and the three quotients taken in lanes; with them the sides of
// the screen rectangle it lies beyond (its vertex_done byte).
void screenOf(const NGR_PART* p, int vi) {
    float* s = area.screen[vi];
    const float* v = p->vertex[vi];
    const Lanes sum = Lanes{v[0], v[0], v[0], 0.0f} * rowX + Lanes{v[1], v[1], v[1], 0.0f} * rowY +
                      Lanes{v[2], v[2], v[2], 0.0f} * rowZ + rowC;
    const float w = sum[2];
    const Lanes q = Lanes{sum[0], sum[1], _znear, 1.0f} / Lanes{w, w, w, 1.0f};
    s[0] = q[0] + _x_window_center;
    s[1] = _y_window_center - q[1];
    s[2] = static_cast<float>(w * _dev_maximum_z + kNgrDepthBias);
    s[3] = q[2];
    area.vertex_done[vi] = static_cast<uint8_t>(
        NGR_DISP_VERTEX_DONE | ngrScreenOutcode(screenBounds, s[0], s[1]) << NGR_DISP_VERTEX_CODE_SHIFT);
}

// The screen values and codes of every vertex of the part, once per draw, as
// screenOf computes them, four vertices at a time (lane j of each value is
// vertex j's; each lane rounded as screenOf's lane or scalar operation, so the
// values are bit for bit screenOf's), and the vertices after the last group of
// four by screenOf. The fast path's parts are wholly in front of the camera
// and share their vertices among triangles, so most of their vertices are used.
void screenValuesOfPart(const NGR_PART* p) {
    const int n = p->vertex_num;
    const float(*v)[3] = p->vertex;
    const TransformLanes t = {allLanes(ptrmtx0_0), allLanes(ptrmtx0_1), allLanes(ptrmtx0_2), allLanes(ptrmtx0_3),
                              allLanes(ptrmtx1_0), allLanes(ptrmtx1_1), allLanes(ptrmtx1_2), allLanes(ptrmtx1_3),
                              allLanes(ptrmtx3_0), allLanes(ptrmtx3_1), allLanes(ptrmtx3_2), allLanes(ptrmtx3_3)};
    const Lanes znear = allLanes(_znear), xCentre = allLanes(_x_window_center), yCentre = allLanes(_y_window_center);
    const DoubleLanes depthScale = {_dev_maximum_z, _dev_maximum_z};
    const DoubleLanes depthBias = {static_cast<double>(kNgrDepthBias), static_cast<double>(kNgrDepthBias)};
    const Lanes minX = allLanes(screenBounds.minx), maxX = allLanes(screenBounds.maxx);
    const Lanes minY = allLanes(screenBounds.miny), maxY = allLanes(screenBounds.maxy);
    const LaneMask kLeft = allBits(NGR_SCREEN_LEFT), kRight = allBits(NGR_SCREEN_RIGHT),
                   kAbove = allBits(NGR_SCREEN_ABOVE), kBelow = allBits(NGR_SCREEN_BELOW),
                   kDone = allBits(NGR_DISP_VERTEX_DONE);
    float(*const screen)[4] = area.screen;
    uint8_t* const done = area.vertex_done;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Lanes x, y, w;
        transform4(v, i, t, x, y, w);
        const Lanes sx = x / w + xCentre;
        const Lanes sy = yCentre - y / w;
        const Lanes rhw = znear / w;
        const DoubleLanes wLow = {w[0], w[1]}, wHigh = {w[2], w[3]};
        const DoubleLanes dLow = wLow * depthScale + depthBias, dHigh = wHigh * depthScale + depthBias;
        const Lanes depth = {static_cast<float>(dLow[0]), static_cast<float>(dLow[1]), static_cast<float>(dHigh[0]),
                             static_cast<float>(dHigh[1])};
        // Vertex j's four values: sx, sy, depth, rhw.
        const Lanes t0 = __builtin_shufflevector(sx, sy, 0, 4, 1, 5);
        const Lanes t1 = __builtin_shufflevector(depth, rhw, 0, 4, 1, 5);
        const Lanes t2 = __builtin_shufflevector(sx, sy, 2, 6, 3, 7);
        const Lanes t3 = __builtin_shufflevector(depth, rhw, 2, 6, 3, 7);
        const Lanes s0 = __builtin_shufflevector(t0, t1, 0, 1, 4, 5);
        const Lanes s1 = __builtin_shufflevector(t0, t1, 2, 3, 6, 7);
        const Lanes s2 = __builtin_shufflevector(t2, t3, 0, 1, 4, 5);
        const Lanes s3 = __builtin_shufflevector(t2, t3, 2, 3, 6, 7);
        std::memcpy(screen[i], &s0, sizeof s0);
        std::memcpy(screen[i + 1], &s1, sizeof s1);
        std::memcpy(screen[i + 2], &s2, sizeof s2);
        std::memcpy(screen[i + 3], &s3, sizeof s3);
        const LaneMask code = ((sx < minX) & kLeft) | ((sx > maxX) & kRight) | ((sy < minY) & kAbove) |
                              ((sy > maxY) & kBelow);
        storeBytes(done + i, (code << NGR_DISP_VERTEX_CODE_SHIFT) | kDone);
    }
    for (; i < n; ++i) screenOf(p, i);
}

// True when the triangle's corners (their screen values computed) all lie beyond
// one side of the screen: it covers no pixel.
bool offScreen(const int16_t* vi) {
    const uint8_t shared = area.vertex_done[vi[0]] & area.vertex_done[vi[1]] & area.vertex_done[vi[2]];
    return shared >> NGR_DISP_VERTEX_CODE_SHIFT != 0;
}

// The screen values are kept in the order of a device vertex's first four.
static_assert(offsetof(plat::TLVertex, sx) == 0 && offsetof(plat::TLVertex, sy) == 4 &&
              offsetof(plat::TLVertex, sz) == 8 && offsetof(plat::TLVertex, rhw) == 12);
void putScreen(const float* s, plat::TLVertex& out) {
    std::memcpy(&out.sx, s, 4 * sizeof(float));
}

// The vertex alpha of the part display: the constant alpha, truncated, at most 255.
uint32_t partAlpha() {
    return ngrChannel(_color_alpha) << 24;
}

// A lit colour of the fast path (see the colour rules in NgrDispPartNC).
uint32_t litColour(float i, const uint8_t* c, bool withTexture) {
    if (_light_color_mode == 0) {
        if (withTexture) {
            const uint32_t grey = ngrChannel(i * 255.0f);
            return (grey << 16) | (grey << 8) | grey;
        }
        return rgb(c[0] * i, c[1] * i, c[2] * i);
    }
    if (withTexture) {
        const float d = i - _lamb;
        return rgb(_light_color[0] * d + _ambient, _light_color[1] * d + _ambient,
                   _light_color[2] * d + _ambient);
    }
    const float d = i - _lamb;
    return rgb((d * _flight_color[0] + _lamb) * c[0], (d * _flight_color[1] + _lamb) * c[1],
               (d * _flight_color[2] + _lamb) * c[2]);
}

void copyNormalRotation() {
    for (int i = 0; i < 3; ++i) {
        trans_mtx0[i] = _transmtx[i][0];
        trans_mtx1[i] = _transmtx[i][1];
        trans_mtx2[i] = _transmtx[i][2];
    }
}

const float kPartZeroUv[2] = {0.0f, 0.0f};

// The texture coordinates of corner k of triangle t. A part made or read from
// text may give a triangle without a texture no uv indices (-1): (0, 0) then.
const float* partUv(const NGR_PART* p, int t, int k) {
    const int i = p->uv_index[t][k];
    return i >= 0 ? p->uv[i] : kPartZeroUv;
}

bool hasVertexNormals(const NGR_PART* p, int t) {
    return p->normal_index != nullptr && p->normal_index[t][0] >= 0;
}

// The environment-map coordinates of triangle t into the part's texture
// coordinates at its uv indices: from the vertex normals (each normal once per
// draw) when the part has them, else from the face plane's normal.
void envCoordinates(NGR_PART* p, int t) {
    const int16_t* vi = p->vertex_index[t];
    const int16_t* ui = p->uv_index[t];
    if (p->shading != 0 && hasVertexNormals(p, t)) {
        const int16_t* ni = p->normal_index[t];
        for (int k = 0; k < 3; ++k) {
            if (area.normal_done[ni[k]]) continue;
            cal_textureUV(p->uv[ui[k]], p->vertex[vi[k]], p->normal[ni[k]]);
            area.normal_done[ni[k]] = 1;
        }
    } else {
        for (int k = 0; k < 3; ++k) cal_textureUV(p->uv[ui[k]], p->vertex[vi[k]], p->plane[t]);
    }
}

// The fast path of a plain part. In a frame nobody draws (a headless run that
// draws only the frames it looks at) the device would draw none of its
// triangles: only what the part leaves behind for the frames after it is done,
// its texture choices among the triangles that face the camera.
void NgrDispPartNC(NGR_PART* p, bool cull) {
    const bool textured = p->textured != 0;
    const bool smooth = p->shading == NGR_SHADING_SMOOTH;
    const bool unlit = (p->shading & NGR_SHADING_NOSHADING) != 0;
    const bool drawn = NgrRecordedFrameDrawn();
    if (drawn) {
        screenValuesOfPart(p);
        if (p->shading != 0 && p->normal_num > 0) std::memset(area.normal_done, 0, size_t(p->normal_num));
    }
    int current = kNoTextureYet;
    if (!textured) {
        NgrTextureID(-1);
        if (!drawn) return;
        current = -1;
    }
    const uint32_t alpha = partAlpha();
    for (int t = 0; t < p->triangle_num; ++t) {
        if (cull && !ngrFacesCamera(p->plane[t])) continue;
        int tex = -1;
        if (textured) {
            tex = p->texture_index[t];
            if (tex != current) {
                NgrTextureID(tex);
                current = tex;
            }
        }
        if (!drawn) continue;
        // A triangle wholly off the screen goes no further (after the texture
        // selection, which is recorded whether the triangle is drawn or not).
        const int16_t* vi = p->vertex_index[t];
        const float* screen[3] = {area.screen[vi[0]], area.screen[vi[1]], area.screen[vi[2]]};
        if (offScreen(vi)) continue;
        // The triangle is written in place into the command buffer (after the
        // texture selection, which may record a state before it).
        plat::TLVertex* out = NgrD3DTriangle_Buff();
        if (out == nullptr) continue;
        for (int k = 0; k < 3; ++k) {
            const float* uv = textured && tex != -1 ? partUv(p, t, k) : kPartZeroUv;
            out[k].tu = uv[0] / 256.0f;
            out[k].tv = uv[1] / 256.0f;
            out[k].specular = 0;
            putScreen(screen[k], out[k]);
        }

        const bool withTexture = textured && current != -1;
        // A corner with a texture is white: the colour table is not read for it.
        const uint8_t* c = withTexture ? kWhiteRgb : p->color[p->color_index[t]];
        if (unlit) {
            const uint32_t col = withTexture ? 0xFFFFFFu : rgb(c[0], c[1], c[2]);
            for (int k = 0; k < 3; ++k) out[k].color = alpha | col;
        } else if (smooth && hasVertexNormals(p, t)) {
            if (withTexture) {
                for (int k = 0; k < 3; ++k) out[k].color = alpha | normalWhiteColour(p, p->normal_index[t][k]);
            } else {
                for (int k = 0; k < 3; ++k)
                    out[k].color = alpha | litColour(normalIntensity(p, p->normal_index[t][k]), c, withTexture);
            }
        } else {
            const uint32_t col = alpha | litColour(ngrIntensity(p->plane[t]), c, withTexture);
            for (int k = 0; k < 3; ++k) out[k].color = col;
        }
    }
}

// The fast path of an environment-mapped part.
void NgrDispPartNCEM(NGR_PART* p, bool cull) {
    screenValuesOfPart(p);
    if (p->normal_num > 0) std::memset(area.normal_done, 0, size_t(p->normal_num));
    NgrTextureID(p->texture_index[0]);
    copyNormalRotation();
    const uint32_t white = partAlpha() | 0xFFFFFFu;
    for (plat::TLVertex& v : vtx) {
        v.color = white;
        v.specular = 0;
    }
    for (int t = 0; t < p->triangle_num; ++t) {
        if (cull && !ngrFacesCamera(p->plane[t])) continue;
        const int16_t* vi = p->vertex_index[t];
        for (int k = 0; k < 3; ++k) putScreen(area.screen[vi[k]], vtx[k]);
        // The texture coordinates are made for every triangle facing the camera
        // (they are kept in the part), drawn or not.
        envCoordinates(p, t);
        if (offScreen(vi)) continue;
        const int16_t* ui = p->uv_index[t];
        const float u0 = p->uv[ui[0]][0];
        for (int k = 0; k < 3; ++k) {
            float u = p->uv[ui[k]][0];
            if (k > 0) {
                if (u - u0 > 128.0f)
                    u -= 256.0f;
                else if (u - u0 < -128.0f)
                    u += 256.0f;
            }
            vtx[k].tu = u / 256.0f;
            vtx[k].tv = p->uv[ui[k]][1] / 256.0f;
        }
        NgrD3DDrawPrimitive_Buff(plat::PT_TRIANGLELIST, plat::VT_TLVERTEX, vtx, 3, 0);
    }
}


// Every vertex's codes for the pipeline's rejection tests into its vertex_done
// byte, four vertices at a time (the clip path's parts share few vertices, so
// taking them all costs less than one vertex at a time on demand): lane j of
// each sum is vertex j's clip-space value, summed in the order of ngrClipOf and
// compared as ngrClipOutcode compares, so the codes are exactly ngrClipOutcode's.
void clipCodesOfPart(const NGR_PART* p) {
    const int n = p->vertex_num;
    const float(*v)[3] = p->vertex;
    const NgrLanes* r = clipRows.row;
    const TransformLanes t = {allLanes(r[0][0]), allLanes(r[1][0]), allLanes(r[2][0]), allLanes(r[3][0]),
                              allLanes(r[0][1]), allLanes(r[1][1]), allLanes(r[2][1]), allLanes(r[3][1]),
                              allLanes(r[0][3]), allLanes(r[1][3]), allLanes(r[2][3]), allLanes(r[3][3])};
    const Lanes nearThreshold = allLanes(_znear_thresh);
    const Lanes farPlane = allLanes(_zfar);
    const bool farSet = _oow_zfar != 0xFFFF;
    const LaneMask kLeft = allBits(NGR_CLIP_LEFT), kRight = allBits(NGR_CLIP_RIGHT), kBelow = allBits(NGR_CLIP_BELOW),
                   kAbove = allBits(NGR_CLIP_ABOVE), kNear = allBits(NGR_CLIP_NEAR), kFar = allBits(NGR_CLIP_FAR),
                   kDone = allBits(NGR_DISP_VERTEX_DONE);
    uint8_t* const done = area.vertex_done;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        Lanes x, y, w;
        transform4(v, i, t, x, y, w);
        LaneMask code = ((x <= -w) & kLeft) | ((x >= w) & kRight) | ((y <= -w) & kBelow) | ((y >= w) & kAbove) |
                        (~(w > nearThreshold) & kNear);
        if (farSet) code |= (w >= farPlane) & kFar;
        storeBytes(done + i, (code << NGR_DISP_VERTEX_CODE_SHIFT) | kDone);
    }
    for (; i < n; ++i)
        done[i] = static_cast<uint8_t>(NGR_DISP_VERTEX_DONE |
                                                   ngrClipOutcode(clipRows, v[i]) << NGR_DISP_VERTEX_CODE_SHIFT);
}

// True when the pipeline would reject the triangle before shading it (behind the
// near threshold, outside one side of the view, or beyond the far plane when
// farTest): the part display skips the call, and with it the gathering of the
// corners. The codes are those clipCodesOfPart took at the draw's start.
__attribute__((always_inline)) inline bool pipelineRejects(const NGR_PART* p, int t, bool farTest) {
    const int16_t* vi = p->vertex_index[t];
    const uint8_t* done = area.vertex_done;
    return ngrClipRejects(static_cast<uint8_t>(done[vi[0]] >> NGR_DISP_VERTEX_CODE_SHIFT),
                          static_cast<uint8_t>(done[vi[1]] >> NGR_DISP_VERTEX_CODE_SHIFT),
                          static_cast<uint8_t>(done[vi[2]] >> NGR_DISP_VERTEX_CODE_SHIFT), farTest);
}

// The clip path: triangle by triangle through the pipeline.
void drawThroughPipeline(NGR_PART* p, bool cull) {
    static const float kNoCull[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    clipCodesOfPart(p);
    if (p->mapping & NGR_MAPPING_ENV) {
        NgrTextureID(p->texture_index[0]);
        if (p->normal_num > 0) std::memset(area.normal_done, 0, size_t(p->normal_num));
        copyNormalRotation();
        for (int t = 0; t < p->triangle_num; ++t) {
            if (cull && !ngrFacesCamera(p->plane[t])) continue;
            envCoordinates(p, t);
            if (pipelineRejects(p, t, false)) continue;
            const float* v[3];
            const float* uv[3];
            for (int k = 0; k < 3; ++k) {
                v[k] = p->vertex[p->vertex_index[t][k]];
                uv[k] = p->uv[p->uv_index[t][k]];
            }
            NgrDrawTriangleEM(v, p->plane[t], uv);
        }
        return;
    }
    const bool textured = p->textured != 0;
    int current = kNoTextureYet;
    if (!textured) {
        NgrTextureID(-1);
        current = -1;
    }
    for (int t = 0; t < p->triangle_num; ++t) {
        const float* uv[3] = {nullptr, nullptr, nullptr};
        const float* const* uvs = nullptr;
        if (textured) {
            const int tex = p->texture_index[t];
            if (tex != current) {
                NgrTextureID(tex);
                current = tex;
            }
        }
        // A triangle turned away goes no further: the pipeline's own face test,
        // made before the corners are gathered (and after the texture choice,
        // which is recorded whether the triangle is drawn or not).
        if (cull && !ngrFacesCamera(p->plane[t])) continue;
        if (pipelineRejects(p, t, true)) continue;
        if (textured && current != -1) {
            for (int k = 0; k < 3; ++k) uv[k] = partUv(p, t, k);
            uvs = uv;
        }
        // With a texture the corners are white and the colour table is not read.
        uint8_t base[4] = {255, 255, 255, 255};
        if (!uvs) {
            const uint8_t* c = p->color[p->color_index[t]];
            base[0] = c[0];
            base[1] = c[1];
            base[2] = c[2];
        }
        const uint8_t* cols[3] = {base, base, base};
        const float* v[3];
        for (int k = 0; k < 3; ++k) v[k] = p->vertex[p->vertex_index[t][k]];
        const float* plane = cull ? p->plane[t] : kNoCull;
        if (p->shading == NGR_SHADING_SMOOTH && hasVertexNormals(p, t)) {
            const float* n[3];
            for (int k = 0; k < 3; ++k) n[k] = p->normal[p->normal_index[t][k]];
            NgrDrawTriangleN(NGR_SHADE_SMOOTH, v, plane, cols, uvs, n);
        } else if (p->shading == NGR_SHADING_SMOOTH) {
            NgrDrawTriangleN(NGR_SHADE_FLAT, v, plane, cols, uvs, nullptr);
        } else {
            NgrDrawTriangleN(p->shading & NGR_SHADING_NOSHADING, v, plane, cols, uvs, nullptr);
        }
    }
}

}  // namespace

NGR_DISP_PART_AREA* NgrAllocDispPartArea() {
    if (!areaAllocated) allocArea(_ngr_max_vertex, _ngr_max_normal);
    return &area;
}

void NgrFreeDispPartArea() {
    if (!areaAllocated) return;
    NgruCfree(areaBlock);
    areaBlock = nullptr;
    area = NGR_DISP_PART_AREA{};
    areaAllocated = false;
}

void NgrDispPartCulling(NGR_PART* p, bool cull) {
    if (p == nullptr || p->triangle_num <= 0) return;
    areaFor(p);
    NgrCalcIParm();

    // The whole part against the view, by its bounding box.
    float w[8], x[8], y[8];
    int inFront = 0;
    for (int i = 0; i < 8; ++i) {
        w[i] = ngrDot4(_ptrmtx3, p->bbox[i]);
        if (w[i] > _znear_thresh) ++inFront;
    }
    if (inFront == 0) return;
    if (_oow_zfar != 0xFFFF) {
        bool allBeyond = true;
        for (int i = 0; i < 8; ++i) allBeyond = allBeyond && w[i] >= _zfar;
        if (allBeyond) return;
    }
    bool left = true, right = true, below = true, above = true;
    for (int i = 0; i < 8; ++i) {
        x[i] = ngrDot4(_ptrmtx0, p->bbox[i]);
        y[i] = ngrDot4(_ptrmtx1, p->bbox[i]);
        left = left && x[i] <= -w[i];
        right = right && x[i] >= w[i];
        below = below && y[i] <= -w[i];
        above = above && y[i] >= w[i];
    }
    if (left || right || below || above) return;

    ptrmtx0_0 = _hx_clip_window * _ptrmtx0[0];
    ptrmtx0_1 = _hx_clip_window * _ptrmtx0[1];
    ptrmtx0_2 = _hx_clip_window * _ptrmtx0[2];
    ptrmtx0_3 = _hx_clip_window * _ptrmtx0[3];
    ptrmtx1_0 = _hy_clip_window * _ptrmtx1[0];
    ptrmtx1_1 = _hy_clip_window * _ptrmtx1[1];
    ptrmtx1_2 = _hy_clip_window * _ptrmtx1[2];
    ptrmtx1_3 = _hy_clip_window * _ptrmtx1[3];
    ptrmtx3_0 = _ptrmtx3[0];
    ptrmtx3_1 = _ptrmtx3[1];
    ptrmtx3_2 = _ptrmtx3[2];
    ptrmtx3_3 = _ptrmtx3[3];
    setScreenRows();
    screenBounds = NgrScreenBounds();
    clipRows = NgrClipRows();

    if (inFront == 8) {
        if (p->mapping & NGR_MAPPING_ENV)
            NgrDispPartNCEM(p, cull);
        else
            NgrDispPartNC(p, cull);
    } else {
        drawThroughPipeline(p, cull);
    }
}

void NgrDispPart(NGR_PART* part) {
    NgrDispPartCulling(part, true);
}

float approx_atan2(float a, float b) {
    if (a > b) {
        if (a > -b) return 0.5f - 0.25f * b / a;
        return a > 0.0f ? 1.0f + 0.25f * a / b : -1.0f + 0.25f * a / b;
    }
    if (a > -b) return 0.25f * a / b;
    return -0.5f - 0.25f * b / a;
}

void cal_textureUV(float* uv, const float* vertex, const float* normal) {
    (void)vertex;
    float x = normal[0] * trans_mtx0[0] + normal[1] * trans_mtx0[1] + normal[2] * trans_mtx0[2];
    float y = normal[0] * trans_mtx1[0] + normal[1] * trans_mtx1[1] + normal[2] * trans_mtx1[2];
    float z = normal[0] * trans_mtx2[0] + normal[1] * trans_mtx2[1] + normal[2] * trans_mtx2[2];
    if (_scale_flag == 1) {
        x *= _oo_scale;
        y *= _oo_scale;
        z *= _oo_scale;
    }
    if (-0.0001f < x && x < 0.0001f && -0.0001f < z && z < 0.0001f)
        uv[0] = 128.0f;
    else
        uv[0] = (approx_atan2(x, -z) + 1.0f) * 128.0f;
    uv[1] = (y + 1.0f) * 128.0f;
}

void NgrSetPartEnvMapping(NGR_PART* p, int textureNumber) {
    if (p == nullptr) return;
    if (p->mapping & NGR_MAPPING_ENV) {
        p->texture_index[0] = static_cast<int16_t>(textureNumber);
        return;
    }
    const int tris = p->triangle_num > 0 ? p->triangle_num : 0;
    const bool normals = p->shading != 0 && p->normal_index != nullptr;
    // The uv count the conversion needs: one slot per corner, or the normals'
    // slots plus three for every triangle without vertex normals.
    int32_t count = normals ? p->normal_num : 0;
    if (normals) {
        for (int t = 0; t < tris; ++t)
            if (p->normal_index[t][0] < 0) count += 3;
    } else {
        count = 3 * tris;
    }
    if (count > 0x7FFF) {
        plat::debugf("NgrSetPartEnvMapping: %d texture coordinates do not fit a part\n", count);
        return;
    }
    if (p->textured) {
        NgruCfree(p->uv);
        NgruCfree(p->texture_index);
    }
    if (!p->textured || p->uv_index == nullptr) {
        NgruCfree(p->uv_index);
        p->uv_index = static_cast<int16_t(*)[3]>(NgruCmalloc(sizeof(int16_t[3]) * size_t(tris)));
        p->textured = 1;
    }
    p->texture_index = static_cast<int16_t*>(NgruCmalloc(sizeof(int16_t)));
    p->texture_index[0] = static_cast<int16_t>(textureNumber);
    int16_t next = static_cast<int16_t>(normals ? p->normal_num : 0);
    for (int t = 0; t < tris; ++t) {
        for (int k = 0; k < 3; ++k) {
            if (!normals)
                p->uv_index[t][k] = static_cast<int16_t>(3 * t + k);
            else if (p->normal_index[t][0] >= 0)
                p->uv_index[t][k] = p->normal_index[t][k];
            else
                p->uv_index[t][k] = next++;
        }
    }
    p->uv_num = static_cast<int16_t>(count);
    p->uv = static_cast<float(*)[2]>(NgruCmalloc(sizeof(float[2]) * size_t(count)));
    if (count > 0) std::memset(p->uv, 0, sizeof(float[2]) * size_t(count));
    p->mapping |= NGR_MAPPING_ENV;
}

void NgrDrawPartEnvMapping(NGR_PART* part, int textureNumber) {
    NgrSetPartEnvMapping(part, textureNumber);
    NgrDispPart(part);
}
