// The 2D backdrop shown while time stop or slow motion has put it up.
#pragma once

#include <cstdint>

extern uint8_t pworldBgFlag;  // 1 while the backdrop replaces the stage

// Draws the backdrop as the library background while it is up; otherwise nothing.
// The frame loop calls it every frame before the processes run.
void dispPworld();

// The backdrop shown during time stop and slow motion (type 45, major 113).
void perfectWorldTask(void* work);
