// Ylvane's special moves until they land: their records (ylvaneMoves.h), the
// stand-ins of the moves her actions talk to (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and writes the
// reports and the flag her actions and commands read) and the stand-ins of the
// others (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"

FLAME_CHASER_WORK flameChaserWork[2];

namespace {

constexpr int kShot = 60;          // a shot's course
constexpr int kBurst = 10;         // frames from a split or detonation order to its end
constexpr int kRing = 90;          // the fire ring's cue-4 stage moves on by itself after this
constexpr int kRingStage = 30;     // each of the fire ring's last stages
constexpr int kChaser = 120;       // the chasing flames' course
constexpr int kBomber = 120;       // the bomber waits this long for its drop order

// The fire ring's cues: 4 its ring, 5, 6 and 7 its last stages.
enum : uint16_t { RING_START = 4, RING_HOLD = 5, RING_SPREAD = 6, RING_END = 7 };

}  // namespace

// The atomic burner: cue 1 looses it (its first private word would turn 1 on a
// catch, which the stand-in never makes). A fire ring ordered by cue 4 moves
// itself on to cue 5 after kRing frames (unless her action wrote 5 first), then
// to 6 and 7 as its last stages pass.
void atomicBurner(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(1)) return;
    if (!m.stayWhile(kShot, [&] { return fa->cue < RING_START; }) || fa->cue < RING_START) return;
    if (m.stayWhile(kRing, [&] { return fa->cue < RING_HOLD; }) && fa->cue < RING_HOLD) fa->cue = RING_HOLD;
    if (!m.stay(kRingStage)) return;
    fa->cue = RING_SPREAD;
    if (!m.stay(kRingStage)) return;
    m.report(RING_END);
}

// The chasing flames: flameChaserFlag while they live; launched with cue 0,
// released by cue 1 when her action's motion has ended.
void flameChaser(FA_DATA* fa) {
    pendingFlagged(fa, [](int s) -> int8_t& { return flameChaserWork[s].flameChaserFlag; }, 1, kChaser);
}

// The bomber: cue 1 looses it; her follow-up sets its first and second private
// words to 1, and with the first set it drops its fire points and ends.
void bomberParent(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(1)) return;
    if (m.stayWhile(kBomber, [&] { return fa->priv[0] == 0; }) && fa->priv[0] != 0) m.stay(kBurst);
}

KS_PENDING_MOVE(atomicBurner2)
KS_PENDING_MOVE(bomberChild)
