// Stand-ins for the effects services until the effects land: the pools are not
// here, the effect-info tables hold only empty rows, and nothing is made from
// them. effectSet lists a caller's record for a row that has frames (no such row
// exists until the effects land), so the owner rules of the draw lists hold from
// now on.
#include "effect/Effect.h"
#include "effect/Emctrl.h"

#include "runtime/Tssvc.h"

#include <cmath>
#include <cstring>

// An empty row (no frames), and the end row of every table.
#define KS_NO_ROW {}
#define KS_END_ROW {nullptr, {}, {}, 0x200000, "END_EFFECT_INFO"}

const EFFECT_INFO commonEffectInfo[20] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO ravoEffectInfo[14] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO solenEffectInfo[25] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO dorakEffectInfo[15] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO tamuronEffectInfo[29] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO vorlashEffectInfo[21] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO lirelEffectInfo[28] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO ondreiEffectInfo[19] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO zhalEffectInfo[14] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO brondEffectInfo[22] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO ikarumiEffectInfo[21] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO nessaEffectInfo[22] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO fenroEffectInfo[29] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_END_ROW};
const EFFECT_INFO ylvaneEffectInfo[10] = {
    KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW, KS_NO_ROW,
    KS_NO_ROW,
    KS_END_ROW};

#undef KS_NO_ROW
#undef KS_END_ROW

int32_t effectSceneID[4] = {-1, -1, -1, -1};
EFF_WORK* tmpEffectP = nullptr;

EFF_WORK* effectSet(EFF_WORK* work, const EFFECT_INFO* row, int sceneIndex, uint32_t flags) {
    // No pool yet, and an empty row names nothing to show.
    if (!work || !row || !row->coord) return nullptr;
    // A record whose kind word still says "listed" but that no list holds (its
    // owner's earlier life ended, or the memory is reused) starts afresh.
    if ((work->head.kind & DRAW_IN_LIST) && !isDrawListed(&work->head)) work->head.kind = 0;
    if (work->head.kind & DRAW_IN_LIST) deleteDrawList(&work->head);
    work->head.kind = DRAW_KIND_EFFECT;
    work->slot = sceneIndex;
    EffectChange(work, row, sceneIndex);
    std::memset(work->color, 255, sizeof work->color);
    work->alpha = 255;
    work->func = nullptr;
    work->frame = 0;
    work->age = 0;
    work->flags |= flags | (row->flags & 0x1bf) | EFF_IN_USE;
    const TS_HANDLE owner = TSGetHandle(TSGetTCBPointer());
    if (!addDrawListOwned(&work->head, (row->flags & EFF_TRANSLUCENT) ? 1 : 0, owner)) return nullptr;
    return work;
}

void EffectChange(EFF_WORK* work, const EFFECT_INFO* row, int) {
    if (!work || !row) return;
    work->coord = row->coord;
    for (int i = 0; i < 4; ++i) {
        work->anim[i] = row->anim[i];
        work->animEnd[i] = row->animEnd[i];
    }
}
int effTexture(const EFFECT_INFO*, int, int, int16_t) { return -1; }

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

KS_PENDING_TASK(EFChargeTask)
KS_PENDING_TASK(eraseEffTask)

// Replaced by the effect pools' own reset (the sprite, polygon and particle pools).
void initDrawList() { clearDrawList(); }
// Replaced by the effect scenes' loading.
void readEffectTexture() {}
// Replaced by the clash and vanish slots.
void initEraseEffWork() {}
// Replaced by the effect models: no set is loaded.
EM_DATA bgData = {-1, -1, -1};
void EMInitCommon() {}
void EMInitLogo() {}
