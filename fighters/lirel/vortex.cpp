// Lirel's vortex: the launch, the pose she holds until the vortex lets her go,
// and the pose's end.
#include "fighters/launcher.h"
#include "fighters/lirel/lirelCommands.h"
#include "fighters/lirel/lirelScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "state/actions/lirelActions.h"

namespace {

constexpr int kVortexAim = 450;     // aim by re-press before the release
constexpr uint16_t kLetGo = 2;      // the vortex's own cue: she may leave her pose

struct Loose {
    bool held = false;    // the slot is kept for the pose
    bool loosed = false;  // the release has been written
};

// The release carries her facing; before it, a re-press aims her once.
bool vortexLoose(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& move, void* ctx) {
    Loose& l = *static_cast<Loose*>(ctx);
    if (!l.held) holdSlot(pl, move.get());
    l.held = true;
    if (st.phase == 1) launchReaim(pl, st, kVortexAim);
    if (st.phase == 2 && !l.loosed) {
        if (FA_DATA* fa = move.get()) fa->priv[0] = int32_t(pl->rotY);
        l.loosed = true;
    }
    return true;
}

// The motion's end hands over to the held pose.
bool toPose(PL_DATA* pl, int how, const FA_REF&, void*) {
    if (how != LAUNCH_ENDED_MOTION) return false;
    pl->request = LIREL_VORTEX_POSE;
    return true;
}

}  // namespace

void vortex0(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 1}};
    LAUNCH_SPEC spec{MV_VORTEX_STREAM, LIREL_VORTEX_STREAM_COST, DAM_VORTEX, 300, 11};
    spec.paySound = 21;
    spec.cues = cues;
    spec.cueNum = 1;
    spec.end = toPose;
    Loose l;
    launchSpecial(pl, spec, vortexLoose, &l);
}

// Her pose lasts until the vortex writes its own cue 2; a vortex that has gone
// (its slot freed) lets her go too, so that the pose, whose motion loops, always
// ends.
void vortex1(PL_DATA* pl) {
    launchEnter(pl, pl->attackPart);
    const FA_REF vortex = takeHeldRef(pl, MV_VORTEX_STREAM);
    for (;;) {
        plMove(pl);
        if (plPutObj(pl)) return;
        const FA_DATA* fa = vortex.get();
        if (!fa || fa->cue == kLetGo || !launchAnimate(pl)) break;
    }
    pl->request = LIREL_VORTEX_POSE_END;
}

void vortex2(PL_DATA* pl) { launchPlayMotion(pl); }
