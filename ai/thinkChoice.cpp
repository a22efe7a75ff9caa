// The CPU opponent's choice of special moves: which of its fighter's specials a
// side fires, and when. A priority list by distance band and chance, a list by
// range for answering an enemy special, a list against an enemy object, the trap
// moves; before a move is fired, its time to strike is weighed against a shot
// coming at the fighter head-on. The chosen move goes to setSpecial2.
#include "ai/Think.h"
#include "moves/moves.h"
#include "player/plact.h"
#include "player/plsub.h"
#include "player/state/records.h"
#include "runtime/krand.h"

namespace {

constexpr TH_TIMERAG N{0, 9999};  // a column for which the fighter has no move
constexpr int16_t S1 = ACT_SPECIAL1;  // 50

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
    {{S1 + 7, 3, 0, ANY, 90, 0}, {S1 + 5, 5, 500, 2500, 30, 0}, {S1 + 9, 3, 1000, ANY, 30, 1},
     {S1 + 2, 0, 0, 500, 30, 0}, {S1, 0, 500, 2000, 30, 0},
     {S1 + 6, 3, 500, 2000, 30, 0}, {S1 + 8, 5, 500, 3000, 30, 0}},
    // Solen
    {{S1, 0, 300, 1000, 30, 0}, {S1 + 1, 3, 2000, ANY, 30, 1}, {S1 + 2, 3, 0, 1000, 30, 0},
     {S1 + 3, 3, 2000, ANY, 30, 0}, {S1 + 7, 5, 0, 1000, 20, 0},
     NONE, NONE},
    // Dorak
    {{S1 + 4, 0, 500, 1000, 30, 0}, {S1 + 5, 5, 1000, 3000, 30, 0}, {S1 + 8, 3, 1000, 2700, 30, 0},
     {S1 + 11, 3, 2000, ANY, 30, 1}, {S1, 3, 1000, 3000, 30, 0},
     {S1 + 4, 0, 500, 900, 30, 0}, NONE},
    // Tamuron
    {{S1 + 9, 0, 0, 500, 30, 0}, {S1, 3, 1200, ANY, 40, 0}, {S1 + 2, 3, 1500, ANY, 30, 0},
     {S1 + 1, 3, 0, ANY, 40, 1}, {S1 + 4, 3, 1500, ANY, 30, 0},
     {S1, 3, 1200, ANY, 40, 0}, NONE},
    // Vorlash
    {{S1, 3, 2000, ANY, 60, 0}, {S1 + 1, 3, 2000, ANY, 60, 0}, {S1 + 4, 0, 0, 380, 30, 0},
     {S1 + 2, 3, 2000, ANY, 30, 1}, {S1 + 7, 0, 500, 1000, 30, 0},
     {S1 + 3, 0, 1000, 3000, 30, 0}, {S1 + 13, 3, 2000, ANY, 30, 0}},
    // Lirel
    {{S1 + 9, 3, 0, ANY, 100, 0}, {S1 + 14, 0, 0, 1000, 30, 0}, {S1 + 8, 3, 1000, ANY, 30, 0},
     {S1 + 15, 0, 2000, ANY, 30, 0}, {S1 + 4, 0, 500, 2000, 30, 0},
     {S1 + 7, 3, 2000, ANY, 30, 0}, {S1 + 3, 3, 2000, ANY, 30, 1}},
    // Ondrei
    {{S1 + 3, 3, 1200, ANY, 30, 1}, {S1 + 4, 0, 1000, ANY, 40, 0}, {S1, 3, 1000, ANY, 40, 0},
     {S1 + 5, 3, 1200, ANY, 30, 1}, {S1 + 1, 5, 500, ANY, 30, 0},
     {S1 + 6, 4, 1000, ANY, 30, 0}, {S1 + 9, 3, 500, 3000, 30, 0}},
    // Zhal
    {{S1 + 5, 3, 0, ANY, 80, 0}, {S1, 3, 500, ANY, 40, 0}, {S1 + 3, 3, 500, 3000, 30, 0},
     {S1 + 8, 3, 1000, ANY, 35, 0}, {S1 + 7, 3, 1000, ANY, 35, 0},
     NONE, NONE},
    // Brond
    {{S1 + 1, 3, 1000, ANY, 30, 0}, {S1, 5, 500, 1700, 30, 0}, {S1 + 9, 3, 500, 1700, 30, 0},
     {S1 + 10, 5, 1000, ANY, 25, 0}, {S1 + 8, 3, 2000, ANY, 25, 0},
     NONE, NONE},
    // Ikarumi
    {{S1 + 5, 0, 0, 380, 30, 0}, {S1 + 3, 3, 500, ANY, 30, 0}, {S1 + 2, 3, 1500, ANY, 30, 1},
     {S1 + 7, 3, 500, 3000, 30, 0}, {S1, 0, 1500, ANY, 30, 0},
     {S1 + 11, 0, 1500, ANY, 30, 0}, {S1 + 10, 3, 2500, ANY, 30, 1}},
    // Nessa
    {{S1, 3, 500, ANY, 40, 1}, {S1 + 3, 3, 1500, ANY, 60, 1}, {S1 + 9, 3, 500, 2000, 30, 1},
     {S1 + 7, 0, 500, 1600, 50, 0}, {S1 + 8, 3, 0, ANY, 60, 0},
     {S1 + 2, 3, 500, ANY, 60, 0}, {S1 + 6, 3, 500, ANY, 30, 0}},
    // Fenro
    {{S1 + 7, 3, 1000, 4000, 30, 0}, {S1 + 9, 0, 0, 1400, 30, 0}, {S1 + 10, 3, 500, 2000, 40, 1},
     {S1, 3, 500, 3000, 30, 0}, {S1 + 11, 0, 500, 1100, 30, 0},
     NONE, NONE},
    // Ylvane
    {{S1 + 5, 3, 2000, ANY, 30, 1}, {S1 + 8, 5, 500, 1500, 30, 0}, {S1 + 2, 0, 100, 600, 30, 0},
     {S1 + 3, 0, 300, 700, 30, 0}, {S1 + 6, 3, 1000, 3000, 30, 0},
     {S1, 3, 1000, 3000, 30, 0}, {S1 + 8, 5, 500, 1500, 30, 0}},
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
        {{S1, 0, 0}},                           // Solen
        {},                                     // Dorak
        {{S1 + 9, 0, 0}},                           // Tamuron
        {{S1 + 4, 0, 0}},                           // Vorlash
        {},                                     // Lirel
        {},                                     // Ondrei
        {},                                     // Zhal
        {{S1 + 9, 3, 0}},                           // Brond
        {{S1 + 5, 0, 0}},                           // Ikarumi
        {{S1 + 4, 0, 0}},                           // Nessa
        {{S1 + 9, 0, 0}, {S1 + 4, 0, 0}, {S1 + 10, 3, 0}},   // Fenro
        {{S1 + 2, 0, 0}},                           // Ylvane
    },
    {
        {{S1 + 2, 0, 0}},
        {{S1, 0, 0}, {S1 + 7, 0, 0}},
        {{S1 + 4, 0, 0}},
        {{S1 + 9, 0, 0}},
        {},
        {{S1 + 15, 0, 0}, {S1 + 4, 5, 0}},
        {},
        {},
        {{S1 + 9, 3, 0}, {S1, 5, 0}, {S1 + 1, 3, 0}},
        {{S1 + 2, 3, 0}, {S1 + 3, 6, 0}},
        {{S1 + 6, 6, 0}, {S1, 3, 0}, {S1, 3, 0}},
        {{S1 + 10, 3, 0}, {S1, 3, 0}},
        {{S1 + 8, 0, 0}, {S1 + 2, 0, 0}},
    },
    {
        {},
        {},
        {{S1 + 5, 5, 0}, {S1 + 8, 3, 0}, {S1 + 11, 3, 0}, {S1, 3, 0}},
        {{S1 + 2, 3, 0}, {S1, 3, 0}, {S1 + 4, 3, 0}},
        {{S1 + 2, 3, 0}, {S1 + 13, 3, 0}, {S1 + 3, 0, 0}, {S1, 3, 0}},
        {{S1, 0, 0}, {S1 + 1, 0, 0}, {S1 + 8, 3, 0}, {S1 + 15, 0, 0}, {S1 + 3, 3, 0}},
        {{S1, 0, 0}, {S1 + 1, 5, 0}, {S1 + 4, 3, 0}, {S1 + 5, 3, 0}, {S1 + 3, 0, 0}},
        {},
        {{S1 + 9, 3, 0}, {S1, 5, 0}, {S1 + 1, 3, 0}},
        {{S1 + 2, 3, 0}, {S1 + 3, 6, 0}, {S1, 0, 0}, {S1 + 7, 0, 0}, {S1 + 11, 0, 0}},
        {{S1, 3, 0}, {S1, 3, 0}, {S1 + 6, 6, 0}, {S1 + 3, 3, 0}},
        {{S1 + 7, 3, 0}},
        {{S1, 3, 0}, {S1 + 8, 0, 0}, {S1 + 5, 3, 0}, {S1 + 3, 4, 0}, {S1 + 8, 4, 0}},
    },
    {
        {},
        {},
        {{S1 + 8, 3, 0}, {S1 + 11, 3, 0}, {S1, 3, 0}},
        {{S1, 3, 0}, {S1 + 2, 3, 0}, {S1 + 4, 3, 0}},
        {{S1 + 3, 0, 0}, {S1 + 2, 3, 0}, {S1, 3, 0}, {S1 + 1, 3, 0}, {S1 + 13, 3, 0}},
        {{S1 + 8, 0, 0}, {S1 + 3, 3, 0}, {S1, 0, 0}, {S1 + 1, 0, 0}, {S1 + 8, 3, 0}},
        {{S1 + 3, 0, 0}, {S1 + 1, 5, 0}, {S1 + 4, 3, 0}, {S1 + 5, 3, 0}, {S1, 0, 0}},
        {},
        {{S1 + 9, 3, 0}, {S1, 5, 0}, {S1 + 1, 3, 0}, {S1 + 8, 0, 0}},
        {{S1 + 2, 3, 0}, {S1 + 3, 6, 0}, {S1, 0, 0}, {S1 + 7, 0, 0}, {S1 + 11, 0, 0}},
        {{S1, 3, 0}, {S1, 3, 0}, {S1 + 6, 6, 0}, {S1 + 3, 3, 0}, {S1 + 7, 3, 0}},
        {{S1 + 7, 3, 0}},
        {{S1, 3, 0}, {S1 + 5, 3, 0}, {S1, 3, 0}, {S1 + 5, 3, 0}, {S1 + 3, 0, 0}},
    },
};

