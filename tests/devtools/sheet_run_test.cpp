// The sheets' runs ask the program for the games each sheet plays: the moves
// sheet's on the debug select, fighter by fighter from the first one asked for
// (all of them from Ravo); the close-up sheet's through the select screen, the
// cursors on the fighter and his opponent (Fenro, or Ravo for Fenro). A game
// that cannot be started or played stops the run with what went wrong, named
// as the program prints it, and a game started is ended. (Each sheet makes its
// picture before its first game: a case costs that picture's memory, so the
// cases are few and the close-up sheet's of one fighter.)
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/PadScript.h"
#include "state/records.h"
#include "support/game_state.h"
#include "tools/sheetRun.h"

namespace sheet_run_test {

namespace {

// Games that record what is asked of them: none starts, or each one started
// ends at its first pass of the frame loop.
struct FakeGames {
    bool starts = false;
    std::vector<SHEET_GAME> asked;
    int stops = 0;
    SHEET_PROGRAM games() {
        SHEET_PROGRAM g;
        g.start = [this](const SHEET_GAME& game) {
            asked.push_back(game);
            return starts;
        };
        g.pass = [] { return false; };
        g.frameNo = [] { return uint32_t{0}; };
        g.stop = [this] { ++stops; };
        return g;
    }
};

struct Case {
    const char* what;
    bool moves;     // the moves sheet, else the close-up sheet
    int fighter;    // the fighter asked for (FIGHTER_NUM: all)
    bool starts;    // the program's game starts (and ends at once)
    int player1, player2;  // the select screen's cursors asked for (-1: the command line's)
    int stops;      // games ended
    std::string err;
};

TEST(SheetRun, AsksForEachSheetsGameAndStopsAtTheFirstItCannotPlay) {
    const std::string ondrei = std::to_string(FT_ONDREI);
    const Case cases[] = {
        {"every moves sheet, the first cannot start", true, FIGHTER_NUM, false, -1, -1, 0,
         "the moves sheet of fighter 0: the game cannot be started"},
        {"one moves sheet, its game ends at once", true, FT_ONDREI, true, -1, -1, 1,
         "the moves sheet of fighter " + ondrei + ": the match of the debug select did not start"},
        {"Fenro's close-up", false, FT_FENRO, false, FT_FENRO, FT_RAVO, 1,
         "the close-up sheet: the game cannot be started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kstest::resetGameState();
        FakeGames fake;
        fake.starts = c.starts;
        std::string err;
        const bool written = c.moves ? moveSheetRun(c.fighter, 0, ".", fake.games(), &err)
                                     : closeSheetRun(c.fighter, ".", fake.games(), &err);
        padScriptClear();
        EXPECT_FALSE(written);
        EXPECT_EQ(err, c.err);
        ASSERT_EQ(fake.asked.size(), 1u) << "the run goes on after a game it cannot play";
        EXPECT_EQ(fake.asked[0].debugSelect, c.moves);
        EXPECT_EQ(fake.asked[0].fighter, c.player1);
        EXPECT_EQ(fake.asked[0].opponent, c.player2);
        EXPECT_TRUE(fake.asked[0].drawn) << "the game is told which frames to draw";
        EXPECT_EQ(fake.stops, c.stops);
    }
}

}  // namespace

}  // namespace sheet_run_test
