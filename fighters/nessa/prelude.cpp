// Nessa's key trap: set at her release key, where her fairy flies when she has
// one.
#include "fighters/launcher.h"
#include "fighters/nessa/nessaCommands.h"
#include "fighters/nessa/nessaScript.h"
#include "moves/nessa/nessaMoves.h"
#include "player/anim/mtctrl.h"
#include "player/moveRows.h"

namespace {

constexpr LAUNCH_CUE kPreludeCues[] = {{MTK_RELEASE, 1}};

// On the frame of the cue (its phase has just moved on) the trap goes to the fairy.
bool toTheFairy(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF& key, void* ctx) {
    bool& placed = *static_cast<bool*>(ctx);
    if (placed || st.phase < 2) return true;
    placed = true;
    FA_DATA* fa = key.get();
    const FA_DATA* bell = tinkerBellWork[pl->side & 1].optionFA.get();
    if (fa && bell) {
        fa->posX = bell->posX;
        fa->posY = bell->posY;
    }
    return true;
}

}  // namespace

void prelude0(PL_DATA* pl) {
    // The trap deals its own kind; its launcher leaves the slot's ATK unwritten.
    const LAUNCH_SPEC spec{.row = MV_PRELUDE_KEY, .cost = NESSA_PRELUDE_KEY_COST, .atkKind = 0, .power = 210, .part = pl->attackPart,
                           .shotsToo = true, .cues = kPreludeCues, .cueNum = 1};
    bool placed = false;
    launchSpecial(pl, spec, toTheFairy, &placed);
}
