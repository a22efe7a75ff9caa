// Nessa's holy purge (rows 136 and 137): a light gathers where she stands
// while she winds up (action 59), flies 1210 units along her facing at her
// release (22 passes of 55) with a short trail, stops, and sets five lights
// (the children) turning round it on a circle of 1000, 819 of 4096 apart, the
// circle turning 64 a pass. A child strikes fighters it touches (radius 60,
// outward when the opponent is outside the circle, inward when inside) and
// rests 50 armed passes after touching one. After 360 fighting frames the
// children fade, and 60 frames later the ring ends. It fades early when she is
// hit, when a child is struck by the wake-up attack, and once the round is
// settled. holyPurgeFlag is set while it lives: one ring a player.
//
// The mother has no circles and no threat (the CPU opponent sees only the
// children). Its counter (`counter`) keeps the cue it has acted on; its first
// private word is the stop request a child writes. A child keeps its mother in
// its first two private words (faSlotRef), never as a pointer.
//
// Once the round is settled (playFlag 3), an armed ring fades and counts its
// fade on although fighting frames no longer pass, so a ring cast late neither
// waits frozen into the next round nor keeps holyPurgeFlag set. A child whose
// mother is gone ends. The ids of a child that registers nothing are -1.
#include <algorithm>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/nessa/nessaMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"

HOLY_PURGE_MOTHER_WORK holyPurgeMotherWork[2];

namespace {

constexpr int kHpurgeChildren = 5;
constexpr int kHpurgeTrail = 5;
constexpr float kHpurgeSpeed = 55.0f;
constexpr float kHpurgeOrbit = 1000.0f;
constexpr uint16_t kHpurgeSpacing = 819;
constexpr uint16_t kHpurgeTurn = 64;
constexpr int kHpurgeFade = 360, kEnd = 420;
constexpr float kHpurgeChildRadius = 60.0f;
constexpr int kRest = 50;
constexpr float kHpurgeSpriteUnit = 32.0f * 0.2f;


void show(EFF_WORK& e, const float* p, int alpha) {
    if (!(e.flags & EFF_IN_USE)) return;
    e.pos[0] = p[0];
    e.pos[1] = p[1];
    e.pos[2] = p[2];
    e.alpha = int16_t(alpha);
}

void unlist(EFF_WORK* records, int n) {
    for (int k = 0; k < n; ++k)
        if ((records[k].flags & EFF_IN_USE) && !(records[k].flags & EFF_FREEING)) deleteDrawList(&records[k].head);
}

// The end of a pass: one frame, then on while time stands or slow motion holds.
void passEnd() {
    do TSNextProcess(1);
    while (timeStop || (timeSlow & 1));
}

}  // namespace

