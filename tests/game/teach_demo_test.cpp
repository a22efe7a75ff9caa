// The teaching demo: the recordings' lengths and caption cues, the pad words fed
// from them (the spare bit cleared, side 1's cue bit passed on, a count of 0
// played once), the cue pairs that stop and resume time and move the caption,
// lesson 1's positioning assist, the view-35 camera holding in time stop, and
// the lessons in turn as the attract process plays them in the whole game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/Teach.h"
#include "game/demo.h"
#include "state/world.h"
#include "platform/headless/headless.h"
#include "player/kekkai.h"
#include "player/plctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "program/mainx.h"
#include "runtime/tsTypes.h"
#include "stage/camera.h"
#include "stage/cameraWork.h"
#include "support/game_session.h"
#include "support/game_state.h"
#include "support/library_state.h"

namespace teach_demo_test {

namespace {

struct PLAYED {
    int frames = 0;         // frames both sides were fed
    std::vector<int> cues;  // frames (from 1) on which side 2's cue rose
};

// Plays two lists as the lesson's loop does, the input processes' copy of the
// pad words standing in between frames.
PLAYED play(const TEACH_ENTRY* side1, const TEACH_ENTRY* side2) {
    PLAYED p;
    TEACH_SIDE s[2];
    teachSideStart(&s[0], 0, side1);
    teachSideStart(&s[1], 1, side2);
    while (teachSideStep(&s[0]) && teachSideStep(&s[1])) {
        ++p.frames;
        if (teachCueRises(s[1])) p.cues.push_back(p.frames);
        pl1data.padLevel = uint16_t(p1Ctrl);
        pl2data.padLevel = uint16_t(p2Ctrl);
    }
    return p;
}

struct LIST_SIZE {
    int entries;  // the end marker included
    int frames;
};
LIST_SIZE sizeOf(const TEACH_ENTRY* list) {
    LIST_SIZE n{0, 0};
    for (; list[n.entries].frames != TEACH_END; ++n.entries) n.frames += list[n.entries].frames;
    ++n.entries;
    return n;
}

class TeachLogic : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        TSInit();
    }
    void TearDown() override {
        TSInit();
        kstest::resetGameState();
    }
    // One frame of the kernel, as the frame loop serves it.
    static void pass() {
        TSServeProcess();
        TSSortProcess();
    }
};

