// Each stand-in stage's scene, the frames of its animated textures and which
// of them carry alpha (by target texture), one file of content/stages/ each;
// content/StageContent.cpp lists them in the table of stages.
#pragma once

#include <vector>

#include "content/Canvas.h"
#include "content/SceneWriter.h"

namespace content::stagekit {

// bg2.bin: the citadel above the clouds (Citadel.cpp).
extern const std::vector<bool> kBg2Alpha;
Canvas bg2Frame(int target, int f, int n);
Scene bg2Scene();
// bg3.bin: the forge on the lava lake (Forge.cpp).
Scene bg3Scene();
// bg5.bin: the burning canyon (Canyon.cpp).
extern const std::vector<bool> kBg5Alpha;
Canvas bg5Frame(int target, int f, int n);
Scene bg5Scene();
// bg6.bin: the temple on the sky islands (SkyTemple.cpp).
Scene bg6Scene();
// bg7.bin: the lantern towers (LanternTowers.cpp).
extern const std::vector<bool> kBg7Alpha;
Canvas bg7Frame(int target, int f, int n);
Scene bg7Scene();
// bg8.bin: the colossus ruins (ColossusRuins.cpp).
Scene bg8Scene();
// bg9.bin: the crystal world and its great wheel (CrystalWheel.cpp).
extern const std::vector<bool> kBg9Alpha;
Canvas bg9Frame(int target, int f, int n);
Scene bg9Scene();
// bg10.bin: the ironworks and the great fan (Ironworks.cpp).
extern const std::vector<bool> kBg10Alpha;
Canvas bg10Frame(int target, int f, int n);
Scene bg10Scene();
// bg12.bin: the snow shrine under the moon (SnowShrine.cpp).
extern const std::vector<bool> kBg12Alpha;
Canvas bg12Frame(int target, int f, int n);
Scene bg12Scene();
// bg13.bin: the city at night (NightCity.cpp).
extern const std::vector<bool> kBg13Alpha;
Canvas bg13Frame(int target, int f, int n);
Scene bg13Scene();
// bg14.bin: the ship on the stormy sea (StormShip.cpp); its animation file
// also holds the ship's night paint.
extern const std::vector<bool> kBg14Alpha;
Canvas bg14Frame(int target, int f, int n);
Scene bg14Scene();
Canvas bg14Extra(int id, bool& alpha);
// bg15.bin: the rift (Rift.cpp).
extern const std::vector<bool> kBg15Alpha;
Canvas bg15Frame(int target, int f, int n);
Scene bg15Scene();
// bg16.bin: the sunken city (SunkenCity.cpp).
extern const std::vector<bool> kBg16Alpha;
Canvas bg16Frame(int target, int f, int n);
Scene bg16Scene();

}  // namespace content::stagekit
