// The second opening fight, Ravo against Solen (process type 57), and what both
// fights' scripts share: the process, placing, facing, the demo dashes and the
// glides.
#include "game/thdemo.h"

#include "ai/Think.h"
#include "state/actions/ravoActions.h"
#include "state/actions/solenActions.h"
#include "game/demo.h"
#include "state/world.h"
#include "player/anim/mtctrl.h"
#include "player/plsub.h"
#include "player/player.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

// The scene scripts pick rows by literal index, and each script also places the other fighter, so
// a changed row can shift a cue in either script. Row 2 lends only its height, as the point Solen
// faces at frame 752.
const float startRavoPos[11][3] = {
    {-783, 2723, 0},  {300, 1448, 0},  {150, 948, 0},    {-607.5f, 1400, 0},        {-680, 3148, 0},  {-600, 3248, 0},
    {-1880, 2922, -1800}, {-600, 1898, 0}, {600, -200, 0}, {-13100, 0, 0}, {-1399.95f, 0, 800},
};
const int16_t startRavoAng[4] = {2560, 1536, 1024, 2048};
const float startSolenPos[11][3] = {
    {729, 2048, 0},  {-400, 3048, 0},      {150, 3348, 0}, {-2052, 2048, 0}, {400, 848, 0}, {-680, 3222, -1800},
    {600, 2198, 0},  {-600, 200, 0},       {8100, 0, 0},   {0, 50, 0},       {-300, 2126, 0},
};
const int16_t startSolenAng[4] = {0, 2048, 2560, 512};

// ---- shared ---------------------------------------------------------------------------------

void setPlPos(PL_DATA* pl, float x, float y, float z) {
    // Speed is cleared along with the position so that movement left from before the cut does not
    // carry the fighter off the mark. actSpeedX and actSpeedY are left alone.
    pl->posX = x;
    pl->posY = y;
    pl->posZ = z;
    pl->speedX = pl->speedY = pl->speedZ = 0.0f;
}

// The reference to an array of exactly three floats lets the compiler reject anything but a full
// table row.
void setPlPosAt(PL_DATA* pl, const float (&pos)[3]) { setPlPos(pl, pos[0], pos[1], pos[2]); }

// The angle is taken from where the fighter stands now, so place the fighter first and turn
// afterwards.
void faceTo(PL_DATA* pl, float x, float y) { pl->rotY = uint16_t(vecAcchi2Kocchi(pl->posX, pl->posY, x, y)); }

void demoDash(PL_DATA* pl, int16_t dir) { setNormalDash(pl, dir); }

// The scaling works on the action speed as setNormalDash leaves it, so the dash has to be set up
// first.
void demoDashFast(PL_DATA* pl, int16_t dir) {
    setNormalDash(pl, dir);
    pl->actSpeedX *= DEMO_DASH_SPEED_UP;
    pl->actSpeedY *= DEMO_DASH_SPEED_UP;
}

// Brings a turn into -2048..2047, where 4096 is a full circle, so the shorter way round is taken:
// 3072 becomes -1024. An exact half turn of 2048 comes out as -2048.
int demoWrapTurn(int d) { return ((d + 2048) & 0xfff) - 2048; }

// Covers a sixteenth of the remaining turn per call, slowing as it nears the target: from 0
// towards 3072 the difference is -1024, the step -64 and the result 4032. The shift rounds down,
// so a positive remainder under 16 gives no step and the angle rests up to 15 short, while a
// negative one is closed completely.
uint16_t demoEaseTurn(uint16_t now, int target) {
    const int a = now & 0xfff;
    return uint16_t((a + (demoWrapTurn(target - a) >> 4)) & 0xfff);
}

void demoGlideStep(const float* from, const float (&to)[3], int16_t now, int16_t end, float* step) {
    // At least one frame is counted, which avoids dividing by zero; at or past the end the whole
    // distance becomes one step. With 20 frames left, 100 units give 5 per frame.
    const int n = end - now < 1 ? 1 : end - now;
    for (int k = 0; k < 3; ++k) step[k] = (to[k] - from[k]) / float(n);
}

