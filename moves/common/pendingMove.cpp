// The frame of a stand-in move whose fighter's actions talk to it (pendingMove.h).
#include "moves/common/pendingMove.h"

#include "moves/common/moveFrame.h"

bool pendingLaunching(uint16_t action) {
    return action == ACT_SHOOT_S0 || action == ACT_SHOOT_S1 || (action >= ACT_SPECIAL1 && action <= ACT_SPECIAL20);
}

// Members initialise in declaration order, so side and casting can rely on pl. A null slot or
// owner leaves pl null, and cast() then refuses before anything dereferences either pointer.
PENDING_MOVE::PENDING_MOVE(FA_DATA* slot)
    : fa(slot), pl(slot ? slot->owner : nullptr), side(pl ? pl->side & 1 : 0), casting(pl ? pl->action : 0),
      prevCue(slot ? slot->cue : 0) {
    if (!fa) return;
    faSetUp(fa);
    if (pl) {
        fa->posX = pl->posX;
        fa->posY = pl->posY;
        fa->posZ = pl->posZ;
        fa->rotY = pl->rotY;
    }
}

bool PENDING_MOVE::step() {
    if (over) return false;
    // Saved before the yield, because the owner's action writes the cue while this process is
    // suspended; newCue() compares against it.
    prevCue = fa->cue;
    faYield();
    if (faMovingFrame()) ++frames;
    if (faRoundOver()) over = true;
    return !over;
}

bool PENDING_MOVE::ownerCasting() const { return pl && pendingLaunching(pl->action) && !faOwnerHit(fa); }

bool PENDING_MOVE::cast() {
    if (!pl || !pendingLaunching(casting)) return false;
    const int until = frames + 3;
    while (frames < until) {
        if (!step()) return false;
        // Stricter than ownerCasting(): switching to a different launching action also ends the
        // move. Checked after each step, even one that added nothing to frames.
        if (pl->action != casting || faOwnerHit(fa)) return false;
    }
    return true;
}

bool PENDING_MOVE::hand(uint16_t release, bool exact) {
    const int until = frames + PENDING_HAND_MAX;
    for (;;) {
        // Tested before any yield, so a cue already written releases without waiting a frame.
        // Without exact, a later cue also counts: release 1 is met by 2.
        if (exact ? fa->cue == release : fa->cue >= release) break;
        if (frames >= until || !ownerCasting()) return false;
        if (!step()) return false;
    }
    float p[3];
    faAttackPartPosition(pl, p);
    fa->posX = p[0];
    fa->posY = p[1];
    fa->posZ = p[2];
    fa->rotY = pl->rotY;
    return true;
}

void PENDING_MOVE::hold() {
    // Counts steps rather than moving frames, unlike stay().
    for (int i = 0; i < PENDING_REPORT_HOLD && step(); ++i) {
    }
}

void PENDING_MOVE::report(uint16_t cue) {
    fa->cue = cue;
    hold();
}

// ---- the common courses --------------------------------------------------------------

void pendingShot(FA_DATA* fa, uint16_t release, int course, bool exact) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(release, exact)) return;
    m.stay(course);
}

void pendingUntilCue(FA_DATA* fa, uint16_t release, int course, uint16_t last, int after) {
    PENDING_MOVE m(fa);
    if (!m.cast() || !m.hand(release)) return;
    // stayWhile() is also true when the course simply runs out, so the cue is tested again: only a
    // written last earns the after frames.
    if (m.stayWhile(course, [&] { return fa->cue < last; }) && fa->cue >= last) m.stay(after);
}

void pendingWhileCast(FA_DATA* fa, uint16_t last, int after, bool exact) {
    PENDING_MOVE m(fa);
    if (!m.cast()) return;
    const auto came = [&] { return exact ? fa->cue == last : fa->cue >= last; };
    // The wait ends on the cue, on the owner leaving or being hit, or at the 600-frame cap.
    // Testing came() again keeps the after frames for the first case.
    if (m.stayWhile(PENDING_HAND_MAX, [&] { return !came() && m.ownerCasting(); }) && came()) m.stay(after);
}
