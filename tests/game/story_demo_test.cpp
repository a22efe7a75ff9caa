// Story mode: which scene belongs to a moment (checkInsertDemo), the story
// process released as the match releases it (the letterbox bars landing on
// their targets, the pages advanced by a button, a skip of the post-match
// part), the picture sequences' rules (buttons in the ending, the empty third
// group, the late tunes, the opaque black of the time-skip, preDemoFlag), and
// the story's data agreeing with the page tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VXLlib/Ngru2Dfunction.h"
#include "game/Story.h"
#include "game/mother.h"
#include "game/storyScript.h"
#include "platform/plat.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/sound.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "state/world.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/library_state.h"

namespace story_demo_test {
namespace {

void storyGame(int fighter, int episodeNo, int roundsWon) {
    storyOkFlag = 1;
    storyFlag = 1;
    debugFlag = 0;
    pl1data.controller = 0;
    pl2data.controller = 1;
    pl1data.fighter = uint16_t(fighter);
    pl1data.roundsWon = uint8_t(roundsWon);
    episode = uint8_t(episodeNo);
    preDemoFlag[0] = preDemoFlag[1] = 0;
}

class StoryRule : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        pl1data.side = 0;
        pl2data.side = 1;
        pl1data.opponent = &pl2data;
        pl2data.opponent = &pl1data;
    }
    void TearDown() override { kstest::resetGameState(); }
};

TEST_F(StoryRule, CheckInsertDemoTable) {
    struct Case {
        int fighter, episode, roundsWon;
        bool shown;
        int32_t want;
    } cases[] = {
        // Fighter 0: no dialogue, the mid sequence before the 8th match, the ending after it.
        {0, 1, 0, false, 4}, {0, 4, 0, false, 4}, {0, 7, 0, false, 4}, {0, 8, 0, false, 1},
        {0, 2, 1, false, 4}, {0, 8, 1, false, 4}, {0, 9, 1, false, 2},
        // Fighter 9: the mid sequence before the 7th match, its post-match page after.
        {9, 7, 0, false, 1}, {9, 8, 1, false, 0}, {9, 8, 0, false, 0},
        // Fighters 5, 6 and 10: the mid sequence after the won match of episodes 7, 6 and 5.
        {5, 8, 1, false, 1}, {6, 7, 1, false, 1}, {10, 6, 1, false, 1},
        {5, 8, 0, false, 0}, {6, 8, 0, false, 0}, {5, 9, 1, false, 2}, {10, 9, 1, false, 2},
        // Others: a dialogue before and after each match; a shown scene is not again.
        {2, 3, 0, false, 0}, {2, 3, 0, true, 3}, {2, 4, 1, false, 0}, {2, 8, 0, false, 1},
        {2, 8, 0, true, 3}, {12, 9, 1, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fighter " << c.fighter << " episode " << c.episode << " won "
                                        << c.roundsWon << (c.shown ? " shown" : ""));
        storyGame(c.fighter, c.episode, c.roundsWon);
        preDemoFlag[0] = c.shown ? 1 : 0;
        EXPECT_EQ(checkInsertDemo(), c.want);
    }
    // The story player on side 2.
    storyGame(2, 3, 0);
    pl1data.controller = 1;
    pl2data.controller = 0;
    pl2data.fighter = 0;
    EXPECT_EQ(checkInsertDemo(), 4);
    // Two people, or two CPUs: 3; story mode off: 4.
    storyGame(2, 3, 0);
    pl2data.controller = 0;
    EXPECT_EQ(checkInsertDemo(), 3);
    pl1data.controller = pl2data.controller = 1;
    EXPECT_EQ(checkInsertDemo(), 3);
    for (int off = 0; off < 3; ++off) {
        storyGame(2, 3, 0);
        if (off == 0) storyFlag = 0;
        if (off == 1) storyOkFlag = 0;
        if (off == 2) debugFlag = 1;
        EXPECT_EQ(checkInsertDemo(), 4);
    }
}

