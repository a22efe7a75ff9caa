// The moves sheet: every special move of a fighter launched from a pad script in
// a debug-select match against an idle fighter, and the frames after each command
// side by side in one picture per fighter. The program runs it
// (`ks3030 --moves-sheet NAME|all`); the table of moves is also the table the
// tests walk over every special move.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The command shapes of the special moves, as player 1 enters them standing on
// the left of the debug match, facing right.
enum MOVE_SHEET_CMD : uint8_t { MSC_466, MSC_66, MSC_236, MSC_236X8, MSC_46 };

struct MOVE_SHEET_MOVE {
    const char* name;      // the sheet's label (capitals, digits, spaces)
    uint16_t action;       // the special action the command starts
    MOVE_SHEET_CMD cmd;
    uint16_t button;       // PAD_WEAK, PAD_STRONG or both
    int8_t setup;          // the move (index in the fighter's list) entered first, or -1
    int16_t setupFrames;   // frames from the set-up's command to the move's
    // Null, or why the move puts no picture of its own on screen in its first
    // 90 frames (the moves coverage test reads it).
    const char* noPicture;
};

// The fighter's special moves, in the sheet's order.
const std::vector<MOVE_SHEET_MOVE>& moveSheetMoves(int fighter);

// The frames after the command that the sheet shows, left to right.
constexpr int MOVE_SHEET_SHOTS = 4;
extern const int moveSheetShots[MOVE_SHEET_SHOTS];

// Player 1's pad lines ("frame p1 p2", player 2 idle) of a command entered from
// frame `at`, the button pressed on its last step; the frame after the command's
// last step in *end.
std::string moveSheetCommand(uint32_t at, MOVE_SHEET_CMD cmd, uint16_t button, uint32_t* end = nullptr);
// The debug select's pad lines from frame `at`: player 1 on `fighter`, player 2
// on `opponent`, both sides HUMAN, the match on `stage`.
std::string moveSheetSelect(uint32_t at, int fighter, int opponent, int stage);

// The share of the screen a move's own draws cover: while counting, every node
// the drawing passes draw that is neither a part of a fighter's model nor an
// item of the stage has the triangles and lines it records into the frame's
// command buffer marked on a grid of 4 x 4 pixel cells (a triangle or line fully
// transparent or black marks nothing).
void moveCoverStart();
// Cells marked since the start or the last clear, as a share of the screen (0..1).
double moveCoverShare();
void moveCoverClear();
void moveCoverStop();
// While on, the nodes counted have their vertices moved off the screen instead:
// the frame is drawn without the move's draws.
void moveCoverErase(bool on);
// Keeps the cells marked so far for moveCoverSeen.
void moveCoverKeep();
// The share of the screen the move's draws are seen on: of the cells kept, those
// whose mean colour in `with` (the frame drawn with them) and `without` (the
// next frame, drawn without them) differs by a visible step in a channel. So a
// dark draw on a dark stage, or a faint one on a bright stage, is not seen.
// With `prior` the cells seen are noted as those seen before the command,
// which the later calls then leave out (a companion or a set-up standing where
// it stood).
double moveCoverSeen(const std::vector<uint16_t>& with, const std::vector<uint16_t>& without, int w, int h,
                     bool prior = false);

// What the program hands the sheet to run games with: start a headless game on
// the debug select drawing the frames `drawn` accepts (by present count, as
// NgrSetDrawnFrames), one frame (the game's frame number after it, 0 when the game
// has ended), and the game's end.
struct MOVE_SHEET_RUNNER {
    std::function<bool(std::function<bool(uint32_t)> drawn)> start;
    std::function<uint32_t()> step;
    std::function<void()> stop;
    // moveSheetPlay ends the play once the move is seen on this share of the
    // screen (a check that only asks whether it is seen); 0 plays every frame.
    double enough = 0.0;
};

// Plays one move of `fighter` on `stage` as the sheet plays it: in *share the
// largest share of the screen its draws are seen on (moveCoverSeen) in the pairs
// of frames drawn from 3 to 84 frames after its command (every tenth frame with
// them, the next without), leaving out the cells seen in the pair drawn just
// before the command; in *started whether player 1 reached the move's action from its
// command on. Returns false (with *err) when the game cannot be played.
bool moveSheetPlay(int fighter, int stage, const MOVE_SHEET_MOVE& m, const MOVE_SHEET_RUNNER& run, double* share,
                   bool* started, std::string* err);

// Plays every special move of `fighter` against an idle Fenro (Ravo for Fenro)
// on `stage` and writes `dir`/moves_<name>.png: one row per move, its name over
// the frames of moveSheetShots. Returns false (with *err) when a game cannot be
// started or the picture cannot be written.
bool moveSheetWrite(int fighter, int stage, const std::string& dir, const MOVE_SHEET_RUNNER& run, std::string* err);
