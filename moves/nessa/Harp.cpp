// Nessa's brutal harp (row 80, launched by her action 53 while a key trap of
// hers stands). A golden harp (item 1 of her effect-model set) fades in at her
// hands while sparkles twinkle there; its twelve strings light in travelling
// waves at each stroke of her motion (the launcher writes the stroke into the
// second private word: 1 from the first string up, 2 from the last down, 3 from
// the middle outward; the first stroke sounds her bank's 43). On cue 2 she
// strikes a shock wave: a band of light races out from her 200 a moving frame,
// and every frame of cue 2 an attack circle over the whole arena strikes her
// own key traps (the masks 0x4000/0x8000 of the launch: nothing else), each of
// which answers with a disc gliding away from where she stood, with the harp's
// third and fourth private words (life 120, radius 800) and a random tone. On
// cue 3, or when she is hit, the harp fades over 32 moving frames scattering
// sparkles, and the third private word is cleared as its play ends.
//
// The harp has no target circle and no threat. The attack's direction is her
// facing at the set-up (the slot's rotY, which nothing else sets). Past its
// guard only cue 3 or a hit on her ends the play, whatever action she is in.
//
// brutalHarpChild (row 81) is a bolt no move starts: 30 a frame along its
// direction for at most 41 frames, its circles growing by 3 from 100, ending on
// its first clash or fighter hit.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/nessa/nessaMoves.h"
#include "player/Hitcheck.h"
#include "player/kekkai.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace harpFx {
namespace {

constexpr uint8_t kBrightness[7] = {0, 255, 127, 63, 31, 15, 0};
constexpr uint8_t kLastState = 6;
constexpr int kMiddle = 6;

bool lit(uint8_t s) { return harpBrightness(s) != 0; }

}  // namespace

int harpBrightness(uint8_t state) { return state <= kLastState ? kBrightness[state] : 0; }

bool harpPluck(HARP_WAVE& w, int32_t order) {
    switch (order) {
    case HARP_PLUCK_FIRST: w.cur[0] = 1; return true;
    case HARP_PLUCK_LAST: w.cur[HARP_STRINGS - 1] = 1; return true;
    case HARP_PLUCK_MIDDLE: w.cur[kMiddle] = 1; return true;
    default: return false;
    }
}

void harpWaveStep(HARP_WAVE& w, int32_t order) {
    constexpr int last = HARP_STRINGS - 1;
    const auto grow = [&](int k) { w.next[k] = uint8_t(std::min<int>(w.cur[k] + 1, kLastState)); };
    const auto dark = [&](int k) {
        if (!lit(w.next[k])) w.next[k] = 0;
    };
    // The first string.
    if (lit(w.cur[0])) {
        if (w.cur[0] == 1 && (w.cur[1] == 0 || order == HARP_PLUCK_FIRST)) w.next[1] = 1;
        grow(0);
    } else {
        dark(0);
    }
    for (int k = 1; k < last; ++k) {
        if (lit(w.cur[k])) {
            const bool up = order == HARP_PLUCK_FIRST || (order == HARP_PLUCK_MIDDLE && k > kMiddle);
            const bool down = order == HARP_PLUCK_LAST || (order == HARP_PLUCK_MIDDLE && k < kMiddle);
            if (w.cur[k] == 1 && (w.cur[k + 1] == 0 || up)) w.next[k + 1] = 1;
            if (w.cur[k] == 1 && (w.cur[k - 1] == 0 || down)) w.next[k - 1] = 1;
            grow(k);
        } else {
            dark(k);
        }
    }
    // The last string.
    if (lit(w.cur[last])) {
        if (w.cur[last] == 1 && (w.cur[last - 1] == 0 || order == HARP_PLUCK_LAST)) w.next[last - 1] = 1;
        grow(last);
    } else {
        dark(last);
    }
    std::memcpy(w.cur, w.next, sizeof w.cur);
}

void disappearEffFunc(EFF_WORK* e) {
    if ((e->age & 1) || (e->flags & EFF_HIDDEN)) {
        const int reach = int(effWorkF(e, 3));
        const int draw = ksRand();
        const float r = reach > 0 ? float(draw % reach) : 0.0f;
        const float a = (180.0f - float(ksRand() & 0xfff) * 0.087890625f) * 0.017453292f;
        e->pos[0] = effWorkF(e, 1) + std::cos(a) * r;
        e->pos[1] = effWorkF(e, 2) + std::sin(a) * r;
        e->alpha = int16_t(ksRand() & 0xff);
    }
    e->flags &= ~EFF_HIDDEN;
    if (e->age > 10) deleteDrawList(&e->head);
}

}  // namespace harpFx

