// Zhal's scent shot: the cast (SHOOT_S0) that launches the scent and releases
// it, and the follow-up push (SHOOT_S1) that the strong button's release orders.
#include "fighters/launcher.h"
#include "fighters/zhal/zhalCommon.h"
#include "fighters/zhal/zhalScript.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "runtime/di.h"

namespace {

constexpr int kCost = 300;
constexpr int kPower = 180;
constexpr int kAim = 200;         // lever aim at entry
constexpr int16_t kHandPart = 8;  // the hand the scent leaves
enum : uint16_t { CUE_RELEASE = 1, CUE_FOLLOW = 2, CUE_DONE = 3 };

bool strongHeld(const PL_DATA* pl) { return pl->padLevel & PAD_STRONG; }
bool strongLetGo(const PL_DATA* pl) { return !(pl->padLevel & PAD_STRONG) && (pl->padOld & PAD_STRONG); }

}  // namespace

void danger0(PL_DATA* pl) {
    if (!launchGaugeOk(pl, kCost)) return;
    const FA_REF scent = launchMove(pl, MV_DANGEROUS_FRAGRANCE, DAM_BLOW4, kPower);
    if (!scent) return;
    launchEnter(pl, kHandPart);
    launchFace(pl, kAim);
    faceAnimInit(pl, 1);

    LAUNCH_STATE st;
    bool released = false;
    for (;;) {
        if (!launchFrame(pl)) return;
        FA_DATA* fa = scent.get();
        if (st.phase == 0) {
            launchPay(pl, st, kCost);
        } else if (st.phase == 1 && (launchKeyFlags(pl) & MTK_RELEASE)) {
            if (fa) fa->cue = CUE_RELEASE;
            st.phase = 2;
        }
        if (released && fa && fa->cue == CUE_FOLLOW) {
            pl->request = ACT_SHOOT_S1;
            return;
        }
        // The follow-up is ordered by letting the button go inside the window
        // (the key flagged 0x40); a release anywhere else gives it up.
        if ((launchKeyFlags(pl) & MTK_CUE40) && fa && fa->cue < CUE_FOLLOW && !released && strongLetGo(pl)) {
            fa->cue = CUE_FOLLOW;
            released = true;
        }
        if (!released && !strongHeld(pl)) released = true;
        if (!launchAnimate(pl)) break;
    }
    if (!released && strongHeld(pl)) {
        // Held past the motion: he stands until the button is let go.
        for (;;) {
            plMove(pl);
            if (plPutObj(pl)) return;
            FA_DATA* fa = scent.get();
            if (!fa || fa->cue == CUE_DONE) return;
            if (!strongHeld(pl)) {
                fa->cue = CUE_FOLLOW;
                pl->request = ACT_SHOOT_S1;
                return;
            }
        }
    }
    getNextAction(pl);
}

void danger1(PL_DATA* pl) {
    pl->action = pl->request;
    do {
        plMove(pl);
        if (plPutObj(pl)) return;
    } while (launchAnimate(pl));
    getNextAction(pl);
}
