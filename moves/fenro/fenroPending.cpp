// Fenro's special moves until they land: their records (fenroMoves.h), the
// stand-ins of the moves his actions talk to (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and keeps the
// flag and reports his actions and commands read) and the stand-ins of the
// others (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"

namespace {

constexpr int kShot = 60;        // a shot's course
constexpr int kAfterLast = 30;   // a move's course after its last cue
constexpr int kTeeth = 120;      // the teeth wait this long for their follow-up

// The teeth's report (first private word) when they end early.
constexpr int32_t kTeethEarly = 2;

}  // namespace

// The teeth: cues 1 and 2; on cue 3 its fourth private word picks the weak (0)
// or strong (1) follow-up; its first private word reads 2 when the teeth end
// early (his action gone before the follow-up).
void liquidTeethParent(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(1)) return;
    m.stayWhile(kTeeth, [&] { return fa->cue < 3 && m.ownerCasting(); });
    if (fa->cue >= 3) {
        m.stay(kAfterLast);
        return;
    }
    fa->priv[0] = kTeethEarly;
    m.hold();
}

// The serpent press: cue 1 (first private word 0), cue 5 at its launcher's key
// flagged 0x40; bit 1 of its fourth private word would report a catch (the
// stand-in catches nothing, so cues 2 to 4 never come).
void serpentPressMother(FA_DATA* fa) { pendingShot(fa, 1, kShot); }

KS_PENDING_MOVE(liquidTeethChild)
KS_PENDING_MOVE(serpentPressWater)
KS_PENDING_MOVE(serpentPressChild)
