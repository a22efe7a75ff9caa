// Ylvane's special moves: what the rest of the game reads of them (one record
// per move and player, named after the entry function that keeps it, each field
// the move's own name for it) and their processes. The entry functions are
// declared with their rows in player/moveRows.h; the moves live in this folder.
#pragma once

#include <cstdint>

#include "state/records.h"

// Kept by flameChaser (row 17).
struct FLAME_CHASER_WORK {
    int8_t flameChaserFlag;  // her chaser is live
};
extern FLAME_CHASER_WORK flameChaserWork[2];
// The flame chaser's cue word: her cast, then the flames loosed at its end.
enum : uint16_t { CHASER_CUE_CAST = 0, CHASER_CUE_LOOSE = 1 };

// ---- what her launchers and her moves exchange ----------------------------------

// The atomic burner (Aburner.cpp): the mother's cue word: released by her cast,
// struck (a ball met a fighter), the ring gathering at her grip, fired at its
// release key, fading, lingering. Her first private word reports a ball that
// struck a fighter (her cast then takes the grip), her second one that was
// guarded.
enum : uint16_t {
    BURNER_CUE_RELEASE = 1,
    BURNER_CUE_STRUCK = 3,
    BURNER_CUE_GATHER = 4,
    BURNER_CUE_FIRE = 5,
    BURNER_CUE_FADE = 6,
    BURNER_CUE_LINGER = 7,
};
constexpr int32_t BURNER_BALL_STRUCK = 1, BURNER_BALL_GUARDED = 1;

// The hyper napalm (Hnapalm.cpp): its cue word is its state on entry: her
// cast's keys gather the sparks, charge her hand and let it fly; her second
// press detonates it; it fizzles, explodes large, idles and waits after an
// explosion by itself, and writes NAPALM_OVER as its last act (her action
// waits for it).
enum : uint16_t {
    NAPALM_WIND = 0,
    NAPALM_SPARKS = 1,
    NAPALM_CHARGE = 2,
    NAPALM_FLIGHT = 3,
    NAPALM_DETONATE = 4,
    NAPALM_FIZZLE = 5,
    NAPALM_LARGE = 6,
    NAPALM_IDLE = 7,
    NAPALM_AFTER = 8,
};
constexpr uint16_t NAPALM_OVER = NAPALM_FIZZLE;

// The bomber (Bomber.cpp): the parent's cue word: in her hand, flying once her
// release key sends it, ended (written by the parent). Her follow-up's signal
// sets its first and second private words: the points explode.
enum : uint16_t { BOMBER_CUE_HAND = 0, BOMBER_CUE_FLY = 1, BOMBER_CUE_ENDED = 2 };
constexpr int32_t BOMBER_SIGNAL = 1;

// The flame chaser (Fchaser.cpp): its standing flames strike through a
// private pool of records a side, copies of the move's slot registered with
// the hit check directly (no process, not among her slots; the second private
// word a flame's life count); the callbacks of the cast's rising and spreading
// flames and of the spirals (hidden while she is kept out of a shot).
constexpr int FLAME_CHASER_FLAMES = 8;
extern FA_DATA flameChaserFA[2][FLAME_CHASER_FLAMES];
struct EFF_WORK;
void upFade(EFF_WORK* e);
void spreadFlame(EFF_WORK* e);
void wearEffFunc(EFF_WORK* e);

// The blaze shot's cue word (Blazesht.cpp): winding up in her hands, released
// at her motion's release key, burst into its fan by her letting go of the
// strong button, and past taking orders (written by the ball itself after 120
// frames of flight; her action then stops waiting).
enum : uint16_t { BLAZE_CUE_WIND = 0, BLAZE_CUE_RELEASE = 1, BLAZE_CUE_BURST = 2, BLAZE_CUE_LATE = 3 };

// The blaze shot (Blazesht.cpp): the centre of the burst's fan for a ball
// flying along `rotY` with the opponent at `toOpponent` (turned toward the
// opponent by at most +128 or -129 of 4096), the burst flash's animation, and
// the callbacks of the hand flames, the release ring and the sparks (in a
// namespace of their own: the win pose's effects have callbacks of the same
// names).
struct EFF_WORK;
uint16_t blazeFanCentre(uint16_t rotY, uint16_t toOpponent);
extern const uint8_t bombAnim[29];
namespace blazeShot {
void handFireFunc(EFF_WORK* e);
void ringEffFunc(EFF_WORK* e);
void sparkEffFunc(EFF_WORK* e);
}  // namespace blazeShot

// The hyper napalm (Hnapalm.cpp): the fire clouds' colours (cloud b takes
// entry b), the spacing of the fire ball and its two flames, the flight rings'
// callback and the large explosion (a free process; its work area a BOMB_WORK
// of effect/Fblast.h, the slot read only at its start).
extern const uint8_t napalmColor[4][4];
extern const float napalmSpcOffset[3];
void hyperRing(EFF_WORK* e);
void napalmBombTask2(void* work);

// The flare blast (Fblast.cpp): flame i's launch order f = fireNum[i] and its
// drift at the start (direct[i], 12-bit units added to its direction), the
// damage kind of flame f (damageType[f]), the two colours of a flame's clouds,
// and two callbacks no move sets: efMoveAlpha moves its sprite by the owner
// words 1 to 3 and fades it by 1 a frame, efMoveAnim1 only moves it.
extern const uint8_t fireNum[5];
extern const uint16_t direct[5];
extern const uint16_t damageType[5];
extern const uint8_t fireData[2][4];
void efMoveAlpha(EFF_WORK* e);
void efMoveAnim1(EFF_WORK* e);

// The bomber (Bomber.cpp): an explosion's radius by the eighth of its flash's
// animation (three ticks each; the last 0 ends it), of which its circles take
// 0.6, and the flash's callback, which throws up to four side blasts.
extern const uint16_t bomberRadius[9];
void bombEffFunc(EFF_WORK* e);

// The atomic burner (Aburner.cpp): the colours of the gathering's two particle
// clouds, the points on a circle of radius r about x or y along the 12-bit
// direction d, and the beam sparks' callback (it moves its sprite by the owner
// words 1 and 2 a frame).
extern const uint8_t fireDataAB[2][4];
float calcCirclePosX(float x, uint16_t d, float r);
float calcCirclePosY(float y, uint16_t d, float r);
void leftFireEffect(EFF_WORK* e);
