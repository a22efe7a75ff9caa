// Zhal's chain sword: the cast (SPECIAL4) that sends the chains and stays until
// they end, offering the pull while they bind; the pull (SPECIAL5); and the
// replay (SPECIAL6) that sends them again to where the last cast bound.
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "state/actions/zhalActions.h"
#include "fighters/zhal/zhalCommands.h"
#include "fighters/zhal/zhalCommon.h"
#include "moves/common/moveFrame.h"
#include "moves/zhal/zhalMoves.h"
#include "fighters/zhal/zhalScript.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plctrl.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"

// Where and in which direction the last chain sword bound, per side (the match
// flow puts them in front of each fighter's start).
float shudderPosX[2] = {400.0f, -400.0f};
float shudderPosY[2] = {0.0f, 0.0f};
uint16_t shudderVecY[2] = {0, 2048};

namespace {

constexpr int kSwordCost = ZHAL_CHAIN_SWORD_COST;
constexpr int kPullCost = 150;
constexpr int kReplayCost = 600;
constexpr int kSwordPower = -240;  // the chains' parts share it
constexpr int kAimTurn = 350;
constexpr int16_t kSwordHandPart = 8;
constexpr int kSoundPull = 26;
// The chains' private words: the blow's power and kind, and the replay's mark.
constexpr int32_t kCastWords[4] = {240, DAM_BLOW4, 0, CHAIN_CAST};
constexpr int32_t kReplayWords[4] = {240, DAM_BLOW4, 0, CHAIN_REPLAY};

// The chains' slot of a cast: row 101 with its words.
FA_DATA* launchChains(PL_DATA* pl) {
    FA_DATA* fa = launchMove(pl, MV_IMASHIME, DAM_CHAIN, kSwordPower);
    if (!fa) return nullptr;
    for (int i = 0; i < 4; ++i) fa->priv[i] = kCastWords[i];
    return fa;
}

void enterCast(PL_DATA* pl) {
    zhalEnter(pl);
    pl->attackPart = kSwordHandPart;
    faceAnimInit(pl, 1);
}

// The pull: the chains bind the opponent (struck by them, from the front or
// behind), they still take it, the gauge holds 150, and both buttons with the
// reversal command were pressed.
bool pullOffered(const PL_DATA* pl, const FA_DATA* fa) {
    const PL_DATA* o = pl->opponent;
    if (!o || (o->damKind != DAM_CHAIN && o->damKind != DAM_CHAIN_BACK)) return false;
    if (fa->cue != CHAIN_CUE_BOUND || fa->priv[3] != CHAIN_CAST || pl->gauge < kPullCost) return false;
    if (pl->request != ACT_DUMMY && pl->request != ACT_DASH_T) return false;
    return pl->keyHistory && check466(pl->keyHistory, pl->cmdExtra) != 0;
}

// The replay's chains leave at the release from where the last cast bound.
bool replayRelease(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& chains, void*) {
    if (st.paidNow || st.phase != 1 || !(launchKeyFlags(pl) & MTK_RELEASE)) return true;
    const int side = pl->side & 1;
    if (FA_DATA* fa = chains.get()) {
        fa->posX = shudderPosX[side];
        fa->posY = shudderPosY[side];
        fa->rotY = shudderVecY[side];
        fa->cue = CHAIN_CUE_FLY;
    }
    st.phase = 2;
    return true;
}

}  // namespace

void sword0(PL_DATA* pl) {
    const FA_REF chains = launchChains(pl);
    if (!chains) return;
    enterCast(pl);
    const int side = pl->side & 1;
    LAUNCH_STATE st;
    for (;;) {
        if (!launchFrame(pl)) return;
        launchAnimate(pl);  // it stays on its last key until the chains end
        FA_DATA* fa = chains.get();
        if (!fa) break;
        if (st.phase == 0) {
            launchPay(pl, st, kSwordCost);
        } else if (st.phase == 1) {
            if (launchKeyFlags(pl) & MTK_RELEASE) {
                float p[3];
                faPartPosition(pl, kSwordHandPart, p);
                shudderPosX[side] = fa->posX = p[0];
                shudderPosY[side] = fa->posY = p[1];
                shudderVecY[side] = fa->rotY = pl->rotY;
                fa->cue = CHAIN_CUE_FLY;
                st.phase = 2;
            } else {
                launchReaim(pl, st, kAimTurn);
            }
        }
        dashCheckSub(pl, 0);
        if (pullOffered(pl, fa)) {
            pl->request = ZHAL_CHAIN_PULL;
            pl->gauge = int16_t(pl->gauge - kPullCost);
            holdSlot(pl, fa);
            fa->cue = CHAIN_CUE_LINKS;
            fa->power = 10;
            fa->atkKind = DAM_FLINCH3;
            return;
        }
    }
    getNextAction(pl);
}

void sword1(PL_DATA* pl) {
    pl->action = pl->request;
    const FA_REF chains = takeHeldRef(pl, MV_IMASHIME);
    TSCreateProcess(PROC_THROW_CAMERA, 4096, 0, pl);
    plSound(pl, kSoundPull);
    int step = 0;
    do {
        plMove(pl);
        if (plPutObj(pl)) return;
        const int flags = launchKeyFlags(pl);
        FA_DATA* fa = chains.get();
        if (step == 0 && (flags & MTK_CUE40)) {
            if (fa && fa->cue == CHAIN_CUE_LINKS) fa->priv[2] = CHAIN_RELEASED;
            step = 1;
        } else if (step == 1 && (flags & MTK_CUE80)) {
            if (fa) fa->cue = CHAIN_CUE_BLOW;
            step = 2;
        }
    } while (launchAnimate(pl));
    getNextAction(pl);
}

void shudder(PL_DATA* pl) {
    LAUNCH_SPEC spec{MV_IMASHIME, kReplayCost, DAM_CHAIN, kSwordPower, kSwordHandPart};
    spec.priv = kReplayWords;
    launchSpecial(pl, spec, replayRelease);
}