namespace {

constexpr int kHarpModelPart = 1;
constexpr uint32_t kModelMode = EM_GIVEN_MATRIX | EM_NO_SHADING | EM_TRANSLUCENT;  // 0xa04
constexpr int kHarpSparkleRow = 7;    // EFB08
constexpr int kHarpWaveRow = 2;       // EFB03: the band of light of the shock wave
constexpr float kHarpSparkleScale = 0.48f;
constexpr int kPluckSound = 43;   // own bank
constexpr float kWaveGrowth = 200.0f;
constexpr int kWaveQuads = 36;
constexpr int kAlphaStep = 8;


// The strings in the harp's own frame: top and bottom points.
constexpr float kStrings[harpFx::HARP_STRINGS][2][3] = {
    {{1.05f, 3.9f, 0}, {1.05f, -5.9f, 0}},   {{0.54f, 4.0f, 0}, {0.54f, -5.3f, 0}},
    {{0.03f, 4.1f, 0}, {0.03f, -4.8f, 0}},   {{-0.48f, 4.0f, 0}, {-0.48f, -4.2f, 0}},
    {{-0.99f, 3.9f, 0}, {-0.99f, -3.5f, 0}}, {{-1.5f, 3.3f, 0}, {-1.5f, -2.9f, 0}},
    {{-2.01f, 2.8f, 0}, {-2.01f, -2.3f, 0}}, {{-2.52f, 2.1f, 0}, {-2.52f, -1.7f, 0}},
    {{-3.03f, 2.0f, 0}, {-3.03f, -1.0f, 0}}, {{-3.54f, 1.8f, 0}, {-3.54f, -0.4f, 0}},
    {{-4.05f, 2.0f, 0}, {-4.05f, 0.2f, 0}},  {{-4.56f, 2.2f, 0}, {-4.56f, 0.8f, 0}},
};
constexpr float kStringTurn = -10.0f;  // degrees about z from the harp's frame

// A sparkle round (x, y) within `reach`, made hidden (it places itself).
void harpSparkle(int side, float x, float y, float reach, bool hand) {
    EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[kHarpSparkleRow], side, EFF_HIDDEN);
    if (!e) return;
    e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = kHarpSparkleScale;
    effSetWorkF(e, 1, x);
    effSetWorkF(e, 2, y);
    effSetWorkF(e, 3, reach);
    if (hand) e->flags &= ~EFF_TOWARD;
    e->func = harpFx::disappearEffFunc;
}

// The harp's matrix: at her root, turned as her root is, 32 to the unit, the
// frame's origin at (2.5, 1.5).
void harpMatrix(const PL_DATA* pl, float* m) {
    NgrPushMatrix();
    NgrLoadIdentity();
    if (pl->rootPos) NgrTranslatef(pl->rootPos[0], pl->rootPos[1], pl->rootPos[2]);
    if (pl->rootRot) {
        NgrRotateXf(pl->rootRot[0]);
        NgrRotateYf(pl->rootRot[1]);
        NgrRotateZf(pl->rootRot[2]);
    }
    NgrScalef(EM_PART_SCALE);
    NgrTranslatef(2.5f, 1.5f, 0.0f);
    NgrGetMatrixf(m);
    NgrPopMatrix();
}

// The lit strings under the harp's matrix, none brighter than the harp.
void drawStrings(const float* m, const harpFx::HARP_WAVE& w, int alpha) {
    NgrPushMatrix();
    NgrLoadMatrixf(m);
    NgrRotateZf(kStringTurn);
    for (int k = 0; k < harpFx::HARP_STRINGS; ++k) {
        const int b = harpFx::harpBrightness(w.cur[k]);
        if (b == 0) continue;
        float seg[6];
        NgrTransToWorld(kStrings[k][0], seg);
        NgrTransToWorld(kStrings[k][1], seg + 3);
        const uint8_t a = uint8_t(std::clamp(std::min(alpha, b), 0, 255));
        const uint8_t c[4] = {255, 255, 255, a};
        setLine(seg, c, c);
    }
    NgrPopMatrix();
}

