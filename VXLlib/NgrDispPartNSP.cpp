/*
 * Draws a part through NgrDispPartCulling with face culling off.
 */
#include "VXLlib/NgrDispPartNSP.h"

#include "VXLlib/NgrDispPart.h"

void NgrDispPartNSP(NGR_PART* part) {
    NgrDispPartCulling(part, false);
}
