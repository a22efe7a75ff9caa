// The hit and element effects (effect/Dameff.h).
#include "effect/Dameff.h"

#include <cmath>

#include "VXLlib/Ngr.h"
#include "effect/Poly.h"
#include "player/anim/mtctrl.h"
#include "runtime/krand.h"
#include "state/records.h"
#include "state/world.h"

// Starts the sprites shown on a fighter who is being hit and keeps them going as chains. A starter
// checks the attacker and the victim's hit state, makes a first sprite and gives it a callback.
// The callbacks place or animate their sprite and, at a set age, make the next link, handing on
// what is left of the chain in the sprite's work words. Those words mean something different in
// each chain, so a starter and its callback must agree on them. damageEffect2 picks the starter
// from the attacker's fighter.
const int8_t elecPartsNo[8] = {0, 8, 16, 13, 11, -1, 0, 0};
// Both tables are read in order up to the first -1; the zeros after it are padding, although 0 is
// also a valid part number. The position in the table is the link number of the gravity and fire
// chains.
const int8_t firePartsNo[16] = {5, 1, 13, 16, 7, 10, 14, 17, -1, 0, 0, 0, 0, 0, 0, 0};

namespace {

constexpr float kDameffDegToRad = 0.01745328f;
// Angles in the fighter records count 4096 to the full circle, so an aimDir of 1024 becomes 90
// degrees.
constexpr float kAngleToDeg = 360.0f / 4096.0f;

// Effect sizes are written into a sprite times 6.4.
constexpr float sizeScale(float size) { return size * 32.0f * 0.2f; }

// The rows of the chains.
const EFFECT_INFO& iceSparkRow() { return solenEffectInfo[0]; }      // EF201
const EFFECT_INFO& iceCrystalRow() { return solenEffectInfo[4]; }    // EF205
const EFFECT_INFO& elecSparkRow() { return dorakEffectInfo[1]; }     // EF302
const EFFECT_INFO& elecSmallRow() { return dorakEffectInfo[9]; }     // EF310
const EFFECT_INFO& blueFlameRow() { return tamuronEffectInfo[24]; }  // EF425
const EFFECT_INFO& gravityRow() { return vorlashEffectInfo[2]; }     // EF503
const EFFECT_INFO& ondreiFlashRow() { return ondreiEffectInfo[0]; }  // EF701
const EFFECT_INFO& nessaFlashRow() { return nessaEffectInfo[7]; }    // EFB08
const EFFECT_INFO& waterBurstRow() { return fenroEffectInfo[25]; }   // EFC26
const EFFECT_INFO& waterDropRow() { return fenroEffectInfo[0]; }     // EFC01
const EFFECT_INFO& ravoFireRow() { return ravoEffectInfo[2]; }       // EF103
const EFFECT_INFO& ylvaneFireRow() { return ylvaneEffectInfo[4]; }   // EFD05

// Per victim fighter: the spread of the electric sparks, the gravity and fire sizes.
constexpr float kElecStep[FIGHTER_NUM] = {20, 20, 30, 20, 35, 20, 20, 20, 40, 20, 20, 20, 30};
// Indexed by the victim, not the attacker, and always through fighterOf, which keeps the index
// inside the table.
constexpr float kFireSize[FIGHTER_NUM] = {0.3f, 0.3f, 0.25f, 0.25f, 0.3f,  0.25f, 0.25f,
                                          0.3f, 0.4f, 0.3f,  0.2f,  0.25f, 0.25f};
// The flames' particle clouds, by flame index mod 4.
constexpr uint8_t kFireColour[4][4] = {{192, 0, 0, 255}, {255, 192, 0, 255}, {255, 127, 0, 255}, {255, 127, 63, 255}};

// Damage kinds whose hits carry no fire clouds.
constexpr int kNoCloudKindFirst = 20;
// Both bounds are inclusive: kinds 20 and 31 have no clouds, 19 and 32 do.
constexpr int kNoCloudKindLast = 31;

bool beingHit(const PL_DATA* victim) { return victim && (victim->status & PL_ST_BEING_HIT); }

// A fighter number past the tables falls back to entry 0 instead of reading beyond their end.
int fighterOf(const PL_DATA* pl) { return pl->fighter < FIGHTER_NUM ? pl->fighter : 0; }

// The pointer is kept as an integer in work[0], so a starter whose callback uses this must fill
// that word, and each link must copy it to the next.
PL_DATA* attackerOf(const EFF_WORK* e) { return reinterpret_cast<PL_DATA*>(e->work[0]); }
// Blue flames and water sprites find the attacker through their scene slot.
PL_DATA* attackerBySlot(const EFF_WORK* e) {
    // Works because those starters pass the attacker's side as the sprite's slot. Any other slot
    // gives null, and the callback then does nothing for the victim.
    return e->slot == 0 ? &pl1data : e->slot == 1 ? &pl2data : nullptr;
}
// Null passes through, so a callback that has found a victim also knows that its attacker is not
// null. putDamageLight and putDamageFire rely on this when they pick the row.
PL_DATA* victimOf(const PL_DATA* attacker) { return attacker ? attacker->opponent : nullptr; }

bool isZhal(const PL_DATA* victim) { return victim && victim->fighter == FT_ZHAL; }
// A Zhal victim's effects run through his own stopped time and slow motion.
void zhalRule(EFF_WORK* e, const PL_DATA* victim) {
    // The flags belong to one sprite and are not inherited, so every sprite a callback makes has
    // to go through this again.
    if (isZhal(victim)) e->flags |= EFF_TIME_STOP | EFF_TIME_SLOW;
}

void setPos(EFF_WORK* e, float x, float y, float z) {
    e->pos[0] = x;
    e->pos[1] = y;
    e->pos[2] = z;
}
void setPos(EFF_WORK* e, const float* p) { setPos(e, p[0], p[1], p[2]); }
void victimPos(const PL_DATA* v, float* out) {
    out[0] = v->posX;
    out[1] = v->posY;
    out[2] = v->posZ;
}
// The world position of a model part of the fighter this frame (its position
// when the part or the model is missing).
void dameffPartPos(const PL_DATA* pl, int part, float* out) {
    if (pl->motion && part >= 0 && part < MT_PART_MAX) {
        for (int i = 0; i < 3; ++i) out[i] = pl->motion->pos[part][i];
        return;
    }
    victimPos(pl, out);
}
void setScale(EFF_WORK* e, float s) { e->scaleX = e->scaleY = s; }
void sameScale(EFF_WORK* to, const EFF_WORK* from) {
    to->scaleX = from->scaleX;
    to->scaleY = from->scaleY;
}
// Sets the first three bytes of each corner colour and leaves the fourth as it is.
void setRgb(EFF_WORK* e, uint8_t v) {
    for (auto& c : e->color) c[0] = c[1] = c[2] = v;
}
// The cast back through 32 bits restores the sign: a stored -32 reads as -32 even when the work
// word is wider. The crystals need this for their falling alpha step.
int32_t wordI(const EFF_WORK* e, int i) { return int32_t(uint32_t(e->work[i])); }
void setWordI(EFF_WORK* e, int i, int32_t v) { e->work[i] = uint32_t(v); }

// Three random turns about x, y and z on the current model matrix, and the
// unit vector +x under it.
void randomTurns() {
    NgrRotateXf(float(ksRand() % 360));
    NgrRotateYf(float(ksRand() % 360));
    NgrRotateZf(float(ksRand() % 360));
}
void unitX(float* out) {
    const float zero[3] = {0.0f, 0.0f, 0.0f}, one[3] = {1.0f, 0.0f, 0.0f};
    float o[3], p[3];
    NgrTransToWorld(zero, o);
    NgrTransToWorld(one, p);
    // Subtracting the transformed origin removes any translation, leaving only the direction. The
    // length stays 1 as long as the matrix holds nothing but turns.
    for (int i = 0; i < 3; ++i) out[i] = p[i] - o[i];
}
// A random direction.
void randomDirection(float* out) {
    NgrPushMatrix();
    NgrLoadIdentity();
    randomTurns();
    unitX(out);
    NgrPopMatrix();
}

// Moves in the arena plane by r towards the angle a (degrees).
void shiftPlane(EFF_WORK* e, float r, float degrees) {
    // Adds to the current position, so the sprite must be placed before it is shifted.
    e->pos[0] += r * std::cos(degrees * kDameffDegToRad);
    e->pos[1] += r * std::sin(degrees * kDameffDegToRad);
}

// The part of a table entry, or -1 past its end (a corrupt index reads as the end).
int partAt(const int8_t* table, int n, int i) { return i >= 0 && i < n ? table[i] : -1; }

// The row's end animations, as a sprite made with EFF_END_ANIM starts on them.
void dameffToEndAnimation(EFF_WORK* e) {
    // A row whose end animation equals its normal one in the first layer is left running, without
    // the flag and without a restart at frame 0.
    if (e->anim[0] == e->animEnd[0]) return;
    e->flags |= EFF_END_ANIM;
    for (int l = 0; l < 4; ++l) e->anim[l] = e->animEnd[l];
    e->frame = 0;
}

}  // namespace

