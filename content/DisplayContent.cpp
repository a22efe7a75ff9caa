// The in-match display's sheet, the display's cells of the sprite font's
// texture, the teaching demo's sheets, and the writer of all display files.
#include "content/DisplayContent.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>

#include "content/DisplayPaint.h"
#include "content/SceneWriter.h"
#include "content/Tex3dfWriter.h"
#include "game/dispCells.h"

namespace content {

namespace {

// Paints the sprite sheets of the match display and of the teaching demo on 256 x 256 canvases and
// writes them as 3df files. writeDisplayContent drives it: displaySheetTexels and teachSheetTexels
// make a blank canvas, run painters over it and hand it to finishPicture, which flips it and packs
// it to ARGB1555; sheet3df then wraps the texels. The painters place their shapes through
// uprightCell, with y growing downwards, so they have to run before that flip.
// drawFontDisplayCells differs: it paints on its caller's canvas and does not flip it.
constexpr int kDisplaySide = 256;

// ---- the palette ------------------------------------------------------------------------

const Rgba kDisplayInk = rgb(12, 14, 34);
// Three steels for light falling from the top left: lit, flat and shaded. bevelRing and railRow
// rely on that order; with light and dark swapped, a raised frame would look sunken.
const Rgba kSteelLight = rgb(226, 234, 250);
const Rgba kSteel = rgb(150, 164, 196);
const Rgba kSteelDark = rgb(76, 86, 118);
const Rgba kGold = rgb(255, 204, 72);
const Rgba kGoldLight = rgb(255, 244, 176);
const Rgba kGoldDark = rgb(176, 102, 16);
const Rgba kCyan = rgb(110, 214, 255);

// ---- the small digit font -----------------------------------------------------------------

// 4 x 7 digits for the small readouts (attack bonus, combo counter).
const char* const kSmallDigits[10][7] = {
    {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}, {".#..", "##..", ".#..", ".#..", ".#..", ".#..", "###."},
    {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"}, {"###.", "...#", "...#", ".##.", "...#", "...#", "###."},
    {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."}, {"####", "#...", "###.", "...#", "...#", "#..#", ".##."},
    {".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."}, {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."},
    {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."}, {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."},
};

// Blows a digit up so that a '#' becomes a block of sx x sy cells: at 2 x 2 the mask is 8 x 14. d
// indexes the table unchecked, so it has to be 0 to 9.
Mask smallDigit(int d, int sx, int sy) {
    Mask m(4 * sx, 7 * sy);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 4; ++x)
            if (kSmallDigits[d][y][x] == '#')
                for (int j = 0; j < sy; ++j)
                    for (int i = 0; i < sx; ++i) m.set(x * sx + i, y * sy + j);
    return m;
}

// ---- painting helpers -------------------------------------------------------------------

void put(Canvas& c, int x, int y, Rgba k) { c.put(x, y, k); }

// Both ends are painted, so x0 to x0 + 18 covers 19 pixels; with x1 below x0 nothing is drawn.
void hline(Canvas& c, int x0, int x1, int y, Rgba k) {
    for (int x = x0; x <= x1; ++x) c.put(x, y, k);
}

// A mask painted one colour.
void fill(Canvas& c, const Mask& m, int x, int y, Rgba k) {
    for (int j = 0; j < m.height(); ++j)
        for (int i = 0; i < m.width(); ++i)
            if (m.at(i, j)) c.put(x + i, y + j, k);
}

// The pixels of `outer` that lie within `reach` of its edge (a ring), painted
// from the outside in with the given colours.
void ring(Canvas& c, const Mask& outer, int x, int y, const std::vector<Rgba>& colours, int clipW = -1) {
    // clipW limits the columns that are painted, not those the edge test looks at. A mask wider
    // than clipW therefore shows no edge at the cut. A negative clipW means the whole width.
    const int w = clipW >= 0 ? std::min(clipW, outer.width()) : outer.width(), h = outer.height();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!outer.at(i, j)) continue;
            // Distance to the outside in a square neighbourhood; farther in than
            // the ring: left as it is.
            for (int d = 1; d <= int(colours.size()); ++d) {
                // Tries growing squares round the pixel; the first d whose square holds a cell
                // outside the mask is its distance. Diagonal cells count too, so the ring keeps
                // its thickness round corners. The test also asks for cells beyond the mask's own
                // bounds, which is how a shape touching the mask's border gets its edge.
                bool edge = false;
                for (int b = -d; b <= d && !edge; ++b)
                    for (int a = -d; a <= d && !edge; ++a) edge = !outer.at(i + a, j + b);
                if (edge) {
                    // Distance 1 takes the first colour, so the list reads from the outside in and
                    // its length is the ring's thickness. Stopping here matters: larger squares
                    // hold the same outside cell and would repaint the pixel with inner colours.
                    c.put(x + i, y + j, colours[size_t(d - 1)]);
                    break;
                }
            }
        }
}

// The same ring, lit from the top left: steel pixels whose outside lies up or
// left take the light colour, down or right the dark one.
void bevelRing(Canvas& c, const Mask& outer, int x, int y, int width) {
    const int w = outer.width(), h = outer.height();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!outer.at(i, j)) continue;
            // Declared outside the loop because its final value is the result: 1 to width + 1 is a
            // distance, width + 2 means no outside cell was found within reach.
            int d = 1;
            for (; d <= width + 1; ++d) {
                bool edge = false;
                for (int b = -d; b <= d && !edge; ++b)
                    for (int a = -d; a <= d && !edge; ++a) edge = !outer.at(i + a, j + b);
                if (edge) break;
            }
            if (d > width + 1) continue;
            Rgba k;
            // The ring is width + 1 pixels thick with ink on its first and last: for width 2,
            // distance 1 is ink, 2 is steel and 3 is ink.
            if (d == 1 || d == width + 1) {
                k = kDisplayInk;
            } else {
                // Looks straight up, left, down and right at exactly the distance found. A pixel
                // with the outside on both a lit and a shaded side, such as at a top right corner,
                // or with it only on a diagonal, stays plain steel.
                const bool upLeft = !outer.at(i, j - d) || !outer.at(i - d, j);
                const bool downRight = !outer.at(i, j + d) || !outer.at(i + d, j);
                k = upLeft && !downRight ? kSteelLight : (downRight && !upLeft ? kSteelDark : kSteel);
            }
            c.put(x + i, y + j, k);
        }
}

