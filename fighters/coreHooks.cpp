// What the fighters' scripts hand the fighter core at start-up (fighters.h):
// the special-move table, the main loops, Brond's cartridges and the camera's
// point of a fighter whose move keeps its place elsewhere.
#include "fighters/fighters.h"
#include "moves/moves.h"
#include "state/actions/lirelActions.h"
#include "state/actions/zhalActions.h"
#include "state/world.h"

const FA_FUNC funcTbl[FUNC_TBL_NUM] = {
#define KS_MOVE_ROW_ENTRY(row, name, entry, owner) entry,
    KS_MOVE_ROWS(KS_MOVE_ROW_ENTRY)
#undef KS_MOVE_ROW_ENTRY
};

namespace {

// Zhal in his destiny is seen between his two images; Lirel in her super dash
// (while time runs) where the dash started.
void scriptCentrePoint(const PL_DATA* pl, float* out) {
    const int side = pl->side & 1;
    if (pl->fighter == FT_ZHAL && pl->action == ZHAL_DESTINY) {
        const float* u = unmeiWork[side].unmeiPos;
        for (int k = 0; k < 3; ++k) out[k] = (u[k] + u[3 + k]) / 2.0f;
    } else if (pl->fighter == FT_LIREL && pl->action == LIREL_SUPER_DASH && !timeStop) {
        out[0] = lirelSdXpos1[side];
        out[1] = lirelSdYpos1[side];
    }
}

}  // namespace

const PL_SCRIPT_HOOKS fighterCoreHooks = {funcTbl, funcTable, searchCartridge, scriptCentrePoint};
