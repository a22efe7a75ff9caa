// The sheets' headless runs: a sheet's frame made of the passes of the
// program's frame loop, the runners of the moves sheet and the close-up sheet
// made of the games the program lends, and the sheets written.
#include "tools/sheetRun.h"

#include <utility>

#include "state/records.h"
#include "tools/closeSheet.h"
#include "tools/moveSheet.h"

namespace {

// One frame of a sheet's game: passes of the frame loop until the frame number
// moves on (at most 8: a pass may take a window message instead); the frame
// number after it, 0 when the game has ended.
uint32_t sheetFrame(const SHEET_PROGRAM& program) {
    const uint32_t at = program.frameNo();
    for (int pass = 0; pass < 8 && program.frameNo() == at; ++pass)
        if (!program.pass()) return uint32_t{0};
    return program.frameNo();
}

}  // namespace

bool moveSheetRun(int fighter, int stage, const std::string& dir, const SHEET_PROGRAM& program, std::string* err) {
    MOVE_SHEET_RUNNER run;
    run.start = [&program](std::function<bool(uint32_t)> drawn) {
        SHEET_GAME game;
        game.debugSelect = true;
        game.drawn = std::move(drawn);
        return program.start(game);
    };
    run.step = [&program] { return sheetFrame(program); };
    run.stop = program.stop;
    const int first = fighter == FIGHTER_NUM ? 0 : fighter;
    const int last = fighter == FIGHTER_NUM ? FIGHTER_NUM - 1 : fighter;
    for (int f = first; f <= last; ++f) {
        std::string why;
        if (!moveSheetWrite(f, stage, dir, run, &why)) {
            *err = "the moves sheet of fighter " + std::to_string(f) + ": " + why;
            return false;
        }
    }
    return true;
}

bool closeSheetRun(int fighter, const std::string& dir, const SHEET_PROGRAM& program, std::string* err) {
    CLOSE_SHEET_RUNNER run;
    run.start = [&program](int player1, int player2, std::function<bool(uint32_t)> drawn) {
        SHEET_GAME game;
        game.fighter = player1;
        game.opponent = player2;
        game.drawn = std::move(drawn);
        return program.start(game);
    };
    run.step = [&program] { return sheetFrame(program); };
    run.stop = program.stop;
    std::string why;
    if (closeSheetWrite(fighter, dir, run, &why)) return true;
    *err = "the close-up sheet: " + why;
    return false;
}
