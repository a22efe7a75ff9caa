// Story mode.
#pragma once

#include <cstdint>

// Which story scene belongs before the coming round: 0 none, 1 a mid-story scene,
// 2 the ending scene, 3 not a one-human story game or already shown, 4 story mode off.
int32_t checkInsertDemo();

// The story scenes of a match (type 53, major 126).
void storyDemoTask(void* work);

// The side that talks in the running story scene (0 player 1, 1 player 2; 2 or
// more nobody); the talk shot (camera view 38) frames it.
extern uint16_t talkPlID;

struct PL_DATA;
// The all-clear ending of the winner and the staff roll; each returns when done.
void normalEnding(PL_DATA* winner);
void staffRoll(PL_DATA* winner);
