// Vorlash's gravity bullet (row 26): a dark ball formed in his hand, thrown
// along his facing with a blinking tail; let go of the strong button at the
// throw's key and it stops and hangs as a mine that strikes toward the
// opponent, sends lightning to his hand and now and then arcs to another
// hanging ball. A victim is knocked toward the nearest other ball (its first
// private word, read by the damage reaction); a hanging ball is drawn into his
// pulling gravity field.
//
// In detail: the ball stays in the hand until cue 1 and is thrown at 50 for 60
// frames of its sprite's age; on cue 2 it hangs for 270 as a mine (the other
// side's normal-shot target, power halved, damage kind 8), and his field draws
// it in while gravityFA holds a field whose second private word is 1. Its first
// private word is the direction to the nearest other live ball. The callbacks:
// putTail, tailColorChange, handElecEffFunc, interElec.
#include <cmath>
#include <cstring>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "state/world.h"

namespace {

constexpr float kGbulletRadius = 120.0f;  // target and attack circle
constexpr float kGbulletSpeed = 50.0f;    // thrown
constexpr float kGbulletPull = 100.0f;    // the speed a pulling field settles it at
constexpr int kGbulletFlight = 60;        // frames of the timer a flying ball lives
constexpr int kGbulletHang = 270;         // and a hanging one
constexpr int kHeldTimer = 20;            // the least a held timer stands at
constexpr float kGbulletScale = 2.56f;
constexpr int kGbulletSound = 45;     // own bank: thrown, and stopped
constexpr float kNone = 10000.0f;     // no other ball nearer than this

enum : uint16_t { GBULLET_CUE_HAND = 0, CUE_FLY = 1, CUE_HANG = 2, GBULLET_CUE_END = 3 };

void setGrey(EFF_WORK* e, uint8_t v) {
    for (auto& c : e->color) c[0] = c[1] = c[2] = v;
}

// The blink of the tail and the arc sparks: two frames on, two off.
void blink(EFF_WORK* e) { setGrey(e, (e->frame & 3) < 2 ? 255 : 0); }

// A spark of the owner's lightning row at a point (hidden: it lights itself).
EFF_WORK* gbulletSpark(int side, const float* at, uint32_t flags) {
    EFF_WORK* e = effectSet(nullptr, &vorlashEffectInfo[2], side, flags);
    if (!e) return nullptr;
    std::memcpy(e->pos, at, sizeof e->pos);
    e->scaleX = e->scaleY = kGbulletScale;
    return e;
}

// The nearest other live ball of the owner (not ending), and its distance.
FA_DATA* nearestBall(const FA_DATA* fa, float* dist) {
    FA_DATA* best = nullptr;
    float d0 = kNone;
    if (fa->owner)
        for (int i = 0; i < FA_SLOT_NUM; ++i) {
            FA_DATA* o = &fa->owner->slots[i];
            if (o == fa || o->status != FA_ST_USED || o->move != MV_GRAVITY_BULLET || o->priv[1] != 0) continue;
            const float d = getDistance2D(fa->posX, fa->posY, o->posX, o->posY);
            if (d < d0) {
                d0 = d;
                best = o;
            }
        }
    *dist = d0;
    return best;
}

// The arc toward another hanging ball: n - 1 sparks along the way for n
// segments (2 to 4 by the distance), lighting one after another.
void layArc(const FA_DATA* fa, const FA_DATA* other, float d) {
    const int n = d > 500.0f && d <= 750.0f ? 2 : d > 750.0f && d <= 1000.0f ? 3 : d > 1000.0f && d <= 1250.0f ? 4 : 0;
    const int side = fa->owner->side & 1;
    for (int i = 0; i + 1 < n; ++i) {
        const float k = float(i + 1) / float(n);
        const float at[3] = {fa->posX + (other->posX - fa->posX) * k, fa->posY + (other->posY - fa->posY) * k, 0.0f};
        if (EFF_WORK* e = gbulletSpark(side, at, EFF_HIDDEN)) {
            e->func = interElec;
            effSetWorkF(e, 1, float(3 * i + 1));
            effSetWorkF(e, 2, float(3 * i + 10));
        }
    }
}

}  // namespace

