// Stand-ins for what the damage code calls but other work builds: the thrown
// reactions and the hold reactions of special moves.
//
// A thrown or held fighter plays its reaction motion to the end (at most two
// seconds when the hold keeps the pose) and recovers with the common ending; a
// new hit returns at once, as in every reaction. When the real reactions land,
// their owner deletes the stand-in here and defines the function in its own unit
// (the declarations in pldam.h stay).
#include <cstddef>

#include "player/mtctrl.h"
#include "player/pldam.h"
#include "player/player.h"
#include "player/plsub.h"

namespace {

constexpr int kMaxFrames = 120;

// Plays the running motion out; 0 on a new hit, 1 at its end.
int playOut(PL_DATA* pl) {
    for (int i = 0; i < kMaxFrames; ++i) {
        plMove(pl);
        if (plPutObj(pl)) return 0;
        if (!pl->motion || !MTChangeAnim(pl->motion, 1)) break;
    }
    return 1;
}

void hold(PL_DATA* pl) {
    if (playOut(pl)) damCommonEnd(pl);
}

}  // namespace

void damMistral(PL_DATA* pl, const DAMAGE_INFO*) { hold(pl); }
void damMagnet(PL_DATA* pl, const DAMAGE_INFO*) { hold(pl); }
void damExecute(PL_DATA* pl, const DAMAGE_INFO*, int) {
    hold(pl);
    pl->targetType = (pl->side & 1) ? 2 : 1;
}
int damRoll(PL_DATA* pl, const DAMAGE_INFO*) {
    hold(pl);
    return 0;
}
void damButcher(PL_DATA* pl, const DAMAGE_INFO*) { hold(pl); }
void damCannon(PL_DATA* pl, const DAMAGE_INFO*) { hold(pl); }
void damPile0(PL_DATA* pl, const DAMAGE_INFO*) { hold(pl); }
void damPrison(PL_DATA* pl, const DAMAGE_INFO*) { hold(pl); }
void damCoffin(PL_DATA* pl, const DAMAGE_INFO*) {
    hold(pl);
    pl->targetType = (pl->side & 1) ? 2 : 1;
}
void damVortex(PL_DATA* pl, const DAMAGE_INFO*) { hold(pl); }
void damNoise(PL_DATA* pl, const DAMAGE_INFO*) { hold(pl); }
void damHeat(PL_DATA* pl, const DAMAGE_INFO*) { hold(pl); }
int damSpear(PL_DATA* pl, const DAMAGE_INFO*, int phase) {
    if (!playOut(pl)) return 1;
    if (phase == 0)
        pl->damKind = uint16_t(pl->damKind + 2);
    else
        damCommonEnd(pl);
    return 0;
}
