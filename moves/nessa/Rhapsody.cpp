// Nessa's sound wave (row 74). From her wave action (40) it gathers at her hand
// (cue 0), flies at 50 a frame when her motion releases it (cue 1: target and
// attack circles of 120, the AUTO aim held within 500 of her facing) and hits
// the opponent. Her fairy starts it directly in cue 2 with its second private
// word set: a stationary burst that widens by 70 a frame to 750 for 60 moving
// frames, with a mask of objects only (shots, her own keys, discs, clouds) and
// no target circle, so it never touches a fighter and nothing cancels it.
//
// Ripples of sound (row 2) spread from it every 8 moving frames and learn of
// its end through its first private word (the finished flag), which is why its
// clean-up waits two frames before the slot is freed; where it has moved fast,
// sparkles (row 7) trail it; a guarded or barrier-blocked hit sends a chain of
// six sound waves sweeping through the opponent (hitEffFunc).
//
// Private words 3 and 4 (30 and 600) are not read here: a key it rings copies
// them into the disc it starts.
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Draw.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/nessa/nessaMoves.h"
#include "player/Hitcheck.h"
#include "player/kekkai.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "VXLlib/Exproduc.h"

namespace {

constexpr int kRhapsodyTrail = 18;
constexpr float kRhapsodySpeed = 50.0f;
constexpr float kFlyR = 120.0f;
constexpr int kMaxAim = 500;
constexpr float kBurstGrow = 70.0f, kBurstMax = 750.0f;
constexpr int kBurstFrames = 60;
constexpr int kSparkleWhile = 42;  // sparkles only while the burst counter is above this
constexpr float kSparkleGap = 150.0f;
constexpr uint32_t kBurstMask[2] = {0xac028, 0x5c014};
constexpr int kRhapsodySoundFly = 45, kRhapsodySoundBurst = 37;  // own bank
constexpr int kChain = 5;                                        // links after the first
constexpr uint32_t kGuarded = PL_ST_BARRIER | PL_ST_GUARD;

PL_DATA* rhapsodyFighterOfScene(const EFF_WORK* e) { return e->slot == 1 ? &pl2data : &pl1data; }

// The AUTO aim: toward the opponent, held within kMaxAim of her facing.
uint16_t heldAim(const PL_DATA* pl, int aim) {
    const int d = (aim - int(pl->rotY)) & 0xfff;
    if (d > kMaxAim && d < 2048) return uint16_t((pl->rotY + kMaxAim) & 0xfff);
    if (d >= 2048 && d < 4096 - kMaxAim) return uint16_t((pl->rotY - kMaxAim) & 0xfff);
    return uint16_t(aim & 0xfff);
}

void ripple(FA_DATA* fa, int side, float growth, bool burst) {
    EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[2], side, 0);  // EFB03
    if (!e) return;
    e->pos[0] = fa->posX;
    e->pos[1] = fa->posY;
    e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = 3.84f;
    e->rot = faDegrees(fa->rotY);
    e->flags |= EFF_HIDDEN;
    e->alpha = 0;
    e->func = rhapsodyFx::rippleEffFunc;
    faEffSlotSet(e, 0, fa);
    effSetWorkF(e, 2, 0.0f);
    if (burst) {
        growth *= 1.5f;
    } else {
        e->scaleX *= 0.5f;
    }
    effSetWorkF(e, 3, growth);
}

void rhapsodySparkle(float x, float y, int entry, int side) {
    EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[7], side, 0);  // EFB08
    if (!e) return;
    const int s = 200 - 10 * entry;
    e->pos[0] = x + float(s - ksRand() % (2 * s + 1));
    e->pos[1] = y + float(s - ksRand() % (2 * s + 1));
    e->pos[2] = 0.0f;
    e->scaleX = 0.64f + float(3 - ksRand() % 7) / 10.0f;
    e->scaleY = e->scaleX;
    e->func = timeFadeEffect;
    effSetWorkF(e, 1, 0.0f);
    effSetWorkF(e, 3, 1.0f);
    e->work[4] = uint16_t(int16_t(-256));
}

