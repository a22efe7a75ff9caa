// The building blocks of the clash and vanish effects: lone sprites, flame fans,
// the talisman pieces, ice shards, the light burst and the dot cloud.
#include <cmath>

#include "VXLlib/Exproduc.h"
#include "effect/Poly.h"
#include "effect/eraseeff.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "state/records.h"
#include "state/world.h"

namespace {

constexpr float kEeffsubSpriteScale = 6.4f;  // 32 x 0.2: a size written into a sprite
constexpr float kGoneScale = 0.01f;   // a shrinking fan's sprite this small is removed

// Row n of a fighter's table is named EF<fighter digit><n>.
#define EI(table, n) (&table##EffectInfo[(n) - 1])

// A null pointer and a sprite already on its way out (EFF_FREEING) both count as not alive. The
// functions below test this before they touch a sprite they stored in an earlier frame, because a
// sprite can end without its owner being told.
bool eeffsubAlive(const EFF_WORK* e) { return e && (e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING); }

// Removes a sprite still in use.
void eeffsubRemoveSprite(EFF_WORK*& e) {
    // Taking the pointer by reference lets the caller's own field be cleared. The delete is
    // skipped for a sprite that is already being freed, but the pointer is nulled either way, so a
    // second call on the same field does nothing.
    if (eeffsubAlive(e)) deleteDrawList(&e->head);
    e = nullptr;
}

// Switches a sprite to its end animations (the drawer makes the switch, releasing
// a private animation copy and restarting at position 0).
void toEnd(EFF_WORK* e) {
    // A sprite whose first animation already is its end animation is left alone, so asking twice
    // does not start the end animation over.
    if (e && e->anim[0] != e->animEnd[0]) e->flags |= EFF_END_ANIM;
}

// A bound of zero or less gives 0 without drawing a random number, which avoids a division by zero
// and lets callers pass a computed bound such as elapsed / 2.
int randBelow(int n) { return n > 0 ? ksRand() % n : 0; }
// A random whole number from lo to hi.
int randRange(int lo, int hi) { return lo + randBelow(hi - lo + 1); }

// Writes the first three bytes of each corner colour and leaves the fourth as effectSet made it;
// the fans set their opacity through alpha instead.
void setColours(EFF_WORK* e, int r, int g, int b) {
    for (auto& c : e->color) {
        c[0] = uint8_t(r);
        c[1] = uint8_t(g);
        c[2] = uint8_t(b);
    }
}

const PL_DATA& player(int i) { return i == 0 ? pl1data : pl2data; }

}  // namespace

// ---- lone sprites ------------------------------------------------------------------------

// clang-format off
const LONE_TYPE effLoneType[LONE_TYPE_NUM] = {
    // sprite            table        life fade frame colour  alpha end step ox   oy  rot   scale1         scale2         scale3          rate end
    {EI(ondrei, 4),   FT_ONDREI,   10, 10,  0, 0,          192,   0,  6,   0,  0,   0, {0.3f, 0.3f},  {3.84f, 3.84f}, {0.64f, 0.64f}, 16, 0},  // 0
    {EI(vorlash, 9),  FT_VORLASH,  12,  6,  0, 0,          255, 224,  1,   0,  0,   0, {0.7f, 0.7f},  {5.76f, 5.76f}, {19.2f, 0.0f},   4, 0},  // 1
    {EI(lirel, 7),    FT_LIREL,    18,  9,  8, 0,          192,   0,  8,   0,  0,   0, {0.3f, 0.3f},  {3.84f, 3.84f}, {6.4f, 6.4f},   16, 1},  // 2
    {EI(dorak, 2),    FT_DORAK,    16,  4,  0, 0,          192,   0,  8,   0,  0,   0, {0.3f, 0.3f},  {3.84f, 3.84f}, {0.64f, 0.64f},  4, 0},  // 3
    {EI(dorak, 8),    FT_DORAK,    10, 10,  0, 0,          255,   0, 12,   0,  0,   0, {0.3f, 0.3f},  {2.56f, 2.56f}, {3.84f, 3.84f}, 12, 0},  // 4
    {EI(common, 8),   13,          20, 20,  0, 0,          255, 128,  6,   0,  0,   0, {0.4f, 0.4f},  {2.56f, 2.56f}, {3.84f, 3.84f}, 24, 0},  // 5
    {EI(vorlash, 4),  FT_VORLASH,  24, 12,  0, 0,          128, 128,  0,   0,  0,   0, {0.7f, 0.7f},  {3.2f, 3.2f},   {3.2f, 3.2f},    8, 1},  // 6
    {EI(tamuron, 1),  FT_TAMURON,  24, 15,  0, 0,          192, 240,  0,   0,  0,  90, {0.7f, 0.7f},  {2.56f, 3.2f},  {2.56f, 3.2f},  12, 1},  // 7
    {EI(tamuron, 1),  FT_TAMURON,  30, 15,  8, int8_t(0x8C), 64,  64,  0,   0,  0,  90, {0.4f, 0.4f},  {3.84f, 3.2f},  {3.84f, 3.2f},  12, 1},  // 8
    {EI(common, 8),   13,          20, 20,  0, 0,          128, 128,  0,   0,  0,   0, {0.8f, 0.8f},  {5.12f, 5.12f}, {6.4f, 6.4f},   16, 0},  // 9
    {EI(vorlash, 3),  FT_VORLASH,  10, 10,  0, 0,          192,  32,  8, -24, 24,   0, {0.6f, 0.6f},  {3.84f, 3.84f}, {3.84f, 3.84f},  0, 0},  // 10
    {EI(dorak, 4),    FT_DORAK,     6,  6,  0, 0,          192,  32,  8,  16,  0,   0, {0.4f, 0.4f},  {5.12f, 5.12f}, {3.2f, 3.2f},    8, 0},  // 11
    {EI(tamuron, 1),  FT_TAMURON,  30, 15,  0, 0,          255, 224,  1,   0,  0,  90, {0.5f, 0.7f},  {3.84f, 5.12f}, {3.2f, 4.48f},  12, 1},  // 12
    {EI(tamuron, 1),  FT_TAMURON,  26, 15,  4, 0,          224, 176,  2,   0,  0,  90, {0.6f, 0.8f},  {3.84f, 5.12f}, {2.56f, 3.2f},  12, 1},  // 13
    {EI(tamuron, 1),  FT_TAMURON,  22, 15,  8, 0,          176, 128,  2,   0,  0,  90, {0.7f, 0.9f},  {4.48f, 5.76f}, {2.56f, 3.2f},  12, 1},  // 14
    {EI(ondrei, 3),   FT_ONDREI,   14, 21,  0, 0,          255,  32, 12,   0, 48,   0, {0.1f, 0.3f},  {0.96f, 2.88f}, {3.84f, 1.28f}, 12, 0},  // 15
    {EI(vorlash, 13), FT_VORLASH,   4,  4,  0, 0,          192,  32,  8,  36,  0,   0, {0.4f, 0.4f},  {2.56f, 2.56f}, {2.56f, 0.96f}, 16, 0},  // 16
    {EI(brond, 6),    FT_BROND,     6,  6,  0, 0,          224, 192,  4,   0,  0, -90, {0.5f, 0.5f},  {6.4f, 6.4f},   {9.6f, 9.6f},   12, 0},  // 17
    {EI(ikarumi, 5),  FT_IKARUMI,  12, 12,  0, int8_t(0x42), 224,  0, 22,   0,  0,   0, {0.2f, 0.2f},  {5.12f, 5.12f}, {5.12f, 5.12f}, 12, 0},  // 18
    {EI(nessa, 5),    FT_NESSA,    12, 12,  0, 0,          255, 128,  4,   0,  0,   0, {0.1f, 0.1f},  {2.56f, 2.56f}, {0.0f, 0.0f},   16, 0},  // 19
    {EI(nessa, 6),    FT_NESSA,     8,  8, 24, 0,          255, 255,  0,   0,  0,   0, {0.5f, 0.5f},  {3.2f, 3.2f},   {4.48f, 4.48f},  8, 0},  // 20
    {EI(fenro, 12),   FT_FENRO,    12, 12,  0, 0,          224, 192,  4,   0,  0,   0, {0.3f, 0.3f},  {3.84f, 3.84f}, {3.84f, 3.84f},  8, 0},  // 21
    {EI(lirel, 7),    FT_LIREL,     2, 20, 22, 0,          192,   0,  4,   0,  0,   0, {0.3f, 0.3f},  {1.92f, 1.92f}, {6.4f, 6.4f},    8, 1},  // 22
    {EI(ikarumi, 2),  FT_IKARUMI,   7, 30,  0, 0,           32, 255, 10,   0,  0,   0, {0.6f, 0.6f},  {3.84f, 3.84f}, {0.0f, 0.0f},   12, 0},  // 23
    {EI(ikarumi, 12), FT_IKARUMI,  12, 24,  0, 0,           64, 192, 12,   0,  0,   0, {0.8f, 0.8f},  {5.12f, 5.12f}, {0.64f, 0.64f},  8, 0},  // 24
    {EI(ikarumi, 16), FT_IKARUMI,  12, 12,  0, 0,          128,  32,  8,   0,  0,   0, {0.6f, 0.8f},  {3.84f, 3.84f}, {3.84f, 3.84f},  8, 0},  // 25
    {EI(fenro, 6),    FT_FENRO,     6, 24,  0, 0,           96, 192,  8,   0,  0,   0, {0.6f, 0.6f},  {3.84f, 3.84f}, {0.64f, 0.64f}, 12, 0},  // 26
    {EI(fenro, 1),    FT_FENRO,    24, 24,  0, 0,           96, 192,  8,   0,  0,  45, {1.0f, 1.0f},  {8.96f, 8.96f}, {11.52f, 11.52f}, 8, 0}, // 27
    {EI(ikarumi, 5),  FT_IKARUMI,  12, 12,  0, 0,          224,   0, 22,   0,  0,   0, {0.2f, 0.2f},  {5.12f, 5.12f}, {5.12f, 5.12f}, 12, 0},  // 28
    {EI(solen, 2),    FT_SOLEN,    12, 12,  0, 0,          224,   0, 22,   0,  0,   0, {0.2f, 0.2f},  {3.84f, 3.84f}, {5.12f, 5.12f},  6, 0},  // 29
    {EI(solen, 6),    FT_SOLEN,     6, 12,  0, 0,          224,   0,  0,   0,  0,   0, {0.0f, 0.0f},  {0.0f, 0.0f},   {3.84f, 3.84f},  1, 0},  // 30
    {EI(solen, 1),    FT_SOLEN,    18, 18,  0, 0,          224,   0,  0,   0,  0,   0, {0.6f, 0.6f},  {3.84f, 3.84f}, {3.84f, 3.84f}, 12, 0},  // 31
    {EI(zhal, 3),     FT_ZHAL,     16,  8,  0, 0,          224,   0, 20,   0,  0,   0, {0.5f, 0.5f},  {3.84f, 3.84f}, {7.68f, 7.68f}, 12, 0},  // 32
    {EI(solen, 1),    FT_SOLEN,    24, 24,  0, 0,          224,  64, 16, -18,  0,   0, {0.4f, 0.1f},  {3.2f, 2.24f},  {3.84f, 3.84f}, 24, 0},  // 33
    {EI(solen, 6),    FT_SOLEN,    16, 16,  0, 0,          224, 128,  8,   0,  0,   0, {0.5f, 0.25f}, {4.48f, 2.24f}, {5.76f, 2.88f}, 12, 0},  // 34
    {EI(brond, 21),   FT_BROND,    12, 12,  0, 0,          224, 224,  0,   0,  0,   0, {0.25f, 0.25f}, {4.8f, 4.8f},  {0.0f, 0.0f},    4, 0},  // 35
    {EI(ylvane, 3),   FT_YLVANE,   20, 20,  0, 0,          224,  96,  8,   0,  0,   0, {0.1f, 0.1f},  {2.56f, 2.24f}, {5.12f, 3.84f},  6, 1},  // 36
    {EI(ylvane, 5),   FT_YLVANE,   12, 12,  0, 0,          224,  96,  8,   0,  0,   0, {0.15f, 0.15f}, {3.2f, 3.2f},  {4.8f, 4.8f},    8, 1},  // 37
    {EI(solen, 24),   FT_SOLEN,    16, 16,  0, 0,          224,   0,  8,   0,  0,   0, {0.1f, 0.1f},  {0.96f, 0.96f}, {1.28f, 1.28f}, 16, 0},  // 38
    {EI(common, 8),   13,          20, 20,  0, 0,          224, 192,  4,   0,  0,   0, {0.1f, 0.1f},  {1.088f, 1.088f}, {1.408f, 1.408f}, 12, 0},  // 39
};
// clang-format on

