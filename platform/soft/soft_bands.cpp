// The software device's band threads (soft_bands.h).
#include "platform/soft/soft_bands.h"

#include <algorithm>

namespace plat::soft {

namespace {

// Pauses a waiting thread spins through before it sleeps (a pause is about
// 20 ns on the x86-64 machines measured): a worker about 2 us after a run,
// the caller about 8 us for the other threads' last jobs, a worker woken
// (for a run or ahead of one, by prepare()) about 20 us for the run. Short,
// since a spinning thread takes its time from the process's share of a busy
// machine (the system shares the cores out by session), so from the threads
// still drawing: with spins of 80 us, 0.4 ms and 1 ms, two threads drew the
// real fight frames 0.82-0.88x as fast as one under load 27-31, with these
// 0.94-1.05x (bench/README.md); on quiet cores a sleeping thread takes
// 15-50 us to wake.
constexpr int kWorkerSpins = 80;
constexpr int kCallerSpins = 400;
constexpr int kPreparedSpins = 1000;

}  // namespace

BandPool::BandPool(int threads) {
    const int n = std::clamp(threads, 1, kMaxThreads);
    wakers_ = std::vector<Waker>(static_cast<size_t>(n));
    workers_.reserve(static_cast<size_t>(n - 1));
    for (int i = 1; i < n; ++i) workers_.emplace_back([this, i] { workerMain(i); });
}

BandPool::~BandPool() {
    quit_.store(true, std::memory_order_relaxed);
    ticket_.store(ticket(++run_, 0, 0), std::memory_order_release);
    wakeNext(0);
    for (std::thread& t : workers_) t.join();
}

void BandPool::take(int thread) {
    uint64_t t = ticket_.load(std::memory_order_acquire);
    for (;;) {
        const uint64_t count = (t >> 16) & 0xFFFF, next = t & 0xFFFF;
        if (next >= count) return;
        // Taken only while the ticket still names this run and this job.
        if (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acquire, std::memory_order_acquire)) continue;
        fn_(arg_, static_cast<int>(next), thread);
        if (done_.fetch_add(1, std::memory_order_release) + 1 == count) done_.notify_all();
        t = ticket_.load(std::memory_order_acquire);
    }
}

void BandPool::run(int count, JobFn fn, void* arg) {
    if (count <= 0) return;
    if (workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) fn(arg, i, 0);
        return;
    }
    count = std::min(count, kMaxJobs);
    // Every job of the run before has finished (run() waited for them), so
    // no thread reads the job's fields now.
    fn_ = fn;
    arg_ = arg;
    done_.store(0, std::memory_order_relaxed);
    ticket_.store(ticket(++run_, static_cast<uint64_t>(count), 0), std::memory_order_release);
    wakeNext(0);
    take(0);
    // The jobs other threads took, finishing.
    const uint32_t all = static_cast<uint32_t>(count);
    uint32_t d = done_.load(std::memory_order_acquire);
    for (int spin = 0; d != all && spin < kCallerSpins; ++spin) {
        pauseBriefly();
        d = done_.load(std::memory_order_acquire);
    }
    while (d != all) {
        done_.wait(d, std::memory_order_acquire);
        d = done_.load(std::memory_order_acquire);
    }
}

void BandPool::workerMain(int thread) {
    Waker& me = wakers_[static_cast<size_t>(thread)];
    uint64_t seen = 0;  // the last run this worker looked at
    int spins = kWorkerSpins;
    for (;;) {
        uint64_t t = ticket_.load(std::memory_order_acquire);
        for (int spin = 0; (t >> 32) == seen && spin < spins; ++spin) {
            pauseBriefly();
            t = ticket_.load(std::memory_order_acquire);
        }
        spins = kWorkerSpins;
        if ((t >> 32) == seen) {
            // Asleep until the word moves: read before the ticket is looked
            // at again, so a wake after that look is not missed (the word has
            // moved by then, and the wait returns at once).
            const uint32_t w = me.word.load(std::memory_order_acquire);
            t = ticket_.load(std::memory_order_acquire);
            if ((t >> 32) == seen) {
                me.word.wait(w, std::memory_order_acquire);
                // Woken for a run, or ahead of one (prepare): the next worker
                // too, and a longer wait awake for the run.
                wakeNext(thread);
                spins = kPreparedSpins;
                continue;
            }
        }
        wakeNext(thread);
        if (quit_.load(std::memory_order_relaxed)) return;
        seen = t >> 32;
        take(thread);
    }
}

void BandPool::prepare() {
    if (!workers_.empty()) wakeNext(0);
}

void BandPool::wakeNext(int thread) {
    const size_t next = static_cast<size_t>(thread) + 1;
    if (next >= wakers_.size()) return;
    // The ticket was published before (this thread stored it or read it);
    // the release orders it before the word, which the woken thread reads
    // with acquire. Without a sleeper the notify makes no system call.
    wakers_[next].word.fetch_add(1, std::memory_order_release);
    wakers_[next].word.notify_one();
}

}  // namespace plat::soft
