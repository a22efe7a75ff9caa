// Per-player state of the special moves that the fighter core reads (gauge and
// charge rules, movement pulls). Stand-ins until the moves land: each move's own
// unit will own its flag; until then they are all 0 or null here.
#pragma once

#include <cstdint>

struct PL_DATA;
struct FA_DATA;

extern uint8_t novaFlareFlag[2];       // Ravo holds the nova-flare stance
extern int8_t shadyCloudTouchFlag[2];  // that player's cloud touches the opponent
extern FA_DATA* gravityFA[2];          // Vorlash's live gravity well, null when none
extern int8_t earthGaleCtrlFlag[2];    // Lirel's wind corridor is live

// When the opponent's wind corridor is live and the fighter lies within it, the
// corridor's direction (4096ths of a turn); otherwise 0xffff. Until Lirel's move
// lands there is no corridor.
uint16_t checkEarthGaleArea(PL_DATA* pl);
