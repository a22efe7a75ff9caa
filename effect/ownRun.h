// A move's own run of pictures in an effect row that others share.
#pragma once

#include "effect/Effect.h"

// Puts a record of a row that holds a move's own run of pictures after those
// others share (EF802, EFD01, EF913, EFA12: the run's string follows the loop
// code 0x80 of the row's animation) on that run: every layer's animation
// becomes the run's string, from its start. False, the record left as it was, when the record's
// animation does not end in a loop code. Only for records of such rows.
bool effectOwnRun(EFF_WORK* e);
