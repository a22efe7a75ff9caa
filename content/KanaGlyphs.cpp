// The kana of the developer tools' font, drawn here from strokes: each base
// form once, a line through a few points per stroke on a 12 x 12 grid; the small
// kana are their base forms drawn smaller and lower, the voiced ones their base
// forms a little narrower with the two ticks or the ring beside them.
#include "content/KanaGlyphs.h"

#include <cmath>
#include <cstdlib>

namespace content {

namespace {

enum KanaForm : uint8_t { KANA_PLAIN, KANA_SMALL, KANA_VOICED, KANA_SEMI };

struct KanaCode {
    uint8_t base;  // index into the strokes of its syllabary
    KanaForm form;
};

// The strokes of the hiragana, one base form a line.
constexpr const char* kHiraganaStrokes[48] = {
    "22 92|50 6a|84 59 28 36 75 a6 a8 7a",  // あ
    "12 17 39 48|82 a5 b7",  // い
    "40 71|24 63 94 97 5a",  // う
    "40 71|23 93 1a|1a 56 6a ba",  // え
    "02 62|30 39 1a 08 36 85 a7 8a|91 a2",  // お
    "03 63 68 5a|40 1a|92 b5",  // か
    "22 91|25 a4|40 87|38 5a 9a",  // き
    "80 25 8a",  // く
    "11 19|43 b3|80 87 5a",  // け
    "21 91 72|17 39 a9",  // こ
    "23 a2|50 87|38 5a 9a",  // さ
    "30 38 5a 8a b7",  // し
    "02 b2|60 66 45 54 65 66 4a",  // す
    "04 b4|21 29 3a 9a|81 86 67",  // せ
    "21 81 25 b4|65 58 9a",  // そ
    "03 63|40 1a|65 a5|68 7a ba",  // た
    "03 a3|50 27 65 a7 99 5a",  // ち
    "05 73 b5 b7 7a 5a",  // つ
    "02 b1 55 58 8a",  // て
    "30 45|a4 27 29 4a aa",  // と
    "03 63|40 1a|92 b4|75 79 5a 49 68 ba",  // な
    "11 1a|42 a2|47 59 b9",  // に
    "12 49|60 2a|14 73 a5 a9 7a 68 98 ba",  // ぬ
    "20 2a|03 43 09|09 63 a5 a9 7a 68 98 ba",  // ね
    "62 48 2a 08 05 32 82 b5 a9 7a",  // の
    "11 1a|43 b3|80 88 6a 59 78 ba",  // は
    "12 42 27 5a 8a a7 a1 b4",  // ひ
    "40 62|34 67 4a|18 0a|97 b9",  // ふ
    "07 33 b9",  // へ
    "11 1a|41 b1|44 a4|71 78 6a 59 78 ba",  // ほ
    "02 b2|05 a5|50 58 3a 29 48 ba",  // ま
    "13 63 29 19 08 47 b8|94 8a",  // み
    "03 73|40 48 27 36 48 6a ba b8|92 b4",  // む
    "12 49|60 2a|14 73 a5 a9 6a",  // め
    "30 37 5a 9a b7|03 73|06 76",  // も
    "04 83 b5 97|51 62|20 6a",  // や
    "13 19|14 62 a4 a7 69 38|70 77 4a",  // ゆ
    "50 59 3a 29 48 ba|54 94",  // よ
    "40 61|23 26 65 a7 99 5a",  // ら
    "21 26 47|81 87 3a",  // り
    "11 81 27 75 a7 99 6a 49 58 69",  // る
    "20 2a|03 43 09|09 63 95 99 ba",  // れ
    "11 81 27 75 a7 99 5a",  // ろ
    "20 2a|03 43 09|09 63 a5 a9 7a",  // わ
    "41 27 4a 38 15 74 b6 a9 7a",  // ゐ
    "21 81 35 95|35 1a|65 59 ba|48 79",  // ゑ
    "02 72|40 16 64 76|a4 38 4a aa",  // を
    "60 1a|1a 46 69 8a b7",  // ん
};
// The strokes of the katakana, one base form a line.
constexpr const char* kKatakanaStrokes[48] = {
    "11 b1 84|62 57 2a",  // ア
    "a0 06|53 5a",  // イ
    "50 52|12 15|12 a2 a5 5a",  // ウ
    "11 a1|51 59|09 b9",  // エ
    "03 b3|80 8a 6a|74 1a",  // オ
    "03 a3 aa 8a|50 54 1a",  // カ
    "13 a2|06 b5|50 7a",  // キ
    "40 04|31 a1 94 3a",  // ク
    "40 05|33 b3|83 77 3a",  // ケ
    "12 a2 a9 19",  // コ
    "04 b4|21 27|81 86 4a",  // サ
    "10 31|03 24|1a a2",  // シ
    "11 a1 66 1a|66 ba",  // ス
    "04 b3 96|20 29 3a ba",  // セ
    "12 25|b1 3a",  // ソ
    "40 04|31 a1 94 3a|45 96",  // タ
    "90 22|05 b5|62 67 3a",  // チ
    "02 14|41 54|a1 3a",  // ツ
    "21 91|04 b4|64 67 3a",  // テ
    "30 3a|34 96",  // ト
    "04 b4|60 66 2a",  // ナ
    "22 92|09 b9",  // ニ
    "11 a1 1a|34 99",  // ヌ
    "50 51|12 a2 18|55 5a|76 a8",  // ネ
    "a0 1a",  // ノ
    "42 09|72 b9",  // ハ
    "20 29 3a ba|35 93",  // ヒ
    "11 a1 86 3a",  // フ
    "07 33 b9",  // ヘ
    "03 b3|50 5a 4a|35 09|85 b9",  // ホ
    "11 b1 66|46 9a",  // マ
    "20 81|23 74|16 99",  // ミ
    "50 19 b8|86 ba",  // ム
    "a0 1a|33 a9",  // メ
    "21 91|05 b5|41 49 5a ba",  // モ
    "05 b3 96|30 6a",  // ヤ
    "12 92 99|09 b9",  // ユ
    "11 a1 a9 19|15 a5",  // ヨ
    "21 91|04 b4 a7 4a",  // ラ
    "21 27|81 87 3a",  // リ
    "21 26 0a|61 6a b6",  // ル
    "20 2a b5",  // レ
    "11 a1 a9 19 11",  // ロ
    "11 14|11 a1 95 4a",  // ワ
    "03 b3|07 b7|30 3a|80 8a",  // ヰ
    "11 a1 65|55 59|09 b9",  // ヱ
    "11 a1 3a|15 95",  // ヲ
    "11 33|1a b2",  // ン
};

// Every kana code in order, its base form and how it is drawn: the 83 hiragana
// from 0x829F; the katakana from 0x8340 the same 83 and then their own three.
constexpr KanaCode kKanaCodes[86] = {
    {0, KANA_SMALL}, {0, KANA_PLAIN}, {1, KANA_SMALL}, {1, KANA_PLAIN}, {2, KANA_SMALL}, {2, KANA_PLAIN},
    {3, KANA_SMALL}, {3, KANA_PLAIN}, {4, KANA_SMALL}, {4, KANA_PLAIN}, {5, KANA_PLAIN}, {5, KANA_VOICED},
    {6, KANA_PLAIN}, {6, KANA_VOICED}, {7, KANA_PLAIN}, {7, KANA_VOICED}, {8, KANA_PLAIN}, {8, KANA_VOICED},
    {9, KANA_PLAIN}, {9, KANA_VOICED}, {10, KANA_PLAIN}, {10, KANA_VOICED}, {11, KANA_PLAIN}, {11, KANA_VOICED},
    {12, KANA_PLAIN}, {12, KANA_VOICED}, {13, KANA_PLAIN}, {13, KANA_VOICED}, {14, KANA_PLAIN},
    {14, KANA_VOICED}, {15, KANA_PLAIN}, {15, KANA_VOICED}, {16, KANA_PLAIN}, {16, KANA_VOICED},
    {17, KANA_SMALL}, {17, KANA_PLAIN}, {17, KANA_VOICED}, {18, KANA_PLAIN}, {18, KANA_VOICED},
    {19, KANA_PLAIN}, {19, KANA_VOICED}, {20, KANA_PLAIN}, {21, KANA_PLAIN}, {22, KANA_PLAIN}, {23, KANA_PLAIN},
    {24, KANA_PLAIN}, {25, KANA_PLAIN}, {25, KANA_VOICED}, {25, KANA_SEMI}, {26, KANA_PLAIN}, {26, KANA_VOICED},
    {26, KANA_SEMI}, {27, KANA_PLAIN}, {27, KANA_VOICED}, {27, KANA_SEMI}, {28, KANA_PLAIN}, {28, KANA_VOICED},
    {28, KANA_SEMI}, {29, KANA_PLAIN}, {29, KANA_VOICED}, {29, KANA_SEMI}, {30, KANA_PLAIN}, {31, KANA_PLAIN},
    {32, KANA_PLAIN}, {33, KANA_PLAIN}, {34, KANA_PLAIN}, {35, KANA_SMALL}, {35, KANA_PLAIN}, {36, KANA_SMALL},
    {36, KANA_PLAIN}, {37, KANA_SMALL}, {37, KANA_PLAIN}, {38, KANA_PLAIN}, {39, KANA_PLAIN}, {40, KANA_PLAIN},
    {41, KANA_PLAIN}, {42, KANA_PLAIN}, {43, KANA_SMALL}, {43, KANA_PLAIN}, {44, KANA_PLAIN}, {45, KANA_PLAIN},
    {46, KANA_PLAIN}, {47, KANA_PLAIN},
    {2, KANA_VOICED}, {5, KANA_SMALL}, {8, KANA_SMALL},
};

constexpr const char kVoicedMark[] = "b0 b1|d0 d1";  // two ticks
constexpr const char kSemiMark[] = "c0 d1 c2 b1 c0";  // a small ring

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void plot(CellRows& rows, int x, int y) {
    const int cx = x + 2;  // the glyph's grid starts two columns into the cell
    if (cx >= 0 && cx < kStrokeCellW && y >= 0 && y < kStrokeCellH) rows[size_t(y)] |= uint16_t(0x8000u >> cx);
}

void line(CellRows& rows, int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        plot(rows, x0, y0);
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += stepY;
        }
    }
}

}  // namespace

