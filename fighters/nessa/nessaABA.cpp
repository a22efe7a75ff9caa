// Nessa's dash attack: a streak of sound between her hands, pointing along her
// forearms, every fourth frame of the run-up; then waves of sound rolling
// forward from her every fourth frame of the strike.
#include <cmath>

#include "fighters/abaEffect.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"

namespace {

constexpr float kNessaABARadToDeg = 57.29578f;
constexpr float kNessaABADegToRad = 0.01745328f;
constexpr int kNessaABAEvery = 4;
constexpr float kWaveStep = 30.0f;
constexpr float kWaveSpeedUp = 1.05f;
constexpr int kWaveAge = 7;

// The streak lies between the hands along the forearms, brightens and narrows.
void nessaABAFunc(EFF_WORK* e) {
    const auto* pl = reinterpret_cast<const PL_DATA*>(e->work[0]);
    if (pl) {
        float a[3], b[3], c[3], d[3];
        abaPart(pl, 8, a);
        abaPart(pl, 11, b);
        abaPart(pl, 7, c);
        abaPart(pl, 10, d);
        const float hx = (a[0] + b[0]) * 0.5f, hy = (a[1] + b[1]) * 0.5f;
        e->pos[0] = hx;
        e->pos[1] = hy;
        e->rot = -std::atan2(hy - (c[1] + d[1]) * 0.5f, hx - (c[0] + d[0]) * 0.5f) * kNessaABARadToDeg;
    }
    e->alpha = int16_t(e->alpha + 16 > 256 ? 256 : e->alpha + 16);
    e->scaleX -= 0.4f;
    e->scaleY -= 0.8f;
    if (e->scaleY < 0.0f) deleteDrawList(&e->head);
}

// A wave rolls on, faster and wider, and fades once it is a few frames old.
void nessaABAFunc2(EFF_WORK* e) {
    float wx = effWorkF(e, 1), wy = effWorkF(e, 2);
    e->pos[0] += wx;
    e->pos[1] += wy;
    effSetWorkF(e, 1, wx * kWaveSpeedUp);
    effSetWorkF(e, 2, wy * kWaveSpeedUp);
    e->scaleX += 0.15f;
    e->scaleY += 0.3f;
    if (e->age > kWaveAge) {
        e->alpha = int16_t(e->alpha - 32);
        if (e->alpha <= 0) deleteDrawList(&e->head);
    }
}

}  // namespace

void nessaABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const EFFECT_INFO* row = &nessaEffectInfo[2];  // EFB03
    float wx = 0.0f, wy = 0.0f;
    int i = 0;
    uint16_t prevCue = ABA_NO_CUE;
    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue == ABA_CUE_RUN && i % kNessaABAEvery == 0 && i >= kNessaABAEvery) {
            static constexpr float kOrigin[3] = {0.0f, 0.0f, 0.0f};
            if (EFF_WORK* e = abaSprite(pl, row, 0, kOrigin, 3.2f, 6.4f, false)) {
                e->alpha = 0;
                e->func = nessaABAFunc;
                e->work[0] = reinterpret_cast<uintptr_t>(pl);
            }
        }
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        if (cue == ABA_CUE_STRIKE) {
            if (cue != prevCue) {
                const float t = (180.0f - float(pl->rotY & 0xfff) * 0.087890625f) * kNessaABADegToRad;
                wx = kWaveStep * std::cos(t);
                wy = kWaveStep * std::sin(t);
            }
            if (i % kNessaABAEvery == 0) {
                const float at[3] = {pl->posX, pl->posY, 0.0f};
                if (EFF_WORK* e = abaSprite(pl, row, 0, at, 0.0f, 0.0f, false)) {
                    e->rot = -std::atan2(-wy, -wx) * kNessaABARadToDeg;
                    e->func = nessaABAFunc2;
                    effSetWorkF(e, 1, wx);
                    effSetWorkF(e, 2, wy);
                }
            }
        }
        prevCue = cue;
        ++i;
        TSNextProcess(1);
        if (abaEnded(fa)) break;
        abaWaitStopSlow();
    }
}
