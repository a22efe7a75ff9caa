// Stand-ins for the special moves until they land: no move is live, and each
// entry function is faPendingMove (it lasts while its owner stays in the
// launching action). Delete a move's lines when it lands in its own unit.
#include "moves/moves.h"
#include "runtime/Tssvc.h"

// Gives the program one definition of each two-entry state array and of the area query below, then
// expands one macro line per entry function and task, so that code naming them links while no move
// is live. Nothing here writes to the arrays: the integer ones start at zero as static storage and
// keep that until other code stores into them. The names have external linkage, so a unit that
// brings its own definition of one needs the line here removed in the same change, or the link
// fails on a duplicate symbol.
uint8_t novaFlareFlag[2];
// Unlike the integer arrays around it, an FA_REF array begins in whatever state the type's own
// default initialisation gives, so a change to that type's constructor also changes what these
// entries hold at start-up.
FA_REF triangleFA[2];
int8_t shellFlag[2];
int8_t prisonFlag[2];
FA_REF jyuzuFA[2];
// Signed eight-bit entries hold -128 to 127, so a count kept here must stay at or below 127. This
// array and the next are separate objects: resetting one leaves the other as it was.
int8_t renenfuNum[2];
int8_t renenfuNum2[2];

int8_t earthGaleCtrlFlag[2];
int8_t triCrescentCtrlFlag[2];
FA_REF asteroidFA[2];
FA_REF gravityFA[2];
int8_t reflecterDashFlag[2];
int8_t prismNum[2];
int8_t ondreiRingFlag[2];
// Unsigned, unlike its int8_t neighbours: a stored 0xff reads back as 255 here but as -1 from
// them, so a test for a negative value can't work on this array.
uint8_t plasmaCannonFlag[2];
// Sixteen bits wide where the other integer arrays have eight, so code that clears it by byte
// count must use four bytes, not two. Any extern declaration has to repeat this exact type.
int16_t allRangeCtrlFlag[2];

int8_t shadyCloudCtrlFlag[2];
int8_t shadyCloudTouchFlag[2];
int8_t preludeNum[2];
int8_t holyPurgeFlag[2];
FA_REF optionFA[2];
int8_t bubbleMineFlag[2];
int8_t flameChaserFlag[2];

// Gives the same answer for every fighter and never reads the pointer, so a null argument makes no
// difference. The result is unsigned: it counts as true in a plain test and compares equal to
// 0xffff, but not to -1, since it widens to 65535. A caller that wants -1 has to cast it to
// int16_t first.
uint16_t checkEarthGaleArea(PL_DATA*) { return 0xffff; }

// ---- entry functions -------------------------------------------------------------

// Ravo
KS_PENDING_MOVE(sparkRain)
KS_PENDING_MOVE(flameShoot)
KS_PENDING_MOVE(flameShoot2)
KS_PENDING_MOVE(triangleHeat)
KS_PENDING_MOVE(burningTrail)
KS_PENDING_MOVE(novaFlare)
KS_PENDING_MOVE(novaFlareShot)
KS_PENDING_MOVE(burstEnd)
KS_PENDING_MOVE(godPhoenix)

// Solen
KS_PENDING_MOVE(freezitSpine)
KS_PENDING_MOVE(freezitLance)
KS_PENDING_MOVE(freezitLanceChild)
KS_PENDING_MOVE(freezitPrison)
KS_PENDING_MOVE(freezitSpear)
KS_PENDING_MOVE(freezitShell)
KS_PENDING_MOVE(blizzardTooth)

// Dorak
KS_PENDING_MOVE(elecTrigger)
KS_PENDING_MOVE(magnetAnchor)
KS_PENDING_MOVE(lightningSword)
KS_PENDING_MOVE(executionMother)
KS_PENDING_MOVE(executionChield)
KS_PENDING_MOVE(lightningLancer)
KS_PENDING_MOVE(thunderBreak)

// Tamuron
KS_PENDING_MOVE(onibidama)
KS_PENDING_MOVE(renenfu)
KS_PENDING_MOVE(gohoujin)
KS_PENDING_MOVE(kouraijyu)
KS_PENDING_MOVE(kongourin)
KS_PENDING_MOVE(fuda)
KS_PENDING_MOVE(jubakusatsu)

// Vorlash
KS_PENDING_MOVE(asteroidMother)
KS_PENDING_MOVE(asteroidBelt)
KS_PENDING_MOVE(gravityMother)
KS_PENDING_MOVE(gravityInfinity)
KS_PENDING_MOVE(meteoHammer)
KS_PENDING_MOVE(gravityBullet)
KS_PENDING_MOVE(meteoButcherRock)

