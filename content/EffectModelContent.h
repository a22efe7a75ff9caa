// The effect-model scenes: the common models and the caption letters
// ("emcommon.bin"), the title logo ("logo.bin"), each fighter's effect models
// ("p1mf.bin" and the others the model table names) and Ravo's animated
// texture set ("p1mftex.bin").
//
// emcommon.bin: part 1 a ring of light, 2 an orb, 3 a crystal shard, 4 the
// execution's panel (content/models/DorakModels.h); then the caption glyphs
// as pairs, opaque then glow: digit d
// at 5 + 2d / 6 + 2d, letter c at 25 + 2 (c - 'A') / 26 + 2 (c - 'A'). A glyph is
// the 5 x 7 pixel font extruded into bevelled chrome blocks, about 3.5 x 4.9
// units and 1 deep, facing -z and read with +x to the left (the caption view);
// its glow is a hot overlay of the glyph's face just in front of it.
#pragma once

#include <string>
#include <vector>

#include "content/SceneWriter.h"

namespace content {

// The opaque and glow parts of caption character c ('0'..'9', 'A'..'Z'); 0 when none.
int captionPart(char c, bool glow);

Scene emCommonScene();
Scene logoScene();
// A fighter's effect-model scene (file names of the model table); empty for an
// unknown name.
Scene fighterModelScene(const std::string& fileName);
// Ravo's animated texture: eight frames of texture 2002 of "p1mf.bin".
std::vector<SceneTexture> ravoModelTextureSet();
// Every effect-model scene file the model table names.
std::vector<std::string> fighterModelFiles();

// Writes emcommon.bin, logo.bin, the fighters' effect-model scenes and
// p1mftex.bin into dataDir/BIN.
bool writeEffectModelContent(const std::string& dataDir, std::string& err);

}  // namespace content
