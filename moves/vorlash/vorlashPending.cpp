// Vorlash's special moves until they land: their records (vorlashMoves.h), the
// stand-ins of the moves his actions talk to (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and publishes
// what his actions and commands read) and the stand-ins of the others
// (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"
#include "moves/common/moveFrame.h"

ASTEROID_MOTHER_WORK asteroidMotherWork[2];
GRAVITY_MOTHER_WORK gravityMotherWork[2];

namespace {

constexpr int kRocks = 5;         // rocks of the ring
constexpr int kRise = 30;         // moving frames until they have risen
constexpr int kRingLife = 900;    // the ring stays at most this long
constexpr int kRockFlight = 40;   // a sent rock's flight
constexpr int kShot = 60;         // a shot's course
constexpr int kField = 240;       // the gravity field's course
constexpr int kRocksAtMost = 4;   // the meteor's rocks, released one per cue

}  // namespace

// The rock ring: published in asteroidFA while it lives; its first private
// word counts the idle rocks, its second is 1 once they have risen; cue 1 sends
// one rock, cue 2 all of them, and it clears the cue. It ends once its rocks
// are sent and have flown.
void asteroidMother(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast()) return;
    FA_REF& published = asteroidMotherWork[m.side].asteroidFA;
    published = fa;
    fa->priv[0] = kRocks;
    fa->priv[1] = 0;
    int sent = -1;  // the frame its last rock left
    m.stay(kRingLife, [&] {
        if (fa->priv[1] == 0 && m.frames >= kRise) fa->priv[1] = 1;
        if (fa->priv[1] == 1 && (fa->cue == 1 || fa->cue == 2)) {
            fa->priv[0] = fa->cue == 1 ? fa->priv[0] - 1 : 0;
            fa->cue = 0;
            if (fa->priv[0] <= 0) {
                fa->priv[0] = 0;
                sent = m.frames;
            }
        }
        return sent < 0 || m.frames - sent < kRockFlight;
    });
    if (published.get() == fa) published = nullptr;
}

// The gravity field: published in gravityFA while it lives; cue 2 opens it
// (the stand-in's field stays closed: it pulls nobody).
void gravityMother(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast()) return;
    FA_REF& published = gravityMotherWork[m.side].gravityFA;
    published = fa;
    if (m.hand(2)) m.stay(kField);
    if (published.get() == fa) published = nullptr;
}

// The meteor hammer strikes on cue 1.
void meteoHammer(FA_DATA* fa) { pendingShot(fa, 1, kShot); }

// The meteor's rocks: rock k leaves on cue k (1 to 4); the last one flies out.
void meteoButcherRock(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(1)) return;
    m.stayWhile(PENDING_HAND_MAX, [&] { return fa->cue < kRocksAtMost && m.ownerCasting(); });
    m.stay(kShot);
}

KS_PENDING_MOVE(asteroidBelt)
KS_PENDING_MOVE(gravityInfinity)
