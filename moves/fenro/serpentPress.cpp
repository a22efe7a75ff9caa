// Fenro's water serpent (row 128, the head): an undrawn head frame 600 ahead of
// him gathers two particle clouds; on cue 1 a water column (row 130) rises round
// it under a water aura; once the column has caught the opponent (bit 0x1 of
// the fourth private word) the head glides between the fighters, rears on cue
// 2 with a burst of water, streams trunk segments (row 129) every 7 moving
// frames on cue 3, and on cue 4 strikes: it homes at 80 with a circle of 400
// (power 380 less 10 a segment started), throws splashes and tail water, and
// once it has struck flies on to the wall, where it bursts (setBomb).
//
// Private words: priv[0] the state 0..7 (read by his press actions), priv[1]
// the strike countdown, priv[2] the tail countdown, priv[3] the children's
// reports (bit 0x1: the water caught). A child names the head by a slot
// reference in its third and fourth private words, never by a pointer.
//
// A round decided while the head strikes ends its strike as a knock-out does:
// by time over as well as by a knock-out, the head stops homing and attacking,
// flies straight on and bursts at the wall, so it never carries its strike
// into the next round. A head that strikes and never hits in a round that ends
// some other way (no knock-out, no time over) fades once the round is no longer
// fought.
#include <cmath>
#include <cstdint>

#include "VXLlib/Exproduc.h"
#include "VXLlib/NgrPrjGroup.h"
#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "effect/Poly.h"
#include "effect/Watereff.h"
#include "moves/common/moveFrame.h"
#include "moves/fenro/fenroMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/kekkai.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

// This is 360 / 4096, so a masked direction of 1024 is 90 degrees. Directions are cut to 12 bits
// with 0xfff before they are multiplied.
constexpr float kSerpentPressUnit = 0.087890625f;  // degrees of a 12-bit direction step
constexpr float kSerpentPressRad = 0.01745328f;
// The 600 ahead serves three places: the starting distance in setUp(), the cap in spSetPosAng()
// and the radius the clouds grow toward in follow(). Changing it moves all three.
constexpr float kSerpentPressAhead = 600.0f, kHeadSpeed = 80.0f, kSerpentPressHeadRadius = 400.0f;
constexpr int kSerpentPressSoundGather = 46, kSoundTrunk = 47;  // own bank
constexpr int kHeadPart = 1;
constexpr int kRowSplash = 0, kRowAura = 11;  // fenroEffectInfo: "EFC01", "EFC12"
constexpr uint32_t kNoDraw = 0x1000;  // EMCalcPut: compute, draw nothing
// The reference takes up two private words, which leaves a child priv[0] for its state and priv[1]
// for its starting roll. Writing anything else to priv[2] or priv[3] would cut the child off from
// the head.
constexpr int kChildRefWord = 2;      // a child's slot reference to the head: priv[2], priv[3]

const uint8_t concentCol[2][4] = {{64, 192, 255, 255}, {255, 255, 255, 255}};

// Covers the given share of the remaining way in one moving frame and leaves the value alone when
// step is 0. From 0 toward 0.8 at 1/32 it gives 0.025, then about 0.0492: quick at first, then
// ever slower.
float ease(float v, float target, float rate, int step) { return v + (target - v) * rate * float(step); }

// Turns the slot's place and direction into the model's. The roll changes sign at half a turn:
// just below 0x800 it is nearly -180 degrees and at 0x800 it is 180, the same attitude, so the
// head does not flip over there. spiralFrame() uses the same rule for the water column.
void spEmSetPosAng(const FA_DATA* fa, float* pos, float* ang) {
    pos[0] = fa->posX;
    pos[1] = fa->posY;
    pos[2] = fa->posZ;
    const float d = float(fa->rotY & 0xfff) * kSerpentPressUnit;
    ang[0] = (fa->rotY & 0x800) ? d : -d;
    ang[1] = 0.0f;
    ang[2] = -d;
}

// Finds where a point of the model's own space lies in the world: it moves matrix m by that point
// and reads the translation from elements 12 to 14. The push and pop leave the caller's matrix as
// it was.
void getHeadPos(const float* m, float* out, float x, float y, float z) {
    float r[16];
    NgrPushMatrix();
    NgrLoadMatrixf(m);
    NgrTranslatef(x, y, z);
    NgrGetMatrixf(r);
    NgrPopMatrix();
    out[0] = r[12];
    out[1] = r[13];
    out[2] = r[14];
}

// Writes the placement into the model and has its world matrix computed at once, so that the tip
// can be read in the same frame. Without a model it returns before touching tip, which is why
// strike() fills the tip itself in that case.
void spEmSetData(EM_ITEM* item, const float* pos, const float* ang, const float* scale, int16_t alpha, float* tip) {
    if (!item) return;
    for (int c = 0; c < 3; ++c) {
        item->trans[c] = pos[c];
        item->rot[c] = ang[c];
        item->scale[c] = scale[c];
    }
    item->alpha = int16_t(alpha & 0xff);
    NgrPushMatrix();
    // The identity keeps whatever matrix is current out of worldMatrix, which getHeadPos() here
    // and the splashes in homeIn() and setBomb() read as a world placement.
    NgrLoadIdentity();
    EMCalcPut(item, kNoDraw);
    NgrPopMatrix();
    if (tip) getHeadPos(item->worldMatrix, tip, -6.6942f, 0.0f, 0.0f);
}

// Glides the head toward the target by at most 16 a moving frame and lands on it exactly once it
// is nearer than that. At a distance of 100 the factor is 0.16, at 10 it is 1. The direction and
// the velocity are set at once, even when step is 0.
void spSetPosAngCore(FA_DATA* fa, const float* target, uint16_t direction, int step) {
    float v[3] = {target[0] - fa->posX, target[1] - fa->posY, target[2] - fa->posZ};
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A head already at its target has length 0, and the division below must not run then.
    if (l > 0.0f) {
        const float k = (l < 16.0f ? l : 16.0f) / l;
        fa->posX += v[0] * k * float(step);
        fa->posY += v[1] * k * float(step);
        fa->posZ += v[2] * k * float(step);
    }
    fa->rotY = uint16_t(direction & 0xfff);
    faSetVelocity(fa, kHeadSpeed);
}

// Picks a goal on the line from him to the opponent: at a distance of 500 it lies 250 ahead of
// him, from 600 upward it lies 600 ahead. The goal jumps as the distance crosses 600, and the
// limit of 16 a frame in spSetPosAngCore() turns that jump into a glide.
void spSetPosAng(FA_DATA* fa, const PL_DATA* pl, const PL_DATA* op, int step) {
    if (!op) return;
    const uint16_t d = uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, op->posX, op->posY) & 0xfff);
    float l = plDistance();
    l = l < kSerpentPressAhead ? l * 0.5f : kSerpentPressAhead;
    float dx, dy;
    faDirection(d, &dx, &dy);
    const float target[3] = {pl->posX + l * dx, pl->posY + l * dy, pl->posZ};
    spSetPosAngCore(fa, target, d, step);
}

// Scales water effects with the fighters' distance: 800 or more gives 1, 700 gives 0.875, and 600
// or less stays at 0.75.
float burstFactor() {
    const float k = plDistance() * 0.00125f;
    return k < 0.75f ? 0.75f : (k > 1.0f ? 1.0f : k);
}

