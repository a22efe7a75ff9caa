// Lirel's own actions: the crescents and their direction, the triple crescent,
// the wind trap, the dance, the vortex, the gale, the slash, the super dash and
// her throw with its whirlwind of wind blades.
#pragma once

#include <cstdint>

#include "state/records.h"

// SHOOT_S0: the crescent's direction: with 300 of the gauge, SPECIAL2 when the
// lever points within the half-turn that starts at the lever's own aim and runs
// on along her facing, else SPECIAL1; short of it, the normal shot.
void slash(PL_DATA* pl);
// SPECIAL1 / SPECIAL2: the crescent (row 1) for 300, loosed, turned (cue 2 or 3
// by the action) and sent.
void air(PL_DATA* pl);
// SPECIAL3: the wind trap (row 5) for 300.
void mistral(PL_DATA* pl);
// SPECIAL4: the dance (row 8) for 450; her effect timer runs it.
void silpheedDance(PL_DATA* pl);
// SPECIAL5 / SPECIAL11 / SPECIAL12: the vortex (row 96) for 500, the pose she
// holds until it lets her go, and the pose's end.
void vortex0(PL_DATA* pl);
void vortex1(PL_DATA* pl);
void vortex2(PL_DATA* pl);
// SPECIAL6..8: the gale (row 118) for 700.
void gale(PL_DATA* pl);
// SPECIAL9 / SPECIAL10: the triple crescent (row 2) for 500, and its second
// stage while the crescents are out.
void tri0(PL_DATA* pl);
void tri1(PL_DATA* pl);
// SPECIAL15: the slash (row 126) for 400.
void silsla(PL_DATA* pl);
// SPECIAL16: the super dash for 500: 90 a frame along her facing, shown at the
// start and the advancing point by turns, struck only by close attacks.
void superDash(PL_DATA* pl);

// The triple crescent her SPECIAL9 launched last, driven by SPECIAL10 (per side).
extern FA_REF triP[2];
// The point where her super dash started (lirelSdXpos1 / lirelSdYpos1 in
// fighters.h) and the point it has reached, per side.
extern float lirelSdXpos0[2];
extern float lirelSdYpos0[2];

namespace lirelScript {
// THROW0: the caught victim swung round her for 78 frames in her whirlwind
// (row 43); THROW1: the spinning blow that throws it.
void throw0(PL_DATA* pl);
void throw1(PL_DATA* pl);
}  // namespace lirelScript

// ---- the whirlwind of her throw (row 43) -------------------------------------------

constexpr int LIREL_BLADES = 5;
// The whirlwind: five blade shapes turning about her, each drawn three times.
// The whirlwind's state (also its slot's first private word): winding up,
// open, dispersing, over.
enum : int { WHIRL_WINDING = 0, WHIRL_OPEN = 1, WHIRL_DISPERSING = 2, WHIRL_OVER = 3 };
struct LIREL_WHIRL {
    int state;                         // WHIRL_*
    int32_t phase;                     // the phase counter
    float scale[3];
    float angle[LIREL_BLADES];         // degrees
    float speed[LIREL_BLADES];         // degrees a moving frame
    int16_t alpha[LIREL_BLADES];
    float shape[LIREL_BLADES][4][3];   // corners in her frame
};
// The whirlwind as it starts (the spin angles from the shared generator).
void lirelWhirlStart(LIREL_WHIRL& w);
// One frame of it: `moving` a frame on which time neither stands nor skips,
// `end` the throw's end (THROW_CUE_FIRST) or her being hit. Returns the blades
// to draw this frame (0 once it is over).
int lirelWhirlStep(LIREL_WHIRL& w, bool moving, bool end);
