// The two fighter records and the two players' special-move slots.
#include "player/state/records.h"

PL_DATA pl1data;
PL_DATA pl2data;

// The 32-bit original was 256 bytes; native pointers and the held slot's serial
// make it larger here.
static_assert(sizeof(PL_DATA) == 272, "PL_DATA layout changed");

FA_DATA fa1data[FA_SLOT_NUM];
FA_DATA fa2data[FA_SLOT_NUM];
