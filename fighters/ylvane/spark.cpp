// Ylvane's spark volley: a spark of the spark rain at the first frame of each of
// her release keys, from each hand in turn (the left first), with the glow on
// her hands while the volley lasts.
#include "fighters/launcher.h"
#include "fighters/ylvane/ylvaneCommands.h"
#include "fighters/ylvane/ylvaneScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/facectrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace {

// Six sparks at most: the spark rain's directions are given for six.
constexpr LAUNCH_VOLLEY kSparkVolley{.row = MV_SPARK_RAIN, .atkKind = DAM_BLOW4, .power = 200,
                                     .cost = YLVANE_SPARK_RAIN_COST, .reaimTurn = 470, .most = SPARK_RAIN_MAX,
                                     .hands = {8, 11}, .perRun = false};

}  // namespace

void spark(PL_DATA* pl) {
    launchEnter(pl, kSparkVolley.hands[1]);
    launchFace(pl, 0);
    faceAnimInit(pl, 1);
    TSCreateProcess(PROC_SHOOT_SPARK_RAIN, 4096, 0, pl);
    launchVolley(pl, kSparkVolley);
}
