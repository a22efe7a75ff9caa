// Brond's tow missile (row 67): a missile model leaves his hand with a muzzle
// flash and a ring of sparks, speeds up to 60 within ten moving frames, homes
// on the opponent in a short window early in its flight while the fighters face
// each other, trails an exhaust flame and puffs of smoke, and blows up wherever
// it stops: on a hit, a clash, at the edge of its flight square or at the end of
// its life. The explosion is the small explosion process on its slot.
// lockOnMissile is an older form of the same missile that no action starts:
// slower, steering on the opponent from its first frame, without the launch
// show, and ending in a flash instead of the explosion.
#include <cmath>
#include <cstring>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Efffunc.h"
#include "effect/Emctrl.h"
#include "effect/Fblast.h"
#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

const int16_t missileData[2][2] = {{16, 17}, {13, 14}};

namespace {

constexpr float kMissileRadius = 40.0f;
constexpr float kMissileAccel = 6.0f;
constexpr float kTop = 60.0f;
constexpr float kMissileSquare = 4000.0f;  // the flight square, whatever the arena's width
constexpr int kMissileLife = 1000;
constexpr int kNoHoming = 60;       // the counter's start without automatic turning
constexpr int kMissileTurn = 32;
constexpr int kExplosion = 50;      // percent
constexpr int kMissileHold = 20;    // frames the slot is kept after the explosion starts
constexpr int kMissileSound = 42;   // own bank
constexpr int kMissileModelPart = 1;

void missilePuff(int side, const float* at, float dx, float dy, float grow) {
    EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[3], side, 0);
    if (!e) return;
    std::memcpy(e->pos, at, sizeof e->pos);
    e->scaleX = e->scaleY = 2.56f;
    e->flags &= ~EFF_TOWARD;
    e->rot = float((ksRand() * 360) >> 15);
    e->func = missileSmoke;
    effSetWorkF(e, 1, dx);
    effSetWorkF(e, 2, dy);
    effSetWorkF(e, 3, grow);
    e->work[4] = 255;
}

// The launch: the missile model taken and placed between the hand parts of
// its row (row 0 when cue 1 launched it), heading his way, at rest and a
// threat; null when no model is free. `first` (if given) gets the row's first
// part.
EM_ITEM* missileAtHand(FA_DATA* fa, int* row, float* first) {
    float at[3];
    if (!first) first = at;
    PL_DATA* pl = fa->owner;
    EM_ITEM* model = pl->effectModels
                         ? EMBasicSet(pl->effectModels, kMissileModelPart, EM_NO_SHADING | EM_OWN_XYZ | EM_OPAQUE)
                         : nullptr;
    if (!model) return nullptr;
    *row = fa->cue == 1 ? 0 : 1;
    float second[3];
    faPartPosition(pl, missileData[*row][0], first);
    faPartPosition(pl, missileData[*row][1], second);
    fa->posX = (first[0] + second[0]) * 0.5f;
    fa->posY = (first[1] + second[1]) * 0.5f;
    fa->posZ = (first[2] + second[2]) * 0.5f;
    model->trans[0] = fa->posX;
    model->trans[1] = fa->posY;
    model->trans[2] = fa->posZ;
    for (int k = 0; k < 3; ++k) {
        model->scale[k] = 1.0f;
        model->rot[k] = 0.0f;
    }
    fa->rotY = pl->rotY;
    fa->velX = fa->velY = 0.0f;
    fa->threat = FA_THREAT_SHOT;
    return model;
}

}  // namespace

void fireEffect(EFF_WORK* e) {
    const PL_DATA* pl = reinterpret_cast<const PL_DATA*>(e->work[0]);
    if (pl) faPartPosition(pl, missileData[e->work[4] & 1][0], e->pos);
}

void missileSmoke(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
    e->scaleX += effWorkF(e, 3);
    e->scaleY += effWorkF(e, 3);
    int32_t a = int32_t(e->work[4]) - 8;
    if (a < 0) {
        e->work[4] = 0;
        e->alpha = 0;
        deleteDrawList(&e->head);
        return;
    }
    e->work[4] = uintptr_t(a);
    e->alpha = int16_t(a);
}

