// Lirel's special moves until they land: their records and the corridor check
// (lirelMoves.h), the stand-ins of the moves her actions talk to (on the frame
// of moves/common/pendingMove.h: each keeps its slot, takes its cues and sets
// the flags her actions and commands read) and the stand-ins of the others
// (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"

TRI_CRESCENT_WORK triCrescentWork[2];
EARTH_GALE_WORK earthGaleWork[2];

uint16_t checkEarthGaleArea(PL_DATA*) { return 0xffff; }

namespace {

constexpr int kTrap = 240;       // a trap's or a corridor's course
constexpr int kAfterLast = 30;   // a move's course after its last cue
constexpr int kDanceMax = 900;   // the dance lasts at most this long
constexpr int kVortex = 60;      // the vortex's course until she may leave her pose

}  // namespace

// The three crescents: triCrescentCtrlFlag while they are out; cue 2 from her
// action 58, and from action 59 cue 3 (with its fourth private word 1) on the
// frames of its keys flagged 0x40, after which they fly out.
void triCrescent(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast()) return;
    int8_t& flag = triCrescentWork[m.side].triCrescentCtrlFlag;
    flag = 1;
    if (m.stayWhile(kTrap, [&] { return fa->cue != 3; }) && fa->cue == 3) m.stay(kAfterLast);
    flag = 0;
}

// The wind trap is set on cue 1.
void mistralTrap(FA_DATA* fa) { pendingShot(fa, 1, kTrap); }

// The wind corridor: earthGaleCtrlFlag while it is out, set on cue 1.
void earthGale(FA_DATA* fa) {
    pendingFlagged(fa, [](int s) -> int8_t& { return earthGaleWork[s].earthGaleCtrlFlag; }, 1, kTrap);
}

// The dance lasts while its owner's effect timer runs.
void sylpheedDance(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast()) return;
    m.stayWhile(kDanceMax, [&] { return m.pl->effectTimer > 0; });
}

// The vortex: cue 1 (with her facing in its first private word) looses it; it
// writes cue 2 into its own slot when she may leave her pose.
void vortexStream(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(1)) return;
    m.stay(kVortex);
    m.report(2);
}

// The slash takes cue 2 and ends after it.
void sylpheedSlash(FA_DATA* fa) { pendingUntilCue(fa, 0, kTrap, 2, kAfterLast); }

KS_PENDING_MOVE(triCrescent2)
KS_PENDING_MOVE(sylpheedStorm)
KS_PENDING_MOVE(airSlasher)
KS_PENDING_MOVE(earthGale2)
KS_PENDING_MOVE(crescentCombination)
KS_PENDING_MOVE(crescentCombination2)
KS_PENDING_MOVE(sylpheedSlash2)
