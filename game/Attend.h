// The notice overlay: continue countdown, game over, start and coin lines per side
// and the story line, recorded once a frame by the frame loop.
#pragma once

// Resets the overlay's state and builds its message sprites for the region. Once at
// start-up, after the text font is ready.
void initAttention();
// Records the overlay for this frame (after the credit line).
void drawAttention();

// The notice overlay's process (type 36, major 0).
void attention(void* work);
