// A multi-texture test set: BIN/testanim.bin, 8 frames of 64 x 64 ARGB 1555
// (frames 2001..2008), each a coloured tile with its number 1..8 and a bar that
// turns a sixteenth of a turn per frame. A texture animation can play it over
// any 64 x 64 ARGB 1555 texture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

inline constexpr int kTestAnimFrames = 8;
inline constexpr int kTestAnimSide = 64;

// Frame i (0..7) in stored texel order (upside down, like the 2D pictures).
std::vector<uint16_t> testAnimationFrame(int i);
std::vector<uint8_t> buildTestAnimation();
bool writeTestAnimation(const std::string& dataDir, std::string& err);

}  // namespace content
