// Ravo's god phoenix (row 113): a bird of flame forms over him while eight fires
// thrown from his hand fan out and gather onto it; at the release it flies off
// at 60 a moving frame. A fighter it strikes in the being-hit state is held
// while the bird closes in, then the bird bursts in a chain of explosions and a
// last blast of radius 300 at the victim deals the damage.
//
// The move never waits out a time stop: it runs every frame with a rate factor
// r of 0 on frames that do not move (nothing moves, grows, fades or counts, the
// cues and Ravo's state are still taken), and registers nothing while time
// stands. Its flight ends at the arena's wall (gpKekkaiHitCheck, which the
// blizzard tooth and the water effects use too) or after 64 moving frames.
#include <cmath>
#include <cstring>

#include "VXLlib/Exproduc.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/eraseeff.h"
#include "moves/common/moveFrame.h"
#include "moves/ravo/godPhoenixModel.h"
#include "moves/ravo/ravoMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kSoundForm = 41, kGodPhoenixSoundRelease = 40, kGodPhoenixSoundBlast = 44;
constexpr int kClashSound = 40;  // common bank, three times in the attract demo's clash
constexpr float kGodPhoenixSpeed = 60.0f;
constexpr float kGodPhoenixUnit = 0.087890625f;

struct GP_MOVE {
    godPhoenixModel::GP_MODEL model;
    godPhoenixModel::GP_FLAMES flames;
    PL_DATA* ravo;
    PL_DATA* opp;
    PL_DATA* victim;
    float hand[3];     // Ravo's hand (kGodPhoenixHandPart)
    float disp[3];     // Ravo's displacement of this frame (0 from the release)
    float r, d;
    int flamePhase;
    int fireCount, spawnTimer;
    int fanAngle, fanStep;
    int flyOut;        // the fires' outward phase, then the flight's homing time
    int fireHit;       // a fire has struck a fighter
    int lastTurn;      // the last homing step of the flight
    int chipIndex, chipDelay;
};

int32_t& godPhoenixState(FA_DATA* fa) { return fa->priv[0]; }
int32_t& godPhoenixTimer(FA_DATA* fa) { return fa->priv[1]; }
int32_t& godPhoenixTimer2(FA_DATA* fa) { return fa->priv[2]; }
float& velZ(FA_DATA* fa) { return fa->work2; }

int signed12(int a) {
    a &= 0xfff;
    return a >= 2048 ? a - 4096 : a;
}

float* bird(GP_MOVE& w) { return w.model.pos[0]; }

void birdToSlot(GP_MOVE& w, FA_DATA* fa) {
    fa->posX = bird(w)[0];
    fa->posY = bird(w)[1];
    fa->posZ = bird(w)[2];
}

// Part 11 of Ravo's model: the hand the fires leave.
constexpr int kGodPhoenixHandPart = 11;

// Ravo's displacement since the slot last stood on him; the slot follows him.
void followRavo(GP_MOVE& w, FA_DATA* fa) {
    const PL_DATA* pl = w.ravo;
    w.disp[0] = pl->posX - fa->posX;
    w.disp[1] = pl->posY - fa->posY;
    w.disp[2] = pl->posZ - fa->posZ;
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
}

// Before the release only a hit on Ravo breaks the bird off; past the start-up
// guard his action is not watched, and without the release it stays over him.
bool ravoStruck(const GP_MOVE& w) { return (w.ravo->status & PL_ST_BEING_HIT) != 0; }

void breakOff(GP_MOVE& w, FA_DATA* fa) {
    godPhoenixState(fa) = PHOENIX_BROKEN;
    fa->threat = FA_THREAT_NONE;
    godPhoenixModel::letGoHandFlame(w.flames);
    std::memset(w.disp, 0, sizeof w.disp);
}

// ---- registration ------------------------------------------------------------------------------

void noCircles(FA_DATA* fa) {
    fa->radius = 0.0f;
    fa->targetId = fa->attackId = -1;
}

