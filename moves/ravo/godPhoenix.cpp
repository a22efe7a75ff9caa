// The phoenix super move (row 113). Its entry function is still the stand-in of
// ravoPending.cpp; the wall test it shares with the blizzard tooth, the water
// effects and the serpent press is here.
#include "moves/ravo/ravoMoves.h"
#include "player/kekkai.h"

int gpKekkaiHitCheck(float* p) {
    const float h = kekkaiWidth / 2.0f;
    const int X = int(p[0]), Y = int(p[1]);
    const int HI = int(0.0f + h), LO = int(0.0f - h);
    if (LO <= X && X <= HI && LO <= Y && Y <= HI) return 0;
    if (X > HI)
        p[0] = float(HI);
    else if (X < LO)
        p[0] = float(LO);
    if (Y > HI)
        p[1] = float(HI);
    else if (Y < LO)
        p[1] = float(LO);
    return 1;
}
