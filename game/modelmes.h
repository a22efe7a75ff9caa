// The 3D captions: READY and GO, TIME OVER, the round and match results, DRAW
// GAME, DOUBLE KO, SUDDENDEATH, CONTINUE and GAME OVER.
#pragma once

#include <cstdint>

// The one caption request record. The requester writes it and starts the caption
// process; the process sets state -1 when the caption ends (1 when the CONTINUE
// caption enters its countdown), and a requester that wants the caption gone sets
// state -1 itself.
struct MM_CONNECT {
    int32_t kind;     // MM_* below
    int32_t fighter;  // MM_RESULT: the fighter whose name is shown
    int32_t result;   // MM_RESULT: 0 won, 1 lost, 2 DRAW GAME, 3 DOUBLE KO
    int32_t state;    // 0 running, 1 CONTINUE counting down, -1 ended or cancelled
};
extern MM_CONNECT mmConnect;

// Caption kinds.
enum : int32_t {
    MM_READY = 0,
    MM_TIME_OVER = 1,
    MM_CONTINUE = 2,
    MM_GAME_OVER = 3,
    MM_PUSH_1P = 4,
    MM_PUSH_1P2P = 5,
    MM_ADD_COIN = 6,
    MM_RESULT = 7,
    MM_SUDDEN_DEATH = 8,
};
// Results of MM_RESULT.
enum : int32_t { MM_WON = 0, MM_LOST = 1, MM_DRAW_GAME = 2, MM_DOUBLE_KO = 3 };

// Requests a caption of a kind (not MM_RESULT).
void conditionDisp(int kind);
// Requests the result caption of a fighter.
void resultDisp(int result, int fighter);
// The caption process (type 34, major 122).
void modelMesTask(void* work);

// ---- letters ---------------------------------------------------------------------------

struct EM_ITEM;

// One letter of a caption: the opaque and the glow part of the common effect-model
// set, its place in the caption and its scale. A row set ends with a row whose
// opaque part is 0.
struct MM_LETTER {
    int16_t opaquePart;
    int16_t glowPart;
    float x;
    float y;
    float scale;
};
static_assert(sizeof(MM_LETTER) == 16, "a letter row is 16 bytes");

// The part of a letter or digit in the common set: digit d 5 + 2d, letter c
// 25 + 2 (c - 'A'); the glow part one higher. 0 for anything else.
constexpr int mmLetterPart(char c, bool glow) {
    if (c >= '0' && c <= '9') return 5 + 2 * (c - '0') + (glow ? 1 : 0);
    if (c >= 'A' && c <= 'Z') return 25 + 2 * (c - 'A') + (glow ? 1 : 0);
    return 0;
}

constexpr int MM_ROW_SETS = 36;
constexpr int MM_ROW_SET_MAX = 24;  // letters of the longest row set and its end row
// The row sets of dataMM.
enum : int {
    MM_ROWS_NAME0 = 0,  // 0..12: the fighters' names
    MM_ROWS_WON = 13,
    MM_ROWS_LOST = 14,
    MM_ROWS_DRAW_GAME = 15,
    MM_ROWS_DOUBLE_KO = 16,
    MM_ROWS_READY = 17,
    MM_ROWS_GO = 18,
    MM_ROWS_TIME_OVER = 19,
    MM_ROWS_CONTINUE = 20,
    MM_ROWS_GAME_OVER = 21,
    MM_ROWS_PUSH_1P = 22,
    MM_ROWS_PUSH_1P2P = 23,
    MM_ROWS_ADD_COIN = 24,
    MM_ROWS_SUDDEN_DEATH = 25,
    MM_ROWS_DIGIT0 = 26,  // 26..35: the digits 0..9
};
extern const MM_LETTER* const dataMM[MM_ROW_SETS];

// The running caption's letters: opaque items and their glow copies; a caption
// uses indices 0..59.
constexpr int MM_LETTER_MAX = 60;
extern EM_ITEM* emNonAlphaP[MM_LETTER_MAX];
extern EM_ITEM* emAlphaP[MM_LETTER_MAX];

// Offsets of the CONTINUE word and its digit, and of the result's name line and
// its won or lost line.
extern const float contOffs[2][3];
extern const float resultOffs[2][3];

// Makes the letters of a row set at consecutive indices from `start` (while the
// index is below 60 and an item pair can be had); the number made.
int initStrData(const MM_LETTER* rows, int start);
// Draws letters [start, start + n): the opaque ones, then the glow blended.
void putStrData(int n, int start);
// Frees both items of letters [start, start + n).
void freeStrData(int n, int start);

// The builders, run inside the caption process.
void mmReady();
void mmTimeOver();
void mmContinue();
void mmGameover();
void mmPush1p();
void mmPush1p2p();
void mmAddcoin();
void mmSuddenDeath();
void mmWon(int fighter);
void mmLost(int fighter);
// The result caption with the won or lost letters [0, first) made: the fighter's
// name from `first`; the name glows when `won`.
void mmResult(int fighter, int first, int won);
void mmDrawgame();
void mmDoubleKO();
void mmTest();

// The request record and the letter work back to program start.
void modelMesReset();
