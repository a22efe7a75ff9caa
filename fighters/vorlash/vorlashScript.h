// Vorlash's own actions: the gravity bullet, the asteroid field and its
// satellite orders, his throw and the two grabs built like throws (the butcher
// grab and the wall grab). The meteor hammer and the gravity field are rows of
// his table (vorlash.cpp).
#pragma once

#include <cstdint>

struct PL_DATA;

// SHOOT_S0: the gravity bullet (row 26) for 300 of the gauge; the strong button
// let go during the motion's 0x40 key (or held past its end) turns it on the
// opponent and hands over to SHOOT_S1. Short of gauge, the normal shot.
void bullet1(PL_DATA* pl);
// SHOOT_S1: the steering hand, its motion only.
void bullet2(PL_DATA* pl);

// SPECIAL1 / SPECIAL2: an order to the asteroid field (`order` its cue:
// ASTEROID_CUE_ONE sends the first idle rock, ASTEROID_CUE_ALL all of them),
// only while the field's rocks are up and one is idle; otherwise the
// originating action.
void satelite(PL_DATA* pl, uint16_t order);
// SPECIAL3: the asteroid field (row 11) for 700.
void asteroid(PL_DATA* pl);

// SPECIAL5..7: the butcher grab (350), the climb with the caught victim and its
// rock (row 39, 350 more), then the victim flung down and hammered by the rocks.
void butcher0(PL_DATA* pl);
void butcher1(PL_DATA* pl);
void butcher2(PL_DATA* pl);

// SPECIAL8..13: the wall grab (a dash for 600), the victim carried into the far
// side wall (58), dragged up (59) or down (61) along it, and thrown off (60, 62).
void wall0(PL_DATA* pl);
void wall1(PL_DATA* pl);
void wall2(PL_DATA* pl);
void wall3(PL_DATA* pl);

namespace vorlashScript {
// THROW0 / THROW1: the throw; from above the floor it goes on with THROW1's
// motion, and at its cast the victim is thrown up (from the floor) or down.
void throw_(PL_DATA* pl);
// His turn while he holds a victim: toward facing 2048 when he faces from 1024
// to 3071, else toward 0 (at most 128 a frame), the pitch toward 0.
void holdTurn(PL_DATA* pl);
// A grab that has connected: its follow-up requested, the throw camera on the
// grabbing fighter, the fighters kept facing each other.
void grabbed(PL_DATA* pl, uint16_t followUp);
}  // namespace vorlashScript
