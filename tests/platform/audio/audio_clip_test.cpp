// Clips made when first needed: once, at the length announced, and on the jobs service when asked.
#include <atomic>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/clip_preparer.h"
#include "platform/backends/desktop/thread_jobs.h"
#include "platform/jobs/main_thread_jobs.h"

namespace vantoro::testing {
namespace {

std::shared_ptr<SampledClip> counted(std::size_t frames, std::size_t made, std::atomic<int>& runs) {
    return std::make_shared<SampledClip>("counted", frames, [made, &runs] {
        ++runs;
        return std::vector<std::int16_t>(made, 7);
    });
}

TEST(SampledClip, IsMadeOnceAtTheLengthItAnnounced) {
    struct Case {
        std::size_t announced;
        std::size_t made;
    };
    for (const Case c : {Case{100, 100}, Case{100, 60}, Case{100, 140}}) {
        SCOPED_TRACE(c.made);
        std::atomic<int> runs = 0;
        const auto clip = counted(c.announced, c.made, runs);
        EXPECT_FLOAT_EQ(clip->duration(), 100.f / kAudioRate) << "known before it is made";
        EXPECT_FALSE(clip->ready());
        EXPECT_EQ(runs, 0);
        clip->prepare();
        clip->prepare();
        EXPECT_TRUE(clip->ready());
        EXPECT_EQ(runs, 1);
        std::vector<std::int16_t> part(10, -1);
        clip->read(90, part);
        EXPECT_EQ(part, std::vector<std::int16_t>(10, c.made >= 100 ? 7 : 0)) << "padded with silence";
    }
}

// On the desktop's worker threads and on the main thread of a platform without any.
TEST(ClipPreparer, MakesEveryClipAskedForOnTheJobsService) {
    for (const bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "worker threads" : "main thread");
        std::unique_ptr<Jobs> jobs =
            threads ? std::unique_ptr<Jobs>(std::make_unique<ThreadJobs>()) : std::make_unique<MainThreadJobs>();
        std::atomic<int> runs = 0;
        const std::shared_ptr<SampledClip> clips[] = {counted(50, 50, runs), counted(50, 50, runs),
                                                      counted(50, 50, runs), counted(50, 50, runs)};
        {
            ClipPreparer preparer(*jobs);
            for (const auto& clip : clips) preparer.ask(clip);
            preparer.ask(clips[0]);
            // Another thread may need a clip first: it makes it itself, and the clip is still made only once.
            clips[3]->prepare();
            EXPECT_TRUE(clips[3]->ready());
        }
        for (const auto& clip : clips) EXPECT_TRUE(clip->ready());
        EXPECT_EQ(runs, 4);
    }
}

}  // namespace
}  // namespace vantoro::testing
