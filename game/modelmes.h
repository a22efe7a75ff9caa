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
