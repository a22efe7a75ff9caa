// Fenro's liquid teeth (rows 84 and 85): six droplets circle in on his hand
// (appearEffFunc) while a mass of water gathers at his hand and his body (cue
// 1); on cue 2 it is flung along his facing (in AUTO within 320 of it, toward
// the opponent) at 50 a counted frame for at most 90 counted frames, with a
// circle of 100 that only meets shots and special targets. His bite (cue 3, its
// fourth private word 0 weak: along the path, 1 strong: across it) stops it:
// every fourth counted frame for 21 it throws a pair of water jaws (row 85)
// apart at 80 with their trails (columnEffFunc); the first jaw to strike a
// fighter paints his water hit, the later ones no longer hit the body. Then the
// water pops, throws 20 droplets after a full bite, fades, and reports its end
// (first private word 2) at counted frame 60, for which his hold pose waits.
//
// Parent's private words: priv[0] 0 running, 1 ending, 2 finished; priv[1] the
// jaws' signal (256 while they are out, counting down in the final fade);
// priv[2] 1 once a jaw has struck a fighter; priv[3] the jaws' orientation his
// action writes. A jaw keeps its parent in priv[0] and priv[1] (a slot
// reference); the sprites that read the parent name it by a reference word.
//
// At the hand and gathering (cues 0 and 1) only a hit on him ends it, whatever
// action he is in; the droplets follow every bite, also one whose jaws fly
// exactly along an axis.
#include <cmath>
#include <cstdint>

#include "VXLlib/Exproduc.h"
#include "VXLlib/NgrPrjGroup.h"
#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

static_assert(sizeof(uintptr_t) >= 8, "a sprite's owner word holds a slot reference with its serial");

namespace {

constexpr float kLiquidTeethUnit = 0.087890625f;
constexpr float kLiquidTeethRad = 0.01745328f;
constexpr float kLiquidTeethDeg = 57.29578f;
constexpr int kCircling = 6;
constexpr float kLiquidTeethSpeed = 50.0f, kJawSpeed = 80.0f, kLiquidTeethCircle = 100.0f;
constexpr int kLiquidTeethFlight = 90, kBite = 20, kLiquidTeethEndCount = 60, kDroplets = 20;
constexpr int kLiquidTeethMaxTurn = 320;
constexpr int32_t kJawsOut = 256;
constexpr int kLiquidTeethSoundLaunch = 43, kSoundBite = 45;  // own bank


uint32_t liquidTeethShotsOnly(int side) { return side ? 0x54014u : 0xa8028u; }
uint32_t fullMask(int side) { return side ? 0x51115u : 0xa222au; }

// A slot named in one owner word: index + 1, the side and the serial.
uintptr_t liquidTeethSlotWord(const FA_DATA* fa) {
    if (!fa) return 0;
    const bool second = fa >= fa2data && fa < fa2data + FA_SLOT_NUM;
    const FA_DATA* base = second ? fa2data : fa1data;
    if (fa < base || fa >= base + FA_SLOT_NUM) return 0;
    return (uintptr_t(fa->serial) << 32) | (uintptr_t(second) << 16) | uintptr_t(fa - base + 1);
}
const FA_DATA* wordSlot(uintptr_t w) {
    const int index = int(w & 0xffff) - 1;
    if (index < 0 || index >= FA_SLOT_NUM) return nullptr;
    const FA_DATA* fa = ((w >> 16) & 1 ? fa2data : fa1data) + index;
    return fa->status != 0 && fa->serial == uint32_t(w >> 32) ? fa : nullptr;
}

float vel(const EFF_WORK* e, int k) { return effWorkF(e, 1 + k); }

void limitTurn(FA_DATA* fa, const PL_DATA* pl) {
    const int d = (int(fa->rotY) - int(pl->rotY)) & 0xfff;
    if (d > kLiquidTeethMaxTurn && d < 2048)
        fa->rotY = uint16_t((pl->rotY + kLiquidTeethMaxTurn) & 0xfff);
    else if (d >= 2048 && d < 4096 - kLiquidTeethMaxTurn)
        fa->rotY = uint16_t((pl->rotY - kLiquidTeethMaxTurn) & 0xfff);
}

// A sprite of a row at the water (height 0).
EFF_WORK* waterSprite(const FA_DATA* fa, int row, int side, float sx, float sy) {
    EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[row], side, 0);
    if (!e) return nullptr;
    e->pos[0] = fa->posX;
    e->pos[1] = fa->posY;
    e->pos[2] = 0.0f;
    e->scaleX = sx;
    e->scaleY = sy;
    return e;
}

}  // namespace