// The forming fires as the slot's circles: the first present fire of the first
// min(count, n) opens the entries, the others add to them; the reach is
// published.
void gpAttack(FA_DATA* fa, const godPhoenixModel::GP_FLAMES& f, int count, int n, float r) {
    if (timeStop || count == 0) {
        noCircles(fa);
        return;
    }
    const uint16_t dir = uint16_t(fa->rotY & 0xfff);
    bool first = true;
    float reach = 0.0f;
    for (int i = 0; i < count && i < n && i < godPhoenixModel::kFires; ++i) {
        const EFF_WORK* e = f.fire[i];
        if (!e) continue;
        const float x = e->pos[0], y = e->pos[1];
        const float at = getDistance2D(fa->posX, fa->posY, x, y) + r;
        if (first) {
            fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, x, y, r));
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, dir, x, y, r));
            reach = at;
            first = false;
        } else {
            addTarget(uint16_t(fa->targetId), x, y, r);
            addAttack(uint16_t(fa->attackId), x, y, r);
            if (at > reach) reach = at;
        }
    }
    if (first) {
        noCircles(fa);
        return;
    }
    fa->radius = reach;
}

// The flying bird's circles: r at the body, r / 2 at the head (200 ahead along
// the body) and at each wing tip.
void gpAttack2(FA_DATA* fa, const godPhoenixModel::GP_MODEL& m, float r) {
    float body[3], head[3];
    if (timeStop || !godPhoenixModel::itemPoint(m.part[2], 0, 0, 0, body) ||
        !godPhoenixModel::itemPoint(m.part[2], -200.0f, 0, 0, head)) {
        noCircles(fa);
        return;
    }
    const uint16_t dir = uint16_t(fa->rotY & 0xfff);
    fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, body[0], body[1], r));
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, dir, body[0], body[1], r));
    addTarget(uint16_t(fa->targetId), head[0], head[1], r / 2);
    addAttack(uint16_t(fa->attackId), head[0], head[1], r / 2);
    float reach = getDistance2D(body[0], body[1], head[0], head[1]);
    for (int p : {5, 6}) {
        float tip[3];
        if (!godPhoenixModel::itemPoint(m.part[p], 0, 0, 0, tip)) continue;
        addTarget(uint16_t(fa->targetId), tip[0], tip[1], r / 2);
        addAttack(uint16_t(fa->attackId), tip[0], tip[1], r / 2);
        const float at = getDistance2D(body[0], body[1], tip[0], tip[1]);
        if (at > reach) reach = at;
    }
    fa->radius = r / 2 + reach;
}

// ---- the states ----------------------------------------------------------------------------------

void startForming(GP_MOVE& w, FA_DATA* fa) {
    godPhoenixState(fa) = PHOENIX_FORMING;
    godPhoenixTimer(fa) = 24;
    godPhoenixTimer2(fa) = 0;
    w.flyOut = 48;
    w.model.alpha = 32;
    bird(w)[0] = w.ravo->posX;
    bird(w)[1] = w.ravo->posY;
    bird(w)[2] = w.ravo->posZ;
    godPhoenixModel::modelShow(w.model);
    w.model.ang[0][0] = setRotDiff(w.model.ang[0][0]);
    w.model.ang[0][1] = setRotDiff(w.model.ang[0][1]);
    // The fan: the first fire leaves 60 degrees to the hand's side of his
    // facing, each next one 15 degrees further round.
    const int b = signed12(vecAcchi2Kocchi(w.ravo->posX, w.ravo->posY, w.hand[0], w.hand[1]));
    const int dir = signed12(fa->rotY);
    fa->rotY = uint16_t(dir);
    if (signed12(b - dir) > 0) {
        w.fanAngle = dir + 682;
        w.fanStep = -170;
    } else {
        w.fanAngle = dir - 682;
        w.fanStep = 170;
    }
}

void held(GP_MOVE& w, FA_DATA* fa) {
    godPhoenixModel::gpHandFireOperate(w.flames.handFlame, w.hand, w.flames.handPair, w.r);
    followRavo(w, fa);
    if (fa->cue == PHOENIX_CUE_FORM)
        startForming(w, fa);
    else if (ravoStruck(w))
        breakOff(w, fa);
}

// An angle chasing Ravo's (both in 0..360, the difference taken the short way).
float chaseRavo(float now, uint16_t ravo) {
    const float to = setRotDiff2(float(ravo) * kGodPhoenixUnit);
    return now + setRotDiff(to - setRotDiff2(now)) * 0.125f;
}

