// Effect-model sets: the 3D parts of a fighter's effects (accessories and weapons
// of its special moves), loaded from the fighter's effect-model scene.
#pragma once

#include <cstdint>

// One set. The placed items of the set come with the effect models.
struct EM_DATA {
    int32_t owner;    // fighter number, 2 for the common and logo sets, -1 when nothing is loaded
    int32_t sceneId;  // the loaded scene, -1 none
    int16_t texSet;   // replacement-texture set, -1 none
};

extern EM_DATA em1data;
extern EM_DATA em2data;
extern EM_DATA bgData;  // the stage's set

// Loads the common effect-model set (the captions' letters among it), and the
// logo set of the opening fights.
void EMInitCommon();
void EMInitLogo();

// Clears the marks of the items computed this frame (the drawing process calls
// it first every frame).
void EMCalcFinClear();
// Loads a fighter's effect-model set for a costume. Until the effect models land
// nothing is loaded: the set is left empty (owner, scene and texture set -1).
void EMInit(EM_DATA* em, int fighter, int costume);
