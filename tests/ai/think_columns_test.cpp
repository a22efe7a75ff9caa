// The CPU's tables by action column: a row names every column and its fighter,
// the named columns land where the readers look for them by action, and the
// actions a table has columns for come from its columns alone.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>
#include <utility>

#include "ai/Think.h"
#include "state/actions/lirelActions.h"
#include "state/records.h"
#include "state/required.h"

namespace think_columns_test {

namespace {

// A column cannot be left out of a row: it has no default.
static_assert(!std::is_default_constructible_v<Required<int16_t>>);
static_assert(!std::is_default_constructible_v<Required<TH_TIMERAG>>);
static_assert(std::is_aggregate_v<MoveColumns<int16_t>> && std::is_aggregate_v<ActionColumns<int16_t>> &&
              std::is_aggregate_v<SpecialColumns<uint8_t>> && std::is_aggregate_v<GuardColumns<uint8_t>> &&
              std::is_aggregate_v<AnswerColumns<int>>);

// Every kind of row holds one column for each action of its runs, whatever its
// values' size; a row with a column more than its runs count (a series grown
// without its bound) is refused, and reading it does not build.
static_assert(columnsMatchRuns<MoveColumns<uint8_t>> && columnsMatchRuns<MoveColumns<TH_TIMERAG>> &&
              columnsMatchRuns<ActionColumns<int16_t>> && columnsMatchRuns<SpecialColumns<uint8_t>> &&
              columnsMatchRuns<GuardColumns<uint8_t>> && columnsMatchRuns<AnswerColumns<void (*)()>>);
struct GuardColumnsGrownWithoutItsBound {
    using Value = uint8_t;
    static constexpr const auto& runs = GuardColumns<uint8_t>::runs;
    Required<uint8_t> aba, special1, special2, special3, special4, special5, special6, special7, special8,
        special9, special10, special11, special12, special13, special14;
};
static_assert(!columnsMatchRuns<GuardColumnsGrownWithoutItsBound>);

// The actions that have a column in each kind of row, as the tables are laid out.
bool inRange(int action, int first, int last) { return action >= first && action <= last; }
struct Series {
    const char* name;
    std::optional<std::size_t> (*columnOf)(int action);
    bool (*holds)(int action);
} const kSeries[] = {
    {"move", columnOf<MoveColumns<int>>,
     [](int a) { return a == ACT_SHOOT_W || a == ACT_SHOOT_S0 || inRange(a, ACT_SPECIAL1, ACT_SPECIAL20); }},
    {"action", columnOf<ActionColumns<int>>, [](int a) { return inRange(a, ACT_SHOOT_W, ACT_SPECIAL20); }},
    {"special", columnOf<SpecialColumns<int>>, [](int a) { return inRange(a, ACT_SPECIAL1, ACT_SPECIAL20); }},
    // A guarded series counts ABA and SPECIAL1..SPECIAL13 by the table.
    {"guard", columnOf<GuardColumns<int>>, [](int a) { return a == ACT_ABA || inRange(a, ACT_SPECIAL1, ACT_SPECIAL1 + 12); }},
    // The counter watch answers SPECIAL1..SPECIAL12.
    {"answer", columnOf<AnswerColumns<int>>, [](int a) { return inRange(a, ACT_SPECIAL1, ACT_SPECIAL1 + 11); }},
};

TEST(ThinkColumns, EachSeriesHoldsItsActionsInOrderAndNoOther) {
    for (const Series& s : kSeries) {
        SCOPED_TRACE(s.name);
        std::size_t next = 0;
        for (int action = -1; action <= ACTION_NUM; ++action) {
            const std::optional<std::size_t> column = s.columnOf(action);
            ASSERT_EQ(column.has_value(), s.holds(action)) << "action " << action;
            if (column) {
                EXPECT_EQ(*column, next++) << "action " << action;
            }
        }
    }
}

TEST(ThinkColumns, NamedColumnsSitWhereTheReadersLookForThem) {
    constexpr MoveColumns<int> move{.shootW = 39, .shootS0 = 40, .special1 = 50, .special2 = 51, .special3 = 52,
                                    .special4 = 53, .special5 = 54, .special6 = 55, .special7 = 56, .special8 = 57,
                                    .special9 = 58, .special10 = 59, .special11 = 60, .special12 = 61,
                                    .special13 = 62, .special14 = 63, .special15 = 64, .special16 = 65,
                                    .special17 = 66, .special18 = 67, .special19 = 68, .special20 = 69};
    constexpr ActionColumns<int> all{.shootW = 39, .shootS0 = 40, .shootS1 = 41, .catchAction = 42, .throw0 = 43,
                                     .throw1 = 44, .aba = 45, .reversal0 = 46, .reversal1 = 47, .wait = 48,
                                     .dummy = 49, .special1 = 50, .special2 = 51, .special3 = 52, .special4 = 53,
                                     .special5 = 54, .special6 = 55, .special7 = 56, .special8 = 57,
                                     .special9 = 58, .special10 = 59, .special11 = 60, .special12 = 61,
                                     .special13 = 62, .special14 = 63, .special15 = 64, .special16 = 65,
                                     .special17 = 66, .special18 = 67, .special19 = 68, .special20 = 69};
    constexpr GuardColumns<int> guard{.aba = 45, .special1 = 50, .special2 = 51, .special3 = 52, .special4 = 53,
                                      .special5 = 54, .special6 = 55, .special7 = 56, .special8 = 57,
                                      .special9 = 58, .special10 = 59, .special11 = 60, .special12 = 61,
                                      .special13 = 62};
    for (int action = 0; action < ACTION_NUM; ++action) {
        for (const std::optional<int> v : {columnAt(move, action), columnAt(all, action), columnAt(guard, action)}) {
            if (v) {
                EXPECT_EQ(*v, action);
            }
        }
    }
    static_assert(columnAt(guard, ACT_SPECIAL1 + 12) == 62 && !columnAt(guard, ACT_SPECIAL1 + 13));
}

// A one-column row and a table of it: each fighter's row holds its own number.
struct ShotColumn {
    using Value = int;
    static constexpr ActionRun runs[] = {{ACT_SHOOT_W, 1}};
    Required<int> shootW;
};
template <std::size_t... F>
constexpr std::array<FighterRow<ShotColumn>, FIGHTER_NUM> rosterRows(std::index_sequence<F...>) {
    return {FighterRow<ShotColumn>{int(F), {.shootW = int(F) * 10}}...};
}
constexpr FighterTable<ShotColumn> kShots(rosterRows(std::make_index_sequence<FIGHTER_NUM>{}));

TEST(ThinkColumns, ATableIsReadByFighterAndActionAndMissesOutsideBoth) {
    struct Case {
        int fighter, action;
        std::optional<int> entry;
    } const cases[] = {
        {FT_RAVO, ACT_SHOOT_W, 0},        {FT_NESSA, ACT_SHOOT_W, 100},   {FT_YLVANE, ACT_SHOOT_W, 120},
        {FT_NESSA, ACT_SHOOT_S0, {}},     {FT_NESSA, ACT_SHOOT_W - 1, {}}, {FIGHTER_NUM, ACT_SHOOT_W, {}},
        {-1, ACT_SHOOT_W, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(kShots.at(c.fighter, c.action), c.entry) << c.fighter << "/" << c.action;
}

// The guard table's entries by fighter and action: 1 where a connection counts
// one hit of a series, at ABA and SPECIAL1..SPECIAL13 only.
TEST(ThinkColumns, GuardSeriesCountsByFighterAndAction) {
    struct Counted {
        int fighter;
        std::array<int, 3> specials;  // n of SPECIALn counting one hit; 0 none
    } const counted[] = {
        {FT_SOLEN, {11}}, {FT_VORLASH, {2, 4, 5}}, {FT_ZHAL, {11}}, {FT_FENRO, {11}}, {FT_YLVANE, {2, 4, 11}},
    };
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        std::array<int, 3> ones{};
        for (const Counted& c : counted)
            if (c.fighter == f) ones = c.specials;
        for (int action = 0; action < ACTION_NUM; ++action) {
            const std::optional<uint8_t> entry = guardNumberTable.at(f, action);
            const bool column = action == ACT_ABA || inRange(action, ACT_SPECIAL1, ACT_SPECIAL1 + 12);
            ASSERT_EQ(entry.has_value(), column) << "fighter " << f << ", action " << action;
            if (!entry) continue;
            const int n = action - ACT_SPECIAL1 + 1;
            const bool one = action != ACT_ABA && (n == ones[0] || n == ones[1] || n == ones[2]);
            EXPECT_EQ(*entry, one ? 1 : 0) << "fighter " << f << ", action " << action;
        }
    }
}

// Only Lirel's SPECIAL9 is completed by a command (row 2); the gauge's columns
// before the specials cost the same for every fighter.
TEST(ThinkColumns, CommandAndGaugeRowsReadByAction) {
    for (int f = 0; f < FIGHTER_NUM; ++f) {
        for (int action = ACT_SPECIAL1; action <= ACT_SPECIAL20; ++action)
            EXPECT_EQ(exCommandData.at(f, action), (f == FT_LIREL && action == LIREL_TRI_CRESCENT ? 2 : 0))
                << "fighter " << f << ", action " << action;
        EXPECT_EQ(exCommandData.at(f, ACT_SHOOT_S0), std::nullopt);
        const std::pair<int, int16_t> costs[] = {
            {ACT_SHOOT_W, 0},     {ACT_SHOOT_S0, 300},    {ACT_SHOOT_S1, 300},    {ACT_CATCH, 0},
            {ACT_THROW0, 0},      {ACT_THROW1, 0},        {ACT_ABA, 0},           {ACT_REVERSAL0, 250},
            {ACT_REVERSAL1, 250}, {ACT_WAIT, 250},        {ACT_DUMMY, 0},
        };
        for (const auto& [action, cost] : costs) EXPECT_EQ(kirelaGageData.at(f, action), cost) << f << "/" << action;
        EXPECT_EQ(kirelaGageData.at(f, ACT_SHOOT_W - 1), std::nullopt);
        EXPECT_EQ(kirelaGageData.at(f, ACT_SPECIAL20 + 1), std::nullopt);
    }
}

}  // namespace

}  // namespace think_columns_test