void godPhoenixRelease(GP_MOVE& w, FA_DATA* fa) {
    godPhoenixState(fa) = PHOENIX_FLIGHT;
    godPhoenixTimer(fa) = 128;
    godPhoenixTimer2(fa) = 16;
    w.flyOut = 64;
    fa->threat = FA_THREAT_SHOT;
    fa->status &= ~FA_ST_HIT;
    w.lastTurn = 0;
    fa->atkKind = DAM_GOD_PHOENIX;
    fa->power = int16_t(fa->priv[3]);
    godPhoenixModel::letGoHandFlame(w.flames);
    fa->rotX = w.ravo->rotX;
    fa->rotY = w.ravo->rotY;
    fa->rotZ = w.ravo->rotZ;
    faSetVelocity(fa, kGodPhoenixSpeed);
    velZ(fa) = 0.0f;
    godPhoenixModel::getTargetAng(w.model.ang[0], fa);
    std::memset(w.disp, 0, sizeof w.disp);
    plSound(w.ravo, kGodPhoenixSoundRelease, 0);
    gpAttack2(fa, w.model, 300.0f);
}

void forming(GP_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    const bool moving = r != 0.0f;
    if (godPhoenixTimer(fa) >= 0) {
        if (moving) {
            godPhoenixTimer(fa) -= 2;
            if (godPhoenixTimer(fa) < 0) plSound(w.ravo, kSoundForm, 0);
        }
    } else if (moving) {
        w.model.alpha += (192 - w.model.alpha) >> 4;
        for (float& s : w.model.scale) s += (2.0f - s) * 0.125f;
        w.model.ang[0][0] = chaseRavo(w.model.ang[0][0], w.ravo->rotX);
        w.model.ang[0][1] = chaseRavo(w.model.ang[0][1], w.ravo->rotY);
        godPhoenixModel::poseChase(w.model, godPhoenixModel::emPartPrefireAng, r);
    }
    followRavo(w, fa);
    std::memcpy(bird(w), &fa->posX, 3 * sizeof(float));
    godPhoenixModel::gpEmOperate(w.model, w.d);
    godPhoenixModel::gpEffFireballOperate(w.flames, w.model, w.disp, moving);

    // The fires, one every third moving frame.
    if (moving) w.spawnTimer -= 2;
    if (w.fireCount < godPhoenixModel::kFires && w.spawnTimer < 0) {
        w.spawnTimer = 4;
        godPhoenixModel::spawnFire(w.flames, w.fireCount, w.ravo, w.hand, w.fanAngle, w.d);
        w.fanAngle += w.fanStep;
        ++w.fireCount;
    }
    if (w.flyOut >= 0) {
        if (moving) w.flyOut -= 2;
        godPhoenixModel::gpFireOperate(w.flames, w.fireCount, r, w.flamePhase, w.d);
    } else {
        godPhoenixModel::gpFireOperate2(w.flames, w.fireCount, w.model, r, w.flamePhase, 0, w.disp, w.d);
    }

    // Once a fire has struck, the bird turns toward the opponent.
    if (w.fireHit && w.opp) {
        const int t = vecAcchi2Kocchi(bird(w)[0], bird(w)[1], w.opp->posX, w.opp->posY);
        if (t != int(fa->rotY)) {
            const int e = (t - int(fa->rotY)) & 0xfff;
            const int s = moving ? 16 : 0;
            if (s < e && e < 2048)
                fa->rotY = uint16_t((fa->rotY + s / 2) & 0xfff);
            else if (2048 <= e && e < 4096 - s)
                fa->rotY = uint16_t((fa->rotY - s / 2) & 0xfff);
        }
    }
    godPhoenixModel::gpHandFireOperate(w.flames.handFlame, w.hand, w.flames.handPair, r);
    if (godPhoenixTimer2(fa) > 0 && moving)
        godPhoenixTimer2(fa) = godPhoenixTimer2(fa) > 2 ? godPhoenixTimer2(fa) - 2 : 0;

    if (fa->cue == PHOENIX_CUE_RELEASE) {
        godPhoenixRelease(w, fa);
    } else if (ravoStruck(w)) {
        breakOff(w, fa);
    } else if (w.fireCount != 0 && godPhoenixTimer2(fa) == 0) {
        fa->threat = FA_THREAT_OBJECT;
        gpAttack(fa, w.flames, w.fireCount, w.flyOut >= 0 ? 6 : 4, w.fireHit ? 400.0f : 100.0f);
    }
}

