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
// Threads waiting spin briefly (a run follows a run within a frame, and the
// last jobs of a run finish within microseconds of each other), then sleep
// on the word (a futex), so an idle pool costs nothing. Workers are joined
// by the destructor.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace plat::soft {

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

    static constexpr int kMaxThreads = 16;
    static constexpr int kMaxJobs = 0xFFFF;

private:
    // The ticket: run number << 32 | job count << 16 | next job.
    static constexpr uint64_t ticket(uint64_t run, uint64_t count, uint64_t next) {
        return run << 32 | count << 16 | next;
    }
    void workerMain(int thread);
    void take(int thread);  // runs jobs while the ticket has some left

    std::vector<std::thread> workers_;
    // Written by the caller only: the run's number and, before its ticket
    // is published, its job (read by a thread only after it took a job of
    // that run).
    uint64_t run_ = 0;
    JobFn fn_ = nullptr;
    void* arg_ = nullptr;
    // Apart, so that the threads advancing the ticket do not take the line
    // the finished count is written to.
    alignas(64) std::atomic<uint64_t> ticket_{0};
    alignas(64) std::atomic<uint32_t> done_{0};  // jobs of the current run finished
    std::atomic<bool> quit_{false};
};

}  // namespace plat::soft
