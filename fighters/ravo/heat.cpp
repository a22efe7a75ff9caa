// Ravo's triangle heat: the launcher that sets the triangle (SPECIAL7) and
// stays until it stands and waits or is gone, and the blow that sends the
// waiting triangle (SPECIAL8).
#include "fighters/launcher.h"
#include "fighters/ravo/ravoCommands.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/sound.h"

namespace {

constexpr int kHeatCost = RAVO_TRIANGLE_HEAT_COST;
constexpr int kHeatPower = 325;
constexpr int kSoundSet = 4;
constexpr int kHeatSoundBlow = 25;

}  // namespace

void heat0(PL_DATA* pl) {
    const FA_REF triangle = launchMove(pl, MV_TRIANGLE_HEAT, DAM_HEAT, kHeatPower);
    if (!triangle) return;
    ravoEnter(pl, pl->attackPart);

    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        // The action outlasts its motion: it holds the last pose until the
        // triangle answers.
        if (pl->motion) MTChangeAnim(pl->motion, 1);
        if (st.phase == 0) {
            launchPay(pl, st, kHeatCost);
        } else if (st.phase == 1 && pl->motion && (MTKeyFlags(pl->motion) & MTK_RELEASE)) {
            if (FA_DATA* fa = triangle.get()) fa->cue = TRIANGLE_CUE_FLIGHT;
            plSound(pl, kSoundSet);
            st.phase = 2;
        }
        FA_DATA* fa = triangle.get();
        // A triangle whose slot has been freed without a word is gone too.
        if (!fa || fa->cue == TRIANGLE_CUE_END) break;
        if (fa->cue == TRIANGLE_CUE_CAUGHT) {
            holdSlot(pl, fa);
            break;
        }
    }
    getNextAction(pl);
}

void heat1(PL_DATA* pl) {
    FA_DATA* fa = triangleHeatWork[pl->side & 1].triangleFA;
    if (!fa || fa->cue != TRIANGLE_CUE_CAUGHT) {
        pl->request = uint16_t(pl->originAction);
        return;
    }
    const FA_REF triangle = fa;
    ravoEnter(pl, pl->attackPart);

    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (st.phase == 0) {
            if (pl->cancelCount > 3) {
                if (FA_DATA* t = triangle.get()) t->cue = TRIANGLE_CUE_PULL;
                plSound(pl, kHeatSoundBlow);
                st.phase = 1;
            }
        } else if (st.phase == 1 && pl->motion && (MTKeyFlags(pl->motion) & MTK_CUE40)) {
            if (FA_DATA* t = triangle.get()) {
                t->cue = TRIANGLE_CUE_IGNITE;
                t->atkKind = DAM_BLOW4;
            }
            st.phase = 2;
        }
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
