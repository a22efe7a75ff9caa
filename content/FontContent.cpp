/*
 * Draws the text fonts and caption pictures from the pixel glyphs and packs them into one scene
 * file and two .3df textures. Cell functions give a character's rectangle in stored rows; the
 * texel generators turn that into an upright position, draw there, and call finishPicture last to
 * get the flipped texels. The builders wrap these texels in a file image, which writeFontContent
 * saves. Cell sizes and the scales given to drawText must fit together, or neighbouring glyphs run
 * into each other.
 */
#include "content/FontContent.h"
#include "content/ContentShared.h"

#include "content/Canvas.h"
#include "content/DisplayContent.h"
#include "content/Glyphs.h"
#include "content/NoticeContent.h"
#include "content/SceneWriter.h"
#include "content/Tex3dfWriter.h"

namespace content {

namespace {

constexpr int kFontSide = kFontTextureSide;

// Where a stored cell lies in the upright picture that is flipped at the end.
int uprightTop(const TexelCell& c) { return kFontSide - c.v - c.h; }

const TextStyle& spriteStyle() {
    static const TextStyle s = [] {
        TextStyle t;
        t.shadow = rgb(0, 0, 0);
        t.shadowDx = 1;
        t.shadowDy = 1;
        return t;
    }();
    return s;
}

TextStyle secondLayoutStyle(char look) {
    // Any look other than 'b' gets the white-to-blue colours; no value is rejected.
    TextStyle t;
    if (look == 'b') {
        t.top = rgb(255, 250, 210);
        t.bottom = rgb(255, 160, 40);
        t.outline = rgb(56, 20, 0);
    } else {
        t.top = rgb(255, 255, 255);
        t.bottom = rgb(120, 200, 255);
        t.outline = rgb(0, 16, 64);
    }
    t.outlineWidth = 1;
    return t;
}

TextStyle captionStyle() {
    TextStyle t;
    t.top = rgb(255, 246, 170);
    t.bottom = rgb(255, 140, 16);
    t.outline = rgb(48, 16, 0);
    t.outlineWidth = 2;
    return t;
}

}  // namespace

TexelCell spriteFontCell(int c) {
    // 'A' (65) gives k = 33, so column 3, row 3: u = 54, v = 48. Its upright top is 256 - 48 - 16
    // = 192, and the flip brings rows 192 to 207 back to 48 to 63. Codes below 32 would give
    // negative cells.
    const int k = c - 32;
    return {(k % 10) * 18, (k / 10) * 16, 18, 16};
}

TexelCell secondLayoutCell(int c) {
    const int k = c - 48;
    return {(k % 10) * 18, (k / 10) * 30, 18, 30};
}

int secondLayoutGlyph(int c) {
    // The punctuation stored here has codes below 48 and so no cell of its own; it takes over
    // cells of characters inside the range.
    switch (c) {
    case '<': return '!';
    case '_': return '"';
    case '^': return '\'';
    case '`': return '(';
    case 'a': return ')';
    case '=': return '-';
    case '?': return '.';
    default: return c;
    }
}

const std::vector<CaptionPicture>& captionPictures() {
    // The pointers refer to string literals and the vector is static, so the returned reference
    // and its texts stay valid for the whole run.
    static const std::vector<CaptionPicture> pictures = {
        {"BATTLE", 0, 8, 80, 24},    {"VERSUS", 0, 32, 112, 24}, {"EPISODE", 0, 56, 104, 24},
        {"FINAL", 0, 80, 96, 24},    {"STORY", 0, 104, 128, 24}, {"1", 96, 80, 16, 24},
        {"2", 112, 80, 16, 24},      {"3", 112, 56, 16, 24},     {"4", 112, 32, 16, 24},
        {"5", 80, 8, 16, 24},        {"6", 96, 8, 16, 24},       {"7", 112, 8, 16, 24},
    };
    return pictures;
}

std::vector<uint16_t> spriteFontTexels() {
    Canvas canvas(kFontSide, kFontSide);
    // 16 rows of 10 cells: the characters 32 to 191; glyphs exist up to 127.
    for (int c = 33; c < kFirstGlyph + kGlyphCount; ++c) {
        const TexelCell cell = spriteFontCell(c);
        // Scale 3 x 2 makes a glyph 15 x 14 texels. Starting one texel in, it ends at column 15
        // and row 14, and the shadow adds one more each way, which just fits the 16 rows.
        drawText(canvas, std::string(1, static_cast<char>(c)), cell.u + 1, uprightTop(cell) + 1, 3, 2, 0,
                 spriteStyle());
    }
    // Beside the glyphs: the in-match display's digit block, barrier label and streak icon,
    // and the notice words.
    drawFontDisplayCells(canvas);
    drawFontNoticeCells(canvas);
    return finishPicture(canvas);
}

std::vector<uint16_t> secondLayoutTexels(char look) {
    Canvas canvas(kFontSide, kFontSide);
    const TextStyle style = secondLayoutStyle(look);
    // 5 rows of 10 cells: the cells of the characters 48 to 97 (the remapped
    // punctuation ends at 'a'); the rows below hold the notice banners.
    for (int c = 48; c < kSecondLayoutEnd; ++c) {
        const TexelCell cell = secondLayoutCell(c);
        // Scale 3 x 4 gives 15 x 28 texels; with the one-texel outline the glyph fills all 30 rows
        // of its cell.
        drawText(canvas, std::string(1, static_cast<char>(secondLayoutGlyph(c))), cell.u + 1, uprightTop(cell) + 1,
                 3, 4, 0, style);
    }
    // Beside and below the glyphs: the wait notice and the banners of the notice overlay.
    drawNoticeSheetCells(canvas, look);
    return finishPicture(canvas);
}

std::vector<uint16_t> episodeCaptionTexels() {
    Canvas canvas(kFontSide, kFontSide);
    const TextStyle style = captionStyle();
    for (const CaptionPicture& p : captionPictures()) {
        const TexelCell cell = {2 * p.u, 2 * p.v, 2 * p.w, 2 * p.h};
        const int margin = 3, gap = 3;
        // "BATTLE" has a 160 x 48 cell: sy = 42 / 7 = 6 and sx = (160 - 6 - 15) / 30 = 4. The
        // margin of 3 leaves room for the outline of 2.
        const int sy = (cell.h - 2 * margin) / kGlyphH;
        const int len = static_cast<int>(std::string(p.text).size());
        int sx = (cell.w - 2 * margin - (len - 1) * gap) / (len * kGlyphW);
        // Letters are never wider in scale than in height: "STORY" would get sx = 238 / 25 = 9 and
        // is held to 6.
        if (sx > sy) sx = sy;
        const int w = textWidth(p.text, sx, gap), h = kGlyphH * sy;
        drawText(canvas, p.text, cell.u + (cell.w - w) / 2, uprightTop(cell) + (cell.h - h) / 2, sx, sy, gap, style);
    }
    return finishPicture(canvas);
}

std::vector<uint8_t> buildFontScene() {
    Scene scene;
    const std::vector<uint16_t> font = spriteFontTexels();
    const std::vector<uint16_t> caption = episodeCaptionTexels();
    // The order sets the texture ids: the font must go first to be 2001, the captions second to be
    // 2002.
    scene.textures.push_back(SceneTexture::argb(kFontSide, kFontSide, 11, font));
    scene.textures.push_back(SceneTexture::argb(kFontSide, kFontSide, 11, caption));
    return writeScene(scene, Compression::Whole);
}

std::vector<uint8_t> buildSecondLayout3df(char look) {
    Texture3df t;
    t.format = 11;
    t.largeSide = kFontSide;
    t.smallSide = kFontSide;
    t.aspectW = 1;
    t.aspectH = 1;
    t.texels = secondLayoutTexels(look);
    return write3df(t);
}

bool writeFontContent(const std::string& dataDir, std::string& err) {
    const std::string bin = dataDir + "/BIN/";
    // The && chain stops at the first failure: later files are neither built nor written, while
    // those already saved stay on disk.
    return saveOrSay(bin + "ascii384.bin", buildFontScene(), err) && saveOrSay(bin + "ascii01a.3df", buildSecondLayout3df('a'), err) &&
           saveOrSay(bin + "ascii01b.3df", buildSecondLayout3df('b'), err);
}

}  // namespace content
