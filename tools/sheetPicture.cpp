// The sheets' picture.
#include "tools/sheetPicture.h"

#include <algorithm>
#include <fstream>

namespace {

// A 3 x 5 font of the labels: each glyph five rows of three bits, the top row first.
struct SheetGlyph {
    char c;
    // Bit 4 is the left column and bit 1 the right, so 'L' {4, 4, 4, 4, 7} is a left stroke over a
    // full bottom row.
    uint16_t rows[5];
};
constexpr SheetGlyph kSheetFont[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'+', {0, 2, 7, 2, 0}}, {'-', {0, 0, 7, 0, 0}}, {':', {0, 2, 0, 2, 0}}, {'.', {0, 0, 0, 0, 2}},
};

constexpr const char* kSheetFighterNames[] = {"ravo",  "solen", "dorak",   "tamuron", "vorlash", "lirel", "ondrei",
                                              "zhal",  "brond", "ikarumi", "nessa",   "fenro",   "ylvane"};

// Scales each field so its maximum reaches 255: a red of 31 gives 255 and 16 gives 131, which a
// plain shift by 3 would leave at 248 and 128.
uint32_t sheetRgb(uint16_t p) {
    return ((p >> 11 & 31) * 255 / 31) << 16 | ((p >> 5 & 63) * 255 / 63) << 8 | (p & 31) * 255 / 31;
}

}  // namespace

const char* sheetFighterName(int fighter) {
    constexpr int n = int(sizeof kSheetFighterNames / sizeof kSheetFighterNames[0]);
    return fighter >= 0 && fighter < n ? kSheetFighterNames[fighter] : "";
}

SheetPicture::SheetPicture(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h), 0x202020) {}

void SheetPicture::put(int x, int y, uint32_t c) {
    // Points off the canvas are dropped here, so the drawing methods need no clipping of their
    // own.
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[size_t(y) * size_t(w_) + size_t(x)] = c;
}

void SheetPicture::text(int x, int y, const std::string& s, int k, uint32_t c) {
    for (char ch : s) {
        for (const SheetGlyph& g : kSheetFont) {
            if (g.c != ch) continue;
            for (int r = 0; r < 5; ++r)
                for (int b = 0; b < 3; ++b)
                    if (g.rows[r] & (4 >> b))
                        for (int dy = 0; dy < k; ++dy)
                            for (int dx = 0; dx < k; ++dx) put(x + b * k + dx, y + r * k + dy, c);
        }
        // A character with no glyph, such as a space or a small letter, still moves on and leaves
        // a gap. Three of the four columns hold the glyph, the fourth parts it from the next.
        x += 4 * k;
    }
}

void SheetPicture::frame(int x, int y, const std::vector<uint16_t>& f, int fw, int fh) {
    // Steps by whole 2 x 2 blocks, so an odd last row or column is left out: 640 x 480 becomes 320
    // x 240.
    for (int j = 0; j + 1 < fh; j += 2)
        for (int i = 0; i + 1 < fw; i += 2) {
            uint32_t r = 0, g = 0, b = 0;
            for (int d = 0; d < 4; ++d) {
                // d runs through the block, d / 2 giving the row and d % 2 the column.
                const uint32_t c = sheetRgb(f[size_t(j + d / 2) * size_t(fw) + size_t(i + d % 2)]);
                r += c >> 16;
                g += c >> 8 & 255;
                b += c & 255;
            }
            // The channels are summed apart because a sum reaches 4 * 255 = 1020 and would spill
            // into its neighbour in a packed colour.
            put(x + i / 2, y + j / 2, ((r / 4) << 16) | ((g / 4) << 8) | (b / 4));
        }
}

void SheetPicture::cut(int x, int y, const std::vector<uint16_t>& f, int fw, int fh, int cx, int cy, int w, int h) {
    // With fw 640 and w 100, cx 10 gives x0 0 and cx 630 gives 540, so the window slides inward
    // and keeps its size. For a window larger than the frame, max keeps the upper bound from going
    // below 0, and the loops stop at the frame's edge.
    const int x0 = std::clamp(cx - w / 2, 0, std::max(fw - w, 0)), y0 = std::clamp(cy - h / 2, 0, std::max(fh - h, 0));
    for (int j = 0; j < h && y0 + j < fh; ++j)
        for (int i = 0; i < w && x0 + i < fw; ++i) put(x + i, y + j, sheetRgb(f[size_t(y0 + j) * size_t(fw) + size_t(x0 + i)]));
}

bool SheetPicture::save(const std::string& path) const {
    // The image data in stored (uncompressed) deflate blocks.
    std::vector<uint8_t> raw;
    raw.reserve((size_t(w_) * 3 + 1) * size_t(h_));
    for (int y = 0; y < h_; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < w_; ++x) {
            const uint32_t c = px_[size_t(y) * size_t(w_) + size_t(x)];
            raw.push_back(uint8_t(c >> 16));
            raw.push_back(uint8_t(c >> 8));
            raw.push_back(uint8_t(c));
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // The test for at == 0 lets empty data still produce one final block, which the stream needs
    // to end.
    for (size_t at = 0; at < raw.size() || at == 0;) {
        // A stored block's length has 16 bits, hence the limit: the 922080 bytes of a 640 x 480
        // picture take 15 blocks.
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        // The length is repeated as its complement, low byte first like the length itself.
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        at += n;
        if (last) break;
    }
    // Adler-32 runs over the raw rows, not the block headers, and is stored high byte first,
    // unlike the block lengths.
    uint32_t s1 = 1, s2 = 0;
    for (uint8_t v : raw) {
        s1 = (s1 + v) % 65521;
        s2 = (s2 + s1) % 65521;
    }
    for (int i = 3; i >= 0; --i) z.push_back(uint8_t(((s2 << 16) | s1) >> (8 * i)));

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto be32 = [](std::vector<uint8_t>& v, uint32_t x) {
        for (int i = 3; i >= 0; --i) v.push_back(uint8_t(x >> (8 * i)));
    };
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        be32(out, uint32_t(data.size()));
        // The CRC starts at the chunk's type and leaves out the length before it.
        const size_t from = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        uint32_t crc = 0xffffffffu;
        for (size_t i = from; i < out.size(); ++i) {
            crc ^= out[i];
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
        }
        be32(out, ~crc);
    };
    std::vector<uint8_t> ihdr;
    be32(ihdr, uint32_t(w_));
    be32(ihdr, uint32_t(h_));
    // 8 bits a channel, colour type 2 (RGB), then the standard compression and filter methods and
    // no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk("IHDR", ihdr);
    chunk("IDAT", z);
    chunk("IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    // A failed open also ends here as false, since the write then does nothing.
    return bool(f);
}
