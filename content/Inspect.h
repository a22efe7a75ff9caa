// `ks3030-mkdata inspect FILE`: what a data file holds, read through the game's
// own readers.
#pragma once

#include <cstdio>

namespace content {

// Prints a summary of the file to `out`: for a scene file its parts (vertex,
// triangle, normal counts, bounding box), part trees and textures (size,
// format); for a `.3df` file its size, format and levels; for a multi-texture
// file its frames; for a sound archive (`se.arc`) each entry with its name,
// format, rate, length and, for a looping sound, its restart offset; for a WAVE
// file its format, rate and length. Returns 0, or 1 when the game's reader refuses
// the file (its message is on stderr).
int inspect(const char* path, FILE* out);

}  // namespace content