namespace teethFx {

void appearEffFunc(EFF_WORK* e) {
    const FA_DATA* fa = wordSlot(e->work[0]);
    if (!fa || !fa->owner) {
        deleteDrawList(&e->head);
        return;
    }
    e->flags &= ~EFF_HIDDEN;
    float turn = 90.0f;
    if (fa->cue == TEETH_CUE_HAND)
        if (const MT_DATA* mt = fa->owner->motion; mt && fa->owner->attackPart >= 0 &&
                                                     fa->owner->attackPart < MT_PART_MAX) {
            const float* m = mt->matrix[fa->owner->attackPart];
            turn = std::atan2(m[5], m[4]) * kLiquidTeethDeg;
        }
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrTranslatef(fa->posX, fa->posY, 0.0f);
    NgrRotateZf(turn);
    const float local[3] = {effWorkF(e, 1), effWorkF(e, 2), 0.0f};
    float w[3];
    NgrTransToWorld(local, w);
    if (e->age != 0 && 200 - 5 * e->age > 130 && (ksRand() & 7) == 0) {
        float d[3] = {w[0] - e->pos[0], w[1] - e->pos[1], 0.0f};
        NgrVect_normal(d);
        if (EFF_WORK* s = effectSet(nullptr, &fenroEffectInfo[0], e->slot, 0)) {
            s->pos[0] = e->pos[0] + 500.0f * d[0];
            s->pos[1] = e->pos[1] + 500.0f * d[1];
            s->pos[2] = 0.0f;
            s->scaleX = s->scaleY = 3.2f;
            effSetWorkF(s, 1, -20.0f * d[0]);
            effSetWorkF(s, 2, -20.0f * d[1]);
            s->func = splashEffFunc;
            changeAnimPat(s, 0);
        }
    }
    for (int k = 0; k < 3; ++k) e->pos[k] = w[k];
    const float angle = effWorkF(e, 3) - 10.0f;
    effSetWorkF(e, 3, angle);
    const float rho = float(200 - 5 * e->age);
    const float a = (180.0f - angle) * kLiquidTeethRad;
    effSetWorkF(e, 1, rho * std::cos(a));
    effSetWorkF(e, 2, 2.0f * rho * std::sin(a));
    const float next[3] = {effWorkF(e, 1), effWorkF(e, 2), 0.0f};
    float n[3];
    NgrTransToWorld(next, n);
    NgrPopMatrix();
    e->rot = 90.0f - std::atan2(w[1] - n[1], w[0] - n[0]) * kLiquidTeethDeg;
    e->scaleX -= 0.1f;
    e->scaleY -= 0.1f;
    if (rho > 100.0f) {
        e->alpha = int16_t(e->alpha + 32 > 255 ? 255 : e->alpha + 32);
    } else {
        e->alpha = int16_t(e->alpha - 32);
        if (e->alpha <= 0) deleteDrawList(&e->head);
    }
}

void columnEffFunc(EFF_WORK* e) {
    e->pos[0] += vel(e, 0);
    e->pos[1] += vel(e, 1);
    const FA_DATA* fa = wordSlot(e->work[0]);
    if (fa && fa->priv[1] == kJawsOut) return;
    if (e->work[4] == 0) {
        EffectChange(e, &fenroEffectInfo[0], e->slot);
        if (!(e->flags & EFF_IN_USE) || (e->flags & EFF_FREEING)) return;
        changeAnimPat(e, 6);
        e->rot = float(ksRand() % 360);
        e->frame = uint16_t(ksRand() & 7);
        e->work[4] = 1;
    }
    effSetWorkF(e, 1, vel(e, 0) * 0.9f);
    effSetWorkF(e, 2, vel(e, 1) * 0.9f - 2.0f);
    e->scaleX += 0.075f;
    e->scaleY += 0.075f;
    if (e->alpha <= 0 || e->scaleX <= 0.0f) deleteDrawList(&e->head);
}

void splashEffFunc(EFF_WORK* e) {
    e->pos[0] += vel(e, 0);
    e->pos[1] += vel(e, 1) - 3.0f;
}

}  // namespace teethFx