// The moves for use against an enemy object (Ravo, Solen and Zhal have none).
const TH_MOVE faSpecial[13][3] = {
    {},                                       // Ravo
    {},                                       // Solen
    {{S1 + 5, 0, 0}, {S1 + 8, 0, 0}, {S1 + 4, 0, 0}},     // Dorak
    {{S1 + 2, 3, 0}, {S1 + 4, 3, 0}, {S1 + 9, 0, 0}},     // Tamuron
    {{S1 + 3, 0, 0}, {S1 + 2, 3, 0}, {S1 + 4, 0, 0}},     // Vorlash
    {{S1, 0, 0}, {S1 + 1, 0, 0}, {S1 + 4, 0, 0}},     // Lirel
    {{S1, 0, 0}, {S1 + 1, 0, 0}, {S1 + 4, 0, 0}},     // Ondrei
    {},                                       // Zhal
    {{S1, 5, 0}, {S1 + 9, 3, 0}, {S1 + 1, 3, 0}},     // Brond
    {{S1 + 3, 0, 0}},                             // Ikarumi
    {{S1 + 6, 6, 0}, {S1 + 3, 3, 0}},                 // Nessa
    {{S1, 3, 0}, {S1 + 7, 3, 0}, {S1 + 9, 0, 0}},     // Fenro
    {{S1, 0, 0}, {S1 + 8, 0, 0}},                 // Ylvane
};

