// The first opening fight, Dorak against Ondrei (process type 56): Dorak hovers
// in his dark aura while Ondrei seals him in a prism and fires his seeker ray;
// Dorak breaks out, glides in, dashes through the ray and strikes.
#include "ai/Think.h"
#include "state/actions/dorakActions.h"
#include "state/actions/ondreiActions.h"
#include "game/demo.h"
#include "state/world.h"
#include "game/thdemo.h"
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

const float startDorakPos[3][3] = {{0, -11300, 0}, {500, -4900, 0}, {660, -4000, 0}};
const int16_t startDorakAng[2] = {1536, 1024};
const float startOndreiPos[4][3] = {{-2800, -9500, 0}, {-2000, -7900, 0}, {-1000, -8400, 0}, {-1350, -3900, 0}};

namespace {

// Dorak's hand models: the blade hands he hovers with and the open hands of his
// counter-attack.
constexpr int kDorakHoverHands = 3;
constexpr int kDorakStrikeHands = 5;
// Distances (arena units) at which Dorak answers the prism and the ray.
constexpr int kPrismStop = 2000;
constexpr int kPrismBreak = 1000;
constexpr int32_t kRayNear = 600;
// The shadow process's stack and priority (after the shots, before the hit check).
constexpr int kShadowStack = 4096;
constexpr int kShadowMajor = 41;

float distanceTo(const PL_DATA* p, const FA_DATA* s) { return getDistance2D(p->posX, p->posY, s->posX, s->posY); }

void faceOpponent(PL_DATA* p) { faceTo(p, p->opponent->posX, p->opponent->posY); }

// Ondrei's slot of a move row nearest to Dorak, looked for once a frame until
// there is one; kept as a reference, so that a slot freed (and maybe handed to
// another move) meanwhile is never taken for it.
FA_REF waitForSlot(PL_DATA* p, int16_t row, int32_t* dist2) {
    for (;;) {
        if (FA_DATA* s = checkSelectFa(p, p->opponent->slots, row, dist2)) return FA_REF(s);
        TSNextProcess(1);
    }
}

// Dorak's approach from 830: he waits in the prism's light until it comes
// close, breaks out with two dashes, glides in to arrive on 1120, then waits
// for the seeker ray and dashes through it into his counter-attack. It waits
// as long as Ondrei fires neither; the fight ends on its frame all the same.
void dorakApproach(PL_DATA* p) {
    PL_DATA* const e = p->opponent;
    accessoryFlag[p->side & 1] |= DEMO_ACC_BITS;

    // The prism: found, then threatening, then close. A prism that is gone ends
    // the wait (it can come no closer).
    FA_REF prism;
    for (;;) {
        if (!prism) prism = FA_REF(checkSelectFa(p, e->slots, MV_PRISM_SEAL_MOTHER, nullptr));
        if (prism && prism->threat != 0) break;
        TSNextProcess(1);
    }
    while (prism && int(distanceTo(p, prism)) > kPrismStop) TSNextProcess(1);
    p->request = ACT_NEUTRAL;
    while (prism && int(distanceTo(p, prism)) > kPrismBreak) TSNextProcess(1);

    autoRotateFlag = 1;
    setNormalDash(p, startDorakAng[0]);
    waitNewAction(p, ACT_NEUTRAL, 8);
    autoRotateFlag = 0;
    setNormalDash(p, startDorakAng[1]);
    waitNewAction(p, ACT_NEUTRAL, 2);

    // The glide: levelling out and turning toward Ondrei by a sixteenth a frame;
    // the turn is taken on the plain difference of the two directions, so it goes
    // the long way round when they lie more than half a turn apart in number.
    float step[3];
    const float from[3] = {p->posX, p->posY, p->posZ};
    demoGlideStep(from, startDorakPos[1], demoTimer, DORAK_GLIDE_END, step);
    while (demoTimer < DORAK_GLIDE_END) {
        demoGlideFrame(p, step);
        p->rotX = demoEaseTurn(p->rotX, 0);
        const int y = p->rotY & 0xfff;
        const int t = vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY) & 0xfff;
        p->rotY = uint16_t((y + ((t - y) >> 4)) & 0xfff);
        TSNextProcess(1);
    }
    p->speedX = step[0];
    p->speedY = step[1];
    p->speedZ = step[2];

