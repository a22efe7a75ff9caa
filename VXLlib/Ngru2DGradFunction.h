// 2D primitives with a colour per corner or end (bytes red, green, blue, alpha).
#pragma once

#include <cstdint>

// A rectangle with corner colours; while blending is on each corner's alpha is
// scaled by the constant alpha / 256, while it is off the corners are opaque.
int NgruDraw2DGradRectangle(const float (*points)[2], int priority, const uint8_t (*colours)[4],
                            const float (*uvs)[2]);
// A line with end colours; the ends' alpha bytes are used as they are.
int NgruDraw2DGradLine(const float (*points)[2], int priority, const uint8_t (*colours)[4],
                       const float (*uvs)[2]);
