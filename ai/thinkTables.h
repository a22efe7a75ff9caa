// Each fighter's record of the CPU (ai/<name>/<name>Think.h) laid out by
// fighter number, and the means by which the CPU's tables by fighter (those of
// Think.h and the units' own) are made from the records when the program is
// compiled: a record missing from the roster,
// or out of its fighter's place, does not build.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "ai/brond/brondThink.h"
#include "ai/dorak/dorakThink.h"
#include "ai/fenro/fenroThink.h"
#include "ai/ikarumi/ikarumiThink.h"
#include "ai/lirel/lirelThink.h"
#include "ai/nessa/nessaThink.h"
#include "ai/ondrei/ondreiThink.h"
#include "ai/ravo/ravoThink.h"
#include "ai/solen/solenThink.h"
#include "ai/tamuron/tamuronThink.h"
#include "ai/thinkColumns.h"
#include "ai/thinkTraits.h"
#include "ai/vorlash/vorlashThink.h"
#include "ai/ylvane/ylvaneThink.h"
#include "ai/zhal/zhalThink.h"
#include "state/records.h"

// Every fighter's record, in fighter number order.
constexpr const ThinkTraits* kFighterThink[FIGHTER_NUM] = {
    &kRavoThink,  &kSolenThink,  &kDorakThink, &kTamuronThink, &kVorlashThink,
    &kLirelThink, &kOndreiThink, &kZhalThink,  &kBrondThink,   &kIkarumiThink,
    &kNessaThink, &kFenroThink,  &kYlvaneThink,
};
consteval bool fighterThinkInOrder() {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        if (kFighterThink[f] == nullptr || kFighterThink[f]->fighter != f) return false;
    return true;
}
static_assert(fighterThinkInOrder(), "kFighterThink: a fighter's record missing or out of its place");

// A routine of one fighter's named with its fighter: a row of a table of such
// routines laid out by fighter number, which `inRosterOrder` checks.
template <class Fn>
struct FighterRoutine {
    int fighter;
    Fn fn;
};
// Every fighter's row in its fighter's place, none without its routine.
template <class Fn>
consteval bool inRosterOrder(const FighterRoutine<Fn> (&rows)[FIGHTER_NUM]) {
    for (int f = 0; f < FIGHTER_NUM; ++f)
        if (rows[f].fighter != f || rows[f].fn == nullptr) return false;
    return true;
}

// A table by fighter: what `pick` takes of each record, in roster order.
template <class Pick, std::size_t... F>
consteval auto byFighter(Pick pick, std::index_sequence<F...>) {
    return std::array<std::remove_cvref_t<decltype(pick(*kFighterThink[0]))>, FIGHTER_NUM>{pick(*kFighterThink[F])...};
}
template <class Pick>
consteval auto byFighter(Pick pick) {
    return byFighter(pick, std::make_index_sequence<FIGHTER_NUM>{});
}

// A table by action column: each fighter's row of columns as `columns` makes it
// from its record (columnsFrom, thinkColumns.h), in roster order.
template <class Row, class Columns, std::size_t... F>
consteval FighterTable<Row> byFighterColumns(Columns columns, std::index_sequence<F...>) {
    return FighterTable<Row>(std::array<FighterRow<Row>, FIGHTER_NUM>{
        FighterRow<Row>{kFighterThink[F]->fighter, std::bit_cast<Row>(columns(*kFighterThink[F]))}...});
}
template <class Row, class Columns>
consteval FighterTable<Row> byFighterColumns(Columns columns) {
    return byFighterColumns<Row>(columns, std::make_index_sequence<FIGHTER_NUM>{});
}

// A table by action column from one list of every record (`list`), after the
// lists every fighter shares (`shared`), the columns they leave at `rest`.
template <class Row, class List, class... Shared>
consteval FighterTable<Row> fighterColumns(typename Row::Value rest, List ThinkTraits::*list, const Shared&... shared) {
    return byFighterColumns<Row>([&](const ThinkTraits& t) { return columnsFrom<Row>(rest, shared..., t.*list); });
}
