// Polygon, line and particle primitives: the pools, the polygon and line
// makers and their drawers.
#include "effect/Poly.h"

#include "VXLlib/Ngr.h"

#include <cmath>

LINE lineWork[LINE_WORK_MAX];
LINES linesWork[LINES_WORK_MAX];
DOT dotWork[DOT_WORK_MAX];
DOTS dotsWork[DOTS_WORK_MAX];
POS_WORK posWork[POS_WORK_MAX];
ELECTRIC electricWork[ELECTRIC_WORK_MAX];
POWDER powderWork[POWDER_WORK_MAX];
RING ringWork[RING_WORK_MAX];

void freePosWork(uint8_t index) {
    if (index < POS_WORK_MAX) posWork[index].use = 0;
}

LINE* setLine(const float* points, const uint8_t* colour0, const uint8_t* colour1) {
    if (!points || !colour0 || !colour1) return nullptr;
    for (LINE& l : lineWork) {
        if (l.head.kind & DRAW_IN_LIST) continue;
        for (int k = 0; k < 3; ++k) {
            l.point[0][k] = points[k];
            l.point[1][k] = points[3 + k];
            l.pos[k] = (points[k] + points[3 + k]) / 2.0f;
        }
        for (int c = 0; c < 4; ++c) {
            l.color[0][c] = colour0[c];
            l.color[1][c] = colour1[c];
        }
        l.flags = 0;
        if (!insertDrawList(&l.head, DRAW_KIND_LINE, 1)) return nullptr;
        return &l;
    }
    return nullptr;
}

void drawLine(LINE* line) {
    if (!line) return;
    NgrPushMatrix();
    NgrLoadIdentity();
    const int oldTex = NgrGetTextureID();
    NgrTextureID(-1);
    NgruDraw3DLine(line->point, line->color, nullptr);
    NgrTextureID(oldTex);
    NgrPopMatrix();
}

// ---- polygons -----------------------------------------------------------------------

POLY_WORK polyWork[POLY_WORK_MAX];
POLY_WORK* tmpPolyP = nullptr;

namespace {

POLY_WORK* makePoly(uint32_t kind, int corners, const float* plane, const float* uvs, int texture, int16_t alpha) {
    tmpPolyP = nullptr;
    for (POLY_WORK& p : polyWork) {
        if (p.head.kind & DRAW_IN_LIST) continue;
        if (plane)
            for (int k = 0; k < 4; ++k) p.plane[k] = plane[k];
        if (uvs) {
            for (int i = 0; i < corners; ++i) {
                p.uv[i][0] = uvs[2 * i];
                p.uv[i][1] = uvs[2 * i + 1];
            }
            p.texture = texture;
        } else {
            p.texture = -1;
        }
        p.alpha = alpha;
        p.head.depth = 1.0f;
        if (!insertDrawList(&p.head, kind, alpha == 255 ? 0 : 1)) return nullptr;
        tmpPolyP = &p;
        return &p;
    }
    return nullptr;
}

}  // namespace

POLY_WORK* SetPolyFT3(const float* plane, const float* uvs, int texture, int16_t alpha) {
    return makePoly(DRAW_KIND_POLY3, 3, plane, uvs, texture, alpha);
}

POLY_WORK* SetPolyFT4(const float* plane, const float* uvs, int texture, int16_t alpha) {
    return makePoly(DRAW_KIND_POLY4, 4, plane, uvs, texture, alpha);
}

void setPolyMatrix(POLY_WORK* poly, const float* base, const float* trans, const float* rot, const float* scale) {
    if (!poly) return;
    NgrPushMatrix();
    if (base)
        NgrLoadMatrixf(base);
    else
        NgrLoadIdentity();
    if (trans) NgrTranslatef(trans[0], trans[1], trans[2]);
    if (rot) {
        NgrRotateXf(rot[0]);
        NgrRotateYf(rot[1]);
        NgrRotateZf(rot[2]);
    }
    if (scale && scale[0] != 1.0f) NgrScalef(scale[0]);
    NgrGetMatrixf(poly->matrix);
    NgrPopMatrix();
}

void decideSortPos(POLY_WORK* poly, const float* /*trans*/, const float* /*vertices*/) {
    if (!poly) return;
    // The farthest corner under the polygon's matrix decides; a polygon of which
    // no corner projects keeps 1. The depth passes add the bias.
    const uint32_t kind = poly->head.kind & ~DRAW_LIST_BITS;
    const int corners = kind == DRAW_KIND_POLY3 || kind == DRAW_KIND_POLY_GT3 ? 3 : 4;
    float depth = 1.0f;
    NgrPushMatrix();
    NgrLoadMatrixf(poly->matrix);
    for (int i = corners - 1; i >= 0; --i) {
        float out[3];
        if (NgrProjectToScreen(poly->vertex[i], out) && out[2] < depth) depth = out[2];
    }
    NgrPopMatrix();
    poly->head.depth = depth;
}

void drawPoly(POLY_WORK* poly) {
    if (!poly || poly->alpha == 0) return;
    const bool translucent = poly->alpha != 255;
    NgrPushMatrix();
    NgrLoadMatrixf(poly->matrix);
    const int oldTex = NgrGetTextureID();
    NgrTextureID(poly->texture);
    int oldFunction = 0;
    if (translucent) {
        // Additive (destination factor one, 2) unless ordinary blending (inverse
        // source alpha, 6) is asked for; the function takes effect when blending
        // is switched on again.
        oldFunction = NgrGetAplaBlendFunction();
        const int function = (poly->flags & POLY_BLEND) ? 6 : 2;
        if (function != oldFunction) {
            NgrAlphaBlendingMode(0);
            NgrSetAlphaBlendFunction(function == 2 ? 1 : 0);
            NgrAlphaBlendingMode(1);
        }
        NgrSetColorAlphaValue(float(poly->alpha > 255 ? 255 : poly->alpha));
    }
    const int oldDepth = (translucent && (poly->flags & POLY_DEPTH_LESS)) ? NgrSetDepthMode(1) : -1;
    const float(*uv)[2] = poly->texture >= 0 ? poly->uv : nullptr;
    const uint32_t kind = poly->head.kind & ~DRAW_LIST_BITS;
    if (kind == DRAW_KIND_POLY3 || kind == DRAW_KIND_POLY_GT3)
        NgruDraw3DTriangleNL(poly->vertex, poly->color, uv);
    else
        NgruDraw3DRectangleNL(poly->vertex, poly->color, uv);
    if (oldDepth >= 0) NgrSetDepthMode(oldDepth);
    if (translucent) {
        NgrSetColorAlphaValue(255.0f);
        if (NgrGetAplaBlendFunction() != oldFunction) {
            NgrAlphaBlendingMode(0);
            NgrSetAlphaBlendFunction(oldFunction == 2 ? 1 : 0);
            NgrAlphaBlendingMode(1);
        }
    }
    NgrTextureID(oldTex);
    NgrPopMatrix();
}

const float* calcSpe(const float* v, int flip) {
    static float plane[4];
    const float u[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
    const float w[3] = {v[6] - v[0], v[7] - v[1], v[8] - v[2]};
    float n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const float len2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
    if (len2 > 0.0f) {
        const float len = std::sqrt(len2);
        for (float& c : n) c /= len;
    }
    if (flip)
        for (float& c : n) c = -c;
    plane[0] = n[0];
    plane[1] = n[1];
    plane[2] = n[2];
    plane[3] = -(n[0] * v[0] + n[1] * v[1] + n[2] * v[2]);
    return plane;
}
