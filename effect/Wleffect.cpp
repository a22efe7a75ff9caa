// Win and lose pose effects.
#include "effect/Wleffect.h"

#include <cmath>

#include "VXLlib/Ngr.h"
#include "effect/Direct.h"
#include "effect/Poly.h"
#include "effect/Watereff.h"
#include "player/anim/mtctrl.h"
#include "player/plact.h"
#include "runtime/krand.h"
#include "state/records.h"

// Starts the extra sprites of win and lose poses and steps them frame by frame. WinLostEffect
// picks a starter by fighter and action; the starter places its sprites from the parts of the
// fighter's motion and hangs a callback on each through `func`. The callback finds the fighter
// again by slot, checks that the pose still holds, and moves, fades, draws or starts further
// sprites. State between frames lives in the sprite's work words: 1 to 3 hold a vector, 4 a signed
// number, each with a meaning of its own per callback.
const uint8_t wlFireColour[4][4] = {{192, 0, 0, 255}, {255, 192, 0, 255}, {255, 127, 0, 255}, {255, 127, 63, 255}};
const int8_t animPat[5] = {1, 1, 0, 0, -2};

namespace {

constexpr float kRadToDeg = 57.29578f;

// The fighter a sprite belongs to, by its slot.
PL_DATA* wleffectOwnerOf(const EFF_WORK* e) {
    if (e->slot == 0) return &pl1data;
    if (e->slot == 1) return &pl2data;
    // With no fighter for the slot, stillIn counts the pose as over and drops the sprite.
    return nullptr;
}

// Whether the sprite's fighter still plays the pose; when not, the sprite goes.
bool stillIn(EFF_WORK* e, uint16_t action) {
    const PL_DATA* pl = wleffectOwnerOf(e);
    if (pl && pl->action == action) return true;
    // After false the sprite is already off the draw list, so callers must return without using
    // it. True also proves the owner is not null, which is why they dereference it unchecked.
    deleteDrawList(&e->head);
    return false;
}

// Part p's position, and an axis of it (0 x, 1 y, 2 z) from its world matrix.
const float* wleffectPartPos(const PL_DATA* pl, int p) { return pl->motion->pos[p]; }
void partAxis(const PL_DATA* pl, int p, int axis, float* out) {
    const float* m = pl->motion->matrix[p];
    // Each axis takes four floats in a row, so axis 1 is read from elements 4 to 6.
    for (int k = 0; k < 3; ++k) out[k] = m[axis * 4 + k];
}
// part p + f x its axis.
void alongAxis(const PL_DATA* pl, int p, int axis, float f, float* out) {
    float a[3];
    partAxis(pl, p, axis, a);
    const float* at = wleffectPartPos(pl, p);
    for (int k = 0; k < 3; ++k) out[k] = at[k] + f * a[k];
}

float distance3(const float* a, const float* b) {
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// The vector is a ray's end point, a puff's velocity or an earlier hand position, depending on the
// callback.
void setWords(EFF_WORK* e, const float* v) {
    for (int k = 0; k < 3; ++k) effSetWorkF(e, 1 + k, v[k]);
}
void getWords(const EFF_WORK* e, float* v) {
    for (int k = 0; k < 3; ++k) v[k] = effWorkF(e, 1 + k);
}
// Going through 32 unsigned bits keeps the sign: -8 is stored as 0xFFFFFFF8 and reads back as -8.
// Brond's chains rely on this.
int32_t word4(const EFF_WORK* e) { return int32_t(uint32_t(e->work[4])); }
void setWord4(EFF_WORK* e, int32_t v) { e->work[4] = uint32_t(v); }

// ---- Vorlash's rays ----

void rayCarrier(int slot, const float* at, int32_t toCome) {
    EFF_WORK* e = effectSet(nullptr, &vorlashEffectInfo[15], slot, EFF_HIDDEN);  // EF516
    if (!e) return;
    for (int k = 0; k < 3; ++k) e->pos[k] = at[k];
    e->scaleX = e->scaleY = 0.0f;
    const float L = float(600 + (ksRand() & 3));
    // The translation comes before the random turns, so the local point (L, 0, 0) ends up L units
    // from `at` in a random direction.
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrTranslatef(at[0], at[1], at[2]);
    NgrRotateXf(float(ksRand() % 360));
    NgrRotateYf(float(ksRand() % 360));
    NgrRotateZf(float(ksRand() % 360));
    const float x[3] = {L, 0.0f, 0.0f};
    float end[3];
    NgrTransToWorld(x, end);
    NgrPopMatrix();
    setWords(e, end);
    e->func = polyManageEffFunc;
    setWord4(e, toCome);
    // scaleX serves as storage here: half the ray's length, 300 for L = 600, which
    // polyManageEffFunc hands to setRhombusPoly.
    e->scaleX = L * 0.5f;
}

// ---- Brond's smoke ----

// The launch velocity of a puff: (0, 0, +-0.5) through part `part`'s rotation
// turned by the given angles (about y, then x).
void puffVelocity(const PL_DATA* pl, int part, float turnY, float turnX, float z, float* out) {
    float m[16];
    for (int k = 0; k < 16; ++k) m[k] = pl->motion->matrix[part][k];
    // Without its translation the matrix only turns the vector; otherwise the part's position
    // would be added to the velocity.
    m[12] = m[13] = m[14] = 0.0f;
    NgrPushMatrix();
    NgrLoadMatrixf(m);
    if (turnY != 0.0f) NgrRotateYf(turnY);
    NgrRotateXf(turnX);
    const float v[3] = {0.0f, 0.0f, z};
    NgrTransToWorld(v, out);
    NgrPopMatrix();
}

// Sets up what waist and arm puffs share. The caller must still fill in the velocity and the
// count, and must expect null when no sprite was made.
EFF_WORK* smokePuff(PL_DATA* pl, const float* at, float rayOffset, void (*func)(EFF_WORK*)) {
    EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[3], pl->side, EFF_HIDDEN);  // EF904
    if (!e) return nullptr;
    for (int k = 0; k < 3; ++k) e->pos[k] = at[k];
    e->scaleX = e->scaleY = 1.92f;
    e->flags &= ~(EFF_TOWARD | EFF_AWAY);
    e->rayOffset = rayOffset;
    e->rot = float(ksRand() % 360);
    e->func = func;
    return e;
}

// A waist puff on side i (0: +z of part 4, 1: -z), with the puffs still to come.
void waistPuff(PL_DATA* pl, int i, int32_t toCome, float rayOffset) {
    float at[3], y[3], z[3];
    partAxis(pl, 4, 1, y);
    partAxis(pl, 4, 2, z);
    const float* p = wleffectPartPos(pl, 4);
    const float f = i == 0 ? 1.2f : -1.2f;
    for (int k = 0; k < 3; ++k) at[k] = p[k] - y[k] + f * z[k];
    EFF_WORK* e = smokePuff(pl, at, rayOffset, waistSmokeFunc);
    if (!e) return;
    float v[3];
    // Angle and speed change sign together, so both sides share the same local y speed (0.5 x sin
    // 30 = 0.25 in size) while their z speeds, about 0.43, are opposite.
    puffVelocity(pl, 4, 0.0f, i == 0 ? -30.0f : 30.0f, i == 0 ? 0.5f : -0.5f, v);
    setWords(e, v);
    setWord4(e, toCome);
}

// An arm puff on side i (0: part 6, 1: part 9), with the puffs still to come.
void armPuff(PL_DATA* pl, int i, int32_t toCome) {
    const int part = i == 0 ? 6 : 9;
    float at[3], y[3], z[3];
    partAxis(pl, part, 1, y);
    partAxis(pl, part, 2, z);
    const float* p = wleffectPartPos(pl, part);
    const float f = i == 0 ? 1.0f : -1.0f;
    for (int k = 0; k < 3; ++k) at[k] = p[k] + 0.4f * y[k] + f * z[k];
    EFF_WORK* e = smokePuff(pl, at, -50.0f, armSmokeFunc);
    if (!e) return;
    float v[3];
    // The position comes from the arm's own part, but the direction follows part 3's rotation.
    puffVelocity(pl, 3, i == 0 ? 45.0f : -45.0f, i == 0 ? 60.0f : -60.0f, i == 0 ? 0.5f : -0.5f, v);
    setWords(e, v);
    setWord4(e, toCome);
}

// One frame of a puff; true when the chain's next puff is due now.
bool smokeStep(EFF_WORK* e) {
    if (!stillIn(e, ACT_WON2)) return false;
    e->flags &= ~EFF_HIDDEN;
    float v[3];
    getWords(e, v);
    for (int k = 0; k < 3; ++k) e->pos[k] += v[k];
    e->scaleX -= 0.02f;
    e->scaleY -= 0.02f;
    e->alpha = int16_t(e->alpha - 8 > 0 ? e->alpha - 8 : 0);
    // The drag limits the travel: starting at 0.5 a frame, the steps add up to at most 0.5 / 0.08
    // = 6.25 units.
    for (float& c : v) c *= 0.92f;
    setWords(e, v);
    return e->age == 6 && word4(e) != 0;
}

// Steps towards zero and keeps the sign, which tells the side: 8 gives 7, -8 gives -7. Zero would
// become 1, so it must only be called with a count that smokeStep found nonzero.
int32_t nextToCome(int32_t w) { return w > 0 ? w - 1 : w + 1; }

}  // namespace

