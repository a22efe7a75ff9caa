// Nessa's special moves until they land: their records (nessaMoves.h), the
// stand-ins of the moves her actions talk to (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and keeps the
// counts, flags, reports and the fairy's slot her actions and commands read) and
// the stand-ins of the others (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"

DISCODE_WORK discodeWork[2];

namespace {

constexpr int kShot = 60;         // a wave's course
constexpr int kAfterLast = 30;    // a move's course after its last cue
constexpr int kHarpMax = 600;     // the harp plays at most this long

}  // namespace

// The harp plays while she stays in her action: its first private word is
// cleared at her key flagged 0x40, cues 2 and 3 follow (3 ends it); its second
// private word receives the strokes.
void brutalHarpParent(FA_DATA* fa) { pendingWhileCast(fa, 3, kAfterLast); }

// The counter noise: cue 2 from her stance (54), cue 1 from the counter (55);
// its second private word must be non-zero for the counter blow (the stand-in
// never meets a move to counter). It ends with her stance.
void tyrantNoise(FA_DATA* fa) { pendingWhileCast(fa, 1, kAfterLast, true); }

// The requiem: cue 1, then cue 2, from its launcher.
void saintRequiemParent(FA_DATA* fa) { pendingUntilCue(fa, 1, kShot, 2, kAfterLast); }

KS_PENDING_MOVE(discode)
KS_PENDING_MOVE(saintRequiemChild)
KS_PENDING_MOVE(terrorSymphonyParent)
KS_PENDING_MOVE(terrorSymphonyChild)
KS_PENDING_MOVE(brutalHarpChild)
