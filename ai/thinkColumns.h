// The CPU's per-fighter tables by action column, written with named columns.
// A `Column` has no default, so a row that leaves a column out, or names the
// columns out of their order, does not compile; `toTable` lays the rows out in
// the column order the tables are indexed by (`moveColumn`, or the action less
// the table's first action).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include "state/records.h"

template <class T>
struct Column {
    T value;
    constexpr Column(T v) : value(v) {}  // NOLINT: written as `.column = value`
};

// SHOOT_W, SHOOT_S0, SPECIAL1..SPECIAL20: actions 39, 40 and 50..69.
template <class T>
struct MoveColumns {
    Column<T> shootW, shootS0, special1, special2, special3, special4, special5, special6, special7,
        special8, special9, special10, special11, special12, special13, special14, special15, special16,
        special17, special18, special19, special20;
    static constexpr std::size_t count = 22;
    constexpr std::array<T, count> values() const {
        return {shootW.value,    shootS0.value,   special1.value,  special2.value,  special3.value,
                special4.value,  special5.value,  special6.value,  special7.value,  special8.value,
                special9.value,  special10.value, special11.value, special12.value, special13.value,
                special14.value, special15.value, special16.value, special17.value, special18.value,
                special19.value, special20.value};
    }
};

// Every action from SHOOT_W to SPECIAL20 (39..69).
template <class T>
struct ActionColumns {
    Column<T> shootW, shootS0, shootS1, catchAction, throw0, throw1, aba, reversal0, reversal1, wait,
        dummy, special1, special2, special3, special4, special5, special6, special7, special8, special9,
        special10, special11, special12, special13, special14, special15, special16, special17,
        special18, special19, special20;
    static constexpr std::size_t count = 31;
    constexpr std::array<T, count> values() const {
        return {shootW.value,    shootS0.value,   shootS1.value,   catchAction.value, throw0.value,
                throw1.value,    aba.value,       reversal0.value, reversal1.value,   wait.value,
                dummy.value,     special1.value,  special2.value,  special3.value,    special4.value,
                special5.value,  special6.value,  special7.value,  special8.value,    special9.value,
                special10.value, special11.value, special12.value, special13.value,   special14.value,
                special15.value, special16.value, special17.value, special18.value,   special19.value,
                special20.value};
    }
};

// SPECIAL1..SPECIAL20 (50..69).
template <class T>
struct SpecialColumns {
    Column<T> special1, special2, special3, special4, special5, special6, special7, special8, special9,
        special10, special11, special12, special13, special14, special15, special16, special17,
        special18, special19, special20;
    static constexpr std::size_t count = 20;
    constexpr std::array<T, count> values() const {
        return {special1.value,  special2.value,  special3.value,  special4.value,  special5.value,
                special6.value,  special7.value,  special8.value,  special9.value,  special10.value,
                special11.value, special12.value, special13.value, special14.value, special15.value,
                special16.value, special17.value, special18.value, special19.value, special20.value};
    }
};

// ABA (45), then SPECIAL1..SPECIAL13 (50..62).
template <class T>
struct GuardColumns {
    Column<T> aba, special1, special2, special3, special4, special5, special6, special7, special8,
        special9, special10, special11, special12, special13;
    static constexpr std::size_t count = 14;
    constexpr std::array<T, count> values() const {
        return {aba.value,       special1.value,  special2.value,  special3.value, special4.value,
                special5.value,  special6.value,  special7.value,  special8.value, special9.value,
                special10.value, special11.value, special12.value, special13.value};
    }
};

// A table of one row per fighter, indexed [fighter][column].
template <class Row>
using FighterTable = std::array<decltype(std::declval<Row>().values()), FIGHTER_NUM>;

template <class Row>
constexpr FighterTable<Row> toTable(const std::array<Row, FIGHTER_NUM>& rows) {
    FighterTable<Row> table{};
    for (std::size_t f = 0; f < rows.size(); ++f) table[f] = rows[f].values();
    return table;
}
