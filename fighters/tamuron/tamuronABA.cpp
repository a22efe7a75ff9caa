// Tamuron's dash attack: while he strikes, his spinning ring of beads leaves
// three ghost images of itself that trail it by one, two and three frames, and
// fade away once the strike is over.
#include "VXLlib/Mtxbymtx.h"
#include "effect/Emctrl.h"
#include "fighters/abaEffect.h"
#include "player/anim/mtctrl.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"

namespace {

constexpr int kImages = 3;
constexpr int kRingSlot = 49;                 // the ring's model part
constexpr int16_t kTamuronABAAlphaStep = 64;  // between the images, and of their fade a frame
constexpr uint32_t kImageLink = EM_GIVEN_MATRIX | EM_TRANSLUCENT;

// The scene part of the ring's mesh in his model's scene (0 when it has none).
int ringScenePart(const PL_DATA* pl) {
    const MT_DATA* mt = pl->motion;
    if (!mt) return 0;
    const int row = mt->change[kRingSlot];
    return row < MT_PART_MAX ? mt->mtd[row].part : 0;
}

// An image goes back to its set's scene and is freed.
void tamuronABARelease(EM_DATA* set, EM_ITEM*& it) {
    it->part = (it->part & 0xffff) | set->sceneId;
    EMFree(it);
    it = nullptr;
}

}  // namespace

void tamuronABA(FA_DATA* fa) {
    PL_DATA* pl = fa ? fa->owner : nullptr;
    if (!pl) return;
    EM_DATA* set = pl->effectModels;
    EM_ITEM* image[kImages] = {};
    float saved[16] = {};
    uint16_t prevCue = ABA_NO_CUE;
    for (;;) {
        const uint16_t cue = fa->cue;
        const float* ring = abaPartMatrix(pl, kRingSlot);
        if (cue != prevCue && cue == ABA_CUE_STRIKE_BEGIN) abaFlash(pl);
        if (cue != prevCue && cue == ABA_CUE_STRIKE && ring) {
            const int part = ringScenePart(pl);
            for (int k = 0; k < kImages && part && set; ++k) {
                EM_ITEM* it = EMSearch(set);
                if (!it) continue;
                it->part = pl->motion->sceneId | part;
                EMSetCenter(it);
                EMLinkPart(it, kImageLink);
                NgrCp_mtx(it->worldMatrix, ring);
                it->alpha = int16_t(kTamuronABAAlphaStep * (k + 1));
                image[k] = it;
            }
            NgrCp_mtx(saved, ring);
        }
        if (cue == ABA_CUE_STRIKE && ring) {
            // Image 0 (the faintest) shows the oldest pose, image 2 the newest.
            for (int k = 0; k + 1 < kImages; ++k)
                if (image[k] && image[k + 1]) NgrCp_mtx(image[k]->worldMatrix, image[k + 1]->worldMatrix);
            if (image[kImages - 1]) NgrCp_mtx(image[kImages - 1]->worldMatrix, saved);
            NgrCp_mtx(saved, ring);
        }
        prevCue = cue;
        TSNextProcess(1);
        if (abaEnded(fa)) break;
        abaWaitStopSlow();
    }
    // The images fade out, one step a frame, and are let go once clear.
    for (;;) {
        bool held = false;
        for (EM_ITEM*& it : image) {
            if (!it) continue;
            if (it->alpha == 0) {
                tamuronABARelease(set, it);
                continue;
            }
            held = true;
            it->alpha = int16_t(it->alpha > kTamuronABAAlphaStep ? it->alpha - kTamuronABAAlphaStep : 0);
        }
        if (!held) return;
        TSNextProcess(1);
    }
}
