// The reaction viewer: fighter 12's model playing the shared reaction motions
// (hit, thrown, guard, dodge) in front of a fixed camera; a developer
// single-steps a motion key by key and changes each key's frame count in a
// working copy (nothing is written back). A process body that never ends.
#pragma once

#include <cstdint>

#include "player/anim/mtctrl.h"

// The reaction sets: "DAMAGE", "THROW", "GUARD", "KAIHI".
constexpr int DMV_SETS = 4;
extern const char* const dmodelvSetName[DMV_SETS];
// The motions of each set the viewer steps through (114, 22, 13, 13).
extern const int16_t maxTbl[DMV_SETS];

// Motion m of a set (null outside the set or for a motion without keys).
const MOT_ANIM* dmodelvMotion(int set, int m);
// The working list of a motion: its rows up to its end row, at most
// MV_KEY_ROWS, always ended by an end row. Returns the rows (end row
// included); 0 for no motion.
int dmodelvBuildKeys(MOT_ANIM* out, const MOT_ANIM* src);

// The process body.
void dmodelv(void* work);