namespace {

// One cast of the teeth: the water mass, its flight and the jaws' bite.
struct Teeth {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    float attackR = 0.0f, targetR = 0.0f;
    uint16_t lastCue = 0;
    int counter = 0;
    bool armed = false, biting = false;
    float jawAngle = 0.0f, jaw[2] = {0.0f, 0.0f};
    int fadeStep = 64;
    EFF_REF mass;
    uint16_t circleDir = 0;

    explicit Teeth(FA_DATA* f) : fa(f), pl(f->owner), side(f->owner->side & 1) {}

    // Six water drops (hidden) that appear circling his hand.
    void setUp() {
        fa->threat = FA_THREAT_NONE;
        fa->priv[0] = fa->priv[1] = fa->priv[2] = 0;
        fa->velX = fa->velY = fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
        for (int i = 0; i < kCircling; ++i)
            if (EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[3], side, EFF_HIDDEN)) {
                e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = 3.2f;
                e->alpha = 0;
                e->work[0] = liquidTeethSlotWord(fa);
                const float deg = 60.0f * float(i);
                const float a = (180.0f - deg) * kLiquidTeethRad;
                effSetWorkF(e, 1, 200.0f * std::cos(a));
                effSetWorkF(e, 2, 400.0f * std::sin(a));
                effSetWorkF(e, 3, deg);
                e->func = teethFx::appearEffFunc;
            }
        lastCue = fa->cue;
    }

