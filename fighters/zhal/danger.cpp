// Zhal's scent shot: the cast (SHOOT_S0) that launches the scent and releases
// it, and the follow-up push (SHOOT_S1) that the strong button's release orders.
#include "fighters/launcher.h"
#include "fighters/commands.h"
#include "fighters/zhal/zhalCommon.h"
#include "fighters/zhal/zhalScript.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "runtime/di.h"

namespace {

constexpr int kDangerCost = STRONG_SHOT_COST;
constexpr int kDangerPower = 180;
constexpr int kDangerAim = 200;         // lever aim at entry
constexpr int16_t kDangerHandPart = 8;  // the hand the scent leaves
enum : uint16_t { CUE_RELEASE = 1, CUE_FOLLOW = 2, CUE_DONE = 3 };

bool strongHeld(const PL_DATA* pl) { return pl->padLevel & PAD_STRONG; }
bool strongLetGo(const PL_DATA* pl) { return !(pl->padLevel & PAD_STRONG) && (pl->padOld & PAD_STRONG); }

// The follow-up is ordered by letting the button go inside the window (the key
// flagged 0x40); a release anywhere else gives it up. `ctx`: whether the
// button has been let go.
bool followUpWindow(PL_DATA* pl, LAUNCH_STATE&, const FA_REF& scent, void* ctx) {
    bool& released = *static_cast<bool*>(ctx);
    FA_DATA* fa = scent.get();
    if (released && fa && fa->cue == CUE_FOLLOW) {
        pl->request = ACT_SHOOT_S1;
        return false;
    }
    if ((launchKeyFlags(pl) & MTK_CUE40) && fa && fa->cue < CUE_FOLLOW && !released && strongLetGo(pl)) {
        fa->cue = CUE_FOLLOW;
        released = true;
    }
    if (!released && !strongHeld(pl)) released = true;
    return true;
}

// Held past the motion: he stands until the button is let go.
bool holdUntilLetGo(PL_DATA* pl, int how, const FA_REF& scent, void* ctx) {
    if (how != LAUNCH_ENDED_MOTION || *static_cast<bool*>(ctx) || !strongHeld(pl)) return false;
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return true;
        FA_DATA* fa = scent.get();
        if (!fa || fa->cue == CUE_DONE) return true;
        if (!strongHeld(pl)) {
            fa->cue = CUE_FOLLOW;
            pl->request = ACT_SHOOT_S1;
            return true;
        }
    }
}

}  // namespace

void danger0(PL_DATA* pl) {
    static constexpr LAUNCH_CUE kCues[] = {{MTK_RELEASE, CUE_RELEASE}};
    LAUNCH_SPEC spec{MV_DANGEROUS_FRAGRANCE, kDangerCost, DAM_BLOW4, kDangerPower, kDangerHandPart, kDangerAim};
    spec.shotLauncher = true;
    spec.cues = kCues;
    spec.cueNum = 1;
    spec.end = holdUntilLetGo;
    bool released = false;
    launchSpecial(pl, spec, followUpWindow, &released);
}

void danger1(PL_DATA* pl) {
    pl->action = pl->request;
    do {
        plMove(pl);
        if (plPutObj(pl)) return;
    } while (launchAnimate(pl));
    getNextAction(pl);
}
