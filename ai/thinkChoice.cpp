// The CPU opponent's choice of special moves: which of its fighter's specials a
// side fires, and when. A priority list by distance band and chance, a list by
// range for answering an enemy special, a list against an enemy object, the trap
// moves; before a move is fired, its time to strike is weighed against a shot
// coming at the fighter head-on. The chosen move goes to setSpecial2.
#include "ai/Think.h"
#include "moves/moves.h"
#include "player/plact.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "state/actions/brondActions.h"
#include "state/actions/dorakActions.h"
#include "state/actions/fenroActions.h"
#include "state/actions/ikarumiActions.h"
#include "state/actions/lirelActions.h"
#include "state/actions/nessaActions.h"
#include "state/actions/ondreiActions.h"
#include "state/actions/ravoActions.h"
#include "state/actions/solenActions.h"
#include "state/actions/tamuronActions.h"
#include "state/actions/vorlashActions.h"
#include "state/actions/ylvaneActions.h"
#include "state/actions/zhalActions.h"
#include "state/records.h"

namespace {

constexpr TH_TIMERAG N{0, 9999};  // a column for which the fighter has no move

}  // namespace

// Columns: SHOOT_W, SHOOT_S0, SPECIAL1..SPECIAL20. {frames until the move
// strikes, half-width of the sector it covers (2048 the whole circle)}.
const TH_TIMERAG specialTimerag[13][22] = {
    {{17, 256}, {24, 512}, {19, 512}, {0, 512}, {28, 2048}, {0, 2048}, {0, 2048}, {24, 1024}, {30, 2048},
     {0, 2048}, {11, 512}, {75, 0}, {20, 512}, N, N, N, N, N, N, N, N, N},  // Ravo
    {{19, 256}, {29, 256}, {22, 2048}, {34, 0}, {22, 1024}, {40, 2048}, {0, 2048}, {0, 2048}, {0, 2048},
     {14, 512}, N, N, N, N, N, N, N, N, N, N, N, N},  // Solen
    {{18, 256}, {29, 256}, {27, 256}, {0, 256}, {0, 256}, {0, 256}, {23, 1024}, {28, 512}, {0, 512},
     {0, 512}, {35, 512}, {0, 512}, {0, 512}, {75, 0}, N, N, N, {24, 1024}, N, N, N, N},  // Dorak
    {{27, 256}, {32, 256}, {22, 512}, {90, 0}, {34, 512}, {0, 512}, {38, 2048}, {0, 2048}, {0, 2048},
     {0, 2048}, {0, 2048}, {17, 2048}, {0, 2048}, N, N, {26, 512}, N, N, N, N, N, N},  // Tamuron
    {{17, 256}, {27, 256}, {34, 2048}, {37, 2048}, {68, 0}, {37, 0}, {10, 512}, {0, 512}, {0, 512},
     {36, 512}, {0, 512}, {0, 512}, {0, 512}, {0, 512}, {0, 512}, {47, 0}, N, N, N, N, N, N},  // Vorlash
    {{16, 256}, {27, 2048}, {27, 0}, {27, 0}, {30, 512}, {65, 0}, {47, 512}, {0, 512}, {0, 512},
     {100, 0}, {33, 2048}, {0, 2048}, {0, 512}, {0, 512}, {0, 2048}, {0, 2048}, {7, 2048}, {25, 0},
     N, N, N, N},  // Lirel
    {{20, 256}, {26, 256}, {51, 2048}, {28, 2048}, {0, 2048}, {32, 0}, {51, 512}, {48, 0}, {70, 768},
     {0, 768}, {0, 768}, {40, 512}, N, N, N, N, N, N, N, N, N, N},  // Ondrei
    {{19, 256}, {23, 256}, {93, 0}, {20, 0}, {0, 0}, {26, 512}, {0, 512}, {26, 0}, {0, 0}, {48, 0},
     {50, 0}, N, N, N, N, N, N, N, N, N, N, N},  // Zhal
    {{17, 256}, {24, 256}, {26, 512}, {23, 256}, {0, 0}, {23, 0}, {0, 0}, {23, 1024}, {0, 1024},
     {0, 1024}, {70, 2048}, {19, 2048}, {47, 512}, N, N, N, N, N, N, N, N, N},  // Brond
    {{20, 256}, {29, 512}, {52, 0}, {0, 0}, {70, 0}, {32, 1024}, {0, 1024}, {22, 2048}, {0, 2048},
     {43, 2048}, {0, 2048}, {0, 2048}, {109, 0}, {32, 2048}, N, N, N, N, N, N, N, N},  // Ikarumi
    {{17, 256}, {30, 512}, {28, 0}, {41, 0}, {41, 0}, {105, 0}, {68, 2048}, {0, 2048}, {29, 2048},
     {41, 2048}, {41, 0}, {70, 2048}, N, N, N, N, N, N, N, N, N, N},  // Nessa
    {{16, 256}, {22, 256}, {27, 512}, {0, 512}, {0, 512}, {0, 512}, {34, 2048}, {0, 2048}, {0, 2048},
     {23, 0}, {0, 0}, {7, 2048}, {30, 1024}, {39, 1024}, {0, 1024}, N, N, N, N, N, N, N},  // Fenro
    {{19, 256}, {25, 512}, {40, 512}, {0, 512}, {15, 2048}, {34, 512}, {0, 512}, {63, 0}, {58, 512},
     {0, 512}, {27, 1024}, N, N, N, N, N, N, N, N, N, N, N},  // Ylvane
};

