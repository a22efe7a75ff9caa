// Fenro's liquid teeth: the jaws form (cue 1) and close in (cue 2); a weak or
// strong press at his key flagged 0x80 bites (cue 3, the follow-up); he holds
// his pose until the teeth report their end (or their slot is gone).
#include "fighters/fenro/fenroCommands.h"
#include "fighters/fenro/fenroScript.h"
#include "fighters/launcher.h"
#include "moves/fenro/fenroMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "state/actions/fenroActions.h"

namespace {

constexpr LAUNCH_CUE kTeethCues[] = {{MTK_CUE40, TEETH_CUE_GATHER}, {MTK_RELEASE, TEETH_CUE_FLING}};
constexpr LAUNCH_SPEC kTeethSpec{.row = MV_LIQUID_TEETH_PARENT, .cost = FENRO_LIQUID_TEETH_COST, .atkKind = DAM_BLOW4,
                                 .power = 180, .part = 8, .shotsToo = true, .cues = kTeethCues, .cueNum = 2};
constexpr int kTeethMaxTurn = 320;  // aim by re-press until the jaws close
constexpr int16_t kTeethBitePower = 220;
constexpr int kSoundBite = 21;  // own bank

bool bite(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& teeth, void*) {
    FA_DATA* fa = teeth.get();
    // Its report, or the move gone altogether (its slot freed with the report).
    if (!fa || fa->priv[0] == TEETH_FINISHED) {
        getNextAction(pl);
        return false;
    }
    if (st.phase <= 2) launchReaim(pl, st, kTeethMaxTurn);
    const bool press = pl->request == ACT_ATTACK_W || pl->request == ACT_ATTACK_S;
    if (st.phase < 3 || !fa || fa->priv[0] != TEETH_RUNNING || !press || !(launchKeyFlags(pl) & MTK_CUE80)) return true;
    fa->power = kTeethBitePower;
    fa->priv[3] = pl->request == ACT_ATTACK_S ? TEETH_ACROSS : TEETH_ALONG;
    fa->cue = TEETH_CUE_BITE;
    pl->request = FENRO_TEETH_BITE;
    return false;
}

}  // namespace

void teeth0(PL_DATA* pl) { launchSpecial(pl, kTeethSpec, bite); }

void teeth1(PL_DATA* pl) {
    plSound(pl, kSoundBite);
    launchPlay(pl, -1);
}
