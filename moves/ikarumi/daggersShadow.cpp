// Ikarumi's daggers shadow (rows 87 and 88): while he charges (action 53) the
// parent gathers shadow daggers in a fan 400 ahead of him, one at the first
// level and two more at each later one (2 x level - 1, eleven at level 6),
// with a glow at his hand, sparkles spiralling into it and the loop 42; on the
// release cue DAGGERS_CUE_LOOSE (action 54) it looses them one every second moving frame,
// down the odd indices and up the even ones, so the volley sweeps from one edge
// of the fan through its centre to the other, at ((level - 1) x 0.2 + 1) x 75.
// Each dagger (row 88, its index in its first private word, its parent in the
// third and fourth) hovers turning with him until loosed, then flies straight
// and ends on its first contact, clash or the arena's edge, fading out.
//
// A hit on him cancels every dagger still held and stops the loop; past its
// guard nothing else does, whatever action he is in. With an even number of
// daggers (one could not be made) the release ends once its ascending pass has
// reached the last index, and it never looks past its twenty children. A held
// dagger whose parent is gone fades out where it is.
#include <cmath>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kDaggersShadowChildren = 20;
constexpr float kFanDistance = 400.0f;
constexpr int kDaggersShadowFanStep = 128;
constexpr float kBaseSpeed = 75.0f;
constexpr float kArmedR = 100.0f;
constexpr float kDaggersShadowUnit = 0.087890625f;
constexpr int kDaggersShadowSoundLoop = 42;  // own bank: the charge's loop
constexpr int kDaggersShadowSoundRelease = 43;

// The dagger's sprites.
constexpr float kDaggerScaleX = 19.2f, kDaggerScaleY = 1.92f, kDaggerShrink = 1.92f, kDaggerGrow = 0.384f;
constexpr float kGlowScaleX = 2.88f, kGlowScaleY = 1.44f;
constexpr int kGlowAlphaMax = 128;

// The fan offset of dagger k (turn units from his facing): 0, +128, -128,
// +256, -256, ...
int fanOffset(int k) { return (k & 1) ? kDaggersShadowFanStep * (k + 1) / 2 : -kDaggersShadowFanStep * k / 2; }

// The point 400 ahead of Ikarumi along `direction`.
void fanPoint(const PL_DATA* pl, uint16_t direction, float* x, float* y) {
    float dx, dy;
    faDirection(direction, &dx, &dy);
    *x = pl->posX + kFanDistance * dx;
    *y = pl->posY + kFanDistance * dy;
}

bool daggersShadowListed(const EFF_WORK& e) { return (e.flags & EFF_IN_USE) && !(e.flags & EFF_FREEING); }

int16_t raise(int16_t a, int step, int top) { return int16_t(a + step > top ? top : a + step); }

// The glow's point: the hand (his attack part) moved half a unit along the
// part's own y axis.
void daggersGlowPoint(const PL_DATA* pl, float* at) {
    const MT_DATA* mt = pl->motion;
    const int part = pl->attackPart;
    if (mt && part >= 0 && part < MT_PART_MAX) {
        const float* m = mt->matrix[part];
        for (int i = 0; i < 3; ++i) at[i] = m[12 + i] + 0.5f * m[4 + i];
    } else {
        at[0] = pl->posX, at[1] = pl->posY, at[2] = pl->posZ;
    }
}

// The hand glow at the start of the charge (pool record, his side's scene),
// placed at the hand; its callback keeps it there from the draw pass on.
EFF_WORK* startHandGlow(PL_DATA* pl) {
    EFF_WORK* e = effectSet(nullptr, &ikarumiEffectInfo[7], pl->side & 1, 0);
    if (!e) return nullptr;
    e->scaleX = e->scaleY = 3.2f;
    if (pl->costume == 0)
        for (auto& c : e->color) c[0] = 153, c[1] = 0, c[2] = 255;
    e->flags &= ~EFF_TOWARD;
    e->rayOffset = -75.0f;
    e->work[0] = reinterpret_cast<uintptr_t>(pl);
    daggersGlowPoint(pl, e->pos);
    e->func = daggersFx::handEffFunc;
    return e;
}

