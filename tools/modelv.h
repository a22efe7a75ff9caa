// The model viewer: one fighter's model alone in front of a fixed camera,
// playing its key-frame motions, the three combo chains among them; a developer
// single-steps a motion key by key and changes each key's frame count in a
// working copy (nothing is written back). A process body that never ends.
#pragma once

#include <cstdint>

#include "player/anim/mtctrl.h"

// The working key list: at most 90 rows, always ended by an end row.
constexpr int MV_KEY_ROWS = 90;
// The rows of the action list (the 72 actions and "COMBO A", "COMBO B", "COMBO C").
constexpr int MV_ACTIONS = 75;
constexpr int MV_COMBO_FIRST = 72;

// The motions a combo row (72..74) plays for a fighter, in order; the count
// (at most 4).
int modelvComboChain(int fighter, int action, int motions[4]);
// Builds the working list of an action of a fighter's motion table into out
// (MV_KEY_ROWS rows): the key list copied to its end row; for a combo row the
// motions of its chain, each branch point made a 1-frame row with the pose of
// the row before it (in the chain's last motion the motion starts again). A list
// that fills all rows without its end row gets one in its last row. Returns the
// rows (end row included); 0 when the action has no key list.
int modelvBuildKeys(MOT_ANIM* out, const MOT_TBL& table, int fighter, int action);
// An action (or motion) number moved by delta with wrap-around over count.
inline int modelvStep(int value, int delta, int count) { return ((value + delta) % count + count) % count; }
// A key's frame count changed by delta, kept at 1 or more (the motion engine
// divides by twice the count).
void modelvEditFrames(MOT_ANIM* key, int delta);
// The keys before the end row.
int modelvKeyCount(const MOT_ANIM* keys);

// The process body.
void modelv(void* work);
