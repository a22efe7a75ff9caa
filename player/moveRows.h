// The rows of the special-move table funcTbl (player/famain): each row's number,
// its name in code (MV_*), its entry function and the fighter who owns it,
// declared once here. The table, the MV_* constants, the entry functions'
// declarations and the rows' debug names are all made from this list.
//
// Row 0 is the normal shot (row 138 a second entry that nothing starts), 42 the
// wake-up attack, 45 + fighter the dash attacks; rows 41, 43, 58, 60, 98, 105,
// 109 and 116 are throw effects. A move's entry function lives in its fighter's
// folder under moves/ (fighters/ for the scripts' rows).
#pragma once

#include <cstdint>

#include "state/records.h"

// Owner of a row that belongs to every fighter.
constexpr int MOVE_SHARED = -1;

// X(row, NAME, entry function, owning fighter), one line per row, in order.
#define KS_MOVE_ROWS(X) \
    X(  0, NORMAL_SHOT,             normalShot,              MOVE_SHARED) \
    X(  1, AIR_CRESCENT,            airCrescent,             FT_LIREL) \
    X(  2, TRI_CRESCENT,            triCrescent,             FT_LIREL) \
    X(  3, TRI_CRESCENT2,           triCrescent2,            FT_LIREL) \
    X(  4, SPARK_RAIN,              sparkRain,               FT_RAVO) \
    X(  5, MISTRAL_TRAP,            mistralTrap,             FT_LIREL) \
    X(  6, ATOMIC_BURNER,           atomicBurner,            FT_YLVANE) \
    X(  7, ATOMIC_BURNER2,          atomicBurner2,           FT_YLVANE) \
    X(  8, SYLPHEED_DANCE,          sylpheedDance,           FT_LIREL) \
    X(  9, SYLPHEED_STORM,          sylpheedStorm,           FT_LIREL) \
    X( 10, HYPER_NAPALM,            hyperNapalm,             FT_YLVANE) \
    X( 11, ASTEROID_MOTHER,         asteroidMother,          FT_VORLASH) \
    X( 12, ASTEROID_BELT,           asteroidBelt,            FT_VORLASH) \
    X( 13, GRAVITY_MOTHER,          gravityMother,           FT_VORLASH) \
    X( 14, GRAVITY_INFINITY,        gravityInfinity,         FT_VORLASH) \
    X( 15, FLARE_BLAST,             flareBlast,              FT_YLVANE) \
    X( 16, FLARE_BLAST2,            flareBlast2,             FT_YLVANE) \
    X( 17, FLAME_CHASER,            flameChaser,             FT_YLVANE) \
    X( 18, ELEC_TRIGGER,            elecTrigger,             FT_DORAK) \
    X( 19, METEO_HAMMER,            meteoHammer,             FT_VORLASH) \
    X( 20, MAGNET_ANCHOR,           magnetAnchor,            FT_DORAK) \
    X( 21, LIGHTNING_SWORD,         lightningSword,          FT_DORAK) \
    X( 22, ONIBIDAMA,               onibidama,               FT_TAMURON) \
    X( 23, AIR_SLASHER,             airSlasher,              FT_LIREL) \
    X( 24, BLAZE_SHOT_MOTHER,       blazeShotMother,         FT_YLVANE) \
    X( 25, BLAZE_SHOT_CHILD,        blazeShotChild,          FT_YLVANE) \
    X( 26, GRAVITY_BULLET,          gravityBullet,           FT_VORLASH) \
    X( 27, RENENFU,                 renenfu,                 FT_TAMURON) \
    X( 28, GOHOUJIN,                gohoujin,                FT_TAMURON) \
    X( 29, EXECUTION_MOTHER,        executionMother,         FT_DORAK) \
    X( 30, EXECUTION_CHIELD,        executionChield,         FT_DORAK) \
    X( 31, PRISM_REFLECTER,         prismReflecter,          FT_ONDREI) \
    X( 32, REFLECTER_DASH,          reflecterDash,           FT_ONDREI) \
    X( 33, SEEKER_RAY,              seekerRay,               FT_ONDREI) \
    X( 34, KOURAIJYU,               kouraijyu,               FT_TAMURON) \
    X( 35, SHINING_ARROW,           shiningArrow,            FT_ONDREI) \
    X( 36, PRISM_SEAL_MOTHER,       prismSealMother,         FT_ONDREI) \
    X( 37, PRISM_SEAL_CHIELD,       prismSealChield,         FT_ONDREI) \
    X( 38, KONGOURIN,               kongourin,               FT_TAMURON) \
    X( 39, METEO_BUTCHER_ROCK,      meteoButcherRock,        FT_VORLASH) \
    X( 40, FUDA,                    fuda,                    FT_TAMURON) \
    X( 41, ONDREI_THROW_EFFECT,     ondreiThrowEffect,       FT_ONDREI) \
    X( 42, WAKE_UP_ATTACK,          wakeUpAttack,            MOVE_SHARED) \
    X( 43, LIREL_THROW_EFFECT,      lirelThrowEffect,        FT_LIREL) \
    X( 44, JUBAKUSATSU,             jubakusatsu,             FT_TAMURON) \
    X( 45, RAVO_ABA,                ravoABA,                 FT_RAVO) \
    X( 46, SOLEN_ABA,               solenABA,                FT_SOLEN) \
    X( 47, DORAK_ABA,               dorakABA,                FT_DORAK) \
    X( 48, TAMURON_ABA,             tamuronABA,              FT_TAMURON) \
    X( 49, VORLASH_ABA,             vorlashABA,              FT_VORLASH) \
    X( 50, LIREL_ABA,               lirelABA,                FT_LIREL) \
    X( 51, ONDREI_ABA,              ondreiABA,               FT_ONDREI) \
    X( 52, ZHAL_ABA,                zhalABA,                 FT_ZHAL) \
    X( 53, BROND_ABA,               brondABA,                FT_BROND) \
    X( 54, IKARUMI_ABA,             ikarumiABA,              FT_IKARUMI) \
    X( 55, NESSA_ABA,               nessaABA,                FT_NESSA) \
    X( 56, FENRO_ABA,               fenroABA,                FT_FENRO) \
    X( 57, YLVANE_ABA,              ylvaneABA,               FT_YLVANE) \
    X( 58, FUUMETSU,                fuumetsu,                FT_TAMURON) \
    X( 59, LIGHTNING_LANCER,        lightningLancer,         FT_DORAK) \
    X( 60, YLVANE_THROW_EFFECT,     ylvaneThrowEffect,       FT_YLVANE) \
    X( 61, THUNDER_BREAK,           thunderBreak,            FT_DORAK) \
    X( 62, STAN_CHOREDER,           stanChoreder,            FT_BROND) \
    X( 63, PLASMA_CANNON,           plasmaCannon,            FT_BROND) \
    X( 64, RABIDLY_CODE,            rabidlyCode,             FT_NESSA) \
    X( 65, ALL_RANGE_MISSILE,       allRangeMissile,         FT_BROND) \
    X( 66, ALL_RANGE_MISSILE2,      allRangeMissile2,        FT_BROND) \
    X( 67, TOW_MISSILE,             towMissile,              FT_BROND) \
    X( 68, HYDRO_SPIRAL,            hydroSpiral,             FT_FENRO) \
    X( 69, BOOST_ARM_MOTHER,        boostArmMother,          FT_BROND) \
    X( 70, BOOST_ARM_CHIELD,        boostArmChield,          FT_BROND) \
    X( 71, HYDRO_BLADE,             hydroBlade,              FT_FENRO) \
    X( 72, PRELUDE_KEY,             preludeKey,              FT_NESSA) \
    X( 73, DISCODE,                 discode,                 FT_NESSA) \
    X( 74, SONIC_RHAPSODY,          sonicRhapsody,           FT_NESSA) \
    X( 75, TYRANT_NOISE,            tyrantNoise,             FT_NESSA) \
    X( 76, SAINT_REQUIEM_PARENT,    saintRequiemParent,      FT_NESSA) \
    X( 77, SAINT_REQUIEM_CHILD,     saintRequiemChild,       FT_NESSA) \
    X( 78, TERROR_SYMPHONY_PARENT,  terrorSymphonyParent,    FT_NESSA) \
    X( 79, TERROR_SYMPHONY_CHILD,   terrorSymphonyChild,     FT_NESSA) \
    X( 80, BRUTAL_HARP_PARENT,      brutalHarpParent,        FT_NESSA) \
    X( 81, BRUTAL_HARP_CHILD,       brutalHarpChild,         FT_NESSA) \
    X( 82, AQUA_GIMLET_MOTHER,      aquaGimletMother,        FT_FENRO) \
    X( 83, AQUA_GIMLET_CHILD,       aquaGimletChild,         FT_FENRO) \
    X( 84, LIQUID_TEETH_PARENT,     liquidTeethParent,       FT_FENRO) \
    X( 85, LIQUID_TEETH_CHILD,      liquidTeethChild,        FT_FENRO) \
    X( 86, DARKSIDE_SOUL,           darksideSoul,            FT_IKARUMI) \
    X( 87, DAGGERS_SHADOW_PARENT,   daggersShadowParent,     FT_IKARUMI) \
    X( 88, DAGGERS_SHADOW_CHILD,    daggersShadowChild,      FT_IKARUMI) \
    X( 89, BUBBLE_MINE,             bubbleMine,              FT_FENRO) \
    X( 90, BLACK_SUN,               blackSun,                FT_IKARUMI) \
    X( 91, MIRRORS_COFFIN_MOTHER,   mirrorsCoffinMother,     FT_IKARUMI) \
    X( 92, MIRRORS_COFFIN_CHILD,    mirrorsCoffinChild,      FT_IKARUMI) \
    X( 93, SHADY_CLOUD,             shadyCloud,              FT_IKARUMI) \
    X( 94, AQUA_SPLASH,             aquaSplash,              FT_FENRO) \
    X( 95, ARC_ANGEL,               arcAngel,                FT_ONDREI) \
    X( 96, VORTEX_STREAM,           vortexStream,            FT_LIREL) \
    X( 97, DARK_WEDGE,              darkWedge,               FT_IKARUMI) \
    X( 98, NESSA_THROW_EFFECT,      nessaThrowEffect,        FT_NESSA) \
    X( 99, FLAME_SHOOT,             flameShoot,              FT_RAVO) \
    X(100, FLAME_SHOOT2,            flameShoot2,             FT_RAVO) \
    X(101, IMASHIME,                imashime,                FT_ZHAL) \
    X(102, TRIANGLE_HEAT,           triangleHeat,            FT_RAVO) \
    X(103, BURNING_TRAIL,           burningTrail,            FT_RAVO) \
    X(104, DANGEROUS_FRAGRANCE,     dangerousFragrance,      FT_ZHAL) \
    X(105, BLAZE_CORE,              blazeCore,               FT_RAVO) \
    X(106, NOVA_FLARE,              novaFlare,               FT_RAVO) \
    X(107, NOVA_FLARE_SHOT,         novaFlareShot,           FT_RAVO) \
    X(108, BURST_END,               burstEnd,                FT_RAVO) \
    X(109, IKARUMI_THROW_EFFECT,    ikarumiThrowEffect,      FT_IKARUMI) \
    X(110, FREEZIT_SPINE,           freezitSpine,            FT_SOLEN) \
    X(111, FREEZIT_LANCE,           freezitLance,            FT_SOLEN) \
    X(112, FREEZIT_LANCE_CHILD,     freezitLanceChild,       FT_SOLEN) \
    X(113, GOD_PHOENIX,             godPhoenix,              FT_RAVO) \
    X(114, FREEZIT_PRISON,          freezitPrison,           FT_SOLEN) \
    X(115, FREEZIT_SPEAR,           freezitSpear,            FT_SOLEN) \
    X(116, FREEZIT_NEEDLE,          freezitNeedle,           FT_SOLEN) \
    X(117, FREEZIT_SHELL,           freezitShell,            FT_SOLEN) \
    X(118, EARTH_GALE,              earthGale,               FT_LIREL) \
    X(119, EARTH_GALE2,             earthGale2,              FT_LIREL) \
    X(120, UNMEI,                   unmei,                   FT_ZHAL) \
    X(121, CRACKER_PARENT,          crackerParent,           FT_BROND) \
    X(122, CRACKER_CHILD,           crackerChild,            FT_BROND) \
    X(123, BLIZZARD_TOOTH,          blizzardTooth,           FT_SOLEN) \
    X(124, CRESCENT_COMBINATION,    crescentCombination,     FT_LIREL) \
    X(125, CRESCENT_COMBINATION2,   crescentCombination2,    FT_LIREL) \
    X(126, SYLPHEED_SLASH,          sylpheedSlash,           FT_LIREL) \
    X(127, SYLPHEED_SLASH2,         sylpheedSlash2,          FT_LIREL) \
    X(128, SERPENT_PRESS_MOTHER,    serpentPressMother,      FT_FENRO) \
    X(129, SERPENT_PRESS_CHILD,     serpentPressChild,       FT_FENRO) \
    X(130, SERPENT_PRESS_WATER,     serpentPressWater,       FT_FENRO) \
    X(131, BOMBER_PARENT,           bomberParent,            FT_YLVANE) \
    X(132, BOMBER_CHILD,            bomberChild,             FT_YLVANE) \
    X(133, NEGATIVE_DRAIN,          negativeDrain,           FT_IKARUMI) \
    X(134, TINKER_BELL,             tinkerBell,              FT_NESSA) \
    X(135, ONDREI_RING,             ondreiRing,              FT_ONDREI) \
    X(136, HOLY_PURGE_MOTHER,       holyPurgeMother,         FT_NESSA) \
    X(137, HOLY_PURGE_CHILD,        holyPurgeChild,          FT_NESSA) \
    X(138, NORMAL_SHOT_SPARE,       normalShot,              MOVE_SHARED)

