#include "platform/audio/clip_preparer.h"

namespace vantoro {

ClipPreparer::~ClipPreparer() {
    {
        const std::lock_guard guard(lock_);
        ending_ = true;
    }
    asked_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void ClipPreparer::ask(const AudioClip& clip) {
    if (!clip || clip->ready()) return;
    {
        const std::lock_guard guard(lock_);
        queue_.push_back(clip);
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    asked_.notify_one();
}

void ClipPreparer::work() {
    std::unique_lock guard(lock_);
    for (;;) {
        asked_.wait(guard, [this] { return ending_ || !queue_.empty(); });
        if (queue_.empty()) return;
        const AudioClip clip = std::move(queue_.front());
        queue_.pop_front();
        guard.unlock();
        clip->prepare();
        guard.lock();
    }
}

}  // namespace vantoro
