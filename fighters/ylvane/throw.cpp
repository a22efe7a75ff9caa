// Ylvane's throw: she leaps onto the held victim with her hands alight, sets
// its face on fire at the blow and drops back to the floor over the length of
// her drop's key (from that key's first frame on).
#include "fighters/launcher.h"
#include "fighters/throw.h"
#include "moves/common/throwCue.h"
#include "fighters/ylvane/ylvaneScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/krand.h"

namespace {

// Where she lands, by victim fighter (Ravo .. Ylvane), in the victim's frame.
constexpr float kYlvaneThrowOffset[FIGHTER_NUM][3] = {
    {-239, -34, 0}, {-250, -52, 0}, {-230, -60, 0}, {-240, -50, 0}, {-260, -20, 0}, {-210, -90, 0}, {-250, -50, 0},
    {-255, -49, 0}, {-244, 62, 0},  {-237, -59, 0}, {-217, -79, 0}, {-227, -63, 0}, {-240, -50, 0},
};
constexpr int16_t kYlvaneThrowPart = 11;  // her left hand
constexpr int16_t kYlvaneThrowPower = 180;
constexpr int kYlvaneThrowSound = 26, kSoundRare = 28;  // own bank

}  // namespace

void ylvaneScript::throw_(PL_DATA* pl) {
    const FA_REF fx = throwEffectSlot(pl, MV_YLVANE_THROW_EFFECT);
    const int sound = (ksRand() & 3) == 0 ? kSoundRare : kYlvaneThrowSound;
    THROW_LEAP leap = throwLeapStart(pl, kYlvaneThrowPart, kYlvaneThrowPower, sound, kYlvaneThrowOffset);
    bool alight = false, dropping = false, struck = false;
    for (;;) {
        throwLeapApproach(pl, leap);
        const int flags = launchKeyFlags(pl);
        if (!alight && (flags & MTK_CUE80)) {
            pl->atkKind = DAM_BLOW5;  // the next active keys strike the held victim
            if (FA_DATA* fa = fx.get()) fa->cue = THROW_CUE_FIRST;
            alight = true;
        }
        if (!dropping && (flags & MTK_CUE40)) {
            throwLeapDrop(pl, leap);
            dropping = true;
        }
        if (dropping) pl->posZ -= leap.zStep;
        if (!struck && (flags & MTK_ATTACK)) {
            if (FA_DATA* fa = fx.get()) fa->cue = THROW_CUE_SECOND;
            struck = true;
        }
        plMove(pl);
        if (plPutObj(pl)) {
            throwLeapHit(pl);
            return;
        }
        if (!launchAnimate(pl)) break;
    }
    throwLeapEnd(pl);
}