namespace {

int roll(int n) { return (ksRand() * n) >> 15; }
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
            if (e.action == 0 || !inBand(e, dist2) || roll(100) >= e.percent) continue;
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
    return roll(10) < 5 ? walkPriority(p, 0, 1, 7) : walkPriority(p, 6, -1, 7);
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
    do e = &row[roll(7)];
    while (e->action == 0);
    if (e->dashFirst == 1 && dashSideEnemy(p, 0) != 1) return 0;
    return setSpecial2(p, e->action, e->method) == 1 ? 1 : 0;
}

uint8_t choiceRandomAttack(PL_DATA* p) {
    if (!inRoster(p->fighter)) return 0;
    const int range = roll(4);
    int n = rangeNumber[range][p->fighter];
    if (n > 10) n = 10;
    if (n == 0) return 0;
    const TH_MOVE& m = rangeOfSpecial[range][p->fighter][roll(n)];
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
    do m = &row[roll(3)];
    while (m->action == 0);
    return setSpecial2(p, m->action, m->method) == 1 ? 1 : 0;
}

uint8_t setTrapSpecial(PL_DATA* p) {
    switch (p->fighter) {
    case FT_TAMURON: return setSpecial2(p, ACT_SPECIAL1, 3);  // the talismans
    case FT_ONDREI: return setSpecial2(p, roll(2) == 1 ? ACT_SPECIAL1 + 3 : ACT_SPECIAL1 + 5, 3);
    case FT_NESSA: return setSpecial2(p, ACT_SPECIAL1, 3);  // the key trap
    }
    return 0;
}
