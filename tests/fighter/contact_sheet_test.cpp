// The contact sheet of the stand-in fighters: all thirteen, plain and "c"
// costume, in their stance from the front and from three quarters, drawn
// through the motion engine, the part display and the software device into one
// 640 x 480 picture (columns by fighter in roster order; rows: plain front,
// plain three-quarter, costume front, costume three-quarter). It is the view to
// look at when changing the models, kept as a golden picture
// (KS_UPDATE_GOLDEN=1 writes it anew); the sheet is also left in the build as
// tests/contact_sheet.bmp. Besides the picture, every cell must hold a figure
// of a fair size.
//
// The second sheet shows them as a fight does on the darkest stage: all
// thirteen in both costumes, turned most of the way side-on, at the distance
// the fight camera keeps from fighters a little apart, lit by that stage's
// light in front of a black sky (golden_fight_sheet.bmp, left in the build as
// tests/fight_sheet.bmp). Every figure must stand out of the dark.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "fighter_fixture.h"
#include "platform/soft/soft_device.h"
#include "player/anim/mtctrl.h"
#include "player/anim/standin/FighterRig.h"
#include "stage/Haikei.h"
#include "stage/camera.h"
#include "support/golden_bmp.h"
#include "support/library_state.h"

namespace contact_sheet_test {

namespace {

using ftest::FighterData;

constexpr int W = 640, H = 480;
constexpr int kColumns = FIGHTER_NUM, kRows = 4;
constexpr float kCellW = 190.0f, kCellH = 465.0f;  // arena units per cell
constexpr float kDistance = 9000.0f;

class ContactSheet : public FighterData {
protected:
    void SetUp() override {
        FighterData::SetUp();
        NgrSetD3DDevice(&soft);
        // The blending and texture states as the game's first frame records
        // them (textures modulated by the lit colour).
        kstest::resetRenderState(-1);
        NgrAlphaBlendingMode(0);
        NgrD3DSetZMax(65000.0f);
        // A narrow view from far away: the cells come out nearly alike. The
        // field of view spans the width.
        const float halfW = float(kColumns) * kCellW * 0.5f;
        const float fov = 2.0f * std::atan(halfW / kDistance) * 180.0f / 3.14159265f;
        NgrPerspectiveWithZfar(fov, float(W) / float(H), 100.0f, 30000.0f);
        const float eye[3] = {0, 0, kDistance}, dir[3] = {0, 0, -1}, up[3] = {0, 1, 0};
        NgrLookAt(eye, dir, up);
        NgrLoadIdentity();
        const float light[3] = {-0.45f, -0.6f, -0.65f};
        NgrLightColorMode(0);
        NgrLightDirect(light);
        NgrLightDiffusec(200);
        NgrLightAmbientc(140);
        mt = std::make_unique<MT_DATA>();
    }
    void TearDown() override {
        kstest::resetRenderState(-1);  // program-start values for the tests that follow
        NgrLightColorMode(0);           // white light again after a stage's coloured one
        NgrSetD3DDevice(&dev);
        FighterData::TearDown();
    }
    // Draws one model in its stance, standing in cell (column, row), turned
    // `turn` degrees from facing the viewer.
    void drawCell(int fighter, int costume, int column, int row, float turn) {
        place(fighter, costume, (float(column) - float(kColumns - 1) * 0.5f) * kCellW,
              (float(kRows - 1) * 0.5f - float(row)) * kCellH - 10.0f, turn);
    }
    // Draws one model in its stance with its root at (x, y), turned `turn`
    // degrees from facing the viewer.
    // `poseOf` names the fighter whose stance it takes (-1 its own).
    void place(int fighter, int costume, float x, float y, float turn, int poseOf = -1) {
        ASSERT_EQ(MTInit(mt.get(), fighter, costume), 0);
        NgrD3DDrawBufferedPrimitive();  // the uploads
        const MOT_ANIM* stance = (*motTblP[poseOf < 0 ? fighter : poseOf])[ACT_NEUTRAL];
        MTSetAngle(mt.get(), stance);
        MTSetAnim(mt.get(), stance);
        mt->rootPos[0] = x;
        mt->rootPos[1] = y;
        mt->rootPos[2] = 0.0f;
        mt->rootRot[1] = 90.0f + turn;
        MTCalc(mt.get());
        NgrD3DBeginScene();
        for (int r = 0; r < mt->objectNum; ++r)
            if (MTCheck(mt.get(), r) == 1 || MTCheck(mt.get(), r) == 4) MTPut(&mt->node[r].head);
        NgrD3DEndScene();
        NgrD3DDrawBufferedPrimitive();
        // The next model takes the scene slot and the face set.
        initReplaceTexture2();
        NgrResetScene();
        NgrD3DDrawBufferedPrimitive();
    }
    // Pixels of a cell that are not background.
    int drawn(int column, int row) const { return counted(column, kColumns, row, kRows, [](uint16_t c) { return c != kBackground; }); }
    // Pixels of cell (column, row) of a grid of `columns` x `rows` that pass `test`.
    template <class Test>
    int counted(int column, int columns, int row, int rows, Test test) const {
        const int x0 = column * W / columns, x1 = (column + 1) * W / columns;
        const int y0 = row * H / rows, y1 = (row + 1) * H / rows;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(soft.frontBuffer()[y * W + x]) ? 1 : 0;
        return n;
    }
    static constexpr uint16_t kBackground = (6 << 11) | (12 << 5) | 9;
    plat::SoftDevice soft{W, H};
    std::unique_ptr<MT_DATA> mt;
};

TEST_F(ContactSheet, AllThirteenInBothCostumesFrontAndThreeQuarter) {
    NgrClearColor(48, 48, 72, 0);
    NgrD3DBeginScene();
    NgrClear();
    NgrD3DEndScene();
    NgrD3DDrawBufferedPrimitive();
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int c = 0; c < 2; ++c)
            for (int view = 0; view < 2; ++view) drawCell(f, c, f, c * 2 + view, view == 0 ? 0.0f : 40.0f);
    soft.present();
    kstest::writeFrameBmp(std::string(KS_BINARY_DIR) + "/tests/contact_sheet.bmp", soft.frontBuffer(), W, H);
    // Every cell holds a figure of a fair size.
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int row = 0; row < kRows; ++row) EXPECT_GT(drawn(f, row), 900) << f << " row " << row;
    const kstest::GoldenCheck g = kstest::checkGoldenFrame("tests/fighter/golden_contact_sheet.bmp", soft.frontBuffer(), W, H);
    EXPECT_NE(g.result, kstest::GoldenResult::Differs) << g.message;
    EXPECT_NE(g.result, kstest::GoldenResult::Missing) << g.message;
}

