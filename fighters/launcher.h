// The launchers of the special moves: the fighter's own action routines that
// take a special-move slot of the player, fill it, start the player's shot
// process on it (the move runs from the next frame), play the casting motion,
// pay the gauge once the cancel window has passed and drive the move through
// the slot's cue word at the flagged keys of the motion.
//
// A launcher returns at once when it refuses (the request then names what runs
// instead), when the fighter is hit, when the action is cancelled, or at the end
// of its motion after getNextAction. A hit or a cancel leaves the slot to its
// move, which ends by itself in its start-up guard.
#pragma once

#include <cstdint>
#include <span>

#include "player/famain.h"
#include "state/records.h"

// The masks of a move's slot by side and the held slot are the core's
// (player/famain.h).

// A live slot of the player for the move `row`, filled (in use, no cue yet, the
// row, ATK, power, the masks of the side, the shot process type) with its shot
// process made. Null when it cannot be had: without a free slot the request
// becomes the originating action (and the slot search set 0x80000); without a
// process the slot is freed, the request becomes the originating action and the
// status gets 0x80000 (special refused).
FA_DATA* launchMove(PL_DATA* pl, int row, int atkKind, int power, bool shotsToo = false);

// The shot launchers' gauge test (actions 40 and 41): false, with status
// 0x80000 and the normal shot (39) requested, when the gauge is below `cost`.
bool launchGaugeOk(PL_DATA* pl, int cost);

// Enters the launcher's action: not guarding, no barrier, current action = the
// request, standing still, the given attack part (the casting hand).
void launchEnter(PL_DATA* pl, int16_t attackPart);

// The first part of every frame: movement and the per-frame step (the yield),
// then the cancel window. False when the launcher must return (hit or cancelled).
bool launchFrame(PL_DATA* pl);

// Launcher-local state: the phase (0 before payment, then one step per cue
// written) and whether the facing was already turned toward the lever.
struct LAUNCH_STATE {
    int phase = 0;
    bool aimed = false;
    bool paidNow = false;  // launchSpecial: the gauge was paid on this frame (no cue then)
};
// Phase 0: pays `cost` of the gauge on the frame on which the cancel counter
// exceeds 3 (phase 1 from then on); true on that frame.
bool launchPay(PL_DATA* pl, LAUNCH_STATE& st, int cost);
// Aim by re-press: before the release, while not yet aimed, a request equal to
// the originating action turns the facing toward the lever by at most
// `maxTurn`, once.
void launchReaim(PL_DATA* pl, LAUNCH_STATE& st, int maxTurn);

// ---- the pieces of the protocol ----------------------------------------------------

// Face and aim at entry: toward the opponent at once (yaw), then toward the
// lever by at most `maxTurn` of 4096 (NORMAL control only; 0 leaves the lever
// out, for the launchers that aim by re-press), then the pitch at once.
void launchFace(PL_DATA* pl, int maxTurn);

// The whole entry of a launcher or a follow-up: launchEnter, launchFace and the
// casting expression (1).
void launchStart(PL_DATA* pl, int16_t attackPart, int maxTurn = 0);

// The flags of the motion's current key (0 without a motion).
int launchKeyFlags(const PL_DATA* pl);

// Advances the motion a frame; false once a motion that does not loop has ended.
bool launchAnimate(PL_DATA* pl);

// A cue the launcher writes at a flagged key of its motion.
struct LAUNCH_CUE {
    uint16_t flag;  // key flag (MTK_*)
    uint16_t cue;   // the value written into the slot's cue word
};
// The cue steps of the phase machine, after the payment: in phase i (from 1),
// on a frame whose key carries cues[i-1].flag, writes cues[i-1].cue into the
// move's slot (while it is still the launched use of the slot) and goes on to
// phase i + 1, so every cue is written once and in order, and a flagged key met
// before its phase is not answered. Returns the cue written this frame, 0 none.
uint16_t launchCues(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& move, const LAUNCH_CUE* cues, int n);

// The masks of a move that strikes other targets than a special move's, by side.
struct LAUNCH_MASKS {
    uint32_t targetType[2];
    uint32_t attackMask[2];
};
// Writes them into the move's slot.
void launchSetMasks(FA_DATA* fa, const LAUNCH_MASKS& m, int side);

