// Zhal's space step (SPECIAL1): he vanishes, stays away for 30 frames, and comes
// back where he vanished (the weak command) or 800 beyond the opponent (the
// strong one); the reversal command while he is away buys a second step.
#include "fighters/launcher.h"
#include "fighters/zhal/zhalCommands.h"
#include "fighters/zhal/zhalCommon.h"
#include "fighters/zhal/zhalScript.h"
#include "player/anim/facectrl.h"
#include "player/kekkai.h"
#include "player/plctrl.h"
#include "runtime/Tssvc.h"
#include "state/world.h"

namespace {

constexpr int kDimensionCost = ZHAL_DIMENSION_COST;
constexpr int kSecondCost = 150;
constexpr int kAway = 30;          // frames he stays away (and again after a second step)
constexpr float kBeyond = 800.0f;  // from the opponent, on the far side from him

// Zhal placed 800 from the opponent on the far side from him. The turned
// direction wraps modulo 4095, as it always has.
void placeBeyond(PL_DATA* pl, bool clamp) {
    const PL_DATA* opp = pl->opponent;
    if (!opp) return;
    const int d = (vecAcchi2Kocchi(opp->posX, opp->posY, pl->posX, pl->posY) + 2048) % 4095;
    float ux, uy;
    plDirVector(d, &ux, &uy);
    pl->posX = opp->posX + kBeyond * ux;
    pl->posY = opp->posY + kBeyond * uy;
    if (clamp) {
        const float w = kekkaiWidth / 2.0f - 200.0f;
        pl->posX = pl->posX > w ? w : pl->posX < -w ? -w : pl->posX;
        pl->posY = pl->posY > w ? w : pl->posY < -w ? -w : pl->posY;
    }
}

bool reversalAsked(const PL_DATA* pl) {
    return (pl->request == ACT_ATTACK_W || pl->request == ACT_ATTACK_S) && pl->keyHistory &&
           check46(pl->keyHistory, pl->cmdExtra) != 0;
}

}  // namespace

void dimension(PL_DATA* pl) {
    zhalEnter(pl);
    faceAnimInit(pl, 0);
    enum { VANISH, HIDE, RETURN, SHOW, TURN, DONE };
    int state = VANISH;
    float px = 0.0f, py = 0.0f;
    for (;;) {
        if (!launchFrame(pl)) return;
        const int flags = launchKeyFlags(pl);
        switch (state) {
        case VANISH:
            if (flags & MTK_CUE40) {
                zhalWarpEffect(pl, ZHAL_WARP_VANISH, nullptr, nullptr, nullptr);
                pl->gauge = int16_t(pl->gauge - kDimensionCost);
                state = HIDE;
            }
            break;
        case HIDE:
            if (flags & MTK_CUE80) {
                pl->status |= PL_ST_HIDDEN | PL_ST_UNTARGET;
                px = pl->posX;
                py = pl->posY;
                autoRotateFlag = 0;
                // Away: bare frames, no step and no motion.
                for (int wait = 0; wait < kAway; ++wait) {
                    TSNextProcess(1);
                    if (wait > 3 && pl->gauge >= kSecondCost && reversalAsked(pl)) {
                        const uint16_t asked = pl->request;
                        if (pl->param[0] == 1) placeBeyond(pl, true);
                        zhalWarpEffect(pl, ZHAL_WARP_APPEAR, nullptr, nullptr, nullptr);
                        pl->gauge = int16_t(pl->gauge - kSecondCost);
                        for (int i = 0; i < kAway; ++i) TSNextProcess(1);
                        pl->param[0] = asked == ACT_ATTACK_W ? 1 : 0;
                        break;
                    }
                }
                state = RETURN;
            }
            break;
        case RETURN:
            if (flags & MTK_CUE100) {
                if (pl->param[0] == 0) {
                    pl->posX = px;
                    pl->posY = py;
                } else {
                    placeBeyond(pl, false);
                }
                zhalWarpEffect(pl, ZHAL_WARP_APPEAR, nullptr, nullptr, nullptr);
                state = SHOW;
            }
            break;
        case SHOW:
            if (flags & MTK_CUE200) {
                pl->status &= ~(PL_ST_HIDDEN | PL_ST_UNTARGET);
                state = TURN;
            }
            break;
        case TURN:
            zhalTurnNow(pl, 0);
            state = DONE;
            break;
        default:
            break;
        }
        if (!launchAnimate(pl)) break;
    }
    autoRotateFlag = 1;
    getNextAction(pl);
}
