// Line nodes of the draw list: a 3D line between two points with a colour at each
// end, made for one frame. (The polygon and particle primitives of this unit are
// not here yet.)
#pragma once

#include <cstdint>

#include "effect/Draw.h"

constexpr int LINE_WORK_MAX = 128;
constexpr uint32_t DRAW_KIND_LINE = 0x1000;

// One line node. A record is free while it is in no draw list.
struct LINE_WORK {
    DRAW_LIST head;       // kind 0x1000, listed in the translucent list
    float pos[3];         // midpoint
    float point[2][3];    // the two ends
    uint8_t color[2][4];  // RGBA at each end
    uint16_t flags;       // 0 when made; callers OR in their bits (the barrier sets 2)
};

// A line from points[0..2] to points[3..5] for this frame, colour i at end i; null
// when all 128 records are listed or the draw list refuses it.
LINE_WORK* setLine(const float* points, const uint8_t (*colours)[4]);
// Draws one line node (identity model matrix, no texture).
void drawLine(LINE_WORK* line);
