// Fenro's effect models ("pcmf.bin", "pcmfc.bin"): the common shapes in his
// water colours, with the drill of his aqua gimlet at part 1 and the bubble of
// his bubble mine at part 4.
#pragma once

#include "content/MeshKit.h"

namespace content {

// The bubble's two pictures, made right after the common shapes' three
// emissive ones so that they are his scene's textures 4 and 5 (2004, 2005):
// 4 clear water glass, 5 the bubble's environment picture (a clear sphere
// with a rainbow sheen round its rim and a white highlight), which the bubble
// item names as its environment texture. Returns the water glass material.
int fenroBubbleMaterials(TextureBank& bank);

// The gimlet's drill (part 1): a long cone of clear water twisted a turn and a
// half along its length, a white spiral winding round it, lying along -x from
// its base at the origin to its tip at x = -8.75 (280 units once the item's 32
// has scaled it, one unit of the move's length scale), 1 wide at its base. Its
// picture (clear water with the spiral band) is added to the bank after every
// other picture of the scene, drawn at full brightness.
ScenePart fenroDrill(TextureBank& bank, const PaintLight& light);

}  // namespace content
