// The CPU's tables by action column: a row names every column, and the named
// columns land where the table's readers index them.
#include <gtest/gtest.h>

#include <type_traits>

#include "ai/Think.h"

namespace {

// A column cannot be left out of a row: it has no default.
static_assert(!std::is_default_constructible_v<Column<int16_t>>);
static_assert(!std::is_default_constructible_v<Column<TH_TIMERAG>>);
static_assert(std::is_aggregate_v<MoveColumns<int16_t>> && std::is_aggregate_v<ActionColumns<int16_t>> &&
              std::is_aggregate_v<SpecialColumns<uint8_t>> && std::is_aggregate_v<GuardColumns<uint8_t>>);

TEST(ThinkColumns, NamedColumnsSitWhereTheReadersLookForThem) {
    constexpr MoveColumns<int> move{.shootW = 39, .shootS0 = 40, .special1 = 50, .special2 = 51, .special3 = 52,
                                    .special4 = 53, .special5 = 54, .special6 = 55, .special7 = 56, .special8 = 57,
                                    .special9 = 58, .special10 = 59, .special11 = 60, .special12 = 61,
                                    .special13 = 62, .special14 = 63, .special15 = 64, .special16 = 65,
                                    .special17 = 66, .special18 = 67, .special19 = 68, .special20 = 69};
    for (int action = ACT_SHOOT_W; action <= ACT_SPECIAL20; ++action) {
        const int column = moveColumn(action);
        if (column >= 0) {
            EXPECT_EQ(move.values()[column], action) << "action " << action;
        }
    }
    // The gauge table starts at SHOOT_W and holds every action up to SPECIAL20.
    constexpr ActionColumns<int> all{.shootW = 39, .shootS0 = 40, .shootS1 = 41, .catchAction = 42, .throw0 = 43,
                                     .throw1 = 44, .aba = 45, .reversal0 = 46, .reversal1 = 47, .wait = 48,
                                     .dummy = 49, .special1 = 50, .special2 = 51, .special3 = 52, .special4 = 53,
                                     .special5 = 54, .special6 = 55, .special7 = 56, .special8 = 57,
                                     .special9 = 58, .special10 = 59, .special11 = 60, .special12 = 61,
                                     .special13 = 62, .special14 = 63, .special15 = 64, .special16 = 65,
                                     .special17 = 66, .special18 = 67, .special19 = 68, .special20 = 69};
    for (int action = ACT_SHOOT_W; action <= ACT_SPECIAL20; ++action)
        EXPECT_EQ(all.values()[action - ACT_SHOOT_W], action);
}

}  // namespace