int eraseEffSceneSlot(int table, int side, int16_t* fighter) {
    // Finds which player's slot holds the sprites of fighter number `table`. The caller's own side
    // is tried first and the other side second, so with the same fighter on both sides each keeps
    // to its own slot. Table 13 (the common rows), an unknown side or an absent fighter gives 2
    // and leaves *fighter at -1.
    if (fighter) *fighter = -1;
    if (table >= 0 && table < 13 && (side == 0 || side == 1)) {
        for (int k = 0; k < 2; ++k) {
            const int p = k == 0 ? side : side ^ 1;
            if (player(p).fighter == table) {
                if (fighter) *fighter = int16_t(table);
                return p;
            }
        }
    }
    return 2;
}

// Starts one sprite from row `type` of effLoneType. It returns null for an unknown type or when no
// sprite can be had; lone->sprite is then null too, so doLone reports the end on its first call
// and callers need not check the result.
const LONE_TYPE* initLone(LONE_WORK* lone, const float* source, const float* vel, int16_t dir, int type, int side) {
    lone->sprite = nullptr;
    lone->fighter = -1;
    for (float& v : lone->vel) v = 0.0f;
    if (type < 0 || type >= LONE_TYPE_NUM) return nullptr;
    const LONE_TYPE& t = effLoneType[type];
    const int slot = eraseEffSceneSlot(t.table, side, &lone->fighter);
    EFF_WORK* e = effectSet(nullptr, t.sprite, slot, 0);
    if (!e) return nullptr;
    lone->sprite = e;
    for (int k = 0; k < 3; ++k) e->pos[k] = source[k];
    // scale1 is multiplied by 6.4 here, while doLone uses scale2 and scale3 as they stand. Row 0
    // therefore starts at 0.3 x 6.4 = 1.92 and grows towards 3.84; a new row has to be written
    // with this difference in mind.
    e->scaleX = t.scale1[0] * kEeffsubSpriteScale;
    e->scaleY = t.scale1[1] * kEeffsubSpriteScale;
    // Matches the exception in doLone, which goes on stepping this fighter's sprites while the
    // other ones are halted.
    if (lone->fighter == FT_ZHAL) e->flags |= EFF_TIME_STOP | EFF_TIME_SLOW;
    // The sprite itself carries its table row in work[0] and its life counter in work[4]. doLone
    // reads both back and takes a zero work[0] as nothing to do.
    e->work[0] = reinterpret_cast<uintptr_t>(&t);
    e->alpha = t.alpha;
    e->frame = t.frame;
    const uint8_t colour = uint8_t(t.colour);
    // The low four bits of the colour byte give the strength and the highest set bit among the
    // upper four picks the channel. 0x8C writes 12 x 16 = 192 into the first channel, 0x42 writes
    // 32 into the second, 0x1n scales the fourth by n/16, and 0 leaves the colours alone.
    const uint8_t amount = uint8_t((colour & 0xf) * 16);
    for (auto& c : e->color) {
        if (colour & 0x80)
            c[0] = amount;
        else if (colour & 0x40)
            c[1] = amount;
        else if (colour & 0x20)
            c[2] = amount;
        else if (colour & 0x10)
            c[3] = uint8_t(c[3] * (colour & 0xf) / 16);
    }
    // A dir of -1 means no direction, and the sprite keeps the rotation effectSet gave it.
    // Otherwise a rotation of zero or more is added to the heading, while a negative one ignores
    // the heading and picks a random angle: -90 gives 0 to 89 degrees.
    if (dir != -1) {
        if (t.rotation >= 0)
            e->rot = float(t.rotation) + float(dir) * ERASE_DEG_PER_UNIT;
        else
            e->rot = float(randBelow(-t.rotation));
    }
    e->offsetX = t.offsetX;
    e->offsetY = t.offsetY;
    bool moving = false;
    for (int k = 0; k < 3; ++k) {
        // Only a quarter of the given velocity is used. Whether the sprite counts as moving is
        // judged on the full velocity cut to whole numbers, so a speed below 1 on each axis counts
        // as standing still.
        lone->vel[k] = vel[k] * 0.25f;
        if (int(vel[k]) != 0) moving = true;
    }
    // A standing sprite gets twice the life. The value passes through intptr_t because doLone
    // counts it below zero and casts it back the same way.
    e->work[4] = uintptr_t(intptr_t(moving ? t.life : 2 * t.life));
    return &t;
}

