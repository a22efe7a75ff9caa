// Ikarumi's negative drain (row 133): the effect process of her draining grab
// (action 56). It lights an aura at five of her parts (0, 8, 11, 14, 17) with
// her sound 46, and from cue 1 on draws particles out of random parts of the
// opponent toward her, sized by the opponent's fighter, and throws electric
// arcs from his parts toward her, until cue 2 or her being hit; the aura and
// the particles then take themselves away (the aura over 8 frames, the
// particles at once). It registers no circles, and runs only for Ikarumi.
//
// The arcs of a frame follow a geometric draw (each with chance one half after
// the first); they stop once the electric pool has no room (an arc not made)
// and never pass the pool's 16 arcs. A fighter number beyond the particle-size
// table takes the size 1.0. The aura and particles name the move's slot by a
// checked reference (owner words 0 and 1).
#include <cmath>

#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/ikarumi/ikarumiMoves.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kAuraParts[5] = {0, 8, 11, 14, 17};
constexpr int kSoundAura = 46;      // own bank
constexpr int kOpponentParts = 18;  // the parts the particles and arcs leave from
constexpr int kArcsMax = 16;        // the electric pool's room
constexpr float kSthrowUnit = 0.087890625f;

const PL_DATA* sceneOwner(const EFF_WORK* e) { return e->slot == 0 ? &pl1data : &pl2data; }

// The slot the sprite is attached to is done: gone, or at cue 2.
bool slotDone(const EFF_WORK* e) {
    const FA_DATA* fa = faEffSlot(e, 0);
    return !fa || fa->cue == DRAIN_CUE_END;
}

uint8_t arcRand(int mask) { return uint8_t(ksRand() & mask); }

}  // namespace

const float negativeParticleSize[13] = {1.2f, 1.2f, 1.0f, 1.0f, 1.3f, 1.0f, 1.0f,
                                        1.2f, 1.5f, 1.2f, 1.0f, 1.2f, 1.1f};

float negativeParticleScale(int fighter) {
    const float s = fighter >= 0 && fighter < 13 ? negativeParticleSize[fighter] : 1.0f;
    return s * 1.28f;
}

void drainFx::orlaEffFunc(EFF_WORK* e) {
    faPartPosition(sceneOwner(e), int(e->work[2]), e->pos);
    if (e->work[3] != 0 || slotDone(e)) {
        e->work[3] = 1;  // detached for good
        e->alpha = int16_t(e->alpha - 16);
        if (e->alpha <= 0) deleteDrawList(&e->head);
    }
}

void drainFx::absorbEffFunc(EFF_WORK* e) {
    const PL_DATA* pl = sceneOwner(e);
    const float o[3] = {pl->posX, pl->posY, pl->posZ};
    for (int i = 0; i < 3; ++i) e->pos[i] += (o[i] - e->pos[i]) / 20.0f;
    const float k = effWorkF(e, 2);
    if (const MT_DATA* mt = pl->motion)
        for (int i = 0; i < 3; ++i) e->pos[i] -= k * mt->matrix[0][4 + i];
    effSetWorkF(e, 2, k - 0.1f > 0.1f ? k - 0.1f : 0.1f);
    e->scaleX -= 0.03f;
    e->scaleY -= 0.03f;
    e->alpha = int16_t(e->alpha - 8);
    const float dx = o[0] - e->pos[0], dy = o[1] - e->pos[1], dz = o[2] - e->pos[2];
    if (e->alpha <= 0 || e->scaleX <= 0.0f || std::sqrt(dx * dx + dy * dy + dz * dz) < 5.0f || slotDone(e))
        deleteDrawList(&e->head);
}

void negativeDrain(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    if (!faStartupGuard(fa, 0, FT_IKARUMI, 3, true)) return;
    const int side = pl->side & 1;
    PL_DATA* opp = pl->opponent;

    for (int part : kAuraParts) {
        EFF_WORK* e = effectSet(nullptr, &ikarumiEffectInfo[15], side, EFF_AWAY | EFF_DEPTH_CURVE);
        if (!e) continue;
        e->scaleX = e->scaleY = 2.56f;
        e->flags &= ~EFF_TOWARD;
        faPartPosition(pl, part, e->pos);
        e->rot = -90.0f;
        e->alpha = 127;
        faEffSlotSet(e, 0, fa);
        e->work[2] = uintptr_t(part);
        e->work[3] = 0;
        e->func = drainFx::orlaEffFunc;
    }
    plSound(pl, kSoundAura, 0);

    auto partOf = [&](float* p) { faPartPosition(opp, int(ksRand() % kOpponentParts), p); };
    for (;;) {
        if (fa->cue == DRAIN_CUE_END) break;
        if (fa->cue == DRAIN_CUE_DRAW && opp && faMovingFrame()) {
            if (ksRand() % 4 == 0) {
                if (EFF_WORK* e = effectSet(nullptr, &ikarumiEffectInfo[8], side, 0)) {
                    float p[3];
                    partOf(p);
                    e->pos[0] = p[0];
                    partOf(p);
                    e->pos[1] = p[1];
                    partOf(p);
                    e->pos[2] = p[2];
                    e->scaleX = e->scaleY = negativeParticleScale(opp->fighter);
                    for (auto& c : e->color) c[2] = uint8_t(128 + (ksRand() & 127));
                    e->rot = float(ksRand() % 360);
                    changeAnimPat(e, 0);
                    faEffSlotSet(e, 0, fa);
                    effSetWorkF(e, 2, 0.0f);
                    e->func = drainFx::absorbEffFunc;
                }
            }
            for (int arcs = 0; arcs < kArcsMax && (ksRand() & 1); ++arcs) {
                float p[3];
                partOf(p);
                const int b = vecAcchi2Kocchi(pl->posX, pl->posY, p[0], p[1]);
                const float rot[3] = {0.0f, 0.0f, -float(b) * kSthrowUnit};
                const float len = 0.8f * std::hypot(p[0] - pl->posX, p[1] - pl->posY);
                uint8_t c[3];
                if (ksRand() % 4 == 0) {
                    c[0] = c[1] = c[2] = 191;
                } else if (pl->costume == 0) {
                    c[0] = uint8_t(255 - arcRand(127)), c[1] = 0, c[2] = uint8_t(255 - arcRand(127));
                } else {
                    c[0] = uint8_t(255 - arcRand(127)), c[1] = uint8_t(191 - arcRand(127)), c[2] = 0;
                }
                if (!setElectric(p, rot, c, nullptr, len, 3, 30.0f, 2.0f)) break;
            }
        }
        TSNextProcess(1);
        if (faOwnerHit(fa)) break;
        while (timeStop) TSNextProcess(1);
    }
    fa->cue = DRAIN_CUE_END;
    plSoundOff(pl, kSoundAura);
    TSNextProcess(1);
}
