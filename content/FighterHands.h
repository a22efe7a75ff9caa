// The stand-in fighters' hands: the fist each hand part carries (8 the right,
// 11 the left: four curled fingers under the back of the hand, the thumb across
// them) and the hand models the moves swap in (18, 20 open: a palm, four
// fingers a little apart, the thumb out; 19, 21 the blade hand: the fingers
// straight and together, the thumb tucked in). The palm faces the body's
// middle, the back of the hand out; the fighter's gloves, or bare skin.
#pragma once

#include "content/FighterMeshKit.h"
#include "player/anim/standin/FighterRig.h"

namespace content {

// Appends the mesh of hand part p (8, 11, 18 .. 21) made in the extent q.
void fighterHandMesh(fighterkit::Body& b, const standin::Rig& g, const standin::RigPart& q, int p);

}  // namespace content
