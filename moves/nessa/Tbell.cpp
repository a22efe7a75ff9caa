// Nessa's fairy (row 134): a companion of light that her script starts once a
// match (none in the attract demo's matches) and that lives in one of her slots
// until the match's processes go. Its slot is published in optionFA (one fairy a
// player; her command check, her key traps and the CPU read it there).
//
// Cues, written by her actions at their release key: 1 orbit (three turning
// angles about a centre that follows her, the radius widening by 10 a frame to
// 300), 2 out (from her ring, action 52: it flies off along her facing at 40,
// drawn back to the launch line, and turns back after 75 counted frames or past
// 0.7 x kekkaiWidth, rejoining the orbit within 250 of her), 3 fire (her
// follow-up, action 58: one burst of the sound wave where it hovers, then out
// again) and 4 dash (her charge, action 51: the flight at 1.5 x, its contact
// circle of 100 striking only her own keys, which ring into discs). While she
// sets a key (action 50) or fires (58) the orbit stands and a flying fairy
// hovers (the held flag); the key's start also sends a burst of twelve light
// lines from the fairy.
//
// Its second private word is the cue as last seen by its sprite's callback, so
// the process meets a new cue as new on the first frame after the action wrote
// it; without a sprite the process keeps the word itself.
//
// A held fairy is not drawn to its launch line either, so it hovers exactly
// where it was while she sets a key or fires. The line burst's colour pair is
// chosen by costume & 1 (there are pairs for two costumes only; costumes 2 and
// 3 take those of 0 and 1). Its sprite deletes itself once the fairy's slot is
// gone (the match's end).
#include <algorithm>
#include <cmath>

#include "effect/Draw.h"
#include "effect/Effect.h"
#include "state/actions/nessaActions.h"
#include "state/world.h"
#include "moves/common/moveFrame.h"
#include "moves/nessa/nessaMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "VXLlib/NgrPrjGroup.h"

TINKER_BELL_WORK tinkerBellWork[2];

namespace {

constexpr float kTbellOrbitMax = 300.0f, kTbellOrbitGrow = 10.0f;
constexpr float kTbellSpeed = 40.0f;
constexpr int kTbellFlight = 75;
constexpr float kTurnBack = 0.7f;  // x kekkaiWidth
constexpr float kRejoin = 250.0f;
constexpr float kTbellContact = 100.0f;
constexpr float kTbellSpriteScale = 1.28f;
constexpr int kSoundLeave = 29;  // common bank
constexpr uint32_t kWaveMask[2] = {0xa622a, 0x59115};
constexpr uint32_t kHiddenOwner = PL_ST_HIDDEN;

// The line burst's colour pairs (inner, outer), by costume & 1.
constexpr uint8_t kTbellLineColour[2][2][4] = {{{255, 255, 255, 0}, {255, 127, 255, 255}},
                                          {{255, 255, 255, 0}, {7, 211, 213, 255}}};

bool tbellHolding(const PL_DATA* pl) { return pl->action == NESSA_PRELUDE_KEY || pl->action == NESSA_BELL_FOLLOW; }

// The point (r, 0, 0) under translate(c), rotate X, Y, Z (degrees).
void turnedPoint(const float* c, float ax, float ay, float az, float r, float* out) {
    float m[16];
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrTranslatef(c[0], c[1], c[2]);
    NgrRotateXf(ax);
    NgrRotateYf(ay);
    NgrRotateZf(az);
    NgrTranslatef(r, 0.0f, 0.0f);
    NgrGetMatrixf(m);
    NgrPopMatrix();
    for (int i = 0; i < 3; ++i) out[i] = m[12 + i];
}

PL_DATA* tbellFighterOfScene(const EFF_WORK* e) { return e->slot == 1 ? &pl2data : &pl1data; }

// Starts a sprite of the fairy's family at the slot's position, depth curves off.
EFF_WORK* fairySprite(int row, int side, uint32_t flags, const float* at, float scale) {
    EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[row], side, flags);
    if (!e) return nullptr;
    e->pos[0] = at[0];
    e->pos[1] = at[1];
    e->pos[2] = at[2];
    e->scaleX = e->scaleY = scale;
    e->flags &= ~(EFF_TOWARD | EFF_AWAY);
    return e;
}

struct Fairy {
    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    float rx, ry, rz;
    float orbitR = 0.0f;
    float centre[3];
    int flight = 0;
    bool returning = false, held = false;
    uint16_t lastAction;

