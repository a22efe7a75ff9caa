// The developer tilt menu (the menu itself has not landed).
#include "tools/Tiltmenu.h"

uint8_t pmFlag = 0;

void toolsReset() { pmFlag = 0; }
