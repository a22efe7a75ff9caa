// The fighter record. Until the fighter core lands this is a stand-in of the
// record's size with the few fields the runtime already reads; the fighter core
// replaces it with the full record (same names).
#pragma once

#include <cstdint>

struct PL_DATA {
    uint32_t status;
    uint16_t side;            // 0 for pl1data, 1 for pl2data
    uint16_t fighter;         // 0..12, roster order
    uint8_t controller;       // 0 human, 1 CPU
    uint8_t episodeReached;   // story progress
    uint8_t costume;          // 0..3
    uint8_t reserved[245];
};
static_assert(sizeof(PL_DATA) == 256, "the stand-in fighter record is 256 bytes");

extern PL_DATA pl1data;  // side 0
extern PL_DATA pl2data;  // side 1
