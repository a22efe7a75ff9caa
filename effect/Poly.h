// Line nodes of the draw list: a 3D line between two points with a colour at each
// end, made for one frame. (The polygon and particle primitives of this unit are
// still stand-ins in EffectPending.cpp.)
#pragma once

#include <cstdint>

#include "effect/Draw.h"
#include "effect/Effect.h"

constexpr int LINE_MAX = 128;
constexpr uint32_t DRAW_KIND_LINE = 0x1000;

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
