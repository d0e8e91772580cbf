// The jobs service on the desktop's worker threads and on the main thread of a platform without threads:
// a result read once the handle says done, a cancel that ends a job or keeps it from ever running, a service
// that ends what it holds, the main thread's budget, and a fixed clock's frame that waits for what the frame
// before submitted.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/desktop/thread_jobs.h"
#include "platform/jobs/main_thread_jobs.h"
#include "platform/support/engine_fixture.h"

namespace vantoro::testing {
namespace {

// Long enough that a worker is still at it when a frame that does not wait comes.
constexpr std::uint64_t kChainSteps = 40'000'000;

std::uint64_t chain(std::uint64_t steps) {
    std::uint64_t x = 1;
    for (std::uint64_t i = 0; i < steps; ++i) x = x * 6364136223846793005ull + 1442695040888963407ull;
    return x;
}

// Runs until it is told to stop; says when it began and when it ended.
struct Spinner {
    std::atomic<bool> began{false};
    std::atomic<bool> ended{false};
    JobWork work() {
        return [this](const std::atomic<bool>& stop) {
            began = true;
            while (!stop.load()) std::this_thread::yield();
            ended = true;
        };
    }
    // The worker has it: waits on the other thread, never on the clock.
    void untilBegun() const {
        while (!began.load()) std::this_thread::yield();
    }
};

JobWork counting(std::atomic<int>& runs) {
    return [&runs](const std::atomic<bool>&) { ++runs; };
}

std::unique_ptr<Jobs> makeJobs(bool threads) {
    if (threads) return std::make_unique<ThreadJobs>();
    return std::make_unique<MainThreadJobs>();
}

TEST(Jobs, AResultIsReadOnTheMainThreadOnceTheHandleSaysDoneAndBothServicesGiveTheSame) {
    const std::uint64_t expected = chain(kChainSteps / 100);
    for (const bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "worker threads" : "main thread");
        const auto jobs = makeJobs(threads);
        std::uint64_t result = 0;
        std::thread::id ranOn;
        JobHandle job = jobs->submit([&](const std::atomic<bool>&) {
            ranOn = std::this_thread::get_id();
            result = chain(kChainSteps / 100);
        });
        EXPECT_TRUE(job.pending());
        if (threads) {
            // Polled, as a frame would, while the worker makes it.
            while (!job.done()) std::this_thread::yield();
            EXPECT_NE(ranOn, std::this_thread::get_id());
        } else {
            EXPECT_FALSE(job.done()) << "it runs in the next frame, not in the call";
            EXPECT_TRUE(jobs->needsFrames());
            jobs->poll();
            EXPECT_EQ(ranOn, std::this_thread::get_id());
            EXPECT_FALSE(jobs->needsFrames());
        }
        ASSERT_TRUE(job.done());
        EXPECT_EQ(result, expected);
    }
}

TEST(Jobs, WaitingForAJobNobodyHasBegunRunsItOnTheCaller) {
    ThreadJobs threads(1);
    MainThreadJobs main;
    Spinner busy;
    JobHandle occupying = threads.submit(busy.work());
    busy.untilBegun();
    for (Jobs* jobs : {static_cast<Jobs*>(&threads), static_cast<Jobs*>(&main)}) {
        std::thread::id ranOn;
        const JobHandle job = jobs->submit([&](const std::atomic<bool>&) { ranOn = std::this_thread::get_id(); });
        job.wait();
        EXPECT_TRUE(job.done());
        EXPECT_EQ(ranOn, std::this_thread::get_id());
    }
}

TEST(Jobs, ADestroyedHandleStopsItsRunningJobAndKeepsAQueuedOneFromEverRunning) {
    ThreadJobs threads(1);
    Spinner running;
    std::atomic<int> runs = 0;
    {
        JobHandle first = threads.submit(running.work());
        running.untilBegun();
        { const JobHandle queued = threads.submit(counting(runs)); }
        EXPECT_FALSE(running.ended) << "the running job is the first handle's";
    }
    EXPECT_TRUE(running.ended) << "the handle waited for the job it stopped";
    // What the worker runs next comes after the dropped job.
    threads.submit(counting(runs)).wait();
    EXPECT_EQ(runs, 1);

    MainThreadJobs main;
    { const JobHandle queued = main.submit(counting(runs)); }
    main.poll();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(main.needsFrames());
}

TEST(Jobs, AServiceThatEndsStopsWhatRunsAndDropsWhatWaits) {
    Spinner running;
    std::atomic<int> runs = 0;
    JobHandle first;
    JobHandle queued;
    {
        ThreadJobs threads(1);
        first = threads.submit(running.work());
        running.untilBegun();
        queued = threads.submit(counting(runs));
    }
    EXPECT_TRUE(running.ended);
    EXPECT_TRUE(first.done());
    EXPECT_TRUE(queued.done());
    {
        MainThreadJobs main;
        queued = main.submit(counting(runs));
    }
    EXPECT_TRUE(queued.done());
    EXPECT_EQ(runs, 0);
}

TEST(Jobs, TheMainThreadRunsWholeJobsWhileTheFramesBudgetLastsAndOneAFrameAtLeast) {
    struct Case {
        std::chrono::milliseconds budget;
        std::vector<int> perFrame;
    };
    // Each job takes 5 ms of the test's clock.
    for (const Case& c :
         {Case{std::chrono::milliseconds(8), {2, 2, 1}}, Case{std::chrono::milliseconds(0), {1, 1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.budget.count());
        std::chrono::steady_clock::time_point now{};
        MainThreadJobs jobs(c.budget, [&now] { return now; });
        std::atomic<int> runs = 0;
        std::vector<JobHandle> handles;
        for (int i = 0; i < 5; ++i)
            handles.push_back(jobs.submit([&](const std::atomic<bool>&) {
                ++runs;
                now += std::chrono::milliseconds(5);
            }));
        std::vector<int> perFrame;
        while (jobs.needsFrames()) {
            const int before = runs;
            jobs.poll();
            perFrame.push_back(runs - before);
        }
        EXPECT_EQ(perFrame, c.perFrame);
    }
}

// Submits a long job in its first update and notes, in the next, whether the job is done.
class Submitter : public ComponentBase<Submitter> {
public:
    std::uint64_t result = 0;
    std::vector<bool> doneInUpdate;

protected:
    void onUpdate() override {
        if (!job_) {
            job_ = std::make_shared<JobHandle>(
                engine().jobs().submit([this](const std::atomic<bool>&) { result = chain(kChainSteps); }));
            return;
        }
        doneInUpdate.push_back(job_->done());
    }

private:
    std::shared_ptr<JobHandle> job_;  // components are copied; a handle is not
};

TEST(Jobs, OnAFixedClockWhatAFrameSubmittedIsDoneByTheNextOnAnyService) {
    const std::uint64_t expected = chain(kChainSteps);
    for (const bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "worker threads" : "main thread");
        const auto jobs = makeJobs(threads);
        HeadlessBackend backend;
        MemorySettings settings;
        Engine engine(backend, settings, {.seed = 1, .fixedDeltaTime = 1.0 / 60, .services = {.jobs = jobs.get()}});
        auto& submitter = engine.createObject("submitter").addComponent<Submitter>();
        engine.step();
        engine.step();
        EXPECT_EQ(submitter.doneInUpdate, std::vector<bool>{true});
        EXPECT_EQ(submitter.result, expected);
    }
}

}  // namespace
}  // namespace vantoro::testing
