// Stand-ins for the effects services that have not landed yet: the flash maker
// returns null (which every caller must expect, the pools being finite), the
// pose effects do nothing. Delete a line when its body lands.
#include "effect/Effect.h"

#include "runtime/Tssvc.h"

EFF_WORK* setFlash(const float*, int, const uint8_t*, int, int) { return nullptr; }
void WinLostEffect(PL_DATA*) {}