namespace {
constexpr int16_t ANY = 9999;  // no upper bound of a priority entry's band
constexpr TH_PRIORITY NONE{0, 0, 0, 0, 0, 0};
}  // namespace

// {action, method, near, far, percent, dashFirst}: applies when
// near^2 < enemyDist2 < far^2.
const TH_PRIORITY priorityData[13][7] = {
    // Ravo
    {{RAVO_TRIANGLE_SEND, 3, 0, ANY, 90, 0}, {RAVO_SPARK_RAIN, 5, 500, 2500, 30, 0},
     {RAVO_NOVA_STANCE, 3, 1000, ANY, 30, 1}, {RAVO_BURST_END, 0, 0, 500, 30, 0},
     {RAVO_BURNING_TRAIL, 0, 500, 2000, 30, 0}, {RAVO_TRIANGLE_HEAT, 3, 500, 2000, 30, 0},
     {RAVO_GOD_PHOENIX, 5, 500, 3000, 30, 0}},
    // Solen
    {{SOLEN_FREEZIT_SPINE, 0, 300, 1000, 30, 0}, {SOLEN_FREEZIT_SHELL, 3, 2000, ANY, 30, 1},
     {SOLEN_FREEZIT_PRISON, 3, 0, 1000, 30, 0}, {SOLEN_FREEZIT_SPEAR, 3, 2000, ANY, 30, 0},
     {SOLEN_BLIZZARD_TOOTH, 5, 0, 1000, 20, 0},
     NONE, NONE},
    // Dorak
    {{DORAK_LIGHTNING_SWORD, 0, 500, 1000, 30, 0}, {DORAK_MAGNET_ANCHOR, 5, 1000, 3000, 30, 0},
     {DORAK_EXECUTION, 3, 1000, 2700, 30, 0}, {DORAK_THUNDER_BREAK, 3, 2000, ANY, 30, 1},
     {DORAK_LIGHTNING_LANCER, 3, 1000, 3000, 30, 0}, {DORAK_LIGHTNING_SWORD, 0, 500, 900, 30, 0}, NONE},
    // Tamuron
    {{TAMURON_KONGOURIN, 0, 0, 500, 30, 0}, {TAMURON_RENENFU, 3, 1200, ANY, 40, 0},
     {TAMURON_KOURAIJYU, 3, 1500, ANY, 30, 0}, {TAMURON_GOHOUJIN, 3, 0, ANY, 40, 1},
     {TAMURON_JUBAKUSATSU, 3, 1500, ANY, 30, 0}, {TAMURON_RENENFU, 3, 1200, ANY, 40, 0}, NONE},
    // Vorlash
    {{VORLASH_SEND_ROCK, 3, 2000, ANY, 60, 0}, {VORLASH_SEND_ROCKS, 3, 2000, ANY, 60, 0},
     {VORLASH_BUTCHER_GRAB, 0, 0, 380, 30, 0}, {VORLASH_ASTEROID_FIELD, 3, 2000, ANY, 30, 1},
     {VORLASH_WALL_GRAB, 0, 500, 1000, 30, 0}, {VORLASH_METEO_HAMMER, 0, 1000, 3000, 30, 0},
     {VORLASH_GRAVITY_FIELD, 3, 2000, ANY, 30, 0}},
    // Lirel
    {{LIREL_TRI_CRESCENT2, 3, 0, ANY, 100, 0}, {LIREL_SYLPHEED_SLASH, 0, 0, 1000, 30, 0},
     {LIREL_TRI_CRESCENT, 3, 1000, ANY, 30, 0}, {LIREL_SUPER_DASH, 0, 2000, ANY, 30, 0},
     {LIREL_VORTEX_STREAM, 0, 500, 2000, 30, 0}, {LIREL_EARTH_GALE, 3, 2000, ANY, 30, 0},
     {LIREL_SYLPHEED_DANCE, 3, 2000, ANY, 30, 1}},
    // Ondrei
    {{ONDREI_PRISM_REFLECTER, 3, 1200, ANY, 30, 1}, {ONDREI_SEEKER_RAY, 0, 1000, ANY, 40, 0},
     {ONDREI_TRINITY, 3, 1000, ANY, 40, 0}, {ONDREI_REFLECTER_DASH, 3, 1200, ANY, 30, 1},
     {ONDREI_SEAL_FORM3, 5, 500, ANY, 30, 0}, {ONDREI_ARC_ANGEL, 4, 1000, ANY, 30, 0},
     {ONDREI_RING, 3, 500, 3000, 30, 0}},
    // Zhal
    {{ZHAL_SHUDDER, 3, 0, ANY, 80, 0}, {ZHAL_DIMENSION, 3, 500, ANY, 40, 0}, {ZHAL_CHAIN_SWORD, 3, 500, 3000, 30, 0},
     {ZHAL_TWILIGHT, 3, 1000, ANY, 35, 0}, {ZHAL_TIME_STOP, 3, 1000, ANY, 35, 0},
     NONE, NONE},
    // Brond
    {{BROND_BOOST_ARM, 3, 1000, ANY, 30, 0}, {BROND_STAN_CHOREDER, 5, 500, 1700, 30, 0},
     {BROND_PLASMA_CANNON, 3, 500, 1700, 30, 0}, {BROND_CRACKER, 5, 1000, ANY, 25, 0},
     {BROND_ALL_RANGE_MISSILE, 3, 2000, ANY, 25, 0},
     NONE, NONE},
    // Ikarumi
    {{IKARUMI_NEGATIVE_GRAB, 0, 0, 380, 30, 0}, {IKARUMI_DAGGERS_SHADOW, 3, 500, ANY, 30, 0},
     {IKARUMI_SHADY_CLOUD, 3, 1500, ANY, 30, 1}, {IKARUMI_BLACK_SUN, 3, 500, 3000, 30, 0},
     {IKARUMI_MIRRORS_COFFIN, 0, 1500, ANY, 30, 0}, {IKARUMI_DARK_WEDGE, 0, 1500, ANY, 30, 0},
     {IKARUMI_DARKNESS, 3, 2500, ANY, 30, 1}},
    // Nessa
    {{NESSA_PRELUDE_KEY, 3, 500, ANY, 40, 1}, {NESSA_BRUTAL_HARP, 3, 1500, ANY, 60, 1},
     {NESSA_HOLY_PURGE, 3, 500, 2000, 30, 1}, {NESSA_SAINT_REQUIEM, 0, 500, 1600, 50, 0},
     {NESSA_BELL_FOLLOW, 3, 0, ANY, 60, 0}, {NESSA_BELL_RING, 3, 500, ANY, 60, 0},
     {NESSA_RABIDLY_CODE, 3, 500, ANY, 30, 0}},
    // Fenro
    {{FENRO_LIQUID_TEETH, 3, 1000, 4000, 30, 0}, {FENRO_HYDRO_BLADE, 0, 0, 1400, 30, 0},
     {FENRO_BUBBLE_MINE, 3, 500, 2000, 40, 1}, {FENRO_AQUA_GIMLET, 3, 500, 3000, 30, 0},
     {FENRO_SERPENT_PRESS, 0, 500, 1100, 30, 0},
     NONE, NONE},
    // Ylvane
    {{YLVANE_FLAME_CHASER, 3, 2000, ANY, 30, 1}, {YLVANE_SPARK_RAIN, 5, 500, 1500, 30, 0},
     {YLVANE_FLARE_BLAST, 0, 100, 600, 30, 0}, {YLVANE_ATOMIC_BURNER, 0, 300, 700, 30, 0},
     {YLVANE_BOMBER, 3, 1000, 3000, 30, 0}, {YLVANE_HYPER_NAPALM, 3, 1000, 3000, 30, 0},
     {YLVANE_SPARK_RAIN, 5, 500, 1500, 30, 0}},
};

