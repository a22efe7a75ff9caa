// Nessa's special moves until they land: the stand-ins of the moves her actions
// talk to (on the frame of moves/common/pendingMove.h: each keeps its slot,
// takes its cues and keeps the reports her actions read) and the stand-ins of
// the others (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"

namespace {

constexpr int kShot = 60;         // a course between cues
constexpr int kAfterLast = 30;    // a move's course after its last cue

}  // namespace

// The requiem: cue 1, then cue 2, from its launcher.
void saintRequiemParent(FA_DATA* fa) { pendingUntilCue(fa, 1, kShot, 2, kAfterLast); }

KS_PENDING_MOVE(saintRequiemChild)