// ---- spark burst --------------------------------------------------------------------------

void damageEffect(PL_DATA* attacker, const EFFECT_INFO* row, int slot, float size, int count, int interval) {
    // The hit is checked only here, at the start; putDamageEffect asks just for a victim, so a
    // chain under way goes on after the hit state ends.
    PL_DATA* v = victimOf(attacker);
    if (!beingHit(v)) return;
    EFF_WORK* e = effectSet(nullptr, row, slot, EFF_END_ANIM);
    if (!e) return;
    setPos(e, v->posX, v->posY, 0.0f);
    setScale(e, sizeScale(size));
    zhalRule(e, v);
    e->func = putDamageEffect;
    e->work[0] = reinterpret_cast<uintptr_t>(attacker);
    // The word holds the sprites still to come after this one: a count of 3 stores 2, the next
    // sprite gets 1, and the last gets 0 and makes none.
    effSetWorkF(e, 1, float(count - 1));
    effSetWorkF(e, 2, float(interval));
    // The address of the row is kept, not a copy, so the row must outlive the whole chain.
    e->work[4] = reinterpret_cast<uintptr_t>(row);
}

// Makes the next sprite when this one's age reaches the interval. The victim's position is read
// afresh, so the burst follows a moving victim. If no sprite can be had, the remaining count is
// not passed on.
void putDamageEffect(EFF_WORK* e) {
    if (float(e->age) != effWorkF(e, 2) || !(effWorkF(e, 1) > 0.0f)) return;
    PL_DATA* v = victimOf(attackerOf(e));
    if (!v) return;
    const auto* row = reinterpret_cast<const EFFECT_INFO*>(e->work[4]);
    EFF_WORK* n = effectSet(nullptr, row, e->slot, EFF_END_ANIM);
    if (!n) return;
    // The depth is spread from -255 to 256 around the arena plane, and the shift below moves the
    // sprite up to 255 units within the plane.
    setPos(n, v->posX, v->posY, float(256 - (ksRand() & 0x1ff)));
    sameScale(n, e);
    zhalRule(n, v);
    const float r = float(ksRand() & 0xff);
    shiftPlane(n, r, float(ksRand() & 0xfff) * kAngleToDeg);
    n->func = putDamageEffect;
    n->work[0] = e->work[0];
    effSetWorkF(n, 1, effWorkF(e, 1) - 1.0f);
    n->work[2] = e->work[2];
    n->work[4] = e->work[4];
    // Disarms this sprite so that a second callback at the same age makes no further one. It must
    // come after the interval has been copied to the new sprite.
    effSetWorkF(e, 2, 0.0f);
}

