// The effect texture scenes: the pictures of every frame of the effect-info
// tables (effect/Effinfo.cpp, effect/Effstage.cpp), painted where the tables put
// them. Soft glows, flames, sparks, rings, smoke and light streaks in each
// fighter's colours, with alpha, all drawn from code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/SceneWriter.h"

namespace content {

// Every effect scene file: "p0effect.bin", the fighters' "p1effect.bin" ..
// "pdeffect.bin" with their costume variants ("p4eff2.bin", "p7eff3.bin", ...)
// and the stages' "be2.bin" .. "bed.bin".
std::vector<std::string> effectFileNames();
// The scene of one of those files (a texture section only); an unknown name
// gives an empty scene.
Scene effectScene(const std::string& fileName);

// Writes every effect scene into dataDir/BIN; false with a message in err when a
// folder or file cannot be made.
bool writeEffectContent(const std::string& dataDir, std::string& err);

}  // namespace content
