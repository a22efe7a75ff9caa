// The sprite-font text: glyph cells of both layouts, placement variants, number
// formats, the shared text state, LOCATE3D, the cursor block and debugPrint.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <string>
#include <vector>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrScene.h"
#include "content/FontContent.h"
#include "content/Glyphs.h"
#include "platform/plat.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "text/text_fixture.h"

namespace text_test {

namespace {

using texttest::Quad;
using texttest::spell;

// Prints text, numbers and cursor blocks through the shared text globals and checks the quads the
// recording device receives, together with the globals left behind. A typical test sets ascKind,
// ascDispSize or ascPosition, prints, and replays the command buffer, because printing just
// records and there is no quad to look at before the replay. Position, size, colour and layout
// persist from one print to the next, so the order of prints within a test matters. The closing
// test works without this fixture: it needs a data folder that has no fonts, so it does its own
// set-up and shutdown.
class AsciiTest : public texttest::TextTest {
protected:
    // The base set-up has to come first, since startText records the font uploads and replays them
    // on the device. That replay leaves the calls list empty, so quads read later come from the
    // test's own printing.
    void SetUp() override {
        TextTest::SetUp();
        startText();
    }
    // Prints with `print` from x at the top text row and returns the quads.
    template <typename F>
    std::vector<Quad> printed(float x, F print) {
        // Both coordinates are set on each call because printing moves the cursor; a second print
        // would otherwise start where the first one ended. Size, layout and colours are not
        // touched and carry over between calls.
        ascPosition[0] = x;
        ascPosition[1] = 100.0f;
        print();
        // quads() sees the last replay alone, so a call returns its own quads and none from an
        // earlier print.
        replay();
        return quads();
    }
};

TEST_F(AsciiTest, StartUpStateAndSizes) {
    EXPECT_EQ(ascNormalSize, 9);
    EXPECT_EQ(maskSizeRate[0], 8);
    EXPECT_EQ(maskSizeRate[1], 9);
    EXPECT_EQ(asciiSizeRate[0], 15);
    EXPECT_EQ(asciiSizeRate[1], 9);
    EXPECT_EQ(maskSize[0], 18);
    EXPECT_EQ(maskSize[1], 16);
    EXPECT_EQ(asciiSize[0], 18);
    EXPECT_EQ(asciiSize[1], 30);
    EXPECT_EQ(windowSizeX, 384);
    EXPECT_EQ(windowSizeY, 240);
    EXPECT_EQ(ascDispSize[0], 9);
    EXPECT_EQ(ascDispSize[1], 8);
    EXPECT_EQ(ascKind, 0);
    EXPECT_EQ(ascPriority, 1);
    EXPECT_FLOAT_EQ(ascPosition[0], 0.0f);
    // The top text row: y grows upwards and a glyph extends up from the cursor, so 240 - 8 = 232.
    EXPECT_FLOAT_EQ(ascPosition[1], 232.0f);
    for (auto& corner : ascColor)
        for (uint8_t b : corner) EXPECT_EQ(b, 255);
    EXPECT_EQ(ascSceneID, 0);
    EXPECT_GE(ascTexID, 0);
    EXPECT_FLOAT_EQ(s_fov, 0.0f);
    // The display's proportions, 384 / 240 = 1.6.
    EXPECT_FLOAT_EQ(s_aspect, 1.6f);
    EXPECT_FLOAT_EQ(_znear, 0.0f);
}

// The sprite font holds ten cells of 18 x 16 texels to a row, starting with the space (32). 'A' is
// 65 - 32 = 33, so column 3 of row 3, at texel (54, 48); '~' is 94, so column 4 of row 9, at (72,
// 144).
TEST_F(AsciiTest, SpriteFontCellsAndGlyphRectangles) {
    const std::string text = "A ~!0z";
    std::vector<Quad> q = printed(20.0f, [&] { pstr(text.c_str()); });
    ASSERT_EQ(q.size(), 5u);  // the space takes its cell but draws nothing
    const uint32_t font = handleOfScene(ascSceneID | 2001);
    ASSERT_NE(font, 0u);
    // k counts quads and i counts cells. They part at the space: '~' is quad 1 but stands in cell
    // 2, at 20 + 2 x 9 = 38.
    size_t k = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        if (c == ' ') continue;
        const Quad& g = q[k++];
        SCOPED_TRACE(std::string("character ") + text[i]);
        const content::TexelCell cell = content::spriteFontCell(c);
        // The corner is checked against arithmetic written out here and, below, against
        // spriteFontCell. That ties the generated font to the cells the text reads, so moving a
        // glyph on one side alone fails.
        EXPECT_FLOAT_EQ(g.u0, static_cast<float>((c - 32) % 10 * 18));
        EXPECT_FLOAT_EQ(g.v0, static_cast<float>((c - 32) / 10 * 16));
        EXPECT_FLOAT_EQ(g.u0, static_cast<float>(cell.u));
        EXPECT_FLOAT_EQ(g.v0, static_cast<float>(cell.v));
        EXPECT_FLOAT_EQ(g.u1, g.u0 + 18.0f);
        EXPECT_FLOAT_EQ(g.v1, g.v0 + 16.0f);
        EXPECT_FLOAT_EQ(g.x0, 20.0f + 9.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(g.x1, g.x0 + 9.0f);
        EXPECT_FLOAT_EQ(g.y0, 100.0f);
        EXPECT_FLOAT_EQ(g.y1, 108.0f);
        EXPECT_EQ(g.texture, font);
        // Depth is ascPriority / 65536, and the start-up priority is 1.
        EXPECT_FLOAT_EQ(g.z, 1.0f / 65536.0f);
    }
    // Six cells, the space included, although five quads were drawn: 20 + 54 = 74.
    EXPECT_FLOAT_EQ(ascPosition[0], 20.0f + 9.0f * 6.0f);
}

// With ascKind 1, pstr uses the second layout: cells of 18 x 30 texels, ten to a row, starting at
// '0' (48). Codes below 48 would give a negative cell, so the ones listed here borrow the cell of
// a later character. '!' is read from '<': 60 - 48 = 12, so column 2 of row 1, at texel (36, 30).
TEST_F(AsciiTest, SecondLayoutRemapsAndInsetsGlyphs) {
    struct Case {
        // The character printed and the character whose cell is drawn for it; the two are equal
        // where nothing is remapped.
        char c, cell;
    };
    const Case cases[] = {{'!', '<'}, {'"', '_'}, {'\'', '^'}, {'(', '`'}, {')', 'a'}, {'-', '='},
                          {'.', '?'}, {'0', '0'}, {'Z', 'Z'}, {'?', '?'}, {':', ':'}};
    std::string text;
    for (const Case& k : cases) text += k.c;
    ascKind = 1;
    // The advance is 11 but the glyph is 9 wide and drawn one unit in, which leaves a unit free on
    // both sides. The second character's cell runs from 21 to 32 and its quad from 22 to 31.
    ascDispSize[0] = 11;
    ascDispSize[1] = 15;
    std::vector<Quad> q = printed(10.0f, [&] { pstr(text.c_str()); });
    ASSERT_EQ(q.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        SCOPED_TRACE(std::string("character ") + text[i]);
        EXPECT_EQ(asciiSecondLayoutChar(cases[i].c), cases[i].cell);
        const int c = static_cast<unsigned char>(cases[i].cell);
        EXPECT_FLOAT_EQ(q[i].u0, static_cast<float>((c - 48) % 10 * 18));
        EXPECT_FLOAT_EQ(q[i].v0, static_cast<float>((c - 48) / 10 * 30));
        EXPECT_FLOAT_EQ(q[i].u1 - q[i].u0, 18.0f);
        EXPECT_FLOAT_EQ(q[i].v1 - q[i].v0, 30.0f);
        EXPECT_FLOAT_EQ(q[i].x0, 10.0f + 1.0f + 11.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(q[i].x1, q[i].x0 + 9.0f);
        EXPECT_FLOAT_EQ(q[i].y1 - q[i].y0, 15.0f);
        // This font is looked up by texture number, the sprite font by scene texture ID, so the
        // handle helpers are not interchangeable.
        EXPECT_EQ(q[i].texture, handleOfNumber(ascTexID));
    }
    EXPECT_FLOAT_EQ(ascPosition[0], 10.0f + 11.0f * static_cast<float>(text.size()));
}

// The cell the text unit reads holds the glyph the generator drew for it,
// upright on screen: the cell's first texel row is the glyph's bottom.
TEST_F(AsciiTest, GeneratedGlyphsSitInTheCellsTheTextReads) {
    const std::vector<uint16_t> font = content::spriteFontTexels();
    const std::vector<uint16_t> second = content::secondLayoutTexels('b');
    // Both sheets are 256 texels wide, so row v starts at v * 256. Only 0xFFFF counts as lit,
    // which suits the sprite font but not the second layout with its gradient fill.
    auto lit = [](const std::vector<uint16_t>& t, int u, int v) { return t[static_cast<size_t>(v) * 256 + u] == 0xFFFF; };
    const std::string sample = "AgM!7#";
    for (char ch : sample) {
        SCOPED_TRACE(std::string("character ") + ch);
        std::vector<Quad> q = printed(0.0f, [&] { pstr(std::string(1, ch).c_str()); });
        ASSERT_EQ(q.size(), 1u);
        const int u0 = static_cast<int>(q[0].u0), v0 = static_cast<int>(q[0].v0);
        // Glyph pixel (gx, gy) is 3 x 2 texels from (1, 1) of the upright cell.
        for (int gy = 0; gy < content::kGlyphH; ++gy)
            for (int gx = 0; gx < content::kGlyphW; ++gx) {
                // Samples the middle one of the three texel columns of a glyph pixel. v runs
                // backwards because the cell is stored bottom row first: gy 0 is read at v0 + 14
                // and gy 1 at v0 + 12.
                const int u = u0 + 1 + 3 * gx + 1, v = v0 + 15 - (1 + 2 * gy);
                EXPECT_EQ(lit(font, u, v), content::glyphPixel(ch, gx, gy)) << gx << "," << gy;
            }
    }
    // The second layout: '!' is printed from the cell of '<', which holds '!'.
    ascKind = 1;
    ascDispSize[0] = 11;
    ascDispSize[1] = 15;
    for (char ch : std::string("!.-(W")) {
        SCOPED_TRACE(std::string("second layout ") + ch);
        std::vector<Quad> q = printed(0.0f, [&] { pstr(std::string(1, ch).c_str()); });
        ASSERT_EQ(q.size(), 1u);
        const int u0 = static_cast<int>(q[0].u0), v0 = static_cast<int>(q[0].v0);
        // 3 x 4 texels from (1, 1) of the upright 18 x 30 cell; the fill is a
        // gradient, so a glyph pixel is any opaque texel but the outline colour.
        const uint16_t outline = 0x8000 | (56 >> 3) << 10 | (20 >> 3) << 5;
        int litPixels = 0;
        for (int gy = 0; gy < content::kGlyphH; ++gy)
            for (int gx = 0; gx < content::kGlyphW; ++gx) {
                // A glyph pixel is four rows high here and its second row is sampled: gy 0 is read
                // at v0 + 27, gy 1 at v0 + 23.
                const int u = u0 + 1 + 3 * gx + 1, v = v0 + 29 - (1 + 4 * gy + 1);
                const uint16_t t = second[static_cast<size_t>(v) * 256 + u];
                const bool on = (t & 0x8000) && t != outline;
                // Counts the pixels the glyph ought to have. Without the check after the loops, a
                // glyph that is blank in the generator would match an empty cell and pass.
                litPixels += content::glyphPixel(ch, gx, gy);
                EXPECT_EQ(on, content::glyphPixel(ch, gx, gy)) << gx << "," << gy;
            }
        EXPECT_GT(litPixels, 0);
    }
}

// Centring and right alignment rewrite ascPosition before drawing, so they show in the first quad
// as well as in the final cursor. printed() resets the cursor between cases but not ascDispSize,
// which is why the width is switched to 11 and later back to 9.
TEST_F(AsciiTest, PlacementVariantsMoveTheCursor) {
    // pstrC: (384 - 10 x 9) >> 1 = 147, y kept.
    std::vector<Quad> q = printed(5.0f, [] { pstrC("ABCDEFGHIJ"); });
    ASSERT_EQ(q.size(), 10u);
    EXPECT_FLOAT_EQ(q[0].x0, 147.0f);
    EXPECT_FLOAT_EQ(q[0].y0, 100.0f);
    EXPECT_FLOAT_EQ(ascPosition[0], 147.0f + 90.0f);

    // pstrR: 5 characters at x 100 draw from 64 to 109; the cursor ends at 109.
    q = printed(100.0f, [] { pstrR("12345"); });
    ASSERT_EQ(q.size(), 5u);
    // Right alignment puts the last character's cell at the given x, so the text starts at 100 - 4
    // x 9 = 64 and not at 100 - 45.
    EXPECT_FLOAT_EQ(q.front().x0, 64.0f);
    EXPECT_FLOAT_EQ(q.back().x0, 100.0f);
    EXPECT_FLOAT_EQ(q.back().x1, 109.0f);
    EXPECT_FLOAT_EQ(ascPosition[0], 109.0f);
    EXPECT_EQ(spell(q, 64.0f, 9.0f, 5), "12345");

    // Order variants: at most n characters, n outside the text's length held to it.
    struct OrderCase {
        int n;
        size_t drawn;
    };
    for (OrderCase c : {OrderCase{3, 3}, OrderCase{0, 0}, OrderCase{-4, 0}, OrderCase{200, 6}}) {
        SCOPED_TRACE(c.n);
        q = printed(30.0f, [&] { pstrOrder("ORDERS", c.n); });
        EXPECT_EQ(q.size(), c.drawn);
        // The cursor advances by the characters drawn, not by n: for n = 200 it ends at 30 + 6 x 9
        // = 84.
        EXPECT_FLOAT_EQ(ascPosition[0], 30.0f + 9.0f * static_cast<float>(c.drawn));
    }
    // Centred by the whole text, then only its first n.
    q = printed(0.0f, [] { pstrCOrder("ABCDEFGHIJ", 4); });
    ASSERT_EQ(q.size(), 4u);
    EXPECT_FLOAT_EQ(q[0].x0, 147.0f);
    EXPECT_EQ(spell(q, 147.0f, 9.0f, 4), "ABCD");
    EXPECT_FLOAT_EQ(ascPosition[0], 147.0f + 36.0f);

    // Second layout variants place alike, drawing one unit in.
    ascDispSize[0] = 11;
    // ascKind is still 0 here: the pstr2 family picks the second layout by the function called,
    // not by the global. The width does come from ascDispSize, so four characters take 44 units
    // and start at 170, drawn at 171.
    q = printed(0.0f, [] { pstr2C("ABCD"); });
    ASSERT_EQ(q.size(), 4u);
    EXPECT_FLOAT_EQ(q[0].x0, static_cast<float>((384 - 44) / 2 + 1));
    q = printed(200.0f, [] { pstr2R("XYZ"); });
    EXPECT_FLOAT_EQ(q[0].x0, 200.0f - 22.0f + 1.0f);
    // The text starts at 200 - 2 x 11 = 178 and runs for three cells, up to 211.
    EXPECT_FLOAT_EQ(ascPosition[0], 200.0f + 11.0f);
    q = printed(50.0f, [] { pstr2COrder("ABCDEFGH", 2); });
    ASSERT_EQ(q.size(), 2u);
    // Centred by all eight characters, (384 - 88) / 2 = 148, although two are drawn.
    EXPECT_FLOAT_EQ(q[0].x0, static_cast<float>((384 - 88) / 2 + 1));
    q = printed(50.0f, [] { pstr2Order("ABCDEFGH", 3); });
    EXPECT_EQ(q.size(), 3u);

    // The third layout draws nothing here, but its placements still move the cursor.
    ascDispSize[0] = 9;
    q = printed(40.0f, [] { pstr3("HIDDEN"); });
    EXPECT_TRUE(q.empty());
    EXPECT_FLOAT_EQ(ascPosition[0], 40.0f);
    q = printed(40.0f, [] { pstr3C("ABCD"); });
    EXPECT_TRUE(q.empty());
    EXPECT_FLOAT_EQ(ascPosition[0], static_cast<float>((384 - 36) / 2));
    q = printed(100.0f, [] { pstr3R("ABC"); });
    // The placement alone moves the cursor: 100 - 2 x 9 = 82, and there it stays. With a layout
    // that draws, it would have gone on to 109.
    EXPECT_FLOAT_EQ(ascPosition[0], 82.0f);
    q = printed(0.0f, [] { pstr3COrder("ABCDEFGHIJ", 2); });
    EXPECT_TRUE(q.empty());
    EXPECT_FLOAT_EQ(ascPosition[0], 147.0f);
}

TEST_F(AsciiTest, NumberFormats) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*print)();
        const char* text;
    };
    // pdec8 and pdec16 keep the low 8 or 16 bits and pad with spaces to 3 or 5 cells: 0x12345
    // becomes 0x2345, which is 9029. The hex and binary forms keep their low bits too but have a
    // fixed number of digits with leading zeros. pdec, pdecU and pdecF take as many cells as the
    // number needs.
    const Case cases[] = {
        {"pdec8(7)", [] { pdec8(7); }, "  7"},
        {"pdec8(0x1FF)", [] { pdec8(0x1FF); }, "255"},
        {"pdec(-15)", [] { pdec(-15); }, "-15"},
        {"pdec(0)", [] { pdec(0); }, "0"},
        {"pdec(INT_MIN)", [] { pdec(INT_MIN); }, "-2147483648"},
        {"pdec(INT_MAX)", [] { pdec(INT_MAX); }, "2147483647"},
        {"pdecU(max)", [] { pdecU(4294967295u); }, "4294967295"},
        {"pdec16(0x12345)", [] { pdec16(0x12345); }, " 9029"},
        {"pdec16(-1)", [] { pdec16(-1); }, "65535"},
        {"pdec16(42)", [] { pdec16(42); }, "   42"},
        {"pdecF(1.5)", [] { pdecF(1.5f); }, "1.5"},
        {"pdecF(-1e-20)", [] { pdecF(-1e-20f); }, "-1e-20"},
        {"phex4", [] { phex4(0xAB); }, "B"},
        {"phex8", [] { phex8(0x1AB); }, "AB"},
        {"phex16", [] { phex16(0xBEEF); }, "BEEF"},
        {"phex32", [] { phex32(0xDEADBEEF); }, "DEADBEEF"},
        {"phex32(0)", [] { phex32(0); }, "00000000"},
        {"pbin8", [] { pbin8(0x1A5); }, "10100101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Quad> q = printed(12.0f, c.print);
        const int cells = static_cast<int>(std::string(c.text).size());
        EXPECT_EQ(spell(q, 12.0f, 9.0f, cells), c.text);
        // spell looks at the expected cells alone, so a digit printed past them would go unseen
        // there; the cursor shows it.
        EXPECT_FLOAT_EQ(ascPosition[0], 12.0f + 9.0f * static_cast<float>(cells));
    }
}

TEST_F(AsciiTest, SecondLayoutNumbersTakeTheirSignFromTheSpriteFont) {
    ascKind = 1;
    ascDispSize[0] = 11;
    ascDispSize[1] = 15;
    std::vector<Quad> q = printed(0.0f, [] { pdec2(-42); });
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].texture, handleOfScene(ascSceneID | 2001));
    // '-' is 13 places after the space, so column 3, at u 54. Had the sign gone through the second
    // layout, it would have been read from the cell of '='.
    EXPECT_FLOAT_EQ(q[0].u0, static_cast<float>(('-' - 32) % 10 * 18));
    EXPECT_EQ(q[1].texture, handleOfNumber(ascTexID));
    EXPECT_FLOAT_EQ(q[1].u0, static_cast<float>(('4' - 48) * 18));
    EXPECT_FLOAT_EQ(q[1].x0, 12.0f);  // after the sign's cell, one unit in
    EXPECT_FLOAT_EQ(ascPosition[0], 33.0f);
    q = printed(0.0f, [] { pdec2(INT_MIN); });
    // A sign and ten digits. The magnitude 2147483648 does not fit an int, so the digits can't
    // come from simply negating the value as an int.
    EXPECT_EQ(q.size(), 11u);
    // The third layout prints only the sign.
    q = printed(0.0f, [] { pdec3(-7); });
    ASSERT_EQ(q.size(), 1u);
    // One cell of 11 for the sign; the digits neither draw nor advance.
    EXPECT_FLOAT_EQ(ascPosition[0], 11.0f);
}