// ---- ice ----------------------------------------------------------------------------------

void damageIce(PL_DATA* attacker) {
    if (!attacker || attacker->fighter != FT_SOLEN) return;
    PL_DATA* v = victimOf(attacker);
    if (!beingHit(v)) return;
    EFF_WORK* e = effectSet(nullptr, &iceSparkRow(), attacker->side, 0);
    if (!e) return;
    setPos(e, v->posX, v->posY, v->posZ);
    setScale(e, sizeScale(0.5f));
    zhalRule(e, v);
    e->alpha = 0;
    e->func = damIceEffFunc;
    e->work[0] = reinterpret_cast<uintptr_t>(attacker);
    // Six more sparks follow this one, seven in all.
    setWordI(e, 4, 6);
}

// Fades the spark in by 32 a callback, full at the eighth, makes the next spark at age 3 and
// scatters crystals around itself at random. There is no return between the matrix push and pop,
// which keeps the matrix stack balanced.
void damIceEffFunc(EFF_WORK* e) {
    PL_DATA* v = victimOf(attackerOf(e));
    if (!v) return;
    e->alpha = int16_t(e->alpha + 32 > 255 ? 255 : e->alpha + 32);
    // The turns of the next spark's direction stay on the stack for the crystal.
    NgrPushMatrix();
    NgrLoadIdentity();
    if (e->age == 3 && wordI(e, 4) != 0) {
        randomTurns();
        float w[3];
        unitX(w);
        // The distance is a multiple of 45 from 0 to 315, measured from the victim, while a
        // crystal's distance below is measured from the spark.
        const float d = float((ksRand() & 7) * 45);
        EFF_WORK* n = effectSet(nullptr, &iceSparkRow(), e->slot, 0);
        if (n) {
            setPos(n, v->posX + w[0] * d, v->posY + w[1] * d, v->posZ + w[2] * d);
            // Each spark is a tenth smaller than the one before, so the seventh has about 0.53 of
            // the first one's size.
            n->scaleX = e->scaleX * 0.9f;
            n->scaleY = e->scaleY * 0.9f;
            n->alpha = 0;
            n->func = damIceEffFunc;
            n->work[0] = e->work[0];
            setWordI(n, 4, wordI(e, 4) - 1);
            zhalRule(n, v);
        }
    }
    // One chance in eight at each callback below age 15. In the frame that also makes a spark,
    // these turns are added to that spark's turns.
    if ((ksRand() & 7) == 0 && e->age < 15) {
        randomTurns();
        float w[3];
        unitX(w);
        const float d = float((ksRand() & 7) * 60);
        EFF_WORK* c = effectSet(nullptr, &iceCrystalRow(), e->slot, 0);
        if (c) {
            setPos(c, e->pos[0] + w[0] * d, e->pos[1] + w[1] * d, e->pos[2] + w[2] * d);
            setScale(c, 0.0f);
            c->alpha = 0;
            c->func = crystalEffFunc;
            c->work[0] = e->work[0];
            for (int i = 0; i < 3; ++i) effSetWorkF(c, 1 + i, w[i]);
            setWordI(c, 4, 32);
            zhalRule(c, v);
        }
    }
    NgrPopMatrix();
}

