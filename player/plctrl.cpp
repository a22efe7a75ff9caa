// Pad input, action requests and the key history. The input process and the
// request rules come with the fighters' input; until then the kept requests and
// the key histories exist and are emptied by the work inits and the match flow.
#include "player/plctrl.h"

#include "player/player.h"

uint16_t key1data[KEY_HISTORY_NUM];
uint16_t key2data[KEY_HISTORY_NUM];
int16_t plActionKeep[2][ACTION_KEEP_NUM];

void plActionKeepInit(uint16_t side) {
    if (side > 1) return;
    for (int16_t& k : plActionKeep[side]) k = 0;
}

void keySave(PL_DATA* pl, uint16_t word) {
    if (!pl || !pl->keyHistory) return;
    for (int i = KEY_HISTORY_NUM - 1; i > 0; --i) pl->keyHistory[i] = pl->keyHistory[i - 1];
    pl->keyHistory[0] = word;
}
