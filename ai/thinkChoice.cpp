// The CPU opponent's choice of special moves: which of its fighter's specials a
// side fires, and when. A priority list by distance band and chance, a list by
// range for answering an enemy special, a list against an enemy object, the trap
// moves; before a move is fired, its time to strike is weighed against a shot
// coming at the fighter head-on. The chosen move goes to setSpecial2.
#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include "ai/Think.h"
#include "ai/thinkTables.h"
#include "moves/moves.h"
#include "player/plact.h"
#include "player/plsub.h"
#include "runtime/krand.h"
#include "state/actions/nessaActions.h"
#include "state/actions/ondreiActions.h"
#include "state/actions/tamuronActions.h"
#include "state/records.h"

namespace {

constexpr TH_TIMERAG kNoStrike{0, 9999};  // a column for which the fighter has no move

// A table [range][fighter] of what `pick` takes of each record's list of that range.
template <class Pick>
consteval auto choiceByRange(Pick pick) {
    using Entry = std::remove_cvref_t<decltype(pick(std::declval<const UpTo<TH_MOVE, 10>&>()))>;
    std::array<std::array<Entry, FIGHTER_NUM>, THINK_RANGE_NUM> table{};
    for (std::size_t r = 0; r < THINK_RANGE_NUM; ++r)
        for (std::size_t f = 0; f < FIGHTER_NUM; ++f) table[r][f] = pick(kFighterThink[f]->rangeOfSpecial[r]);
    return table;
}

}  // namespace

// Columns: SHOOT_W, SHOOT_S0, SPECIAL1..SPECIAL20. {frames until the move
// strikes, half-width of the sector it covers (2048 the whole circle)}, from
// each fighter's record; the columns after its run have no move.
const FighterTable<MoveColumns<TH_TIMERAG>> specialTimerag =
    fighterColumns<MoveColumns<TH_TIMERAG>>(kNoStrike, &ThinkTraits::specialTimerag);

// Entries 0..6 of each fighter; an entry without an action is empty.
const std::array<std::array<TH_PRIORITY, 7>, FIGHTER_NUM> priorityData =
    byFighter([](const ThinkTraits& t) { return t.priorityData.entries(); });

// The moves answering an enemy special, by range and fighter: {action, method};
// and the number of used entries of each list.
const std::array<std::array<std::array<TH_MOVE, 10>, FIGHTER_NUM>, THINK_RANGE_NUM> rangeOfSpecial =
    choiceByRange([](const UpTo<TH_MOVE, 10>& list) { return list.entries(); });
const std::array<std::array<uint8_t, FIGHTER_NUM>, THINK_RANGE_NUM> rangeNumber =
    choiceByRange([](const UpTo<TH_MOVE, 10>& list) { return uint8_t(list.size()); });

// The moves for use against an enemy object (Ravo, Solen and Zhal have none).
const std::array<std::array<TH_MOVE, 3>, FIGHTER_NUM> faSpecial =
    byFighter([](const ThinkTraits& t) { return t.faSpecial.entries(); });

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
    return e.farDist == ANY_DISTANCE || dist2 < int32_t(e.farDist) * e.farDist;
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
    const TH_PRIORITY* row = priorityData[p->fighter].data();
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
    const TH_MOVE* row = faSpecial[p->fighter].data();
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
