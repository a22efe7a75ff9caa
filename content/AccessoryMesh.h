// Meshes of the stand-in fighters' cloth pieces (player/anim/standin/AccessoryRig.h).
#pragma once

#include "player/anim/standin/FighterRig.h"
#include "content/SceneWriter.h"

namespace content {

// Appends triangle a, b, c of `out` with its colour and texture entries, wound so
// that its front faces away from `inside`.
void addFacingAway(ScenePart& out, int a, int b, int c, const Vec3& inside, int16_t color, int16_t texture = 0);
// Appends the mesh of part p (MESH_CLOTH, or its flattened copy MESH_CLOTH_FLAT)
// to `out`, whose colour table is already set (entry 0 the part's colour, entry
// 1 + c palette slot c). Vertices come in the order of the cloth layout, so the
// compiled-in accessory data names them. Nothing is added when the part carries
// no cloth piece.
void clothMesh(ScenePart& out, const standin::Rig& g, int p);
// Appends a ring mesh (player/anim/standin/AccessorySwing.h), its z scaled by `zScale`.
void ringMesh(ScenePart& out, const standin::RingLayout& layout, float zScale, int16_t color);

}  // namespace content
