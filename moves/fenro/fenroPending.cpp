// Fenro's special moves until they land: their records (fenroMoves.h), the
// stand-ins of the moves his actions talk to (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and keeps the
// flag and reports his actions and commands read) and the stand-ins of the
// others (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"

namespace {

constexpr int kShot = 60;  // a shot's course

}  // namespace

// The serpent press: cue 1 (first private word 0), cue 5 at its launcher's key
// flagged 0x40; bit 1 of its fourth private word would report a catch (the
// stand-in catches nothing, so cues 2 to 4 never come).
void serpentPressMother(FA_DATA* fa) { pendingShot(fa, 1, kShot); }

KS_PENDING_MOVE(serpentPressWater)
KS_PENDING_MOVE(serpentPressChild)