// Fills in the five colours and leaves Paint's other members at their defaults; callers that want
// a shadow or a different outlineX set it on the returned value.
Paint digitPaint(Rgba top, Rgba bottom, Rgba outline, Rgba light, Rgba dark) {
    Paint p;
    p.top = top;
    p.bottom = bottom;
    p.outline = outline;
    p.light = light;
    p.dark = dark;
    return p;
}

// ---- the column frame ---------------------------------------------------------------------

// One row of a rail pair round an interior [in0, in1] of a piece `w` wide.
void railRow(Canvas& c, int x, int y, int w, int in0, int in1, bool tick) {
    // For w = 19 and an interior of 4 to 14: ink at 0, light at 1, steel at 2, ink at 3, nothing
    // from 4 to 14, light at 15, steel at 16, dark at 17, ink at 18. The interior is not touched,
    // so it stays transparent on a blank canvas.
    put(c, x, y, kDisplayInk);
    put(c, x + 1, y, tick ? kGold : kSteelLight);
    put(c, x + 2, y, tick ? kGoldDark : kSteel);
    for (int i = 3; i < in0; ++i) put(c, x + i, y, kDisplayInk);
    (void)in1;
    put(c, x + in1 + 1, y, kSteelLight);
    for (int i = in1 + 2; i < w - 2; ++i) put(c, x + i, y, kSteel);
    put(c, x + w - 2, y, tick ? kGoldDark : kSteelDark);
    put(c, x + w - 1, y, kDisplayInk);
}

void drawColumnFrame(Canvas& c) {
    using namespace dispcell;
    // The strip round the gauge: its bottom end, then rails with notches at
    // gauge 500, 1000 and 1500 (rows 4 + 41.75 k).
    const CellRect low = uprightCell(FRAME_LOW);
    // Rows are counted here as they are stored after the flip, from the bottom up: stored row 0 is
    // the cell's lowest row on the canvas.
    auto rowY = [&low](int storedRow) { return low.y + low.h - 1 - storedRow; };
    hline(c, low.x, low.x + 18, rowY(0), kDisplayInk);
    hline(c, low.x + 1, low.x + 17, rowY(1), kSteelDark);
    hline(c, low.x + 1, low.x + 17, rowY(2), kSteel);
    put(c, low.x, rowY(1), kDisplayInk);
    put(c, low.x + 18, rowY(1), kDisplayInk);
    put(c, low.x, rowY(2), kDisplayInk);
    put(c, low.x + 18, rowY(2), kDisplayInk);
    railRow(c, low.x, rowY(3), 19, 4, 14, false);
    // Has to follow railRow: it inks over columns 3 to 15 of the row just drawn, which closes the
    // interior at its bottom end and leaves the outer rail pixels standing.
    hline(c, low.x + 3, low.x + 15, rowY(3), kDisplayInk);
    for (int r = 4; r < FRAME_LOW.h; ++r) {
        // A notch is two rows high, the whole part of 4 + 41.75 k and the row above it: k = 1
        // gives 45.75, so rows 45 and 46; k = 2 gives 87.5, so 87 and 88; k = 3 gives 129.25, so
        // 129 and 130.
        const bool tick = r == 45 || r == 87 || r == 129 || r == 46 || r == 88 || r == 130;
        railRow(c, low.x, rowY(r), 19, 4, 14, tick);
    }

    // The cap line: ink, gold, light gold, closed by ink at both ends.
    const CellRect cap = uprightCell(FRAME_CAP);
    for (int r = 0; r < 3; ++r) {
        const int y = cap.y + cap.h - 1 - r;
        hline(c, cap.x, cap.x + 18, y, r == 0 ? kDisplayInk : (r == 1 ? kGold : kGoldLight));
        // Drawn after the line so that ink replaces the gold in the first and last of its 19
        // pixels.
        put(c, cap.x, y, kDisplayInk);
        put(c, cap.x + 18, y, kDisplayInk);
    }

    // The rails along the vital: one row.
    const CellRect high = uprightCell(FRAME_HIGH);
    // 16 wide with an interior of 4 to 11: the left rail matches the gauge's strip, while the
    // interior is 8 pixels instead of 11.
    railRow(c, high.x, high.y, 16, 4, 11, false);

    // The top ends: an inner shadow over the bar, steel, a rounded ink top.
    auto topEnd = [&c](const CellRect& t, int in1) {
        const int w = t.w;
        auto y = [&t](int storedRow) { return t.y + t.h - 1 - storedRow; };
        railRow(c, t.x, y(0), w, 4, in1, false);
        // The ink goes over the row of rails just drawn, from column 3 to the first pixel of the
        // right rail, so the interior is shut off here.
        hline(c, t.x + 3, t.x + in1 + 1, y(0), kDisplayInk);
        hline(c, t.x + 1, t.x + w - 2, y(1), kSteel);
        put(c, t.x, y(1), kDisplayInk);
        put(c, t.x + w - 1, y(1), kDisplayInk);
        hline(c, t.x + 1, t.x + w - 2, y(2), kSteelLight);
        put(c, t.x, y(2), kDisplayInk);
        put(c, t.x + w - 1, y(2), kDisplayInk);
        // Starts one pixel in and stops one pixel short; the two corners left unpainted are what
        // makes the top look rounded.
        hline(c, t.x + 1, t.x + w - 2, y(3), kDisplayInk);
    };
    // The interior's right end has to agree with the rails below: 11 as in the rails along the
    // vital, 14 as in the gauge's strip.
    topEnd(uprightCell(FRAME_TOP), 11);
    topEnd(uprightCell(FRAME_TOP_EMPTY), 14);
}