TEST(StoryData, ScriptAgreesWithThePageTables) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        for (int e = 0; e < EPISODE_NUM; ++e) {
            const STORY_LIST& l = storyLists[f][e];
            if (f == 0) continue;
            if (messageFile1[f][e] == nullptr) {
                EXPECT_EQ(l.first, -1);
                continue;
            }
            EXPECT_EQ(l.pre, preRoundMessage[f][e]) << "episode " << e + 1;
            EXPECT_EQ(l.post, 1);
            // Each episode's list: the pre-round pages, code 1 (none without
            // pre-round pages), the post-match page, null.
            const char* const* list = messageE[f][e];
            int n = 0;
            while (list[n]) ++n;
            EXPECT_EQ(n, l.pre + (l.pre ? 1 : 0) + 1);
        }
        for (int kind = 0; kind < 2; ++kind) {
            const STORY_LIST& l = storyLists[f][STORY_MID + kind];
            EXPECT_EQ(l.pre, demoMessage[kind][f][0]);
            EXPECT_EQ(l.post, demoMessage[kind][f][1]);
            EXPECT_EQ(l.third, demoMessage[kind][f][2]);
        }
    }
    // Fighter 9's episode 7 has no code 1; fighter 6's third ending group is a wait page.
    EXPECT_EQ(messageE[9][6][1], nullptr);
    EXPECT_NE(messageE[9][6][0], messageCode(MESSAGE_SECTION));
    const char* const* end6 = messageE[6][STORY_END];
    int groups = 0, i = 0;
    for (; end6[i]; ++i)
        if (end6[i] == messageCode(MESSAGE_GROUP)) ++groups;
    EXPECT_EQ(groups, 2);
    EXPECT_EQ(end6[i - 1], messageCode(MESSAGE_WAIT));
    // Every page fits: three lines, 24 cells (less the plate and one on the
    // first line), at most 172 characters, glyphs of the font only; the speaker
    // table names the page's speaker.
    for (const STORY_PAGE& p : storyPages) {
        SCOPED_TRACE(p.text);
        int line = 0, len = 0;
        const int first = p.speaker >= 0 ? 24 - storyName[p.speaker].cells - 1 : 24;
        for (const char* c = p.text; *c; ++c) {
            if (*c == '|') {
                ++line;
                len = 0;
                continue;
            }
            ++len;
            EXPECT_LE(len, line == 0 ? first : 24);
            EXPECT_TRUE(*c == ' ' || messageCharWidth(*c) > 0) << *c;
        }
        EXPECT_LT(line, 3);
        EXPECT_LE(std::strlen(p.text) + 12, 172u);
    }
    for (int f = 0; f < FIGHTER_NUM; ++f)
        for (int part = 0; part < STORY_PARTS; ++part)
            for (const char* const* e = messageE[f][part]; *e; ++e) {
                if (reinterpret_cast<uintptr_t>(*e) > MESSAGE_WAIT) {
                    EXPECT_LE(std::strlen(*e), 172u);
                }
            }
}

// ---- the story process on the generated files -----------------------------------------------

class StoryProcess : public kstest::RecordingLibraryTest {
protected:
    void SetUp() override {
        RecordingLibraryTest::SetUp();
        kstest::resetGameState();
        TSInit();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, kstest::storyDataDir()}));
        Ngr2DForceMode(1, 384, 240);  // the 2D space the game sets at start-up
        windowSizeX = 384;
        windowSizeY = 240;
        pl1data.side = 0;
        pl2data.side = 1;
        pl1data.opponent = &pl2data;
        pl2data.opponent = &pl1data;
        pl1data.condition = COND_NOWPLAYING;
        pl2data.condition = COND_NOTPLAYING;
    }
    void TearDown() override {
        TSInit();
        plat::shutdown();
        kstest::resetGameState();
        RecordingLibraryTest::TearDown();
    }
    // One frame with `pad` newly pressed on side 1.
    void frame(uint32_t pad = 0) {
        p1CtrlTrg = pad;
        TSServeProcess();
        replay();
        TSSortProcess();
        p1CtrlTrg = 0;
        if (gBgmNo >= 0) tunes.push_back(gBgmNo);
        gBgmNo = -1;
    }
    // A release as the match gives it: unlock, then wait while a scene runs
    // (at least one frame), pressing `pad` every `every` frames; the frames waited.
    int release(uint32_t pad = 0, int every = 0, int limit = 4000) {
        TSDealJob(PROC_STORY_DEMO, TS_JOB_UNLOCK);
        int n = 0;
        do {
            frame(every && n % every == every - 1 ? pad : 0);
            if (storyBarY != windowSizeY || storyBarY2 != 0) bars.push_back({storyBarY, storyBarY2});
        } while (storyDemoTime != 0 && ++n < limit);
        return n;
    }
    std::vector<std::pair<int, int>> bars;
    std::vector<int> tunes;
};

