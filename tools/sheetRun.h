// The sheets' headless runs (`ks3030 --moves-sheet NAME|all`, `ks3030
// --close-sheet NAME|all`): each sheet played in headless games, one after
// another, and its pictures written. The games are the program's, lent to the
// run (SHEET_PROGRAM); the sheets' frames and their runners are made here.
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

// What the program lends the sheets to play with: start a headless game with a
// sheet's choices (false when it cannot be started), one pass of its frame loop
// (false when the game has ended; a pass may take a window message and run no
// frame), the frames the game has run, and the game's end.
struct SHEET_PROGRAM {
    std::function<bool(const SHEET_GAME&)> start;
    std::function<bool()> pass;
    std::function<uint32_t()> frameNo;
    std::function<void()> stop;
};

// The moves sheet of `fighter` (FIGHTER_NUM: of every fighter in turn), its
// matches on `stage`, written into `dir` (moveSheetWrite). False at the first
// sheet that cannot be written, with *err naming its fighter and why.
bool moveSheetRun(int fighter, int stage, const std::string& dir, const SHEET_PROGRAM& program, std::string* err);
// The close-up sheet of `fighter` (FIGHTER_NUM: of all) written into `dir`
// (closeSheetWrite). False when it cannot be written, with *err saying why.
bool closeSheetRun(int fighter, const std::string& dir, const SHEET_PROGRAM& program, std::string* err);
