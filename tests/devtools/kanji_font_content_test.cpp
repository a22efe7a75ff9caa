// The generated kanji font: the bar pieces of the single-byte sheet, lettered
// full-width cells, the kana and the kanji of the game's texts drawn, code tiles
// for the rest, where the printer reads them (cells stored upside down), and the
// scene the tools load.
#include <gtest/gtest.h>

#include <iconv.h>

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
        content::CellRows rows{};
        ASSERT_TRUE(content::kanaGlyphRows(g.code, rows));
        int w = 0, h = 0;
        const auto sheet = content::kanjiSheetTexels(g.sheet, &w, &h);
        // Glyph row y is stored at row top - 1 - y.
        const int top = w - g.row * KANJI_CELL_H;
        int lit = 0;
        for (int y = 0; y < KANJI_CELL_H; ++y)
            for (int x = 0; x < KANJI_FULL_W; ++x) {
                const bool want = (rows[size_t(y)] & (0x8000u >> x)) != 0;
                const uint16_t t = sheet[size_t(top - 1 - y) * w + g.column * KANJI_FULL_W + x];
                EXPECT_EQ(t, want ? 0xFFFF : 0) << x << ", " << y;
                lit += want ? 1 : 0;
            }
        EXPECT_GT(lit, 8);
    }
    // Codes beside the kana stay tiles.
    for (uint16_t code : {0x829E, 0x837F, 0x8397, 0x889F}) {
        content::CellRows rows{};
        EXPECT_FALSE(content::kanaGlyphRows(code, rows)) << std::hex << code;
        EXPECT_FALSE(content::kanjiCodeDrawn(code)) << std::hex << code;
    }
}

// The small kana are their base forms smaller and lower in the cell; the voiced
// ones carry their ticks or ring in the top right corner, where the plain form
// leaves it clear.
TEST(KanjiFontContent, SmallAndVoicedKanaFollowTheirBaseForms) {
    auto rowsOf = [](uint16_t code) {
        content::CellRows r{};
        EXPECT_TRUE(content::kanaGlyphRows(code, r)) << std::hex << code;
        return r;
    };
    auto lit = [](const content::CellRows& r, int fromRow, uint16_t columns) {
        int n = 0;
        for (int y = fromRow; y < KANJI_CELL_H; ++y) n += __builtin_popcount(r[size_t(y)] & columns);
        return n;
    };
    struct Pair {
        uint16_t plain, small;
    };
    for (const Pair& p : {Pair{0x82A0, 0x829F}, Pair{0x82C2, 0x82C1}, Pair{0x8341, 0x8340}, Pair{0x834A, 0x8395}}) {
        SCOPED_TRACE(p.small);
        const content::CellRows a = rowsOf(p.plain), b = rowsOf(p.small);
        EXPECT_EQ(lit(b, 0, 0xFFFF), lit(b, 3, 0xFFFF)) << "nothing in the top three rows";
        EXPECT_LT(lit(b, 0, 0xFFFF), lit(a, 0, 0xFFFF));
    }
    struct Voiced {
        uint16_t plain, voiced;
    };
    const uint16_t corner = 0x0003;  // the cell's two right columns
    for (const Voiced& v : {Voiced{0x82A9, 0x82AA}, Voiced{0x82CD, 0x82CF}, Voiced{0x8345, 0x8394}}) {
        SCOPED_TRACE(v.voiced);
        const content::CellRows a = rowsOf(v.plain), b = rowsOf(v.voiced);
        EXPECT_EQ(lit(a, 0, corner), 0);
        EXPECT_GE(lit(b, 0, corner) - lit(b, 3, corner), 2);
    }
}

// Every kanji and kana of the game's own Japanese texts (message boxes, the
// reports of the start-up and the loaders, the camera editor's lines) is drawn,
// none left a code tile.
TEST(KanjiFontContent, TheGamesOwnJapaneseTextsAreDrawnWithoutCodeTiles) {
    const char* const texts[] = {
        "Joystickが認識できません",
        "Key Boardが認識できません",
        "Direct3Dをサポートするビデオカードが必要です",
        "ゲームを終了します。",
        "終了確認",
        "シーンデータの読み込みに失敗しました。",
        "ファイル名：",
        "モデルテクスチャーアニメーションデータの読み込みに失敗しました。",
        "顔データの読み込みに失敗しました。",
        "Sceneファイルがありません",
        "…置き換えテクスチャの読み込みをしくりました",
        "DirectSoundを初期化できませんでした。",
        "原因：DirectSoundは既に別のアプリケーションにより使用されています。",
        "効果音及び音声は再生できません。",
        "DirectSound用サウンドドライバが見つかりません。",
        "原因：その他（？）",
        "DirectSoundの初期化に失敗しました。",
        "…背景用のBinデータのロード時にエラーが発生しました",
        "…背景用の置き換えテクスチャのロード時にエラーが発生しました",
        "カメラスピード／スプラインモード／注視点／データの数／データ",
        "出力するには数が足りません",
        "ファイルの作成に失敗しました。",
        "ファイルの作成が終了しました。",
        "勝ち負け視点ビューワー",
    };
    iconv_t cd = iconv_open("SHIFT_JIS", "UTF-8");
    if (cd == iconv_t(-1)) GTEST_SKIP() << "no Shift-JIS converter";
    int checked = 0;
    for (const char* text : texts) {
        std::string in = text;
        std::string out(in.size() * 2, '\0');
        char* src = in.data();
        char* dst = out.data();
        size_t inLeft = in.size(), outLeft = out.size();
        ASSERT_NE(iconv(cd, &src, &inLeft, &dst, &outLeft), size_t(-1)) << text;
        out.resize(out.size() - outLeft);
        for (size_t i = 0; i < out.size(); ++i) {
            const uint8_t lead = uint8_t(out[i]);
            if (lead < 0x81 || (lead > 0x9F && lead < 0xE0)) continue;  // single-byte
            ASSERT_LT(i + 1, out.size());
            const uint16_t code = uint16_t(lead << 8 | uint8_t(out[i + 1]));
            EXPECT_TRUE(content::kanjiCodeDrawn(code)) << text << ": " << std::hex << code;
            ++checked;
            ++i;
        }
    }
    iconv_close(cd);
    EXPECT_GT(checked, 300);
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