// Lirel
KS_PENDING_MOVE(airCrescent)
KS_PENDING_MOVE(triCrescent)
KS_PENDING_MOVE(triCrescent2)
KS_PENDING_MOVE(mistralTrap)
KS_PENDING_MOVE(sylpheedDance)
KS_PENDING_MOVE(sylpheedStorm)
KS_PENDING_MOVE(airSlasher)
KS_PENDING_MOVE(vortexStream)
KS_PENDING_MOVE(earthGale)
KS_PENDING_MOVE(earthGale2)
KS_PENDING_MOVE(crescentCombination)
KS_PENDING_MOVE(crescentCombination2)
KS_PENDING_MOVE(sylpheedSlash)
KS_PENDING_MOVE(sylpheedSlash2)

// Ondrei
KS_PENDING_MOVE(prismReflecter)
KS_PENDING_MOVE(reflecterDash)
KS_PENDING_MOVE(seekerRay)
KS_PENDING_MOVE(shiningArrow)
KS_PENDING_MOVE(prismSealMother)
KS_PENDING_MOVE(prismSealChield)
KS_PENDING_MOVE(arcAngel)
KS_PENDING_MOVE(ondreiRing)

// Zhal
KS_PENDING_MOVE(imashime)
KS_PENDING_MOVE(dangerousFragrance)
KS_PENDING_MOVE(unmei)

// Brond
KS_PENDING_MOVE(stanChoreder)
KS_PENDING_MOVE(plasmaCannon)
KS_PENDING_MOVE(allRangeMissile)
KS_PENDING_MOVE(allRangeMissile2)
KS_PENDING_MOVE(towMissile)
KS_PENDING_MOVE(boostArmMother)
KS_PENDING_MOVE(boostArmChield)
KS_PENDING_MOVE(crackerParent)
KS_PENDING_MOVE(crackerChild)

// Ikarumi
KS_PENDING_MOVE(darksideSoul)
KS_PENDING_MOVE(daggersShadowParent)
KS_PENDING_MOVE(daggersShadowChild)
KS_PENDING_MOVE(blackSun)
KS_PENDING_MOVE(mirrorsCoffinMother)
KS_PENDING_MOVE(mirrorsCoffinChild)
KS_PENDING_MOVE(shadyCloud)
KS_PENDING_MOVE(darkWedge)
KS_PENDING_MOVE(negativeDrain)

// Nessa
KS_PENDING_MOVE(rabidlyCode)
KS_PENDING_MOVE(preludeKey)
KS_PENDING_MOVE(discode)
KS_PENDING_MOVE(sonicRhapsody)
KS_PENDING_MOVE(tyrantNoise)
KS_PENDING_MOVE(saintRequiemParent)
KS_PENDING_MOVE(saintRequiemChild)
KS_PENDING_MOVE(terrorSymphonyParent)
KS_PENDING_MOVE(terrorSymphonyChild)
KS_PENDING_MOVE(brutalHarpParent)
KS_PENDING_MOVE(brutalHarpChild)
KS_PENDING_MOVE(tinkerBell)
KS_PENDING_MOVE(holyPurgeMother)
KS_PENDING_MOVE(holyPurgeChild)

// Fenro
KS_PENDING_MOVE(hydroSpiral)
KS_PENDING_MOVE(hydroBlade)
KS_PENDING_MOVE(aquaGimletMother)
KS_PENDING_MOVE(aquaGimletChild)
KS_PENDING_MOVE(liquidTeethParent)
KS_PENDING_MOVE(liquidTeethChild)
KS_PENDING_MOVE(bubbleMine)
KS_PENDING_MOVE(aquaSplash)
KS_PENDING_MOVE(serpentPressMother)
KS_PENDING_MOVE(serpentPressChild)
KS_PENDING_MOVE(serpentPressWater)

// Ylvane
KS_PENDING_MOVE(atomicBurner)
KS_PENDING_MOVE(atomicBurner2)
KS_PENDING_MOVE(hyperNapalm)
KS_PENDING_MOVE(flareBlast)
KS_PENDING_MOVE(flareBlast2)
KS_PENDING_MOVE(flameChaser)
KS_PENDING_MOVE(blazeShotMother)
KS_PENDING_MOVE(blazeShotChild)
KS_PENDING_MOVE(bomberParent)
KS_PENDING_MOVE(bomberChild)

KS_PENDING_TASK(shootSparkRain)
KS_PENDING_TASK(renenfuManageTask)
KS_PENDING_TASK(thunderBoltTask)
KS_PENDING_TASK(fugojutsuFireTask)
KS_PENDING_TASK(bonjiTask)