void formingReading(GP_MOVE& w, FA_DATA* fa) {
    const HIT_INFO* h = getHitInfo(fa->attackId);
    // The class of a slot sits where a fighter record keeps its side.
    if (!h || !h->target || static_cast<const PL_DATA*>(h->target)->side >= 2) return;
    godPhoenixTimer2(fa) = 24;
    w.fireHit = 1;
}

void godPhoenixFlight(GP_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    const bool moving = r != 0.0f;
    if (moving) {
        godPhoenixTimer(fa) -= 2;
        godPhoenixTimer2(fa) -= 2;
        w.flyOut -= 2;
        if (godPhoenixTimer2(fa) >= 0) {
            godPhoenixModel::poseChase(w.model, godPhoenixModel::emPartFireAng, r);
            w.model.pos[2][0] += (-40.0f - w.model.pos[2][0]) / 16.0f;
        } else {
            godPhoenixModel::poseChase(
                w.model, attractDemoFlag ? godPhoenixModel::emPartFlyAngDemo : godPhoenixModel::emPartFlyAng, r);
            w.model.pos[2][0] -= w.model.pos[2][0] / 16.0f;
        }
    }
    // Steering, in AUTO control only: it homes while the homing time lasts,
    // then keeps curving by its last step (also while time stands).
    if (w.ravo->ctrlMode != 0 && w.opp) {
        if (w.flyOut >= 0) {
            const int t = vecAcchi2Kocchi(bird(w)[0], bird(w)[1], w.opp->posX, w.opp->posY);
            if (t != int(fa->rotY)) {
                const int e = (t - int(fa->rotY)) & 0xfff;
                if (16 < e && e < 2048) {
                    w.lastTurn = 2;
                    if (moving) fa->rotY = uint16_t((fa->rotY + 2) & 0xfff);
                } else if (2048 <= e && e < 4080) {
                    w.lastTurn = -2;
                    if (moving) fa->rotY = uint16_t((fa->rotY - 2) & 0xfff);
                }
            }
        } else {
            fa->rotY = uint16_t((fa->rotY + w.lastTurn) & 0xfff);
        }
        faSetVelocity(fa, kGodPhoenixSpeed);
    }
    if (moving) {
        w.model.alpha += (192 - w.model.alpha) >> 4;
        for (float& s : w.model.scale) s += (2.0f - s) * 0.125f;
        bird(w)[0] += fa->velX;
        bird(w)[1] += fa->velY;
        bird(w)[2] += velZ(fa);
        birdToSlot(w, fa);
    }
    godPhoenixModel::getTargetAng(w.model.ang[0], fa);
    godPhoenixModel::gpEmOperate(w.model, w.d);
    godPhoenixModel::gpEffFireballOperate(w.flames, w.model, nullptr, moving);
    godPhoenixModel::gpFirechipStart(fa, w.flames, w.chipIndex, w.chipDelay, r, w.d);
    godPhoenixModel::gpFireOperate2(w.flames, w.fireCount, w.model, r, w.flamePhase, 1, nullptr, w.d);

    float at[2] = {bird(w)[0], bird(w)[1]};
    if (gpKekkaiHitCheck(at) == 1 || (!attractDemoFlag && godPhoenixTimer(fa) < 0)) {
        godPhoenixState(fa) = PHOENIX_LEAVING;
        fa->threat = FA_THREAT_NONE;
    } else {
        gpAttack2(fa, w.model, 300.0f);
    }
}

// The attract demo's clash effect at a point.
void demoClash(GP_MOVE& w, FA_DATA* fa, const float* at, ERASE_EFF_FUNC routine) {
    ERASE_EFF_DATA* d = nullptr;
    for (int i = 0; i < 4 && !d; ++i) d = searchEraseEffWork();
    if (d) {
        std::memcpy(d->pos, at, sizeof d->pos);
        d->vel[0] = fa->velX;
        d->vel[1] = fa->velY;
        d->vel[2] = velZ(fa);
        d->dir = uint16_t(fa->rotY & 0xfff);
        d->side = int16_t(w.ravo->side & 1);
        d->param = w.ravo->side & 1;
        d->mode = 0;
        d->func = routine;
        startEraseEffTask(d, true);
    }
    for (int i = 0; i < 3; ++i) soundOnSE(kClashSound);
}

