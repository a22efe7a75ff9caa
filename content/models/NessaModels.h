// Nessa's effect models ("pbmf.bin"): the common shapes in her colours, with
// the golden harp of her brutal harp at part 1.
#pragma once

#include "content/MeshKit.h"

namespace content {

// The harp (part 1), in the frame the move draws it in (the item's own matrix:
// 32 to the unit), round the twelve strings the move draws turned 10 degrees
// about z: the pillar standing before the longest string, the neck arching
// over the strings' tops with a scroll at the pillar, and the sound box sloping
// along their feet, all polished gold with a darker inlay down the sound box;
// the strings themselves are the move's lines. Its gold picture is added to
// the bank after every other picture of the scene.
ScenePart nessaHarp(TextureBank& bank, const PaintLight& light);

}  // namespace content
