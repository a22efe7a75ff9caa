// Dorak's dash attack: sparks crackle outward round his striking fist as he
// closes in, and the strike leaves a lightning afterglow.
#include <cmath>

#include "fighters/abaEffect.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"

namespace {

constexpr float kSparkRing = 300.0f;
constexpr float kDorakABADegToRad = 0.01745328f;
constexpr float kDorakABAGlowScale = 1.28f;
constexpr int kGlowFade = -32;

// A spark on a random point of a circle round the fist, pointing outward.
void dorakABASpark(const PL_DATA* pl, int p) {
    float at[3];
    abaPart(pl, p, at);
    const int r = ksRand() % 360;
    at[0] += -kSparkRing * std::cos(float(r) * kDorakABADegToRad);
    at[1] += kSparkRing * std::sin(float(r) * kDorakABADegToRad);
    if (EFF_WORK* e = abaSprite(pl, &dorakEffectInfo[9], EFF_END_ANIM, at, 2.56f, 1.28f, false))  // EF310
        e->rot = float(r + 180);
}

}  // namespace

void dorakABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !abaGuardA(fa)) return;
    const int p = abaAttackPart(pl);
    uint16_t prevCue = uint16_t(fa->cue + 1);
    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        if (cue == ABA_CUE_RUN || (cue == ABA_CUE_STRIKE_BEGIN && (ksRand() & 1) == 0)) dorakABASpark(pl, p);
        if (cue == ABA_CUE_STRIKE) {
            float at[3];
            abaPart(pl, p, at);
            if (EFF_WORK* e = abaSprite(pl, &dorakEffectInfo[1], EFF_END_ANIM, at, kDorakABAGlowScale,
                                        kDorakABAGlowScale)) {  // EF302
                e->rayOffset = ABAEffectCameraOffset[FT_DORAK] + 10.0f;
                abaFade(e, kGlowFade);
            }
        }
        prevCue = cue;
        TSNextProcess(1);
        if (abaEnded(fa)) break;
        abaWaitStopSlow();
    }
}
