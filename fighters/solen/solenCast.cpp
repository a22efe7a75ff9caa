// The entry every launcher of Solen's shares.
#include "fighters/launcher.h"
#include "fighters/solen/solenScript.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/plsub.h"

void solenCastEnter(PL_DATA* pl, int attackPart) {
    launchEnter(pl, int16_t(attackPart));
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);
}

// Cues pass in order, at most one a call: phase 1 tests flags[0], and with n = 2 the second match
// leaves phase 3, where calls return false.
bool solenCueStep(PL_DATA* pl, FA_DATA* slot, LAUNCH_STATE& st, const int* flags, int n) {
    if (st.phase < 1 || st.phase > n || !pl->motion) return false;
    if (!(MTKeyFlags(pl->motion) & flags[st.phase - 1])) return false;
    // Written before the increment, so the first cue gives 1.
    if (slot) slot->cue = uint16_t(st.phase);
    ++st.phase;
    return true;
}
