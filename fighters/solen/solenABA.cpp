// Solen's dash attack: while he strikes, the striking limb sheds ice crystals
// wherever it moves fast.
#include <cstring>

#include "fighters/abaEffect.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"

namespace {

constexpr float kSolenABAScale = 1.92f;
constexpr float kFastAbove = 60.0f;  // units a frame
constexpr uint16_t kFrame = 6;       // the crystal starts part-way through its animation
constexpr float kSolenABARayOffset = -50.0f;
constexpr int kFade = -8;

}  // namespace

void solenABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int p = abaAttackPart(pl);
    float prev[3];
    abaPart(pl, p, prev);
    uint16_t prevCue = ABA_NO_CUE;
    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        float now[3];
        abaPart(pl, p, now);
        // The part's speed, not the distance since the last crystal.
        if (cue == ABA_CUE_STRIKE && getDistance3Dvec3(now, prev) > kFastAbove) {
            if (EFF_WORK* e = abaSprite(pl, &solenEffectInfo[0], 0, now, kSolenABAScale, kSolenABAScale)) {  // EF201
                e->frame = kFrame;
                e->rayOffset = kSolenABARayOffset;
                abaFade(e, kFade);
            }
        }
        std::memcpy(prev, now, sizeof prev);
        prevCue = cue;
        TSNextProcess(1);
        if (abaEnded(fa)) break;
    }
}
