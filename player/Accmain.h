// The accessory framework: the per-fighter accessory process, the accessory
// command words and the hand models.
#pragma once

#include <cstdint>

struct PL_DATA;

// Accessory command words, one per side: moves, shared actions, the match flow
// and the demos OR in start and end bits; the accessory routines read and clear
// them.
extern int32_t accessoryFlag[2];
extern int32_t accTamuronFlag[2];
extern int32_t accOndreiFlag[2];
extern int32_t accBrondFlag[2];

// The hand model shown per side and hand (0 right, 1 left).
extern int32_t nowHandData[2][2];

// Both hands of the fighter back to model 0.
void initHandPart(PL_DATA* pl);
// The accessory process (type 40).
void accessoryTask(void* work);
