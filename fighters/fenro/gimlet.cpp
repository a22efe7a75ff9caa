// Fenro's gimlet: the launcher and its input window, then the stabs. In the
// window the first button decides (weak: two stabs, action 52; strong: three,
// action 53), the other button within the next three frames, or both at once,
// gives one (action 51); with no press at all it is the strong one.
#include "fighters/fenro/fenroCommands.h"
#include "fighters/fenro/fenroScript.h"
#include "fighters/launcher.h"
#include "moves/fenro/fenroMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/sound.h"
#include "state/actions/fenroActions.h"

namespace {

constexpr int kGimletCost = FENRO_AQUA_GIMLET_COST;
constexpr int kGimletPower = 240;
constexpr int kGimletMaxTurn = 400;  // the window's first press aims
constexpr int kWindow = 4;
constexpr int16_t kGimletHandPart = 8;
constexpr int kSoundStab = 22;  // own bank
constexpr uint16_t kGimletBoth = FENRO_GIMLET_ONE, kGimletWeak = FENRO_GIMLET_TWO, kGimletStrong = FENRO_GIMLET_THREE;
// The power of each stab; the fourth cue ends the stabbing.
constexpr int16_t kStabPower[] = {240, 120, 120, 0};
constexpr int kStabs = int(sizeof kStabPower / sizeof kStabPower[0]);
static_assert(GIMLET_CUE_STAB1 + kStabs - 1 == GIMLET_CUE_END);

// One frame of the window: the press of the frame (its request) moves it on.
void window(PL_DATA* pl, int& w, uint16_t& choice) {
    switch (pl->request) {
    case ACT_ATTACK_W:
    case ACT_ATTACK_S: {
        const bool weak = pl->request == ACT_ATTACK_W;
        if (w == 0) {
            setShootVec(pl, kGimletMaxTurn);
            choice = weak ? kGimletWeak : kGimletStrong;
            w = 1;
            break;
        }
        if (choice == (weak ? kGimletStrong : kGimletWeak)) {
            choice = kGimletBoth;
            w = kWindow;
        }
        ++w;
        break;
    }
    case ACT_DUMMY:  // both buttons at once
        setShootVec(pl, kGimletMaxTurn);
        choice = kGimletBoth;
        w = kWindow;
        break;
    default:
        if (w != 0) ++w;
        break;
    }
}

}  // namespace

void gimlet0(PL_DATA* pl) {
    const FA_REF gimlet = launchMove(pl, MV_AQUA_GIMLET_MOTHER, DAM_BLOW4, kGimletPower);
    if (!gimlet) return;
    launchEnter(pl, kGimletHandPart);
    launchFace(pl, 0);
    faceAnimInit(pl, 1);
    holdSlot(pl, gimlet.get());
    LAUNCH_STATE st;
    int w = 0;
    uint16_t choice = kGimletStrong;
    for (;;) {
        if (!launchFrame(pl)) return;
        launchPay(pl, st, kGimletCost);
        if (w < kWindow) window(pl, w, choice);
        if (!launchAnimate(pl)) break;
    }
    pl->request = choice;
}

void gimlet1(PL_DATA* pl) {
    const FA_REF gimlet = takeHeldRef(pl, MV_AQUA_GIMLET_MOTHER);
    launchEnter(pl, kGimletHandPart);
    plSound(pl, kSoundStab);
    int k = 1;
    bool stabbing = false;
    for (;;) {
        if (!launchFrame(pl)) return;
        const int flags = launchKeyFlags(pl);
        FA_DATA* fa = gimlet.get();
        if (!stabbing && (flags & MTK_RELEASE) && fa && fa->priv[0] == GIMLET_CHARGING) {
            // The stab's power first: the gimlet takes it with the cue.
            fa->power = kStabPower[(k < kStabs ? k : kStabs) - 1];
            fa->cue = uint16_t(GIMLET_CUE_STAB1 + k - 1);
            stabbing = true;
        } else if (stabbing && (flags & MTK_CUE40)) {
            stabbing = false;
            ++k;
        }
        if (!launchAnimate(pl)) break;
    }
    if (FA_DATA* fa = gimlet.get()) fa->cue = GIMLET_CUE_END;
    getNextAction(pl);
}
