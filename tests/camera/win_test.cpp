// The one-fighter views: the victory shot's path and its kinds (an unknown kind
// plays the neutral path, only the story clear shot yields to start, its episode
// index kept inside the table), the defeat shot's coast after its path, the
// episode clear's dolly onto the loser and orbit round the winner, the story talk
// shot by the talking side, and the hide mark on whoever is kept out of a shot.
#include "camera_fixture.h"

#include "runtime/di.h"

#include "game/Story.h"

namespace win_test {

namespace {

using camtest::CameraTest;
using camtest::dist3;

class WinViews : public CameraTest {
protected:
    static bool hidden(const PL_DATA* pl) { return (pl->status & PL_ST_HIDDEN) != 0; }
    // The camera started in the fight view, then `view` asked for about `pl`.
    // (The camera process clears the shot kind when it starts: `kind` is set after.)
    void request(int32_t view, PL_DATA* pl, int8_t kind = 0, int settle = 3, int32_t from = CAM_VIEW_FIGHT2) {
        startInView(from, settle);
        cameraStoryFlag = kind;
        cameraTargetPlayer = pl;
        viewNumber = view;
        frame();
    }
    void TearDown() override {
        p1Ctrl = p2Ctrl = 0;
        talkPlID = 0;
        CameraTest::TearDown();
    }
};

TEST_F(WinViews, VictoryShotFliesTheFightersPathAndHidesTheOther) {
    request(CAM_VIEW_WIN, &pl1data, 1);
    EXPECT_TRUE(hidden(&pl2data));
    EXPECT_FALSE(hidden(&pl1data));
    EXPECT_EQ(count, 100);
    EXPECT_FLOAT_EQ(fov, 33.4f);
    // The eye is the fighter plus the path's point, turned as the fighter stands.
    float point[3], offset[3];
    cameraPathPoint(winDemoCamera1[FT_RAVO][1], count, point);
    cameraTurnOffset(&pl1data, point, offset, true);
    EXPECT_NEAR(cameraPosition[0], pl1data.posX + offset[0], 0.01f);
    EXPECT_NEAR(cameraPosition[1], pl1data.posY + offset[1], 0.01f);
    EXPECT_TRUE(camtest::projectionFinite());
    viewNumber = CAM_VIEW_FIGHT2;
    frames(2);
    EXPECT_FALSE(hidden(&pl2data)) << "the mark goes with the view";
}

TEST_F(WinViews, KindsOutsideTheTablePlayTheNeutralPath) {
    float withKind0[3] = {};
    for (int8_t kind : {int8_t(0), int8_t(14), int8_t(-3)}) {
        SCOPED_TRACE(int(kind));
        TSInit();
        request(CAM_VIEW_WIN, &pl1data, kind);
        frames(20);
        if (kind == 0)
            for (int k = 0; k < 3; ++k) withKind0[k] = cameraPosition[k];
        else
            EXPECT_LT(dist3(cameraPosition, withKind0), 0.01f);
    }
}

TEST_F(WinViews, OnlyTheStoryClearShotYieldsToStart) {
    episode = 3;
    for (int8_t kind : {int8_t(5), int8_t(1)}) {
        SCOPED_TRACE(int(kind));
        TSInit();
        request(CAM_VIEW_WIN, &pl1data, kind);
        p1Ctrl = PAD_START;
        frame();
        p1Ctrl = 0;
        const CAMERA_PATH* path = kind == 5 ? playerClearData[FT_RAVO][1].pathSide0 : winDemoCamera1[FT_RAVO][1];
        if (kind == 5)
            EXPECT_EQ(count, cameraPathEnd(path)) << "the shot jumps to its end";
        else
            EXPECT_EQ(count, 200);
    }
}

TEST_F(WinViews, TheStoryClearShotOfTheFirstEpisodeStaysInsideTheTable) {
    // The clear shot belongs to the episode before the current one: in the first
    // episode there is none, and the shot takes the fighter's first victory path.
    episode = 1;
    request(CAM_VIEW_WIN, &pl1data, 5);
    frames(5);
    EXPECT_EQ(count, 600);
    EXPECT_TRUE(camtest::finite3(cameraPosition));
    EXPECT_TRUE(camtest::projectionFinite());
}

TEST_F(WinViews, DefeatShotCoastsWithHalvingStepsAfterItsPath) {
    startInView(CAM_VIEW_FIGHT2, 2);
    cameraStoryFlag = 1;
    cameraTargetPlayer = &pl2data;
    viewNumber = CAM_VIEW_LOSE;
    // The loser turns while the one-point path runs, so its eye moves each frame.
    for (int i = 0; i < 21; ++i) {
        pl2data.rotY = uint16_t(pl2data.rotY + 24);
        frame();
    }
    EXPECT_EQ(count, 30 + 21 * 100) << "21 frames from 30 pass the limit of 2048";
    EXPECT_TRUE(hidden(&pl1data));
    float e0[3], e1[3], e2[3];
    for (int k = 0; k < 3; ++k) e0[k] = cameraPosition[k];
    frame();
    EXPECT_EQ(count, 2048);
    for (int k = 0; k < 3; ++k) e1[k] = cameraPosition[k];
    frame();
    for (int k = 0; k < 3; ++k) e2[k] = cameraPosition[k];
    const float d1 = dist3(e0, e1), d2 = dist3(e1, e2);
    EXPECT_GT(d1, 1.0f) << "the eye coasts on";
    EXPECT_NEAR(d2, d1 / 2.0f, 0.01f);
    frames(30);
    float e3[3];
    for (int k = 0; k < 3; ++k) e3[k] = cameraPosition[k];
    EXPECT_NEAR(dist3(e0, e3), 2.0f * d1, 0.05f) << "and comes to rest";
}

TEST_F(WinViews, EpisodeClearDollyClosesInOnTheLoser) {
    // The loser far to the side of the fixed view's eye: the dolly runs while the
    // look-at point is more than 500 to the side of the eye.
    pl2data.vital = -1;
    camtest::place(&pl2data, -2500.0f, 0.0f);
    request(CAM_VIEW_CLEAR_LOSER, &pl2data, 0, 2, CAM_VIEW_FIXED);
    EXPECT_TRUE(hidden(&pl1data)) << "the winner is kept out";
    frames(40);
    const float loser[3] = {pl2data.posX, pl2data.posY, pl2data.posZ};
    float before[3];
    for (int k = 0; k < 3; ++k) before[k] = cameraPosition[k];
    frames(10);
    EXPECT_NEAR(dist3(before, cameraPosition), 20.0f, 0.5f) << "2 units a frame";
    EXPECT_LT(dist3(cameraPosition, loser), dist3(before, loser));
    EXPECT_FLOAT_EQ(fov, 63.0f);
    viewNumber = CAM_VIEW_FIGHT2;
    frames(2);
    EXPECT_FALSE(hidden(&pl1data));
}

TEST_F(WinViews, EpisodeClearOrbitGoesRoundTheWinnerIn1366Frames) {
    request(CAM_VIEW_CLEAR_WINNER, &pl2data);  // the loser is player 2
    EXPECT_TRUE(hidden(&pl2data));
    const float winner[3] = {pl1data.posX, pl1data.posY, pl1data.posZ};
    EXPECT_NEAR(dist3(cameraPosition, winner), 1500.0f, 0.5f);
    float start[3];
    for (int k = 0; k < 3; ++k) start[k] = cameraPosition[k];
    frames(683);
    EXPECT_GT(dist3(cameraPosition, start), 2000.0f) << "half a turn: the far side";
    frames(683);
    EXPECT_LT(dist3(cameraPosition, start), 10.0f) << "a whole turn";
    viewNumber = CAM_VIEW_FIGHT2;
    frames(2);
    EXPECT_FALSE(hidden(&pl2data));
}

TEST_F(WinViews, TalkShotFramesTheTalkingSideAndIgnoresOtherNumbers) {
    pl1data.fighter = pl2data.fighter = FT_SOLEN;
    episode = 2;
    storyDemoTime = 1;
    talkPlID = 2;
    request(CAM_VIEW_TALK, &pl1data);
    float eye[3];
    for (int k = 0; k < 3; ++k) eye[k] = cameraPosition[k];
    frames(5);
    EXPECT_LT(dist3(eye, cameraPosition), 0.01f) << "a talker of 2 changes nothing";
    EXPECT_FALSE(hidden(&pl1data));
    EXPECT_FALSE(hidden(&pl2data));
    talkPlID = 0;
    frame();
    EXPECT_TRUE(hidden(&pl2data));
    EXPECT_FALSE(hidden(&pl1data));
    EXPECT_FLOAT_EQ(fov, 33.4f);
    talkPlID = 1;
    frame();
    EXPECT_TRUE(hidden(&pl1data)) << "the mark moves to the other fighter";
    EXPECT_FALSE(hidden(&pl2data));
    viewNumber = CAM_VIEW_FREE;  // requests are ignored while the talk runs
    frames(3);
    EXPECT_TRUE(hidden(&pl1data));
    storyDemoTime = 0;
    frames(2);
    EXPECT_FALSE(hidden(&pl1data));
    EXPECT_FALSE(hidden(&pl2data));
    EXPECT_EQ(viewNumber, stgViewNum);
    EXPECT_FLOAT_EQ(fov, 63.0f);
}

TEST_F(WinViews, TalkShotLastsElevenFramesWithoutAStoryScene) {
    storyDemoTime = 0;
    request(CAM_VIEW_TALK, &pl1data);
    int frames38 = 1;
    while (viewNumber == CAM_VIEW_TALK && frames38 < 50) {
        frame();
        ++frames38;
    }
    EXPECT_EQ(frames38, 12) << "11 frames of the talk shot, the fight view back in the 12th";
}

}  // namespace

}  // namespace win_test
