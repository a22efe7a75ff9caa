// The generated kanji font: the bar pieces of the single-byte sheet, lettered
// full-width cells and code tiles where the printer reads them (cells stored
// upside down), and the scene the tools load.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "VXLlib/NgrScene.h"
#include "content/KanaGlyphs.h"
#include "content/KanjiFontContent.h"
#include "content/SceneWriter.h"
#include "support/library_state.h"
#include "support/store_sandbox.h"
#include "tools/kanjilib.h"

namespace kanji_font_content_test {

namespace {

// Lit texels of the cell a glyph is printed from, counted per column.
int litInCell(const std::vector<uint16_t>& texels, int side, const KANJI_GLYPH& g, int column) {
    const int w = g.width, h = KANJI_CELL_H;
    // The printer's v runs from (side - row * 12) down by 12: stored rows below it.
    const int top = side - g.row * h;
    int lit = 0;
    for (int y = top - h; y < top; ++y) {
        const uint16_t t = texels[size_t(y) * side + g.column * w + column];
        lit += (t & 0x8000) ? 1 : 0;
    }
    return lit;
}

KANJI_GLYPH glyphOf(const char* text) {
    KANJI_GLYPH g{};
    EXPECT_TRUE(KanjiNextGlyph(&text, &g));
    return g;
}

TEST(KanjiFontContent, BarPiecesFillTheirColumns) {
    int w = 0, h = 0;
    const auto sheet = content::kanjiSheetTexels(0, &w, &h);
    ASSERT_EQ(w, 128);
    struct Case {
        char code;
        int firstLit, lastLit;  // columns of the cell lit over its whole height
    };
    const Case cases[] = {{1, 0, 0}, {7, 0, 6}, {8, 0, 7}, {9, 1, 7}, {15, 7, 7}};
    for (const Case& c : cases) {
        const char text[2] = {c.code, 0};
        const KANJI_GLYPH g = glyphOf(text);
        for (int col = 0; col < 8; ++col)
            EXPECT_EQ(litInCell(sheet, w, g, col), col >= c.firstLit && col <= c.lastLit ? KANJI_CELL_H : 0)
                << int(c.code) << " column " << col;
    }
    // A printable character is partly lit; the space not at all.
    const KANJI_GLYPH a = glyphOf("A");
    int lit = 0;
    for (int col = 0; col < 8; ++col) lit += litInCell(sheet, w, a, col);
    EXPECT_GT(lit, 8);
    EXPECT_LT(lit, 8 * KANJI_CELL_H / 2);
}

TEST(KanjiFontContent, FullWidthCellsAreLetteredOrTiled) {
    for (const char* text : {"\x82\x60", "\x82\x50", "\x81\x84", "\x83\x41", "\x88\x9F", "\x98\x72"}) {
        const KANJI_GLYPH g = glyphOf(text);
        int w = 0, h = 0;
        const auto sheet = content::kanjiSheetTexels(g.sheet, &w, &h);
        int lit = 0;
        for (int col = 0; col < KANJI_FULL_W; ++col) lit += litInCell(sheet, w, g, col);
        EXPECT_GT(lit, 10) << std::hex << g.code;
    }
    EXPECT_TRUE(content::kanjiCodeDrawn(0x8260));
    EXPECT_FALSE(content::kanjiCodeDrawn(0x889F));
    // The full-width space is blank.
    const KANJI_GLYPH space = glyphOf("\x81\x40");
    int w = 0, h = 0;
    const auto sheet = content::kanjiSheetTexels(space.sheet, &w, &h);
    for (int col = 0; col < KANJI_FULL_W; ++col) EXPECT_EQ(litInCell(sheet, w, space, col), 0);
}

TEST(KanjiFontContent, KanaAreDrawnFromTheirGlyphs) {
    // Both ends of the hiragana and of the katakana, and both sides of the
    // katakana's gap at 0x837F.
    for (const char* text : {"\x82\x9F", "\x82\xA0", "\x82\xF1", "\x83\x40", "\x83\x7E", "\x83\x80", "\x83\x96"}) {
        const KANJI_GLYPH g = glyphOf(text);
        SCOPED_TRACE(g.code);
        ASSERT_TRUE(content::kanjiCodeDrawn(g.code));
        const uint16_t* rows = content::kanaGlyphRows(g.code);
        ASSERT_NE(rows, nullptr);
        int w = 0, h = 0;
        const auto sheet = content::kanjiSheetTexels(g.sheet, &w, &h);
        // Glyph row y is stored at row top - 1 - y; its pixels start two columns in.
        const int top = w - g.row * KANJI_CELL_H;
        int lit = 0;
        for (int y = 0; y < KANJI_CELL_H; ++y)
            for (int x = 0; x < KANJI_FULL_W; ++x) {
                const int gx = x - 2;
                const bool want = gx >= 0 && gx < content::kKanaSize && (rows[y] & (0x800 >> gx)) != 0;
                const uint16_t t = sheet[size_t(top - 1 - y) * w + g.column * KANJI_FULL_W + x];
                EXPECT_EQ(t, want ? 0xFFFF : 0) << x << ", " << y;
                lit += want ? 1 : 0;
            }
        EXPECT_GT(lit, 8);
    }
    // Codes beside the kana stay tiles.
    for (uint16_t code : {0x829E, 0x837F, 0x8397, 0x889F}) {
        EXPECT_EQ(content::kanaGlyphRows(code), nullptr) << std::hex << code;
        EXPECT_FALSE(content::kanjiCodeDrawn(code)) << std::hex << code;
    }
}

class KanjiFontScene : public kstest::RecordingLibraryTest {};

TEST_F(KanjiFontScene, LoadsWithEveryTableSheet) {
    kstest::TempDir dir;
    const std::string path = dir.file("tmfonts.bin");
    ASSERT_TRUE(content::saveFile(path, content::buildKanjiFontScene()));
    const int id = NgrReadSceneInfBin(path.c_str());
    ASSERT_GE(id, 0);
    EXPECT_EQ(NgrSceneTextureNum(id >> 24), FONT_SHEETS);
    for (int k = 0; k < FONT_SHEETS; ++k) EXPECT_GE(NgrGetSceneTextureID(fontTab[k].texture | id), 0) << k;
    NgrResetScene();
}

}  // namespace

}  // namespace kanji_font_content_test