void holyPurgeMother(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    fa->status |= FA_ST_NO_CIRCLE;
    fa->counter = 0;
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
    fa->velX = fa->velY = 0.0f;
    fa->priv[0] = 0;
    holyPurgeMotherWork[side].holyPurgeFlag = 1;

    float trail[kHpurgeTrail][3];
    float s[kHpurgeTrail];
    int a[kHpurgeTrail];
    EFF_WORK rec[kHpurgeTrail]{};
    FA_REF child[kHpurgeChildren];
    uint16_t angle = 0;
    int32_t frames = 0;
    const float here[3] = {fa->posX, fa->posY, fa->posZ};
    for (int k = 0; k < kHpurgeTrail; ++k) {
        s[k] = 2.0f + 0.5f * float(k);
        a[k] = 0;
        std::copy(here, here + 3, trail[k]);
        if (effectSet(&rec[k], &nessaEffectInfo[2], side, EFF_AWAY)) {  // EFB03
            show(rec[k], trail[k], 0);
            rec[k].scaleX = rec[k].scaleY = std::max(0.0f, s[k]) * kHpurgeSpriteUnit;
        }
    }
    const auto update = [&](int k) {
        show(rec[k], trail[k], a[k]);
        rec[k].scaleX = rec[k].scaleY = std::max(0.0f, s[k]) * kHpurgeSpriteUnit;
    };
    const auto shift = [&] {
        for (int k = kHpurgeTrail - 1; k > 0; --k) {
            std::copy(trail[k - 1], trail[k - 1] + 3, trail[k]);
            s[k] = s[k - 1];
        }
    };

    for (;;) {
        bool over = false;
        if (fa->cue == PURGE_CUE_GATHER) {
            if (pl->action != NESSA_HOLY_PURGE || (pl->status & PL_ST_BEING_HIT)) break;
            for (int k = 0; k < kHpurgeTrail; ++k) {
                if (s[k] > 0.0f) s[k] -= 0.1f;
                if (s[k] < 2.0f && a[k] < 224) a[k] += 8;
                trail[k][0] = fa->posX;
                trail[k][1] = fa->posY;
                trail[k][2] = fa->posZ;
                update(k);
            }
        } else if (fa->cue == PURGE_CUE_FLIGHT) {
            if (fa->counter != fa->cue) {
                fa->rotY = uint16_t(pl->rotY & 0xfff);
                faSetVelocity(fa, kHpurgeSpeed);
                for (int k = 0; k < kHpurgeTrail; ++k) {
                    a[k] = k % 2 ? 0 : 160;
                    s[k] = k % 2 ? 0.0f : 0.1f;
                }
                frames = 0;
                soundOnSE(SE_HOLY_PURGE);
                fa->counter = fa->cue;
            }
            if (pl->status & PL_ST_BEING_HIT) break;
            shift();
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            if (s[0] < 2.2f) {
                s[0] += 0.1f;
                trail[0][0] = fa->posX;
                trail[0][1] = fa->posY;
                trail[0][2] = fa->posZ;
            } else {
                fa->cue = PURGE_CUE_ORBIT;
            }
            for (int k = 0; k < kHpurgeTrail; k += 2) update(k);
        } else if (fa->cue == PURGE_CUE_ORBIT) {
            if (fa->counter != fa->cue) {
                fa->velX = fa->velY = 0.0f;
                for (int i = 0; i < kHpurgeChildren; ++i) {
                    FA_DATA* c = startFA(pl->slots, MV_HOLY_PURGE_CHILD, fa->atkKind, fa->power, fa->targetType,
                                         fa->attackMask);
                    child[i] = c;
                    if (!c) continue;
                    faSlotRefSet(c, 0, fa);
                    c->counter = 1;
                    c->cue = PURGE_CHILD_ARMED;
                    c->posX = fa->posX;
                    c->posY = fa->posY;
                    c->posZ = fa->posZ;
                }
                frames = 0;
                soundOnSE(SE_HOLY_PURGE_RING);
                fa->counter = fa->cue;
            }
            shift();
            for (int k = 0; k < kHpurgeTrail; ++k) {
                if (a[k] > 0) a[k] = std::max(0, a[k] - 32);
                update(k);
            }
            for (int i = 0; i < kHpurgeChildren; ++i) {
                FA_DATA* c = child[i].get();
                if (!c) continue;
                float dx, dy;
                faDirection(uint16_t((angle + kHpurgeSpacing * i) & 0xfff), &dx, &dy);
                c->posX = fa->posX + kHpurgeOrbit * dx;
                c->posY = fa->posY + kHpurgeOrbit * dy;
                c->posZ = fa->posZ;
            }
            if (fa->priv[0] != 0) {
                frames = kHpurgeFade;
                fa->priv[0] = 0;
            }
            if (frames < kHpurgeFade && (faRoundOver() || playFlag == 3)) frames = kHpurgeFade;
            if (pl->status & PL_ST_BEING_HIT) frames = kHpurgeFade;
            if (frames == kHpurgeFade)
                for (const FA_REF& r : child)
                    if (FA_DATA* c = r.get()) c->cue = PURGE_CHILD_FADE;
            if (frames >= kEnd) {
                for (const FA_REF& r : child)
                    if (FA_DATA* c = r.get()) c->cue = PURGE_CHILD_END;
                over = true;
            }
            angle = uint16_t((angle + kHpurgeTurn) & 0xffff);
        }
        if (over) break;
        passEnd();
        // Fighting frames count; a fade begun once the round is settled counts on.
        if (playFlag == 1 || (fa->cue == PURGE_CUE_ORBIT && frames >= kHpurgeFade && playFlag == 3)) ++frames;
    }
    unlist(rec, kHpurgeTrail);
    holyPurgeMotherWork[side].holyPurgeFlag = 0;
    TSNextProcess(1);
    EFF_WORK* own[kHpurgeTrail] = {&rec[0], &rec[1], &rec[2], &rec[3], &rec[4]};
    faWaitUnlinked(own, kHpurgeTrail);
}