TEST_F(TeachLogic, RecordingsPlayTheirLengthsWithTheirCues) {
    struct Case {
        int lesson;
        LIST_SIZE side1, side2;
        int plays;
        std::vector<int> cues;
    } cases[] = {
        {0, {50, 1601}, {36, 1601}, 1601, {62, 292, 502, 742, 962, 1252}},
        {1, {41, 2034}, {38, 2034}, 2034, {62, 262, 472, 672, 872, 1092, 1162, 1292, 1559, 1852}},
        // Side 2's list ends first: side 1's last 18 frames are never played.
        {2, {39, 1734}, {33, 1716}, 1716, {81, 212, 262, 462, 671, 788, 1003, 1225, 1443, 1563}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        const TEACH_ENTRY* a = ctrlData[c.lesson];
        const TEACH_ENTRY* b = ctrlData[TEACH_KIND_NUM + c.lesson];
        EXPECT_EQ(sizeOf(a).entries, c.side1.entries);
        EXPECT_EQ(sizeOf(a).frames, c.side1.frames);
        EXPECT_EQ(sizeOf(b).entries, c.side2.entries);
        EXPECT_EQ(sizeOf(b).frames, c.side2.frames);
        const PLAYED p = play(a, b);
        EXPECT_EQ(p.frames, c.plays);
        EXPECT_EQ(p.cues, c.cues);
        EXPECT_EQ(p.cues.size() % 2, 0u) << "cues come in pairs";
    }
}

TEST_F(TeachLogic, RecordedWordsReplaceLeverAndButtonsOnly) {
    // The sampled word's bits outside lever and buttons survive; the spare bit
    // never reaches the fighter; side 1's cue bit is an ordinary bit, side 2's
    // is the recording's alone.
    struct Case {
        int side;
        uint32_t sampled, recorded, want;
    } cases[] = {
        {0, 0, PAD_UP | PAD_WEAK | TEACH_PAD_SPARE, PAD_UP | PAD_WEAK},
        {0, PAD_START | PAD_LEFT | PAD_WOLF_START, PAD_GUARD, PAD_GUARD | PAD_WOLF_START},
        {0, 0, PAD_STRONG | TEACH_PAD_CUE, PAD_STRONG | TEACH_PAD_CUE},
        {0, TEACH_PAD_CUE, 0, TEACH_PAD_CUE},
        {1, TEACH_PAD_CUE | 0x0002, 0, 0x0002},
        {1, 0, PAD_LEFT | TEACH_PAD_CUE | TEACH_PAD_SPARE, PAD_LEFT | TEACH_PAD_CUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << std::hex << c.sampled << " " << c.recorded);
        const TEACH_ENTRY list[] = {{uint16_t(c.recorded), 3}, {0, TEACH_END}};
        PL_DATA* pl = c.side == 0 ? &pl1data : &pl2data;
        pl->controller = 0;
        pl->padLevel = PAD_WEAK;  // last frame's word, as the input process copied it
        TEACH_SIDE s;
        teachSideStart(&s, c.side, list);
        *s.ctrl = c.sampled;
        ASSERT_TRUE(teachSideStep(&s));
        EXPECT_EQ(*s.ctrl, c.want);
        EXPECT_EQ(*s.old, uint32_t(PAD_WEAK));
        EXPECT_EQ(*s.trg, c.want & ~uint32_t(PAD_WEAK));
        EXPECT_EQ(pl->keyHistory ? pl->keyHistory[0] : (c.side ? key2data : key1data)[0], uint16_t(c.want));
    }
    // Side 1's cue bit never starts a caption: only side 2's list is asked.
    const TEACH_ENTRY cueing[] = {{0, 1}, {TEACH_PAD_CUE, 1}, {0, 1}, {0, TEACH_END}};
    const TEACH_ENTRY quiet[] = {{0, 3}, {0, TEACH_END}};
    EXPECT_TRUE(play(cueing, quiet).cues.empty());
    EXPECT_EQ(play(quiet, cueing).cues, std::vector<int>{2});
}

TEST_F(TeachLogic, ACountBelowOneIsPlayedOnce) {
    // Taken as it stands, a count of 0 would leave the side's count below zero
    // and the lesson would never end.
    const TEACH_ENTRY zero[] = {{PAD_WEAK, 0}, {PAD_STRONG, 2}, {PAD_GUARD, 0}, {0, TEACH_END}};
    const TEACH_ENTRY longer[] = {{0, 50}, {0, TEACH_END}};
    TEACH_SIDE s;
    teachSideStart(&s, 0, zero);
    std::vector<uint32_t> words;
    while (teachSideStep(&s) && words.size() < 10) words.push_back(p1Ctrl);
    EXPECT_EQ(words, (std::vector<uint32_t>{PAD_WEAK, PAD_STRONG, PAD_STRONG, PAD_GUARD}));
    EXPECT_EQ(play(zero, longer).frames, 4);
    EXPECT_EQ(play(longer, zero).frames, 4);
    const TEACH_ENTRY empty[] = {{0, TEACH_END}};
    EXPECT_EQ(play(empty, longer).frames, 0);
}

TEST_F(TeachLogic, CuePairsStopAndResumeTimeAndMoveTheCaption) {
    // Lesson 1's captions begin at item 3; every first cue of a pair stops time
    // (on the next frame) and moves on a line, the second resumes and leaves it.
    struct Step {
        int item, sentence;
    } want[] = {{3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}};
    teachItem = sentenceNo = -1;  // as the lesson's set-up leaves them
    for (const Step& w : want) {
        ASSERT_EQ(timeStop, 0);
        teachCue(1);
        EXPECT_EQ(teachItem, w.item);
        EXPECT_EQ(sentenceNo, w.sentence);
        pass();
        pass();
        EXPECT_EQ(timeStop, 1);
        pass();
        EXPECT_EQ(timeStop, 1) << "time stays stopped until the second cue";
        teachCue(1);
        EXPECT_EQ(teachItem, w.item) << "the resuming cue leaves the caption";
        EXPECT_EQ(sentenceNo, w.sentence);
        pass();
        pass();
        pass();
        EXPECT_EQ(timeStop, 0);
        EXPECT_EQ(TSCountActiveProcess(PROC_FREE), 0) << "both toggles ended";
    }
}

TEST_F(TeachLogic, LessonOneAssistPullsBothFightersIntoPlace) {
    struct Case {
        int item, sentence, stop;
        uint32_t status;
        uint8_t flags;
        float x1, y1, x2, y2;        // before
        float wx1, wy1, wx2, wy2;    // after one frame
        uint8_t wantFlags;
    } cases[] = {
        {4, 1, 0, 0, 0, 0, 0, 1000, 300, 20, 0, 1000, 280, 1},
        {4, 1, 0, 0, 1, 600, 10, 700, 300, 600, 10, 712, 284, 3},
        {4, 1, 0, 0, 3, 600, 0, 1000, -95, 600, 0, 1000, -95, 7},
        {4, 1, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 7},
        {4, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {4, 1, 0, PL_ST_BARRIER, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << "/" << c.sentence << " stop " << c.stop << " flags "
                                        << int(c.flags));
        teachItem = int8_t(c.item);
        sentenceNo = int8_t(c.sentence);
        timeStop = uint8_t(c.stop);
        pl1data.status = c.status;
        pl1data.posX = c.x1, pl1data.posY = c.y1;
        pl2data.posX = c.x2, pl2data.posY = c.y2;
        uint8_t flags = c.flags;
        teachAssist(&flags);
        EXPECT_NEAR(pl1data.posX, c.wx1, 1e-3f);
        EXPECT_NEAR(pl1data.posY, c.wy1, 1e-3f);
        EXPECT_NEAR(pl2data.posX, c.wx2, 1e-3f);
        EXPECT_NEAR(pl2data.posY, c.wy2, 1e-3f);
        EXPECT_EQ(flags, c.wantFlags);
    }
}

// ---- the camera ----------------------------------------------------------------------

void cameraBody(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    viewNumber = viewNumOld = CAM_VIEW_TEACH;
    initTeachSub();
    teachCameraSub();
}

class TeachCamera : public kstest::RecordingLibraryTest {
protected:
    void SetUp() override {
        RecordingLibraryTest::SetUp();
        kstest::resetGameState();
        TSInit();
    }
    void TearDown() override {
        TSInit();
        kstest::resetGameState();
        RecordingLibraryTest::TearDown();
    }
    void pass() {
        TSServeProcess();
        TSSortProcess();
        dev.calls.clear();
    }
    static void place(float x1, float y1, float x2, float y2) {
        pl1data.posX = x1, pl1data.posY = y1, pl1data.posZ = 0;
        pl2data.posX = x2, pl2data.posY = y2, pl2data.posZ = 0;
    }
};

TEST_F(TeachCamera, SnapsBehindTheFightersAndKeepsInsideTheWalls) {
    struct Case {
        float x1, y1, x2, y2, width;
        float r;  // the framing distance: the spacing (y counted 1.67 times) x 1.1, at least 500
    } cases[] = {
        {-500, 0, 500, 0, 4000, 1100},
        {-100, 0, 100, 0, 4000, 500},
        {0, -300, 0, 300, 4000, 600 * 1.6695652f * 1.1f},
        {-1500, 1200, 1500, -1200, 1000, std::sqrt(3000 * 3000 + 4006.9565f * 4006.9565f) * 1.1f},  // a narrow arena
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        place(c.x1, c.y1, c.x2, c.y2);
        kekkaiWidth = c.width;
        initTeachSub();
        const float centre[3] = {(c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2 - c.r * 0.175f, 0};
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(centerPosition[k], centre[k], 0.5f);
            EXPECT_FLOAT_EQ(centerPosTarget[k], centerPosition[k]);
            EXPECT_FLOAT_EQ(cameraPosition[k], cameraPosTarget[k]) << "snapped";
        }
        EXPECT_FLOAT_EQ(targetPosition[2], 6400.0f);
        // Out from the look-at point away from (0, 0, 6400), 300 further back.
        const float d[3] = {centre[0], centre[1], -6400};
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const float wall = c.width / 2;
        EXPECT_NEAR(cameraPosition[0], std::fmax(-wall, std::fmin(wall, centre[0] + d[0] / len * c.r)), 0.5f);
        EXPECT_NEAR(cameraPosition[1], std::fmax(-wall, std::fmin(wall, centre[1] + d[1] / len * c.r)), 0.5f);
        EXPECT_NEAR(cameraPosition[2], d[2] / len * c.r - 300, 0.5f);
    }
}

TEST_F(TeachCamera, HoldsInTimeStopAndEasesOnFromWhereItStopped) {
    place(-400, 0, 400, 0);
    ASSERT_NE(TSCreateProcess2(PROC_CAMERA_MAIN, cameraBody, 8192, 64, nullptr), nullptr);
    TSSortProcess();
    pass();
    pass();
    place(-1200, 600, 600, -200);
    timeStop = 1;
    float eye[3], look[3];
    for (int k = 0; k < 3; ++k) eye[k] = cameraPosition[k], look[k] = centerPosition[k];
    for (int i = 0; i < 5; ++i) pass();
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(cameraPosition[k], eye[k]);
        EXPECT_FLOAT_EQ(centerPosition[k], look[k]);
    }
    timeStop = 0;
    pass();
    // One easing step from where it stood, not a cut to the new framing.
    for (int k = 0; k < 2; ++k) {
        EXPECT_NE(cameraPosition[k], eye[k]);
        EXPECT_LT(std::fabs(cameraPosition[k] - eye[k]), std::fabs(cameraPosTarget[k] - eye[k]));
        EXPECT_LT(std::fabs(centerPosition[k] - look[k]), std::fabs(centerPosTarget[k] - look[k]));
    }
    for (int i = 0; i < 150; ++i) pass();
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(cameraPosition[k], cameraPosTarget[k], 5.0f);
        EXPECT_NEAR(centerPosition[k], centerPosTarget[k], 5.0f);
    }
}

