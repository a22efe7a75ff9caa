// Vorlash's special moves until they land: their records (vorlashMoves.h), the
// stand-ins of the moves his actions talk to (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and publishes
// what his actions and commands read) and the stand-ins of the others
// (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"
#include "moves/common/moveFrame.h"


namespace {

constexpr int kShot = 60;         // a shot's course
constexpr int kRocksAtMost = 4;   // the meteor's rocks, released one per cue

}  // namespace

// The meteor's rocks: rock k leaves on cue k (1 to 4); the last one flies out.
void meteoButcherRock(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(1)) return;
    m.stayWhile(PENDING_HAND_MAX, [&] { return fa->cue < kRocksAtMost && m.ownerCasting(); });
    m.stay(kShot);
}