void putTail(EFF_WORK* e) {
    const FA_DATA* fa = reinterpret_cast<const FA_DATA*>(e->work[0]);
    if (!fa || fa->priv[3] == 0 || e->age % 5 != 0) return;
    const float at[3] = {fa->posX, fa->posY, fa->posZ};
    if (EFF_WORK* t = gbulletSpark(fa->owner ? fa->owner->side & 1 : 0, at, EFF_END_ANIM)) {
        t->func = tailColorChange;
        t->rot = 0.0f;  // the angle from the ball to the piece: they stand at one place
    }
}

void tailColorChange(EFF_WORK* e) {
    blink(e);
    e->rot = float(ksRand());
    e->scaleX -= 0.05f;
    e->scaleY -= 0.05f;
    if (e->age > 12) deleteDrawList(&e->head);
}

void handElecEffFunc(EFF_WORK* e) {
    const FA_DATA* fa = faEffSlot(e, 0);
    if (!fa) {  // the ball is gone (its slot freed or handed out again)
        deleteDrawList(&e->head);
        return;
    }
    float d[3] = {fa->posX - e->pos[0], fa->posY - e->pos[1], 0.0f - e->pos[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (len < 250.0f) {
        deleteDrawList(&e->head);
        return;
    }
    for (int k = 0; k < 3; ++k) e->pos[k] += d[k] / len * 250.0f;
    e->rot = float(ksRand());
    setGrey(e, (ksRand() & 7) == 0 ? 0 : 255);
}

void interElec(EFF_WORK* e) {
    if (e->age == int32_t(effWorkF(e, 1))) {
        e->flags &= ~EFF_HIDDEN;
        e->frame = 0;
    } else if (e->age > int32_t(effWorkF(e, 2))) {
        deleteDrawList(&e->head);
        return;
    }
    e->rot = float(ksRand());
    blink(e);
}

namespace {

// The ball hung where it stands: an object the other side's normal shots
// strike too, at half power, knocking away.
void bulletHangStart(FA_DATA* fa, PL_DATA* pl, int32_t& timer) {
    const int side = pl->side & 1;
    fa->threat = FA_THREAT_OBJECT;
    timer = 0;
    fa->targetType = side ? 0x8 : 0x4;  // the normal shots of the other side strike it too
    fa->power = int16_t(uint16_t(fa->power) >> 1);
    fa->atkKind = DAM_BLOW2;
    plSound(pl, kGbulletSound, 0);
}

// A hanging frame: hidden in the close views, sparks at his hand for a
// while, drawn by his own gravity field (not ageing meanwhile) or slowing;
// now and then an arc to the nearest other hanging ball.
void bulletHang(FA_DATA* fa, PL_DATA* pl, EFF_WORK& ball, const FA_DATA* o, float otherDist) {
    const int side = pl->side & 1;
    int32_t& timer = ball.age;
    const bool moving = !(timeSlow & 1);
    if (playFlag != 1 && moving) timer = timer - 1 < kHeldTimer ? kHeldTimer : timer - 1;
    if (viewNumber == 5 || viewNumber == 6)
        ball.flags |= EFF_HIDDEN;
    else
        ball.flags &= ~EFF_HIDDEN;
    if (moving) {
        if ((timer & 1) && timer >= 8 && timer <= 19) {
            float p[3];
            faAttackPartPosition(pl, p);
            if (EFF_WORK* e = gbulletSpark(side, p, 0)) {
                e->func = handElecEffFunc;
                faEffSlotSet(e, 0, fa);
            }
        }
        const FA_DATA* field = gravityMotherWork[side].gravityFA;
        if (field && field->priv[1] == 1) {
            float dx, dy;
            faDirection(faDirectionTo(fa, field->posX, field->posY), &dx, &dy);
            fa->velX -= (fa->velX - dx * kGbulletPull) * 0.1f;
            fa->velY -= (fa->velY - dy * kGbulletPull) * 0.1f;
            --timer;  // a pulled ball does not age
        } else {
            fa->velX *= 0.9f;
            fa->velY *= 0.9f;
        }
    }
    if (timer > 5) fa->priv[3] = 0;
    if (o && o->status == FA_ST_USED && o->cue == CUE_HANG && (ksRand() & 0xff) == 0) layArc(fa, o, otherDist);
}

// The ending: it drifts on, slowing, and shrinks away (bigger after a hit).
void bulletEnd(FA_DATA* fa, EFF_WORK& ball) {
    int32_t& timer = ball.age;
    timer = 0;
    fa->priv[1] = 1;
    faEndBegin(fa);
    if (fa->priv[2]) {
        ball.scaleX += 2.0f;
        ball.scaleY += 2.0f;
    }
    if (ball.flags & EFF_IN_USE) {
        while (ball.scaleX > 0.0f) {
            if (timer > 5) fa->priv[3] = 0;
            if (!(timeSlow & 1)) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
                fa->velX *= 0.85f;
                fa->velY *= 0.85f;
                ball.scaleX -= 0.2f;
                ball.scaleY -= 0.2f;
                ball.rot += 2.0f;
            }
            ball.pos[0] = fa->posX;
            ball.pos[1] = fa->posY;
            ball.pos[2] = fa->posZ;
            faYield();
        }
    }
}

}  // namespace

void gravityBullet(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;

    faSetUp(fa);
    fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->priv[0] = fa->priv[1] = fa->priv[2] = 0;
    fa->priv[3] = 1;
    fa->radius = kGbulletRadius;

    EFF_WORK ball{};
    EFF_WORK* own[1] = {&ball};
    if (effectSet(&ball, &vorlashEffectInfo[3], side, EFF_HIDDEN)) ball.scaleX = ball.scaleY = kGbulletScale;
    int32_t& timer = ball.age;  // the age timer: it stands in a time stop and on held frames

    uint16_t seen = fa->cue;         // the cue seen last frame
    FA_REF other;                    // the nearest other ball at the last registration
    float otherDist = kNone;

    for (;;) {
        if (!(timer < kGbulletFlight || (fa->cue == CUE_HANG && timer < kGbulletHang))) break;
        // 1. The phase.
        bool end = false;
        if (fa->cue == GBULLET_CUE_HAND) {
            float p[3];
            faAttackPartPosition(pl, p);
            fa->posX = p[0];
            fa->posY = p[1];
            if (!faHandGuard(fa, ACT_SHOOT_S0)) break;
            if (timer > 3) ball.flags &= ~EFF_HIDDEN;
        } else if (fa->cue == CUE_FLY) {
            if (seen != CUE_FLY) {
                fa->threat = FA_THREAT_SHOT;
                float p[3];
                faAttackPartPosition(pl, p);
                fa->posX = p[0];
                fa->posY = p[1];
                fa->posZ = 0.0f;
                fa->rotY = pl->rotY;
                faSetVelocity(fa, kGbulletSpeed);
                fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
                ball.func = putTail;
                ball.work[0] = reinterpret_cast<uintptr_t>(fa);
                ball.flags &= ~EFF_HIDDEN;
                timer = 0;
                plSound(pl, kGbulletSound, 0);
            }
        } else if (fa->cue == CUE_HANG) {
            if (seen != CUE_HANG) bulletHangStart(fa, pl, timer);
            if (faRoundOver()) break;
            bulletHang(fa, pl, ball, other.get(), otherDist);
        }
        // 2. What the last registration met.
        if (seen != GBULLET_CUE_HAND) {
            const FA_READ r = faReadShot(fa);
            if (r.clash) {
                end = true;
            } else if (r.strike) {
                if (r.strike == FA_MET_FIGHTER) damageGravity(pl);
                fa->priv[2] = 1;
                end = true;  // a guarded ball ends silently
            }
        }
        if (end) break;
        // 3.-4. Time stop, then the step.
        seen = fa->cue;
        while (timeStop) TSNextProcess(1);
        if (!(timeSlow & 1)) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            ball.rot += 2.0f;
        }
        ball.pos[0] = fa->posX;
        ball.pos[1] = fa->posY;
        ball.pos[2] = fa->posZ;
        // 5. Armed: the circles, the nearest other ball and the knock direction.
        if (fa->cue != GBULLET_CUE_HAND) {
            FA_DATA* near = nearestBall(fa, &otherDist);
            other = near;
            const PL_DATA* opp = pl->opponent;
            const uint16_t dir = fa->cue == CUE_FLY || !opp ? uint16_t(fa->rotY & 0xfff)
                                                            : faDirectionTo(fa, opp->posX, opp->posY);
            faRegister2(fa, kGbulletRadius, kGbulletRadius, dir);
            fa->priv[0] = near ? int32_t(faDirectionTo(fa, near->posX, near->posY)) : int32_t(ksRand() & 0xfff);
        }
        // Without its sprite (the list refused it) the ball keeps its own time.
        if (!(ball.flags & EFF_IN_USE) && faMovingFrame()) ++timer;
        TSNextProcess(1);
    }

    bulletEnd(fa, ball);
    faReleaseOwn(own, 1);
    TSNextProcess(1);
}
