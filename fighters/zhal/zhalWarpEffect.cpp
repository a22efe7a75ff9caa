// Zhal's warp streak: a single streak sprite marks where he vanishes or
// reappears. The vanish streak grows tall while it widens, then narrows away;
// the appear streak starts tall and flattens into a wide flash.
#include "fighters/zhal/zhalScript.h"

#include "effect/Effect.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sound.h"
#include "state/records.h"

namespace {

constexpr int kSoundVanish = 45;  // own bank
constexpr int kSoundAppear = 46;
constexpr uint32_t kStreakFlags = EFF_DEPTH_CURVE | EFF_NO_CULL | EFF_TIME_SLOW | EFF_TIME_STOP;
constexpr float kNoPoint = 10000.0f;   // a fixed x at or beyond this: the streak follows its owner
constexpr float kAppearHeight = 9.6f;  // 1.5 x 6.4
constexpr float kWiden = 2.0f;

// The owner words: the fixed point (1, 2, 3) and the vanish streak's growth step (4).
const PL_DATA* zhalWarpEffectOwnerOf(const EFF_WORK* e) { return e->slot == 0 ? &pl1data : &pl2data; }
bool hasPoint(const EFF_WORK* e) { return effWorkF(e, 1) < kNoPoint; }
bool ownerHit(const PL_DATA* pl) { return (pl->status & PL_ST_BEING_HIT) != 0; }

void placeAt(EFF_WORK* e, const PL_DATA* pl, bool follow) {
    if (hasPoint(e)) {
        for (int k = 0; k < 3; ++k) e->pos[k] = effWorkF(e, 1 + k);
    } else if (follow) {
        e->pos[0] = pl->posX;
        e->pos[1] = pl->posY;
        e->pos[2] = pl->posZ;
    }
}

int32_t stepOf(const EFF_WORK* e) { return int32_t(uint32_t(e->work[4])); }

// Widens by its step while it grows taller; once wider than a full unit it
// narrows again, and goes at no width (14 frames).
void disappearEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = zhalWarpEffectOwnerOf(e);
    int32_t step = stepOf(e);
    placeAt(e, pl, step > 0);
    e->scaleX += float(step);
    e->scaleY += 1.0f;
    if (e->scaleX / 32.0f * 5.0f > 1.0f) {
        step = -step;
        e->work[4] = uint32_t(step);
    }
    if (e->scaleX <= 0.0f || ownerHit(pl)) deleteDrawList(&e->head);
}

// Follows its owner while still tall (four frames), flattening and widening
// until it has no height left (ten frames).
void appearEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = zhalWarpEffectOwnerOf(e);
    placeAt(e, pl, e->scaleY / 32.0f * 5.0f >= 1.0f);
    e->scaleX += kWiden;
    e->scaleY -= 1.0f;
    if (e->scaleY <= 0.0f || ownerHit(pl)) deleteDrawList(&e->head);
}

}  // namespace

EFF_WORK* zhalWarpEffect(PL_DATA* owner, int mode, const float* x, const float* y, const float* z) {
    if (!owner) return nullptr;
    plSound(owner, mode == ZHAL_WARP_VANISH ? kSoundVanish : kSoundAppear, 0);
    EFF_WORK* e = effectSet(nullptr, &zhalEffectInfo[1], owner->side & 1, kStreakFlags);  // EF802
    if (!e) return nullptr;
    for (float& p : e->pos) p = 0.0f;
    e->scaleX = e->scaleY = 0.0f;
    e->offsetX = -2.0f;
    if (mode == ZHAL_WARP_VANISH) {
        e->func = disappearEffFunc;
        e->work[4] = 1;
    } else {
        e->scaleY = kAppearHeight;
        e->func = appearEffFunc;
    }
    if (x && y && z) {
        effSetWorkF(e, 1, *x);
        effSetWorkF(e, 2, *y);
        effSetWorkF(e, 3, *z);
    } else {
        effSetWorkF(e, 1, kNoPoint);
    }
    return e;
}

void zhalWarp(FA_DATA* slot) {
    PL_DATA* pl = slot ? slot->owner : nullptr;
    if (!pl) return;
    slot->threat = 0;
    static constexpr float kOrigin = 0.0f;
    while (!ownerHit(pl)) {
        if (pl->padTrig & PAD_GUARD)
            zhalWarpEffect(pl, ZHAL_WARP_VANISH, &kOrigin, &kOrigin, &kOrigin);
        else if (pl->padTrig & PAD_START)
            zhalWarpEffect(pl, ZHAL_WARP_APPEAR, nullptr, nullptr, nullptr);
        TSNextProcess(1);
    }
}