// ---- readouts ------------------------------------------------------------------------------

// The readout frame and its shade: a plate with a tab for the label at the top
// left and a pointed right end.
Mask readoutShape() { return polygonMask(56, 27, {0, 0, 21, 0, 24, 8, 50, 8, 56, 14, 56, 21, 50, 27, 0, 27}); }

void drawReadout(Canvas& c) {
    using namespace dispcell;
    const Mask shape = readoutShape();
    const CellRect frame = uprightCell(READOUT_FRAME);
    // The frame and the shade below come from the same mask, so they match pixel for pixel when
    // laid over each other. Changing readoutShape moves both.
    ring(c, shape, frame.x, frame.y, {kDisplayInk, kCyan});
    // Gold pips at the tab's corner and the point.
    put(c, frame.x + 2, frame.y + 2, kGold);
    put(c, frame.x + 53, frame.y + 17, kGold);
    const CellRect shade = uprightCell(READOUT_SHADE);
    fill(c, shape, shade.x, shade.y, rgb(255, 255, 255));

    // The label "POW" and the gauge glyphs.
    const CellRect label = uprightCell(GAUGE_LABEL);
    Paint lp = digitPaint(rgb(255, 236, 255), rgb(196, 150, 255), kDisplayInk, Rgba{}, Rgba{});
    stampCentred(c, textMask("POW", 1, 1, 1), label.x, label.y, label.w, label.h, lp);
    const Paint digits = digitPaint(rgb(255, 255, 255), rgb(168, 196, 255), kDisplayInk, Rgba{}, rgb(108, 128, 224));
    const Paint sign = digitPaint(rgb(255, 250, 204), rgb(255, 168, 40), rgb(40, 14, 0), Rgba{}, rgb(190, 90, 8));
    for (int n = 0; n < GAUGE_GLYPHS; ++n) {
        const CellRect cell = uprightCell(gaugeGlyph(n));
        int ch = '0' + n;
        const Paint* p = &digits;
        // The cells run digits first, then the letters M, A, X from GAUGE_GLYPH_SIGN on, then the
        // percent sign. The offset picks the letter, so the run between SIGN and UNIT must not be
        // longer than the word. The letters take the gold paint; the percent sign keeps that of
        // the digits.
        if (n >= GAUGE_GLYPH_SIGN && n < GAUGE_GLYPH_UNIT) {
            ch = "MAX"[n - GAUGE_GLYPH_SIGN];
            p = &sign;
        } else if (n == GAUGE_GLYPH_UNIT) {
            ch = '%';
        }
        stampCentred(c, textMask(std::string(1, char(ch)), 2, 2, 0, false), cell.x, cell.y, cell.w, cell.h, *p);
    }

    // The attack bonus: label "ATK" and small digits.
    const CellRect bl = uprightCell(BONUS_LABEL);
    stampCentred(c, textMask("ATK", 1, 1, 1), bl.x, bl.y, bl.w, bl.h,
                 digitPaint(rgb(255, 232, 160), rgb(255, 136, 40), kDisplayInk, Rgba{}, Rgba{}));
    const Paint bonus = digitPaint(rgb(255, 255, 255), rgb(255, 222, 164), kDisplayInk, Rgba{}, Rgba{});
    for (int n = 0; n < 10; ++n) {
        const CellRect cell = uprightCell(bonusGlyph(n));
        stampCentred(c, smallDigit(n, 1, 1), cell.x, cell.y, cell.w, cell.h, bonus);
    }
}

// ---- the face frame and tints ----------------------------------------------------------

// The frame: a panel for the face on top, the attack bonus's plate below it,
// joined by a chamfer on the right.
Mask faceFrameShape() { return polygonMask(48, 45, {0, 0, 48, 0, 48, 24, 37, 35, 37, 45, 0, 45}); }

