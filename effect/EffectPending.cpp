// Stand-ins for the effects services that have not landed yet: the flash maker
// returns null (which every caller must expect, the pools being finite), the
// lightning, clash, vanish and pose effects do nothing. Delete a line
// when its body lands.
#include "effect/Effect.h"

#include "runtime/Tssvc.h"

EFF_WORK* setFlash(const float*, int, const uint8_t*, int, int) { return nullptr; }
void initEmissonThunder(int, const float*, const float*, int, int) {}
void shotOutSel(FA_DATA*) {}
void shotOutSel2(FA_DATA*) {}
void WinLostEffect(PL_DATA*) {}

KS_PENDING_TASK(eraseEffTask)

// Replaced by the clash and vanish slots.
void initEraseEffWork() {}
