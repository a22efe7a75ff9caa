// The pieces of a frame the software device draws on several threads: rows
// of the frame, each with the queued commands still to draw on them. Only
// platform/soft uses this header.
//
// Each band of the frame starts as a piece, drawn by the thread that took it
// command by command. A thread that finds no band left splits the piece with
// the most left to draw (when that is worth a split) and draws the new
// piece: the lower rows of the old one, from the old one's next command on,
// once its owner has drawn the command it is on; the owner goes on with the
// upper rows. So the threads finish a frame together however well the bands
// were cut, without cutting the frame into more bands up front (every band
// sets up again each triangle that crosses its edges).
//
// A piece's next command and last row are one word: the owner takes a
// command by moving next on (compare and swap) and a split lowers the last
// row against the next it read, so a command is taken with the rows the
// piece has at that moment and no row is ever drawn by two threads at once.
// Splits are chosen one at a time (a mutex); the owners take no lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace plat::soft {

class FramePieces {
public:
    // A command taken: command `command` over rows lo..hi.
    struct Take {
        uint32_t command = 0;
        int lo = 0, hi = 0;
    };
    // A split: the new piece `piece` has rows of piece `from` for the
    // commands from `next` on.
    struct Split {
        int piece = 0, from = 0;
        uint32_t next = 0;
    };

    // A piece is split only with kSplitRows rows or more (each part keeps
    // two at least), and only while what it has left is more than
    // kSplitShare of the batch's estimated cost: a split costs the set-ups of
    // the triangles its new edge crosses, and the wait for the owner.
    static constexpr int kSplitRows = 8;
    static constexpr double kSplitShare = 1.0 / 128;
    // Pauses waitFor spins through (about 40 us) before it yields instead.
    static constexpr int kSpinsBeforeYield = 2000;

    // Room for `room` pieces at most in a batch (bands and splits).
    void reserve(int room);

    // A new batch of `commands` commands, one piece for each band (as many
    // as there is room for): band b's rows are starts[b] .. starts[b + 1] - 1.
    // Not while a batch is being drawn.
    void start(const std::vector<int>& starts, uint32_t commands);

    // Pieces in the batch so far (the bands first, then the splits).
    int count() const { return count_.load(std::memory_order_acquire); }

    // The owner of piece p takes its next command that touches(command, lo,
    // hi) says may draw on its rows; false when none is left (the piece is
    // done). After drawing a command taken, the owner calls drawn().
    template <typename Touches>
    bool take(int p, Touches&& touches, Take& out) {
        Piece& pc = pieces_[static_cast<size_t>(p)];
        uint64_t at = pc.at.load(std::memory_order_acquire);
        for (;;) {
            const int hi = hiOf(at);
            uint32_t k = nextOf(at);
            while (k < commands_ && !touches(k, pc.lo, hi)) ++k;
            const uint32_t next = k < commands_ ? k + 1 : commands_;
            // Taken with these rows only while no split has lowered them.
            if (!pc.at.compare_exchange_weak(at, pack(next, hi), std::memory_order_acquire,
                                             std::memory_order_acquire))
                continue;
            if (k >= commands_) {
                pc.drawn.store(commands_, std::memory_order_release);
                return false;
            }
            out = Take{k, pc.lo, hi};
            return true;
        }
    }
    void drawn(int p, const Take& t) {
        pieces_[static_cast<size_t>(p)].drawn.store(t.command + 1, std::memory_order_release);
    }

    // Splits the piece with the most left to draw, if one is worth a split:
    // the new piece takes the rows of the lower half of its rows' cost.
    // rowBefore[y] is the estimated cost of rows 0..y - 1 (rows + 1 entries,
    // rising), costBefore[k] that of commands 0..k - 1 (commands + 1
    // entries). False when no piece is worth it or there is no room.
    bool split(const double* rowBefore, int rows, const double* costBefore, Split& out);

    // Waits until the split piece's owner has drawn the commands before the
    // split's next; the new piece may be drawn after.
    void waitFor(const Split& s);

    // Piece p's rows and next command (for tests).
    Take peek(int p) const;

private:
    struct alignas(64) Piece {
        std::atomic<uint64_t> at{0};     // next << 32 | last row
        std::atomic<uint32_t> drawn{0};  // the commands before this one are drawn on the piece's rows
        int lo = 0;                      // its first row, set before the piece is seen
    };
    static constexpr uint64_t pack(uint32_t next, int hi) {
        return static_cast<uint64_t>(next) << 32 | static_cast<uint32_t>(hi);
    }
    static constexpr uint32_t nextOf(uint64_t at) { return static_cast<uint32_t>(at >> 32); }
    static constexpr int hiOf(uint64_t at) { return static_cast<int>(static_cast<uint32_t>(at)); }

    std::unique_ptr<Piece[]> pieces_;
    int room_ = 0;
    uint32_t commands_ = 0;
    std::atomic<int> count_{0};
    std::mutex splitting_;
};

}  // namespace plat::soft
