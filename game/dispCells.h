// Where the in-match display's pictures lie in its textures: texel rectangles of
// the display sheet ("ascii02a.3df"), of the sprite font's texture (the digit
// block, the barrier label and the streak icon next to the font's glyphs), of
// the face pictures and of the teaching demo's sheets. The display cuts its
// pieces from these cells and the stand-in generator draws its pictures into
// them.
//
// A cell's first texel row (the smaller v) is the bottom edge of the piece on
// screen, so the pictures are stored upside down within their cells.
#pragma once

#include <cstdint>

struct DISP_CELL {
    int16_t u, v, w, h;
};

namespace dispcell {

// ---- the display sheet, 256 x 256 ----------------------------------------------------

// The column frame: the strip round the power gauge (as high as the piece, at most
// 169 rows, row 0 the bottom end), the cap line between gauge and vital, one row
// stretched along the vital, the vital's top end, and the top end of a column
// without vital.
constexpr DISP_CELL FRAME_LOW = {2, 0, 19, 169};
constexpr DISP_CELL FRAME_CAP = {2, 169, 19, 3};
constexpr DISP_CELL FRAME_HIGH = {183, 41, 16, 1};
constexpr DISP_CELL FRAME_TOP = {183, 45, 16, 4};
constexpr DISP_CELL FRAME_TOP_EMPTY = {2, 239, 19, 4};

// The gauge readout: glyphs 0..9 the digits, 10..12 the full-gauge sign, 13 the
// unit glyph.
constexpr int GAUGE_GLYPHS = 14;
constexpr int GAUGE_GLYPH_SIGN = 10;
constexpr int GAUGE_GLYPH_UNIT = 13;
constexpr DISP_CELL gaugeGlyph(int n) { return {int16_t(24 + (n % 7) * 12), int16_t(64 + (n / 7) * 16), 12, 16}; }
constexpr DISP_CELL GAUGE_LABEL = {80, 112, 19, 9};
constexpr DISP_CELL READOUT_FRAME = {200, 0, 56, 27};
constexpr DISP_CELL READOUT_SHADE = {200, 48, 56, 27};

// The attack bonus: small digits 0..9 and the label.
constexpr DISP_CELL bonusGlyph(int n) { return {int16_t(112 + (n % 5) * 6), int16_t(64 + (n / 5) * 9), 6, 9}; }
constexpr DISP_CELL BONUS_LABEL = {77, 158, 21, 9};

// The face's frame and its two tints (upper: behind the attack bonus, lower:
// behind the face).
constexpr DISP_CELL FACE_FRAME = {0, 176, 48, 45};
constexpr DISP_CELL FACE_TINT_UPPER = {48, 176, 35, 23};
constexpr DISP_CELL FACE_TINT_LOWER = {48, 200, 46, 25};

// The timer: the left half of its frame (the right half is the same cell
// mirrored), the tint inside it, and the digits in the normal and the low-time
// look.
constexpr DISP_CELL TIMER_FRAME = {24, 144, 24, 26};
constexpr DISP_CELL TIMER_TINT = {48, 144, 24, 26};
constexpr DISP_CELL timerGlyph(int n) { return {int16_t(24 + (n % 5) * 20), int16_t((n / 5) * 32), 20, 32}; }
constexpr DISP_CELL timerLowGlyph(int n) { return {int16_t(112 + (n % 5) * 20), int16_t(104 + (n / 5) * 32), 20, 32}; }

// A round-win mark: the empty socket and the lit mark over it.
constexpr DISP_CELL MARK_EMPTY = {80, 121, 20, 9};
constexpr DISP_CELL MARK_WON = {80, 130, 20, 9};

// The combo counter: digits, the hits label, its plural mark and the damage label.
constexpr DISP_CELL comboGlyph(int n) { return {int16_t(24 + (n % 5) * 11), int16_t(n < 5 ? 112 : 128), 11, 16}; }
constexpr DISP_CELL HITS_LABEL = {86, 96, 27, 16};
constexpr DISP_CELL PLURAL_MARK = {0, 243, 8, 13};
constexpr DISP_CELL DAMAGE_LABEL = {24, 96, 64, 16};

// ---- the sprite font's texture -------------------------------------------------------

// The digit block: 0..9 and the separator 10, drawn at half size.
constexpr int FONT_DIGIT_SEPARATOR = 10;
constexpr DISP_CELL fontDigit(int n) { return {int16_t(192 + (n % 4) * 16), int16_t((n / 4) * 24), 16, 24}; }
constexpr DISP_CELL BARRIER_LABEL = {176, 232, 80, 24};
constexpr DISP_CELL STREAK_ICON = {224, 160, 32, 24};

// ---- a face picture, 256 x 256 -------------------------------------------------------

// The window the display shows; it starts four texels left of the picture's
// left edge (wrapped addressing shows the picture's right edge there).
constexpr DISP_CELL FACE_PICTURE = {-4, 0, 184, 100};

// ---- the teaching demo's sheets ------------------------------------------------------

// "t_demo01.3df": the caption panel's ends (the middle stretches the right end's
// first column), the lever in nine directions (0 none, 1 up, then clockwise), the
// circle sign, the four direction arrows (up, down, left, right), the lesson
// marker, the lesson titles (row k for lesson k), the three buttons guard, weak,
// strong (up and pressed) and their labels.
constexpr DISP_CELL TEACH_PANEL_LEFT = {192, 0, 12, 72};
constexpr DISP_CELL TEACH_PANEL_RIGHT = {204, 0, 12, 72};
constexpr DISP_CELL TEACH_PANEL_MIDDLE = {204, 0, 1, 72};
constexpr DISP_CELL teachLever(int direction) {
    return {int16_t(96 + 48 * (direction / 5)), int16_t(48 * (direction % 5)), 48, 48};
}
constexpr DISP_CELL TEACH_CIRCLE = {0, 208, 64, 48};
constexpr DISP_CELL teachArrow(int k) {  // 0 up, 1 down, 2 left, 3 right
    return {int16_t(24 * k), 184, 24, 24};
}
constexpr DISP_CELL TEACH_MARKER = {64, 232, 14, 12};
constexpr DISP_CELL teachTitle(int lesson) { return {0, int16_t(12 * lesson), 96, 12}; }
constexpr DISP_CELL teachButton(int button, bool pressed) {  // 0 guard, 1 weak, 2 strong
    return {int16_t(32 * button), int16_t(pressed ? 160 : 136), 32, 24};
}
constexpr DISP_CELL TEACH_LABEL_J[3] = {{64, 208, 32, 12}, {64, 220, 16, 12}, {80, 220, 16, 12}};
// The labels of the other regions, on the first sentence sheet.
constexpr DISP_CELL TEACH_LABEL_OTHER[3] = {{0, 244, 32, 12}, {32, 244, 32, 12}, {64, 244, 33, 12}};

}  // namespace dispcell

