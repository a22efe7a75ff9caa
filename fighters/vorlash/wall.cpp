// Vorlash's wall grab: a grabbing dash; the caught victim carried into the far
// side wall, dragged up or down along it into the next wall and thrown off.
#include <cmath>

#include "fighters/launcher.h"
#include "fighters/vorlash/vorlashCommands.h"
#include "fighters/vorlash/vorlashScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "stage/camera.h"
#include "state/actions/vorlashActions.h"

namespace {

constexpr int kWallCost = VORLASH_WALL_GRAB_COST;
constexpr int16_t kWallReach = 200;   // the grab's attack radius (body 30 more)
constexpr float kDashSpeed = 60.0f;
constexpr float kWallNear = 350.0f;   // closer than this the dash stops
constexpr int kDashAim = 400;         // aim by re-press during the wind-up
constexpr int16_t kCarryBody = 280;
constexpr int16_t kSlamPower = 280;
constexpr float kCarrySpeed = 70.0f;  // across to the side wall
constexpr float kDragSpeed = 60.0f;   // along it
constexpr int kDragCameraFrame = 16;  // the camera's next step while he drags
constexpr float kLeapSpeed = 80.0f;
constexpr int kWallCarrySound = 26;
constexpr int kSlamSound = 48;
constexpr int kLeapSound = 20;

void wallBodyBack(PL_DATA* pl) { pl->bodyRadius = plSizeTbl[FT_VORLASH]; }

// What the drag and the throw-off clear at their start.
void enterHold(PL_DATA* pl) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_PUSH_Y | PL_ST_PUSH_X);
    pl->action = pl->request;
    pl->actSpeedX = pl->actSpeedY = 0.0f;
    pl->speedX = pl->speedY = 0.0f;
}

// The leap off the wall by his quadrant (radians of the x and y components).
struct Leap {
    float x, y;
};
Leap leapOf(const PL_DATA* pl) {
    if (pl->posY > 0.0f) return pl->posX < 0.0f ? Leap{-0.73631f, -0.73631f} : Leap{-2.40528f, -0.87130f};
    return pl->posX < 0.0f ? Leap{0.73631f, 0.73631f} : Leap{2.40528f, 2.40528f};
}

}  // namespace

void wall0(PL_DATA* pl) {
    pl->status &= ~(PL_ST_GUARD | PL_ST_BARRIER | PL_ST_KEEP_MOTION | PL_ST_SPECIAL_REFUSED | PL_ST_CONNECTED |
                    PL_ST_BODY_ATTACK_DONE | PL_ST_BODY_ATTACK);
    pl->action = pl->request;
    pl->atkKind = DAM_THROW_WALL;
    pl->attackRadius = kWallReach;
    pl->bodyRadius = kWallReach + 30;
    pl->actSpeedX = pl->actSpeedY = 0.0f;
    pl->speedX = pl->speedY = pl->speedZ = 0.0f;
    pl->accelX = pl->accelY = pl->accelZ = 0.0f;
    pl->power = 0;
    LAUNCH_STATE st;
    int phase = 0;
    for (;;) {
        pl->speedX = pl->actSpeedX;
        pl->speedY = pl->actSpeedY;
        plMove(pl);
        if (plPutObj(pl)) return;
        if (dashCheck(pl)) {
            wallBodyBack(pl);
            return;
        }
        launchPay(pl, st, kWallCost);
        const int flags = launchKeyFlags(pl);
        if (phase == 0) {
            if (flags & MTK_CUE40) {
                float dx, dy;
                plDirVector(pl->rotY, &dx, &dy);
                pl->actSpeedX = kDashSpeed * dx;
                pl->actSpeedY = kDashSpeed * dy;
                soundOnSE(SE_GRAB_DASH);
                phase = 1;
            } else {
                launchReaim(pl, st, kDashAim);
            }
        } else if (phase == 1) {
            if (!(flags & MTK_CUE40)) {
                pl->actSpeedX = pl->actSpeedY = 0.0f;
                phase = 2;
            } else if (plDistance() < kWallNear) {
                // Close enough: the dash stops and its key is cut short.
                pl->actSpeedX = pl->actSpeedY = 0.0f;
                if (pl->motion) pl->motion->stepDone = pl->motion->stepNum;
                phase = 2;
            }
        }
        pl->status &= ~PL_ST_BODY_ATTACK;
        if (pl->status & PL_ST_CONNECTED) {
            vorlashScript::grabbed(pl, VORLASH_WALL_CARRY);
            return;
        }
        if (!launchAnimate(pl)) break;
    }
    wallBodyBack(pl);
    getNextAction(pl);
}

