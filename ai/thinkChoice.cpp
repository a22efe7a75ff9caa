// The CPU opponent's choice of special moves: which of its fighter's specials a
// side fires, and when. A priority list by distance band and chance, a list by
// range for answering an enemy special, a list against an enemy object, the trap
// moves; before a move is fired, its time to strike is weighed against a shot
// coming at the fighter head-on. The chosen move goes to setSpecial2.
#include <optional>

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
using TR = TH_TIMERAG;

}  // namespace

// Columns: SHOOT_W, SHOOT_S0, SPECIAL1..SPECIAL20. {frames until the move
// strikes, half-width of the sector it covers (2048 the whole circle)}.
const FighterTable<MoveColumns<TH_TIMERAG>> specialTimerag({{
    {FT_RAVO, {.shootW = TR{17, 256}, .shootS0 = TR{24, 512}, .special1 = TR{19, 512}, .special2 = TR{0, 512},
               .special3 = TR{28, 2048}, .special4 = TR{0, 2048}, .special5 = TR{0, 2048},
               .special6 = TR{24, 1024}, .special7 = TR{30, 2048}, .special8 = TR{0, 2048},
               .special9 = TR{11, 512}, .special10 = TR{75, 0}, .special11 = TR{20, 512}, .special12 = N,
               .special13 = N, .special14 = N, .special15 = N, .special16 = N, .special17 = N, .special18 = N,
               .special19 = N, .special20 = N}},
    {FT_SOLEN, {.shootW = TR{19, 256}, .shootS0 = TR{29, 256}, .special1 = TR{22, 2048}, .special2 = TR{34, 0},
                .special3 = TR{22, 1024}, .special4 = TR{40, 2048}, .special5 = TR{0, 2048},
                .special6 = TR{0, 2048}, .special7 = TR{0, 2048}, .special8 = TR{14, 512}, .special9 = N,
                .special10 = N, .special11 = N, .special12 = N, .special13 = N, .special14 = N, .special15 = N,
                .special16 = N, .special17 = N, .special18 = N, .special19 = N, .special20 = N}},
    {FT_DORAK, {.shootW = TR{18, 256}, .shootS0 = TR{29, 256}, .special1 = TR{27, 256}, .special2 = TR{0, 256},
                .special3 = TR{0, 256}, .special4 = TR{0, 256}, .special5 = TR{23, 1024},
                .special6 = TR{28, 512}, .special7 = TR{0, 512}, .special8 = TR{0, 512},
                .special9 = TR{35, 512}, .special10 = TR{0, 512}, .special11 = TR{0, 512},
                .special12 = TR{75, 0}, .special13 = N, .special14 = N, .special15 = N,
                .special16 = TR{24, 1024}, .special17 = N, .special18 = N, .special19 = N, .special20 = N}},
    {FT_TAMURON, {.shootW = TR{27, 256}, .shootS0 = TR{32, 256}, .special1 = TR{22, 512}, .special2 = TR{90, 0},
                  .special3 = TR{34, 512}, .special4 = TR{0, 512}, .special5 = TR{38, 2048},
                  .special6 = TR{0, 2048}, .special7 = TR{0, 2048}, .special8 = TR{0, 2048},
                  .special9 = TR{0, 2048}, .special10 = TR{17, 2048}, .special11 = TR{0, 2048}, .special12 = N,
                  .special13 = N, .special14 = TR{26, 512}, .special15 = N, .special16 = N, .special17 = N,
                  .special18 = N, .special19 = N, .special20 = N}},
    {FT_VORLASH, {.shootW = TR{17, 256}, .shootS0 = TR{27, 256}, .special1 = TR{34, 2048},
                  .special2 = TR{37, 2048}, .special3 = TR{68, 0}, .special4 = TR{37, 0},
                  .special5 = TR{10, 512}, .special6 = TR{0, 512}, .special7 = TR{0, 512},
                  .special8 = TR{36, 512}, .special9 = TR{0, 512}, .special10 = TR{0, 512},
                  .special11 = TR{0, 512}, .special12 = TR{0, 512}, .special13 = TR{0, 512},
                  .special14 = TR{47, 0}, .special15 = N, .special16 = N, .special17 = N, .special18 = N,
                  .special19 = N, .special20 = N}},
    {FT_LIREL, {.shootW = TR{16, 256}, .shootS0 = TR{27, 2048}, .special1 = TR{27, 0}, .special2 = TR{27, 0},
                .special3 = TR{30, 512}, .special4 = TR{65, 0}, .special5 = TR{47, 512}, .special6 = TR{0, 512},
                .special7 = TR{0, 512}, .special8 = TR{100, 0}, .special9 = TR{33, 2048},
                .special10 = TR{0, 2048}, .special11 = TR{0, 512}, .special12 = TR{0, 512},
                .special13 = TR{0, 2048}, .special14 = TR{0, 2048}, .special15 = TR{7, 2048},
                .special16 = TR{25, 0}, .special17 = N, .special18 = N, .special19 = N, .special20 = N}},
    {FT_ONDREI, {.shootW = TR{20, 256}, .shootS0 = TR{26, 256}, .special1 = TR{51, 2048},
                 .special2 = TR{28, 2048}, .special3 = TR{0, 2048}, .special4 = TR{32, 0},
                 .special5 = TR{51, 512}, .special6 = TR{48, 0}, .special7 = TR{70, 768},
                 .special8 = TR{0, 768}, .special9 = TR{0, 768}, .special10 = TR{40, 512}, .special11 = N,
                 .special12 = N, .special13 = N, .special14 = N, .special15 = N, .special16 = N, .special17 = N,
                 .special18 = N, .special19 = N, .special20 = N}},
    {FT_ZHAL, {.shootW = TR{19, 256}, .shootS0 = TR{23, 256}, .special1 = TR{93, 0}, .special2 = TR{20, 0},
               .special3 = TR{0, 0}, .special4 = TR{26, 512}, .special5 = TR{0, 512}, .special6 = TR{26, 0},
               .special7 = TR{0, 0}, .special8 = TR{48, 0}, .special9 = TR{50, 0}, .special10 = N,
               .special11 = N, .special12 = N, .special13 = N, .special14 = N, .special15 = N, .special16 = N,
               .special17 = N, .special18 = N, .special19 = N, .special20 = N}},
    {FT_BROND, {.shootW = TR{17, 256}, .shootS0 = TR{24, 256}, .special1 = TR{26, 512}, .special2 = TR{23, 256},
                .special3 = TR{0, 0}, .special4 = TR{23, 0}, .special5 = TR{0, 0}, .special6 = TR{23, 1024},
                .special7 = TR{0, 1024}, .special8 = TR{0, 1024}, .special9 = TR{70, 2048},
                .special10 = TR{19, 2048}, .special11 = TR{47, 512}, .special12 = N, .special13 = N,
                .special14 = N, .special15 = N, .special16 = N, .special17 = N, .special18 = N, .special19 = N,
                .special20 = N}},
    {FT_IKARUMI, {.shootW = TR{20, 256}, .shootS0 = TR{29, 512}, .special1 = TR{52, 0}, .special2 = TR{0, 0},
                  .special3 = TR{70, 0}, .special4 = TR{32, 1024}, .special5 = TR{0, 1024},
                  .special6 = TR{22, 2048}, .special7 = TR{0, 2048}, .special8 = TR{43, 2048},
                  .special9 = TR{0, 2048}, .special10 = TR{0, 2048}, .special11 = TR{109, 0},
                  .special12 = TR{32, 2048}, .special13 = N, .special14 = N, .special15 = N, .special16 = N,
                  .special17 = N, .special18 = N, .special19 = N, .special20 = N}},
    {FT_NESSA, {.shootW = TR{17, 256}, .shootS0 = TR{30, 512}, .special1 = TR{28, 0}, .special2 = TR{41, 0},
                .special3 = TR{41, 0}, .special4 = TR{105, 0}, .special5 = TR{68, 2048},
                .special6 = TR{0, 2048}, .special7 = TR{29, 2048}, .special8 = TR{41, 2048},
                .special9 = TR{41, 0}, .special10 = TR{70, 2048}, .special11 = N, .special12 = N,
                .special13 = N, .special14 = N, .special15 = N, .special16 = N, .special17 = N, .special18 = N,
                .special19 = N, .special20 = N}},
    {FT_FENRO, {.shootW = TR{16, 256}, .shootS0 = TR{22, 256}, .special1 = TR{27, 512}, .special2 = TR{0, 512},
                .special3 = TR{0, 512}, .special4 = TR{0, 512}, .special5 = TR{34, 2048},
                .special6 = TR{0, 2048}, .special7 = TR{0, 2048}, .special8 = TR{23, 0}, .special9 = TR{0, 0},
                .special10 = TR{7, 2048}, .special11 = TR{30, 1024}, .special12 = TR{39, 1024},
                .special13 = TR{0, 1024}, .special14 = N, .special15 = N, .special16 = N, .special17 = N,
                .special18 = N, .special19 = N, .special20 = N}},
    {FT_YLVANE, {.shootW = TR{19, 256}, .shootS0 = TR{25, 512}, .special1 = TR{40, 512}, .special2 = TR{0, 512},
                 .special3 = TR{15, 2048}, .special4 = TR{34, 512}, .special5 = TR{0, 512},
                 .special6 = TR{63, 0}, .special7 = TR{58, 512}, .special8 = TR{0, 512},
                 .special9 = TR{27, 1024}, .special10 = N, .special11 = N, .special12 = N, .special13 = N,
                 .special14 = N, .special15 = N, .special16 = N, .special17 = N, .special18 = N, .special19 = N,
                 .special20 = N}},
}});

