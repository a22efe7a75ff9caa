// Stand-ins for the effects services that have not landed yet: the makers of
// line bursts, particle clouds and flashes return null (which every caller must
// expect, the pools being finite), the effect models, the clash, vanish, charge
// and pose effects do nothing. Delete a line when its body lands.
#include "effect/Effect.h"
#include "effect/Emctrl.h"

#include "runtime/Tssvc.h"

#include <cmath>
#include <cstring>

// Replaced by the effect models (their parent chains are computed once a frame).
void EMCalcFinClear() {}

// Replaced by the polygon primitives' texture coordinates of an effect frame.
int effTexture(const EFFECT_INFO*, int, int, int16_t) { return -1; }

LINES* setLines(const float*, const void*, float, float, const float*, float, int, int, const uint8_t*,
                const uint8_t*, int) {
    return nullptr;
}
DOTS* setDots(float, float, float, const void*, float, float, float, float, float, int, float, const uint8_t*, int) {
    return nullptr;
}
EFF_WORK* setFlash(const float*, int, const uint8_t*, int, int) { return nullptr; }
void initEmissonThunder(int, const float*, const float*, int, int) {}
void shotOutSel(FA_DATA*) {}
void shotOutSel2(FA_DATA*) {}
void WinLostEffect(PL_DATA*) {}

KS_PENDING_TASK(EFChargeTask)
KS_PENDING_TASK(eraseEffTask)

// Replaced by the clash and vanish slots.
void initEraseEffWork() {}
// Replaced by the effect models: no set is loaded.
EM_DATA bgData = {-1, -1, -1};
void EMInitCommon() {}
void EMInitLogo() {}