// The number of used entries of rangeOfSpecial, [range][fighter].
const uint8_t rangeNumber[4][13] = {
    {0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 3, 1},
    {1, 2, 1, 1, 0, 2, 0, 0, 3, 2, 3, 2, 2},
    {0, 0, 4, 3, 4, 5, 5, 0, 3, 5, 4, 1, 5},
    {0, 0, 3, 3, 5, 5, 5, 0, 4, 5, 5, 1, 5},
};

// The moves answering an enemy special, by range and fighter: {action, method}.
const TH_MOVE rangeOfSpecial[4][13][10] = {
    {
        {},                                     // Ravo
        {{SOLEN_FREEZIT_SPINE, 0, 0}},                           // Solen
        {},                                     // Dorak
        {{TAMURON_KONGOURIN, 0, 0}},                           // Tamuron
        {{VORLASH_BUTCHER_GRAB, 0, 0}},                           // Vorlash
        {},                                     // Lirel
        {},                                     // Ondrei
        {},                                     // Zhal
        {{BROND_PLASMA_CANNON, 3, 0}},                           // Brond
        {{IKARUMI_NEGATIVE_GRAB, 0, 0}},                           // Ikarumi
        {{NESSA_TYRANT_NOISE, 0, 0}},                           // Nessa
        {{FENRO_HYDRO_BLADE, 0, 0}, {FENRO_AQUA_SPLASH, 0, 0}, {FENRO_BUBBLE_MINE, 3, 0}},   // Fenro
        {{YLVANE_FLARE_BLAST, 0, 0}},                           // Ylvane
    },
    {
        {{RAVO_BURST_END, 0, 0}},  // Ravo
        {{SOLEN_FREEZIT_SPINE, 0, 0}, {SOLEN_BLIZZARD_TOOTH, 0, 0}},  // Solen
        {{DORAK_LIGHTNING_SWORD, 0, 0}},  // Dorak
        {{TAMURON_KONGOURIN, 0, 0}},  // Tamuron
        {},  // Vorlash
        {{LIREL_SUPER_DASH, 0, 0}, {LIREL_VORTEX_STREAM, 5, 0}},  // Lirel
        {},  // Ondrei
        {},  // Zhal
        {{BROND_PLASMA_CANNON, 3, 0}, {BROND_STAN_CHOREDER, 5, 0}, {BROND_BOOST_ARM, 3, 0}},  // Brond
        {{IKARUMI_SHADY_CLOUD, 3, 0}, {IKARUMI_DAGGERS_SHADOW, 6, 0}},  // Ikarumi
        {{NESSA_RABIDLY_CODE, 6, 0}, {NESSA_PRELUDE_KEY, 3, 0}, {NESSA_PRELUDE_KEY, 3, 0}},  // Nessa
        {{FENRO_BUBBLE_MINE, 3, 0}, {FENRO_AQUA_GIMLET, 3, 0}},  // Fenro
        {{YLVANE_SPARK_RAIN, 0, 0}, {YLVANE_FLARE_BLAST, 0, 0}},  // Ylvane
    },
    {
        {},  // Ravo
        {},  // Solen
        // Dorak
        {{DORAK_MAGNET_ANCHOR, 5, 0}, {DORAK_EXECUTION, 3, 0}, {DORAK_THUNDER_BREAK, 3, 0},
         {DORAK_LIGHTNING_LANCER, 3, 0}},
        {{TAMURON_KOURAIJYU, 3, 0}, {TAMURON_RENENFU, 3, 0}, {TAMURON_JUBAKUSATSU, 3, 0}},  // Tamuron
        // Vorlash
        {{VORLASH_ASTEROID_FIELD, 3, 0}, {VORLASH_GRAVITY_FIELD, 3, 0}, {VORLASH_METEO_HAMMER, 0, 0},
         {VORLASH_SEND_ROCK, 3, 0}},
        // Lirel
        {{LIREL_AIR_CRESCENT, 0, 0}, {LIREL_AIR_CRESCENT2, 0, 0}, {LIREL_TRI_CRESCENT, 3, 0}, {LIREL_SUPER_DASH, 0, 0},
         {LIREL_SYLPHEED_DANCE, 3, 0}},
        // Ondrei
        {{ONDREI_TRINITY, 0, 0}, {ONDREI_SEAL_FORM3, 5, 0}, {ONDREI_SEEKER_RAY, 3, 0}, {ONDREI_REFLECTER_DASH, 3, 0},
         {ONDREI_PRISM_REFLECTER, 0, 0}},
        {},  // Zhal
        {{BROND_PLASMA_CANNON, 3, 0}, {BROND_STAN_CHOREDER, 5, 0}, {BROND_BOOST_ARM, 3, 0}},  // Brond
        // Ikarumi
        {{IKARUMI_SHADY_CLOUD, 3, 0}, {IKARUMI_DAGGERS_SHADOW, 6, 0}, {IKARUMI_MIRRORS_COFFIN, 0, 0},
         {IKARUMI_BLACK_SUN, 0, 0}, {IKARUMI_DARK_WEDGE, 0, 0}},
        // Nessa
        {{NESSA_PRELUDE_KEY, 3, 0}, {NESSA_PRELUDE_KEY, 3, 0}, {NESSA_RABIDLY_CODE, 6, 0}, {NESSA_BRUTAL_HARP, 3, 0}},
        {{FENRO_LIQUID_TEETH, 3, 0}},  // Fenro
        // Ylvane
        {{YLVANE_HYPER_NAPALM, 3, 0}, {YLVANE_SPARK_RAIN, 0, 0}, {YLVANE_FLAME_CHASER, 3, 0},
         {YLVANE_ATOMIC_BURNER, 4, 0}, {YLVANE_SPARK_RAIN, 4, 0}},
    },
    {
        {},  // Ravo
        {},  // Solen
        {{DORAK_EXECUTION, 3, 0}, {DORAK_THUNDER_BREAK, 3, 0}, {DORAK_LIGHTNING_LANCER, 3, 0}},  // Dorak
        {{TAMURON_RENENFU, 3, 0}, {TAMURON_KOURAIJYU, 3, 0}, {TAMURON_JUBAKUSATSU, 3, 0}},  // Tamuron
        // Vorlash
        {{VORLASH_METEO_HAMMER, 0, 0}, {VORLASH_ASTEROID_FIELD, 3, 0}, {VORLASH_SEND_ROCK, 3, 0},
         {VORLASH_SEND_ROCKS, 3, 0}, {VORLASH_GRAVITY_FIELD, 3, 0}},
        // Lirel
        {{LIREL_TRI_CRESCENT, 0, 0}, {LIREL_SYLPHEED_DANCE, 3, 0}, {LIREL_AIR_CRESCENT, 0, 0},
         {LIREL_AIR_CRESCENT2, 0, 0}, {LIREL_TRI_CRESCENT, 3, 0}},
        // Ondrei
        {{ONDREI_PRISM_REFLECTER, 0, 0}, {ONDREI_SEAL_FORM3, 5, 0}, {ONDREI_SEEKER_RAY, 3, 0},
         {ONDREI_REFLECTER_DASH, 3, 0}, {ONDREI_TRINITY, 0, 0}},
        {},  // Zhal
        // Brond
        {{BROND_PLASMA_CANNON, 3, 0}, {BROND_STAN_CHOREDER, 5, 0}, {BROND_BOOST_ARM, 3, 0},
         {BROND_ALL_RANGE_MISSILE, 0, 0}},
        // Ikarumi
        {{IKARUMI_SHADY_CLOUD, 3, 0}, {IKARUMI_DAGGERS_SHADOW, 6, 0}, {IKARUMI_MIRRORS_COFFIN, 0, 0},
         {IKARUMI_BLACK_SUN, 0, 0}, {IKARUMI_DARK_WEDGE, 0, 0}},
        // Nessa
        {{NESSA_PRELUDE_KEY, 3, 0}, {NESSA_PRELUDE_KEY, 3, 0}, {NESSA_RABIDLY_CODE, 6, 0}, {NESSA_BRUTAL_HARP, 3, 0},
         {NESSA_SAINT_REQUIEM, 3, 0}},
        {{FENRO_LIQUID_TEETH, 3, 0}},  // Fenro
        // Ylvane
        {{YLVANE_HYPER_NAPALM, 3, 0}, {YLVANE_FLAME_CHASER, 3, 0}, {YLVANE_HYPER_NAPALM, 3, 0},
         {YLVANE_FLAME_CHASER, 3, 0}, {YLVANE_ATOMIC_BURNER, 0, 0}},
    },
};

