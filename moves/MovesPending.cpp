// Stand-ins for the special moves' flags until the moves land: no move is live.
#include "moves/moves.h"

uint8_t novaFlareFlag[2];
FA_DATA* triangleFA[2];
int8_t shellFlag[2];
int8_t prisonFlag[2];
FA_DATA* jyuzuFA[2];
int8_t renenfuNum[2];
int8_t renenfuNum2[2];

int8_t earthGaleCtrlFlag[2];
int8_t triCrescentCtrlFlag[2];
FA_DATA* asteroidFA[2];
FA_DATA* gravityFA[2];
int8_t reflecterDashFlag[2];
int8_t prismNum[2];
int8_t ondreiRingFlag[2];
uint8_t plasmaCannonFlag[2];
int16_t allRangeCtrlFlag[2];

int8_t shadyCloudCtrlFlag[2];
int8_t shadyCloudTouchFlag[2];
int8_t preludeNum[2];
int8_t holyPurgeFlag[2];
FA_DATA* optionFA[2];
int8_t bubbleMineFlag[2];
int8_t flameChaserFlag[2];

uint16_t checkEarthGaleArea(PL_DATA*) { return 0xffff; }
