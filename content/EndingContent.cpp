/*
 * Paints the 256 x 256 textures for the message font, the ranking screens, the two backdrops, the
 * staff roll and an emblem, then saves them below dataDir/BIN. A picture starts as a Canvas, takes
 * masks through intoCell or stampCentred, and becomes 16-bit texels in finishPicture. Those texel
 * lists go through scene into a compressed scene file, except the emblem, which is written as a
 * 3df texture. Cell positions and the order of textures in a list are the layout a reader of the
 * files depends on, so moving one changes what is found there. writeEndingContent runs the whole
 * job.
 */
#include "content/EndingContent.h"
#include "content/ContentShared.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "content/DisplayPaint.h"
#include "content/SceneWriter.h"
#include "content/SelectContent.h"
#include "content/Tex3dfWriter.h"
#include "game/profile.h"
#include "game/staffTable.h"

namespace content {

namespace {

// Canvas side and stored texture side alike; the cell grids below are laid out to fit inside 256,
// so a smaller value would cut off their last rows.
constexpr int kEndingSide = 256;
const Rgba kEndingInk = rgb(10, 12, 30);

Paint paint(Rgba top, Rgba bottom, Rgba dark) {
    Paint p;
    p.top = top;
    p.bottom = bottom;
    p.outline = kEndingInk;
    p.shadow = rgb(0, 0, 0);
    p.dark = dark;
    return p;
}

// A mask stamped into the upright cell (u, v, w, h) of a stored texture, centred,
// clipped to the cell.
void intoCell(Canvas& c, int u, int v, int w, int h, const Mask& m, const Paint& p, bool left = false) {
    // The mask is painted on a scratch canvas the size of the cell, so an oversized mask or its
    // outline cannot spill into the neighbouring cell.
    const CellRect r = uprightCell(u, v, w, h);
    Canvas tmp(r.w, r.h);
    // Left-aligned masks start at column 1, leaving column 0 for a one-texel outline; vertically
    // they are centred like the others.
    if (left)
        stamp(tmp, m, 1, (r.h - m.height()) / 2, p);
    else
        stampCentred(tmp, m, 0, 0, r.w, r.h, p);
    // Only texels with some alpha are copied, so whatever was drawn in the cell before stays
    // visible around the mask. The title plates rely on this.
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if (tmp.at(x, y).a) c.put(r.x + x, r.y + y, tmp.at(x, y));
}

// Textures keep the order of the list. Each entry must hold a full 256 x 256 picture, because that
// size is passed along whatever the vector's length.
std::vector<uint8_t> scene(const std::vector<std::vector<uint16_t>>& textures) {
    Scene s;
    for (const auto& t : textures) s.textures.push_back(SceneTexture::argb(kEndingSide, kEndingSide, 11, t));
    return writeScene(s, Compression::Whole);
}

// Indexed by fighter number; rankFontTexels derives a name's cell from the same index, so
// reordering the list moves the names in the texture.
const char* const kNames[13] = {"RAVO", "SOLEN", "DORAK",   "TAMURON", "VORLASH", "LIREL", "ONDREI",
                                "ZHAL", "BROND", "IKARUMI", "NESSA",   "FENRO",   "YLVANE"};

}  // namespace

// ---- the English page font -----------------------------------------------------------

namespace {
// Indexed by character code minus 32, for codes 32 to 122. A width is half the cell's texel width,
// and 0 marks a character without a glyph. The largest, 12 for 'W', gives 24 texels and exactly
// fills the grid pitch, so no entry may exceed 12.
constexpr int8_t kPageWidth[91] = {
    8, 3, 8, 11, 0, 0, 0, 3, 7, 7, 0, 8, 3, 8, 2, 7, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 2, 0, 0, 0, 0, 9, 0,
    9, 8, 8, 8, 8, 8, 8, 8, 4, 9, 8, 8, 10, 8, 9, 8, 9, 8, 8, 10, 8, 9, 12, 10, 10, 8, 0, 0, 0, 0, 10, 3,
    8, 8, 8, 8, 8, 7, 8, 8, 2, 6, 7, 2, 8, 8, 8, 8, 8, 5, 8, 6, 8, 8, 9, 8, 8, 8};
}

std::vector<uint16_t> messageFontTexels() {
    Canvas c(kEndingSide, kEndingSide);
    Paint p;
    p.top = rgb(255, 255, 255);
    p.bottom = rgb(200, 220, 255);
    p.outline = rgb(20, 24, 60);
    p.outlineX = p.outlineY = 1;
    for (int ch = 32; ch <= 122; ++ch) {
        const int w = kPageWidth[ch - 32];
        if (w == 0 || ch == ' ') continue;
        // Ten cells to a row, 24 texels apart both ways. 'A' is 65 - 32 = 33, so column 3 of row
        // 3: u = 72, v = 72. The last code, 'z', is 90 and starts at v = 216, ending at 240.
        const int u = (ch - 32) % 10 * 24, v = (ch - 32) / 10 * 24;
        Mask m;
        if (ch == '#') {  // the "!?" ligature
            // With width 11 the mask is 20 wide: '!' takes columns 0 to 3 and the 12 wide '?'
            // columns 6 to 17, both one row down.
            m = Mask(2 * w - 2, 20);
            const Mask a = glyphStretched('!', 4, 18, 0), b = glyphStretched('?', 2 * w - 10, 18, 1);
            for (int y = 0; y < 18; ++y) {
                for (int x = 0; x < 4; ++x) m.set(x, y + 1, a.at(x, y));
                for (int x = 0; x < b.width(); ++x) m.set(x + 6, y + 1, b.at(x, y));
            }
        } else if (ch == '_') {  // the "..." ligature
            // With width 10 the mask is 18 wide, and the three 4 x 4 dots start at columns 1, 7
            // and 13 near the bottom of the 20 rows.
            m = Mask(2 * w - 2, 20);
            for (int k = 0; k < 3; ++k)
                for (int y = 15; y < 19; ++y)
                    for (int x = 0; x < 4; ++x) m.set(1 + 6 * k + x, y);
        } else {
            const bool lower = ch >= 'a' && ch <= 'z';
            m = glyphStretched(ch, std::max(2, 2 * w - 2), lower ? 16 : 20, w > 4 ? 1 : 0);
            // A 16-row lowercase mask would be centred by intoCell. Setting it 3 rows down in a
            // 20-row mask fixes its place relative to the capitals: cell rows 5 to 20 against
            // their 2 to 21.
            if (lower) {
                Mask t(m.width(), 20);
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < m.width(); ++x) t.set(x, y + 3, m.at(x, y));
                m = t;
            }
        }
        // The mask is 2w - 2 wide and starts at column 1 of a 2w cell, which leaves one column on
        // either side for the outline.
        intoCell(c, u, v, 2 * w, 24, m, p, true);
    }
    return finishPicture(c);
}

