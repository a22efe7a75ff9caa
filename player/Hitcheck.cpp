// The hit check. Until the registrations land there is nothing to pair, clear or
// draw.
#include "player/Hitcheck.h"

uint8_t hitFlag = 0;

void hitBuffClear() {}
void drawHitFrame() {}
