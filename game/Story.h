// Story mode.
#pragma once

#include <cstdint>

// Which story scene belongs before the coming round: 0 none, 1 a mid-story scene,
// 2 the ending scene, 3 not a one-human story game or already shown, 4 story mode off.
int32_t checkInsertDemo();

// The story scenes of a match (type 53, major 126).
void storyDemoTask(void* work);