// One sparkle spiralling into the hand (unseen, alpha 0, until its callback
// has placed it).
void startSparkle(PL_DATA* pl) {
    EFF_WORK* e = effectSet(nullptr, &ikarumiEffectInfo[1], pl->side & 1, 0);
    if (!e) return;
    e->scaleX = 0.384f;
    e->scaleY = 0.192f;
    e->flags &= ~(EFF_TOWARD | EFF_HIDDEN);
    e->alpha = 0;
    e->work[0] = reinterpret_cast<uintptr_t>(pl);
    effSetWorkF(e, 1, 300.0f);
    e->work[3] = uintptr_t(10 * (ksRand() % 36));
    e->func = daggersFx::gatherEffFunc;
}

}  // namespace

void daggersFx::handEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = reinterpret_cast<const PL_DATA*>(e->work[0]);
    if (!pl) return;
    daggersGlowPoint(pl, e->pos);
    if ((e->flags & EFF_END_ANIM) && (e->frame == 0 || e->frame == 3 || e->frame == 6)) e->rot -= 30.0f;
}

void daggersFx::gatherEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = reinterpret_cast<const PL_DATA*>(e->work[0]);
    const float d = effWorkF(e, 1);
    if (!pl || d < 0.0f) {
        deleteDrawList(&e->head);
        return;
    }
    e->flags &= ~EFF_HIDDEN;
    float hand[3];
    faAttackPartPosition(pl, hand);
    const int deg = int(e->work[3]);
    const float a = float(deg) * 0.01745329f;
    e->pos[0] = hand[0] + d * std::cos(a);
    e->pos[1] = hand[1] + d * std::sin(a);
    e->pos[2] = hand[2];
    e->alpha = raise(e->alpha, 32, 255);
    e->scaleX -= 0.02f;
    e->scaleY -= 0.01f;
    e->rot = -float(deg);
    effSetWorkF(e, 1, d - 30.0f);
    e->work[3] = uintptr_t(deg + 10);
}

void daggersShadowParent(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3)) return;

    FA_REF child[kDaggersShadowChildren];
    int n = 0;
    EFF_REF glow = startHandGlow(pl);
    uint16_t last = 0;
    int counter = 0;
    int level = 0, index = 0, step = -2;

    auto spawn = [&] {
        if (n >= kDaggersShadowChildren) return;
        FA_DATA* d = faStartChild(fa, MV_DAGGERS_SHADOW_CHILD, pl->rotY, pl->posX, pl->posY);
        if (!d) return;
        d->cue = DAGGER_CUE_HOVER;
        d->priv[0] = n;
        faSlotRefSet(d, 2, fa);
        child[n++] = d;
    };
    auto letGlowGo = [&] {
        if (EFF_WORK* g = glow.get()) effectToEndAnimation(g);
        glow = nullptr;
    };

    for (;;) {
        const uint16_t cue = fa->cue;
        const bool fresh = cue != last;
        if (cue == DAGGERS_CUE_GATHER) {
            counter = 0;
        } else if (cue != DAGGERS_CUE_LOOSE) {
            if (cue > DAGGERS_CUE_FORMED && fresh) spawn();
            if (fresh) {
                if (n == 0) plSound(pl, kDaggersShadowSoundLoop, 0);
                spawn();
            }
            if (faMovingFrame() && (counter & 1)) startSparkle(pl);
        } else {
            if (fresh) {
                index = n;
                step = -2;
                counter = 0;
                level = last;
                letGlowGo();
                plSoundOff(pl, kDaggersShadowSoundLoop);
                plSound(pl, kDaggersShadowSoundRelease, 0);
            }
            if (faMovingFrame() && !(counter & 1)) {
                index += step;
                if (index < 0) {
                    index = index + 1 >= 0 ? index + 1 : -(index + 1);
                    step = 2;
                }
                if (index >= 0 && index < n) {
                    if (FA_DATA* d = child[index].get()) {
                        const float speed = (float(level - 1) * 0.2f + 1.0f) * kBaseSpeed;
                        d->velX = d->velY = speed;
                        d->cue = DAGGER_CUE_LOOSE;
                    }
                    child[index] = nullptr;
                }
                if (step > 0 && index >= n - 1) break;
            }
        }
        last = cue;
        if (faMovingFrame()) ++counter;
        faYield();
        // A hit on him cancels every dagger still held.
        if (faOwnerHit(fa)) {
            for (int k = n - 1; k >= 0; --k) {
                if (FA_DATA* d = child[k].get()) d->cue = DAGGER_CUE_CANCEL;
                child[k] = nullptr;
            }
            plSoundOff(pl, kDaggersShadowSoundLoop);
            break;
        }
    }
    letGlowGo();
}

