// Texture selection: the current texture with its filtering and addressing. A
// change of filtering or addressing is recorded at the next selection of a texture.
#pragma once

#include <cstdint>

extern int32_t mipmap_mode;          // stored only
extern int32_t texmap_mode;          // texturing on
extern int32_t crent_mipmap_id;      // current texture number
extern int32_t point_sample_mode;    // wanted filtering: non-zero nearest, 0 bilinear
extern int32_t texture_clamp_mode;   // wanted addressing: non-zero clamp, 0 wrap
extern int32_t before_point_sample_mode;   // the settings last recorded
extern int32_t before_texture_clamp_mode;

int NgrTexMipMapMode(int mode);
int NgrGetTexMipMapMode();
// Selects texture number n (its handle from the texture table; 0 for an empty slot
// or a number outside 0..511); -1 turns texturing off.
void NgrTextureID(int n);
// The current texture number while texturing is on, else -1.
int NgrGetTextureID();
int NgrSetTexturePointSample(int on);
int NgrGetTexturePointSample();
int NgrSetTextureClampMode(int on);
int NgrGetTextureClampMode();
int NgrTextureMemQeryAvail();
