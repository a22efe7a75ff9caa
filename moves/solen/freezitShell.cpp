// Solen's ice shell (row 117): while he gathers frost, ice streams in towards
// him; at the cue a translucent shell surrounds him for as long as his effect
// timer runs. While it stands his body is a target only for close attacks, and
// a circle of radius 300 around him strikes every enemy shot that enters it;
// the shell flashes at each contact and breaks into shards when the timer runs
// out or he is hit.
#include <cmath>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/solen/solenMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

FREEZIT_SHELL_WORK freezitShellWork[2];

namespace {

constexpr float kFreezitShellRadius = 300.0f;
constexpr int kSoundShell = 40;  // own bank
constexpr int16_t kStandAlpha = 159;

// Owner words of the frost particles and of the shell.
enum : int { W_COS = 1, W_SIN = 2, W_EXTRA = 3, W_DISTANCE = 4 };
enum : int { W_ENDING = 1, W_SLOT = 4, W_SERIAL = 3 };

void hideWithOwner(EFF_WORK* e, const PL_DATA* owner) {
    if (owner->status & PL_ST_HIDDEN)
        e->flags |= EFF_HIDDEN;
    else
        e->flags &= ~EFF_HIDDEN;
}

}  // namespace

// Frost streaming in: 20 calls from 200 units out to his body.
void gatherEffFunc(EFF_WORK* e) {
    const PL_DATA* owner = solenSceneOwner(e->slot);
    hideWithOwner(e, owner);
    const int32_t distance = int32_t(uint32_t(e->work[W_DISTANCE]));
    const float d = float(distance) + effWorkF(e, W_EXTRA);
    e->pos[0] = owner->posX + d * effWorkF(e, W_COS);
    e->pos[1] = owner->posY + d * effWorkF(e, W_SIN);
    e->alpha = int16_t(e->alpha - 8);
    e->work[W_DISTANCE] = uint32_t(distance - 10);
    if (distance - 10 <= 0 || e->alpha <= 0) deleteDrawList(&e->head);
}

// The shell: it grows to full size in 16 calls, fades in to its standing alpha,
// flashes while its slot reports a shot met, and once the shield is down (the
// timer out or Solen hit) sheds shards while it fades away. The slot is read
// only while it is still the shell's.
void shellEffFunc(EFF_WORK* e) {
    const PL_DATA* owner = solenSceneOwner(e->slot);
    e->pos[0] = owner->posX;
    e->pos[1] = owner->posY;
    hideWithOwner(e, owner);
    const float t = std::fmin(e->scaleX / 32.0f * 5.0f + 0.05f, 0.8f);
    e->scaleX = e->scaleY = t * 32.0f * 0.2f;
    if (effWorkF(e, W_ENDING) == 0.0f && (owner->effectTimer == 0 || (owner->status & PL_ST_BEING_HIT)))
        effSetWorkF(e, W_ENDING, 1.0f);
    if (effWorkF(e, W_ENDING) != 0.0f) {
        if (EFF_WORK* s = effectSet(nullptr, &solenEffectInfo[0], e->slot, EFF_HIDDEN)) {
            float dx, dy;
            faDirection(uint16_t((ksRand() & 0x3ff) * 4), &dx, &dy);
            const float d = float(ksRand() & 3) * 128.0f;
            s->pos[0] = owner->posX + d * dx;
            s->pos[1] = owner->posY + d * dy;
            s->pos[2] = 0.0f;
            s->scaleX = s->scaleY = 1.92f;
            s->func = endShellEffFunc;
        }
        e->alpha = int16_t(e->alpha - 8);
        if (e->alpha <= 0) deleteDrawList(&e->head);
        return;
    }
    if (e->alpha < kStandAlpha) {
        e->alpha = int16_t(std::min(e->alpha + 8, int(kStandAlpha)));
    } else {
        const FA_DATA* slot = solenKeptSlot(e, W_SLOT, W_SERIAL);
        if (slot && (slot->status & FA_ST_HIT))
            e->alpha = 255;
        else
            e->alpha = int16_t(std::max(e->alpha - 8, int(kStandAlpha)));
    }
}

// A shard of the breaking shell: hidden with its owner, it ends with its animation.
void endShellEffFunc(EFF_WORK* e) { hideWithOwner(e, solenSceneOwner(e->slot)); }

void freezitShell(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    fa->cls = FA_CLS_SPECIAL;
    fa->targetId = fa->attackId = -1;
    if (!faStartupGuard(fa, ACT_SPECIAL1, FT_SOLEN, 3, true)) return;
    const int side = pl->side & 1;
    uint16_t prevCue = fa->cue;
    fa->threat = 0;
    fa->radius = kFreezitShellRadius;
    fa->targetId = -1;  // nothing can erase the shell
    fa->attackId = -1;

    for (;;) {
        bool end = false;
        if (fa->cue == 0) {
            if (pl->status & PL_ST_BEING_HIT) break;
            if (faMovingFrame()) {
                if (EFF_WORK* e = effectSet(nullptr, &solenEffectInfo[0], side, 0)) {
                    e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
                    e->scaleX = e->scaleY = 1.92f;
                    changeAnimPat(e, 2);
                    changeAnimPat(e, 0);
                    float dx, dy;
                    faDirection(uint16_t(ksRand() & 0xfff), &dx, &dy);
                    effSetWorkF(e, W_COS, dx);
                    effSetWorkF(e, W_SIN, dy);
                    effSetWorkF(e, W_EXTRA, float((ksRand() & 63) * 4));
                    e->work[W_DISTANCE] = 200;
                    e->func = gatherEffFunc;
                }
            }
        } else if (fa->cue == 1) {
            if (fa->cue != prevCue) {
                if (EFF_WORK* e = effectSet(nullptr, &solenEffectInfo[7], side, EFF_NO_CULL | EFF_DEPTH_CURVE)) {
                    e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
                    e->scaleX = e->scaleY = 0.0f;
                    e->alpha = 0;
                    effSetWorkF(e, W_ENDING, 0.0f);
                    solenKeepSlot(e, W_SLOT, W_SERIAL, fa);
                    e->func = shellEffFunc;
                }
                freezitShellWork[side].shellFlag = 1;
                plSound(pl, kSoundShell);
            }
            if (pl->effectTimer == 0 || (pl->status & PL_ST_BEING_HIT)) {
                end = true;
            } else {
                pl->targetType = shellGuardTarget(side);
                fa->attackId = int16_t(
                    setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), pl->posX, pl->posY, kFreezitShellRadius));
            }
        }
        if (end) break;
        prevCue = fa->cue;
        TSNextProcess(1);
        fa->status &= ~FA_ST_HIT;
        if (solenHitClass(fa->attackId) >= FA_CLS_SHOT) fa->status |= FA_ST_HIT;
        while (timeStop) TSNextProcess(1);
    }

    if (pl->targetType & 0xc00) pl->targetType = pl->action == ACT_QDASH ? (side ? 0x200 : 0x100) : (side ? 2 : 1);
    freezitShellWork[side].shellFlag = 0;
    fa->attackId = -1;
    fa->radius = -1.0f;
}