    // Gathering (cue 1): the water mass grows as it closes on his body.
    void gather(bool moving) {
        if (lastCue != 1)
            if (EFF_WORK* e = waterSprite(fa, 5, side, 1.92f, 0.96f)) {
                e->pos[2] = fa->posZ;
                e->alpha = 0;
                changeAnimPat(e, 1);
                mass = e;
            }
        if (!moving) return;
        float d[3] = {pl->posX - fa->posX, pl->posY - fa->posY, pl->posZ - fa->posZ};
        if (std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) <= 10.0f) {
            fa->posX = pl->posX;
            fa->posY = pl->posY;
            fa->posZ = pl->posZ;
        } else {
            NgrVect_normal(d);
            fa->posX += 10.0f * d[0];
            fa->posY += 10.0f * d[1];
            fa->posZ += 10.0f * d[2];
        }
        if (EFF_WORK* e = mass.get()) {
            e->scaleX += 0.075f;
            e->scaleY = e->scaleX * 0.5f;
            e->alpha = int16_t(e->alpha + 16 > 255 ? 255 : e->alpha + 16);
        }
    }

    // The flight (cue 2): the mass flies off spinning; armed, it bites at once;
    // true when its flight is over.
    bool fly(bool moving) {
        if (lastCue != 2) {
            fa->posZ = 0.0f;
            const PL_DATA* opp = pl->opponent;
            if (pl->ctrlMode == 1 && autoRotateFlag && opp) {
                fa->rotY = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff);
                limitTurn(fa, pl);
            } else {
                fa->rotY = pl->rotY;
            }
            faSetVelocity(fa, kLiquidTeethSpeed);
            attackR = targetR = kLiquidTeethCircle;
            fa->threat = FA_THREAT_SHOT;
            counter = 0;
            plSound(pl, kLiquidTeethSoundLaunch);
        }
        circleDir = fa->rotY;
        if (moving)
            if (EFF_WORK* e = mass.get()) {
                e->rot -= 3.0f;
                if (e->rot < 0.0f) e->rot += 360.0f;
            }
        if (armed) {
            jawAngle = float(fa->rotY & 0xfff) * kLiquidTeethUnit + (fa->priv[3] == TEETH_ACROSS ? 0.0f : 90.0f);
            if (EFF_WORK* e = mass.get()) e->rot = jawAngle;
            fa->cue = TEETH_CUE_BITE;
        } else if (counter > kLiquidTeethFlight) {
            return true;
        }
        return false;
    }

    // The bite (cue 3): the mass stops and the jaws close from both sides, water
    // columns and jaw children every fourth counted frame; true once it is over.
    bool bite(bool moving) {
        if (!biting) {
            biting = true;
            fa->threat = FA_THREAT_OBJECT;
            fa->velX = fa->velY = 0.0f;
            counter = 0;
            const float b = (180.0f - (jawAngle + 90.0f)) * kLiquidTeethRad;
            jaw[0] = kJawSpeed * std::cos(b);
            jaw[1] = kJawSpeed * std::sin(b);
            fa->priv[1] = kJawsOut;
            fadeStep = 64;
            plSound(pl, kSoundBite);
        }
        if (const PL_DATA* opp = pl->opponent) circleDir = faDirectionTo(fa, opp->posX, opp->posY);
        if (moving && counter % 4 == 0 && counter <= kBite) {
            for (int k = 0; k < 2; ++k) {
                const float sgn = k ? -1.0f : 1.0f;
                if (EFF_WORK* e = waterSprite(fa, 3, side, 2.56f, 3.2f)) {
                    e->rayOffset = -50.0f;
                    e->alpha = int16_t(fa->priv[1]);
                    e->rot = jawAngle + 180.0f * float(k);
                    e->work[0] = liquidTeethSlotWord(fa);
                    effSetWorkF(e, 1, sgn * jaw[0]);
                    effSetWorkF(e, 2, sgn * jaw[1]);
                    e->work[4] = 0;
                    e->func = teethFx::columnEffFunc;
                }
            }
            for (int k = 0; k < 2; ++k) {
                const float sgn = k ? -1.0f : 1.0f;
                const float deg = jawAngle + (k ? 270.0f : 90.0f);
                const uint16_t dir = uint16_t(int(deg / kLiquidTeethUnit) & 0xfff);
                if (FA_DATA* c = faStartChild(fa, MV_LIQUID_TEETH_CHILD, dir, fa->posX, fa->posY)) {
                    c->posZ = 0.0f;
                    c->velX = sgn * jaw[0];
                    c->velY = sgn * jaw[1];
                    c->work0 = 0.0f;
                    faSlotRefSet(c, 0, fa);
                }
            }
        }
        return counter > kBite;
    }

    // The frame's movement and circles, the yield and what they met; true when
    // the move is to end.
    bool moveAndRead(bool moving) {
        if (moving) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
        }
        if (EFF_WORK* e = mass.get()) {
            e->pos[0] = fa->posX;
            e->pos[1] = fa->posY;
            e->pos[2] = fa->posZ;
        }
        fa->radius = attackR > 0.0f ? attackR : -1.0f;
        fa->attackId = attackR > 0.0f ? int16_t(setAttack(fa, fa->attackMask, circleDir, fa->posX, fa->posY, attackR))
                                      : int16_t(-1);
        fa->targetId = targetR > 0.0f
                           ? int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, targetR))
                           : int16_t(-1);
        lastCue = fa->cue;
        if (moving) ++counter;
        TSNextProcess(1);
        bool end = false;
        const FA_READ r = faRead(fa);
        if (targetR > 0.0f && r.clash) {
            shotOutSel(fa);
            end = true;
        } else if (attackR > 0.0f && r.struck) {
            end = true;
        } else if ((pl->status & PL_ST_BEING_HIT) && fa->cue != TEETH_CUE_FLING && fa->cue != TEETH_CUE_BITE) {
            end = true;
        }
        if (fa->cue == TEETH_CUE_BITE && !biting && !armed) {
            fa->cue = TEETH_CUE_FLING;
            armed = true;
        }
        if (biting) fa->cue = TEETH_CUE_BITE;
        while (timeStop) TSNextProcess(1);
        return end;
    }

    // The end: the pop, the droplets after a bite, the fade, and the report.
    void finish() {
        fa->threat = FA_THREAT_NONE;
        fa->targetId = fa->attackId = -1;
        fa->radius = -1.0f;
        fa->priv[0] = TEETH_ENDING;
        if (EFF_WORK* e = mass.get()) {
            EffectChange(e, &fenroEffectInfo[11], side);
            e->scaleY *= 0.6f;
        }
        // Droplets only after a bite (a bite exactly along an axis throws them too).
        if (biting)
            for (int k = 0; k < counter && k < kDroplets; ++k) {
                EFF_WORK* e = waterSprite(fa, 0, side, 3.2f, 3.2f);
                if (!e) continue;
                changeAnimPat(e, 6);
                const float sgn = (k & 1) ? 1.0f : -1.0f;
                e->pos[0] += sgn * float(k) * jaw[0];
                e->pos[1] += sgn * float(k) * jaw[1] + float(ksRand() & 0x7f);
                effSetWorkF(e, 1, sgn * jaw[0] / float(kDroplets - k));
                effSetWorkF(e, 2, sgn * jaw[1] / float(kDroplets - k));
                e->alpha = 255;
                e->frame = uint16_t((kDroplets - k) >> 1);
                e->rot = float(ksRand() % 360);
                e->work[0] = liquidTeethSlotWord(fa);
                e->work[4] = 1;
                e->func = teethFx::columnEffFunc;
            }
        while (fa->priv[1] > 0) {
            fa->priv[1] -= fadeStep;
            fadeStep = fadeStep - fadeStep / 3 < 1 ? 1 : fadeStep - fadeStep / 3;
            if (EFF_WORK* e = mass.get()) {
                e->pos[1] -= 5.0f;
                e->scaleX += 0.2f;
                e->scaleY += 0.1f;
            }
            TSNextProcess(1);
            while (!faMovingFrame()) TSNextProcess(1);
        }
        do {
            TSNextProcess(1);
            if (faMovingFrame()) ++counter;
        } while (counter < kLiquidTeethEndCount);
        fa->priv[0] = TEETH_FINISHED;
    }
};

}  // namespace

