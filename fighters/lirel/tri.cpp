// Lirel's triple crescent and its second stage.
#include "fighters/launcher.h"
#include "fighters/lirel/lirelCommands.h"
#include "fighters/lirel/lirelScript.h"
#include "moves/lirel/lirelMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

FA_REF triP[2];

namespace {

// The crescents are kept for the second stage from their launch on.
void keep(PL_DATA* pl, FA_DATA* move, void*) { triP[pl->side & 1] = move; }

}  // namespace

void tri0(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, TRI_CUE_TRAVEL}};
    LAUNCH_SPEC spec{MV_TRI_CRESCENT, LIREL_TRI_CRESCENT_COST, DAM_BLOW4, 160, pl->attackPart};
    spec.paySound = 22;
    spec.cues = cues;
    spec.cueNum = 1;
    spec.start = keep;
    launchSpecial(pl, spec);
}

// The second stage drives the crescents of the last tri0 while they are out:
// their fourth private word marks the stage, and every frame of a key flagged
// 0x40 flings them.
void tri1(PL_DATA* pl) {
    const int side = pl->side & 1;
    if (!triCrescentWork[side].triCrescentCtrlFlag) {
        launchFallBack(pl);
        return;
    }
    launchEnter(pl, pl->attackPart);
    if (FA_DATA* fa = triP[side].get()) fa->priv[3] = TRI_SECOND_STAGE;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (launchKeyFlags(pl) & MTK_CUE40)
            if (FA_DATA* fa = triP[side].get()) fa->cue = TRI_CUE_FLING;
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
