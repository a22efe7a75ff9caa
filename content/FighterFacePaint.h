// The stand-in fighters' face pictures: each fighter's own face (the shape and
// colour of the eyes, the brows, the nose's shading, the mouth and lips, marks,
// beard and the hairline of its hair style) in every expression of
// player/anim/standin/FighterFace.h, and the pictures of Brond's eyes. The
// picture covers the front of the head (u across the face from the fighter's
// right, v from above the hairline to the chin, as `faceUv` of the head mesh
// maps it); its edges are the plain skin of the skin material, so the face
// meets the rest of the head without a seam.
#pragma once

#include "content/SceneWriter.h"
#include "player/anim/standin/FighterRig.h"

namespace content {

// Where the face picture lies on the head, in the head's rig units round the
// middle of the skull (c, half sizes rx, ry, rz): v 0 at c.y + kFaceTop * ry,
// 256 at c.y - kFaceBottom * ry; u 0 at -kFaceHalfWidth * rz, 256 at +.
constexpr float kFaceTop = 0.6f, kFaceBottom = 1.1f, kFaceHalfWidth = 0.8f;

// Picture `img` (a FaceImage) of the fighter's face, FACE_TEX_SIZE square.
SceneTexture fighterFacePicture(const standin::Rig& g, int img);
// Picture `img` (an EyeImage) of Brond's eyes.
SceneTexture fighterEyePicture(const standin::Rig& g, int img);

}  // namespace content
