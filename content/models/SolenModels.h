// Solen's effect models ("p2mf.bin"): the ice of his moves, shaped as what it is.
#pragma once

#include "content/SceneWriter.h"

namespace content {

// Parts: 1 a frost ring of outward spikes, 2 a crown of ice spines, 3 a block
// of clear ice round a held fighter, 4 the ice lance, 5 the serpent's head, 6 a
// body segment, 7 the tail segment, 8 the ice case around a held fighter, 9 a
// frost disc, 10 the ice spear (rounded: a ten-sided leaf of a head), 11 the
// needle, 12 a shard. All are clear ice over painted light, translucent, their
// edges catching the light.
Scene solenModelScene();

}  // namespace content