// The row numbers: what a slot's `move` holds and startFA takes.
enum MOVE_ROW : uint16_t {
// Takes two of the four columns, the row number and the name, and drops the other two. X(42,
// WAKE_UP_ATTACK, wakeUpAttack, MOVE_SHARED) thus becomes MV_WAKE_UP_ATTACK = 42. The value comes
// from the number written in the row and not from the row's place in the list, so moving a line
// does not change its constant. Two rows given the same number would still compile here, because
// enumerators may share a value, while a repeated name is an error.
#define KS_MOVE_ROW_ENUM(row, name, entry, owner) MV_##name = row,
    // The list macro applies whatever macro it is given to each row, which is how one list can
    // yield constants here and declarations below. Each row leaves a comma behind it, the last one
    // too, and C++ allows that trailing comma in an enum. A comma or semicolon that belongs to one
    // use must stay in the per-row macro, never in the list, or the other uses would break.
    KS_MOVE_ROWS(KS_MOVE_ROW_ENUM)
#undef KS_MOVE_ROW_ENUM
};
// One more than the last row number: rows run 0 to 138 without a gap, so 138 + 1 = 139. It is
// written by hand and not counted from the list, so a new row 139 means raising this to 140 in the
// same change. The 0..138 ranges given for moveRowName and moveRowOwner below move with it.
constexpr int FUNC_TBL_NUM = 139;

// The entry functions: each takes its slot and returns when the move is over.
#define KS_MOVE_ROW_DECL(row, name, entry, owner) void entry(FA_DATA* slot);
// Each row expands to one full declaration with its own semicolon, so none follows this line. Rows
// 0 and 138 both name normalShot, which declares the same function twice; C++ accepts repeated
// identical declarations, so two rows may share an entry function. The row number, name and owner
// are dropped here, so a mistyped owner would show up only where an expansion uses that column. A
// new row also needs a definition of its entry function with exactly this signature, or whatever
// uses it fails to link.
KS_MOVE_ROWS(KS_MOVE_ROW_DECL)
#undef KS_MOVE_ROW_DECL

// The row's entry function name ("flameShoot"), for debug displays and tests;
// null outside 0..138.
const char* moveRowName(int row);
// The fighter who owns a row (FT_*), MOVE_SHARED for rows of every fighter, or
// -2 outside 0..138.
int moveRowOwner(int row);
