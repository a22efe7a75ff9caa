// The CPU's per-fighter tables by action column. Which action a column belongs
// to comes from the kind of row's `runs`, the actions its columns hold in their
// order (a kind also names each column, `Required`, so that its size is checked
// against its runs). Each fighter's entries are written in its record
// (ai/<name>/<name>Think.h) by action name, in the lists below: an action
// without a column of the table, or two entries out of the columns' order (a
// swapped action), does not build. The tables are laid out from the records in
// roster order and read only by action (`FighterTable::at`), so an action
// outside the runs, or a fighter outside the roster, reads no column.
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "state/records.h"
#include "state/required.h"

// Actions that follow one another, a column each: first, first + 1, ...
struct ActionRun {
    int first;
    int count;
};

// How many columns a row holds: one for each action of its runs.
template <class Row>
constexpr std::size_t columnCount() {
    std::size_t n = 0;
    for (const ActionRun& run : Row::runs) n += std::size_t(run.count);
    return n;
}

// The column of `action` in a row, none when the row's runs do not hold it.
template <class Row>
constexpr std::optional<std::size_t> columnOf(int action) {
    std::size_t column = 0;
    for (const ActionRun& run : Row::runs) {
        if (action >= run.first && action < run.first + run.count) return column + std::size_t(action - run.first);
        column += std::size_t(run.count);
    }
    return std::nullopt;
}

// A row's columns in their order. A row holds exactly the columns its runs
// count: a column added without its action in the runs (or an action without
// its column) changes the row's size, and the row does not build.
template <class Row>
using ColumnValues = std::array<typename Row::Value, columnCount<Row>()>;

template <class Row>
constexpr bool columnsMatchRuns = sizeof(Row) == sizeof(ColumnValues<Row>);

template <class Row>
constexpr ColumnValues<Row> columnValues(const Row& row) {
    static_assert(columnsMatchRuns<Row>, "a row's columns and its runs' actions differ in number");
    return std::bit_cast<ColumnValues<Row>>(row);
}

// The entry of `action`'s column in one row, none without a column.
template <class Row>
constexpr std::optional<typename Row::Value> columnAt(const Row& row, int action) {
    const std::optional<std::size_t> column = columnOf<Row>(action);
    if (!column) return std::nullopt;
    return columnValues(row)[*column];
}

// SHOOT_W, SHOOT_S0, SPECIAL1..SPECIAL20: actions 39, 40 and 50..69.
template <class T>
struct MoveColumns {
    using Value = T;
    static constexpr ActionRun runs[] = {{ACT_SHOOT_W, 2}, {ACT_SPECIAL1, 20}};
    Required<T> shootW, shootS0, special1, special2, special3, special4, special5, special6, special7,
        special8, special9, special10, special11, special12, special13, special14, special15, special16,
        special17, special18, special19, special20;
};

// Every action from SHOOT_W to SPECIAL20 (39..69).
template <class T>
struct ActionColumns {
    using Value = T;
    static constexpr ActionRun runs[] = {{ACT_SHOOT_W, ACT_SPECIAL20 - ACT_SHOOT_W + 1}};
    Required<T> shootW, shootS0, shootS1, catchAction, throw0, throw1, aba, reversal0, reversal1, wait,
        dummy, special1, special2, special3, special4, special5, special6, special7, special8, special9,
        special10, special11, special12, special13, special14, special15, special16, special17,
        special18, special19, special20;
};

// SPECIAL1..SPECIAL20 (50..69).
template <class T>
struct SpecialColumns {
    using Value = T;
    static constexpr ActionRun runs[] = {{ACT_SPECIAL1, 20}};
    Required<T> special1, special2, special3, special4, special5, special6, special7, special8, special9,
        special10, special11, special12, special13, special14, special15, special16, special17,
        special18, special19, special20;
};

// The moves a guarded series counts: ABA (45), then SPECIAL1..SPECIAL13 (50..62).
template <class T>
struct GuardColumns {
    using Value = T;
    static constexpr ActionRun runs[] = {{ACT_ABA, 1}, {ACT_SPECIAL1, 13}};
    Required<T> aba, special1, special2, special3, special4, special5, special6, special7, special8,
        special9, special10, special11, special12, special13;
};

// The enemy's specials the counter watch answers: SPECIAL1..SPECIAL12 (50..61).
template <class T>
struct AnswerColumns {
    using Value = T;
    static constexpr ActionRun runs[] = {{ACT_SPECIAL1, 12}};
    Required<T> special1, special2, special3, special4, special5, special6, special7, special8, special9,
        special10, special11, special12;
};

