// Tamuron's own effect models: the first three parts of his effect-model scene.
#pragma once

#include <vector>

#include "content/MeshKit.h"

namespace content {

// Puts his parts into the scene's list (which holds the generic parts from 1
// on): 1 the binding spell (a flying seal of rings and a brush sign, pointed
// along -x), 2 the ghost fire (a ball of blue spirit fire, its tongues trailing
// along +x), 3 the protective circle (a glowing sacred circle in the x-y plane,
// its centre 6.9 units along -y so that it opens in front of its origin).
void tamuronModels(std::vector<ScenePart>& parts, TextureBank& bank, const PaintLight& light, int variant);

}  // namespace content