void holyPurgeChild(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    fa->status &= ~FA_ST_NO_CIRCLE;
    fa->threat = FA_THREAT_CLOSE;
    fa->radius = kHpurgeChildRadius;

    float hand[3];
    faAttackPartPosition(pl, hand);
    hand[2] = 0.0f;
    float trail[kHpurgeTrail][3];
    int a[kHpurgeTrail];
    EFF_WORK rec[kHpurgeTrail]{};
    for (int k = 0; k < kHpurgeTrail; ++k) {
        std::copy(hand, hand + 3, trail[k]);
        a[k] = 240 - 40 * k;
        if (effectSet(&rec[k], &nessaEffectInfo[k == 0 ? 17 : 18], side, 0)) {  // EFB18, EFB19
            rec[k].scaleX = rec[k].scaleY = (0.6f - 0.1f * float(k)) * kHpurgeSpriteUnit;
            show(rec[k], trail[k], a[k]);
        }
    }
    const auto shift = [&] {
        for (int k = kHpurgeTrail - 1; k > 0; --k) std::copy(trail[k - 1], trail[k - 1] + 3, trail[k]);
        trail[0][0] = fa->posX;
        trail[0][1] = fa->posY;
        trail[0][2] = fa->posZ;
    };

    int rest = 0;
    bool held = false;  // the last pass was a slowed one: registration and reads only
    for (;;) {
        if (!held) {
            if (fa->cue == PURGE_CHILD_END) break;
            if (fa->cue == PURGE_CHILD_FADE) {
                if (fa->counter != fa->cue) {
                    fa->status |= FA_ST_NO_CIRCLE;
                    fa->counter = fa->cue;
                }
                shift();
                for (int k = 0; k < kHpurgeTrail; ++k) {
                    a[k] = std::max(0, a[k] - 8);
                    show(rec[k], trail[k], a[k]);
                }
            } else {
                shift();
                const bool hide = viewNumber == 5 || viewNumber == 6;
                for (int k = 0; k < kHpurgeTrail; ++k) {
                    if (hide) {
                        rec[k].flags |= EFF_HIDDEN;
                        continue;
                    }
                    rec[k].flags &= ~EFF_HIDDEN;
                    show(rec[k], trail[k], a[k]);
                }
                if (rest > 0) --rest;
            }
        }
        const FA_DATA* mother = faSlotRef(fa, 0).get();
        if (!mother) break;
        if ((fa->status & FA_ST_NO_CIRCLE) || timeStop || rest > 0) {
            fa->targetId = fa->attackId = -1;
        } else {
            fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, kHpurgeChildRadius));
            uint16_t dir = uint16_t(vecAcchi2Kocchi(mother->posX, mother->posY, fa->posX, fa->posY) & 0xfff);
            const PL_DATA* opp = pl->opponent;
            if (opp && getDistance2D(mother->posX, mother->posY, opp->posX, opp->posY) <
                           getDistance2D(mother->posX, mother->posY, fa->posX, fa->posY))
                dir = uint16_t((dir + 0x800) & 0xfff);
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, dir, fa->posX, fa->posY, kHpurgeChildRadius));
        }
        faYield();
        if (fa->status & FA_ST_HIT) {
            if (faStruckByWakeUp(fa)) {
                if (FA_DATA* m = faSlotRef(fa, 0).get()) m->priv[0] = 1;
                fa->status |= FA_ST_NO_CIRCLE;
            }
            fa->status &= ~FA_ST_HIT;
        }
        if (!(fa->status & FA_ST_NO_CIRCLE) && fa->attackId >= 0) {
            const FA_READ r = faRead(fa);
            if (r.strike) rest = kRest;
        }
        held = (timeSlow & 1) != 0;
    }
    faUnregister(fa);
    EFF_WORK* own[kHpurgeTrail] = {&rec[0], &rec[1], &rec[2], &rec[3], &rec[4]};
    faReleaseOwn(own, kHpurgeTrail);
}
