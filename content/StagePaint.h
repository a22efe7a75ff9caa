// The pictures of the stand-in stages, painted from code: skies, grounds,
// walls, roofs, waters, rocks, metals, glows, foliage and the frames of the
// animated surfaces. Every picture tiles (its left edge meets its right, its
// top its bottom) unless it says otherwise.
#pragma once

#include <cstdint>

#include "content/Canvas.h"

namespace content::paint {

Rgba mix(Rgba a, Rgba b, float t);
Rgba scaleRgb(Rgba c, float k);

// A sky for a dome: row 0 the horizon, the last row the zenith; `horizon`,
// `middle`, `zenith` colours; stars (0..1 density) and cloud streaks (0..1).
// Not tiled vertically. `phase` moves the aurora of an animated sky.
struct SkyStyle {
    Rgba horizon, middle, zenith;
    float stars = 0.0f;
    float clouds = 0.0f;
    Rgba cloud = rgb(200, 200, 210);
    float aurora = 0.0f;
    Rgba auroraColour = rgb(80, 255, 160);
    float glowBand = 0.0f;        // a bright band just above the horizon
    Rgba glow = rgb(255, 140, 40);
    int seed = 1;
};
Canvas sky(const SkyStyle& s, int w = 128, int h = 128, float phase = 0.0f);

// Natural surfaces.
Canvas rock(Rgba dark, Rgba light, int seed, float strata = 0.0f);
Canvas sand(Rgba base, int seed);
Canvas grass(Rgba base, int seed);
Canvas snow(int seed);
Canvas water(Rgba deep, Rgba light, int seed, float phase = 0.0f);
Canvas lava(int seed, float phase = 0.0f);
Canvas ice(int seed);
Canvas cloudTops(Rgba shade, Rgba light, int seed, float phase = 0.0f);
Canvas foliage(Rgba dark, Rgba light, int seed);  // alpha: leaves on nothing

// Built surfaces.
Canvas bricks(Rgba brick, Rgba mortar, int seed);
Canvas stoneBlocks(Rgba stone, Rgba joint, int seed);
Canvas marble(Rgba base, Rgba vein, int seed);
Canvas planks(Rgba wood, int seed);
Canvas roofTiles(Rgba tile, int seed);
Canvas metal(Rgba base, int seed, bool rivets);
Canvas rust(int seed);
Canvas concrete(Rgba base, int seed);
Canvas asphalt(int seed, bool markings);
// A facade of windows: `lit` 0..1 of them lit with `light`, rows x columns per
// picture, on `wall`. `phase` changes which windows are lit (animated frames).
Canvas windows(Rgba wall, Rgba frame, Rgba light, float lit, int rows, int cols, int seed, int phase = 0);
Canvas hazard(Rgba a, Rgba b);  // diagonal stripes
Canvas crystal(Rgba deep, Rgba bright, int seed, float pulse = 0.0f);
Canvas runes(Rgba stone, Rgba glow, int seed, float pulse = 0.0f);
Canvas neon(Rgba colour, int seed, int phase = 0);
Canvas fabric(Rgba base, Rgba pattern, int seed);
// A dark night with faint nebulae (the stars are drawn as specks).
Canvas starfield(int seed, int w = 128, int h = 128);
Canvas grid(Rgba base, Rgba line, int cells, float pulse = 0.0f);

// Glows and soft shapes with alpha (not tiled).
Canvas radialGlow(Rgba centre, Rgba edge, float falloff = 1.0f, int size = 64);
Canvas verticalGlow(Rgba bottom, Rgba top, float alphaBottom, float alphaTop, int seed, float phase = 0.0f);
Canvas flame(int seed, float phase = 0.0f);
Canvas smoke(Rgba colour, int seed);
Canvas puffCloud(Rgba light, Rgba shade, int seed);
Canvas aurora(Rgba colour, int seed, float phase);
Canvas caustics(Rgba base, Rgba light, int seed, float phase);
Canvas vortex(Rgba inner, Rgba outer, int seed, float phase);
Canvas mirrorMap(Rgba sky, Rgba ground, Rgba sun);
Canvas billboard(int picture);

}  // namespace content::paint