void WinLostEffect(PL_DATA* pl) {
    // The starters read the motion without checking it, so this test has to come first. Each call
    // makes a new set of sprites; repeating it during one pose would stack them.
    if (!pl || !pl->motion) return;
    switch (pl->fighter) {
    case FT_RAVO:
        if (pl->action == ACT_WON0) ravoWon0Effect(pl);
        break;
    case FT_VORLASH:
        if (pl->action == ACT_WON0) vorlashWon0Effect(pl);
        break;
    case FT_BROND:
        if (pl->action == ACT_WON2) brondWon2Effect(pl);
        if (pl->action == ACT_LOST1) brondLost1Effect(pl);
        break;
    case FT_YLVANE:
        if (pl->action == ACT_WON0) ylvaneWon0Effect(pl);
        break;
    default: break;
    }
}

// ---- Ravo ---------------------------------------------------------------------------------

void ravoWon0Effect(PL_DATA* pl) {
    EFF_WORK* e = effectSet(nullptr, &ravoEffectInfo[5], pl->side, EFF_NO_CULL);  // EF106
    if (!e) return;
    alongAxis(pl, 8, 1, 0.8f, e->pos);
    e->scaleX = e->scaleY = 4.8f;
    e->flags &= ~EFF_TOWARD;
    e->rayOffset = -50.0f;
    e->offsetX = -3.0f;
    e->offsetY = 40.0f;
    e->alpha = 0;
    e->func = ravoHandEffFunc;
    // Starting the stored point at the hand makes the first measured distance zero.
    setWords(e, e->pos);
}

