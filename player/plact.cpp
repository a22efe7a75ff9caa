// The actions all fighters share, in their plain forms (see plact.h).
#include "player/plact.h"

#include "game/mother.h"
#include "player/facectrl.h"
#include "player/famain.h"
#include "player/mtctrl.h"
#include "player/plctrl.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"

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
namespace {

// The start of a button attack: a command replaces the request, and from far away
// the attack becomes a shot. True when the request was replaced.
bool buttonStart(PL_DATA* pl, int32_t (*check)(PL_DATA*), uint16_t shot) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_KEEP_MOTION | PL_ST_NO_CANCEL);
    pl->originAction = int16_t(pl->request);
    if (pl->status & PL_ST_SPECIAL_REFUSED) return false;
    if (check(pl)) return true;
    if (plDistance() > 800.0f) {
        pl->request = shot;
        return true;
    }
    return false;
}

void buttonAttack(PL_DATA* pl, int32_t (*check)(PL_DATA*), uint16_t shot) {
    if (buttonStart(pl, check, shot)) return;
    untilMotionEnds(pl);
    pl->status &= ~PL_ST_SPECIAL_REFUSED;
}

}  // namespace

void attack_w(PL_DATA* pl) { buttonAttack(pl, commandCheckW, ACT_SHOOT_W); }
void attack_s(PL_DATA* pl) { buttonAttack(pl, commandCheckS, ACT_SHOOT_S0); }
void combo(PL_DATA* pl) { untilMotionEnds(pl); }

void shoot_w(PL_DATA* pl, int row) {
    FA_DATA* fa = searchFA(pl->slots);
    if (!fa) {
        // searchFA marked the special refused: the weak attack skips the commands.
        pl->request = ACT_ATTACK_W;
        return;
    }
    const int side = pl->side & 1;
    fa->status = FA_ST_USED;
    fa->cue = 0;
    fa->move = uint16_t(row);
    fa->atkKind = 66;
    fa->power = pl->power;
    fa->targetType = side ? 8 : 4;
    fa->attackMask = side ? 0x41005 : 0x8200a;
    fa->ownerTag = uint16_t(15 + side);
    if (!TSCreateProcess(fa->ownerTag, 0, 0, fa)) {
        pl->status |= PL_ST_SPECIAL_REFUSED;
        pl->request = ACT_ATTACK_W;
        fa->status = 0;
        return;
    }
    const FA_REF shot = fa;
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_KEEP_MOTION);
    pl->action = pl->request;
    pl->speedX = pl->speedY = pl->speedZ = 0.0f;
    pl->accelX = pl->accelY = pl->accelZ = 0.0f;
    pl->originAction = ACT_ATTACK_W;
    plRotateY(pl, 1);
    setShootVec(pl, 512);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);
    if (row == 40) fa->priv[1] = 1;
    bool released = false;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        if (dashCheck(pl)) return;
        // The shot leaves the hand at the flagged key (once; the slot may be
        // another move's by the time a later key comes).
        if (!released && (MTKeyFlags(pl->motion) & MTK_RELEASE)) {
            released = true;
            if (FA_DATA* s = shot.get()) s->cue = 1;
        }
        if (MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}

void aba(PL_DATA* pl) { untilMotionEnds(pl); }

void dummy(PL_DATA* pl) {
    pl->status &= ~PL_ST_NO_CANCEL;
    if (!commandCheckWS(pl)) pl->request = ACT_DASH;
}
void plPlayAction(PL_DATA* pl) { untilMotionEnds(pl); }
