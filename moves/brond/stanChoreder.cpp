// Brond's electric field, the stan choreder (row 62): a crackling core grows
// at his hand while he winds up; on cue 1 a fan-shaped field stands in front of
// him (a circle of 262.5 200 ahead of the hand and two of 350 700 further out,
// a sixth of a turn apart about his facing) and follows his hand and facing
// every frame. A fighter struck in it (guarding or not) pauses the field 15
// counted frames, then it strikes again; only a fighter being hit is painted.
// A second slot of his without a process registers a shots-only attack entry
// of the same shape every frame of the field, paused or not, so shots flying in
// are struck too. Cue 2 or a hit on him closes it: the core shrinks away at the
// hand, shedding smoke.
#include <algorithm>
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "moves/brond/brondMoves.h"
#include "moves/common/moveFrame.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr float kCentre = 200.0f;      // the field's centre ahead of the hand
constexpr float kCoreAhead = 150.0f;   // the point the core looks from
constexpr float kCentreR = 262.5f;
constexpr float kOuter = 700.0f;       // the outer circles' distance from the centre
constexpr float kOuterR = 350.0f;
constexpr int kStanChorederSpread = 341;  // the outer circles either side of the facing
constexpr int kStanChorederPause = 15;    // counted frames after a fighter hit
constexpr int kSquash = 15;
constexpr float kCoreScale = 3.2f;
constexpr float kFieldScale = 6.4f;
constexpr float kStanChorederShrink = 0.3f;
constexpr float kCoreRay = -100.0f;
constexpr int kSparkRange = 400;
constexpr int kSmokeEvery = 8;
constexpr float kSmokeDrift = 10.0f;
constexpr int kFieldSound = 46;        // own bank
// The second entry's masks: the opponent's shots, specials, discs and clouds,
// never his body.
constexpr uint32_t kShotsOnlyMask[2] = {0xa8028, 0x54014};
constexpr float kStanChorederUnit = 0.087890625f;  // degrees per direction unit
constexpr float kStanChorederDeg = 57.29578f;

struct Geometry {
    float f[2];       // his facing
    float hand[3];    // the attack part
    float centre[2];  // the field's centre
    float coreRot;    // the core's rotation: along the facing
};

Geometry geometry(const PL_DATA* pl) {
    Geometry g{};
    faDirection(pl->rotY, &g.f[0], &g.f[1]);
    faAttackPartPosition(pl, g.hand);
    g.centre[0] = g.hand[0] + kCentre * g.f[0];
    g.centre[1] = g.hand[1] + kCentre * g.f[1];
    const float cx = g.hand[0] + kCoreAhead * g.f[0], cy = g.hand[1] + kCoreAhead * g.f[1];
    g.coreRot = -std::atan2(cy - g.centre[1], cx - g.centre[0]) * kStanChorederDeg;
    return g;
}

void outerPoints(const float* centre, int rotY, float (&p)[2][2]) {
    for (int i = 0; i < 2; ++i) {
        float c, s;
        faDirection(uint16_t((rotY + (i ? -kStanChorederSpread : kStanChorederSpread)) & 0xfff), &c, &s);
        p[i][0] = centre[0] + kOuter * c;
        p[i][1] = centre[1] + kOuter * s;
    }
}

void squash(EFF_WORK* core) {
    if (core && core->work[4] == 0) core->work[4] = kSquash;
}

}  // namespace

namespace brondFx {

void stanChorederFunc(EFF_WORK* e) {
    uint8_t r = 255, g = 255, b = 255;
    if ((ksRand() & 15) == 0) {
        r = g = 0;
        b = 127;
    } else if ((ksRand() & 15) == 1) {
        r = g = b = 0;
    }
    for (auto& c : e->color) {
        c[0] = r;
        c[1] = g;
        c[2] = b;
    }
    e->alpha = int16_t(std::min(255, e->alpha + 16));
    if (e->work[4]) {
        if (e->work[4] > 10) {
            e->scaleX -= 0.5f;
            e->scaleY += 0.5f;
        } else if (e->work[4] <= 5) {
            e->scaleX += 0.5f;
            e->scaleY -= 0.5f;
        }
        --e->work[4];
    }
    if (effWorkF(e, 1) != 0.0f) {
        if ((ksRand() & 1) == 0) e->rot = float(ksRand() % 360);
        e->scaleX += 0.1f;
        e->scaleY += 0.1f;
    }
}

void smokeEffFunc(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
}

}  // namespace brondFx

