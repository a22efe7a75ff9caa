// What Dorak's launchers share: the first frame of a flagged key, a plain
// motion to its end, the frame of a launcher that waits for its move's report,
// and the slot a follow-up takes over. Only the units of fighters/dorak
// include this.
#pragma once

#include <cstdint>

#include "fighters/launcher.h"
#include "player/anim/mtctrl.h"
#include "state/records.h"

namespace dorakScript {

// True on the first frame of a key carrying `flag` (each key once).
class KEY_WATCH {
public:
    bool first(const PL_DATA* pl, int flag) {
        const MOT_ANIM* k = pl->motion ? pl->motion->nowKey : nullptr;
        if (k == seen_) return false;
        seen_ = k;
        return k && (uint16_t(k->flags) & flag);
    }

private:
    const MOT_ANIM* seen_ = nullptr;
};

// The slot a follow-up action takes over from the held-slot field, checked:
// `live()` is the slot while its move still runs the expected row in the same
// use of the slot; `left()` is the slot as the move left it, also once the
// move has ended and freed it, as long as the slot has not been handed out
// again (what the move last reported stays readable there); both null
// otherwise.
class HELD_MOVE {
public:
    HELD_MOVE(const PL_DATA* pl, int row) : slot_(pl->heldSlot), serial_(pl->heldSerial), row_(row) {}
    FA_DATA* live() const { return left() && slot_->status ? slot_ : nullptr; }
    const FA_DATA* left() const { return slot_ && slot_->serial == serial_ && slot_->move == row_ ? slot_ : nullptr; }

private:
    FA_DATA* slot_;
    uint32_t serial_;
    int row_;
};

// Plays the current action's motion to its end, standing (no cancel, no turn);
// false when the fighter was hit.
bool playStanding(PL_DATA* pl);

// One frame of a launcher whose action outlasts its motion until its move
// reports: moved and put (false on a hit), the motion on, the cancel window
// (false on a cancel), the payment once the window has passed (true in `paid`
// on that frame), the move's release cue (`release`) at the key flagged 2 and,
// before it, the aim by re-press.
bool reportLaunchFrame(PL_DATA* pl, LAUNCH_STATE& st, int cost, const FA_REF& move, uint16_t release, int maxTurn,
                       bool* paid = nullptr);

// The entry of a follow-up that takes over its move from the held slot:
// current action = the request, standing, facing the opponent. False, with
// `fallback` requested, when the move is no longer there to take over.
bool enterFollowUp(PL_DATA* pl, const HELD_MOVE& held, uint16_t fallback);

}  // namespace dorakScript