// The moves for use against an enemy object (Ravo, Solen and Zhal have none).
const TH_MOVE faSpecial[13][3] = {
    {},                                       // Ravo
    {},                                       // Solen
    {{DORAK_MAGNET_ANCHOR, 0, 0}, {DORAK_EXECUTION, 0, 0}, {DORAK_LIGHTNING_SWORD, 0, 0}},     // Dorak
    {{TAMURON_KOURAIJYU, 3, 0}, {TAMURON_JUBAKUSATSU, 3, 0}, {TAMURON_KONGOURIN, 0, 0}},     // Tamuron
    {{VORLASH_METEO_HAMMER, 0, 0}, {VORLASH_ASTEROID_FIELD, 3, 0}, {VORLASH_BUTCHER_GRAB, 0, 0}},     // Vorlash
    {{LIREL_AIR_CRESCENT, 0, 0}, {LIREL_AIR_CRESCENT2, 0, 0}, {LIREL_VORTEX_STREAM, 0, 0}},     // Lirel
    {{ONDREI_TRINITY, 0, 0}, {ONDREI_SEAL_FORM3, 0, 0}, {ONDREI_SEEKER_RAY, 0, 0}},     // Ondrei
    {},                                       // Zhal
    {{BROND_STAN_CHOREDER, 5, 0}, {BROND_PLASMA_CANNON, 3, 0}, {BROND_BOOST_ARM, 3, 0}},     // Brond
    {{IKARUMI_DAGGERS_SHADOW, 0, 0}},                             // Ikarumi
    {{NESSA_RABIDLY_CODE, 6, 0}, {NESSA_BRUTAL_HARP, 3, 0}},                 // Nessa
    {{FENRO_AQUA_GIMLET, 3, 0}, {FENRO_LIQUID_TEETH, 3, 0}, {FENRO_HYDRO_BLADE, 0, 0}},     // Fenro
    {{YLVANE_HYPER_NAPALM, 0, 0}, {YLVANE_SPARK_RAIN, 0, 0}},                 // Ylvane
};