// The teaching demo's sentences: per lesson, entries 0..2 for region 'J' and 3..5
// for the other regions; an entry of width 0 ends the lesson's sentences. Sheet
// 0 or 1 is the first or the second sentence sheet ("t_demo02.3df" in region
// 'J'; "t_demo04.3df" and "t_demo05.3df" elsewhere).
struct TEACH_SENTENCE {
    uint8_t u, v, w, h, sheet;
};
constexpr int TEACH_LESSONS = 8;
constexpr int TEACH_ENTRIES = 6;
constexpr TEACH_SENTENCE teachSentenceTable[TEACH_LESSONS][TEACH_ENTRIES] = {
    {{0, 0, 128, 24, 0}, {}, {}, {0, 96, 140, 24, 0}, {}, {}},
    {{0, 24, 120, 48, 0}, {}, {}, {0, 120, 140, 36, 0}, {}, {}},
    {{0, 72, 120, 24, 0}, {}, {}, {0, 156, 140, 24, 0}, {}, {}},
    {{0, 96, 120, 24, 0}, {0, 120, 120, 36, 0}, {}, {0, 180, 140, 24, 0}, {0, 204, 140, 36, 0}, {}},
    {{0, 156, 128, 36, 0}, {0, 192, 128, 24, 0}, {}, {96, 24, 140, 24, 0}, {96, 0, 140, 24, 0}, {}},
    {{128, 0, 120, 48, 0}, {}, {}, {96, 48, 140, 48, 0}, {}, {}},
    {{120, 48, 136, 24, 0},
     {128, 132, 128, 36, 0},
     {128, 168, 128, 48, 0},
     {0, 0, 140, 36, 1},
     {0, 36, 140, 24, 1},
     {0, 60, 140, 36, 1}},
    {{120, 72, 136, 36, 0}, {120, 108, 136, 24, 0}, {}, {0, 96, 140, 36, 1}, {0, 132, 140, 36, 1}, {}},
};