TEST_F(ContactSheet, AllThirteenAtFightDistanceOnTheDarkestStage) {
    // The stage with the dimmest light; its sky is black.
    constexpr int kNightStage = 14;
    const STAGE_DATA& st = stageData[kNightStage];
    setLightData(st.lightColor, st.lightDirection, st.diffuse, st.ambient);
    // The fight camera's lens (its field of view spans the width), 2300 units
    // from the fighters (two fighters some 1750 units apart), its eye a little
    // above their middle.
    constexpr float kFightDistance = 2300.0f, kFov = 63.0f;
    NgrPerspectiveWithZfar(kFov, float(W) / float(H), 10.0f, 90000.0f);
    const float eye[3] = {0, 160.0f, kFightDistance}, dir[3] = {0, -160.0f / kFightDistance, -1}, up[3] = {0, 1, 0};
    NgrLookAt(eye, dir, up);
    NgrLoadIdentity();
    NgrClearColor(st.clearColor[0], st.clearColor[1], st.clearColor[2], 0);
    NgrD3DBeginScene();
    NgrClear();
    NgrD3DEndScene();
    NgrD3DDrawBufferedPrimitive();
    // Seven columns and four rows: the plain costumes above, the "c" below.
    constexpr int kCols = 7, kRowsHere = 4;
    const float halfW = kFightDistance * std::tan(kFov * 0.5f * 3.14159265f / 180.0f);
    const float cellW = 2.0f * halfW / float(kCols), cellH = 2.0f * halfW * float(H) / float(W) / float(kRowsHere);
    auto cellOf = [&](int f, int c, int& column, int& row) {
        column = f % kCols;
        row = c * 2 + f / kCols;
    };
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < FIGHTER_NUM; ++f) {
            int column = 0, row = 0;
            cellOf(f, c, column, row);
            place(f, c, (float(column) - float(kCols - 1) * 0.5f) * cellW,
                  (float(kRowsHere - 1) * 0.5f - float(row) - 0.1f) * cellH, 60.0f);
        }
    soft.present();
    kstest::writeFrameBmp(std::string(KS_BINARY_DIR) + "/tests/fight_sheet.bmp", soft.frontBuffer(), W, H);
    // Every figure is of a fair size, and most of it stands out of the black:
    // at least an eighth of full on its brightest channel.
    auto lit = [](uint16_t px) { return std::max({px >> 11, (px >> 5 & 63) >> 1, px & 31}) >= 4; };
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < FIGHTER_NUM; ++f) {
            int column = 0, row = 0;
            cellOf(f, c, column, row);
            const int figure = counted(column, kCols, row, kRowsHere, [](uint16_t px) { return px != 0; });
            const int seen = counted(column, kCols, row, kRowsHere, lit);
            EXPECT_GT(figure, 700) << f << " costume " << c;
            EXPECT_GT(seen * 10, figure * 7) << f << " costume " << c << ": " << seen << " of " << figure;
        }
    const kstest::GoldenCheck g = kstest::checkGoldenFrame("tests/fighter/golden_fight_sheet.bmp", soft.frontBuffer(), W, H);
    EXPECT_NE(g.result, kstest::GoldenResult::Differs) << g.message;
    EXPECT_NE(g.result, kstest::GoldenResult::Missing) << g.message;
}

