// Solen's throw effect (row 116): an ice case forms around the victim while he
// holds it, and at the throw's release an ice needle homes on the victim and
// shatters on the first fighter it strikes. The needle carries the slot's own
// attack (filled by the throw). The case shatters by itself once the victim has
// left the being-thrown reaction, and lives on in the effect pool after the
// needle is gone: it keeps its model item in its own carrier.
#include <cmath>
#include <cstring>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Emctrl.h"
#include "state/world.h"
#include "fighters/solen/solenScript.h"
#include "moves/common/moveFrame.h"
#include "moves/solen/solenMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "VXLlib/NgrPrjGroup.h"

namespace {

constexpr uint16_t kReleaseCue = 2;
constexpr float kFreezitNeedleSpeed = 75.0f;
constexpr float kRadius = 100.0f;
constexpr float kFreezitNeedleReach = 400.0f;  // the second circle, ahead along the flight
constexpr int kCasePart = 8, kNeedlePart = 11, kShardPart = 12;
constexpr uint32_t kCaseLink = EM_FAR_DEPTH | EM_GIVEN_MATRIX | EM_NO_SHADING | EM_TRANSLUCENT;  // 0x2a04
constexpr uint32_t kNeedleLink = EM_NO_SHADING | EM_TRANSLUCENT | EM_OWN_XYZ;                      // 0x206
constexpr int16_t kCaseAlpha = 127;  // fully formed
constexpr uint32_t kAllPuffs = 0x7ff;
constexpr int kFreezitNeedleSoundStart = 40, kSoundRelease = 46, kSoundShatter = 42;  // own bank
constexpr float kFreezitNeedleDeg = SOLEN_DEG;

// The ice case's size per victim fighter (Ravo .. Ylvane).
constexpr float kCaseSize[13] = {2.5f, 2.5f, 2.25f, 2.25f, 2.8f, 2.25f, 2.0f, 2.65f, 3.5f, 2.5f, 2.0f, 2.5f, 2.5f};
// Points of the case in the victim's body frame: the centre, top and bottom
// and the eight corners.
constexpr float kCasePoint[11][3] = {
    {0, 0, 0},          {0, 2.5f, 0},         {0, -2.5f, 0},         {0.75f, 1.25f, 0.75f},
    {0.75f, -1.25f, 0.75f}, {-0.75f, 1.25f, 0.75f}, {-0.75f, -1.25f, 0.75f}, {0.75f, 1.25f, -0.75f},
    {0.75f, -1.25f, -0.75f}, {-0.75f, 1.25f, -0.75f}, {-0.75f, -1.25f, -0.75f},
};

PL_DATA* ownerOfSlot(int slot) { return solenSceneOwner(slot); }
void setVelocity(EFF_WORK* e, float vx, float vy) { solenSetWorkVelocity(e, vx, vy); }

// The world point of a case point scaled by k in the current matrix.
void worldOf(const float* p, float k, float* out) {
    const float q[3] = {p[0] * k, p[1] * k, p[2] * k};
    NgrTransToWorld(q, out);
}

// Loads the victim's body frame (part 0's matrix), or identity at its position.
void loadBody(const PL_DATA* victim) {
    if (victim->motion) {
        NgrLoadMatrixf(victim->motion->matrix[0]);
    } else {
        NgrLoadIdentity();
        NgrTranslatef(victim->posX, victim->posY, victim->posZ);
    }
}

void needleTrail(EFF_WORK* e);

}  // namespace

// A flying sprite shard.
void brokenEffFunc(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
}

// A flying model shard: it fades from its sixteenth pass on and is given back at 0.
void brokenModelManageFunc(EFF_WORK* e) {
    auto* item = reinterpret_cast<EM_ITEM*>(e->work[0]);
    if (!item) {
        deleteDrawList(&e->head);
        return;
    }
    item->trans[0] += effWorkF(e, 1);
    item->trans[1] += effWorkF(e, 2);
    if (e->age > 15) item->alpha = int16_t((item->alpha >> 1) & 0xff);
    if (item->alpha <= 0) {
        EMFree(item);
        e->work[0] = 0;
        deleteDrawList(&e->head);
    }
}