namespace {

int choiceRoll(int n) { return (ksRand() * n) >> 15; }
bool inRoster(int fighter) { return fighter >= 0 && fighter < FIGHTER_NUM; }

// The timing entry of `action` in `fighter`'s row; null without a column (or
// for a fighter beyond the roster).
const TH_TIMERAG* timerag(int fighter, int16_t action) {
    const int column = moveColumn(action);
    if (column < 0 || !inRoster(fighter)) return nullptr;
    return &specialTimerag[fighter][column];
}

// Ravo holding his flame stance: his strong shot is the stance's shot.
bool inFlameStance(const PL_DATA* p) { return p->fighter == FT_RAVO && novaFlareWork[p->side & 1].novaFlareFlag; }

// Whether a priority entry's band holds the distance: both bounds strict.
bool inBand(const TH_PRIORITY& e, int32_t dist2) {
    if (dist2 <= int32_t(e.nearDist) * e.nearDist) return false;
    return e.farDist == ANY || dist2 < int32_t(e.farDist) * e.farDist;
}

// The priority list walked from `first` by `step` over `count` entries: the
// first entry in its band, passing its chance and the timing test, that
// setSpecial2 performs. 1 then; else the strong shot (the weak one when the
// gauge cannot pay it) and 0.
uint8_t walkPriority(PL_DATA* p, int first, int step, int count) {
    if (inRoster(p->fighter)) {
        const int32_t dist2 = currentEnemyDist2(p);
        for (int n = 0, i = first; n < count; ++n, i += step) {
            const TH_PRIORITY& e = priorityData[p->fighter][i];
            if (e.action == 0 || !inBand(e, dist2) || choiceRoll(100) >= e.percent) continue;
            if (checkFireTime(p, e.action) == 1 && setSpecial2(p, e.action, e.method) == 1) return 1;
        }
    }
    if (setNormalShotSW(p, 2, 1) == 2) setNormalShotWW(p, 0);
    return 0;
}

}  // namespace

