// Per-player state of the special moves (stand-ins, see moveflags.h).
#include "moves/moveflags.h"

uint8_t novaFlareFlag[2] = {0, 0};
int8_t shadyCloudTouchFlag[2] = {0, 0};
FA_DATA* gravityFA[2] = {nullptr, nullptr};
int8_t earthGaleCtrlFlag[2] = {0, 0};

uint16_t checkEarthGaleArea(PL_DATA*) { return 0xffff; }