TEST_F(AsciiTest, TextStatePersistsBetweenCallers) {
    // One caller sets colours, depth, size and layout and prints...
    const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 128};
    std::memcpy(ascColor[0], red, 4);
    std::memcpy(ascColor[1], red, 4);
    std::memcpy(ascColor[2], blue, 4);
    std::memcpy(ascColor[3], blue, 4);
    ascPriority = 40;
    ascDispSize[0] = 12;
    ascDispSize[1] = 10;
    ascPosition[0] = 8.0f;
    ascPosition[1] = 50.0f;
    // printed() is not used here because it would set the cursor again. Both prints go into one
    // replay, so the digit is the third quad, at 8 + 2 x 12 = 32.
    pstr("AB");
    // ...the next one prints without setting anything and inherits it all.
    pdec(7);
    replay();
    std::vector<Quad> q = quads();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_FLOAT_EQ(q[2].x0, 8.0f + 24.0f);
    EXPECT_FLOAT_EQ(q[2].y1 - q[2].y0, 10.0f);
    EXPECT_FLOAT_EQ(q[2].z, 40.0f / 65536.0f);
    EXPECT_EQ(q[2].color[0], 0xFFFF0000u);
    EXPECT_EQ(q[2].color[1], 0xFFFF0000u);
    EXPECT_EQ(q[2].color[2], 0xFF0000FFu);  // blending off: opaque corners
    EXPECT_EQ(q[2].color[3], 0xFF0000FFu);
    EXPECT_FLOAT_EQ(ascPosition[0], 8.0f + 36.0f);
}