// Gives null when no sprite could be had, so a caller tests the result before setting anything
// further on it.
EFF_WORK* waterAt(int row, int side, uint32_t options, const float* at, float size) {
    EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[row], side, options);
    if (!e) return nullptr;
    for (int c = 0; c < 3; ++c) e->pos[c] = at[c];
    e->scaleX = e->scaleY = size;
    return e;
}

// Stores the motion as floats in words 1 to 3. Word 4 stays free, and callers put a whole number
// there.
void setMotion(EFF_WORK* e, float x, float y, float z) {
    effSetWorkF(e, 1, x);
    effSetWorkF(e, 2, y);
    effSetWorkF(e, 3, z);
}

// Whole steps from -30 to 29. The cast to int comes before the subtraction so that a small
// remainder gives a negative number: 5 becomes -25.
float jitter() { return float(int(ksRand() % 60) - 30); }

// A child of the head: its ATK kind and power, the head's masks and place, and
// its reference to the head.
FA_DATA* serpentPressStartChild(FA_DATA* fa, int row, uint16_t atk, int16_t power) {
    PL_DATA* pl = fa->owner;
    FA_DATA* c = startFA(pl->slots, row, atk, power, fa->targetType, fa->attackMask);
    // Both callers carry on without the child: startSegment() still counts the segment, and
    // gather() leaves the water reference empty.
    if (!c) return nullptr;
    c->posX = fa->posX;
    c->posY = fa->posY;
    c->posZ = fa->posZ;
    c->rotX = fa->rotX;
    c->rotY = fa->rotY;
    c->rotZ = fa->rotZ;
    c->cue = 0;
    // The column reports a catch to the head through this reference, and a reference can be found
    // empty if the head has gone in the meantime.
    faSlotRefSet(c, kChildRefWord, fa);
    return c;
}

// The fighter a registration of the last frame struck (a struck slot is
// ignored); the class field of a slot sits where a fighter keeps its side.
PL_DATA* serpentPressStruckFighter(int16_t attackId) {
    const HIT_INFO* h = getHitInfo(attackId);
    // The target may be a fighter or a slot, so nothing but the side may be read through this
    // pointer until the test below has passed.
    PL_DATA* who = h ? static_cast<PL_DATA*>(h->target) : nullptr;
    return who && who->side < 2 ? who : nullptr;
}

// Releases the column without deleting it: cue 2 makes it disperse and unregister by its own code,
// and threat 0 stops its circles at once. The reference is emptied, so a further call, such as the
// one at the end of frame(), does nothing.
void letWaterGo(FA_REF& water) {
    if (FA_DATA* w = water.get()) {
        w->cue = 2;
        w->threat = 0;
    }
    water = nullptr;
}

}  // namespace

// Registers one circle along the slot's direction. When time is stopped or the threat is 0 it
// leaves attackId and radius at their old values, so callers must check both conditions themselves
// before they read a hit from attackId.
void spAttack(FA_DATA* fa, const float* point, float radius) {
    if (timeStop || fa->threat == 0) return;
    fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), point[0], point[1], radius));
    fa->radius = radius;
}

// Bursts the head at the given point: three large water sprites round it, then 16 smaller ones.
// With a head model those 16 are splashes laid out by its world matrix; without one they are free
// sprites thrown outward from the point. k, from burstFactor(), scales the sizes and speeds.
void setBomb(FA_DATA* fa, EM_ITEM* head, const float* point, float k) {
    const int side = fa->owner ? fa->owner->side & 1 : 0;
    for (int i = 0; i < 3; ++i) {
        float d[3] = {jitter(), jitter(), jitter()};
        NgrVect_normal(d);
        const float at[3] = {point[0] + 20.0f * d[0], point[1] + 20.0f * d[1], point[2] + 20.0f * d[2]};
        if (EFF_WORK* e = waterAt(kRowAura, side, EFF_TOWARD, at, 1.125f * k * 6.4f)) {
            e->alpha = 224;
            changeAnimPat(e, i + 5);
        }
    }
    const float vel[3] = {fa->velX, fa->velY, 0.0f};
    if (head) {
        const float size = 0.8f * k;
        for (int i = 0; i < 16; ++i) {
            const float f = k * (float(i) / 16.0f) / 8.0f;  // in floating point: never 0 by integer division
            // The splashes are sent back against the flight, later ones faster: at k 1 and a speed
            // of 80, i 0 gets no speed and i 15 gets 15/128 of it, 9.375.
            const float v[3] = {-vel[0] * f, -vel[1] * f, -vel[2] * f};
            // A step of 8192 / 5 is 1638, about 144 degrees, so successive splashes land far apart
            // round the axis and five of them make two turns. The random part shifts each by up to
            // about 11 degrees.
            const float b = float(i * 8192 / 5 + int(ksRand() % 256) - 128) * kSerpentPressUnit * kSerpentPressRad;
            // A ring of radius 24 that moves 2 further along the axis with each splash, which
            // makes a spiral.
            const float off[3] = {2.0f * float(i), 24.0f * std::sin(b), 24.0f * std::cos(b)};
            if (EFF_WORK* e = setSplashEff(uint16_t(side), &fenroEffectInfo[(i & 1) ? kRowAura : kRowSplash],
                                           head->worldMatrix, point, v, off, size, size, size)) {
                e->frame = uint16_t(i % 8);
                e->alpha = int16_t(208 - int(ksRand() % 24));
            }
        }
        // The loop below stands in for the splashes when there is no model to lay them out by.
        return;
    }
    const float size = 0.75f * k;
    for (int i = 0; i < 16; ++i) {
        EFF_WORK* e = waterAt(kRowAura, side, EFF_TOWARD | EFF_HIDDEN, point, size * 6.4f);
        // The outward speed falls from 64 for the first sprite to 34 for the last, so the burst
        // fills its inside as well as its rim.
        const float s = ((16.0f - float(i)) / 16.0f * 0.4f + 0.4f) * 80.0f;
        float d[3] = {jitter(), jitter(), jitter()};
        NgrVect_normal(d);
        // The test comes after the jitter calls, so this loop takes the same count of random
        // numbers whether or not a sprite was had.
        if (!e) continue;
        e->alpha = 192;
        setMotion(e, -vel[0] / 8.0f + k * d[0] * s, -vel[1] / 8.0f + k * d[1] * s, -vel[2] / 8.0f + k * d[2] * s);
        e->work[4] = uint32_t(i);
        e->func = spWaterFirstFin;
    }
}

namespace {

// One cast of the serpent: the head model and its place, the gathering clouds,
// the water column and the aura, and the strike's count of segments.
struct PressSerpent {
    // HIT and KO_MARK have the same effect, since the tests below compare with NO_HIT alone:
    // either one ends homing and attacking, and lets the wall burst the head.
    enum Hit { NO_HIT, HIT, KO_MARK };

