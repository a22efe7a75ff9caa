// Zhal's escape (SPECIAL3, offered during a hit reaction): untouchable at once,
// he vanishes, comes back 400 behind the opponent and only then plays his
// motion.
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "fighters/zhal/zhalCommon.h"
#include "fighters/zhal/zhalScript.h"
#include "player/anim/facectrl.h"
#include "player/player.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kIllusionCost = 400;
constexpr float kBehind = 400.0f;
constexpr int kSoundBack = 20;
// Frames of the first phase (the motion stands): the vanish, hidden, the return
// behind the opponent, and visible and touchable again.
constexpr int kIllusionVanish = 10, kHide = 16, kReturn = 22, kShow = 28;

}  // namespace

void illusion(PL_DATA* pl) {
    zhalEnter(pl, false);
    pl->status |= PL_ST_UNTARGET;
    pl->gauge = int16_t(pl->gauge - kIllusionCost);
    pl->actionFrames = 0;
    autoRotateFlag = 0;
    awayFlag = 1;
    bool playing = false;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!playing) {
            switch (pl->actionFrames) {
            case kIllusionVanish:
                zhalWarpEffect(pl, ZHAL_WARP_VANISH, nullptr, nullptr, nullptr);
                break;
            case kHide:
                pl->status |= PL_ST_HIDDEN;
                break;
            case kReturn:
                if (const PL_DATA* opp = pl->opponent) {
                    float ux, uy;
                    plDirVector((opp->rotY + 2048) & 4095, &ux, &uy);
                    pl->posX = opp->posX + kBehind * ux;
                    pl->posY = opp->posY + kBehind * uy;
                }
                zhalWarpEffect(pl, ZHAL_WARP_APPEAR, nullptr, nullptr, nullptr);
                break;
            case kShow:
                pl->status &= ~(PL_ST_UNTARGET | PL_ST_HIDDEN);
                if (pl->motion) MTSetAngle(pl->motion, motionRow(pl, pl->action));
                zhalTurnNow(pl, 0);
                faceAnimInit(pl, 0);
                plSound(pl, kSoundBack);
                playing = true;
                break;
            default:
                break;
            }
        } else {
            if (!koFlag) awayFlag = 0;
            if (!launchAnimate(pl)) break;
        }
        ++pl->actionFrames;
    }
    autoRotateFlag = 1;
    getNextAction(pl);
}
