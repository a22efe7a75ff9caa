// The fighter's frame machinery. The hit registration, the time-stop freeze, the
// pulls of special moves and the cancel window come with the fighter core; the
// step, movement and turning here are what the actions need to move and show.
#include "player/plsub.h"

#include <cmath>

#include "game/mother.h"
#include "player/facectrl.h"
#include "player/kekkai.h"
#include "player/mtctrl.h"
#include "player/player.h"
#include "runtime/Tssvc.h"

namespace {

constexpr float kDegPerUnit = 0.087890625f;  // 360 / 4096

void move1(float& pos, float& speed, float accel) {
    pos += speed;
    if (accel != 0.0f)
        speed += accel;
    else
        speed -= speed / 16.0f;
}

}  // namespace

uint16_t plTurnAngle(uint16_t now, uint16_t target, int instant) {
    if (instant) return uint16_t(target & 0xfff);
    const uint16_t c = uint16_t(now << 4), t = uint16_t(target << 4);
    int d = int16_t(uint16_t(t - c));
    if (d > 0x800) d = 0x800;
    if (d < -0x800) d = -0x800;
    return uint16_t(uint16_t(c + d) >> 4);
}

int32_t vecAcchi2Kocchi(float x1, float y1, float x2, float y2) {
    const double deg = std::atan2(double(y2 - y1), double(x2 - x1)) / 0.017453278435601127;
    return int32_t((180.0 - deg) / double(kDegPerUnit));
}

float getDistance2D(float x1, float y1, float x2, float y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

int32_t plPutObj(PL_DATA* pl) {
    MT_DATA* mt = pl->motion;
    if (pl->rootPos) {
        pl->rootPos[0] = pl->posX;
        pl->rootPos[1] = pl->posY;
        pl->rootPos[2] = pl->posZ;
    }
    if (pl->rootRot) {
        pl->rootRot[0] = float(pl->rotX) * kDegPerUnit;
        pl->rootRot[1] = float(pl->rotY) * kDegPerUnit;
        pl->rootRot[2] = float(pl->rotZ) * kDegPerUnit;
    }
    faceAnimation(pl);
    if (mt) MTCalc(mt);
    pl->targetId = -1;
    pl->attackId = -1;
    if (mt && !(pl->status & PL_ST_SPEED_TAKEN) && (MTKeyFlags(mt) & MTK_SPEED)) {
        pl->status |= PL_ST_SPEED_TAKEN;
        pl->speedX = pl->actSpeedX;
        pl->speedY = pl->actSpeedY;
    }
    if (statusFlag) dispStatus(pl);
    TSNextProcess(1);
    if (pl->status & PL_ST_HIT) return 1;
    if (pl->effectTimer > 0 && !(pl->status & PL_ST_BEING_HIT) && playFlag == 1) --pl->effectTimer;
    return 0;
}

void plMove(PL_DATA* pl) {
    if (pl->status & PL_ST_PUSH_X)
        pl->posX += pl->pushX;
    else
        move1(pl->posX, pl->speedX, pl->accelX);
    if (pl->status & PL_ST_PUSH_Y)
        pl->posY += pl->pushY;
    else
        move1(pl->posY, pl->speedY, pl->accelY);
    move1(pl->posZ, pl->speedZ, pl->accelZ);
    if (pl->status & PL_ST_NO_CLAMP) return;
    pl->status &= ~(PL_ST_WALL_X | PL_ST_WALL_Y);
    const int margin = (pl->status & PL_ST_KO) ? 2 * pl->bodyRadius : pl->bodyRadius;
    pl->status |= uint32_t(playerAreaCheck(pl, margin) & 3) << 28;
}

void plRotateY(PL_DATA* pl, uint16_t instant) {
    int target = -1;
    if (autoRotateFlag && pl->opponent) {
        const float x = float(int(pl->posX)), y = float(int(pl->posY));
        const float ox = float(int(pl->opponent->posX)), oy = float(int(pl->opponent->posY));
        target = vecAcchi2Kocchi(x, y, ox, oy);
    } else {
        static const int16_t byAction[8] = {0, 2047, 1023, 3071, 511, 3583, 1535, 2559};
        if (pl->action >= ACT_MOVE_R && pl->action <= ACT_MOVE_LD) target = byAction[pl->action - ACT_MOVE_R];
    }
    if (target >= 0) pl->rotY = plTurnAngle(pl->rotY, uint16_t(target), instant);
    pl->rotZ = plTurnAngle(pl->rotZ, 0, instant);
}

void plRotateX(PL_DATA* pl, uint16_t instant) {
    int target = -1;
    if (autoRotateFlag && pl->opponent) {
        const float dx = std::fabs(float(int(pl->posX)) - float(int(pl->opponent->posX)));
        const float dy = std::fabs(float(int(pl->posY)) - float(int(pl->opponent->posY)));
        target = vecAcchi2Kocchi(0, 0, -dx, -dy);
    } else if (pl->action == ACT_MOVE_R || pl->action == ACT_MOVE_L) {
        target = 4095;
    } else if (pl->action == ACT_MOVE_U || pl->action == ACT_MOVE_D) {
        target = 3071;
    } else if (pl->action >= ACT_MOVE_RU && pl->action <= ACT_MOVE_LD) {
        target = 3583;
    }
    if (target >= 0) pl->rotX = plTurnAngle(pl->rotX, uint16_t(target), instant);
}

void plRotateY2(PL_DATA* pl, uint16_t angle) {
    pl->rotY = plTurnAngle(pl->rotY, angle, 0);
    pl->rotZ = plTurnAngle(pl->rotZ, 0, 0);
}

void plRotateX2(PL_DATA* pl, uint16_t angle) { pl->rotX = plTurnAngle(pl->rotX, angle, 0); }

void getNextAction(PL_DATA* pl) { pl->action = 0; }