// Advances the sprite by one frame and returns 1 while it should be called again. Life falls by 2
// per running frame: above zero the sprite heads for scale2, after that for scale3 and the end
// alpha, and once life is below -2 x fade it is removed.
int doLone(LONE_WORK* lone) {
    EFF_WORK* e = lone->sprite;
    if (!e || !e->work[0]) return 0;
    const LONE_TYPE& t = *reinterpret_cast<const LONE_TYPE*>(e->work[0]);
    intptr_t life = intptr_t(e->work[4]);
    // Row 0 when moving starts at 10, reaches 0 after 5 steps and -22 after 11 more; the call
    // after that finds -22 below -20 and removes the sprite.
    if (life < -2 * t.fade) {
        eeffsubRemoveSprite(lone->sprite);
        return 0;
    }
    if (!eeffsubAlive(e)) {
        lone->sprite = nullptr;
        return 0;
    }
    // Each step closes 1/rate of the gap that is left, so the size slows down as it nears its
    // target. A rate of 0, as in row 10, means jumping to the target at once and must not reach
    // the division.
    const float k = t.rate != 0.0f ? 1.0f / t.rate : 1.0f;
    // While effects are halted the sprite neither moves nor ages, yet 1 is returned so that the
    // owning process keeps waiting for it.
    if (!eraseEffRunning() && lone->fighter != FT_ZHAL) return 1;
    for (int i = 0; i < 3; ++i) {
        e->pos[i] += lone->vel[i];
        lone->vel[i] -= lone->vel[i] / 16.0f;
    }
    if (life > 0) {
        life -= 2;
        e->scaleX += (t.scale2[0] - e->scaleX) * k;
        e->scaleY += (t.scale2[1] - e->scaleY) * k;
        // This branch is only entered with life above zero, so the switch to the end animation is
        // asked for exactly once, on the step that uses up the life.
        if (life <= 0 && t.endAnim == 1) toEnd(e);
    } else {
        life -= 2;
        e->scaleX += (t.scale3[0] - e->scaleX) * k;
        e->scaleY += (t.scale3[1] - e->scaleY) * k;
        // Alpha moves towards endAlpha by at most `step` and never past it. With a step of 0 it
        // does not move whatever endAlpha says: row 7 stays at 192 although its end value is 240.
        const int d = int(t.endAlpha) - e->alpha;
        e->alpha = int16_t(e->alpha + (d > t.step ? t.step : d < -int(t.step) ? -int(t.step) : d));
    }
    e->work[4] = uintptr_t(life);
    return 1;
}

void eraseLone(LONE_WORK* lone) { eeffsubRemoveSprite(lone->sprite); }

// Runs one lone sprite as a whole process: one doLone call per frame until it reports the end.
void operateLone(ERASE_EFF_DATA* slot, int type, int16_t dir) {
    LONE_WORK l;
    initLone(&l, slot->pos, slot->vel, dir, type, slot->side);
    // initLone has copied what it needs, so the request goes back to its pool before the long
    // wait; `slot` must not be read below this line.
    freeEraseEffWork(slot);
    while (doLone(&l)) TSNextProcess(1);
    eraseLone(&l);
}

// Like operateLone, with two sprite types at the same place that may end at different times.
void operateLone2(ERASE_EFF_DATA* slot, int type1, int type2, int16_t dir) {
    LONE_WORK l[2];
    initLone(&l[0], slot->pos, slot->vel, dir, type1, slot->side);
    initLone(&l[1], slot->pos, slot->vel, dir, type2, slot->side);
    freeEraseEffWork(slot);
    for (;;) {
        // Both results are taken before the test. Joining the two calls with a short-circuit
        // operator would stop the second sprite from stepping whenever the first one is still
        // alive.
        const int a = doLone(&l[0]);
        const int b = doLone(&l[1]);
        if (!a && !b) break;
        TSNextProcess(1);
    }
    eraseLone(&l[0]);
    eraseLone(&l[1]);
}

// Keeps up to four sprites flying out of a drifting centre for `frames` running frames. A sprite
// that ends is started again at a new angle while the budget lasts; afterwards the loop only waits
// for the remaining ones to finish.
void operateLone3(ERASE_EFF_DATA* slot, int type, int16_t dir, int frames) {
    LONE_WORK l[4] = {};
    // Delays fall by 2 per running frame, so the four sprites first start after 1, 3, 5 and 7
    // frames instead of together.
    int delay[4] = {1, 5, 9, 13};
    // Angles are in 4096ths of a turn. At first the four starting angles cover the half turn from
    // dir + 1024; spread falls by 16 per running frame, so after 64 frames it is 0 and they cover
    // the full turn. The step between neighbours grows from 512 to 1024.
    int spread = 1024, span = 4096 - 2 * spread;
    float centre[3], drift[3];
    // Centre, drift and side are copied because sprites are started again long after the request
    // has been freed.
    for (int k = 0; k < 3; ++k) {
        centre[k] = slot->pos[k];
        drift[k] = slot->vel[k];
    }
    const int side = slot->side;
    int budget = 2 * frames;
    freeEraseEffWork(slot);
    auto start = [&](int i) {
        // The mask keeps the angle within 0 to 4095, so the value handed to initLone as direction
        // can never be the -1 that means no direction.
        const int angle = (dir + spread + (span / 4) * i + randRange(-512, 511)) & 0xfff;
        float c, s;
        eraseEffCosSin(angle, &c, &s);
        // The outward speed of 80 becomes 20 per frame, since initLone takes a quarter of the
        // velocity.
        const float v[3] = {80.0f * c + drift[0], 80.0f * s + drift[1], drift[2]};
        initLone(&l[i], centre, v, int16_t(angle), type, side);
    };
    for (;;) {
        // While effects are halted, step and drag are 0, so the centre, the budget, the delays and
        // the spread all stand still together.
        const bool run = eraseEffRunning();
        const int step = run ? 2 : 0;
        const float drag = run ? 1.0f / 8.0f : 0.0f;
        for (int k = 0; k < 3; ++k) {
            centre[k] += run ? drift[k] : 0.0f;
            drift[k] -= drift[k] * drag;
        }
        budget -= step;
        bool any = false;
        for (int i = 0; i < 4; ++i) {
            if (delay[i] < 1) {
                if (doLone(&l[i])) {
                    any = true;
                } else {
                    eraseLone(&l[i]);
                    if (budget >= 0) {
                        start(i);
                        // A start that got no sprite does not count as alive; otherwise a full
                        // sprite pool could keep the process waiting for nothing.
                        any = any || l[i].sprite;
                    }
                }
            } else {
                delay[i] -= step;
                if (delay[i] <= 0) start(i);
                any = true;  // still to come
            }
        }
        spread -= 8 * step;
        if (spread < 0) spread = 0;
        span = 4096 - 2 * spread;
        // Both conditions are needed: the budget alone would cut off sprites in mid-flight, and a
        // moment without sprites can occur while the budget still allows new ones.
        if (budget < 0 && !any) break;
        TSNextProcess(1);
    }
    for (LONE_WORK& e : l) eraseLone(&e);
}

// ---- flame fans ------------------------------------------------------------------------

// clang-format off
const FIRE_TYPE effFireType[FIRE_TYPE_NUM] = {
    // sprite            table       speed drift hold rot delay flags   colour                scale          step
    {EI(common, 8),   13,          12,  12,  60,  0, 32, 0x000, {255, 255, 255, 255}, {0.1f, 0.1f},  {0.025f, 0.025f}},  // 0
    {EI(tamuron, 1),  FT_TAMURON,  12,  12,  30, 90, 32, 0x001, {255, 255, 255, 255}, {0.1f, 0.1f},  {0.025f, 0.025f}},  // 1
    {EI(dorak, 4),    FT_DORAK,     8,   8,  16,  0,  6, 0x003, {255, 255, 255, 255}, {0.3f, 0.3f},  {0.075f, 0.075f}},  // 2
    {EI(lirel, 16),   FT_LIREL,    36,  36,  40,  0,  1, 0x203, {255, 255, 255, 255}, {0.1f, 0.1f},  {0.02f, 0.02f}},    // 3
    {EI(brond, 4),    FT_BROND,    24,  24,  12,  0,  2, 0x203, {127, 127, 127, 255}, {0.3f, 0.3f},  {0.06f, 0.06f}},    // 4
    {EI(fenro, 12),   FT_FENRO,     8,   8,  16,  0,  2, 0x232, {255, 255, 255, 192}, {0.3f, 0.3f},  {0.06f, 0.06f}},    // 5
    {EI(nessa, 1),    FT_NESSA,    24,  24,  12,  0,  2, 0x608, {192, 192, 192, 255}, {0.2f, 0.2f},  {0.04f, 0.04f}},    // 6
    {EI(zhal, 2),     FT_ZHAL,     12,  12,   8, 90,  2, 0x040, {192, 192, 192, 255}, {0.1f, 0.3f},  {0.02f, 0.06f}},    // 7
    {EI(zhal, 7),     FT_ZHAL,     16,  16,   8, 90,  2, 0x040, {192, 192, 192, 255}, {0.1f, 0.4f},  {0.02f, 0.06f}},    // 8
    {EI(solen, 24),   FT_SOLEN,    -6, -24,  16,  0,  2, 0x032, {255, 255, 255,  64}, {0.4f, 0.4f},  {0.06f, 0.06f}},    // 9
    {EI(common, 8),   13,          12,  12,  30,  0, 32, 0x432, {255, 255, 255, 255}, {0.14f, 0.14f}, {0.025f, 0.025f}}, // 10
    {EI(fenro, 28),   FT_FENRO,    -6, -24,  16,  0,  2, 0x032, {255, 255, 255,  64}, {0.8f, 0.8f},  {0.12f, 0.12f}},    // 11
};
// clang-format on