// The alpha step is both speed and direction. With a step of 32, alpha reaches 256 at the eighth
// callback, the sign flips, and at the sixteenth alpha is 0 and the crystal deletes itself. It
// grows throughout.
void crystalEffFunc(EFF_WORK* e) {
    e->scaleX += 0.04f;
    e->scaleY += 0.04f;
    const int a = e->alpha + wordI(e, 4);
    e->alpha = int16_t(a);
    if (a >= 256) setWordI(e, 4, -wordI(e, 4));
    if (a <= 0) deleteDrawList(&e->head);
}

// ---- electricity ------------------------------------------------------------------------------

void damageElec(PL_DATA* attacker) {
    if (!attacker || attacker->fighter != FT_DORAK) return;
    PL_DATA* v = victimOf(attacker);
    if (!beingHit(v)) return;
    EFF_WORK* e = effectSet(nullptr, &elecSparkRow(), attacker->side, EFF_END_ANIM);
    if (!e) return;
    setPos(e, v->posX, v->posY, v->posZ);
    setScale(e, sizeScale(0.3f));
    zhalRule(e, v);
    e->func = putDamageElec;
    e->work[0] = reinterpret_cast<uintptr_t>(attacker);
    setWordI(e, 4, 1);
    // Word 4 is the link number, counted from 1, and word 1 is the permission to make the next
    // link; it is 0 once that has been used.
    effSetWorkF(e, 1, 1.0f);
}

void putDamageElec(EFF_WORK* e) {
    PL_DATA* v = victimOf(attackerOf(e));
    if (!v) return;
    e->rot = float((ksRand() % 36) * 10);
    setRgb(e, (ksRand() & 7) == 0 ? 0 : 255);
    const int k = wordI(e, 4);
    // Links 1, 2 and 3 make their successor at ages 4, 8 and 12; link 4 makes none, so a chain has
    // four sparks.
    if (e->age == 4 * k && effWorkF(e, 1) != 0.0f && k < 4) {
        EFF_WORK* n = effectSet(nullptr, &elecSparkRow(), e->slot, EFF_END_ANIM);
        if (n) {
            setPos(n, v->posX, v->posY, 0.0f);
            sameScale(n, e);
            // One to eight steps of the victim's own width: 20 to 160 units for a step of 20, 40
            // to 320 for a step of 40.
            const float d = float((ksRand() & 7) + 1) * kElecStep[fighterOf(v)];
            shiftPlane(n, d, 180.0f - float((ksRand() % 36) * 10));
            zhalRule(n, v);
            n->func = putDamageElec;
            n->work[0] = e->work[0];
            setWordI(n, 4, k + 1);
            effSetWorkF(n, 1, effWorkF(e, 1));
            effSetWorkF(e, 1, 0.0f);
        }
    }
    // The chance is one in four at each callback, halved to one in eight during slow motion.
    const bool small = timeSlow ? (ksRand() & 7) == 0 : (ksRand() & 3) == 0;
    if (small) {
        EFF_WORK* s = effectSet(nullptr, &elecSmallRow(), e->slot, 0);
        if (s) {
            setPos(s, e->pos);
            setScale(s, sizeScale(0.3f));
            zhalRule(s, v);
            const float d = float((ksRand() % 36) * 10);
            const float r = float(100 + (ksRand() & 0x7f));
            shiftPlane(s, r, 180.0f - d);
            const float dx = s->pos[0] - e->pos[0], dy = s->pos[1] - e->pos[1];
            // Turns the small spark along the line from its parent. With d at 30 the offset points
            // to 150 degrees, and the rotation comes out as 30 again.
            s->rot = 180.0f - std::atan2(dy, dx) / kDameffDegToRad;
        }
    }
}