// Horizontal scan lines over a tint: every third row a little darker.
void tintFill(Canvas& c, const Mask& m, int x, int y, int top, int bottom) {
    const int h = m.height();
    for (int j = 0; j < h; ++j) {
        // Integer steps from top to bottom over the mask's full height, including rows the mask
        // leaves empty. For 255 to 120 over 25 rows, row 4 gives 255 - 22 = 233; row 5 gives 227,
        // darkened below to 170. The max keeps a mask of one row from dividing by zero.
        int v = top + (bottom - top) * j / std::max(1, h - 1);
        if (j % 3 == 2) v = v * 3 / 4;
        const uint8_t b = uint8_t(std::clamp(v, 0, 255));
        for (int i = 0; i < m.width(); ++i)
            if (m.at(i, j)) c.put(x + i, y + j, {b, b, b, 255});
    }
}

void drawFaceFrame(Canvas& c) {
    using namespace dispcell;
    const CellRect f = uprightCell(FACE_FRAME);
    const Mask shape = faceFrameShape();
    // The polygon fills its 48 x 45 mask along the top and left, so the frame's edge lies on the
    // cell's border. Width 2 gives three pixels: ink, steel, ink.
    bevelRing(c, shape, f.x, f.y, 2);
    // The bar between the face and the plate.
    for (int x = 1; x < 37; ++x) {
        // The bar is painted over the ring from column 1 to 36, cutting through its steel on the
        // left; column 0 keeps the outline's ink.
        put(c, f.x + x, f.y + 23, kDisplayInk);
        put(c, f.x + x, f.y + 24, kGold);
        put(c, f.x + x, f.y + 25, kDisplayInk);
    }
    // Gold corner at the top left.
    for (int k = 0; k < 6; ++k) {
        // Row 1 and column 1 are the ring's steel line, so this recolours its first six pixels
        // each way and has to come after bevelRing.
        put(c, f.x + 1 + k, f.y + 1, kGold);
        put(c, f.x + 1, f.y + 1 + k, kGold);
    }

    // The tints: the panel behind the face and the plate behind the bonus.
    const CellRect lower = uprightCell(FACE_TINT_LOWER);
    // The mask is as large as the tint's area, but only columns 4 to 43 and rows 4 to 22 are set.
    // The empty margin keeps the tint clear of the ring and ends it just above the bar at row 23.
    Mask panel(46, 25);
    for (int y = 4; y <= 22; ++y)
        for (int x = 4; x <= 43; ++x) panel.set(x, y);
    tintFill(c, panel, lower.x, lower.y, 255, 120);
    const CellRect upper = uprightCell(FACE_TINT_UPPER);
    Mask plate(35, 23);
    for (int y = 4; y <= 18; ++y)
        for (int x = 4; x <= 32; ++x) plate.set(x, y);
    tintFill(c, plate, upper.x, upper.y, 255, 140);
}

// ---- the timer ----------------------------------------------------------------------------

Mask timerShape() { return polygonMask(24, 26, {0, 6, 6, 0, 24, 0, 24, 26, 6, 26, 0, 20}); }

void drawTimer(Canvas& c) {
    using namespace dispcell;
    const CellRect f = uprightCell(TIMER_FRAME);
    // The cell's right edge is the middle of the whole frame (the right half is
    // this cell mirrored): the shape runs on past it, so no edge is drawn there.
    const Mask shape = timerShape();
    // Eight solid columns are added on the right. The ring is four colours deep, so column 23
    // looks as far as column 27, still inside the mask; without them a gold edge would run down
    // the middle of the mirrored frame.
    Mask wide(32, 26);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 32; ++x) wide.set(x, y, x < 24 ? shape.at(x, y) : true);
    ring(c, wide, f.x, f.y, {kDisplayInk, kGoldLight, kGold, kDisplayInk}, 24);
    const CellRect t = uprightCell(TIMER_TINT);
    // Shrinks the wide mask first and cuts it to 24 columns afterwards. Shrinking the narrow shape
    // instead would draw the tint back from the middle and leave a gap between the two halves.
    const Mask inner = wide.shrunk(4);
    Mask half(24, 26);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 24; ++x) half.set(x, y, inner.at(x, y));
    tintFill(c, half, t.x, t.y, 255, 150);

    const Paint normal = [] {
        Paint p =
            digitPaint(rgb(255, 255, 214), rgb(255, 158, 28), rgb(56, 18, 0), rgb(255, 255, 255), rgb(186, 88, 8));
        p.shadow = {0, 0, 0, 200};
        return p;
    }();
    const Paint low = [] {
        Paint p = digitPaint(rgb(255, 255, 255), rgb(255, 196, 196), rgb(150, 0, 0), Rgba{}, rgb(255, 120, 120));
        p.shadow = {0, 0, 0, 200};
        return p;
    }();
    for (int n = 0; n < 10; ++n) {
        // One mask serves both cells of a digit, so the normal and the low timer have the same
        // shape and differ in paint and in a shift of one pixel to the right.
        const Mask d = textMask(std::string(1, char('0' + n)), 3, 3, 0, false);
        const CellRect a = uprightCell(timerGlyph(n));
        stamp(c, d, a.x + (a.w - d.width()) / 2, a.y + 3, normal);
        const CellRect b = uprightCell(timerLowGlyph(n));
        stamp(c, d, b.x + (b.w - d.width()) / 2 + 1, b.y + 3, low);
    }
}

// ---- marks and the combo counter -------------------------------------------------------