// The carrier of the ice case: the case follows the victim's body while it is
// held, frost puffs appear at its eleven points one a pass, and it shatters
// once the victim is no longer held (or Solen is hit once it has formed; an
// unformed case then simply vanishes).
void iceModelManageFunc(EFF_WORK* e) {
    PL_DATA* owner = ownerOfSlot(e->slot);
    PL_DATA* victim = owner->opponent;
    auto* item = reinterpret_cast<EM_ITEM*>(e->work[0]);
    if (!item || !victim) {
        if (item) EMFree(item);
        deleteDrawList(&e->head);
        return;
    }
    const bool ownerHit = (owner->status & PL_ST_BEING_HIT) != 0;
    const bool formed = item->alpha == kCaseAlpha;
    if (!formed && ownerHit) {
        EMFree(item);
        e->work[0] = 0;
        deleteDrawList(&e->head);
        return;
    }
    const float f = kCaseSize[victim->fighter < 13 ? victim->fighter : 0];
    if ((formed && ownerHit) || victim->damKind != DAM_THROW_SOLEN) {
        EMFree(item);
        e->work[0] = 0;
        NgrPushMatrix();
        loadBody(victim);
        NgrScalef(f);
        plSound(owner, kSoundShatter);
        const int side = owner->side & 1;
        for (int k = 0; k < 11; ++k) {
            EFF_WORK* s = effectSet(nullptr, &solenEffectInfo[5], side, 0);
            if (!s) continue;
            s->scaleX = s->scaleY = 0.96f * f;
            worldOf(kCasePoint[k], 0.6f, s->pos);
            s->rot = 180.0f - float(victim->rotY) * kFreezitNeedleDeg;
            s->frame = uint16_t(k & 3);
            s->func = brokenEffFunc;
            if (ownerHit) {
                setVelocity(s, 0.0f, -1.0f);  // the pieces fall
            } else {
                float dx, dy;
                faDirection(uint16_t((victim->rotY + 1793 + (ksRand() & 511)) & 0xfff), &dx, &dy);
                setVelocity(s, 30.0f * dx, 30.0f * dy);  // a spray behind the victim
            }
        }
        NgrPopMatrix();
        deleteDrawList(&e->head);
        damageIce(owner);
        return;
    }
    // The case holds: it takes the victim's body frame, a little behind him.
    NgrPushMatrix();
    loadBody(victim);
    NgrTranslateXf(0.5f * f);
    NgrTranslateZf(-0.2f * f);
    NgrScalef(f);
    NgrGetMatrixf(item->worldMatrix);
    uint32_t puffs = uint32_t(e->work[4]);
    if (puffs < kAllPuffs) {
        int k = ksRand() % 11;
        while (puffs & (1u << k)) k = ksRand() % 11;
        puffs |= 1u << k;
        e->work[4] = puffs;
        if (EFF_WORK* p = effectSet(nullptr, &solenEffectInfo[0], owner->side & 1, 0)) {
            worldOf(kCasePoint[k], 1.25f, p->pos);
            p->scaleX = p->scaleY = 0.75f * f;
            changeAnimPat(p, 0);
            p->func = timeFadeEffect;
            effSetWorkF(p, 1, 0.0f);
            effSetWorkF(p, 3, 10.0f);
            p->work[4] = uint32_t(uint16_t(int16_t(-16)));
        }
    }
    NgrPopMatrix();
    if (e->age > 5 && item->alpha < kCaseAlpha) item->alpha = int16_t(std::min(item->alpha + 8, int(kCaseAlpha)));
}

// A trail sprite of the needle: it lies (i + 1) x 100 ahead of the needle toward the victim.
void solenScript::shotEffFunc(EFF_WORK* e) { needleTrail(e); }

namespace {

void needleTrail(EFF_WORK* e) {
    const FA_DATA* live = solenKeptSlot(e, 0, 3);
    if (!live || !live->owner || !live->owner->opponent) {
        deleteDrawList(&e->head);
        return;
    }
    const PL_DATA* victim = live->owner->opponent;
    float dx = victim->posX - live->posX, dy = victim->posY - live->posY;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len > 0.0f) dx /= len, dy /= len;
    const float d = float(e->work[4] + 1) * 100.0f;
    e->pos[0] = live->posX + dx * d;
    e->pos[1] = live->posY + dy * d;
    e->pos[2] = live->posZ;
    e->rot = float(live->rotY) * kFreezitNeedleDeg - 90.0f;
}

// The round the needle was thrown in is over: the round's result stands or the
// next round is being set up.
bool roundOver() { return playFlag != 1 && playFlag != 2; }

void shatter(FA_DATA* fa, PL_DATA* pl, EM_ITEM* needle) {
    const int side = pl->side & 1;
    EMFree(needle);
    for (int i = 0; i < 5; ++i) {
        EFF_WORK* s = effectSet(nullptr, &solenEffectInfo[5], side, 0);
        if (!s) continue;
        const float k = float(ksRand() & 7);
        s->pos[0] = fa->posX + k * fa->velX;
        s->pos[1] = fa->posY + k * fa->velY;
        s->pos[2] = float(256 - (ksRand() & 511));
        s->scaleX = s->scaleY = 3.2f;
        float dx, dy;
        faDirection(uint16_t((fa->rotY + 255 - (ksRand() & 511)) & 4095), &dx, &dy);
        setVelocity(s, kFreezitNeedleSpeed * dx, kFreezitNeedleSpeed * dy);
        s->rot = -std::atan2(-kFreezitNeedleSpeed * dy, -kFreezitNeedleSpeed * dx) * 57.29578f +
                 ((ksRand() & 1) ? 90.0f : -90.0f);
        s->func = brokenEffFunc;
    }
    for (int i = 0; i < 5; ++i) {
        EFF_WORK* c = effectSet(nullptr, &solenEffectInfo[4], side, EFF_HIDDEN);
        if (!c) continue;
        EM_ITEM* item = pl->effectModels ? EMBasicSet(pl->effectModels, kShardPart, kNeedleLink) : nullptr;
        if (!item) {
            deleteDrawList(&c->head);
            continue;
        }
        c->func = brokenModelManageFunc;
        c->work[0] = reinterpret_cast<uintptr_t>(item);
        const uint16_t a = uint16_t((fa->rotY + 255 - (ksRand() & 511)) & 4095);
        float dx, dy;
        faDirection(a, &dx, &dy);
        setVelocity(c, kFreezitNeedleSpeed * dx, kFreezitNeedleSpeed * dy);
        item->rot[0] = item->rot[1] = 0.0f;
        item->rot[2] = -float(a) * kFreezitNeedleDeg + ((ksRand() & 1) ? 180.0f : 0.0f);
        const float k = float(ksRand() & 7);
        item->trans[0] = fa->posX + k * fa->velX;
        item->trans[1] = fa->posY + k * fa->velY;
        item->trans[2] = float(256 - (ksRand() & 511));
        item->scale[0] = item->scale[1] = item->scale[2] = 0.75f;
        item->alpha = 255;
    }
}

}  // namespace

