// The developer tilt menu: the switches it sets.
#pragma once

#include <cstdint>

extern uint8_t pmFlag;  // "PROCESS METER" switch; cleared at start-up, nothing reads it

// The tools' globals back to their program-start values (pmFlag off).
void toolsReset();
