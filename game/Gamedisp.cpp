// The in-match display. The combo counter draws nothing until the display's sprite
// sheet lands.
#include "game/Gamedisp.h"

void dispCombo(PL_DATA*, int32_t, uint8_t, uint8_t, uint8_t, int32_t, uint8_t, uint8_t, uint8_t) {}
