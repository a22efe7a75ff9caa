// Solen's ice spines (row 110): a crown of ice spikes grows around his body,
// spinning, follows him while it holds, strikes the first fighter within its
// reach once, and shrinks away after its hold, at the launcher's second cue or
// when he is hit.
#include <cmath>

#include "effect/Dameff.h"
#include "effect/Emctrl.h"
#include "moves/common/moveFrame.h"
#include "moves/solen/solenMoves.h"
#include "player/Hitcheck.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

// Runs one cast of the spines as a process that keeps its progress in the fighter slot and in
// locals. Each pass waits out stopped time, acts on a changed cue, advances the state on a moving
// frame, and registers a target and an attack circle while they are open. It then yields and reads
// what those circles met. The cue is the launcher's input, but the process also writes 2 there
// itself, and the state in priv[1] decides when the loop ends and the model is freed.
enum : int32_t { SP_WAIT = 0, SP_GROW = 1, SP_HOLD = 2, SP_SHRINK = 3, SP_DONE = 4 };
constexpr int kSpinePart = 2;
constexpr uint32_t kFreezitSpineTaken = EM_FAR_DEPTH | EM_TAKEN;          // 0x2008: not yet drawn
constexpr uint32_t kShown = EM_NO_SHADING | EM_TRANSLUCENT | EM_OWN_XYZ;  // 0x206
constexpr int kFreezitSpineHold = 120;
// The hold keeps the model at scale 2.0, so its circles have a radius of 330 * 2.0 = 660.
constexpr float kFreezitSpineReach = 330.0f;  // radius per unit of the model's scale
constexpr int kFreezitSpineSoundShow = 39;    // own bank

}  // namespace

void freezitSpine(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    fa->cls = FA_CLS_SPECIAL;
    EM_ITEM* item = pl->effectModels ? EMBasicSet(pl->effectModels, kSpinePart, kFreezitSpineTaken) : nullptr;
    if (!item) return;
    for (float& r : item->rot) r = 0.0f;
    for (float& s : item->scale) s = 0.0f;
    fa->priv[0] = 0;
    fa->priv[1] = SP_WAIT;
    int hold = kFreezitSpineHold;
    fa->posX = item->trans[0] = pl->posX;
    fa->posY = item->trans[1] = pl->posY;
    fa->posZ = item->trans[2] = 0.0f;
    float spin = 32.0f;
    int alpha = 0;
    bool circles = false;
    int counter = 0;
    // No handled cue equals -1, so the first pass acts on whatever cue the slot starts with.
    int prevCue = -1;
    fa->targetId = fa->attackId = -1;

    while (fa->priv[1] != SP_DONE) {
        // Nothing grows, moves or registers in stopped time. A hit taken there also resets
        // prevCue, so the shrink case below runs even if the cue was already 2.
        while (timeStop) {
            TSNextProcess(1);
            if (pl->status & PL_ST_BEING_HIT) {
                fa->cue = 2;
                prevCue = -1;
            }
        }
        if (fa->cue != prevCue) {
            switch (fa->cue) {
            case 0: fa->priv[1] = SP_WAIT; break;
            case 1:
                plSound(pl, kFreezitSpineSoundShow);
                fa->threat = 2;
                EMLinkPart(item, kShown);
                fa->priv[1] = SP_GROW;
                break;
            case 2:
                fa->priv[1] = SP_SHRINK;
                circles = false;
                fa->threat = 0;
                break;
            default: break;
            }
        }
        if (faMovingFrame()) {
            bool follow = false;
            switch (fa->priv[1]) {
            case SP_WAIT:
                // Before the launch cue a hit ends the cast, and so does an owner out of his
                // special action while counter is 0 to 3; after that the action is not looked at.
                if ((pl->status & PL_ST_BEING_HIT) || (counter <= 3 && pl->action < ACT_SPECIAL1)) fa->priv[1] = SP_DONE;
                break;
            case SP_GROW:
                alpha = std::min(alpha + 13, 160);
                item->alpha = int16_t(alpha);
                item->scale[0] += 0.2f;
                // Steps of 0.2 reach full size in about ten moving frames. The circles open only
                // here, so growing spikes strike nothing.
                if (item->scale[0] > 2.0f) {
                    item->scale[0] = 2.0f;
                    item->alpha = 160;
                    circles = true;
                    fa->priv[1] = SP_HOLD;
                }
                follow = true;
                break;
            case SP_HOLD:
                // A hold of 120 ends on the 121st moving frame, when the decrement gives -1.
                // prevCue copies the new cue below, so the shrink case does not run again for it.
                if (--hold < 0) {
                    fa->priv[1] = SP_SHRINK;
                    fa->cue = 2;
                    circles = false;
                    fa->threat = 0;
                }
                follow = true;
                break;
            case SP_SHRINK:
                alpha = std::max(alpha - 13, 0);
                item->alpha = int16_t(alpha);
                item->scale[0] = std::max(item->scale[0] - 0.2f, 0.0f);
                break;
            default: break;
            }
            if (follow) {
                fa->posX = item->trans[0] = pl->posX;
                fa->posY = item->trans[1] = pl->posY;
            }
            if (fa->priv[1] >= SP_GROW && fa->priv[1] <= SP_SHRINK) {
                item->scale[1] = item->scale[2] = item->scale[0];
                item->rot[1] += spin;
                if (item->rot[1] > 360.0f) item->rot[1] -= 360.0f;
                // Starting at 32 and losing 0.7 a moving frame, the spin reaches 0 after 46 of
                // them, well before the hold is over.
                spin = std::max(spin - 0.7f, 0.0f);
            }
        }
        if (circles) {
            fa->threat = 2;
            const PL_DATA* opp = pl->opponent;
            if (opp) fa->rotY = uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, opp->posX, opp->posY) & 0xfff);
            const float r = kFreezitSpineReach * item->scale[0];
            fa->radius = r;
            fa->targetId = int16_t(setTarget(fa, fa->targetType, fa->ownerTag, fa->posX, fa->posY, r));
            fa->attackId = int16_t(setAttack(fa, fa->attackMask, uint16_t(fa->rotY & 0xfff), fa->posX, fa->posY, r));
        }
        // The waiting state counts frames of running time, and in slow motion
        // the kernel's odd frames.
        if (!timeSlow || (tsSysTime & 1)) ++counter;
        prevCue = fa->cue;
        TSNextProcess(1);

        if (pl->status & PL_ST_BEING_HIT) fa->cue = 2;
        if (circles) {
            if (fa->status & FA_ST_HIT) {
                circles = false;  // an attack reached the spikes: they strike no more
            } else if (solenHitFighter(fa->attackId)) {
                damageEffect2(pl);
                circles = false;  // one strike a cast
            }
            // The spent circles stay closed, but the model keeps its state and holds out its time.
            if (!circles) fa->targetId = fa->attackId = -1;
        }
        if (fa->priv[1] == SP_SHRINK && item->scale[0] <= 0.0f) fa->priv[1] = SP_DONE;
    }
    fa->threat = 0;
    fa->radius = -1.0f;
    // The loop has no early return, so the model taken at the start always reaches this call.
    EMFree(item);
}
