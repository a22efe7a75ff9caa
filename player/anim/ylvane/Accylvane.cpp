// Ylvane's accessories: the cape that trails her body and bends with it, its
// inner side, the cloth flaps posed from her legs, and the tabard that follows
// the body in the close camera views.
#include "player/anim/ylvane/Accylvane.h"

#include "VXLlib/NgrScene.h"
#include "player/anim/Accmove.h"
#include "player/anim/Accroutine.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"

namespace {

// The wrapped difference of two rotation triples (either may be missing).
void angleDiff(const float* a, const float* b, float* out) {
    for (int j = 0; j < 3; ++j) out[j] = setRotDiff((a ? a[j] : 0.0f) - (b ? b[j] : 0.0f));
}

// The bounding box, the around vertices and the planes of a posed piece.
void ylvaneMimeFinish(MIME_WORK* w, const MIME_DATA* d) {
    if (!w->part) return;
    checkMinMaxCubeS(w->part->bbox, w->part->vertex, d->base, d->baseNum);
}
void around(MIME_WORK* w, const MIME_DATA* d) {
    if (w->part) moveAroundData(w->around, d);
}
void planes(MIME_WORK* w, const MIME_DATA* d) {
    if (w->part) calcSpeNormal(w->part, d, w->triList);
}

// The cape trails the body unless it is too near to be seen, the camera is in
// the still view or she talks; then its trailing offsets only decay. Either way
// the angle between her hip cloth and her chest bends it.
void cape(const PL_DATA* pl, MIME_WORK* work, const float* bend) {
    MIME_WORK& w = work[0];
    const MIME_DATA* d = &mimeYlvane[0];
    if (!w.part) return;
    const bool trail = w.depth && *w.depth > YLVANE_CAPE_NEAR && viewNumber != YLVANE_CAPE_STILL_VIEW &&
                       pl->request != ACT_TALK0 && pl->request != ACT_TALK1;
    if (trail) {
        getFrontVect(&w);
        getBaseVect(w.base, w.matrix, d->baseNum);
        getPartsVect(w.prevPos, w.disp, w.pos);
        movePartDataOld(w.part, w.base, d, w.disp, w.frontVec1);
    } else {
        movePartData0(w.part, w.base, d, 0.125f);
    }
    movePartDataLimitYlvane(w.part, bend, d, w.base);
    ylvaneMimeFinish(&w, d);
    around(&w, d);
    planes(&w, d);
    copyVertSpe(w.part, work[1].part, w.triList, d);
}

// Two flaps of one leg, posed from the leg's rotation by `limit`.
void flaps(MIME_WORK* work, int first, const float* leg,
           void (*limit)(NGR_PART*, const float*, const MIME_DATA*, MIME_BASE*)) {
    float a[3] = {0, 0, 0};
    if (leg)
        for (int j = 0; j < 3; ++j) a[j] = setRotDiff(leg[j]);
    for (int i = first; i < first + 2; ++i) limit(work[i].part, a, &mimeYlvane[i], work[i].base);
    for (int i = first; i < first + 2; ++i) ylvaneMimeFinish(&work[i], &mimeYlvane[i]);
    for (int i = first; i < first + 2; ++i) around(&work[i], &mimeYlvane[i]);
    for (int i = first; i < first + 2; ++i) planes(&work[i], &mimeYlvane[i]);
}

}  // namespace

void accYlvane(PL_DATA* pl) {
    MT_DATA* mt = pl->motion;
    MIME_WORK work[7];
    for (int i = 0; i < 7; ++i) mimeDataInit(&mimeYlvane[i], &work[i], pl);
    // The inner side and the second flaps share the matrix and place of the
    // piece before them.
    for (int i : {1, 3, 5}) {
        work[i].matrix = work[i - 1].matrix;
        work[i].pos = work[i - 1].pos;
    }
    const float* chest = accPartRotation(mt, 3);
    const float* hip = accPartRotation(mt, 5);
    const float* leg1 = accPartRotation(mt, 12);
    const float* leg2 = accPartRotation(mt, 15);
    // The second flaps are posed but neither computed nor drawn.
    MTUnlink(mt, MT_OPAQUE | MT_LINK, 60, 62, 0);
    int32_t prevView = viewNumber;
    TSNextProcess(1);
    for (;;) {
        float bend[3];
        angleDiff(hip, chest, bend);
        cape(pl, work, bend);
        flaps(work, 2, leg1, movePartDataLimitYlvane2);
        flaps(work, 4, leg2, movePartDataLimitYlvane3);
        accGatedStep(pl, &work[6], &mimeYlvane[6], 1, prevView, false, 0.05f, 0.05f);
        accTail(pl);
        prevView = viewNumber;
        TSNextProcess(1);
    }
}
