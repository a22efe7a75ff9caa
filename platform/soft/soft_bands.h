// The software device's band threads: a small pool that runs a list of jobs
// (bands of the frame) on a few threads, the calling thread among them. Only
// platform/soft uses this header.
//
// A run is one word (the ticket): the run's number, its job count and the
// next job not yet taken. The caller writes the job and publishes a new
// ticket; every thread, the caller's included, takes jobs by advancing the
// ticket (compare and swap) until none are left, and run() returns once every
// job has finished. A worker that wakes late finds the jobs taken and goes
// back to waiting: the caller waits for the jobs, never for the workers, so a
// worker the system has not yet scheduled costs the frame nothing. A job
// taken belongs to the run named in the ticket it advanced, so a late worker
// can never take a job of a later run under an earlier one's function.
//
// Threads waiting spin a few microseconds, timed by the clock (the last jobs
// of a run finish within microseconds of each other on quiet cores; on a busy
// machine a spinning thread takes its time from the threads still drawing),
// then sleep (a futex), so an idle pool costs nothing. Each worker sleeps on
// a word of its own, and the caller wakes every sleeping worker itself, ahead
// of a run (prepare) or at its start. A sleeping thread's core may itself be
// asleep: on a virtual machine a wake takes 150-250 us on average before the
// thread runs, sometimes milliseconds. Woken one by the next in a chain, the
// third worker came about a millisecond after the call, too late for most of
// a 1 ms frame (4 threads drew the real frames 1.6x as fast as one); woken
// together, their waits overlap (2.05x). Joined by the destructor.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace plat::soft {

// A spinning thread's pause (lets the core's other work and the memory
// system run while it waits).
inline void pauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// A steady clock in nanoseconds (spins and the device's wake-ups are timed by it).
inline int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class BandPool {
public:
    // job(index, thread): runs job `index` on thread `thread` (0 is the caller,
    // 1..threads - 1 the workers), so per-thread scratch can be indexed by it.
    using JobFn = void (*)(void* arg, int index, int thread);

    // threads is clamped to 1..kMaxThreads; 1 starts no worker.
    explicit BandPool(int threads);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Runs jobs 0..count - 1 (count at most kMaxJobs), each once, on the
    // pool's threads; returns when all are done.
    void run(int count, JobFn fn, void* arg);

    // Wakes the sleeping workers ahead of a run that is on its way (the
    // caller is queueing its jobs' work), so that they are awake when it is
    // published. A worker woken spins up to 600 us for a run before it
    // sleeps again.
    void prepare();

    // How long after the last run's start its last worker came to it (the
    // run's length if one never came); 0 before any run.
    int64_t lateNs() const { return lateNs_; }

    static constexpr int kMaxThreads = 16;
    static constexpr int kMaxJobs = 0xFFFF;

private:
    // The ticket: run number << 32 | job count << 16 | next job.
    static constexpr uint64_t ticket(uint64_t run, uint64_t count, uint64_t next) {
        return run << 32 | count << 16 | next;
    }
    void workerMain(int thread);
    void take(int thread);  // runs jobs while the ticket has some left
    void wakeWorkers();  // wakes every sleeping worker (the caller's)

    // A worker's wake word, on a line of its own: bumped to wake it; and
    // when it last came to a run.
    struct alignas(64) Waker {
        std::atomic<uint32_t> word{0};
        std::atomic<int64_t> arrived{0};
    };

    std::vector<Waker> wakers_;  // [thread]; [0], the caller's, unused
    std::vector<std::thread> workers_;
    // Written by the caller only: the run's number and, before its ticket
    // is published, its job (read by a thread only after it took a job of
    // that run).
    uint64_t run_ = 0;
    int64_t lateNs_ = 0;
    JobFn fn_ = nullptr;
    void* arg_ = nullptr;
    // Apart, so that the threads advancing the ticket do not take the line
    // the finished count is written to.
    alignas(64) std::atomic<uint64_t> ticket_{0};
    alignas(64) std::atomic<uint32_t> done_{0};  // jobs of the current run finished
    std::atomic<bool> quit_{false};
};

}  // namespace plat::soft