void drawMarks(Canvas& c) {
    using namespace dispcell;
    const Mask gem = polygonMask(9, 9, {4.5f, 0, 9, 4.5f, 4.5f, 9, 0, 4.5f});
    const CellRect e = uprightCell(MARK_EMPTY);
    // Five colours are enough to fill the 9 x 9 gem to its centre: from column 4, five steps leave
    // the mask in any direction. The ring therefore acts as a solid shaded fill here.
    ring(c, gem, e.x, e.y, {kDisplayInk, rgb(150, 170, 214), rgb(62, 72, 104), rgb(62, 72, 104), rgb(62, 72, 104)});
    const CellRect w = uprightCell(MARK_WON);
    ring(c, gem, w.x, w.y, {kDisplayInk, rgb(255, 255, 255), rgb(226, 226, 226), rgb(210, 210, 210), rgb(190, 190, 190)});
    // A glint just up and left of the centre pixel (4, 4); the ring would cover it if it were
    // drawn earlier.
    put(c, w.x + 3, w.y + 3, rgb(255, 255, 255));
}

void drawCombo(Canvas& c) {
    using namespace dispcell;
    const Paint white = digitPaint(rgb(255, 255, 255), rgb(214, 214, 214), kDisplayInk, Rgba{}, rgb(150, 150, 150));
    for (int n = 0; n < 10; ++n) {
        const CellRect cell = uprightCell(comboGlyph(n));
        // The digit is 8 x 14 and starts one pixel in from the cell's corner, as do the labels
        // below, so the glyph itself does not touch the cell's top or left border.
        stamp(c, smallDigit(n, 2, 2), cell.x + 1, cell.y + 1, white);
    }
    // "HIT", its plural "S" and "DAMAGE": condensed bold capitals.
    const CellRect hits = uprightCell(HITS_LABEL);
    stamp(c, textMask("HIT", 1, 2, 3, true, 1), hits.x + 1, hits.y + 1, white);
    const CellRect s = uprightCell(PLURAL_MARK);
    stamp(c, glyphStretched('S', 5, 11, 1), s.x + 1, s.y + 1, white);
    const CellRect dmg = uprightCell(DAMAGE_LABEL);
    stamp(c, textMask("DAMAGE", 1, 2, 3, true, 1), dmg.x + 1, dmg.y + 1, white);
}

// ---- the teaching demo's sheets -----------------------------------------------------------

const Paint& textPaint() {
    // Built on the first call and shared from then on by reference, so the labels and the
    // sentences of the demo's sheets look alike.
    static const Paint p = digitPaint(rgb(255, 255, 255), rgb(196, 226, 255), kDisplayInk, Rgba{}, Rgba{});
    return p;
}

// Lines of text in a cell, one every 12 rows.
void textLines(Canvas& c, const CellRect& cell, const std::vector<const char*>& lines, const Paint& p) {
    // Four lines start at rows 2, 14, 26 and 38 of the cell. Nothing here compares them with the
    // cell's height, so a longer sentence needs a taller cell.
    for (size_t i = 0; i < lines.size(); ++i) {
        const Mask m = textMask(lines[i], 1, 1, 1);
        stamp(c, m, cell.x + 1, cell.y + 2 + int(i) * 12, p);
    }
}

// Indexed by lesson, in the same order as lessonSentences. If TEACH_LESSONS grows without new
// titles here, the added entries are null pointers.
const char* const kLessonTitles[TEACH_LESSONS] = {"MOVE",  "DASH",  "ATTACK", "SPECIAL MOVE",
                                                  "GUARD", "THROW", "CHARGE", "POWER UP"};

// Per lesson and entry (0..2), the lines of a sentence.
const std::vector<std::vector<std::vector<const char*>>>& lessonSentences() {
    // A lesson may have fewer than three entries, as drawSentenceSheet checks for that, but there
    // has to be one element per lesson because the outer index is not checked.
    static const std::vector<std::vector<std::vector<const char*>>> s = {
        {{"MOVE IN EIGHT WAYS", "WITH THE LEVER."}},
        {{"TAP THE LEVER TWICE", "TO DASH. KEEP IT", "HELD TO FLY ON", "TOWARD YOUR FOE."}},
        {{"W: A WEAK ATTACK", "S: A STRONG ATTACK"}},
        {{"ROLL THE LEVER, THEN", "PRESS AN ATTACK."}, {"A SPECIAL MOVE IS", "PAID FROM YOUR", "POWER GAUGE."}},
        {{"HOLD G TO GUARD.", "A GUARD BLOCKS", "MOST BLOWS."}, {"G WITH THE LEVER", "RAISES A BARRIER."}},
        {{"CLOSE IN AND PRESS", "W AND S TOGETHER", "TO THROW YOUR", "OPPONENT."}},
        {{"HOLD W AND S TO", "CHARGE THE GAUGE."},
         {"THE GAUGE RISES", "FROM THE BOTTOM", "OF YOUR COLUMN."},
         {"LOST VITAL MAKES", "ROOM: THE GAUGE", "MAY GROW UP TO", "THE GOLD LINE."}},
        {{"THE GOLD LINE IS", "THE GAUGE CAP: IT", "RISES WITH DAMAGE."}, {"HITS RAISE YOUR", "ATTACK BONUS."}},
    };
    return s;
}

