// Ravo's effect models ("p1mf.bin") and the flame frames of their animated
// texture ("p1mftex.bin").
//
// Parts, in the frames the moves give them (x32: a part is drawn at 32 times
// its mesh, so the meshes are written in arena units / 32):
//   1      the flame rush's head: a horned beast's head of fire facing -x
//   2      the burst end's palm, the wrist and a flaming forearm below it
//   3, 4   the first finger, base and tip; 5, 6 the thumb; 7, 8 the middle
//          finger; 9, 10 the last finger (each segment runs from its joint to
//          the next one, the tips end in a point)
//   11     the phoenix's body: head and beak at -x, crest, tail plumes at +x
//          sweeping down
//   12, 13 its wings (+z, -z), 14, 15 the wing tips with the long primaries
// Texture 2002 is the flame the hand and the head wear; the burst end cycles it
// through the eight frames of p1mftex.bin. Faces that the painted light meets
// sample the hot rows of the flame, the others its darker top, so the unlit
// models still read as solid. The phoenix wears plumage kept in brightness
// steps of the same light.
#pragma once

#include <vector>

#include "content/SceneWriter.h"

namespace content {

Scene ravoModelScene();
// Frame f (0..7) of the flame texture; the eight loop seamlessly.
std::vector<SceneTexture> ravoFlameFrames();

}  // namespace content
