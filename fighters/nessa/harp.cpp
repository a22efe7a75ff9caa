// Nessa's harp: played square to the arena's x axis while a key trap of hers
// stands; each stroke (a run of keys flagged 0x100) tells the harp which of its
// strings sound.
#include "fighters/launcher.h"
#include "fighters/nessa/nessaCommands.h"
#include "fighters/nessa/nessaScript.h"
#include "moves/nessa/nessaMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plsub.h"
#include "runtime/sound.h"

namespace {

constexpr int kHarpCost = NESSA_BRUTAL_HARP_COST;
constexpr int kHarpPower = 230;
constexpr int kHarpSoundPay = 20;  // own bank
constexpr int16_t kHarpHandPart = 11;
// The life and largest radius of the discs her key traps answer the harp with.
constexpr int32_t kDiscLife = 120, kDiscRadius = 800;
constexpr LAUNCH_MASKS kMasks = {{0x10000, 0x20000}, {0x4000, 0x8000}};
// The strings of each stroke; the fifth stroke on sounds none.
constexpr int32_t kStroke[] = {HARP_PLUCK_FIRST, HARP_PLUCK_MIDDLE, HARP_PLUCK_MIDDLE, HARP_PLUCK_LAST};
constexpr int kStrokes = int(sizeof kStroke / sizeof kStroke[0]);

enum : int { HARP_PAID = 1, OPENED, PLUCKED, DONE };

}  // namespace

void harp(PL_DATA* pl) {
    const int side = pl->side & 1;
    if (preludeKeyWork[side].preludeNum == 0) {
        launchFallBack(pl);
        return;
    }
    const FA_REF harp = launchMove(pl, MV_BRUTAL_HARP_PARENT, DAM_BLOW4, kHarpPower);
    if (!harp) return;
    launchSetMasks(harp.get(), kMasks, side);
    harp->priv[2] = kDiscLife;
    harp->priv[3] = kDiscRadius;
    launchEnter(pl, kHarpHandPart);
    plRotateY(pl, 1);
    faceAnimInit(pl, 0);
    // Square to the x axis, level.
    pl->rotY = (pl->rotY >= 3072 || pl->rotY < 1024) ? 0 : 2048;
    pl->rotX = 0;

    LAUNCH_STATE st;
    LAUNCH_RUN strokes;
    int stroke = 0;
    for (;;) {
        if (!launchFrame(pl)) return;
        const int flags = launchKeyFlags(pl);
        FA_DATA* fa = harp.get();
        if (st.phase == 0) {
            if (launchPay(pl, st, kHarpCost)) plSound(pl, kHarpSoundPay);
        } else if (st.phase == HARP_PAID && (flags & MTK_CUE40)) {
            if (fa) fa->priv[0] = HARP_SPARKLES_OFF;
            st.phase = OPENED;
        } else if (st.phase == OPENED && (flags & MTK_RELEASE)) {
            if (fa) fa->cue = HARP_CUE_WAVE;
            st.phase = PLUCKED;
        } else if (st.phase == PLUCKED && (flags & MTK_CUE80)) {
            if (fa) fa->cue = HARP_CUE_END;
            st.phase = DONE;
        }
        switch (launchKeyRun(pl, strokes, MTK_CUE100)) {
        case LAUNCH_RUN_START:
            if (fa) fa->priv[1] = stroke < kStrokes ? kStroke[stroke] : HARP_PLUCK_NONE;
            break;
        case LAUNCH_RUN_END: ++stroke; break;
        default: break;
        }
        if (!launchAnimate(pl)) break;
    }
    getNextAction(pl);
}
