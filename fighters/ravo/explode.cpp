// Ravo's spark volley (SPECIAL6): a spark from each hand in turn at every run
// of release keys, each in a slot of its own, with the glow on his hands.
#include "fighters/launcher.h"
#include "fighters/ravo/ravoCommands.h"
#include "fighters/ravo/ravoScript.h"
#include "moves/ravo/ravoMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"

namespace {

// A volley is six sparks at most: the sparks' directions are given for six.
constexpr LAUNCH_VOLLEY kExplodeVolley{.row = MV_SPARK_RAIN, .atkKind = DAM_BLOW4, .power = 180,
                                       .cost = RAVO_SPARK_RAIN_COST, .reaimTurn = 430, .most = SPARK_RAIN_MAX,
                                       .hands = {8, 11}, .perRun = true};

}  // namespace

void explode(PL_DATA* pl) {
    ravoEnter(pl, kExplodeVolley.hands[0]);
    TSCreateProcess(PROC_SHOOT_SPARK_RAIN, 4096, 0, pl);
    launchVolley(pl, kExplodeVolley);
}
