// The charge effect: while a fighter charges its power gauge (NCHARGE, or the
// hyper charge HCHARGE) one process per fighter (EFChargeTask, type 21, major
// 80) surrounds it with six shaded light spikes fanning out to both sides and
// turning slowly, a burst of light lines streaking in, and three rings that
// keep contracting onto the fighter, with the looping charge sound (20 for
// player 1, 21 for player 2; 22 once at a hyper charge). When the fighter
// leaves the charge actions the spikes fade, the rings shrink away, the lines
// run out, the sound stops and the process ends. A new charge of the same side
// ends the older process of that side at once.
//
// The charge actions create the process with the fighter's record as argument;
// the process keeps everything on its own stack, the ring sprites included,
// and deletes them before it returns (and the draw lists drop them, unread,
// should the process be killed).
#pragma once

#include "effect/Effect.h"

// The process entry (also declared with the others in effect/Effect.h).
void EFChargeTask(void* work);
