// What Solen's moves share (solenMoves.h).
#include <cstring>

#include "effect/Effect.h"
#include "moves/solen/solenMoves.h"
#include "player/Hitcheck.h"
#include "player/anim/mtctrl.h"

// Small helpers without state of their own, which turn a scene slot, a model part, an attack id or
// a pair of sprite words into the record or value behind it.
PL_DATA* solenSceneOwner(int sceneSlot) { return sceneSlot == 0 ? &pl1data : &pl2data; }

void solenSetWorkVelocity(EFF_WORK* e, float vx, float vy) {
    effSetWorkF(e, 1, vx);
    effSetWorkF(e, 2, vy);
}

void solenPartWorld(const PL_DATA* pl, int part, float* out) {
    out[0] = pl->posX;
    out[1] = pl->posY;
    out[2] = pl->posZ;
    const MT_DATA* mt = pl->motion;
    // The fighter's position is already in out, so a missing motion or a part out of range leaves
    // that as the answer.
    if (mt && part >= 0 && part < MT_PART_MAX) std::memcpy(out, mt->pos[part], 3 * sizeof(float));
}

int solenHitClass(int16_t attackId) {
    const HIT_INFO* h = getHitInfo(attackId);
    if (!h || !h->target) return -1;
    // The class field of a slot sits where a fighter record keeps its side.
    return static_cast<const PL_DATA*>(h->target)->side;
}

PL_DATA* solenHitFighter(int16_t attackId) {
    const HIT_INFO* h = getHitInfo(attackId);
    if (!h || !h->target) return nullptr;
    auto* who = static_cast<PL_DATA*>(h->target);
    return who->side < 2 ? who : nullptr;
}

void solenKeepSlot(EFF_WORK* e, int wordSlot, int wordSerial, const FA_DATA* slot) {
    e->work[wordSlot] = reinterpret_cast<uintptr_t>(slot);
    e->work[wordSerial] = slot ? slot->serial : 0;
}

FA_DATA* solenKeptSlot(const EFF_WORK* e, int wordSlot, int wordSerial) {
    auto* fa = reinterpret_cast<FA_DATA*>(e->work[wordSlot]);
    // The serial guards against reuse: if 7 was kept and the slot now carries 8, the pointer still
    // looks valid but belongs to another use, so the caller gets null.
    if (!fa || fa->status == 0 || fa->serial != uint32_t(e->work[wordSerial])) return nullptr;
    return fa;
}