// The lever seen from above at an angle: base, shaft toward direction d, ball.
void drawLever(Canvas& c, const CellRect& cell, int d) {
    const float cx = float(cell.x) + 24.0f, cy = float(cell.y) + 31.0f;
    // Base plate.
    const Mask base = ellipseMask(40, 20, 20.0f, 10.0f, 19.0f, 9.0f);
    stamp(c, base, cell.x + 4, cell.y + 22,
          digitPaint(rgb(120, 132, 160), rgb(50, 56, 80), kDisplayInk, rgb(180, 190, 214), Rgba{}));
    // Direction 1 up, then clockwise in eighths; 0 upright.
    float dx = 0, dy = 0;
    // The eighths are steps of 45 degrees, pi / 4 in radians. Direction 1 moves the ball by (0,
    // -8), 3 by (14, 0) and 5 by (0, 8); the smaller vertical reach gives the slanted view.
    // Direction 0 keeps both offsets at zero.
    if (d >= 1 && d <= 8) {
        const float a = float(d - 1) * 0.785398f;
        dx = std::sin(a) * 14.0f;
        dy = -std::cos(a) * 8.0f;
    }
    const float bx = cx + dx, by = cy - 14.0f + dy;
    c.line(cx, cy, bx, by + 4.0f, 5.0f, kDisplayInk);
    c.line(cx, cy, bx, by + 4.0f, 3.0f, rgb(200, 206, 220));
    const Mask ball = ellipseMask(16, 16, 8.0f, 8.0f, 7.5f, 7.5f);
    stamp(c, ball, int(bx) - 8, int(by) - 8,
          digitPaint(rgb(255, 120, 110), rgb(180, 20, 30), kDisplayInk, rgb(255, 220, 210), Rgba{}));
}

// An arrow pointing along k (0 up, 1 down, 2 left, 3 right), 24 x 24.
Mask arrowMask(int k) {
    // Corner points as x, y pairs, starting at the tip (12, 2). Down mirrors y, left swaps x and y
    // to put the tip at (2, 12), and right mirrors that to (22, 12).
    std::vector<float> up = {12, 2, 22, 12, 16, 12, 16, 22, 8, 22, 8, 12, 2, 12};
    std::vector<float> pts;
    for (size_t i = 0; i < up.size(); i += 2) {
        float x = up[i], y = up[i + 1];
        if (k == 1) y = 24 - y;
        if (k == 2) std::swap(x, y);
        if (k == 3) {
            std::swap(x, y);
            x = 24 - x;
        }
        pts.push_back(x);
        pts.push_back(y);
    }
    return polygonMask(24, 24, pts);
}

