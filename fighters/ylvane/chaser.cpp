// Ylvane's chasing flames: launched without a cue and loosed only once her
// motion has played out (an interrupted action never looses them); her effect
// timer runs their time.
#include "fighters/launcher.h"
#include "fighters/ylvane/ylvaneCommands.h"
#include "fighters/ylvane/ylvaneScript.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/damKind.h"
#include "player/moveRows.h"

namespace {

constexpr int kChaserCost = YLVANE_FLAME_CHASER_COST;
constexpr int kChaserPower = 160;
constexpr int16_t kTimer = 420;

// At the end of the motion the flames are loosed and the timer set.
bool chaserLoose(PL_DATA* pl, int how, const FA_REF& flames, void*) {
    if (how != LAUNCH_ENDED_MOTION) return false;
    pl->effectTimer = kTimer;
    if (FA_DATA* fa = flames.get()) fa->cue = CHASER_CUE_LOOSE;
    return false;
}

}  // namespace

void chaser(PL_DATA* pl) {
    LAUNCH_SPEC spec{MV_FLAME_CHASER, kChaserCost, DAM_BLOW4, kChaserPower, pl->attackPart};
    spec.end = chaserLoose;
    launchSpecial(pl, spec);
}
