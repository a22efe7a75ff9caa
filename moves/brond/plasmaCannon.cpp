// Brond's plasma cannon (row 63): a ball of plasma gathers 300 ahead of him
// while streaks of light converge on it; at the release it flies along his
// facing at 120 a moving frame, slowing by 5 (24 moving frames, 1500 units),
// shedding crackling powder. A fighter struck while the blow goes through is
// caught: a flash of sparks covers the ball, which clings to him while he stays
// in the cannon's reaction (DAM_CANNON or DAM_CANNON_BACK), at most 90 counted
// frames. A guard or a clash stops the shot; the ball then shrinks away.
// plasmaCannonFlag stays set from the start-up guard to the end of the
// shrinking; the slot's first private word is 1 while the ball holds someone
// (his action lets go then).
#include <cmath>

#include "effect/Effect.h"
#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

PLASMA_CANNON_WORK plasmaCannonWork[2];

namespace {

constexpr float kPlasmaCannonAhead = 300.0f;  // the charge's distance ahead of him
constexpr float kGrow = 0.3f;                 // the ball's growth per moving frame of the charge
constexpr float kShotScale = 4.48f;           // the ball's scale at the release
constexpr float kPlasmaCannonSpeed = 120.0f;
constexpr float kSlow = 5.0f;                  // per moving frame
constexpr float kPlasmaCannonRadius = 250.0f;  // target and attack circles of the shot
constexpr int kCatchFrames = 90;
constexpr float kFollow = 0.3f;       // of the way to the caught fighter per moving frame
constexpr float kPlasmaCannonShrink = 0.6f;
constexpr float kBallRay = 150.0f;
constexpr float kStreakStep = 50.0f;         // a streak's fall toward the ball per call
constexpr float kStreakNear = 150.0f;        // a streak this near is gone
constexpr int kChargeSound = 44;             // own bank
constexpr int kPlasmaCannonCatchSound = 45;  // own bank
constexpr float kPlasmaCannonRad = 0.01745328f;

bool ballLive(const EFF_WORK* ball, uint32_t serial) {
    return (ball->flags & EFF_IN_USE) && !(ball->flags & EFF_FREEING) && ball->serial == serial;
}

// A streak of light starts 250..505 from the ball (its distance drawn before its
// angle); its callback, run in the draw pass from this frame on, draws it in.
void plasmaCannonStreak(FA_DATA* fa) {
    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[15], 2, 0);
    if (!e) return;
    const float distance = 250.0f + float(ksRand() & 255);
    const float angle = float((ksRand() % 36) * 10);
    faEffSlotSet(e, 0, fa);
    effSetWorkF(e, 2, distance);
    effSetWorkF(e, 3, angle);
    e->scaleX = 0.768f;
    e->scaleY = 0.256f;
    e->color[0][3] = e->color[3][3] = 0;
    e->rot = -angle;
    e->pos[0] = fa->posX;
    e->pos[1] = fa->posY;
    e->pos[2] = fa->posZ;
    e->func = brondFx::gatherEffFunc;
}

}  // namespace

namespace brondFx {

void gatherEffFunc(EFF_WORK* e) {
    const FA_DATA* fa = faEffSlot(e, 0);
    const float d = effWorkF(e, 2) - kStreakStep;
    effSetWorkF(e, 2, d);
    if (!fa || d < kStreakNear || fa->cue != 0) {
        deleteDrawList(&e->head);
        return;
    }
    const float a = effWorkF(e, 3) * kPlasmaCannonRad;
    e->pos[0] = fa->posX + d * std::cos(a);
    e->pos[1] = fa->posY + d * std::sin(a);
    e->pos[2] = fa->posZ;
    for (auto& c : e->color) c[0] = uint8_t(ksRand() & 255);
}

void powderEffFunc(EFF_WORK* e) {
    e->rot = float(ksRand() % 360);
    e->scaleX += 0.1f;
    e->scaleY += 0.1f;
    for (auto& c : e->color) c[0] = uint8_t(ksRand() & 255);
    e->alpha = int16_t(e->alpha - 16);
    if (e->alpha < 0) {
        e->alpha = 0;
        deleteDrawList(&e->head);
    }
}

// The flash's turn and blue are drawn on every call, its last (the ball gone)
// included, before it deletes itself.
void hitEffFunc(EFF_WORK* e) {
    const EFF_WORK* ball = reinterpret_cast<const EFF_WORK*>(e->work[0]);
    const bool live = ball && ballLive(ball, uint32_t(e->work[1]));
    if (live) {
        e->pos[0] = ball->pos[0];
        e->pos[1] = ball->pos[1];
        e->scaleX = ball->scaleX * 1.5f;
        e->scaleY = ball->scaleY * 1.5f;
    }
    e->rot = float(ksRand() % 360);
    for (auto& c : e->color) c[2] = (ksRand() & 7) ? 255 : 0;
    if (!live) deleteDrawList(&e->head);
}

}  // namespace brondFx

