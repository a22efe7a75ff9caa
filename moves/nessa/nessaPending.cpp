// Nessa's special moves until they land: their records (nessaMoves.h), the
// stand-ins of the moves her actions talk to (on the frame of
// moves/common/pendingMove.h: each keeps its slot, takes its cues and keeps the
// counts, flags, reports and the fairy's slot her actions and commands read) and
// the stand-ins of the others (moves/common/movesPending.h).
#include "moves/common/movesPending.h"
#include "moves/common/pendingMove.h"

PRELUDE_KEY_WORK preludeKeyWork[2];
TINKER_BELL_WORK tinkerBellWork[2];

namespace {

constexpr int kShot = 60;         // a wave's course
constexpr int kReport = 30;       // the wave reports to her this long after its release
constexpr int kAfterLast = 30;    // a move's course after its last cue
constexpr int kTrap = 600;        // a key trap stands this long

// The fairy's cues: idle, and the bell attacks her actions order.
enum : uint16_t { BELL_IDLE = 1, BELL_RING = 2, BELL_FOLLOW = 3, BELL_CHARGE = 4 };
constexpr int kRing = 90;         // a ring (cue 2) waits this long for its follow-up (cue 3)
constexpr int kFollow = 40;       // the follow-up's course
constexpr int kCharge = 60;       // the charge's course (cue 4)

}  // namespace

// The sound wave: cue 1 looses it; its first private word turns 1 when it
// reports to her (her action then ends at its next key flagged 0x40).
void sonicRhapsody(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(1)) return;
    m.stay(kReport);
    fa->priv[0] = 1;
    m.stay(kShot - kReport);
}

// A key trap: set on cue 1 at the place its launcher wrote into the slot with
// the cue (her fairy's, when she has one), and counted in preludeNum while it
// stands.
void preludeKey(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.cast()) return;
    if (!m.stayWhile(PENDING_HAND_MAX, [&] { return fa->cue < 1 && m.ownerCasting(); }) || fa->cue < 1) return;
    const float x = fa->posX, y = fa->posY;
    if (!m.hand(1)) return;
    fa->posX = x;
    fa->posY = y;
    int8_t& count = preludeKeyWork[m.side].preludeNum;
    ++count;
    m.stay(kTrap);
    if (count > 0) --count;
}

// The fairy: publishes its slot in optionFA (one per player) and stays with her
// all match; idle on cue 1, it rings on cue 2 (and her action 58 may follow up
// with cue 3 meanwhile) or charges on cue 4, then is idle again.
void tinkerBell(FA_DATA* fa) {
    PENDING_MOVE m(fa);
    if (!m.pl) return;
    FA_REF& published = tinkerBellWork[m.side].optionFA;
    if (FA_DATA* other = published.get(); other && other != fa) return;
    published = fa;
    if (fa->cue == 0) fa->cue = BELL_IDLE;
    int since = 0;  // the frame its present cue began
    uint16_t cue = fa->cue;
    while (m.step()) {
        fa->posX = m.pl->posX;
        fa->posY = m.pl->posY;
        fa->posZ = m.pl->posZ;
        if (fa->cue != cue) {
            cue = fa->cue;
            since = m.frames;
        }
        const int length = cue == BELL_RING ? kRing : cue == BELL_FOLLOW ? kFollow : cue == BELL_CHARGE ? kCharge : -1;
        if (length >= 0 && m.frames - since >= length) fa->cue = cue = BELL_IDLE;
    }
    if (published.get() == fa) published = nullptr;
}

// The code: cue 1 from its launcher.
void rabidlyCode(FA_DATA* fa) { pendingShot(fa, 1, kShot); }

// The requiem: cue 1, then cue 2, from its launcher.
void saintRequiemParent(FA_DATA* fa) { pendingUntilCue(fa, 1, kShot, 2, kAfterLast); }

KS_PENDING_MOVE(saintRequiemChild)
