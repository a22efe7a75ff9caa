// Fenro's effect models ("pcmf.bin", "pcmfc.bin"): the common shapes in his
// water colours, with the bubble of his bubble mine at part 4.
#pragma once

#include "content/MeshKit.h"

namespace content {

// The bubble's two pictures, made right after the common shapes' three
// emissive ones so that they are his scene's textures 4 and 5 (2004, 2005):
// 4 clear water glass, 5 the bubble's environment picture (a clear sphere
// with a rainbow sheen round its rim and a white highlight), which the bubble
// item names as its environment texture. Returns the water glass material.
int fenroBubbleMaterials(TextureBank& bank);

}  // namespace content
