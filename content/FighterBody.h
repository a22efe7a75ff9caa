// The stand-in fighters' bodies: rounded, smooth-shaded, textured meshes of the
// rig's body parts (torso, limbs, hands, boots, head with the face wrapped on
// its front and hair in the fighter's own style, shoulder plates), the painted
// materials they wear, and the dressing every fighter mesh gets (textures and
// texture coordinates by colour slot, vertex normals smoothed up to a crease).
// The vertex order of the meshes the accessory data names (cloth, wings, skirts,
// tails, hair chains, rods) is never touched: those keep their own builders and
// are only dressed.
#pragma once

#include <cstdint>
#include <vector>

#include "content/SceneWriter.h"
#include "player/anim/standin/FighterRig.h"

namespace content {

// The scene textures of a model: the number of the material of each colour slot
// (the numbers skip the face's and Brond's eyes'), and how many the scene holds.
struct FighterTextures {
    int16_t slot[standin::COL_NUM] = {};
    int16_t chest = 0;  // the main material with the collar, emblem and belt
    int16_t tones = 0;  // the bands of shades (content/FighterMeshKit.h, "tones")
    int count = 0;
};
FighterTextures fighterTextureNumbers(const standin::Rig& g);

// A painted texel's red, green and blue (0 .. 255), and a square picture of
// them (row by row) as an ARGB 1555 texture.
struct PaintColour {
    float r, g, b;
};
SceneTexture paintedTexture(int size, const std::vector<PaintColour>& texels);

// The painted material of colour slot c of a model (32 x 32 or 64 x 64): skin,
// hair strands, the costume's cloth, leather or armour with its folds, seams,
// trims and emblem.
SceneTexture fighterMaterial(const standin::Rig& g, int c);
// The chest's picture: the main material with a collar and the fighter's emblem
// on the front.
SceneTexture fighterChestMaterial(const standin::Rig& g);

// The picture of tones: each colour slot's colour and the fighter's own two
// (`toneColour`) in bands running from dark to light (64 x 64).
SceneTexture fighterToneMaterial(const standin::Rig& g);

// The rounded mesh of part p of the rig, made from the shape and extent `q`
// (the part's own row, or the row of the part a flattened copy was made from),
// appended to `out` whose colour table is set (entry 0 the part's colour, 1 + c
// palette slot c). False when the part keeps its stand-in shape.
bool bodyMesh(ScenePart& out, const standin::Rig& g, int p, const standin::RigPart& q);

// Lirel's skirt (part 5, or its flattened copy), its ring mesh of
// player/anim/standin/AccessorySwing.h built in `part`: its vertices moved into
// her skirt's shape and its triangles given their shades; the vertex and
// triangle order stay as the data names them.
void shapeLirelSkirt(ScenePart& part);
// The crease its dressing keeps (its pleats' edges stay sharp).
constexpr float kSkirtCrease = 30.0f;

// Dresses a mesh whose triangles are all added: each triangle without a texture
// takes the material of its colour slot (`partTexture` for colour entry 0) with
// texture coordinates wrapped round the part's height axis, unless it comes with
// its own coordinates (the hip wear's pieces on the legs; a toned triangle
// takes the picture of tones at its own); every corner gets a
// vertex normal, the mean of the triangles round it that meet its own at less
// than `creaseDeg` degrees; the part is then smooth-shaded. Vertex and triangle
// order stay as they are.
void dressPart(ScenePart& part, const FighterTextures& tex, int16_t partTexture, float creaseDeg);

}  // namespace content