void drawCaptionSheet(Canvas& c) {
    using namespace dispcell;
    const Paint gold = digitPaint(kGoldLight, kGold, kDisplayInk, rgb(255, 255, 255), kGoldDark);
    // The panel: ends with a steel border, the middle a border at top and bottom only.
    const CellRect l = uprightCell(TEACH_PANEL_LEFT), r = uprightCell(TEACH_PANEL_RIGHT);
    for (int y = 0; y < 72; ++y) {
        // Rows 0 to 2 and 69 to 71 form the border. Between them only the side columns below are
        // painted, so the panel's inside stays transparent.
        const bool edge = y < 3 || y > 68;
        const Rgba k = y == 0 || y == 71 ? kDisplayInk : (y == 1 ? kSteelLight : (y == 70 ? kSteelDark : kSteel));
        for (int x = 0; x < 12; ++x) {
            if (edge) {
                // Row 0 leaves out the outer four columns of both ends, which cuts the top
                // corners; the bottom row is painted across its full width.
                if (x >= 4 || y > 0) c.put(l.x + x, l.y + y, k);
                if (x < 8 || y > 0) c.put(r.x + x, r.y + y, k);
            }
        }
        for (int x = 0; x < 4; ++x) {
            const Rgba side = x == 0 ? kDisplayInk : (x == 1 ? kSteelLight : (x == 2 ? kSteel : kDisplayInk));
            // Painted after the border rows, so in rows 1 to 70 the sides win where the two meet.
            if (y > 0 && y < 71) c.put(l.x + x, l.y + y, side);
            const Rgba rs = x == 3 ? kDisplayInk : (x == 2 ? kSteelDark : (x == 1 ? kSteel : kDisplayInk));
            if (y > 0 && y < 71) c.put(r.x + 8 + x, r.y + y, rs);
        }
    }
    for (int d = 0; d < 9; ++d) drawLever(c, uprightCell(teachLever(d)), d);
    // The circle sign: a quarter circle from down to forward with its arrow head.
    const CellRect circle = uprightCell(TEACH_CIRCLE);
    const float ox = float(circle.x) + 20.0f, oy = float(circle.y) + 10.0f;
    for (int i = 0; i < 24; ++i) {
        // The angle runs from pi / 2 to 0 in 24 steps. With y growing downwards, that leads from
        // straight below (ox, oy) round to its right, where the arrow head is stamped.
        const float a0 = 3.14159f * (0.5f - 0.5f * float(i) / 24.0f),
                    a1 = 3.14159f * (0.5f - 0.5f * float(i + 1) / 24.0f);
        c.line(ox + 26.0f * std::cos(a0), oy + 26.0f * std::sin(a0), ox + 26.0f * std::cos(a1),
               oy + 26.0f * std::sin(a1), 7.0f, kDisplayInk);
    }
    // A second pass over the same arc, not a second line in the first loop: there the next ink
    // segment, which is wider, would cover the end of the gold one before it.
    for (int i = 0; i < 24; ++i) {
        const float a0 = 3.14159f * (0.5f - 0.5f * float(i) / 24.0f),
                    a1 = 3.14159f * (0.5f - 0.5f * float(i + 1) / 24.0f);
        c.line(ox + 26.0f * std::cos(a0), oy + 26.0f * std::sin(a0), ox + 26.0f * std::cos(a1),
               oy + 26.0f * std::sin(a1), 4.0f, kGold);
    }
    stamp(c, polygonMask(14, 16, {0, 0, 14, 8, 0, 16}), int(ox) + 24, int(oy) - 7, gold);
    for (int k = 0; k < 4; ++k) {
        const CellRect a = uprightCell(teachArrow(k));
        stamp(c, arrowMask(k), a.x, a.y, gold);
    }
    const CellRect marker = uprightCell(TEACH_MARKER);
    stamp(c, polygonMask(12, 10, {0, 0, 12, 5, 0, 10}), marker.x + 1, marker.y + 1, gold);
    const Paint title = digitPaint(rgb(255, 250, 200), rgb(255, 190, 70), kDisplayInk, Rgba{}, Rgba{});
    for (int k = 0; k < TEACH_LESSONS; ++k) {
        const CellRect t = uprightCell(teachTitle(k));
        stamp(c, textMask(kLessonTitles[k], 1, 1, 1), t.x + 1, t.y + 2, title);
    }
    // The buttons: guard blue, weak green, strong red; pressed: darker and lower.
    const Rgba tops[3] = {rgb(120, 170, 255), rgb(120, 240, 140), rgb(255, 120, 110)};
    const Rgba bottoms[3] = {rgb(30, 60, 190), rgb(20, 140, 50), rgb(180, 20, 30)};
    const char letters[3] = {'G', 'W', 'S'};
    for (int b = 0; b < 3; ++b)
        for (int pressed = 0; pressed < 2; ++pressed) {
            const CellRect cell = uprightCell(teachButton(b, pressed != 0));
            const int drop = pressed ? 3 : 0;
            stamp(c, ellipseMask(28, 10, 14, 5, 13.5f, 4.5f), cell.x + 2, cell.y + 12,
                  digitPaint(rgb(60, 60, 70), rgb(30, 30, 40), kDisplayInk, Rgba{}, Rgba{}));
            const float k = pressed ? 0.7f : 1.0f;
            stamp(c, ellipseMask(26, 16, 13, 8, 12.5f, 7.5f), cell.x + 3, cell.y + 2 + drop,
                  digitPaint(scaled(tops[b], k), scaled(bottoms[b], k), kDisplayInk, pressed ? Rgba{} : rgb(255, 255, 255),
                             Rgba{}));
            // The box starts 2 rows above the cell and is 32 x 24, so its centre is (16, 10 +
            // drop). That is also the centre of the cap, 3 + 13 and 2 + drop + 8, which keeps the
            // letter in place when the button goes down.
            stampCentred(c, textMask(std::string(1, letters[b]), 1, 1, 0), cell.x, cell.y + drop - 2, 32, 24,
                         digitPaint(rgb(255, 255, 255), rgb(255, 255, 255), kDisplayInk, Rgba{}, Rgba{}));
        }
    const char* const labels[3] = {"GUARD", "WK", "ST"};
    for (int b = 0; b < 3; ++b) {
        const CellRect cell = uprightCell(TEACH_LABEL_J[b]);
        stampCentred(c, textMask(labels[b], 1, 1, 1), cell.x, cell.y, cell.w, cell.h, textPaint());
    }
}

void drawSentenceSheet(Canvas& c, int number) {
    const auto& sentences = lessonSentences();
    const bool japan = number == 2;
    for (int lesson = 0; lesson < TEACH_LESSONS; ++lesson)
        for (int e = 0; e < 3; ++e) {
            // Six entries per lesson: 0 to 2 for sheet 2, 3 to 5 for the other regions. Lesson 3,
            // entry 1 is thus read from column 1 for sheet 2 and from column 4 for sheets 4 and 5.
            // Both take the same sentence text.
            const TEACH_SENTENCE& s = teachSentenceTable[lesson][(japan ? 0 : 3) + e];
            // An entry of zero width has no place on a sheet and is skipped.
            if (!s.w) continue;
            // For the other regions the entry's own sheet field picks between 4 and 5, so those
            // two sheets share one pass over the table and each keeps its own part.
            const int sheet = japan ? 2 : (s.sheet ? 5 : 4);
            if (sheet != number) continue;
            if (size_t(e) >= sentences[size_t(lesson)].size()) continue;
            textLines(c, uprightCell(s.u, s.v, s.w, s.h), sentences[size_t(lesson)][size_t(e)], textPaint());
        }
    if (number == 4) {
        // The first sentence sheet of the other regions: the titles and the labels.
        const Paint title = digitPaint(rgb(255, 250, 200), rgb(255, 190, 70), kDisplayInk, Rgba{}, Rgba{});
        for (int k = 0; k < TEACH_LESSONS; ++k) {
            const CellRect t = uprightCell(dispcell::teachTitle(k));
            stamp(c, textMask(kLessonTitles[k], 1, 1, 1), t.x + 1, t.y + 2, title);
        }
        const char* const labels[3] = {"GUARD", "WEAK", "STRONG"};
        for (int b = 0; b < 3; ++b) {
            const CellRect cell = uprightCell(dispcell::TEACH_LABEL_OTHER[b]);
            // STRONG is set without gaps between its letters, which makes it five pixels narrower
            // than with the gap of 1 the other two have.
            stampCentred(c, textMask(labels[b], 1, 1, b == 2 ? 0 : 1), cell.x, cell.y, cell.w, cell.h, textPaint());
        }
    }
}