namespace {
constexpr int16_t ANY = 9999;  // no upper bound of a priority entry's band
}  // namespace

// Entries 0..6 of each fighter; an entry without an action is empty.
const TH_PRIORITY priorityData[13][7] = {
    // Ravo
    {
        {.action = RAVO_TRIANGLE_SEND, .method = METHOD_RULE, .nearDist = 0, .farDist = ANY, .percent = 90},
        {.action = RAVO_SPARK_RAIN, .method = METHOD_LEAD, .nearDist = 500, .farDist = 2500, .percent = 30},
        {.action = RAVO_NOVA_STANCE, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY, .percent = 30,
         .dashFirst = 1},
        {.action = RAVO_BURST_END, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 500, .percent = 30},
        {.action = RAVO_BURNING_TRAIL, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 2000, .percent = 30},
        {.action = RAVO_TRIANGLE_HEAT, .method = METHOD_RULE, .nearDist = 500, .farDist = 2000, .percent = 30},
        {.action = RAVO_GOD_PHOENIX, .method = METHOD_LEAD, .nearDist = 500, .farDist = 3000, .percent = 30},
    },
    // Solen
    {
        {.action = SOLEN_FREEZIT_SPINE, .method = METHOD_PLAIN, .nearDist = 300, .farDist = 1000, .percent = 30},
        {.action = SOLEN_FREEZIT_SHELL, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY, .percent = 30,
         .dashFirst = 1},
        {.action = SOLEN_FREEZIT_PRISON, .method = METHOD_RULE, .nearDist = 0, .farDist = 1000, .percent = 30},
        {.action = SOLEN_FREEZIT_SPEAR, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY, .percent = 30},
        {.action = SOLEN_BLIZZARD_TOOTH, .method = METHOD_LEAD, .nearDist = 0, .farDist = 1000, .percent = 20},
        {},
        {},
    },
    // Dorak
    {
        {.action = DORAK_LIGHTNING_SWORD, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 1000, .percent = 30},
        {.action = DORAK_MAGNET_ANCHOR, .method = METHOD_LEAD, .nearDist = 1000, .farDist = 3000, .percent = 30},
        {.action = DORAK_EXECUTION, .method = METHOD_RULE, .nearDist = 1000, .farDist = 2700, .percent = 30},
        {.action = DORAK_THUNDER_BREAK, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY, .percent = 30,
         .dashFirst = 1},
        {.action = DORAK_LIGHTNING_LANCER, .method = METHOD_RULE, .nearDist = 1000, .farDist = 3000, .percent = 30},
        {.action = DORAK_LIGHTNING_SWORD, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 900, .percent = 30},
        {},
    },
    // Tamuron
    {
        {.action = TAMURON_KONGOURIN, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 500, .percent = 30},
        {.action = TAMURON_RENENFU, .method = METHOD_RULE, .nearDist = 1200, .farDist = ANY, .percent = 40},
        {.action = TAMURON_KOURAIJYU, .method = METHOD_RULE, .nearDist = 1500, .farDist = ANY, .percent = 30},
        {.action = TAMURON_GOHOUJIN, .method = METHOD_RULE, .nearDist = 0, .farDist = ANY, .percent = 40,
         .dashFirst = 1},
        {.action = TAMURON_JUBAKUSATSU, .method = METHOD_RULE, .nearDist = 1500, .farDist = ANY, .percent = 30},
        {.action = TAMURON_RENENFU, .method = METHOD_RULE, .nearDist = 1200, .farDist = ANY, .percent = 40},
        {},
    },
    // Vorlash
    {
        {.action = VORLASH_SEND_ROCK, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY, .percent = 60},
        {.action = VORLASH_SEND_ROCKS, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY, .percent = 60},
        {.action = VORLASH_BUTCHER_GRAB, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 380, .percent = 30},
        {.action = VORLASH_ASTEROID_FIELD, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY, .percent = 30,
         .dashFirst = 1},
        {.action = VORLASH_WALL_GRAB, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 1000, .percent = 30},
        {.action = VORLASH_METEO_HAMMER, .method = METHOD_PLAIN, .nearDist = 1000, .farDist = 3000, .percent = 30},
        {.action = VORLASH_GRAVITY_FIELD, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY, .percent = 30},
    },
    // Lirel
    {
        {.action = LIREL_TRI_CRESCENT2, .method = METHOD_RULE, .nearDist = 0, .farDist = ANY, .percent = 100},
        {.action = LIREL_SYLPHEED_SLASH, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 1000, .percent = 30},
        {.action = LIREL_TRI_CRESCENT, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY, .percent = 30},
        {.action = LIREL_SUPER_DASH, .method = METHOD_PLAIN, .nearDist = 2000, .farDist = ANY, .percent = 30},
        {.action = LIREL_VORTEX_STREAM, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 2000, .percent = 30},
        {.action = LIREL_EARTH_GALE, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY, .percent = 30},
        {.action = LIREL_SYLPHEED_DANCE, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY, .percent = 30,
         .dashFirst = 1},
    },
    // Ondrei
    {
        {.action = ONDREI_PRISM_REFLECTER, .method = METHOD_RULE, .nearDist = 1200, .farDist = ANY, .percent = 30,
         .dashFirst = 1},
        {.action = ONDREI_SEEKER_RAY, .method = METHOD_PLAIN, .nearDist = 1000, .farDist = ANY, .percent = 40},
        {.action = ONDREI_TRINITY, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY, .percent = 40},
        {.action = ONDREI_REFLECTER_DASH, .method = METHOD_RULE, .nearDist = 1200, .farDist = ANY, .percent = 30,
         .dashFirst = 1},
        {.action = ONDREI_SEAL_FORM3, .method = METHOD_LEAD, .nearDist = 500, .farDist = ANY, .percent = 30},
        {.action = ONDREI_ARC_ANGEL, .method = METHOD_STEER, .nearDist = 1000, .farDist = ANY, .percent = 30},
        {.action = ONDREI_RING, .method = METHOD_RULE, .nearDist = 500, .farDist = 3000, .percent = 30},
    },
    // Zhal
    {
        {.action = ZHAL_SHUDDER, .method = METHOD_RULE, .nearDist = 0, .farDist = ANY, .percent = 80},
        {.action = ZHAL_DIMENSION, .method = METHOD_RULE, .nearDist = 500, .farDist = ANY, .percent = 40},
        {.action = ZHAL_CHAIN_SWORD, .method = METHOD_RULE, .nearDist = 500, .farDist = 3000, .percent = 30},
        {.action = ZHAL_TWILIGHT, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY, .percent = 35},
        {.action = ZHAL_TIME_STOP, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY, .percent = 35},
        {},
        {},
    },
    // Brond
    {
        {.action = BROND_BOOST_ARM, .method = METHOD_RULE, .nearDist = 1000, .farDist = ANY, .percent = 30},
        {.action = BROND_STAN_CHOREDER, .method = METHOD_LEAD, .nearDist = 500, .farDist = 1700, .percent = 30},
        {.action = BROND_PLASMA_CANNON, .method = METHOD_RULE, .nearDist = 500, .farDist = 1700, .percent = 30},
        {.action = BROND_CRACKER, .method = METHOD_LEAD, .nearDist = 1000, .farDist = ANY, .percent = 25},
        {.action = BROND_ALL_RANGE_MISSILE, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY, .percent = 25},
        {},
        {},
    },
    // Ikarumi
    {
        {.action = IKARUMI_NEGATIVE_GRAB, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 380, .percent = 30},
        {.action = IKARUMI_DAGGERS_SHADOW, .method = METHOD_RULE, .nearDist = 500, .farDist = ANY, .percent = 30},
        {.action = IKARUMI_SHADY_CLOUD, .method = METHOD_RULE, .nearDist = 1500, .farDist = ANY, .percent = 30,
         .dashFirst = 1},
        {.action = IKARUMI_BLACK_SUN, .method = METHOD_RULE, .nearDist = 500, .farDist = 3000, .percent = 30},
        {.action = IKARUMI_MIRRORS_COFFIN, .method = METHOD_PLAIN, .nearDist = 1500, .farDist = ANY, .percent = 30},
        {.action = IKARUMI_DARK_WEDGE, .method = METHOD_PLAIN, .nearDist = 1500, .farDist = ANY, .percent = 30},
        {.action = IKARUMI_DARKNESS, .method = METHOD_RULE, .nearDist = 2500, .farDist = ANY, .percent = 30,
         .dashFirst = 1},
    },
    // Nessa
    {
        {.action = NESSA_PRELUDE_KEY, .method = METHOD_RULE, .nearDist = 500, .farDist = ANY, .percent = 40,
         .dashFirst = 1},
        {.action = NESSA_BRUTAL_HARP, .method = METHOD_RULE, .nearDist = 1500, .farDist = ANY, .percent = 60,
         .dashFirst = 1},
        {.action = NESSA_HOLY_PURGE, .method = METHOD_RULE, .nearDist = 500, .farDist = 2000, .percent = 30,
         .dashFirst = 1},
        {.action = NESSA_SAINT_REQUIEM, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 1600, .percent = 50},
        {.action = NESSA_BELL_FOLLOW, .method = METHOD_RULE, .nearDist = 0, .farDist = ANY, .percent = 60},
        {.action = NESSA_BELL_RING, .method = METHOD_RULE, .nearDist = 500, .farDist = ANY, .percent = 60},
        {.action = NESSA_RABIDLY_CODE, .method = METHOD_RULE, .nearDist = 500, .farDist = ANY, .percent = 30},
    },
    // Fenro
    {
        {.action = FENRO_LIQUID_TEETH, .method = METHOD_RULE, .nearDist = 1000, .farDist = 4000, .percent = 30},
        {.action = FENRO_HYDRO_BLADE, .method = METHOD_PLAIN, .nearDist = 0, .farDist = 1400, .percent = 30},
        {.action = FENRO_BUBBLE_MINE, .method = METHOD_RULE, .nearDist = 500, .farDist = 2000, .percent = 40,
         .dashFirst = 1},
        {.action = FENRO_AQUA_GIMLET, .method = METHOD_RULE, .nearDist = 500, .farDist = 3000, .percent = 30},
        {.action = FENRO_SERPENT_PRESS, .method = METHOD_PLAIN, .nearDist = 500, .farDist = 1100, .percent = 30},
        {},
        {},
    },
    // Ylvane
    {
        {.action = YLVANE_FLAME_CHASER, .method = METHOD_RULE, .nearDist = 2000, .farDist = ANY, .percent = 30,
         .dashFirst = 1},
        {.action = YLVANE_SPARK_RAIN, .method = METHOD_LEAD, .nearDist = 500, .farDist = 1500, .percent = 30},
        {.action = YLVANE_FLARE_BLAST, .method = METHOD_PLAIN, .nearDist = 100, .farDist = 600, .percent = 30},
        {.action = YLVANE_ATOMIC_BURNER, .method = METHOD_PLAIN, .nearDist = 300, .farDist = 700, .percent = 30},
        {.action = YLVANE_BOMBER, .method = METHOD_RULE, .nearDist = 1000, .farDist = 3000, .percent = 30},
        {.action = YLVANE_HYPER_NAPALM, .method = METHOD_RULE, .nearDist = 1000, .farDist = 3000, .percent = 30},
        {.action = YLVANE_SPARK_RAIN, .method = METHOD_LEAD, .nearDist = 500, .farDist = 1500, .percent = 30},
    },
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
    // range 0
    {
        {},  // Ravo
        {{SOLEN_FREEZIT_SPINE, METHOD_PLAIN}},  // Solen
        {},  // Dorak
        {{TAMURON_KONGOURIN, METHOD_PLAIN}},  // Tamuron
        {{VORLASH_BUTCHER_GRAB, METHOD_PLAIN}},  // Vorlash
        {},  // Lirel
        {},  // Ondrei
        {},  // Zhal
        {{BROND_PLASMA_CANNON, METHOD_RULE}},  // Brond
        {{IKARUMI_NEGATIVE_GRAB, METHOD_PLAIN}},  // Ikarumi
        {{NESSA_TYRANT_NOISE, METHOD_PLAIN}},  // Nessa
        // Fenro
        {{FENRO_HYDRO_BLADE, METHOD_PLAIN}, {FENRO_AQUA_SPLASH, METHOD_PLAIN}, {FENRO_BUBBLE_MINE, METHOD_RULE}},
        {{YLVANE_FLARE_BLAST, METHOD_PLAIN}},  // Ylvane
    },
    // range 1
    {
        {{RAVO_BURST_END, METHOD_PLAIN}},  // Ravo
        {{SOLEN_FREEZIT_SPINE, METHOD_PLAIN}, {SOLEN_BLIZZARD_TOOTH, METHOD_PLAIN}},  // Solen
        {{DORAK_LIGHTNING_SWORD, METHOD_PLAIN}},  // Dorak
        {{TAMURON_KONGOURIN, METHOD_PLAIN}},  // Tamuron
        {},  // Vorlash
        {{LIREL_SUPER_DASH, METHOD_PLAIN}, {LIREL_VORTEX_STREAM, METHOD_LEAD}},  // Lirel
        {},  // Ondrei
        {},  // Zhal
        // Brond
        {{BROND_PLASMA_CANNON, METHOD_RULE}, {BROND_STAN_CHOREDER, METHOD_LEAD}, {BROND_BOOST_ARM, METHOD_RULE}},
        {{IKARUMI_SHADY_CLOUD, METHOD_RULE}, {IKARUMI_DAGGERS_SHADOW, METHOD_LEAD2}},  // Ikarumi
        // Nessa
        {{NESSA_RABIDLY_CODE, METHOD_LEAD2}, {NESSA_PRELUDE_KEY, METHOD_RULE}, {NESSA_PRELUDE_KEY, METHOD_RULE}},
        {{FENRO_BUBBLE_MINE, METHOD_RULE}, {FENRO_AQUA_GIMLET, METHOD_RULE}},  // Fenro
        {{YLVANE_SPARK_RAIN, METHOD_PLAIN}, {YLVANE_FLARE_BLAST, METHOD_PLAIN}},  // Ylvane
    },
    // range 2
    {
        {},  // Ravo
        {},  // Solen
        // Dorak
        {{DORAK_MAGNET_ANCHOR, METHOD_LEAD}, {DORAK_EXECUTION, METHOD_RULE}, {DORAK_THUNDER_BREAK, METHOD_RULE},
         {DORAK_LIGHTNING_LANCER, METHOD_RULE}},
        // Tamuron
        {{TAMURON_KOURAIJYU, METHOD_RULE}, {TAMURON_RENENFU, METHOD_RULE}, {TAMURON_JUBAKUSATSU, METHOD_RULE}},
        // Vorlash
        {{VORLASH_ASTEROID_FIELD, METHOD_RULE}, {VORLASH_GRAVITY_FIELD, METHOD_RULE},
         {VORLASH_METEO_HAMMER, METHOD_PLAIN}, {VORLASH_SEND_ROCK, METHOD_RULE}},
        // Lirel
        {{LIREL_AIR_CRESCENT, METHOD_PLAIN}, {LIREL_AIR_CRESCENT2, METHOD_PLAIN}, {LIREL_TRI_CRESCENT, METHOD_RULE},
         {LIREL_SUPER_DASH, METHOD_PLAIN}, {LIREL_SYLPHEED_DANCE, METHOD_RULE}},
        // Ondrei
        {{ONDREI_TRINITY, METHOD_PLAIN}, {ONDREI_SEAL_FORM3, METHOD_LEAD}, {ONDREI_SEEKER_RAY, METHOD_RULE},
         {ONDREI_REFLECTER_DASH, METHOD_RULE}, {ONDREI_PRISM_REFLECTER, METHOD_PLAIN}},
        {},  // Zhal
        // Brond
        {{BROND_PLASMA_CANNON, METHOD_RULE}, {BROND_STAN_CHOREDER, METHOD_LEAD}, {BROND_BOOST_ARM, METHOD_RULE}},
        // Ikarumi
        {{IKARUMI_SHADY_CLOUD, METHOD_RULE}, {IKARUMI_DAGGERS_SHADOW, METHOD_LEAD2},
         {IKARUMI_MIRRORS_COFFIN, METHOD_PLAIN}, {IKARUMI_BLACK_SUN, METHOD_PLAIN}, {IKARUMI_DARK_WEDGE, METHOD_PLAIN}},
        // Nessa
        {{NESSA_PRELUDE_KEY, METHOD_RULE}, {NESSA_PRELUDE_KEY, METHOD_RULE}, {NESSA_RABIDLY_CODE, METHOD_LEAD2},
         {NESSA_BRUTAL_HARP, METHOD_RULE}},
        {{FENRO_LIQUID_TEETH, METHOD_RULE}},  // Fenro
        // Ylvane
        {{YLVANE_HYPER_NAPALM, METHOD_RULE}, {YLVANE_SPARK_RAIN, METHOD_PLAIN}, {YLVANE_FLAME_CHASER, METHOD_RULE},
         {YLVANE_ATOMIC_BURNER, METHOD_STEER}, {YLVANE_SPARK_RAIN, METHOD_STEER}},
    },
    // range 3
    {
        {},  // Ravo
        {},  // Solen
        // Dorak
        {{DORAK_EXECUTION, METHOD_RULE}, {DORAK_THUNDER_BREAK, METHOD_RULE}, {DORAK_LIGHTNING_LANCER, METHOD_RULE}},
        // Tamuron
        {{TAMURON_RENENFU, METHOD_RULE}, {TAMURON_KOURAIJYU, METHOD_RULE}, {TAMURON_JUBAKUSATSU, METHOD_RULE}},
        // Vorlash
        {{VORLASH_METEO_HAMMER, METHOD_PLAIN}, {VORLASH_ASTEROID_FIELD, METHOD_RULE}, {VORLASH_SEND_ROCK, METHOD_RULE},
         {VORLASH_SEND_ROCKS, METHOD_RULE}, {VORLASH_GRAVITY_FIELD, METHOD_RULE}},
        // Lirel
        {{LIREL_TRI_CRESCENT, METHOD_PLAIN}, {LIREL_SYLPHEED_DANCE, METHOD_RULE}, {LIREL_AIR_CRESCENT, METHOD_PLAIN},
         {LIREL_AIR_CRESCENT2, METHOD_PLAIN}, {LIREL_TRI_CRESCENT, METHOD_RULE}},
        // Ondrei
        {{ONDREI_PRISM_REFLECTER, METHOD_PLAIN}, {ONDREI_SEAL_FORM3, METHOD_LEAD}, {ONDREI_SEEKER_RAY, METHOD_RULE},
         {ONDREI_REFLECTER_DASH, METHOD_RULE}, {ONDREI_TRINITY, METHOD_PLAIN}},
        {},  // Zhal
        // Brond
        {{BROND_PLASMA_CANNON, METHOD_RULE}, {BROND_STAN_CHOREDER, METHOD_LEAD}, {BROND_BOOST_ARM, METHOD_RULE},
         {BROND_ALL_RANGE_MISSILE, METHOD_PLAIN}},
        // Ikarumi
        {{IKARUMI_SHADY_CLOUD, METHOD_RULE}, {IKARUMI_DAGGERS_SHADOW, METHOD_LEAD2},
         {IKARUMI_MIRRORS_COFFIN, METHOD_PLAIN}, {IKARUMI_BLACK_SUN, METHOD_PLAIN}, {IKARUMI_DARK_WEDGE, METHOD_PLAIN}},
        // Nessa
        {{NESSA_PRELUDE_KEY, METHOD_RULE}, {NESSA_PRELUDE_KEY, METHOD_RULE}, {NESSA_RABIDLY_CODE, METHOD_LEAD2},
         {NESSA_BRUTAL_HARP, METHOD_RULE}, {NESSA_SAINT_REQUIEM, METHOD_RULE}},
        {{FENRO_LIQUID_TEETH, METHOD_RULE}},  // Fenro
        // Ylvane
        {{YLVANE_HYPER_NAPALM, METHOD_RULE}, {YLVANE_FLAME_CHASER, METHOD_RULE}, {YLVANE_HYPER_NAPALM, METHOD_RULE},
         {YLVANE_FLAME_CHASER, METHOD_RULE}, {YLVANE_ATOMIC_BURNER, METHOD_PLAIN}},
    },
};

