// A small pool of worker threads with jobs that can be waited for.
#include "engine/background.h"

#include <algorithm>

namespace engine {

// Runs posted jobs on worker threads, or on the thread that waits for one no worker has begun.
// Each job moves from Queued to Running to Done under its own mutex, so the first thread to claim
// it runs the work, once. The pool's ring of jobs has a separate mutex; a job claimed by a waiter
// stays in the ring until popped, and is then skipped.
bool BackgroundJob::runIfQueued() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (state_ != State::Queued) return false;
        state_ = State::Running;
    }
    work_();
    work_ = nullptr;  // frees what the work held as soon as it is done
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = State::Done;
    }
    done_.notify_all();
    return true;
}

void BackgroundJob::wait() {
    if (runIfQueued()) return;
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
}

bool BackgroundJob::isDone() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Done;
}

BackgroundJobs::BackgroundJobs(int threads, std::function<void()> atExit) : atExit_(std::move(atExit)) {
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { workerLoop(); });
}

// Workers stop without emptying the ring; once they are joined, this thread runs what is left, so
// no lock is needed.
BackgroundJobs::~BackgroundJobs() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
    while (queued_ > 0) pop()->runIfQueued();
}

std::shared_ptr<BackgroundJob> BackgroundJobs::post(std::function<void()> work) {
    auto job = std::make_shared<BackgroundJob>(std::move(work));
    post(job);
    return job;
}

void BackgroundJobs::post(const std::shared_ptr<BackgroundJob>& job) {
    // Without workers the job stays Queued, and its wait() runs it.
    if (workers_.empty() || !job) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        push(job);
    }
    wake_.notify_one();
}

void BackgroundJobs::push(const std::shared_ptr<BackgroundJob>& job) {
    if (queued_ == ring_.size()) {
        std::vector<std::shared_ptr<BackgroundJob>> grown(std::max<size_t>(8, 2 * ring_.size()));
        // Unwraps the ring, oldest first: with 8 slots and head_ 3, slot 0 moves to index 5.
        for (size_t k = 0; k < queued_; ++k) grown[k] = std::move(ring_[(head_ + k) % ring_.size()]);
        ring_ = std::move(grown);
        head_ = 0;
    }
    ring_[(head_ + queued_) % ring_.size()] = job;
    ++queued_;
}

// The caller must hold mutex_ and have checked that queued_ is above 0.
std::shared_ptr<BackgroundJob> BackgroundJobs::pop() {
    std::shared_ptr<BackgroundJob> job = std::move(ring_[head_]);
    head_ = (head_ + 1) % ring_.size();
    --queued_;
    return job;
}

void BackgroundJobs::workerLoop() {
    for (;;) {
        std::shared_ptr<BackgroundJob> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || queued_ > 0; });
            if (stopping_) break;
            job = pop();
        }
        job->runIfQueued();
    }
    if (atExit_) atExit_();
}

int BackgroundJobs::suggestedThreads() {
    const int cores = int(std::thread::hardware_concurrency());
    // An unknown core count reads as 0 and still gives 1 thread; 8 cores give 3.
    return std::clamp(cores - 1, 1, 3);
}

}  // namespace engine