// ---- rankdata.bin --------------------------------------------------------------------------

std::vector<uint16_t> rankFontTexels() {
    Canvas c(kEndingSide, kEndingSide);
    const Paint gold = paint(rgb(255, 250, 210), rgb(255, 170, 40), rgb(140, 70, 0));
    for (int ch = '0'; ch <= '_'; ++ch) {
        // Cells are 24 x 20, ten to a row from '0'. The last, '_', is number 47 and lands at u =
        // 168, v = 80, so the grid ends at row 100, where the suffixes begin.
        const int u = (ch - '0') % 10 * 24, v = (ch - '0') / 10 * 20;
        Mask m;
        switch (ch) {
        case '<': m = glyphStretched('!', 4, 16, 1); break;  // '!' is drawn from this cell
        case '^': {  // the minutes' mark: one slanted stroke at the top
            m = Mask(5, 16);
            // The shift (6 - y) / 2 falls from 3 at the top row to 0 at the seventh, which slants
            // the two-texel stroke within the 5 columns.
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 2; ++x) m.set(x + (6 - y) / 2, y);
            // The continue matters: a break would reach the shared call after the switch and stamp
            // the mark a second time, centred.
            intoCell(c, u, v, 24, 20, m, gold, true);  // at the cell's left: 7 units before the next digit
            continue;
        }
        case '_': {                                            // the seconds' mark
            m = Mask(10, 16);
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 2; ++x) m.set(x + (6 - y) / 2, y), m.set(5 + x + (6 - y) / 2, y);
            intoCell(c, u, v, 24, 20, m, gold, true);  // 13 units before the next digit
            continue;
        }
        case '\\':  // delete: an arrow pointing left
            m = polygonMask(20, 14, {0, 7, 8, 0, 8, 4, 20, 4, 20, 10, 8, 10, 8, 14});
            break;
        case '[': {  // end: "ED"
            m = textMask("ED", 2, 2, 1, true, 0);
            break;
        }
        default: m = glyphStretched(ch, 16, 16, 1); break;
        }
        intoCell(c, u, v, 24, 20, m, gold);
    }
    const char* const suffix[3] = {"ST", "ND", "RD"};
    for (int k = 0; k < 3; ++k)
        intoCell(c, 24 * k, 100, 24, 20, textMask(suffix[k], 1, 2, 1), paint(rgb(255, 255, 255), rgb(180, 200, 255), rgb(40, 50, 120)));
    intoCell(c, 72, 100, 35, 10, textMask("TIME", 1, 1, 1), paint(rgb(200, 255, 230), rgb(80, 220, 160), rgb(0, 80, 40)));
    for (int f = 0; f < 13; ++f) {
        // The left column's first slot, at v = 100, is taken by the suffixes and TIME, so names
        // start one slot down: fighter 0 at (0, 120), fighter 5 at (0, 220). Fighter 6 gives 7 % 7
        // = 0 and opens the right column at (120, 100); fighter 12 ends it at (120, 220).
        const int u = f <= 5 ? 0 : 120, v = 100 + 20 * ((f + 1) % 7);
        intoCell(c, u, v, 120, 20, textMask(kNames[f], 2, 2, 1, true, 1),
                 paint(rgb(255, 255, 255), rgb(150, 210, 255), rgb(20, 60, 140)), true);
    }
    return finishPicture(c);
}

