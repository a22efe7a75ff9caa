// The stand-in fighters' data files: the scene of every fighter model (one mesh per
// part of the rig, player/anim/standin/FighterRig.h, and the textures, among them the face)
// and the face-texture sets (the pictures of player/anim/standin/FighterFace.h).
#pragma once

#include <string>
#include <vector>

#include "content/SceneWriter.h"

namespace content {

// File names of a fighter's model variant (RIG_PLAIN, RIG_COSTUME; RIG_FORM2 and
// RIG_FORM3 for Ondrei only): "p1scn.bin", "p1cscn.bin", "pescn.bin" ...
std::string fighterSceneName(int fighter, int variant);
// "p1face.bin", "p1cface.bin", "p7c2face.bin", "p7c3face.bin" ...
std::string fighterFaceName(int fighter, int variant);

// The scene of one model.
Scene fighterScene(int fighter, int variant);
// The frames of one model's face-texture set (frame 2001 is the first).
std::vector<SceneTexture> fighterFaceSet(int fighter, int variant);

// Writes the 28 scene files and 28 face sets into dataDir/BIN; false with a
// message in err when a folder or file cannot be made.
bool writeFighterContent(const std::string& dataDir, std::string& err);

}  // namespace content
