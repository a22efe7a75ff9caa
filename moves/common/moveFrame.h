// The frame every move program follows: moving frames, the start-up guard,
// directions and homing, hit registration this frame and its reading the next,
// the arena bounds and the wait for the move's own effect records.
//
// A move program runs in its shot process: its owner's action writes the cue
// word (slot cue) in frame N before the program runs in frame N; the program
// registers its circles before the hit check of frame N and reads their results
// after its next yield (frame N+1). Whatever it reports back through its private
// words the owner's action reads in frame N+1.
#pragma once

#include <cstdint>

#include "state/records.h"

struct EFF_WORK;

// A frame on which time neither stands (timeStop) nor skips (odd timeSlow
// frames): moves count, move, animate and spawn only then.
bool faMovingFrame();

// Unit vector of a 12-bit direction (0 along -x, 1024 along +y).
void faDirection(uint16_t direction, float* dx, float* dy);
// Sets the slot's velocity (velX, velY) to `speed` along its direction (rotY).
void faSetVelocity(FA_DATA* fa, float speed);
// One homing step: turns the slot's direction toward (x, y) by the error / k
// (the error taken in -2048..2047, the division truncating toward zero).
void faHomeToward(FA_DATA* fa, float x, float y, int k);

// The waiting guard in the form that waits out a time stop before it reads the
// owner, tied to one action or (with `anySpecial`) to any special action, and
// (fighter >= 0) to one fighter: faWaitingGuard with FA_WAIT_OUT_STOP.
bool faStartupGuard(FA_DATA* fa, uint16_t action, int fighter, int frames = 3, bool anySpecial = false);

// The world position of a part of the owner's model (its position without a
// model or for a part the model has not got).
void faPartPosition(const PL_DATA* pl, int part, float* p);

// Registers one target and one attack circle of radius r at the slot's
// position, the slot's direction as the attack direction, and publishes r.
void faRegister(FA_DATA* fa, float r);
// Stops hurting: ids -1, no published radius, no threat.
void faUnregister(FA_DATA* fa);

// What the last frame's registration met, read after the yield.
enum FA_MEET : int {
    FA_MET_NOTHING = 0,
    FA_MET_CLASH = 1,    // something struck the slot's target (another shot, an attack)
    FA_MET_FIGHTER = 2,  // the slot's attack struck a fighter in the being-hit state
    FA_MET_GUARD = 3,    // the slot's attack struck a fighter who guarded or held a barrier
};
struct FA_READ {
    int clash;             // FA_MET_CLASH or FA_MET_NOTHING
    int strike;            // FA_MET_FIGHTER, FA_MET_GUARD or FA_MET_NOTHING
    PL_DATA* struck;       // the fighter struck, or null
};
// Reads the results of the slot's ids of the last registration: a clash when
// the flags carry 0x20000 and the hit check holds a damage record for the
// target id; a strike when the attack's hit record names a fighter (class below
// 2); a hit record naming another slot is ignored (the slot flies on).
FA_READ faRead(const FA_DATA* fa);
// faRead, a clash answered as a shot's (shotOutSel).
FA_READ faReadShot(FA_DATA* fa);

// Beyond the arena's bounds: |x| or |y| strictly above 1.5 x kekkaiWidth.
bool faOutOfBounds(const FA_DATA* fa);

// Waits, a frame at a time, until none of the n records (null entries skipped)
// is listed any more: the move's own records must be unlinked before its stack
// goes away with the process.
void faWaitUnlinked(EFF_WORK* const* records, int n);

// ---- the set-up and the per-frame wait ---------------------------------------------

// What the CPU opponent is to make of a live slot (slot threat).
enum : uint16_t {
    FA_THREAT_NONE = 0,    // held in the hand, spent, fading
    FA_THREAT_SHOT = 1,    // a travelling shot: extrapolated from position, velocity and radius
    FA_THREAT_OBJECT = 2,  // a standing object in front of the fighter
    FA_THREAT_CLOSE = 3,   // a close or area attack: the barrier goes up within reach
};

// The set-up every program starts with: its class (the slot search presets 2 x
// the slot's index, so a program always writes it), no registration, no
// published radius, no threat.
void faSetUp(FA_DATA* fa, uint16_t cls = FA_CLS_SPECIAL);

// One frame: yields, then waits frame by frame while time stands (nothing moves,
// counts or registers then).
void faYield();