int16_t checkTime(PL_DATA* q, int16_t action) {
    const TH_TIMERAG* t = timerag(q->opponent->fighter, action);
    return t ? t->time : -1;
}

int16_t checkArea(PL_DATA* q, int16_t action) {
    const TH_TIMERAG* t = timerag(q->opponent->fighter, action);
    return t ? t->area : -1;
}

uint8_t checkQdTime(PL_DATA* p) {
    const PL_DATA* e = p->opponent;
    const int16_t t = checkTime(p, int16_t(e->action));
    if (t < 0) return 1;
    if (!inRoster(p->fighter) || speedData[p->fighter].qDash <= 0.0f) return 0;
    const int32_t q = int32_t(getDistance2D(p->posX, p->posY, e->posX, e->posY) / speedData[p->fighter].qDash);
    return q <= t - p->think->enemyActTime ? 1 : 0;
}

uint8_t checkFireTime(PL_DATA* p, int16_t action) {
    const TH_TIMERAG* own = timerag(p->fighter, action);
    if (!own) return 0;
    int32_t frames = 0, miss2 = 0;
    const FA_DATA* f = checkFaTime(p, &frames, &miss2);
    if (!f) return 1;
    const int16_t d = get2AngleDiff(int16_t((f->rotY + 2048) & 0xFFF), int16_t(p->rotY & 0xFFF));
    // An object coming at the fighter head-on (within 22.5 degrees) refuses a
    // move slower than it.
    return (frames < own->time && d > -256 && d < 256) ? 0 : 1;
}

