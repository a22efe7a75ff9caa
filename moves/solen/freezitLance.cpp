// Solen's ice lance (row 111): it forms in his hand while the cast winds up, is
// thrown along his facing at the release and leaves a trail of widening frost
// rings. A fighter it strikes is painted with ice and the lance fades; against
// a raised barrier it turns onto the fighter and grinds on the barrier for up to
// eight contacts, carried along with the opponent. Row 112 holds its shard,
// which nothing starts.
#include <cmath>
#include <cstdint>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/solen/solenMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr float kFreezitLanceSpeed = 100.0f;
constexpr float kGrindSpeed = 50.0f;
constexpr float kFreezitLanceRadius = 100.0f;
constexpr float kHalfLength = 150.0f;  // the two circles lie this far before and behind the centre
constexpr int kSpent = 8;              // contact count of a spent lance
constexpr int kLancePart = 4, kFreezitLanceRingPart = 1;
constexpr uint32_t kLanceLink = EM_NO_SHADING | EM_TRANSLUCENT | EM_OWN_XYZ;  // 0x206
constexpr uint32_t kRingLink = EM_NSP | kLanceLink;                           // 0x10206
constexpr int kFreezitLanceSoundRelease = 37;  // own bank

bool casting(uint16_t action) { return action == ACT_SHOOT_S0 || action == ACT_SHOOT_S1; }

// The start-up guard: three moving frames of his cast.
bool startUp(const FA_DATA* fa, const PL_DATA* pl) {
    for (int frames = 3; frames > 0;) {
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
        if (!casting(pl->action) || (pl->status & PL_ST_BEING_HIT) || pl->fighter != FT_SOLEN) return false;
        if (faMovingFrame()) --frames;
    }
    return fa->owner == pl;
}

}  // namespace

// The charge glint follows the casting hand and shrinks away in 16 calls.
void occurEffFunc(EFF_WORK* e) {
    if (const auto* p = reinterpret_cast<const float*>(e->work[0])) {
        e->pos[0] = p[0];
        e->pos[1] = p[1];
        e->pos[2] = p[2];
    }
    e->scaleX -= 0.5f;
    e->scaleY -= 0.25f;
    if (e->scaleX <= 0.0f || e->scaleY <= 0.0f) deleteDrawList(&e->head);
}

// A frost ring widens and fades in 16 calls; its model item goes with it.
void ringManageEffFunc(EFF_WORK* e) {
    auto* ring = reinterpret_cast<EM_ITEM*>(e->work[0]);
    if (!ring) {
        deleteDrawList(&e->head);
        return;
    }
    ring->scale[0] += 0.4f;
    ring->scale[2] += 0.4f;
    ring->alpha = int16_t(ring->alpha > 16 ? ring->alpha - 16 : 0);
    if (ring->alpha == 0) {
        EMFree(ring);
        e->work[0] = 0;
        deleteDrawList(&e->head);
    }
}

namespace {

// One lance: formed in his hand, then thrown on a pivot that carries its
// model, leaving rings behind; against a barrier it grinds on.
struct Lance {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    EM_DATA* em;
    int contacts = 0;
    EM_ITEM* pivot = nullptr;
    EM_ITEM* lance = nullptr;
    bool released = false, lanceHad = false;
    float ux = 0.0f, uy = 0.0f;
    const PL_DATA* opp;
    float oppX, oppY;
    float startAngle;
    int counter = 0;

    explicit Lance(FA_DATA* f)
        : fa(f), pl(f->owner), side(f->owner->side & 1), em(f->owner->effectModels), opp(f->owner->opponent),
          oppX(opp ? opp->posX : 0.0f), oppY(opp ? opp->posY : 0.0f), startAngle(float(f->rotY) * SOLEN_DEG) {}

    // Held in his hand: glints while it forms, no circles.
    void inHand(bool moving) {
        const int part = pl->attackPart;
        float hand[3];
        solenPartWorld(pl, part, hand);
        if (moving && counter < 15 && counter % 5 == 0) {
            if (EFF_WORK* g = effectSet(nullptr, &solenEffectInfo[9], side, 0)) {
                g->pos[0] = hand[0];
                g->pos[1] = hand[1];
                g->pos[2] = hand[2];
                g->scaleX = 7.68f;
                g->scaleY = 3.84f;
                g->rot = float(counter * 4) + startAngle;
                g->flags &= ~EFF_TOWARD;
                g->func = occurEffFunc;
                const bool inMotion = pl->motion && part >= 0 && part < MT_PART_MAX;
                g->work[0] = inMotion ? reinterpret_cast<uintptr_t>(pl->motion->pos[part]) : 0;
            }
        }
        fa->posX = hand[0];
        fa->posY = hand[1];
    }

