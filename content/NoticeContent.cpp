#include "content/NoticeContent.h"
#include "content/ContentShared.h"

#include <cmath>

#include "content/DisplayPaint.h"
#include "content/SceneWriter.h"
#include "content/Tex3dfWriter.h"
#include "game/attendCells.h"

namespace content {

namespace {

constexpr int kNoticeSide = 256;
const Rgba kNoticeInk = rgb(12, 14, 34);

CellRect cellOf(const ATTENTION_CELL& c) { return uprightCell(c.u, c.v, c.w, c.h); }

// A mask at column dx of the rectangle r, centred vertically, its outline and
// shadow cut one texel inside the rectangle's edges: a filtered neighbour never
// samples it.
void stampClippedAt(Canvas& c, const Mask& m, const CellRect& r, int dx, const Paint& p) {
    Canvas tmp(r.w, r.h);
    stamp(tmp, m, dx, (r.h - m.height()) / 2, p);
    for (int ty = 1; ty < r.h - 1; ++ty)
        for (int tx = 1; tx < r.w - 1; ++tx)
            if (tmp.at(tx, ty).a) c.put(r.x + tx, r.y + ty, tmp.at(tx, ty));
}

// The same, the mask centred in the rectangle (x, y, w, h).
void stampClipped(Canvas& c, const Mask& m, int x, int y, int w, int h, const Paint& p) {
    stampClippedAt(c, m, {x, y, w, h}, (w - m.width()) / 2, p);
}

// Pixel text in a cell: 2 x 3 pixels a glyph pixel (21 high), centred, glyphs
// `gap` pixels apart.
void word(Canvas& c, const ATTENTION_CELL& cell, const std::string& text, const Paint& p, int gap = 1) {
    constexpr int sx = 2, sy = 3;
    const CellRect r = cellOf(cell);
    Mask m = textMask(text, sx, sy, gap);
    // A word too wide for its cell is drawn narrower.
    if (m.width() + 4 > r.w) m = textMask(text, sx - 1, sy, gap, true, 1);
    stampClipped(c, m, r.x, r.y, r.w, r.h, p);
}

Paint wordPaint(Rgba top, Rgba bottom, Rgba dark) {
    Paint p;
    p.top = top;
    p.bottom = bottom;
    p.outline = kNoticeInk;
    p.outlineX = 1;
    p.outlineY = 1;
    p.shadow = rgb(0, 0, 0);
    p.shadowX = 1;
    p.shadowY = 1;
    p.dark = dark;
    return p;
}

std::vector<uint8_t> sheet3df(const std::vector<uint16_t>& texels) {
    Texture3df t;
    t.format = 11;
    t.largeSide = kNoticeSide;
    t.smallSide = kNoticeSide;
    t.aspectW = 1;
    t.aspectH = 1;
    t.texels = texels;
    return write3df(t);
}

// ---- the announcement --------------------------------------------------------------------

constexpr int kPictureW = 292, kPictureH = 96;

// The upright 292 x 96 picture: a night-blue plate with a gold frame, a row of
// stars, the words, and a light sweep.
Canvas announcePicture(char look) {
    Canvas p(kPictureW, kPictureH);
    p.verticalGradient(0, 0, kPictureW, kPictureH, rgb(20, 40, 110), rgb(4, 8, 36));
    // Light sweep across the plate.
    for (int x = 0; x < kPictureW; ++x)
        for (int y = 0; y < kPictureH; ++y) {
            const float d = std::fabs(float(x) - 0.6f * float(y) - 120.0f);
            if (d < 30.0f) p.add(x, y, Rgba{70, 110, 170, uint8_t(110.0f * (1.0f - d / 30.0f))});
        }
    // Gold frame, 3 pixels, with an inner dark line.
    for (int k = 0; k < 3; ++k) {
        const Rgba g = k == 0 ? rgb(176, 102, 16) : (k == 1 ? rgb(255, 230, 140) : rgb(255, 204, 72));
        p.fillRect(k, k, kPictureW - 2 * k, 1, g);
        p.fillRect(k, kPictureH - 1 - k, kPictureW - 2 * k, 1, g);
        p.fillRect(k, k, 1, kPictureH - 2 * k, g);
        p.fillRect(kPictureW - 1 - k, k, 1, kPictureH - 2 * k, g);
    }
    p.fillRect(3, 3, kPictureW - 6, 1, kNoticeInk);
    p.fillRect(3, kPictureH - 4, kPictureW - 6, 1, kNoticeInk);
    // Stars along the top and bottom.
    for (int i = 0; i < 12; ++i) {
        const int sx = 14 + i * 24;
        for (int yy : {10, 85}) {
            p.line(float(sx - 3), float(yy), float(sx + 3), float(yy), 1.2f, rgb(255, 240, 180));
            p.line(float(sx), float(yy - 3), float(sx), float(yy + 3), 1.2f, rgb(255, 240, 180));
        }
    }
    const Paint title = wordPaint(rgb(255, 250, 210), rgb(255, 150, 30), rgb(150, 70, 0));
    const Paint line = wordPaint(rgb(255, 255, 255), rgb(150, 210, 255), rgb(60, 100, 180));
    stampCentred(p, textMask("STORY MODE", 4, 5, 2, true, 1), 0, 14, kPictureW, 42, title);
    stampCentred(p, textMask(look == 'a' ? "NOW OPEN - PUSH START" : "UNLOCKED - PUSH START TO PLAY", 2, 2, 1),
                 0, 58, kPictureW, 22, line);
    return p;
}

}  // namespace

void drawFontNoticeCells(Canvas& c) {
    using namespace attcell;
    const Paint gold = wordPaint(rgb(255, 250, 200), rgb(255, 176, 40), rgb(170, 90, 10));
    const Paint red = wordPaint(rgb(255, 210, 200), rgb(230, 30, 30), rgb(120, 0, 0));
    const Paint cyan = wordPaint(rgb(230, 255, 255), rgb(60, 190, 255), rgb(20, 80, 170));
    const Paint white = wordPaint(rgb(255, 255, 255), rgb(200, 210, 230), rgb(100, 110, 140));
    // PUSH START: "START" alone is the second half of TO START, so "PUSH" keeps to
    // the right of its half.
    {
        const CellRect r = cellOf({90, 208, 72, 24});
        const Mask m = textMask("PUSH", 2, 3, 1);
        const int w = m.width() + 10;
        stampClipped(c, m, r.x + r.w - w, r.y, w, r.h, gold);
    }
    word(c, START, "START", gold);
    // INSERT COIN(S): the coin line puts a digit between its two halves.
    word(c, INSERT, "INSERT", gold);
    word(c, COINS, "COIN(S)", gold);
    word(c, ADD, "ADD", gold);
    word(c, TO, "TO", white);
    word(c, CANNOT_JOIN, "CANNOT JOIN", red);
    word(c, GAME_OVER, "GAME OVER", red);
    word(c, CONTINUE, "CONTINUE", cyan);
    // The two pictures of a 512-wide layout (WIDE_INSERT_COIN, WIDE_PUSH_START)
    // belong to that layout's own font: their cells overlap CANNOT JOIN, GAME
    // OVER, CONTINUE and PUSH START here, and this game's layout is always 384
    // wide, so they are not drawn into this texture.
}

void drawNoticeSheetCells(Canvas& c, char look) {
    using namespace attcell;
    const int sheet = look == 'b' ? 1 : 0;
    const Paint wait = wordPaint(rgb(255, 255, 255), rgb(120, 200, 255), rgb(0, 60, 150));
    // "WAIT A MOMENT": the last two pieces join without a gap, so "MOM" ends and
    // "ENT" begins at the seam: the last lit column of the one and the first of
    // the other lie next to the cut edge columns, two texels apart as the
    // glyphs of a word are.
    constexpr int kWaitGap = 2;
    word(c, WAIT[0], "WAIT", wait, kWaitGap);
    word(c, WAIT[1], "A", wait, kWaitGap);
    const CellRect mom = cellOf(WAIT[2]), ent = cellOf(WAIT[3]);
    const Mask first = textMask("MOM", 2, 3, kWaitGap), second = textMask("ENT", 2, 3, kWaitGap);
    stampClippedAt(c, first, mom, mom.w - 1 - first.width(), wait);
    stampClippedAt(c, second, ent, 1, wait);
    // The banners: a plate with the words, in the colours of the sheet.
    struct Banner {
        ATTENTION_CELL cell;
        const char* text;
        Rgba plateTop, plateBottom;
    };
    const Banner banners[3] = {
        {STORY[sheet], "STORY MODE", rgb(120, 30, 150), rgb(40, 0, 70)},
        {CHALLENGER[sheet], sheet ? "CHALLENGE ME!" : "CHALLENGE!", rgb(170, 20, 20), rgb(70, 0, 0)},
        {BEGINNER[sheet], sheet ? "BEGINNERS WELCOME" : "BEGINNERS OK", rgb(20, 120, 60), rgb(0, 50, 20)},
    };
    const Paint text = wordPaint(rgb(255, 255, 230), rgb(255, 210, 90), rgb(140, 80, 0));
    for (const Banner& b : banners) {
        const CellRect r = cellOf(b.cell);
        c.verticalGradient(r.x + 2, r.y + 2, r.w - 4, r.h - 4, b.plateTop, b.plateBottom);
        c.fillRect(r.x + 1, r.y + 1, r.w - 2, 1, rgb(255, 230, 150));
        c.fillRect(r.x + 1, r.y + r.h - 2, r.w - 2, 1, rgb(176, 102, 16));
        c.fillRect(r.x + 1, r.y + 1, 1, r.h - 2, rgb(255, 230, 150));
        c.fillRect(r.x + r.w - 2, r.y + 1, 1, r.h - 2, rgb(176, 102, 16));
        Mask m = textMask(b.text, 2, 3, 1);
        if (m.width() + 8 > r.w) m = textMask(b.text, 1, 3, 1, true, 1);
        stampClipped(c, m, r.x + 2, r.y + 2, r.w - 4, r.h - 4, text);
    }
}

std::vector<uint16_t> announceTexels(char look) {
    Canvas c(kNoticeSide, kNoticeSide);
    const Canvas p = announcePicture(look);
    const CellRect left = uprightCell(0, 0, 256, kPictureH), right = uprightCell(0, kPictureH, 36, kPictureH);
    for (int y = 0; y < kPictureH; ++y) {
        for (int x = 0; x < 256; ++x) c.put(left.x + x, left.y + y, p.at(x, y));
        for (int x = 0; x < 36; ++x) c.put(right.x + x, right.y + y, p.at(256 + x, y));
    }
    // The frame's edge strip: 6 columns, column 0 against the panel, 5 outside.
    const CellRect strip = uprightCell(36, kPictureH, 6, kPictureH);
    const Rgba edge[6] = {rgb(255, 240, 180), rgb(255, 214, 100), rgb(240, 170, 50),
                          rgb(200, 120, 20),  rgb(150, 80, 10),   rgb(80, 40, 0)};
    for (int y = 0; y < kPictureH; ++y)
        for (int x = 0; x < 6; ++x) c.put(strip.x + x, strip.y + y, edge[x]);
    return finishPicture(c);
}

bool writeNoticeContent(const std::string& dataDir, std::string& err) {
    const std::string bin = dataDir + "/BIN/";
    return saveOrSay(bin + "st_demo.3df", sheet3df(announceTexels('a')), err) &&
           saveOrSay(bin + "st_demoe.3df", sheet3df(announceTexels('b')), err);
}

}  // namespace content
