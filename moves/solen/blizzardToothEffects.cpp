// The ice of Solen's blizzard tooth: the emitters the move calls every frame
// of a state (each keeps its progress in an index and a timer the move owns,
// makes at most one sprite a call, and answers how far along the serpent's
// body it has come), the final blow's burst, the dissolving puff, and the
// sprites' callbacks.
//
// The timer rule of the emitters: every call lowers the timer by 2 on a moving
// frame; an emitter acts only once it is below 0 and then sets it again. An
// emitter whose sprite cannot be had leaves its timer as it found it and tries
// again on its next call.
#include <cmath>
#include <cstring>

#include "effect/Effect.h"
#include "effect/Emctrl.h"
#include "state/world.h"
#include "moves/solen/solenMoves.h"
#include "player/plsub.h"
#include "VXLlib/Exproduc.h"

namespace {

// Owner words: the velocity in words 2 to 4, the fade step, hold or spin word in word 5.
void setVelocity3(EFF_WORK* e, float x, float y, float z) {
    effSetWorkF(e, 1, x);
    effSetWorkF(e, 2, y);
    effSetWorkF(e, 3, z);
}
void move3(EFF_WORK* e) {
    e->pos[0] += effWorkF(e, 1);
    e->pos[1] += effWorkF(e, 2);
    e->pos[2] += effWorkF(e, 3);
}
int32_t word5(const EFF_WORK* e) { return int32_t(uint32_t(e->work[4])); }
void setWord5(EFF_WORK* e, int32_t v) { e->work[4] = uint32_t(v); }

// An item of the chain (1 to 7) from the pointer to item 1.
EM_ITEM* chainItem(EM_ITEM* const* items, int j) { return j >= 1 && j <= 7 ? items[j - 1] : nullptr; }
bool drawn(const EM_ITEM* it) { return it && (it->flags & EM_TRANSLUCENT); }
int bearing(const EM_ITEM* from, const EM_ITEM* to) {
    return vecAcchi2Kocchi(from->pos[0], from->pos[1], to->pos[0], to->pos[1]) & 0xfff;
}

// The timer rule; true when the emitter acts.
bool due(int16_t* timer, int r) {
    *timer = int16_t(*timer - 2 * r);
    return *timer < 0;
}

// An ice piece of row 5 at a point: scale 3.84 by 5.76, turned by the bearing.
EFF_WORK* icePiece(FA_DATA* slot, const float* at, int b, float k) {
    const PL_DATA* pl = slot->owner;
    EFF_WORK* e = effectSet(nullptr, &solenEffectInfo[5], pl ? pl->side & 1 : 0, EFF_TOWARD);
    if (!e) return nullptr;
    std::memcpy(e->pos, at, sizeof e->pos);
    e->scaleX = 3.84f;
    e->scaleY = 5.76f;
    e->rot = float(b) * SOLEN_DEG - 90.0f;
    e->alpha = 192;
    setVelocity3(e, slot->velX * 0.5f - slot->velX * k / 13.0f, slot->velY * 0.5f - slot->velY * k / 13.0f,
                 slot->work2 * 0.5f - slot->work2 * k / 13.0f);
    e->func = bltMoveEraseBroken;
    return e;
}

}  // namespace

void checkAppearEffect(FA_DATA* slot, float (*points)[3], float (*steps)[3], int16_t* count, int16_t* index,
                       int16_t* timer, int r, int period, float d) {
    if (*timer < 0) return;
    const int16_t was = *timer;
    if (!due(timer, r)) return;
    const PL_DATA* pl = slot->owner;
    const int i = *index;
    EFF_WORK* e = effectSet(nullptr, &solenEffectInfo[0], pl->side & 1, attractDemoFlag ? 0u : uint32_t{EFF_TOWARD});
    if (!e) {
        *timer = was;
        return;
    }
    std::memcpy(e->pos, points[i], sizeof e->pos);
    e->scaleX = e->scaleY = 3.84f * d;
    if (*count < 12) {
        float v[3] = {points[i][0] - pl->posX, points[i][1] - pl->posY, 0.0f};
        NgrVect_normal(v);
        for (int k = 0; k < 3; ++k) steps[i][k] = 12.0f * v[k];
        ++*count;
    }
    setVelocity3(e, steps[i][0], steps[i][1], steps[i][2]);
    setWord5(e, -4);
    e->func = bltMoveEraseCool;
    changeAnimPat(e, 2);
    *index = int16_t((i + 1) % 12);
    *timer = int16_t(2 * period);
}

