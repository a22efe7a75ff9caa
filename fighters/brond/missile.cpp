// Brond's missile salvo: the pods open at the 0x40 key, the salvo leaves at the
// next release key.
#include "fighters/brond/brondScript.h"
#include "fighters/brond/brondCommands.h"
#include "fighters/launcher.h"
#include "player/anim/Accmain.h"
#include "player/anim/brond/Accbrond.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"

namespace {

// The pods open once, at the 0x40 key (the accessory machine takes the bit).
bool podsOpen(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF&, void* ctx) {
    bool& open = *static_cast<bool*>(ctx);
    if (st.phase >= 2 && !open) accBrondFlag[pl->side & 1] |= ACC_BROND_MISSILE_START;
    open = open || st.phase >= 2;
    return true;
}

bool podsClosed(PL_DATA* pl, int how, const FA_REF&, void*) {
    if (how == LAUNCH_ENDED_MOTION) accBrondFlag[pl->side & 1] |= ACC_BROND_MISSILE_END;
    return false;
}

}  // namespace

void missile(PL_DATA* pl) {
    // The 0x40 key only opens the pods: its cue leaves the slot's cue word as it is (0).
    static const LAUNCH_CUE cues[] = {{MTK_CUE40, 0}, {MTK_RELEASE, 1}};
    LAUNCH_SPEC spec{MV_ALL_RANGE_MISSILE, BROND_ALL_RANGE_MISSILE_COST, DAM_BLOW4, 180, 8};
    spec.cues = cues;
    spec.cueNum = 2;
    spec.end = podsClosed;
    bool open = false;
    launchSpecial(pl, spec, podsOpen, &open);
}
