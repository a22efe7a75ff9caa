// The opening picture shown while the game starts: opening.bmp in the data
// folder's root, a 640 x 480 24-bit bitmap of our own title card.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/Canvas.h"

namespace content {

inline constexpr int kOpeningWidth = 640;
inline constexpr int kOpeningHeight = 480;

// The title card, upright (row 0 at the top), opaque.
Canvas openingPicture();
// A 24-bit bottom-up bitmap of a canvas (alpha dropped): the 54-byte header
// ("BM", size, offset 54, info size 40, width, height, 1 plane, 24 bits, no
// compression, 2834 x 2834 pixels per metre) and the rows, padded to 4 bytes.
std::vector<uint8_t> bmp24(const Canvas& canvas);

// Writes opening.bmp into dataDir; false with a message in err on failure.
bool writeOpeningPicture(const std::string& dataDir, std::string& err);

}  // namespace content
