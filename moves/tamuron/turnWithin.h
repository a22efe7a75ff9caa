// The aim of Tamuron's moves that turn toward a point by a limited amount: the
// ghost fire and the rosary aimed in AUTO control, the talisman shot's homing.
#pragma once

#include <cstdint>

// The direction toward `to`, held within `limit` (4096ths of a turn) of `from`.
inline uint16_t turnWithin(int from, int to, int limit) {
    const int e = (to - from) & 0xfff;
    if (e > limit && e < 2048) return uint16_t((from + limit) & 0xfff);
    if (e >= 2048 && e < 4096 - limit) return uint16_t((from - limit) & 0xfff);
    return uint16_t(to & 0xfff);
}
