// Tamuron's script: the main loop with its set-up, and his own action hook.
#include "fighters/fighters.h"

#include "fighters/commands.h"
#include "fighters/launcher.h"
#include "fighters/tamuron/tamuronCommands.h"
#include "fighters/tamuron/tamuronScript.h"
#include "moves/tamuron/tamuronMoves.h"
#include "player/anim/Accmain.h"
#include "player/anim/facectrl.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/famain.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "player/plsub.h"
#include "runtime/Tssvc.h"
#include "runtime/tsTypes.h"
#include "state/actions/tamuronActions.h"
#include "state/records.h"

void tamuronEnter(PL_DATA* pl, int16_t attackPart) {
    launchEnter(pl, attackPart);
    plRotateY(pl, 1);
    plRotateX(pl, 1);
    faceAnimInit(pl, 1);
}

namespace {

// His plain launcher: the ghost-fire ball (row 22) for 300 of the gauge (short
// of it, the normal shot); it leaves at the release.
constexpr LAUNCH_ROW kTamuronLaunchers[] = {
    {.action = ACT_SHOOT_S0, .row = MV_ONIBIDAMA, .cost = STRONG_SHOT_COST, .atkKind = DAM_BLOW4, .power = 180,
     .part = 11, .maxTurn = 512, .shotLauncher = true, .cues = {{MTK_RELEASE, 1}}},
};

}  // namespace

// His own rows: the ghost fire (40); his strong special is a catch, his second
// throw the dash attack; the talismans, the protective circle, the rosary, the
// binding spell and its contest, the talisman volley and the ring attack (50 to
// 63; 64 to 69 stand in neutral).
bool tamuronAction(PL_DATA* pl, uint16_t action) {
    if (launchRow(pl, action, kTamuronLaunchers)) return true;
    switch (action) {
    case ACT_SHOOT_S1: fighterCatch(pl); return true;
    case ACT_THROW1: fighterABA(pl); return true;
    case TAMURON_RENENFU: renen(pl); return true;
    case TAMURON_GOHOUJIN: gohou(pl); return true;
    case TAMURON_KOURAIJYU: kourai0(pl); return true;
    case TAMURON_KOURAIJYU_ORDER: kourai1(pl); return true;
    case TAMURON_JUBAKUSATSU: jyubaku0(pl); return true;
    case TAMURON_JUBAKU_CONTEST: jyubaku1(pl); return true;
    case TAMURON_FUGOJUTSU: fugo(pl); return true;
    case TAMURON_KONGOURIN_ALT0:
    case TAMURON_KONGOURIN_ALT1:
    case TAMURON_KONGOURIN: kongou0(pl); return true;
    case TAMURON_KONGOURIN_END:
    case TAMURON_KONGOURIN_END_ALT1:
    case TAMURON_KONGOURIN_END_ALT2:
    case TAMURON_KONGOURIN_END_ALT3: kongou1(pl); return true;
    default: return false;
    }
}

void tamuron(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    TSCreateProcess(PROC_RENENFU_MANAGE, 4096, 0, pl);
    // The rosary lives for the whole match (the match's set-up clears its
    // reference); its power, ATK and masks come with the action that sends it.
    if (!kouraijyuWork[s].jyuzuFA) {
        FA_DATA* fa = mainSlot(pl, MV_KOURAIJYU, 0);
        if (fa && !TSCreateProcess(fa->ownerTag, 4096, 0, fa)) fa->status = 0;
        kouraijyuWork[s].jyuzuFA = fa && fa->status ? fa : nullptr;
    }
    renenfuWork[s].renenfuNum = 0;
    renenfuWork[s].renenfuNum2 = 0;
    accTamuronFlag[s] = 0;
    fighterMainLoop(pl);
}