std::vector<uint16_t> rankTitleTexels() {
    Canvas c(kEndingSide, kEndingSide);
    // Fills the cell with a vertical blend from a to b inside a one-texel light frame, then stamps
    // the text. The text must come last, since the fill overwrites the cell.
    auto plate = [&](int u, int v, int w, int h, const char* text, Rgba a, Rgba b) {
        const CellRect r = uprightCell(u, v, w, h);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const int edge = std::min({x, y, r.w - 1 - x, r.h - 1 - y});
                // Alpha rises from the left and right sides towards the middle: 60 + 12 per texel,
                // reaching the cap of 255 at 17 texels in.
                const int fade = std::min(255, 60 + 12 * std::min(x, r.w - 1 - x));
                Rgba col = mix(a, b, 255 * y / std::max(1, r.h - 1));
                col.a = uint8_t(edge == 0 ? 255 : fade);
                if (edge == 0) col = rgb(255, 230, 150);
                c.put(r.x + x, r.y + y, col);
            }
        intoCell(c, u, v, w, h, textMask(text, 2, 2, 2, true, 1),
                 paint(rgb(255, 255, 235), rgb(255, 190, 60), rgb(150, 80, 0)));
    };
    plate(0, 0, 240, 24, "BEST TIME RANKING", rgb(60, 20, 90), rgb(10, 5, 40));
    plate(0, 24, 256, 48 - 24, "ENTER YOUR INITIALS", rgb(20, 60, 100), rgb(5, 15, 45));
    // The 40 x 24 tab closing the entry title, and the 40 x 16 tab the screens tint.
    const CellRect t1 = uprightCell(0, 48, 40, 24);
    for (int y = 0; y < t1.h; ++y)
        for (int x = 0; x < t1.w; ++x) {
            // The cut moves right by one texel per row: the top row keeps columns 0 to 16, the
            // bottom row all 40.
            const bool slant = x > 40 - (t1.h - y);
            c.put(t1.x + x, t1.y + y, slant ? Rgba{} : mix(rgb(255, 210, 90), rgb(180, 90, 10), 255 * y / t1.h));
        }
    const CellRect t2 = uprightCell(0, 72, 40, 16);
    for (int y = 0; y < t2.h; ++y)
        for (int x = 0; x < t2.w; ++x) {
            // A steeper cut than the first tab's: columns 0 to 24 remain in the top row and 0 to
            // 32 in the bottom one. The fill is plain grey, 255 down to 180, so that a tint alone
            // decides the hue.
            const bool slant = x > 40 - (t2.h - y) / 2 - 8;
            const int shade = 255 - 5 * y;
            c.put(t2.x + x, t2.y + y, slant ? Rgba{} : Rgba{uint8_t(shade), uint8_t(shade), uint8_t(shade), 255});
        }
    return finishPicture(c);
}

