// Parts and textures of the scene database by ID: texture selection and part
// drawing. An ID that names nothing loaded draws nothing.
#pragma once

// Selects a scene texture ID for the following primitives; -1 turns texturing off.
void NgrSceneTextureID(int textureId);
// Draws the part with NgrDispPart (face culling) or NgrDispPartNSP (both sides).
void NgrDrawScenePart(int partId);
void NgrDrawScenePartNSP(int partId);
// Makes the part environment-mapped with the texture (a scene texture ID) and
// draws it.
void NgrDrawScenePartEnvMapping(int partId, int textureId);
