// The software device's band threads (soft_bands.h).
#include "platform/soft/soft_bands.h"

#include <algorithm>

namespace plat::soft {

BandPool::BandPool(int threads) {
    const int n = std::clamp(threads, 1, kMaxThreads);
    workers_.reserve(static_cast<size_t>(n - 1));
    for (int i = 1; i < n; ++i) workers_.emplace_back([this, i] { workerMain(i); });
}

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> lock(m_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void BandPool::take(int thread) {
    for (;;) {
        const int i = next_.fetch_add(1, std::memory_order_relaxed);
        if (i >= count_) return;
        fn_(arg_, i, thread);
    }
}

void BandPool::run(int count, JobFn fn, void* arg) {
    if (count <= 0) return;
    if (workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) fn(arg, i, 0);
        return;
    }
    {
        // The job is published under the lock; the workers read it after
        // seeing the new generation under the same lock.
        std::lock_guard<std::mutex> lock(m_);
        fn_ = fn;
        arg_ = arg;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        busy_ = static_cast<int>(workers_.size());
        ++generation_;
    }
    wake_.notify_all();
    take(0);
    std::unique_lock<std::mutex> lock(m_);
    done_.wait(lock, [this] { return busy_ == 0; });
}

void BandPool::workerMain(int thread) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_);
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
        }
        take(thread);
        bool last;
        {
            std::lock_guard<std::mutex> lock(m_);
            last = --busy_ == 0;
        }
        if (last) done_.notify_one();
    }
}

}  // namespace plat::soft
