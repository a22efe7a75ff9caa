// Each stand-in stage's row of the table of stages (its scene, the frames of
// its animated textures and which of them carry alpha), one file of
// content/stages/ each; content/StageContent.cpp lists them in the table.
#pragma once

#include "content/stages/StageKit.h"

namespace content::stagekit {

// bg2.bin: the citadel above the clouds (Citadel.cpp).
StageDef bg2Stage();
// bg3.bin: the forge on the lava lake (Forge.cpp).
StageDef bg3Stage();
// bg5.bin: the burning canyon (Canyon.cpp).
StageDef bg5Stage();
// bg6.bin: the temple on the sky islands (SkyTemple.cpp).
StageDef bg6Stage();
// bg7.bin: the lantern towers (LanternTowers.cpp).
StageDef bg7Stage();
// bg8.bin: the colossus ruins (ColossusRuins.cpp).
StageDef bg8Stage();
// bg9.bin: the crystal world and its great wheel (CrystalWheel.cpp).
StageDef bg9Stage();
// bg10.bin: the ironworks and the great fan (Ironworks.cpp).
StageDef bg10Stage();
// bg12.bin: the snow shrine under the moon (SnowShrine.cpp).
StageDef bg12Stage();
// bg13.bin: the city at night (NightCity.cpp).
StageDef bg13Stage();
// bg14.bin: the ship on the stormy sea (StormShip.cpp); its animation file
// also holds the ship's night paint.
StageDef bg14Stage();
// bg15.bin: the rift (Rift.cpp).
StageDef bg15Stage();
// bg16.bin: the sunken city (SunkenCity.cpp).
StageDef bg16Stage();

}  // namespace content::stagekit
