// The opponent and stage tables: per fighter five routes of eight opponents
// and stages, the story route, the demo match draws, the opening fights and the
// match music.
#include "game/mother.h"

#include "runtime/tsTypes.h"
#include "state/records.h"

// Arcade routes: [the person's fighter][route][episode - 1].
const int16_t enemyPlayerTbl[13][ROUTE_NUM][EPISODE_NUM] = {
    {  // Ravo
        {FT_TAMURON, FT_BROND, FT_ONDREI, FT_VORLASH, FT_DORAK, FT_LIREL, FT_ZHAL, FT_SOLEN},
        {FT_YLVANE, FT_VORLASH, FT_FENRO, FT_IKARUMI, FT_SOLEN, FT_ZHAL, FT_NESSA, FT_DORAK},
        {FT_IKARUMI, FT_FENRO, FT_VORLASH, FT_TAMURON, FT_NESSA, FT_SOLEN, FT_ZHAL, FT_BROND},
        {FT_ONDREI, FT_NESSA, FT_YLVANE, FT_FENRO, FT_IKARUMI, FT_ZHAL, FT_SOLEN, FT_TAMURON},
        {FT_BROND, FT_DORAK, FT_FENRO, FT_IKARUMI, FT_NESSA, FT_ZHAL, FT_LIREL, FT_SOLEN},
    },
    {  // Solen
        {FT_NESSA, FT_IKARUMI, FT_BROND, FT_FENRO, FT_YLVANE, FT_ONDREI, FT_ZHAL, FT_DORAK},
        {FT_VORLASH, FT_LIREL, FT_TAMURON, FT_YLVANE, FT_FENRO, FT_BROND, FT_NESSA, FT_ZHAL},
        {FT_DORAK, FT_TAMURON, FT_ONDREI, FT_VORLASH, FT_IKARUMI, FT_ZHAL, FT_YLVANE, FT_NESSA},
        {FT_BROND, FT_FENRO, FT_IKARUMI, FT_NESSA, FT_TAMURON, FT_YLVANE, FT_ZHAL, FT_LIREL},
        {FT_YLVANE, FT_FENRO, FT_DORAK, FT_VORLASH, FT_IKARUMI, FT_ONDREI, FT_ZHAL, FT_RAVO},
    },
    {  // Dorak
        {FT_VORLASH, FT_YLVANE, FT_FENRO, FT_LIREL, FT_BROND, FT_TAMURON, FT_IKARUMI, FT_NESSA},
        {FT_ONDREI, FT_VORLASH, FT_TAMURON, FT_NESSA, FT_IKARUMI, FT_BROND, FT_YLVANE, FT_FENRO},
        {FT_YLVANE, FT_TAMURON, FT_BROND, FT_FENRO, FT_VORLASH, FT_IKARUMI, FT_ZHAL, FT_SOLEN},
        {FT_BROND, FT_IKARUMI, FT_NESSA, FT_TAMURON, FT_LIREL, FT_ZHAL, FT_SOLEN, FT_ONDREI},
        {FT_FENRO, FT_LIREL, FT_IKARUMI, FT_VORLASH, FT_ONDREI, FT_ZHAL, FT_SOLEN, FT_RAVO},
    },
    {  // Tamuron
        {FT_NESSA, FT_DORAK, FT_VORLASH, FT_BROND, FT_FENRO, FT_IKARUMI, FT_YLVANE, FT_LIREL},
        {FT_VORLASH, FT_ONDREI, FT_YLVANE, FT_FENRO, FT_BROND, FT_NESSA, FT_DORAK, FT_IKARUMI},
        {FT_BROND, FT_YLVANE, FT_DORAK, FT_NESSA, FT_LIREL, FT_ZHAL, FT_ONDREI, FT_SOLEN},
        {FT_LIREL, FT_NESSA, FT_FENRO, FT_IKARUMI, FT_ZHAL, FT_BROND, FT_SOLEN, FT_VORLASH},
        {FT_FENRO, FT_VORLASH, FT_DORAK, FT_LIREL, FT_NESSA, FT_ZHAL, FT_SOLEN, FT_RAVO},
    },
    {  // Vorlash
        {FT_YLVANE, FT_DORAK, FT_FENRO, FT_IKARUMI, FT_LIREL, FT_NESSA, FT_TAMURON, FT_ONDREI},
        {FT_DORAK, FT_NESSA, FT_YLVANE, FT_TAMURON, FT_ONDREI, FT_FENRO, FT_BROND, FT_IKARUMI},
        {FT_FENRO, FT_TAMURON, FT_DORAK, FT_LIREL, FT_SOLEN, FT_ONDREI, FT_IKARUMI, FT_ZHAL},
        {FT_NESSA, FT_BROND, FT_IKARUMI, FT_ONDREI, FT_ZHAL, FT_FENRO, FT_YLVANE, FT_SOLEN},
        {FT_IKARUMI, FT_ONDREI, FT_BROND, FT_YLVANE, FT_FENRO, FT_ZHAL, FT_SOLEN, FT_RAVO},
    },
    {  // Lirel
        {FT_DORAK, FT_BROND, FT_FENRO, FT_TAMURON, FT_YLVANE, FT_IKARUMI, FT_VORLASH, FT_NESSA},
        {FT_BROND, FT_IKARUMI, FT_ONDREI, FT_DORAK, FT_NESSA, FT_TAMURON, FT_FENRO, FT_YLVANE},
        {FT_NESSA, FT_FENRO, FT_DORAK, FT_ONDREI, FT_TAMURON, FT_BROND, FT_SOLEN, FT_ZHAL},
        {FT_IKARUMI, FT_TAMURON, FT_YLVANE, FT_NESSA, FT_SOLEN, FT_DORAK, FT_ZHAL, FT_VORLASH},
        {FT_ONDREI, FT_VORLASH, FT_NESSA, FT_FENRO, FT_DORAK, FT_ZHAL, FT_SOLEN, FT_RAVO},
    },
    {  // Ondrei
        {FT_IKARUMI, FT_NESSA, FT_VORLASH, FT_DORAK, FT_TAMURON, FT_YLVANE, FT_FENRO, FT_LIREL},
        {FT_TAMURON, FT_YLVANE, FT_IKARUMI, FT_FENRO, FT_VORLASH, FT_DORAK, FT_NESSA, FT_BROND},
        {FT_VORLASH, FT_TAMURON, FT_NESSA, FT_BROND, FT_DORAK, FT_IKARUMI, FT_ZHAL, FT_SOLEN},
        {FT_YLVANE, FT_IKARUMI, FT_DORAK, FT_VORLASH, FT_LIREL, FT_FENRO, FT_SOLEN, FT_ZHAL},
        {FT_DORAK, FT_LIREL, FT_BROND, FT_YLVANE, FT_FENRO, FT_ZHAL, FT_SOLEN, FT_RAVO},
    },
    {  // Zhal
        {FT_TAMURON, FT_NESSA, FT_FENRO, FT_YLVANE, FT_SOLEN, FT_IKARUMI, FT_ONDREI, FT_VORLASH},
        {FT_IKARUMI, FT_VORLASH, FT_LIREL, FT_BROND, FT_TAMURON, FT_SOLEN, FT_NESSA, FT_DORAK},
        {FT_LIREL, FT_BROND, FT_DORAK, FT_FENRO, FT_NESSA, FT_TAMURON, FT_SOLEN, FT_IKARUMI},
        {FT_ONDREI, FT_LIREL, FT_NESSA, FT_IKARUMI, FT_YLVANE, FT_VORLASH, FT_SOLEN, FT_TAMURON},
        {FT_VORLASH, FT_LIREL, FT_TAMURON, FT_BROND, FT_FENRO, FT_YLVANE, FT_SOLEN, FT_RAVO},
    },
    {  // Brond
        {FT_FENRO, FT_TAMURON, FT_DORAK, FT_NESSA, FT_VORLASH, FT_YLVANE, FT_IKARUMI, FT_ONDREI},
        {FT_NESSA, FT_LIREL, FT_FENRO, FT_IKARUMI, FT_YLVANE, FT_TAMURON, FT_DORAK, FT_VORLASH},
        {FT_TAMURON, FT_IKARUMI, FT_LIREL, FT_DORAK, FT_NESSA, FT_ZHAL, FT_SOLEN, FT_FENRO},
        {FT_VORLASH, FT_NESSA, FT_YLVANE, FT_TAMURON, FT_ONDREI, FT_DORAK, FT_SOLEN, FT_ZHAL},
        {FT_LIREL, FT_NESSA, FT_ONDREI, FT_IKARUMI, FT_VORLASH, FT_ZHAL, FT_SOLEN, FT_RAVO},
    },
    {  // Ikarumi
        {FT_FENRO, FT_ONDREI, FT_YLVANE, FT_LIREL, FT_NESSA, FT_DORAK, FT_BROND, FT_VORLASH},
        {FT_TAMURON, FT_DORAK, FT_FENRO, FT_ONDREI, FT_VORLASH, FT_LIREL, FT_NESSA, FT_YLVANE},
        {FT_ONDREI, FT_YLVANE, FT_NESSA, FT_VORLASH, FT_FENRO, FT_ZHAL, FT_LIREL, FT_SOLEN},
        {FT_DORAK, FT_BROND, FT_TAMURON, FT_FENRO, FT_LIREL, FT_SOLEN, FT_ZHAL, FT_ONDREI},
        {FT_VORLASH, FT_ONDREI, FT_BROND, FT_YLVANE, FT_FENRO, FT_ZHAL, FT_SOLEN, FT_RAVO},
    },
    {  // Nessa
        {FT_LIREL, FT_YLVANE, FT_FENRO, FT_TAMURON, FT_BROND, FT_VORLASH, FT_IKARUMI, FT_DORAK},
        {FT_YLVANE, FT_VORLASH, FT_IKARUMI, FT_ONDREI, FT_DORAK, FT_BROND, FT_TAMURON, FT_FENRO},
        {FT_DORAK, FT_IKARUMI, FT_VORLASH, FT_LIREL, FT_ZHAL, FT_TAMURON, FT_SOLEN, FT_YLVANE},
        {FT_FENRO, FT_LIREL, FT_ONDREI, FT_BROND, FT_VORLASH, FT_IKARUMI, FT_ZHAL, FT_SOLEN},
        {FT_TAMURON, FT_BROND, FT_IKARUMI, FT_VORLASH, FT_ONDREI, FT_ZHAL, FT_SOLEN, FT_RAVO},
    },
    {  // Fenro
        {FT_IKARUMI, FT_VORLASH, FT_YLVANE, FT_BROND, FT_TAMURON, FT_NESSA, FT_LIREL, FT_DORAK},
        {FT_ONDREI, FT_DORAK, FT_VORLASH, FT_NESSA, FT_YLVANE, FT_BROND, FT_IKARUMI, FT_TAMURON},
        {FT_LIREL, FT_YLVANE, FT_NESSA, FT_DORAK, FT_BROND, FT_TAMURON, FT_SOLEN, FT_ZHAL},
        {FT_BROND, FT_IKARUMI, FT_ONDREI, FT_VORLASH, FT_NESSA, FT_ZHAL, FT_SOLEN, FT_YLVANE},
        {FT_NESSA, FT_DORAK, FT_ONDREI, FT_IKARUMI, FT_VORLASH, FT_ZHAL, FT_SOLEN, FT_RAVO},
    },
    {  // Ylvane
        {FT_BROND, FT_ONDREI, FT_IKARUMI, FT_VORLASH, FT_NESSA, FT_FENRO, FT_DORAK, FT_TAMURON},
        {FT_LIREL, FT_TAMURON, FT_NESSA, FT_DORAK, FT_FENRO, FT_VORLASH, FT_IKARUMI, FT_BROND},
        {FT_FENRO, FT_DORAK, FT_LIREL, FT_IKARUMI, FT_BROND, FT_NESSA, FT_ZHAL, FT_SOLEN},
        {FT_ONDREI, FT_BROND, FT_VORLASH, FT_NESSA, FT_TAMURON, FT_ZHAL, FT_SOLEN, FT_FENRO},
        {FT_NESSA, FT_DORAK, FT_ONDREI, FT_IKARUMI, FT_VORLASH, FT_ZHAL, FT_SOLEN, FT_RAVO},
    },
};
// The stages that go with enemyPlayerTbl. selectEnemy reads both tables with the same
// [fighter][route][episode - 1], so a change of order in one needs the same change in the other.
// For Ravo on the first route, match 1 pairs FT_TAMURON with stage 13 and match 8 pairs FT_SOLEN
// with stage 11. No route repeats a stage, and every fifth route ends on stage 15. FT_ONDREI is
// never an opponent on stage 5 here; selectEnemy gives him costume 0, a form barred from that
// stage, and does not test for it, so an edit has to keep this true.
const int16_t enemyStageTbl[13][ROUTE_NUM][EPISODE_NUM] = {
    {  // Ravo
        {13, 2, 4, 5, 12, 6, 9, 11},
        {9, 12, 6, 2, 8, 4, 13, 5},
        {6, 4, 5, 8, 2, 13, 11, 9},
        {2, 11, 8, 9, 4, 6, 12, 5},
        {11, 9, 13, 8, 4, 5, 2, 15},
    },
    {  // Solen
        {8, 2, 6, 12, 5, 13, 9, 11},
        {9, 8, 11, 13, 6, 12, 5, 7},
        {4, 13, 2, 8, 11, 5, 9, 6},
        {6, 11, 5, 2, 9, 8, 13, 4},
        {4, 2, 13, 12, 6, 11, 7, 15},
    },
    {  // Dorak
        {6, 8, 2, 9, 12, 5, 4, 11},
        {11, 9, 6, 5, 12, 4, 2, 13},
        {12, 2, 13, 6, 11, 5, 9, 4},
        {5, 8, 12, 4, 6, 2, 13, 9},
        {12, 11, 13, 8, 9, 7, 1, 15},
    },
    {  // Tamuron
        {6, 4, 9, 11, 13, 2, 8, 5},
        {2, 13, 4, 11, 5, 9, 12, 6},
        {4, 9, 6, 8, 12, 11, 2, 13},
        {12, 2, 4, 8, 5, 13, 6, 11},
        {9, 13, 11, 4, 5, 7, 1, 15},
    },
    {  // Vorlash
        {12, 2, 11, 8, 5, 13, 9, 4},
        {11, 9, 4, 5, 12, 6, 2, 13},
        {13, 8, 4, 11, 2, 6, 12, 7},
        {2, 4, 9, 11, 6, 5, 8, 12},
        {4, 2, 6, 5, 9, 7, 1, 15},
    },
    {  // Lirel
        {12, 4, 9, 11, 13, 6, 8, 5},
        {13, 5, 4, 11, 2, 6, 12, 9},
        {4, 13, 6, 8, 12, 11, 2, 5},
        {2, 8, 11, 12, 5, 13, 9, 4},
        {9, 2, 6, 4, 5, 7, 1, 15},
    },
    {  // Ondrei
        {9, 6, 11, 12, 5, 13, 8, 4},
        {4, 9, 13, 5, 12, 11, 2, 6},
        {13, 9, 8, 11, 2, 6, 12, 4},
        {11, 4, 9, 2, 13, 6, 8, 5},
        {6, 12, 5, 8, 4, 7, 1, 15},
    },
    {  // Zhal
        {8, 13, 12, 11, 9, 4, 2, 6},
        {6, 11, 4, 9, 13, 8, 5, 2},
        {5, 11, 12, 9, 6, 4, 2, 7},
        {13, 9, 11, 8, 5, 2, 4, 6},
        {4, 12, 5, 2, 8, 6, 1, 15},
    },
    {  // Brond
        {4, 2, 11, 12, 5, 8, 9, 6},
        {9, 11, 6, 5, 12, 4, 2, 13},
        {5, 13, 4, 9, 2, 6, 12, 1},
        {6, 4, 9, 11, 13, 5, 8, 7},
        {8, 6, 12, 4, 11, 7, 1, 15},
    },
    {  // Ikarumi
        {13, 12, 9, 11, 6, 5, 8, 4},
        {2, 11, 4, 9, 5, 6, 13, 12},
        {4, 6, 9, 8, 12, 11, 2, 1},
        {9, 2, 6, 8, 5, 4, 12, 11},
        {6, 13, 9, 4, 2, 7, 1, 15},
    },
    {  // Nessa
        {6, 4, 9, 11, 13, 5, 8, 2},
        {5, 13, 4, 11, 8, 6, 9, 12},
        {11, 9, 6, 5, 12, 4, 2, 13},
        {8, 4, 13, 12, 2, 11, 9, 6},
        {2, 11, 5, 9, 4, 7, 1, 15},
    },
    {  // Fenro
        {8, 5, 9, 13, 11, 4, 12, 6},
        {12, 13, 4, 11, 8, 6, 2, 9},
        {11, 13, 6, 9, 5, 4, 12, 2},
        {12, 4, 11, 2, 13, 5, 9, 1},
        {9, 11, 13, 12, 6, 7, 1, 15},
    },
    {  // Ylvane
        {11, 2, 6, 12, 5, 13, 9, 4},
        {8, 9, 6, 5, 12, 4, 2, 13},
        {5, 13, 4, 11, 6, 9, 12, 1},
        {6, 4, 9, 11, 5, 13, 8, 1},
        {4, 6, 12, 13, 5, 7, 1, 15},
    },
};
// The story route: [the person's fighter][episode - 1].
const int16_t storyPlayerTbl[13][EPISODE_NUM] = {
    {FT_YLVANE, FT_TAMURON, FT_BROND, FT_ONDREI, FT_LIREL, FT_ZHAL, FT_DORAK, FT_SOLEN},  // Ravo
    {FT_IKARUMI, FT_ONDREI, FT_LIREL, FT_TAMURON, FT_VORLASH, FT_DORAK, FT_ZHAL, FT_RAVO},  // Solen
    {FT_LIREL, FT_ONDREI, FT_VORLASH, FT_YLVANE, FT_FENRO, FT_SOLEN, FT_NESSA, FT_ZHAL},  // Dorak
    {FT_YLVANE, FT_FENRO, FT_ONDREI, FT_DORAK, FT_VORLASH, FT_SOLEN, FT_IKARUMI, FT_ZHAL},  // Tamuron
    {FT_TAMURON, FT_LIREL, FT_NESSA, FT_DORAK, FT_BROND, FT_YLVANE, FT_SOLEN, FT_FENRO},  // Vorlash
    {FT_VORLASH, FT_YLVANE, FT_IKARUMI, FT_BROND, FT_FENRO, FT_ONDREI, FT_ZHAL, FT_SOLEN},  // Lirel
    {FT_FENRO, FT_BROND, FT_YLVANE, FT_NESSA, FT_SOLEN, FT_LIREL, FT_ZHAL, FT_ONDREI},  // Ondrei
    {FT_FENRO, FT_DORAK, FT_YLVANE, FT_ONDREI, FT_LIREL, FT_BROND, FT_IKARUMI, FT_SOLEN},  // Zhal
    {FT_IKARUMI, FT_VORLASH, FT_ONDREI, FT_LIREL, FT_ZHAL, FT_FENRO, FT_YLVANE, FT_SOLEN},  // Brond
    {FT_BROND, FT_NESSA, FT_DORAK, FT_TAMURON, FT_YLVANE, FT_FENRO, FT_VORLASH, FT_ZHAL},  // Ikarumi
    {FT_ONDREI, FT_TAMURON, FT_BROND, FT_YLVANE, FT_FENRO, FT_SOLEN, FT_DORAK, FT_ZHAL},  // Nessa
    {FT_DORAK, FT_TAMURON, FT_LIREL, FT_ONDREI, FT_IKARUMI, FT_ZHAL, FT_VORLASH, FT_SOLEN},  // Fenro
    {FT_DORAK, FT_NESSA, FT_TAMURON, FT_ONDREI, FT_LIREL, FT_IKARUMI, FT_ZHAL, FT_VORLASH},  // Ylvane
};
// The stages that go with storyPlayerTbl, under the same [fighter][episode - 1]; the route number
// plays no part. Unlike the arcade routes, a row may repeat a stage: Solen fights his first six
// matches on stage 10, and Zhal his first seven on stage 7. Stages 3, 10 and 14 occur in this
// table and not in the arcade or demo ones. Stage 14 is used once, for Ondrei's eighth match,
// where the opponent is FT_ONDREI too. Stages 1, 7 and 15 are used whether or not they are
// unlocked, because selectEnemy does not ask lockedStage.
const int16_t storyStageTbl[13][EPISODE_NUM] = {
    {12, 9, 8, 6, 5, 7, 15, 1},  // Ravo
    {10, 10, 10, 10, 10, 10, 1, 3},  // Solen
    {5, 6, 4, 12, 11, 1, 2, 7},  // Dorak
    {2, 6, 9, 5, 4, 1, 11, 7},  // Tamuron
    {13, 11, 5, 12, 2, 8, 1, 3},  // Vorlash
    {4, 11, 9, 8, 12, 6, 7, 1},  // Lirel
    {11, 8, 12, 9, 1, 5, 7, 14},  // Ondrei
    {7, 7, 7, 7, 7, 7, 7, 1},  // Zhal
    {6, 4, 2, 13, 7, 8, 5, 1},  // Brond
    {8, 5, 2, 6, 12, 11, 4, 7},  // Ikarumi
    {9, 13, 6, 2, 5, 1, 8, 7},  // Nessa
    {4, 5, 6, 2, 9, 7, 12, 1},  // Fenro
    {13, 9, 2, 8, 5, 6, 7, 7},  // Ylvane
};

