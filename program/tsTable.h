// The program's table of process types (runtime/tsTypes.h): row n-1 is type n,
// its entry function and major priority. Start-up hands it to the kernel.
#pragma once

#include "runtime/Tssvc.h"

extern const TS_TABLE tsTable[TS_TYPES];