uint8_t checkFireTime2(PL_DATA* p, int16_t action, int32_t frames) {
    const TH_TIMERAG* own = timerag(p->fighter, action);
    if (!own) return 0;
    return frames >= own->time ? 1 : 0;
}

uint8_t choicePrioritySpecial(PL_DATA* p) {
    if (inFlameStance(p)) return setNormalShotSW(p, 0, 1);
    return choiceRoll(10) < 5 ? walkPriority(p, 0, 1, 7) : walkPriority(p, 6, -1, 7);
}

uint8_t choicePrioritySpecial2(PL_DATA* p) {
    if (inFlameStance(p)) return setNormalShotSW(p, 0, 1);
    return walkPriority(p, 0, 1, 6);
}

uint8_t randomPrioritySpecial(PL_DATA* p) {
    if (!inRoster(p->fighter)) return 0;
    const TH_PRIORITY* row = priorityData[p->fighter];
    bool any = false;
    for (int i = 0; i < 7; ++i) any |= row[i].action != 0;
    if (!any) return 0;
    const TH_PRIORITY* e;
    do e = &row[choiceRoll(7)];
    while (e->action == 0);
    if (e->dashFirst == 1 && dashSideEnemy(p, 0) != 1) return 0;
    return setSpecial2(p, e->action, e->method) == 1 ? 1 : 0;
}

