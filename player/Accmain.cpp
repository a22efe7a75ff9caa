// The accessory framework. Until the accessory routines land, the accessory
// process ends at once and the hands stay on their base models.
#include "player/Accmain.h"

#include "player/player.h"

int32_t accessoryFlag[2];
int32_t accTamuronFlag[2];
int32_t accOndreiFlag[2];
int32_t accBrondFlag[2];
int32_t nowHandData[2][2];

void initHandPart(PL_DATA* pl) {
    if (!pl || pl->side > 1) return;
    nowHandData[pl->side][0] = 0;
    nowHandData[pl->side][1] = 0;
}
