// Brond's own effect models: the first parts of his effect-model scene.
#pragma once

#include <vector>

#include "content/MeshKit.h"

namespace content {

// Puts his tow missile at part 1 of the scene's list (which holds the generic
// parts from 1 on): a finned steel missile pointed along -x (its flight at
// direction 0), about 9 units long (the model's scale x 32 makes it some 290
// arena units) and 0.9 across, a red band behind the nose, four swept fins at
// the tail and a glowing nozzle at +x. `metal` and `glow` are the scene's steel
// and flame materials. Part 2 is the salvo's small homing missile (about 4.6
// long, pointed along -x, white with a dark cone, a yellow and a dark band,
// four dark fins, a glowing nozzle and its flame's root), part 3 the cracker's
// round cluster bomb (a dark shell of radius 1 with a red belt and brass
// studs).
void brondModels(std::vector<ScenePart>& parts, TextureBank& bank, const PaintLight& light, int metal, int glow);

}  // namespace content
