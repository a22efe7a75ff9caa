// The developer tools' kanji font sheets.
#include "content/KanjiFontContent.h"

#include "content/Glyphs.h"
#include "content/KanaGlyphs.h"
#include "content/SceneWriter.h"

namespace content {

namespace {

struct Sheet {
    int texture;
    uint16_t first, last;
    int side;
};
// The tools' font table (tools/kanjilib.cpp), entry 0 the single-byte sheet.
constexpr Sheet kSheets[24] = {
    {2001, 0x00, 0x7F, 128},    {2002, 0x8140, 0x81FC, 256}, {2003, 0x824F, 0x82F1, 256}, {2004, 0x8340, 0x83D6, 256},
    {2005, 0x8440, 0x84BE, 256}, {2006, 0x8640, 0x86ED, 256}, {2007, 0x8740, 0x879C, 256}, {2008, 0x889F, 0x88FC, 256},
    {2009, 0x8940, 0x89FC, 256}, {2010, 0x8A40, 0x8AFC, 256}, {2011, 0x8B40, 0x8BFC, 256}, {2012, 0x8C40, 0x8CFC, 256},
    {2013, 0x8D40, 0x8DFC, 256}, {2014, 0x8E40, 0x8EFC, 256}, {2015, 0x8F40, 0x8FFC, 256}, {2016, 0x9040, 0x90FC, 256},
    {2017, 0x9140, 0x91FC, 256}, {2018, 0x9240, 0x92FC, 256}, {2019, 0x9340, 0x93FC, 256}, {2020, 0x9440, 0x94FC, 256},
    {2021, 0x9540, 0x95FC, 256}, {2022, 0x9640, 0x96FC, 256}, {2023, 0x9740, 0x97FC, 256}, {2024, 0x9840, 0x9872, 256},
};

constexpr uint16_t kLit = 0xFFFF;
constexpr uint16_t kDim = 0x8000 | (14 << 10) | (14 << 5) | 14;  // the code tiles' bars

struct Picture {
    int side;
    std::vector<uint16_t> px;  // upright, row 0 at the top
    void set(int x, int y, uint16_t v) {
        if (x >= 0 && y >= 0 && x < side && y < side) px[size_t(y) * side + x] = v;
    }
    std::vector<uint16_t> stored() const {
        std::vector<uint16_t> out(px.size());
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) out[size_t(side - 1 - y) * side + x] = px[size_t(y) * side + x];
        return out;
    }
};

// The single-byte glyph: the 5 x 7 pixel font at (1, 3) of an 8 x 12 cell.
void halfGlyph(Picture& p, int x0, int y0, int c) {
    for (int y = 0; y < kGlyphH; ++y)
        for (int x = 0; x < kGlyphW; ++x)
            if (glyphPixel(c, x, y)) p.set(x0 + 1 + x, y0 + 3 + y, kLit);
}

// The full-width glyph: the pixel font twice as wide and its seven rows spread
// over ten (rows 1, 3 and 5 doubled), at (3, 1) of a 16 x 12 cell.
void fullGlyph(Picture& p, int x0, int y0, int c) {
    static constexpr int rowTop[kGlyphH] = {0, 1, 3, 4, 6, 7, 9};
    static constexpr int rowH[kGlyphH] = {1, 2, 1, 2, 1, 2, 1};
    for (int y = 0; y < kGlyphH; ++y)
        for (int x = 0; x < kGlyphW; ++x)
            if (glyphPixel(c, x, y))
                for (int dy = 0; dy < rowH[y]; ++dy)
                    for (int dx = 0; dx < 2; ++dx) p.set(x0 + 3 + 2 * x + dx, y0 + 1 + rowTop[y] + dy, kLit);
}

// The full-width codes drawn from a pixel-font character (0: none).
int fullWidthAscii(uint16_t code) {
    if (code >= 0x824F && code <= 0x8258) return '0' + (code - 0x824F);
    if (code >= 0x8260 && code <= 0x8279) return 'A' + (code - 0x8260);
    if (code >= 0x8281 && code <= 0x829A) return 'a' + (code - 0x8281);
    switch (code) {
        case 0x8143: return ',';
        case 0x8144: return '.';
        case 0x8146: return ':';
        case 0x8147: return ';';
        case 0x8148: return '?';
        case 0x8149: return '!';
        case 0x814F: return '^';
        case 0x8151: return '_';
        case 0x815E: return '/';
        case 0x815F: return '\\';
        case 0x8160: return '~';
        case 0x8162: return '|';
        case 0x8165: return '\'';
        case 0x8167: return '"';
        case 0x8169: return '(';
        case 0x816A: return ')';
        case 0x816D: return '[';
        case 0x816E: return ']';
        case 0x816F: return '{';
        case 0x8170: return '}';
        case 0x817B: return '+';
        case 0x817C: return '-';
        case 0x8181: return '=';
        case 0x8183: return '<';
        case 0x8184: return '>';
        case 0x8190: return '$';
        case 0x8193: return '%';
        case 0x8194: return '#';
        case 0x8195: return '&';
        case 0x8196: return '*';
        case 0x8197: return '@';
        default: return 0;
    }
}

// A kana's glyph at (2, 0) of a 16 x 12 cell; false for a code that is no kana.
bool kanaGlyph(Picture& p, int x0, int y0, uint16_t code) {
    const uint16_t* rows = kanaGlyphRows(code);
    if (!rows) return false;
    for (int y = 0; y < kKanaSize; ++y)
        for (int x = 0; x < kKanaSize; ++x)
            if (rows[y] & (0x800 >> x)) p.set(x0 + 2 + x, y0 + y, kLit);
    return true;
}

// Marks the pixel font has no character for.
bool fullWidthMark(Picture& p, int x0, int y0, uint16_t code) {
    switch (code) {
        case 0x8140:  // the full-width space
            return true;
        case 0x8141:  // 、 ideographic comma
            p.set(x0 + 3, y0 + 8, kLit);
            p.set(x0 + 4, y0 + 9, kLit);
            p.set(x0 + 5, y0 + 10, kLit);
            p.set(x0 + 4, y0 + 8, kLit);
            return true;
        case 0x8142:  // 。 ideographic full stop: a small ring
            for (int d = 0; d < 3; ++d) {
                p.set(x0 + 3 + d, y0 + 7, kLit);
                p.set(x0 + 3 + d, y0 + 11, kLit);
                p.set(x0 + 2, y0 + 8 + d, kLit);
                p.set(x0 + 6, y0 + 8 + d, kLit);
            }
            return true;
        case 0x8145:  // ・ middle dot
            for (int d = 0; d < 2; ++d)
                for (int e = 0; e < 2; ++e) p.set(x0 + 7 + d, y0 + 5 + e, kLit);
            return true;
        case 0x815B:  // ー long vowel mark
        case 0x815C:  // ― dash
        case 0x815D:  // ‐ hyphen
            for (int x = 2; x < 14; ++x) p.set(x0 + x, y0 + 6, kLit);
            return true;
        case 0x81A1:  // ■ and □: filled and open squares
        case 0x81A0:
            for (int y = 2; y < 11; ++y)
                for (int x = 3; x < 13; ++x)
                    if (code == 0x81A1 || y == 2 || y == 10 || x == 3 || x == 12) p.set(x0 + x, y0 + y, kLit);
            return true;
        case 0x81A8:  // → ← ↑ ↓ arrows
        case 0x81A9:
        case 0x81AA:
        case 0x81AB:
            for (int k = 2; k < 14; ++k) {
                if (code == 0x81A8 || code == 0x81A9)
                    p.set(x0 + k, y0 + 6, kLit);
                else if (k < 12)
                    p.set(x0 + 8, y0 + k, kLit);
            }
            for (int k = 1; k < 4; ++k) {
                if (code == 0x81A8) p.set(x0 + 13 - k, y0 + 6 - k, kLit), p.set(x0 + 13 - k, y0 + 6 + k, kLit);
                if (code == 0x81A9) p.set(x0 + 2 + k, y0 + 6 - k, kLit), p.set(x0 + 2 + k, y0 + 6 + k, kLit);
                if (code == 0x81AA) p.set(x0 + 8 - k, y0 + 2 + k, kLit), p.set(x0 + 8 + k, y0 + 2 + k, kLit);
                if (code == 0x81AB) p.set(x0 + 8 - k, y0 + 11 - k, kLit), p.set(x0 + 8 + k, y0 + 11 - k, kLit);
            }
            return true;
        default:
            return false;
    }
}

// 3 x 5 hexadecimal digits of the code tiles, one row a byte (bit 2 the left).
constexpr uint8_t kHex[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
};

void hexDigit(Picture& p, int x0, int y0, int d) {
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            if (kHex[d][y] & (4 >> x)) p.set(x0 + x, y0 + y, kLit);
}

// A code tile: the code's four digits in two rows between two dim bars. The
// cell's top and bottom rows stay clear: the printer's filtering would carry
// them into the glyphs above and below on the sheet.
void codeTile(Picture& p, int x0, int y0, uint16_t code) {
    for (int y = 1; y < 11; ++y) {
        p.set(x0 + 1, y0 + y, kDim);
        p.set(x0 + 14, y0 + y, kDim);
    }
    hexDigit(p, x0 + 4, y0 + 1, (code >> 12) & 0xF);
    hexDigit(p, x0 + 9, y0 + 1, (code >> 8) & 0xF);
    hexDigit(p, x0 + 4, y0 + 6, (code >> 4) & 0xF);
    hexDigit(p, x0 + 9, y0 + 6, code & 0xF);
}

bool trailByte(int b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

}  // namespace

bool kanjiCodeDrawn(uint16_t code) {
    if (fullWidthAscii(code) || kanaGlyphRows(code)) return true;
    Picture scratch{16, std::vector<uint16_t>(256, 0)};
    return fullWidthMark(scratch, 0, 0, code);
}

std::vector<uint16_t> kanjiSheetTexels(int sheet, int* width, int* height) {
    const Sheet& s = kSheets[sheet < 0 || sheet >= 24 ? 0 : sheet];
    Picture p{s.side, std::vector<uint16_t>(size_t(s.side) * s.side, 0)};
    if (s.texture == 2001) {
        for (int c = 1; c < 128; ++c) {
            const int x0 = (c % 16) * 8, y0 = (c / 16) * 12;
            if (c <= 15) {
                // Bar pieces: 1-7 from the left, 8 full, 9-15 from the right.
                const int w = c <= 8 ? c : 16 - c;
                const int from = c <= 8 ? 0 : 8 - w;
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < w; ++x) p.set(x0 + from + x, y0 + y, kLit);
            } else if (c >= 32) {
                halfGlyph(p, x0, y0, c);
            }
        }
    } else {
        const int base = s.first & ~0xF;
        for (int code = s.first; code <= s.last; ++code) {
            if (!trailByte(code & 0xFF)) continue;
            const int x0 = (code % 16) * 16, y0 = ((code - base) / 16) * 12;
            if (const int c = fullWidthAscii(uint16_t(code))) {
                fullGlyph(p, x0, y0, c);
            } else if (!kanaGlyph(p, x0, y0, uint16_t(code)) && !fullWidthMark(p, x0, y0, uint16_t(code))) {
                codeTile(p, x0, y0, uint16_t(code));
            }
        }
    }
    *width = *height = s.side;
    return p.stored();
}

std::vector<uint8_t> buildKanjiFontScene() {
    Scene scene;
    for (int k = 0; k < 24; ++k) {
        int w = 0, h = 0;
        const std::vector<uint16_t> texels = kanjiSheetTexels(k, &w, &h);
        scene.textures.push_back(SceneTexture::argb(uint32_t(w), uint32_t(h), 11, texels));
    }
    return writeScene(scene, Compression::Whole);
}

bool writeKanjiFontContent(const std::string& dataDir, std::string& err) {
    const BinFolder bin(dataDir);
    return bin.make(err) && bin.save("tmfonts.bin", buildKanjiFontScene(), err);
}

}  // namespace content
