// The developer tools' kanji font sheets.
#include "content/KanjiFontContent.h"

#include "content/Glyphs.h"
#include "content/KanaGlyphs.h"
#include "content/SceneWriter.h"

namespace content {

namespace {

// The codes from first to last, both included, share one lead byte in each full-width entry, so
// the low byte alone fixes the cell. A sheet side pixels wide holds 16 columns of cells (128 / 8
// or 256 / 16). The deepest row in use is that of trail byte 0xFC on a sheet starting at 0x40:
// (0xFC - 0x40) / 16 = 11, ending at pixel row 143.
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

// White with the top bit set, which is the alpha bit of ARGB 1555; the zero that pictures are
// filled with is therefore transparent.
constexpr uint16_t kLit = 0xFFFF;
// Opaque grey, 14 of 31 in each colour channel.
constexpr uint16_t kDim = 0x8000 | (14 << 10) | (14 << 5) | 14;  // the code tiles' bars

// A square canvas in ARGB 1555. px has to hold side * side entries before set is called, since set
// checks the coordinates against side and not against the vector's length.
struct Picture {
    int side;
    std::vector<uint16_t> px;  // upright, row 0 at the top
    // Pixels outside the picture are dropped, so the glyph code needs no bounds checks. The
    // clipping is at the picture's edge and not at the cell's: a pixel drawn too far right lands
    // in the neighbouring cell.
    void set(int x, int y, uint16_t v) {
        if (x >= 0 && y >= 0 && x < side && y < side) px[size_t(y) * side + x] = v;
    }
    // Flips top to bottom into a new vector and leaves px upright; on a 256 sheet row 0 goes to
    // row 255. The drawing code can thus count y downwards throughout, and the flip is done once
    // when the sheet is complete.
    std::vector<uint16_t> stored() const {
        std::vector<uint16_t> out(px.size());
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) out[size_t(side - 1 - y) * side + x] = px[size_t(y) * side + x];
        return out;
    }
};

// The single-byte glyph: the 5 x 7 pixel font at (1, 3) of an 8 x 12 cell.
void halfGlyph(Picture& p, int x0, int y0, int c) {
    // The glyph takes columns 1-5 and rows 3-9, which leaves a clear column on the left, two on
    // the right, three rows above and two below.
    for (int y = 0; y < kGlyphH; ++y)
        for (int x = 0; x < kGlyphW; ++x)
            if (glyphPixel(c, x, y)) p.set(x0 + 1 + x, y0 + 3 + y, kLit);
}

// The full-width glyph: the pixel font twice as wide and its seven rows spread
// over ten (rows 1, 3 and 5 doubled), at (3, 1) of a 16 x 12 cell.
void fullGlyph(Picture& p, int x0, int y0, int c) {
    // rowTop is the running sum of rowH, so the two tables have to change together. Font row 3
    // starts at 4 and is two high, landing in cell rows 5 and 6 after the offset of 1; the last
    // row ends at 9 + 1 = 10 rows. Font column 4 fills cell columns 11 and 12.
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
    // Digits and letters run in the same order as in ASCII, so an offset is enough: 0x8253 is 4
    // past 0x824F and gives '4'. Capitals and small letters are separate runs, each with its own
    // base.
    if (code >= 0x824F && code <= 0x8258) return '0' + (code - 0x824F);
    if (code >= 0x8260 && code <= 0x8279) return 'A' + (code - 0x8260);
    if (code >= 0x8281 && code <= 0x829A) return 'a' + (code - 0x8281);
    // The signs do not follow ASCII order and are matched one by one. The result 0 doubles as
    // "no", which works because no character returned here has the value 0.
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

// The kanji of the game's own Japanese texts (its message boxes and reports),
// drawn from strokes on the kana's grid; sorted by code.
struct KanjiStrokes {
    // The Shift-JIS code, which is the search key of kanjiStrokes.
    uint16_t code;
    // Strokes in the notation drawStrokes reads. The entry "11 91 63 6a 49" is a single line from
    // (1, 1) right to (9, 1), back to (6, 3), down to (6, 10) and up left to (4, 9).
    const char* strokes;
};
// Codes have to stay in ascending order without duplicates: kanjiStrokes halves the table on each
// step, and an entry out of place could be missed and come out as a code tile.
constexpr KanjiStrokes kKanji[] = {
    {0x88F6, "00 b0 ba 0a 00|23 93|51 55 28|55 98"},  // 因
    {0x89B9, "50 61|11 a1|32 44|82 74|04 b4|25 95 9a 2a 25|27 97"},  // 音
    {0x89BB, "30 04|23 2a|b2 65|60 69 b9 b7"},  // 化
    {0x89CA, "20 90 94 24 20|22 92|50 5a|06 b6|56 1a|66 aa"},  // 果
    {0x8A6D, "00 40|20 05|14 44 48 18 14|51 50 b0 b1|72 5a|73 7a|73 b3|93 98|75 a5|77 a7|7a ba"},  // 確
    {0x8AB7, "03 43|20 2a 1a|07 45|70 62|71 a1 93|53 b3 b6 56 53|58 b8|86 88 5a|88 ba"},  // 換
    {0x8AE7, "20 21|01 51|03 53|13 19 0a|46 37|49 2a|60 b0|80 72|62 b2 b8 68 62|64 b4|66 b6|79 6a|a9 ba"},  // 顔
    {0x8AF9, "00 40 44 04 00|02 42|04 09 47|25 59|61 b1|64 b4|81 84 6a|94 99 b9 b7"},  // 既
    {0x8AFA, "10 17|40 47|01 51|13 43|15 45|07 57|18 0a|48 5a|70 78 6a|70 b0 ba aa|73 b3|76 b6"},  // 期
    {0x8B79, "21 81 64 a4 5a|41 46 1a|65 ba"},  // 及
    {0x8C69, "30 80 83 33 30|31 81|04 b4|35 85 87 37 35|57 5a 4a|28 1a|88 aa"},  // 景
    {0x8CA9, "20 90 96 26 20|22 92|24 94|46 48 1a|76 7a ba b8"},  // 見
    {0x8CB4, "10 b0|10 17 0a|61 52|32 92 96 36 32|34 94|67 6a 5a|48 39|88 99"},  // 原
    {0x8CF8, "30 31|02 62|23 15|43 55|16 5a|56 0a|73 b3 ba aa|90 95 6a"},  // 効
    {0x8D9E, "50 62 37|62 a7|00 11|03 23 17 28 4a ba"},  // 込
    {0x8DC4, "01 b1|23 2a|23 93 9a 8a|61 68|35 85|07 b7"},  // 再
    {0x8DEC, "30 04|23 2a|60 43|61 b1|61 6a|65 a5|68 a8"},  // 作
    {0x8E67, "30 04|23 2a|41 b1|43 a3 a6 46 43|70 77|57 ba|a7 4a"},  // 使
    {0x8E8B, "10 21|03 43 07|25 2a|36 47|50 a0 a6 56 50|52 a2|54 a4|66 68 4a|96 9a ba b8"},  // 視
    {0x8E9E, "02 32 38 08 02|05 35|70 73|51 a1|43 b3|45 b5|94 9a 8a|67 78"},  // 時
    {0x8EAF, "10 21|02 42|14 44|16 46|18 48 4a 1a 18|60 61|52 82|55 85 89 59 55|57 87|90 95 ba|a3 b3|b6 8a"},  // 識
    {0x8EB8, "30 13|22 92|05 b5|50 55 1a|66 ba"},  // 失
    {0x8F49, "30 03 43|33 06 45|26 2a|18 09|47 59|80 63|71 b1 65|84 b5|77 88|79 aa"},  // 終
    {0x8F6F, "50 5a|11 14 94 91|06 0a aa a6"},  // 出
    {0x8F89, "20 21|03 43 18|25 2a|36 46|62 b2 ba 9a|82 86 5a"},  // 初
    {0x8F9F, "11 18 0a|11 41 4a 3a|14 44|17 47|60 71|b0 a1|62 b2|54 b4|83 56|94 b6|67 a7 aa 9a|86 6a"},  // 勝
    {0x9094, "10 21|40 31|02 52|20 25|22 05|33 55|07 57|35 18 4a|80 64|72 b2|a2 6a|75 ba"},  // 数
    {0x90AC, "12 b2|22 27 0a|25 55 58 48|60 76 ba|a5 5a|90 a1"},  // 成
    {0x90B6, "30 13|22 a2|26 96|0a ba|50 5a"},  // 生
    {0x90BA, "50 53|11 a1|33 83|25 a5 a7 27|25 28 0a"},  // 声
    {0x91AB, "20 90 93 23 20|53 58|56 96|25 28 0a|58 ba"},  // 足
    {0x91BC, "30 04|23 2a|43 b2 b6 a7|70 77|51 59 b9 b8"},  // 他
    {0x9275, "10 a0 a2 12 10|40 42|70 72|03 b3|34 84 88 38 34|36 86|14 1a ba"},  // 置
    {0x928D, "00 11|03 14|09 26|70 81|42 b2|72 79|55 a5|39 b9"},  // 注
    {0x935F, "40 43|42 82|13 93 96 16 13|18 0a|48 4a|78 7a|a8 ba"},  // 点
    {0x93C7, "10 21|02 42|14 44|16 46|18 48 4a 1a 18|80 82|50 b0|62 a2|54 53 b3 b4|75 77 5a|95 9a ba b9"},  // 読
    {0x9446, "10 21|02 42|14 44|16 46|18 48 4a 1a 18|60 b0 b5 a5|80 83 66|92 a3|58 59|67 6a aa a9|87 88|b7 b8"},  // 認
    {0x9473, "00 50 57 07 00|02 52|04 54|18 0a|48 5a|80 64|72 b2|a2 6a|75 ba"},  // 敗
    {0x9477, "30 34|02 32|05 33|60 64 a4|62 91|25 2a|25 95 9a 8a|27 97"},  // 背
    {0x94AD, "10 40 04|22 33|70 92|61 b4|25 95|07 b7|45 48 1a|75 7a ba b8"},  // 発
    {0x954B, "23 34|06 18|43 4a aa a8|90 3a|a4 b7"},  // 必
    {0x9589, "40 22|31 81 63|23 93 99 29 23|25 95|27 97|1a 2a|9a aa"},  // 負
    {0x95CA, "01 61 63 03 01|05 65 6a 5a|35 0a|91 97|b0 ba aa"},  // 別
    {0x96BC, "40 13|31 81 27|33 54|46 a6 aa 4a 46"},  // 名
    {0x9770, "10 18 0a|10 a0 aa 9a|13 a3|16 a6|50 5a"},  // 用
    {0x9776, "00 b0|12 a2 a5 15 12|40 45|70 75|07 b7|46 28 9a|87 3a"},  // 要
    {0x97B9, "11 91 63 6a 49"},  // 了
    {0x97CD, "13 a3 aa 8a|50 55 1a"},  // 力
};

// Binary search for the first entry whose code is not below the wanted one; null when the table
// lacks the code.
const char* kanjiStrokes(uint16_t code) {
    size_t lo = 0, hi = sizeof kKanji / sizeof kKanji[0];
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (kKanji[mid].code < code)
            lo = mid + 1;
        else
            hi = mid;
    }
    // For a code above the last entry lo ends one past the table, so the bound is tested before
    // the entry is read.
    return lo < sizeof kKanji / sizeof kKanji[0] && kKanji[lo].code == code ? kKanji[lo].strokes : nullptr;
}

// A kana's or a kanji's drawn glyph in its 16 x 12 cell; false for a code drawn
// neither way.
bool strokeGlyph(Picture& p, int x0, int y0, uint16_t code) {
    // Starts with an empty cell. The kanji table is asked first, then the kana; when both decline,
    // nothing has been drawn into the picture and the caller can try another way.
    CellRows rows{};
    if (const char* k = kanjiStrokes(code))
        drawStrokes(k, rows);
    else if (!kanaGlyphRows(code, rows))
        return false;
    // Bit 15 is the leftmost column, so column 3 tests 0x8000 >> 3 = 0x1000. Unlit bits leave the
    // picture as it was.
    for (int y = 0; y < kStrokeCellH; ++y)
        for (int x = 0; x < kStrokeCellW; ++x)
            if (rows[size_t(y)] & (0x8000u >> x)) p.set(x0 + x, y0 + y, kLit);
    // True means that the code has a glyph here, whether or not pixels were lit.
    return true;
}

// Marks the pixel font has no character for.
bool fullWidthMark(Picture& p, int x0, int y0, uint16_t code) {
    // Draws and answers in one go: true tells the caller that the cell is finished, false that the
    // code is unknown here and the cell untouched.
    switch (code) {
        // The blank cell is the right picture for a space; without this case the code would fall
        // through to false and be shown as a code tile.
        case 0x8140:  // the full-width space
            return true;
        case 0x8141:  // 、 ideographic comma
            // A three-pixel diagonal down to the right, with one more pixel at (4, 8) to thicken
            // its head.
            p.set(x0 + 3, y0 + 8, kLit);
            p.set(x0 + 4, y0 + 9, kLit);
            p.set(x0 + 5, y0 + 10, kLit);
            p.set(x0 + 4, y0 + 8, kLit);
            return true;
        case 0x8142:  // 。 ideographic full stop: a small ring
            // Top and bottom edges at rows 7 and 11 over columns 3-5, sides at columns 2 and 6
            // over rows 8-10; the four corners stay open, which rounds the ring.
            for (int d = 0; d < 3; ++d) {
                p.set(x0 + 3 + d, y0 + 7, kLit);
                p.set(x0 + 3 + d, y0 + 11, kLit);
                p.set(x0 + 2, y0 + 8 + d, kLit);
                p.set(x0 + 6, y0 + 8 + d, kLit);
            }
            return true;
        case 0x8163:  // … ellipsis: three dots low in the cell
            // Dots at columns 3, 7 and 11.
            for (int d = 0; d < 3; ++d) p.set(x0 + 3 + 4 * d, y0 + 9, kLit);
            return true;
        case 0x8145:  // ・ middle dot
            // A 2 x 2 block at columns 7-8 and rows 5-6, the exact middle of the 16 x 12 cell.
            for (int d = 0; d < 2; ++d)
                for (int e = 0; e < 2; ++e) p.set(x0 + 7 + d, y0 + 5 + e, kLit);
            return true;
        // The three codes share one picture, a line over columns 2-13 at row 6.
        case 0x815B:  // ー long vowel mark
        case 0x815C:  // ― dash
        case 0x815D:  // ‐ hyphen
            for (int x = 2; x < 14; ++x) p.set(x0 + x, y0 + 6, kLit);
            return true;
        case 0x81A1:  // ■ and □: filled and open squares
        case 0x81A0:
            // Ten columns by nine rows; the open square lights just its border, at rows 2 and 10
            // and columns 3 and 12.
            for (int y = 2; y < 11; ++y)
                for (int x = 3; x < 13; ++x)
                    if (code == 0x81A1 || y == 2 || y == 10 || x == 3 || x == 12) p.set(x0 + x, y0 + y, kLit);
            return true;
        case 0x81A8:  // → ← ↑ ↓ arrows
        case 0x81A9:
        case 0x81AA:
        case 0x81AB:
            // The shaft: columns 2-13 at row 6 for the horizontal arrows, rows 2-11 at column 8
            // for the vertical ones, which stop at 12 because the cell is that high.
            for (int k = 2; k < 14; ++k) {
                if (code == 0x81A8 || code == 0x81A9)
                    p.set(x0 + k, y0 + 6, kLit);
                else if (k < 12)
                    p.set(x0 + 8, y0 + k, kLit);
            }
            // The head: three pixels back from the tip on both sides. For 0x81A8 the tip is (13,
            // 6), and k = 1 lights (12, 5) and (12, 7), k = 3 lights (10, 3) and (10, 9).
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

// d indexes kHex unchecked and has to be 0-15; codeTile masks its digits for that. The mask 4 >> x
// starts at the left column: row 1 of digit 1 is 6, binary 110, and lights the left and middle
// pixels.
void hexDigit(Picture& p, int x0, int y0, int d) {
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            if (kHex[d][y] & (4 >> x)) p.set(x0 + x, y0 + y, kLit);
}

// A code tile: the code's four digits in two rows between two dim bars. The
// cell's top and bottom rows stay clear: the printer's filtering would carry
// them into the glyphs above and below on the sheet.
void codeTile(Picture& p, int x0, int y0, uint16_t code) {
    // Columns 1 and 14, rows 1-10.
    for (int y = 1; y < 11; ++y) {
        p.set(x0 + 1, y0 + y, kDim);
        p.set(x0 + 14, y0 + y, kDim);
    }
    // The high byte goes on top and the low byte below, so 0x889F reads 88 over 9F. The upper
    // digits take rows 1-5 and the lower ones rows 6-10.
    hexDigit(p, x0 + 4, y0 + 1, (code >> 12) & 0xF);
    hexDigit(p, x0 + 9, y0 + 1, (code >> 8) & 0xF);
    hexDigit(p, x0 + 4, y0 + 6, (code >> 4) & 0xF);
    hexDigit(p, x0 + 9, y0 + 6, code & 0xF);
}

// The second byte of a two-byte Shift-JIS code: 0x7F and values above 0xFC do not occur there, nor
// do those below 0x40.
bool trailByte(int b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

}  // namespace

// Has to ask the same sources as kanjiSheetTexels, or its answer would no longer match the sheets.
// It does not check that the code lies on one of the sheets.
bool kanjiCodeDrawn(uint16_t code) {
    CellRows rows{};
    if (fullWidthAscii(code) || kanjiStrokes(code) || kanaGlyphRows(code, rows)) return true;
    // fullWidthMark can only answer by drawing, so it gets a throwaway picture of 16 x 16 = 256
    // texels, large enough for one cell at the origin.
    Picture scratch{16, std::vector<uint16_t>(256, 0)};
    return fullWidthMark(scratch, 0, 0, code);
}

// Draws the sheet upright and returns it flipped. width and height are written without a check and
// have to point to valid ints.
std::vector<uint16_t> kanjiSheetTexels(int sheet, int* width, int* height) {
    // An index outside 0-23 falls back to the single-byte sheet.
    const Sheet& s = kSheets[sheet < 0 || sheet >= 24 ? 0 : sheet];
    Picture p{s.side, std::vector<uint16_t>(size_t(s.side) * s.side, 0)};
    if (s.texture == 2001) {
        // Code 0 is left out and 16-31 match neither branch below, so those cells stay
        // transparent.
        for (int c = 1; c < 128; ++c) {
            // 'A' is 65: column 1, row 4, so its cell starts at (8, 48).
            const int x0 = (c % 16) * 8, y0 = (c / 16) * 12;
            if (c <= 15) {
                // Bar pieces: 1-7 from the left, 8 full, 9-15 from the right.
                const int w = c <= 8 ? c : 16 - c;
                // Right-hand pieces are pushed against the cell's right edge: code 12 is 16 - 12 =
                // 4 wide and starts at 8 - 4 = 4, filling columns 4-7.
                const int from = c <= 8 ? 0 : 8 - w;
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < w; ++x) p.set(x0 + from + x, y0 + y, kLit);
            } else if (c >= 32) {
                halfGlyph(p, x0, y0, c);
            }
        }
    } else {
        // Rounding down keeps a cell's column equal to the code's low digit even where a sheet
        // starts in mid-row. 0x824F has base 0x8240 and sits at column 15 of row 0; 0x82A0 is at
        // column 0, row 6, pixel (0, 72).
        const int base = s.first & ~0xF;
        for (int code = s.first; code <= s.last; ++code) {
            // Values that cannot be a trail byte, such as 0x7F, leave a blank cell rather than a
            // tile.
            if (!trailByte(code & 0xFF)) continue;
            const int x0 = (code % 16) * 16, y0 = ((code - base) / 16) * 12;
            // The order decides which drawing wins: pixel font, then strokes, then marks. The
            // drawing functions return whether they handled the code, so the tile is reached when
            // none did.
            if (const int c = fullWidthAscii(uint16_t(code))) {
                fullGlyph(p, x0, y0, c);
            } else if (!strokeGlyph(p, x0, y0, uint16_t(code)) && !fullWidthMark(p, x0, y0, uint16_t(code))) {
                codeTile(p, x0, y0, uint16_t(code));
            }
        }
    }
    *width = *height = s.side;
    // The flip turns the whole sheet, which both reverses the order of the rows of cells and turns
    // the glyphs upside down.
    return p.stored();
}

// Textures are pushed in table order, and the table's texture numbers are not passed on, so
// position is what ties a picture to its sheet. The count 24 has to follow the length of kSheets.
std::vector<uint8_t> buildKanjiFontScene() {
    Scene scene;
    for (int k = 0; k < 24; ++k) {
        int w = 0, h = 0;
        const std::vector<uint16_t> texels = kanjiSheetTexels(k, &w, &h);
        // The value 11 goes with ARGB 1555 texels, the same pairing that toTexture uses in
        // MeshKit.
        scene.textures.push_back(SceneTexture::argb(uint32_t(w), uint32_t(h), 11, texels));
    }
    return writeScene(scene, Compression::Whole);
}

// The folder is made before the file is saved; if that fails, the scene is neither built nor
// saved. Both steps get err to report through.
bool writeKanjiFontContent(const std::string& dataDir, std::string& err) {
    const BinFolder bin(dataDir);
    return bin.make(err) && bin.save("tmfonts.bin", buildKanjiFontScene(), err);
}

}  // namespace content
