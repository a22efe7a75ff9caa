// The hit check: attack and target circles registered each frame, paired once a
// frame, with results read one frame later.
#pragma once

#include <cstdint>

// Debug overlay of the hit circles (drawn by the drawing process while set).
extern uint8_t hitFlag;

// Empties this frame's registrations (the drawing process calls it last every frame).
void hitBuffClear();
// Draws the registered circles (debug).
void drawHitFrame();
// The hit-check process (type 14).
void HitCheckTask(void* work);
