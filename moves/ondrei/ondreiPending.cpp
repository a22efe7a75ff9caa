// Ondrei's special moves until they land: the arc angel and the ring, with the
// ring's record (ondreiMoves.h), as stand-ins on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and keeps the
// flag his commands read.
#include "moves/common/pendingMove.h"
#include "moves/common/moveFrame.h"
#include "moves/ondrei/ondreiMoves.h"

ONDREI_RING_WORK ondreiRingWork[2];

namespace {

constexpr int kShot = 60;       // a shot's course
constexpr int kRing = 240;      // the ring's course

}  // namespace

// The arc angel: cues 1 and 2, aimed along the facing in its second private word.
void arcAngel(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(1)) return;
    fa->rotY = uint16_t(fa->priv[1] & 0xfff);
    m.stay(kShot);
}

// The ring: ondreiRingFlag while it is out; cue 1.
void ondreiRing(FA_DATA* fa) {
    pendingFlagged(fa, [](int s) -> int8_t& { return ondreiRingWork[s].ondreiRingFlag; }, 1, kRing);
}
