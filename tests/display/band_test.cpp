// The top band: the timer, the round-win marks, the clear time, the win streak,
// the names, and the display's visibility and final-win hold.
#include <gtest/gtest.h>

#include <string>

#include "VXLlib/NgrScene.h"
#include "display/display_fixture.h"
#include "game/Attend.h"
#include "game/dispCells.h"
#include "game/mother.h"
#include "player/player.h"
#include "runtime/Ascii.h"
#include "runtime/Tssvc.h"
#include "runtime/sysram.h"
#include "stage/camera.h"
#include "state/world.h"

namespace band_test {

namespace {

using disptest::DisplayTest;
using disptest::rectOf;
using disptest::texelsOf;

// Tests set the game's globals, call build() again where a choice is made while the display is
// built, then run frames and read the result back in two ways. The text helpers match the texel
// origin of the sprites kept in w against the cell tables, and replay() gives the quads that were
// really drawn, for the cases where a sprite can be set up and yet not shown.
class Band : public DisplayTest {
protected:
    // The two timer digits, "L" before a digit drawn in the low-time cells.
    std::string timerText() const {
        // A sprite matching neither glyph set adds nothing, so a wrong cell shows up as a string
        // that is too short.
        std::string t;
        for (const DISP_SPRITE& d : w.timerNum) {
            const disptest::Rect r = texelsOf(d);
            for (int n = 0; n < 10; ++n) {
                if (dispcell::timerGlyph(n).u == r.x && dispcell::timerGlyph(n).v == r.y) t += char('0' + n);
                if (dispcell::timerLowGlyph(n).u == r.x && dispcell::timerLowGlyph(n).v == r.y)
                    t += std::string("L") + char('0' + n);
            }
        }
        return t;
    }
    // A cell of the font's digit block as its digit, ':' for the separator.
    static char fontDigitOf(const DISP_SPRITE& d) {
        // The bound is inclusive so that the separator cell is tried as well. A cell that matches
        // nothing becomes '?', which keeps the clear time's string at one character per cell.
        for (int n = 0; n <= dispcell::FONT_DIGIT_SEPARATOR; ++n)
            if (dispcell::fontDigit(n).u == texelsOf(d).x && dispcell::fontDigit(n).v == texelsOf(d).y)
                return n == dispcell::FONT_DIGIT_SEPARATOR ? ':' : char('0' + n);
        return '?';
    }
    std::string clearText() const {
        std::string t;
        for (const DISP_SPRITE& d : w.clearCell) t += fontDigitOf(d);
        return t;
    }
    // Quads drawn with the sprite font's texture at height y, in a frame drawn now.
    int fontQuadsAt(float y) {
        (void)replay();
        // Earlier quads have just been dropped, so the count covers this frame alone. The call
        // also moves the game on by one frame, so running clocks and pulses differ between two
        // counts.
        frame();
        const uint32_t font = handle(NgrGetSceneTextureID(ascSceneID | 2001));
        int n = 0;
        for (const disptest::Quad& q : replay())
            if (q.texture == font && q.y0 == y) ++n;
        return n;
    }
};

TEST_F(Band, TheTimerShowsHundredthsOfTheRoundAndBlinksFrom10) {
    build();
    playFlag = 0;
    frame();  // a 60-second round
    struct Case {
        int16_t timer;
        const char* text;
    };
    // The number is timer x 100 / 3600 rounded down, that is timer / 36: 3563 / 36 = 98.97 gives
    // 98. 3600 would give 100 and is kept to 99, and -1, time over, reads as 0. The low cells
    // begin at 10, so 396 is still a normal 11 while 395 is a low 10.
    const Case cases[] = {{3600, "99"},  {3564, "99"},  {3563, "98"},  {3528, "98"}, {3527, "97"}, {396, "11"},
                          {395, "L1L0"}, {360, "L1L0"}, {359, "L0L9"}, {0, "L0L0"},  {-1, "L0L0"}};
    playFlag = 1;
    debugFlag = 1;  // the clock stands: each case is shown as it is
    for (const Case& c : cases) {
        gameTimer = c.timer;
        frame();
        EXPECT_EQ(timerText(), c.text) << c.timer;
    }
    // One step every 36 frames of a 60-second round.
    debugFlag = 0;
    // 360 frames down from 3564 end at 3204, and 3204 / 36 = 89, so the number passes from 99 to
    // 89 in 10 steps.
    gameTimer = 3564;
    int steps = 0;
    std::string last = "99";
    for (int i = 0; i < 360; ++i) {
        frame();
        if (timerText() != last) ++steps;
        last = timerText();
    }
    EXPECT_EQ(steps, 10);
    // Low time: white on frames with bit 1 of the frame counter, red on the others.
    debugFlag = 1;
    gameTimer = 300;
    // Timer 300 shows 8, which is in the low cells. Counter 2 has bit 1 set and counter 1 has it
    // clear, which picks white and then red.
    tsSysTime = 2;
    frame();
    EXPECT_EQ(disptest::colourOf(w.timerNum[0]), 0xffffffffu);
    tsSysTime = 1;
    frame();
    EXPECT_EQ(disptest::colourOf(w.timerNum[1]), 0xff0000ffu);
    // 3000 / 36 = 83 uses the normal cells. These set no colour of their own, so the red of the
    // last low frame remains until a set-up frame clears it.
    gameTimer = 3000;
    frame();
    EXPECT_EQ(disptest::colourOf(w.timerNum[1]), 0xff0000ffu) << "the normal cells leave the colour";
    playFlag = 0;
    frame();
    EXPECT_EQ(disptest::colourOf(w.timerNum[1]), 0xffffffffu) << "the round set-up whitens it";
}

// The round's length is then 100 seconds but the clock starts at 600 frames, so 600 x 100 / 6000 =
// 10. One step takes 60 frames: 599 shows 9 after the first fighting frame, and 539 shows 8 after
// 60 more.
TEST_F(Band, ASuddenDeathRoundStartsTheTimerAt10) {
    build();
    suddendeath = 1;
    playFlag = 0;
    frame();
    EXPECT_EQ(timerText(), "L1L0");
    playFlag = 1;
    frame();
    EXPECT_EQ(timerText(), "L0L9");
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(timerText(), "L0L8");
}

TEST_F(Band, TheMarksStandAsManyAsTheRoundsToWin) {
    struct Case {
        const char* name;
        uint8_t vsCpu, vsHuman;
        bool versus;
        int count;
        float x[5];
    };
    // In each row the setting that must not be used is 2, so a count taken from the wrong one
    // shows. Up to 3 marks start at x 153 and stand 13 apart; 4 or 5 start at 157 and stand 10
    // apart.
    const Case cases[] = {
        {"3 rounds", 3, 2, false, 3, {153, 140, 127}},
        {"5 rounds", 5, 2, false, 5, {157, 147, 137, 127, 117}},
        {"versus, 4 rounds", 2, 4, true, 4, {157, 147, 137, 127}},
        {"0 kept to 1", 0, 2, false, 1, {153}},
        {"9 kept to 5", 9, 2, false, 5, {157, 147, 137, 127, 117}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        systemRam.vsCpu = c.vsCpu;
        systemRam.vsHuman = c.vsHuman;
        pl2data.controller = c.versus ? 0 : 1;
        build();
        EXPECT_EQ(w.markCount, c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(rectOf(w.side[0].emptyMark[i]).x, c.x[i]) << i;
            EXPECT_EQ(rectOf(w.side[0].emptyMark[i]).w, 20.0f);
            // Player 2's marks are mirrored about the 384-wide screen: the same distance from the
            // right edge, with a negative width that turns the picture round.
            EXPECT_EQ(rectOf(w.side[1].emptyMark[i]).x, 384.0f - c.x[i]) << i;
            EXPECT_EQ(rectOf(w.side[1].emptyMark[i]).w, -20.0f);
            EXPECT_EQ(rectOf(w.side[0].emptyMark[i]).y, 212.0f);
        }
        // Rounds won beyond the marks never index past them.
        pl1data.roundsWon = 9;
        // The frames run with 9 rounds won against at most 5 marks. The value is put back to 0
        // before the next case builds.
        frames(2);
        pl1data.roundsWon = 0;
    }
}

// Colours from colourOf() are RGBA, so 0x000000ff is opaque black, the state of a mark not won.
// The phase of the round drives the pulse: it swings during playFlag 2 and comes to rest at red
// once playFlag is -1.
TEST_F(Band, TheNewestWonMarkRisesToWhiteThenSwingsToRedUntilTheNextIntro) {
    systemRam.vsCpu = 3;
    build();
    playFlag = 1;
    frames(2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(disptest::colourOf(w.side[0].wonMark[i]), 0x000000ffu);
    pl1data.roundsWon = 1;
    playFlag = 2;
    const DISP_SPRITE& m = w.side[0].wonMark[0];
    // Each frame adds 0x20 to red, green and blue alike. The eighth step would reach 0x100 and is
    // kept to 0xff.
    const uint32_t rise[8] = {0x202020ffu, 0x404040ffu, 0x606060ffu, 0x808080ffu,
                              0xa0a0a0ffu, 0xc0c0c0ffu, 0xe0e0e0ffu, 0xffffffffu};
    for (uint32_t want : rise) {
        frames(1);
        EXPECT_EQ(disptest::colourOf(m), want);
    }
    frames(8);
    EXPECT_EQ(disptest::colourOf(m), 0xff0000ffu);
    frames(1);
    EXPECT_EQ(disptest::colourOf(m), 0xff2020ffu) << "and back towards white";
    // The next round's intro lets it settle at red.
    playFlag = -1;
    frames(40);
    EXPECT_EQ(disptest::colourOf(m), 0xff0000ffu);
    // A swing from red to white and back takes 16 frames, so a mark still pulsing would be 4
    // frames away from red after these 20. Red here shows that it has really stopped.
    frames(20);
    EXPECT_EQ(disptest::colourOf(m), 0xff0000ffu);
    // A second round won: the first mark red at once, the second pulses.
    playFlag = 2;
    pl1data.roundsWon = 2;
    frames(1);
    EXPECT_EQ(disptest::colourOf(w.side[0].wonMark[0]), 0xff0000ffu);
    EXPECT_EQ(disptest::colourOf(w.side[0].wonMark[1]), 0x202020ffu);
    EXPECT_EQ(disptest::colourOf(w.side[0].wonMark[2]), 0x000000ffu) << "the round not won stays dark";
}

TEST_F(Band, WonMarksAreDrawnOverTheSocketsAndTheOthersDarkened) {
    systemRam.vsCpu = 3;
    build(true);
    pl1data.roundsWon = 1;
    playFlag = 1;
    (void)replay();
    frame();
    const uint32_t sheet = handle(w.texSheet);
    int empty = 0, won = 0, dark = 0;
    for (const disptest::Quad& q : replay()) {
        // Keeps only player 1's marks: the sheet's quads in the left half of the screen at the
        // marks' height.
        if (q.texture != sheet || q.x0 > 192.0f || q.y0 != 212.0f) continue;
        if (q.u0 == dispcell::MARK_EMPTY.u && q.v0 == dispcell::MARK_EMPTY.v) ++empty;
        // Marks not won use the same cell as won ones but are drawn blended, so the blend state is
        // what tells them apart.
        if (q.u0 == dispcell::MARK_WON.u && q.v0 == dispcell::MARK_WON.v) (q.blended ? dark : won)++;
    }
    EXPECT_EQ(empty, 3);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(dark, 2);
}

TEST_F(Band, TheClearTimeShowsMinutesSecondsAndHundredths) {
    build();
    ASSERT_TRUE(w.clearEnabled);
    EXPECT_EQ(rectOf(w.clearCell[0]).x, 192.0f - 92.0f) << "on the person's side of the timer";
    struct Case {
        uint32_t playTimer;
        const char* text;
    };
    // The timer counts 60 frames a second and the last field is frames x 100 / 60 rounded down: 30
    // gives 50 and 59 gives 98. The penalty bit adds 1 after that, so 5 frames give 8 and then 09.
    // From 360000 frames, 100 minutes, the text stays at 99:59:99.
    const Case cases[] = {
        {65 * 3600 + 4 * 60 + 30, "65:04:50"},  // 65 minutes 4.5 seconds
        {0, "00:00:00"},
        {59 * 60 + 59, "00:59:98"},
        {PLAY_TIMER_PENALTY | (59 * 60 + 59), "00:59:99"},  // the penalty: one hundredth more
        {PLAY_TIMER_PENALTY | 5, "00:00:09"},
        {360000 - 1, "99:59:98"},
        {360000, "99:59:99"},
        {PLAY_TIMER_PENALTY | 400000, "99:59:99"},
    };
    for (const Case& c : cases) {
        playTimer = c.playTimer;
        playFlag = 3;  // nothing counts
        frame();
        EXPECT_EQ(clearText(), c.text) << c.playTimer;
    }
    // The last case stored 400000 with the penalty bit, so the equality shows that the limit is
    // written back and the bit is gone.
    EXPECT_EQ(playTimer, 360000u) << "100 minutes or more are kept at the top";

    // clearEnabled and the cells' side are read after a new build() each time, since changing the
    // controllers or debugFlag is followed by building the display again.
    pl2data.controller = 0;  // two persons: no clear time
    build();
    EXPECT_FALSE(w.clearEnabled);
    pl2data.controller = 1;
    debugFlag = 1;
    build();
    EXPECT_FALSE(w.clearEnabled);
    debugFlag = 0;
    pl1data.controller = 1;
    pl2data.controller = 0;
    build();
    EXPECT_EQ(rectOf(w.clearCell[0]).x, 192.0f + 28.0f);
}

TEST_F(Band, TheClearTimeAndTheStreakShowOnlyWhereTheyBelong) {
    pl1data.winStreak = 12;
    build(true);
    playFlag = 1;
    // The streak and the clear time share this height and the font's texture, so one count covers
    // both: 3 quads for the streak and 8 for the time. Each switch is put back before the next is
    // tried, so a changed count has one cause.
    const float y = 240 - 16;
    // Streak icon and two digits, and the 8 clear-time cells.
    EXPECT_EQ(fontQuadsAt(y), 3 + 8);
    storyFlag = 1;
    EXPECT_EQ(fontQuadsAt(y), 3) << "no clear time in a story game";
    storyFlag = 0;
    pl1data.condition = COND_CONTINUE;
    EXPECT_EQ(fontQuadsAt(y), 3) << "nor while the person is not playing";
    pl1data.condition = COND_NOWPLAYING;
    gameFlag = 1;
    storyOkFlag = 1;
    EXPECT_EQ(fontQuadsAt(y), 3) << "nor in the attract demo's fight with story mode unlocked";
    gameFlag = -1;
    debugFlag = 1;
    EXPECT_EQ(fontQuadsAt(y), 8) << "no streak in debug mode";
    debugFlag = 0;
    // The final-win hold: the last match is being won.
    episode = 8;
    playFlag = 2;
    koFlag = 1;
    pl1data.roundsWon = 1;  // rounds to win against the computer 2
    pl1data.vital = 500;
    pl2data.vital = -1;
    EXPECT_EQ(fontQuadsAt(y), 0);
    EXPECT_TRUE(w.finalWinHold);
    // Only the computer's vital changes, from -1 to 600 against 500, and that alone releases the
    // hold.
    pl2data.vital = 600;
    EXPECT_EQ(fontQuadsAt(y), 11) << "not when the computer has more vital";
    EXPECT_FALSE(w.finalWinHold);
    // The vitals still favour the computer here, so it is the episode number that hides both
    // readouts.
    episode = 9;
    EXPECT_EQ(fontQuadsAt(y), 0) << "after the last episode always";
}

TEST_F(Band, AStreakAbove99IsKeptAs99) {
    pl1data.winStreak = 150;
    build();
    EXPECT_EQ(pl1data.winStreak, 99);
    // The display is built before the streak is raised to 200, so the limit seen below can only
    // come from the frame that draws it.
    build(true);
    pl2data.winStreak = 200;
    playFlag = 1;
    frame();
    EXPECT_EQ(pl2data.winStreak, 99) << "written back when drawn";
}

TEST_F(Band, TheNameShowsByTheSidesCondition) {
    build(true);
    playFlag = 1;
    struct Case {
        const char* name;
        uint8_t condition;
        int32_t cnt;
        int32_t gameOver;
        int8_t phase;
        bool shown;
    };
    // The notice hides the name at a count of 2 but no longer at 1. A side that may continue has
    // no name while the round is fought, in phase 1, and gets it back in phase 2.
    const Case cases[] = {
        {"playing", COND_NOWPLAYING, -1, 0, 1, true},
        {"just joined", COND_FIRSTSTART, -1, 0, 1, true},
        {"continued", COND_CONTSTART, -1, 0, 1, true},
        {"not playing", COND_NOTPLAYING, -1, 0, 1, true},
        {"game over notice", COND_NOTPLAYING, -1, 2, 1, false},
        {"game over notice ending", COND_NOTPLAYING, -1, 1, 1, true},
        {"continue, fighting", COND_CONTINUE, -1, 0, 1, false},
        {"continue, round over", COND_CONTINUE, -1, 0, 2, true},
    };
    const float y = 240.0f - (8 + 19);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pl2data.condition = c.condition;
        cntCount = c.cnt;
        attentionWork.gameOverTime[1] = c.gameOver;
        playFlag = c.phase;
        frame();
        EXPECT_EQ(w.side[1].nameShown, c.shown);
    }
    // The names: player 1 from x 50, player 2 ending 50 from the right edge, a
    // fighter in AUTO mode in red.
    cntCount = -1;
    playFlag = 1;
    pl2data.condition = COND_NOTPLAYING;
    pl2data.ctrlMode = 1;
    attentionWork.gameOverTime[1] = 0;
    (void)replay();
    frame();
    const uint32_t font = handle(NgrGetSceneTextureID(ascSceneID | 2001));
    // The far-off start values make the edge checks fail if a side draws no glyph at all.
    float p1Left = 1e9f, p2Right = -1e9f;
    uint32_t p1Top = 0, p2Top = 0, p1Bottom = 0;
    int glyphs = 0;
    for (const disptest::Quad& q : replay()) {
        if (q.texture != font || q.y0 != y) continue;
        ++glyphs;
        if (q.x0 < 192) {
            p1Left = std::min(p1Left, q.x0);
            // Corner 2 is at the glyph's top and corner 0 at its bottom. Quad colours are ARGB,
            // unlike the RGBA of colourOf().
            p1Top = q.color[2];
            p1Bottom = q.color[0];
        } else {
            p2Right = std::max(p2Right, q.x1);
            p2Top = q.color[2];
        }
    }
    EXPECT_EQ(glyphs, 4 + 5) << "RAVO and FENRO";
    EXPECT_EQ(p1Left, 50.0f);
    EXPECT_EQ(p2Right, 384.0f - 50.0f);
    EXPECT_EQ(p1Bottom, 0xffffffffu);
    EXPECT_EQ(p1Top, 0xff1414ffu);  // ARGB: blue
    EXPECT_EQ(p2Top, 0xffff0000u);  // red for AUTO
}

TEST_F(Band, TheDisplayHidesItselfAndItsColumnsByTheGamesState) {
    build();
    struct Case {
        const char* name;
        int32_t cnt, story;
        int32_t view;
        uint8_t want;
    };
    // dispFlag is 1 for the whole display, 2 when the columns are left out and 0 when nothing
    // shows. A continue count of 0 still counts as an offer; -1 means there is none.
    const Case cases[] = {
        {"a fight", -1, 0, 0, 1},
        {"the victory shot", -1, 0, 5, 2},
        {"a continue offer", 0, 0, 0, 0},
        {"a story scene", -1, 1, 0, 0},
    };
    playFlag = 1;
    for (const Case& c : cases) {
        cntCount = c.cnt;
        storyDemoTime = c.story;
        viewNumber = c.view;
        frame();
        EXPECT_EQ(dispFlag, c.want) << c.name;
    }
}

}  // namespace

}  // namespace band_test
