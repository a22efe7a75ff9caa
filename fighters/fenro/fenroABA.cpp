// Fenro's dash attack: while he strikes, a spiral of water circles his striking
// limb on a widening ring, sliding back along it, and droplets spray off.
#include <cmath>
#include <cstring>

#include "VXLlib/Exproduc.h"
#include "VXLlib/NgrPrjGroup.h"
#include "effect/Poly.h"
#include "fighters/abaEffect.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"

namespace {

constexpr float kFenroABARadToDeg = 57.29578f;
constexpr float kFenroABADegToRad = 0.01745328f;
constexpr float kFenroABATurn = 30.0f;  // degrees a frame, common and own
constexpr float kAhead = 50.0f;         // the spiral's centre, ahead of the feet
constexpr int kFenroABAEvery = 4;
constexpr float kDropScale = 0.64f;
constexpr float kDropRadius = 75.0f;
constexpr float kDropWiden = 3.0f;
constexpr int32_t kDriftStep = 20;
constexpr int kDropAge = 8;
constexpr float kSpray = 125.0f;

// Per player: the spiral's common turn and its centre, read by the drops.
float rotAll[2];
float occurPos[2][3];

// A drop circles the limb's axis round the centre, its ring widening, while it
// slides back along the limb faster every frame; it fades once a few frames old.
void fenroAbaFunc(EFF_WORK* e) {
    const int side = e->slot & 1;
    const float oldX = e->pos[0], oldY = e->pos[1];
    float phase = effWorkF(e, 1), r = effWorkF(e, 2);
    const float angle = effWorkF(e, 3);
    const int32_t drift = int32_t(uint32_t(e->work[4]));
    const float th = (180.0f - (phase + rotAll[side])) * kFenroABADegToRad;
    effSetWorkF(e, 1, phase + kFenroABATurn);
    const float local[3] = {0.0f, r * std::sin(th), r * std::cos(th)};
    effSetWorkF(e, 2, r + kDropWiden);
    const float* c = occurPos[side];
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrTranslatef(c[0], c[1], c[2]);
    NgrRotateZf(-angle);
    NgrTransToWorld(local, e->pos);
    NgrPopMatrix();
    e->pos[0] += float(drift) * std::cos(angle * kFenroABADegToRad);
    e->pos[1] -= float(drift) * std::sin(angle * kFenroABADegToRad);
    e->work[4] = uint32_t(drift + kDriftStep);
    e->rot = 90.0f - std::atan2(e->pos[1] - oldY, e->pos[0] - oldX) * kFenroABARadToDeg;
    e->scaleX += 0.05f;
    e->scaleY += 0.05f;
    if (e->age > kDropAge) {
        e->alpha = int16_t(e->alpha - 16);
        if (e->alpha <= 0) deleteDrawList(&e->head);
    }
}

void fenroABASpiral(const PL_DATA* pl, int side, int p, int counter) {
    rotAll[side] += kFenroABATurn;
    float tip[3], root[3];
    abaPart(pl, p, tip);
    abaPart(pl, p - 2, root);
    float dir[3] = {tip[0] - root[0], tip[1] - root[1], tip[2] - root[2]};
    NgrVect_normal(dir);
    const float g = -std::atan2(-dir[1], -dir[0]) * kFenroABARadToDeg;
    float a[3], b[3];
    abaPart(pl, 14, a);
    abaPart(pl, 17, b);
    for (int k = 0; k < 3; ++k) occurPos[side][k] = (a[k] + b[k]) * 0.5f + kAhead * dir[k];
    if (counter % kFenroABAEvery == 0) {
        if (EFF_WORK* e = abaSprite(pl, &fenroEffectInfo[3], 0, occurPos[side], kDropScale, kDropScale)) {  // EFC04
            e->func = fenroAbaFunc;
            effSetWorkF(e, 1, 0.0f);
            effSetWorkF(e, 2, kDropRadius);
            effSetWorkF(e, 3, g);
            e->work[4] = 0;
        }
    }
    static constexpr uint8_t kColour[4][4] = {
        {0, 255, 255, 255}, {0, 127, 255, 255}, {0, 63, 255, 255}, {255, 255, 255, 255}};
    const float rot[3] = {0.0f, 0.0f, -g};
    DOTS* d = setDots(occurPos[side], nullptr, 10.0f, 400.0f, rot, 20.0f, -20.0f, kColour[ksRand() & 3], 1);
    if (!d) return;
    switch (ksRand() & 3) {
    case 0:
        d->pos[0] += kSpray * dir[1];
        d->pos[1] -= kSpray * dir[0];
        d->rot[2] += 20.0f;
        break;
    case 1:
        d->pos[0] -= kSpray * dir[1];
        d->pos[1] += kSpray * dir[0];
        d->rot[2] -= 20.0f;
        break;
    default: break;
    }
    d->state |= PARTICLE_ONE_SHOT;
}

}  // namespace

void fenroABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    const int side = pl->side & 1;
    const int p = abaAttackPart(pl);
    rotAll[side] = 0.0f;
    int counter = 0;
    uint16_t prevCue = ABA_NO_CUE;
    for (;;) {
        const uint16_t cue = fa->cue;
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        if (cue == ABA_CUE_STRIKE) fenroABASpiral(pl, side, p, counter);
        prevCue = cue;
        ++counter;
        TSNextProcess(1);
        if (abaEnded(fa)) break;
        abaWaitStopSlow();
    }
}
