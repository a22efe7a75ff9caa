// The moves sheet: every special move of a fighter launched from a pad script in
// a debug-select match against an idle fighter, and the frames after each command
// side by side in one picture per fighter. `ks3030 --moves-sheet NAME|all` runs
// it (moveSheetRun, sheetRun.h); the list of moves, made from the fighters'
// command rows, is also the list the tests walk over every special move.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct MOVE_SHEET_MOVE {
    const char* name;      // the sheet's label (capitals, digits, spaces)
    uint16_t action;       // the special action the command starts
    uint8_t cmd;           // the lever pattern of its command row: CMD_* (player/plctrl.h)
    uint16_t button;       // PAD_WEAK, PAD_STRONG or both
    int8_t setup;          // the move (index in the fighter's list) entered first, or -1
    int16_t setupFrames;   // frames from the set-up's command to the move's
    // Null, or why the move puts no picture of its own on screen in its first
    // 90 frames: the moves coverage test then looks at the fighter's figure.
    const char* noPicture;
    // Frames player 1 flies back (lever back) before the command and its set-up,
    // for a move made at a longer range than the round's start; 0 for none.
    int16_t backFrames = 0;
    // Frames by which the sheet's frames and the pairs drawn for what is seen
    // come later, for a move whose picture reaches the fight late by its
    // nature (a wind blowing in from beyond the arena); 0 for none.
    int16_t lateFrames = 0;
    // Frames the button stays held after the command, for a move charged by
    // holding it; 0 for a press of one frame.
    int16_t holdFrames = 0;
};

// The fighter's special moves, in the sheet's order: every special action his
// command rows give (fighters/<name>/<name>Commands.cpp), each command and button
// as the rows have it, in the rows' order (weak, strong, both buttons; a move
// right after the move it needs first), named and played as the sheet's own
// entries say; the few outcomes those leave out are follow-ups the sheet's
// match cannot reach. A move with no entry is played too, labelled by its action.
const std::vector<MOVE_SHEET_MOVE>& moveSheetMoves(int fighter);
// The sheet's own entries for the fighter that no command of his gives (stale
// ones: a move renamed or taken away); empty when every entry is used.
std::vector<std::string> moveSheetUnusedEntries(int fighter);

// The frames after the command that the sheet shows, left to right.
constexpr int MOVE_SHEET_SHOTS = 4;
extern const int moveSheetShots[MOVE_SHEET_SHOTS];

// Player 1's pad lines ("frame p1 p2", player 2 idle) of a command of lever
// pattern `pattern` (CMD_*) entered from frame `at` standing on the left, facing
// right, the button pressed on its last step and held `hold` frames longer (the
// lever let go); the frame after the command's last step in *end.
std::string moveSheetCommand(uint32_t at, uint8_t pattern, uint16_t button, uint32_t* end = nullptr,
                             int hold = 0);
// The debug select's pad lines from frame `at`: player 1 on `fighter`, player 2
// on `opponent`, both sides HUMAN, the match on `stage`.
std::string moveSheetSelect(uint32_t at, int fighter, int opponent, int stage);

// The share of the screen a move's own draws cover: while counting, every node
// the drawing passes draw that is neither a part of a fighter's model, nor an
// item of the stage, nor made by the arena barrier's processes (its outlines,
// runners and flashes) has the triangles and lines it records into the frame's
// command buffer marked on a grid of 4 x 4 pixel cells (a triangle or line fully
// transparent or black marks nothing). Player 1's model parts are marked on a
// grid of their own, the fighter's figure.
void moveCoverStart();
// Cells marked since the start or the last clear, as a share of the screen (0..1).
double moveCoverShare();
void moveCoverClear();
void moveCoverStop();
// While on, the nodes counted have their vertices moved off the screen instead:
// the frame is drawn without the move's draws.
void moveCoverErase(bool on);
// Keeps the cells marked so far (the move's draws and the figure) for moveCoverSeen.
void moveCoverKeep();

