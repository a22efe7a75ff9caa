// The effect motion callbacks (effect/Efffunc.h).
#include "effect/Efffunc.h"

#include <cmath>

#include "VXLlib/Ngr.h"
#include "state/records.h"

namespace {

constexpr float kEfffuncDegToRad = 0.01745328f;

// The nearest a sprite orbits its slot, and the steps of its approach.
constexpr int kOrbitNear = 170;
constexpr int kOrbitStep = 16;
// The slot phase from which the orbit recedes.
constexpr int kOrbitEndPhase = 5;

bool scaleGone(float s) { return !(s >= 0.0f); }  // below 0, or not a number

}  // namespace

void timeFadeEffect(EFF_WORK* e) {
    if (e->age > int32_t(effWorkF(e, 3))) {
        e->alpha = int16_t(e->alpha + int16_t(e->work[4] & 0xffff));
        const float step = effWorkF(e, 1);
        e->scaleX += step;
        e->scaleY += step;
    }
    if (e->alpha < 0 || e->alpha > 256 || scaleGone(e->scaleX) || scaleGone(e->scaleY)) deleteDrawList(&e->head);
}

void moveAppearEffect(EFF_WORK* e) {
    for (int i = 0; i < 3; ++i) e->pos[i] += effWorkF(e, 1 + i);
    const uintptr_t w = e->work[4];
    if (((w >> 16) & 0xff) == 0) {
        int a = e->alpha + int((w >> 8) & 0xff);
        if (a > 255) {
            a = 255;
            e->work[4] = w | (uintptr_t(1) << 16);
        }
        e->alpha = int16_t(a);
    } else {
        const int a = e->alpha - int(w & 0xff);
        e->alpha = int16_t(a);
        if (a < 0) deleteDrawList(&e->head);
    }
}

void rollMoveEffect(EFF_WORK* e) {
    const float a = (180.0f - effWorkF(e, 1)) * kEfffuncDegToRad;
    const float speed = effWorkF(e, 2);
    const float vy = effWorkF(e, 3);
    e->pos[0] += std::cos(a) * speed;
    e->pos[1] += std::sin(a) * speed + vy;
    effSetWorkF(e, 3, vy - 3.0f);
    const uint32_t w = static_cast<uint32_t>(e->work[4]);
    e->scaleX -= float(w & 0xffff) / 100.0f;
    e->scaleY -= float(w >> 16) / 100.0f;
    if (scaleGone(e->scaleX) || scaleGone(e->scaleY)) deleteDrawList(&e->head);
}

void nearTargetSlot(EFF_WORK* e, const FA_DATA* slot, int32_t distance) {
    e->work[0] = reinterpret_cast<uintptr_t>(slot);
    const uint64_t serial = slot ? slot->serial : 0;
    e->work[4] = uintptr_t(serial << 32 | uint32_t(distance));
}

void nearTargetEffect(EFF_WORK* e) {
    const uint64_t serial = uint64_t(e->work[4]) >> 32;
    auto* named = reinterpret_cast<const FA_DATA*>(e->work[0]);
    // The slot only while it is the use it was named in: a slot freed or handed
    // out again to another move reads as gone.
    const FA_DATA* slot = named && named->status != 0 && named->serial == serial ? named : nullptr;
    float z = effWorkF(e, 3) + 8.0f;
    if (z > 360.0f) z -= 360.0f;
    effSetWorkF(e, 3, z);
    int32_t dist = int32_t(uint32_t(e->work[4]));
    // A slot gone no longer says how its move goes: the orbit ends.
    const bool ending = !slot || slot->priv[3] > kOrbitEndPhase;
    if (ending) {
        dist += kOrbitStep;
        e->work[4] = uintptr_t(serial << 32 | uint32_t(dist));
        e->alpha = int16_t(e->alpha - 8);
        if (e->alpha < 0) {
            deleteDrawList(&e->head);
            return;
        }
    } else {
        dist -= kOrbitStep;
        if (dist < kOrbitNear) dist = kOrbitNear;
        e->work[4] = uintptr_t(serial << 32 | uint32_t(dist));
        int a = e->alpha + 16;
        if (a > 256) a = 256;
        e->alpha = int16_t(a);
    }
    if (!slot) return;
    NgrPushMatrix();
    NgrLoadIdentity();
    NgrRotateYf(effWorkF(e, 1));
    NgrRotateYf(effWorkF(e, 2));
    NgrRotateZf(z);
    NgrTranslateXf(float(dist));
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    float t[3];
    NgrTransToWorld(origin, t);
    NgrPopMatrix();
    e->pos[0] = slot->posX + t[0];
    e->pos[1] = slot->posY + t[1];
    e->pos[2] = slot->posZ + t[2];
}