// ---- blue fire -------------------------------------------------------------------------------

void damageBlueFire(PL_DATA* attacker) {
    if (!attacker || attacker->fighter != FT_TAMURON) return;
    PL_DATA* v = victimOf(attacker);
    if (!beingHit(v)) return;
    EFF_WORK* e = effectSet(nullptr, &blueFlameRow(), attacker->side, 0);
    if (!e) return;
    setPos(e, v->posX, v->posY, v->posZ);
    setScale(e, sizeScale(0.4f));
    e->func = blueFireFunc;
    effSetWorkF(e, 1, float(v->aimDir) * kAngleToDeg - 90.0f);
    setWordI(e, 4, 6);
    e->rot = effWorkF(e, 1);
    zhalRule(e, v);
}

// The count runs from 6 to 0 and a flame makes its successor at age 7 minus the count: at age 1
// for the first, age 6 for the sixth. The seventh has count 0 and makes none.
void blueFireFunc(EFF_WORK* e) {
    PL_DATA* v = victimOf(attackerBySlot(e));
    if (!v) return;
    const int k = wordI(e, 4);
    if (k == 0 || e->age != 7 - k) return;
    EFF_WORK* n = effectSet(nullptr, &blueFlameRow(), e->slot, 0);
    if (!n) return;
    float w[3];
    randomDirection(w);
    // A body radius below 1 leaves no room to scatter in (and must not divide).
    const int reach = int(std::trunc(1.5f * float(v->bodyRadius)));
    // A body radius of 100 gives a reach of 150, so the flame lands 0 to 149 units from the
    // victim's centre.
    const float r = reach > 0 ? float(ksRand() % reach) : 0.0f;
    setPos(n, v->posX + w[0] * r, v->posY + w[1] * r, v->posZ + w[2] * r);
    setScale(n, sizeScale(0.3f));
    n->func = blueFireFunc;
    n->work[1] = e->work[1];
    setWordI(n, 4, k - 1);
    n->rot = e->rot;
    zhalRule(n, v);
}

// ---- gravity -----------------------------------------------------------------------------------

namespace {

// Full brightness on frames 0 and 1 of every four, black on frames 2 and 3.
void gravityBlink(EFF_WORK* e) { setRgb(e, (e->frame & 3) < 2 ? 255 : 0); }

}  // namespace

void damageGravity(PL_DATA* attacker) {
    if (!attacker || attacker->fighter != FT_VORLASH) return;
    PL_DATA* v = victimOf(attacker);
    if (!beingHit(v)) return;
    EFF_WORK* e = effectSet(nullptr, &gravityRow(), attacker->side, EFF_END_ANIM);
    if (!e) return;
    setPos(e, v->posX, v->posY, v->posZ);
    setScale(e, sizeScale(v->fighter == FT_VORLASH ? 0.3f : 0.2f));
    e->func = putDamageGravity;
    e->work[0] = reinterpret_cast<uintptr_t>(attacker);
    setWordI(e, 4, 0);
    effSetWorkF(e, 1, 1.0f);
    zhalRule(e, v);
}

// Keeps the spark on its body part every frame and starts the next one on the following part of
// elecPartsNo. The entry after part 11 is -1, so the chain has five sparks.
void putDamageGravity(EFF_WORK* e) {
    PL_DATA* v = victimOf(attackerOf(e));
    if (!v) return;
    const int k = wordI(e, 4);
    dameffPartPos(v, partAt(elecPartsNo, 8, k), e->pos);
    gravityBlink(e);
    e->rot = float(ksRand());
    // The next spark goes on at this one's first callback. (A spark made by a
    // callback is first called back at age 1, so waiting for age 0 would end
    // the chain at its second spark.)
    const int next = partAt(elecPartsNo, 8, k + 1);
    if (effWorkF(e, 1) != 0.0f && next >= 0) {
        EFF_WORK* n = effectSet(nullptr, &gravityRow(), e->slot, EFF_END_ANIM);
        if (n) {
            dameffPartPos(v, next, n->pos);
            sameScale(n, e);
            n->func = putDamageGravity;
            n->work[0] = e->work[0];
            setWordI(n, 4, k + 1);
            effSetWorkF(n, 1, effWorkF(e, 1));
            zhalRule(n, v);
        }
        // Cleared even when no sprite could be made, so unlike the electric chain this one gets a
        // single try at its next link.
        effSetWorkF(e, 1, 0.0f);
    }
    if (e->age == 2 * k) {
        EFF_WORK* s = effectSet(nullptr, &gravityRow(), e->slot, EFF_END_ANIM);
        if (s) {
            setPos(s, e->pos);
            sameScale(s, e);
            s->func = scaleSmallGravity;
            zhalRule(s, v);
        }
        // Steps the age past 2 * k, so the small spark is not made again if another callback comes
        // before the age moves on.
        ++e->age;
    }
}

