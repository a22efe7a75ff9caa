// Zhal's script entries of the special-move table and script pieces that have
// not landed yet: each entry lasts while its owner stays in the launching
// action. Delete a line when it lands in its own unit.
#include "fighters/fighters.h"
#include "fighters/zhal/zhalScript.h"
#include "player/famain.h"
#include "runtime/sound.h"

KS_PENDING_MOVE(zhalABA)

// Replaced by his warp streak, which keeps the same call: until then the streak
// is only heard.
EFF_WORK* zhalWarpEffect(PL_DATA* owner, int mode, float*, float*, float*) {
    if (owner) plSound(owner, mode == ZHAL_WARP_VANISH ? 45 : 46);
    return nullptr;
}
