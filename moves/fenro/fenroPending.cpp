// Fenro's special moves until they land: the stand-ins of the serpent's water
// column and trunk segments (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and keeps the
// flag and reports his actions and commands read) and the stand-ins of the
// others (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"

KS_PENDING_MOVE(serpentPressWater)
