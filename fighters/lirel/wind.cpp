// Lirel's plain launches: the wind trap, the gale, the slash and the dance.
#include "fighters/launcher.h"
#include "fighters/lirel/lirelCommands.h"
#include "fighters/lirel/lirelScript.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "runtime/sound.h"

namespace {

// The dance's effect timer: while she dances, after it, and after a cancel.
constexpr int16_t kDancing = 1000;
constexpr int16_t kDanced = 600;

// The timer runs from the dance's start; a hit leaves it running, a cancel
// stops it and the dance's end leaves it at kDanced.
void danceStart(PL_DATA* pl, FA_DATA*, void*) { pl->effectTimer = kDancing; }
bool danceEnd(PL_DATA* pl, int how, const FA_REF&, void*) {
    if (how == LAUNCH_ENDED_MOTION) pl->effectTimer = kDanced;
    if (how == LAUNCH_ENDED_CANCEL) pl->effectTimer = 0;
    return false;
}

// The slash's cue comes with her cry.
bool slashCry(PL_DATA* pl, LAUNCH_STATE& st, const FA_REF&, void* ctx) {
    bool& cried = *static_cast<bool*>(ctx);
    if (st.phase >= 2 && !cried) {
        plSound(pl, 26);
        cried = true;
    }
    return true;
}

}  // namespace

void mistral(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 1}};
    LAUNCH_SPEC spec{MV_MISTRAL_TRAP, 300, DAM_MISTRAL, 0, 11};
    spec.cues = cues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}

void gale(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 1}};
    LAUNCH_SPEC spec{MV_EARTH_GALE, LIREL_EARTH_GALE_COST, DAM_BLOW4, 140, pl->attackPart};
    spec.paySound = 23;
    spec.cues = cues;
    spec.cueNum = 1;
    launchSpecial(pl, spec);
}

void silsla(PL_DATA* pl) {
    static const LAUNCH_CUE cues[] = {{MTK_RELEASE, 2}};
    LAUNCH_SPEC spec{MV_SYLPHEED_SLASH, LIREL_SYLPHEED_SLASH_COST, DAM_BLOW4, 170, 11};
    spec.cues = cues;
    spec.cueNum = 1;
    bool cried = false;
    launchSpecial(pl, spec, slashCry, &cried);
}

void silpheedDance(PL_DATA* pl) {
    // The dance strikes nobody: its slot deals no kind and no power.
    LAUNCH_SPEC spec{MV_SYLPHEED_DANCE, LIREL_SYLPHEED_DANCE_COST, DAM_FLINCH1, 0, pl->attackPart};
    spec.start = danceStart;
    spec.end = danceEnd;
    launchSpecial(pl, spec);
}
