// `.3df` writer.
#include "content/Tex3dfWriter.h"

#include <algorithm>
#include <cstdio>

namespace content {

namespace {

// Writes the high byte first by shifting, so the result does not depend on the machine's byte
// order.
void be16(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(uint8_t(v >> 8));
    o.push_back(uint8_t(v));
}

struct Name {
    int32_t code;
    const char* name;
};
constexpr Name kNames[] = {
    {0, "RGB332"}, {1, "YIQ"},      {2, "A8"},     {3, "I8"},       {4, "AI44"},     {5, "P8"},   {8, "ARGB8332"},
    {9, "AYIQ8422"}, {10, "RGB565"}, {11, "ARGB1555"}, {12, "ARGB4444"}, {13, "AI88"}, {14, "AP88"},
};

// Sizes of one level: the longer side and the ratio give the shorter side.
std::array<int, 2> levelSize(int longer, int aspectW, int aspectH) {
    // Whole-number ratio; the limits of 1 prevent a division by zero and a side of zero. With 1:8
    // and a longer side of 4, 4 / 8 gives 0, so the level is 1 x 4.
    int ratio = std::max(aspectW, aspectH) / std::max(1, std::min(aspectW, aspectH));
    int shorter = std::max(1, longer / std::max(1, ratio));
    return aspectW >= aspectH ? std::array<int, 2>{longer, shorter} : std::array<int, 2>{shorter, longer};
}

}  // namespace

// A code missing from the table, such as 6 or 7, gives an empty string, not null.
const char* formatName3df(int32_t format) {
    for (const auto& n : kNames)
        if (n.code == format) return n.name;
    return "";
}

size_t texelCount3df(int largeSide, int smallSide, int aspectW, int aspectH) {
    size_t n = 0;
    // The second test ends the loop when smallSide is 0 or less, since side stays at 0 once it
    // gets there. Square levels from 4 to 1 add up to 16 + 4 + 1 = 21.
    for (int side = largeSide; side >= smallSide && side >= 1; side /= 2) {
        auto s = levelSize(side, aspectW, aspectH);
        n += size_t(s[0]) * size_t(s[1]);
    }
    return n;
}

std::array<int, 2> topLevelSize3df(int largeSide, int aspectW, int aspectH) {
    return levelSize(largeSide, aspectW, aspectH);
}

std::vector<uint8_t> write3df(const Texture3df& t) {
    std::string name = t.formatName.empty() ? formatName3df(t.format) : t.formatName;
    char head[160];
    std::snprintf(head, sizeof head, "3df v1.0\n%s\nlod range: %d %d\naspect ratio: %d %d\n", name.c_str(),
                  t.smallSide, t.largeSide, t.aspectW, t.aspectH);
    // Copies up to the terminator but not the terminator itself; the data follows directly after
    // the last newline.
    std::vector<uint8_t> o(head, head + std::char_traits<char>::length(head));
    if (t.format == 1 || t.format == 9) {
        for (uint8_t y : t.y) be16(o, y);
        for (const auto& row : t.i)
            for (int16_t v : row) be16(o, uint16_t(v));
        for (const auto& row : t.q)
            for (int16_t v : row) be16(o, uint16_t(v));
    } else if (t.format == 5 || t.format == 14) {
        // Each entry takes four bytes, upper half first.
        for (uint32_t p : t.palette) {
            be16(o, uint16_t(p >> 16));
            be16(o, uint16_t(p));
        }
    }
    // Codes from 8 up store two bytes per texel; below that only the low byte of each value is
    // written.
    bool wide = t.format >= 8;
    for (uint16_t v : t.texels) {
        if (wide)
            be16(o, v);
        else
            o.push_back(uint8_t(v));
    }
    return o;
}

}  // namespace content
