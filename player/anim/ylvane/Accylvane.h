// Ylvane's accessories: a cape (part 56) that trails the body and is bent by the
// angle between her hip cloth and her chest, its inner side (57), four cloth
// flaps posed from her legs (59 and 60 on the first, 61 and 62 on the second;
// 60 and 62 are posed but never drawn) and a tabard on the pelvis that follows
// the body in the close camera views.
#pragma once

#include "player/anim/Accmain.h"

// Pieces: 0 the cape, 1 its inner side (the cape's lists), 2 .. 5 the flaps
// (the lists of piece 2), 6 the tabard.
extern const MIME_DATA mimeYlvane[7];

// Depth of the cape's draw node at or below which it does not trail.
constexpr float YLVANE_CAPE_NEAR = 0.01f;
// The camera view in which the cape does not trail.
constexpr int32_t YLVANE_CAPE_STILL_VIEW = 38;