namespace {

// Bytes of a string before its first control byte (at least 1).
int animLength(const uint8_t* s) {
    if (!s) return 1;
    // The cap of 255 ends the scan on a string without a control byte. The result is at least 1
    // because initFire uses it as a divisor.
    int n = 0;
    while (n < 255 && s[n] < 0x80) ++n;
    return n > 0 ? n : 1;
}

// Direction of a velocity's x and y parts in degrees: the angle from the origin to the point
// (v[0], v[1]), converted from 4096ths of a turn.
float headingDegrees(const float* v) { return float(vecAcchi2Kocchi(0.0f, 0.0f, v[0], v[1])) * ERASE_DEG_PER_UNIT; }

// Steps a sprite's animation back by one position; the frames until the next step.
int stepBack(EFF_WORK* e, int rearm) {
    // The position only goes back when it is above 0 and the byte after it is neither 0x80 nor
    // 0x81. Otherwise the sprite stays where it is and is tried again after 2 ticks, which is one
    // running frame.
    const uint8_t* s = e->anim[0];
    if (s && e->frame > 0 && s[e->frame + 1] != 0x80 && s[e->frame + 1] != 0x81) {
        e->frame = uint16_t(e->frame - 1);
        return rearm;
    }
    return 2;
}

}  // namespace

// Builds `count` chains of `length` sprites, stored one after the other so that chain i starts at
// elem[i * length]. Element 0 of a chain is its head, which flies on its own; the others are
// pulled along behind it by doFire. All sprites start hidden.
void initFire(FIRE_WORK* fire, const float* source, const float* vel, int16_t dir, int count, int length, int type,
              int side) {
    for (FIRE_ELEM& el : fire->elem) el = FIRE_ELEM{};
    if (count < 1) count = 1;
    if (length < 1) length = 1;
    // Too many elements cost chains first, not length. If a single chain is already longer than
    // the array, the whole division gives 0 chains, and the next test turns that into one chain
    // filling the array.
    if (count * length > FIRE_ELEM_MAX) count = FIRE_ELEM_MAX / length;
    if (count < 1) {
        count = 1;
        length = FIRE_ELEM_MAX;
    }
    if (type < 0 || type >= FIRE_TYPE_NUM) type = 0;
    fire->count = uint8_t(count);
    fire->length = uint8_t(length);
    fire->type = uint8_t(type);
    fire->endFlags = 0;
    const FIRE_TYPE& t = effFireType[type];
    const int slot = eraseEffSceneSlot(t.table, side, nullptr);
    const int L = animLength(t.sprite->anim[0]);
    // The full turn is divided evenly and each chain gets a random angle inside its own share.
    // With 4 chains a share is 1024, so chain i flies within 512 of dir + i x 1024; a lone chain
    // goes exactly along dir.
    const int share = 4096 / count;
    for (int i = 0; i < count; ++i) {
        FIRE_ELEM* chain = &fire->elem[i * length];
        int angle = dir;
        if (count > 1) angle = dir + i * share + randBelow(share) - 4096 / (2 * count);
        float c, s;
        eraseEffCosSin(angle & 0xfff, &c, &s);
        float v[3];
        // Each axis loses up to 3 units of speed at random, and what is missing goes into depth.
        // With speed 12 along x and a loss of 2, x is 10 and z is sqrt(144 - 100), about 6.6.
        v[0] = (t.speed - float(randBelow(4))) * c;
        v[1] = (t.speed - float(randBelow(4))) * s;
        // The squared rest can be negative: in the rows with speed -6 the random loss makes the
        // value larger in size, for example -9, and 36 - 81 has no root. Depth speed then comes
        // from `vel` alone.
        const float zz = t.speed * t.speed - v[0] * v[0] - v[1] * v[1];
        v[2] = (zz > 0.0f ? std::sqrt(zz) : 0.0f) + vel[2];
        v[0] += vel[0] * 0.25f;
        v[1] += vel[1] * 0.25f;
        // Only the head's delay is used; it holds back the whole chain. It is 1 to t.delay ticks
        // at 2 per running frame, so a row with 32 spreads the starts over up to 16 frames.
        chain[0].delay = int8_t(1 + randBelow(t.delay));
        const float heading = headingDegrees(v) + float(t.rotation);
        for (int j = 0; j < length; ++j) {
            FIRE_ELEM& el = chain[j];
            for (int k = 0; k < 3; ++k) {
                el.vel[k] = v[k];
                // With FIRE_BEHIND the chain starts stretched out behind the source. Without it
                // the head starts 12 steps ahead and each follower 4 steps less, so the fourth
                // element sits on the source itself.
                el.pos[k] = (t.flags & FIRE_BEHIND) ? source[k] - v[k] * float(j)
                                                    : source[k] + v[k] * float(12 - 4 * j);
            }
            el.spin = el.spinSpeed = 0.0f;
            // The start values are even and doFire takes off 2 or 0, so the counter hits zero
            // exactly, which the `== 0` tests there rely on. Followers wait longer between steps
            // than the head.
            el.step = int8_t(2 * j + 4);
            EFF_WORK* e = effectSet(nullptr, t.sprite, slot, EFF_HIDDEN);
            el.sprite = e;
            // Position and velocity are already set at this point, so an element without a sprite
            // still serves as the point its follower is pulled towards.
            if (!e) continue;
            for (int k = 0; k < 3; ++k) e->pos[k] = el.pos[k];
            e->scaleX = (t.scale[0] - float(j) * t.scaleStep[0]) * kEeffsubSpriteScale;
            e->scaleY = (t.scale[1] - float(j) * t.scaleStep[1]) * kEeffsubSpriteScale;
            e->rot = heading;
            // Elements nearer the head start later in the animation, and the remainder keeps the
            // position inside the string. With length 4 and a long enough string they start at 8,
            // 6, 4 and 2.
            e->frame = uint16_t(((length - j) * 2) % L);
            setColours(e, t.colour[0], t.colour[1], t.colour[2]);
            e->alpha = t.colour[3];
        }
    }
}

