// Pad input of the fighters: the key histories the command recognisers read and
// the requests kept from the last frames.
#pragma once

#include <cstdint>

#include "player/player.h"

enum { KEY_HISTORY = 60 };
constexpr int ACTION_KEEP_NUM = 8;

// Each side's last 60 pad words, newest first (index 0 is this frame).
extern uint16_t key1data[KEY_HISTORY];
extern uint16_t key2data[KEY_HISTORY];
extern uint16_t keyOld[2];  // entry 0 of each side's history after the last push
// Per side the requests of the last 8 frames, newest first (below 18 kept as 0).
extern int16_t plActionKeep[2][ACTION_KEEP_NUM];

// Pushes one pad word into the record's key history (the frame loop does it for
// both sides every frame of a round). Player 2's word is 0 on an 'E' cabinet
// (outside the teaching demo), and a CPU-controlled side always gets 0.
void keySave(PL_DATA* pl, uint16_t word);
// Empties a side's kept requests (the work inits, and the match flow after each round).
void plActionKeepInit(uint16_t side);
// The input process (type 8).
void plCtrlTask(void* work);
