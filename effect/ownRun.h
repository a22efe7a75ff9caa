// A move's own run of pictures in an effect row that others share.
#pragma once

#include "effect/Effect.h"

// Puts a record of a row that holds a move's own run of pictures after those
// others share (EF102, EF802, EFD01, EF913, EFA12: the run's string follows
// the loop code of the row's animation, 0x80 or a jump back) on that run: every
// layer's animation becomes the run's string, from its start. False, the record
// left as it was, when the record's animation ends the sprite (0x81) instead of
// looping. Only for records of such rows.
bool effectOwnRun(EFF_WORK* e);