int checkFreezeEffect(FA_DATA* slot, EM_ITEM* const* items, int n, int16_t* index, int16_t* timer, int period, int r) {
    const int q = *index;
    if (q >= 2 * n + 2) return 0;
    if (due(timer, r)) {
        const int j = 1 + q / 2;
        float at[3];
        bool make = false;
        bool skip = false;
        if ((q & 1) == 0) {
            const EM_ITEM* it = chainItem(items, j);
            if (drawn(it)) {
                if (attractDemoFlag == 1 && q >= 4) {
                    skip = true;
                } else {
                    std::memcpy(at, it->pos, sizeof at);
                    make = true;
                }
            }
        } else if (q < 12) {
            const EM_ITEM* a = chainItem(items, j);
            const EM_ITEM* b = chainItem(items, j + 1);
            if (drawn(a) && drawn(b)) {
                if (period == 0) {
                    skip = true;
                } else {
                    for (int k = 0; k < 3; ++k) at[k] = (a->pos[k] + b->pos[k]) * 0.5f;
                    make = true;
                }
            }
        }
        if (skip) {
            ++*index;
            *timer = int16_t(2 * period);
        } else if (make) {
            const PL_DATA* pl = slot->owner;
            if (EFF_WORK* e = effectSet(nullptr, &solenEffectInfo[0], pl->side & 1, EFF_TOWARD)) {
                std::memcpy(e->pos, at, sizeof e->pos);
                e->scaleX = e->scaleY = attractDemoFlag == 1 ? 0.288f : 3.84f;
                const float k = float(q) / 13.0f;
                setVelocity3(e, slot->velX * 0.25f - slot->velX * k, slot->velY * 0.25f - slot->velY * k,
                             slot->work2 * 0.25f - slot->work2 * k);
                e->func = bltMoveEraseFreeze;
                changeAnimPat(e, attractDemoFlag ? 4 : 2);
                e->frame = attractDemoFlag ? 16 : 8;
                e->alpha = 160;
                ++*index;
                *timer = int16_t(2 * period);
            }
        }
    }
    return q / 2 + 1;
}

int checkBrokenEffect(FA_DATA* slot, EM_ITEM* const* items, int n, int16_t* index, int16_t* timer, int period, int r) {
    const int q = *index;
    if (q >= 2 * n + 2) return 0;
    if (due(timer, r)) {
        const int j = 1 + q / 2;
        int b = -1;
        if (q == 0) {
            const EM_ITEM* i1 = chainItem(items, 1);
            const EM_ITEM* i2 = chainItem(items, 2);
            if (i1 && i2) b = bearing(i2, i1);
        } else {
            const EM_ITEM* a = chainItem(items, j);
            const EM_ITEM* c = chainItem(items, j + 1);
            const EM_ITEM* p = chainItem(items, j - 1);
            if (a && c && p && q <= 11) b = (bearing(a, p) + bearing(c, a)) >> 1;
        }
        if (b >= 0) {
            if (icePiece(slot, chainItem(items, j)->pos, b, float(q))) {
                *index = int16_t(q + 2);
                *timer = int16_t(period);
            }
        }
    }
    return q / 2 + 1;
}

