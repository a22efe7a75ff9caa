// The close-up sheet: the fighters as a player sees them up close, in both
// costumes, at the three moments the camera comes near them in a first match
// against the CPU: the round start's close-up (the cube building itself round
// the fighter), the fighter's throw in the throw camera and its victory shot.
// `ks3030 --close-sheet NAME|all` runs it (closeSheetRun, sheetRun.h; or
// `make close-sheet FIGHTER=NAME`): each fighter, costume and stage is a
// headless game of its own, player 1 on the fighter (chosen on the select
// screen, the costume by its button) against a CPU opponent that stands
// still, on the night and on the day stage. A game is played twice: the first time it notes the frames of
// each moment where player 1's face is seen best (turned most toward the eye,
// and nearest), the second time it draws them and keeps the best seen whose
// picture is clear.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The stages of the sheets: a dark one (the night city) and a bright one (day).
constexpr int CLOSE_SHEET_STAGES = 2;
extern const int closeSheetStages[CLOSE_SHEET_STAGES];

// The moments of a game the sheet shows, left to right for each costume.
enum CLOSE_SHEET_SHOT : uint8_t { CSS_START, CSS_THROW, CSS_WIN, CSS_NUM };

// What the sheet runs games with (closeSheetRun makes it of the games the
// program starts): start a headless game in which the select screen puts
// player 1's cursor on `fighter` and player 2's on `opponent`, drawing the
// frames `drawn` accepts (by present count, as NgrSetDrawnFrames); one frame
// (the game's frame number after it, 0 when the game has ended); the game's
// end.
struct CLOSE_SHEET_RUNNER {
    std::function<bool(int fighter, int opponent, std::function<bool(uint32_t)> drawn)> start;
    std::function<uint32_t()> step;
    std::function<void()> stop;
};

// What one game gave: for each moment the frame chosen (0 when the game never
// reached it) and how well the face is seen in it (the cosine between the
// face's forward and the way to the eye, over the eye's distance in thousands
// of arena units; 0 for none), its picture (640 x 480 RGB565), where player
// 1's head falls in it (pixels) and whether the picture round the head is
// clear (not washed out by a flash nor faded to black).
struct CLOSE_SHEET_GAME {
    uint32_t frame[CSS_NUM] = {};
    float score[CSS_NUM] = {};
    std::vector<uint16_t> picture[CSS_NUM];
    int headX[CSS_NUM] = {}, headY[CSS_NUM] = {};
    bool clear[CSS_NUM] = {};
};

// Plays fighter `fighter` in `costume` (0 the plain, 1 the "c") on `stage` and
// fills *game (the frames chosen, then their pictures). False (with *err) when
// the game cannot be played as far as the fight.
bool closeSheetPlay(int fighter, int costume, int stage, const CLOSE_SHEET_RUNNER& run, CLOSE_SHEET_GAME* game,
                    std::string* err);

// Writes `dir`/closeups_stage<N>.png for each stage of closeSheetStages: a row
// per fighter (`fighter`, or all thirteen for FIGHTER_NUM), its six tiles the
// plain costume's start, throw and victory, then the "c" costume's, each a
// 320 x 240 window of the game's picture at full size round player 1's head.
// False (with *err) when a game cannot be played or a picture written.
bool closeSheetWrite(int fighter, const std::string& dir, const CLOSE_SHEET_RUNNER& run, std::string* err);
