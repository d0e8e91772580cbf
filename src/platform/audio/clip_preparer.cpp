/*
 * Each job holds its own reference to its clip, and the destructor waits for the jobs still
 * listed.
 */
#include "platform/audio/clip_preparer.h"

namespace vantoro {

ClipPreparer::~ClipPreparer() {
    for (const JobHandle& job : asked_) job.wait();
}

void ClipPreparer::ask(const AudioClip& clip) {
    if (!clip || clip->ready()) return;
    // Finished handles are dropped here, so the list does not grow with every clip asked for.
    std::erase_if(asked_, [](const JobHandle& job) { return job.done(); });
    asked_.push_back(jobs_.submit([clip](const std::atomic<bool>& /*stop*/) { clip->prepare(); }));
}

}  // namespace vantoro