void drawStrokes(const char* strokes, CellRows& rows, float sx, float sy, float ox, float oy) {
    bool first = true;
    int px = 0, py = 0;
    for (const char* p = strokes; *p;) {
        if (*p == '|') {
            first = true;
            ++p;
            continue;
        }
        if (*p == ' ') {
            ++p;
            continue;
        }
        const int gx = hexDigit(p[0]);
        const int gy = p[1] ? hexDigit(p[1]) : -1;
        if (gx < 0 || gy < 0) return;  // not a point: the rest is left out
        p += 2;
        const int x = int(std::lround(float(gx) * sx + ox)), y = int(std::lround(float(gy) * sy + oy));
        if (first)
            plot(rows, x, y);
        else
            line(rows, px, py, x, y);
        first = false;
        px = x;
        py = y;
    }
}

bool kanaGlyphRows(uint16_t sjis, CellRows& rows) {
    const KanaCode* code = nullptr;
    const char* const* strokes = nullptr;
    if (sjis >= 0x829F && sjis <= 0x82F1) {
        code = &kKanaCodes[sjis - 0x829F];
        strokes = kHiraganaStrokes;
    } else if (sjis >= 0x8340 && sjis <= 0x8396 && sjis != 0x837F) {
        // Katakana: the trail byte skips 0x7F.
        code = &kKanaCodes[sjis - 0x8340 - (sjis > 0x837F ? 1 : 0)];
        strokes = kKatakanaStrokes;
    } else {
        return false;
    }
    rows.fill(0);
    const char* base = strokes[code->base];
    switch (code->form) {
        case KANA_PLAIN: drawStrokes(base, rows); break;
        case KANA_SMALL: drawStrokes(base, rows, 0.65f, 0.65f, 1.5f, 3.5f); break;
        case KANA_VOICED:
        case KANA_SEMI:
            drawStrokes(base, rows, 10.0f / 11.0f, 1.0f);
            drawStrokes(code->form == KANA_VOICED ? kVoicedMark : kSemiMark, rows);
            break;
    }
    return true;
}

}  // namespace content
