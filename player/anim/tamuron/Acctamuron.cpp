// Tamuron's accessories: a sash on the pelvis (part 1) and two wide sleeves on
// his forearms (parts 7 and 10) that hang down as well as trail, and the spin of
// his ring of beads (part 49) through his dash attack.
#include <cmath>

#include "VXLlib/Exproduc.h"
#include "VXLlib/Invmtx.h"
#include "VXLlib/NgrScene.h"
#include "player/anim/Accmove.h"
#include "player/anim/Accpose.h"
#include "player/anim/Accroutine.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "state/world.h"

namespace {

// v x M for a direction (w = 0), row-vector convention.
void direction(const float* v, const float* m, float* out) {
    for (int j = 0; j < 3; ++j) out[j] = v[0] * m[j] + v[1] * m[4 + j] + v[2] * m[8 + j];
}

void piece(MIME_WORK* w, const MIME_DATA* d, bool sleeve) {
    if (!w->part) return;
    getFrontVect(w);
    getBaseVect(w->base, w->matrix, d->baseNum);
    getPartsVect(w->prevPos, w->disp, w->pos);
    if (!sleeve) {
        movePartData(w->part, w->base, d, w->matrix);
    } else {
        float inv[16];
        NgrInvmtx4(w->matrix, inv);
        bool finite = true;
        for (float x : inv) finite = finite && std::isfinite(x);
        if (finite) {
            // The part's own motion and the world's down, both in part space.
            float push[4] = {0, 0, 0, 0}, down[4] = {0, 0, 0, 0};
            const float worldDown[3] = {0.0f, -1.0f, 0.0f};
            direction(w->disp, inv, push);
            direction(worldDown, inv, down);
            NgrVect_normal(down);
            movePartData2(w->part, w->base, d, push, down, 4.0f);
        }
    }
    setLimitLength(w->part, d, w->base, 0.05f, 0.05f);
    checkMinMaxCubeS(w->part->bbox, w->part->vertex, d->base, d->baseNum);
    moveAroundData(w->around, d);
    calcSpeNormal(w->part, d, w->triList);
}

}  // namespace

void accTamuron(PL_DATA* pl) {
    ACC_SPIN spin;
    accSpinInit(&spin, pl);
    MIME_WORK work[3];
    for (int i = 0; i < 3; ++i) mimeDataInit(&mimeTamuron[i], &work[i], pl);
    if (debugFlag) TSNextProcess(8);
    for (;;) {
        accSpinStep(&spin, pl);
        for (int i = 0; i < 3; ++i) piece(&work[i], &mimeTamuron[i], i > 0);
        // The tail; after a plane operation the spin starts over from rest.
        int32_t& f = accessoryFlag[pl->side];
        if (f & ACC_PLANE_START) {
            planeOperate(pl, &f);
            accSpinReset(&spin, pl);
        } else if (f & ACC_PLANE_END) {
            f &= ~ACC_PLANE_END;
        }
        TSNextProcess(1);
    }
}
