// Pad input, action requests and the key history.
#pragma once

#include <cstdint>

struct PL_DATA;

constexpr int KEY_HISTORY_NUM = 60;
constexpr int ACTION_KEEP_NUM = 8;

// Per side the pad words of the last 60 frames, newest first.
extern uint16_t key1data[KEY_HISTORY_NUM];
extern uint16_t key2data[KEY_HISTORY_NUM];
// Per side the requests of the last 8 frames, newest first (below 18 kept as 0).
extern int16_t plActionKeep[2][ACTION_KEEP_NUM];

// Empties a side's kept requests.
void plActionKeepInit(uint16_t side);
// Pushes one pad word into the record's key history.
void keySave(PL_DATA* pl, uint16_t word);
// The input process (type 8).
void plCtrlTask(void* work);