void checkBrokenBombEffect(FA_DATA* slot, EM_ITEM* const* items) {
    const PL_DATA* pl = slot->owner;
    for (int k = 0; k < 6; ++k) {
        const EM_ITEM* it = chainItem(items, 1 + k);
        if (!it) continue;
        int b;
        if (k == 0) {
            const EM_ITEM* i2 = chainItem(items, 2);
            b = i2 ? bearing(i2, it) : (pl ? pl->rotY & 0xfff : 0);
        } else {
            const EM_ITEM* before = chainItem(items, k);
            const EM_ITEM* after = chainItem(items, 2 + k);
            b = before && after ? (bearing(it, before) + bearing(after, it)) >> 1 : slot->rotY & 0xfff;
        }
        icePiece(slot, it->pos, b, float(k));
    }
}

void bltEraseEff(FA_DATA* slot, float x, float y, float z) {
    if (attractDemoFlag) return;
    const PL_DATA* pl = slot->owner;
    EFF_WORK* e = effectSet(nullptr, &solenEffectInfo[0], pl ? pl->side & 1 : 0, EFF_TOWARD);
    if (!e) return;
    e->pos[0] = x + slot->velX;
    e->pos[1] = y + slot->velY;
    e->pos[2] = z + slot->work2;
    e->scaleX = e->scaleY = 7.68f;
    setVelocity3(e, slot->velX * 0.3f, slot->velY * 0.3f, slot->work2 * 0.3f);
    setWord5(e, -4);
    e->func = bltMoveEraseCool;
}

// A mote or a puff drifts and, once past its first 16 passes, fades by its step.
void bltMoveEraseCool(EFF_WORK* e) {
    move3(e);
    if (e->age > 16 && e->alpha > 16) e->alpha = int16_t(e->alpha + word5(e));
}

// The egg, let go at the launch, fades once past its hold.
void bltMoveEraseEgg(EFF_WORK* e) {
    if (e->age <= word5(e)) return;
    e->alpha = int16_t(e->alpha - 32);
    if (e->alpha <= 32) deleteDrawList(&e->head);
}

// An egg shard shows its first frame at full strength while held.
void bltMoveBrokenEgg(EFF_WORK* e) {
    if (e->age >= word5(e)) return;
    e->frame = 0;
    e->alpha = 255;
}

// A trail mote: drifts, spins down, swells toward 1.2 and fades.
void bltMoveTailCool(EFF_WORK* e) {
    move3(e);
    const float spin = float(word5(e));
    const float w = spin - spin / 32.0f;
    e->rot += w / 1024.0f;
    setWord5(e, int32_t(w));
    float s = e->scaleX / 6.4f;
    s += (1.2f - s) / 32.0f;
    e->scaleX = e->scaleY = 6.4f * s;
    e->alpha = int16_t(e->alpha - (e->alpha >> 6));
    e->offsetX += 0.125f;
}

// A frost piece: drifts and slows, swells, and fades down to 63.
void bltMoveEraseFreeze(EFF_WORK* e) {
    move3(e);
    e->scaleX += 0.12f;
    e->scaleY += 0.12f;
    for (int k = 1; k <= 3; ++k) effSetWorkF(e, k, effWorkF(e, k) * 0.95f);
    if (e->age > 8 && e->alpha >= 64) e->alpha = int16_t(e->alpha - 4);
}

// An ice piece: swells to its shape and falls.
void bltMoveEraseBroken(EFF_WORK* e) {
    move3(e);
    float s = e->scaleX / 6.4f, t = e->scaleY / 6.4f;
    s += (1.2f - s) / 16.0f;
    t += (1.8f - t) / 16.0f;
    e->scaleX = 6.4f * s;
    e->scaleY = 6.4f * t;
    effSetWorkF(e, 1, effWorkF(e, 1) + (0.0f - effWorkF(e, 1)) * 0.075f);
    effSetWorkF(e, 2, effWorkF(e, 2) + (-10.0f - effWorkF(e, 2)) * 0.075f);
    effSetWorkF(e, 3, effWorkF(e, 3) + (0.0f - effWorkF(e, 3)) * 0.075f);
}
