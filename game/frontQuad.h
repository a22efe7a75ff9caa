// Textured and flat quads of the 2D space (y up) for the screens around a
// cleared game: the dialogue pages, the ranking, name entry, the ending and the
// staff roll. Each draws one rectangle from (x, y), w x h, its texels from
// (u, v) over uw x vh, and records it at the given depth priority.
#pragma once

#include <cstdint>

#include "VXLlib/Ngru2DGradFunction.h"

namespace frontQuad {

inline constexpr uint8_t kWhite[4] = {255, 255, 255, 255};
inline constexpr uint8_t kBlack[4] = {0, 0, 0, 255};

inline void quad(float x, float y, float w, float h, int priority, const uint8_t* colour, float u = 0, float v = 0,
                 float uw = 0, float vh = 0) {
    const float p[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const float t[4][2] = {{u, v}, {u + uw, v}, {u + uw, v + vh}, {u, v + vh}};
    uint8_t c[4][4];
    for (auto& corner : c)
        for (int i = 0; i < 4; ++i) corner[i] = colour[i];
    NgruDraw2DGradRectangle(p, priority, c, t);
}

// The same with a colour per corner, in the order (x, y), (x + w, y),
// (x + w, y + h), (x, y + h).
inline void quad4(float x, float y, float w, float h, int priority, const uint8_t (*colours)[4], float u = 0,
                  float v = 0, float uw = 0, float vh = 0) {
    const float p[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const float t[4][2] = {{u, v}, {u + uw, v}, {u + uw, v + vh}, {u, v + vh}};
    NgruDraw2DGradRectangle(p, priority, colours, t);
}

}  // namespace frontQuad
