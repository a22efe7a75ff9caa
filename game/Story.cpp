// Story mode. No scene exists yet: with story mode off the answer is 4, otherwise
// no scene is due (3).
#include "game/Story.h"

#include "game/mother.h"

int32_t checkInsertDemo() { return storyFlag == 0 ? 4 : 3; }