// ---- the lessons in the whole game ------------------------------------------------------

// Short recordings in place of the built-in ones: lesson 0 stops time for 14
// frames under its first caption, the others run 6 frames; side 1 stands still
// for its first two frames, so its place is seen as the set-up left it.
const TEACH_ENTRY kSide1Long[] = {{0, 2}, {PAD_RIGHT | TEACH_PAD_SPARE, 18}, {0, TEACH_END}};
const TEACH_ENTRY kSide2Long[] = {{0, 1}, {TEACH_PAD_CUE, 1}, {0, 14}, {TEACH_PAD_CUE, 1}, {0, 3}, {0, TEACH_END}};
const TEACH_ENTRY kSide1Short[] = {{0, 2}, {PAD_LEFT, 4}, {0, TEACH_END}};
const TEACH_ENTRY kSide2Short[] = {{0, 6}, {0, TEACH_END}};

std::vector<int> lessonsSeen;

// The attract process's part: four lessons in a row.
void attractBody(void*) {
    TS_EVENT ev;
    TSGetEvent(&ev);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    for (int i = 0; i < 4; ++i) {
        teachDemo();
        lessonsSeen.push_back(teachKind);
    }
    for (;;) TSNextProcess(1);
}

struct AT_START {
    bool seen = false;
    uint16_t fighter[2]{};
    uint8_t controller[2]{}, ctrlMode[2]{};
    float x[2]{}, y[2]{};
    float x1Later = 0;  // side 1's x after its recording's last frame
    int view = -1, stage = -1;
};

