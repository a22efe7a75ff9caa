// Ondrei's own actions: the launchers of his light moves that are more than a
// row of his table (ondrei.cpp), the prism seal's two stages and his throw. Each takes his record and returns when its action is
// over (a hit or a cancel ends it at once).
#pragma once

struct PL_DATA;

// 50: three seeking rays (row 33) fanned a third of a turn apart, leaving one
// after the other; the action is played and paid even when no ray could leave.
void trinity(PL_DATA* pl);
// 54: one seeking ray straight at the opponent.
void ray(PL_DATA* pl);
// 51 and 57: the prism seal (row 36). Stays in its action past its motion until
// the seal catches (then 52 or 58 by the costume) or its life runs out.
void seal1(PL_DATA* pl);
// 52 and 58: the seal's second stage, cued on the held slot.
void seal2(PL_DATA* pl);
// 56: the angel beam (row 95), steered with the lever after its second cue.
void arch(PL_DATA* pl);

struct EFF_WORK;

// One frame of the throw effect's four glints (records[0..3]) about the
// victim: mode 0 circling (angle g up by 30 a frame), mode 1 settling straight
// above or below it; their size eases toward 0.1 or 0.6 at `rate`, their screen
// offset follows g, and each turns by 7.5 a frame. `advance` 0 (time stands)
// holds the angle and the turn.
void setLightEff(EFF_WORK* records, float* g, float* z, float* offset, float rate, int mode, int advance);
// One frame of the eight sparkles (records[0..7]) with the program's positions
// and velocities: each runs through the shared sparkle trail two frames a row
// while it drifts outward and slows; with `fade` its brightness eases to 0.
// Nothing while time stands or a slow frame holds.
void setKiraEff(EFF_WORK* records, float (*pos)[3], float (*vel)[3], float rate, int fade, int advance);

namespace ondreiScript {
// THROW0 / THROW1: the throw, with the prisms of light (row 41) closing on the victim.
void throw_(PL_DATA* pl);
}  // namespace ondreiScript