    void orbit() {
        if (faMovingFrame()) {
            if (!tbellHolding(pl)) {
                rx -= 1.0f;
                ry += 1.0f;
                rz += 3.0f;
                orbitR = std::fmin(orbitR + kTbellOrbitGrow, kTbellOrbitMax);
                centre[0] += (pl->posX - centre[0]) / 10.0f;
                centre[1] += (pl->posY - centre[1]) / 10.0f;
            }
            float p[3];
            turnedPoint(centre, rx, ry, rz, orbitR, p);
            fa->posX = p[0];
            fa->posY = p[1];
            fa->posZ = p[2];
        }
    }

    void flightStep() {
        if (fa->priv[1] == BELL_ORBIT) {
            fa->rotY = uint16_t(pl->rotY & 0xfff);
            faSetVelocity(fa, kTbellSpeed);
            returning = false;
            flight = 0;
            orbitR = 0.0f;
            soundOnSE(kSoundLeave);
        }
        if (!returning) {
            const float edge = kTurnBack * kekkaiWidth;
            if (flight > kTbellFlight || std::fabs(fa->posX) > edge || std::fabs(fa->posY) > edge) {
                returning = true;
            } else if (!held) {
                // Drawn to the line through her along the launch direction.
                float ux, uy;
                faDirection(fa->rotY, &ux, &uy);
                const float rx0 = fa->posX - pl->posX, ry0 = fa->posY - pl->posY;
                const float along = rx0 * ux + ry0 * uy;
                const float aside = (-rx0 * uy + ry0 * ux) * (19.0f / 20.0f);
                fa->posX = pl->posX + along * ux - aside * uy;
                fa->posY = pl->posY + along * uy + aside * ux;
            }
        }
        if (returning && !tbellHolding(pl)) {
            if (getDistance2D(fa->posX, fa->posY, pl->posX, pl->posY) < kRejoin) {
                fa->cue = BELL_ORBIT;
                centre[0] = fa->posX;
                centre[1] = fa->posY;
                orbit();
                return;
            }
            if (!held) {
                float bx, by;
                faDirection(uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, pl->posX, pl->posY) & 0xfff), &bx, &by);
                fa->velX += (kTbellSpeed * bx - fa->velX) / 10.0f;
                fa->velY += (kTbellSpeed * by - fa->velY) / 10.0f;
            }
        }
        if (faMovingFrame()) {
            if (!held) {
                fa->posX += fa->velX;
                fa->posY += fa->velY;
                fa->posZ -= fa->posZ / 5.0f;
            } else {
                --flight;
            }
        }
    }

    void fire() {
        FA_DATA* w = startFA(pl->slots, MV_SONIC_RHAPSODY, 0, 0, 0, 0);
        if (!w) return;
        w->posX = fa->posX;
        w->posY = fa->posY;
        w->posZ = 0.0f;
        w->velX = w->velY = 0.0f;
        // The life and largest radius of the discs her key traps answer the burst with.
        constexpr int32_t kDiscLife = 30, kDiscRadius = 600;
        w->priv[1] = RHAPSODY_FROM_FAIRY;
        w->priv[2] = kDiscLife;
        w->priv[3] = kDiscRadius;
        w->cue = RHAPSODY_CUE_BURST;
        w->attackMask = kWaveMask[side];
    }

    void lineBurst() {
        const float at[3] = {fa->posX, fa->posY, fa->posZ};
        const float rot[3] = {0.0f, 0.0f, 0.0f};
        const auto& c = kTbellLineColour[pl->costume & 1];
        if (LINES* l = setLines(at, nullptr, 300.0f, 500.0f, rot, 91.0f, -10.0f, 100.0f, c[0], c[1], 12))
            l->state |= 0x1;
    }
};

}  // namespace