void daggersShadowChild(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    const int side = pl->side & 1;
    const FA_REF parent = faSlotRef(fa, 2);
    EFF_WORK dagger{}, glow{};
    EFF_WORK* own[2] = {&dagger, &glow};
    if (effectSet(&dagger, &ikarumiEffectInfo[3], side, 0)) {
        dagger.scaleX = kDaggerScaleX;
        dagger.scaleY = kDaggerScaleY;
        dagger.alpha = 0;
        dagger.rayOffset = 1.0f;
    }
    if (effectSet(&glow, &ikarumiEffectInfo[15], side, 0)) {
        glow.scaleX = kGlowScaleX;
        glow.scaleY = kGlowScaleY;
        glow.offsetX = -10.0f;
        glow.flags |= EFF_HIDDEN;
        glow.alpha = 0;
    }
    bool appearing = daggersShadowListed(dagger);
    bool glowShown = false;
    fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->posZ = 0.0f;
    const int offset = fanOffset(fa->priv[0]);
    float armed = 0.0f;
    uint16_t last = 0xfffe;

    auto turnSprites = [&] {
        const float deg = float(fa->rotY & 0xfff) * kDaggersShadowUnit;
        dagger.rot = appearing ? 90.0f : deg + 180.0f;
        if (glowShown) glow.rot = deg;
    };
    auto inFan = [&] {
        fa->rotY = uint16_t((pl->rotY + offset) & 0xfff);
        fanPoint(pl, fa->rotY, &fa->posX, &fa->posY);
    };

    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue == DAGGER_CUE_HOVER) {
            inFan();
            if (!appearing && daggersShadowListed(glow)) {
                glow.flags &= ~EFF_HIDDEN;
                glowShown = true;
            }
            turnSprites();
        } else if (cue == DAGGER_CUE_LOOSE && cue != last) {
            fa->threat = FA_THREAT_SHOT;
            inFan();
            float dx, dy;
            faDirection(fa->rotY, &dx, &dy);
            const float sx = fa->velX, sy = fa->velY;
            fa->velX = sx * dx;
            fa->velY = sy * dy;
            if (daggersShadowListed(glow)) {
                glow.flags &= ~EFF_HIDDEN;
                glowShown = true;
            }
            turnSprites();
            armed = kArmedR;
        }
        const bool moving = faMovingFrame();
        if (moving && armed > 0.0f) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
        }
        if (faOutOfBounds(fa)) break;
        for (EFF_WORK* e : own) e->pos[0] = fa->posX, e->pos[1] = fa->posY, e->pos[2] = fa->posZ;
        if (moving && daggersShadowListed(dagger)) {
            if (appearing) {
                dagger.scaleX = dagger.scaleX - kDaggerShrink > 0.0f ? dagger.scaleX - kDaggerShrink : 0.0f;
                if (dagger.scaleX <= 0.0f) appearing = false;
            } else {
                dagger.scaleX = dagger.scaleX + kDaggerGrow < kDaggerScaleY ? dagger.scaleX + kDaggerGrow : kDaggerScaleY;
            }
            dagger.alpha = raise(dagger.alpha, 16, 255);
        }
        if (moving && glowShown) glow.alpha = raise(glow.alpha, 16, kGlowAlphaMax);
        last = cue;
        if (armed > 0.0f)
            faRegister(fa, armed);
        TSNextProcess(1);
        if (armed > 0.0f && faStandardRead(fa, nullptr, FA_GUARD_SILENT) != FA_MET_NOTHING) break;
        if (fa->cue == DAGGER_CUE_CANCEL) break;
        // Held, and the parent is gone: nothing will loose it any more.
        if (fa->cue == DAGGER_CUE_HOVER && !parent.get()) break;
        while (timeStop) TSNextProcess(1);
    }

    // The ending: the sprites slow down, drift and fade.
    faUnregister(fa);
    fa->threat = FA_THREAT_NONE;
    for (;;) {
        bool any = false;
        fa->velX -= fa->velX * 0.1f;
        fa->velY -= fa->velY * 0.1f;
        for (EFF_WORK* e : own) {
            if (!daggersShadowListed(*e)) continue;
            if (e->alpha > 0) {
                e->alpha = int16_t(e->alpha - 16);
                e->pos[0] += fa->velX;
                e->pos[1] += fa->velY;
            }
            if (e->alpha <= 0)
                deleteDrawList(&e->head);
            else
                any = true;
        }
        if (!any) break;
        TSNextProcess(1);
        while (timeStop || (timeSlow & 1)) TSNextProcess(1);
    }
    faReleaseOwn(own, 2);
}
