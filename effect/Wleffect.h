// The extra effects of five win and lose poses: Ravo's first win (a flaming
// hand that sheds fire sparks), Vorlash's first win (lightning ribbons and a
// spreading star of flat rays), Brond's third win (smoke from the waist and both
// arms), Brond's second lose pose (the model flashes and arcs crackle round it)
// and Ylvane's first win (flames on both hands that leave sparks when they move
// fast). WinLostEffect (effect/Effect.h) picks the effect by fighter and
// action; each effect's sprites run it frame by frame and remove themselves as
// soon as the fighter's action is no longer the pose that made them.
#pragma once

#include <cstdint>

#include "effect/Effect.h"

// The colours of Ravo's fire sparks.
extern const uint8_t wlFireColour[4][4];
// The lose flash's pattern: two ticks shaded, two unshaded, again.
extern const int8_t animPat[5];

void ravoWon0Effect(PL_DATA* pl);
void vorlashWon0Effect(PL_DATA* pl);
void brondWon2Effect(PL_DATA* pl);
void brondLost1Effect(PL_DATA* pl);
void ylvaneWon0Effect(PL_DATA* pl);

// The sprites' callbacks.
void ravoHandEffFunc(EFF_WORK* e);
void polyManageEffFunc(EFF_WORK* e);
void waistSmokeFunc(EFF_WORK* e);
void armSmokeFunc(EFF_WORK* e);
void brondLost1EffFunc(EFF_WORK* e);
void handFireFunc(EFF_WORK* e);
void sparkEffFunc(EFF_WORK* e);