// Steps every chain by one frame and returns how many waiting chains and live sprites it met;
// callers go on until it is 0. Each chain waits hidden, flies for the row's hold time while its
// animation is stepped back again and again, and then takes the ending its row's flags ask for.
int doFire(FIRE_WORK* fire) {
    const bool run = eraseEffRunning();
    const int a = run ? 2 : 0;
    const float drag = run ? 1.0f / 64.0f : 0.0f;
    const float m = run ? 1.0f : 0.0f;
    const FIRE_TYPE& t = effFireType[fire->type];
    const int length = fire->length;
    // After the start the head's delay counts on below zero as the chain's age. It stops just
    // under this limit, so for hold 60 it goes no lower than -122. The field is an int8_t, which
    // means a row's hold must not exceed 63.
    const int end = -2 * t.hold;
    int count = 0;
    for (int i = 0; i < fire->count; ++i) {
        FIRE_ELEM* chain = &fire->elem[i * length];
        FIRE_ELEM& head = chain[0];
        if (head.delay > 0) {
            head.delay = int8_t(head.delay - a);
            // The delay belongs to the head, but the whole chain is shown at once when it runs
            // out.
            if (head.delay <= 0)
                for (int j = 0; j < length; ++j)
                    if (eeffsubAlive(chain[j].sprite)) chain[j].sprite->flags &= ~EFF_HIDDEN;
            // A waiting chain counts as alive; without this the caller would end the effect before
            // the late chains had appeared.
            ++count;
            continue;
        }
        if (head.delay >= end) head.delay = int8_t(head.delay - a);
        for (int k = 0; k < 3; ++k) head.pos[k] += head.vel[k] * m;
        head.vel[0] -= head.vel[0] * drag;
        // The vertical speed closes 1/64 of its gap to -drift per frame, so drift 12 gives a first
        // change of -0.1875 from rest. The rows with a negative drift are drawn the other way, and
        // FIRE_NO_DRIFT merely slows the motion to nothing.
        head.vel[1] += (-((t.flags & FIRE_NO_DRIFT) ? 0.0f : t.drift) - head.vel[1]) * drag;
        if (eeffsubAlive(head.sprite)) {
            bool removed = false;
            if (head.step > 0) {
                head.step = int8_t(head.step - a);
                if (head.step == 0) {
                    // While the hold time lasts, the animation is pushed back a position whenever
                    // the step counter runs out, which keeps the sprite from playing through to
                    // its end.
                    if (head.delay < end) {
                        if (t.flags & FIRE_END_ANIM) {
                            toEnd(head.sprite);
                        } else if (t.flags & FIRE_REMOVE_HEAD) {
                            eeffsubRemoveSprite(head.sprite);
                            removed = true;
                        }
                        head.step = -1;  // no further steps
                        // endFlags belongs to the whole fan, so the first head to finish starts
                        // the fading and resizing of every chain that has left its delay. Only the
                        // low byte of the row's flags is kept.
                        fire->endFlags = uint8_t(t.flags & 0xff);
                    } else {
                        head.step = int8_t(stepBack(head.sprite, 4));
                    }
                }
            }
            // The removal above has set head.sprite to null, so a removed head must skip the
            // writes to it.
            if (!removed) {
                for (int k = 0; k < 3; ++k) head.sprite->pos[k] = head.pos[k];
                head.sprite->rot = headingDegrees(head.vel) + float(t.rotation) + head.spin;
                head.spin += m * head.spinSpeed;
                ++count;
            }
        } else {
            // The head's position was moved above regardless of its sprite, so the followers still
            // have a point to chase after it is gone.
            head.sprite = nullptr;
        }
        for (int j = 1; j < length; ++j) {
            FIRE_ELEM& el = chain[j];
            const FIRE_ELEM& prev = chain[j - 1];
            for (int k = 0; k < 3; ++k) {
                el.pos[k] += el.vel[k] * m;
                // The follower is pulled towards the element ahead, which has already moved this
                // frame: the new speed is the mean of the old one and a quarter of the gap. With
                // speed 12 and a gap of 40 it becomes (12 + 10) / 2 = 11.
                el.vel[k] = (el.vel[k] + (prev.pos[k] - el.pos[k]) * 0.25f) * 0.5f;
            }
            if (!eeffsubAlive(el.sprite)) {
                el.sprite = nullptr;
                continue;
            }
            if (el.step > 0) {
                el.step = int8_t(el.step - a);
                if (el.step == 0) {
                    // A follower stops stepping back only when its own chain's hold time is over
                    // and the fan has begun to end; with just one of the two it keeps its
                    // animation going.
                    if (head.delay < end && fire->endFlags) {
                        if (fire->endFlags & FIRE_END_ANIM) toEnd(el.sprite);
                        el.step = -1;
                    } else {
                        el.step = int8_t(stepBack(el.sprite, 2 * j + 4));
                    }
                }
            }
            for (int k = 0; k < 3; ++k) el.sprite->pos[k] = el.pos[k];
            el.sprite->rot = headingDegrees(el.vel) + float(t.rotation) + el.spin;
            el.spin += m * el.spinSpeed;
            ++count;
        }
        if (fire->endFlags) {
            const int f = fire->endFlags;
            // When a row sets more than one fade flag, 16 wins over 8 and 8 over 32.
            const int fade = (f & FIRE_FADE_16) ? 16 : (f & FIRE_FADE_8) ? 8 : (f & FIRE_FADE_32) ? 32 : 0;
            const int amount = fade * int(m);
            for (int j = 0; j < length; ++j) {
                // A reference to the chain's own field, so that a removal here also clears the
                // stored pointer.
                EFF_WORK*& e = chain[j].sprite;
                if (!eeffsubAlive(e)) continue;
                if (fade) {
                    // Removing the sprite before the subtraction keeps alpha from going below
                    // zero. At 16 per frame, 255 is down to 15 after 15 frames and the sixteenth
                    // removes the sprite. While halted the amount is 0 and nothing is removed
                    // here.
                    if (e->alpha < amount) {
                        eeffsubRemoveSprite(e);
                        continue;
                    }
                    e->alpha = int16_t(e->alpha - amount);
                }
                const float g = (f & FIRE_GROW) ? 1.04f : (f & FIRE_SHRINK) ? 0.96f : 1.0f;
                e->scaleX *= g;
                e->scaleY *= g;
                // A shrinking sprite on a looping animation would never end: once
                // it is too small to see it goes.
                if (g < 1.0f && e->scaleX < kGoneScale && e->scaleY < kGoneScale) eeffsubRemoveSprite(e);
            }
        }
    }
    // Sprites were counted before the fade, so one removed in this pass is still included and the
    // caller sees 0 one call later at the earliest.
    return count;
}

void eraseFire(FIRE_WORK* fire) {
    const int n = fire->count * fire->length;
    for (int i = 0; i < n && i < FIRE_ELEM_MAX; ++i) eeffsubRemoveSprite(fire->elem[i].sprite);
}

// A fan whose chains wander: initFire builds it, then each chain gets a turn timer of 10 to 39
// ticks and each sprite half its alpha. `timers` needs room for every chain initFire may make, and
// *speed has to be passed on to each doRandRun call.
void initRandRun(FIRE_WORK* fire, const float* source, const float* vel, int16_t dir, int count, int length, int type,
                 float* speed, int32_t* timers, int side) {
    initFire(fire, source, vel, dir, count, length, type, side);
    *speed = effFireType[fire->type].drift;
    for (int i = 0; i < fire->count; ++i) timers[i] = randBelow(30) + 10;
    for (int i = 0; i < fire->count * fire->length; ++i)
        if (EFF_WORK* e = fire->elem[i].sprite) e->alpha = int16_t(e->alpha / 2);
}

// Adds turning, growth and a slow fade on top of doFire. Only the heads are steered; the followers
// come round because doFire pulls them after the element in front.
int doRandRun(FIRE_WORK* fire, float speed, int elapsed, int32_t* timers) {
    const bool run = eraseEffRunning();
    const int a = run ? 2 : 0;
    const float drag = run ? 0.98f : 1.0f;
    const float grow = run ? 1.02f : 1.0f;
    const int length = fire->length;
    for (int i = 0; i < fire->count; ++i) {
        FIRE_ELEM* chain = &fire->elem[i * length];
        FIRE_ELEM& head = chain[0];
        head.vel[0] *= drag;
        head.vel[1] *= drag;
        timers[i] -= a;
        if (timers[i] < 0) {
            // The two points are passed the other way round than in headingDegrees, which gives
            // the opposite direction. With up to a quarter turn of chance to either side, the
            // chain turns back instead of running off.
            const int heading = vecAcchi2Kocchi(head.vel[0], head.vel[1], 0.0f, 0.0f) + randRange(-1024, 1023);
            float c, s;
            eraseEffCosSin(heading & 0xfff, &c, &s);
            head.vel[0] = speed * c;
            head.vel[1] = speed * s;
            // The longer the effect has run, the longer the pause before the next turn can be: 60
            // elapsed gives 10 to 39 ticks. Below 2 the bound is 0 and the pause is always 10.
            timers[i] = randBelow(elapsed / 2) + 10;
        }
        for (int j = 0; j < length; ++j) {
            EFF_WORK* e = chain[j].sprite;
            if (!eeffsubAlive(e)) continue;
            if (e->alpha >= a) e->alpha = int16_t(e->alpha - a);
            e->scaleX *= grow;
            e->scaleY *= grow;
        }
    }
    // The heads' new velocities must be in place before this call, which moves them and lets the
    // followers react.
    return doFire(fire);
}

void eraseRandRun(FIRE_WORK* fire) { eraseFire(fire); }

// ---- the talisman ----------------------------------------------------------------------

