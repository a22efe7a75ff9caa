// Part display without face culling: both sides of every triangle are drawn.
#pragma once

#include "VXLlib/NgrScene.h"

// Draws the part as NgrDispPart does, but culls no triangle on any path. On the
// path through the triangle pipeline a flat-lit triangle is handed the plane
// (0, 0, 0, 1), so it takes the ambient level alone; the fast path lights flat
// triangles with their own plane.
void NgrDispPartNSP(NGR_PART* part);
