// The full-window background picture: one textured quad over the clip window,
// drawn at a fixed depth without a depth test.
#pragma once

#include <cstdint>

#include "platform/device.h"

extern int32_t back_texture_ID;
extern float back_z;    // screen depth of the quad
extern float back_oow;  // its reciprocal w
extern plat::TLVertex back_vertex[4];

// Prepares the quad for texture number `texture` at eye depth z; returns -1.
int NgrBackgroundInit(int texture, float z);
// Draws it with the texel rectangle (u, v, width, height) of a 256 x 256 texture.
void NgrBackgroundDisplay(float u, float v, float width, float height);
