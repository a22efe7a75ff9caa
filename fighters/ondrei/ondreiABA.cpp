// Ondrei's dash attack: his hands glow with light from the run-up on, and the
// strike throws off sparkles at each hand in turn.
#include "fighters/abaEffect.h"
#include "moves/common/moveFrame.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"

namespace {

constexpr int kOndreiABAHand[2] = {8, 11};
constexpr float kOndreiABAGlowScale = 1.28f;
constexpr float kGlowRayOffset = -35.0f;
constexpr float kSparkleScale = 0.64f;
constexpr int kSparkleAge = 10;

// A sparkle twinkles round where it was made, then goes.
void ondreiEffFunc(EFF_WORK* e) {
    if (e->age > kSparkleAge) {
        deleteDrawList(&e->head);
        return;
    }
    e->pos[0] = effWorkF(e, 1) + float(3 * (3 - (ksRand() & 7)));
    e->pos[1] = effWorkF(e, 2) + float(3 * (3 - (ksRand() & 7)));
    const float s = (0.1f + 0.01f * float(3 - (ksRand() & 7))) * 6.4f;
    e->scaleX = e->scaleY = s;
    e->alpha = int16_t(36 * (ksRand() & 7));
}

}  // namespace

void ondreiABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !abaGuardA(fa)) return;
    EFF_WORK glow[2]{};  // on this stack: out of the lists before the program returns
    int counter = 0;
    uint16_t prevCue = uint16_t(fa->cue + 1);
    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue != prevCue && cue == ABA_CUE_RUN) {
            for (int h = 0; h < 2; ++h) {
                if (!effectSet(&glow[h], &ondreiEffectInfo[14], pl->side & 1, 0)) continue;  // EF715
                abaPart(pl, kOndreiABAHand[h], glow[h].pos);
                glow[h].scaleX = glow[h].scaleY = kOndreiABAGlowScale;
                glow[h].flags &= ~EFF_TOWARD;
                glow[h].rayOffset = kGlowRayOffset;
            }
        }
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        if (cue == ABA_CUE_STRIKE) {
            float at[3];
            abaPart(pl, kOndreiABAHand[(counter & 1) ? 0 : 1], at);
            if (EFF_WORK* e = abaSprite(pl, &ondreiEffectInfo[0], 0, at, kSparkleScale, kSparkleScale, false)) {  // EF701
                e->func = ondreiEffFunc;
                effSetWorkF(e, 1, at[0]);
                effSetWorkF(e, 2, at[1]);
            }
        }
        for (int h = 0; h < 2; ++h) {
            if (!(glow[h].flags & EFF_IN_USE)) continue;
            abaPart(pl, kOndreiABAHand[h], glow[h].pos);
            glow[h].rot += float(ksRand() % 360);
        }
        prevCue = cue;
        ++counter;
        TSNextProcess(1);
        if (abaEnded(fa)) break;
        abaWaitStopSlow();
    }
    // Each glow still listed goes, the second even when the first was never made.
    EFF_WORK* own[2] = {&glow[0], &glow[1]};
    for (EFF_WORK* e : own) abaDelete(e);
    faWaitUnlinked(own, 2);
}
