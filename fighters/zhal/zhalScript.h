// Zhal's own actions: the routines his main loop runs for his own rows, and the
// two processes of his time stop and slow motion.
#pragma once

#include <cstdint>

struct EFF_WORK;
struct FA_DATA;
struct PL_DATA;

// SHOOT_S0: the scent shot (row 104) for 300 of the gauge; a release of the
// strong button inside the window of the follow-up orders it (cue 2) and runs
// SHOOT_S1, the follow-up's motion.
void danger0(PL_DATA* pl);
void danger1(PL_DATA* pl);

// SPECIAL1: the space step: he vanishes (300 of the gauge), stays away for 30
// frames (a reversal command there makes a second step for 150) and comes
// back where he vanished (weak) or 800 beyond the opponent (strong).
void dimension(PL_DATA* pl);
// SPECIAL2: the double image (row 120) for 300: two images circle the
// opponent in opposite senses and he stays at image A (strong) or B (weak).
void destiny(PL_DATA* pl);
// SPECIAL3: the escape from a hit reaction, for 400: he vanishes and comes back
// 400 behind the opponent.
void illusion(PL_DATA* pl);
// SPECIAL4: the chain sword (row 101) for 350; it stays in the action until the
// chains end, and its follow-up (150) runs SPECIAL5 (`sword1`), the pull.
void sword0(PL_DATA* pl);
void sword1(PL_DATA* pl);
// SPECIAL6: the chains sent again for 600 to where the last chain sword bound.
void shudder(PL_DATA* pl);
// SPECIAL7 and SPECIAL8: the time stop, for the whole gauge (SPECIAL7 has no key
// that starts it and no command asks for it); SPECIAL9: the slow motion, for
// 1000. Both refuse while either runs or while the other side's Zhal casts one.
void world(PL_DATA* pl);
void twilight(PL_DATA* pl);

// Frames a time stop bought with `gauge` lasts: 30 + gauge x 60 / 1000.
int worldDuration(int gauge);
// Slow-motion frames (timeSlow counts them, 1 to 120).
constexpr int TWILIGHT_FRAMES = 120;

// The streak that marks where Zhal vanishes (ZHAL_WARP_VANISH) or reappears
// (ZHAL_WARP_APPEAR), with its sound: at the fixed point (x, y, z) when given,
// else following him (the vanish streak until it starts to narrow, the appear
// streak while it is still tall). It runs through time stop and slow motion and
// goes at once when he is hit. The sprite, or null when none is free.
enum : int { ZHAL_WARP_VANISH = 0, ZHAL_WARP_APPEAR = 1 };
EFF_WORK* zhalWarpEffect(PL_DATA* owner, int mode, const float* x, const float* y, const float* z);
// A warp watcher on a slot: each frame, until the slot's owner is hit, a vanish
// streak at the origin when the owner's slot trigger word has 0x80, else an
// appear streak following him when it has 0x40. Nothing starts it.
void zhalWarp(FA_DATA* slot);

namespace zhalScript {
// THROW0 and THROW1: five strikes, each followed by a vanish and a return, then
// the blow.
void throw_(PL_DATA* pl);
}  // namespace zhalScript
