// The actions all fighters share, in their plain forms (see plact.h).
#include "player/plact.h"

#include "game/mother.h"
#include "player/facectrl.h"
#include "player/mtctrl.h"
#include "player/player.h"
#include "player/plsub.h"

namespace {

// Walking speeds (arena units a frame) of the eight lever directions.
constexpr float kMoveSpeed = 12.0f;
constexpr float kMoveDiag = 8.5f;

void begin(PL_DATA* pl) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_KEEP_MOTION);
    pl->action = pl->request;
    pl->accelX = pl->accelY = pl->accelZ = 0.0f;
}

// One frame of an action: move, turn, step; false when the fighter was hit.
bool frame(PL_DATA* pl) {
    plMove(pl);
    plRotateY(pl, 0);
    plRotateX(pl, 0);
    return plPutObj(pl) == 0;
}

// Runs while the request still names the action.
void whileRequested(PL_DATA* pl) {
    begin(pl);
    while (pl->request == pl->action) {
        if (!frame(pl)) return;
        MTChangeAnim(pl->motion, 1);
    }
}

// Runs until the motion ends.
void untilMotionEnds(PL_DATA* pl) {
    begin(pl);
    pl->status &= ~PL_ST_SPEED_TAKEN;
    for (;;) {
        if (!frame(pl)) return;
        if (MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}

}  // namespace

int32_t kirelaPlus(PL_DATA* pl) {
    if (pl->gauge >= pl->gaugeCap) {
        pl->gauge = pl->gaugeCap;
        return 0;
    }
    int add = 0;
    if (pl->action == ACT_NEUTRAL) add = 2;
    if (pl->action == ACT_GUARD) add = 1;
    if (pl->action == ACT_NCHARGE) add = 16;
    pl->gauge = int16_t(pl->gauge + add > pl->gaugeCap ? pl->gaugeCap : pl->gauge + add);
    return 1;
}

void neutral(PL_DATA* pl) {
    begin(pl);
    pl->actionFrames = 1000;
    faceAnimInit(pl, 0);
    for (;;) {
        if (!frame(pl)) break;
        MTChangeAnim(pl->motion, 1);
        kirelaPlus(pl);
        if (gameFlag == -1 && playFlag == 1) ++pl->actionFrames;
        if (pl->request != 0) break;
    }
    pl->actionFrames = 0;
}

void move(PL_DATA* pl) {
    static const float dir[8][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    begin(pl);
    const int i = pl->action - ACT_MOVE_R;
    const float k = i < 4 ? kMoveSpeed : kMoveDiag;
    pl->actSpeedX = i >= 0 && i < 8 ? dir[i][0] * k : 0.0f;
    pl->actSpeedY = i >= 0 && i < 8 ? dir[i][1] * k : 0.0f;
    while (pl->request == pl->action) {
        pl->speedX = pl->actSpeedX;
        pl->speedY = pl->actSpeedY;
        if (!frame(pl)) return;
        MTChangeAnim(pl->motion, 1);
    }
}

void guard(PL_DATA* pl) {
    begin(pl);
    pl->status |= PL_ST_GUARD;
    faceAnimInit(pl, 0);
    while (pl->request == ACT_GUARD) {
        pl->status |= PL_ST_GUARD;
        if (!frame(pl)) return;
        MTChangeAnim(pl->motion, 1);
        kirelaPlus(pl);
    }
    pl->status &= ~(PL_ST_GUARD | PL_ST_HELD);
}

void guard_b(PL_DATA* pl) { whileRequested(pl); }
void charge(PL_DATA* pl) { whileRequested(pl); }
void h_charge(PL_DATA* pl) { untilMotionEnds(pl); }
void catch_(PL_DATA* pl) { untilMotionEnds(pl); }
void reversal(PL_DATA* pl) { untilMotionEnds(pl); }
void start(PL_DATA* pl, const uint8_t*) { untilMotionEnds(pl); }
void talk(PL_DATA* pl, int, int) { untilMotionEnds(pl); }
void wl_demo(PL_DATA* pl, const uint8_t*) { untilMotionEnds(pl); }
void wl_soundStop(PL_DATA*) {}
void dash(PL_DATA* pl) { untilMotionEnds(pl); }
void dash_t(PL_DATA* pl) { whileRequested(pl); }
void qDash(PL_DATA* pl) { untilMotionEnds(pl); }
void qDash_t(PL_DATA* pl) { untilMotionEnds(pl); }
void attack_w(PL_DATA* pl) { untilMotionEnds(pl); }
void attack_s(PL_DATA* pl) { untilMotionEnds(pl); }
void combo(PL_DATA* pl) { untilMotionEnds(pl); }
void shoot_w(PL_DATA* pl) { untilMotionEnds(pl); }
void aba(PL_DATA* pl) { untilMotionEnds(pl); }
void dummy(PL_DATA* pl) { untilMotionEnds(pl); }
void plPlayAction(PL_DATA* pl) { untilMotionEnds(pl); }
