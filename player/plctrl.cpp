// Pad input of the fighters: the key histories and the kept requests. The input
// process and the request rules come with the fighters' input.
#include "player/plctrl.h"

#include <cstring>

#include "game/mother.h"
#include "runtime/mainx.h"

uint16_t key1data[KEY_HISTORY];
uint16_t key2data[KEY_HISTORY];
uint16_t keyOld[2];
int16_t plActionKeep[2][ACTION_KEEP_NUM];

void keySave(PL_DATA* pl, uint16_t word) {
    if (pl == nullptr) return;
    const int side = pl == &pl2data ? 1 : 0;
    if (systemRam.cabinet == 'E' && side == 1 && !teachFlag) word = 0;
    if (pl->controller != 0) word = 0;
    uint16_t* history = side == 0 ? key1data : key2data;
    std::memmove(history + 1, history, (KEY_HISTORY - 1) * sizeof(uint16_t));
    history[0] = word;
    keyOld[side] = history[0];
}

void plActionKeepInit(uint16_t side) {
    if (side > 1) return;
    for (int16_t& k : plActionKeep[side]) k = 0;
}
