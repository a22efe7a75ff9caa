// The display's stand-in pictures: every file loads with the game's reader,
// every cell the display cuts holds a picture and nothing lies outside the
// cells, the faces are each fighter's own, and the generator repeats itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "VXLlib/Ng3df.h"
#include "content/DisplayContent.h"
#include "content/FontContent.h"
#include "display/display_fixture.h"
#include "game/Gamedisp.h"
#include "game/mother.h"
#include "game/dispCells.h"
#include "game/dispWork.h"
#include "player/anim/standin/FighterRig.h"
#include "state/records.h"

namespace content_test {

namespace {

constexpr int kSide = 256;

// A texel is 16 bits with the top bit as its opaque flag, stored row by row: u 3, v 2 is element 2
// * 256 + 3 = 515. Neither coordinate is checked, so both must lie in 0 to 255.
bool opaque(const std::vector<uint16_t>& t, int u, int v) { return (t[size_t(v) * kSide + size_t(u)] & 0x8000) != 0; }

// Adds up the opaque flags as 0 or 1. The cell's right and bottom edges are exclusive, so
// neighbouring cells may touch without sharing a texel; the whole cell must fit in the texture.
int opaqueIn(const std::vector<uint16_t>& t, const DISP_CELL& c) {
    int n = 0;
    for (int v = c.v; v < c.v + c.h; ++v)
        for (int u = c.u; u < c.u + c.w; ++u) n += opaque(t, u, v);
    return n;
}

// Every opaque texel lies in one of the cells.
void expectOnlyInCells(const std::vector<uint16_t>& t, const std::vector<DISP_CELL>& cells) {
    // One flag a texel, painted from the cells first, so overlapping cells do no harm and the scan
    // below needs one lookup a texel.
    std::vector<uint8_t> mine(kSide * kSide, 0);
    for (const DISP_CELL& c : cells)
        for (int v = c.v; v < c.v + c.h; ++v)
            for (int u = c.u; u < c.u + c.w; ++u) mine[size_t(v) * kSide + size_t(u)] = 1;
    for (int v = 0; v < kSide; ++v)
        for (int u = 0; u < kSide; ++u)
            if (opaque(t, u, v)) {
                // The assertion leaves this helper at the first stray texel, which keeps one
                // misplaced picture from reporting thousands of lines. It does not end the calling
                // test, which goes on with its next check.
                ASSERT_TRUE(mine[size_t(v) * kSide + size_t(u)]) << "texel " << u << "," << v;
            }
}

std::vector<DISP_CELL> sheetCells() {
    using namespace dispcell;
    // This list serves two checks: what must hold a picture and what is allowed to. A picture
    // added to the sheet without its cell here fails the stray-texel check.
    std::vector<DISP_CELL> c = {FRAME_LOW,       FRAME_CAP,       FRAME_HIGH,    FRAME_TOP,   FRAME_TOP_EMPTY,
                                GAUGE_LABEL,     READOUT_FRAME,   READOUT_SHADE, BONUS_LABEL, FACE_FRAME,
                                FACE_TINT_UPPER, FACE_TINT_LOWER, TIMER_FRAME,   TIMER_TINT,  MARK_EMPTY,
                                MARK_WON,        HITS_LABEL,      PLURAL_MARK,   DAMAGE_LABEL};
    for (int n = 0; n < GAUGE_GLYPHS; ++n) c.push_back(gaugeGlyph(n));
    for (int n = 0; n < 10; ++n) {
        c.push_back(bonusGlyph(n));
        c.push_back(timerGlyph(n));
        c.push_back(timerLowGlyph(n));
        c.push_back(comboGlyph(n));
    }
    return c;
}

TEST(DisplayContent, EverySheetCellHoldsAPictureAndNothingLiesBetweenThem) {
    const std::vector<uint16_t> t = content::displaySheetTexels();
    ASSERT_EQ(t.size(), size_t(kSide * kSide));
    for (const DISP_CELL& c : sheetCells())
        EXPECT_GT(opaqueIn(t, c), 2) << c.u << "," << c.v << " " << c.w << "x" << c.h;
    expectOnlyInCells(t, sheetCells());
    EXPECT_FALSE(opaque(t, 0, 0)) << "a blank readout cell samples texel 0, 0";
    // The strip round the gauge is the same from row 4 up to its top but for the notches.
    const DISP_CELL low = dispcell::FRAME_LOW;
    auto row = [&](int v) {
        std::vector<uint16_t> r;
        for (int u = low.u; u < low.u + low.w; ++u) r.push_back(t[size_t(v) * kSide + size_t(u)]);
        return r;
    };
    // Whole 16-bit values are compared, colour as well as opacity, at the two ends of the stretch.
    // The rows between are checked below for a clear interior.
    EXPECT_EQ(row(4), row(low.h - 1));
    // The interiors the bars show through are clear.
    for (int v = 4; v < low.h; ++v)
        for (int u = low.u + 4; u <= low.u + 14; ++u) ASSERT_FALSE(opaque(t, u, v)) << u << "," << v;
    // Both bounds count, so eight columns are tested, 4 to 11 from the cell's left edge, on the
    // cell's first row.
    for (int u = dispcell::FRAME_HIGH.u + 4; u <= dispcell::FRAME_HIGH.u + 11; ++u)
        EXPECT_FALSE(opaque(t, u, dispcell::FRAME_HIGH.v));
}

TEST(DisplayContent, TheFontTextureHoldsTheDisplaysDigitsLabelAndIcon) {
    const std::vector<uint16_t> t = content::spriteFontTexels();
    // The bound is inclusive because the separator is a glyph of its own, numbered after the
    // digits.
    for (int n = 0; n <= dispcell::FONT_DIGIT_SEPARATOR; ++n) EXPECT_GT(opaqueIn(t, dispcell::fontDigit(n)), 20) << n;
    EXPECT_GT(opaqueIn(t, dispcell::BARRIER_LABEL), 300);
    EXPECT_GT(opaqueIn(t, dispcell::STREAK_ICON), 200);
}

TEST(DisplayContent, EachFaceIsItsFightersOwnInTheModelsColours) {
    std::vector<std::vector<uint16_t>> faces;
    // The window is 18000 texels, so the check below wants more than 6000 of them opaque. Columns
    // 180 to 255 and rows 100 to 255 have to stay clear.
    const DISP_CELL window = {0, 0, 180, 100};
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(content::displayFaceName(f), dispFaceFile(f));
        const std::vector<uint16_t> t = content::displayFaceTexels(f);
        ASSERT_EQ(t.size(), size_t(kSide * kSide));
        // A portrait fills the window the display shows; the wrapped columns at the
        // right edge and everything above the window stay clear.
        EXPECT_GT(opaqueIn(t, window), 180 * 100 / 3);
        expectOnlyInCells(t, {window});
        // Its model's skin (or Brond's metal) and hair are in it.
        const standin::Rig g = standin::makeRig(f, standin::RIG_PLAIN);
        auto count = [&](standin::Rgb8 c) {
            // Texels within a shade of the colour (the pictures shade their parts).
            int n = 0;
            for (int v = 0; v < 100; ++v)
                for (int u = 0; u < 180; ++u) {
                    const uint16_t p = t[size_t(v) * kSide + size_t(u)];
                    // Clear texels are skipped first, as colour bits of zero would otherwise count
                    // as a match for a dark colour.
                    if (!(p & 0x8000)) continue;
                    // Each 5-bit channel is scaled by 8, so 31 gives 248 rather than 255; the
                    // tolerance of 32, four steps, absorbs that rounding as well as the shading. A
                    // stored 20 becomes 160 and matches model values from 128 to 192.
                    const int r = (p >> 10 & 31) << 3, gr = (p >> 5 & 31) << 3, b = (p & 31) << 3;
                    if (std::abs(r - c.r) <= 32 && std::abs(gr - c.g) <= 32 && std::abs(b - c.b) <= 32) ++n;
                }
            return n;
        };
        EXPECT_GT(count(g.color[standin::COL_SKIN]), 600);
        if (f != FT_TAMURON) {
            EXPECT_GT(count(g.color[standin::COL_HAIR]), 150);
        }
        // The new face is compared with those before it and added afterwards, so each pair of
        // fighters is compared once and no face meets itself.
        for (const auto& other : faces) EXPECT_NE(t, other);
        faces.push_back(t);
    }
}

TEST(DisplayContent, TheTeachingSheetsHoldEveryCellTheirTablesName) {
    using namespace dispcell;
    const std::vector<uint16_t> t1 = content::teachSheetTexels(1);
    std::vector<DISP_CELL> cells = {TEACH_PANEL_LEFT, TEACH_PANEL_RIGHT, TEACH_CIRCLE, TEACH_MARKER};
    for (int d = 0; d < 9; ++d) cells.push_back(teachLever(d));
    for (int k = 0; k < 4; ++k) cells.push_back(teachArrow(k));
    for (int k = 0; k < TEACH_LESSONS; ++k) cells.push_back(teachTitle(k));
    for (int b = 0; b < 3; ++b) {
        cells.push_back(teachButton(b, false));
        cells.push_back(teachButton(b, true));
        cells.push_back(TEACH_LABEL_J[b]);
    }
    for (const DISP_CELL& c : cells) EXPECT_GT(opaqueIn(t1, c), 10) << c.u << "," << c.v;
    // The panel's middle column is not in the list, yet its top texel must be opaque, so it has to
    // lie inside one of the cells that are.
    expectOnlyInCells(t1, cells);
    // The middle of the panel stretches one column: its border only.
    EXPECT_TRUE(opaque(t1, TEACH_PANEL_MIDDLE.u, 0));
    EXPECT_FALSE(opaque(t1, TEACH_PANEL_MIDDLE.u, 36));

    // The index is not the sheet's number: 0, 1 and 2 stand for sheets 2, 4 and 5. The lists in
    // `used` follow the same index.
    const std::vector<uint16_t> sheets[3] = {content::teachSheetTexels(2), content::teachSheetTexels(4),
                                             content::teachSheetTexels(5)};
    std::vector<DISP_CELL> used[3];
    for (int lesson = 0; lesson < TEACH_LESSONS; ++lesson)
        for (int e = 0; e < TEACH_ENTRIES; ++e) {
            const TEACH_SENTENCE& s = teachSentenceTable[lesson][e];
            // A zero width marks a table entry without a sentence; it covers no texels and would
            // fail the count.
            if (!s.w) continue;
            // The first three entries of a lesson use index 0 whatever their sheet field says.
            // Later ones add 1 to the field, so it must be 0 or 1: a 1 at entry 4 gives index 2,
            // which is sheet 5.
            const int sheet = e < 3 ? 0 : 1 + s.sheet;
            const DISP_CELL c = {s.u, s.v, s.w, s.h};
            EXPECT_GT(opaqueIn(sheets[sheet], c), 100) << "lesson " << lesson << " entry " << e;
            used[sheet].push_back(c);
        }
    // The titles sit in the same cells here as on sheet 1. Listing them keeps the stray-texel
    // check from rejecting them; their texels are counted on sheet 1.
    for (int k = 0; k < TEACH_LESSONS; ++k) used[1].push_back(teachTitle(k));
    for (const DISP_CELL& c : TEACH_LABEL_OTHER) {
        EXPECT_GT(opaqueIn(sheets[1], c), 10);
        used[1].push_back(c);
    }
    // This waits until the lists are complete, because one sheet's cells come from many lessons
    // and a half-filled list would reject pictures that belong.
    for (int i = 0; i < 3; ++i) expectOnlyInCells(sheets[i], used[i]);
}

TEST(DisplayContent, TheFilesLoadWithTheGamesReaderAndRepeatByteForByte) {
    // Asking for the folder generates its files if no earlier test has, so this test can also run
    // by itself.
    const std::string& dir = disptest::displayDataDir();
    std::vector<std::string> files = {"ascii02a.3df", "t_demo01.3df", "t_demo02.3df", "t_demo04.3df", "t_demo05.3df"};
    for (int f = 0; f < FIGHTER_NUM; ++f) files.push_back(dispFaceFile(f));
    for (const std::string& name : files) {
        Gu3dfInfo info{};
        const std::string path = dir + "/BIN/" + name;
        ASSERT_TRUE(Ngu3dfGetInfo(path.c_str(), &info)) << name;
        EXPECT_EQ(info.width, 256u) << name;
        EXPECT_EQ(info.height, 256u) << name;
    }
    // Each side is a separate run of the generator, so a result that depended on leftover state
    // would show as a difference.
    EXPECT_EQ(content::displaySheetTexels(), content::displaySheetTexels());
    EXPECT_EQ(content::displayFaceTexels(FT_NESSA), content::displayFaceTexels(FT_NESSA));
    EXPECT_EQ(content::teachSheetTexels(1), content::teachSheetTexels(1));
}

}  // namespace

}  // namespace content_test
