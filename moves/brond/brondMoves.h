// Brond's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "state/records.h"

// Kept by plasmaCannon (row 63, plasmaCannon.cpp).
struct PLASMA_CANNON_WORK {
    uint8_t plasmaCannonFlag;  // his plasma cannon is live
};
extern PLASMA_CANNON_WORK plasmaCannonWork[2];
// The ball's report of a catch (its first private word), which his cannon
// action reads: 1 while it clings to the one it caught, else 0.
constexpr int32_t PLASMA_CAUGHT = 1;

// The sprite callbacks of his moves (in a namespace of their own: other
// fighters' moves have callbacks of the same names).
struct EFF_WORK;
namespace brondFx {
// The plasma cannon's: the streaks falling in on the charging ball (owner
// words 0-1 the slot, 2 the distance, 3 the angle in degrees as floats; gone
// once the slot has left its charge), the powder the shot sheds, and the flash
// over a ball that has caught someone (owner word 0 the ball, 1 its serial;
// gone with the ball).
void gatherEffFunc(EFF_WORK* e);
void powderEffFunc(EFF_WORK* e);
void hitEffFunc(EFF_WORK* e);
// The stan choreder's (stanChoreder.cpp): the core's crackle, squash (owner
// word 4 counts it down from 15) and growth (owner word 1, a float, not 0 while
// it grows), and the closing smoke's drift (owner words 1 and 2 as floats).
void stanChorederFunc(EFF_WORK* e);
void smokeEffFunc(EFF_WORK* e);
// The cracker's (cracker.cpp): the flash of a bomb that hit, throwing off half
// its size bursts every fourth tick of its life.
void bombEffFunc(EFF_WORK* e);
}  // namespace brondFx

// Kept by allRangeMissile (row 65, allRangeMissile.cpp) and its children
// (allRangeMissile2, row 66): a child's second private word is its wander
// countdown, its third its index in the salvo, its fourth its state (1 drift,
// 2 hover, 3 flight, 4 burst, 5 done); the parent's second is its own (0
// waiting for the cue, 1 firing, 2 done).
struct ALL_RANGE_MISSILE_WORK {
    int16_t allRangeCtrlFlag;  // his missiles alive (refuses another salvo while not 0)
};
extern ALL_RANGE_MISSILE_WORK allRangeMissileWork[2];
// The older salvo that no action starts (no row of its own; run on a slot
// filled as his launcher fills one): the parent waits four moving frames, then
// for a cue, and fires ten row-66 missiles on the moving frames 10, 16, .. 64
// from his launcher parts, each with the wander and levelling words and the
// attitude of its row (its index in the fourth private word); the child flies
// a chain of three items of his effect-model set, levels its roll (its second
// private word the frames before, its third the step), rolls once and bursts
// in a flash on a hit, within +-4000 and 1000 moving frames. Both count in
// allRangeCtrlFlag as the salvo's children do.
void allRangeMissile3(FA_DATA* fa);
void allRangeMissile4(FA_DATA* fa);

// The cracker (crackerParent, row 121, and crackerChild, row 122): the bomb's
// cue word: in his hand and hidden, shown, thrown, burst (written by the
// bomb), ended; its first two private words are the damage kind and power its
// children start with.
enum : uint16_t {
    CRACKER_CUE_SHOWN = 0,
    CRACKER_CUE_THROWN = 1,
    CRACKER_CUE_BURST = 2,
    CRACKER_CUE_ENDED = 3,
    CRACKER_CUE_HIDDEN = 10,
};
// A child keeps the bomb as a slot reference in its first two private words
// (faSlotRef; a bomb whose slot is gone reads as ended) and its index in the
// third (0 the follower that rides with the bomb and explodes at the burst
// point, 1 to 6 the fragments).