void ravoHandEffFunc(EFF_WORK* e) {
    if (!stillIn(e, ACT_WON0)) return;
    const PL_DATA* pl = wleffectOwnerOf(e);
    float last[3];
    getWords(e, last);
    // `pos` still holds the place set on the previous call. The stored point moves on only after
    // more than 20 units, so slow movement adds up until it sheds sparks; otherwise one call in
    // four does so by chance.
    const float d = distance3(e->pos, last);
    if (d > 20.0f || (ksRand() & 3) == 0) {
        const float origin[3] = {e->pos[0], e->pos[1] - 200.0f, e->pos[2]};
        if (d > 20.0f) setWords(e, e->pos);
        const int c = ksRand() & 3;
        const float s = float(((ksRand() & 3) * 2) - 12);
        const float k = float(500 + (ksRand() & 0x7f));
        const float rot[3] = {0.0f, 0.0f, 90.0f};
        if (DOTS* dots = setDots(origin, nullptr, 300.0f, k, rot, 10.0f, s, wlFireColour[c], 4)) {
            dots->speedAbs = 200.0f;
            dots->state = PARTICLE_ONE_SHOT;
        }
    }
    if (pl->motion) alongAxis(pl, 8, 1, 0.8f, e->pos);
    // From 0, eight steps of 32 reach the cap of 255. From age 20 on, eight steps down give 255 -
    // 256 = -1, and the sprite is deleted.
    if (e->age < 20) {
        e->alpha = int16_t(e->alpha + 32 > 255 ? 255 : e->alpha + 32);
    } else {
        e->alpha = int16_t(e->alpha - 32);
        if (e->alpha <= 0) {
            deleteDrawList(&e->head);
            return;
        }
    }
    if (e->age >= 16) e->rot = 45.0f;
}