    // The throw: along his facing, the lance's model made on its pivot.
    void release() {
        released = true;
        fa->rotY = pl->rotY;
        faDirection(fa->rotY, &ux, &uy);
        fa->velX = kFreezitLanceSpeed * ux;
        fa->velY = kFreezitLanceSpeed * uy;
        fa->threat = 1;
        pivot = em ? EMBasicSet(em, 0, EM_OWN_XYZ) : nullptr;
        if (pivot) {
            pivot->trans[2] = 0.0f;
            pivot->rot[0] = pivot->rot[1] = 0.0f;
            lance = EMBasicSet(em, kLancePart, kLanceLink);
            if (lance) {
                lance->parent = pivot;
                for (float& t : lance->trans) t = 0.0f;
                for (float& r : lance->rot) r = 0.0f;
                lance->scale[0] = 0.0f;
                lance->scale[1] = lance->scale[2] = 1.0f;
                lance->alpha = 255;
            } else {
                EMFree(pivot);
                pivot = nullptr;
            }
        }
        lanceHad = lance != nullptr;
        counter = 0;
        plSound(pl, kFreezitLanceSoundRelease);
    }

    // The flight: carried with a barrier it grinds against; its circles along
    // its length until it is spent, then it slows and thins away; true once
    // it is over (out of the arena, no model, or thinned away).
    bool flight(bool moving) {
        if (moving) {
            if (contacts >= 1 && contacts < kSpent && opp) {
                fa->posX += opp->posX - oppX;
                fa->posY += opp->posY - oppY;
            }
            fa->posX += fa->velX;
            fa->posY += fa->velY;
        }
        const float edge = 1.5f * kekkaiWidth;
        if (std::fabs(fa->posX) >= edge || std::fabs(fa->posY) >= edge || !lanceHad || lance->scale[1] <= 0.0f)
            return true;
        const float ox = kHalfLength * ux, oy = kHalfLength * uy;
        fa->targetId = fa->attackId = -1;
        if (contacts == 0) {
            fa->targetId =
                int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX - ox, fa->posY - oy, kFreezitLanceRadius));
            addTarget(uint16_t(fa->targetId), fa->posX + ox, fa->posY + oy, kFreezitLanceRadius);
        }
        if (contacts < kSpent) {
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX - ox,
                                             fa->posY - oy, kFreezitLanceRadius));
            addAttack(uint16_t(fa->attackId), fa->posX + ox, fa->posY + oy, kFreezitLanceRadius);
        }
        if (contacts == kSpent && moving) {
            fa->velX -= fa->velX * 0.05f;
            fa->velY -= fa->velY * 0.05f;
            lance->scale[1] -= 0.0666667f;
            lance->alpha = int16_t(lance->alpha > 16 ? lance->alpha - 16 : 0);
        }
        if (pivot) placeModel(moving);
        return false;
    }

    // The model follows the slot, spinning and growing, a ring left every
    // sixth counted frame.
    void placeModel(bool moving) {
        pivot->trans[0] = fa->posX;
        pivot->trans[1] = fa->posY;
        pivot->rot[2] = -(float(fa->rotY) * SOLEN_DEG);
        if (!moving) return;
        lance->rot[0] += 10.0f;
        lance->scale[0] = std::fmin(lance->scale[0] + 0.1f, 1.0f);
        if (counter % 6 != 0) return;
        if (EFF_WORK* c = effectSet(nullptr, &commonEffectInfo[0], 2, EFF_HIDDEN)) {
            c->pos[0] = c->pos[1] = c->pos[2] = 0.0f;
            c->scaleX = c->scaleY = 0.0f;
            EM_ITEM* ring = EMBasicSet(em, kFreezitLanceRingPart, kRingLink);
            if (!ring) {
                deleteDrawList(&c->head);
            } else {
                ring->trans[0] = fa->posX + 2.0f * fa->velX;
                ring->trans[1] = fa->posY + 2.0f * fa->velY;
                ring->trans[2] = fa->posZ + 2.0f * fa->work2;
                ring->rot[0] = ring->rot[1] = 0.0f;
                ring->rot[2] = pivot->rot[2] - 90.0f;
                ring->scale[0] = 1.5f;
                ring->scale[1] = 1.0f;
                ring->scale[2] = 1.5f;
                ring->alpha = 255;
                c->func = ringManageEffFunc;
                c->work[0] = reinterpret_cast<uintptr_t>(ring);
            }
        }
    }

    // What the thrown lance met: false when a hit on it ends it. A barrier
    // turns it to grind against its holder; a fighter struck spends it.
    bool read() {
        if ((fa->status & FA_ST_HIT) && getDamInfo(fa->targetId)) {
            shotOutSel(fa);
            return false;
        }
        if (PL_DATA* who = solenHitFighter(fa->attackId)) {
            if (who->status & PL_ST_BARRIER) {
                fa->rotY = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, who->posX, who->posY) & 0xfff);
                faDirection(fa->rotY, &ux, &uy);
                fa->velX = kGrindSpeed * ux;
                fa->velY = kGrindSpeed * uy;
                fa->attackMask &= 3;
                const float off = float(who->bodyRadius) + 250.0f;
                fa->posX = who->posX - 1.9999f * fa->velX - off * ux;
                fa->posY = who->posY - 1.9999f * fa->velY - off * uy;
                oppX = who->posX;
                oppY = who->posY;
                ++contacts;
            } else {
                contacts = kSpent;
                fa->velX *= 0.5f;
                fa->velY *= 0.5f;
                damageIce(pl);
            }
            fa->threat = 0;
            fa->cue = 3;
        }
        return true;
    }
};

}  // namespace

