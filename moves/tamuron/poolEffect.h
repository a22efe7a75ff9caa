// A pool effect a move keeps across frames: it names the effect only while the
// effect is still the one the move made (a record deleted, or recycled for
// another effect, reads as null). The move's token lives in owner word 4.
#pragma once

#include <cstdint>

#include "effect/Effect.h"

struct POOL_EFF_REF {
    EFF_WORK* e = nullptr;
    uintptr_t token = 0;

    // Takes a pool record made just now: marks it with a new token.
    static POOL_EFF_REF keep(EFF_WORK* made) {
        static uintptr_t tokens = 0;
        if (!made) return {};
        made->work[4] = ++tokens;
        return POOL_EFF_REF{made, made->work[4]};
    }
    EFF_WORK* get() const {
        return e && (e->flags & EFF_IN_USE) && !(e->flags & EFF_FREEING) && e->work[4] == token ? e : nullptr;
    }
};
