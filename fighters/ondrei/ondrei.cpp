// Ondrei's script: the main loop with its set-up, and his own action routines.
#include "fighters/fighters.h"

#include "fighters/commands.h"
#include "fighters/launcher.h"
#include "fighters/ondrei/ondreiCommands.h"
#include "fighters/ondrei/ondreiScript.h"
#include "moves/ondrei/ondreiMoves.h"
#include "player/anim/mtctrl.h"
#include "player/damKind.h"
#include "player/moveRows.h"
#include "player/plact.h"
#include "state/actions/ondreiActions.h"
#include "state/records.h"

namespace {

// The hand tables of his other forms' poses ({left, right} per key flagged 0x40).
constexpr uint8_t kOndreiWon3[] = {3, 3, 6, 6, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiWonS0[] = {3, 3, 4, 3, 5, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiWonS1[] = {3, 3, 3, 4, 3, 5, 3, 9, 3, 6, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiLost2[] = {3, 4, 6, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiLost3[] = {4, 4, 5, 5, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiLostS0[] = {3, 3, 3, 7, 3, 8, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiLostS1[] = {3, 3, 3, 6, 3, 3, HAND_LIST_END, HAND_LIST_END};
constexpr uint8_t kOndreiLostS2[] = {5, 5, 3, 4, 3, 3, HAND_LIST_END, HAND_LIST_END};

// His plain launchers.
constexpr LAUNCH_ROW kOndreiLaunchers[] = {
    // The arrow of light (row 35) for 300, aimed with the lever at entry: drawn
    // at the first key flagged 0x40 once paid, loosed at the next key flagged 2;
    // its parts share the power.
    {.action = ACT_SHOOT_S0, .row = MV_SHINING_ARROW, .cost = STRONG_SHOT_COST, .atkKind = DAM_BIND, .power = -160,
     .part = 11, .maxTurn = 300, .shotLauncher = true, .cues = {{MTK_CUE40, 1}, {MTK_RELEASE, 2}}},
    // A standing prism (row 31, 200) or the dash prism (row 32, 400), placed at
    // the first key flagged 0x40 once paid and set off at the next key flagged
    // 2. The launcher deals nothing itself: the prisms write their own attack
    // when they strike.
    {.action = ONDREI_PRISM_REFLECTER, .row = MV_PRISM_REFLECTER, .cost = ONDREI_PRISM_REFLECTER_COST, .atkKind = 0,
     .power = 0, .part = LAUNCH_ATTACK_PART, .cues = {{MTK_CUE40, PRISM_SLIDING}, {MTK_RELEASE, PRISM_SETTLED}}},
    {.action = ONDREI_REFLECTER_DASH, .row = MV_REFLECTER_DASH, .cost = ONDREI_REFLECTER_DASH_COST, .atkKind = 0,
     .power = 0, .part = LAUNCH_ATTACK_PART, .cues = {{MTK_CUE40, PRISM_SLIDING}, {MTK_RELEASE, PRISM_SETTLED}}},
    // The ring (row 135): loosed at the first key flagged 2 once paid; until
    // then, pressing the command's button again points it anywhere with the
    // lever (once).
    {.action = ONDREI_RING, .row = MV_ONDREI_RING, .cost = ONDREI_RING_COST, .atkKind = DAM_RING, .power = 0, .part = 8,
     .reaimTurn = 2048, .cues = {{MTK_RELEASE, 1}}},
};

}  // namespace

// His own rows: the arrow of light (40; his strong special 41 is a catch), the
// throw, his light moves (50..59: the prism seal's stages by costume, 51/52 in
// his third, 57/58 otherwise); his third costume answers TALK0 with TALK1; his
// own talk and pose rows of his other forms (60..71).
bool ondreiAction(PL_DATA* pl, uint16_t action) {
    if (launchRow(pl, action, kOndreiLaunchers)) return true;
    switch (action) {
    case ACT_SHOOT_S1:
        fighterCatch(pl);
        return true;
    case ACT_THROW0:
    case ACT_THROW1: ondreiScript::throw_(pl); return true;
    case ONDREI_TRINITY: trinity(pl); return true;
    case ONDREI_SEAL_FORM3:
    case ONDREI_SEAL: seal1(pl); return true;
    case ONDREI_SEAL_STAGE2_FORM3:
    case ONDREI_SEAL_STAGE2: seal2(pl); return true;
    case ONDREI_SEEKER_RAY: ray(pl); return true;
    case ONDREI_ARC_ANGEL: arch(pl); return true;
    case ACT_TALK0:
        if (pl->costume != 2) return false;
        // His third costume answers with the second talk, at once.
        pl->request = ACT_TALK1;
        return true;
    case 60: talk(pl, 3, 9); return true;
    case 61: wl_demo(pl, kOndreiWon3); return true;
    case 62:
    case 63:
    case 68: wl_demo(pl, nullptr); return true;
    case 64: lostDemo(pl, kOndreiLost2); return true;
    case 65: lostDemo(pl, kOndreiLost3); return true;
    case 66: wl_demo(pl, kOndreiWonS1); return true;
    case 67: lostDemo(pl, kOndreiLostS1); return true;
    case 69: lostDemo(pl, kOndreiLostS2); return true;
    case ACT_WONS: wl_demo(pl, kOndreiWonS0); return true;
    case ACT_LOSTS: lostDemo(pl, kOndreiLostS0); return true;
    default: return false;
    }
}

void ondrei(PL_DATA* pl) {
    firstPose(pl);
    const int s = pl->side & 1;
    reflecterDashWork[s].reflecterDashFlag = 0;
    ondreiRingWork[s].ondreiRingFlag = 0;
    prismReflecterWork[s].prismNum = 0;
    fighterMainLoop(pl);
}