TEST_F(StoryProcess, DialogueBarsLandOnTheirTargetsAndASkipClosesThePostMatchPart) {
    // Region 'A' (English pages, bottom bar 63) and 'J' (pre-rendered, 59).
    for (const char region : {'A', 'J'}) {
        SCOPED_TRACE(region);
        systemRam.region = uint8_t(region);
        storyGame(2, 1, 0);
        bars.clear();
        ASSERT_NE(TSCreateProcess(PROC_STORY_DEMO, 4096, 0, nullptr), nullptr);
        frame();
        frame();
        release();  // A: no picture sequence before this match
        EXPECT_EQ(storyDemoTime, 0);
        const int bottom = region == 'J' ? 59 : 63;
        EXPECT_EQ(targetHeight[0], 224);
        EXPECT_EQ(targetHeight[1], bottom);
        // B: a button every 8 frames completes and advances the pages.
        const int frames = release(PAD_WEAK, 8);
        EXPECT_LT(frames, 400) << "three pages typed and advanced by the button";
        ASSERT_FALSE(bars.empty());
        bool landed = false;
        int lastY = 240, lastY2 = 0;
        for (auto [y, y2] : bars) {
            EXPECT_GE(y, 224);
            EXPECT_LE(y2, bottom);
            if (y == 224 && y2 == bottom) landed = true;
            if (!landed) {
                EXPECT_LE(y, lastY);
                EXPECT_GE(y2, lastY2);
            }
            lastY = y;
            lastY2 = y2;
        }
        EXPECT_TRUE(landed) << "the bars rest exactly on their targets";
        EXPECT_EQ(storyBarY, 240);
        EXPECT_EQ(storyBarY2, 0);
        EXPECT_EQ(preDemoFlag[0], 1);

        // C after a won match: a skip once the page shows drops storyDemoTime at once.
        pl1data.roundsWon = 1;
        episode = 2;
        TSDealJob(PROC_STORY_DEMO, TS_JOB_UNLOCK);
        int n = 0;
        while (!(storyBarY == 224 && storyBarY2 == bottom) && n++ < 200) frame();
        ASSERT_EQ(storyBarY, 224);
        frame();
        frame();
        ASSERT_NE(storyDemoTime, 0);
        frame(PAD_START);
        EXPECT_EQ(storyDemoTime, 0) << "the skip ends the part at once";
        for (n = 0; n < 200 && !(storyBarY == 120 && storyBarY2 == 120); ++n) frame();
        EXPECT_EQ(storyBarY, 120) << "the bars close to the middle";
        EXPECT_EQ(storyBarY2, 120);
        TSInit();
    }
}