void freezitLance(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    fa->cls = FA_CLS_SPECIAL;
    fa->targetId = fa->attackId = -1;
    if (!startUp(fa, pl)) return;

    fa->threat = 0;
    fa->posZ = 0.0f;
    fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->radius = kFreezitLanceRadius;
    fa->targetId = fa->attackId = -1;
    Lance l(fa);

    for (;;) {
        const bool moving = faMovingFrame();
        if (!l.released && fa->cue == 0) {
            if (pl->status & PL_ST_BEING_HIT) break;
            l.inHand(moving);
        } else {
            if (!l.released) l.release();
            if (l.flight(moving)) break;
        }

        if (l.opp) l.oppX = l.opp->posX, l.oppY = l.opp->posY;
        if (moving) ++l.counter;
        TSNextProcess(1);
        if (l.released && !l.read()) break;
        while (timeStop) TSNextProcess(1);
    }

    fa->threat = 0;
    fa->cue = 3;
    fa->targetId = fa->attackId = -1;
    EMFree(l.lance);
    EMFree(l.pivot);
    TSNextProcess(1);
}

// The lance's shard: it flies straight along its direction and ends beyond
// 4000 in x or y, when another shot meets it or when it strikes a fighter.
void freezitLanceChild(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    fa->cls = FA_CLS_SPECIAL;
    EM_ITEM* shard = pl->effectModels ? EMBasicSet(pl->effectModels, 12, EM_OPAQUE | EM_OWN_XYZ) : nullptr;
    if (shard) {
        for (float& r : shard->rot) r = 0.0f;
        shard->rot[2] = (ksRand() & 1) ? 180.0f : 0.0f;
        for (float& s : shard->scale) s = 0.75f;
    }
    constexpr float kChildSpeed = 100.0f, kChildRadius = 75.0f;
    fa->threat = 1;
    for (;;) {
        float ux, uy;
        faDirection(fa->rotY, &ux, &uy);
        fa->velX = kChildSpeed * ux;
        fa->velY = kChildSpeed * uy;
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        if (std::fabs(fa->posX) > 4000.0f || std::fabs(fa->posY) > 4000.0f) break;
        if (shard) {
            shard->trans[0] = fa->posX;
            shard->trans[1] = fa->posY;
            shard->trans[2] = fa->posZ;
        }
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX + kChildRadius * ux,
                                         fa->posY + kChildRadius * uy, kChildRadius));
        addAttack(uint16_t(fa->attackId), fa->posX - kChildRadius * ux, fa->posY - kChildRadius * uy, kChildRadius);
        fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX - 2.0f * kChildRadius * ux,
                                         fa->posY - 2.0f * kChildRadius * uy, kChildRadius));
        fa->radius = kChildRadius;
        TSNextProcess(1);
        const FA_READ r = faRead(fa);
        if (r.clash) {
            shotOutSel(fa);
            break;
        }
        if (r.strike) break;
    }
    fa->threat = 0;
    fa->radius = -1.0f;
    EMFree(shard);
}
