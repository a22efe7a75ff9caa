// The select screen's drawing, by what it records: the decided side's name plate
// blinking, the portrait dimming and brightening, the mode cards' half turn, the
// timer's place, the profile only against the CPU, and a panel behind the camera
// left out.
#include <gtest/gtest.h>

#include <algorithm>

#include "VXLlib/Ngr.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/Ngru2Dfunction.h"
#include "game/Plsel.h"
#include "game/mother.h"
#include "game/plselWork.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "support/game_state.h"
#include "support/library_state.h"

namespace plsel_draw_test {

namespace {

class PlselDraw : public kstest::RecordingLibraryTest {
protected:
    void SetUp() override {
        RecordingLibraryTest::SetUp();
        kstest::resetGameState();
        windowSizeX = 384;
        windowSizeY = 240;
        ascNormalSize = 9;
        Ngr2DForceMode(1, 384, 240);
        pl1data = PL_DATA{};
        pl2data = PL_DATA{};
        pl1data.side = 0;
        pl2data.side = 1;
        pl1data.opponent = &pl2data;
        pl2data.opponent = &pl1data;
        pl2data.controller = 1;
        for (int f = 0; f < FIGHTER_NUM; ++f) selOK_Flag[f] = int8_t(f);
        selX[0] = 2;
        selY[0] = 3;  // Dorak
    }
    void TearDown() override {
        Ngr2DForceMode(0, 0, 0);
        kstest::resetGameState();
        RecordingLibraryTest::TearDown();
    }
    // The draws recorded since the last replay.
    std::vector<kstest::DeviceCall> draws() {
        replay();
        return dev.of(kstest::DeviceCall::Draw);
    }
};

TEST_F(PlselDraw, ADecidedSidesNameBlinksBlackEveryTwoFrames) {
    decidePlayer[0] = 1;
    for (uint32_t t = 0; t < 8; ++t) {
        tsSysTime = t;
        drawName(&pl1data);
        const auto d = draws();
        ASSERT_FALSE(d.empty());
        const uint32_t rgb = d[0].vertices[0].color & 0xFFFFFF;
        EXPECT_EQ(rgb, (t & 2) ? 0u : 0xFFFFFFu) << "frame " << t;
    }
    decidePlayer[0] = 0;
    tsSysTime = 2;
    drawName(&pl1data);
    EXPECT_EQ(draws()[0].vertices[0].color & 0xFFFFFF, 0xFFFFFFu) << "still choosing: no blink";
}

TEST_F(PlselDraw, APortraitDimsToGreyInEightFramesAndBrightensAgainOnceConfirmed) {
    decidePlayer[0] = 1;
    modeSelFlag = 1;
    for (int i = 0; i < 8; ++i) drawFace();
    EXPECT_EQ(255 - ofsFaceCol[0], 128);
    decidePlayer[0] = 2;
    for (int i = 0; i < 7; ++i) drawFace();
    EXPECT_GT(ofsFaceCol[0], 0);
    drawFace();
    EXPECT_EQ(ofsFaceCol[0], 0);
    // A confirmed card slides down 93 units in 10 frames.
    EXPECT_EQ(modeOfsPos[0], -80);
    for (int i = 0; i < 2; ++i) drawFace();
    EXPECT_EQ(modeOfsPos[0], -93);
}

TEST_F(PlselDraw, TheModeCardsTurnHalfATurnInTenFramesAcrossZero) {
    struct Case {
        int side, from, ofs, to;
    };
    const Case cases[] = {{0, 315, 18, 135}, {0, 135, -18, 315}, {1, 225, -18, 45}, {1, 45, 18, 225}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " from " << c.from);
        PL_DATA* pl = c.side ? &pl2data : &pl1data;
        pl->controller = 0;
        decidePlayer[c.side] = 1;
        modeAngle[c.side] = c.from;
        modeOfsAngle[c.side] = c.ofs;
        for (int i = 0; i < 9; ++i) drawFace();
        EXPECT_NE(modeAngle[c.side], c.to);
        EXPECT_NE(modeOfsAngle[c.side], 0);
        drawFace();
        EXPECT_EQ(modeAngle[c.side], c.to);
        EXPECT_EQ(modeOfsAngle[c.side], 0);
    }
}

// The card behind is recorded first and the card in front after it, at rest
// and at every step of a turn.
TEST_F(PlselDraw, TheCardBehindIsDrawnBeforeTheCardInFrontAtEveryStepOfATurn) {
    decidePlayer[0] = decidePlayer[1] = 1;
    modeSelFlag = 1;
    pl2data.controller = 0;
    for (int side = 0; side < 2; ++side) {
        PL_DATA* pl = side ? &pl2data : &pl1data;
        for (int a = 0; a < 360; a += 18) {
            SCOPED_TRACE(testing::Message() << "side " << side << " angle " << a);
            modeAngle[side] = a;
            draws();
            drawMode(pl);
            const auto d = draws();
            ASSERT_FALSE(d.empty());
            // The title bars and the front card lie at one depth, the card behind
            // at the other: the title bars, then the card behind, then the front.
            float nearest = 1e9f, farthest = -1e9f;
            for (const auto& c : d) {
                nearest = std::min(nearest, c.vertices[0].sz);
                farthest = std::max(farthest, c.vertices[0].sz);
            }
            ASSERT_LT(nearest, farthest) << "two cards at two depths";
            size_t first = d.size(), last = 0;
            for (size_t i = 0; i < d.size(); ++i)
                if (d[i].vertices[0].sz == farthest) {
                    first = std::min(first, i);
                    last = i;
                }
            for (size_t i = first; i <= last; ++i) EXPECT_EQ(d[i].vertices[0].sz, farthest) << "the card behind in one go";
            EXPECT_LT(last + 1, d.size()) << "the front card after it";
        }
    }
}

TEST_F(PlselDraw, TheTimerSitsHigherWithRavosRowAndSlidesDownInTheModePhase) {
    auto digitTop = [this](int ravo, int mode) {
        selRavoFlag = int8_t(ravo);
        modeSelFlag = mode;
        drawTime(899);
        const auto d = draws();
        EXPECT_EQ(d.size(), 3u) << "two digits and the label";
        return d.empty() ? 0.0f : d[0].vertices[0].sy;
    };
    const float plain = digitTop(0, 0), ravo = digitTop(1, 0), low = digitTop(1, 20), lower = digitTop(0, 9);
    const float unit = 480.0f / 240.0f;  // display pixels a 2D unit, y down
    EXPECT_FLOAT_EQ(plain - ravo, 34 * unit);
    EXPECT_FLOAT_EQ(low - plain, 12 * unit) << "held at -12";
    EXPECT_FLOAT_EQ(lower - plain, 12 * unit);
}

TEST_F(PlselDraw, TheProfileShowsOnlyAgainstTheCpuOrDuringTheAnnouncement) {
    drawProfile(&pl1data);
    EXPECT_EQ(profileSize[0], 1) << "against the CPU";
    pl2data.controller = 0;
    drawProfile(&pl1data);
    EXPECT_EQ(profileSize[0], 1) << "not against a person";
    bargeInFlag = 5;
    drawProfile(&pl1data);
    EXPECT_EQ(profileSize[0], 2) << "during the announcement";
    pl1data.controller = 1;
    drawProfile(&pl1data);
    EXPECT_EQ(profileSize[0], 2) << "never for the CPU side";
}

TEST_F(PlselDraw, APanelWhoseCornersDoNotAllProjectIsLeftOut) {
    fov = 60.375f;
    initCameraWork();
    const float eye[3] = {0, 0, -260}, dir[3] = {0, 0, 1};
    NgrLookAt(eye, dir, upperDirection);
    plselPanelHome();
    plselPanelStart();
    for (int f = 0; f < FIGHTER_NUM; ++f) selOK_Flag[f] = -1;
    selOK_Flag[FT_DORAK] = FT_DORAK;
    PLSEL_PANEL& p = plselPanel[FT_DORAK];
    p.target[0] = p.target[1] = 0;
    p.target[2] = 1000;  // far ahead: it stays in view
    p.pos[0] = p.pos[1] = p.pos[2] = 0;
    plselPanelsOut();
    EXPECT_EQ(draws().size(), 1u);
    p.pos[2] = -300;  // behind the eye
    p.target[2] = -1000;
    plselPanelsOut();
    EXPECT_EQ(draws().size(), 0u);
}

}  // namespace

}  // namespace plsel_draw_test
