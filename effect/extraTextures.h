// Pictures of the effect scenes that no effect-info row names: a polygon of the
// barrier or of a move takes one by its number (OR the scene's id). They lie
// above the textures the rows' pictures are laid out on (effect/Effinfo.cpp
// checks it), and the generator paints them (content/EffectContent).
#pragma once

#include <cstdint>

// The common scene ("p0effect.bin"): the barrier's light. The face flash maps
// the whole of KEKKAI_FACE_TEXTURE on the face (a lattice of light with the
// face's rim); the flash sweep's band takes KEKKAI_GLINT_TEXTURE across its
// width (u along the band, v from its lead edge to its trail edge: bright along
// its middle, nothing at either edge).
constexpr uint32_t KEKKAI_FACE_TEXTURE = 2040;
constexpr uint32_t KEKKAI_GLINT_TEXTURE = 2041;

// Ondrei's scenes (all three): the arc angel's light. The beam, its rounded
// back and the gathering rays take ARC_ANGEL_BEAM_TEXTURE across their width
// (v 0 and 256 the outer edges of the glow, 128 the middle line; u anywhere);
// the cross maps ARC_ANGEL_CROSS_TEXTURE over its whole span, 1500 units to the
// texture's 256 texels, centred.
constexpr uint32_t ARC_ANGEL_BEAM_TEXTURE = 2030;
constexpr uint32_t ARC_ANGEL_CROSS_TEXTURE = 2031;

// Texels across a picture's side (uv run from 0 to it).
constexpr float EXTRA_TEXTURE_SIDE = 256.0f;
