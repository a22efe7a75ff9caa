// The notice overlay. Until the match flow lands there is nothing to announce: the
// overlay has no state and records nothing.
#include "game/Attend.h"

void initAttention() {}

void drawAttention() {}
