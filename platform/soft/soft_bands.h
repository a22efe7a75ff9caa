// The software device's band threads: a small pool that runs a list of jobs
// (bands of the frame) on a few threads, the calling thread among them. Only
// platform/soft uses this header.
//
// The pool is woken once per run: the caller publishes the job and a new
// generation under the lock, the workers take jobs one at a time from a shared
// counter until none are left, and run() returns when every worker has
// finished with the job (so nothing the job refers to is used after it). The
// workers wait on a condition variable between runs and are joined by the
// destructor.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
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

    // Runs jobs 0..count - 1, each once, on the pool's threads; returns when
    // all are done.
    void run(int count, JobFn fn, void* arg);

    static constexpr int kMaxThreads = 16;

private:
    void workerMain(int thread);
    void take(int thread);  // runs jobs until the counter passes count_

    std::vector<std::thread> workers_;
    std::mutex m_;
    std::condition_variable wake_, done_;
    uint64_t generation_ = 0;  // under m_: a new run
    int busy_ = 0;             // under m_: workers still inside the current run
    bool quit_ = false;        // under m_
    // The current run, written by run() before the generation changes.
    JobFn fn_ = nullptr;
    void* arg_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
};

}  // namespace plat::soft