// clang-format off
const float effGohuPolyPos[8][3][3] = {
    {{0.25f, 0.5f, 0}, {-0.75f, 0.5f, 0}, {0.25f, -1.5f, 0}},
    {{-0.25f, 1.5f, 0}, {-0.25f, -0.5f, 0}, {0.75f, -0.5f, 0}},
    {{-0.25f, 0.5f, 0}, {-0.25f, -1.5f, 0}, {0.75f, 0.5f, 0}},
    {{-0.75f, -0.5f, 0}, {0.25f, -0.5f, 0}, {0.25f, 1.5f, 0}},
    {{-0.25f, -0.5f, 0}, {0.75f, -0.5f, 0}, {-0.25f, 1.5f, 0}},
    {{0.25f, -1.5f, 0}, {0.25f, 0.5f, 0}, {-0.75f, 0.5f, 0}},
    {{0.25f, -0.5f, 0}, {0.25f, 1.5f, 0}, {-0.75f, -0.5f, 0}},
    {{0.75f, 0.5f, 0}, {-0.25f, 0.5f, 0}, {-0.25f, -1.5f, 0}},
};
// Picture coordinates of the eight triangles, relative to the picture's corner. They all share the
// middle point (64, 128) and together cover 128 by 256. Row i belongs to row i of effGohuPolyPos
// and effGohuPolyOffs, so the three tables must be kept in the same order.
const float effGohuTexUV[8][3][2] = {
    {{64, 256}, {128, 256}, {64, 128}}, {{128, 256}, {128, 128}, {64, 128}},
    {{128, 128}, {128, 0}, {64, 128}},  {{128, 0}, {64, 0}, {64, 128}},
    {{64, 0}, {0, 0}, {64, 128}},       {{0, 0}, {0, 128}, {64, 128}},
    {{0, 128}, {0, 256}, {64, 128}},    {{0, 256}, {64, 256}, {64, 128}},
};
// Where each triangle's own origin lies in the whole talisman. Adding it to the corner that shows
// the picture's middle gives (0, 0): for row 0, (0.25, -1.5) + (-0.25, 1.5). That is what makes
// the pieces fit together at the start.
const float effGohuPolyOffs[8][2] = {
    {-0.25f, 1.5f}, {-0.75f, 0.5f}, {-0.75f, -0.5f}, {-0.25f, -1.5f},
    {0.25f, -1.5f}, {0.75f, -0.5f}, {0.75f, 0.5f},   {0.25f, 1.5f},
};
// The same 2 by 4 rectangle cut along one diagonal into two halves. Both are measured from the
// rectangle's own centre, so no offset table is needed.
const float effGohuPolyPos2[2][3][3] = {
    {{1, 2, 0}, {-1, 2, 0}, {1, -2, 0}},
    {{-1, -2, 0}, {1, -2, 0}, {-1, 2, 0}},
};
const float effGohuTexUV2[2][3][2] = {
    {{0, 256}, {128, 256}, {0, 0}},
    {{128, 0}, {0, 0}, {128, 256}},
};
// A thin slanted quad, 6 units long and 0.6 wide; kScaleIcePoly brings it to 192 by 19.2.
const float effIcePolyPos[4][3] = {{3, 0.3f, 0.2f}, {1, -0.3f, 0.2f}, {-3, -0.3f, 0.2f}, {-1, 0.3f, 0.2f}};
// clang-format on

namespace {

// initFu spaces the pieces with the same factor of 30 written out, so the two values must change
// together or the pieces no longer meet.
const float kScaleGohuPoly[3] = {30, 30, 30};
const float kScaleIcePoly[3] = {32, 32, 32};

// A textured triangle of the talisman picture for this frame.
void gohuTriangle(const FU_PIECE& p, int scene, const float (*corners)[3], const float (*uv)[2]) {
    const EFFECT_INFO* row = EI(tamuron, 5);
    const EFFECT_COORD* c = effTextureFrame(row, 0);
    int tex = -1;
    float uvs[6];
    // The scene index and the scene's number are checked before use. If either fails, or no
    // picture is found, tex stays -1 and the triangle is set up without picture coordinates.
    if (c && scene >= 0 && scene < 4 && effectSceneID[scene] >= 0) {
        tex = effectSceneID[scene] | int(c->texture);
        for (int k = 0; k < 3; ++k) {
            uvs[2 * k] = float(c->u) + uv[k][0];
            uvs[2 * k + 1] = float(c->v) + uv[k][1];
        }
    }
    POLY_WORK* poly = SetPolyFT3(nullptr, tex >= 0 ? uvs : nullptr, tex, 255);
    // Without a free record the triangle is missing for this frame only; the piece's motion is
    // handled by the caller and goes on.
    if (!poly) return;
    poly->bias = 0.0f;
    poly->flags = 0;
    for (int k = 0; k < 3; ++k)
        for (int a = 0; a < 3; ++a) poly->vertex[k][a] = corners[k][a];
    for (auto& col : poly->color) col[0] = col[1] = col[2] = col[3] = 255;
    setPolyMatrix(poly, nullptr, p.pos, p.rot, kScaleGohuPoly);
    decideSortPos(poly, p.pos, &corners[0][0]);
}

// m is 1 or 0 and drag is 0 while halted, so a halted piece keeps its place and speed. Sideways
// and depth speed die away, while vertical speed settles at -12, which makes the pieces fall.
void movePiece(FU_PIECE& p, float m, float drag) {
    for (int k = 0; k < 3; ++k) p.pos[k] += p.vel[k] * m;
    p.vel[0] -= p.vel[0] * drag;
    p.vel[1] += (-12.0f - p.vel[1]) * drag;
    p.vel[2] -= p.vel[2] * drag;
    p.rot[0] += m * float(p.spin[0]);
    p.rot[1] += m * float(p.spin[1]);
}

}  // namespace

// Prefers the caller's own side when FT_TAMURON plays there, then the other side, and falls back
// to the own side's slot. Unlike eraseEffSceneSlot it always returns 0 or 1.
int fuSceneSlot(int side) {
    const bool p1 = pl1data.fighter == FT_TAMURON, p2 = pl2data.fighter == FT_TAMURON;
    if (side == 1) return p2 ? 1 : p1 ? 0 : 1;
    return p1 ? 0 : p2 ? 1 : 0;
}

// Places the eight triangles so that they form the whole talisman, turned to the request's
// direction, and gives each an outward push. A dir of -1 means no direction: the heading counts as
// 0 and the request's velocity is ignored.
void initFu(FU_PIECE* pieces, const ERASE_EFF_DATA* slot) {
    const bool none = int16_t(slot->dir) == -1;
    const float bx = none ? 0.0f : slot->vel[0] * 0.5f, by = none ? 0.0f : slot->vel[1] * 0.5f;
    const float base = none ? 0.0f : float(slot->dir) * ERASE_DEG_PER_UNIT;
    const float rotZ = 90.0f - base;
    const float a = (rotZ - 180.0f) * -1.0f * ERASE_DEG_TO_RAD;
    const float c = std::cos(a), s = std::sin(a);
    for (int i = 0; i < 8; ++i) {
        FU_PIECE& p = pieces[i];
        // Each piece has its own direction, 45 degrees from its neighbour's, plus 0 to 40.5
        // degrees of chance in steps of 4.5.
        float angle = float(randBelow(10)) * 0.2f * 22.5f + base - float(i + 1) * 45.0f;
        angle = std::fmod(angle, 360.0f);
        if (angle < 0.0f) angle += 360.0f;
        float speed = 5.0f + float(randBelow(10));
        // These are the four pieces whose origin lies 0.75 to the side; they fly off at five
        // sixths of the drawn speed.
        if (i == 1 || i == 2 || i == 5 || i == 6) speed *= 0.8333333f;
        const float r = (angle - 180.0f) * -1.0f * ERASE_DEG_TO_RAD;
        p.vel[0] = speed * std::cos(r) + bx;
        p.vel[1] = speed * std::sin(r) + by;
        p.vel[2] = 0.0f;
        p.rot[0] = p.rot[1] = 0.0f;
        p.rot[2] = rotZ;
        p.spin[0] = int8_t(randRange(-10, 9));
        p.spin[1] = int8_t(randRange(-10, 9));
        const float ox = effGohuPolyOffs[i][0], oy = effGohuPolyOffs[i][1];
        // The piece's offset is turned with the talisman before it is applied. For heading 0 the
        // angle is 90 degrees, so piece 0 with offset (-0.25, 1.5) starts at 45 below the source's
        // x and 7.5 below its y.
        p.pos[0] = slot->pos[0] - 30.0f * (ox * c + oy * s);
        p.pos[1] = slot->pos[1] - 30.0f * (oy * c - ox * s);
        p.pos[2] = slot->pos[2];
        p.life = 0;
    }
    // Piece 0 holds the timer and the scene slot for the whole set; the same fields of the other
    // pieces are not used.
    pieces[0].timer = 0;
    pieces[0].slot = uint8_t(fuSceneSlot(slot->side));
}

// Moves and draws all eight pieces. The timer rises by 2 per running frame, so the first false
// result comes on the 41st such frame, at 82; while halted the pieces are still drawn, but in
// place.
int doFu(FU_PIECE* pieces) {
    const bool run = eraseEffRunning();
    const float m = run ? 1.0f : 0.0f, drag = run ? 1.0f / 16.0f : 0.0f;
    if (run) pieces[0].timer = uint8_t(pieces[0].timer + 2);
    for (int i = 0; i < 8; ++i) {
        movePiece(pieces[i], m, drag);
        gohuTriangle(pieces[i], pieces[0].slot, effGohuPolyPos[i], effGohuTexUV[i]);
    }
    return pieces[0].timer < 81;
}