// The shock wave round her: 36 quads of 10 degrees, a band 100 wide from
// radius - 50, textured across by the band of light.
void drawWave(int side, const float* centre, float radius) {
    const EFFECT_INFO* row = &nessaEffectInfo[kHarpWaveRow];
    const EFFECT_COORD* frame = effTextureFrame(row, 0);
    if (!frame || effectSceneID[side] < 0) return;
    const float u = float(frame->divisor);
    const float uv[4][2] = {{3 * u, 129}, {3 * u, 127}, {11 * u, 127}, {11 * u, 129}};
    const int texture = int(uint32_t(effectSceneID[side]) | frame->texture);
    const float t = std::tan(175.0f * 0.017453292f);
    const float r1 = radius - 50.0f, r2 = r1 + 100.0f;
    const float corners[4][3] = {{r1, t * r1, 0}, {r1, -t * r1, 0}, {r2, -t * r2, 0}, {r2, t * r2, 0}};
    const float one[3] = {1.0f, 1.0f, 1.0f};
    for (int k = 0; k < kWaveQuads; ++k) {
        POLY_WORK* p = SetPolyGT4(nullptr, &uv[0][0], texture, 256);
        if (!p) continue;
        p->bias = 0.0f;
        p->flags = 0;
        std::memcpy(p->vertex, corners, sizeof p->vertex);
        for (auto& c : p->color) c[0] = c[1] = c[2] = c[3] = 255;
        const float rot[3] = {0.0f, 0.0f, 10.0f * float(k)};
        setPolyMatrix(p, nullptr, centre, rot, one);
        decideSortPos(p, centre, &corners[0][0]);
    }
}

}  // namespace

void brutalHarpParent(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3)) return;

    fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->posZ = 0.0f;
    fa->threat = FA_THREAT_NONE;
    fa->targetId = fa->attackId = -1;
    fa->priv[1] = HARP_PLUCK_NONE;
    fa->priv[0] = HARP_SPARKLES_ON;
    fa->rotY = uint16_t(pl->rotY & 0xfff);

    EM_ITEM* model = pl->effectModels ? EMBasicSet(pl->effectModels, kHarpModelPart, kModelMode) : nullptr;
    if (model) model->alpha = 0;
    harpFx::HARP_WAVE w{};
    uint32_t frames = 0;
    float wave = 0.0f;
    bool plucked = false;
    uint16_t lastCue = fa->cue;

    // The play.
    for (;;) {
        const bool moving = faMovingFrame();
        if (fa->cue == HARP_CUE_WAVE) {
            if (lastCue != HARP_CUE_WAVE) {
                fa->posX = pl->posX;
                fa->posY = pl->posY;
                wave = 0.0f;
            }
            if (moving) wave += kWaveGrowth;
            const float at[3] = {pl->posX, pl->posY, pl->posZ};
            drawWave(side, at, wave);
            setAttack(fa, fa->attackMask, fa->rotY, fa->posX, fa->posY, 2.0f * kekkaiWidth);
        }
        lastCue = fa->cue;
        if (model) {
            harpMatrix(pl, model->worldMatrix);
            if (moving) {
                model->alpha = int16_t(std::min(255, model->alpha + kAlphaStep));
                if (harpFx::harpPluck(w, fa->priv[1]) && !plucked) {
                    plucked = true;
                    plSound(pl, kPluckSound);
                }
            }
            drawStrings(model->worldMatrix, w, model->alpha);
            if (moving) {
                harpFx::harpWaveStep(w, fa->priv[1]);
                fa->priv[1] = 0;
            }
        }
        if (moving && frames % 2 == 0 && fa->priv[0] == HARP_SPARKLES_ON) {
            float hand[3];
            faPartPosition(pl, pl->attackPart, hand);
            harpSparkle(side, hand[0], hand[1], 32.0f, true);
        }
        if (moving) ++frames;
        TSNextProcess(1);
        if ((pl->status & PL_ST_BEING_HIT) || fa->cue == HARP_CUE_END) break;
        while (timeStop) TSNextProcess(1);
    }

    // The fade.
    fa->priv[2] = 0;
    if (!model) {
        TSNextProcess(1);
        return;
    }
    while (model) {
        const bool moving = faMovingFrame();
        if (moving) {
            harpSparkle(side, model->worldMatrix[12], model->worldMatrix[13], 256.0f, false);
            model->alpha = int16_t(std::max(0, model->alpha - kAlphaStep));
        }
        drawStrings(model->worldMatrix, w, model->alpha);
        if (moving) {
            fa->priv[1] = 0;
            harpFx::harpWaveStep(w, 0);
        }
        if (model->alpha < 1) {
            EMFree(model);
            model = nullptr;
        }
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
    }
}

void brutalHarpChild(FA_DATA* fa) {
    if (!fa || !fa->owner) return;
    faSetUp(fa);
    fa->threat = FA_THREAT_SHOT;
    fa->work0 = fa->work1 = fa->work3 = 0.0f;
    fa->posZ = 0.0f;
    faSetVelocity(fa, 30.0f);
    float r = 100.0f;
    for (int n = 0; n < 41; ++n) {
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        r += 3.0f;
        faRegister(fa, r);
        TSNextProcess(1);
        const FA_READ hit = faRead(fa);
        if (hit.clash || hit.strike) break;
    }
    faUnregister(fa);
}