// The moves for use against an enemy object (Ravo, Solen and Zhal have none).
const TH_MOVE faSpecial[13][3] = {
    {},  // Ravo
    {},  // Solen
    // Dorak
    {{DORAK_MAGNET_ANCHOR, METHOD_PLAIN}, {DORAK_EXECUTION, METHOD_PLAIN}, {DORAK_LIGHTNING_SWORD, METHOD_PLAIN}},
    // Tamuron
    {{TAMURON_KOURAIJYU, METHOD_RULE}, {TAMURON_JUBAKUSATSU, METHOD_RULE}, {TAMURON_KONGOURIN, METHOD_PLAIN}},
    // Vorlash
    {{VORLASH_METEO_HAMMER, METHOD_PLAIN}, {VORLASH_ASTEROID_FIELD, METHOD_RULE}, {VORLASH_BUTCHER_GRAB, METHOD_PLAIN}},
    // Lirel
    {{LIREL_AIR_CRESCENT, METHOD_PLAIN}, {LIREL_AIR_CRESCENT2, METHOD_PLAIN}, {LIREL_VORTEX_STREAM, METHOD_PLAIN}},
    {{ONDREI_TRINITY, METHOD_PLAIN}, {ONDREI_SEAL_FORM3, METHOD_PLAIN}, {ONDREI_SEEKER_RAY, METHOD_PLAIN}},  // Ondrei
    {},  // Zhal
    {{BROND_STAN_CHOREDER, METHOD_LEAD}, {BROND_PLASMA_CANNON, METHOD_RULE}, {BROND_BOOST_ARM, METHOD_RULE}},  // Brond
    {{IKARUMI_DAGGERS_SHADOW, METHOD_PLAIN}},  // Ikarumi
    {{NESSA_RABIDLY_CODE, METHOD_LEAD2}, {NESSA_BRUTAL_HARP, METHOD_RULE}},  // Nessa
    {{FENRO_AQUA_GIMLET, METHOD_RULE}, {FENRO_LIQUID_TEETH, METHOD_RULE}, {FENRO_HYDRO_BLADE, METHOD_PLAIN}},  // Fenro
    {{YLVANE_HYPER_NAPALM, METHOD_PLAIN}, {YLVANE_SPARK_RAIN, METHOD_PLAIN}},  // Ylvane
};