void freezitNeedle(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    fa->cls = FA_CLS_SPECIAL;
    if (pl->fighter != FT_SOLEN) return;
    const int side = pl->side & 1;
    EM_DATA* em = pl->effectModels;

    if (EFF_WORK* c = effectSet(nullptr, &solenEffectInfo[4], side, EFF_HIDDEN)) {
        c->pos[0] = c->pos[1] = c->pos[2] = 0.0f;
        c->scaleX = c->scaleY = 0.0f;
        EM_ITEM* item = em ? EMBasicSet(em, kCasePart, kCaseLink) : nullptr;
        if (item) {
            item->alpha = 0;
            c->func = iceModelManageFunc;
            c->work[0] = reinterpret_cast<uintptr_t>(item);  // the case stays with its carrier
            c->work[4] = 0;                                   // the frost puffs made
        } else {
            deleteDrawList(&c->head);
        }
    }
    fa->threat = 0;
    fa->attackId = -1;
    fa->targetId = -1;
    fa->radius = -1.0f;
    int counter = 0;
    bool released = false;
    EM_ITEM* needle = nullptr;
    plSound(pl, kFreezitNeedleSoundStart);

    for (;;) {
        // The needle has no lifetime of its own; it goes with the round.
        if (roundOver()) break;
        // Held until the release; the throw's other cues do not stop a needle in flight.
        if (!released && fa->cue != kReleaseCue) {
            if (pl->status & PL_ST_BEING_HIT) {
                TSNextProcess(1);
                return;
            }
        } else {
            const bool moving = faMovingFrame();
            if (!released) {
                released = true;
                for (int i = 0; i < 3; ++i) {
                    EFF_WORK* s = effectSet(nullptr, &solenEffectInfo[5], side, 0);
                    if (!s) continue;
                    s->scaleX = 1.92f;
                    s->scaleY = 3.84f;
                    changeAnimPat(s, 0);
                    changeAnimPat(s, 1);
                    s->func = solenScript::shotEffFunc;
                    solenKeepSlot(s, 0, 3, fa);
                    s->work[4] = uint32_t(i);
                }
                if (em && (needle = EMBasicSet(em, kNeedlePart, kNeedleLink))) {
                    needle->rot[0] = needle->rot[1] = needle->rot[2] = 0.0f;
                    needle->scale[0] = needle->scale[1] = needle->scale[2] = 2.0f;
                    needle->alpha = 0;
                }
                float hand[3];
                solenPartWorld(pl, pl->attackPart, hand);  // the throw has just set the hand
                fa->posX = hand[0];
                fa->posY = hand[1];
                fa->posZ = hand[2];
                counter = 0;
                plSound(pl, kSoundRelease);
            }
            const PL_DATA* victim = pl->opponent;
            if (moving && victim) {
                fa->rotY = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, victim->posX, victim->posY) & 0xfff);
                faSetVelocity(fa, kFreezitNeedleSpeed);
                fa->posX += fa->velX;
                fa->posY += fa->velY;
                fa->posZ -= 0.2f * fa->posZ;
            }
            if (needle) {
                needle->trans[0] = fa->posX;
                needle->trans[1] = fa->posY;
                needle->trans[2] = fa->posZ;
                needle->rot[2] = -(float(fa->rotY) * kFreezitNeedleDeg);
                if (counter > 3) needle->alpha = 255;
            }
            fa->radius = kRadius;
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, kRadius));
            float nx = fa->velX, ny = fa->velY;
            const float len = std::sqrt(nx * nx + ny * ny);
            if (len > 0.0f) nx /= len, ny /= len;
            addAttack(uint16_t(fa->attackId), fa->posX + kFreezitNeedleReach * nx, fa->posY + kFreezitNeedleReach * ny,
                      kRadius);
        }
        if (faMovingFrame()) ++counter;
        TSNextProcess(1);

        if (released) {
            if (solenHitFighter(fa->attackId)) {
                shatter(fa, pl, needle);
                TSNextProcess(1);
                return;
            }
        }
        while (timeStop) TSNextProcess(1);
    }
    EMFree(needle);
    fa->attackId = -1;
    fa->radius = -1.0f;
}
