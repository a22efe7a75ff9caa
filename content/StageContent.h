// The stand-in stages: the background scenes "bg2.bin" .. "bg16.bin" and their
// texture-animation files, built from the part numbering and model lists of
// stage/haikeiData.h.
//
// Every scene is a place seen from a fight floating in mid-air: a sky dome, a
// ground or sea far below the arena, and the stage's own architecture or
// landscape around it, its shading painted for the stage's light (the parts are
// drawn unlit). Units are the parts' (1/32 of the arena's); the arena is the
// cube of half size 62.5 round the origin.
//
//   bg2   stages 1, 3, 10: a citadel floating above a moonlit sea of clouds;
//         the gates of the flight and the launch gate with its deck and stars
//   bg3   stage 2: a forge on a lava lake under a red sky, a crucible swinging
//   bg5   stage 4: a canyon burning in the night, eleven cliff segments
//   bg6   stage 5: a marble temple on sky islands in the sun
//   bg7   stage 6: a city of lantern-lit pagoda towers at night
//   bg8   stage 7: colossus ruins in the desert night, braziers burning
//   bg9   stage 8: a violet crystal world with a great turning wheel
//   bg10  stage 9: ironworks at night with a giant fan
//   bg12  stage 11: a snowy mountain shrine under the full moon
//   bg13  stage 12: a city of towers at night, its roads and cars
//   bg14  stage 13: a tanker on a stormy night sea, a lighthouse, clouds
//   bg15  stage 14: a rift in space, monoliths and a mirror orb
//   bg16  stage 15: a sunken city under the sea
#pragma once

#include <string>
#include <vector>

#include "content/SceneWriter.h"

namespace content {

// The scene of a stage file ("bg2.bin" ...); an unknown name gives an empty scene.
Scene stageScene(const std::string& fileName);
// The frames of a stage's texture-animation file ("bg2tx.bin" ...), in frame
// order (2001 first); empty for an unknown name.
std::vector<SceneTexture> stageTexAnimFrames(const std::string& fileName);
// Every stage scene and texture-animation file.
std::vector<std::string> stageFileNames();

bool writeStageContent(const std::string& dataDir, std::string& err);

}  // namespace content