// What a person sees of a special move in one frame, measured on the lightness
// (CIE L*, 0..100) of each 4 x 4 pixel cell: what a step of brightness a cell
// takes, not one colour channel, so a deep blue or red on a dark stage counts
// for what the eye makes of it.
struct MOVE_COVER_SEEN {
    // The share of the screen the move's draws change, each cell weighed by its
    // lightness step: nothing below MOVE_SEEN_NOTICED, in full from
    // MOVE_SEEN_CLEAR, so a large faint wash counts for little.
    double share = 0.0;
    // The lightness step of the draws' strongest patch against what lies behind
    // it: the mean step of their MOVE_SEEN_PATCH strongest cells (a patch of
    // 32 x 32 pixels; a smaller picture has the rest counted as 0).
    double contrast = 0.0;
    // The share of the screen the fighter's own figure covers now and did not
    // just before the command, or the other way round (a pose, a lunge, a dash,
    // a vanishing): what carries a move that the game gives no picture.
    double motion = 0.0;
};
constexpr double MOVE_SEEN_NOTICED = 10.0, MOVE_SEEN_CLEAR = 40.0;
constexpr int MOVE_SEEN_PATCH = 64;
// A move is seen in a frame where its share reaches MOVE_SEEN_SHARE (a patch of
// some 55 x 55 pixels in full, more of a fainter picture) and its strongest
// patch MOVE_SEEN_CONTRAST; a move with no picture of its own, where its
// fighter's figure changes on MOVE_SEEN_MOTION of the screen (the idle stance's
// own sway changes about 1 %, a casting pose some 2 %).
constexpr double MOVE_SEEN_SHARE = 0.01, MOVE_SEEN_CONTRAST = 40.0, MOVE_SEEN_MOTION = 0.03;
bool moveCoverIsSeen(const MOVE_COVER_SEEN& s, bool noPicture);

// What a person sees of the draws covering `cells` (a grid of 160 x 120 cells of
// 4 x 4 pixels, row by row, non-zero where they draw) in `with`, a 640 x 480
// RGB565 frame drawn with them, against `without`, the same drawn without them
// (share and contrast; no motion). The cells whose step is noticed are set in
// *seenCells when given.
MOVE_COVER_SEEN moveCoverLook(const std::vector<uint8_t>& cells, const std::vector<uint16_t>& with,
                              const std::vector<uint16_t>& without, int w, int h,
                              std::vector<uint8_t>* seenCells = nullptr);
// What the move's draws show in `with` (the frame drawn with them) against
// `without` (the next frame, drawn without them), on the cells kept last, and
// the figure's change against the frame before the command. With `prior` the
// pair is the one before the command: its cells seen are noted and left out of
// the later calls (a companion or a set-up standing where it stood), and its
// picture and figure are kept as the figure's reference.
MOVE_COVER_SEEN moveCoverSeen(const std::vector<uint16_t>& with, const std::vector<uint16_t>& without, int w, int h,
                              bool prior = false);

// What the sheet runs games with (moveSheetRun makes it of the games the
// program starts; the tests make their own): start a headless game on the
// debug select drawing the frames `drawn` accepts (by present count, as
// NgrSetDrawnFrames), one frame (the game's frame number after it, 0 when the
// game has ended), and the game's end.
struct MOVE_SHEET_RUNNER {
    std::function<bool(std::function<bool(uint32_t)> drawn)> start;
    std::function<uint32_t()> step;
    std::function<void()> stop;
    // moveSheetPlay ends the play in the first frame the move is seen
    // (moveCoverIsSeen) once its action has started (a check that only asks
    // whether it is seen); false plays every frame.
    bool untilSeen = false;
};

// Plays one move of `fighter` on `stage` as the sheet plays it: in *seen what is
// seen of it in its most visible frame (moveCoverSeen) among the pairs of frames
// drawn from 3 to 84 frames after its command (later by its lateFrames), every
// fifth frame with its draws and the next without, the cells seen in the pair
// drawn just before the command left out: of the frames it is seen in, else of
// all, the one of its largest share; its motion the largest of all pairs. In
// *started whether player 1 reached the move's action from its command on.
// Returns false (with *err) when the game cannot be played.
bool moveSheetPlay(int fighter, int stage, const MOVE_SHEET_MOVE& m, const MOVE_SHEET_RUNNER& run,
                   MOVE_COVER_SEEN* seen, bool* started, std::string* err);

// Plays every special move of `fighter` against an idle Fenro (Ravo for Fenro)
// on `stage` and writes `dir`/moves_<name>.png: one row per move, its name over
// the frames of moveSheetShots. Returns false (with *err) when a game cannot be
// started or the picture cannot be written.
bool moveSheetWrite(int fighter, int stage, const std::string& dir, const MOVE_SHEET_RUNNER& run, std::string* err);
