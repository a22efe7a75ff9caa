// The pieces of a frame drawn on several threads: which piece a split takes
// rows from and which rows, what a split refuses, and that an owner's next
// command comes with the rows a split left it. The last case draws pieces on
// threads that split one another and checks that every row got every command
// once, in order.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/soft/soft_pieces.h"

namespace pieces_test {

namespace {

using plat::soft::FramePieces;

// Costs rising by `each` a row (or a command).
std::vector<double> even(int n, double each = 1.0) {
    std::vector<double> v(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) v[static_cast<size_t>(i)] = each * i;
    return v;
}

const auto kAll = [](uint32_t, int, int) { return true; };

TEST(FramePieces, SplitTakesTheLowerHalfOfThePieceWithMostLeft) {
    FramePieces fp;
    fp.reserve(8);
    const std::vector<double> rows = even(40), cmds = even(10);
    fp.start({0, 20, 40}, 10);
    // Band 0's owner takes two commands; band 1 has all ten left.
    FramePieces::Take t;
    ASSERT_TRUE(fp.take(0, kAll, t));
    fp.drawn(0, t);
    ASSERT_TRUE(fp.take(0, kAll, t));
    fp.drawn(0, t);
    FramePieces::Split sp;
    ASSERT_TRUE(fp.split(rows.data(), 40, cmds.data(), sp));
    EXPECT_EQ(2, sp.piece);
    EXPECT_EQ(1, sp.from);
    EXPECT_EQ(0u, sp.next);
    const FramePieces::Take from = fp.peek(1), taken = fp.peek(2);
    EXPECT_EQ(20, from.lo);
    EXPECT_EQ(29, from.hi);
    EXPECT_EQ(30, taken.lo);
    EXPECT_EQ(39, taken.hi);

    // The rows' cost, not their count, is halved: the last rows cost more.
    std::vector<double> heavy = even(40);
    for (int y = 31; y <= 40; ++y) heavy[static_cast<size_t>(y)] += 9.0 * (y - 30);
    fp.start({0, 40}, 10);
    ASSERT_TRUE(fp.split(heavy.data(), 40, cmds.data(), sp));
    EXPECT_EQ(34, fp.peek(sp.piece).lo);
}

TEST(FramePieces, TheOwnerTakesItsNextCommandWithTheRowsLeft) {
    FramePieces fp;
    fp.reserve(4);
    const std::vector<double> rows = even(16), cmds = even(4);
    fp.start({0, 16}, 4);
    FramePieces::Take t;
    ASSERT_TRUE(fp.take(0, kAll, t));
    EXPECT_EQ(0u, t.command);
    EXPECT_EQ(15, t.hi);
    // Split while command 0 is drawn: the new piece starts at command 1,
    // once command 0 is drawn.
    FramePieces::Split sp;
    ASSERT_TRUE(fp.split(rows.data(), 16, cmds.data(), sp));
    EXPECT_EQ(1u, sp.next);
    fp.drawn(0, t);
    fp.waitFor(sp);
    ASSERT_TRUE(fp.take(0, kAll, t));
    EXPECT_EQ(1u, t.command);
    EXPECT_EQ(0, t.lo);
    EXPECT_EQ(7, t.hi);
    fp.drawn(0, t);
    ASSERT_TRUE(fp.take(sp.piece, kAll, t));
    EXPECT_EQ(1u, t.command);
    EXPECT_EQ(8, t.lo);
    EXPECT_EQ(15, t.hi);

    // Commands that do not touch the rows are passed over; none left, done.
    fp.start({0, 16}, 4);
    auto odd = [](uint32_t k, int, int) { return k % 2 == 1; };
    std::vector<uint32_t> got;
    while (fp.take(0, odd, t)) {
        got.push_back(t.command);
        fp.drawn(0, t);
    }
    EXPECT_EQ((std::vector<uint32_t>{1, 3}), got);
    EXPECT_FALSE(fp.split(rows.data(), 16, cmds.data(), sp));  // nothing left to split
}

TEST(FramePieces, SplitsRefused) {
    FramePieces::Split sp;
    const std::vector<double> cmds = even(200);
    struct Case {
        const char* what;
        int rows;
        int room;
        uint32_t taken;  // commands band 0's owner has taken
        bool splits;
    };
    constexpr Case kCases[] = {
        {"a band of eight rows", 8, 4, 0, true},
        {"a band of seven rows", 7, 4, 0, false},
        {"no room for a piece", 64, 1, 0, false},
        {"little left to draw", 64, 4, 199, false},
        {"enough left", 64, 4, 190, true},
    };
    for (const Case& c : kCases) {
        FramePieces fp;
        fp.reserve(c.room);
        const std::vector<double> rows = even(c.rows);
        fp.start({0, c.rows}, 200);
        FramePieces::Take t;
        for (uint32_t k = 0; k < c.taken; ++k) {
            ASSERT_TRUE(fp.take(0, kAll, t));
            fp.drawn(0, t);
        }
        EXPECT_EQ(c.splits, fp.split(rows.data(), c.rows, cmds.data(), sp)) << c.what;
    }
    // A batch without cost splits nothing.
    FramePieces fp;
    fp.reserve(4);
    const std::vector<double> none(65, 0.0);
    fp.start({0, 64}, 200);
    EXPECT_FALSE(fp.split(none.data(), 64, cmds.data(), sp));
}

// Threads drawing bands and splitting one another: each row gets each
// command once, in order, and no row is drawn by two threads at once.
TEST(FramePieces, EveryRowGetsEveryCommandInOrder) {
    constexpr int kRows = 96, kCommands = 300, kThreads = 4;
    const std::vector<double> rows = even(kRows), cmds = even(kCommands);
    int splits = 0;
    for (int batch = 0; batch < 20; ++batch) {
        FramePieces fp;
        fp.reserve(kThreads + 8 * kThreads);
        // One heavy band and three empty-ish ones.
        fp.start({0, 2, 4, 6, kRows}, kCommands);
        std::vector<std::atomic<uint32_t>> next(kRows);
        std::vector<std::atomic<int>> busy(kRows);
        std::atomic<int> faults{0};
        auto draw = [&](int p) {
            FramePieces::Take t;
            while (fp.take(p, kAll, t)) {
                for (int y = t.lo; y <= t.hi; ++y) {
                    if (busy[static_cast<size_t>(y)].fetch_add(1) != 0) ++faults;
                    if (next[static_cast<size_t>(y)].load() != t.command) ++faults;
                    next[static_cast<size_t>(y)].store(t.command + 1);
                    busy[static_cast<size_t>(y)].fetch_sub(1);
                }
                fp.drawn(p, t);
            }
        };
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] {
                draw(i);
                for (FramePieces::Split sp; fp.split(rows.data(), kRows, cmds.data(), sp);) {
                    fp.waitFor(sp);
                    draw(sp.piece);
                }
            });
        for (std::thread& t : threads) t.join();
        EXPECT_EQ(0, faults.load()) << "batch " << batch;
        for (int y = 0; y < kRows; ++y) ASSERT_EQ(static_cast<uint32_t>(kCommands), next[static_cast<size_t>(y)].load()) << y;
        splits += fp.count() - 4;
    }
    // The light bands' threads split the heavy one (whatever the timing, a
    // thread done with its band finds most of the heavy one left).
    EXPECT_GT(splits, 0);
}

}  // namespace

}  // namespace pieces_test