// One link of the guard-wave chain at (x, y).
void chainLink(int side, const float* at, float rot, const float* dir, float count, uint32_t status, uint32_t flags) {
    const PL_DATA* pl = side ? &pl2data : &pl1data;
    const PL_DATA* opp = pl->opponent;
    const int row = (flags & 0x40) && (status & PL_ST_BEING_HIT) ? 19 : 2;  // EFB20 / EFB03
    if (opp && opp->fighter == FT_ZHAL) flags |= EFF_TIME_STOP | EFF_TIME_SLOW;
    EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[row], side, flags);
    if (!e) return;
    e->pos[0] = at[0];
    e->pos[1] = at[1];
    e->pos[2] = 0.0f;
    e->scaleX = 0.64f;
    e->scaleY = 1.92f;
    e->rot = rot;
    e->func = rhapsodyFx::hitEffFunc;
    effSetWorkF(e, 0, dir[0]);
    effSetWorkF(e, 1, dir[1]);
    effSetWorkF(e, 2, count);
    e->work[3] = status;
}

}  // namespace

namespace rhapsodyFx {

void rippleEffFunc(EFF_WORK* e) {
    e->flags &= ~EFF_HIDDEN;
    float phase = effWorkF(e, 2);
    if (e->work[0]) {
        const FA_DATA* fa = faEffSlot(e, 0);
        if (!fa || fa->priv[0] != RHAPSODY_RUNNING) {
            // The wave has finished (or its slot is gone): the ripple lets go and fades.
            e->work[0] = 0;
            phase = 1.0f;
        } else {
            e->pos[0] = fa->posX;
            e->pos[1] = fa->posY;
        }
    }
    float g = effWorkF(e, 3);
    e->scaleX += g < 0.0f ? g / 2.0f : g;
    e->scaleY += g;
    if (g > 0.0f) g += 0.03f;
    effSetWorkF(e, 3, g);
    if (phase == 0.0f) {
        e->alpha = int16_t(e->alpha + 32);
        if (e->alpha >= 256) {
            e->alpha = 256;
            phase = 4.0f;
        }
    } else if (phase == 1.0f) {
        e->alpha = int16_t(e->alpha - 32);
        if (e->alpha <= 0) {
            deleteDrawList(&e->head);
            return;
        }
    } else {
        phase -= 1.0f;
    }
    effSetWorkF(e, 2, phase);
}

void hitEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = rhapsodyFighterOfScene(e);
    const PL_DATA* opp = pl->opponent;
    const uint32_t status = uint32_t(e->work[3]);
    const float dir[2] = {effWorkF(e, 0), effWorkF(e, 1)};
    const float count = effWorkF(e, 2);
    if (count > 0.0f && e->age == 3)
        chainLink(e->slot & 1, e->pos, e->rot, dir, count - 1.0f, status, EFF_DEPTH_CURVE | 0x40);
    e->flags &= ~EFF_HIDDEN;
    if (opp) {
        const float d = 300.0f - 30.0f * float(e->age);
        e->pos[0] = opp->posX + d * dir[0];
        e->pos[1] = opp->posY + d * dir[1];
    }
    const float wave = 6.0f * std::sin(9.0f * float(e->age) * 0.01745328f);
    if (status & kGuarded) {
        e->scaleY = wave;
    } else if (status & PL_ST_BEING_HIT) {
        e->scaleY = e->age <= 7 ? wave : e->scaleY + 0.5f;
    }
    e->scaleX = e->scaleY / 3.0f;
    e->alpha = int16_t(e->alpha - 16);
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

}  // namespace rhapsodyFx

