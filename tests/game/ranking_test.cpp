// The ranking and name entry as logic: the clear-time digits, the panels'
// heights and groups, the place a time takes, the entry's keys, refused
// initials; and the ranking screen, staff roll and name entry run in the kernel
// on the generated files (group rotation, one fade for a double skip, a failed
// save told to the player).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "VXLlib/Ngr.h"
#include "game/Clrdemo.h"
#include "game/Ranking.h"
#include "game/Story.h"
#include "game/mother.h"
#include "platform/plat.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/di.h"
#include "runtime/reg.h"
#include "runtime/sysram.h"
#include "runtime/tsTypes.h"
#include "support/effect_data.h"
#include "support/game_state.h"
#include "support/library_state.h"
#include "support/store_sandbox.h"

namespace ranking_test {
namespace {

std::string digits(uint32_t time) {
    int d[6];
    clearTimeDigits(time, d);
    std::string s;
    for (int i = 0; i < 6; ++i) s += char('0' + d[i]);
    return s;
}

TEST(RankingDigits, ClearTimes) {
    struct Case {
        uint32_t time;
        const char* shown;
    } cases[] = {
        {0, "000000"},
        {36000, "100000"},
        {3600 * 9 + 60 * 59 + 59, "095998"},       // 59 frames: 98 hundredths
        {360000, "995999"},                          // 100 minutes and more: 99^59_99
        {RANK_TIME_FRAMES, "995999"},
        {6, "000010"},                               // 6 frames: a tenth
        {6 | RANK_TIME_MARKER, "000011"},            // the marker adds one
        {59 | RANK_TIME_MARKER, "000099"},           // 98 + 1
        {5 | RANK_TIME_MARKER, "000009"},            // 8 + 1
        {(6 * 10 - 1) | RANK_TIME_MARKER, "000099"},
    };
    for (const Case& c : cases) EXPECT_EQ(digits(c.time), c.shown) << c.time;
    // At 60 frames a second the hundredths digit never reads 9 by itself; with the
    // marker no digit ever passes 9.
    int d[6];
    clearTimeDigits(5 + 0, d);
    ASSERT_EQ(d[5], 8);
    for (uint32_t t = 0; t < 600; ++t) {
        clearTimeDigits(t | RANK_TIME_MARKER, d);
        EXPECT_LE(d[5], 9) << t;
    }
    char line[22];
    endingClearTime(400000, line);
    EXPECT_STREQ(line, "CLEAR TIME : 99'59\"99");
    endingClearTime((3600 + 600 + 59) | RANK_TIME_MARKER, line);
    EXPECT_STREQ(line, "CLEAR TIME : 01'10\"99");
}

class RankingLogic : public ::testing::Test {
protected:
    void SetUp() override {
        kstest::resetGameState();
        TSInit();  // the close starts a fade process
        regSetDefaultRanking();
    }
    void TearDown() override {
        TSInit();
        kstest::resetGameState();
    }
};

TEST_F(RankingLogic, GroupsAndPanelHeights) {
    selRavoFlag = selSolenFlag = selZhalFlag = 0;
    // Group 0 without Ravo shows four panels.
    int shown = 0;
    for (int8_t f : rankGroupFighter[0])
        if (f >= 0 && !(f == FT_RAVO && !selRavoFlag)) ++shown;
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(drawCharRank(FT_RAVO, 0), 0) << "a hidden fighter's panel is never active";
    EXPECT_EQ(drawCharRank(FT_SOLEN, 0), 0);
    // Brond stands alone in the middle while Solen is hidden, beside him once not.
    EXPECT_EQ(rankPanelHeight(FT_BROND), 77);
    selSolenFlag = 1;
    EXPECT_EQ(rankPanelHeight(FT_BROND), 130);
    EXPECT_EQ(rankPanelHeight(FT_SOLEN), 38);
    EXPECT_EQ(rankPanelHeight(FT_VORLASH), 77);
    selZhalFlag = 1;
    EXPECT_EQ(rankPanelHeight(FT_VORLASH), 130);
    EXPECT_EQ(rankGroupOf(FT_BROND), 1);
    EXPECT_EQ(rankGroupOf(FT_ZHAL), 2);
}

TEST_F(RankingLogic, PlaceOfAClearTime) {
    // The defaults: 36000, 72000, 108000.
    EXPECT_EQ(rankPlace(2, 36000), 0) << "an equal time without the marker takes the place";
    EXPECT_EQ(rankPlace(2, 36000 | RANK_TIME_MARKER), 1) << "with the marker it ranks below";
    EXPECT_EQ(rankPlace(2, 35999 | RANK_TIME_MARKER), 0);
    EXPECT_EQ(rankPlace(2, 108000), 2);
    EXPECT_EQ(rankPlace(2, 108001), 3) << "slower than the third: no place";
    EXPECT_EQ(rankPlace(13, 0), 3) << "no such fighter";
    rankData.entry[4][0].time = 500 | RANK_TIME_MARKER;
    EXPECT_EQ(rankPlace(4, 500 | RANK_TIME_MARKER), 0) << "both marked: equal wins";
    rankInsert(2, 0, "NEW", 100);
    EXPECT_STREQ(rankData.entry[2][0].name, "NEW");
    EXPECT_STREQ(rankData.entry[2][1].name, "QUE");
    EXPECT_EQ(rankData.entry[2][2].time, 72000u);
}

// Runs the entry with one pad word a frame (none fading) until it closes.
struct Entry {
    NAME_ENTRY e;
    uint32_t prev = 0;
    explicit Entry(int place = 0) { nameEntryStart(&e, place); }
    void frame(uint32_t pad) {
        nameEntryStep(&e, pad, prev, false);
        prev = pad;
    }
    void tap(uint32_t key) {
        frame(key);
        frame(0);
    }
};

TEST_F(RankingLogic, EnteringInitials) {
    Entry a;
    EXPECT_STREQ(a.e.name, "A");
    a.tap(PAD_RIGHT);  // B
    a.tap(PAD_WEAK);   // B taken
    a.tap(PAD_LEFT);   // A
    a.tap(PAD_LEFT);   // from A back past the end: end ('[')
    EXPECT_EQ(a.e.cursor, NAME_SET_END);
    a.tap(PAD_RIGHT);  // past the end: A
    EXPECT_EQ(a.e.cursor, 0);
    a.tap(PAD_STRONG);
    EXPECT_EQ(a.e.pos, 2);
    a.tap(PAD_GUARD);  // third letter: the cursor jumps to end
    EXPECT_EQ(a.e.pos, 3);
    EXPECT_EQ(a.e.cursor, NAME_SET_END);
    a.tap(PAD_RIGHT);  // at pos 3 only delete and end
    EXPECT_EQ(a.e.cursor, NAME_SET_DELETE);
    a.tap(PAD_RIGHT);
    EXPECT_EQ(a.e.cursor, NAME_SET_END);
    a.tap(PAD_START);  // end
    EXPECT_GT(a.e.done, 0);
    EXPECT_EQ(std::string(a.e.name, 3), "BAA");
    EXPECT_EQ(a.e.name[3], '\0') << "the end mark is taken out";

    // A lever held repeats after 20 frames, then every 5.
    Entry r;
    for (int i = 0; i < 31; ++i) r.frame(PAD_RIGHT);
    EXPECT_EQ(r.e.cursor, 4);
    // Up or down held: the lever moves nothing.
    Entry u;
    u.tap(PAD_RIGHT | PAD_UP);
    EXPECT_EQ(u.e.cursor, 0);
    // At pos 0 the delete entry is skipped both ways.
    Entry d;
    d.e.cursor = NAME_SET_DELETE - 1;
    d.tap(PAD_RIGHT);
    EXPECT_EQ(d.e.cursor, NAME_SET_END);
    d.tap(PAD_LEFT);
    EXPECT_EQ(d.e.cursor, NAME_SET_DELETE - 1);
}

TEST_F(RankingLogic, DeletingBackToTheFirstPosition) {
    Entry a;
    a.tap(PAD_RIGHT);
    a.tap(PAD_RIGHT);  // C
    a.tap(PAD_WEAK);
    EXPECT_EQ(a.e.pos, 1);
    for (int i = 0; i < 4; ++i) a.tap(PAD_LEFT);  // from C by A and end to delete
    EXPECT_EQ(a.e.cursor, NAME_SET_DELETE);
    a.tap(PAD_WEAK);
    EXPECT_EQ(a.e.pos, 0);
    EXPECT_EQ(a.e.cursor, 2) << "the cursor goes to the first character's entry";
    EXPECT_STREQ(a.e.name, "C");
}

TEST_F(RankingLogic, TimeOutAndRefusedInitials) {
    // Two letters chosen, the cursor on a third when the time runs out.
    Entry t;
    t.tap(PAD_WEAK);
    t.tap(PAD_WEAK);
    t.tap(PAD_RIGHT);
    t.tap(PAD_RIGHT);
    t.e.timer = 1;
    t.frame(0);
    EXPECT_GT(t.e.done, 0);
    EXPECT_STREQ(t.e.name, "AAC");

    Entry k;
    k.e.cursor = 10;  // K
    k.frame(0);
    k.tap(PAD_WEAK);
    k.tap(PAD_WEAK);
    k.tap(PAD_WEAK);
    k.tap(PAD_WEAK);  // on end
    k.frame(0);
    EXPECT_STREQ(k.e.name, "AAA") << "KKK is refused";
    EXPECT_EQ(k.e.pos, 3);

    for (const char* bad : {"KKK", "SEX", "   ", "  ", " ", ""}) EXPECT_TRUE(nameRefused(bad)) << '"' << bad << '"';
    for (const char* good : {"AAA", "K", "S X", "KK"}) EXPECT_FALSE(nameRefused(good)) << good;

    // The close runs 45 frames, then the fade: 31 frames of it end the entry.
    Entry c;
    c.e.cursor = NAME_SET_END;
    c.tap(PAD_WEAK);  // closes, and the next frame counts 2
    for (int i = 0; i < 43; ++i) c.frame(0);
    EXPECT_EQ(c.e.done, 45);
    int frames = 0;
    while (!nameEntryStep(&c.e, 0, 0, true)) ++frames;
    EXPECT_EQ(frames, 30);
}

TEST_F(RankingLogic, StoryGamesAndSlowTimesShowNothing) {
    TSInit();
    PL_DATA pl{};
    pl.fighter = 3;
    pl.savedPlayTime = 1000;
    storyFlag = 1;
    const RANK_DATA before = rankData;
    nameEntry(&pl);  // returns at once: nothing loads, nothing waits
    EXPECT_EQ(std::memcmp(&before, &rankData, sizeof before), 0);
    storyFlag = 0;
    pl.savedPlayTime = 200000;
    nameEntry(&pl);
    EXPECT_EQ(std::memcmp(&before, &rankData, sizeof before), 0);
    TSInit();
}

// ---- the screens in the kernel on the generated files ----------------------------------------

class RankingScreens : public kstest::RecordingLibraryTest {
protected:
    void SetUp() override {
        RecordingLibraryTest::SetUp();
        kstest::resetGameState();
        TSInit();
        ASSERT_TRUE(plat::init({plat::Backend::Headless, kstest::displayDataDir()}));
        systemRam.region = 'J';
        windowSizeX = 384;  // the 2D space the game sets at start-up
        windowSizeY = 240;
        regSetDefaultRanking();
    }
    void TearDown() override {
        TSInit();
        plat::shutdown();
        kstest::resetGameState();
        RecordingLibraryTest::TearDown();
    }
    // Serves frames until the flag is set (at most `limit`); the frames served.
    int runUntil(const bool& flag, int limit) {
        int n = 0;
        for (; n < limit && !flag; ++n) {
            TSServeProcess();
            replay();  // the device keeps one frame's calls
            TSSortProcess();
        }
        return n;
    }
    static inline bool done = false;
};

TEST_F(RankingScreens, GroupsTakeTurns) {
    // Each screen runs its panels' slides and fades: about 640 frames a group.
    // Three screens: groups 0, 1 and 2, and the next is group 0 again.
    for (int expected : {1, 2, 0}) {
        done = false;
        ASSERT_NE(TSCreateProcess2(PROC_MOTHER, [](void*) {
                      TS_EVENT ev;
                      TSGetEvent(&ev);
                      TSThrowMyEvent();
                      TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
                      ranking();
                      done = true;
                      TSNextProcess(0);
                  }, 65536, 0, nullptr),
                  nullptr);
        const int frames = runUntil(done, 1200);
        EXPECT_GT(frames, 300) << "the panels slide in, stay 150 frames and fade";
        ASSERT_LT(frames, 1200);
        EXPECT_EQ(rankGroup, expected);
        TSInit();
    }
}

TEST_F(RankingScreens, StaffRollSkippedTwiceFadesOnce) {
    done = false;
    ASSERT_NE(TSCreateProcess2(PROC_MOTHER, [](void*) {
                  TS_EVENT ev;
                  TSGetEvent(&ev);
                  TSThrowMyEvent();
                  TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
                  staffRoll(nullptr);
                  done = true;
                  TSNextProcess(0);
              }, 65536, 0, nullptr),
              nullptr);
    // Two presses 10 frames apart after the roll has begun.
    int n = 0, most = 0;
    for (; n < 400 && !done; ++n) {
        p1CtrlTrg = n == 60 || n == 70 ? uint32_t(PAD_WEAK) : 0u;
        TSServeProcess();
        replay();
        TSSortProcess();
        most = std::max(most, TSCountActiveProcess(PROC_FADE_OUT));
    }
    p1CtrlTrg = 0;
    EXPECT_TRUE(done);
    EXPECT_EQ(most, 1) << "one fade-out only";
    EXPECT_LT(n, 60 + 45 + 40) << "the roll ends 45 frames after the first skip, then waits 30";
}

TEST_F(RankingScreens, NameEntryWhoseSaveFailsTellsThePlayerAndKeepsTheTable) {
    kstest::StoreSandbox store;
    // Name entry ends by setting up the common effects again: their files too.
    kstest::TempDir data;
    ASSERT_TRUE(kstest::copyEffectData(data.path()));
    ASSERT_TRUE(kstest::copyDisplayData(data.path()));
    plat::shutdown();
    ASSERT_TRUE(plat::init({plat::Backend::Headless, data.path()}));
    ASSERT_EQ(regLoadRanking(), 0);
    pl1data.fighter = 4;
    pl1data.side = 0;
    pl1data.savedPlayTime = 1000;
    done = false;
    ASSERT_NE(TSCreateProcess2(PROC_MOTHER, [](void*) {
                  TS_EVENT ev;
                  TSGetEvent(&ev);
                  TSThrowMyEvent();
                  TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
                  nameEntry(&pl1data);
                  done = true;
                  TSNextProcess(0);
              }, 65536, 0, nullptr),
              nullptr);
    // After the fade-in: the lever left once (from 'A' to end), then a button.
    plat::storeFailNext(plat::StoreOp::Write);
    ::testing::internal::CaptureStderr();
    int n = 0;
    for (; n < 300 && !done; ++n) {
        p1CtrlOld = p1Ctrl;
        p1Ctrl = n == 40 ? uint32_t(PAD_LEFT) : n == 44 ? uint32_t(PAD_WEAK) : 0u;
        TSServeProcess();
        replay();
        TSSortProcess();
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    plat::storeClearFailures();
    p1Ctrl = p1CtrlOld = 0;
    EXPECT_TRUE(done);
    EXPECT_NE(err.find("the ranking could not be saved"), std::string::npos) << err;
    EXPECT_STREQ(rankData.entry[4][0].name, "AAA") << "the table in memory keeps the entry (the empty name refused)";
    EXPECT_EQ(rankData.entry[4][0].time, 1000u);
    EXPECT_STREQ(rankData.entry[4][1].name, "QUE");
    plat::storeReload();
    RANK_DATA memory = rankData;
    ASSERT_EQ(regLoadRanking(), 0);
    EXPECT_STREQ(rankData.entry[4][0].name, "QUE") << "nothing half saved";
    rankData = memory;
}

TEST(EndingRules, SkipBackdropAndPushStart) {
    EXPECT_EQ(endingSkip(10, true), 10) << "a button before frame 61 does nothing";
    EXPECT_EQ(endingSkip(60, true), 60);
    EXPECT_EQ(endingSkip(61, true), 270);
    EXPECT_EQ(endingSkip(150, false), 150);
    EXPECT_EQ(endingSkip(270, true), 270);

    const SYSTEM_RAM keep = systemRam;
    systemRam.region = 'J';
    EXPECT_STREQ(startBgFile(), ".\\BIN\\push_a.bin");
    systemRam.region = 'A';
    EXPECT_STREQ(startBgFile(), ".\\BIN\\push_b.bin");

    // Cabinet 'I' with no side able to start: message 0 on the first frame, then unchanged.
    systemRam.cabinet = 'I';
    bool stay0 = false;
    EXPECT_EQ(pushStartMessage(-1, &stay0), 0);
    EXPECT_EQ(pushStartMessage(2, &stay0), 2);
    systemRam = keep;
}

TEST(StaffTable, Shape) {
    int rows = 0, centred = 0, heading = -1, teams = 0;
    for (; staff[rows].text || staff[rows].piece[0].texture != 0; ++rows) {
        const STAFF_ROW& r = staff[rows];
        centred += r.x == -1;
        if (r.text && std::strcmp(r.text, staffHeading) == 0) heading = rows;
        if (r.text && (std::strcmp(r.text, staffTeam[0]) == 0 || std::strcmp(r.text, staffTeam[1]) == 0)) ++teams;
        for (const STAFF_PIECE& p : r.piece) {
            if (p.texture >= 2001) {
                EXPECT_GE(p.u, 0);
                EXPECT_LE(p.u + p.width, 256);
                EXPECT_LE(p.v + 19, 256);
            }
        }
        const int s = r.spacing;
        EXPECT_TRUE(s == 20 || s == 35 || s == 40 || s == 50 || s == 52 || s == 60 || s == 65 || s == 100) << rows;
    }
    EXPECT_EQ(rows, STAFF_ROWS);
    EXPECT_EQ(centred, 98);
    EXPECT_EQ(heading, STAFF_ROWS - 1);
    EXPECT_EQ(teams, 2);
    const int s = staffSecondRow();
    ASSERT_GT(s, 0);
    EXPECT_STREQ(staff[s].text, staffSecondName);
}

}  // namespace
}  // namespace ranking_test