    FA_DATA* fa;
    PL_DATA* pl;
    int side;
    // The point tested against the wall and used for the splashes and the burst. It is as fresh as
    // the last spEmSetData() call that was given it.
    float tip[3] = {0, 0, 0};
    EM_ITEM* head = nullptr;
    // Until the strike, hpos is copied from the slot's position; during the strike hpos leads and
    // the slot's x and y are copied from it.
    float hpos[3] = {0, 0, 0}, hang[3] = {0, 0, 0}, hscale[3] = {0.5f, 0.5f, 0.5f};
    int16_t halpha = 64;
    float cloudR = 200.0f;
    // These are plain pointers, so follow() and finishClouds() pass them through faDotsForget()
    // before they touch a cloud.
    DOTS* clouds[2] = {nullptr, nullptr};
    // The column and the aura can go away on their own, so they are held by reference and asked
    // for with get() at each use.
    FA_REF water;
    EFF_REF aura;
    // The size of the aura, drawn at 6.4 times this: 0.8 while the column stands gives 5.12, and
    // homing heads for 1.6, or 10.24.
    float S = 0.0f;
    // segCount has two uses: trunk segments started while in the trunk state, then, set back to 0,
    // the splashes shed in the strike. segCountdown falls by 2 a moving frame.
    int auraIndex = 0, segCount = 0, segCountdown = 0;
    Hit hit = NO_HIT;
    // The cue of the frame before, by which rising() tells the first coil frame from the later
    // ones.
    uint16_t prevCue = 0;

    // The slot must have an owner; serpentPressMother() checks that before it builds this.
    explicit PressSerpent(FA_DATA* f) : fa(f), pl(f->owner), side(f->owner->side & 1) {}

    // The head placed 600 ahead of him, the two clouds gathering round it.
    void setUp() {
        fa->rotX = pl->rotX;
        fa->rotY = pl->rotY;
        fa->rotZ = pl->rotZ;
        float dx, dy;
        faDirection(fa->rotY, &dx, &dy);
        fa->posX = pl->posX + kSerpentPressAhead * dx;
        fa->posY = pl->posY + kSerpentPressAhead * dy;
        fa->posZ = pl->posZ;
        // Gives the tip a usable value for the time before spEmSetData() first fills it.
        tip[0] = fa->posX;
        tip[1] = fa->posY;
        tip[2] = fa->posZ;
        EM_DATA* em = pl->effectModels;
        // The head may stay null; the states, the homing and the burst all run without it, merely
        // undrawn.
        head = em ? EMBasicSet(em, kHeadPart, EM_NO_SHADING | EM_OWN_XYZ) : nullptr;
        spEmSetPosAng(fa, hpos, hang);
        spEmSetData(head, hpos, hang, hscale, halpha, nullptr);
        const float origin[3] = {fa->posX, fa->posY, fa->posZ};
        const float noTurn[3] = {0.0f, 0.0f, 0.0f};
        for (int b = 0; b < 2; ++b)
            clouds[b] = setDots(origin, nullptr, cloudR, 100.0f, noTurn, 360.0f, 30.0f, concentCol[b], 8);
        plSound(pl, kSerpentPressSoundGather);
        fa->priv[0] = SERPENT_GATHER;
        // The caught bit must be clear before a column exists, because rising() and follow() act
        // on it as soon as it is set.
        fa->priv[3] = 0;
        // The head itself strikes nothing until the strike state raises its threat; until then its
        // children do.
        fa->threat = 0;
    }

    // Marks the clouds as one-shot and lets go of them instead of deleting them. The pointers end
    // up null, so the second call, made when the serpent ends after having reared, changes
    // nothing.
    void finishClouds() {
        faDotsForget(clouds, 2);
        for (DOTS*& d : clouds) {
            if (d) d->state |= PARTICLE_ONE_SHOT;
            d = nullptr;
        }
    }
    void startSegment(uint16_t atk) {
        if (FA_DATA* c = serpentPressStartChild(fa, MV_SERPENT_PRESS_CHILD, atk, 10)) {
            c->threat = 1;
            // The segment reads this once as its starting roll in degrees: 0, 120, 240 and so on,
            // so that successive segments are turned against each other.
            c->priv[1] = 120 * segCount;
        }
        ++segCount;  // counted also without a free slot: the strike's power drops
    }

    // What follows the head in every state: the clouds while they gather, the
    // head between the fighters once it has caught, the water column and the aura.
    void follow(int32_t state, int step) {
        faDotsForget(clouds, 2);
        if (state <= SERPENT_RISING) {
            // From 200 the radius goes to 212.5 on the first moving frame and keeps closing on 600
            // ever more slowly.
            cloudR += (kSerpentPressAhead - cloudR) / 32.0f * float(step);
            for (DOTS* d : clouds)
                if (d) {
                    d->pos[0] = fa->posX;
                    d->pos[1] = fa->posY;
                    d->pos[2] = fa->posZ;
                    d->spawnRadius = cloudR;
                }
        }
        if (state >= SERPENT_RISING && state <= SERPENT_TRUNK && (fa->priv[3] & SERPENT_CAUGHT))
            spSetPosAng(fa, pl, pl->opponent, step);
        if (state >= SERPENT_RISING && state <= SERPENT_TRUNK)
            if (FA_DATA* w = water.get()) {
                // The column has no movement of its own. It is carried along here, after the glide
                // above, so it stands where the head is now.
                w->posX = fa->posX;
                w->posY = fa->posY;
                w->posZ = fa->posZ;
                w->rotY = fa->rotY;
            }
        if (state >= SERPENT_RISING && state <= SERPENT_STRIKE)
            if (EFF_WORK* a = aura.get()) {
                a->pos[0] = fa->posX;
                a->pos[1] = fa->posY;
                a->pos[2] = fa->posZ;
                a->scaleX = a->scaleY = S * 6.4f;
                a->frame = uint16_t(effSLonePat[auraIndex]);
                // The pattern index goes up by 2 a moving frame: entries 0 to 6 play once, then 8
                // to 22 repeat.
                auraIndex += 2 * step;
                if (auraIndex >= 24) auraIndex = 8;
            }
    }

    // The clouds gather until the water column rises (the rise cue).
    void gather(bool ownerHit) {
        // The rise cue is tested before the hit on him, so when both come in one frame the column
        // still starts, and rising() deals with a hit that lasts.
        if (fa->cue == SERPENT_CUE_RISE) {
            fa->priv[0] = SERPENT_RISING;
            if (FA_DATA* w = serpentPressStartChild(fa, MV_SERPENT_PRESS_WATER, fa->atkKind, fa->power)) {
                w->threat = 2;
                water = w;
            }
            const float at[3] = {fa->posX, fa->posY, fa->posZ};
            // S is still 0 here, so the aura starts without size and grows as rising() eases S
            // upward.
            aura = waterAt(kRowAura, side, EFF_TOWARD, at, S * 6.4f);
        } else if (ownerHit) {
            fa->priv[0] = SERPENT_END;
        }
    }

    // The column stands until the head rears out of it (the rear cue); a coil
    // cue with nothing caught ends it.
    void rising(int step, bool ownerHit) {
        S = ease(S, 0.8f, 1.0f / 32.0f, step);
        // The rear cue goes first and does not ask whether anything was caught; his action decides
        // that by the cue it gives.
        if (fa->cue == SERPENT_CUE_REAR) {
            rearUp();
        } else if (fa->priv[3] == 0 && fa->cue == SERPENT_CUE_COIL && prevCue == SERPENT_CUE_COIL) {
            fa->priv[0] = SERPENT_END;
            letWaterGo(water);
        } else if (fa->priv[3] == 0 && fa->cue == SERPENT_CUE_COIL) {
            // The first coil frame merely disarms the column. Its circles of the frame before may
            // still be read after this, so a late catch can reach priv[3] before the next frame
            // ends the serpent.
            if (FA_DATA* w = water.get()) w->threat = 0;
        } else if (ownerHit) {
            fa->priv[0] = SERPENT_END;
            letWaterGo(water);
        }
    }