// The boost arm (boostArmMother, row 69, and boostArmChield, row 70,
// boostArm.cpp): what the mother and his boost actions exchange. The mother's
// cue word, written by his actions: launch the right arm (the rocket fist) or
// the left one (the wire boost), the second strike ordered, the pile driver
// struck.
enum : uint16_t {
    BOOST_CUE_RIGHT_ARM = 1,
    BOOST_CUE_LEFT_ARM = 2,
    BOOST_CUE_SECOND_STRIKE = 3,
    BOOST_CUE_PILE_DRIVER = 4,
};
// The mother's state (her first private word): arm out, waiting for the arm,
// follow-up armed, pile-driver strike seen, done.
enum : int32_t {
    BOOST_MOTHER_OUT = 1,
    BOOST_MOTHER_WAIT = 2,
    BOOST_MOTHER_ARMED = 3,
    BOOST_MOTHER_STRUCK = 4,
    BOOST_MOTHER_DONE = 6,
};
// The phase his actions read (her second private word): out, coming back or
// holding, done. Her third and fourth are the fist as a slot reference
// (faSlotRef).
enum : int32_t { BOOST_PHASE_OUT = 1, BOOST_PHASE_BACK = 2, BOOST_PHASE_DONE = 3 };
// The fist's hold word (its third private word), written by the wire boost:
// the other arm is being launched, do not come home yet; then released. The
// fist's first private word is its state, its second its countdown, its fourth
// its arm row (0 right, 1 left).
enum : int32_t { BOOST_HOLD_NONE = 0, BOOST_HOLD_OTHER_ARM = 1, BOOST_HOLD_RELEASED = 2 };
// boostArmLaunchWord gives a mother's fist's hold word, or null without a fist.
int32_t* boostArmLaunchWord(FA_DATA* mother);
// The fist's homing controller (angles in degrees, wrapped to -180..180).
namespace brondArm {
void setRotLimit(float* angle);
// out[0] the tilt (-atan(|dy| / |dx|)), out[1] the heading from `from` to `to`.
void getTargetAng(float* out, const float* from, const float* to);
void rotSpeedLimit(float* speed, float limit0, float limit1);
// Eases both turn speeds toward the errors while the heading error stays within
// +-cone/2 and the lock was never lost (or keepLock is set); otherwise loses
// the lock for good and lets the speeds die away by a sixth a moving frame.
void setRotSpeed(const float* target, const float* current, float* speed, float limit0, float limit1, int* lost,
                 bool keepLock, float cone);
void boostAttack(FA_DATA* fa, float attackR, float targetR);
void setPosSpd(FA_DATA* fa, const float* pos, const float* vel);
}  // namespace brondArm

// The tow missile (Missile.cpp): the hand parts it leaves from (row 0 when it
// was launched by cue 1, else row 1; the flash at the first, the hand smoke at
// the second), the muzzle flash that follows the hand (owner word 0 the owner,
// word 4 the row) and the smoke puff shared with the all-range missile (owner
// words 1 and 2 its drift, 3 its growth as floats, 4 its alpha counter).
struct EFF_WORK;
extern const int16_t missileData[2][2];
void fireEffect(EFF_WORK* e);
void missileSmoke(EFF_WORK* e);
// The older lock-on missile that no action starts (run on a slot filled as the
// tow missile's launcher fills one): from the same hand, at 30 a frame,
// steering on the opponent every frame by a sixtieth of its error (an error
// above 768 units turning as 180), for 1000 frames that time runs; a hit ends
// it in a flash, a clash as any shot.
void lockOnMissile(FA_DATA* fa);
// A missile's exhaust flame (the record the missile keeps) at its slot, flat
// to the view, of the given flags and scale.
void missileExhaust(EFF_WORK* exhaust, const FA_DATA* fa, int side, uint32_t flags, float scale);
// A frame of an older missile's flight after its move: circles of `radius`
// registered, a yield, and true when the flight ends, on a clash (the clash
// effect) or a hit on a fighter (a flash of scale `flash` at the missile).
bool missileStep(FA_DATA* fa, float radius, float flash);
// A missile's flight over: no threat, no circles, its exhaust deleted.
void missileEnd(FA_DATA* fa, EFF_WORK* exhaust);
