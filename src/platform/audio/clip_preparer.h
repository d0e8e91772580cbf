// Makes clips on a thread of its own, in the order they are asked for, so that neither the frame that
// plays a sound nor the audio callback waits for its synthesis. The thread starts with the first clip
// that needs making.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/audio/audio_clip.h"

namespace vantoro {

class ClipPreparer {
public:
    ClipPreparer() = default;
    // Makes whatever is still asked for (a few milliseconds at most), then ends the thread.
    ~ClipPreparer();
    ClipPreparer(const ClipPreparer&) = delete;
    ClipPreparer& operator=(const ClipPreparer&) = delete;

    // A clip that is ready already is not queued.
    void ask(const AudioClip& clip);

private:
    void work();

    std::mutex lock_;
    std::condition_variable asked_;
    std::deque<AudioClip> queue_;
    bool ending_ = false;
    std::thread worker_;
};

}  // namespace vantoro
