// The CPU opponent: the input process of a computer-controlled side.
#pragma once

struct PL_DATA;

// Process type 30: drives a fighter record as a pad would (argument: the record).
void thinkTask(void* work);
// Writes command `command`'s 8 pad words into entries 0..7 of the fighter's key
// history and its button word into the record's pad words.
void setCommandData(PL_DATA* pl, int command);
