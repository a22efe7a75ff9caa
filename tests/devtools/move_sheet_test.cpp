// The moves sheet's list of moves comes from the fighters' command rows: each
// move is entered by the lever pattern and button of a row that gives its
// action, every special action the rows give is on the sheet but for the two
// follow-ups its match cannot reach, a move stands after the move it needs
// first, and no entry of the sheet's own names a move no command gives.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fighters/commands.h"
#include "runtime/di.h"
#include "state/actions/ondreiActions.h"
#include "state/actions/ravoActions.h"
#include "state/records.h"
#include "tools/moveSheet.h"

namespace move_sheet_test {

namespace {

// The rows of one button: weak, strong, or both together.
const CMD_ROW* rowsOf(const FIGHTER_COMMANDS& c, uint16_t button) {
    return button == PAD_WEAK ? c.weak : button == PAD_STRONG ? c.strong : c.both;
}

TEST(MoveSheet, TheMovesAreTheCommandRowsSpecials) {
    // The outcomes the sheet leaves out: a blow after a catch, a third costume.
    const std::set<std::pair<int, int>> leftOut = {{FT_RAVO, RAVO_TRIANGLE_SEND}, {FT_ONDREI, ONDREI_SEAL_FORM3}};
    size_t moves = 0;
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        SCOPED_TRACE(f);
        const FIGHTER_COMMANDS& commands = *fighterCommands[f];
        const std::vector<MOVE_SHEET_MOVE>& list = moveSheetMoves(f);
        EXPECT_TRUE(moveSheetUnusedEntries(f).empty()) << moveSheetUnusedEntries(f).front();
        std::set<std::string> names;
        std::set<int> actions;
        for (size_t i = 0; i < list.size(); ++i) {
            const MOVE_SHEET_MOVE& m = list[i];
            SCOPED_TRACE(m.name);
            EXPECT_TRUE(names.insert(m.name).second) << "a name twice";
            actions.insert(m.action);
            bool given = false;
            const CMD_ROW* rows = rowsOf(commands, m.button);
            for (int r = 0; r < CMD_ROW_NUM; ++r)
                for (const CMD_OUTCOME& out : rows[r].out)
                    given = given || (rows[r].pattern == m.cmd && out.action == m.action);
            EXPECT_TRUE(given) << "no row of its button and pattern gives its action";
            if (m.setup >= 0) {
                EXPECT_LT(size_t(m.setup), i) << "its set-up stands after it";
                EXPECT_GT(m.setupFrames, 0);
            }
        }
        for (const CMD_ROW* rows : {commands.weak, commands.strong, commands.both})
            for (int r = 0; r < CMD_ROW_NUM && rows[r].pattern != CMD_UNUSED; ++r)
                for (const CMD_OUTCOME& out : rows[r].out) {
                    if (out.action < ACT_SPECIAL1 || out.action > ACT_SPECIAL20) continue;
                    EXPECT_NE(actions.count(out.action), leftOut.count({f, out.action})) << out.action;
                }
        moves += list.size();
    }
    EXPECT_EQ(moves, 83u);
    EXPECT_TRUE(moveSheetMoves(FIGHTER_NUM).empty());
}

// Zhal's warps are one action each, told apart by the button; the sheet names
// them by it.
TEST(MoveSheet, AnActionOfTwoButtonsIsNamedByTheButton) {
    std::vector<std::string> names;
    for (const MOVE_SHEET_MOVE& m : moveSheetMoves(FT_ZHAL)) names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"TWILIGHT", "CHAIN SWORD", "DESTINY W", "DIMENSION W", "SHUDDER",
                                               "TIME STOP", "DESTINY S", "DIMENSION S"}));
}

}  // namespace

}  // namespace move_sheet_test