    // The head rears out of the column in a burst of spray.
    void rearUp() {
        fa->priv[0] = SERPENT_REARING;
        faSetVelocity(fa, kHeadSpeed);
        if (head) EMLinkPart(head, EM_OWN_ZYX);
        // The spray starts two frames of flight, 160, ahead of the head.
        const float O[3] = {fa->posX + 2.0f * fa->velX, fa->posY + 2.0f * fa->velY, fa->posZ};
        for (int i = 0; i < 12; ++i) {
            EFF_WORK* e = waterAt((i & 1) ? kRowAura : kRowSplash, side, EFF_TOWARD | EFF_HIDDEN, O, 4.8f);
            const float jx = jitter(), jy = jitter(), jz = jitter();
            if (!e) continue;
            e->alpha = 192;
            // Half the head's speed, 40 along its direction, with up to 30 of scatter on each
            // axis.
            setMotion(e, fa->velX / 2.0f + jx, fa->velY / 2.0f + jy, jz);
            e->work[4] = uint32_t(i);
            e->func = spWaterFirstFin;
        }
        finishClouds();
        // Cue 1 moves the column to its second state, where it spins faster and draws in; it still
        // strikes until the trunk cue.
        if (FA_DATA* w = water.get()) w->cue = 1;
    }

    // Rearing, the head grows until the trunk cue; in the trunk it lays a
    // segment every 6 moving frames until the strike cue.
    void rearAndTrunk(int32_t state, int step, bool ownerHit) {
        S = ease(S, 0.8f, 1.0f / 32.0f, step);
        // follow() has already moved the slot in this frame, so the model is placed at the new
        // spot.
        spEmSetPosAng(fa, hpos, hang);
        // Rearing closes an eighth of the way a frame toward a head wider than it is long; the
        // trunk state eases it back to even proportions at a quarter of that rate.
        const float rate = state == SERPENT_REARING ? 1.0f / 8.0f : 1.0f / 32.0f;
        const float rear = state == SERPENT_REARING ? 2.16f : 1.56f;
        const float goal[3] = {1.56f, rear, rear};
        for (int c = 0; c < 3; ++c) hscale[c] = ease(hscale[c], goal[c], rate, step);
        // The change is cut to a whole number: 64 goes to 80 on the first step, and the rise stops
        // at 185, where the remaining 7 divided by 8 gives 0.
        halpha = int16_t(halpha + int((192 - halpha) / 8.0f * float(step)));
        spEmSetData(head, hpos, hang, hscale, halpha, tip);
        if (state == SERPENT_REARING) {
            if (fa->cue == SERPENT_CUE_TRUNK) {
                // The column stops striking here but stays visible round the head until
                // letWaterGo() is called.
                if (FA_DATA* w = water.get()) w->threat = 0;
                fa->priv[0] = SERPENT_TRUNK;
                plSound(pl, kSoundTrunk);
                // From 0 the first moving frame of the trunk state already goes below zero, so the
                // first segment leaves at once.
                segCountdown = 0;
                segCount = 0;
            } else if (ownerHit) {
                fa->priv[0] = SERPENT_FADING;
                letWaterGo(water);
            }
            return;
        }
        // After a segment the count runs 12, 10, 8, 6, 4, 2, 0, -2, so the next one leaves on the
        // seventh moving frame.
        segCountdown -= 2 * step;
        if (segCountdown < 0) {
            startSegment(DAM_PUSH3);
            segCountdown = 12;
        }
        if (fa->cue == SERPENT_CUE_STRIKE) {
            // The last segment carries another attack kind than those before it. It leaves on the
            // cue itself, whatever the countdown says, and is counted before the power is worked
            // out.
            startSegment(DAM_FLIGHT);
            fa->priv[0] = SERPENT_STRIKE;
            // Falling by 2 a moving frame, 48 drops below zero on the 25th, and that is how long
            // the head waits before it homes.
            fa->priv[1] = 48;
            fa->priv[2] = 8;
            fa->atkKind = DAM_BLOW4;
            // With nine segments started, the last included, the power is 380 - 90 = 290. This has
            // to come before segCount is cleared for its second use.
            fa->power = int16_t(380 - 10 * segCount);
            fa->threat = 1;
            segCount = 0;
        } else if (ownerHit) {
            fa->priv[0] = SERPENT_FADING;
            letWaterGo(water);
        }
    }

    // The strike: the head waits out its countdown, then homes on the opponent
    // until it bursts at the wall after a hit, or the round is over.
    void strike(int step) {
        // The model is placed from the hpos of the frame before, and that same call refreshes the
        // tip for the wall test below.
        spEmSetData(head, hpos, hang, hscale, halpha, tip);
        if (fa->priv[1] >= 0) {
            S = ease(S, 0.8f, 1.0f / 32.0f, step);
            fa->priv[1] -= 2 * step;
            if (fa->priv[1] < 0) {
                // On the frame the countdown runs out the head strikes once from where it stands;
                // homeIn() takes over on the next frame.
                if (hit == NO_HIT) spAttack(fa, hpos, kSerpentPressHeadRadius);
                letWaterGo(water);
            }
            const float goal[3] = {1.56f, 2.16f, 2.16f};
            for (int c = 0; c < 3; ++c) hscale[c] = ease(hscale[c], goal[c], 1.0f / 8.0f, step);
        } else {
            homeIn(step);
        }
        // The aura and the slot's own place follow the striking head through these two lines; the
        // height keeps its earlier value.
        fa->posX = hpos[0];
        fa->posY = hpos[1];
        if (!head) {
            tip[0] = hpos[0];
            tip[1] = hpos[1];
            tip[2] = hpos[2];
        }
        // Touching the wall ends the strike only after a hit or a decided round. Before that the
        // head keeps homing, so an opponent standing at the wall can still be struck.
        if (gpKekkaiHitCheck(tip) && fa->priv[1] < 0 && hit != NO_HIT) {
            fa->priv[0] = SERPENT_FADING;
            fa->threat = 0;
            setBomb(fa, head, tip, burstFactor());
        } else if (!faAttacksOpen() && fa->priv[1] < 0 && hit == NO_HIT) {
            fa->priv[0] = SERPENT_FADING;  // the round is over: a head that never struck does not live on
            fa->threat = 0;
        }
    }