void sonicRhapsody(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    const bool fromFairy = fa->priv[1] == RHAPSODY_FROM_FAIRY;
    if (!fromFairy && !faStartupGuard(fa, ACT_SHOOT_S0, -1, 3)) return;

    faSetUp(fa);
    if (!fromFairy) {
        float hand[3];
        faAttackPartPosition(pl, hand);
        fa->posX = hand[0];
        fa->posY = hand[1];
    }
    fa->velX = fa->velY = 0.0f;
    fa->posZ = 0.0f;
    fa->rotY = uint16_t(pl->rotY & 0xfff);
    fa->priv[0] = RHAPSODY_RUNNING;

    float hx[kRhapsodyTrail], hy[kRhapsodyTrail];
    for (int k = 0; k < kRhapsodyTrail; ++k) hx[k] = fa->posX, hy[k] = fa->posY;
    float attackR = 0.0f, targetR = 0.0f;
    uint16_t attackDir = 0;
    float growth = -0.15f;
    int burst = kBurstFrames;
    uint16_t prevCue = 0;
    int counter = 0;
    uint32_t mask = fa->attackMask;

    for (;;) {
        const bool moving = faMovingFrame();
        if (moving) {
            for (int k = kRhapsodyTrail - 1; k > 0; --k) hx[k] = hx[k - 1], hy[k] = hy[k - 1];
            hx[0] = fa->posX;
            hy[0] = fa->posY;
        }
        const uint16_t cue = fa->cue;
        bool over = false;
        if (cue == RHAPSODY_CUE_GATHER) {
            if (pl->status & PL_ST_BEING_HIT) return;  // gone at once, no finished flag
            float hand[3];
            faAttackPartPosition(pl, hand);
            fa->posX = hand[0];
            fa->posY = hand[1];
        } else if (cue == RHAPSODY_CUE_FLY) {
            if (prevCue != cue) {
                float hand[3];
                faAttackPartPosition(pl, hand);
                fa->posX = hand[0];
                fa->posY = hand[1];
                const PL_DATA* opp = pl->opponent;
                if (pl->ctrlMode == 1 && autoRotateFlag && opp)
                    fa->rotY = heldAim(pl, vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY));
                else
                    fa->rotY = uint16_t(pl->rotY & 0xfff);
                faSetVelocity(fa, kRhapsodySpeed);
                fa->threat = FA_THREAT_SHOT;
                attackDir = fa->rotY;
                attackR = targetR = kFlyR;
                plSound(pl, kRhapsodySoundFly);
            }
            if (moving) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
            }
            over = faOutOfBounds(fa);
        } else if (cue == RHAPSODY_CUE_BURST) {
            if (prevCue != cue) {
                fa->threat = FA_THREAT_NONE;
                targetR = 0.0f;
                mask = kBurstMask[side];
                growth = 0.15f;
                plSound(pl, kRhapsodySoundBurst);
            }
            if (moving) {
                if (--burst <= 0) over = true;
                attackR = std::fmin(attackR + kBurstGrow, kBurstMax);
            }
            attackDir = 0;
        }
        if (over) break;

        if (moving && counter % 8 == 0) ripple(fa, side, growth, cue == RHAPSODY_CUE_BURST);
        if (moving && counter % 2 == 0 && burst > kSparkleWhile)
            for (int k = 15; k >= 3; k -= 3)
                if (getDistance2D(hx[k], hy[k], fa->posX, fa->posY) > kSparkleGap)
                    rhapsodySparkle(hx[k], hy[k], k, side);

        fa->attackId = -1;
        fa->targetId = -1;
        if (attackR != 0.0f) {
            fa->radius = attackR;
            fa->attackId = int16_t(setAttack(fa, mask, attackDir, fa->posX, fa->posY, attackR));
        }
        if (targetR != 0.0f)
            fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, targetR));
        prevCue = cue;
        if (moving) ++counter;
        TSNextProcess(1);

        if (targetR != 0.0f && (fa->status & FA_ST_HIT)) {
            const DAMAGE_INFO* d = getDamInfo(fa->targetId);
            const auto* by = d ? static_cast<const PL_DATA*>(d->attacker) : nullptr;
            // The class field of a slot sits where a fighter record keeps its side.
            const PL_DATA* byOwner = by && by->side >= 2 ? static_cast<const FA_DATA*>(d->attacker)->owner : by;
            if (byOwner && (byOwner->side & 1) == side) {
                fa->status &= ~FA_ST_HIT;
            } else {
                shotOutSel(fa);
                break;
            }
        }
        if (attackR != 0.0f) {
            if (const HIT_INFO* h = getHitInfo(fa->attackId)) {
                const auto* who = static_cast<const PL_DATA*>(h->target);
                if (who && who->side < 2) {
                    const PL_DATA* opp = pl->opponent;
                    if (opp && (opp->status & kGuarded)) {
                        float dir[3] = {fa->posX - opp->posX, fa->posY - opp->posY, 0.0f};
                        NgrVect_normal(dir);
                        const float at[2] = {h->x, h->y};
                        chainLink(side, at, faDegrees(fa->rotY), dir, float(kChain), opp->status, EFF_DEPTH_CURVE);
                    }
                    damageLight(pl);
                    break;
                }
            }
        }
        while (timeStop) TSNextProcess(1);
    }
    fa->threat = FA_THREAT_NONE;
    fa->attackId = fa->targetId = -1;
    fa->radius = -1.0f;
    fa->priv[0] = RHAPSODY_FINISHED;
    TSNextProcess(1);
    TSNextProcess(1);
}
