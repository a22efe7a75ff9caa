// The cue word of a throw's effect slot: the throw (fighters/throw.cpp, or the
// fighter's own throw routine) writes it at its motion's keys and the effect's
// process reads it. The steps come in this order; what each one shows is the
// effect's own (its file says).
#pragma once

#include <cstdint>

enum : uint16_t {
    THROW_CUE_START = 0,      // the slot started, the throw's keys not reached yet
    THROW_CUE_FIRST = 1,      // the first step (most throws: their first 0x40 key, with the blow's ATK)
    THROW_CUE_SECOND = 2,     // the second step (the model's 0x80 key; in the others their blow's key)
    THROW_CUE_THIRD = 3,      // the model's third step (its 0x100 key)
    THROW_CUE_BLOW = 0xfffe,  // the model's blow, at its first key flagged 1 (-2)
    THROW_CUE_END = 0xffff,   // the blaze core's own word once Ravo is hit: its program returns (-1)
};