TEST_F(AsciiTest, PrintingRestoresPointSamplingAndUnknownLayoutsPrintNothing) {
    // Bilinear filtering recorded first, then a glyph: drawn point-sampled, and
    // the setting is back afterwards.
    NgrSetTexturePointSample(0);
    // With the linear filter in the recording ahead of the glyph, a nearest filter at the draw
    // must come from the printing itself.
    NgrTextureID(ascTexID);
    pstr("X");
    EXPECT_EQ(NgrGetTexturePointSample(), 0);
    // The setting is tried with both values, since a restore to a fixed one would pass with just
    // one of them.
    NgrSetTexturePointSample(1);
    pstr2("X");
    EXPECT_EQ(NgrGetTexturePointSample(), 1);
    replay();
    // Collects the filter changes in replay order, so that back() is the filter in force when a
    // draw comes along.
    std::vector<uint32_t> filters;
    for (const auto& c : dev.calls) {
        if (c.kind == kstest::DeviceCall::RenderState && c.a == plat::RS_TEXTUREMAG) filters.push_back(c.b);
        if (c.kind == kstest::DeviceCall::Draw) {
            ASSERT_FALSE(filters.empty());
            EXPECT_EQ(filters.back(), plat::FILTER_NEAREST);
        }
    }
    ASSERT_FALSE(filters.empty());
    EXPECT_EQ(filters.front(), plat::FILTER_LINEAR);

    // pstr has no layout for this value, so it neither draws nor moves the cursor.
    ascKind = 3;
    std::vector<Quad> q = printed(10.0f, [] { pstr("NOTHING"); });
    EXPECT_TRUE(q.empty());
    EXPECT_FLOAT_EQ(ascPosition[0], 10.0f);
    q = printed(10.0f, [] {
        pstr(nullptr);
        pstrC(nullptr);
        pstr2(nullptr);
    });
    EXPECT_TRUE(q.empty());
}