void towMissile(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    if (!faCueGuard(fa, ACT_SHOOT_S0, FA_CUE_TO_THE_CUE)) return;

    // The launch.
    int row = 0;
    float first[3];
    EM_ITEM* model = missileAtHand(fa, &row, first);
    if (!model) return;
    int counter = autoRotateFlag ? 0 : kNoHoming;
    if (EFF_WORK* f = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
        std::memcpy(f->pos, first, sizeof f->pos);
        f->scaleX = f->scaleY = 2.56f;
        f->alpha = 198;
        f->func = fireEffect;
        f->work[0] = reinterpret_cast<uintptr_t>(pl);
        f->work[4] = uintptr_t(row);
    }
    // The ring of sparks: (5, 15 cos b, 15 sin b) turned about z against the heading.
    const float turn = (360.0f - faDegrees(fa->rotY)) * 0.01745328f;
    for (int j = 0; j < 8; ++j) {
        const float b = (180.0f - 45.0f * float(j)) * 0.01745328f;
        const float v[3] = {5.0f, 15.0f * std::cos(b), 15.0f * std::sin(b)};
        const float t[3] = {v[0] * std::cos(turn) - v[1] * std::sin(turn), v[0] * std::sin(turn) + v[1] * std::cos(turn),
                            v[2]};
        if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
            for (int k = 0; k < 3; ++k) e->pos[k] = first[k] + t[k];
            e->scaleX = e->scaleY = 1.92f;
            e->flags &= ~EFF_TOWARD;
            for (int k = 0; k < 3; ++k) effSetWorkF(e, 1 + k, t[k]);
            e->work[4] = moveAppearWord(80, 4);
            e->func = moveAppearEffect;
        }
    }
    EFF_WORK exhaust{};
    EFF_WORK* own[1] = {&exhaust};
    missileExhaust(&exhaust, fa, side, EFF_HIDDEN, 2.56f);
    plSound(pl, kMissileSound, 0);

    // The flight.
    while (counter < kMissileLife) {
        while (timeStop) TSNextProcess(1);
        if (!(timeSlow & 1)) {
            ++counter;
            if (counter & 1)
                EMUnlinkPart(model, EM_NO_SHADING);
            else
                EMLinkPart(model, EM_NO_SHADING);
            const PL_DATA* opp = pl->opponent;
            if (counter > 10 && counter < kNoHoming && autoRotateFlag && opp) {
                const int e = (vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) - int(fa->rotY)) & 0xfff;
                fa->rotY = uint16_t((int(fa->rotY) + (e > 2047 ? -kMissileTurn : kMissileTurn)) & 0xfff);
            }
            float c, s;
            faDirection(fa->rotY, &c, &s);
            fa->velX += kMissileAccel * c;
            fa->velY += kMissileAccel * s;
            if (getDistance2D(0.0f, 0.0f, fa->velX, fa->velY) > kTop) {
                float vc, vs;
                faDirection(uint16_t(vecAcchi2Kocchi(0.0f, 0.0f, fa->velX, fa->velY) & 0xfff), &vc, &vs);
                fa->velX = vc * kTop;
                fa->velY = vs * kTop;
            }
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            if (fa->posX < -kMissileSquare || fa->posX > kMissileSquare || fa->posY < -kMissileSquare ||
                fa->posY > kMissileSquare)
                break;
            model->trans[0] = fa->posX;
            model->trans[1] = fa->posY;
            model->rot[2] = 360.0f - faDegrees(fa->rotY);
            exhaust.rot = faDegrees(fa->rotY);
            exhaust.pos[0] = fa->posX - 150.0f * c;
            exhaust.pos[1] = fa->posY - 150.0f * s;
            exhaust.pos[2] = fa->posZ;
            if (counter == 4) exhaust.flags &= ~EFF_HIDDEN;
            if (counter > 4 && counter % 5 == 0) {
                const float at[3] = {fa->posX - 200.0f * c, fa->posY - 200.0f * s, fa->posZ};
                missilePuff(side, at, 0.25f * fa->velX, 0.25f * fa->velY, 0.03f);
            }
            if (counter < 20 && counter % 3 == 0) {
                float hand[3];
                faPartPosition(pl, missileData[row][1], hand);
                missilePuff(side, hand, -0.5f * fa->velX, -0.5f * fa->velY, 0.1f);
            }
        }
        faRegister2(fa, kMissileRadius, kMissileRadius, fa->rotY);
        TSNextProcess(1);
        const FA_READ r = faReadShot(fa);
        if (r.clash) break;
        if (r.strike) {
            // The painter paints only a victim being hit: a guarded missile just blows up.
            damageEffect(pl, &brondEffectInfo[3], side, 0.5f, 6, 5);
            break;
        }
    }

    // The ending: the explosion on the slot, which stays held for it a while
    // (the explosion stays where the slot was last seen once it is freed).
    fa->threat = FA_THREAT_NONE;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
    bombAnimationStart(bombAnimationTask2, fa, kExplosion);
    if ((exhaust.flags & EFF_IN_USE) && !(exhaust.flags & EFF_FREEING)) deleteDrawList(&exhaust.head);
    EMFree(model);
    TSNextProcess(kMissileHold);
    faWaitUnlinked(own, 1);
}