void liquidTeethParent(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faStartupGuard(fa, 0, -1, 3, true)) return;
    Teeth t(fa);
    t.setUp();
    for (;;) {
        const bool moving = faMovingFrame();
        bool end = false;
        t.circleDir = fa->rotY;
        if (fa->cue == TEETH_CUE_HAND) {
            float hand[3];
            faAttackPartPosition(pl, hand);
            fa->posX = hand[0];
            fa->posY = hand[1];
            fa->posZ = hand[2];
        } else if (fa->cue == TEETH_CUE_GATHER) {
            t.gather(moving);
        } else if (fa->cue == TEETH_CUE_FLING) {
            end = t.fly(moving);
        }
        if (!end && fa->cue == TEETH_CUE_BITE) end = t.bite(moving);
        if (!end) end = t.moveAndRead(moving);
        if (end) break;
    }
    t.finish();
}

void liquidTeethChild(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    faSetUp(fa);
    fa->threat = FA_THREAT_SHOT;
    fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->attackMask = fullMask(side);
    for (;;) {
        const FA_REF parentRef = faSlotRef(fa, 0);
        FA_DATA* parent = parentRef.get();
        if (!parent || parent->priv[1] != kJawsOut) break;
        if (faMovingFrame()) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
        }
        if (parent->priv[2]) fa->attackMask = liquidTeethShotsOnly(side);
        faRegister2(fa, kLiquidTeethCircle, kLiquidTeethCircle, fa->rotY);
        TSNextProcess(1);
        const FA_READ r = faReadShot(fa);
        if (r.clash) break;
        if (r.struck) {
            if (FA_DATA* p = faSlotRef(fa, 0).get()) p->priv[2] = 1;
            damageWater(pl);
            break;
        }
        while (timeStop) TSNextProcess(1);
    }
    faUnregister(fa);
}
