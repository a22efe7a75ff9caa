// The software device's band threads (soft_bands.h).
#include "platform/soft/soft_bands.h"

#include <algorithm>

namespace plat::soft {

namespace {

// How long a waiting thread spins before it sleeps, in time (a pause takes
// 8 ns on this project's machine and 140 on others): a worker 5 us after a
// run, the caller 30 us for the other threads' last jobs, a worker woken for
// a run or ahead of one (by prepare()) 600 us for the run. Short after a run,
// since a spinning thread takes its time from the process's share of a busy
// machine (the system shares the cores out by session), so from the threads
// still drawing (bench/README.md); a woken worker waits for a run its caller
// is about to publish (a sleeping thread may take hundreds of microseconds
// to run again).
constexpr int64_t kWorkerSpinNs = 5'000;
constexpr int64_t kCallerSpinNs = 30'000;
constexpr int64_t kPreparedSpinNs = 600'000;
// Pauses between looks at the clock (a look costs about 40 ns).
constexpr int kPausesPerLook = 16;

// Spins until done() or `ns` have passed; done()'s last answer.
template <typename Done>
bool spinUntil(Done&& done, int64_t ns) {
    const int64_t until = nowNs() + ns;
    for (;;) {
        for (int i = 0; i < kPausesPerLook; ++i) {
            if (done()) return true;
            pauseBriefly();
        }
        if (nowNs() >= until) return done();
    }
}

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
    wakeWorkers();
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
    const int64_t start = nowNs();
    ticket_.store(ticket(++run_, static_cast<uint64_t>(count), 0), std::memory_order_release);
    wakeWorkers();
    take(0);
    // The jobs other threads took, finishing.
    const uint32_t all = static_cast<uint32_t>(count);
    uint32_t d = 0;
    spinUntil([&] { return (d = done_.load(std::memory_order_acquire)) == all; }, kCallerSpinNs);
    while (d != all) {
        done_.wait(d, std::memory_order_acquire);
        d = done_.load(std::memory_order_acquire);
    }
    // How late the last worker came: one not seen yet came after the end.
    const int64_t end = nowNs();
    int64_t late = 0;
    for (size_t i = 1; i < wakers_.size(); ++i) {
        const int64_t at = wakers_[i].arrived.load(std::memory_order_relaxed);
        late = std::max(late, at >= start ? at - start : end - start);
    }
    lateNs_ = late;
}

void BandPool::workerMain(int thread) {
    Waker& me = wakers_[static_cast<size_t>(thread)];
    uint64_t seen = 0;  // the last run this worker looked at
    int64_t spin = kWorkerSpinNs;
    for (;;) {
        uint64_t t = 0;
        spinUntil([&] { return ((t = ticket_.load(std::memory_order_acquire)) >> 32) != seen; }, spin);
        spin = kWorkerSpinNs;
        if ((t >> 32) == seen) {
            // Asleep until the word moves: read before the ticket is looked
            // at again, so a wake after that look is not missed (the word has
            // moved by then, and the wait returns at once).
            const uint32_t w = me.word.load(std::memory_order_acquire);
            t = ticket_.load(std::memory_order_acquire);
            if ((t >> 32) == seen) {
                me.word.wait(w, std::memory_order_acquire);
                // Woken for a run, or ahead of one (prepare): a longer wait
                // awake for the run.
                spin = kPreparedSpinNs;
                continue;
            }
        }
        if (quit_.load(std::memory_order_relaxed)) return;
        seen = t >> 32;
        me.arrived.store(nowNs(), std::memory_order_relaxed);
        take(thread);
    }
}

void BandPool::prepare() {
    wakeWorkers();
}

void BandPool::wakeWorkers() {
    // The ticket was published before (this thread stored it); the release
    // orders it before each word, which the woken thread reads with acquire.
    // A worker not asleep costs no system call.
    for (size_t i = 1; i < wakers_.size(); ++i) {
        wakers_[i].word.fetch_add(1, std::memory_order_release);
        wakers_[i].word.notify_one();
    }
}

}  // namespace plat::soft
