// The depth scale of all 3D primitives: eye depths 0 to zmax fill the depth range.
#pragma once

extern double _dev_maximum_z;  // 0.99609 / zmax
extern double _rev_maximum_z;  // its reciprocal

void NgrD3DSetZMax(float zmax);
