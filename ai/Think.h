// The CPU opponent: the input process of a computer-controlled side.
#pragma once

#include <cstdint>

struct PL_DATA;
struct FA_DATA;

// The think record of a side (reached through the fighter record's `think`). The
// attack actions read the special the opponent has chosen for their next special
// cancel point (an action number, 0 none); Brond's rocket fist reads its chosen
// follow-up.
struct TH_DATA {
    int16_t pendingSpecial;
    // The follow-up chosen for Brond's rocket fist: 2 the second strike, 1 the
    // wire boost, 0 none.
    int8_t boostFollowUp;
};

// Process type 30: drives a fighter record as a pad would (argument: the record).
void thinkTask(void* work);
// Writes command `command`'s 8 pad words into entries 0..7 of the fighter's key
// history and its button word into the record's pad words.
void setCommandData(PL_DATA* pl, int command);
// Among a fighter's 20 special-move slots (`slots`), the one in use running
// special-move row `row` nearest to the fighter, with its squared distance in the
// x-y plane in `distance2` (when given); null when none runs that row.
FA_DATA* checkSelectFa(const PL_DATA* pl, FA_DATA* slots, int row, float* distance2);
// Among the opponent's 20 slots that carry a shot in flight (in use, threat 1),
// the one whose position `frames` frames ahead (position + frames x velocity in
// the x-y plane) lies nearest to the fighter, when that distance is `radius` or
// less; null otherwise (and without an opponent).
FA_DATA* checkFa(const PL_DATA* pl, int frames, float radius);
