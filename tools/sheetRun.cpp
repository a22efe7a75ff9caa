// The sheets' headless runs: the runners of the moves sheet and the close-up
// sheet made from the games the program starts, and the sheets written.
#include "tools/sheetRun.h"

#include <utility>

#include "state/records.h"
#include "tools/closeSheet.h"
#include "tools/moveSheet.h"

bool moveSheetRun(int fighter, int stage, const std::string& dir, const SHEET_GAMES& games, std::string* err) {
    MOVE_SHEET_RUNNER run;
    run.start = [&games](std::function<bool(uint32_t)> drawn) {
        SHEET_GAME game;
        game.debugSelect = true;
        game.drawn = std::move(drawn);
        return games.start(game);
    };
    run.step = games.step;
    run.stop = games.stop;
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

bool closeSheetRun(int fighter, const std::string& dir, const SHEET_GAMES& games, std::string* err) {
    CLOSE_SHEET_RUNNER run;
    run.start = [&games](int player1, int player2, std::function<bool(uint32_t)> drawn) {
        SHEET_GAME game;
        game.fighter = player1;
        game.opponent = player2;
        game.drawn = std::move(drawn);
        return games.start(game);
    };
    run.step = games.step;
    run.stop = games.stop;
    std::string why;
    if (closeSheetWrite(fighter, dir, run, &why)) return true;
    *err = "the close-up sheet: " + why;
    return false;
}
