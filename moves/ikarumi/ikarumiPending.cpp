// Ikarumi's special moves until they land: their records (ikarumiMoves.h), the
// stand-ins of the moves her actions talk to (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and keeps the
// flag her commands read) and the stand-ins of the others
// (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"

namespace {

constexpr int kShot = 60;          // a shot's course
constexpr int kAfterLast = 30;     // a move's course after its last cue

}  // namespace

// The coffin: cue 1 looses it; its second private word would be 1 while it
// holds a fighter (the stand-in holds none); cue 2 is the finishing blow.
void mirrorsCoffinMother(FA_DATA* fa) { pendingUntilCue(fa, 1, kShot, 2, kAfterLast); }

KS_PENDING_MOVE(mirrorsCoffinChild)
