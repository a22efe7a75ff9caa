// Dorak's own action routines: the electric shot and its alternate release,
// the lightning-lancer dash chain and its landing, the lightning sword (and the
// win pose that swings it), the magnet anchor with its reel-in and recovery,
// the execution and its detonation, and the thunder break. The main loop's
// hook (dorakAction in dorak.cpp) runs them on their rows.
#pragma once

#include <cstdint>

struct PL_DATA;

namespace dorakScript {

// 5 WON0: the win pose that swings the lightning sword (row 21); it holds on
// its last key until the fighter is struck or removed.
void won(PL_DATA* pl);
// 40 SHOOT_S0: the electric trigger (row 18) for 300 of the gauge; the strong
// button, held since the start and let go at the key flagged 0x40, stops the
// ball (cue 2) and turns to 41.
void elect1(PL_DATA* pl);
// 41 SHOOT_S1: the alternate release's motion.
void elect2(PL_DATA* pl);
// 50 SPECIAL1: the lightning lancer (row 59) for 400; at the end of its motion
// the first dash (51) takes the held slot.
void lancer0(PL_DATA* pl);
// 51..53: one dash each, chained by a re-press at the key flagged 0x80 (400
// more, the lever's direction); row 53 cannot chain.
void lancer1(PL_DATA* pl);
// 62, 63: the landing after a dash.
void hound1(PL_DATA* pl);
// 54, 64, 65: the lightning sword (row 21) for 400; a request of 54 while
// facing 1024..3071 becomes 65 (the mirrored swing).
void light(PL_DATA* pl);
// 55: the magnet anchor (row 20) for 300; 56 when it caught the opponent, 57
// when it missed or ended.
void magnet1(PL_DATA* pl);
// 56: the reel-in: the pull (cue 2) at the key flagged 0x40.
void magnet2(PL_DATA* pl);
// 57, 59: the recovery of the anchor and of the execution.
void magnet3(PL_DATA* pl);
// 58: the execution (row 29) for 600; 60 once the construct holds a victim,
// 59 when it ended.
void execute1(PL_DATA* pl);
// 60: the detonation (cue 2) at the key flagged 0x40, under the throw camera.
void execute2(PL_DATA* pl);
// 61: the thunder break (row 61) for 450; the effect timer 600 and cue 1 at
// the end of its motion; a cancel clears the timer.
void tbreak(PL_DATA* pl);

// The lever's direction for a chained dash (12-bit angle), the facing without
// a lever.
uint16_t getLancerVec(const PL_DATA* pl);

}  // namespace dorakScript