void scaleSmallGravity(EFF_WORK* e) {
    gravityBlink(e);
    e->rot = float(ksRand());
    e->scaleX -= 0.03f;
}

// ---- light ------------------------------------------------------------------------------------

namespace {

const EFFECT_INFO& flashRowOf(const PL_DATA* attacker) {
    return attacker->fighter == FT_ONDREI ? ondreiFlashRow() : nessaFlashRow();
}

}  // namespace

void damageLight(PL_DATA* attacker) {
    if (!attacker || (attacker->fighter != FT_ONDREI && attacker->fighter != FT_NESSA)) return;
    PL_DATA* v = victimOf(attacker);
    if (!beingHit(v)) return;
    // Two independent chains start on random parts from 0 to 17. If one cannot get its sprite, the
    // other is still tried.
    for (int chain = 0; chain < 2; ++chain) {
        EFF_WORK* e = effectSet(nullptr, &flashRowOf(attacker), attacker->side, 0);
        if (!e) continue;
        dameffPartPos(v, ksRand() % 18, e->pos);
        setScale(e, sizeScale(0.3f));
        // Nessa's flashes are half as large: 0.96 instead of 1.92. Later links copy the scale, so
        // the halving is done only here.
        if (attacker->fighter == FT_NESSA) setScale(e, e->scaleX * 0.5f);
        e->func = putDamageLight;
        e->work[0] = reinterpret_cast<uintptr_t>(attacker);
        setWordI(e, 4, 8);
        effSetWorkF(e, 1, 1.0f);
        zhalRule(e, v);
    }
}

// Flickers in alpha and size, passes the chain on at age 8 minus its count, and deletes itself at
// age 10. Nothing may touch the sprite after that deletion, hence the return.
void putDamageLight(EFF_WORK* e) {
    PL_DATA* attacker = attackerOf(e);
    PL_DATA* v = victimOf(attacker);
    if (!v) return;
    const int p = ksRand() % 18;
    if (e->age == 10) {
        deleteDrawList(&e->head);
        return;
    }
    const int k = wordI(e, 4);
    if (e->age == 8 - k && effWorkF(e, 1) != 0.0f && k != 0) {
        EFF_WORK* n = effectSet(nullptr, &flashRowOf(attacker), e->slot, 0);
        if (n) {
            dameffPartPos(v, p, n->pos);
            // Copies the size as it is now, so the random growth and shrinking add up along the
            // chain.
            sameScale(n, e);
            n->func = putDamageLight;
            n->work[0] = e->work[0];
            setWordI(n, 4, k - 1);
            effSetWorkF(n, 1, effWorkF(e, 1));
            effSetWorkF(e, 1, 0.0f);
            zhalRule(n, v);
        }
    }
    e->alpha = int16_t((ksRand() % 8) * 32);
    static constexpr float kGrow[4] = {0.05f, -0.05f, -0.01f, -0.015f};
    const float g = kGrow[ksRand() & 3];
    e->scaleX += g;
    e->scaleY += g;
}

// ---- water ------------------------------------------------------------------------------------

namespace {

// The midpoint of the fighter's parts 14 and 17 (Fenro's feet) and their distance.
float feet(const PL_DATA* pl, float* mid) {
    float a[3], b[3];
    dameffPartPos(pl, 14, a);
    dameffPartPos(pl, 17, b);
    float d2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        mid[i] = (a[i] + b[i]) * 0.5f;
        d2 += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return std::sqrt(d2);
}

EFF_WORK* footSplash(const PL_DATA* attacker, const PL_DATA* v, const float* at) {
    EFF_WORK* f = effectSet(nullptr, &waterDropRow(), attacker->side, 0);
    if (!f) return nullptr;
    setPos(f, at);
    setScale(f, sizeScale(0.5f));
    f->func = footEffFunc;
    // Remembers where the splash was made, because footEffFunc lowers the sprite itself and needs
    // the original point to measure how far the feet have moved.
    for (int i = 0; i < 3; ++i) effSetWorkF(f, 1 + i, at[i]);
    setWordI(f, 4, 1);
    zhalRule(f, v);
    return f;
}

}  // namespace

