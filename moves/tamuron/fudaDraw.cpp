// The paper talismans' quads (fudaDraw.h).
#include "moves/tamuron/fudaDraw.h"

#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"

int32_t fudaTexture(const EFFECT_INFO* row, int side, float* uvs) {
    const EFFECT_COORD* frame = effTextureFrame(row, 0);
    const float* t = effTexture(row, 0);
    if (!frame || !t) return -1;
    std::memcpy(uvs, t, 8 * sizeof(float));
    // The side's scene id is ORed into the frame's texture value, so one row gives each side its
    // own texture id; side & 1 keeps the index at 0 or 1.
    return int32_t(frame->texture) | effectSceneID[side & 1];
}

POLY_WORK* fudaQuad(const float (*corners)[3], const float* uvs, int32_t texture, const float* trans,
                    const float* rot, float scale) {
    POLY_WORK* poly = SetPolyFT4(nullptr, uvs, texture, 255);
    if (!poly) return nullptr;
    const float s[3] = {scale, scale, scale};
    setPolyMatrix(poly, nullptr, trans, rot, s);
    poly->flags = 0;
    std::memcpy(poly->vertex, corners, sizeof poly->vertex);
    for (auto& c : poly->color) c[0] = c[1] = c[2] = c[3] = 255;
    // The four corners lie as twelve floats in a row, so the first one's address passes them all.
    decideSortPos(poly, trans, &corners[0][0]);
    return poly;
}

void fudaCorners(const float* matrix, float dx, float dy, float dz, float rx, float ry, float rz,
                 const float (*in)[3], float (*out)[3]) {
    NgrPushMatrix();
    NgrLoadMatrixf(matrix);
    // The move comes before the turns, so dx, dy and dz run along the axes of matrix itself; after
    // them, the offset would swing with rx, ry and rz.
    if (dx != 0.0f || dy != 0.0f || dz != 0.0f) NgrTranslatef(dx, dy, dz);
    if (rx != 0.0f) NgrRotateXf(rx);
    if (ry != 0.0f) NgrRotateYf(ry);
    if (rz != 0.0f) NgrRotateZf(rz);
    for (int i = 0; i < 4; ++i) NgrTransToWorld(in[i], out[i]);
    NgrPopMatrix();
}
