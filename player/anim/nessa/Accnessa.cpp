// Nessa's accessories: two tails (parts 55 and 56), each a chain of four segments
// swinging behind the turns of her pelvis, and a bustle (part 1) and two ears
// (parts 57 and 58) that trail the body, gated by the camera and the follow flags.
#include "VXLlib/NgrScene.h"
#include "player/anim/Accmove.h"
#include "player/anim/Accroutine.h"
#include "player/anim/Accswing.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"

void accNessa(PL_DATA* pl) {
    MT_DATA* mt = pl->motion;
    MIME_WORK work[5];
    ACC_SWING chain[2];
    // The tails turn with the pelvis: their direction comes from the frame
    // part 1's children hang from, refreshed every frame.
    float pelvis[16];
    MTFrameMatrix(mt, 1, pelvis);
    for (int t = 0; t < 2; ++t) {
        mimeDataInit(&mimeNessa[t], &work[t], pl);
        if (work[t].part) {
            work[t].matrix = pelvis;
            work[t].pos = mt->pos[1];
            for (int j = 0; j < 3; ++j) work[t].prevPos[j] = work[t].pos[j];
        }
        getFrontVect(&work[t]);
        accSwingInit(&chain[t], &accSwingNessa, work[t].frontVec1);
    }
    for (int i = 2; i < 5; ++i) mimeDataInit(&mimeNessa[i], &work[i], pl);
    const ACC_BODY_PARTS parts = accBodyParts(mt);
    ACC_BODY body{};
    int32_t prevView = viewNumber;
    TSNextProcess(1);
    for (;;) {
        MTFrameMatrix(mt, 1, pelvis);
        accBodyTerms(&body, &accSwingNessa, pl->rotY, parts);
        float now[3], prev[3];
        accBodyDrive(&body, now, prev);
        for (int t = 0; t < 2; ++t) {
            MIME_WORK& w = work[t];
            getFrontVect(&w);
            accSwingUpdate(&chain[t], w.frontVec1);
            if (!w.part) continue;
            getBaseVect(w.base, w.matrix, mimeNessa[t].baseNum);
            getPartsVect(w.prevPos, w.disp, w.pos);
            movePartDataLimitHair(w.part, nessaMoveDataP[t], chain[t].angle, now, prev, body.q, 4, nessaMovePointP);
            calcSpeNormal(w.part, &mimeNessa[t], w.triList);
        }
        body.leanPrev = body.lean;
        body.zPrev = body.z;

        accGatedStep(pl, &work[2], &mimeNessa[2], 3, prevView, true, 0.05f, 0.05f);
        accTail(pl);
        prevView = viewNumber;
        TSNextProcess(1);
    }
}