// A whole launcher of the common shape: the refusals (the gauge first for the
// shot launchers 40 and 41), the slot and its process, the entry, the face and
// the aim, the face expression, then every frame movement, the per-frame step
// and the cancel window, the payment once the window has passed (with its sound),
// the aim by re-press before the first cue, and the cues in order; it returns
// at once when refused, when hit or cancelled, and otherwise at the end of its
// motion after getNextAction (or with its follow-up requested).
struct LAUNCH_SPEC {
    int row;                    // the move's funcTbl row
    int cost;                   // gauge paid after the cancel window (0: none)
    int atkKind;                // slot ATK
    int power;                  // slot power
    int16_t part;               // attack part (the casting hand)
    int maxTurn = 0;            // lever aim at entry (0: none)
    int reaimTurn = 0;          // aim by re-press before the first cue (0: none)
    bool shotLauncher = false;  // short of `cost`: the normal shot (39) and status 0x80000
    bool shotsToo = false;      // the mask that also strikes shots and clouds
    int paySound = -1;          // own-bank sound at the payment (-1: none)
    const LAUNCH_CUE* cues = nullptr;
    int cueNum = 0;
    // The launcher's end is its move's report, not its motion: it goes on past
    // the motion's end until the hook ends it on the report, and ends by itself
    // (getNextAction) once the move's slot is gone, so it never waits on a move
    // that has ended.
    bool untilReport = false;
    // Called once right after the launch and the entry, before the first frame
    // (and so before the move first runs): presets of the slot, the fighter's
    // own state of the special. Null: nothing.
    void (*start)(PL_DATA* pl, FA_DATA* move, void* ctx) = nullptr;
    // Called once when the launcher ends after its launch (not when its hook
    // ends it): LAUNCH_ENDED_HIT, LAUNCH_ENDED_CANCEL or LAUNCH_ENDED_MOTION;
    // at the motion's end it returns true when it has written the next request
    // itself (no getNextAction then). Null: nothing more.
    bool (*end)(PL_DATA* pl, int how, const FA_REF& move, void* ctx) = nullptr;
    const LAUNCH_MASKS* masks = nullptr;  // the slot's masks of its own (null: a special move's)
    const int32_t* priv = nullptr;        // the four private words preset (null: all 0)
    int16_t expression = 1;               // the face expression at entry (-1: left as it is)
    bool holdsSlot = false;               // the slot is parked in the held slot for a follow-up
    uint16_t followUp = 0;                // requested at the end of the motion instead of getNextAction (0: none)
    bool pitch = true;                    // at entry he also turns to the opponent's height
};
// How a launcher ended, for its end call.
enum : int { LAUNCH_ENDED_MOTION = 0, LAUNCH_ENDED_HIT = 1, LAUNCH_ENDED_CANCEL = 2 };
// The launcher's own work of a frame, after the phase step and before the
// motion advances: `ctx` is the caller's; returning false ends the launcher at
// once (without getNextAction: the hook has written the request, a follow-up's
// for a two-phase launcher, which parks its slot with holdSlot first).
using LAUNCH_HOOK = bool (*)(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& move, void* ctx);
// Runs the launcher; the move's slot as it was launched (null when refused).
FA_REF launchSpecial(PL_DATA* pl, const LAUNCH_SPEC& spec, LAUNCH_HOOK hook = nullptr, void* ctx = nullptr);

// ---- plain launchers ---------------------------------------------------------------

// A launcher of the common shape that needs nothing of its own (no hook, no
// start or end call, a spec of constants) is a row of its fighter's table, in
// his action hook's unit (fighters/<name>/<name>.cpp): the action it answers
// (and a second one, for the two strong shots) and its spec, the fields named
// as LAUNCH_SPEC's, its cues in the row.
constexpr uint16_t LAUNCH_NO_ACTION = 0xffff;
constexpr int16_t LAUNCH_ATTACK_PART = INT16_MIN;  // as the part: the attack part he has
constexpr int LAUNCH_ROW_CUES = 3;
struct LAUNCH_ROW {
    uint16_t action;
    uint16_t alsoAction = LAUNCH_NO_ACTION;
    int row;
    int cost;
    int atkKind;
    int power;
    int16_t part;
    int maxTurn = 0;
    int reaimTurn = 0;
    bool shotLauncher = false;
    int paySound = -1;
    LAUNCH_CUE cues[LAUNCH_ROW_CUES] = {};  // in order; unused ones (flag 0) at the end
    const LAUNCH_MASKS* masks = nullptr;
    const int32_t* priv = nullptr;
};
// Runs the launcher of the row that answers `action` (launchSpecial); false
// when no row does.
bool launchRow(PL_DATA* pl, uint16_t action, std::span<const LAUNCH_ROW> rows);

// ---- launchers that make several slots -------------------------------------------