void stanChoreder(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    if (!faWaitingGuard(fa, 3, FA_ANY_SPECIAL, FA_WAIT_OUT_STOP)) return;
    fa->threat = FA_THREAT_NONE;
    EFF_REF core = effectSet(nullptr, &brondEffectInfo[0], side, EFF_DEPTH_CURVE);
    if (core) {
        core->pos[0] = core->pos[1] = core->pos[2] = 0.0f;
        core->scaleX = core->scaleY = kCoreScale;
        core->flags &= ~EFF_TOWARD;
        core->rayOffset = kCoreRay;
        core->alpha = 0;
        core->func = brondFx::stanChorederFunc;
        effSetWorkF(core, 1, 1.0f);
        core->work[4] = 0;
    }
    int pause = 1;
    unsigned count = 0;
    uint16_t last = 0;
    FA_REF second;

    for (;;) {
        // A hit on him or cue 2 close the field.
        if (fa->cue == 2 || faOwnerHit(fa)) break;
        Geometry g = geometry(pl);
        if (fa->cue == 1) {
            if (last == 0) {
                fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
                fa->posZ = 0.0f;
                fa->threat = FA_THREAT_OBJECT;
                if (core) {
                    EffectChange(core, &brondEffectInfo[1], side);
                    core->scaleX = core->scaleY = kFieldScale;
                    core->rot = 0.0f;
                    effSetWorkF(core, 1, 0.0f);
                }
                plSound(pl, kFieldSound, 0);
                if (FA_DATA* s = searchFA(pl->slots)) {
                    // A slot of the special class: what it strikes must not take
                    // it for a fighter.
                    s->status = FA_ST_USED;
                    s->cls = FA_CLS_SPECIAL;
                    s->owner = pl;
                    s->ownerTag = fa->ownerTag;
                    s->power = fa->power;
                    s->atkKind = fa->atkKind;
                    s->move = fa->move;
                    s->attackMask = kShotsOnlyMask[side];
                    s->targetType = 0;
                    s->targetId = s->attackId = -1;
                    s->radius = -1.0f;
                    s->threat = FA_THREAT_NONE;
                    second = s;
                }
            }
            if (!(timeSlow & 1) && (ksRand() & 7) == 0) {
                if (EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[5], side, 0)) {
                    const float d = float(ksRand() % kSparkRange);
                    const float phi = (180.0f - float(ksRand() % 360)) / kStanChorederDeg;
                    e->pos[0] = pl->posX + d * std::cos(phi);
                    e->pos[1] = pl->posY + d * std::sin(phi);
                    e->pos[2] = 0.0f;
                    e->scaleX = e->scaleY = 1.92f;
                }
            }
            fa->posX = g.centre[0];
            fa->posY = g.centre[1];
            if (core) core->rot = g.coreRot;
            if (pause == 0) {
                const FA_READ r = faRead(fa);
                if (r.strike) {
                    squash(core);
                    pause = kStanChorederPause;
                    if (r.strike == FA_MET_FIGHTER) damageEffect(pl, &brondEffectInfo[5], side, 0.5f, 10, 3);
                }
                if (fa->status & FA_ST_HIT) {
                    squash(core);
                    fa->status &= ~FA_ST_HIT;  // the field outlasts clashes
                }
            }
            while (timeStop) TSNextProcess(1);
            if (pl->status & PL_ST_BEING_HIT) break;
            if (pause && !(timeSlow & 1)) --pause;
            const int rotY = (core ? int(core->rot / kStanChorederUnit) : int(pl->rotY)) & 0xfff;
            fa->rotY = uint16_t(rotY);
            float p[2][2];
            outerPoints(g.centre, rotY, p);
            if (pause == 0) {
                fa->attackId =
                    int16_t(setAttack(fa, fa->attackMask, uint16_t(rotY), fa->posX, fa->posY, kCentreR));
                fa->targetId =
                    int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, kCentreR));
                for (const auto& q : p) {
                    addAttack(uint16_t(fa->attackId), q[0], q[1], kOuterR);
                    addTarget(uint16_t(fa->targetId), q[0], q[1], kOuterR);
                }
            } else {
                fa->attackId = fa->targetId = -1;
            }
            if (FA_DATA* s = second.get()) {
                s->posX = fa->posX;
                s->posY = fa->posY;
                s->rotY = uint16_t(rotY);
                s->attackId = int16_t(setAttack(s, s->attackMask, uint16_t(rotY), fa->posX, fa->posY, kCentreR));
                for (const auto& q : p) addAttack(uint16_t(s->attackId), q[0], q[1], kOuterR);
            }
        }
        if (core) {
            core->pos[0] = g.hand[0];
            core->pos[1] = g.hand[1];
            core->pos[2] = g.hand[2];
        }
        last = fa->cue;
        ++count;
        TSNextProcess(1);
    }

    // The closing.
    fa->threat = FA_THREAT_NONE;
    fa->radius = -1.0f;
    fa->targetId = fa->attackId = -1;
    if (FA_DATA* s = second.get()) s->status = 0;
    while (core && core->scaleX > 0.0f) {
        core->scaleX -= kStanChorederShrink;
        core->scaleY -= kStanChorederShrink;
        const Geometry g = geometry(pl);
        core->pos[0] = g.hand[0];
        core->pos[1] = g.hand[1];
        core->pos[2] = g.hand[2];
        core->rot = g.coreRot;
        if (!(timeSlow & 1) && count % kSmokeEvery == 0) {
            if (EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[3], side, 0)) {
                faPartPosition(pl, pl->attackPart - 1, e->pos);
                e->scaleX = e->scaleY = 1.92f;
                e->flags &= ~EFF_TOWARD;
                e->rayOffset = kCoreRay;
                effSetWorkF(e, 1, -kSmokeDrift * g.f[0]);
                effSetWorkF(e, 2, -kSmokeDrift * g.f[1]);
                e->func = brondFx::smokeEffFunc;
            }
        }
        ++count;
        TSNextProcess(1);
        while (timeStop || (timeSlow & 1)) TSNextProcess(1);
    }
    if (EFF_WORK* c = core.get()) deleteDrawList(&c->head);
}