std::vector<uint16_t> rankPortraitTexels(int fighter) {
    const Canvas p = plselPortrait(fighter);
    Canvas c(kEndingSide, kEndingSide);
    const CellRect r = uprightCell(0, 0, 160, 120);
    // The head and shoulders: rows 90..330 of the portrait, halved.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            // Averages a 2 x 2 block per channel. The sum reaches at most 4 x 255 = 1020, so the
            // quotient fits a byte. Source alpha is ignored. The reads cover portrait columns 0 to
            // 319 and rows 90 to 329.
            int sum[3] = {};
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const Rgba q = p.at(2 * x + dx, 90 + 2 * y + dy);
                    sum[0] += q.r, sum[1] += q.g, sum[2] += q.b;
                }
            c.put(r.x + x, r.y + y, rgb(uint8_t(sum[0] / 4), uint8_t(sum[1] / 4), uint8_t(sum[2] / 4)));
        }
    return finishPicture(c);
}

// ---- the backdrop ----------------------------------------------------------------------------

std::vector<uint16_t> pushBackdropTexels(bool japan, int half) {
    // The whole 384 x 240 picture, of which this half is 192 columns.
    Canvas c(kEndingSide, kEndingSide);
    const Rgba top = japan ? rgb(8, 14, 48) : rgb(40, 6, 22);
    const Rgba bottom = japan ? rgb(0, 70, 110) : rgb(110, 30, 20);
    const Rgba glow = japan ? rgb(120, 200, 255) : rgb(255, 170, 90);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 192; ++x) {
            // Column in the whole picture. The grid, rings and glow are computed from it or from y
            // alone, so the two halves meet without a seam at column 192.
            const int gx = x + 192 * half;
            Rgba col = mix(top, bottom, 255 * y / 239);
            // A horizon glow and a floor grid in perspective below it.
            const float dy = float(y - 150);
            // Bell-shaped falloff around row 150: full strength there, about 0.38 at 22 rows away.
            const float g = std::exp(-dy * dy / 500.0f);
            col = mix(col, glow, int(150 * g));
            if (y > 150) {
                // Subtracting 148 rather than 150 keeps the divisor at 3 or more on the rows below
                // the horizon, so depth runs from about 13.3 at row 151 to 0.44 at row 239.
                const float depth = 40.0f / float(y - 148);
                const bool hline = std::fmod(depth * 8.0f, 1.0f) < 0.12f;
                // This equals (gx - 192) / (y - 148), so the upright lines stand y - 148 columns
                // apart: 3 at row 151, 91 at row 239. They converge on the picture's centre
                // column.
                const float fx = (float(gx) - 192.0f) * depth / 40.0f;
                // The tolerance grows with depth; at row 151 it is above 0.5, more than the
                // distance to a whole number can be, so that row is solid glow.
                const bool vline = std::fabs(fx - std::round(fx)) < 0.04f * (1.0f + depth);
                if (hline || vline) col = mix(col, glow, 110);
            }
            // Faint rings round the centre of the screen.
            const float r = std::hypot(float(gx) - 192.0f, float(y) - 100.0f);
            // Rings lie 36 texels apart and about one thick; the row test keeps them off the
            // floor.
            if (std::fmod(r, 36.0f) < 1.2f && y < 150) col = mix(col, glow, 50);
            c.put(x, y + 16, col);
        }
    // Large ghost letters across both halves.
    Canvas word(384, 80);
    Paint ghost;
    ghost.top = mix(glow, rgb(255, 255, 255), 80);
    ghost.bottom = glow;
    stampCentred(word, textMask("KS 3030", 9, 8, 4, true, 2), 0, 0, 384, 80, ghost);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 192; ++x) {
            // The word is stamped once at full width and each half copies its own 192 columns, so
            // a letter crossing the middle continues in the other texture. Alpha 40 leaves it a
            // faint tint over picture rows 30 to 109.
            const Rgba q = word.at(x + 192 * half, y);
            if (q.a) c.blend(x, y + 16 + 30, {q.r, q.g, q.b, 40});
        }
    // Stored from texel row 0 at the bottom: the picture's 240 rows start at row 16.
    Canvas out(kEndingSide, kEndingSide);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 192; ++x) out.put(x, 16 + y, c.at(x, y + 16));
    return finishPicture(out);
}

