// Writer of `.3df` texture files (read by NgrSet3DfTexture / Ngu3dfLoad): four
// header lines, then the body big-endian.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct Texture3df {
    int32_t format = 11;       // texel format code (11 ARGB 1555, 12 ARGB 4444, ...)
    std::string formatName;    // header name; empty: the format's upper-case name
    int largeSide = 256;       // longer side of the largest level
    int smallSide = 256;       // longer side of the smallest level
    int aspectW = 1;           // aspect ratio as written: "aspectW aspectH"
    int aspectH = 1;
    std::array<uint32_t, 256> palette{};  // P8, AP88
    // YIQ, AYIQ8422: 16 Y values and 4 x 3 I and Q values (9 bits each)
    std::array<uint8_t, 16> y{};
    std::array<std::array<int16_t, 3>, 4> i{};
    std::array<std::array<int16_t, 3>, 4> q{};
    // All levels from the largest down, row after row; 8-bit formats use the
    // low byte of each entry.
    std::vector<uint16_t> texels;
};

// The header name of a format code ("ARGB1555" ...); "" for an unknown code.
const char* formatName3df(int32_t format);
// Texels of all levels of a texture with these sides and aspect (w:h written
// with one side 1).
size_t texelCount3df(int largeSide, int smallSide, int aspectW, int aspectH);
// Width and height of the largest level.
std::array<int, 2> topLevelSize3df(int largeSide, int aspectW, int aspectH);

std::vector<uint8_t> write3df(const Texture3df& tex);

}  // namespace content
