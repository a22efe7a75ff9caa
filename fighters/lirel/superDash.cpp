// Lirel's super dash: she dashes 90 a frame along her facing, seen now at the
// dash's start and now where it has got to, and only close attacks can reach
// her meanwhile.
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "fighters/lirel/lirelCommands.h"
#include "fighters/lirel/lirelScript.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/player.h"
#include "player/plsub.h"
#include "runtime/sound.h"

float lirelSdXpos1[2] = {0.0f, 0.0f};
float lirelSdYpos1[2] = {0.0f, 0.0f};
float lirelSdXpos0[2] = {0.0f, 0.0f};
float lirelSdYpos0[2] = {0.0f, 0.0f};

namespace {

constexpr int kSuperDashCost = LIREL_SUPER_DASH_COST;
constexpr float kSuperDashSpeed = 90.0f;
constexpr int kSuperDashAim = 400;
// During the dash her body is a target only the opponent's close attacks meet.
constexpr uint32_t kDashTarget[2] = {0x400000, 0x800000};
constexpr uint32_t kBodyTarget[2] = {1, 2};

}  // namespace

void superDash(PL_DATA* pl) {
    const int side = pl->side & 1;
    launchEnter(pl, pl->attackPart);
    launchFace(pl, 0);
    faceAnimInit(pl, 1);
    lirelSdXpos1[side] = lirelSdXpos0[side] = pl->posX;
    lirelSdYpos1[side] = lirelSdYpos0[side] = pl->posY;
    LAUNCH_STATE st;  // its phase: 0 before payment, 1 paid, 2 dashing, 3 arrived
    int flicker = 0;
    for (;;) {
        if (st.phase == 2) {
            const bool atStart = flicker & 1;
            pl->posX = atStart ? lirelSdXpos1[side] : lirelSdXpos0[side];
            pl->posY = atStart ? lirelSdYpos1[side] : lirelSdYpos0[side];
        }
        if (!launchFrame(pl)) {
            // Struck mid-dash: the fighters are kept apart again (the damage
            // gives her body target back).
            if (st.phase == 2) awayFlag = 0;
            return;
        }
        const int flags = launchKeyFlags(pl);
        if (st.phase == 0) {
            if (launchPay(pl, st, kSuperDashCost)) plSound(pl, 25);
        } else if (st.phase == 1) {
            if (flags & MTK_CUE40) {
                float dx, dy;
                plDirVector(pl->rotY, &dx, &dy);
                pl->actSpeedX = kSuperDashSpeed * dx;
                pl->actSpeedY = kSuperDashSpeed * dy;
                pl->targetType = kDashTarget[side];
                lirelSdXpos1[side] = lirelSdXpos0[side] = pl->posX;
                lirelSdYpos1[side] = lirelSdYpos0[side] = pl->posY;
                st.phase = 2;
                st.aimed = true;
                plSound(pl, 45);
            }
        } else if (st.phase == 2) {
            if (flags & MTK_CUE80) {
                pl->status &= ~PL_ST_HIDDEN;
                pl->posX = lirelSdXpos0[side];
                pl->posY = lirelSdYpos0[side];
                pl->actSpeedX = pl->actSpeedY = 0.0f;
                pl->speedX = pl->speedY = 0.0f;
                pl->targetType = kBodyTarget[side];
                st.phase = 3;
                awayFlag = 0;
            } else {
                lirelSdXpos0[side] += pl->actSpeedX;
                lirelSdYpos0[side] += pl->actSpeedY;
                awayFlag = 1;
                ++flicker;
            }
        }
        launchReaim(pl, st, kSuperDashAim);
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
