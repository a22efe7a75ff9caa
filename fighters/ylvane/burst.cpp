// Ylvane's bomber flight: the bomber leaves at her release key with her cry
// and stores its fire points; the follow-up drops them at its key flagged 0x40.
#include "fighters/launcher.h"
#include "fighters/ylvane/ylvaneCommands.h"
#include "fighters/ylvane/ylvaneScript.h"
#include "moves/ylvane/ylvaneMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "state/actions/ylvaneActions.h"

namespace {

constexpr LAUNCH_CUE kBurstRelease[] = {{MTK_RELEASE, BOMBER_CUE_FLY}};
constexpr int kBurstSoundCry = 29;  // own bank
// The slot held here is the one burst1 takes back by the same row, so the row in both places must
// stay equal.
constexpr LAUNCH_SPEC kBurstSpec{.row = MV_BOMBER_PARENT, .cost = YLVANE_BOMBER_COST, .atkKind = DAM_BLOW4,
                                 .power = 160, .part = 11, .reaimTurn = 360, .cues = kBurstRelease, .cueNum = 1,
                                 .expression = -1, .holdsSlot = true, .followUp = YLVANE_BOMBER_DROP};

// Runs as the launch's per-frame hook and returns true in every case, so it never cuts the launch
// short. The flag behind ctx belongs to burst0 and keeps the cry to one per action, though the
// phase test stays true on later frames.
bool cry(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF&, void* ctx) {
    bool& cried = *static_cast<bool*>(ctx);
    if (st.phase >= 2 && !cried) {
        plSound(pl, kBurstSoundCry);
        cried = true;
    }
    return true;
}

}  // namespace

void burst0(PL_DATA* pl) {
    bool cried = false;
    launchSpecial(pl, kBurstSpec, cry, &cried);
}

void burst1(PL_DATA* pl) {
    const FA_REF bomber = takeHeldRef(pl, MV_BOMBER_PARENT);
    launchEnter(pl, pl->attackPart);
    launchFace(pl, 0);
    faceAnimInit(pl, 1);
    bool dropped = false;
    for (;;) {
        // An interrupted action leaves here without getNextAction, which is reached only once the
        // motion has played out.
        if (!launchFrame(pl)) return;
        if (!dropped && (launchKeyFlags(pl) & MTK_CUE40)) {
            if (FA_DATA* fa = bomber.get()) fa->priv[0] = fa->priv[1] = BOMBER_SIGNAL;
            // Set even when the bomber is already gone, so the signal gets one try, on the first
            // flagged frame.
            dropped = true;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
