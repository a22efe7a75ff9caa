// What the accessory routines share.
#include "player/anim/Accroutine.h"

#include "VXLlib/NgrScene.h"
#include "player/anim/Accmove.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "stage/camera.h"

// Steps soft accessory pieces once a frame, either chasing the body or snapped to rest.
// accGatedStep asks accGate once which applies, runs that step on its pieces and then lets
// accGateDone advance the flags; both steps share the limit step and the closing work in finish.
// accTail can then hand the frames over to the plane operation. The view list must keep its
// closing -1.
const int32_t doMimeView[4] = {5, 6, 38, -1};

namespace {

void limitStep(MIME_WORK* w, const MIME_DATA* d, const ACC_LIMIT& limit) {
    switch (limit.kind) {
    case ACC_LIMIT_LENGTH:
        setLimitLength(w->part, d, w->base, limit.shrink, limit.stretch);
        break;
    case ACC_LIMIT_LEGS:
        // A leg rotation taken from accPartRotation can be null when the part has no source; the
        // push is then left out.
        if (limit.first && limit.second && limit.belong && limit.param)
            movePartDataLimit(w->part, w->base, d, limit.first, limit.second, limit.belong, limit.param);
        break;
    case ACC_LIMIT_NONE:
        break;
    }
}

// Steps 6 to 8 of a chase: the box, the around vertices, the planes.
void finish(MIME_WORK* w, const MIME_DATA* d) {
    // Must follow the limit step, which can still move the vertices the box is taken from.
    checkMinMaxCubeS(w->part->bbox, w->part->vertex, d->base, d->baseNum);
    moveAroundData(w->around, d);
    calcSpeNormal(w->part, d, w->triList);
}

float* triple(MT_DATA* mt, int part, int which) {
    if (!mt || part < 0 || part >= MT_PART_MAX) return nullptr;
    const int row = mt->change[part];
    if (row >= mt->objectNum) return nullptr;
    const MT_PART& r = mt->mtd[row];
    const int8_t src = which == 0 ? r.trans : (which == 1 ? r.rotate : r.scale);
    // Source -1 is value[0] and -3 is value[2]; 0 means no source, so entry 0 of the static tables
    // is never handed out.
    if (src < 0) return mt->value[-src - 1];
    if (src > 0) return which == 0 ? mt->trans[src] : (which == 1 ? mt->rotate[src] : mt->scale[src]);
    return nullptr;
}

}  // namespace

void accChaseStep(MIME_WORK* work, const MIME_DATA* data, const ACC_LIMIT& limit) {
    if (!work->part) return;
    getFrontVect(work);
    getBaseVect(work->base, work->matrix, data->baseNum);
    getPartsVect(work->prevPos, work->disp, work->pos);
    movePartData(work->part, work->base, data, work->matrix);
    limitStep(work, data, limit);
    finish(work, data);
}

void accSnapStep(MIME_WORK* work, const MIME_DATA* data, const ACC_LIMIT& limit) {
    if (!work->part) return;
    getBaseVect(work->base, work->matrix, data->baseNum);
    movePartData0(work->part, work->base, data, 1.0f);
    limitStep(work, data, limit);
    finish(work, data);
}

ACC_GATE accGate(const PL_DATA* pl, int32_t prevView, bool flagAware) {
    const int cur = checkCameraView(viewNumber, doMimeView);
    const int prev = checkCameraView(prevView, doMimeView);
    const int32_t f = flagAware ? accessoryFlag[pl->side] : 0;
    // Without flags, views 7, 5, 5, 7, 7 give snap, follow, snap, idle: one snap on entering the
    // listed views and one on leaving.
    if ((cur && prev) || ((f & ACC_FOLLOW_ON) && !(f & ACC_FOLLOW_STOP))) return ACC_GATE_FOLLOW;
    if (cur || prev || (f & (ACC_FOLLOW_START | ACC_FOLLOW_STOP))) return ACC_GATE_SNAP;
    return ACC_GATE_IDLE;
}

void accGateDone(const PL_DATA* pl) {
    int32_t& f = accessoryFlag[pl->side];
    // Start goes first: with both bits set, f runs 0x14, 0x18, 0 over two frames, so the stop is
    // not lost.
    if (f & ACC_FOLLOW_START)
        f = (f & ~ACC_FOLLOW_START) | ACC_FOLLOW_ON;
    else if (f & ACC_FOLLOW_STOP)
        f &= ~(ACC_FOLLOW_ON | ACC_FOLLOW_STOP);
}

ACC_GATE accGatedStep(const PL_DATA* pl, MIME_WORK* work, const MIME_DATA* data, int count, int32_t prevView,
                      bool flagAware, float shrink, float stretch) {
    const ACC_GATE g = accGate(pl, prevView, flagAware);
    if (g == ACC_GATE_IDLE) return g;
    const ACC_LIMIT limit = accLengthLimit(shrink, stretch);
    for (int i = 0; i < count; ++i) {
        if (g == ACC_GATE_FOLLOW)
            accChaseStep(&work[i], &data[i], limit);
        else
            accSnapStep(&work[i], &data[i], limit);
    }
    if (flagAware) accGateDone(pl);
    return g;
}

void accTail(PL_DATA* pl) {
    int32_t& f = accessoryFlag[pl->side];
    // planeOperate yields frames itself and, unless it refuses at once, returns only after seeing
    // the end bit through this same flag; the caller's pieces are not stepped meanwhile. A lone
    // end bit is dropped because it would cut the next operation short after its first group.
    if (f & ACC_PLANE_START)
        planeOperate(pl, &f);
    else if (f & ACC_PLANE_END)
        f &= ~ACC_PLANE_END;
}

// These pointers are resolved at the call; a later change of the part's row or source is not
// followed.
float* accPartRotation(MT_DATA* mt, int part) { return triple(mt, part, 1); }
float* accPartTranslation(MT_DATA* mt, int part) { return triple(mt, part, 0); }
float* accPartScale(MT_DATA* mt, int part) { return triple(mt, part, 2); }