class TeachGame : public kstest::GameSession {};

// A whole game because the lesson builds and tears down a match of its own in
// the attract process; the recordings are cut to a few frames and only one frame
// (a caption in time stop) is drawn.
TEST_F(TeachGame, LessonsFollowInTurnWithCaptionsAndLeaveNothingBehind) {
    lessonsSeen.clear();
    ASSERT_TRUE(start());
    for (int i = 0; i < 400 && TSCountActiveProcess(PROC_DEMO) == 0; ++i) ASSERT_EQ(runFrames(1), 1);
    ASSERT_GT(TSCountActiveProcess(PROC_DEMO), 0);
    // The attract process's place taken by one that plays the lessons.
    TSDealJob(PROC_DEMO, TS_JOB_KILL);
    TSSortProcess();
    ASSERT_NE(TSCreateProcess2(PROC_DEMO, attractBody, 16384, 2, nullptr), nullptr);
    // An earlier game's AUTO mode is not the lesson's.
    pl1data.ctrlMode = pl2data.ctrlMode = 1;
    teachTest.lists[0] = kSide1Long;
    teachTest.lists[3] = kSide2Long;
    for (int l = 1; l < TEACH_KIND_NUM; ++l) {
        teachTest.lists[l] = kSide1Short;
        teachTest.lists[TEACH_KIND_NUM + l] = kSide2Short;
    }

    AT_START at[4];
    bool captionDrawn = false, stoppedInLesson0 = false;
    for (int f = 0; f < 600 && lessonsSeen.size() < 4; ++f) {
        // The caption's panel is up 8 frames into the stop: that frame is drawn.
        const bool look = !captionDrawn && teachFlag && teachKind == 0 && timeStop && teachPlayFrames == 10;
        if (look) {
            ASSERT_GE(runFramesToLook(2), 1);
            captionDrawn = true;
            int w = 0, h = 0;
            const std::vector<uint16_t>& frame = plat::headless::presentedFrame(&w, &h);
            ASSERT_EQ(size_t(w) * h, frame.size());
            // The caption panel (x 76..382, y 84..156 of the 384 x 240 space) is
            // drawn with many colours.
            std::set<uint16_t> panel;
            for (int y = h * (240 - 150) / 240; y < h * (240 - 90) / 240; ++y)
                for (int x = w * 90 / 384; x < w * 370 / 384; ++x) panel.insert(kstest::pixel(frame, w, x, y));
            EXPECT_GT(panel.size(), 16u) << "a designed caption panel";
            if (const char* dir = std::getenv("KS_TEST_TMP")) {
                static const std::vector<uint16_t>* shown;
                static int sw;
                shown = &frame, sw = w;
                kstest::writeBitmap24(std::string(dir) + "/teach_caption.bmp", w, h, [](int x, int y) {
                    const uint16_t c = kstest::pixel(*shown, sw, x, y);
                    return uint32_t((c >> 11) * 255 / 31) << 16 | uint32_t(((c >> 5) & 63) * 255 / 63) << 8 |
                           uint32_t((c & 31) * 255 / 31);
                });
            }
        } else {
            ASSERT_EQ(runFrames(1), 1);
        }
        const size_t n = lessonsSeen.size();
        if (n < 4 && teachFlag && teachPlayFrames == 1 && !at[n].seen) {
            AT_START& a = at[n];
            a.seen = true;
            const PL_DATA* pl[2] = {&pl1data, &pl2data};
            for (int s = 0; s < 2; ++s) {
                a.fighter[s] = pl[s]->fighter;
                a.controller[s] = pl[s]->controller;
                a.ctrlMode[s] = pl[s]->ctrlMode;
                a.x[s] = pl[s]->posX;
                a.y[s] = pl[s]->posY;
            }
            a.view = viewNumber;
            a.stage = stageNumber;
        }
        if (n < 4 && teachFlag && teachPlayFrames == 6) at[n].x1Later = pl1data.posX;
        if (teachFlag && teachKind == 0 && timeStop) stoppedInLesson0 = true;
    }
    ASSERT_EQ(lessonsSeen, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_TRUE(captionDrawn);
    EXPECT_TRUE(stoppedInLesson0);
    const float place[3][2] = {{750, -750}, {250, -250}, {300, -300}};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const AT_START& a = at[n];
        ASSERT_TRUE(a.seen);
        EXPECT_EQ(a.fighter[0], FT_DORAK);
        EXPECT_EQ(a.fighter[1], FT_NESSA);
        EXPECT_EQ(a.controller[0], 0);
        EXPECT_EQ(a.controller[1], 0);
        EXPECT_EQ(a.ctrlMode[0], 0);
        EXPECT_EQ(a.ctrlMode[1], 0);
        EXPECT_EQ(a.view, CAM_VIEW_TEACH);
        EXPECT_EQ(a.stage, 0);
        EXPECT_NEAR(a.x[0], place[lessonsSeen[n]][0], 30.0f);
        EXPECT_NEAR(a.x[1], place[lessonsSeen[n]][1], 30.0f);
    }
    EXPECT_NEAR(at[0].y[0], -500.0f, 30.0f);
    // Lessons 1 and 2 run without a pause: side 1's recorded lever moved it.
    for (int n : {1, 2}) EXPECT_GT(std::fabs(at[n].x1Later - at[n].x[0]), 10.0f) << "lesson " << n;
    // Torn down: the records back to the CPU, no process of the lesson left.
    EXPECT_EQ(teachFlag, 0);
    EXPECT_EQ(pl1data.controller, 1);
    EXPECT_EQ(pl2data.controller, 1);
    for (int type : {PROC_PLAYER1, PROC_PLAYER2, PROC_PL_CTRL, PROC_CAMERA_MAIN, PROC_DRAW, PROC_GAME_DISPLAY,
                     PROC_HAIKEI_MAIN, PROC_KEKKAI_MAIN, PROC_HIT_CHECK, PROC_AWAY})
        EXPECT_EQ(TSCountActiveProcess(type), 0) << "type " << type;
    teachTest = TEACH_TEST{};
}

}  // namespace

}  // namespace teach_demo_test