// Runs pictureDemo in a process of its own; the frames it took.
class PictureSequence : public StoryProcess {
protected:
    static inline PL_DATA* who = nullptr;
    static inline int kind = 0;
    static inline bool done = false;
    void start(int fighter, int k, int roundsWon) {
        storyGame(fighter, 9, roundsWon);
        who = &pl1data;
        kind = k;
        done = false;
        targetHeight[0] = BAR_TOP_TARGET;
        targetHeight[1] = systemRam.region == 'J' ? BAR_BOTTOM_TARGET_J : BAR_BOTTOM_TARGET;
        ASSERT_NE(TSCreateProcess2(PROC_MOTHER, [](void*) {
                      TS_EVENT ev;
                      TSGetEvent(&ev);
                      TSThrowMyEvent();
                      TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
                      pictureDemo(who, kind);
                      done = true;
                      TSNextProcess(0);
                  }, 65536, 0, nullptr),
                  nullptr);
        pictureWork = PICTURE_WORK{};
        storyBarY = storyBarY2 = 0;
        frame();
        frame();  // created in one frame, it runs from the next
    }
    bool inPlace() const { return storyBarY == targetHeight[0] && storyBarY2 == targetHeight[1]; }
};

TEST_F(PictureSequence, ButtonsActInTheMidSequenceOnly) {
    systemRam.region = 'J';
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        start(1, k, 0);
        int n = 0;
        while (!(inPlace() && storyDemoTime > 2) && n++ < 300) frame();
        ASSERT_TRUE(inPlace());
        frame(PAD_WEAK);
        if (k == 1)
            EXPECT_GT(storyDemoTime, 8) << "the button completes the typing";
        else
            EXPECT_LT(storyDemoTime, 8) << "the ending's pages go by time only";
        TSInit();
    }
}

TEST_F(PictureSequence, FighterSixsEmptyThirdGroupStandsAboutNinetyFrames) {
    // A whole ending of typed pages: a long test by nature (about 1,200 frames).
    systemRam.region = 'J';
    start(6, 2, 1);
    int n = 0, third = -1;
    while (!done && n < 5000) {
        frame();
        ++n;
        if (third < 0 && pictureWork.picture == 2) third = n;
    }
    ASSERT_TRUE(done);
    ASSERT_GE(third, 0);
    // The wait page counts from 60 to past 150, then the bars close.
    const int stand = n - third;
    EXPECT_GT(stand, 90);
    EXPECT_LT(stand, 90 + 60);
    EXPECT_EQ(storyDemoTime, 0);
    EXPECT_EQ(preDemoFlag[0], 0) << "after a match the flag is left alone";
    EXPECT_EQ(tunes.back(), demoSound[6][2]) << "the late tune started in the sequence or after it";
}

TEST_F(PictureSequence, LateTunesAndTheTimeSkip) {
    systemRam.region = 'J';
    // Fighter 9's ending skipped: after the bars close the second tune (22) starts.
    start(9, 2, 1);
    int n = 0;
    while (!inPlace() && n++ < 300) frame();
    ASSERT_FALSE(tunes.empty());
    EXPECT_EQ(tunes.back(), 21);
    frame(PAD_START);
    EXPECT_FALSE(pictureWork.open);
    n = 0;
    while (!done && n++ < 400) frame();
    ASSERT_TRUE(done);
    EXPECT_EQ(tunes.back(), 22);
    TSInit();

    // Fighter 2: no tune before the second group.
    tunes.clear();
    start(2, 2, 1);
    n = 0;
    while (pictureWork.picture == 0 && n++ < 3000) frame();
    for (int t : tunes) EXPECT_TRUE(t == 0 || t > 27) << "tune " << t << " before the second group";
    TSInit();

    // Fighters 8 and 10: the first pages are drawn over opaque black (256).
    for (int f : {8, 10}) {
        start(f, 2, 1);
        EXPECT_EQ(pictureWork.level, 256);
        n = 0;
        while (!inPlace() && n++ < 300) frame();
        EXPECT_EQ(pictureWork.level, 256) << "256 is not 255: the text shows";
        TSInit();
    }
}

TEST_F(PictureSequence, ASequenceBeforeAMatchMarksTheSide) {
    systemRam.region = 'A';
    start(0, 1, 0);
    int n = 0;
    while (!inPlace() && n++ < 300) frame();
    frame(PAD_START);
    while (!done && n++ < 600) frame();
    ASSERT_TRUE(done);
    EXPECT_EQ(preDemoFlag[0], 1);
    EXPECT_EQ(storyDemoTime, 0);
}

}  // namespace
}  // namespace story_demo_test