void damageWater(PL_DATA* attacker) {
    if (!attacker || attacker->fighter != FT_FENRO) return;
    PL_DATA* v = victimOf(attacker);
    if (!beingHit(v)) return;
    EFF_WORK* e = effectSet(nullptr, &waterBurstRow(), attacker->side, 0);
    if (e) {
        dameffPartPos(v, 0, e->pos);
        setScale(e, sizeScale(0.5f));
        e->func = damWaterEffFunc;
        setWordI(e, 4, 2);
        effSetWorkF(e, 1, float(v->aimDir) * kAngleToDeg);
        e->rot = effWorkF(e, 1) + float((ksRand() & 1) * 180);
        zhalRule(e, v);
    }
    // The foot splash belongs to the throw alone and does not depend on whether the burst above
    // got a sprite.
    if (attacker->action == ACT_THROW0) {
        float m[3];
        feet(attacker, m);
        footSplash(attacker, v, m);
    }
}

void damWaterEffFunc(EFF_WORK* e) {
    PL_DATA* v = victimOf(attackerBySlot(e));
    if (!v) return;
    // One drop at each callback from age 7 to 10. Its speed is 10 units along the angle 180 minus
    // the stored one, plus 15 units in the random direction in which it was offset.
    if (e->age >= 7 && e->age <= 10) {
        float w[3];
        randomDirection(w);
        const float a = (180.0f - effWorkF(e, 1)) * kDameffDegToRad;
        EFF_WORK* d = effectSet(nullptr, &waterDropRow(), e->slot, 0);
        if (d) {
            setPos(d, e->pos[0] + 100.0f * w[0], e->pos[1] + 100.0f * w[1], e->pos[2] + 100.0f * w[2]);
            setScale(d, sizeScale(0.5f));
            effSetWorkF(d, 1, 10.0f * std::cos(a) + 15.0f * w[0]);
            effSetWorkF(d, 2, 10.0f * std::sin(a) + 15.0f * w[1]);
            effSetWorkF(d, 3, 15.0f * w[2]);
            d->func = splashEffFunc;
            zhalRule(d, v);
        }
    }
    const int k = wordI(e, 4);
    // Count 2 makes its successor at age 4 and count 1 at age 7; count 0 makes none, so there are
    // three bursts.
    if (k != 0 && e->age == (k == 2 ? 4 : 7)) {
        float w[3];
        randomDirection(w);
        EFF_WORK* n = effectSet(nullptr, &waterBurstRow(), e->slot, 0);
        if (n) {
            float p[3];
            dameffPartPos(v, 0, p);
            setPos(n, p[0] + 200.0f * w[0], p[1] + 200.0f * w[1], p[2] + 200.0f * w[2]);
            setScale(n, sizeScale(0.5f));
            n->rot = e->rot + float((ksRand() & 1) * 180);
            n->func = damWaterEffFunc;
            setWordI(n, 4, k - 1);
            n->work[1] = e->work[1];
            zhalRule(n, v);
        }
    }
}

// Words 1 to 3 are the velocity. The drop moves first and then loses 0.5 of upward speed, so a
// rise of 10 is followed by 9.5 and then 9.
void splashEffFunc(EFF_WORK* e) {
    for (int i = 0; i < 3; ++i) e->pos[i] += effWorkF(e, 1 + i);
    effSetWorkF(e, 2, effWorkF(e, 2) - 0.5f);
}

// Leaves a trail during the throw: a new splash is made once the feet are less than 100 apart and
// their midpoint is over 100 from where this one began. Clearing word 4 first means each splash
// makes at most one successor.
void footEffFunc(EFF_WORK* e) {
    PL_DATA* attacker = attackerBySlot(e);
    if (attacker && wordI(e, 4) != 0 && attacker->action == ACT_THROW0) {
        float m[3];
        if (feet(attacker, m) < 100.0f) {
            float d2 = 0.0f;
            for (int i = 0; i < 3; ++i) {
                const float d = m[i] - effWorkF(e, 1 + i);
                d2 += d * d;
            }
            if (d2 > 100.0f * 100.0f) {
                setWordI(e, 4, 0);
                footSplash(attacker, victimOf(attacker), m);
            }
        }
    }
    e->pos[1] -= 1.0f;
}

// ---- fire ------------------------------------------------------------------------------------

