// Fenro's effect models ("pcmf.bin", "pcmfc.bin"): the common shapes in his
// water colours, with the drill of his aqua gimlet at part 1 and the bubble of
// his bubble mine at part 4, his water serpent's front and trunk at parts 2
// and 3.
#pragma once

#include "content/MeshKit.h"

namespace content {

// The bubble's two pictures, made right after the common shapes' three
// emissive ones so that they are his scene's textures 4 and 5 (2004, 2005):
// 4 clear water glass, 5 the bubble's environment picture (a clear sphere
// with a rainbow sheen round its rim and a white highlight), which the bubble
// item names as its environment texture. Returns the water glass material.
int fenroBubbleMaterials(TextureBank& bank);

// The bubble (part 4): a clear ball of radius 3.6 (175 once the item's 32 and
// its layer's 1.5 have scaled it) of the water glass, both sides drawn, each
// corner with the ball's own normal, so that the environment picture the
// bubble is drawn with runs smoothly round it.
ScenePart fenroBubble(TextureBank& bank, const PaintLight& light, int glass);

// The gimlet's drill (part 1): a long cone of clear water twisted a turn and a
// half along its length, a white spiral winding round it, lying along -x from
// its base at the origin to its tip at x = -8.75 (280 units once the item's 32
// has scaled it, one unit of the move's length scale), 1 wide at its base. Its
// picture (clear water with the spiral band) is added to the bank after every
// other picture of the scene, drawn at full brightness.
ScenePart fenroDrill(TextureBank& bank, const PaintLight& light);

// The water serpent's front (part 2): a rounded body of clear flowing water,
// its head at the origin with a blunt, slightly flattened snout reaching to
// x = -1.3 (the way the serpent travels once the move has turned it), a crest
// of small waves along its top, tapering back along +x to a neck 0.55 wide at
// x = 3.16 (one trunk unit: 101.2 once the item's 32 has scaled it), so that
// drawn as a trunk segment it meets the next one. Radius 1 at its widest.
ScenePart fenroSerpentFront(TextureBank& bank, const PaintLight& light, int water);

// A trunk segment of the serpent (part 3): a tube of flowing water 0.7 round,
// from its origin back along +x for one trunk unit (3.16, so the move's x scale
// of 2 spans its 202.5 spacing), its rim swelling in slow waves, streaked with
// white foam running along its length.
ScenePart fenroSerpentTrunk(TextureBank& bank, const PaintLight& light, int water);

// The serpent's painted picture of streaming water (blue bands and white foam
// flowing along its length, see-through between), which both its parts share;
// added after the drill's picture.
int fenroSerpentWater(TextureBank& bank);

}  // namespace content
