// Zhal's own effect models: the first parts of his effect-model scene.
#pragma once

#include <vector>

#include "content/MeshKit.h"

namespace content {

// Puts his binding chains at parts 1 to 14 of the scene's list (which holds
// the generic parts from 1 on). Part 1 is the flying chain: eleven interlocked
// oval links of dark steel along the y axis, 13 units from end to end and
// centred on the origin (the item's y scale is its length), each with a thin
// time-blue line of light along its outer rim. Parts 2 to 14 are one big link
// along the x axis (about 18 units long and 10 wide: some 310 arena units
// at the link phase's full scale of 16.8) in thirteen phases of half a turn
// about its long axis, its time-blue sheen brightest in the middle phases, so
// that cycling the parts turns it. `metal` is the scene's steel material.
void zhalModels(std::vector<ScenePart>& parts, TextureBank& bank, const PaintLight& light, int metal);

}  // namespace content
