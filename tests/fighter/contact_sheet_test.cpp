// The contact sheet of the stand-in fighters: all thirteen, plain and "c"
// costume, in their stance from the front and from three quarters, drawn
// through the motion engine, the part display and the software device into one
// 640 x 480 picture (columns by fighter in roster order; rows: plain front,
// plain three-quarter, costume front, costume three-quarter). It is the view to
// look at when changing the models, kept as a golden picture
// (KS_UPDATE_GOLDEN=1 writes it anew); the sheet is also left in the build as
// tests/contact_sheet.bmp. Besides the picture, every cell must hold a figure
// of a fair size.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "VXLlib/NgrD3DSetZMax.h"
#include "VXLlib/NgrEnvGroup.h"
#include "VXLlib/NgrPrjGroup.h"
#include "fighter_fixture.h"
#include "platform/soft/soft_device.h"
#include "player/anim/mtctrl.h"
#include "player/anim/standin/FighterRig.h"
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
        NgrSetD3DDevice(&dev);
        FighterData::TearDown();
    }
    // Draws one model in its stance, standing in cell (column, row), turned
    // `turn` degrees from facing the viewer.
    void drawCell(int fighter, int costume, int column, int row, float turn) {
        ASSERT_EQ(MTInit(mt.get(), fighter, costume), 0);
        NgrD3DDrawBufferedPrimitive();  // the uploads
        const MOT_ANIM* stance = (*motTblP[fighter])[ACT_NEUTRAL];
        MTSetAngle(mt.get(), stance);
        MTSetAnim(mt.get(), stance);
        mt->rootPos[0] = (float(column) - float(kColumns - 1) * 0.5f) * kCellW;
        mt->rootPos[1] = (float(kRows - 1) * 0.5f - float(row)) * kCellH - 10.0f;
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
    int drawn(int column, int row) const {
        const int x0 = column * W / kColumns, x1 = (column + 1) * W / kColumns;
        const int y0 = row * H / kRows, y1 = (row + 1) * H / kRows;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += soft.frontBuffer()[y * W + x] != kBackground ? 1 : 0;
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

}  // namespace

}  // namespace contact_sheet_test
