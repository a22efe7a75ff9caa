// Ondrei's effect models ("p7mf.bin", "p7mfc2.bin"): the common shapes in his
// light, with a prism of light at part 4.
#pragma once

#include "content/SceneWriter.h"

namespace content {

// Puts the prism of light at part 4 of his effect-model scene (the common
// shapes already in `scene`): a clear triangular glass prism, pointed at both
// ends along +y, about 6.4 units across and 11.8 long (the model's scale x 32
// makes it a body's width at scale 1), its faces splitting the light into the
// spectrum across their width with a white ray and bright edges. The prism's
// textures come after the scene's own.
void ondreiModels(Scene& scene);

}  // namespace content