// The world position of the owner's attack part (the hand a move leaves from).
void faAttackPartPosition(const PL_DATA* pl, float* xyz);

// The owner is being hit (a move held in the hand gives up).
bool faOwnerHit(const FA_DATA* fa);
// The round is settled in sudden death: long-lived moves end at once.
bool faRoundOver();
// Attacks count only while the round is fought.
bool faAttacksOpen();

// ---- directions ------------------------------------------------------------------

// A 12-bit direction in degrees (a sprite's rotation).
float faDegrees(uint16_t direction);
// The direction from the slot toward (x, y).
uint16_t faDirectionTo(const FA_DATA* fa, float x, float y);
// The homing rule of a shot: on odd counters while the fighters face each other
// (autoRotateFlag), one homing step toward the owner's opponent by error / k,
// then the velocity recomputed at `speed` along the new direction.
void faHome(FA_DATA* fa, int counter, int k, float speed);

// ---- registration ----------------------------------------------------------------

// A further target and attack circle of this frame's registration.
void faAddCircle(FA_DATA* fa, float x, float y, float r);

// ---- children and free processes -------------------------------------------------

// A child of a parent move: a slot of the owner for `row` with the parent's
// ATK, power and masks, its shot process made, facing `direction` at (x, y)
// (written before the child first runs). Null when no slot or process is free:
// the parent goes on without it.
FA_DATA* faStartChild(FA_DATA* parent, int row, uint16_t direction, float x, float y);

// A free process of the moves (type 3, major priority 41: after every shot
// process, before the hit check) running `entry`. Returns its work area, into
// which the caller writes the process's parameters before it first runs; null
// when no process can be made (nothing runs then).
void* faFreeProcess(void (*entry)(void* work), int stackBytes = 4096);
template <class WORK>
WORK* faFreeProcess(void (*entry)(void* work), int stackBytes = 4096) {
    static_assert(sizeof(WORK) <= 256, "the parameters of a free process fit its first words");
    return static_cast<WORK*>(faFreeProcess(entry, stackBytes));
}

// ---- fade-out and release ---------------------------------------------------------

// Lowers a sprite's alpha by `step`, held at 0 (a fade on moving frames).
void faFadeAlpha(EFF_WORK* e, int step);
// Puts every listed record (null entries skipped) on its end animations, which
// delete it when they end.
void faEndAnimations(EFF_WORK* const* records, int n);
// The release of the move's own records: deletes those still listed and waits,
// a frame at a time, until every one is unlinked.
void faReleaseOwn(EFF_WORK* const* records, int n);

// ---- the start-up guards ------------------------------------------------------------

// A move's rule names one of three start-up guards and its casting action; once
// past it a move ends only by its own rule (the owner's action and the move run
// independently once the object has left the hand).
//
// - faWaitingGuard: a fixed number of frames before anything is made.
// - faCueGuard: a wait for the launcher's cue, at least four frames.
// - faHandGuard: no wait; the object stays at the hand while the cue is 0.

// No casting action: any special action (50 and above) keeps the cast.
constexpr uint16_t FA_ANY_SPECIAL = 0xffff;

// How a waiting guard counts and when it reads the owner.
enum FA_WAIT_FORM : int {
    FA_WAIT_COUNTED = 0,      // counts frames neither stopped nor slowed; reads the owner after every yield
    FA_WAIT_EVERY_FRAME = 1,  // every frame counts, stopped or slowed alike
    FA_WAIT_OUT_STOP = 2,     // after each yield first yields on while time stands, then reads the owner
};

// The waiting guard: yields first, `frames` (3 or 4) times as `form` counts
// them; false at once, nothing shown, when the owner is being hit or has left
// the special actions (below 50) or, with a casting action given, that action
// (rather than below 50), or (fighter >= 0) is not that fighter.
bool faWaitingGuard(FA_DATA* fa, int frames, uint16_t casting = FA_ANY_SPECIAL, int form = FA_WAIT_COUNTED,
                    int fighter = -1);

// Until when the cue guard tests the casting action.
enum FA_CUE_FORM : int {
    FA_CUE_FIRST_FOUR = 0,  // in the first four frames only
    FA_CUE_TO_THE_CUE = 1,  // on every frame until the cue
};

