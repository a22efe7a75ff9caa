// Ondrei's own stand-in key lists: the actions whose keys his script waits for
// with flags and timings of its own (the others take the shared lists of
// player/anim/standin/FighterMotion.h).
#pragma once

#include "player/anim/standin/MotionKeys.h"

namespace standin {

// Builds Ondrei's own key list of action a into l and returns true; false where
// the shared list serves.
constexpr bool ondreiKeys(ListSpec&, int) { return false; }

}  // namespace standin
