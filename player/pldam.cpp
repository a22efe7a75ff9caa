// Damage, guard and barrier: the plain form until the damage code lands.
#include "player/pldam.h"

#include "player/player.h"

uint8_t wallCrashFlag[2] = {0, 0};

int32_t plDamage(PL_DATA* pl) {
    pl->status &= ~PL_ST_HIT;
    return 0;
}
