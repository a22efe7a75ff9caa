// The sheets' headless runs (`ks3030 --moves-sheet NAME|all`, `ks3030
// --close-sheet NAME|all`): each sheet played in headless games the program
// starts for it, one after another, and its pictures written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A headless game a sheet asks the program for.
struct SHEET_GAME {
    // On the debug select (the moves sheet), else through the select screen
    // (the close-up sheet).
    bool debugSelect = false;
    // The select screen's first cursors of player 1 and player 2; -1 for both:
    // as the command line has them.
    int fighter = -1, opponent = -1;
    // The frames drawn, by present count (as NgrSetDrawnFrames).
    std::function<bool(uint32_t frame)> drawn;
};

// What the program hands the sheets to play with: start a game (false when it
// cannot be started), one frame (the game's frame number after it, 0 when the
// game has ended), the game's end.
struct SHEET_GAMES {
    std::function<bool(const SHEET_GAME&)> start;
    std::function<uint32_t()> step;
    std::function<void()> stop;
};

// The moves sheet of `fighter` (FIGHTER_NUM: of every fighter in turn), its
// matches on `stage`, written into `dir` (moveSheetWrite). False at the first
// sheet that cannot be written, with *err naming its fighter and why.
bool moveSheetRun(int fighter, int stage, const std::string& dir, const SHEET_GAMES& games, std::string* err);
// The close-up sheet of `fighter` (FIGHTER_NUM: of all) written into `dir`
// (closeSheetWrite). False when it cannot be written, with *err saying why.
bool closeSheetRun(int fighter, const std::string& dir, const SHEET_GAMES& games, std::string* err);
