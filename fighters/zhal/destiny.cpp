// Zhal's double image (SPECIAL2): untouchable, he flickers between two images
// that circle the opponent in opposite senses, drawn by the image move (row
// 120) at the points kept in unmeiPos, and stays at image A (the strong
// command) or image B (the weak one).
#include "fighters/fighters.h"
#include "fighters/launcher.h"
#include "fighters/zhal/zhalCommands.h"
#include "fighters/zhal/zhalCommon.h"
#include "fighters/zhal/zhalScript.h"
#include "moves/zhal/zhalMoves.h"
#include "player/anim/facectrl.h"
#include "player/famain.h"
#include "player/plsense.h"
#include "runtime/Tssvc.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/world.h"

namespace {

constexpr int kDestinyCost = ZHAL_DESTINY_COST;
constexpr float kDrift = 10.0f;  // each image, a frame, a quarter turn off the line to the opponent
constexpr int kSoundThreat = 22, kSoundThreat2 = 29, kSoundCalm = 30;

struct Point {
    float x, y;
};

void setPos(float* u, float x, float y, float z) {
    u[0] = x;
    u[1] = y;
    u[2] = z;
}

// The image one drift step further: along the direction to the opponent turned
// a quarter to one side.
void drift(Point& p, const PL_DATA* opp, int turn) {
    float ux, uy;
    plDirVector((vecAcchi2Kocchi(p.x, p.y, opp->posX, opp->posY) + turn) & 4095, &ux, &uy);
    p.x += kDrift * ux;
    p.y += kDrift * uy;
}

}  // namespace

void destiny(PL_DATA* pl) {
    // The image move's slot: the row alone, no attack.
    FA_DATA* slot = mainSlot(pl, MV_UNMEI, 0);
    if (!slot) {
        pl->request = uint16_t(pl->originAction);
        return;
    }
    if (!TSCreateProcess(slot->ownerTag, 4096, 0, slot)) {
        slot->status = 0;
        pl->request = uint16_t(pl->originAction);
        pl->status |= PL_ST_SPECIAL_REFUSED;
        return;
    }
    const FA_REF images = slot;
    zhalEnter(pl);
    pl->status |= PL_ST_UNTARGET;
    faceAnimInit(pl, 0);
    const int side = pl->side & 1;
    float* u = unmeiWork[side].unmeiPos;
    Point a{pl->posX, pl->posY}, b = a;
    autoRotateFlag = 0;
    int k = 0, state = 0;
    bool voiced = false;
    for (;;) {
        plMove(pl);
        if (pl->status & PL_ST_UNTARGET) {
            if (k & 1) {
                setPos(u, pl->posX, pl->posY, pl->posZ);
                setPos(u + 3, b.x, b.y, pl->posZ);
                a = {pl->posX, pl->posY};
            } else {
                setPos(u, a.x, a.y, pl->posZ);
                setPos(u + 3, pl->posX, pl->posY, pl->posZ);
                b = {pl->posX, pl->posY};
            }
        }
        if (plPutObj(pl)) {
            pl->status &= ~PL_ST_UNTARGET;
            return;
        }
        if (dashCheck(pl)) {
            pl->status &= ~PL_ST_UNTARGET;
            autoRotateFlag = 1;
            return;
        }
        // His voice: wary of a shot that is about to reach him, calm otherwise.
        if (!voiced && pl->cancelCount > 3) {
            voiced = true;
            if (checkFa(pl, 10, 500))
                plSound(pl, (ksRand() & 3) != 0 ? kSoundThreat : kSoundThreat2);
            else
                plSound(pl, kSoundCalm);
        }
        ++k;
        const int flags = launchKeyFlags(pl);
        if (state == 0 && (flags & MTK_CUE40)) {
            pl->gauge = int16_t(pl->gauge - kDestinyCost);
            state = 1;
        } else if (state == 1) {
            if (const PL_DATA* opp = pl->opponent) {
                drift(a, opp, 1024);
                drift(b, opp, -1024);
            }
            const Point& at = (k & 1) ? a : b;
            pl->posX = at.x;
            pl->posY = at.y;
            if (flags & MTK_CUE80) {
                pl->status &= ~PL_ST_UNTARGET;
                const Point& stay = pl->param[0] == 0 ? a : b;
                pl->posX = stay.x;
                pl->posY = stay.y;
                state = 2;
            }
        }
        if (!launchAnimate(pl)) break;
    }
    if (FA_DATA* fa = images.get()) fa->priv[3] = UNMEI_END;
    autoRotateFlag = 1;
    getNextAction(pl);
}
