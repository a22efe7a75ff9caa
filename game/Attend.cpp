// The notice overlay. Until the match flow lands there is nothing to announce: the
// overlay records nothing and only keeps the previous frame's round phase.
#include "game/Attend.h"

#include "game/state/world.h"

int32_t gameOverTime[2] = {0, 0};
int8_t prePlayFlag = 0;

void initAttention() {
    gameOverTime[0] = gameOverTime[1] = 0;
    prePlayFlag = 0;
}

void drawAttention() {
    attendContinueStandIn();
    prePlayFlag = playFlag;
}
