// Ravo's nova flare: the stance that lights the flame in his hand (SPECIAL10)
// and the fireball he throws from it (SPECIAL11).
#include "fighters/launcher.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kShotPower = 210;
constexpr int kNovaMaxTurn = 260;      // the shot's lever aim
constexpr int32_t kNovaHandPart = 11;  // the stance's flame burns at this part
constexpr int32_t kDrain = 3;          // gauge a moving frame while the stance holds
constexpr int16_t kShotPart = 11;

}  // namespace

void nova0(PL_DATA* pl) {
    // The stance registers no circles: its slot carries no masks.
    static constexpr LAUNCH_MASKS kNoMasks{{0, 0}, {0, 0}};
    static constexpr int32_t kPriv[4] = {kNovaHandPart, kDrain, 0, 0};
    // The flame is lit at the first 0x40 key.
    static constexpr LAUNCH_CUE kCues[] = {{MTK_CUE40, NOVA_CUE_LIT}};
    LAUNCH_SPEC spec{MV_NOVA_FLARE, 0, DAM_PUSH1, 0, pl->attackPart};
    spec.masks = &kNoMasks;
    spec.priv = kPriv;
    spec.cues = kCues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}

void nova1(PL_DATA* pl) {
    const FA_REF shot = launchMove(pl, MV_NOVA_FLARE_SHOT, DAM_BLOW4, kShotPower);
    if (!shot) return;
    launchEnter(pl, kShotPart);
    plRotateY(pl, 1);
    LAUNCH_STATE st;
    // Reached from the fire-shot command it aims at once; from the stance's own
    // command only by a second press before the release.
    if (pl->param[0] == 0) {
        setShootVec(pl, kNovaMaxTurn);
        st.aimed = true;
    }
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);

    bool released = false;
    for (;;) {
        if (!launchFrame(pl)) return;
        if (!released && pl->motion && (MTKeyFlags(pl->motion) & MTK_RELEASE)) {
            if (FA_DATA* fa = shot.get()) fa->cue = NOVA_SHOT_FLIGHT;
            released = true;
            st.aimed = true;
        }
        launchReaim(pl, st, kNovaMaxTurn);
        if (!pl->motion || MTChangeAnim(pl->motion, 1) == 0) break;
    }
    getNextAction(pl);
}
