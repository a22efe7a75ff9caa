// Ondrei's special moves until they land: their records (ondreiMoves.h), the
// stand-ins of the moves his actions talk to (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and keeps the
// counts and flags his actions and commands read) and the stand-ins of the
// others (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"
#include "moves/common/moveFrame.h"

PRISM_REFLECTER_WORK prismReflecterWork[2];
REFLECTER_DASH_WORK reflecterDashWork[2];
ONDREI_RING_WORK ondreiRingWork[2];

namespace {

constexpr int kShot = 60;       // a shot's course
constexpr int kPrism = 300;     // a prism stands this long
constexpr int kRing = 240;      // the ring's course
constexpr int kAfterLast = 30;  // a move's course after its last cue
constexpr int kSealLife = 128;  // the seal's life, lowered by 2 a moving frame

}  // namespace

// A prism: placed on cue 1 and counted in prismNum while it stands; cue 2 ends it.
void prismReflecter(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(1)) return;
    int8_t& count = prismReflecterWork[m.side].prismNum;
    ++count;
    if (m.stayWhile(kPrism, [&] { return fa->cue < 2; }) && fa->cue >= 2) m.stay(kAfterLast);
    if (count > 0) --count;
}

// The dash prism: reflecterDashFlag while it lives; cues 1 and 2.
void reflecterDash(FA_DATA* fa) {
    pendingFlagged(fa, [](int s) -> int8_t& { return reflecterDashWork[s].reflecterDashFlag; }, 1, kShot);
}

// The seal: its first private word is its state (2 once it has caught the
// opponent, which the stand-in never does), its third its life (128, lowered by
// 2 on moving frames; it ends below 0); cue 1 looses it, cue 2 is its second stage.
void prismSealMother(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast()) return;
    fa->priv[2] = kSealLife;
    int last = m.frames;
    while (fa->priv[2] >= 0) {
        if (fa->cue == 0 && !m.ownerCasting()) return;  // out of the hand before its release
        if (!m.step()) return;
        fa->priv[2] -= 2 * (m.frames - last);
        last = m.frames;
    }
}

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

KS_PENDING_MOVE(prismSealChield)
