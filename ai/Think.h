// The CPU opponent: the input process of a computer-controlled side.
#pragma once

#include <cstdint>

struct PL_DATA;

// The think record of a side (reached through the fighter record's `think`). The
// attack actions read the special the opponent has chosen for their next special
// cancel point (an action number, 0 none).
struct TH_DATA {
    int16_t pendingSpecial;
};

// Process type 30: drives a fighter record as a pad would (argument: the record).
void thinkTask(void* work);
// Writes command `command`'s 8 pad words into entries 0..7 of the fighter's key
// history and its button word into the record's pad words.
void setCommandData(PL_DATA* pl, int command);
