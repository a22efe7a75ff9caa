// Fenro's own action routines: the launchers of his water that are more than a
// row of his table (fenro.cpp: the spiral, the blade and the mine), the
// gimlet's stabs and their input window, the splash counter stance, the liquid
// teeth and the serpent press with their follow-ups, and his leaping throw. Each takes his
// record and returns when its action is over (after getNextAction or the
// follow-up's request), at once when he is hit or the action is cancelled.
#pragma once

struct PL_DATA;

// SPECIAL1: the gimlet (row 82); the buttons pressed in its window choose the
// stabs that follow (SPECIAL2 both, SPECIAL3 weak, SPECIAL4 strong or none).
void gimlet0(PL_DATA* pl);
// SPECIAL2 .. SPECIAL4: the stabs, each at a release key of the motion.
void gimlet1(PL_DATA* pl);
// SPECIAL5: the splash stance (row 94): a fighter's blow on its keys flagged
// 0x40 is countered; SPECIAL6 the counter, SPECIAL7 its finishing blow.
void splash0(PL_DATA* pl);
void splash1(PL_DATA* pl);
void splash2(PL_DATA* pl);
// SPECIAL8: the liquid teeth (row 84); a weak or strong press at its key
// flagged 0x80 bites (SPECIAL9, which plays its motion).
void teeth0(PL_DATA* pl);
void teeth1(PL_DATA* pl);
// SPECIAL12: the serpent press (row 128); once it has caught, SPECIAL13 drives it.
void press0(PL_DATA* pl);
void press1(PL_DATA* pl);

namespace fenroScript {
// THROW0 / THROW1: he leaps onto the held victim and drops back down (no effect slot).
void throw_(PL_DATA* pl);
}  // namespace fenroScript