    // The head flies at the opponent, the aura fading, spray and a tail shed.
    void homeIn(int step) {
        S = ease(S, 1.6f, 1.0f / 32.0f, step);
        if (EFF_WORK* a = aura.get()) {
            if (a->alpha > 32)
                a->alpha = int16_t(a->alpha - 16);
            else
                deleteDrawList(&a->head);
        }
        for (float& s : hscale) s = ease(s, 1.8f, 1.0f / 8.0f, step);
        // After a hit or a decided round the direction and velocity stay as they were last set,
        // and the head flies straight on to the wall.
        if (hit == NO_HIT && pl->opponent) {
            fa->rotY = uint16_t(vecAcchi2Kocchi(hpos[0], hpos[1], pl->opponent->posX, pl->opponent->posY) & 0xfff);
            faSetVelocity(fa, kHeadSpeed);
            // Called for what it does to hpos, not for its answer: the place may be corrected at
            // the wall while the head still homes.
            gpKekkaiHitCheck(hpos);
        }
        hpos[0] += fa->velX * float(step);
        hpos[1] += fa->velY * float(step);
        // As in setBomb(), each splash lies about 144 degrees further round the axis than the one
        // before.
        const float b = float(segCount * 8192 / 5) * kSerpentPressUnit * kSerpentPressRad;
        const float vel[3] = {fa->velX, fa->velY, 0.0f};
        const float off[3] = {0.0f, 24.0f * std::sin(b), 24.0f * std::cos(b)};
        // With step 0 no splash is asked for, and the angle moves on only when one was really
        // made.
        if (head && step &&
            setSplashEff(uint16_t(side), &fenroEffectInfo[kRowSplash], head->worldMatrix, tip, vel, off, 0.8f, 0.8f,
                         0.8f))
            ++segCount;
        fa->priv[2] -= 2 * step;
        // From 8 the count goes below zero on the fifth moving frame. It is refilled only once a
        // sprite was had; otherwise the next frame tries again.
        if (fa->priv[2] < 0)
            if (EFF_WORK* e = waterAt(kRowAura, side, EFF_TOWARD, hpos, 4.8f)) {
                e->alpha = 192;
                setMotion(e, fa->velX / 2.0f, fa->velY / 2.0f, 0.0f);
                e->func = spWaterTail;
                fa->priv[2] = 8;
            }
        // The circle is registered after the move, so it lies where the head has arrived.
        if (hit == NO_HIT) spAttack(fa, hpos, kSerpentPressHeadRadius);
    }

    // Shrinks the head and thins it by an eighth a moving frame: 185 goes to 162. The end comes
    // below 32, well before cutting to whole numbers would halt the fall. It runs the same without
    // a model, so the states still reach their end.
    void fade(int step) {
        for (float& s : hscale) s = ease(s, 0.0f, 1.0f / 8.0f, step);
        halpha = int16_t(halpha + int(-float(halpha) / 8.0f * float(step)));
        spEmSetData(head, hpos, hang, hscale, halpha, tip);
        if (halpha < 32) {
            // FADED stands for one frame before frame() turns it into END, so an action that reads
            // priv[0] can see it.
            fa->priv[0] = SERPENT_FADED;
            EMFree(head);
            head = nullptr;
        }
    }

    // One frame's state; false once the serpent has ended and let go of all it held.
    bool frame(int step) {
        // The state is read once, so one that a handler sets takes effect on the next frame; END
        // is the exception, tested right after the switch.
        const int32_t state = fa->priv[0];
        // The followers are moved before the handlers run, because rearAndTrunk() places the model
        // from the position the glide has just set.
        follow(state, step);
        const bool ownerHit = faOwnerHit(fa);
        switch (state) {
        case SERPENT_GATHER: gather(ownerHit); break;
        case SERPENT_RISING: rising(step, ownerHit); break;
        case SERPENT_REARING:
        case SERPENT_TRUNK: rearAndTrunk(state, step, ownerHit); break;
        case SERPENT_STRIKE: strike(step); break;
        case SERPENT_FADING: fade(step); break;
        case SERPENT_FADED: fa->priv[0] = SERPENT_END; break;
        default: break;
        }
        if (fa->priv[0] != SERPENT_END) return true;
        // Whichever state led to END, what is held is let go here in one place, and the slot is
        // unregistered last. The caller must not touch the serpent after false.
        EMFree(head);
        letWaterGo(water);
        finishClouds();
        if (EFF_WORK* a = aura.get()) deleteDrawList(&a->head);
        faUnregister(fa);
        return false;
    }

    // Read one frame after the registration: the strike's hit, and a round
    // decided by a knock-out or time.
    void readStrike(int32_t was) {
        if (was == SERPENT_STRIKE && fa->priv[1] < 0 && hit == NO_HIT && fa->threat != 0)
            if (serpentPressStruckFighter(fa->attackId)) {
                hit = HIT;
                // With threat 0, spAttack() registers no further circle, so the strike hits once.
                fa->threat = 0;
            }
        // This is tested in any state, not just in the strike. A round decided earlier means that
        // a later strike neither homes nor attacks.
        if (koFlag || (playFlag == 2 && gameTimer < 0)) hit = KO_MARK;  // the round decided, by KO or time
    }
};

}  // namespace

// Waits three frames, then runs one frame() for each yield and reads hits after it, since a circle
// registered before the yield has its result only afterwards.
void serpentPressMother(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    for (int i = 0; i < 3; ++i) {
        faYield();
        // If he is hit or has left his action during the wait, nothing of the serpent has been
        // made yet and there is nothing to let go.
        if (faOwnerHit(fa) || pl->action < 50) return;
    }
    PressSerpent sp(fa);
    sp.setUp();
    for (;;) {
        // On a frame that does not move, the states still answer cues and hits, but easing,
        // countdowns and flight stand still.
        const int step = faMovingFrame() ? 1 : 0;
        if (!sp.frame(step)) return;
        const int32_t was = fa->priv[0];
        // Taken before the yield: in a stopped frame spAttack() registered nothing, and attackId
        // would still name an older circle.
        const bool stopped = timeStop != 0;
        sp.prevCue = fa->cue;
        faYield();
        if (stopped) continue;
        sp.readStrike(was);
    }
}

// ---- the trunk segments (row 129) ----------------------------------------------------------

namespace {

constexpr float kSegSpeed = 120.0f, kSegRadius = 200.0f;
// The second spacing is exactly twice kTrunkUnit, the length of a part at scale 1, so a part fully
// out has scale 2, the value operateTrunkModel() sets.
constexpr float kFirstSpacing = 244.5408f, kSerpentPressSpacing = 202.4576f, kTrunkUnit = 101.2288f;
constexpr int kFrontPart = 2, kTrunkPart = 3, kRowFinish = 2;  // "EFC03"
constexpr uint32_t kFrontFlags = EM_NSP | EM_OWN_ZYX | EM_NO_SHADING | EM_TRANSLUCENT;
constexpr uint32_t kTrunkFlags = EM_NSP | EM_OWN_ZYX | EM_NO_SHADING;  // drawn once placed

// The spacing alternates because the middle trunk part uses the front's model: 244.5408 for parts
// 0 and 2, 202.4576 for part 1.
float spacingFor(int placed) { return (placed & 1) ? kSerpentPressSpacing : kFirstSpacing; }
float serpentPressLength3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// Lays the next trunk part once the travel T since the last one reaches the spacing. At 120 a
// frame T is 360 on the third moving frame; less 244.5408 it leaves about 115.5, the part is put
// that far out from the base, and the rest counts toward the next part. It returns 1 even without
// a model, so the count of placed parts does not depend on models.
int setNewTrunkModel(EM_ITEM* item, float* T, const float* base, const float* u, const float* rot, int alpha,
                     float length, float spacing) {
    if (length < spacing) return 0;
    for (int c = 0; c < 3; ++c) T[c] -= spacing * u[c];
    if (item) {
        EMLinkPart(item, EM_TRANSLUCENT);
        for (int c = 0; c < 3; ++c) {
            item->trans[c] = base[c] + T[c];
            item->rot[c] = rot[c];
        }
        item->alpha = int16_t(alpha & 0xff);
        // The part is drawn as long as what has come out so far, about 1.14 in that example; the
        // next operateTrunkModel() call gives it its full length.
        item->scale[0] = (length - spacing) / kTrunkUnit;
    }
    return 1;
}

// Removes the part nearest the front once the travel W past the wall covers its spacing, and
// carries the rest over to the next part. Clearing the caller's pointer keeps the freed part out
// of operateTrunkModel() and the final clean-up.
int eraseOldTrunkModel(EM_ITEM*& item, float* W, const float* u, float length, float spacing) {
    if (length < spacing) return 0;
    for (int c = 0; c < 3; ++c) W[c] -= spacing * u[c];
    EMFree(item);
    item = nullptr;
    return 1;
}

// Moves, sizes and rolls the parts placed so far, skipping those erased or never had. The width
// tapers backward: 7 for part 0, about 5.83 for part 1 and 4.67 for part 2.
void operateTrunkModel(int count, EM_ITEM* const* items, const float* delta, float turn) {
    for (int i = 0; i < count; ++i)
        if (EM_ITEM* it = items[i]) {
            for (int c = 0; c < 3; ++c) it->trans[c] += delta[c];
            const float s = 7.0f - 3.5f * float(i) / 3.0f;
            it->scale[0] = 2.0f;
            it->scale[1] = it->scale[2] = s;
            it->rot[0] += turn;
        }
}

}  // namespace