// Tears the talisman into two halves that fly off at right angles to the direction. Each half has
// a puff sprite, hidden for now. The puffs lie in the caller's memory, so that memory has to last
// as long as doFu2 is being called.
void initFu2(FU_PIECE* halves, EFF_WORK* puffs, const ERASE_EFF_DATA* slot) {
    const int scene = fuSceneSlot(slot->side);
    const float deg = float(slot->dir) * ERASE_DEG_PER_UNIT;
    float dc, ds;
    eraseEffCosSin(slot->dir, &dc, &ds);
    for (int i = 0; i < 2; ++i) {
        FU_PIECE& h = halves[i];
        float angle = deg + (i == 0 ? -90.0f : 90.0f);
        angle = std::fmod(angle, 360.0f);
        if (angle < 0.0f) angle += 360.0f;
        const float speed = 5.0f + float(randBelow(10));
        const float r = (angle - 180.0f) * -1.0f * ERASE_DEG_TO_RAD;
        // On top of the sideways push and the request's full velocity, both halves are thrown back
        // by 20 against the direction.
        h.vel[0] = speed * std::cos(r) + slot->vel[0] - 20.0f * dc;
        h.vel[1] = speed * std::sin(r) + slot->vel[1] - 20.0f * ds;
        h.vel[2] = 0.0f;
        h.rot[0] = h.rot[1] = 0.0f;
        h.rot[2] = 90.0f - deg;
        h.spin[0] = int8_t(randRange(-10, 9));
        h.spin[1] = int8_t(randRange(-10, 9));
        for (int k = 0; k < 3; ++k) h.pos[k] = slot->pos[k];
        // 20 to 39 ticks at 2 per running frame, so the halves turn into puffs after 10 to 20
        // frames and rarely both at once.
        h.life = int8_t(20 + randBelow(20));
        EFF_WORK* e = effectSet(&puffs[i], EI(tamuron, 1), scene, EFF_HIDDEN);
        if (e) {
            for (int k = 0; k < 3; ++k) e->pos[k] = slot->pos[k];
            e->scaleX = e->scaleY = 0.0f;
        }
    }
    halves[0].timer = 0;
    halves[0].slot = uint8_t(scene);
}

// Each half goes through two stages told apart by its life: above zero the triangle flies, and
// from there down to -40 the puff drifts on in its place. The result depends on the puffs alone: 1
// while at least one of them is alive and listed.
int doFu2(FU_PIECE* halves, EFF_WORK* puffs) {
    const bool run = eraseEffRunning();
    const float m = run ? 1.0f : 0.0f;
    for (int i = 0; i < 2; ++i) {
        FU_PIECE& h = halves[i];
        EFF_WORK* puff = &puffs[i];
        const bool puffOn = eeffsubAlive(puff) && isDrawListed(&puff->head);
        if (h.life > 0) {
            h.life = int8_t(h.life - 2 * int(m));
            movePiece(h, m, run ? 1.0f / 16.0f : 0.0f);
            gohuTriangle(h, halves[0].slot, effGohuPolyPos2[i], effGohuTexUV2[i]);
            // Life passes from positive to below 1 in one call only, so the puff is placed and
            // shown once, where the triangle was last drawn.
            if (h.life < 1 && puffOn) {
                for (int k = 0; k < 3; ++k) puff->pos[k] = h.pos[k];
                puff->scaleX = puff->scaleY = 1.92f;
                puff->flags &= ~EFF_HIDDEN;
            }
        } else if (h.life > -40) {
            float drag = 0.0f;
            if (run) {
                h.life = int8_t(h.life - 2);
                drag = 1.0f / 8.0f;
            }
            for (int k = 0; k < 3; ++k) h.pos[k] += h.vel[k];
            h.vel[0] -= h.vel[0] * drag;
            h.vel[1] += (-12.0f - h.vel[1]) * drag;
            h.vel[2] -= h.vel[2] * drag;
            if (puffOn) {
                for (int k = 0; k < 3; ++k) puff->pos[k] = h.pos[k];
                // Once life is at -40 neither branch runs for this half again, so the end
                // animation is requested once and the puff is left to play it out.
                if (h.life <= -40) toEnd(puff);
            }
        }
    }
    for (int i = 0; i < 2; ++i)
        if (eeffsubAlive(&puffs[i]) && isDrawListed(&puffs[i].head)) return 1;
    return 0;
}

// ---- ice shards ------------------------------------------------------------------------

void initIcePoly(ICE_SHARD* shards, const ERASE_EFF_DATA* slot) {
    const bool none = int16_t(slot->dir) == -1;
    const float bx = none ? 0.0f : slot->vel[0] * 0.25f, by = none ? 0.0f : slot->vel[1] * 0.25f;
    const float base = none ? 0.0f : float(slot->dir) * ERASE_DEG_PER_UNIT;
    const float a = ((90.0f - base) - 180.0f) * -1.0f * ERASE_DEG_TO_RAD;
    // A fixed shift by direction, added to x and taken from y below. For heading 0 the angle is 90
    // degrees, which gives -16: the whole cloud moves 16 down in x and 16 up in y.
    const float w = (std::cos(a) - std::sin(a)) * 16.0f;
    for (int i = 0; i < 8; ++i) {
        ICE_SHARD& sh = shards[i];
        const float speed = (5.0f + float(randBelow(10))) * 2.4f;
        float v[3] = {float(randRange(-32, 31)), float(randRange(-32, 31)), float(randRange(-32, 31))};
        NgrVect_normal(v);
        sh.vel[0] = v[0] * speed + bx;
        sh.vel[1] = v[1] * speed + by;
        sh.vel[2] = v[2] * speed;
        sh.rot[0] = float(ksRand());
        sh.rot[1] = float(ksRand());
        sh.rot[2] = 0.0f;
        // 96 to 127, because doIcePoly doubles the value for the quad; the largest result is 254
        // and still fits a byte.
        sh.alpha = uint8_t(96 + randBelow(32));
        sh.spin[0] = int8_t(randRange(-10, 9));
        sh.spin[1] = int8_t(randRange(-10, 9));
        sh.pos[0] = slot->pos[0] + float(randRange(-8, 7)) * 16.0f + w;
        sh.pos[1] = slot->pos[1] + float(randRange(-8, 7)) * 16.0f - w;
        sh.pos[2] = slot->pos[2] + float(randRange(-8, 7)) * 16.0f;
    }
    shards[0].timer = 0;
}

int doIcePoly(ICE_SHARD* shards) {
    const bool run = eraseEffRunning();
    const int fade = run ? 4 : 0;
    const float drag = run ? 1.0f / 16.0f : 0.0f;
    if (run) shards[0].timer = uint8_t(shards[0].timer + 2);
    for (int i = 0; i < 8; ++i) {
        ICE_SHARD& sh = shards[i];
        for (int k = 0; k < 3; ++k) sh.pos[k] += sh.vel[k];
        sh.rot[0] += float(sh.spin[0]);
        sh.rot[1] += float(sh.spin[1]);
        sh.vel[0] -= sh.vel[0] * drag;
        sh.vel[2] -= sh.vel[2] * drag;
        sh.vel[1] += (-6.0f - sh.vel[1]) * drag;
        // The comparison keeps the byte from wrapping below zero. At 4 per running frame a shard
        // is fully faded after 24 to 32 frames, before the timer ends the effect at 41.
        sh.alpha = uint8_t(sh.alpha > fade ? sh.alpha - fade : 0);
        POLY_WORK* poly = SetPolyFT4(nullptr, nullptr, -1, 2 * sh.alpha);
        // The shard has already been moved and faded, so a frame without a free record costs only
        // its drawing.
        if (!poly) continue;
        poly->bias = 0.0f;
        poly->flags = 0;
        for (int k = 0; k < 4; ++k) {
            for (int a = 0; a < 3; ++a) poly->vertex[k][a] = effIcePolyPos[k][a];
            poly->color[k][0] = poly->color[k][1] = poly->color[k][2] = 128;
            poly->color[k][3] = 255;
        }
        setPolyMatrix(poly, nullptr, sh.pos, sh.rot, kScaleIcePoly);
        decideSortPos(poly, sh.pos, &effIcePolyPos[0][0]);
    }
    return shards[0].timer < 81;
}

// ---- the light burst -----------------------------------------------------------------------

namespace {

// Six directions with six steps each, worked out at compile time. Along a direction the sprite
// shrinks from 1 to 0.25 while its offset is divided by the same factor: the first one goes from
// (25, -15) out to (100, -60) as alpha falls from 192 to 112.
struct TracerTable {
    float row[36][4];
    constexpr TracerTable() : row{} {
        const float base[6][2] = {{25, -15}, {-25, -15}, {0, 30}, {-25, 15}, {25, 15}, {0, -30}};
        for (int d = 0; d < 6; ++d)
            for (int k = 0; k < 6; ++k) {
                const float scale = 1.0f - 0.15f * float(k);
                row[d * 6 + k][0] = base[d][0] / scale;
                row[d * 6 + k][1] = base[d][1] / scale;
                row[d * 6 + k][2] = scale;
                row[d * 6 + k][3] = float(192 - 16 * k);
            }
    }
};
constexpr TracerTable kTracer{};

}  // namespace

