// The gathering spark's callback (ikarumiMoves.h): Ikarumi's shady cloud and
// Lirel's blades gather energy into a slot with it.
#include <cmath>

#include "effect/Effect.h"
#include "moves/ikarumi/ikarumiMoves.h"

namespace {
constexpr float kChargeEnergyEffectUnit = 0.087890625f;
constexpr float kChargeEnergyEffectDegToRad = 0.01745329f;
}  // namespace

void chargeEnergySlot(EFF_WORK* e, const FA_DATA* fa) {
    e->work[0] = reinterpret_cast<uintptr_t>(fa);
    // The serial is kept beside the pointer so the callback can tell this use of the slot from a
    // later one at the same address.
    e->work[3] = fa ? fa->serial : 0;
}

void chargeEnergyEffect(EFF_WORK* e) {
    FA_DATA* fa = reinterpret_cast<FA_DATA*>(e->work[0]);
    // A stale spark leaves before the count in priv[0] is touched, since the slot may already
    // serve another move.
    if (!fa || fa->status == 0 || fa->serial != uint32_t(e->work[3])) {
        deleteDrawList(&e->head);
        return;
    }
    e->flags &= ~EFF_HIDDEN;
    e->alpha = int16_t(e->alpha + 16 > 255 ? 255 : e->alpha + 16);
    const float r = effWorkF(e, 1) - effWorkF(e, 2);
    effSetWorkF(e, 1, r);
    // Zero still draws at the centre: radius 100 with step 25 shows 75, 50, 25, 0, then ends on
    // the fifth call.
    if (r >= 0.0f) {
        // Adding 64 of 4096 units turns the spark 5.625 degrees a call; the mask wraps it after 64
        // calls.
        const int b = int((e->work[4] + 64) & 4095);
        e->work[4] = uintptr_t(b);
        const float a = (180.0f - float(b) * kChargeEnergyEffectUnit) * kChargeEnergyEffectDegToRad;
        e->pos[0] = fa->posX + r * std::cos(a);
        e->pos[1] = fa->posY + r * std::sin(a);
        e->pos[2] = fa->posZ;
    } else {
        deleteDrawList(&e->head);
        --fa->priv[0];
    }
}
