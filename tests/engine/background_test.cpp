// Background jobs: work runs on the workers or, if none has started it, on
// the waiter; nothing posted is ever left unrun.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/background.h"

namespace {

using engine::BackgroundJobs;

TEST(BackgroundJobs, WorkersRunWhatIsPostedAndWaitSeesItsResult) {
    BackgroundJobs jobs(3);
    std::vector<int> results(50, 0);
    std::vector<std::shared_ptr<engine::BackgroundJob>> posted;
    for (int i = 0; i < 50; ++i) posted.push_back(jobs.post([&results, i] { results[size_t(i)] = i * i; }));
    for (int i = 0; i < 50; ++i) {
        posted[size_t(i)]->wait();
        EXPECT_TRUE(posted[size_t(i)]->isDone());
        EXPECT_EQ(results[size_t(i)], i * i);
    }
}

TEST(BackgroundJobs, AJobNobodyStartedRunsOnTheWaiter) {
    // One worker kept busy: the second job is still queued when waited for.
    BackgroundJobs jobs(1);
    std::atomic<bool> release{false};
    auto blocker = jobs.post([&] {
        while (!release) std::this_thread::yield();
    });
    std::thread::id ranOn;
    auto queued = jobs.post([&] { ranOn = std::this_thread::get_id(); });
    queued->wait();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    release = true;
    blocker->wait();
}

TEST(BackgroundJobs, NoWorkersMeansTheWorkWaitsForItsWaiter) {
    BackgroundJobs jobs(0);
    int runs = 0;
    auto job = jobs.post([&] { ++runs; });
    EXPECT_FALSE(job->isDone());
    EXPECT_EQ(runs, 0);
    job->wait();
    job->wait();
    EXPECT_EQ(runs, 1);
}

TEST(BackgroundJobs, ClosingRunsEverythingStillQueuedAndEndsEachWorkerOnce) {
    std::atomic<int> runs{0}, exits{0};
    std::vector<std::shared_ptr<engine::BackgroundJob>> posted;
    {
        BackgroundJobs jobs(2, [&] { ++exits; });
        for (int i = 0; i < 200; ++i) {
            posted.push_back(jobs.post([&] {
                std::this_thread::sleep_for(std::chrono::microseconds(10));
                ++runs;
            }));
        }
    }
    EXPECT_EQ(runs, 200);
    EXPECT_EQ(exits, 2);
    for (auto& job : posted) {
        EXPECT_TRUE(job->isDone());
        job->wait();  // returns at once
    }
}

}  // namespace
