// Brond's fan: opened at the release, its second attack at the next 0x40 key.
#include "fighters/brond/brondScript.h"
#include "fighters/brond/brondCommands.h"
#include "fighters/launcher.h"
#include "player/anim/Accmain.h"
#include "player/anim/brond/Accbrond.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"

namespace {

// The arm opens with the payment and closes with the second attack: each bit
// once, as its step is reached (the accessory machine takes them).
bool arm(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF&, void* ctx) {
    int& reached = *static_cast<int*>(ctx);
    if (st.phase >= 1 && reached < 1) accBrondFlag[pl->side & 1] |= ACC_BROND_ARM_A_START;
    if (st.phase >= 3 && reached < 3) accBrondFlag[pl->side & 1] |= ACC_BROND_ARM_A_END;
    reached = st.phase;
    return true;
}

}  // namespace

void stan(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 1}, {MTK_CUE40, 2}};
    LAUNCH_SPEC spec{MV_STAN_CHOREDER, BROND_STAN_CHOREDER_COST, DAM_BLOW4, 160, 8};
    spec.reaimTurn = 500;
    spec.cues = cues;
    spec.cueNum = 2;
    int reached = 0;
    launchSpecial(pl, spec, arm, &reached);
}
