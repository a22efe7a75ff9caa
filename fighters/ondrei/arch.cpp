// Ondrei's angel beam: his voice and the wings' first light once paid, the beam
// at the first key flagged 2, its end (and the wings' second light) at the next
// key flagged 0x40; in between the held lever steers him, and the beam along
// his facing, by 2 a frame the shorter way round.
#include <cstdint>

#include "fighters/launcher.h"
#include "fighters/ondrei/ondreiCommands.h"
#include "fighters/ondrei/ondreiScript.h"
#include "player/anim/Accmain.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/di.h"
#include "runtime/krand.h"
#include "runtime/sound.h"

namespace {

constexpr LAUNCH_CUE kArchCues[] = {{MTK_RELEASE, 1}, {MTK_CUE40, 2}};
constexpr int kArchSteer = 2;  // facing units a frame

// The voice at the payment by costume (0 and 1 alike) and rand & 3.
constexpr int kVoice[4][4] = {{20, 25, 20, 20}, {20, 25, 20, 20}, {20, 20, 20, 20}, {20, 25, 27, 28}};

struct ArchCtx {
    bool aimed = false;  // the beam took his facing
    int phase = 0;       // the launcher's phase when the frame began
};

bool archStep(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& move, void* c) {
    auto* x = static_cast<ArchCtx*>(c);
    const int side = pl->side & 1;
    FA_DATA* fa = move.get();
    if (!x->aimed) {
        if (fa) fa->priv[1] = pl->rotY & 0xfff;
        x->aimed = true;
    }
    if (x->phase == 0 && st.phase == 1) {  // paid this frame
        const int costume = pl->costume & 3;
        plSound(pl, kVoice[costume][ksRand() & 3]);
        accOndreiFlag[side] |= 0x1;
    }
    if (x->phase == 1 && st.phase == 2) plSound(pl, 37);           // the beam
    if (x->phase == 2 && st.phase == 3) accOndreiFlag[side] |= 0x2;  // at the end cue
    if (x->phase == 2 && st.phase == 2) {  // while the beam shines
        const int t = leverFacing(pl->padLevel);
        if (t >= 0) {
            const int f = pl->rotY & 0xfff;
            const int d = ((f - t) & 0xfff) < 2048 ? -kArchSteer : kArchSteer;
            pl->rotY = uint16_t((f + d) & 0xfff);
            if (fa) fa->priv[1] = pl->rotY;
        }
    }
    x->phase = st.phase;
    return true;
}

}  // namespace

void arch(PL_DATA* pl) {
    LAUNCH_SPEC s{};
    s.row = MV_ARC_ANGEL;
    s.cost = ONDREI_ARC_ANGEL_COST;
    s.atkKind = DAM_PUSH1;
    s.power = 30;
    s.part = pl->attackPart;
    s.cues = kArchCues;
    s.cueNum = 2;
    ArchCtx ctx;
    launchSpecial(pl, s, archStep, &ctx);
}
