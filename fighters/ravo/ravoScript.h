// Ravo's own actions (his script's routines, dispatched by ravoAction).
#pragma once

#include <cstdint>

struct PL_DATA;
struct EFF_WORK;

// SHOOT_S0 / SHOOT_S1: the fire shot (row 99) for 300 of the gauge; while he
// holds the nova stance the nova shot (60) instead.
void flame1(PL_DATA* pl);

// SPECIAL1: the burning trail (row 103) for 400: he lights it, then rides it at
// 90 a frame until it reports its end or he meets the wall ahead (then 51).
void trail0(PL_DATA* pl);
// SPECIAL2: the landing after the trail.
void trail1(PL_DATA* pl);
// SPECIAL3: the burst end's fire hand (row 108) for 500, thrown out and swung;
// on the hand's grip report 53. SPECIAL4: the grip (then 54). SPECIAL5: the
// explosion. The hand's slot is held between them.
void end0(PL_DATA* pl);
void end1(PL_DATA* pl);
void end2(PL_DATA* pl);
// SPECIAL6: the spark volley for 400: up to six sparks (row 4), one at each run
// of release keys from alternating hands, with the hand glow (process 24).
void explode(PL_DATA* pl);
// SPECIAL7: the triangle heat (row 102) for 450; the action lasts until the
// triangle stands and waits (its slot then held) or is gone.
void heat0(PL_DATA* pl);
// SPECIAL8: the blow that sends the waiting triangle.
void heat1(PL_DATA* pl);
// SPECIAL9: the god phoenix (row 113) for 900.
void god(PL_DATA* pl);
// SPECIAL11: the nova shot (row 107) from the stance; reached from the fire
// shot's command (parameter 0) it aims at once.
void nova1(PL_DATA* pl);

// What Ravo's launchers do as they enter: not guarding, no barrier, the
// request as the current action, standing, the attack part, facing the
// opponent at once, the casting expression.
void ravoEnter(PL_DATA* pl, int16_t attackPart);

namespace ravoScript {
// The blaze core's effect callbacks (its row, 105, is his throw effect): a spark
// drifting down his body as it grows, and an explosion that sets off the next
// of the chain on the victim. (The win pose's sparks have a callback of the
// same name in the effects.)
void sparkEffFunc(EFF_WORK* e);
void bombEffFunc(EFF_WORK* e);

// THROW0 / THROW1: the throw, with the blaze core (row 105) as its effect.
void throw_(PL_DATA* pl);
}  // namespace ravoScript
