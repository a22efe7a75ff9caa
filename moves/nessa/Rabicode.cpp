// Nessa's code shot (row 64): a glowing glyph of code gathers at her hand (cue
// 0) and, released by her action 56 (cue 1), flies at 80 a frame for 90 moving
// frames, reflecting off the arena walls (half of kekkaiWidth out, the y wall
// first, one wall a frame, with the common bounce sound; a budget of 333
// contacts it never spends in its life) as a target and attack circle of 200,
// leaving fading copies of itself every 4 frames. It ends on a fighter (its
// glyph swelling as it fades), on a clash, when its life runs out or when she is
// hit before the release (shrinking as it fades). Its mask carries her own key
// bit, so it rings her keys (private words 3 and 4, 60 and 650, go to the disc).
#include <algorithm>
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/nessa/nessaMoves.h"
#include "player/Hitcheck.h"
#include "player/kekkai.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"

namespace {

constexpr float kRabicodeSpeed = 80.0f;
constexpr int kRabicodeLife = 90;
constexpr int kBounces = 333;
constexpr float kR = 200.0f;
constexpr float kRabicodeScale = 3.2f;
constexpr int kRabicodeSoundFly = 45;  // own bank
constexpr int kSoundBounce = 37;       // common bank
enum : int { W_ENDED = 0, W_TRAIL = 1, W_HIT = 2 };

EFF_WORK* glyph(int side, const float* at) {
    EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[15], side, 0);  // EFB16
    if (!e) return nullptr;
    e->pos[0] = at[0];
    e->pos[1] = at[1];
    e->pos[2] = at[2];
    e->scaleX = e->scaleY = kRabicodeScale;
    e->flags &= ~EFF_TOWARD;
    e->func = rabidlyCodeEffFunc;
    return e;
}

}  // namespace

void rabidlyCodeEffFunc(EFF_WORK* e) {
    const bool ended = effWorkF(e, W_ENDED) != 0.0f;
    if (ended) {
        const float d = effWorkF(e, W_HIT) != 0.0f ? 0.3f : -0.1f;
        e->scaleX += d;
        e->scaleY += d;
        e->alpha = int16_t(e->alpha - 16);
        if (e->alpha <= 0) {
            deleteDrawList(&e->head);
            return;
        }
    } else {
        e->alpha = int16_t(std::min(255, e->alpha + 16));
    }
    if (effWorkF(e, W_TRAIL) != 0.0f) return;
    if (ended) {
        e->scaleX -= 0.1f;
        e->scaleY -= 0.1f;
    } else if (e->age % 4 == 0) {
        if (EFF_WORK* t = glyph(e->slot & 1, e->pos)) {
            effSetWorkF(t, W_ENDED, 1.0f);
            effSetWorkF(t, W_TRAIL, 1.0f);
            effSetWorkF(t, W_HIT, 0.0f);
        }
    }
}

void rabidlyCode(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    if (!faStartupGuard(fa, NESSA_RABIDLY_CODE, -1, 3, true)) return;

    faSetUp(fa);
    fa->velX = fa->velY = 0.0f;
    float hand[3];
    faAttackPartPosition(pl, hand);
    EFF_REF sprite = glyph(side, hand);
    if (EFF_WORK* e = sprite.get()) {
        e->rayOffset = -50.0f;
        e->alpha = 15;
        effSetWorkF(e, W_ENDED, 0.0f);
        effSetWorkF(e, W_TRAIL, 0.0f);
        effSetWorkF(e, W_HIT, 0.0f);
    }
    int life = kRabicodeLife, budget = kBounces;
    uint16_t prevCue = 0;

    for (;;) {
        bool over = false;
        if (fa->cue == 0) {
            if (pl->status & PL_ST_BEING_HIT) break;
            faAttackPartPosition(pl, hand);
            if (EFF_WORK* e = sprite.get()) std::copy(hand, hand + 3, e->pos);
            while (timeStop) TSNextProcess(1);
        } else if (fa->cue == 1) {
            if (prevCue == 0) {
                faAttackPartPosition(pl, hand);
                fa->posX = hand[0];
                fa->posY = hand[1];
                fa->posZ = hand[2];
                const PL_DATA* opp = pl->opponent;
                if (pl->ctrlMode == 1 && autoRotateFlag && opp)
                    fa->rotY = faDirectionTo(fa, opp->posX, opp->posY);
                else
                    fa->rotY = uint16_t(pl->rotY & 0xfff);
                faSetVelocity(fa, kRabicodeSpeed);
                fa->threat = FA_THREAT_SHOT;
                life = kRabicodeLife;
                plSound(pl, kRabicodeSoundFly);
            } else {
                if (fa->status & FA_ST_HIT) {
                    const DAMAGE_INFO* d = getDamInfo(fa->targetId);
                    const auto* by = d ? static_cast<const PL_DATA*>(d->attacker) : nullptr;
                    // The class field of a slot sits where a fighter record keeps its side.
                    const PL_DATA* byOwner =
                        by && by->side >= 2 ? static_cast<const FA_DATA*>(d->attacker)->owner : by;
                    if (byOwner && (byOwner->side & 1) == side) {
                        fa->status &= ~FA_ST_HIT;
                    } else {
                        shotOutSel(fa);
                        break;
                    }
                }
                if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
                    const auto* who = static_cast<const PL_DATA*>(h->target);
                    if (who && who->side < 2) {
                        if (EFF_WORK* e = sprite.get()) effSetWorkF(e, W_HIT, 1.0f);
                        damageLight(pl);
                        break;
                    }
                }
                while (timeStop) TSNextProcess(1);
            }
            const float half = 0.5f * kekkaiWidth;
            if (std::fabs(fa->posY) > half) {
                if (--budget <= 0) break;
                fa->posY = std::copysign(half, fa->posY);
                fa->velY = -fa->velY;
                fa->rotY = uint16_t((-int(fa->rotY)) & 0xfff);
                soundOnSE(kSoundBounce);
            } else if (std::fabs(fa->posX) > half) {
                if (--budget <= 0) break;
                fa->posX = std::copysign(half, fa->posX);
                fa->velX = -fa->velX;
                fa->rotY = uint16_t((2048 - int(fa->rotY)) & 0xfff);
                soundOnSE(kSoundBounce);
            }
            const bool moving = faMovingFrame();
            if (moving) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
                fa->posZ -= fa->posZ / 10.0f;
            }
            if (EFF_WORK* e = sprite.get()) {
                e->pos[0] = fa->posX;
                e->pos[1] = fa->posY;
                e->pos[2] = fa->posZ;
            }
            if (moving && --life <= 0) over = true;
            if (!over) {
                fa->radius = kR;
                fa->attackId = int16_t(setAttack(fa, fa->attackMask, fa->rotY, fa->posX, fa->posY, kR));
                fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, kR));
            }
        }
        if (over) break;
        prevCue = fa->cue;
        TSNextProcess(1);
    }
    faUnregister(fa);
    if (EFF_WORK* e = sprite.get()) effSetWorkF(e, W_ENDED, 1.0f);
}