// Demo matches draw their fighters from the roster and their stages from these
// (stages 0, 3, 10 and 14 never appear in demo or versus matches).
const int16_t demoPlayerTbl[13] = {FT_RAVO,  FT_SOLEN, FT_DORAK,   FT_TAMURON, FT_VORLASH, FT_LIREL, FT_ONDREI,
                                   FT_ZHAL,  FT_BROND, FT_IKARUMI, FT_NESSA,   FT_FENRO,   FT_YLVANE};
// Both selectDemoMatch and selectVersusStage draw from this list through drawDemoStage, which
// takes the random number modulo a literal 12, so a change of length must be made there as well.
// Stages 1, 7 and 15 are listed although they can be locked; the callers throw such a draw away
// and draw again. With all three locked nine stages remain, and the further exclusions (the last
// demo's stage, or stage 5 for Ondrei) leave eight. The list must always keep at least one stage
// that passes, or those loops would not end.
const int16_t demoStageTbl[12] = {1, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15};

// The two opening fights: fighters, stage, camera view, script process, frames
// and music.
const OPENING_DATA openingTbl[2] = {
    {{FT_DORAK, FT_ONDREI}, 11, 32, PROC_TH_DEMO1, 1680, 2},
    {{FT_RAVO, FT_SOLEN}, 15, 33, PROC_TH_DEMO2, 3000, 1},
};

// The match music of each fighter (CD tracks).
const int16_t bgmTbl[13] = {14, 18, 4, 5, 15, 13, 8, 6, 11, 19, 12, 10, 9};
