// Ylvane's flare blast (rows 15 and 16): on her cue a blast of fire from her
// hand (the small explosion at 60 %) strikes a circle of 480 in front of her on
// counter 8 to 14, an attack alone (it cannot be struck). Taking hold of an
// opponent who is being hit, while she is not, it paints fire and starts five
// flames sharing its power (280 / 5 = 56 each); a guarded blow, or one while
// she is hit, is spent without flames. The mother lives to counter 26 or until
// she is hit; the small explosion reads the slot only while it is the same use
// of it, so a mother that returns at once leaves its explosion where she stood.
//
// A flame (row 16, its index i in priv[1]) stands 192 from her at 72 degrees
// from its siblings, waits 10 x f frames (f = fireNum[i]), circles once about
// her in a vertical plane along her facing (15 frames), then homes on the
// opponent (+8 a frame, at most 128) for at most 100 frames, toward a fixed far
// point along the line it had once he is untargetable. A flame striking a
// fighter bursts (small explosion for even f, a flash for odd f, smaller within
// 500 of her), paints fire for f = 0 and 4 unless he guards, and fades.
//
// The flames take their owner from the slot's owner instead of a record
// written into a private word (priv[0] stays 0).
#include <algorithm>
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "effect/Fblast.h"
#include "effect/Poly.h"
#include "moves/common/moveFrame.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

const uint8_t fireNum[5] = {0, 3, 1, 4, 2};
const uint16_t direct[5] = {0, 3584, 3840, 512, 256};
const uint16_t damageType[5] = {60, 64, 62, 64, 16};
const uint8_t fireData[2][4] = {{255, 0, 0, 255}, {255, 255, 0, 128}};

namespace {

constexpr float kBlowRadius = 480.0f, kFblastFlameRadius = 60.0f;
constexpr int kFblastSoundBlast = 47, kSoundFlames = 42;  // own bank
constexpr int kFlames = 5;
constexpr int kBodyPart = 4;
constexpr float kFblastRing = 192.0f;
constexpr int kFblastTail = 10;
constexpr float kFblastNear = 500.0f;

void partXY(const PL_DATA* pl, FA_DATA* fa) {
    float p[3];
    faPartPosition(pl, kBodyPart, p);
    fa->posX = p[0];
    fa->posY = p[1];
}

uint16_t toOpponent(const FA_DATA* fa) {
    const PL_DATA* opp = fa->owner ? fa->owner->opponent : nullptr;
    return opp ? faDirectionTo(fa, opp->posX, opp->posY) : uint16_t(fa->rotY & 0xfff);
}

}  // namespace

void flareBlast(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 4)) return;
    fa->threat = FA_THREAT_CLOSE;
    while (fa->cue == 0) {
        partXY(pl, fa);
        TSNextProcess(1);
        if (faOwnerHit(fa) || pl->action < ACT_SPECIAL1) return;
    }
    int counter = 0;
    bool spent = false, hold = false;
    bombAnimationStart(bombAnimationTask, fa, 60);
    plSound(pl, kFblastSoundBlast, 0);
    for (;;) {
        if (timeStop) {
            TSNextProcess(1);
            if (faOwnerHit(fa)) return;
            continue;
        }
        partXY(pl, fa);
        fa->rotY = toOpponent(fa);
        const bool window = counter >= 8 && counter <= 14 && !spent;
        if (window)
            faRegisterAttack(fa, kBlowRadius, fa->rotY);
        else
            fa->targetId = fa->attackId = -1;
        TSNextProcess(1);
        if (faOwnerHit(fa)) return;
        if (window) {
            const FA_READ r = faRead(fa);
            if (r.strike == FA_MET_FIGHTER && !(pl->status & PL_ST_BEING_HIT)) {
                damageFire(pl);
                hold = true;
            } else if (r.strike) {
                spent = true;
            }
        } else if (counter > 25) {
            return;
        }
        if (hold && !spent) {
            spent = true;
            fa->power = int16_t(-fa->power / kFlames);
            plSound(pl, kSoundFlames, 0);
            for (int i = 0; i < kFlames; ++i) {
                FA_DATA* c = startFA(pl->slots, fa->move + 1, fa->atkKind, fa->power, fa->targetType, fa->attackMask);
                if (!c) continue;
                c->rotY = fa->rotY;
                c->priv[0] = 0;
                c->priv[1] = i;
            }
        }
        if (!(timeSlow & 1)) ++counter;
    }
}

