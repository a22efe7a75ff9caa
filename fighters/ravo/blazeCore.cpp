// Ravo's throw effect (row 105): while he holds his victim, sparks run down his
// body and embers rise from it, a flash bursts between his hands at each step
// of the throw, and the blow sets off a chain of explosions on the victim. It
// only draws: the blow is his own attack.
#include <cstdint>

#include "effect/Effect.h"
#include "effect/Poly.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/common/moveFrame.h"
#include "moves/common/throwCue.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kBlazeCoreSoundBurst = 44;
constexpr int kFirstPart = 3, kPartCount = 14;  // the body parts 3 to 16
constexpr int kHandR = 8, kHandL = 11;
constexpr int kBlazeCoreChain = 4;  // explosions still to follow the first
const uint8_t kEmber[4][4] = {{192, 0, 0, 255}, {255, 192, 0, 255}, {255, 127, 0, 255}, {255, 127, 63, 255}};
constexpr float kBlazeCoreFlashScale[4] = {2.56f, 3.2f, 3.84f, 4.48f};

// A point moved by `length` in the 12-bit direction a.
void offset(float* p, float length, int a) {
    float ux, uy;
    faDirection(uint16_t(a), &ux, &uy);
    p[0] += length * ux;
    p[1] += length * uy;
}

// A body part from 3 to 16, never the one picked last.
int pickPart(int& last) {
    int p;
    do p = ksRand() % kPartCount + kFirstPart;
    while (p == last);
    last = p;
    return p;
}

// The world position of a part of Ravo's model plus k times his body's up axis.
void partAbove(const MT_DATA* mt, int part, float k, float* out) {
    for (int i = 0; i < 3; ++i) out[i] = mt->pos[part][i] + k * mt->matrix[0][4 + i];
}

void flash(const PL_DATA* pl) {
    const MT_DATA* mt = pl->motion;
    if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, EFF_NO_CULL)) {
        for (int i = 0; i < 3; ++i) e->pos[i] = (mt->pos[kHandR][i] + mt->pos[kHandL][i]) / 2.0f;
        e->scaleX = e->scaleY = 0.0f;
        e->flags &= ~EFF_TOWARD;
        const int length = ksRand() & 127;
        offset(e->pos, float(length), ksRand() & 4095);
        e->scaleX = e->scaleY = kBlazeCoreFlashScale[ksRand() & 3];
        e->rayOffset = -float(ksRand() & 255);
        e->rot = float(ksRand() % 360);
    }
    plSound(pl, kBlazeCoreSoundBurst);
}

void blazeCoreSpark(const PL_DATA* pl, int& last) {
    const MT_DATA* mt = pl->motion;
    EFF_WORK* e = effectSet(nullptr, &ravoEffectInfo[4], pl->side & 1, EFF_NO_SCALE);
    if (!e) return;
    e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
    e->scaleX = 1.92f;
    e->scaleY = 0.0f;
    partAbove(mt, pickPart(last), 1.5f, e->pos);
    e->scaleY = (ksRand() & 1) ? -1.92f : 1.92f;
    switch (ksRand() & 3) {
    case 0:
        for (auto& c : e->color) c[0] = 191;
        break;
    case 1:
        for (auto& c : e->color) c[1] = 0;
        break;
    case 2:
        for (auto& c : e->color) c[0] = c[1] = 127;
        break;
    default: break;
    }
    e->flags &= ~EFF_TOWARD;
    e->rot = -90.0f;
    e->rayOffset = float(64 - (ksRand() & 128));
    e->func = ravoScript::sparkEffFunc;
    // It drifts down the body.
    for (int i = 0; i < 3; ++i) effSetWorkF(e, 1 + i, -0.3f * mt->matrix[0][4 + i]);
}

void embers(const PL_DATA* pl, int& last) {
    const MT_DATA* mt = pl->motion;
    float at[3];
    partAbove(mt, pickPart(last), 7.5f, at);
    const float rot[3] = {mt->rootRot[0], mt->rootRot[1], mt->rootRot[2] + 90.0f};
    const float speed = float(-15 + 2 * (ksRand() & 3));
    if (DOTS* d = setDots(at, nullptr, 300.0f, 500.0f, rot, 10.0f, speed, kEmber[ksRand() & 3], 2)) d->state = 1;
}

// The first explosion of the chain, between the two fighters.
void blazeCoreBlast(const PL_DATA* pl) {
    const PL_DATA* vic = pl->opponent;
    if (EFF_WORK* e = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
        e->pos[0] = (pl->posX + (vic ? vic->posX : pl->posX)) / 2.0f;
        e->pos[1] = (pl->posY + (vic ? vic->posY : pl->posY)) / 2.0f;
        e->pos[2] = (pl->posZ + (vic ? vic->posZ : pl->posZ)) / 2.0f;
        e->scaleX = e->scaleY = 8.0f;
        e->func = ravoScript::bombEffFunc;
        e->work[0] = reinterpret_cast<uintptr_t>(vic);
        e->work[4] = kBlazeCoreChain;
    }
    plSound(pl, kBlazeCoreSoundBurst);
}

}  // namespace

void ravoScript::sparkEffFunc(EFF_WORK* e) {
    for (int i = 0; i < 3; ++i) e->pos[i] += effWorkF(e, 1 + i);
    e->scaleX += 0.1f;
    e->scaleY += e->scaleY > 0.0f ? 0.1f : -0.1f;
}

void ravoScript::bombEffFunc(EFF_WORK* e) {
    const int left = int(e->work[4]);
    if (left == 0 || e->age != 7 - left) return;
    // The next explosion of the chain, around where the victim is now.
    const PL_DATA* vic = reinterpret_cast<const PL_DATA*>(e->work[0]);
    if (EFF_WORK* n = effectSet(nullptr, &commonEffectInfo[7], 2, 0)) {
        n->pos[0] = vic ? vic->posX : e->pos[0];
        n->pos[1] = vic ? vic->posY : e->pos[1];
        const int length = ksRand() & 255;
        offset(n->pos, float(length), ksRand() & 4095);
        n->pos[2] = float(256 - (ksRand() & 511));
        n->scaleX = n->scaleY = 4.8f;
        n->rot = float(ksRand() % 360);
        n->func = ravoScript::bombEffFunc;
        n->work[0] = e->work[0];
        n->work[4] = uintptr_t(left - 1);
    }
    e->work[4] = 0;
}

void blazeCore(FA_DATA* fa) {
    const PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl || pl->fighter != FT_RAVO || !pl->motion) return;
    fa->cls = FA_CLS_SHOT;
    uint16_t prev = fa->cue;
    int lastPart = -1;
    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue == THROW_CUE_END) return;
        if (cue == THROW_CUE_BLOW) {
            blazeCoreBlast(pl);
            return;
        }
        if (cue != prev) flash(pl);
        if (!(timeSlow & 1)) {
            if ((ksRand() & 15) == 0) blazeCoreSpark(pl, lastPart);
            if ((ksRand() & 15) == 0) embers(pl, lastPart);
        }
        prev = fa->cue;
        TSNextProcess(1);
        while (timeStop) TSNextProcess(1);
        if (pl->status & PL_ST_BEING_HIT) fa->cue = THROW_CUE_END;
    }
}
