// Brond's rocket fist until it lands: the stand-in of the mother his actions
// talk to (on the frame of moves/common/pendingMove.h: it keeps its slot,
// takes its cues and keeps the reports and the launch word his actions read)
// and the fist's (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"

namespace {

constexpr int kFist = 30;         // a fist's flight, or its second strike

// The fist's state (first private word) and phase (second).
enum : int32_t { FIST_SECOND_STRIKE = 3 };
enum : int32_t { FIST_FLYING = 1, FIST_STRIKING = 2, FIST_DONE = 3 };

}  // namespace

// The rocket fist: cue 1 (or cue 2, the second fist) launches it; cue 3 orders
// the second strike (state 3), cue 4 the pile-driver blow; its second private
// word is the phase (1 flying, 2 second strike or hook, 3 finished). While it
// flies it publishes its launch word (its fourth private word, reached through
// boostArmLaunchWord): once a second fist has been launched it stays out until
// that fist is released.
void boostArmMother(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(1)) return;
    fa->priv[1] = FIST_FLYING;
    fa->priv[2] = 1;
    int32_t& second = fa->priv[3];
    uint16_t order = 0;
    m.stay(kFist, [&] {
        if (fa->cue >= 3) order = fa->cue;
        return order == 0 && second == 0;
    });
    if (order) {
        if (order == 3) fa->priv[0] = FIST_SECOND_STRIKE;
        fa->priv[1] = FIST_STRIKING;
        m.stay(kFist);
    } else if (second) {
        m.stayWhile(PENDING_HAND_MAX, [&] { return second < 2 && m.ownerCasting(); });
    }
    fa->priv[2] = 0;
    fa->priv[1] = FIST_DONE;
    m.hold();
}

int32_t* boostArmLaunchWord(FA_DATA* fist) { return fist && fist->priv[2] ? &fist->priv[3] : nullptr; }

KS_PENDING_MOVE(boostArmChield)
