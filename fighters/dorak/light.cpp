// Dorak's lightning sword: the launcher of its swing and the win pose that
// swings it.
#include "fighters/dorak/dorakCommands.h"
#include "fighters/dorak/dorakLaunch.h"
#include "fighters/dorak/dorakScript.h"
#include "fighters/launcher.h"
#include "moves/dorak/dorakMoves.h"
#include "player/anim/Accmain.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plact.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "runtime/sound.h"
#include "state/actions/dorakActions.h"
#include "state/world.h"

namespace dorakScript {

namespace {

constexpr int kLightCost = DORAK_LIGHTNING_SWORD_COST;
constexpr int kLightPower = 300;
constexpr int kSoundSwing = 25;   // own bank, now and then when close
constexpr int kSoundHum = 9;      // the win pose's hum
constexpr uint16_t kMirrored = DORAK_LIGHTNING_SWORD_MIRRORED;

// The win pose's hands, a pair {left, right} at each key flagged 0x40.
constexpr uint8_t handTblWon0[] = {4, 6, 5, 6, HAND_LIST_END, HAND_LIST_END};

}  // namespace

// The swing runs on a phase counter: 0 pays, 1 to 3 each wait for a key flag to give the sword its
// next order, 4 lets the motion run out. A frame advances at most one phase.
void light(PL_DATA* pl) {
    plRotateY(pl, 1);
    // Facings are 12-bit, so this is the half circle from 90 to just under 270 degrees: at 2048
    // the request becomes the mirrored one and the call ends before a sword is launched or gauge
    // paid.
    if (pl->request == DORAK_LIGHTNING_SWORD && pl->rotY >= 1024 && pl->rotY <= 3071) {
        pl->request = kMirrored;
        return;
    }
    const FA_REF sword = launchMove(pl, MV_LIGHTNING_SWORD, DAM_BLOW4, kLightPower);
    if (!sword) return;
    launchEnter(pl, pl->attackPart);
    plRotateY(pl, 1);
    faceAnimInit(pl, 1);
    LAUNCH_STATE st;
    do {
        if (!launchFrame(pl)) return;
        const int flags = launchKeyFlags(pl);
        FA_DATA* fa = sword.get();
        switch (st.phase) {
        case 0:
            // launchPay must stand first: it does the paying, and the short-circuit limits the
            // sound to that frame, closer than 1000, one time in four.
            if (launchPay(pl, st, kLightCost) && plDistance() < 1000.0f && (ksRand() & 3) == 0 && !attractDemoFlag &&
                !teachFlag)
                plSound(pl, kSoundSwing, 0);
            break;
        case 1:
            if (flags & MTK_RELEASE) {
                // The phase advances even when the sword is gone, so the motion still plays out.
                if (fa) fa->cue = SWORD_CUE_BLADE;
                st.phase = 2;
            }
            break;
        case 2:
            if (flags & MTK_CUE40) {
                if (fa) fa->priv[1] = SWORD_CUTTING;
                st.phase = 3;
            }
            break;
        case 3:
            if (flags & MTK_CUE80) {
                if (fa) fa->cue = SWORD_CUE_WITHDRAW;
                st.phase = 4;
            }
            break;
        default: break;
        }
    } while (launchAnimate(pl));
    getNextAction(pl);
}

// Launches the same sword as light but pays no gauge; cutting and withdrawing each sit one flag
// later, because MTK_CUE40 changes the hands here.
void won(PL_DATA* pl) {
    const FA_REF sword = launchMove(pl, MV_LIGHTNING_SWORD, DAM_BLOW4, kLightPower);
    if (!sword) return;
    launchEnter(pl, 8);
    faceAnimInit(pl, 5);
    const uint8_t* hands = handTblWon0;
    KEY_WATCH keys;
    int phase = 0;
    bool stopped = false;
    // The motion holds on its last key: the pose lasts until he is struck.
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        // The latch stops the hum once and also keeps phase 3 from starting it afterwards.
        if (pl->request == ACT_NEUTRAL && !stopped) {
            plSoundOff(pl, kSoundHum);
            stopped = true;
        }
        // A key can last several frames; acting on its first alone keeps the list in step: 4 and
        // 6, then 5 and 6, then the end mark.
        if (keys.first(pl, MTK_CUE40) && hands[0] != HAND_LIST_END) {
            changeHandPartCore(pl, 1, hands[0]);
            changeHandPartCore(pl, 0, hands[1]);
            hands += 2;
        }
        const int flags = launchKeyFlags(pl);
        FA_DATA* fa = sword.get();
        if (phase == 0 && (flags & MTK_RELEASE)) {
            if (fa) fa->cue = SWORD_CUE_BLADE;
            phase = 1;
        } else if (phase == 1 && (flags & MTK_CUE80)) {
            if (fa) fa->priv[1] = SWORD_CUTTING;
            phase = 2;
        } else if (phase == 2 && (flags & MTK_CUE100)) {
            if (fa) fa->cue = SWORD_CUE_WITHDRAW;
            phase = 3;
        } else if (phase == 3 && (flags & MTK_CUE200)) {
            if (!stopped) plSound(pl, kSoundHum, 0);
            phase = 4;
        }
        launchAnimate(pl);
    }
}

}  // namespace dorakScript
