// When the frame loop next needs a frame, gathered after each frame from everything that may move: a
// source votes for a frame at once or for one at a time to come, and the earliest vote wins. What casts
// no vote only needs a frame when input arrives.
#pragma once

#include <algorithm>
#include <limits>

namespace vantoro {

class FrameDemand {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // `now` is the game time of the frame just run.
    explicit FrameDemand(double now) : now_(now) {}

    void needNow() { due_ = now_; }
    void needIf(bool needed) {
        if (needed) needNow();
    }
    // A frame at game time `at`; one already past means at once.
    void needAt(double at) { due_ = std::min(due_, std::max(at, now_)); }

    [[nodiscard]] double dueAt() const { return due_; }
    [[nodiscard]] bool immediate() const { return due_ <= now_; }
    // Game seconds from now until the frame is due; kNever when only input calls for one.
    [[nodiscard]] double delay() const { return due_ - now_; }

private:
    double now_;
    double due_ = kNever;
};

}  // namespace vantoro
