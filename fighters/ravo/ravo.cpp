// Ravo's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/launcher.h"
#include "state/actions/ravoActions.h"
#include "fighters/ravo/ravoScript.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/plsub.h"
#include "moves/ravo/ravoMoves.h"
#include "player/plact.h"
#include "state/records.h"

namespace {

// The nova stance registers no circles: its slot carries no masks.
constexpr LAUNCH_MASKS kNoMasks{{0, 0}, {0, 0}};
// The stance's private words: the part its flame burns at and the gauge it
// drains a moving frame.
constexpr int32_t kNovaHandPart = 11;
constexpr int32_t kNovaDrain = 3;
constexpr int32_t kNovaPriv[4] = {kNovaHandPart, kNovaDrain, 0, 0};

// His plain launchers.
constexpr LAUNCH_ROW kRavoLaunchers[] = {
    // The nova stance (row 106): it costs nothing here, the stance drains the
    // gauge itself; the flame is lit at the first 0x40 key.
    {.action = RAVO_NOVA_STANCE, .row = MV_NOVA_FLARE, .cost = 0, .atkKind = DAM_PUSH1, .power = 0,
     .part = LAUNCH_ATTACK_PART, .cues = {{MTK_CUE40, NOVA_CUE_LIT}}, .masks = &kNoMasks, .priv = kNovaPriv},
};

}  // namespace

// His own rows: the fire shot (40, 41), the throw and his specials 50 to 60;
// his talk rows stand in neutral.
bool ravoAction(PL_DATA* pl, uint16_t action) {
    if (launchRow(pl, action, kRavoLaunchers)) return true;
    switch (action) {
    case ACT_TALK0:
    case ACT_TALK1: neutral(pl); return true;
    case ACT_SHOOT_S0:
    case ACT_SHOOT_S1: flame1(pl); return true;
    case ACT_THROW0:
    case ACT_THROW1: ravoScript::throw_(pl); return true;
    case RAVO_BURNING_TRAIL: trail0(pl); return true;
    case RAVO_TRAIL_LANDING: trail1(pl); return true;
    case RAVO_BURST_END: end0(pl); return true;
    case RAVO_BURST_END_GRIP: end1(pl); return true;
    case RAVO_BURST_END_BLAST: end2(pl); return true;
    case RAVO_SPARK_RAIN: explode(pl); return true;
    case RAVO_TRIANGLE_HEAT: heat0(pl); return true;
    case RAVO_TRIANGLE_SEND: heat1(pl); return true;
    case RAVO_GOD_PHOENIX: god(pl); return true;
    case RAVO_NOVA_SHOT: nova1(pl); return true;
    default: return false;
    }
}

void ravoEnter(PL_DATA* pl, int16_t attackPart) {
    launchEnter(pl, attackPart);
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);
}

void ravo(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    novaFlareWork[s].novaFlareFlag = 0;
    triangleHeatWork[s].triangleFA = nullptr;
    fighterMainLoop(pl);
}