// Runs one trunk segment through three states in priv[0]: 0 flies out from a fixed base, laying
// parts behind the front and striking; 1 sinks into the wall, with parts still coming out at the
// back while the foremost vanish; 2 frees the models and the slot.
void serpentPressChild(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    fa->cls = FA_CLS_SPECIAL;
    EM_DATA* em = pl->effectModels;
    EM_ITEM* front = em ? EMBasicSet(em, kFrontPart, kFrontFlags) : nullptr;
    EM_ITEM* trunk[3];
    for (int k = 0; k < 3; ++k) trunk[k] = em ? EMBasicSet(em, k == 1 ? kFrontPart : kTrunkPart, kTrunkFlags) : nullptr;
    // The base stays at the starting point for the segment's whole life, because later parts come
    // out of it even after the front has flown far.
    const float base[3] = {fa->posX, fa->posY, fa->posZ};
    float P[3] = {base[0], base[1], base[2]};
    const float R[3] = {float(fa->priv[1]), 0.0f, -float(fa->rotY & 0xfff) * kSerpentPressUnit};
    float frontScale[3] = {3.0f, 6.0f, 6.0f};
    int16_t frontAlpha = 255;
    if (front)
        for (int c = 0; c < 3; ++c) {
            front->trans[c] = P[c];
            front->rot[c] = R[c];
            front->scale[c] = frontScale[c];
            front->alpha = 255;
        }
    faSetVelocity(fa, kSegSpeed);
    float u[3] = {0.0f, 0.0f, 0.0f};
    faDirection(fa->rotY, &u[0], &u[1]);
    for (int j = 0; j < 7; ++j) {
        const bool even = (j & 1) == 0;
        EFF_WORK* e = waterAt(even ? kRowAura : kRowSplash, side, 0, base, (even ? 0.1f : 0.4f) * 6.4f);
        const float jx = jitter(), jy = jitter(), jz = jitter();
        if (!e) continue;
        e->alpha = 255;
        setMotion(e, fa->velX / 2.0f + jx, fa->velY / 2.0f + jy, jz);
        e->work[4] = uint32_t(-10);
        e->func = spTrunkFirstFin;
    }
    fa->priv[0] = 0;
    float phase = 0.0f, T[3] = {0.0f, 0.0f, 0.0f}, W[3] = {0.0f, 0.0f, 0.0f};
    int placed = 0, erased = 0, splash = 4;
    for (;;) {
        const int step = faMovingFrame() ? 1 : 0;
        // A sixth of a turn a moving frame, so the front's width pulses by 0.5 either way once in
        // six moving frames.
        phase += 1.0471967f * float(step);
        const float delta[3] = {fa->velX * float(step), fa->velY * float(step), 0.0f};
        for (int c = 0; c < 3; ++c) T[c] += delta[c];
        const float w = 0.5f * std::cos(phase);
        if (fa->priv[0] == 0) {
            // The circle is registered before the move, at the place the front held at the end of
            // the frame before.
            spAttack(fa, P, kSegRadius);
            for (int c = 0; c < 3; ++c) P[c] += delta[c];
            fa->posX = P[0];
            fa->posY = P[1];
            fa->posZ = P[2];
            const float length = serpentPressLength3(T);
            if (front) {
                for (int c = 0; c < 3; ++c) front->trans[c] = P[c];
                front->scale[0] = frontScale[0];
                front->scale[1] = frontScale[1] + w;
                front->scale[2] = frontScale[2] + w;
                front->rot[0] -= 12.0f * float(step);
            }
            // The parts already out are moved before a new one is laid, so the new part does not
            // get this frame's travel twice.
            operateTrunkModel(placed, trunk, delta, -12.0f * float(step));
            if (placed < 3) {
                placed += setNewTrunkModel(trunk[placed], T, base, u, R, 255, length, spacingFor(placed));
            } else if (length >= kSerpentPressSpacing) {
                for (int c = 0; c < 3; ++c) T[c] -= kSerpentPressSpacing * u[c];
            }
            // From 4 a splash is due on the third moving frame; if none could be made, the next
            // frame tries again.
            splash -= 2 * step;
            if (splash < 0 && front) {
                const float vel[3] = {fa->velX, fa->velY, 0.0f};
                const float off[3] = {0.0f, 12.0f, 0.0f};
                if (setSplashEff(uint16_t(side), &fenroEffectInfo[kRowSplash], front->worldMatrix, front->pos, vel, off,
                                 0.8f, 0.8f, 0.8f))
                    splash = 4;
            }
            // The test works on a copy, so the place at the wall and the place actually flown to
            // are both at hand for W below.
            float Q[3] = {fa->posX, fa->posY, fa->posZ};
            if (gpKekkaiHitCheck(Q)) {
                fa->priv[0] = 1;
                fa->threat = 0;
                if (front)
                    for (int c = 0; c < 3; ++c) front->trans[c] = Q[c];
                if (EFF_WORK* e = waterAt(kRowFinish, side, EFF_TOWARD, Q, 3.84f)) {
                    e->rot = float(fa->rotY & 0xfff) * kSerpentPressUnit;
                    e->alpha = 255;
                    e->work[4] = 1000;
                    e->func = spFinishFin;
                }
                // How far the front has overshot the wall. With 50 here and 120 a frame, W is 290
                // two moving frames later, and the first part is erased then.
                W[0] = fa->posX - Q[0];
                W[1] = fa->posY - Q[1];
                W[2] = fa->posZ - Q[2];
            }
        } else if (fa->priv[0] == 1) {
            for (int c = 0; c < 3; ++c) W[c] += delta[c];
            if (front) {
                // Held at the wall, the front shortens toward 1 and widens toward 8, as if it were
                // flattened there.
                frontScale[0] = ease(frontScale[0], 1.0f, 1.0f / 16.0f, step);
                frontScale[1] = ease(frontScale[1], 8.0f, 1.0f / 8.0f, step);
                frontScale[2] = ease(frontScale[2], 8.0f, 1.0f / 8.0f, step);
                front->scale[0] = frontScale[0];
                front->scale[1] = frontScale[1] + w;
                front->scale[2] = frontScale[2] + w;
                frontAlpha = int16_t(frontAlpha - int(float(frontAlpha) / 8.0f * float(step)));
                front->alpha = int16_t(frontAlpha & 0xff);
                front->rot[0] -= 12.0f * float(step);
                // The fall is cut to whole numbers, and from 7 an eighth is 0. The alpha would
                // stay at 7, so that is where the front is freed.
                if (frontAlpha <= 7) {
                    EMFree(front);
                    front = nullptr;
                }
            }
            operateTrunkModel(placed, trunk, delta, -12.0f * float(step));
            const float length = serpentPressLength3(T);
            if (placed < 3)
                placed += setNewTrunkModel(trunk[placed], T, base, u, R, 255 - 85 * placed, length, spacingFor(placed));
            const float e = serpentPressLength3(W);
            if (erased == 0)
                erased += eraseOldTrunkModel(trunk[0], W, u, e, kFirstSpacing);
            else if (erased < 3)
                erased += eraseOldTrunkModel(trunk[erased], W, u, e, kSerpentPressSpacing);
            // The segment ends when as many parts have gone as came out. With none out by then it
            // ends at once, and the front is freed below.
            if (placed <= erased) fa->priv[0] = 2;
        }
        // A separate test, so that a segment which has just reached state 2 is cleaned up in the
        // same frame.
        if (fa->priv[0] == 2) {
            EMFree(front);
            for (EM_ITEM* t : trunk) EMFree(t);
            faUnregister(fa);
            return;
        }
        const bool stopped = timeStop != 0;
        // Taken before the yield: a hit is read only when the flight was still striking in this
        // frame, so attackId belongs to it.
        const bool reading = fa->priv[0] == 0 && fa->threat != 0;
        faYield();
        if (stopped || !reading) continue;
        // The fighter's damage kind must be the segment's own or the next one up. A fighter
        // reeling from another attack, guarding or behind a barrier does not use up the segment.
        if (PL_DATA* who = serpentPressStruckFighter(fa->attackId))
            if ((who->status & PL_ST_BEING_HIT) && !(who->status & (PL_ST_BARRIER | PL_ST_GUARD)) &&
                (who->damKind == fa->atkKind || who->damKind == fa->atkKind + 1))
                fa->threat = 0;  // a segment strikes once and flies on
    }
}