// ---- Vorlash ------------------------------------------------------------------------------

void vorlashWon0Effect(PL_DATA* pl) {
    float m[3];
    const float* a = wleffectPartPos(pl, 8);
    const float* b = wleffectPartPos(pl, 11);
    for (int k = 0; k < 3; ++k) m[k] = (a[k] + b[k]) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        // The four directions lie a quarter turn apart, each turned back by 0 to 31 degrees: the
        // first falls between 149 and 180, the second between 59 and 90.
        const float deg = 180.0f - float(90 * i + (ksRand() & 0x1f));
        const float rad = deg * 0.01745328f;
        const float dir[3] = {std::cos(rad), std::sin(rad), 0.0f};
        const float size[2] = {200.0f, 100.0f};
        if (EFF_WORK* r = setElectric2(pl, m, dir, size, 5)) r->frame = 10;
    }
    rayCarrier(pl->side, m, 5);
}

void polyManageEffFunc(EFF_WORK* e) {
    if (!stillIn(e, ACT_WON0)) return;
    float end[3];
    getWords(e, end);
    setRhombusPoly(e->slot, &vorlashEffectInfo[15], e->pos, end, nullptr, 191, e->frame, 0, e->scaleX, nullptr,
                   nullptr, nullptr);
    const bool chance = (ksRand() & 7) == 0;
    // The next ray comes with a chance of one in eight per call, or at frame 15 at the latest, the
    // last of EF516's 16 entries (8 cells of 2 ticks). A start count of 5 gives six rays in all.
    if ((chance || e->frame == 15) && word4(e) != 0) {
        rayCarrier(e->slot, e->pos, word4(e) - 1);
        // Zero marks the ray as having handed on, so it starts no second one but goes on being
        // drawn while the pose lasts.
        setWord4(e, 0);
    }
}

// ---- Brond --------------------------------------------------------------------------------

void brondWon2Effect(PL_DATA* pl) {
    // The sign picks the side and the size counts the puffs to come, so 8 and -8 each make a chain
    // of nine, the first included.
    waistPuff(pl, 0, 8, -75.0f);
    waistPuff(pl, 1, -8, -75.0f);
    armPuff(pl, 0, 8);
    armPuff(pl, 1, -8);
}

void waistSmokeFunc(EFF_WORK* e) {
    if (!smokeStep(e)) return;
    PL_DATA* pl = wleffectOwnerOf(e);
    const int32_t w = word4(e);
    // The new puff is placed from the parts as they stand now, so the smoke follows the moving
    // body. Without a motion the chain ends here.
    if (pl->motion) waistPuff(pl, w > 0 ? 0 : 1, nextToCome(w), e->rayOffset);
    setWord4(e, 0);
}

void armSmokeFunc(EFF_WORK* e) {
    if (!smokeStep(e)) return;
    PL_DATA* pl = wleffectOwnerOf(e);
    const int32_t w = word4(e);
    if (pl->motion) armPuff(pl, w > 0 ? 0 : 1, nextToCome(w));
}

void brondLost1Effect(PL_DATA* pl) {
    const MT_LIGHT_ANIM list[2] = {{0, 32767, -2, animPat}, {-1, 0, 0, nullptr}};
    MTSetLightAnim(pl->motion, list, pl->side);
    // The hidden sprite of zero size serves to have its callback run each frame.
    EFF_WORK* e = effectSet(nullptr, &brondEffectInfo[0], pl->side, EFF_HIDDEN);  // EF901
    if (!e) return;
    e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
    e->scaleX = e->scaleY = 0.0f;
    e->func = brondLost1EffFunc;
}

