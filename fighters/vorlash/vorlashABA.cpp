// Vorlash's dash attack: a gravity well turns at his striking foot from the
// run-up on, and the strike trails flickering, spinning vortices.
#include "fighters/abaEffect.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"

namespace {

constexpr float kWellScale = 1.92f;
constexpr float kWellTurn = 10.0f;   // degrees a frame
constexpr float kTailScale = 1.28f;
constexpr float kTailShrink = 0.05f;

// The tail flickers dark every third call, shrinks and spins at random.
void vorlashTailEffFunc(EFF_WORK* e) {
    const uint8_t shade = e->age % 3 == 0 ? 0 : 255;
    for (auto& c : e->color) c[0] = c[1] = c[2] = shade;
    e->scaleX -= kTailShrink;
    e->scaleY -= kTailShrink;
    e->rot = float(ksRand() % 360);
}

}  // namespace

void vorlashABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !abaGuardA(fa)) return;
    const int p = abaAttackPart(pl);
    EFF_WORK well{};  // on this stack: it has left the lists before the program returns
    bool made = false;
    uint16_t prevCue = uint16_t(fa->cue + 1);
    for (;;) {
        const uint16_t cue = fa->cue;
        float at[3];
        abaPart(pl, p, at);
        if (cue != prevCue && cue == ABA_CUE_RUN && !made && effectSet(&well, &vorlashEffectInfo[3], pl->side & 1, 0)) {
            well.scaleX = well.scaleY = kWellScale;
            well.flags &= ~EFF_TOWARD;
            well.rayOffset = ABAEffectCameraOffset[FT_VORLASH] + 0.1f;
            made = true;
        }
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        if (made && (well.flags & EFF_IN_USE)) {
            for (int k = 0; k < 3; ++k) well.pos[k] = at[k];
            well.rot += kWellTurn;
        }
        if (cue == ABA_CUE_STRIKE)
            if (EFF_WORK* e = abaSprite(pl, &vorlashEffectInfo[2], EFF_END_ANIM, at, kTailScale, kTailScale, false))
                e->func = vorlashTailEffFunc;  // EF503
        prevCue = cue;
        TSNextProcess(1);
        if (abaEnded(fa)) break;
        abaWaitStopSlow();
    }
    // The well closes on its end animation, which removes it.
    if (made && (well.flags & EFF_IN_USE)) well.flags |= EFF_END_ANIM;
    while (made && (well.flags & EFF_IN_USE)) TSNextProcess(1);
}