// ---- the water column (row 130) --------------------------------------------------------------

namespace {

constexpr int kSerpentPressSpirals = 2, kSerpentPressDrops = 6;
constexpr float kDropGap = 1.0471967f, kDropHit = 0.45f, kDropRadius = 100.0f;

// The twelve drops of the two spirals. X, Z and Y are the radii handed to setSLoneEff(), index is
// the place in the sprite pattern, and shown counts the drops revealed so far in order, so drop j
// of a spiral is in play when j is below it.
struct WATER_DROPS {
    EFF_REF drop[kSerpentPressSpirals][kSerpentPressDrops];
    float X[kSerpentPressSpirals][kSerpentPressDrops], Z[kSerpentPressSpirals][kSerpentPressDrops],
        Y[kSerpentPressSpirals][kSerpentPressDrops], size[kSerpentPressSpirals][kSerpentPressDrops];
    int16_t index[kSerpentPressSpirals][kSerpentPressDrops], alpha[kSerpentPressSpirals][kSerpentPressDrops];
    int shown[kSerpentPressSpirals];
};

// The drops that make the column's circles: drops 2 and 4 of spiral 0 and 1, 3
// and 5 of spiral 1, beside drop 0 of spiral 0.
constexpr int kCircleDrops[5][2] = {{0, 2}, {0, 4}, {1, 1}, {1, 3}, {1, 5}};

// Strikes with circles at selected drops and returns how many it registered, 0 for none. It needs
// the first drop and at least four of the five others shown and grown past 0.45; toward 0.5 at a
// rate of 1/3, a drop gets there from 0.25 in four moving frames.
int spWaterAttack(FA_DATA* fa, const WATER_DROPS& w, float radius) {
    EFF_WORK* first = w.drop[0][0].get();
    if (timeStop || w.shown[0] == 0 || !first || w.size[0][0] < kDropHit || fa->threat == 0) return 0;
    int n = 1;
    for (const auto& [k, j] : kCircleDrops)
        if (j < w.shown[k] && w.size[k][j] > kDropHit) ++n;
    if (n <= 4) {
        fa->radius = 0.0f;
        return 0;
    }
    // This must come before addAttack() below, which adds its circles to the attackId set here.
    spAttack(fa, first->pos, radius);
    int circles = 1;
    float widest = w.X[0][0];
    for (const auto& [k, j] : kCircleDrops)
        if (EFF_WORK* e = w.drop[k][j].get(); e && j < w.shown[k] && w.size[k][j] > kDropHit) {
            addAttack(uint16_t(fa->attackId), e->pos[0], e->pos[1], radius);
            if (w.X[k][j] > widest) widest = w.X[k][j];
            ++circles;
        }
    // Replaces the radius spAttack() wrote with one reaching past the outermost drop: 300 + 100 =
    // 400 for drops settled at 300.
    fa->radius = widest + radius;
    return circles;
}

// Pushes a matrix and leaves it on the stack, so the caller must pop it after placing a spiral's
// drops.
void spiralFrame(const FA_DATA* fa) {
    NgrPushMatrix();
    NgrTranslatef(fa->posX, fa->posY, fa->posZ);
    const float D = float(fa->rotY & 0xfff) * kSerpentPressUnit;
    NgrRotateZf(-D);
    NgrRotateXf((fa->rotY & 0x800) ? D : -D);
}

}  // namespace

