// Ylvane's dash attack: at each hand a flame with two smaller ones trailing it
// by one and two frames, from the run-up to the end of the strike; the six
// flames burn out together.
#include "fighters/abaEffect.h"
#include "moves/common/moveFrame.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"

namespace {

constexpr int kYlvaneABAChain = 3;
constexpr int kYlvaneABAHand[2] = {8, 11};
constexpr float kYlvaneABAScale = 1.28f;
constexpr float kSmaller = 0.3f;
constexpr float kYlvaneABARayOffset = -45.0f;

}  // namespace

void ylvaneABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || !abaGuardA(fa)) return;
    EFF_WORK flame[2][kYlvaneABAChain]{};  // on this stack: out of the lists before the program returns
    bool made = false;
    bool closing = false;
    uint16_t prevCue = uint16_t(fa->cue + 1);
    for (;;) {
        const uint16_t cue = fa->cue;
        if (!closing && cue != prevCue && cue == ABA_CUE_RUN && !made) {
            made = true;
            for (int h = 0; h < 2; ++h)
                for (int k = 0; k < kYlvaneABAChain; ++k) {
                    EFF_WORK& f = flame[h][k];
                    if (!effectSet(&f, &ylvaneEffectInfo[4], pl->side & 1, EFF_NO_SCALE)) continue;  // EFD05
                    abaPart(pl, kYlvaneABAHand[h], f.pos);
                    f.scaleX = f.scaleY = kYlvaneABAScale - kSmaller * float(k);
                    f.flags &= ~EFF_TOWARD;
                    f.rayOffset = kYlvaneABARayOffset;
                }
        }
        if (!closing && cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        // Each flame takes the place the one before it had.
        for (int h = 0; h < 2; ++h) {
            for (int k = kYlvaneABAChain - 1; k >= 1; --k)
                for (int c = 0; c < 3; ++c) flame[h][k].pos[c] = flame[h][k - 1].pos[c];
            abaPart(pl, kYlvaneABAHand[h], flame[h][0].pos);
        }
        prevCue = cue;
        TSNextProcess(1);
        if (closing) {
            if (!(flame[0][0].flags & EFF_IN_USE)) break;
        } else if (abaEnded(fa)) {
            closing = true;
            for (auto& hand : flame)
                for (EFF_WORK& f : hand)
                    if (f.flags & EFF_IN_USE) f.flags |= EFF_END_ANIM;
        }
        abaWaitStopSlow();
    }
    // They burn out on the same frame; any still listed goes now.
    EFF_WORK* own[2 * kYlvaneABAChain];
    for (int i = 0; i < 2 * kYlvaneABAChain; ++i) {
        own[i] = &flame[i / kYlvaneABAChain][i % kYlvaneABAChain];
        abaDelete(own[i]);
    }
    faWaitUnlinked(own, 2 * kYlvaneABAChain);
}