// One more slot of a launcher that makes several, filled as launchMove fills
// one, with `cue` in its cue word (the piece's index), its shot process made.
// Null when no slot is free or no process can be made (the slot is free again
// then): the launcher skips the piece and goes on, its request left alone.
FA_REF launchExtra(PL_DATA* pl, int row, int atkKind, int power, uint16_t cue, bool shotsToo = false);

// The runs of consecutive frames whose key carries a flag: the first frame of
// each run, the frames within it, and the first frame after it.
struct LAUNCH_RUN {
    bool in = false;  // the last frame carried the flag
    int runs = 0;     // runs begun
    int frames = 0;   // flagged frames seen
};
enum : int { LAUNCH_RUN_NONE = 0, LAUNCH_RUN_START = 1, LAUNCH_RUN_ON = 2, LAUNCH_RUN_END = 3 };
// This frame's place in the runs of keys carrying `flag`.
int launchKeyRun(const PL_DATA* pl, LAUNCH_RUN& run, int flag);

// A volley: one slot of `row` per release, with its index (counted in the
// record's frames-in-action word, +0x66) in its cue word: on the first frame of
// each key flagged 2, or of each run of such keys with `perRun`. At most `most`
// pieces fly: a further release is counted and throws nothing, as is a piece for
// which no slot or process can be had. When a release ends, the attack part
// swaps hands (the first hand becomes the second, anything else the first); the
// aim by re-press only before the first piece. Runs after the entry, pays `cost`
// once the window has passed and ends with getNextAction at the end of the
// motion (at once on a hit or a cancel).
struct LAUNCH_VOLLEY {
    int row;
    int atkKind;
    int power;
    int cost;
    int reaimTurn;
    int most;
    int16_t hands[2];
    bool perRun;
};
void launchVolley(PL_DATA* pl, const LAUNCH_VOLLEY& v);

// ---- counter stances -------------------------------------------------------------

// What a counter stance makes of a hit that plPutObj reported: it may be
// countered on a frame whose key carries 0x40 while time runs; otherwise it
// stands (the damage routine follows).
enum LAUNCH_COUNTER : int {
    LAUNCH_HIT_STANDS = 0,   // not on a counter frame
    LAUNCH_HIT_NO_RECORD,    // no damage record: the hit is dropped (hit bit cleared, request neutral)
    LAUNCH_HIT_COUNTERABLE,  // *info holds the record; the stance decides
};
struct DAMAGE_INFO;
int launchCounterLook(PL_DATA* pl, const DAMAGE_INFO** info);
// A counter stance: its move launched (power 0) and parked in the held slot for
// the counter's follow-up; the entry (the part, facing the opponent at once,
// the expression); then every frame movement and the per-frame step, where a hit
// goes to `counter` (which looks at it, drops or takes it, and writes the
// request) and ends the stance; the cancel window; the payment with its own-bank
// sound (-1: none), then the move's `cue` at the first key carrying `cueFlag`;
// getNextAction at the end of the motion.
struct LAUNCH_STANCE {
    int row;
    int atkKind;
    int cost;
    int paySound;
    int16_t part;
    int16_t expression;
    int cueFlag;
    uint16_t cue;
};
using LAUNCH_COUNTER_HOOK = void (*)(PL_DATA* pl, const FA_REF& move);
void launchStance(PL_DATA* pl, const LAUNCH_STANCE& s, LAUNCH_COUNTER_HOOK counter);
// A countered hit: the hit bit cleared (no damage), the counter's flash (the
// common row 9 at the contact point) and its sound.
void launchCounterTake(PL_DATA* pl, const DAMAGE_INFO& info);
// A counter's payment: never below an empty gauge.
void launchPayCounter(PL_DATA* pl, int cost);

// ---- follow-ups -------------------------------------------------------------------

// An action that only plays its motion (a follow-up's recovery): entered (not
// guarding, no barrier, current, standing still), facing the opponent at once
// (unless `face` is false), the face expression (-1: left as it is), cancelled
// in its window, then getNextAction at the end of its motion; at once on a hit
// or a cancel.
void launchPlay(PL_DATA* pl, int expression = 1, bool face = true);

// A follow-up that has no live move to drive (or a launcher refused by its own
// test) falls back to the originating action; `refused` also sets 0x80000.
void launchFallBack(PL_DATA* pl, bool refused = false);
// The held slot as a reference for a follow-up: the slot while it is alive, the
// same use and running `row`, else null (the follow-up then writes no cue).
FA_REF takeHeldRef(const PL_DATA* pl, int row);
// A follow-up that only plays its motion: enters (not guarding, no barrier, the
// current action the request, standing still), then movement and the per-frame
// step until the motion ends (getNextAction) or the fighter is hit.
void launchPlayMotion(PL_DATA* pl);
