// Stand-ins for the stage processes until they land: each process ends at once.
// Delete a line when its body lands.
#include "runtime/Tssvc.h"
#include "stage/Haikei.h"
#include "stage/Pworld.h"

KS_PENDING_TASK(haikeiMainTask)
KS_PENDING_TASK(haikeiSubTask)
KS_PENDING_TASK(perfectWorldTask)

// Replaced by the stage process's background swap.
uint8_t bgDispSw = 0;
// Replaced by the rain of stage 13.
void drawRain() {}
