// Vorlash's asteroid field and the two orders that send its rocks.
#include "fighters/launcher.h"
#include "state/actions/vorlashActions.h"
#include "fighters/vorlash/vorlashCommands.h"
#include "fighters/vorlash/vorlashScript.h"
#include "moves/vorlash/vorlashMoves.h"
#include "player/damKind.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/sound.h"

namespace {

constexpr int kFieldCost = VORLASH_ASTEROID_FIELD_COST;
constexpr int kFieldPower = 50;
constexpr int kOneRockSound = 3;    // the order for one rock
constexpr int kAllRocksSound = 25;  // the order for all of them

// Only a field that has run its whole motion is kept for the orders.
bool keepField(PL_DATA* pl, int how, const FA_REF& move, void*) {
    if (how == LAUNCH_ENDED_MOTION) holdSlot(pl, move.get());
    return false;
}

}  // namespace

void asteroid(PL_DATA* pl) {
    // The ring strikes with its rocks, not with its own slot.
    LAUNCH_SPEC spec{MV_ASTEROID_MOTHER, kFieldCost, DAM_FLINCH1, kFieldPower, pl->attackPart};
    spec.end = keepField;
    launchSpecial(pl, spec);
}

// The order goes to the field the asteroid move publishes for the side (its
// live slot), not to whatever slot the record last held: a field interrupted
// before its motion ended was never held, and a held slot may since have been
// freed and handed to another move.
void satelite(PL_DATA* pl, uint16_t order) {
    const FA_REF field = asteroidMotherWork[pl->side & 1].asteroidFA;
    const FA_DATA* fa = field.get();
    if (!fa || fa->priv[0] <= 0 || fa->priv[1] != ASTEROID_CIRCLING) {
        launchFallBack(pl);
        return;
    }
    launchEnter(pl, pl->attackPart);
    launchFace(pl, 0);
    faceAnimInit(pl, 1);
    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (st.phase == 0) {
            if (launchPay(pl, st, 0)) plSound(pl, pl->action == VORLASH_SEND_ROCKS ? kAllRocksSound : kOneRockSound);
        } else if (st.phase == 1 && (launchKeyFlags(pl) & MTK_RELEASE)) {
            if (FA_DATA* live = field.get()) live->cue = order;
            st.phase = 2;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