namespace {

const EFFECT_INFO& fireRowOf(const PL_DATA* attacker) {
    return attacker->fighter == FT_RAVO ? ravoFireRow() : ylvaneFireRow();
}

// Entries of firePartsNo before its end.
int firePartsNum() {
    // Gives 8 for the present table. putDamageFire derives the cloud ages from it, so adding a
    // part shifts them too.
    int n = 0;
    while (n < 16 && firePartsNo[n] >= 0) ++n;
    return n;
}

}  // namespace

void damageFire(PL_DATA* attacker) {
    if (!attacker || (attacker->fighter != FT_RAVO && attacker->fighter != FT_YLVANE)) return;
    PL_DATA* v = victimOf(attacker);
    if (!beingHit(v)) return;
    EFF_WORK* e = effectSet(nullptr, &fireRowOf(attacker), attacker->side, 0);
    if (!e) return;
    dameffPartPos(v, firePartsNo[0], e->pos);
    setScale(e, sizeScale(kFireSize[fighterOf(v)]));
    e->func = putDamageFire;
    e->work[0] = reinterpret_cast<uintptr_t>(attacker);
    effSetWorkF(e, 1, 0.0f);
    e->work[4] = 0;
    // Word 1 is the index into firePartsNo, word 2 the permission to make the next flame, and word
    // 4 stays 0 until the flame has its cloud.
    effSetWorkF(e, 2, 1.0f);
    zhalRule(e, v);
}

// Holds the flame on its part, makes the next flame at age 1, adds a particle cloud later, and at
// age 15 goes over to the end animation. The chain ends at the -1 in firePartsNo, after eight
// flames.
void putDamageFire(EFF_WORK* e) {
    PL_DATA* attacker = attackerOf(e);
    PL_DATA* v = victimOf(attacker);
    if (!v) return;
    const int n = firePartsNum();
    const int k = int(effWorkF(e, 1));
    const int next = partAt(firePartsNo, 16, k + 1);
    dameffPartPos(v, partAt(firePartsNo, 16, k), e->pos);
    if (e->age == 1 && effWorkF(e, 2) != 0.0f && next >= 0) {
        EFF_WORK* f = effectSet(nullptr, &fireRowOf(attacker), e->slot, 0);
        if (f) {
            dameffPartPos(v, next, f->pos);
            sameScale(f, e);
            f->func = putDamageFire;
            f->work[0] = e->work[0];
            effSetWorkF(f, 1, float(k + 1));
            f->work[4] = 0;
            effSetWorkF(f, 2, effWorkF(e, 2));
            effSetWorkF(e, 2, 0.0f);
            zhalRule(f, v);
        }
    }
    // With eight parts, flame k gets its cloud at age 7 + k: the first at 7, the seventh at 13.
    // The last flame has no next part and so gets none.
    if (e->work[4] == 0 && e->age == 15 - n + k && next >= 0 &&
        (v->damKind < kNoCloudKindFirst || v->damKind > kNoCloudKindLast)) {
        float origin[3];
        dameffPartPos(v, partAt(firePartsNo, 16, k), origin);
        // The half turn of 2048 cancels the 180, leaving the aim with its sign reversed: an aimDir
        // of 1024 gives -90.
        const float rot[3] = {0.0f, 0.0f, 180.0f - float(v->aimDir + 2048) * kAngleToDeg};
        DOTS* d = setDots(origin, nullptr, 400.0f, 400.0f, rot, 30.0f, -20.0f, kFireColour[k & 3], 2);
        if (d) {
            // Only a mark that the flame has its cloud; the cloud is not reached through it.
            e->work[4] = reinterpret_cast<uintptr_t>(d);
            d->state |= PARTICLE_ONE_SHOT;
            if (isZhal(v)) d->state |= PARTICLE_TIME_STOP | PARTICLE_TIME_SLOW;
        }
    }
    if (e->age == 15 && !(e->flags & EFF_END_ANIM)) dameffToEndAnimation(e);
}

// ---- the element of each fighter ---------------------------------------------------------------

void damageEffect2(PL_DATA* attacker) {
    if (!attacker) return;
    // The starters check the fighter and the hit state again themselves, so a new element needs
    // its fighter both here and in its starter.
    switch (attacker->fighter) {
    case FT_RAVO:
    case FT_YLVANE: damageFire(attacker); break;
    case FT_SOLEN: damageIce(attacker); break;
    case FT_DORAK: damageElec(attacker); break;
    case FT_TAMURON: damageBlueFire(attacker); break;
    case FT_VORLASH: damageGravity(attacker); break;
    case FT_ONDREI:
    case FT_NESSA: damageLight(attacker); break;
    case FT_FENRO: damageWater(attacker); break;
    default: break;  // Lirel, Zhal, Brond and Ikarumi have no element
    }
}