TEST_F(AsciiTest, Locate3DPutsTheCursorOnScreenPointsOnly) {
    const float eye[3] = {0, 0, -100}, dir[3] = {0, 0, 1}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    // With 90 degrees and aspect 1 the view reaches as far sideways as it is deep. The points at z
    // 0 are 100 from the eye, so their x and y divided by 100 give the projected position.
    NgrPerspective(90.0f, 1.0f, 1.0f);
    // A model matrix in force must not move the point, and must survive.
    NgrTranslatef(500.0f, 0.0f, 0.0f);
    float before[16];
    NgrGetMatrixf(before);

    LOCATE3D(0.0f, 0.0f, 0.0f);
    // The text starts at the point horizontally but is centred on it vertically, hence the 4 taken
    // from y alone.
    EXPECT_FLOAT_EQ(ascPosition[0], 192.0f);
    EXPECT_FLOAT_EQ(ascPosition[1], 120.0f - 4.0f);  // half the glyph height, as an integer
    // The camera's x axis is direction x up, which points to -x here: the
    // point projects to (-0.5, 0.25).
    LOCATE3D(50.0f, 25.0f, 0.0f);
    // -0.5 of the half width 192 is -96, and 0.25 of the half height 120 is +30.
    EXPECT_NEAR(ascPosition[0], 192.0f - 96.0f, 1e-3);
    EXPECT_NEAR(ascPosition[1], 120.0f + 30.0f - 4.0f, 1e-3);

    ascDispSize[1] = 15;
    LOCATE3D(0.0f, 0.0f, 0.0f);
    // 15 / 2 is 7 in integers, not 7.5.
    EXPECT_FLOAT_EQ(ascPosition[1], 120.0f - 7.0f);

    // Off screen: behind the eye, or outside the view to the side or above.
    for (const float* p : {(const float[3]){0, 0, -200}, (const float[3]){300, 0, 0}, (const float[3]){0, -300, 0}}) {
        // A start value that none of these points would project to, so finding it unchanged shows
        // that the call left the cursor alone. The first point lies 100 behind the eye; the other
        // two project to a distance of 3 from the centre, where the view ends at 1.
        ascPosition[0] = 11.0f;
        ascPosition[1] = 22.0f;
        LOCATE3D(p[0], p[1], p[2]);
        EXPECT_FLOAT_EQ(ascPosition[0], 11.0f);
        EXPECT_FLOAT_EQ(ascPosition[1], 22.0f);
    }
    float after[16];
    NgrGetMatrixf(after);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(after[i], before[i]);
    NgrLoadIdentity();

    // With the projection initAscii leaves (field of view 0) nothing projects.
    initAscii();
    ascPosition[0] = 3.0f;
    LOCATE3D(0.0f, 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(ascPosition[0], 3.0f);
}

TEST_F(AsciiTest, CursorBlocksBlinkEveryTenFrames) {
    struct Case {
        uint32_t time;
        bool shown;
    };
    // The block shows while time / 10 is odd: 9 gives 0 and 20 gives 2, both hidden, while 10
    // gives 1 and 35 gives 3, both shown.
    for (Case c : {Case{0, false}, Case{9, false}, Case{10, true}, Case{19, true}, Case{20, false}, Case{35, true}}) {
        SCOPED_TRACE(c.time);
        tsSysTime = c.time;
        std::vector<Quad> q = printed(30.0f, [] { drawCursor(12); });
        ASSERT_EQ(q.size(), c.shown ? 1u : 0u);
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(q[0].x0, 30.0f);
        // The width is the text cell's, ascDispSize[0] = 9; the height is the argument, 12.
        EXPECT_FLOAT_EQ(q[0].x1, 39.0f);
        EXPECT_FLOAT_EQ(q[0].y0, 100.0f);
        EXPECT_FLOAT_EQ(q[0].y1, 112.0f);
        // The block is a plain filled quad, so the font must not be in force when it is drawn.
        EXPECT_EQ(q[0].texture, 0u);
        EXPECT_FLOAT_EQ(q[0].u0, 0.0f);
        EXPECT_EQ(q[0].color[0], 0xFFFFFFFFu);
    }
    // The loop leaves this global at 35, which would show a cursor in whatever runs next.
    tsSysTime = 0;
}

TEST_F(AsciiTest, DebugPrintFormatsAndBoundsItsFormat) {
    struct Case {
        std::string (*run)();
        const char* want;
    };
    const Case cases[] = {
        {[] {
             testing::internal::CaptureStderr();
             debugPrint("%d|%i|%5.2f|%x|%X|%o|%u|%c|%s|%%|%e|%G", -3, 4, 3.14159, 255u, 255u, 8u, 7u, 'q', "str", 1.5,
                        0.0001);
             return testing::internal::GetCapturedStderr();
         },
         "-3|4| 3.14|ff|FF|10|7|q|str|%|1.500000e+00|0.0001"},
        {[] {
             testing::internal::CaptureStderr();
             // An unset variable gives a null pointer at run time, which %s has to print as
             // (null).
             const char* none = std::getenv("KS_TEST_VARIABLE_THAT_IS_NEVER_SET");
             // The first value needs more than 32 bits, so reading it as an int would print a
             // different number.
             debugPrint("%ld %lld %s", 1234567890123L, -5LL, none);
             return testing::internal::GetCapturedStderr();
         },
         "1234567890123 -5 (null)"},
        {[] {
             // 130 characters of format: the last two are cut, and with them
             // the conversion they begin.
             std::string f(126, '.');
             testing::internal::CaptureStderr();
             debugPrint((f + "ab%d").c_str(), 5);
             return testing::internal::GetCapturedStderr();
         },
         nullptr},
    };
    EXPECT_EQ(cases[0].run(), cases[0].want);
    EXPECT_EQ(cases[1].run(), cases[1].want);
    // The row has no text to compare because it is built here: 126 dots and "ab" make the 128
    // format characters that are kept, and the 5 is not printed.
    EXPECT_EQ(cases[2].run(), std::string(126, '.') + "ab");
    // A long text is cut, not overrun.
    std::string big(400, 'x');
    testing::internal::CaptureStderr();
    debugPrint("%s%s", big.c_str(), big.c_str());
    // Of 800 characters 511 arrive: the whole first string and 111 of the second.
    EXPECT_EQ(testing::internal::GetCapturedStderr().size(), 511u);
}

TEST(AsciiNoFont, AMissingFontSceneLeavesTextInvisible) {
    kstest::RecordingDevice dev(384, 240);
    texttest::useDataDir(texttest::freshDir("nofont"));
    texttest::resetLibrary(&dev);
    testing::internal::CaptureStderr();
    initAscii();
    initAscii();  // asked for again (every screen that starts does): said once
    const std::string err = testing::internal::GetCapturedStderr();
    // Equal first and last positions mean the message occurs at most once. They are also equal
    // when it is absent, which the check for npos below rules out.
    EXPECT_EQ(err.find("initAscii: Sceneファイルがありません\n"), err.rfind("initAscii: Sceneファイルがありません\n"))
        << err;
    EXPECT_NE(err.find("initAscii: Sceneファイルがありません\n"), std::string::npos) << err;
    EXPECT_NE(err.find("ascii384.bin is missing"), std::string::npos) << err;
    EXPECT_EQ(ascSceneID, -1);
    // Without the font the sizes become 0. Printing still runs, but its quads have no area and the
    // cursor advances by nothing.
    EXPECT_EQ(ascNormalSize, 0);
    EXPECT_EQ(ascDispSize[0], 0);
    EXPECT_EQ(ascDispSize[1], 0);
    ascPosition[0] = 5.0f;
    pstr("INVISIBLE");
    pdec(-12);
    NgrD3DDrawBufferedPrimitive();
    for (const auto& c : dev.of(kstest::DeviceCall::Draw))
        for (const auto& v : c.vertices) {
            EXPECT_FLOAT_EQ(v.sx, c.vertices[0].sx);  // zero-sized: nothing covers a pixel
            EXPECT_FLOAT_EQ(v.sy, c.vertices[0].sy);
        }
    EXPECT_FLOAT_EQ(ascPosition[0], 5.0f);
    // There is no fixture to tear this down. The device pointer is cleared while `dev` still
    // exists, or the library would be left pointing at a destroyed object.
    NgrD3DFreeBuffer();
    NgrSetD3DDevice(nullptr);
    plat::shutdown();
}

}  // namespace

}  // namespace text_test
