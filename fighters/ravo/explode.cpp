// Ravo's spark volley (SPECIAL6): a spark from each hand in turn at every run
// of release keys, each in a slot of its own, with the glow on his hands.
#include "fighters/launcher.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace {

constexpr int kCost = 400;
constexpr int kPower = 180;
constexpr int kMaxTurn = 430;  // lever aim before the first spark
constexpr int16_t kRightHand = 8, kLeftHand = 11;

}  // namespace

void explode(PL_DATA* pl) {
    const int side = pl->side & 1;
    ravoEnter(pl, kRightHand);
    pl->actionFrames = 0;  // sparks thrown
    TSCreateProcess(PROC_SHOOT_SPARK_RAIN, 4096, 0, pl);

    LAUNCH_STATE st;
    bool lastRelease = false;
    for (;;) {
        if (!launchFrame(pl)) return;
        launchPay(pl, st, kCost);
        const bool release = pl->motion && (MTKeyFlags(pl->motion) & MTK_RELEASE);
        if (release && !lastRelease) {
            st.aimed = true;
            // A volley is six sparks at most: a further run of release keys
            // throws nothing (the sparks' directions are given for six).
            if (pl->actionFrames < SPARK_RAIN_MAX) {
                if (FA_DATA* fa = startFA(pl->slots, MV_SPARK_RAIN, DAM_BLOW4, kPower, launchTargetType(side),
                                          launchAttackMask(side)))
                    fa->cue = uint16_t(pl->actionFrames);
            }
            // A spark for which no slot was free is skipped but counted.
            pl->actionFrames = int16_t(pl->actionFrames + 1);
        } else if (!release && lastRelease) {
            pl->attackPart = pl->attackPart == kRightHand ? kLeftHand : kRightHand;
        }
        lastRelease = release;
        launchReaim(pl, st, kMaxTurn);
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
