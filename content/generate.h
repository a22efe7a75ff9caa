// The stand-in data folder, generated from code: every file the game reads
// that is not made by the player (see content/README.md).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace content {

// Writes the whole data folder under outDir (created when missing):
// BIN/ (fonts, test multi-texture set), wave/se.arc, music/ and opening.bmp,
// step by step, telling `progress` (when given) each step before it runs.
// The same call always writes the same bytes. False with a message in err when
// a folder or file cannot be made.
bool generateAll(const std::string& outDir, std::string& err,
                 const std::function<void(size_t step, size_t steps, const char* what)>& progress = {});

}  // namespace content
