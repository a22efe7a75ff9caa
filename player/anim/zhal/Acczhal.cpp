// Zhal's accessories: the knot of his hair (part 59) posed through his win and
// lose actions, the hair (part 60) swinging in two segments behind the turns of
// his body, and his coat (part 61), which trails and which his legs push, with
// its inner side (part 62).
#include "VXLlib/NgrScene.h"
#include "player/anim/Accmove.h"
#include "player/anim/Accpose.h"
#include "player/anim/Accroutine.h"
#include "player/anim/Accswing.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"

void accZhal(PL_DATA* pl) {
    MT_DATA* mt = pl->motion;
    MIME_WORK work[3];
    for (int i = 0; i < 3; ++i) mimeDataInit(&mimeZhal[i], &work[i], pl);
    const ACC_LIMIT coat =
        accLegLimit(accPartRotation(mt, 12), accPartRotation(mt, 15), zhalMoveBelong0, zhalMimeRate);
    const ACC_BODY_PARTS parts = accBodyParts(mt);
    getFrontVect(&work[0]);
    ACC_SWING chain;
    accSwingInit(&chain, &accSwingZhal, work[0].frontVec1);
    ACC_BODY body{};
    ACC_ZHAL_POSE pose;
    accZhalPoseInit(&pose, pl);
    TSNextProcess(1);
    for (;;) {
        accZhalPoseStep(&pose, pl);
        accBodyTerms(&body, &accSwingZhal, pl->rotY, parts);
        getFrontVect(&work[0]);
        accSwingUpdate(&chain, work[0].frontVec1);

        MIME_WORK& hair = work[0];
        if (hair.part) {
            getBaseVect(hair.base, hair.matrix, 1);
            getPartsVect(hair.prevPos, hair.disp, hair.pos);
            float now[3], prev[3];
            accBodyDrive(&body, now, prev);
            movePartDataLimitHair(hair.part, zhalMoveData, chain.angle, now, prev, body.q, 2, zhalMovePointDataP);
            calcSpeNormal(hair.part, &mimeZhal[0], hair.triList);
        }
        body.leanPrev = body.lean;
        body.zPrev = body.z;

        accChaseStep(&work[1], &mimeZhal[1], coat);
        copyVertSpe(work[1].part, work[2].part, work[1].triList, &mimeZhal[1]);
        accTail(pl);
        TSNextProcess(1);
    }
}