namespace {

constexpr float kLockOnSpeed = 30.0f;
constexpr int kLockOnClamp = 768;  // a larger error turns as 180
constexpr int kLockOnTurn = 180;
constexpr int kLockOnDivide = 60;

// The lock-on missile's heading after a frame's steering on (x, y): an error
// above 768 units either way turns as 180, and a sixtieth of it is taken.
uint16_t lockOnTurn(uint16_t heading, float x, float y, float toX, float toY) {
    int e = (vecAcchi2Kocchi(x, y, toX, toY) - int(heading)) & 0xfff;
    if (e > 2047) e -= 4096;
    if (e > kLockOnClamp) e = kLockOnTurn;
    if (e < -kLockOnClamp) e = -kLockOnTurn;
    return uint16_t((int(heading) + e / kLockOnDivide) & 0xfff);
}

}  // namespace

void lockOnMissile(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    if (!faCueGuard(fa, ACT_SHOOT_S0, FA_CUE_TO_THE_CUE)) return;

    int row = 0;
    EM_ITEM* model = missileAtHand(fa, &row, nullptr);
    if (!model) return;
    const uint16_t launched = fa->rotY;
    EFF_WORK exhaust{};
    EFF_WORK* own[1] = {&exhaust};
    missileExhaust(&exhaust, fa, side, 0, 2.56f);

    for (int counter = 0; counter < kMissileLife;) {
        while (timeStop) TSNextProcess(1);
        ++counter;
        if (const PL_DATA* opp = pl->opponent) fa->rotY = lockOnTurn(fa->rotY, fa->posX, fa->posY, opp->posX, opp->posY);
        float c, s;
        faDirection(fa->rotY, &c, &s);
        fa->velX = kLockOnSpeed * c;
        fa->velY = kLockOnSpeed * s;
        fa->posX += fa->velX;
        fa->posY += fa->velY;
        model->trans[0] = fa->posX;
        model->trans[1] = fa->posY;
        model->rot[2] = 360.0f - faDegrees(fa->rotY);
        exhaust.rot = faDegrees(fa->rotY);
        exhaust.pos[0] = fa->posX - 150.0f * c;
        exhaust.pos[1] = fa->posY - 150.0f * s;
        exhaust.pos[2] = fa->posZ;
        if (counter == 5 || counter == 10) {
            if (EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[3], side, 0)) {
                faPartPosition(pl, missileData[row][1], e->pos);
                e->scaleX = e->scaleY = 2.56f;
                e->flags &= ~EFF_TOWARD;
                e->alpha = 0;
                float lc, ls;
                faDirection(launched, &lc, &ls);
                effSetWorkF(e, 1, -30.0f * lc);
                effSetWorkF(e, 2, -30.0f * ls);
                effSetWorkF(e, 3, 0.0f);
                e->work[4] = moveAppearWord(0x50, 0x18);
                e->func = moveAppearEffect;
            }
        }
        if (counter % 5 == 0) {
            if (EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[3], side, 0)) {
                e->pos[0] = fa->posX - 200.0f * c;
                e->pos[1] = fa->posY - 200.0f * s;
                e->pos[2] = fa->posZ;
                e->scaleX = e->scaleY = 1.28f;
                e->flags &= ~EFF_TOWARD;
            }
        }
        if (missileStep(fa, kMissileRadius, 3.84f)) break;
    }

    missileEnd(fa, &exhaust);
    EMFree(model);
    faWaitUnlinked(own, 1);
}

void missileExhaust(EFF_WORK* exhaust, const FA_DATA* fa, int side, uint32_t flags, float scale) {
    if (!effectSet(exhaust, &brondEffectInfo[12], side, flags)) return;
    exhaust->pos[0] = fa->posX;
    exhaust->pos[1] = fa->posY;
    exhaust->pos[2] = fa->posZ;
    exhaust->scaleX = exhaust->scaleY = scale;
    exhaust->flags &= ~EFF_TOWARD;
}

bool missileStep(FA_DATA* fa, float radius, float flash) {
    faRegister2(fa, radius, radius, fa->rotY);
    TSNextProcess(1);
    const FA_READ r = faReadShot(fa);
    if (r.clash) return true;
    if (!r.strike) return false;
    if (EFF_WORK* f = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
        f->pos[0] = fa->posX;
        f->pos[1] = fa->posY;
        f->pos[2] = fa->posZ;
        f->scaleX = f->scaleY = flash;
    }
    return true;
}

void missileEnd(FA_DATA* fa, EFF_WORK* exhaust) {
    fa->threat = FA_THREAT_NONE;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
    if ((exhaust->flags & EFF_IN_USE) && !(exhaust->flags & EFF_FREEING)) deleteDrawList(&exhaust->head);
}
