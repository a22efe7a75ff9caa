// Brond's special moves until they land: their records (brondMoves.h), the
// stand-ins of the moves his actions talk to (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and keeps the
// flags and reports his actions and commands read) and the stand-ins of the
// others (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"

PLASMA_CANNON_WORK plasmaCannonWork[2];
ALL_RANGE_MISSILE_WORK allRangeMissileWork[2];

namespace {

constexpr int kShot = 60;         // a shot's course
constexpr int kAfterLast = 30;    // a move's course after its last cue
constexpr int kCannon = 90;       // the cannon's beam
constexpr int kMissiles = 6;      // missiles of a salvo
constexpr int kMissileEvery = 10; // one lands every this many moving frames
constexpr int kFist = 30;         // a fist's flight, or its second strike

// The fist's state (first private word) and phase (second).
enum : int32_t { FIST_SECOND_STRIKE = 3 };
enum : int32_t { FIST_FLYING = 1, FIST_STRIKING = 2, FIST_DONE = 3 };

}  // namespace

// The fan: cue 1 opens it, cue 2 is its second attack.
void stanChoreder(FA_DATA* fa) { pendingUntilCue(fa, 1, kShot, 2, kAfterLast); }

// The plasma cannon: plasmaCannonFlag while it lives; cue 1 fires it (its first
// private word would turn 1 on a catch, which the stand-in never makes).
void plasmaCannon(FA_DATA* fa) {
    pendingFlagged(fa, [](int s) -> uint8_t& { return plasmaCannonWork[s].plasmaCannonFlag; }, 1, kCannon);
}

// The salvo: cue 1 starts it; allRangeCtrlFlag counts its missiles in flight,
// one landing every kMissileEvery moving frames.
void allRangeMissile(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(1)) return;
    int16_t& inFlight = allRangeMissileWork[m.side].allRangeCtrlFlag;
    int mine = kMissiles;
    inFlight = int16_t(inFlight + mine);
    while (mine > 0 && m.stay(kMissileEvery)) {
        --mine;
        if (inFlight > 0) --inFlight;
    }
    inFlight = int16_t(inFlight > mine ? inFlight - mine : 0);
}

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

// The cracker: started with cue 10 (in his hand), then cue 0 and cue 1 from his
// action release it.
void crackerParent(FA_DATA* fa) { pendingShot(fa, 1, kShot, true); }

KS_PENDING_MOVE(allRangeMissile2)
KS_PENDING_MOVE(boostArmChield)
KS_PENDING_MOVE(crackerChild)