// ---- staff roll ------------------------------------------------------------------------------

namespace {

// The picture over a heading of the roll (the heading's words are the line of
// text under it): a rule as wide as the piece, tapering to its ends, with a
// diamond in the middle and a smaller one at each quarter.
Mask headingRule(int width) {
    const float w = float(width), mid = w / 2;
    // Points run once round the outline: along the upper edge to the right end, then back along
    // the lower. The widths given should exceed 12, or the central diamond's corners pass the ends
    // of the rule.
    std::vector<float> xy = {0, 5, mid - 6, 4, mid, 0, mid + 6, 4, w, 5, mid + 6, 6, mid, 10, mid - 6, 6};
    Mask m = polygonMask(width, 11, xy);
    for (float c : {w / 4, 3 * w / 4}) {
        const Mask d = polygonMask(width, 11, {c - 4, 5, c, 2, c + 4, 5, c, 8});
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < width; ++x)
                if (d.at(x, y)) m.set(x, y);
    }
    return m;
}

std::vector<std::vector<uint16_t>> staffTextures(bool second) {
    // The rows the roll takes from "staff2.bin"; every other row's picture is
    // in "staff.bin" (both files hold a texture 2001 of their own).
    const int first = [] {
        // Searches from the end, so the last row with that text wins even if the name also stands
        // earlier. Row 0 is never tested, which leaves 0 free to mean not found.
        for (int r = STAFF_ROWS - 1; r >= 1; --r)
            if (staff[r].text && std::strcmp(staff[r].text, staffSecondName) == 0) return r;
        return 0;
    }();
    std::vector<Canvas> pages;
    const Paint name = paint(rgb(255, 250, 225), rgb(240, 190, 90), rgb(120, 70, 10));
    const Paint sound = paint(rgb(230, 255, 255), rgb(90, 200, 255), rgb(10, 70, 130));
    for (int r = 0; r < STAFF_ROWS; ++r) {
        // The matching row and the two after it belong to the second file. Without a match no row
        // does, and the second file gets just a blank page.
        const bool inSecond = first > 0 && r >= first && r <= first + 2;
        if (inSecond != second || !staff[r].text) continue;
        for (const STAFF_PIECE& p : staff[r].piece) {
            if (p.texture < 2001 || p.width <= 0) continue;
            // Texture numbers count from 2001, so 2003 is page 2. Pages are added up to that
            // index, and skipped numbers become blank pages that keep later ones in position.
            const size_t k = size_t(p.texture - 2001);
            while (pages.size() <= k) pages.emplace_back(kEndingSide, kEndingSide);
            // The team lines are shown by their pictures alone; they carry the words.
            const bool team = std::strcmp(staff[r].text, staffTeam[0]) == 0 || std::strcmp(staff[r].text, staffTeam[1]) == 0;
            Mask m = team ? textMask(staff[r].text, 2, 2, 1, true, 1) : headingRule(p.width - 4);
            // A team line too wide for its piece, less a margin of 4, is drawn again with the
            // horizontal scale lowered from 2 to 1 and the height kept.
            if (team && m.width() > p.width - 4) m = textMask(staff[r].text, 1, 2, 1, true, 1);
            intoCell(pages[k], p.u, p.v, p.width, 19, m, second ? sound : name);
        }
    }
    // Keeps at least one texture in the scene when no piece was drawn.
    if (pages.empty()) pages.emplace_back(kEndingSide, kEndingSide);
    std::vector<std::vector<uint16_t>> out;
    for (Canvas& c : pages) out.push_back(finishPicture(c));
    return out;
}