void flightReading(GP_MOVE& w, FA_DATA* fa) {
    const HIT_INFO* h = getHitInfo(fa->attackId);
    if (h && h->target) {
        PL_DATA* struck = static_cast<PL_DATA*>(h->target);
        const uint16_t cls = struck->side;
        if (cls < 2) {
            const bool caught = !(struck->status & PL_ST_BARRIER) && (struck->status & PL_ST_BEING_HIT) &&
                                (struck->damKind == fa->atkKind || struck->damKind == fa->atkKind + 1);
            fa->threat = FA_THREAT_NONE;
            if (caught) {
                godPhoenixState(fa) = PHOENIX_CLOSING;
                godPhoenixTimer(fa) = 72;
                w.victim = struck;
                godPhoenixModel::victimFlameStart(w.flames, w.ravo, struck);
            } else {
                godPhoenixState(fa) = PHOENIX_BROKEN;
            }
        } else if (cls > 2) {
            godPhoenixState(fa) = PHOENIX_BROKEN;
            fa->threat = FA_THREAT_NONE;
            if (attractDemoFlag) {
                const float at[3] = {h->x, h->y, 0.0f};
                demoClash(w, fa, at, demoBomb);
            }
        }
        // A small shot is flown through.
    } else if (fa->status & FA_ST_HIT) {
        godPhoenixState(fa) = PHOENIX_BROKEN;
        fa->threat = FA_THREAT_NONE;
        if (attractDemoFlag) demoClash(w, fa, bird(w), VapBsmk);
    }
}

void closing(GP_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    const bool moving = r != 0.0f;
    if (moving) {
        godPhoenixModel::poseChase(w.model, godPhoenixModel::emPartHitAng, r);
        w.model.pos[2][0] -= w.model.pos[2][0] * 0.125f;
        w.model.pos[2][1] += (144.0f - w.model.pos[2][1]) * 0.125f;
    }
    const PL_DATA* v = w.victim;
    float to[3] = {v->posX - bird(w)[0], v->posY - bird(w)[1], v->posZ - bird(w)[2]};
    const float dist = getDistance3D(v->posX, v->posY, v->posZ, bird(w)[0], bird(w)[1], bird(w)[2]);
    NgrVect_normal(to);
    const float speed = dist > kGodPhoenixSpeed ? kGodPhoenixSpeed : dist;  // it lands on the victim
    fa->velX = to[0] * speed;
    fa->velY = to[1] * speed;
    velZ(fa) = to[2] * speed;
    if (moving) {
        bird(w)[0] += fa->velX;
        bird(w)[1] += fa->velY;
        bird(w)[2] += velZ(fa);
        birdToSlot(w, fa);
        w.model.alpha += (160 - w.model.alpha) >> 3;
        for (float& s : w.model.scale) s += (1.25f - s) / 16.0f;
    }
    godPhoenixModel::gpEmOperate(w.model, w.d);
    godPhoenixModel::gpEffFireballOperate(w.flames, w.model, nullptr, moving);
    godPhoenixModel::gpFirechipStart(fa, w.flames, w.chipIndex, w.chipDelay, r, w.d);
    godPhoenixModel::gpFireOperate2(w.flames, w.fireCount, w.model, r, w.flamePhase, 0, nullptr, w.d);
    godPhoenixModel::victimFlameGrow(w.flames, v, r);
    if (moving) godPhoenixTimer(fa) -= 2;
    if (godPhoenixTimer(fa) > 0) return;
    // The explosion starts.
    godPhoenixState(fa) = PHOENIX_EXPLOSION;
    godPhoenixTimer(fa) = 20;
    w.chipIndex = w.chipDelay = 0;
    fa->velX = fa->velY = velZ(fa) = 0.0f;
    if (EFF_WORK* e = w.flames.victimFlame) {
        e->work[3] = 255;
        e->alpha = 255;
    }
    if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, EFF_TOWARD)) {
        e->pos[0] = v->posX;
        e->pos[1] = v->posY;
        e->pos[2] = v->posZ;
        e->scaleX = e->scaleY = 7.68f;
    }
    plSound(w.ravo, kGodPhoenixSoundBlast, 0);
    fa->atkKind = DAM_BLOW4;
    fa->power = int16_t(-fa->power);
}

