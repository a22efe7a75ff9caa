// The special moves: their entry functions in the special-move table (funcTbl,
// player/famain), and what the fighter core reads of them: per-player flags,
// counts and live slots of particular moves, and the wind-corridor check of
// movement. Each belongs to its move's unit; until the moves land the flags stay
// 0, the slots null and every entry function is the stand-in faPendingMove.
//
// A live slot kept here is an FA_REF: it reads as null once the move's slot has
// been freed or handed out again.
#pragma once

#include <cstdint>

#include "player/famain.h"

struct PL_DATA;

// Ravo, Solen, Dorak, Tamuron.
extern uint8_t novaFlareFlag[2];   // Ravo holds the nova-flare stance
extern FA_REF triangleFA[2];       // Ravo's live grab-shot slot
extern int8_t shellFlag[2];        // Solen's ice shell is up
extern int8_t prisonFlag[2];       // Solen's prison is live
extern FA_REF jyuzuFA[2];          // Tamuron's companion-orb slot
extern int8_t renenfuNum[2];       // Tamuron's talismans thrown
extern int8_t renenfuNum2[2];      // Tamuron's talismans settled

// Vorlash, Lirel, Ondrei, Zhal, Brond.
extern int8_t earthGaleCtrlFlag[2];    // Lirel's wind corridor is live
extern int8_t triCrescentCtrlFlag[2];  // Lirel's live crescent blades
extern FA_REF asteroidFA[2];           // Vorlash's live asteroid slot
extern FA_REF gravityFA[2];            // Vorlash's live gravity well
extern int8_t reflecterDashFlag[2];    // Ondrei's dash prism is live
extern int8_t prismNum[2];             // Ondrei's settled prisms
extern int8_t ondreiRingFlag[2];       // Ondrei's ring is live
extern uint8_t plasmaCannonFlag[2];    // Brond's plasma cannon is live
extern int16_t allRangeCtrlFlag[2];    // Brond's missiles in flight

// Ikarumi, Nessa, Fenro, Ylvane.
extern int8_t shadyCloudCtrlFlag[2];   // Ikarumi's cloud is live
extern int8_t shadyCloudTouchFlag[2];  // that cloud touches the opponent
extern int8_t preludeNum[2];           // Nessa's live traps
extern int8_t holyPurgeFlag[2];        // Nessa's holy purge is live
extern FA_REF optionFA[2];             // Nessa's fairy slot
extern int8_t bubbleMineFlag[2];       // Fenro's mine is live
extern int8_t flameChaserFlag[2];      // Ylvane's chaser is live

// When the opponent's wind corridor is live and the fighter lies within it, the
// corridor's direction in 4096ths of a turn; otherwise 0xffff.
uint16_t checkEarthGaleArea(PL_DATA* pl);

// ---- processes of the special moves -------------------------------------------
void shootSparkRain(void* work);     // Ravo's spark volley hand glow (type 24, major 80)
void renenfuManageTask(void* work);  // Tamuron's talisman manager (type 27, major 39)
void thunderBoltTask(void* work);    // Dorak's thunder bolt aura (type 28, major 80)
void fugojutsuFireTask(void* work);  // Tamuron's talisman volley fire (type 29, major 80)
void bonjiTask(void* work);          // Tamuron's binding spell (type 31, major 80)

// The entry functions of the moves are declared with their rows in
// player/moveRows.h.