const float tracerOffset[36][4] = {
#define KS_TRACER_ROW(i) {kTracer.row[i][0], kTracer.row[i][1], kTracer.row[i][2], kTracer.row[i][3]}
#define KS_TRACER_6(i) KS_TRACER_ROW(i), KS_TRACER_ROW(i + 1), KS_TRACER_ROW(i + 2), KS_TRACER_ROW(i + 3), \
                       KS_TRACER_ROW(i + 4), KS_TRACER_ROW(i + 5)
    KS_TRACER_6(0), KS_TRACER_6(6), KS_TRACER_6(12), KS_TRACER_6(18), KS_TRACER_6(24), KS_TRACER_6(30),
#undef KS_TRACER_6
#undef KS_TRACER_ROW
};

// Sends `count` sprites out evenly round the circle and starts each at a different place in the
// tracerOffset cycle. *size belongs to the caller and must be handed to every doLit call, which
// shrinks it.
void initLit(LIT_SPRITE* burst, const ERASE_EFF_DATA* slot, float* size, int count) {
    if (count < 1) count = 1;
    *size = 0.4f;
    const int scene = slot->side == 1 ? (pl2data.fighter == FT_ONDREI ? 1 : 0) : (pl1data.fighter == FT_ONDREI ? 0 : 1);
    // Non-zero only when the request moves by at least one whole unit on some axis. doLit uses it
    // both as a switch and as the growing width of the swirl.
    const uint8_t trail = (int(slot->vel[0]) || int(slot->vel[1]) || int(slot->vel[2])) ? 20 : 0;
    for (int i = 0; i < count; ++i) {
        LIT_SPRITE& l = burst[i];
        const int angle = (slot->dir + i * (4096 / count) + randRange(-16, 15)) & 0xfff;
        float speed = float(6 + randBelow(2));
        if (i & 1) speed *= 0.5f;
        float c, s;
        eraseEffCosSin(angle, &c, &s);
        l.vel[0] = speed * c;
        l.vel[1] = speed * s;
        l.vel[2] = 0.0f;
        // The start is six steps out along the sprite's own direction. The request's velocity is
        // added only afterwards, so it affects the flight but not the starting ring.
        l.pos[0] = slot->pos[0] + 6.0f * l.vel[0];
        l.pos[1] = slot->pos[1] + 6.0f * l.vel[1];
        l.pos[2] = slot->pos[2];
        l.vel[0] += slot->vel[0] * 0.25f;
        l.vel[1] += slot->vel[1] * 0.25f;
        l.sprite = effectSet(nullptr, EI(ondrei, 1), scene, 0);
        if (l.sprite) {
            for (int k = 0; k < 3; ++k) l.sprite->pos[k] = l.pos[k];
            l.sprite->scaleX = l.sprite->scaleY = 0.0f;
        }
        // Spreads the sprites over the 72 phases: with 6 of them they start 12 apart, which is one
        // whole direction of the table.
        l.phase = uint8_t(i * (72 / count));
        l.kind = uint8_t(randBelow(4));
        l.trail = trail;
        l.life = 0;
    }
    // Sprite 0 keeps the life of the whole burst. This has to follow the loop, which sets every
    // life to 0.
    burst[0].life = 40;
}

// Each running frame moves a sprite to the next row of tracerOffset, so it flickers through all 36
// rows. The burst ends when the shared life drops below 0, after 41 running frames; for the second
// half of that time *size loses a sixteenth per frame.
int doLit(LIT_SPRITE* burst, float* size, int count) {
    const bool run = eraseEffRunning();
    const int b = run ? 2 : 0;
    const float drag = run ? 1.0f / 16.0f : 0.0f, m = run ? 1.0f : 0.0f;
    if (run) {
        burst[0].life = int8_t(burst[0].life - 1);
        if (burst[0].life < 20) *size -= *size / 16.0f;
    }
    for (int i = 0; i < count; ++i) {
        LIT_SPRITE& l = burst[i];
        // Phase goes up by 2 and is halved for the row number, so the row advances by one per
        // running frame and wraps after row 35.
        int phase = l.phase + b;
        if (phase > 71) phase -= 72;
        l.phase = uint8_t(phase);
        const float* row = tracerOffset[l.phase / 2];
        // Sprites of kind 0, about a quarter of them, use the mean of the current and the starting
        // size, so they shrink only half as far as the rest.
        const float sz = l.kind == 0 ? (*size + 0.4f) * 0.5f * row[2] : *size * row[2];
        for (int k = 0; k < 3; ++k) l.pos[k] += l.vel[k] * m;
        if (!eeffsubAlive(l.sprite)) {
            l.sprite = nullptr;
            continue;
        }
        EFF_WORK* e = l.sprite;
        if (l.trail) {
            for (float& v : l.vel) v -= v * drag;
            // At the starting value of 20 the factor is 1 and the offset equals that of a still
            // burst. It rises by 2 per frame up to 240, where the swirl is 12 times as wide.
            e->pos[0] = l.pos[0] + float(l.trail) * row[0] * 0.05f;
            e->pos[1] = l.pos[1] + float(l.trail) * row[1] * 0.05f;
            e->pos[2] = l.pos[2];
            l.trail = uint8_t(l.trail + b > 240 ? 240 : l.trail + b);
        } else {
            e->pos[0] = l.pos[0] + row[0];
            e->pos[1] = l.pos[1] + row[1];
            e->pos[2] = l.pos[2];
        }
        e->scaleX = e->scaleY = sz * kEeffsubSpriteScale;
        e->alpha = int16_t(row[3]);
    }
    return burst[0].life >= 0;
}

void eraseLit(LIT_SPRITE* burst, int count) {
    for (int i = 0; i < count; ++i) eeffsubRemoveSprite(burst[i].sprite);
}

// ---- dot clouds ------------------------------------------------------------------------

namespace {

struct DotKind {
    float spawn, keep, speed;
};
const DotKind dotsData[6] = {{100, 200, -10}, {100, 200, -10}, {100, 240, -18},
                             {100, 240, -18}, {100, 240, -18}, {100, 240, -18}};
// The colours of the dot kinds (a table of this unit alone).
const uint8_t eeffsubConcentCol[6][4] = {{240, 64, 32, 224},  {64, 64, 255, 192}, {255, 255, 255, 224},
                                  {255, 0, 51, 224},   {224, 224, 0, 224}, {255, 255, 255, 224}};
const float concentAng[3] = {0, 0, 0};

}  // namespace

// Returns null for an unknown kind, otherwise what setDots returns; Dot allows for a null cloud.
DOTS* setEffDots(const float* pos, int count, int kind) {
    if (kind < 0 || kind >= 6) return nullptr;
    const DotKind& k = dotsData[kind];
    return setDots(pos, nullptr, k.spawn, k.keep, concentAng, 360.0f, k.speed, eeffsubConcentCol[kind], count);
}

// Hands a dot cloud to a process of its own so that the caller need not wait for it. The request
// is copied because the caller's may be freed before the new process runs; if none can be had, the
// cloud is left out.
void goDotTask(const ERASE_EFF_DATA* slot, int kind, int frames) {
    ERASE_EFF_DATA* d = waitEraseEffWork();
    if (!d) return;
    for (int k = 0; k < 3; ++k) {
        d->pos[k] = slot->pos[k];
        d->vel[k] = 0.0f;
    }
    d->dir = slot->dir;
    d->side = slot->side;
    // Doubled because Dot takes off 2 per running frame.
    d->param = 2 * frames;
    d->mode = int16_t(kind);
    d->func = Dot;
    startEraseEffTask(d, false);
}

void Dot(ERASE_EFF_DATA* slot) {
    DOTS* cloud = setEffDots(slot->pos, 16, slot->mode);
    // Read before the request is freed on the next line, as with the kind and the position above.
    int left = slot->param;
    freeEraseEffWork(slot);
    while (left > 0) {
        TSNextProcess(1);
        if (eraseEffRunning()) left -= 2;
    }
    // The waiting time is spent even without a cloud, so the process lasts about as long either
    // way.
    if (!cloud) return;
    // Set only after the waiting time: from here on the cloud is to run out, and the loop below
    // waits for it.
    cloud->state |= PARTICLE_ONE_SHOT;
    // Until the cloud has finished (or has left its list some other way).
    while (!(cloud->state & PARTICLE_FINISHED) && (cloud->head.kind & DRAW_IN_LIST)) TSNextProcess(1);
}

#undef EI
