// Stand-ins for the effects services that have not landed yet: the emission,
// clash, vanish and charge effects, the flame fans and the polygon shapes do
// nothing. Delete a line when its body lands.
#include "effect/Effect.h"

#include "runtime/Tssvc.h"

void initEmissonThunder(int, const float*, const float*, int, int) {}
void shotOutSel(FA_DATA*) {}
void shotOutSel2(FA_DATA*) {}

KS_PENDING_TASK(EFChargeTask)
KS_PENDING_TASK(eraseEffTask)

// The flame fans: a fan that makes no sprite is over at once.
void initFire(FIRE_WORK* fire, const void*, const float*, int, int count, int length, int type, int) {
    if (!fire) return;
    fire->count = uint8_t(count);
    fire->length = uint8_t(length);
    fire->type = uint8_t(type);
    fire->endFlags = 0;
    for (FIRE_ELEM& e : fire->elem) e.sprite = nullptr;
}
int doFire(FIRE_WORK*) { return 0; }
void eraseFire(FIRE_WORK*) {}
// The polygon shapes.
void setRhombusPoly(int, const EFFECT_INFO*, const float*, const float*, const uint8_t*, int, int, int, float,
                    const float*, const float*, const float*) {}

// Replaced by the clash and vanish slots.
void initEraseEffWork() {}