// One burst of the explosion's queue.
void bombBurst(GP_MOVE& w, int entry) {
    const PL_DATA* v = w.victim;
    const int kind = godPhoenixModel::gpBombQue[entry][0], number = godPhoenixModel::gpBombQue[entry][1];
    EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, EFF_TOWARD);
    if (!e) return;
    const float victim[3] = {v->posX, v->posY, v->posZ};
    const float big = 1.2f * w.d * 6.4f;
    float vel[3] = {0, 0, 0};
    std::memcpy(e->pos, victim, sizeof e->pos);
    e->scaleX = e->scaleY = big;
    if (kind == 0) {
        if (const EFF_WORK* fb = number < godPhoenixModel::kFireballs ? w.flames.fireball[number] : nullptr)
            std::memcpy(e->pos, fb->pos, sizeof e->pos);
        vel[1] = 10.0f;
    } else if (const EFF_WORK* fire = number < godPhoenixModel::kFires ? w.flames.fire[number] : nullptr) {
        std::memcpy(e->pos, fire->pos, sizeof e->pos);
        float out[3] = {fire->pos[0] - victim[0], fire->pos[1] - victim[1], fire->pos[2] - victim[2]};
        NgrVect_normal(out);
        for (int k = 0; k < 3; ++k) vel[k] = out[k] * 10.0f;
    } else {
        e->scaleX = e->scaleY = 7.68f;
    }
    for (int k = 0; k < 3; ++k) effSetWorkF(e, k, vel[k]);
    e->work[3] = 192;
    e->alpha = 192;
    e->func = godPhoenixModel::eraseBombfireEff;
}

void explosion(GP_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    const bool moving = r != 0.0f;
    godPhoenixModel::gpEffFireballOperate(w.flames, w.model, nullptr, moving);
    godPhoenixModel::gpFirechipStart(fa, w.flames, w.chipIndex, w.chipDelay, r, w.d);
    godPhoenixModel::gpFireOperate2(w.flames, w.fireCount, w.model, r, w.flamePhase, 2, nullptr, w.d);
    godPhoenixModel::victimFlameFade(w.flames);
    // Chips and bursts take turns on the same index and delay.
    if (w.chipIndex >= 0 && w.chipIndex <= 4) {
        bombBurst(w, w.chipIndex);
        ++w.chipIndex;
        w.chipDelay = 2;
    }
    if (w.chipIndex > 1) {
        if (moving) {
            godPhoenixModel::poseChase(w.model, godPhoenixModel::emPartPrefireAng, r, 2.0f);
            for (float& s : w.model.scale) s += (3.0f - s) / 16.0f;
            w.model.alpha += (0 - w.model.alpha) >> 3;
        }
        godPhoenixModel::gpEmOperate(w.model, w.d);
    }
    if (moving) godPhoenixTimer(fa) -= 2;
    if (godPhoenixTimer(fa) > 0) return;
    // The blast: one attack circle for this one frame, never read.
    godPhoenixState(fa) = PHOENIX_AFTER;
    const PL_DATA* o = w.opp ? w.opp : w.victim;
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), o->posX, o->posY, 300.0f));
    fa->targetId = -1;
    plSound(w.ravo, kGodPhoenixSoundBlast, 0);
    if (EFF_WORK*& e = w.flames.victimFlame) {
        deleteDrawList(&e->head);
        e = nullptr;
    }
}

