// Solen's own action routines: the launchers of his specials that are more than
// a row of his table (solen.cpp). Each takes his record and returns when its
// action is over (after getNextAction or the follow-up's request), at once when
// he is hit or the action is cancelled.
#pragma once

struct PL_DATA;

// SPECIAL2: the ice shell (row 117); his body meets attacks as a guarding
// fighter's while it stands, and the effect timer runs its time.
void shell(PL_DATA* pl);
// SPECIAL3: the ice prison, one slot of row 114 per shard (at most six).
void prison(PL_DATA* pl);
// SPECIAL4 / SPECIAL5: the ice spear (row 115) shown, then thrown along his
// facing by the follow-up, which takes the slot he holds.
void spear0(PL_DATA* pl);
void spear1(PL_DATA* pl);
// SPECIAL8: the blizzard tooth (row 123).
void tooth(PL_DATA* pl);

// ---- the throw effect (row 116, freezitNeedle) and its sprite callbacks ----------------
struct EFF_WORK;
void iceModelManageFunc(EFF_WORK* e);     // the ice case's carrier
namespace solenScript {
void shotEffFunc(EFF_WORK* e);            // a trail sprite of the needle (Ravo's nova shot has its own)
}  // namespace solenScript
void brokenEffFunc(EFF_WORK* e);          // a flying sprite shard
void brokenModelManageFunc(EFF_WORK* e);  // a flying model shard's carrier