namespace {

int choiceRoll(int n) { return (ksRand() * n) >> 15; }
bool inRoster(int fighter) { return fighter >= 0 && fighter < FIGHTER_NUM; }

// The timing entry of `action` in `fighter`'s row; none without a column (or
// for a fighter beyond the roster).
std::optional<TH_TIMERAG> timerag(int fighter, int16_t action) { return specialTimerag.at(fighter, action); }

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
    const std::optional<TH_TIMERAG> t = timerag(q->opponent->fighter, action);
    return t ? t->time : -1;
}

int16_t checkArea(PL_DATA* q, int16_t action) {
    const std::optional<TH_TIMERAG> t = timerag(q->opponent->fighter, action);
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
    const std::optional<TH_TIMERAG> own = timerag(p->fighter, action);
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
    const std::optional<TH_TIMERAG> own = timerag(p->fighter, action);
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
    const std::optional<TH_TIMERAG> theirs = timerag(e->fighter, int16_t(e->action));
    const std::optional<TH_TIMERAG> ours = timerag(p->fighter, m.action);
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
    case FT_TAMURON: return setSpecial2(p, TAMURON_RENENFU, METHOD_RULE);  // the talismans
    case FT_ONDREI: return setSpecial2(p, choiceRoll(2) == 1 ? ONDREI_PRISM_REFLECTER : ONDREI_REFLECTER_DASH,
                                            METHOD_RULE);
    case FT_NESSA: return setSpecial2(p, NESSA_PRELUDE_KEY, METHOD_RULE);  // the key trap
    }
    return 0;
}
