// A linear congruential generator whose upper bits give 0..32767, as the C
// library's portable example does; seeded with 1 at start-up.
#include "runtime/krand.h"

namespace {
uint32_t g_next = 1;
}

int ksRand() {
    g_next = g_next * 1103515245u + 12345u;
    return static_cast<int>((g_next >> 16) & 0x7FFF);
}

void ksSrand(uint32_t seed) { g_next = seed; }
