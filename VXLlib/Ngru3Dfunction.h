// 3D lines and points: model coordinates under the current model matrix and the
// camera, the caller's colours unchanged (no lighting, no face test), alpha scaled
// by the constant alpha while blending is on, recorded as line and point lists.
//
// The working vertices live in static arrays: these calls are not reentrant.
#pragma once

#include <cstdint>

// A line between points[0] and points[1] with a colour (red, green, blue, alpha)
// at each end; uvs (u, v per end) or null, used only while a texture is selected.
// An end behind the near threshold is moved onto it, with its colour and texture
// coordinates interpolated; a line with both ends behind is not drawn.
void NgruDraw3DLine(const float (*points)[3], const uint8_t (*colours)[4], const float (*uvs)[2]);
// The line's output stage: points are (x, y in pixels around the clip window
// centre with y up, reciprocal w, w) per end, colours 0..255 floats, uvs as they
// go to the device (not divided by 256). Both ends beyond the same side of the
// clip window: nothing; otherwise the whole line is recorded.
void NgrDrawLineWithClip(const float (*points)[4], const float (*colours)[4], const float (*uvs)[2]);
// One pixel at point with the colour (red, green, blue, alpha) and uv (in 1/256 of
// the texture, or null). Not drawn when nearer than the near threshold or outside
// the view.
void NgruDraw3DPoint(const float* point, const uint8_t* colour, const float* uv);