namespace {

enum Phase { FLAME_WAIT, FLAME_CIRCLE, FLAME_HOME, FLAME_FADE };

struct FblastFlame {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    int i, f;
    float size = 1.0f;
    float ring[2];
    float vel[2];
    TAILS tail[kFblastTail]{};
    DOTS* clouds[2] = {nullptr, nullptr};
    uint8_t done[2] = {0, 0};

    float here[3] = {0, 0, 0};
    void at(float x, float y, float z) {
        fa->posX = here[0] = x;
        fa->posY = here[1] = y;
        fa->posZ = here[2] = z;
    }
    void follow(uint16_t direction) {
        faDotsForget(clouds, 2);
        for (DOTS* d : clouds) {
            if (!d) continue;
            d->pos[0] = here[0];
            d->pos[1] = here[1];
            d->pos[2] = here[2];
            d->rot[2] = 360.0f - faDegrees(direction);
        }
    }
    // The tail's end; the clouds asked to end too, and waited for.
    void finish() {
        tailsEndLoop(kFblastTail, tail, 2);
        eraseDot(clouds, done, 2);
    }
};

}  // namespace

void flareBlast2(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    fa->threat = FA_THREAT_CLOSE;
    const int i = fa->priv[1] >= 0 && fa->priv[1] < kFlames ? fa->priv[1] : 0;
    FblastFlame F{fa, pl, pl->side & 1, i, fireNum[i]};
    faDirection(uint16_t((fa->rotY + 819 * i) & 0xfff), &F.ring[0], &F.ring[1]);
    F.ring[0] *= kFblastRing;
    F.ring[1] *= kFblastRing;
    faDirection(uint16_t((fa->rotY + direct[i]) & 0xfff), &F.vel[0], &F.vel[1]);
    F.vel[0] *= 15.0f;
    F.vel[1] *= 15.0f;
    fa->atkKind = damageType[F.f];
    F.at(pl->posX + F.ring[0], pl->posY + F.ring[1], pl->posZ);
    tailsInit(kFblastTail, F.tail, F.here, 0.0f, 0.0f, uint16_t(F.side), &ylvaneEffectInfo[5], 0.6f, 0.9f, 25, 2,
              pl->rotY);

    // The wait before circling.
    for (int count = 0; count < 10 * F.f;) {
        if (faMovingFrame()) ++count;
        F.at(pl->posX + F.ring[0], pl->posY + F.ring[1], pl->posZ);
        tailsMain(kFblastTail, F.tail, F.here, 1.0f, 1, 0);
        TSNextProcess(1);
        if (faOwnerHit(fa)) {
            tailsEndLoop(kFblastTail, F.tail, 2);
            return;
        }
    }

    // The circle: once about her in the vertical plane along her facing.
    const uint16_t b = uint16_t((819 * i) & 0xfff);
    float cb, sb;
    faDirection(b, &cb, &sb);
    const float R = std::trunc(std::fabs(kFblastRing * cb)), S = kFblastRing * sb;
    int angle = vecAcchi2Kocchi(pl->posX, pl->posZ, fa->posX, fa->posZ) & 0xfff;
    const float turn = (360.0f - faDegrees(fa->rotY)) * 0.01745329f;
    const float mc = std::cos(turn), ms = std::sin(turn);
    {
        const float rot[3] = {0.0f, 0.0f, 360.0f - faDegrees(fa->rotY)};
        for (int k = 0; k < 2; ++k)
            F.clouds[k] = setDots(F.here, nullptr, 200.0f, 300.0f, rot, 60.0f, -20.0f, fireData[k], 4);
    }
    Phase phase = FLAME_CIRCLE;
    int counter = 0;
    bool armed = false, aimFixed = false;
    float aim[2] = {0.0f, 0.0f};
    const float nearSq = kFblastNear * kFblastNear;
    for (;;) {
        if (timeStop) {
            TSNextProcess(1);
            continue;
        }
        if (!(timeSlow & 1)) {
            F.size = std::min(F.size + 0.01f, 1.3f);
            ++counter;
            if (phase == FLAME_CIRCLE) {
                angle = (angle - 280) & 0xfff;
                if (counter > 15) {
                    armed = true;
                    counter = 0;
                    phase = FLAME_HOME;
                }
                float ca, sa;
                faDirection(uint16_t(angle), &ca, &sa);
                const float v[3] = {R * ca, S, R * sa};
                const float o[3] = {v[0] * mc - v[1] * ms, v[0] * ms + v[1] * mc, v[2]};
                F.at(pl->posX + o[0], pl->posY + o[1], o[2]);
                F.follow(fa->rotY);
                tailsMain(kFblastTail, F.tail, F.here, F.size, 1, 0);
            } else if (phase == FLAME_HOME || phase == FLAME_FADE) {
                uint16_t dir = uint16_t(fa->rotY & 0xfff);
                if (phase == FLAME_HOME) {
                    const PL_DATA* opp = pl->opponent;
                    if (opp && !aimFixed && (opp->status & PL_ST_UNTARGET)) {
                        aimFixed = true;
                        aim[0] = fa->posX + 1000.0f * (opp->posX - fa->posX);
                        aim[1] = fa->posY + 1000.0f * (opp->posY - fa->posY);
                    }
                    if (aimFixed)
                        dir = faDirectionTo(fa, aim[0], aim[1]);
                    else if (opp)
                        dir = faDirectionTo(fa, opp->posX, opp->posY);
                    float dx, dy;
                    faDirection(dir, &dx, &dy);
                    F.vel[0] += 8.0f * dx;
                    F.vel[1] += 8.0f * dy;
                    const float len = std::sqrt(F.vel[0] * F.vel[0] + F.vel[1] * F.vel[1]);
                    if (len > 128.0f) {
                        F.vel[0] *= 128.0f / len;
                        F.vel[1] *= 128.0f / len;
                    }
                    fa->velX = F.vel[0];
                    fa->velY = F.vel[1];
                    F.at(fa->posX + F.vel[0], fa->posY + F.vel[1], fa->posZ);
                    F.follow(dir);
                    if (counter > 100) {
                        F.finish();
                        return;
                    }
                }
                tailsMain(kFblastTail, F.tail, F.here, F.size, 2, 0);
                if (phase == FLAME_FADE && tailsEndAlpha(F.tail, 10, kFblastTail, 2) >= kFblastTail) {
                    F.finish();
                    return;
                }
            }
        }
        if (armed)
            faRegisterAttack(fa, kFblastFlameRadius, fa->rotY);
        else
            fa->targetId = fa->attackId = -1;
        TSNextProcess(1);
        if (!armed) continue;
        const FA_READ r = faRead(fa);
        if (!r.strike || !r.struck) continue;
        if (r.struck->action != ACT_GUARD && r.struck->action != ACT_BGUARD && (F.f == 0 || F.f == 4))
            damageFire(pl);
        for (DOTS* d : F.clouds)
            if (faDotsLive(d)) d->state |= PARTICLE_ONE_SHOT;
        const float dx = fa->posX - pl->posX, dy = fa->posY - pl->posY;
        const bool near = dx * dx + dy * dy < nearSq;
        if (F.f % 2 == 0) {
            bombAnimationStart(bombAnimationTask2, fa, near ? 30 : 50);
        } else if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, EFF_DEPTH_CURVE)) {
            e->pos[0] = fa->posX;
            e->pos[1] = fa->posY;
            e->pos[2] = fa->posZ;
            e->scaleX = e->scaleY = near ? 1.92f : 3.2f;
        }
        armed = false;
        fa->targetId = fa->attackId = -1;
        fa->radius = -1.0f;
        phase = FLAME_FADE;
    }
}

// ---- callbacks no move sets ------------------------------------------------------------------

void efMoveAlpha(EFF_WORK* e) {
    for (int k = 0; k < 3; ++k) e->pos[k] += effWorkF(e, 1 + k);
    if (--e->alpha < 0) deleteDrawList(&e->head);
}

void efMoveAnim1(EFF_WORK* e) {
    for (int k = 0; k < 3; ++k) e->pos[k] += effWorkF(e, 1 + k);
}
