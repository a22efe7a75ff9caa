// Vorlash's effect models ("p5mf.bin"): the rocks of his gravity moves.
#pragma once

#include "content/SceneWriter.h"

namespace content {

// Parts: 1, 2, 4 and 5 lit rocks of different shapes (a rounded boulder, a
// long split slab, a blocky chunk, a flat jagged plate), about three units
// across; 3 the rare rock, a dark boulder with glowing violet crystal veins
// and crystals breaking out of it; 6 a sharp meteor fragment, a splinter about
// a unit and a half long with a scorched edge.
Scene vorlashModelScene();

}  // namespace content
