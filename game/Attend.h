// The notice overlay: continue countdown, game over, start and coin lines per side
// and the story line, recorded once a frame by the frame loop.
#pragma once

#include <cstdint>

// Per side, frames left of the GAME OVER notice (0: none).
extern int32_t gameOverTime[2];
// playFlag as it was at the end of the previous frame.
extern int8_t prePlayFlag;

// Resets the overlay's state and builds its message sprites for the region. Once at
// start-up, after the text font is ready.
void initAttention();
// Records the overlay for this frame (after the credit line).
void drawAttention();

// The continue countdown of each side until the overlay's own lands
// (GamePending.cpp).
void attendContinueStandIn();

// The notice overlay's process (type 36, major 0).
void attention(void* work);
