// Lirel's accessories: the ribbon of five parts (56 to 60) from the back of her
// head, swinging behind the turns of her body; a bow behind her waist (part 1,
// gated by the camera); and her skirt (part 5), which her legs push.
#include "VXLlib/NgrScene.h"
#include "player/anim/Accmove.h"
#include "player/anim/Accroutine.h"
#include "player/anim/Accswing.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "stage/camera.h"

void accLirel(PL_DATA* pl) {
    MT_DATA* mt = pl->motion;
    MIME_WORK work[2];
    for (int i = 0; i < 2; ++i) mimeDataInit(&mimeLirel[i], &work[i], pl);
    const float* legR = accPartRotation(mt, 12);
    const float* legL = accPartRotation(mt, 15);
    float* ribbon[5];
    for (int k = 0; k < 5; ++k) {
        ribbon[k] = accPartRotation(mt, 56 + k);
        if (ribbon[k]) ribbon[k][0] = ribbon[k][1] = ribbon[k][2] = 0.0f;
    }
    const ACC_BODY_PARTS parts = accBodyParts(mt);
    // The bow's box directions are taken in the frame the pelvis's children
    // hang from, so the ribbon swings the same way whichever way the pelvis's
    // own frame is turned.
    float pelvis[16];
    MTFrameMatrix(mt, 1, pelvis);
    getFrontVect(&work[0], pelvis);
    ACC_SWING chain;
    accSwingInit(&chain, &accSwingLirel, work[0].frontVec1);
    ACC_BODY body{};
    int32_t prevView = viewNumber;
    TSNextProcess(1);
    for (;;) {
        // The ribbon follows the bow's front direction and where her pelvis stands.
        MTFrameMatrix(mt, 1, pelvis);
        getFrontVect(&work[0], pelvis);
        float s[3];
        const float* p1 = mt->pos[1];
        const float at[3] = {pl->posX, pl->posY, pl->posZ};
        for (int j = 0; j < 3; ++j) s[j] = work[0].frontVec1[j] + (p1[j] - at[j]);
        accSwingUpdate(&chain, s);
        accBodyTerms(&body, &accSwingLirel, pl->rotY, parts);
        accRibbonPose(ribbon, &chain, &body);

        accGatedStep(pl, &work[0], &mimeLirel[0], 1, prevView, false, 0.02f, 0.02f);

        MIME_WORK& skirt = work[1];
        if (skirt.part) {
            float l[3] = {0, 0, 0}, r[3] = {0, 0, 0};
            for (int j = 0; j < 3; ++j) {
                if (legR) l[j] = setRotDiff(legR[j]);
                if (legL) r[j] = setRotDiff(legL[j]);
            }
            const MIME_DATA& d = mimeLirel[1];
            movePartDataLimitLirel(skirt.part, l, r, &d, skirt.base);
            checkMinMaxCubeS(skirt.part->bbox, skirt.part->vertex, d.base, d.baseNum);
            moveAroundData(skirt.around, &d);
            calcSpeNormal(skirt.part, &d, skirt.triList);
        }
        accTail(pl);
        prevView = viewNumber;
        TSNextProcess(1);
    }
}
