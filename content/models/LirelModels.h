// Lirel's effect models ("p6mf.bin"): the debris her earth gale drives across
// the arena.
#pragma once

#include "content/SceneWriter.h"

namespace content {

// Parts, each a lit, textured piece about two units across: 1 a field stone
// broken flat where it split off, with two chips, 2 a forked branch with a few
// leaves, 3 a broken plank (splintered at one end), 4 a tuft of grass, 5 a clod
// of earth with its grass and roots, 6 a twisted wind wisp (glowing green,
// unlit), 7 a flat grey stone split along its layers, with a chip, 8 a tuft of
// dry grass, 9 a broken half of a weathered roof tile. The stones, the branch,
// the plank, the clod and the tile each carry a curl of glowing green wind
// wrapped round them, so that the gale's debris shows the wind by day.
Scene lirelModelScene();

}  // namespace content
