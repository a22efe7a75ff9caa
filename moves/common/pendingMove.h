// The frame of a stand-in move whose fighter's actions talk to it: until the
// move lands it shows nothing and hurts nobody, but it keeps its slot as long as
// the move would, takes the cues its fighter writes, and writes back the reports,
// flags and published slots its fighter and the command checks read, so that no
// action waiting on it stalls; it returns (freeing its slot) when its course is
// over. A move whose actions expect nothing of it stays a KS_PENDING_MOVE line.
//
// The programs are straight-line: set up (PENDING_MOVE), the start-up guard
// (cast), the hand until the release cue (hand), the course (stay), the report
// (report). Every wait counts moving frames, waits out a time stop and gives up
// when the round is settled in sudden death.
#pragma once

#include <cstdint>

#include "player/state/records.h"

// Moving frames a stand-in waits at most for its release in the hand (its
// fighter's action ends long before).
constexpr int PENDING_HAND_MAX = 600;
// Frames a report cue stays in the slot after the course, for the fighter's
// action to read it (a report is seen one frame after it is written).
constexpr int PENDING_REPORT_HOLD = 4;

// The actions that launch moves: the strong specials and the special rows.
bool pendingLaunching(uint16_t action);

struct PENDING_MOVE {
    FA_DATA* fa;
    PL_DATA* pl;          // the owner (null: the program ends at once)
    int side;
    uint16_t casting;     // the owner's action at the first run
    int frames = 0;       // moving frames since the first run
    uint16_t prevCue;     // the cue word before the last frame
    bool over = false;    // the round is settled in sudden death: end now

    // The set-up: class 3, no registration, no threat; the position the owner's.
    explicit PENDING_MOVE(FA_DATA* slot);

    // One frame: remembers the cue, yields and waits out a time stop; counts it
    // when it was a moving frame. False once the move must end (round over).
    bool step();
    // The cue word changed over the last frame.
    bool newCue() const { return fa->cue != prevCue; }

    // The start-up guard: false (the move ends, nothing shown) when the owner was
    // not in a launching action at the first run, or within three moving frames
    // leaves it or is hit.
    bool cast();
    // In the hand until the cue word reaches `release` (or is exactly it, with
    // `exact`): then the position is the owner's attack part and the direction
    // the owner's facing. False when the owner is hit, leaves the launching
    // actions, or holds it beyond PENDING_HAND_MAX first.
    bool hand(uint16_t release, bool exact = false);

    // Stays out `n` moving frames; `each` runs after every frame and ends the
    // stay early by returning false. False when the round ended it.
    template <class EACH>
    bool stay(int n, EACH&& each) {
        const int until = frames + n;
        while (frames < until) {
            if (!step()) return false;
            if (!each()) return true;
        }
        return true;
    }
    bool stay(int n) {
        return stay(n, [] { return true; });
    }
    // Stays while `cond` holds, at most `n` moving frames.
    template <class COND>
    bool stayWhile(int n, COND&& cond) {
        return stay(n, [&] { return bool(cond()); });
    }

    // Writes a report cue into its own slot and keeps the slot PENDING_REPORT_HOLD
    // frames, for the owner's action to read it.
    void report(uint16_t cue);
    // Keeps the slot PENDING_REPORT_HOLD frames (a report in its private words
    // is read one frame after it is written).
    void hold();
    // The owner is still in a launching action and not being hit.
    bool ownerCasting() const;
};

// ---- the common courses ----------------------------------------------------------

// Released from the hand by `release` (with `exact`, by that very cue), out
// `course` moving frames.
void pendingShot(FA_DATA* fa, uint16_t release, int course, bool exact = false);
// Released by `release`, out `course` moving frames or until its fighter's
// actions write `last`, after which it stays `after` frames.
void pendingUntilCue(FA_DATA* fa, uint16_t release, int course, uint16_t last, int after);
// Out while its owner stays in the launching actions, until its fighter's
// actions write `last` (with `exact`, that very cue), after which it stays
// `after` frames.
void pendingWhileCast(FA_DATA* fa, uint16_t last, int after, bool exact = false);
// pendingShot with a flag of its side (flagOf(side), a reference) set from its
// cast to its end.
template <class FLAG_OF>
void pendingFlagged(FA_DATA* fa, FLAG_OF&& flagOf, uint16_t release, int course) {
    PENDING_MOVE m(fa);
    if (!m.cast()) return;
    auto& flag = flagOf(m.side);
    flag = 1;
    if (m.hand(release)) m.stay(course);
    flag = 0;
}
