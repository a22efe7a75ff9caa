// The game's one random-number generator: 15-bit results (0..32767), the same
// sequence on every machine for the same seed. Game code calls ksRand() wherever
// the arcade code drew a random number; tests seed it with ksSrand().
#pragma once

#include <cstdint>

constexpr int KS_RAND_MAX = 32767;

int ksRand();
void ksSrand(uint32_t seed);