void brondLost1EffFunc(EFF_WORK* e) {
    PL_DATA* pl = wleffectOwnerOf(e);
    // This does not use stillIn, because the model's light animation must be ended along with the
    // sprite.
    if (!pl || pl->action != ACT_LOST1) {
        if (pl && pl->motion) MTFinLightAnim(pl->motion);
        deleteDrawList(&e->head);
        return;
    }
    const float at[3] = {pl->posX, pl->posY, pl->posZ};
    const float rot[3] = {float(ksRand() % 360), float(ksRand() % 360), float(ksRand() % 360)};
    const uint8_t colour[3] = {255, 255, uint8_t(ksRand() & 0xff)};
    // Lengths are 400, 500, 600 or 700; the cast cuts the quotient down, giving 2, 2, 3 and 3.
    const float L = float(400 + (ksRand() & 3) * 100);
    setElectric(at, rot, colour, nullptr, L, int(L / 200.0f), 50.0f, 3.0f);
}

// ---- Ylvane -------------------------------------------------------------------------------

void ylvaneWon0Effect(PL_DATA* pl) {
    for (int i = 0; i < 2; ++i) {
        EFF_WORK* e = effectSet(nullptr, &ylvaneEffectInfo[0], pl->side, 0);  // EFD01
        // A failed sprite skips only its own hand; the other still gets its flame.
        if (!e) continue;
        e->scaleX = e->scaleY = 1.6f;
        e->flags &= ~(EFF_TOWARD | EFF_AWAY);
        e->rayOffset = -50.0f;
        e->offsetY = 20.0f;
        e->func = handFireFunc;
        const int part = i == 0 ? 11 : 8;
        setWord4(e, part);
        alongAxis(pl, part, 1, 1.0f, e->pos);
        setWords(e, e->pos);
    }
    ylvaneWon0Flag = 1;
}

void handFireFunc(EFF_WORK* e) {
    // Tested before the pose, so that clearing the shared flag sends the flames into their end
    // animation even while the pose goes on.
    if (ylvaneWon0Flag == 0) effectToEndAnimation(e);
    if (!stillIn(e, ACT_WON0)) {
        ylvaneWon0Flag = 0;
        return;
    }
    const PL_DATA* pl = wleffectOwnerOf(e);
    const int part = word4(e);
    // The part number comes from a work word and indexes the motion's arrays, so it is checked
    // against their range first.
    if (!pl->motion || part < 0 || part >= MT_PART_MAX) return;
    alongAxis(pl, part, 1, 1.0f, e->pos);
    float last[3];
    getWords(e, last);
    const float d = distance3(e->pos, last);
    const float dx = e->pos[0] - last[0], dy = e->pos[1] - last[1];
    const float heading = std::atan2(dy, dx) * kRadToDeg;
    // Below the threshold the flame stands upright at 0. Above it, it turns with the movement in x
    // and y: heading 0 gives -90, heading 90 gives -180.
    e->rot = d > 50.0f ? -heading - 90.0f : 0.0f;
    if (d > 110.0f) {
        if (EFF_WORK* s = effectSet(nullptr, &ylvaneEffectInfo[6], e->slot, 0)) {  // EFD07
            for (int k = 0; k < 3; ++k) s->pos[k] = e->pos[k];
            s->scaleX = 1.92f;
            s->scaleY = (ksRand() & 1) ? 1.92f : -1.92f;
            s->rot = -heading;
            s->func = sparkEffFunc;
        }
    }
    // Stored on every call, unlike Ravo's hand, so the distance is one call's movement and
    // measures speed.
    setWords(e, e->pos);
}

// The spark stays where it was made; its callback only removes it when the pose ends.
void sparkEffFunc(EFF_WORK* e) { stillIn(e, ACT_WON0); }