// States 5, 6 and 7: the bird fades and coasts; 8 once it has faded and no
// fire remains.
void godPhoenixFading(GP_MOVE& w, FA_DATA* fa) {
    const float r = w.r;
    const bool moving = r != 0.0f;
    godPhoenixModel::GP_MODEL& m = w.model;
    switch (godPhoenixState(fa)) {
    case PHOENIX_LEAVING:
        if (moving) {
            for (float& s : m.scale) s -= s / 16.0f;
            m.alpha += (0 - m.alpha) >> 3;
        }
        break;
    case PHOENIX_BROKEN:
        if (attractDemoFlag) {
            for (float& s : m.scale) s += (0.35f - s) / 12.0f;
            if (moving) m.alpha += (0 - m.alpha) >> 3;
        } else if (moving) {
            for (float& s : m.scale) s += (3.0f - s) / 16.0f;
            m.alpha += (0 - m.alpha) >> 4;
        }
        break;
    default:  // after the blast
        if (moving) {
            godPhoenixModel::poseChase(m, godPhoenixModel::emPartPrefireAng, r);
            for (float& s : m.scale) s += (2.0f - s) / 16.0f;
            m.alpha = m.alpha > 4 ? m.alpha - 4 : 0;
        }
        break;
    }
    if (moving) {
        bird(w)[0] += fa->velX;
        bird(w)[1] += fa->velY;
        bird(w)[2] += velZ(fa);
        birdToSlot(w, fa);
        fa->velX -= fa->velX * 0.125f;
        fa->velY -= fa->velY * 0.125f;
        velZ(fa) -= velZ(fa) * 0.125f;
    }
    godPhoenixModel::gpEmOperate(m, w.d);
    if (attractDemoFlag) {
        for (EFF_WORK*& e : w.flames.fireball)
            if (e) {
                deleteDrawList(&e->head);
                e = nullptr;
            }
    } else {
        godPhoenixModel::gpEffFireballOperate(w.flames, m, nullptr, moving);
    }
    const int fires = godPhoenixModel::gpFireOperate2(w.flames, w.fireCount, m, r, w.flamePhase, 2, nullptr, w.d);
    if (m.alpha < 16 && fires == 0) godPhoenixState(fa) = PHOENIX_RELEASE;
}

}  // namespace

void godPhoenix(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3)) return;

    GP_MOVE w;
    std::memset(static_cast<void*>(&w), 0, sizeof w);
    w.ravo = pl;
    w.opp = pl->opponent;
    fa->targetId = fa->attackId = -1;
    fa->velX = fa->velY = velZ(fa) = 0.0f;
    fa->rotX = uint16_t(pl->rotX & 0xfff);
    fa->rotY = uint16_t(pl->rotY & 0xfff);
    fa->rotZ = uint16_t(pl->rotZ & 0xfff);
    faPartPosition(pl, kGodPhoenixHandPart, w.hand);
    godPhoenixModel::modelSetUp(w.model, pl);
    godPhoenixModel::gpEmOperate(w.model, 1.0f);
    godPhoenixModel::flameSetUp(w.flames, pl, w.hand);
    w.spawnTimer = 2;
    godPhoenixState(fa) = PHOENIX_HELD;
    godPhoenixTimer(fa) = 0;

    while (godPhoenixState(fa) != PHOENIX_RELEASE) {
        w.r = faMovingFrame() ? 1.0f : 0.0f;
        w.flamePhase += int(256 * w.r);
        for (float& p : w.flames.fireballPhase) p += 24.0f;
        w.d = plDistance() * 0.00125f;
        if (w.d > 1.0f) w.d = 1.0f;
        if (w.d < 0.8f) w.d = 0.8f;

        switch (godPhoenixState(fa)) {
        case PHOENIX_HELD: held(w, fa); break;
        case PHOENIX_FORMING: forming(w, fa); break;
        case PHOENIX_FLIGHT: godPhoenixFlight(w, fa); break;
        case PHOENIX_CLOSING: closing(w, fa); break;
        case PHOENIX_EXPLOSION: explosion(w, fa); break;
        default: godPhoenixFading(w, fa); break;
        }
        if (godPhoenixState(fa) == PHOENIX_RELEASE) break;

        const int32_t s = godPhoenixState(fa);
        const bool stopped = timeStop != 0;
        faPartPosition(pl, kGodPhoenixHandPart, w.hand);
        TSNextProcess(1);
        if (stopped) continue;
        if (s == PHOENIX_FLIGHT)
            flightReading(w, fa);
        else if (s == PHOENIX_FORMING && godPhoenixTimer2(fa) == 0)
            formingReading(w, fa);
    }

    fa->threat = FA_THREAT_NONE;
    fa->targetId = fa->attackId = -1;
    godPhoenixModel::modelFree(w.model);
    godPhoenixModel::flamesDelete(w.flames);
    EFF_WORK* own[godPhoenixModel::kFireballs + godPhoenixModel::kFires + 1];
    faReleaseOwn(own, godPhoenixModel::ownRecords(w.flames, own));
}