namespace tbellFx {

void optionEffFunc(EFF_WORK* e) {
    auto* fa = const_cast<FA_DATA*>(faEffSlot(e, 0));
    if (!fa || !fa->owner) {
        deleteDrawList(&e->head);  // the fairy's slot is gone with the match
        return;
    }
    if (fa->owner->status & kHiddenOwner)
        e->flags |= EFF_HIDDEN;
    else
        e->flags &= ~EFF_HIDDEN;
    const float at[3] = {fa->posX, fa->posY, fa->posZ};
    e->pos[0] = at[0];
    e->pos[1] = at[1];
    e->pos[2] = at[2];
    e->scaleX = e->scaleY = kTbellSpriteScale;
    e->alpha = int16_t(std::min(255, e->alpha + 8));
    const int side = e->slot & 1;
    if (e->age % 4 == 0)
        if (EFF_WORK* a = fairySprite(fa->cue == BELL_DASH ? 14 : 16, side, EFF_HIDDEN, at, kTbellSpriteScale))
            a->func = afterEffFunc;
    const float lx = effWorkF(e, 2), ly = effWorkF(e, 3);
    if (getDistance2D(lx, ly, at[0], at[1]) >= 40.0f) {
        if (EFF_WORK* k = fairySprite(7, side, EFF_HIDDEN, at, 0.64f)) {
            k->func = kiraEffFunc;
            for (int i = 0; i < 3; ++i) effSetWorkF(k, i, at[i]);
        }
        effSetWorkF(e, 2, at[0]);
        effSetWorkF(e, 3, at[1]);
    }
    if (fa->cue != uint16_t(fa->priv[1])) {
        if (fa->cue == BELL_DASH)
            EffectChange(e, &nessaEffectInfo[14], side);
        else if (fa->priv[1] == BELL_DASH)
            EffectChange(e, &nessaEffectInfo[16], side);
    }
    fa->priv[1] = fa->cue;
}

void afterEffFunc(EFF_WORK* e) {
    if (tbellFighterOfScene(e)->status & kHiddenOwner)
        e->flags |= EFF_HIDDEN;
    else
        e->flags &= ~EFF_HIDDEN;
    e->scaleX -= 0.05f;
    e->scaleY -= 0.05f;
    e->alpha = int16_t(e->alpha - 32);
    if (e->scaleX <= 0.0f || e->alpha <= 0) deleteDrawList(&e->head);
}

void kiraEffFunc(EFF_WORK* e) {
    const float r = float(ksRand() % 200) * float(11 - e->age) / 11.0f;
    if (ksRand() % 2 == 0 || (tbellFighterOfScene(e)->status & kHiddenOwner))
        e->flags |= EFF_HIDDEN;
    else
        e->flags &= ~EFF_HIDDEN;
    const float c[3] = {effWorkF(e, 0), effWorkF(e, 1), effWorkF(e, 2)};
    const float ax = float(ksRand() % 360), ay = float(ksRand() % 360), az = float(ksRand() % 360);
    turnedPoint(c, ax, ay, az, r, e->pos);
    e->alpha = int16_t(ksRand() & 255);
    if (e->age > 10) deleteDrawList(&e->head);
}

}  // namespace tbellFx

void tinkerBell(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    if (tinkerBellWork[side].optionFA.get()) return;  // one fairy a player

    fa->threat = FA_THREAT_NONE;
    fa->cls = FA_CLS_SPECIAL;
    fa->posX = pl->posX;
    fa->posY = pl->posY;
    fa->posZ = pl->posZ;
    fa->velX = fa->velY = 0.0f;
    fa->rotY = 0;
    fa->radius = kTbellContact;
    fa->attackId = fa->targetId = -1;
    fa->priv[1] = fa->cue;

    Fairy f{fa, pl, side, float(ksRand() % 360), float(ksRand() % 360), float(ksRand() % 360)};
    f.centre[0] = pl->posX;
    f.centre[1] = pl->posY;
    f.centre[2] = 0.0f;
    f.lastAction = pl->action;

    const float at[3] = {fa->posX, fa->posY, fa->posZ};
    EFF_REF sprite = fairySprite(16, side, 0, at, kTbellSpriteScale);  // EFB17
    if (EFF_WORK* e = sprite.get()) {
        e->alpha = 0;
        e->func = tbellFx::optionEffFunc;
        faEffSlotSet(e, 0, fa);
        effSetWorkF(e, 2, pl->posX);
        effSetWorkF(e, 3, pl->posY);
    }

    for (;;) {
        const bool actionChanged = pl->action != f.lastAction;
        switch (fa->cue) {
        case BELL_ORBIT:
            tinkerBellWork[side].optionFA = fa;
            f.returning = f.held = false;
            f.orbit();
            break;
        case BELL_OUT:
        case BELL_FIRE:
            if (actionChanged && tbellHolding(pl)) f.held = true;
            if (fa->cue == BELL_FIRE && fa->priv[1] != BELL_FIRE) f.fire();
            if (!tbellHolding(pl)) {
                f.held = false;
                fa->cue = BELL_OUT;
            }
            f.flightStep();
            break;
        case BELL_DASH:
            f.flightStep();
            if (fa->cue == BELL_DASH) {
                if (faMovingFrame()) {
                    fa->posX += fa->velX / 2.0f;
                    fa->posY += fa->velY / 2.0f;
                }
                setAttack(fa, fa->attackMask, 0, fa->posX, fa->posY, kTbellContact);
                f.held = false;
            }
            break;
        default:
            break;
        }
        if (actionChanged && pl->action == NESSA_PRELUDE_KEY) f.lineBurst();
        if (!sprite.get()) fa->priv[1] = fa->cue;
        f.lastAction = pl->action;
        if (faMovingFrame()) ++f.flight;
        faYield();
    }
}
