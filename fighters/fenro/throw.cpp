// Fenro's throw: he leaps onto the held victim, strikes it with his water and
// drops back to the floor over the length of his drop's key.
#include "effect/Dameff.h"
#include "fighters/fenro/fenroScript.h"
#include "fighters/launcher.h"
#include "fighters/throw.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/plsub.h"
#include "runtime/sound.h"

namespace {

// Where he lands, by victim fighter (Ravo .. Ylvane), in the victim's frame.
constexpr float kFenroThrowOffset[FIGHTER_NUM][3] = {
    {-245, 14, 0}, {-242, 0, 0},  {-235, -19, 0}, {-239, -32, 0}, {-245, 8, 0},  {-230, -52, 0}, {-241, -20, 0},
    {-243, 0, 0},  {-250, 90, 0}, {-240, -9, 0},  {-229, -55, 0}, {-237, 7, 0},  {-239, -29, 0},
};
constexpr int16_t kFenroThrowPart = 17;  // his foot
constexpr int16_t kFenroThrowPower = 180;
constexpr int kFenroThrowSound = 27, kSoundHigh = 30, kSoundLand = 41;  // own bank

enum : int { HOLDING, ARMED, STRUCK, DROPPING };

}  // namespace

void fenroScript::throw_(PL_DATA* pl) {
    // A higher cry against the fighters of slighter build.
    const int v = pl->opponent ? pl->opponent->fighter : -1;
    const int sound = (v == FT_LIREL || v == FT_NESSA || v == FT_YLVANE) ? kSoundHigh : kFenroThrowSound;
    THROW_LEAP leap = throwLeapStart(pl, kFenroThrowPart, kFenroThrowPower, sound, kFenroThrowOffset);
    int phase = HOLDING;
    bool landed = false;
    for (;;) {
        throwLeapApproach(pl, leap);
        const int flags = launchKeyFlags(pl);
        switch (phase) {
        case HOLDING:
            if (flags & MTK_CUE80) {
                pl->atkKind = DAM_BLOW5;  // the next active keys strike the held victim
                phase = ARMED;
            }
            break;
        case ARMED:
            if (flags & MTK_ATTACK) {
                damageEffect2(pl);
                phase = STRUCK;
            }
            break;
        case STRUCK:
            if (flags & MTK_CUE40) {
                throwLeapDrop(pl, leap);
                phase = DROPPING;
            }
            break;
        default:
            pl->posZ -= leap.zStep;
            break;
        }
        plMove(pl);
        if (plPutObj(pl)) {
            throwLeapHit(pl);
            return;
        }
        if (!landed && (launchKeyFlags(pl) & MTK_CUE100)) {
            plSound(pl, kSoundLand);
            landed = true;
        }
        if (!launchAnimate(pl)) break;
    }
    throwLeapEnd(pl);
}