    // The ray: found, then near. The first look takes the squared distance the
    // search gave, the later ones the distance itself; a ray that is gone ends
    // the wait.
    int32_t dist2 = 0;
    const FA_REF ray = waitForSlot(p, MV_SEEKER_RAY, &dist2);
    if (dist2 > kRayNear) {
        TSNextProcess(1);
        while (ray && distanceTo(p, ray) > float(kRayNear)) TSNextProcess(1);
    }

    autoRotateFlag = 1;
    setSlideDash(p);
    setQuickDashAttack(p);
    waitNewAction(p, setMoveDirection(int16_t(vecAcchi2Kocchi(p->posX, p->posY, e->posX, e->posY))), 12);
    changeHandPart(p, kDorakStrikeHands);
    setAntiBarrierAttack(p);
}

// ---- Dorak --------------------------------------------------------------------------------

void thdemo2SceneSubP1(PL_DATA* p) {
    switch (demoTimer) {
    case 0:
        p->status |= PL_ST_NO_CLAMP;
        setPlPosAt(p, startDorakPos[0]);
        autoRotateFlag = 0;
        if (p->motion) MTSetAngle(p->motion, motp3demo1Anim);
        p->request = DORAK_LOST_POSE;
        changeHandPart(p, kDorakHoverHands);
        break;
    case 1:
        TSCreateProcess2(PROC_FREE, doDorakShadow, kShadowStack, kShadowMajor, p);
        break;
    case 512:
        faceOpponent(p);
        break;
    case 802:
        faceOpponent(p);
        changeHandPart(p, 0);
        break;
    case 830:
        dorakApproach(p);
        break;
    case 1340:
        autoRotateFlag = 0;
        p->rotX = p->rotY = p->rotZ = 0;
        waitNewAction(p, ACT_NEUTRAL, 16);
        setSpecial2(p, DORAK_THUNDER_BREAK, 0);
        break;
    case 1472:
        waitNewAction(p, ACT_NEUTRAL, 28);
        setSpecial2(p, DORAK_LIGHTNING_SWORD, 0);
        break;
    default:
        break;
    }
}

// ---- Ondrei -------------------------------------------------------------------------------

// Out of the way of the seeker ray's answer: a barrier avoid while knocked
// back, then a guard.
void ondreiAfterRay(PL_DATA* p) {
    while (p->damKind >= DAM_BLOW1 && p->damKind <= DAM_BLOW6_BACK) {
        if (setAvoidBarrier(p) == 1) break;
        TSNextProcess(1);
    }
    setNormalGuardT(p, 60);
}

void thdemo2SceneSubP2(PL_DATA* p) {
    PL_DATA* const e = p->opponent;  // Dorak
    switch (demoTimer) {
    case 0:
        p->status |= PL_ST_NO_CLAMP | PL_ST_STOP_UNTARGET;
        setPlPosAt(p, startOndreiPos[0]);
        faceTo(e, p->posX, p->posY);
        accessoryFlag[p->side & 1] |= DEMO_ACC_BITS;
        break;
    case 704:
        p->status &= ~uint32_t(PL_ST_STOP_UNTARGET);
        break;
    case 800:
        setPlPosAt(p, startOndreiPos[1]);
        accessoryFlag[p->side & 1] |= DEMO_ACC_BITS;
        break;
    case 830:
        setSpecial2(p, ONDREI_SEAL, 0);
        break;
    case 960: {
        setPlPosAt(p, startOndreiPos[2]);
        accessoryFlag[p->side & 1] |= DEMO_ACC_BITS;
        float step[3];
        const float from[3] = {p->posX, p->posY, p->posZ};
        demoGlideStep(from, startOndreiPos[3], demoTimer, ONDREI_GLIDE_END, step);
        while (demoTimer < ONDREI_GLIDE_END) {
            demoGlideFrame(p, step);
            p->rotX = 0;
            faceTo(p, e->posX, e->posY);
            TSNextProcess(1);
        }
        p->speedX = step[0];
        p->speedY = step[1];
        p->speedZ = step[2];
        faceTo(p, startDorakPos[2][0], startDorakPos[2][1]);
        setSpecial2(p, ONDREI_SEEKER_RAY, 0);
        ondreiAfterRay(p);
        break;
    }
    case 1340:
        p->status |= PL_ST_STOP_UNTARGET;
        p->posY = -10000.0f;  // out of the picture
        break;
    default:
        break;
    }
}

}  // namespace

void thDemoTask1(void*) { thDemoRun(thdemo2SceneSubP1, thdemo2SceneSubP2); }