void wall1(PL_DATA* pl) {
    enterHold(pl);
    pl->bodyRadius = kCarryBody;
    plSound(pl, kWallCarrySound);
    // Across to the far side: toward -x from the +x half (d = 0), else toward +x.
    const bool toPlus = pl->posX <= 0.0f;
    awayFlag = 1;
    int phase = 0;
    for (;;) {
        plRotateY2(pl, toPlus ? 2048 : 0);
        plRotateX2(pl, 0);
        const bool farSide = toPlus ? pl->posX > 0.0f : pl->posX < 0.0f;
        if (phase == 1 && farSide && (pl->status & PL_ST_WALL_X)) phase = 2;
        if (phase == 0) {
            if (launchKeyFlags(pl) & MTK_CUE40) {
                pl->actSpeedX = toPlus ? kCarrySpeed : -kCarrySpeed;
                pl->power = kSlamPower;
                cameraControlFlag = 1;
                plSound(pl, kSlamSound);
                phase = 1;
            }
        } else if (phase == 1) {
            pl->speedX = pl->actSpeedX;
        } else {
            pl->request = pl->posY < 0.0f ? VORLASH_WALL_DRAG_UP : VORLASH_WALL_DRAG_DOWN;
            return;
        }
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!launchAnimate(pl)) return;  // not at the wall in time: no follow-up
    }
}

void wall2(PL_DATA* pl) {
    enterHold(pl);
    cameraControlFlag = 1;
    awayFlag = 1;
    const bool up = pl->action == VORLASH_WALL_DRAG_UP;
    int phase = 0;
    int frames = 0;
    for (;;) {
        const bool farSide = up ? pl->posY > 0.0f : pl->posY < 0.0f;
        if (phase == 1 && farSide && (pl->status & PL_ST_WALL_Y)) phase = 2;
        if (phase == 0) {
            if (launchKeyFlags(pl) & MTK_CUE40) {
                pl->actSpeedY = up ? kDragSpeed : -kDragSpeed;
                phase = 1;
            }
        } else if (phase == 1) {
            if (++frames == kDragCameraFrame) cameraControlFlag = 1;
            // The victim judders along the wall.
            pl->speedY = (ksRand() & 3) == 0 ? pl->actSpeedY * 0.5f : pl->actSpeedY;
        } else {
            pl->request = pl->posY > 0.0f ? VORLASH_WALL_THROW_UP : VORLASH_WALL_THROW_DOWN;
            return;
        }
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!launchAnimate(pl)) return;
    }
}

void wall3(PL_DATA* pl) {
    enterHold(pl);
    wallBodyBack(pl);
    bool leapt = false;
    for (;;) {
        if (!leapt && (launchKeyFlags(pl) & MTK_CUE40)) {
            const Leap l = leapOf(pl);
            pl->speedX = kLeapSpeed * std::cos(l.x);
            pl->speedY = kLeapSpeed * std::sin(l.y);
            if (pl->opponent) pl->opponent->actionFrames = pl->posY > 0.0f ? 1 : 2;
            cameraControlFlag = 1;
            plSound(pl, kLeapSound);
            leapt = true;
        }
        plMove(pl);
        if (plPutObj(pl)) return;
        if (!launchAnimate(pl)) return;
    }
}
