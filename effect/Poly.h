// Polygon and line nodes of the draw list, made for one frame: flat triangles and
// quads with their own model matrix, and 3D lines between two points with a
// colour at each end. (The particle primitives of this unit are still stand-ins
// in EffectPending.cpp.)
#pragma once

#include <cstdint>

#include "effect/Draw.h"
#include "effect/Effect.h"

constexpr int LINE_MAX = 128;
constexpr uint32_t DRAW_KIND_LINE = 0x1000;
constexpr int POLY_WORK_MAX = 512;
constexpr uint32_t DRAW_KIND_POLY3 = 0x40;  // a triangle
constexpr uint32_t DRAW_KIND_POLY4 = 0x80;  // a quad

// Polygon flags (POLY_WORK::flags).
enum : int16_t {
    POLY_LIT = 0x1,         // lit through the face plane
    POLY_ONE_FRAME = 0x2,   // removed after drawing also while time is stopped
    POLY_DEPTH_LESS = 0x4,  // depth test "less" in the translucent pass
    POLY_BLEND = 0x8,       // ordinary blending (else additive)
};

// The polygon pool; a record is free while it is in no draw list.
extern POLY_WORK polyWork[POLY_WORK_MAX];

// One line node. A record is free while it is in no draw list.
struct LINE {
    DRAW_LIST head;       // kind 0x1000, listed in the translucent list
    float pos[3];         // midpoint of the ends
    uint32_t flags;       // 0 when made; 0x2: removed after drawing also while time is stopped
    float point[2][3];    // the two ends
    uint8_t color[2][4];  // RGBA at each end
};

// Draws one line node (identity model matrix, no texture).
void drawLine(LINE* line);
// Draws one polygon node under its matrix with its alpha (nothing at alpha 0).
void drawPoly(POLY_WORK* poly);
