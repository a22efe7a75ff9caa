// Stand-ins for the effects services until the effects land: nothing is made.
#include "effect/Effect.h"

#include <cmath>

int32_t effectSceneID[4] = {-1, -1, -1, -1};
EFF_WORK* tmpEffectP = nullptr;
POLY_WORK* tmpPolyP = nullptr;

EFF_WORK* effectSet(EFF_WORK*, const EFFECT_INFO*, int, uint32_t) { return nullptr; }
void EffectChange(EFF_WORK*, const EFFECT_INFO*, int) {}
int effTexture(const EFFECT_INFO*, int, int, int16_t) { return -1; }
POLY_WORK* SetPolyFT3(const float*, const float*, int, int16_t) { return nullptr; }
POLY_WORK* SetPolyFT4(const float*, const float*, int, int16_t) { return nullptr; }
void setPolyMatrix(POLY_WORK*, const float*, const float*, const float*, const float*) {}
void decideSortPos(POLY_WORK*, const float*, const float*) {}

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

LINES* setLines(const float*, const void*, float, float, const float*, float, int, int, const uint8_t*,
                const uint8_t*, int) {
    return nullptr;
}
DOTS* setDots(float, float, float, const void*, float, float, float, float, float, int, float, const uint8_t*, int) {
    return nullptr;
}
EFF_WORK* setFlash(const float*, int, const uint8_t*, int, int) { return nullptr; }
void initEmissonThunder(int, const float*, const float*, int, int) {}
void shotOutSel(FA_DATA*) {}
void shotOutSel2(FA_DATA*) {}
void WinLostEffect(PL_DATA*) {}
