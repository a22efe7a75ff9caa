// Stand-ins for what the damage code calls but other work builds: the thrown
// reactions.
//
// A thrown fighter plays its reaction motion to the end (at most two
// seconds) and recovers with the common ending; a new hit returns at once, as in
// every reaction. When the real reactions land,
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

int thrActionSelect(PL_DATA* pl, const DAMAGE_INFO*) {
    const int k = pl->damKind - DAM_THROW;
    if (k >= 0 && k < MOT_DT_NUM) damStartMotion(pl, motDTTbl[std::size_t(k)]);
    pl->status |= PL_ST_BEING_HIT;
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER);
    pl->action = 0;
    hold(pl);
    return 0;
}
