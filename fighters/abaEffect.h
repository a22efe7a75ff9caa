// What every fighter's dash attack shares: the strike flash (ABAEffectTask),
// the distance by which the dash-attack effects are pulled toward the camera,
// and the frame of the thirteen dash-attack programs (fighters/<name>/<name>ABA.cpp).
//
// A dash-attack program runs in its owner's shot process on the slot that `aba`
// fills (row 45 + fighter) and is purely visual: it registers no hit circles and
// queues no sounds. It reads the owner's cue word, which `aba` writes at the
// motion's flagged keys: 0 the run-up, 1 the strike begins (0x40: every program
// starts the flash once), 2 the strike (0x80, where the gauge is paid), 3 the
// recovery (0x100). Each frame a program acts on the cue, remembers it, counts
// the frame and yields; it ends when its owner leaves the dash attack or (all
// but Brond's) on cue 3, closes its effects and returns, and the shot process
// frees the slot.
#pragma once

#include <cstdint>

#include "effect/Effect.h"
#include "state/records.h"

// Per fighter, the distance (negative: toward the camera) by which the
// dash-attack effects are drawn nearer along the camera ray (their rayOffset).
extern const float ABAEffectCameraOffset[FIGHTER_NUM];

// A cue the programs remember before their first frame when every cue must
// count as a change.
constexpr uint16_t ABA_NO_CUE = 0xffff;
enum : uint16_t { ABA_CUE_RUN = 0, ABA_CUE_STRIKE_BEGIN = 1, ABA_CUE_STRIKE = 2, ABA_CUE_RECOVER = 3 };

// The owner is in its dash attack: action 45, or Tamuron's second throw, which
// runs the dash attack.
bool abaRunning(const PL_DATA* pl);
// The common end test after a program's yield: the owner left the dash attack,
// or the recovery began.
bool abaEnded(const FA_DATA* fa);

// The start-up guards. A: four moving frames, each a yield and a wait through
// time stop, ending at once (false) when the owner is not in its dash attack at
// the start of one; a frame that slow motion holds does not count. B: four plain
// frames with the same test and no waiting.
bool abaGuardA(const FA_DATA* fa);
bool abaGuardB(const FA_DATA* fa);

// The waits before the next frame: through time stop and the frames slow motion
// holds, or through time stop only.
void abaWaitStopSlow();
void abaWaitStop();

// Starts the strike flash of the owner (nothing when no process is free).
void abaFlash(PL_DATA* pl);

// The world position of the owner's model part slot k (the owner's own position
// for a slot the model does not have), and the world matrix of slot k (null for
// such a slot).
void abaPart(const PL_DATA* pl, int k, float* out);
const float* abaPartMatrix(const PL_DATA* pl, int k);
// The owner's attack part (the slot the dash attack strikes with).
inline int abaAttackPart(const PL_DATA* pl) { return pl->attackPart; }

// A sprite of the owner's effect table from the pool (null when none is free):
// in the owner's scene slot, at `pos`, scaled sx x sy, flag 2 (drawn toward the
// camera) cleared when `untoward`.
EFF_WORK* abaSprite(const PL_DATA* pl, const EFFECT_INFO* row, uint32_t flags, const float* pos, float sx, float sy,
                    bool untoward = true);
// The sprite fades by itself: alpha and both scales change by their steps every
// call and the sprite is removed once its alpha leaves 0..256 or a scale goes
// below 0.
void abaFade(EFF_WORK* e, int alphaStep, float scaleStep = 0.0f);
// Takes a sprite of a program's own record out of the draw list when it is
// still there.
void abaDelete(EFF_WORK* e);

// One gouraud quad with its four corners and colours, placed by `base` (null:
// the corners are world points), translation, rotation and a uniform scale;
// null when no polygon is free.
POLY_WORK* abaQuad(const float* plane, const float* uvs, int texture, int alpha, const float* base,
                   const float* trans, const float* rot, const float (*corner)[3], const uint8_t (*colour)[4]);
