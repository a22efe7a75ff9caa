// Small pieces the generator's files share: pi, a painted picture finished for
// a texture file, and a file written or the error that says which.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/Canvas.h"
#include "content/SceneWriter.h"

namespace content {

inline constexpr float kPi = 3.14159265f;

// The picture turned bottom row first, as the texture files keep it, in ARGB1555.
inline std::vector<uint16_t> finishPicture(Canvas& c) {
    c.flipVertical();
    return c.toArgb1555();
}

// Writes `bytes` to `path`; false with `err` naming the file when it cannot.
inline bool saveOrSay(const std::string& path, const std::vector<uint8_t>& bytes, std::string& err) {
    if (saveFile(path, bytes)) return true;
    err = "cannot write " + path;
    return false;
}

}  // namespace content
