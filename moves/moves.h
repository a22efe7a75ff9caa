// What the fighter core reads of the special moves: per-player flags, counts and
// live slots of particular moves, and the wind-corridor check of movement. Each
// belongs to its move's unit; until the moves land they stay 0 or null.
#pragma once

#include <cstdint>

struct FA_DATA;
struct PL_DATA;

// Ravo, Solen, Dorak, Tamuron.
extern uint8_t novaFlareFlag[2];   // Ravo holds the nova-flare stance
extern FA_DATA* triangleFA[2];     // Ravo's live grab-shot slot
extern int8_t shellFlag[2];        // Solen's ice shell is up
extern int8_t prisonFlag[2];       // Solen's prison is live
extern FA_DATA* jyuzuFA[2];        // Tamuron's companion-orb slot
extern int8_t renenfuNum[2];       // Tamuron's talismans thrown
extern int8_t renenfuNum2[2];      // Tamuron's talismans settled

// Vorlash, Lirel, Ondrei, Zhal, Brond.
extern int8_t earthGaleCtrlFlag[2];    // Lirel's wind corridor is live
extern int8_t triCrescentCtrlFlag[2];  // Lirel's live crescent blades
extern FA_DATA* asteroidFA[2];         // Vorlash's live asteroid slot
extern FA_DATA* gravityFA[2];          // Vorlash's live gravity well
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
extern FA_DATA* optionFA[2];           // Nessa's fairy slot
extern int8_t bubbleMineFlag[2];       // Fenro's mine is live
extern int8_t flameChaserFlag[2];      // Ylvane's chaser is live

// When the opponent's wind corridor is live and the fighter lies within it, the
// corridor's direction in 4096ths of a turn; otherwise 0xffff.
uint16_t checkEarthGaleArea(PL_DATA* pl);
