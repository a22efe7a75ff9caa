// Zhal's own script routines.
#pragma once

struct EFF_WORK;
struct FA_DATA;
struct PL_DATA;

// The streak that marks where Zhal vanishes (mode 0) or reappears (mode 1), with
// its sound: at the fixed point (x, y, z) when given, else following him (the
// vanish streak until it starts to narrow, the appear streak while it is still
// tall). It runs through time stop and slow motion and goes at once when he is
// hit. The sprite, or null when none is free.
EFF_WORK* zhalWarpEffect(PL_DATA* owner, int mode, const float* x, const float* y, const float* z);
// A warp watcher on a slot: each frame, until the slot's owner is hit, a vanish
// streak at the origin when the owner's slot trigger word has 0x80, else an
// appear streak following him when it has 0x40. Nothing starts it.
void zhalWarp(FA_DATA* slot);
