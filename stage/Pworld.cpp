// The 2D backdrop. Nothing puts it up until the time-stop processes land.
#include "stage/Pworld.h"

uint8_t pworldBgFlag = 0;

void dispPworld() {
    if (!pworldBgFlag) return;
    // The backdrop is drawn here once the time-stop backdrop lands.
}