std::vector<uint8_t> logo3df() {
    Canvas c(kEndingSide, kEndingSide);
    // The emblem in the lower three quarters (the heading sits above it): a ring,
    // a blade of light across it, and the name.
    const float cx = 128, cy = 150;
    for (int y = 0; y < kEndingSide; ++y)
        for (int x = 0; x < kEndingSide; ++x) {
            const float d = std::hypot(float(x) - cx, float(y) - cy);
            if (d > 64 && d < 78) {
                // The ring spans rows 72 to 228, centre 150 plus or minus 78, so t goes from 0 at
                // its top to 255 at its bottom.
                const int t = int(255 * (float(y) - 72) / 156.0f);
                c.put(x, y, mix(rgb(255, 240, 180), rgb(200, 90, 10), std::clamp(t, 0, 255)));
            } else if (d <= 64) {
                c.put(x, y, mix(rgb(30, 20, 70), rgb(5, 5, 20), int(255 * d / 64)));
            }
        }
    // Drawn after the ring and disc so that it crosses them, and before the two lines of text so
    // that they stay on top.
    c.line(40, 200, 216, 100, 5, rgb(200, 240, 255), true);
    stampCentred(c, textMask("KIRELAN", 3, 4, 2, true, 1), 0, 112, kEndingSide, 36,
                 paint(rgb(255, 255, 255), rgb(255, 200, 80), rgb(140, 70, 0)));
    stampCentred(c, textMask("SURGE 3030", 3, 4, 2, true, 1), 0, 150, kEndingSide, 36,
                 paint(rgb(255, 255, 255), rgb(120, 200, 255), rgb(20, 60, 140)));
    Texture3df t;
    t.format = 11;
    t.largeSide = t.smallSide = kEndingSide;
    t.texels = finishPicture(c);
    return write3df(t);
}

}  // namespace

bool writeEndingContent(const std::string& dataDir, std::string& err) {
    const std::string bin = dataDir + "/BIN/";
    // Texture order within rankdata.bin: font, titles, then the portraits, so fighter f is at
    // index 2 + f.
    std::vector<std::vector<uint16_t>> rank = {rankFontTexels(), rankTitleTexels()};
    for (int f = 0; f < 13; ++f) rank.push_back(rankPortraitTexels(f));
    // The chain stops at the first file that fails and returns false; files saved before it stay
    // on disk. In the push files the left half comes first, then the right.
    return saveOrSay(bin + "font_01.bin", scene({messageFontTexels()}), err) &&
           saveOrSay(bin + "rankdata.bin", scene(rank), err) &&
           saveOrSay(bin + "push_a.bin", scene({pushBackdropTexels(true, 0), pushBackdropTexels(true, 1)}), err) &&
           saveOrSay(bin + "push_b.bin", scene({pushBackdropTexels(false, 0), pushBackdropTexels(false, 1)}), err) &&
           saveOrSay(bin + "staff.bin", scene(staffTextures(false)), err) &&
           saveOrSay(bin + "staff2.bin", scene(staffTextures(true)), err) && saveOrSay(bin + "logoeb.3df", logo3df(), err);
}

}  // namespace content