// The outline of a model at fight distance: the pixels it covers, drawn alone
// in a stance in the middle of the fight camera's picture, turned `turn`
// degrees from facing it.
class Outline : public ContactSheet {
protected:
    void SetUp() override {
        ContactSheet::SetUp();
        NgrPerspectiveWithZfar(kFov, float(W) / float(H), 10.0f, 90000.0f);
        const float eye[3] = {0, 160.0f, kDistanceHere}, dir[3] = {0, -160.0f / kDistanceHere, -1}, up[3] = {0, 1, 0};
        NgrLookAt(eye, dir, up);
        NgrLoadIdentity();
    }
    std::vector<uint8_t> outline(int fighter, int costume, float turn, int poseOf) {
        NgrClearColor(255, 0, 255, 0);
        NgrD3DBeginScene();
        NgrClear();
        NgrD3DEndScene();
        NgrD3DDrawBufferedPrimitive();
        place(fighter, costume, 0.0f, 0.0f, turn, poseOf);
        soft.present();
        std::vector<uint8_t> mask(size_t(W) * H);
        for (size_t i = 0; i < mask.size(); ++i) mask[i] = soft.frontBuffer()[i] != 0xf81f;
        return mask;
    }
    // The share of the two outlines' union that only one of them covers.
    static float apart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int either = 0, one = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            either += a[i] | b[i];
            one += a[i] ^ b[i];
        }
        return either ? float(one) / float(either) : 0.0f;
    }
    static constexpr float kDistanceHere = 2300.0f, kFov = 63.0f;
};

// Every pair of the thirteen, in either costume, tells apart by outline alone
// at fight distance: seen side-on as the fight camera sees them and from the
// front, at least 22 % of what either covers is covered by one alone in
// their own stances, and still 15 % when all stand in one stance (Ravo's),
// where only the build and the costume's lines can tell them apart.
TEST_F(Outline, EveryPairOfFightersTellsApartAtFightDistance) {
    struct Stance {
        const char* name;
        int poseOf;
        float apartAtLeast;
    };
    const Stance stances[] = {{"own stance", -1, 0.22f}, {"Ravo's stance", FT_RAVO, 0.15f}};
    for (const Stance& st : stances)
        for (int c = 0; c < 2; ++c) {
            std::vector<std::vector<uint8_t>> masks;
            for (int f = 0; f < FIGHTER_NUM; ++f) {
                std::vector<uint8_t> m = outline(f, c, 60.0f, st.poseOf);
                const std::vector<uint8_t> front = outline(f, c, 0.0f, st.poseOf);
                m.insert(m.end(), front.begin(), front.end());
                masks.push_back(std::move(m));
            }
            for (int a = 0; a < FIGHTER_NUM; ++a)
                for (int b = a + 1; b < FIGHTER_NUM; ++b)
                    EXPECT_GE(apart(masks[size_t(a)], masks[size_t(b)]), st.apartAtLeast)
                        << st.name << ", costume " << c << ": " << a << " and " << b;
        }
}

}  // namespace

}  // namespace contact_sheet_test
