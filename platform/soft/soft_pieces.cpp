// The pieces of a frame drawn on several threads (soft_pieces.h).
#include "platform/soft/soft_pieces.h"

#include <algorithm>
#include <thread>

#include "platform/soft/soft_bands.h"

namespace plat::soft {

void FramePieces::reserve(int room) {
    room_ = std::max(1, room);
    pieces_ = std::make_unique<Piece[]>(static_cast<size_t>(room_));
    count_.store(0, std::memory_order_relaxed);
}

void FramePieces::start(const std::vector<int>& starts, uint32_t commands) {
    const int bands = std::min(static_cast<int>(starts.size()) - 1, room_);
    commands_ = commands;
    for (int b = 0; b < bands; ++b) {
        Piece& pc = pieces_[static_cast<size_t>(b)];
        pc.lo = starts[static_cast<size_t>(b)];
        pc.at.store(pack(0, starts[static_cast<size_t>(b) + 1] - 1), std::memory_order_relaxed);
        pc.drawn.store(0, std::memory_order_relaxed);
    }
    count_.store(std::max(bands, 0), std::memory_order_release);
}

bool FramePieces::split(const double* rowBefore, int rows, const double* costBefore, Split& out) {
    const std::lock_guard<std::mutex> lock(splitting_);
    const double rowsAll = rowBefore[rows], cmdsAll = costBefore[commands_];
    if (!(rowsAll > 0) || !(cmdsAll > 0)) return false;
    for (;;) {
        const int count = count_.load(std::memory_order_relaxed);
        if (count >= room_) return false;
        // What each piece has left, as a share of the batch: its rows' share
        // of the cost times its commands' share.
        int best = -1;
        uint64_t bestAt = 0;
        double most = kSplitShare;
        for (int p = 0; p < count; ++p) {
            const Piece& pc = pieces_[static_cast<size_t>(p)];
            const uint64_t at = pc.at.load(std::memory_order_acquire);
            const uint32_t k = nextOf(at);
            const int hi = hiOf(at);
            if (k >= commands_ || hi - pc.lo + 1 < kSplitRows) continue;
            const double left =
                (rowBefore[hi + 1] - rowBefore[pc.lo]) / rowsAll * (cmdsAll - costBefore[k]) / cmdsAll;
            if (left > most) {
                most = left;
                best = p;
                bestAt = at;
            }
        }
        if (best < 0) return false;
        Piece& from = pieces_[static_cast<size_t>(best)];
        const int lo = from.lo, hi = hiOf(bestAt);
        const uint32_t next = nextOf(bestAt);
        // The first row of the lower half of the rows' cost.
        const double half = 0.5 * (rowBefore[lo] + rowBefore[hi + 1]);
        const int mid = std::clamp(static_cast<int>(std::lower_bound(rowBefore + lo, rowBefore + hi + 1, half) - rowBefore),
                                   lo + 2, hi - 1);
        // Against the next the owner had: if it took a command since, look again.
        if (!from.at.compare_exchange_strong(bestAt, pack(next, mid - 1), std::memory_order_acq_rel,
                                             std::memory_order_acquire))
            continue;
        Piece& taken = pieces_[static_cast<size_t>(count)];
        taken.lo = mid;
        taken.drawn.store(0, std::memory_order_relaxed);
        taken.at.store(pack(next, hi), std::memory_order_relaxed);
        count_.store(count + 1, std::memory_order_release);
        out = Split{count, best, next};
        return true;
    }
}

void FramePieces::waitFor(const Split& s) {
    const Piece& from = pieces_[static_cast<size_t>(s.from)];
    // A command takes microseconds; an owner the system has put aside (more
    // threads than cores) gets the core back sooner when this one yields.
    for (int spin = 0; from.drawn.load(std::memory_order_acquire) < s.next; ++spin) {
        if (spin < kSpinsBeforeYield)
            pauseBriefly();
        else
            std::this_thread::yield();
    }
    // Whoever splits the new piece in turn waits for this.
    pieces_[static_cast<size_t>(s.piece)].drawn.store(s.next, std::memory_order_release);
}

FramePieces::Take FramePieces::peek(int p) const {
    const Piece& pc = pieces_[static_cast<size_t>(p)];
    const uint64_t at = pc.at.load(std::memory_order_acquire);
    return Take{nextOf(at), pc.lo, hiOf(at)};
}

}  // namespace plat::soft