// Runs the column through its states: 0 gathers the drops inward, 1 tightens and spins up once the
// head rears, 2 flings them outward, 3 frees them. It strikes in 0 and 1, reports a catch to the
// head, and relies on the head for its position and cues.
void serpentPressWater(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    fa->cls = FA_CLS_SPECIAL;
    WATER_DROPS w{};
    for (int k = 0; k < kSerpentPressSpirals; ++k)
        for (int j = 0; j < kSerpentPressDrops; ++j) {
            if (EFF_WORK* e = effectSet(nullptr, &fenroEffectInfo[kRowAura], side, EFF_HIDDEN)) {
                e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
                e->scaleX = e->scaleY = 0.0f;
                w.drop[k][j] = e;
            }
            // The drops start wide out at 600, so that easing toward the goals draws them in.
            w.X[k][j] = w.Z[k][j] = w.Y[k][j] = 600.0f;
            w.alpha[k][j] = 32;
            w.size[k][j] = 0.25f;
        }
    // Both counts go below zero on the first moving frame. After that a refill of 2 lasts two
    // moving frames, so six drops a spiral take eleven.
    int appear[kSerpentPressSpirals] = {0, 1};
    // Half a turn between the two spirals keeps them on opposite sides.
    float phi[kSerpentPressSpirals] = {0.0f, 3.14159f}, psi[kSerpentPressSpirals] = {0.0f, 0.0f};
    // A turn takes 64 moving frames at this speed; state 1 eases toward double that, 32 frames a
    // turn.
    float phiSpeed[kSerpentPressSpirals] = {0.0981747f, 0.0981747f},
          psiSpeed[kSerpentPressSpirals] = {0.0981747f, 0.0981747f};
    float goalX = 300.0f, goalZ = 250.0f, goalY = 250.0f, goalSize = 0.5f, q = 0.33333334f;
    int16_t goalAlpha = 160;
    int attackCountdown = 0, attackResult = 0;
    fa->priv[0] = 0;
    for (;;) {
        const int step = faMovingFrame() ? 1 : 0;
        const int32_t state = fa->priv[0];
        // A hit on him disarms the column for good, but it stays in view until the head releases
        // it.
        if (faOwnerHit(fa)) fa->threat = 0;
        const float d = burstFactor();
        if (state == 1)
            for (int k = 0; k < kSerpentPressSpirals; ++k) {
                phiSpeed[k] += (0.19634938f - phiSpeed[k]) * q * float(step);
                psiSpeed[k] += (0.19634938f - psiSpeed[k]) * q * float(step);
            }
        if (state <= 1) {
            for (int k = 0; k < kSerpentPressSpirals; ++k) {
                if (w.shown[k] < kSerpentPressDrops) {
                    appear[k] -= 2 * step;
                    if (appear[k] < 0) {
                        if (EFF_WORK* e = w.drop[k][w.shown[k]].get()) e->flags &= ~EFF_HIDDEN;
                        ++w.shown[k];
                        appear[k] = 2;
                    }
                }
                spiralFrame(fa);
                for (int j = 0; j < kSerpentPressDrops; ++j) {
                    EFF_WORK* e = w.drop[k][j].get();
                    // A hidden drop is not eased, so it still starts from 600 when its turn comes.
                    if (j >= w.shown[k]) {
                        if (e) e->frame = uint16_t(effSLonePat[w.index[k][j]]);
                        continue;
                    }
                    const float t = float(j) * kDropGap;
                    setSLoneEff(e, t + phi[k], t + phi[k], t + psi[k], w.X[k][j] * d, w.Z[k][j] * d, w.Y[k][j] * d,
                                effSLonePat[w.index[k][j]], w.alpha[k][j], w.size[k][j] * d, w.size[k][j] * d);
                    w.alpha[k][j] = int16_t(w.alpha[k][j] + int(float(goalAlpha - w.alpha[k][j]) * q / 2.0f * float(step)));
                    w.size[k][j] = ease(w.size[k][j], goalSize, q, step);
                    w.X[k][j] = ease(w.X[k][j], goalX, q, step);
                    w.Z[k][j] = ease(w.Z[k][j], goalZ, q, step);
                    w.Y[k][j] = ease(w.Y[k][j], goalY, q, step);
                    w.index[k][j] = int16_t(w.index[k][j] + 2 * step);
                    if (w.index[k][j] >= 24) w.index[k][j] = 8;
                }
                NgrPopMatrix();
                psi[k] += psiSpeed[k] * float(step);
                phi[k] += phiSpeed[k] * float(step);
            }
            attackCountdown -= 2 * step;
            attackResult = 0;
            // From here the goals are tighter and brighter and q drops from 1/3 to 1/32, so the
            // column closes in slowly.
            if (state == 0 && fa->cue == SERPENT_CUE_RISE) {
                fa->priv[0] = 1;
                attackResult = spWaterAttack(fa, w, kDropRadius);
                goalX = 280.0f;
                goalZ = goalY = 200.0f;
                goalSize = 0.5f;
                goalAlpha = 224;
                q = 1.0f / 32.0f;
            } else if (fa->cue == SERPENT_CUE_REAR) {
                // This branch also serves a column released while still in state 0, when the head
                // ends before rearing.
                fa->priv[0] = 2;
            } else if (attackCountdown <= 0) {
                attackResult = spWaterAttack(fa, w, kDropRadius);
            }
        } else if (state == 2) {
            int live = 0;
            for (int k = 0; k < kSerpentPressSpirals; ++k) {
                spiralFrame(fa);
                for (int j = 0; j < w.shown[k]; ++j) {
                    EFF_WORK* e = w.drop[k][j].get();  // one the drawing pass freed reads as gone
                    if (!e) continue;
                    const float t = float(j) * kDropGap;
                    setSLoneEff(e, t + phi[k], t + phi[k], t + psi[k], w.X[k][j] * d, w.Z[k][j] * d, w.Y[k][j] * d,
                                effSLonePat[w.index[k][j]], w.alpha[k][j], w.size[k][j] * d, w.size[k][j] * d);
                    // Cut to whole numbers, this fall stops below 32. The end of the pattern, not
                    // the alpha, is what removes a drop.
                    w.alpha[k][j] = int16_t(w.alpha[k][j] + int(-float(w.alpha[k][j]) / 32.0f * float(step)));
                    w.size[k][j] = ease(w.size[k][j], 0.5f, 1.0f / 32.0f, step);
                    w.X[k][j] = ease(w.X[k][j], 800.0f, 1.0f / 32.0f, step);
                    w.Z[k][j] = ease(w.Z[k][j], 800.0f, 1.0f / 32.0f, step);
                    w.Y[k][j] = ease(w.Y[k][j], 800.0f, 1.0f / 32.0f, step);
                    const int next = w.index[k][j] + 2 * step;
                    // The index is held at 75 so the table is not read beyond that entry.
                    w.index[k][j] = int16_t(next < 75 ? next : 75);
                    if (effSLonePat[w.index[k][j]] == -1) {
                        deleteDrawList(&e->head);
                        w.drop[k][j] = nullptr;
                    } else {
                        ++live;
                    }
                }
                NgrPopMatrix();
                psi[k] += psiSpeed[k] * float(step);
                phi[k] += phiSpeed[k] * float(step);
            }
            if (live == 0) fa->priv[0] = 3;
        }
        if (fa->priv[0] == 3) {
            // Drops not yet shown when the column was released still have hidden sprites; the loop
            // in state 2 passes them over, and they are deleted here.
            for (auto& spiral : w.drop)
                for (EFF_REF& r : spiral)
                    if (EFF_WORK* e = r.get()) deleteDrawList(&e->head);
            faUnregister(fa);
            return;
        }
        const bool stopped = timeStop != 0;
        // attackResult is part of the test because the column may register nothing in a frame, and
        // attackId would then be left from an earlier one.
        const bool reading = fa->priv[0] <= 1 && fa->threat != 0 && attackResult != 0;
        faYield();
        if (stopped || !reading) continue;
        PL_DATA* who = serpentPressStruckFighter(fa->attackId);
        if (!who) continue;
        if ((who->status & PL_ST_BEING_HIT) && (who->damKind == fa->atkKind || who->damKind == fa->atkKind + 1)) {
            // This bit makes the head glide between the fighters and keeps a coil cue from ending
            // the serpent. The reference is empty if the head has already gone.
            if (FA_DATA* head = faSlotRef(fa, kChildRefWord).get()) head->priv[3] |= SERPENT_CAUGHT;
            fa->threat = 0;
        } else if (who->status & PL_ST_GUARD) {
            fa->threat = 0;  // a guard ends the strikes for good
        } else {
            // A touch that neither caught nor was guarded pauses the circles: 24 falls to 0 on the
            // twelfth moving frame, and then the column strikes again.
            attackCountdown = 24;
        }
    }
}
