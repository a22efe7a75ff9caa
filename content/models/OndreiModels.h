// Ondrei's effect models ("p7mf.bin", "p7mfc2.bin"): the common shapes in his
// light, with his crystals at parts 1 to 3, the ring of light at part 4 and a
// prism of light at part 5.
#pragma once

#include "content/SceneWriter.h"

namespace content {

// Puts his crystals and the prism of light into his effect-model scene (the
// common shapes already in `scene`), each a clear faceted glass pointed at both
// ends along +y, drawn translucent under the item's alpha (the model's scale x
// 32 gives world units):
// - part 1, the prism reflecter's tall spinning crystal: six sides, 4 across
//   and 10.4 long;
// - part 2, the reflecter dash's squat one: eight sides, 6.4 across, 5 long;
// - part 3, the seal crystal that closes round a fighter (at the seal's 0.8 x
//   the victim's size): six sides, 17 across and 26 long; its environment
//   layer is the same part with texture 2001, which this replaces with clear
//   faceted depth crossed by bright facet reflections and star glints that
//   move over the crystal as it turns;
// - part 4, the ring of light his ring draws three times: a white-gold hoop of
//   radius 2.8 round +y, a flat band and an upright one 0.9 wide, lit by
//   itself (no shading), soft at its edges with glints running round it;
// - part 5, the prism of light of his throw: a triangular glass prism about
//   6.4 across and 11.8 long, its faces clear (the fighter held in it shows
//   through), outlined by edges of white light fringed dark violet, a white
//   ray entering each face and fanning out into a band of the spectrum.
// The crystals' textures come after the scene's own.
void ondreiModels(Scene& scene);

}  // namespace content