void plasmaCannon(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    fa->priv[0] = 0;
    if (!faWaitingGuard(fa, 3, FA_ANY_SPECIAL, FA_WAIT_OUT_STOP)) return;

    plasmaCannonWork[side].plasmaCannonFlag = 1;
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
    fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->threat = FA_THREAT_NONE;
    EFF_REF ball = effectSet(nullptr, &brondEffectInfo[8], side, EFF_NO_CULL);
    if (ball) {
        ball->pos[0] = fa->posX;
        ball->pos[1] = fa->posY;
        ball->pos[2] = 0.0f;
        ball->scaleX = ball->scaleY = 0.0f;
        ball->rayOffset = kBallRay;
    }
    plSound(pl, kChargeSound, 0);
    auto placeBall = [&] {
        if (!ball) return;
        ball->pos[0] = fa->posX;
        ball->pos[1] = fa->posY;
    };

    // The charge and the shot.
    uint16_t last = 0;
    float accX = 0.0f, accY = 0.0f;
    PL_DATA* caught = nullptr;
    for (;;) {
        if (fa->cue == 0) {
            last = 0;
            while (timeStop) TSNextProcess(1);
            // Still charging: a hit on him ends it. His action's only way out
            // besides a hit is a cancel, which its window keeps inside the
            // start-up guard.
            if (faOwnerHit(fa)) break;
            float c, s;
            faDirection(pl->rotY, &c, &s);
            fa->posX = pl->posX + kPlasmaCannonAhead * c;
            fa->posY = pl->posY + kPlasmaCannonAhead * s;
            placeBall();
            if (!(timeSlow & 1)) {
                if (ball) ball->scaleX = ball->scaleY = ball->scaleX + kGrow;
                plasmaCannonStreak(fa);
                plasmaCannonStreak(fa);
            }
            TSNextProcess(1);
            continue;
        }
        if (fa->cue != 1) {
            TSNextProcess(1);
            continue;
        }
        if (last == 0) {
            // The release.
            fa->rotY = pl->rotY;
            fa->threat = FA_THREAT_SHOT;
            float c, s;
            faDirection(fa->rotY, &c, &s);
            fa->velX = kPlasmaCannonSpeed * c;
            fa->velY = kPlasmaCannonSpeed * s;
            fa->work0 = 0.0f;
            accX = kSlow * c;
            accY = kSlow * s;
            if (ball) ball->scaleX = ball->scaleY = kShotScale;
        } else {
            const FA_READ r = faRead(fa);
            if (r.strike == FA_MET_FIGHTER) {
                caught = r.struck;
                break;
            }
            if (r.strike == FA_MET_GUARD || r.clash) break;
        }
        if (!(timeSlow & 1)) {
            if (EFF_WORK* p = effectSet(nullptr, &brondEffectInfo[14], side, 0)) {
                p->pos[0] = fa->posX;
                p->pos[1] = fa->posY;
                p->pos[2] = 0.0f;
                p->scaleX = p->scaleY = 3.2f;
                p->func = brondFx::powderEffFunc;
            }
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            fa->velX -= accX;
            fa->velY -= accY;
        }
        placeBall();
        if (fa->velX * accX <= 0.0f && fa->velY * accY <= 0.0f) break;  // stopped
        last = 1;
        while (timeStop) TSNextProcess(1);
        faRegister2(fa, kPlasmaCannonRadius, kPlasmaCannonRadius, fa->rotY);
        TSNextProcess(1);
    }

    // The catch: the ball clings to him while he stays in its reaction.
    if (caught) {
        fa->priv[0] = PLASMA_CAUGHT;
        fa->velX = fa->velY = 0.0f;
        plSound(pl, kPlasmaCannonCatchSound, 0);
        if (ball) {
            if (EFF_WORK* f = effectSet(nullptr, &brondEffectInfo[13], side, EFF_NO_CULL)) {
                f->pos[0] = fa->posX;
                f->pos[1] = fa->posY;
                f->pos[2] = 0.0f;
                f->scaleX = f->scaleY = 0.0f;
                f->rayOffset = ball->rayOffset - 10.0f;
                f->work[0] = reinterpret_cast<uintptr_t>(ball.get());
                f->work[1] = ball->serial;
                f->func = brondFx::hitEffFunc;
            }
        }
        for (int left = kCatchFrames; left > 0 && (caught->damKind == DAM_CANNON || caught->damKind == DAM_CANNON_BACK);) {
            if (!(timeSlow & 1)) {
                fa->posX += kFollow * (caught->posX - fa->posX);
                fa->posY += kFollow * (caught->posY - fa->posY);
            }
            placeBall();
            faYield();
            if (!(timeSlow & 1)) --left;
        }
        fa->priv[0] = 0;
    }

    // The ending: the ball shrinks away where it is.
    fa->threat = FA_THREAT_NONE;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
    while (ball && ball->scaleX > 0.0f) {
        faYield();
        if (!ball) break;
        if (!(timeSlow & 1)) ball->scaleX = ball->scaleY = ball->scaleX - kPlasmaCannonShrink;
    }
    if (EFF_WORK* b = ball.get()) deleteDrawList(&b->head);
    plasmaCannonWork[side].plasmaCannonFlag = 0;
}
