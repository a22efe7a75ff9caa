// Tamuron's talisman volley: the escape from a hit reaction. He vanishes in a
// ring of fire, leaves ten talismans hanging where he stood, reappears 300
// further from the opponent and lets the talismans fly at him.
#include "fighters/tamuron/tamuronScript.h"
#include "state/world.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "runtime/tsTypes.h"
#include "fighters/fighters.h"

namespace {

constexpr int kFugoCost = 700;
constexpr int kShotFrame = 20;   // the talismans are placed, he goes out of sight
constexpr int kJumpFrame = 40;   // he reappears further away
constexpr int kBackFrame = 60;   // he can be hit again
constexpr float kJump = 300.0f;
constexpr int kSoundVolley = 21;

// Back in the fight: visible and hittable, facing and turning again.
void reappear(PL_DATA* pl) {
    pl->status &= ~(PL_ST_UNTARGET | PL_ST_HIDDEN);
    autoRotateFlag = 1;
    if (!koFlag) awayFlag = 0;
}

}  // namespace

void fugo(PL_DATA* pl) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER);
    pl->status |= PL_ST_UNTARGET;
    pl->action = pl->request;
    pl->speedX = pl->speedY = 0.0f;
    pl->gauge = int16_t(pl->gauge - kFugoCost);
    pl->actionFrames = 0;
    TSCreateProcess(PROC_FUGOJUTSU_FIRE, 4096, 0, pl);
    autoRotateFlag = 0;

    uint16_t away = 0;  // from the opponent to him
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) {
            // Nothing should reach him while he is out of sight; should something
            // do so, he must not stay hidden and untouchable, nor the fighters unturned.
            reappear(pl);
            return;
        }
        const int f = ++pl->actionFrames;
        if (f <= kShotFrame) awayFlag = 1;
        if (f == kShotFrame) {
            fugojutsuShot(pl);
            if (const PL_DATA* opp = pl->opponent) away = uint16_t(vecAcchi2Kocchi(opp->posX, opp->posY, pl->posX, pl->posY));
            plSound(pl, kSoundVolley);
        }
        if (f >= kShotFrame && f <= kJumpFrame) pl->status |= PL_ST_HIDDEN;
        if (f == kJumpFrame) {
            float dx, dy;
            plDirVector(away, &dx, &dy);
            pl->posX += kJump * dx;
            pl->posY += kJump * dy;
            TSCreateProcess(PROC_FUGOJUTSU_FIRE, 4096, 0, pl);
        }
        if (f > kJumpFrame) {
            const bool playing = MTChangeAnim(pl->motion, 1) != 0;
            if (f == kBackFrame) {
                // Turning is on again first, so that he faces the opponent.
                reappear(pl);
                plRotateY(pl, 1);
                plRotateX(pl, 1);
                MTSetAngle(pl->motion, motionRow(pl, pl->action));
                faceAnimInit(pl, 1);
            }
            if (!playing) break;
        }
    }
    if (pl->actionFrames < kBackFrame) reappear(pl);
    getNextAction(pl);
}
