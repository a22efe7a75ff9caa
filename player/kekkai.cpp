// The arena barrier cube. Its appearance, flashes and the obstacle-aware clamp
// come with the barrier; the plain clamp keeps the fighters inside the walls.
#include "player/kekkai.h"

#include "player/player.h"

float kekkaiWidth = 4000.0f;

int playerAreaCheck(PL_DATA* pl, int margin) {
    const float lim = kekkaiWidth / 2.0f - float(margin);
    int r = 0;
    if (pl->posX > lim) pl->posX = lim, r |= 1;
    if (pl->posX < -lim) pl->posX = -lim, r |= 1;
    if (pl->posY > lim) pl->posY = lim, r |= 2;
    if (pl->posY < -lim) pl->posY = -lim, r |= 2;
    return r;
}
