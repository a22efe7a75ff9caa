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

// ---- entry functions of the special moves (rows of funcTbl) ---------------------
// The normal shot (rows 0 and 138) is the fighter core's (player/famain); the dash
// attacks, the wake-up attack and the throw effects are the fighter scripts'
// (fighters/fighters.h).
// Ravo
void sparkRain(FA_DATA* slot);  // row 4, shared with Ylvane
void flameShoot(FA_DATA* slot);  // row 99
void flameShoot2(FA_DATA* slot);  // row 100
void triangleHeat(FA_DATA* slot);  // row 102
void burningTrail(FA_DATA* slot);  // row 103
void novaFlare(FA_DATA* slot);  // row 106
void novaFlareShot(FA_DATA* slot);  // row 107
void burstEnd(FA_DATA* slot);  // row 108
void godPhoenix(FA_DATA* slot);  // row 113
// Solen
void freezitSpine(FA_DATA* slot);  // row 110
void freezitLance(FA_DATA* slot);  // row 111
void freezitLanceChild(FA_DATA* slot);  // row 112
void freezitPrison(FA_DATA* slot);  // row 114
void freezitSpear(FA_DATA* slot);  // row 115
void freezitShell(FA_DATA* slot);  // row 117
void blizzardTooth(FA_DATA* slot);  // row 123
// Dorak
void elecTrigger(FA_DATA* slot);  // row 18
void magnetAnchor(FA_DATA* slot);  // row 20
void lightningSword(FA_DATA* slot);  // row 21
void executionMother(FA_DATA* slot);  // row 29
void executionChield(FA_DATA* slot);  // row 30
void lightningLancer(FA_DATA* slot);  // row 59
void thunderBreak(FA_DATA* slot);  // row 61
// Tamuron
void onibidama(FA_DATA* slot);  // row 22
void renenfu(FA_DATA* slot);  // row 27
void gohoujin(FA_DATA* slot);  // row 28
void kouraijyu(FA_DATA* slot);  // row 34
void kongourin(FA_DATA* slot);  // row 38
void fuda(FA_DATA* slot);  // row 40
void jubakusatsu(FA_DATA* slot);  // row 44
// Vorlash
void asteroidMother(FA_DATA* slot);  // row 11
void asteroidBelt(FA_DATA* slot);  // row 12
void gravityMother(FA_DATA* slot);  // row 13
void gravityInfinity(FA_DATA* slot);  // row 14
void meteoHammer(FA_DATA* slot);  // row 19
void gravityBullet(FA_DATA* slot);  // row 26
void meteoButcherRock(FA_DATA* slot);  // row 39
// Lirel
void airCrescent(FA_DATA* slot);  // row 1
void triCrescent(FA_DATA* slot);  // row 2
void triCrescent2(FA_DATA* slot);  // row 3
void mistralTrap(FA_DATA* slot);  // row 5
void sylpheedDance(FA_DATA* slot);  // row 8
void sylpheedStorm(FA_DATA* slot);  // row 9
void airSlasher(FA_DATA* slot);  // row 23
void vortexStream(FA_DATA* slot);  // row 96
void earthGale(FA_DATA* slot);  // row 118
void earthGale2(FA_DATA* slot);  // row 119
void crescentCombination(FA_DATA* slot);  // row 124
void crescentCombination2(FA_DATA* slot);  // row 125
void sylpheedSlash(FA_DATA* slot);  // row 126
void sylpheedSlash2(FA_DATA* slot);  // row 127
// Ondrei
void prismReflecter(FA_DATA* slot);  // row 31
void reflecterDash(FA_DATA* slot);  // row 32
void seekerRay(FA_DATA* slot);  // row 33
void shiningArrow(FA_DATA* slot);  // row 35
void prismSealMother(FA_DATA* slot);  // row 36
void prismSealChield(FA_DATA* slot);  // row 37
void arcAngel(FA_DATA* slot);  // row 95
void ondreiRing(FA_DATA* slot);  // row 135
// Zhal
void imashime(FA_DATA* slot);  // row 101
void dangerousFragrance(FA_DATA* slot);  // row 104
void unmei(FA_DATA* slot);  // row 120
// Brond
void stanChoreder(FA_DATA* slot);  // row 62
void plasmaCannon(FA_DATA* slot);  // row 63
void allRangeMissile(FA_DATA* slot);  // row 65
void allRangeMissile2(FA_DATA* slot);  // row 66
void towMissile(FA_DATA* slot);  // row 67
void boostArmMother(FA_DATA* slot);  // row 69
void boostArmChield(FA_DATA* slot);  // row 70
void crackerParent(FA_DATA* slot);  // row 121
void crackerChild(FA_DATA* slot);  // row 122
// Ikarumi
void darksideSoul(FA_DATA* slot);  // row 86
void daggersShadowParent(FA_DATA* slot);  // row 87
void daggersShadowChild(FA_DATA* slot);  // row 88
void blackSun(FA_DATA* slot);  // row 90
void mirrorsCoffinMother(FA_DATA* slot);  // row 91
void mirrorsCoffinChild(FA_DATA* slot);  // row 92
void shadyCloud(FA_DATA* slot);  // row 93
void darkWedge(FA_DATA* slot);  // row 97
void negativeDrain(FA_DATA* slot);  // row 133
// Nessa
void rabidlyCode(FA_DATA* slot);  // row 64
void preludeKey(FA_DATA* slot);  // row 72
void discode(FA_DATA* slot);  // row 73
void sonicRhapsody(FA_DATA* slot);  // row 74
void tyrantNoise(FA_DATA* slot);  // row 75
void saintRequiemParent(FA_DATA* slot);  // row 76
void saintRequiemChild(FA_DATA* slot);  // row 77
void terrorSymphonyParent(FA_DATA* slot);  // row 78
void terrorSymphonyChild(FA_DATA* slot);  // row 79
void brutalHarpParent(FA_DATA* slot);  // row 80
void brutalHarpChild(FA_DATA* slot);  // row 81
void tinkerBell(FA_DATA* slot);  // row 134
void holyPurgeMother(FA_DATA* slot);  // row 136
void holyPurgeChild(FA_DATA* slot);  // row 137
// Fenro
void hydroSpiral(FA_DATA* slot);  // row 68
void hydroBlade(FA_DATA* slot);  // row 71
void aquaGimletMother(FA_DATA* slot);  // row 82
void aquaGimletChild(FA_DATA* slot);  // row 83
void liquidTeethParent(FA_DATA* slot);  // row 84
void liquidTeethChild(FA_DATA* slot);  // row 85
void bubbleMine(FA_DATA* slot);  // row 89
void aquaSplash(FA_DATA* slot);  // row 94
void serpentPressMother(FA_DATA* slot);  // row 128
void serpentPressChild(FA_DATA* slot);  // row 129
void serpentPressWater(FA_DATA* slot);  // row 130
// Ylvane
void atomicBurner(FA_DATA* slot);  // row 6
void atomicBurner2(FA_DATA* slot);  // row 7
void hyperNapalm(FA_DATA* slot);  // row 10
void flareBlast(FA_DATA* slot);  // row 15
void flareBlast2(FA_DATA* slot);  // row 16
void flameChaser(FA_DATA* slot);  // row 17
void blazeShotMother(FA_DATA* slot);  // row 24
void blazeShotChild(FA_DATA* slot);  // row 25
void bomberParent(FA_DATA* slot);  // row 131
void bomberChild(FA_DATA* slot);  // row 132
