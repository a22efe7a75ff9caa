// Pad input of the fighters: the key histories the command recognisers read.
#pragma once

#include <cstdint>

#include "player/player.h"

enum { KEY_HISTORY = 60 };

// Each side's last 60 pad words, newest first (index 0 is this frame).
extern uint16_t key1data[KEY_HISTORY];
extern uint16_t key2data[KEY_HISTORY];
extern uint16_t keyOld[2];  // entry 0 of each side's history after the last push

// Pushes one pad word into the record's key history (the frame loop does it for
// both sides every frame of a round). Player 2's word is 0 on an 'E' cabinet
// (outside the teaching demo), and a CPU-controlled side always gets 0.
void keySave(PL_DATA* pl, uint16_t word);