// The cue guard: yields frame by frame until the cue word is set and at least
// four frames have passed (counted whether or not time runs); false at once
// when the owner leaves the casting action (as `form` says) or, on any frame,
// is being hit.
bool faCueGuard(FA_DATA* fa, uint16_t casting, int form = FA_CUE_FIRST_FOUR);

// The hand guard, read each frame: false, while the cue word is 0, once the
// owner is being hit or is no longer in the casting action; the move then ends
// through its normal ending. True once the cue has come.
bool faHandGuard(const FA_DATA* fa, uint16_t casting);


// ---- circles of different sizes ------------------------------------------------------------

// The standard registration with a target circle of radius `targetR` and an
// attack circle of radius `attackR` at the slot's position, the attack coming
// from `direction`; publishes attackR.
void faRegister2(FA_DATA* fa, float targetR, float attackR, uint16_t direction);
// An attack entry alone (the slot cannot be struck): no target id.
void faRegisterAttack(FA_DATA* fa, float attackR, uint16_t direction);

// ---- the standard hit read and the standard ending -------------------------------------------

// What the guard branch of the standard hit read does.
enum FA_GUARD_SHOW : int {
    FA_GUARD_VANISH = 0,   // the vanish effect (shotOutSel2)
    FA_GUARD_SILENT = 1,   // nothing
};
// The standard hit read, after the yield that followed a registration: a clash
// (the slot's target struck) calls getDamInfo and shotOutSel and gives
// FA_MET_CLASH; else a fighter struck in the being-hit state gets the move's
// painter (with the owner's record; null: none) and gives FA_MET_FIGHTER; a
// fighter who guarded gets the vanish effect or nothing and gives FA_MET_GUARD;
// a hit on another slot is ignored (FA_MET_NOTHING).
int faStandardRead(FA_DATA* fa, void (*painter)(PL_DATA* owner), int guard = FA_GUARD_VANISH);
// The same with the fighter branches first (the clash read only when no fighter
// was struck).
int faStandardReadHitFirst(FA_DATA* fa, void (*painter)(PL_DATA* owner), int guard = FA_GUARD_VANISH);

// The first step of the standard ending: no threat, no radius, no ids, and the
// cue 3 the owner's action and the siblings read as the end.
void faEndBegin(FA_DATA* fa);

// ---- a slot named by a pool sprite -------------------------------------------------------

// A pool sprite that outlives its move and reads the move's slot keeps it as a
// reference in two owner words (word, word + 1: the slot and the use it had):
// faEffSlot reads it back as null once the slot is freed or handed out again.
void faEffSlotSet(EFF_WORK* e, int word, const FA_DATA* fa);
const FA_DATA* faEffSlot(const EFF_WORK* e, int word);

// ---- a slot named in another slot's private words --------------------------------------------

// A child that must find its parent keeps it as a reference in two private
// words (word, word + 1: the parent's side and index, and the use it had),
// never as a pointer: faSlotRef reads it back as null once the parent's slot is
// freed or handed out again.
void faSlotRefSet(FA_DATA* holder, int word, const FA_DATA* target);
FA_REF faSlotRef(const FA_DATA* holder, int word);

// ---- particle clouds a move keeps ------------------------------------------------------------

struct DOTS;
// A cloud the move made is still its own: listed and not yet reported
// finished. A move that keeps clouds across frames reads this every frame
// (before the drawing pass that removes a finished cloud can hand its record
// out again) and forgets a cloud that fails it.
bool faDotsLive(const DOTS* d);
// Forgets (nulls) each of the n clouds that is no longer live.
void faDotsForget(DOTS** clouds, int n);

// Ends the move's n clouds and waits until they have died out: each live cloud
// is asked to end (its particles are no longer renewed), a null one counts as
// finished at once; then, a frame at a time (time-stop frames counted too, at
// least one yield), a cloud that reports itself finished or has left the lists
// counts as finished and is forgotten. `done` (n bytes) is the caller's; the
// move registers nothing and reads no cue meanwhile. Returns n.
int16_t eraseDot(DOTS** clouds, uint8_t* done, int n);

// The slot that struck this slot's target in the last frame (read after the
// yield), or null when a fighter struck it or nothing did.
const FA_DATA* faStriker(const FA_DATA* fa);
// The slot's target was struck by the wake-up attack.
bool faStruckByWakeUp(const FA_DATA* fa);
