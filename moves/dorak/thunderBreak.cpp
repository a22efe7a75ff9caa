// Dorak's thunder break (row 61): he calls a bolt down onto his hand inside a
// large flash; once the launching motion is over his effect timer runs (600
// fighting frames, counted down by the fighter core), and for as long as it
// runs his model flashes in a looping light pattern and sparks run along his
// limbs. His other electric moves read the running timer when they start (the
// charge). Registers nothing.
#include "effect/Effect.h"
#include "moves/common/bodyFlicker.h"
#include "moves/common/moveFrame.h"
#include "moves/dorak/dorakMoves.h"
#include "moves/dorak/dorakSub.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kThunderBreakAuraFrames = 20;
constexpr int kHandGlowAt = 20;   // frames into the launch
constexpr int kSoundBreak = 43;   // own bank
constexpr int kLimbs[4] = {6, 9, 12, 15};  // a spark lies on part k to k + 1, its second link on k + 1 to k + 2

// The flicker over his body lasts as long as the move.
constexpr auto kBreakLight = moveBodyFlicker(0x7fff);

// The body flash fades: following its owner (first owner word) when it has one.
void subAlpha(EFF_WORK* e) {
    if (const auto* pl = reinterpret_cast<const PL_DATA*>(e->work[0])) {
        e->pos[0] = pl->posX;
        e->pos[1] = pl->posY;
    }
    e->alpha = int16_t(e->alpha - 32);
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

// The hand glow shrinks and fades on the hand (its end animation deletes it).
void putHand(EFF_WORK* e) {
    if (const auto* pl = reinterpret_cast<const PL_DATA*>(e->work[0])) {
        const float* h = dorak::handPos(pl);
        for (int k = 0; k < 3; ++k) e->pos[k] = h[k];
    }
    e->scaleX -= 0.1f;
    e->scaleY -= 0.1f;
    e->alpha = int16_t(e->alpha - 32);
}

bool startupStands(const PL_DATA* pl) { return pl->action >= ACT_SPECIAL1; }

// The limb a spark takes: never one of the two taken before it.
int thunderBreakLimb(int* last) {
    int c;
    do c = ksRand() & 3;
    while (c == last[0] || c == last[1]);
    last[0] = last[1];
    last[1] = c;
    return kLimbs[c];
}

}  // namespace

void thunderBreak(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    // The start-up guard: four counted frames, the owner still in a special action.
    for (int n = 0; n < 4;) {
        if (!startupStands(pl)) return;
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
        if (!(timeSlow & 1)) ++n;
    }
    if (!startupStands(pl)) return;
    fa->cls = FA_CLS_SPECIAL;

    EFF_REF body = dorak::spriteAt(7, side, 0, pl->posX, pl->posY, 0.0f, 9.6f);
    if (EFF_WORK* e = body) {
        e->flags = (e->flags & ~EFF_TOWARD) | EFF_AWAY;
        e->work[0] = 0;
    }
    startThunderBolt(pl, kThunderBreakAuraFrames);
    plSound(pl, kSoundBreak, 0);

    // The launch: until the launcher's cue at the end of its motion.
    for (int counter = 0; fa->cue == BREAK_CUE_CAST; ++counter) {
        if (EFF_WORK* e = body) {
            e->pos[0] = pl->posX;
            e->pos[1] = pl->posY;
        }
        if (counter == kHandGlowAt) {
            if (EFF_WORK* e = effectSet(nullptr, &dorakEffectInfo[1], side, EFF_END_ANIM)) {
                const float* h = dorak::handPos(pl);
                for (int k = 0; k < 3; ++k) e->pos[k] = h[k];
                e->scaleX = e->scaleY = 6.4f;
                e->func = putHand;
                e->work[0] = reinterpret_cast<uintptr_t>(pl);
            }
        }
        TSNextProcess(1);
        if (pl->status & PL_ST_BEING_HIT) {
            if (EFF_WORK* e = body) {
                e->func = subAlpha;
                e->work[0] = reinterpret_cast<uintptr_t>(pl);
            }
            return;
        }
        while (timeStop) TSNextProcess(1);
    }

    // The charge: for as long as the effect timer runs.
    MTSetLightAnim(pl->motion, kBreakLight.data(), side);
    if (EFF_WORK* e = body) e->func = subAlpha;
    int last[2] = {5, 5};
    while (pl->effectTimer > 0) {
        if (faMovingFrame() && (ksRand() & 31) == 0) dorakLimbSpark(pl, thunderBreakLimb(last));
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
    }
    MTFinLightAnim(pl->motion);
}
