// The fighter scripts: each fighter's main loop, which runs one action after the
// other on the record's requested action and never returns.
#pragma once

#include "player/player.h"
#include "player/plhooks.h"

struct FA_DATA;
struct MOT_ANIM;

using FIGHTER_FUNC = void (*)(PL_DATA* pl);

// The main loops in roster order.
extern const FIGHTER_FUNC funcTable[FIGHTER_NUM];

// The special-move table: the entry function of every row of player/moveRows.h
// (the moves' own and the scripts' dash attacks, throw effects and wake-up
// attack), by row.
extern const FA_FUNC funcTbl[FUNC_TBL_NUM];

// What start-up hands the fighter core of the scripts (plSetScriptHooks): the
// tables above, searchCartridge and the camera's point of Zhal in his destiny
// and Lirel in her super dash.
extern const PL_SCRIPT_HOOKS fighterCoreHooks;

void ravo(PL_DATA* pl);
void solen(PL_DATA* pl);
void dorak(PL_DATA* pl);
void tamuron(PL_DATA* pl);
void vorlash(PL_DATA* pl);
void lirel(PL_DATA* pl);
void ondrei(PL_DATA* pl);
void zhal(PL_DATA* pl);
void brond(PL_DATA* pl);
void ikarumi(PL_DATA* pl);
void nessa(PL_DATA* pl);
void fenro(PL_DATA* pl);
void ylvane(PL_DATA* pl);

// ---- the frame the 13 main loops share (script.cpp) ---------------------------------
// Each fighter's unit (fighters/<name>/<name>.cpp) holds its main loop (set-up,
// then fighterMainLoop) and its own action routines, reached through its own
// action hook: the hook runs the fighter's routine for the requested action and
// returns true, or returns false when the shared routine of the row runs (or,
// for a special row the fighter has not got, neutral).
using OWN_ACTION = bool (*)(PL_DATA* pl, uint16_t action);
bool ravoAction(PL_DATA* pl, uint16_t action);
bool solenAction(PL_DATA* pl, uint16_t action);
bool dorakAction(PL_DATA* pl, uint16_t action);
bool tamuronAction(PL_DATA* pl, uint16_t action);
bool vorlashAction(PL_DATA* pl, uint16_t action);
bool lirelAction(PL_DATA* pl, uint16_t action);
bool ondreiAction(PL_DATA* pl, uint16_t action);
bool zhalAction(PL_DATA* pl, uint16_t action);
bool brondAction(PL_DATA* pl, uint16_t action);
bool ikarumiAction(PL_DATA* pl, uint16_t action);
bool nessaAction(PL_DATA* pl, uint16_t action);
bool fenroAction(PL_DATA* pl, uint16_t action);
bool ylvaneAction(PL_DATA* pl, uint16_t action);
// The hooks in roster order.
extern const OWN_ACTION ownActionTable[FIGHTER_NUM];

// The loop every main runs after its set-up: one fighterAction after the other.
[[noreturn]] void fighterMainLoop(PL_DATA* pl);
// One pass of the main loop: the cancel window, the damage routine first for a
// hit, the motion of the request, then the fighter's own routine for it or the
// shared one with the fighter's constants.
void fighterAction(PL_DATA* pl);

// Before a main's loop: the first pose of NEUTRAL at once.
void firstPose(PL_DATA* pl);
// A persistent slot made by a main before its loop (Tamuron's rosary, Nessa's
// fairy): in use, the row, the cue, the shot process type; null when no slot is
// free. The caller creates the process.
FA_DATA* mainSlot(PL_DATA* pl, int row, uint16_t cue);
// The motion row of an action of the fighter (row 0 for one beyond the table).
const MOT_ANIM* motionRow(const PL_DATA* pl, uint16_t action);
// The lose poses: from the pose's first key at once, and after it from the
// next action's first pose, facing the opponent (Solen in an attract demo keeps
// the last pose).
void lostDemo(PL_DATA* pl, const uint8_t* hands);
// The hand table the shared frame hands to a pose row of the fighter (the
// entrance 1 and 2, the win poses 5, 6, 7 and 70, the lose poses 8, 9 and 71):
// {left, right} pairs up to HAND_LIST_END; null where the row is handed none
// (its motion has no key flagged 0x40) or is no such row.
const uint8_t* fighterPoseHands(int fighter, uint16_t action);
// The shared catch with the fighter's throw kind in ATK (rows 42, and the strong
// special of the fighters whose SHOOT_S1 is a catch).
void fighterCatch(PL_DATA* pl);
// The shared dash attack with the fighter's body-attack constants (row 45, and
// Tamuron's THROW1).
void fighterABA(PL_DATA* pl);
// The point where Lirel's super dash (SPECIAL16) started, per side: the camera
// centres on it instead of on her while she dashes and time runs.
extern float lirelSdXpos1[2];
extern float lirelSdYpos1[2];

// Where and in which direction Zhal's last sword move bound its chains, per side;
// his chain replay starts there. The master sequence sets them once at boot.
extern float shudderPosX[2];
extern float shudderPosY[2];
extern uint16_t shudderVecY[2];

// The fighter scripts' globals back to their program-start values (Lirel's and
// Brond's own parts with them).
void fightersReset();
void lirelScriptReset();
void brondScriptReset();

// Ejects a cartridge of Brond's guns at (x, y): the first free one of the
// side's 16 takes it; nothing when all 16 are flying.
void searchCartridge(int side, float x, float y);

// ---- processes of the fighter scripts ---------------------------------------------
void ABAEffectTask(void* work);      // the dash-attack flash (type 32, major 80)
void ondreiWingTask(void* work);     // Ondrei's wing process, never created (type 38, major 88)
void cartridgeTask(void* work);      // Brond's ejected cartridges of one side (type 41, major 88)
void worldTask(void* work);          // Zhal's time stop (type 46, major 112)
void twilightTask(void* work);       // Zhal's slow motion (type 47, major 112)
void darknessTask(void* work);       // Ikarumi's darkness (type 48, major 112)
void ikarumiDashTask1P(void* work);  // Ikarumi's dash effect (types 49 and 50, major 80)
void ikarumiDashTask2P(void* work);
void EFSWallTask(void* work);        // the wall sparks of Vorlash's wall grab (type 54, major 80)

// The entry functions the scripts own (the wake-up attack, the dash attacks and
// the throw effects) are declared with their rows in player/moveRows.h.
