// Effect-model sets. Stand-in until the effect models land: the fighters' sets
// stay empty, so nothing of them is drawn or animated.
#include "effect/Emctrl.h"

EM_DATA em1data = {-1, -1, -1};
EM_DATA em2data = {-1, -1, -1};

void EMInit(EM_DATA* em, int fighter, int costume) {
    (void)fighter;
    (void)costume;
    if (!em) return;
    em->owner = -1;
    em->sceneId = -1;
    em->texSet = -1;
}