// ---- a fighter's entries, by action ------------------------------------------------------

// "None": a list of a record that holds no entry, written out as such. A list
// left out of a record does not build, and neither does an empty brace.
struct NoEntries {};
inline constexpr NoEntries kNoEntries{};

// One entry of a fighter's list by action: the action, by its name, and its value.
template <class T>
struct ActionEntry {
    int action;
    T value;
};

// Some of a row's columns, each entry naming its action, in the columns' order;
// the columns it leaves take the table's rest.
template <class Row>
class ColumnMarks {
public:
    using Value = typename Row::Value;
    using Entry = ActionEntry<Value>;

    ColumnMarks() = delete;
    consteval ColumnMarks(NoEntries) {}
    consteval ColumnMarks(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) add(e.action, e.value);
    }

    constexpr const Entry* begin() const { return entries_.data(); }
    constexpr const Entry* end() const { return entries_.data() + count_; }
    constexpr std::size_t size() const { return count_; }

protected:
    // The entry of `action` after the last, its column after theirs.
    consteval void add(int action, Value value) {
        const std::optional<std::size_t> column = columnOf<Row>(action);
        if (!column) throw "an entry names an action without a column in this table";
        if (count_ > 0 && *column <= *columnOf<Row>(entries_[count_ - 1].action))
            throw "the entries go in the order of their actions, each action once";
        entries_[count_++] = {action, value};
    }

private:
    std::array<Entry, columnCount<Row>()> entries_{};
    std::size_t count_ = 0;
};

// A row's columns from its first on, one entry each and none left out, up to
// the last the fighter gives; the columns after it take the table's rest.
template <class Row>
class ColumnRun : public ColumnMarks<Row> {
public:
    using Entry = typename ColumnMarks<Row>::Entry;

    ColumnRun() = delete;
    consteval ColumnRun(std::initializer_list<Entry> entries) : ColumnMarks<Row>(entries) {
        std::size_t column = 0;
        for (const Entry& e : entries)
            if (*columnOf<Row>(e.action) != column++) throw "a run names every column from the first, in order";
        if (column == 0) throw "a run holds one entry at least";
    }
};

// The actions marked in a row (1), in the columns' order; every other column 0.
template <class Row>
class ColumnSet : public ColumnMarks<Row> {
public:
    ColumnSet() = delete;
    consteval ColumnSet(NoEntries none) : ColumnMarks<Row>(none) {}
    consteval ColumnSet(std::initializer_list<int> actions) : ColumnMarks<Row>(kNoEntries) {
        for (const int action : actions) this->add(action, typename Row::Value(1));
    }
};

// One fighter's columns of a table: each list's entries in their actions'
// columns (a column that two lists fill does not build), `rest` in the others.
template <class Row, class... Lists>
constexpr ColumnValues<Row> columnsFrom(typename Row::Value rest, const Lists&... lists) {
    ColumnValues<Row> values;
    values.fill(rest);
    std::array<bool, columnCount<Row>()> filled{};
    auto place = [&values, &filled](const auto& list) {
        for (const auto& entry : list) {
            const std::optional<std::size_t> column = columnOf<Row>(entry.action);
            if (!column) throw "an entry names an action without a column in this table";
            if (filled[*column]) throw "two lists fill one column";
            filled[*column] = true;
            values[*column] = entry.value;
        }
    };
    (place(lists), ...);
    return values;
}

// One fighter's row of a table: the fighter (`FT_*`) and its columns.
template <class Row>
struct FighterRow {
    int fighter;
    Row columns;
};

// A table of one row per fighter, written in roster order and read by action.
template <class Row>
class FighterTable {
public:
    using Value = typename Row::Value;

    // Made when the program is compiled: a row out of the roster's order (or
    // naming another fighter than its place's) does not build.
    consteval FighterTable(const std::array<FighterRow<Row>, FIGHTER_NUM>& rows) {
        for (std::size_t f = 0; f < rows.size(); ++f) {
            if (rows[f].fighter != int(f)) throw "the rows go in roster order, each naming its fighter";
            rows_[f] = columnValues(rows[f].columns);
        }
    }

    // The entry of `fighter`'s row in `action`'s column: none for a fighter
    // beyond the roster or an action without a column.
    constexpr std::optional<Value> at(int fighter, int action) const {
        const std::optional<std::size_t> column = columnOf<Row>(action);
        if (!column || fighter < 0 || fighter >= FIGHTER_NUM) return std::nullopt;
        return rows_[std::size_t(fighter)][*column];
    }

private:
    std::array<ColumnValues<Row>, FIGHTER_NUM> rows_{};
};
