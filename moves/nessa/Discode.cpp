// Nessa's resonant disc (row 73): a ring of light that glides across the arena
// and swells until it touches something. No action launches it: her key traps
// (row 72), her harp through them and the symphony start it with startFA and
// fill the slot before its first frame:
//
//   posX, posY      where it starts (it glides at z 0)
//   velX, velY      its glide per moving frame
//   power           its damage
//   priv[0]         its tone: 0, 1 or 2 sound her bank's 39, 40 or 41; any
//                   other index is silent
//   priv[2]         its life in moving frames
//   priv[3]         its largest radius
//
// It takes the disc masks itself (struck by what strikes discs, striking what
// the special masks strike and the opponent's discs). Its circle starts at 0
// and grows 50 a moving frame up to priv[3], the attack registered before the
// target. A disc ends on its life, on a clash (silently: no clash effect) or on
// striking a fighter (the light painted on a fighter it hurt); a hit on another
// slot, one of her keys say, leaves it gliding on. Its ring shows at least ten
// frames, then lets go of the slot and fades over eight.
//
// One tone sounds once a player: the disc that finds its bit of resonanceFlag
// clear takes it and sounds it, and clears it two frames after its end; another
// disc of a sounding tone glides silently.
#include <algorithm>
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Effect.h"
#include "moves/common/moveFrame.h"
#include "moves/nessa/nessaMoves.h"
#include "player/Hitcheck.h"
#include "player/damKind.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

DISCODE_WORK discodeWork[2];

namespace {

constexpr uint32_t kTargetType[2] = {0x10000, 0x20000};
constexpr uint32_t kAttackMask[2] = {0xa622a, 0x59115};
constexpr float kGrowth = 50.0f;
constexpr int kFirstTone = 39;   // own bank: tones 39, 40 and 41
constexpr int kTones = 3;
constexpr int kRingShown = 10;   // the ring shows at least this many frames
constexpr int kRingRow = 14;     // EFB15, the ring of light
// Owner words of the ring: the slot (two words), its largest radius (float).
constexpr int kRingSlot = 0, kRingRadius = 2;

}  // namespace

// The ring follows its disc until the disc lets go (its work0 set) or its slot
// is gone, then fades 32 a call; it swells 0.5 a call up to the size that
// spans 0.8 of the disc's largest radius.
void discodeFx::ringEffFunc(EFF_WORK* e) {
    if (const FA_DATA* fa = faEffSlot(e, kRingSlot)) {
        if (fa->work0 != 0.0f) e->work[kRingSlot] = e->work[kRingSlot + 1] = 0;
        e->pos[0] = fa->posX;
        e->pos[1] = fa->posY;
    } else {
        e->work[kRingSlot] = e->work[kRingSlot + 1] = 0;
    }
    if (!faEffSlot(e, kRingSlot)) {
        e->alpha = int16_t(e->alpha - 32);
        if (e->alpha <= 0) {
            e->alpha = 0;
            deleteDrawList(&e->head);
            return;
        }
    }
    const int u = e->coord ? e->coord->divisor : 0;
    const float most = u > 0 ? effWorkF(e, kRingRadius) * 0.8f / (256.0f / float(u)) : 0.0f;
    e->scaleX = e->scaleY = std::min(e->scaleX + 0.5f, most);
}

void discode(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    while (timeStop) TSNextProcess(1);

    faSetUp(fa);
    fa->atkKind = DAM_BLOW4;
    fa->threat = FA_THREAT_OBJECT;
    fa->radius = 0.0f;
    fa->work0 = fa->work1 = fa->work2 = fa->work3 = 0.0f;
    fa->targetType = kTargetType[side];
    fa->attackMask = kAttackMask[side];
    fa->targetId = fa->attackId = -1;

    EFF_REF ring;
    if (EFF_WORK* e = effectSet(nullptr, &nessaEffectInfo[kRingRow], side, 0)) {
        e->pos[0] = fa->posX;
        e->pos[1] = fa->posY;
        e->pos[2] = 0.0f;
        e->scaleX = e->scaleY = 0.0f;
        faEffSlotSet(e, kRingSlot, fa);
        effSetWorkF(e, kRingRadius, float(fa->priv[3]));
        e->func = discodeFx::ringEffFunc;
        ring = e;
    }

    // The tone.
    const int32_t tone = fa->priv[0];
    bool toneOwner = false;
    uint8_t& resonance = discodeWork[side].resonanceFlag;
    if (tone >= 0 && tone < kTones && !(resonance & (1u << tone))) {
        resonance = uint8_t(resonance | (1u << tone));
        toneOwner = true;
        plSound(pl, kFirstTone + tone);
    }

    const float most = float(std::max<int32_t>(0, fa->priv[3]));
    for (int32_t life = 0; life < fa->priv[2];) {
        const bool moving = !(timeSlow & 1);
        if (moving) {
            fa->posX += fa->velX;
            fa->posY += fa->velY;
            fa->radius = std::min(fa->radius + kGrowth, most);
        }
        if (const PL_DATA* opp = pl->opponent)
            fa->rotY = uint16_t(vecAcchi2Kocchi(fa->posX, fa->posY, opp->posX, opp->posY) & 0xfff);
        fa->attackId = int16_t(setAttack(fa, fa->attackMask, fa->rotY, fa->posX, fa->posY, fa->radius));
        fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, fa->radius));
        if (moving) ++life;
        TSNextProcess(1);
        const FA_READ r = faRead(fa);
        if (fa->status & FA_ST_HIT) {
            getDamInfo(fa->targetId);
            break;
        }
        if (r.strike) {
            damageLight(pl);
            break;
        }
        while (timeStop) TSNextProcess(1);
    }
    fa->targetId = fa->attackId = -1;

    // A disc that ended at once still shows its ring for ten frames.
    while (EFF_WORK* e = ring.get()) {
        if (e->age >= kRingShown) break;
        TSNextProcess(1);
    }
    fa->work0 = 1.0f;
    fa->threat = FA_THREAT_NONE;
    TSNextProcess(2);
    if (toneOwner) resonance = uint8_t(resonance & ~(1u << tone));
}