std::vector<uint8_t> sheet3df(const std::vector<uint16_t>& texels, int height) {
    Texture3df t;
    t.format = 11;
    t.largeSide = kDisplaySide;
    t.smallSide = kDisplaySide;
    // Whole-number division: a height of 256 gives 1 and 128 would give 2. A height of zero must
    // not be passed.
    t.aspectW = kDisplaySide / height;
    t.aspectH = 1;
    t.texels = texels;
    return write3df(t);
}

}  // namespace

std::vector<uint16_t> displaySheetTexels() {
    Canvas c(kDisplaySide, kDisplaySide);
    drawColumnFrame(c);
    drawReadout(c);
    drawFaceFrame(c);
    drawTimer(c);
    drawMarks(c);
    drawCombo(c);
    // Comes last because it turns the canvas upside down in place; anything painted later would
    // land in the wrong row.
    return finishPicture(c);
}

void drawFontDisplayCells(Canvas& c) {
    using namespace dispcell;
    Paint p = digitPaint(rgb(255, 255, 255), rgb(176, 226, 255), kDisplayInk, Rgba{}, rgb(96, 150, 220));
    // Set apart from digitPaint, which has no parameter for it.
    p.outlineX = 2;
    // The end is included: the cell after the digits is the separator, drawn as ':'. '0' + n is
    // right only while the separator's index is at most 10.
    for (int n = 0; n <= FONT_DIGIT_SEPARATOR; ++n) {
        const CellRect cell = uprightCell(fontDigit(n));
        const char ch = n == FONT_DIGIT_SEPARATOR ? ':' : char('0' + n);
        stampCentred(c, textMask(std::string(1, ch), 2, 3, 0, n == FONT_DIGIT_SEPARATOR), cell.x, cell.y, cell.w,
                     cell.h, p);
    }
    Paint b = digitPaint(rgb(214, 255, 255), rgb(60, 170, 255), kDisplayInk, Rgba{}, Rgba{});
    b.outlineX = 2;
    const CellRect barrier = uprightCell(BARRIER_LABEL);
    stampCentred(c, textMask("BARRIER", 2, 3, 1), barrier.x, barrier.y, barrier.w, barrier.h, b);
    // The streak icon: a crown with three jewels.
    const CellRect crown = uprightCell(STREAK_ICON);
    const Mask shape = polygonMask(28, 20, {1, 19, 1, 4, 8, 11, 14, 1, 20, 11, 27, 4, 27, 19});
    Paint g = digitPaint(kGoldLight, kGold, rgb(40, 14, 0), rgb(255, 255, 255), kGoldDark);
    g.outlineX = 2;
    stamp(c, shape, crown.x + 2, crown.y + 2, g);
    for (int k = 0; k < 3; ++k) {
        // The jewels sit 8 pixels apart at 5, 13 and 21 in the crown's own coordinates, on row 14;
        // the 2 is the offset the crown was stamped with. They are filled in after the stamp, over
        // its gold.
        const int jx = crown.x + 2 + (k == 0 ? 5 : (k == 1 ? 13 : 21)), jy = crown.y + 2 + 14;
        c.fillRect(jx, jy, 3, 2, rgb(230, 30, 60));
    }
}

std::vector<uint16_t> teachSheetTexels(int number) {
    Canvas c(kDisplaySide, kDisplaySide);
    // 1 is the caption sheet and any other number goes to drawSentenceSheet, which paints
    // something only for 2, 4 and 5; another number gives a blank sheet, not an error.
    if (number == 1)
        drawCaptionSheet(c);
    else
        drawSentenceSheet(c, number);
    return finishPicture(c);
}

bool writeDisplayContent(const std::string& dataDir, std::string& err) {
    const std::string bin = dataDir + "/BIN/";
    // The first file that cannot be written ends the run with err naming it. Files saved before
    // that are not removed, so a failure can leave a partial set.
    if (!saveOrSay(bin + "ascii02a.3df", sheet3df(displaySheetTexels(), kDisplaySide), err)) return false;
    for (int f = 0; f < 13; ++f)
        if (!saveOrSay(bin + displayFaceName(f), sheet3df(displayFaceTexels(f), kDisplaySide), err)) return false;
    const int sheets[4] = {1, 2, 4, 5};
    for (int n : sheets) {
        // Gives t_demo01.3df, t_demo02.3df, t_demo04.3df and t_demo05.3df. The number is added as
        // one character, so it has to stay below 10.
        const std::string name = std::string("t_demo0") + char('0' + n) + ".3df";
        if (!saveOrSay(bin + name, sheet3df(teachSheetTexels(n), kDisplaySide), err)) return false;
    }
    return true;
}

}  // namespace content