uint8_t choiceRandomAttack(PL_DATA* p) {
    if (!inRoster(p->fighter)) return 0;
    const int range = choiceRoll(4);
    int n = rangeNumber[range][p->fighter];
    if (n > 10) n = 10;
    if (n == 0) return 0;
    const TH_MOVE& m = rangeOfSpecial[range][p->fighter][choiceRoll(n)];
    const PL_DATA* e = p->opponent;
    if (e->action < ACT_SPECIAL1 || e->action > ACT_SPECIAL20) return 0;
    // The frames before the enemy's special strikes must leave time for this one.
    const TH_TIMERAG* theirs = timerag(e->fighter, int16_t(e->action));
    const TH_TIMERAG* ours = timerag(p->fighter, m.action);
    if (!theirs || !ours) return 0;
    if (theirs->time - p->think->enemyActTime < ours->time) return 0;
    return (checkFireTime(p, m.action) == 1 && setSpecial2(p, m.action, m.method) == 1) ? 1 : 0;
}

uint8_t choiceFaAttack(PL_DATA* p) {
    if (!inRoster(p->fighter)) return 0;
    checkExecuteAction(p, csTable);  // rolled, but both outcomes choose alike
    const TH_MOVE* row = faSpecial[p->fighter];
    // Ravo, Solen and Zhal have no move against an object: nothing to draw.
    if (row[0].action == 0 && row[1].action == 0 && row[2].action == 0) return 0;
    const TH_MOVE* m;
    do m = &row[choiceRoll(3)];
    while (m->action == 0);
    return setSpecial2(p, m->action, m->method) == 1 ? 1 : 0;
}

uint8_t setTrapSpecial(PL_DATA* p) {
    switch (p->fighter) {
    case FT_TAMURON: return setSpecial2(p, TAMURON_RENENFU, 3);  // the talismans
    case FT_ONDREI: return setSpecial2(p, choiceRoll(2) == 1 ? ONDREI_PRISM_REFLECTER : ONDREI_REFLECTER_DASH, 3);
    case FT_NESSA: return setSpecial2(p, NESSA_PRELUDE_KEY, 3);  // the key trap
    }
    return 0;
}
