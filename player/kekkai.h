// The arena barrier cube: its size and the clamp that keeps the fighters inside.
#pragma once

struct PL_DATA;

// Side of the barrier cube (arena units), centred on the origin.
extern float kekkaiWidth;

// Clamps the fighter's x and y into the cube less the margin; returns bit 0 when x
// was clamped, bit 1 when y was.
int playerAreaCheck(PL_DATA* pl, int margin);
