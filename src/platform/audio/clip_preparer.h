// Makes clips as jobs of the platform's jobs service, in the order they are asked for, so that neither the
// frame that plays a sound nor the audio callback waits for its synthesis.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/jobs/jobs.h"

namespace vantoro {

class ClipPreparer {
public:
    explicit ClipPreparer(Jobs& jobs) : jobs_(jobs) {}
    // Makes whatever is still asked for (a few milliseconds at most), so no voice waits for ever.
    ~ClipPreparer();
    ClipPreparer(const ClipPreparer&) = delete;
    ClipPreparer& operator=(const ClipPreparer&) = delete;

    // A clip that is ready already is not queued. From the main thread.
    void ask(const AudioClip& clip);

private:
    Jobs& jobs_;
    std::vector<JobHandle> asked_;
};

}  // namespace vantoro
