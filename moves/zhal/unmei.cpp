// Zhal's destiny after-images (row 120): the effect side of his double image
// (action 51). Two sprites of a figure in light (the pictures of its own in
// EF802) sit on the two image points his action writes into unmeiPos each
// frame; they fade in while the action lasts and fade out
// once it ends, he is hit or the action marks the end. No circles, no damage;
// like all of Zhal's moves it runs through a time stop.
//
// In detail (unmeiWork): after a start-up of three frames (every frame counted;
// none if his double image has gone or he is hit) the two hazy sprites (EF802,
// image 1 first, so one free record shows image 1 alone) fade in by 16
// (unmeiEffFunc, the slot kept as a reference in owner words 0 and 1) and out
// by 32; the action marks the end in the fourth private word.
#include <algorithm>

#include "effect/Effect.h"
#include "effect/ownRun.h"
#include "moves/common/moveFrame.h"
#include "moves/zhal/zhalMoves.h"
#include "runtime/Tssvc.h"
#include "runtime/sound.h"
#include "state/actions/zhalActions.h"

UNMEI_WORK unmeiWork[2] = {};

namespace {

constexpr int kGuard = 3;              // start-up frames, every frame counted
constexpr int kSoundImages = 42;       // own bank
constexpr float kUnmeiScale = 9.6f;
constexpr int kFadeIn = 16, kFadeOut = 32;
// Through time stop and the frames slow motion holds; depth curve 4.
constexpr uint32_t kImageFlags = EFF_TIME_STOP | EFF_TIME_SLOW | EFF_DEPTH_CURVE | EFF_AWAY;

}  // namespace

void unmeiEffFunc(EFF_WORK* e) {
    const int side = e->slot & 1;
    const int image = e->work[4] ? 1 : 0;
    const float* u = unmeiWork[side].unmeiPos + 3 * image;
    e->pos[0] = u[0];
    e->pos[1] = u[1];
    e->pos[2] = u[2];
    const FA_DATA* fa = e->work[0] ? faEffSlot(e, 0) : nullptr;
    if (!fa || fa->priv[3] != UNMEI_RUNNING) {
        e->alpha = int16_t(std::min(e->alpha - kFadeOut, 255));
        e->work[0] = e->work[1] = 0;  // no longer looks at the slot
    } else {
        e->alpha = int16_t(std::min(e->alpha + kFadeIn, 255));
    }
    if (e->alpha <= 0) deleteDrawList(&e->head);
}

void unmei(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    faSetUp(fa);
    const int side = pl->side & 1;
    if (!faWaitingGuard(fa, kGuard, FA_ANY_SPECIAL, FA_WAIT_EVERY_FRAME)) return;
    // Image 1 first: with one free record only it shows.
    for (int image : {1, 0}) {
        EFF_WORK* e = effectSet(nullptr, &zhalEffectInfo[1], side, kImageFlags);
        if (!e) continue;
        e->pos[0] = e->pos[1] = e->pos[2] = 0.0f;
        effectOwnRun(e);  // the after-images' own pictures
        e->scaleX = e->scaleY = kUnmeiScale;
        e->flags &= ~EFF_TOWARD;
        e->offsetX = -2.0f;
        e->alpha = 0;
        e->func = unmeiEffFunc;
        faEffSlotSet(e, 0, fa);
        e->work[4] = uintptr_t(image);
    }
    fa->priv[3] = UNMEI_RUNNING;
    plSound(pl, kSoundImages);
    while (pl->action == ZHAL_DESTINY && !(pl->status & PL_ST_BEING_HIT) && fa->priv[3] == UNMEI_RUNNING)
        TSNextProcess(1);
    fa->priv[3] = UNMEI_END;
    TSNextProcess(1);  // the sprites see the end before the slot is freed
}
