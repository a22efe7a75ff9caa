// Solen's ice-shell launcher: the shell stands for as long as his effect timer
// runs (the fighter core counts it down), and from its raising on his body is a
// target only for what meets a guarding fighter.
#include "fighters/launcher.h"
#include "fighters/solen/solenCommands.h"
#include "fighters/solen/solenScript.h"
#include "moves/solen/solenMoves.h"
#include "player/anim/mtctrl.h"
#include "player/famain.h"
#include "player/plsub.h"

namespace {

constexpr int kShellCost = SOLEN_FREEZIT_SHELL_COST;
constexpr int16_t kShellTime = 480;  // frames of the effect timer
constexpr int16_t kShellHandPart = 8;

// The shell's slot meets shots, not fighters: the normal shots' target type of
// the side, and the mask of the moves that strike shots and clouds.
constexpr uint32_t shellTargetType(int side) { return side ? 0x8 : 0x4; }

void raiseShell(PL_DATA* pl, FA_DATA* shell, void*) {
    shell->targetType = shellTargetType(pl->side & 1);
    pl->effectTimer = kShellTime;
}

// At the release his body becomes a target only for what meets a guard.
// `ctx`: whether it has.
bool guardBody(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF&, void* ctx) {
    bool& raised = *static_cast<bool*>(ctx);
    if (!raised && st.phase == 2) {
        pl->targetType = shellGuardTarget(pl->side & 1);
        raised = true;
    }
    return true;
}

// A cancelled shell is taken down at once; a cast to its end leaves it its time.
bool shellEnd(PL_DATA* pl, int how, const FA_REF&, void*) {
    if (how == LAUNCH_ENDED_CANCEL) pl->effectTimer = 0;
    if (how == LAUNCH_ENDED_MOTION) pl->effectTimer = kShellTime;
    return false;
}

}  // namespace

void shell(PL_DATA* pl) {
    static constexpr LAUNCH_CUE kCues[] = {{MTK_RELEASE, 1}};
    // The shell deals nothing: power 0 (and no damage kind of its own).
    LAUNCH_SPEC spec{MV_FREEZIT_SHELL, kShellCost, 0, 0, kShellHandPart};
    spec.shotsToo = true;
    spec.cues = kCues;
    spec.cueNum = 1;
    spec.start = raiseShell;
    spec.end = shellEnd;
    bool raised = false;
    launchSpecial(pl, spec, guardBody, &raised);
}
