// Tamuron's talisman actions: the ring of talismans and the call that turns a
// settled seal into the protective circle.
#include "fighters/launcher.h"
#include "fighters/tamuron/tamuronCommands.h"
#include "fighters/tamuron/tamuronScript.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/sound.h"

namespace {

constexpr int kRenenCost = TAMURON_RENENFU_COST;
constexpr int kRenenPower = 190;
constexpr int kCirclePower = 260;   // handed on to the protective circle
constexpr int kRenenMaxTurn = 450;  // aim by re-press
constexpr int16_t kRenenHandPart = 11;
constexpr int kSoundCall = 20;

// Before the ring flies at the release, a re-press aims him.
bool renenAim(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF&, void*) {
    if (st.phase < 2) launchReaim(pl, st, kRenenMaxTurn);
    return true;
}

// At the end no next action is chosen: the main loop runs what the input asks
// for in this frame, so a held lever moves him at once.
bool renenEnd(PL_DATA*, int how, const FA_REF&, void*) { return how == LAUNCH_ENDED_MOTION; }

}  // namespace

void renen(PL_DATA* pl) {
    // The ring strikes shots and clouds while it flies, not the body.
    static constexpr int32_t kPriv[4] = {0, 0, kCirclePower, 0};
    static constexpr LAUNCH_CUE kCues[] = {{MTK_RELEASE, 1}};
    LAUNCH_SPEC spec{MV_RENENFU, kRenenCost, DAM_BLOW4, kRenenPower, kRenenHandPart};
    spec.shotsToo = true;
    spec.priv = kPriv;
    spec.cues = kCues;
    spec.cueNum = 1;
    spec.end = renenEnd;
    launchSpecial(pl, spec, renenAim);
}

void gohou(PL_DATA* pl) {
    const int side = pl->side & 1;
    if (renenfuWork[side].renenfuNum2 == 0) {
        pl->request = uint16_t(pl->originAction);
        return;
    }
    tamuronEnter(pl, pl->attackPart);

    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (st.phase == 0) {
            launchPay(pl, st, kRenenCost);
        } else if (st.phase == 1 && (MTKeyFlags(pl->motion) & MTK_CUE40)) {
            renenfuWork[side].gohoujinFlag = 1;
            plSound(pl, kSoundCall);
            st.phase = 2;
        }
        if (MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
