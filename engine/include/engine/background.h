// Work done off the main thread, such as decoding images while the old
// scene fades out. Whoever needs a job's result waits for it; a job no worker
// has started yet is run by the waiter at once instead of queueing behind the
// others.
//
//   engine::BackgroundJobs jobs(engine::BackgroundJobs::suggestedThreads());
//   auto result = std::make_shared<int>();
//   auto job = jobs.post([result] { *result = 6 * 7; });
//   job->wait();   // *result is 42 from here on
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BackgroundJob {
public:
    explicit BackgroundJob(std::function<void()> work) : work_(std::move(work)) {}
    // Returns once the work has run, on a worker or here.
    void wait();
    bool isDone() const;

private:
    friend class BackgroundJobs;
    enum class State { Queued, Running, Done };
    // Runs the work if nobody has started it; false if somebody has.
    bool runIfQueued();

    std::function<void()> work_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Queued;
};

class BackgroundJobs {
public:
    // threads 0: nothing runs until it is waited for. Each worker calls
    // atExit as it ends (a library's per-thread state is freed there).
    explicit BackgroundJobs(int threads, std::function<void()> atExit = {});
    // Runs what is still queued, then joins the workers: a job is never
    // left for a waiter that would wait forever.
    ~BackgroundJobs();
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    std::shared_ptr<BackgroundJob> post(std::function<void()> work);
    // Queues a job made beforehand (one already run or waited for is not
    // run again).
    void post(const std::shared_ptr<BackgroundJob>& job);
    int threads() const { return int(workers_.size()); }
    // Leaves a core to the main thread, and a few at most: decoding is
    // bounded by memory bandwidth long before it runs out of cores. A
    // platform that cannot start threads asks for 0 instead.
    static int suggestedThreads();

private:
    void workerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    // The queue, a ring that grows only when full: a steady trickle of jobs
    // (the pictures held ahead, one at a time) posts from a frame without
    // allocating, as a deque does each time it crosses into a new block.
    void push(const std::shared_ptr<BackgroundJob>& job);
    std::shared_ptr<BackgroundJob> pop();
    std::vector<std::shared_ptr<BackgroundJob>> ring_;
    size_t head_ = 0;
    size_t queued_ = 0;
    bool stopping_ = false;
    std::function<void()> atExit_;
    std::vector<std::thread> workers_;
};

}  // namespace engine