void demoGlideFrame(PL_DATA* pl, const float* step) {
    pl->posX += step[0];
    pl->posY += step[1];
    pl->posZ += step[2];
    // With the speeds at zero, the fighter's own movement is not added to the glide.
    pl->speedX = pl->speedY = pl->speedZ = 0.0f;
}

void thDemoRun(void (*side1)(PL_DATA*), void (*side2)(PL_DATA*)) {
    TS_EVENT ev{};
    TSGetEvent(&ev);
    PL_DATA* p = reinterpret_cast<PL_DATA*>(ev.param);
    TSThrowMyEvent();
    TSSetEventMask(0, TS_EV_WAKE | TS_EV_CREATE);
    if (!p) return;
    // The mask keeps the index at 0 or 1, and the think data is attached before thinkInitialize is
    // given the player.
    p->think = &thData[p->side & 1];
    TSNextProcess(1);
    thinkInitialize(p);
    void (*const step)(PL_DATA*) = p->side == 0 ? side1 : side2;
    for (;;) {
        // The scripts use the opponent without checking it, so they are not stepped until one is
        // set.
        if (p->opponent) step(p);
        TSNextProcess(1);
    }
}

namespace {

// Both positions must be final before this call, since each angle is worked out from the two of
// them.
void faceEachOther(PL_DATA* a, PL_DATA* b) {
    faceTo(a, b->posX, b->posY);
    faceTo(b, a->posX, a->posY);
}

// ---- Ravo ---------------------------------------------------------------------------------

void thdemoSceneSubP1(PL_DATA* p) {
    PL_DATA* const e = p->opponent;
    // A cue fires only when a step sees its exact frame number, so one that passes while the
    // script is still held inside an earlier cue is skipped.
    switch (demoTimer) {
    case 0:
        // PL_ST_STOP_UNTARGET comes off at the entrance on frame 662, while PL_ST_UNTARGET stays
        // until Solen's script clears it at 1894.
        p->status |= PL_ST_UNTARGET | PL_ST_STOP_UNTARGET | PL_ST_NO_CLAMP;
        break;
    case 662:
        p->status &= ~uint32_t(PL_ST_STOP_UNTARGET);
        setPlPosAt(p, startRavoPos[0]);
        demoDashFast(p, startRavoAng[0]);
        break;
    case 735:
        setPlPosAt(p, startRavoPos[1]);
        setPlPosAt(e, startSolenPos[1]);
        plRotateY(p, 1);
        setSpecial2(p, ACT_SHOOT_S0, 0);
        break;
    case 807:
        setPlPosAt(p, startRavoPos[3]);
        waitNewAction(p, ACT_NEUTRAL, 20);
        demoDashFast(p, startRavoAng[1]);
        break;
    case 890:
        setPlPosAt(p, startRavoPos[5]);
        // The aim is a fixed spot from Solen's table, not his current position; no cue places him
        // on that row.
        faceTo(p, startSolenPos[4][0], startSolenPos[4][1]);
        waitNewAction(p, ACT_NEUTRAL, 30);
        setSpecial2(p, RAVO_SPARK_RAIN, 0);
        break;
    case 1159:
        setPlPosAt(p, startRavoPos[7]);
        setPlPosAt(e, startSolenPos[6]);
        faceEachOther(p, e);
        break;
    case 1545:
        waitNewAction(p, ACT_LOST1, 130);
        break;
    case 1770:
        waitNewAction(p, ACT_NEUTRAL, 20);
        // Both scripts write this one flag, so a change here also affects what Solen's cues rely
        // on.
        autoRotateFlag = 1;
        demoDash(p, startRavoAng[2]);
        setSpecial2(p, ACT_SHOOT_S0, 0);
        break;
    case 1998:
        setSpecial2(p, RAVO_SPARK_RAIN, 0);
        waitNewAction(p, ACT_NEUTRAL, 40);
        setBarrierGuardT(p, 20);
        break;
    case 2319:
        setPlPosAt(p, startRavoPos[9]);
        setPlPosAt(e, startSolenPos[8]);
        plRotateY(p, 1);
        plRotateY(e, 1);
        setSpecial2(p, RAVO_GOD_PHOENIX, 0);
        break;
    case 2650:
        setPlPosAt(p, startRavoPos[10]);
        demoDashFast(p, startRavoAng[3]);
        autoRotateFlag = 0;
        setSpecial2(p, RAVO_TRIANGLE_HEAT, 0);
        break;
    default:
        break;
    }
}

// ---- Solen --------------------------------------------------------------------------------

void thdemoSceneSubP2(PL_DATA* p) {
    PL_DATA* const e = p->opponent;  // Ravo
    switch (demoTimer) {
    case 0:
        p->status |= PL_ST_UNTARGET | PL_ST_STOP_UNTARGET | PL_ST_NO_CLAMP;
        break;
    case 700:
        p->status &= ~uint32_t(PL_ST_STOP_UNTARGET);
        setPlPosAt(p, startSolenPos[0]);
        demoDashFast(p, startSolenAng[0]);
        break;
    case 752:
        setPlPosAt(p, startSolenPos[2]);
        faceTo(p, 0.0f, startRavoPos[2][1]);
        autoRotateFlag = 0;
        setSpecial2(p, ACT_SHOOT_S0, 0);
        break;
    case 864:
        setPlPosAt(p, startSolenPos[3]);
        waitNewAction(p, ACT_NEUTRAL, 20);
        demoDashFast(p, startSolenAng[1]);
        waitNewAction(p, ACT_NEUTRAL, 10);
        autoRotateFlag = 1;
        waitNewAction(p, ACT_NEUTRAL, 27);
        demoDashFast(p, startSolenAng[1]);
        break;
    case 1035:
        setPlPosAt(p, startSolenPos[5]);
        setPlPosAt(e, startRavoPos[6]);
        break;
    case 1553:
        setPlPosAt(p, startSolenPos[7]);
        setPlPosAt(e, startRavoPos[8]);
        faceEachOther(p, e);
        break;
    case 1631:
        waitNewAction(p, ACT_LOST0, 100);
        break;
    case 1770:
        setSpecial2(p, ACT_SHOOT_W, 0);
        waitNewAction(p, ACT_NEUTRAL, 30);
        demoDash(p, startSolenAng[2]);
        break;
    case 1894:
        e->status &= ~uint32_t(PL_ST_UNTARGET);  // Ravo can be hit from now on
        setQuickDashAttack(p);
        demoDash(p, startSolenAng[3]);
        break;
    case 1998:
        waitNewAction(p, ACT_NEUTRAL, 14);
        setBarrierGuardT(p, 84);
        setSpecial2(p, ACT_SHOOT_S0, 0);
        setPlPosAt(p, startSolenPos[10]);
        break;
    case 2149:
        waitNewAction(p, ACT_NEUTRAL, 10);
        break;
    case 2453:
        setSpecial2(p, SOLEN_BLIZZARD_TOOTH, 0);
        break;
    case 2650:
        // Solen leaves the picture to the phoenix: body and accessories hidden.
        if (p->motion)
            MTUnlink(p->motion, MT_OPAQUE | MT_LINK, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 49, 50,
                     0);
        setPlPosAt(p, startSolenPos[9]);
        while (e->request == ACT_DASH || e->action == ACT_DASH) TSNextProcess(1);
        // Ravo rights himself and turns to face down the arena until the end.
        while (demoTimer < 3000) {
            // Cleared on every pass, as the flag is shared, and set back to 1 only once the timer
            // reaches 3000. Solen's script stays in this loop until then, so it is Solen's process
            // that turns Ravo.
            autoRotateFlag = 0;
            e->rotX = demoEaseTurn(e->rotX, 0);
            e->rotY = demoEaseTurn(e->rotY, 3072);
            TSNextProcess(1);
        }
        autoRotateFlag = 1;
        break;
    default:
        break;
    }
}

}  // namespace

// Side 0 runs Ravo's script and the other side Solen's. The argument is ignored because thDemoRun
// takes the player from its event.
void thDemoTask2(void*) { thDemoRun(thdemoSceneSubP1, thdemoSceneSubP2); }
